#pragma once
// The mouse on the page picture of the page editor: the press (what a gesture will be), the
// moves (drag feedback in XOR, the pan, the zoom window, and the hover help with its pointer and
// the status label Label14) and the release (the change the gesture makes). Each handler takes
// the button state (1 left, 2 right, 4 middle), the modifier state (1 Shift, 2 Ctrl, 4 Alt) and
// the point in Picture1's pixels. One per window, owned by the window; the handlers are wired to
// Picture1's mouse events.
//
// Files: page_mouse.cpp (wiring, Label14), page_mouse_press.cpp, page_mouse_move.cpp,
// page_mouse_release*.cpp.

#include <QObject>
#include <QString>
#include <cstdint>

class QLabel;
class QMenu;

namespace lq {

class Form8;

class PageMouse : public QObject {
    Q_OBJECT

public:
    explicit PageMouse(Form8& form);

    // The status label beside the pointer: pale yellow, a border, sized to its text, in Picture1's
    // pixels (a FloatingLabel, so its moves never leave the page painted over the widgets around
    // the view). Hidden when the window opens.
    QLabel* Label14 = nullptr;

    void Picture1_MouseDown(int16_t Button, int16_t Shift, float x, float y);
    void Picture1_MouseMove(int16_t Button, int16_t Shift, float x, float y);
    void Picture1_MouseUp(int16_t Button, int16_t Shift, float x, float y);

    // Label14's caption (sized to the text; a carriage return starts a second line) and its place.
    void SetLabelCaption(const QString& caption);
    void MoveLabel(float x, float y);

    // The pop-up menu opened last by a press. The menu is shown without waiting for a choice, so
    // its items are chosen (or it is closed) after the press has returned.
    QMenu* LastPopUp = nullptr;

private:
    // The press (page_mouse_press.cpp).
    void LeftPress(int16_t shift, float x, float y);
    bool ToolPress(int16_t shift, float x, float y);  // false: the press goes on as a hit press
    void TextToolPress(float x, float y);
    void CopyRangePress(int16_t shift, float x, float y);
    void HitPress(int16_t shift, float x, float y);
    void ArrowPress(int32_t index, int32_t handle, float x, float y);
    void RightPress(float x, float y);
    // The moves (page_mouse_move.cpp).
    void Drag(float x, float y);
    void ToolDrag(float x, float y);
    void TextResize(float x, float y);
    void Hover(int16_t shift, float x, float y);
    void CopyRangeHover(int16_t shift, float x, float y);
    void PageHover(int16_t shift, float x, float y);

    Form8& f_;
};

// The pointer of an edge or corner handle of the parameter block or the plot frame (11 to 18),
// or of its inside (5); `current` for any other handle.
int16_t EdgePointer(int32_t handle, int16_t current);

// Whether v lies between a and b, either of them included, in whichever order they come.
inline bool Between(double v, double a, double b) {
    return (v - a) * (v - b) <= 0;
}

// The mouse handlers of a loaded window (null before the installer ran).
PageMouse* MouseOf(Form8& form);

}  // namespace lq
