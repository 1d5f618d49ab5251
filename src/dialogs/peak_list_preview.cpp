/*
 * Shows the peak list as a paged print preview. Box 0 is sized to fit the window's inner area in
 * the paper's proportions. DrawPeakListPages then draws the rows onto it and asks Load_Picture1
 * for one more box per further page. RenderListPreview always restarts at page 1 and drops boxes
 * left over from a longer earlier rendering, while ShowPage swaps which single box is visible and
 * keeps the paging items and the "page/count" text in step. ResizeGuard is raised around every
 * window sizing the code does itself, so the resize events it causes do not render a second time.
 */
#include "dialogs/peak_list_preview.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QResizeEvent>
#include <QScreen>
#include <algorithm>

#include "base/text/number_text.h"
#include "base/text/rounding.h"
#include "core/paper_sizes.h"
#include "core/state.h"
#include "dialogs/list_print_settings.h"
#include "dialogs/state.h"
#include "platform/forms/control_builder.h"
#include "platform/forms/control_geometry.h"
#include "platform/forms/modal.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/ui.h"
#include "platform/printer/printer.h"

namespace lq {
namespace {

// The same ratio sizes both the window and the page boxes; orientation decides whether it applies
// to width or height.
constexpr double kRatio = 1.41421356;  // long side / short side of the paper
// kLoadScreenShare is the share of the screen's height the window takes when it opens;
// kSettingsScreenShare is used after the settings dialog changes something.
constexpr double kLoadScreenShare = 0.95;
constexpr double kSettingsScreenShare = 0.8;

// Rounds half to even, so 2.5 gives 2 and 3.5 gives 4.
int32_t Rounded(double v) {
    return static_cast<int32_t>(RoundHalfEven(v));
}

}  // namespace

// Starts from the full height and derives the width, shrinking the height only when the area is
// too narrow. For a 6000 x 8000 twip area, portrait gives 5657 x 8000, which fits. Landscape wants
// 11314 wide, so it becomes 6000 x 4243.
PageBoxSize PreviewPageBoxSize(double innerWidth, double innerHeight, int16_t orientation) {
    const int32_t inner = Rounded(innerWidth);
    int32_t w = inner;
    int32_t h = Rounded(innerHeight);
    if (orientation == kPortrait) {
        w = Rounded(h / kRatio);
        if (inner < w) {
            w = inner;
            h = Rounded(w * kRatio);
        }
    } else {
        w = Rounded(h * kRatio);
        if (inner < w) {
            w = inner;
            h = Rounded(w / kRatio);
        }
    }
    return {w, h};
}

// The menus and box 0 are built before Form_Load, which needs them to size the window and render.
// The rows are kept for every later re-render.
Form8List::Form8List(std::vector<PeakListRow> rows, QWidget* parent)
    : AnswerDialog(parent, DialogString, QStringLiteral("CANCEL")), rows_(std::move(rows)) {
    setWindowFlag(Qt::WindowCloseButtonHint, true);
    setObjectName(QStringLiteral("Form8List"));
    setFont(FormFont(9));

    MenuBar = new QMenuBar(this);
    MenuBar->setObjectName(QStringLiteral("MenuBar"));
    f0 = MenuBar->addMenu(QStringLiteral("戻る    "));
    f0->setObjectName(QStringLiteral("f0"));
    f00 = f0->addAction(QStringLiteral("戻る（印刷中止）"));
    f2 = MenuBar->addMenu(QStringLiteral("印刷    "));
    f2->setObjectName(QStringLiteral("f2"));
    // The print menu starts disabled and is enabled from outside after construction, so without
    // that the preview can only go back.
    f2->menuAction()->setEnabled(false);
    f21[0] = f2->addAction(QStringLiteral("印刷実行"));
    f21[1] = f2->addAction(QStringLiteral("印刷実行(ジョブ名を指定しない)"));
    f21[1]->setVisible(false);
    f21[1]->setEnabled(false);
    f1 = MenuBar->addMenu(QStringLiteral("印刷(Font)設定/表示 "));
    f1->setObjectName(QStringLiteral("f1"));
    f11 = f1->addAction(QStringLiteral("Font/紙の配置の設定"));
    f121 = MenuBar->addAction(QStringLiteral("|<<最初へ"));
    f12 = MenuBar->addAction(QStringLiteral("<<前へ"));
    f13 = MenuBar->addAction(QStringLiteral("次へ>>"));
    f131 = MenuBar->addAction(QStringLiteral("最後へ>>|    "));
    f5 = MenuBar->addAction(QStringLiteral("1/1"));
    f5->setEnabled(false);
    const std::pair<QAction*, const char*> names[] = {
        {f00, "f00"}, {f21[0], "f21_0"}, {f21[1], "f21_1"}, {f11, "f11"}, {f121, "f121"},
        {f12, "f12"}, {f13, "f13"},      {f131, "f131"},    {f5, "f5"},
    };
    for (const auto& [action, name] : names) action->setObjectName(QString::fromLatin1(name));

    connect(f00, &QAction::triggered, this, [this] { f00_Click(); });
    connect(f21[0], &QAction::triggered, this, [this] { f21_Click(0); });
    connect(f21[1], &QAction::triggered, this, [this] { f21_Click(1); });
    connect(f11, &QAction::triggered, this, [this] { f11_Click(); });
    connect(f121, &QAction::triggered, this, [this] { f121_Click(); });
    connect(f12, &QAction::triggered, this, [this] { f12_Click(); });
    connect(f13, &QAction::triggered, this, [this] { f13_Click(); });
    connect(f131, &QAction::triggered, this, [this] { f131_Click(); });

    Body = new QWidget(this);
    Body->setObjectName(QStringLiteral("Body"));
    // Box 0 exists from the start and is never deleted, since PageCount is at least 1; its Index
    // matches its place in Picture1.
    auto* first = new PictureBox(Body);
    first->setObjectName(QStringLiteral("Picture1"));
    first->setProperty("Index", 0);
    Picture1.push_back(first);

    Form_Load();
}

Form8List::~Form8List() = default;

void Form8List::Form_Load() {
    // Raised so the resize events caused by SizeWindow do not render; RenderListPreview then runs
    // once, after the window has its size.
    ResizeGuard = 1;
    setWindowTitle(QStringLiteral("プレビュー（Peak List） (") + Printer().DeviceName() +
                   QStringLiteral(")"));
    SizeWindow(kLoadScreenShare);
    RenderListPreview();
    ResizeGuard = 0;
}

void Form8List::SizeWindow(double screenShare) {
    const QScreen* s = screen();
    // Without a screen, a height of 768 pixels is assumed.
    const int screenHeight = s ? s->geometry().height() : 768;
    // With a 1080-pixel screen and share 0.95, the outer height is 1026 and a portrait width is
    // 725; frame and caption are then taken off, each side kept at least 1 pixel.
    const double outerHeight = screenShare * screenHeight;
    const double outerWidth =
        ListPreviewOrientation == kPortrait ? outerHeight / kRatio : outerHeight * kRatio;
    // The window's outer size counts its frame and caption, which Qt leaves out.
    const int frame = TwipsToPixels(kFormFrameTwips);
    const int caption = TwipsToPixels(kFormCaptionTwips);
    resize(std::max(1, Rounded(outerWidth) - frame), std::max(1, Rounded(outerHeight) - frame - caption));
    // Laid out here directly rather than left to resizeEvent, so box 0 has its size before the
    // caller renders.
    LayOutBody();
    FitBoxSize();
}

// The menus across the top, the inner area under them.
void Form8List::LayOutBody() {
    const int menuHeight = MenuBar->sizeHint().height();
    MenuBar->setGeometry(0, 0, width(), menuHeight);
    Body->setGeometry(0, menuHeight, width(), std::max(0, height() - menuHeight));
}

// Box 0 at the top left, with the size the inner area gives.
void Form8List::FitBoxSize() {
    // Qt sizes are in pixels, while the box size is computed in twips and converted back for the
    // geometry.
    const PageBoxSize box = PreviewPageBoxSize(PixelsToTwips(Body->width()), PixelsToTwips(Body->height()),
                                               ListPreviewOrientation);
    BoxWidth = box.Width;
    BoxHeight = box.Height;
    Picture1[0]->setGeometry(0, 0, TwipsToPixels(BoxWidth), TwipsToPixels(BoxHeight));
    // Recorded so resizeEvent can tell whether the inner area really changed since the boxes were
    // last sized.
    laidOutBody_ = Body->size();
}

void Form8List::resizeEvent(QResizeEvent* event) {
    AnswerDialog::resizeEvent(event);
    LayOutBody();
    // The menus always follow the width. Boxes and pages are redone only when the inner area
    // changed and no sizing by this code is under way, so an event repeating the size SizeWindow
    // already fitted is ignored.
    if (ResizeGuard != 0 || Body->size() == laidOutBody_) return;
    Form_Resize();
}

void Form8List::Form_Resize() {
    // Checked again for calls that do not come through resizeEvent.
    if (ResizeGuard != 0) return;
    FitBoxSize();
    // All boxes take box 0's new size; rendering then starts again at page 1.
    for (PictureBox* box : Picture1) box->setGeometry(Picture1[0]->geometry());
    RenderListPreview();
}

PictureBox* Form8List::Load_Picture1(int16_t Index) {
    // A negative index gives nullptr, which the render callback passes on as no surface.
    if (Index < 0) return nullptr;
    // Missing boxes up to Index are created hidden with their place as Index; asking for page 3
    // with only box 0 loaded creates boxes 1, 2 and 3.
    while (Picture1.size() <= static_cast<size_t>(Index)) {
        auto* box = new PictureBox(Body);
        box->setObjectName(QStringLiteral("Picture1"));
        box->setProperty("Index", static_cast<int>(Picture1.size()));
        box->hide();
        Picture1.push_back(box);
    }
    PictureBox* box = Picture1[static_cast<size_t>(Index)];
    box->setGeometry(Picture1[0]->geometry());
    // A reused box keeps its old drawing until cleared here.
    box->Cls();
    box->hide();
    return box;
}

void Form8List::RenderListPreview() {
    // Reset first, because the trim below may delete the box CurrentPage pointed at, and ShowPage
    // hides that box next.
    CurrentPage = 0;
    PictureBox* first = Picture1[0];
    first->Cls();
    // The page size in the box's own scale units. Divided by the paper's dimensions, it gives
    // units per paper unit across and down; for example, 630 across a paper 21 wide gives 30.
    PageWidth = first->ScaleWidth();
    PageHeight = first->ScaleHeight();

    float paperHeight = 0;
    float paperWidth = 0;
    PaperDimensions(ListPreviewPaperSize, ListPreviewOrientation, paperHeight, paperWidth, 1);
    PixelsPerCmAcross = static_cast<float>(PageWidth) / paperWidth;
    PixelsPerCmDown = static_cast<float>(PageHeight) / paperHeight;

    // Box 0's surface takes the first page; for each further page the callback gets a box from
    // Load_Picture1, cleared and hidden.
    const int16_t count = DrawPeakListPages(
        first->Dc(), rows_, ListPreviewFont, static_cast<float>(PageWidth), static_cast<float>(PageHeight),
        PixelsPerCmAcross, PixelsPerCmDown, 1, [this](int16_t page) -> Surface* {
            PictureBox* box = Load_Picture1(page);
            return box ? &box->Dc() : nullptr;
        });
    // A count of zero or less still leaves one page, box 0.
    PageCount = count <= 0 ? int16_t{1} : count;
    // Boxes of an earlier rendering with more pages go.
    while (Picture1.size() > static_cast<size_t>(PageCount)) {
        delete Picture1.back();
        Picture1.pop_back();
    }

    f5->setText(QStringLiteral("1/") + IntegerText(PageCount));
    // With one page, all four paging items stay off.
    const bool more = PageCount > 1;
    f121->setEnabled(false);
    f12->setEnabled(false);
    f13->setEnabled(more);
    f131->setEnabled(more);
    first->show();
}

void Form8List::ShowPage(int16_t page) {
    // page must lie between 0 and PageCount - 1; the click handlers clamp to that range, and the
    // items are off wherever they would leave it.
    Picture1[static_cast<size_t>(CurrentPage)]->hide();
    CurrentPage = page;
    Picture1[static_cast<size_t>(CurrentPage)]->show();
    f5->setText(IntegerText(CurrentPage + 1) + QStringLiteral("/") + IntegerText(PageCount));
    f121->setEnabled(CurrentPage > 0);
    f12->setEnabled(CurrentPage > 0);
    f13->setEnabled(CurrentPage < PageCount - 1);
    f131->setEnabled(CurrentPage < PageCount - 1);
}

void Form8List::f121_Click() {
    ShowPage(0);
}

void Form8List::f12_Click() {
    // On page 0 this stays at 0, and ShowPage hides and shows the same box.
    ShowPage(static_cast<int16_t>(std::max(CurrentPage - 1, 0)));
}

void Form8List::f13_Click() {
    ShowPage(static_cast<int16_t>(std::min(CurrentPage + 1, PageCount - 1)));
}

void Form8List::f131_Click() {
    ShowPage(static_cast<int16_t>(PageCount - 1));
}

void Form8List::f11_Click() {
    // Snapshots of the working copies, which the settings dialog may change; comparing before and
    // after tells whether anything needs redrawing.
    const FontRecord font = ListPreviewFont;
    const int16_t orientation = ListPreviewOrientation;
    const int16_t paper = ListPreviewPaperSize;
    Form8L1 form(this);
    ShowModal(form);
    const FontRecord& now = ListPreviewFont;
    // Only the font's name, size, bold and italic are compared, so a change in any other field of
    // the font record keeps the current pages, as do unchanged settings.
    if (now.Name == font.Name && now.Size == font.Size && now.Bold == font.Bold &&
        now.Italic == font.Italic && ListPreviewOrientation == orientation && ListPreviewPaperSize == paper)
        return;
    // The window is resized to 0.8 of the screen's height for the possibly new orientation, with
    // the guard up, and the pages are then rendered once.
    ResizeGuard = 1;
    SizeWindow(kSettingsScreenShare);
    ResizeGuard = 0;
    RenderListPreview();
}

void Form8List::f00_Click() {
    // Any answer but "OK" makes the print command go back to its printer dialog.
    Answer(QStringLiteral("CANCEL"));
}

// Both print items answer OK; the index is not used.
void Form8List::f21_Click(int /*Index*/) {
    Answer(QStringLiteral("OK"));
}

}  // namespace lq
