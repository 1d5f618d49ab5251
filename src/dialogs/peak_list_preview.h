#pragma once
// Form8List, "プレビュー（Peak List） ": the print preview of the peak list. One page box per page,
// each drawn by DrawPeakListPages from the preview's working copies (ListPreviewPaperSize,
// ListPreviewOrientation, ListPreviewFont), one shown at a time, with menus to page through them,
// to change orientation and font (Form8L1) and to print.
//
// Protocol: the print command constructs the form with the rows to lay out, enables f2 and shows
// it through ShowModal. It answers in DialogString: "OK" from f21 (print), "CANCEL" from f00 or
// when it is closed any other way.

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

#include "dialogs/peak_list_pages.h"
#include "platform/forms/answer_dialog.h"

class QAction;
class QMenu;
class QMenuBar;

namespace lq {

class PictureBox;

// Size of a page box in twips for a window whose inner area is innerWidth x innerHeight twips: as
// high as the area, with the paper's proportions (1 : 1.41421356 upright for portrait, across for
// any other orientation), narrowed to the area's width when it is not wide enough.
struct PageBoxSize {
    int32_t Width = 0;
    int32_t Height = 0;
};
PageBoxSize PreviewPageBoxSize(double innerWidth, double innerHeight, int16_t orientation);

class Form8List : public AnswerDialog {
    Q_OBJECT

public:
    explicit Form8List(std::vector<PeakListRow> rows, QWidget* parent = nullptr);
    ~Form8List() override;

    QMenuBar* MenuBar = nullptr;
    QMenu* f0 = nullptr;                // "戻る    "
    QAction* f00 = nullptr;             // "戻る（印刷中止）"
    QMenu* f2 = nullptr;                // "印刷    "; enabled by the print command
    std::array<QAction*, 2> f21{};      // "印刷実行"; the second item stays hidden and off
    QMenu* f1 = nullptr;                // "印刷(Font)設定/表示 "
    QAction* f11 = nullptr;             // "Font/紙の配置の設定"
    QAction* f121 = nullptr;            // "|<<最初へ"
    QAction* f12 = nullptr;             // "<<前へ"
    QAction* f13 = nullptr;             // "次へ>>"
    QAction* f131 = nullptr;            // "最後へ>>|    "
    QAction* f5 = nullptr;              // page indicator "page/count", never enabled
    QWidget* Body = nullptr;            // the inner area under the menus; the page boxes sit on it
    std::vector<PictureBox*> Picture1;  // the page boxes, box 0 from the start, the others loaded by pages

    int16_t ResizeGuard = 0;  // while set, resizing the window does nothing
    int32_t BoxWidth = 0;     // size of the page boxes in twips
    int32_t BoxHeight = 0;
    int32_t PageWidth = 0;  // size of page box 0 in pixels
    int32_t PageHeight = 0;
    float PixelsPerCmAcross = 0;
    float PixelsPerCmDown = 0;
    int16_t CurrentPage = 0;  // 0-based index of the page box shown
    int16_t PageCount = 0;

    // Loads page box `Index` (or reuses it): as large as box 0, cleared and hidden.
    PictureBox* Load_Picture1(int16_t Index);
    // Lays all pages out anew from the working copies and shows the first.
    void RenderListPreview();

    void Form_Load();
    void Form_Resize();
    void f00_Click();
    void f21_Click(int Index);
    void f11_Click();
    void f121_Click();
    void f12_Click();
    void f13_Click();
    void f131_Click();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void LayOutBody();
    // Sizes the window for the orientation: `screenShare` of the screen's height, the width
    // following the paper's proportions; then box 0 takes the size the inner area gives.
    void SizeWindow(double screenShare);
    void FitBoxSize();
    void ShowPage(int16_t page);

    std::vector<PeakListRow> rows_;
    QSize laidOutBody_;  // the inner size the boxes were last sized for
};

}  // namespace lq
