// The copy range of the page rendered into a metafile and into a bitmap.

#include "page/export/region_export.h"

#include <gtest/gtest.h>
#include <uemf.h>

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstring>

#include "../view/spectrum_fixture.h"
#include "base/files/files.h"
#include "base/text/rounding.h"
#include "core/paper_sizes.h"
#include "core/settings_state.h"
#include "core/state.h"
#include "page/model/state.h"
#include "platform/drawing/painter_surface.h"
#include "platform/drawing/recording_surface.h"
#include "platform/metafile/metafile_player.h"
#include "test_support.h"

using namespace lq;

namespace {

constexpr int32_t kBlue = 0xFF0000;
constexpr int32_t kRed = 0x0000FF;
constexpr int32_t kGreen = 0x00A000;

class RegionExport : public ::testing::Test {
protected:
    void SetUp() override {
        Reset();
        BuildPage();
    }
    void TearDown() override { Reset(); }
    static void Reset() {
        InitProgramState();
        InitDefaultSettings();
        TextCount = ArrowCount = CircleCount = RectangleCount = 0;
        DrawOrderCount = 0;
        for (ImageRecord& r : ImageObjects) r = ImageRecord{};
    }

    // A4 portrait: the frame 30 mm from the left, 150 x 120 mm, its bottom 150 mm above the paper's
    // bottom; a red trace, a turned blue rectangle, a green circle and an arrow over it.
    static void BuildPage() {
        PaperSize = kPaperA4;
        PaperOrientation = kPortrait;
        ShiftXAxis = 30;
        LengthXAxis = 150;
        ShiftYAxis = 150;
        LengthYAxis = 120;
        ParameterLeft = 0;
        ParameterTop = 25;
        ParameterWidth = 150;
        ParameterHeight = 60;
        LineWidthAxis = 10;
        PrintMode = 0;
        SettingsFileName = "lab.ini";
        SpectrumKind = kModeAbsorption;
        YLabelA = "Abs";
        lqtest::PutRamp(0, 501, 200, 1, [](int i) { return 0.5 + 0.4 * std::sin(i / 40.0); });
        SpectrumSlots[0].Color = kRed;
        SpectrumSlots[0].LineWidth = 5;
        XAxisMode = 0;
        YAxisMode = 0;
        XAxisLeftNm = 200;
        XAxisRightNm = 700;
        YRangeMin = 0;
        YRangeMax = 1;

        RectangleObjects[0] = ShapeRecord{};
        ShapeRecord& r = RectangleObjects[0];
        r.CenterX = 0.1f, r.CenterY = 0.15f, r.HalfWidth = 0.3f, r.HalfHeight = 0.2f, r.Angle = 30;
        r.FillColor = kBlue, r.LineColor = kBlue, r.LineWidth = 5;
        RectangleCount = 1;
        ShapeRecord& c = CircleObjects[0];
        c = ShapeRecord{};
        c.CenterX = 0.75f, c.CenterY = 0.6f, c.HalfWidth = 0.1f, c.HalfHeight = 0.05f, c.Angle = -20;
        c.FillColor = kGreen, c.LineColor = kGreen, c.LineWidth = 5;
        CircleCount = 1;
        ArrowRecord& a = ArrowObjects[0];
        a = ArrowRecord{};
        a.X1 = 0.5f, a.Y1 = 0.9f, a.X2 = 0.9f, a.Y2 = 0.3f, a.LineWidth = 10, a.ArrowKind = 1,
        a.HeadSize2 = 40;
        ArrowCount = 1;
        DrawOrder[0] = {kDrawRectangle, 0};
        DrawOrder[1] = {kDrawCircle, 0};
        DrawOrder[2] = {kDrawArrow, 0};
        DrawOrder[3] = {kDrawEndMark, 0};
        DrawOrderCount = 4;
    }
};

int Count(const QImage& image, int32_t rgb) {
    const QRgb wanted = qRgb(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) n += (line[x] & 0xFFFFFF) == (wanted & 0xFFFFFF);
    }
    return n;
}

QRect BoxOf(const QImage& image, int32_t rgb) {
    const QRgb wanted = qRgb(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF) & 0xFFFFFF;
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == wanted) box |= QRect(x, y, 1, 1);
    return box;
}

struct Record {
    uint32_t Type = 0;
    QByteArray Bytes;
};
std::vector<Record> Records(const QByteArray& file) {
    std::vector<Record> out;
    qsizetype at = 0;
    while (at + 8 <= file.size()) {
        uint32_t type = 0, size = 0;
        std::memcpy(&type, file.constData() + at, 4);
        std::memcpy(&size, file.constData() + at + 4, 4);
        if (size < 8 || at + qsizetype(size) > file.size()) break;
        out.push_back({type, file.mid(at, size)});
        at += size;
    }
    return out;
}

// The metafile of `range`, written to a file and read back.
QByteArray MetafileOf(const PageRange& range) {
    QTemporaryDir dir;
    const QString path = dir.filePath("range.emf");
    QByteArray emf;
    EXPECT_EQ(RenderRangeToMetafile(range, path, QString(), false), 0);
    EXPECT_EQ(ReadWholeFile(path, emf), 0);
    return emf;
}

// `emf` played back on a white bitmap of w x h.
QImage PlayedBack(const QByteArray& emf, int w, int h) {
    QImage played(w, h, QImage::Format_RGB32);
    played.fill(Qt::white);
    {
        PainterSurface dc(played);
        EXPECT_EQ(PlayMetafileFile(emf, dc, MetafileRect{0, 0, w, h}), 0);
    }
    return played;
}

// The pixels of `colour` are about as many in the played metafile as in the bitmap (at least
// `atLeast` there), and cover the same box, give or take a few pixels.
void ExpectInkAlike(const QImage& bitmap, const QImage& played, int32_t colour, int atLeast) {
    const int a = Count(bitmap, colour), b = Count(played, colour);
    ASSERT_GT(a, atLeast);
    EXPECT_NEAR(double(b) / a, 1.0, 0.1);
    const QRect ba = BoxOf(bitmap, colour), bb = BoxOf(played, colour);
    EXPECT_LE(std::abs(ba.left() - bb.left()), 4);
    EXPECT_LE(std::abs(ba.top() - bb.top()), 4);
    EXPECT_LE(std::abs(ba.right() - bb.right()), 4);
    EXPECT_LE(std::abs(ba.bottom() - bb.bottom()), 4);
}

}  // namespace

TEST_F(RegionExport, GeometryOfBothTargets) {
    // The whole page into a bitmap of the page's proportions: the same units per mm both ways.
    const ExportGeometry whole = BitmapExportGeometry({0, 1, 0, 1}, 2100, 2970);
    EXPECT_EQ(whole.Direction, 1);
    EXPECT_DOUBLE_EQ(whole.UnitsPerMmX, 10);
    EXPECT_DOUBLE_EQ(whole.UnitsPerMmY, 10);
    EXPECT_EQ(whole.Frame.Left, 300);
    EXPECT_EQ(whole.Frame.YOrigin, 1470);
    EXPECT_EQ(whole.Frame.Top, 270);
    EXPECT_EQ(whole.AxisPen, 10);  // 1 mm
    // A quarter of the width at the same bitmap width: four times the pixels per mm, the origin
    // moved so that the range's corner lands at 0.
    const ExportGeometry quarter = BitmapExportGeometry({0.5f, 0.75f, 0.25f, 0.5f}, 2100, 2970);
    EXPECT_DOUBLE_EQ(quarter.UnitsPerMmX, 40);
    EXPECT_EQ(quarter.OriginX, -4200);
    EXPECT_EQ(quarter.OriginY, -2970);  // PH = 2970 / 0.25, a quarter of it above
    EXPECT_EQ(quarter.AxisPen, 40);

    // The metafile: 0.01 mm upward; the copy range's corners at (0, 0) and (w, -h).
    const ExportGeometry m = MetafileExportGeometry({0.25f, 0.75f, 0.5f, 1});
    EXPECT_EQ(m.Direction, -1);
    EXPECT_EQ(m.OriginX, -5250);
    EXPECT_EQ(m.OriginY, 14850);
    EXPECT_FLOAT_EQ(m.Clip.Bottom, -14850);
    EXPECT_FLOAT_EQ(m.Clip.Right, 10500);
    EXPECT_EQ(MetafileExportFrame({0.25f, 0.75f, 0.5f, 1}), QRect(0, 0, 10500, 14850));
    EXPECT_EQ(m.Frame.Left, -5250 + 3000);
    EXPECT_EQ(m.Frame.YOrigin, 14850 - 14700);
    EXPECT_EQ(m.Frame.Top, m.Frame.YOrigin + 12000);
    EXPECT_EQ(m.AxisPen, 100);  // a 1 mm line is 100 units wide
    // The parameter box's top lies ParameterTop above the frame's bottom edge and the box runs
    // down from it, in either direction.
    EXPECT_FLOAT_EQ(m.ParameterBox.Top, float(m.Frame.YOrigin + 2500));
    EXPECT_FLOAT_EQ(m.ParameterBox.Bottom, float(m.Frame.YOrigin + 2500 - 6000));
    EXPECT_FLOAT_EQ(whole.ParameterBox.Top, float(whole.Frame.YOrigin - 250));
    EXPECT_FLOAT_EQ(whole.ParameterBox.Bottom, float(whole.Frame.YOrigin - 250 + 600));

    // Pens never go below one unit.
    LineWidthAxis = 0;
    EXPECT_EQ(BitmapExportGeometry({0, 1, 0, 1}, 210, 297).AxisPen, 1);
}

// A bitmap of a small size keeps the blank before a Greek run (a comment "test  1 Sample αβγδ" in
// the parameter block, in the fixed-pitch face, whose blank is half its size wide): each run ends
// where it was measured to end, as on the screen and in the PDF, so the text before the blank,
// drawn at its own few pixels, does not run over it. The blank is found between the last ink of
// the text alone and the first ink after it of the text with its Greek run.
TEST_F(RegionExport, ABitmapKeepsTheBlankBeforeAGreekRun) {
    DrawOrder[0] = {kDrawParameterBlock, 0};
    DrawOrder[1] = {kDrawEndMark, 0};
    DrawOrderCount = 2;
    PrintGlobalFile = PrintGlobalComment = PrintColorLine = PrintExpandValue = PrintFileName = 0;
    PrintNo = 1;
    PrintComment = 1;
    ParameterTop = -40;  // 40 mm under the frame, clear of the axis and its title
    ParameterHeight = 30;
    CommentFont.Name = QStringLiteral("ＭＳ ゴシック");
    CommentFont.Charset = 128;
    CommentFont.Size = 9;
    const PageRange range{0, 1, 0, 1};
    for (const int w : {400, 500, 600, 700, 800, 900, 1090, 1300}) {
        SCOPED_TRACE(w);
        const int h = ToInt32Or(w * 297.0 / 210, 0);
        const ExportGeometry g = BitmapExportGeometry(range, w, h);
        const QRect box = QRect(QPoint(int(g.ParameterBox.Left), int(g.ParameterBox.Top)),
                                QPoint(int(g.ParameterBox.Right) - 1, int(g.ParameterBox.Bottom) - 1))
                              .intersected(QRect(0, 0, w, h));
        // The columns of the box with ink, from its left edge.
        const auto inkColumns = [&](const char16_t* comment) {
            SpectrumSlots[0].Comment = QString::fromUtf16(comment);
            const QImage image = RenderRangeToBitmap(range, w, h, true);
            std::vector<int> columns;
            for (int x = box.left(); x <= box.right(); ++x)
                for (int y = box.top(); y <= box.bottom(); ++y)
                    if (qGray(image.pixel(x, y)) < 128) {
                        columns.push_back(x);
                        break;
                    }
            return columns;
        };
        const std::vector<int> sample = inkColumns(u"\\< test  1 Sample\\>");
        const std::vector<int> greek = inkColumns(u"\\< test  1 Sample \\g1 abgd\\>");
        ASSERT_FALSE(sample.empty());
        const int end = sample.back();
        const auto after = std::find_if(greek.begin(), greek.end(), [end](int x) { return x > end; });
        ASSERT_NE(after, greek.end());
        const double blank = CommentFont.Size * g.UnitsPerPoint / 2;
        EXPECT_GE(*after - end - 1, 0.6 * blank) << "last ink of Sample " << end << ", next ink " << *after;
    }
}

// The same page, rendered both ways: the metafile played back at the bitmap's size puts every
// object where the bitmap has it, so the turns and the upward y came out right.
TEST_F(RegionExport, MetafileAndBitmapAgree) {
    const PageRange range{0.1f, 0.9f, 0.05f, 0.6f};
    const int w = 1680, h = ToInt32Or(1680 * (0.55 * 297) / (0.8 * 210), 0);
    const QImage bitmap = RenderRangeToBitmap(range, w, h, false);
    ASSERT_EQ(bitmap.size(), QSize(w, h));
    const QImage played = PlayedBack(MetafileOf(range), w, h);
    bitmap.save(lqtest::KeptPicturePath("range_bitmap.png"));
    played.save(lqtest::KeptPicturePath("range_emf.png"));

    for (int32_t colour : {kBlue, kGreen, kRed}) {
        SCOPED_TRACE(colour);
        ExpectInkAlike(bitmap, played, colour, 500);
    }
}

// A trace in a broken style: its dashes go into the metafile as polylines of one record, not a
// move and a line each, and played back they cover what the bitmap shows.
TEST_F(RegionExport, DashedTraceInTheMetafileIsWhatTheBitmapShows) {
    PrintMode = 2;  // black, in the slots' line styles
    SpectrumSlots[0].LineStyle = 2;
    DrawOrder[0] = {kDrawEndMark, 0};
    const PageRange range{0.1f, 0.9f, 0.05f, 0.6f};
    const int w = 1680, h = ToInt32Or(1680 * (0.55 * 297) / (0.8 * 210), 0);
    const QImage bitmap = RenderRangeToBitmap(range, w, h, false);
    const QByteArray emf = MetafileOf(range);
    int moves = 0, polylines = 0;
    for (const Record& r : Records(emf)) {
        moves += r.Type == U_EMR_MOVETOEX;
        uint32_t count = 0;  // after the bounds: the number of polylines
        if (r.Type == U_EMR_POLYPOLYLINE16) std::memcpy(&count, r.Bytes.constData() + 24, 4);
        polylines += int(count);
    }
    EXPECT_GT(polylines, 50);  // the dashes
    EXPECT_LT(moves, 20);

    const QImage played = PlayedBack(emf, w, h);
    played.save(lqtest::KeptPicturePath("dashed_emf.png"));
    bitmap.save(lqtest::KeptPicturePath("dashed_bitmap.png"));
    ExpectInkAlike(bitmap, played, 0, 5000);
}

TEST_F(RegionExport, WholeA4MetafileReadsBack) {
    QTemporaryDir dir;
    const QString written = dir.filePath("new.emf");
    const QString chosen = dir.filePath("fig.emf");
    ASSERT_EQ(RenderRangeToMetafile({0, 1, 0, 1}, written, chosen, false), 0);
    QByteArray file;
    ASSERT_EQ(ReadWholeFile(written, file), 0);
    // Kept for a look through an outside reader.
    WriteWholeFile(lqtest::KeptPicturePath("page_a4.emf"), file);
    const std::vector<Record> records = Records(file);
    ASSERT_GE(records.size(), 3u);
    const auto* header = reinterpret_cast<const U_EMRHEADER*>(records[0].Bytes.constData());
    EXPECT_EQ(header->rclFrame.left, 0);
    EXPECT_EQ(header->rclFrame.top, 0);
    EXPECT_EQ(header->rclFrame.right, 21000);
    EXPECT_EQ(header->rclFrame.bottom, 29700);
    ASSERT_LE(qsizetype(header->offDescription + 2 * header->nDescription), file.size());
    const QString description(reinterpret_cast<const QChar*>(file.constData() + header->offDescription),
                              header->nDescription);
    EXPECT_EQ(description,
              "UV and Fluorescence Spectra (lab.ini)" + QString(QChar(0)) + chosen + QChar(0) + QChar(0));
    EXPECT_EQ(records[1].Type, uint32_t(U_EMR_SETMAPMODE));
    EXPECT_EQ(*reinterpret_cast<const uint32_t*>(records[1].Bytes.constData() + 8), uint32_t(U_MM_HIMETRIC));
    // The axis pen of 1 mm: 100 logical units.
    bool axisPen = false;
    for (const Record& r : records)
        if (r.Type == U_EMR_CREATEPEN)
            axisPen |= reinterpret_cast<const U_EMRCREATEPEN*>(r.Bytes.constData())->lopn.lopnWidth.x == 100;
    EXPECT_TRUE(axisPen);
    EXPECT_EQ(records.back().Type, uint32_t(U_EMR_EOF));

    // A folder that is not there: 1, and nothing written.
    EXPECT_EQ(RenderRangeToMetafile({0, 1, 0, 1}, dir.filePath("no/such/fig.emf"), QString(), false),
              fileerr::kPathNotFound);
}

TEST_F(RegionExport, EmptyRangeLeavesTheBitmapWhite) {
    const QImage image = RenderRangeToBitmap({0.3f, 0.3f, 0, 1}, 300, 200, true);
    ASSERT_EQ(image.size(), QSize(300, 200));
    EXPECT_EQ(Count(image, 0xFFFFFF), 300 * 200);
}

// The painting order as the renderers walk it: an end mark stops the walk whatever the count
// says, kind 0 is passed over, the parameter block draws only when shown, and the records stay
// as they were.
TEST_F(RegionExport, PaintingOrderWalk) {
    TextRecord& t = TextObjects[0];
    t = TextRecord{};
    t.X = 0.2f, t.Y = 0.2f, t.Width = 0.123f, t.Height = 0.05f;
    t.Rtf = R"({\rtf1\ansi\deff0{\fonttbl{\f0 Arial;}}\f0\fs24 Xyz\par})";
    TextCount = 1;
    PrintGlobalComment = 1;
    CommonComment = "block";
    struct Case {
        const char* Name;
        std::vector<DrawOrderEntry> Order;
        bool ParameterShown;
        int Polygons;  // the rectangle's fill
        bool Text;
    };
    const std::vector<Case> cases = {
        {"rectangle then text", {{kDrawRectangle, 0}, {kDrawText, 0}}, false, 1, true},
        {"end mark stops the walk",
         {{kDrawRectangle, 0}, {kDrawEndMark, 0}, {kDrawText, 0}},
         false,
         1,
         false},
        {"kind 0 is passed over", {{kDrawDead, 0}, {kDrawText, 0}}, false, 0, true},
        {"hidden parameter block", {{kDrawParameterBlock, 0}}, false, 0, false},
        {"shown parameter block", {{kDrawParameterBlock, 0}}, true, 0, true},
        {"free picture slot", {{kDrawPicture, 3}}, false, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        for (size_t i = 0; i < c.Order.size(); ++i) DrawOrder[i] = c.Order[i];
        DrawOrderCount = int32_t(c.Order.size());
        SpectrumSlots[0].Shown = 0;
        RecordingSurface dc;
        const ExportGeometry g = BitmapExportGeometry({0, 1, 0, 1}, 2100, 2970);
        dc.ClearCalls();
        DrawExportLayers(dc, g, false, c.ParameterShown);
        int polygons = 0;
        bool text = false;
        for (const RecordingSurface::Call& call : dc.Calls()) {
            polygons +=
                call.What == RecordingSurface::Kind::Polygon && call.State.CurrentBrush.Color == kBlue;
            text |= call.What == RecordingSurface::Kind::Text &&
                    (call.Text.contains("Xyz") || call.Text.contains("block"));
        }
        EXPECT_EQ(polygons > 0 ? 1 : 0, c.Polygons);
        EXPECT_EQ(text, c.Text);
    }
    EXPECT_FLOAT_EQ(TextObjects[0].Width, 0.123f);
}
