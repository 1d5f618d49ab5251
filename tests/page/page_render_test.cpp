// A whole A4 page at 300 dpi through the page painters: axes with grid, the traces of three real
// spectrum files and the parameter block with every switch on. The picture is kept in
// test-pictures/ for a look by eye.

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <algorithm>
#include <cmath>

#include "base/text/rounding.h"
#include "core/settings_state.h"
#include "core/state.h"
#include "formats/instruments/jasco_readers.h"
#include "formats/instruments/shimadzu_readers.h"
#include "formats/reading/state.h"
#include "formats/instruments/uv2500_reader.h"
#include "page/paint/page_axes.h"
#include "page/paint/page_traces.h"
#include "page/paint/parameter_block.h"
#include "platform/drawing/painter_surface.h"
#include "test_support.h"
#include "view/display_rows.h"

using namespace lq;

namespace {

constexpr int kDpi = 300;
constexpr double kUnitsPerMm = kDpi / 25.4;
constexpr float kUnitsPerPoint = kDpi / 72.0f;
constexpr int32_t kColours[3] = {0x0000E0, 0x00A000, 0xE00000};  // red, green, blue

int32_t Units(double mm) {
    return ToInt32Or(mm * kUnitsPerMm, 0);
}

// Puts a spectrum read by a reader into a slot, scaled so that its largest |y| is `peak`.
void Place(int16_t slot, const SpectrumRecord& read, float peak) {
    SpectrumRecord& r = SpectrumSlots[slot];
    r = read;
    float largest = 0;
    for (int32_t i = 0; i < r.UsablePoints(); ++i) largest = std::max(largest, std::fabs(r.Points[i].Y));
    r.Magnification = largest > 0 ? peak / largest : 1;
    r.Loaded = r.Shown = 1;
    r.RefFactor = 1;
    r.Color = kColours[slot];
    r.LineWidth = 4;
    r.LineStyle = slot;
    r.RangeLow = r.Points.front().X;
    r.RangeHigh = r.Points.back().X;
    ComputeDisplayData(slot);
}

int CountColour(const QImage& image, const QRect& box, int32_t rgb) {
    const QRgb wanted = qRgb(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
    int n = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x) n += image.pixel(x, y) == wanted;
    return n;
}

int CountDark(const QImage& image, const QRect& box) {
    int n = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x) n += qGray(image.pixel(x, y)) < 96;
    return n;
}

class PageRender : public ::testing::Test {
protected:
    void TearDown() override {
        InitProgramState();
        InitDefaultSettings();
    }
};

}  // namespace

TEST_F(PageRender, A4PageAt300DpiWithThreeRealSpectra) {
    LQ_SKIP_WITHOUT_TESTDATA();
    const QString spc = lqtest::TestDataPath(QStringLiteral("shimadzu-spc/ShimadzuDemo.spc"));
    const QString jwsOld = lqtest::TestDataPath(QStringLiteral("jasco-jws/uvvis_abs.jws"));
    const QString jwsNew = lqtest::TestDataPath(QStringLiteral("jasco-jws/sample_fluorescence.jws"));
    InitProgramState();
    InitDefaultSettings();
    SpectrumKind = kModeAbsorption;

    SpectrumRecord read;
    ASSERT_EQ(ReadDataUV2500(spc, read), 0);
    Place(0, read, 1.6f);
    ASSERT_EQ(ReadDataJwsOldN(jwsOld), 0);
    ASSERT_GE(MultiReadCount, 1);
    Place(1, MultiReadSpectra[0], 0.4f);  // a flat baseline of about -0.0002, magnified below zero
    ASSERT_EQ(ReadDataJwsNew(jwsNew), 0);
    ASSERT_GE(MultiReadCount, 1);
    Place(2, MultiReadSpectra[0], 1.2f);
    for (int16_t s = 0; s < 3; ++s)
        SpectrumSlots[s].Comment = QStringLiteral("\\< comment of slot \\b1 %1\\b0 ").arg(s + 1);
    SpectrumSlots[2].Operation = kOpSum;  // shown in the block only; the trace is the file's own
    SpectrumSlots[2].RefSlot = 1;

    XAxisMode = 0;
    XAxisLeftNm = 200;
    XAxisRightNm = 700;
    YAxisMode = 0;
    YRangeMin = -0.5f;
    YRangeMax = 2.0f;
    GridDisplayOn = 1;
    GridStepX = 2;
    GridStepY = 2;
    GridLineColor = 0x909090;
    PrintMode = 0;
    PrintGlobalFile = PrintGlobalComment = PrintColorLine = PrintExpandValue = 1;
    PrintFileName = PrintDiffFile = PrintComment = 1;
    PrintNo = 0;
    CommonComment = QStringLiteral("\\< Three real files: UV-2450, V-550 and a fluorescence scan");

    // A4 portrait; the frame 30 mm from the left edge, 150 x 120 mm, its bottom 150 mm above the
    // paper's bottom; the block 25 mm under the frame.
    QImage image(Units(210), Units(297), QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setDotsPerMeterX(ToInt32Or(kDpi / 0.0254, 0));
    image.setDotsPerMeterY(ToInt32Or(kDpi / 0.0254, 0));
    PlotPixelFrame f;
    f.Left = Units(30);
    f.Right = Units(30 + 150);
    f.Width = f.Right - f.Left;
    f.Bottom = f.AxisY = f.YOrigin = Units(297 - 150);
    f.Top = Units(297 - 150 - 120);
    f.SignedHeight = f.Top - f.YOrigin;
    const ClipRect page{0, static_cast<float>(image.height()), 0, static_cast<float>(image.width())};
    ImageDeviceBox block;
    block.Left = static_cast<float>(f.Left);
    block.Right = block.Left + Units(150);
    block.Top = static_cast<float>(f.Bottom + Units(25));
    block.Bottom = block.Top + Units(90);

    {
        PainterSurface dc(image);
        const PageYRange y = CurrentPageYRange();
        DrawXAxis(dc, 1, XAxisLeftNm, XAxisRightNm, AxisBreakWavenumber, f, page, AxesColor, LabelColor,
                  kUnitsPerPoint, PenWidthOfTenths(LineWidthAxis, kUnitsPerMm),
                  PenWidthOfTenths(TickWidth, kUnitsPerMm), PenWidthOfTenths(GridWidth, kUnitsPerMm),
                  static_cast<float>(kUnitsPerMm));
        DrawYAxes(dc, 1, y.Minimum, y.Maximum, f, page, y.Title, AxesColor, LabelColor, kUnitsPerPoint,
                  PenWidthOfTenths(LineWidthAxis, kUnitsPerMm), PenWidthOfTenths(TickWidth, kUnitsPerMm),
                  PenWidthOfTenths(BaseLineWidth, kUnitsPerMm), PenWidthOfTenths(GridWidth, kUnitsPerMm),
                  static_cast<float>(kUnitsPerMm));
        DrawTraceLayer(dc, 1, f, page, static_cast<float>(kUnitsPerMm));
        DrawParameterBlock(dc, 1, static_cast<float>(kUnitsPerMm), block, page, kUnitsPerPoint, 0);
        dc.End();
    }
    const QString out = lqtest::KeptPicturePath(QStringLiteral("page_a4_300dpi.png"));
    EXPECT_TRUE(image.save(out));

    const QRect inside(f.Left + 5, f.Top + 5, f.Width - 10, f.Bottom - f.Top - 10);
    // Each trace inside the frame in its colour, and the grey grid.
    for (int32_t c : kColours) EXPECT_GT(CountColour(image, inside, c), 2000) << std::hex << c;
    EXPECT_GT(CountColour(image, inside, GridLineColor), 2000);
    // The frame lines: left and bottom edges black.
    for (int y = f.Top + 10; y < f.Bottom; y += 97) EXPECT_LT(qGray(image.pixel(f.Left, y)), 64) << y;
    for (int x = f.Left + 10; x < f.Right; x += 97) EXPECT_LT(qGray(image.pixel(x, f.AxisY)), 64) << x;
    // Tick numbers under the axis and left of it.
    EXPECT_GT(CountDark(image, QRect(f.Left - 60, f.AxisY + 5, f.Width + 120, Units(8))), 2000);
    EXPECT_GT(CountDark(image, QRect(f.Left - Units(20), f.Top, Units(19), f.Bottom - f.Top)), 2000);
    // The block: text and a line sample in each slot's colour.
    const QRect blockBox(static_cast<int>(block.Left), static_cast<int>(block.Top), Units(150), Units(90));
    EXPECT_GT(CountDark(image, blockBox), 5000);
    for (int32_t c : kColours) EXPECT_GT(CountColour(image, blockBox, c), 200) << std::hex << c;
    // Nothing under the block.
    EXPECT_EQ(CountDark(image, QRect(0, blockBox.bottom() + 5, image.width(),
                                     image.height() - blockBox.bottom() - 6)),
              0);
}
