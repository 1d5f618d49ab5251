#pragma once
// Every window the program opens lies within the available area of its screen (the screen less
// its panels), frame and caption bar included: a window placed partly outside it, by its opener or
// by the window system (some keep the position asked for as the place of the window's inside, which
// leaves the caption bar above the screen), is moved in; a window larger than the area starts at
// the area's top left corner, so its caption bar stays within reach.
//
// One event filter of the application holds the rule: a window is placed when it is shown, and
// again as the window system frames and places it in the moments after. A window the user then
// moves stays where it is put. ShowModal and the start install it.

class QWidget;

namespace lq {

// Places the window within the available area of its screen now; true when it moved it.
bool KeepWithinScreen(QWidget& window);

// Installs the rule once for the running application; later calls do nothing.
void InstallWindowsKeptOnScreen();

}  // namespace lq
