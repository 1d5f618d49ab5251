#pragma once
// The main window's page command (m41): prepares the page editor's state, sizes the editor to the
// screen and the paper, shows it modally and repaints the main plot when it has closed. The page
// folder connects the command to the main window through its installer, which the start adds.

namespace lq {

class Form8;
class UV_Form1;

// Opens the page editor over the main window; returns when it has closed.
void OpenPageEditor(UV_Form1& main);

// The opener's window size and place, in pixels, for a screen of `screenWidth` x `screenHeight`:
// 95 % of the screen at 2.5 % from its left and top, then shaped to the paper's orientation.
struct EditorWindowRect {
    double Left = 0, Top = 0, Width = 0, Height = 0;
};
EditorWindowRect PageEditorWindowRect(double screenWidth, double screenHeight, int orientation);

// Sizes the open editor window to the screen and the paper as the opener does, shows the paper in
// Label16 and lays the window out once (which repaints the page). Zoom and scroll stay.
void FitPageEditorToPaper(Form8& form);

// A new paper or print settings: the zoom preset, the view at the page's top-left corner, and the
// window fitted to the paper at once.
void ShowNewPaper(Form8& form);

// Connects m41 to OpenPageEditor.
void ConnectPageCommands(UV_Form1& form);

}  // namespace lq
