#pragma once
// The page editor's shell: what the editor's folder adds to a loaded page editor window. The
// rest of its loading (lists, swatches, menus, the wheel hook), the three roads out of the window
// (the close box, "戻る" and "終　了"), the tool switch of Toolbar1, the zoom menu and slider, the
// zoom window and the scroll bars. One shell per window, owned by the window.

#include <QObject>
#include <QString>
#include <cstdint>

class QAction;
class QMenu;
class QPushButton;

namespace lq {

class Form8;

class EditorShell : public QObject {
    Q_OBJECT

public:
    explicit EditorShell(Form8& form);

    // ---- Controls the shell adds ----
    QAction* f31 = nullptr;           // in f3: "文字・矢印の入力・配置", disabled, no action
    QAction* f61 = nullptr;           // in f6: print settings
    QAction* f11 = nullptr;           // in f6: print, Ctrl+P
    QMenu* f2 = nullptr;              // "戻る"
    QAction* f21 = nullptr;           // "戻る": closes the window
    QPushButton* Command6 = nullptr;  // "終　了": as f21

    // ---- Loading and closing ----
    void Form_Load();
    void EnableEditorMenus();
    void FillToolbarLists();
    // The close box's query: mode 0 for the close box, 1 for a close from code.
    void Form_QueryUnload(int16_t unloadMode);
    void Form_Unload();
    void f21_Click();
    void Command6_Click() { f21_Click(); }

    // ---- Tools ----
    void Toolbar1_ButtonClick(int16_t index);
    // Mouse moves over the surrounding controls bring the default pointer back.
    void ResetPointer();

    // ---- Zoom and scrolling ----
    void f320_Click(int index);
    void ApplyRequestedZoom();
    void KeepViewCentre(float newZoom);
    void Slider1_Change();
    void Slider1_Click();
    void FlatScrollBar_H_Change();
    void FlatScrollBar_V_Change();
    // Draws the zoom window's box and diagonals in XOR; a second call takes it away.
    void DrawZoomWindow();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LeaveTextTool();
    // The query step and the unload, once per window.
    void Unload(int16_t unloadMode);
    Form8& f_;
    bool unloaded_ = false;
};

// The shell of a loaded window (null before the installer ran).
EditorShell* ShellOf(Form8& form);

// The snap of the zoom slider: its value in percent to a zoom in steps of 20 %, 0.5 below 55.
float SliderZoom(int value);

// Deletes the kept pictures ("Temp_Picture.*") of the private temporary folder.
void DeleteTempPictures();

}  // namespace lq
