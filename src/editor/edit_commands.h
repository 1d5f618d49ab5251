#pragma once
// The page editor's keyboard commands and its edit menu: the window sees every key before the
// focused control and never consumes one (Delete removes the selected object of the tool, Ctrl
// with 0, plus or minus sets or steps the zoom, Ctrl or Alt alone hides the pointer's status
// label); cut, copy and paste through the system clipboard (pictures, and the copy range as a
// metafile) and the internal clipboard (one text, arrow, circle and rectangle, editor/state.h);
// and the painting-order commands for the selected object and for the parameter block. Every
// command that changes the page leaves one undo step. One set per window, owned by the window.

#include <QObject>
#include <QPointer>
#include <cstdint>

class QAction;
class QMenu;

namespace lq {

class Form8;

// An object of the page named as its painting-order entry names it (kind 1 picture slot,
// 2 circle, 3 rectangle, 4 arrow, 5 text); kind 0 for none.
struct PageObjectRef {
    int32_t Kind = 0;
    int32_t Index = -1;
};

// The object that cut, copy and the painting-order commands act on, by the tool, its action and
// the selections; kind 0 when none.
PageObjectRef EditMenuSelection();

class EditCommands : public QObject {
    Q_OBJECT

public:
    explicit EditCommands(Form8& form);

    // ---- Items added to the edit menu ----
    QAction* f35 = nullptr;    // "Image切り取り", Ctrl+X
    QAction* f36 = nullptr;    // "Imageコピー", Ctrl+C
    QAction* f34 = nullptr;    // "Imageの貼り付け", Ctrl+V
    QMenu* f350 = nullptr;     // "描画の順序"
    QAction* f3511 = nullptr;  // the selected object to the top
    QAction* f3512 = nullptr;  // the selected object to the bottom
    QAction* f3521 = nullptr;  // the parameter block to the top
    QAction* f3522 = nullptr;  // the parameter block to the bottom

    // The form's key handler: KeyCode a virtual key code, Shift 1 Shift + 2 Ctrl + 4 Alt.
    void Form_KeyDown(int16_t KeyCode, int16_t Shift);

    void f35_Click();
    void f36_Click();
    void f34_Click();
    void f3511_Click() { MoveSelectedInOrder(true); }
    void f3512_Click() { MoveSelectedInOrder(false); }
    void f3521_Click() { MoveParameterInOrder(true); }
    void f3522_Click() { MoveParameterInOrder(false); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void DeleteKey();
    void StepZoom(int16_t KeyCode);
    // Records the removal of the object for undo and takes it off the page, then clears its
    // selection and repaints. `cut` also forgets the handle of a circle or rectangle. False, and
    // nothing changed, when the object could not be removed.
    bool RemoveWithUndo(PageObjectRef object, bool cut);
    void CopyRange();
    void PastePicture();
    void PasteInternal();
    void MoveSelectedInOrder(bool top);
    void MoveParameterInOrder(bool top);
    void RepaintObjects();

    Form8& f_;
    // The key event last seen, and where: a key that no control takes travels up to the
    // control's parents, and is handled once.
    const QEvent* lastKey_ = nullptr;
    QPointer<QObject> lastKeyTarget_;
};

// The edit commands of a loaded window (null before the installer ran).
EditCommands* EditCommandsOf(Form8& form);

}  // namespace lq
