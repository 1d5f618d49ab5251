#pragma once
// The page editor window Form8 ("印刷プレビュー/文字・Image入力"): the page picture Picture1 at a
// zoom, its two scroll bars, the tool bar with the zoom slider, the command column with the paper
// text, the zoom menu, the "file being written" notice and the bitmap export panel. This file
// holds the window's controls, its load, its layout (Form_Resize) and its repaint; the editing
// handlers (mouse, keys, tools, scrolling, zoom commands, closing) are filled in by the editor's
// own folder.
//
// The repaint paints the frame outline, the axes and the traces into a background image that the
// window keeps, copies it into Picture1 and paints the objects, the parameter block and the marks
// over the copy. A repaint asked for with View.ObjectsOnlyRepaint 1 reuses that background when it
// is complete. The repaint does not let other events run midway.

#include <QDialog>
#include <QImage>
#include <array>
#include <cstdint>

#include "page/page_view_state.h"

class QAction;
class QFrame;
class QLabel;
class QMenu;
class QMenuBar;
class QScrollBar;
class QSlider;

namespace lq {

class PictureBox;
class ToolBar;

// The zoom menu's entries 0 .. 10 and their zooms; entry 20 is "任意" (any other zoom).
inline constexpr int kZoomEntryCount = 11;
inline constexpr int kZoomEntryAny = 20;
inline constexpr std::array<float, kZoomEntryCount> kZoomEntryValues = {0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 1.0f,
                                                                        1.5f, 2.0f, 2.5f, 3.0f, 4.0f};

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
    QMenu* f32 = nullptr;                            // "ズーム"
    std::array<QAction*, kZoomEntryAny + 1> f320{};  // entries 0 .. 10 and 20

    // The geometry of the last repaint and the window's own variables.
    PageViewState View;
    // The background of the last full repaint: frame outline, axes and traces.
    QImage Background;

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

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void PlaceClient();
    void PlaceScrollBars();
    void PaintBackground();
    void ShowZoomIndicators();
};

}  // namespace lq
