#pragma once
// Every drop-down list opens as wide as its longest item, so that long names (the faces of a font
// list on a machine of hundreds of fonts) show whole instead of cut in their middle; a list wider
// than its box reaches out to the right of it, within the screen's available area. The box keeps
// its designed width.
//
// One event filter of the application holds the rule: a list is widened when it is shown. ShowModal
// and the start install it.

class QComboBox;
class QWidget;

namespace lq {

// Widens the open list `popup` of `box` to its longest item, within the screen.
void FitDropDownList(QComboBox& box, QWidget& popup);

// Installs the rule once for the running application; later calls do nothing.
void InstallDropDownListsFitTheirItems();

}  // namespace lq
