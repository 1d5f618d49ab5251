// The parameter block on a recording surface.

#include "page/paint/parameter_block.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>
#include <vector>

#include "../view/spectrum_fixture.h"
#include "core/path_utils.h"
#include "core/settings_state.h"
#include "core/state.h"
#include "platform/drawing/recording_surface.h"

using namespace lq;

namespace {

using Kind = RecordingSurface::Kind;
constexpr float kUnitsPerMm = 10;
constexpr float kUnitsPerPoint = 1;

class ParameterBlock : public ::testing::Test {
protected:
    void SetUp() override {
        Reset();
        // Every switch on, numbers shown.
        PrintGlobalFile = PrintGlobalComment = PrintColorLine = PrintExpandValue = 1;
        PrintFileName = PrintDiffFile = PrintComment = 1;
        PrintNo = 0;
        PrintMode = 0;
        CommonComment = QStringLiteral("  common  ");
        CommentFont.Size = 10;
        MaxEditingSpectrum = 4;
        for (int16_t s : {0, 2}) {
            lqtest::PutRamp(s, 3, 400, 1, [](int) { return 0.5; });
            SpectrumSlots[s].FilePath = QStringLiteral("C:/data/s%1.spc").arg(s);
            SpectrumSlots[s].Comment = QStringLiteral("\\< note%1").arg(s);
            SpectrumSlots[s].ScanMode = -1;
            SpectrumSlots[s].Color = 0x0000FF;
            SpectrumSlots[s].LineStyle = 2;
        }
    }
    void TearDown() override { Reset(); }
    static void Reset() {
        InitProgramState();
        InitDefaultSettings();
    }
};

ImageDeviceBox Box(float top, float bottom, float left, float right) {
    return {top, bottom, left, right, right - left, bottom - top};
}

const ClipRect kWholeDown{0, 1000, 0, 1000};
const ClipRect kWholeUp{1000, 0, 0, 1000};

QStringList Texts(const RecordingSurface& s) {
    QStringList out;
    for (const auto& c : s.CallsOf(Kind::Text)) out << c.Text;
    return out;
}

}  // namespace

TEST_F(ParameterBlock, RunsDownFromTheTopInBothYDirections) {
    RecordingSurface down, up;
    DrawParameterBlock(down, 1, kUnitsPerMm, Box(100, 700, 100, 900), kWholeDown, kUnitsPerPoint, 0);
    DrawParameterBlock(up, -1, kUnitsPerMm, Box(900, 300, 100, 900), kWholeUp, kUnitsPerPoint, 0);
    const QStringList texts = Texts(down);
    ASSERT_FALSE(texts.isEmpty());
    EXPECT_EQ(Texts(up), texts);
    const QString all = texts.join(QString());
    EXPECT_TRUE(all.startsWith(QStringLiteral("File: "))) << all.toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("Comment: common"))) << all.toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("1: (1.0) C:/data/s0.spc"))) << all.toStdString();
    EXPECT_LT(all.indexOf(QStringLiteral("s0.spc")), all.indexOf(QStringLiteral("s2.spc")));
    EXPECT_TRUE(all.contains(QStringLiteral("note2")));

    // The first line stands 0.3 line heights inside the top edge (lh = 10 / 0.9), the later ones
    // further down the page: to larger y on the screen, to smaller y in a metafile.
    const auto d = down.CallsOf(Kind::Text);
    const auto u = up.CallsOf(Kind::Text);
    ASSERT_EQ(d.size(), u.size());
    for (size_t i = 1; i < d.size(); ++i) {
        EXPECT_GE(d[i].Points[0].y(), d[i - 1].Points[0].y());
        EXPECT_LE(u[i].Points[0].y(), u[i - 1].Points[0].y());
    }
    for (size_t i = 0; i < d.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(d[i].Points[0].x(), u[i].Points[0].x());
        EXPECT_GT(d[i].Points[0].y(), 100);
        EXPECT_LT(u[i].Points[0].y(), 900);
        EXPECT_NEAR(d[i].Points[0].y() - 100, 900 - u[i].Points[0].y(), 12.0);
    }
    EXPECT_NEAR(d[0].Points[0].y(), 100 + 0.3 * 10 / 0.9, 1.5);

    // The line samples lie half a line below each entry's top, in the slot's colour, solid.
    const auto samples = down.CallsOf(Kind::Line);
    ASSERT_FALSE(samples.empty());
    for (const auto& l : samples) {
        EXPECT_EQ(l.State.CurrentPen.Color, 0x0000FF);
        EXPECT_EQ(l.State.CurrentPen.Width, 2);  // LineWidthSample 0.2 mm
        EXPECT_EQ(l.Points[0].y(), l.Points[1].y());
        EXPECT_GE(l.Points[0].x(), 103);
        EXPECT_LE(l.Points[1].x(), 103 + 100 + 1);  // SampleLength 10 mm from x0 = Left + 0.3 lh
    }
}

TEST_F(ParameterBlock, NothingAtAllOutsideTheClip) {
    struct Case {
        const char* name;
        YDirection d;
        ImageDeviceBox box;
        ClipRect clip;
    };
    const std::vector<Case> cases = {
        {"right of the clip", 1, Box(100, 300, 1100, 1300), kWholeDown},
        {"above the clip", 1, Box(-300, -100, 100, 300), kWholeDown},
        {"zero width", 1, Box(100, 300, 200, 200), kWholeDown},
        {"zero height", 1, Box(300, 300, 100, 300), kWholeDown},
        {"below a metafile's clip", -1, Box(-100, -300, 100, 300), kWholeUp},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingSurface rec;
        DrawParameterBlock(rec, c.d, kUnitsPerMm, c.box, c.clip, kUnitsPerPoint, 0x00FF00);
        EXPECT_TRUE(rec.Calls().empty());
        EXPECT_TRUE(rec.Measured().empty());
    }
    // Inside, the guide outlines the box in the guide colour with a dash-dot pen of width 1.
    RecordingSurface rec;
    DrawParameterBlock(rec, 1, kUnitsPerMm, Box(100, 300, 100, 300), kWholeDown, kUnitsPerPoint, 0x00FF00);
    const auto lines = rec.CallsOf(Kind::Line);
    ASSERT_GE(lines.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(lines[i].State.CurrentPen, (Pen{PenStyle::DashDot, 1, 0x00FF00}));
        EXPECT_EQ(lines[i].State.Rop, RasterOp::CopyPen);
    }
    EXPECT_EQ(lines[0].Points[0], QPoint(100, 100));
    EXPECT_EQ(lines[1].Points[0], QPoint(300, 100));
    EXPECT_EQ(lines[2].Points[0], QPoint(300, 300));
    EXPECT_EQ(lines[3].Points[1], QPoint(100, 100));
}

TEST_F(ParameterBlock, EntryTexts) {
    SpectrumSlots[1].Loaded = 1;
    SpectrumSlots[1].FilePath = QStringLiteral("ref.spc");
    SubtractSpectra[0].FilePath = QStringLiteral("own.spc");
    SpectrumRecord& r = SpectrumSlots[0];
    r.FilePath = QStringLiteral("a.spc");
    r.Magnification = 2.5f;
    r.RefFactor = 0.5f;
    struct Case {
        const char* name;
        int16_t operation, refSlot, scan;
        QString expected;
    };
    const std::vector<Case> cases = {
        {"no operation", 0, 2, -1, "1: (2.5) a.spc "},
        {"difference with slot 2", 1, 2, -1, "1: (2.5) a.spc   - (0.5)ref.spc  "},
        {"sum", 2, 2, -1, "1: (2.5) a.spc + (0.5)ref.spc  "},
        {"ratio", 3, 2, -1, "1: (2.5) a.spc   / (0.5)ref.spc  "},
        {"product", 4, 2, -1, "1: (2.5) a.spc  ×(0.5)ref.spc  "},
        {"own reference", 1, 0, -1, "1: (2.5) a.spc   - (0.5)own.spc  "},
        {"reference slot not loaded", 1, 4, -1, "1: (2.5) a.spc   "},
        {"reference beyond the usable slots", 1, 7, -1, "1: (2.5) a.spc   "},
        {"emission scan", 0, 0, 0, "1: (2.5) a.spc Exd. at 350.0 nm"},
        {"excitation scan", 0, 0, 1, "1: (2.5) a.spc Obs.Em. at 350.0 nm"},
        {"other scan kind", 0, 0, 3, "1: (2.5) a.spc "},
    };
    r.FixedWavelength = 350;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        r.Operation = c.operation;
        r.RefSlot = c.refSlot;
        r.ScanMode = c.scan;
        EXPECT_EQ(ParameterEntryText(0), c.expected);
    }
    // No numbers with PrintNo 1; no reference without the file name.
    r.Operation = 1;
    r.RefSlot = 2;
    r.ScanMode = -1;
    PrintNo = 1;
    EXPECT_EQ(ParameterEntryText(0), QStringLiteral("(2.5) a.spc   - (0.5)ref.spc  "));
    PrintFileName = 0;
    EXPECT_EQ(ParameterEntryText(0), QStringLiteral("(2.5) "));
}

TEST_F(ParameterBlock, BlackModesDescendingOrderAndTheBoxBottom) {
    // PrintMode 1: no line samples; the entries start at x0.
    PrintMode = 1;
    PrintGlobalFile = PrintGlobalComment = 0;
    RecordingSurface black;
    DrawParameterBlock(black, 1, kUnitsPerMm, Box(100, 700, 100, 900), kWholeDown, kUnitsPerPoint, 0);
    EXPECT_TRUE(black.CallsOf(Kind::Line).empty());
    const auto texts = black.CallsOf(Kind::Text);
    ASSERT_FALSE(texts.empty());
    EXPECT_NEAR(texts[0].Points[0].x(), 100 + 0.3 * 10 / 0.9, 1.5);

    // PrintMode 2: black samples in the slot's line style.
    PrintMode = 2;
    RecordingSurface styled;
    DrawParameterBlock(styled, 1, kUnitsPerMm, Box(100, 700, 100, 900), kWholeDown, kUnitsPerPoint, 0);
    const auto lines = styled.CallsOf(Kind::Line);
    ASSERT_GT(lines.size(), 2u);  // dashes, not one solid line per sample
    for (const auto& l : lines) EXPECT_EQ(l.State.CurrentPen.Color, 0);

    // Descending order: the last usable slot first, each with its own number.
    PrintNoDirection = 1;
    RecordingSurface descending;
    DrawParameterBlock(descending, 1, kUnitsPerMm, Box(100, 700, 100, 900), kWholeDown, kUnitsPerPoint, 0);
    const QString all = Texts(descending).join(QString());
    EXPECT_LT(all.indexOf(QStringLiteral("3: ")), all.indexOf(QStringLiteral("1: ")));

    // A box with room for one line only: the second entry is not drawn.
    PrintNoDirection = 0;
    RecordingSurface shallow;
    DrawParameterBlock(shallow, 1, kUnitsPerMm, Box(100, 118, 100, 900), kWholeDown, kUnitsPerPoint, 0);
    const QString first = Texts(shallow).join(QString());
    EXPECT_TRUE(first.contains(QStringLiteral("s0.spc")));
    EXPECT_FALSE(first.contains(QStringLiteral("s2.spc")));
}

// A box that reaches past the paper's right edge (the default place beside the plot frame on A4
// landscape) keeps its text 5 mm inside the paper: a path too long for a line is shortened in its
// middle by whole folders, its file name whole, and a comment wraps before the margin between its
// words; every text drawn ends left of it, in both y directions. A path that fits stays whole.
TEST_F(ParameterBlock, TheTextStaysOnThePaper) {
    const QString longPath =
        QStringLiteral("C:/Users/lab/Documents/measurements/2023/November/UV-2600_labeled_DNA.spc");
    SpectrumSlots[0].FilePath = longPath;
    SpectrumSlots[0].Comment = QStringLiteral("\\< sample prepared on Monday, diluted twice a b");
    constexpr float kPaperRight = 500;
    constexpr float kMargin = 5 * kUnitsPerMm;
    for (const auto& [d, box, clip] : {std::tuple{int16_t{1}, Box(100, 700, 100, 900), kWholeDown},
                                       std::tuple{int16_t{-1}, Box(900, 300, 100, 900), kWholeUp}}) {
        SCOPED_TRACE(d);
        RecordingSurface rec;
        DrawParameterBlock(rec, d, kUnitsPerMm, box, clip, kUnitsPerPoint, 0x00FF00, kPaperRight);
        const auto texts = rec.CallsOf(Kind::Text);
        ASSERT_FALSE(texts.empty());
        for (const auto& t : texts) {
            SCOPED_TRACE(t.Text.toStdString());
            EXPECT_LE(t.Points[0].x() + RecordingSurface::FixedExtent(t.Bytes, t.Font).width(),
                      kPaperRight - kMargin);
        }
        const QString all = Texts(rec).join(QString());
        EXPECT_FALSE(all.contains(longPath));
        // The shortened path stands on one line, the one its entry starts on, with whole names.
        EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const auto& t) {
            return t.Text.contains(QStringLiteral("1: (1.0) C:/…/November/UV-2600_labeled_DNA.spc"));
        })) << all.toStdString();
        // Each word of the comment whole on one line.
        for (const QString& word : QStringLiteral("sample prepared on Monday, diluted twice").split(u' ')) {
            EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [&](const auto& t) { return t.Text.contains(word); }))
                << word.toStdString() << " in " << all.toStdString();
        }
        EXPECT_TRUE(all.contains(QStringLiteral("C:/data/s2.spc"))) << all.toStdString();
        EXPECT_TRUE(all.endsWith(QStringLiteral("note2"))) << all.toStdString();
        // The guide still shows the whole box.
        int32_t right = 0;
        for (const auto& l : rec.LinesDrawn()) right = std::max({right, l.Points[0].x(), l.Points[1].x()});
        EXPECT_EQ(right, 900);
    }
}

// Lines break where a line may end, never inside a word or a folder's name: a path that does not
// fit after its entry's number starts the next line whole; a comment breaks at a blank, after a
// path's separator, or beside a Japanese character, whichever comes last on the line.
TEST_F(ParameterBlock, LinesBreakAtBlanksSeparatorsAndWideCharacters) {
    PrintGlobalFile = PrintGlobalComment = 0;
    PrintColorLine = 0;
    SpectrumSlots[2].Loaded = 0;
    // 5 units a byte; the first line holds 30 bytes from its start, the later ones 24 from the indent.
    const struct {
        const char* what;
        int16_t fileName;  // PrintFileName
        const char16_t* path;
        const char16_t* comment;
        std::vector<const char16_t*> lines;  // the entry's lines, as drawn, blanks at their ends trimmed
    } cases[] = {
        {"a path to the next line", 1, u"/d/abcdefghijklmnopq.spc", u"\\< x",
         {u"1: (1.0)", u"/d/abcdefghijklmnopq.spc", u"x"}},
        {"a comment broken after a separator", 0, u"", u"\\< see C:/data/run/abcdefghijk",
         {u"1: (1.0)  see C:/data/run/", u"abcdefghijk"}},
        {"Japanese between characters, Latin at blanks", 0, u"", u"\\< 測定データの吸収スペクトル and more words here",
         {u"1: (1.0)  測定データの吸収スペ", u"クトル and more words", u"here"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PrintFileName = c.fileName;
        SpectrumSlots[0].FilePath = QString::fromUtf16(c.path);
        SpectrumSlots[0].Comment = QString::fromUtf16(c.comment);
        RecordingSurface rec;
        DrawParameterBlock(rec, 1, kUnitsPerMm, Box(100, 700, 100, 257), kWholeDown, kUnitsPerPoint, 0);
        QStringList drawn, want;
        for (const QString& t : Texts(rec)) drawn << t.trimmed();
        for (const char16_t* l : c.lines) want << QString::fromUtf16(l);
        EXPECT_EQ(drawn, want) << drawn.join(u'|').toStdString();
    }
}

// Whole names of the middle of the folder go first, never part of a name; the file name stays
// whole, even where it alone does not fit.
TEST(ShortenedPath, KeepsTheNameAndAsManyFoldersAsFit) {
    const struct {
        const char* path;
        int most;  // characters that fit
        const char* shortened;
    } cases[] = {
        {"C:/data/s0.spc", 20, "C:/data/s0.spc"},
        {"C:/Users/lab/November/UV-2600.spc", 31, "C:/Users/…/November/UV-2600.spc"},
        {"C:/Users/lab/November/UV-2600.spc", 30, "C:/…/November/UV-2600.spc"},
        {"C:/Users/lab/November/UV-2600.spc", 24, "C:/…/UV-2600.spc"},
        {"C:/Users/lab/November/UV-2600.spc", 13, "…/UV-2600.spc"},
        {"C:/Users/lab/November/UV-2600.spc", 5, "…/UV-2600.spc"},
        {"/home/lab/データ/2023年/x.jws", 19, "/home/…/2023年/x.jws"},
        {"/home/lab/データ/2023年/x.jws", 18, "/…/2023年/x.jws"},
        {"/home/lab/データ/2023年/x.jws", 12, "/…/x.jws"},
        {"D:\\runs\\2023\\x.dat", 12, "D:\\…\\x.dat"},
        {"name-without-a-folder.spc", 5, "name-without-a-folder.spc"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const QString got = ShortenedPath(QString::fromUtf8(c.path), [&](const QString& p) { return p.size() <= c.most; });
        EXPECT_EQ(got, QString::fromUtf8(c.shortened));
    }
}
