#pragma once
// The page editor window Form8 ("印刷プレビュー/文字・Image入力"): the page picture Picture1 at a
// zoom, its two scroll bars, the tool bar with the zoom slider, the command column with the paper
// text, the zoom menu, the "file being written" notice and the bitmap export panel. This file
// holds the window's controls, its load, its layout (Form_Resize) and its repaint; the editing
// handlers (mouse, keys, tools, scrolling, zoom commands, closing) are filled in by the editor's
// own folder.
//
// The repaint keeps a background (the frame outline, the axes and the traces) and has Picture1
// show it with the objects and the parameter block over it, painted on demand: the part of the
// page that can be seen at once, each other part when it is first shown, so that a repaint costs
// what the part seen costs at any zoom. The marks are drawn over the whole. A repaint asked for
// with View.ObjectsOnlyRepaint 1 reuses the background. The repaint does not let other events run
// midway.

#include <QDialog>
#include <QImage>
#include <array>
#include <cstdint>
#include <memory>

#include "page/undo/text_edit_undo.h"
#include "page/view/page_background_layer.h"
#include "page/view/page_view_state.h"
#include "platform/forms/common_dialog.h"

class QAction;
class QComboBox;
class QFrame;
class QLineEdit;
class QPushButton;
class QLabel;
class QMenu;
class QMenuBar;
class QScrollBar;
class QSlider;

namespace lq {

class FormatActions;
class PictureBox;
class RichTextBox;
class ToolBar;

// The zoom menu's entries 0 .. 10 and their zooms; entry 20 is "任意" (any other zoom).
inline constexpr int kZoomEntryCount = 11;
inline constexpr int kZoomEntryAny = 20;
inline constexpr std::array<float, kZoomEntryCount> kZoomEntryValues = {0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 1.0f,
                                                                        1.5f, 2.0f, 2.5f, 3.0f, 4.0f};

// Filled in by the editor's folder through its installer: sets up the editing handlers of a newly
// loaded window (the last step of its load).
class Form8;
inline void (*PageEditorShellHook)(Form8&) = nullptr;

class Form8 : public QDialog {
    Q_OBJECT

public:
    explicit Form8(QWidget* parent = nullptr);
    ~Form8() override;

    // ---- Controls ----
    QMenuBar* MenuBar = nullptr;
    QWidget* Client = nullptr;       // the window's inner area: its scale is the form's
    PictureBox* Picture1 = nullptr;  // the page
    QScrollBar* FlatScrollBar_H = nullptr;
    QScrollBar* FlatScrollBar_V = nullptr;
    ToolBar* Toolbar1 = nullptr;                     // tools, and the zoom slider
    ToolBar* Toolbar2 = nullptr;                     // text format bar, shown with the text tool only
    QLabel* Label19 = nullptr;                       // "ズーム" beside the slider
    QSlider* Slider1 = nullptr;                      // zoom in percent
    QFrame* CMDFrame = nullptr;                      // command column at the left
    QLabel* Label16 = nullptr;                       // the paper setting, written by the opener
    QLabel* Label17 = nullptr;                       // how to copy a range
    QFrame* Frame7 = nullptr;                        // notice while a file is written
    QLabel* Label18 = nullptr;                       // "ファイルを作成中です"
    QFrame* S_Frame = nullptr;                       // bitmap export panel (filled by the export)
    QMenu* f3 = nullptr;                             // "編集・表示": undo, zoom, the edit commands
    QMenu* f32 = nullptr;                            // "ズーム", in f3
    QMenu* f6 = nullptr;                             // "印刷": its items come with the print commands
    std::array<QAction*, kZoomEntryAny + 1> f320{};  // entries 0 .. 10 and 20

    // The geometry of the last repaint and the window's own variables.
    PageViewState View;
    // The background of the last full repaint: frame outline, axes and traces.
    std::shared_ptr<PageBackgroundLayer> Background = std::make_shared<PageBackgroundLayer>();

    // ---- Undo and the in-place text editor (page_undo_commands.cpp, page_text_editor.cpp) ----
    QAction* f33 = nullptr;                // undo in f3, Ctrl+Z; caption and state from UpdateUndoMenu
    RichTextBox* RichTextBox1 = nullptr;   // the text being typed, at the window's bottom left
    QLabel* Label3 = nullptr;              // on Toolbar2: "Font"
    QComboBox* Combo3 = nullptr;           // on Toolbar2: font names
    QLabel* Label4 = nullptr;              // on Toolbar2: "Size"
    QComboBox* Combo4 = nullptr;           // on Toolbar2: sizes
    QLabel* Label50 = nullptr;             // on Toolbar2: applies Picture4's colour
    PictureBox* Picture4 = nullptr;        // on Toolbar2: the last colour chosen
    QPushButton* Command15 = nullptr;      // on Toolbar2: chooses a colour
    QWidget* Frame5 = nullptr;             // on Toolbar2, right of its last button
    QLabel* Label12 = nullptr;             // in Frame5: "選択範囲の書式を設定します。"
    QLineEdit* Text3 = nullptr;            // line tool bar: head size, mm
    QLineEdit* Text2 = nullptr;            // line tool bar: line width, mm
    PictureBox* Picture2 = nullptr;        // line tool bar: colour swatch
    QComboBox* ImageCombo1 = nullptr;      // line tool bar: arrow kind (item kind + 1)
    QComboBox* Combo2 = nullptr;           // line tool bar: line style
    QString LastEditorRtf;                 // the box's RTF as last recorded
    int16_t TextChangeTracking = 0;        // 1 while changes of the box are typing steps
    TextEditUndoStack TextEditUndo;        // the typing steps
    QString SavedSelFontName;              // a selection's font before GREESE made it Symbol
    int32_t TextGrabX = 0, TextGrabY = 0;  // where the box was grabbed, box pixels
    int32_t LastRaiseOffset = 10;          // twips; used when neither the selection nor Combo4 gives a size

    void UpdateUndoMenu();
    void UndoLastStep();
    void PushTextEditUndo() { TextEditUndo.Push(); }
    void PopTextEditUndo() { TextEditUndo.Pop(); }
    void ClearTextEditUndo() { TextEditUndo.Clear(); }
    // The text tool's press at (x, y) in Picture1's pixels: ends the text being typed and opens the
    // editor on the text hit there, or on a new text at the point. Nothing at 200 texts.
    void OpenTextEditor(float x, float y);
    void CommitTextEdit();
    void UpdateFormatButtons();
    void ApplyTextSelectionColor();
    void RichTextBox1_Change();
    void RichTextBox1_KeyDown(int16_t& KeyCode, int16_t Shift);
    void RichTextBox1_SelChange();
    void RichTextBox1_MouseDown(int16_t Button, int16_t Shift, float x, float y);
    void RichTextBox1_MouseMove(int16_t Button, int16_t Shift, float x, float y);
    void RichTextBox1_MouseUp();
    void Toolbar2_ButtonClick(int16_t Index);
    void Toolbar2_MouseMove();

    // ---- Export of the copy range (page_export_commands.cpp) ----
    QMenu* f0 = nullptr;              // the file menu: the export items
    QAction* f02 = nullptr;           // metafile export
    QAction* f03 = nullptr;           // opens the bitmap panel
    QPushButton* Command3 = nullptr;  // in CMDFrame: opens the bitmap panel
    QPushButton* Command9 = nullptr;  // in CMDFrame: metafile export
    QLabel* Label51 = nullptr;        // the panel S_Frame: "横"
    QLabel* Label52 = nullptr;        // "縦"
    QLabel* Label53 = nullptr;        // "ピクセル(ドット)"
    QLabel* Label54 = nullptr;        // "縦横比は固定"
    QLabel* Label55 = nullptr;        // the size estimate
    QLabel* Label56 = nullptr;        // "BMPの1/20程度"
    QLabel* Label57 = nullptr;        // "書き出し中！", shown while a bitmap is written
    QLabel* Label58 = nullptr;        // advice on the size
    QComboBox* Combo51 = nullptr;     // width in pixels
    QComboBox* Combo52 = nullptr;     // height in pixels
    QPushButton* Command51 = nullptr;  // PNG
    QPushButton* Command52 = nullptr;  // close the panel
    QPushButton* Command53 = nullptr;  // BMP
    QPushButton* Command54 = nullptr;  // clipboard
    CommonDialog CMDialog1;            // the export save dialog
    QImage Picture3;                   // the bitmap of an export; empty between exports
    int16_t Combo51Guard = 0;          // raised while the program writes into a size box
    int16_t Combo52Guard = 0;
    QPoint PanelGrab;                  // where the panel was grabbed, its own pixels

    void Command9_Click();
    void Command3_Click();
    void Combo51_Change();
    void Combo52_Change();
    // A size box changed (the width box Combo51, or the height box Combo52): the other box follows
    // at the copy range's side ratio; a change the program makes itself only lowers the guards.
    void SizeBoxChanged(bool widthBox);
    void Command51_Click();
    void Command53_Click();
    void Command54_Click();
    void Command52_Click();
    void S_Frame_MouseDown(int16_t Button, int32_t x, int32_t y);
    void S_Frame_MouseMove(int16_t Button, int32_t x, int32_t y);
    void S_Frame_MouseUp();

    // ---- Handlers ----
    // Sets the window up: the zoom limit for the platform, the scratch file name, no cached
    // background, the scroll positions and the selections reset.
    void Form_Load();
    // Form_Resize: places the bars and panels and repaints (nothing while the window is
    // minimised or PageEditorResizeEnabled is not 1).
    void LayoutPageEditor();
    // The repaint of the page view.
    void Picture1_Paint();

    // The form's scale size in twips (its inner area).
    double ScaleWidth() const;
    double ScaleHeight() const;

    // Hides and unloads the window as a close from code: its unload sees no close box.
    void CloseFromCode();
    bool ClosingFromCode() const { return closingFromCode_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Esc, from the window or any of its controls, ends nothing: the window's roads out are its
    // close box, "戻る" and "終　了". Enter presses no default button.
    void keyPressEvent(QKeyEvent* event) override;

public:
    // The in-place editor's box and Toolbar2 placed for the text tool being on or off.
    void ShowTextToolbar(bool shown);
    // The line tool bar shows the arrow's head size (end 1), width, colour, kind and line style
    // (entry 0 for a style outside the list), with ToolbarUpdating at -1 meanwhile. Nothing for an
    // index outside the store.
    void SetLineToolbarFromArrow(int32_t index);

private:
    void PlaceClient();
    void PlaceScrollBars();
    void ShowZoomIndicators();
    void BuildUndoAndTextEditor();
    void BuildExportControls();
    void ExportBitmapFile(bool png);
    void CloseExportPanel();
    void EnableEditorControls(bool enabled);
    void PlaceTextBox();
    bool undoBusy_ = false;
    bool closingFromCode_ = false;
    bool resettingTextBox_ = false;  // while an emptied box is given its font again
    std::unique_ptr<FormatActions> formatActions_;
};

}  // namespace lq
