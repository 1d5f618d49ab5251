/*
 * Tests for the transient-absorption reader's two entry points. ReadModeTrans is a pre-pass that
 * counts pages and fills the shared TransientDelays table with each page's delay. ReadDataTrans
 * loads one page into a SpectrumRecord and, while slot 0 is selected, rebuilds CommonComment from
 * the header tags. Each file is built in memory, as CRLF text lines or little-endian float blocks,
 * and written under a fresh name. The tests then check return codes (0 read, 1 the older layout, 2
 * no such page, -1 failure), the status text and any boxes shown, and call SetUp again inside
 * loops to reset the shared globals before each read.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <cstring>
#include <utility>

#include "core/state.h"
#include "formats/reading/state.h"
#include "formats/text_tables/transient_reader.h"
#include "reader_test_support.h"

using namespace lq;

namespace {

// Fixture: SetUp clears TransientDelays, marks CommonComment with "old common" and selects slot 0;
// loops call SetUp again for the same reset.
class TransientReaderTest : public lqtest::ReaderTest {
protected:
    void SetUp() override {
        ReaderTest::SetUp();
        TransientDelays.fill(0);
        CommonComment = "old common";
        SelectedSpectrum = 0;
    }

    // The counter gives each write a new name, so no case reads a file written by another.
    QString Write(const QByteArray& bytes) {
        return lqtest::ByteImage::SaveBytes(QString("page%1.lfp").arg(++files_), bytes);
    }

    // True only when exactly one box was shown and its caption is the disk-error one.
    bool ErrorBoxShown() const { return BoxCaptions() == QStringList{lqtest::kDiskErrorCaption}; }

    QTemporaryDir dir_;
    int files_ = 0;
};

// Every line, the last included, ends in CRLF.
QByteArray Lines(std::initializer_list<const char*> lines) {
    QByteArray out;
    for (const char* l : lines) out += QByteArray(l) + "\r\n";
    return out;
}

// Copies the float's bits and emits the low byte first, giving little-endian order on any host.
QByteArray FloatsLE(std::initializer_list<float> values) {
    QByteArray out;
    for (float v : values) {
        uint32_t bits = 0;
        std::memcpy(&bits, &v, 4);
        for (int i = 0; i < 4; ++i) out.append(static_cast<char>((bits >> (8 * i)) & 0xFF));
    }
    return out;
}

// Three pages. Page 1 has two rows; page 2 has four rows under NPOINTS 3 and its own delay 17
// after the comma; page 3 runs in falling x. The delays are 10, 17 and 20.
const QByteArray kPagedFile = Lines({
    "##TRANSIENT ABSORPTION VER. 1.0",
    "##TITLE=Sample in MeCN",
    "##DATE= 2001/03/12 ",
    "##EXCITATION= 355",
    "##AMPLIFIER GAIN= x10",
    "##II GAIN= 500",
    "##AVERAGE= 16",
    "##GATE WIDTH= 20",
    "##TEMPERATURE= 295",
    "##LASER POWER= 5",
    "##MAGNETIC FIELD= 0",
    "##TOTAL DATA= 3",
    "##NPOINTS= 3",
    "##DELAY= 10",
    "##DELAY INCREMENT= 5",
    "##XYDATA=",
    "##PAGE= 1",
    "400, 0.1",
    "410, 0.2",
    "##PAGE= 2, 17",
    "400 0.3",
    "410 0.4",
    "420 0.5",
    "430 0.6",
    "##PAGE= 3",
    "420, 0.9",
    "410, 0.8",
    "400, 0.7",
    "##XYDATA=END",
    "##END",
});

}  // namespace

// Also where a byte that is no character (80, FD..FF) stands before a tag's "##", the first
// line's included: it is kept with its line, and the tag after it is read.
TEST_F(TransientReaderTest, PrePassListsTheDelays) {
    // Each pass puts the same byte before the file and before three tags; the empty string is the
    // baseline without any.
    for (const char* junk : {"", "\x80", "\xFD", "\xFE", "\xFF"}) {
        SCOPED_TRACE(QByteArray(junk).toHex().toStdString());
        QByteArray bytes = kPagedFile;
        for (const char* tag : {"##DELAY INCREMENT", "##TOTAL DATA", "##PAGE= 2"})
            bytes.replace(tag, QByteArray(junk) + tag);
        SetUp();
        // Checked to be 0 below, so the table is cleared before it is filled.
        TransientDelays[5] = 99;  // left from an earlier file
        int32_t pages = -1;
        float first = -1, step = -1;
        // pages comes from TOTAL DATA, first from DELAY, step from DELAY INCREMENT.
        ASSERT_EQ(ReadModeTrans(Write(QByteArray(junk) + bytes), pages, first, step), 0);
        EXPECT_EQ(pages, 3);
        EXPECT_FLOAT_EQ(first, 10);
        EXPECT_FLOAT_EQ(step, 5);
        EXPECT_FLOAT_EQ(TransientDelays[0], 10);
        // Page 2's own delay 17 replaces the computed one; page 3 gets 10 + 2·5 = 20.
        EXPECT_FLOAT_EQ(TransientDelays[1], 17);
        EXPECT_FLOAT_EQ(TransientDelays[2], 20);
        EXPECT_FLOAT_EQ(TransientDelays[5], 0);
    }
}

// The data read passes over the same bytes before a tag's "##" (the first line's, a page's, the
// end of the block's) and says them; a page after them is found, its rows end at the end line
// after them.
TEST_F(TransientReaderTest, BytesThatAreNoCharacterBeforeATagAreSaid) {
    for (const char* junk : {"\x80", "\xA0", "\xFD", "\xFE", "\xFF"}) {
        SCOPED_TRACE(QByteArray(junk).toHex().toStdString());
        QByteArray bytes = kPagedFile;
        for (const char* tag : {"##DELAY INCREMENT", "##PAGE= 3", "##XYDATA=END"})
            bytes.replace(tag, QByteArray(junk) + " " + junk + tag);
        const QString path = Write(QByteArray(junk) + bytes);
        for (const auto& [page, comment] : {std::pair(2, "Delay=17 ns"), std::pair(3, "Delay=20 ns")}) {
            SetUp();
            SpectrumRecord r = OldRecord();
            ASSERT_EQ(ReadDataTrans(path, r, page), 0);
            EXPECT_EQ(r.Comment, comment);
            EXPECT_EQ(r.PointCount, 3);
            EXPECT_EQ(StatusText(),
                      QStringLiteral("1行目ほか3行の行頭にある文字でないバイト7個は読み飛ばしました"));
        }
    }
    // Without them, nothing is said.
    SetUp();
    SpectrumRecord r = OldRecord();
    ASSERT_EQ(ReadDataTrans(Write(kPagedFile), r, 3), 0);
    // A file without such bytes leaves the status text empty.
    EXPECT_EQ(StatusText(), QString());
}

TEST_F(TransientReaderTest, PagesOfATextBlock) {
    // Page 2 is cut to NPOINTS 3, and page 3's falling rows are reversed to ascending x.
    const QString path = Write(kPagedFile);
    const struct {
        int page;
        const char* comment;
        std::vector<float> ys;  // ascending x
    } cases[] = {
        {1, "Delay=10 ns", {0.1f, 0.2f}},
        {2, "Delay=17 ns", {0.3f, 0.4f, 0.5f}},  // NPOINTS 3: the fourth row is not kept
        {3, "Delay=20 ns", {0.7f, 0.8f, 0.9f}},  // falling x reversed
    };
    for (const auto& c : cases) {
        SetUp();
        SpectrumRecord r = OldRecord();
        ASSERT_EQ(ReadDataTrans(path, r, c.page), 0) << c.page;
        EXPECT_EQ(r.Comment, c.comment);
        ASSERT_EQ(r.PointCount, static_cast<int32_t>(c.ys.size())) << c.page;
        ASSERT_EQ(r.Points.size(), c.ys.size());
        for (size_t i = 0; i < c.ys.size(); ++i) {
            EXPECT_FLOAT_EQ(r.Points[i].X, 400 + 10.0f * i) << c.page;
            EXPECT_FLOAT_EQ(r.Points[i].Y, c.ys[i]) << c.page;
            // For absorption, Z holds the same value as Y.
            EXPECT_FLOAT_EQ(r.Points[i].Z, c.ys[i]) << c.page;
        }
        EXPECT_FLOAT_EQ(r.RangeLow, 400);
        EXPECT_LT(r.RangeLow, r.RangeHigh);
        EXPECT_EQ(r.DataKind, kKindAbsorption);
        EXPECT_EQ(r.WavenumberSource, 0);
        EXPECT_EQ(r.ScanMode, -1);
        EXPECT_FLOAT_EQ(r.RefFactor, 1);
        EXPECT_EQ(r.DateText, "2001/03/12");
        EXPECT_EQ(r.Sensitivity, QStringLiteral("不明"));
        // Slot 0 is selected, so CommonComment is rebuilt from the header tags; "x10" appears as
        // "X10".
        EXPECT_EQ(CommonComment,
                  "Sample in MeCN, Date:2001/03/12, Excit=355 nm, Amp Gain:X10, II Gain=500, Ns=16, "
                  "Gate Width=20 ns, Temp=295 K, LaserPw=5 mW, B=0 mT");
        EXPECT_FLOAT_EQ(Cursor1X, XAxisLeftNm);
    }
}

TEST_F(TransientReaderTest, MissingPageKeepsEverything) {
    // A page past TOTAL DATA, zero or negative returns 2 and changes nothing, not even
    // CommonComment.
    for (int page : {4, 0, -1}) {
        SetUp();
        SpectrumRecord r = OldRecord();
        EXPECT_EQ(ReadDataTrans(Write(kPagedFile), r, page), 2) << page;
        EXPECT_EQ(r.Comment, "old comment");
        EXPECT_EQ(r.PointCount, 2);
        EXPECT_EQ(CommonComment, "old common");
        EXPECT_TRUE(BoxCaptions().isEmpty());
    }
}

TEST_F(TransientReaderTest, OtherSlotSelectedLeavesTheCommonComment) {
    // With any slot but 0 selected, the record is still filled but CommonComment is left alone.
    SelectedSpectrum = 3;
    SpectrumRecord r;
    ASSERT_EQ(ReadDataTrans(Write(kPagedFile), r, 1), 0);
    EXPECT_EQ(CommonComment, "old common");
    EXPECT_EQ(r.DateText, "2001/03/12");
}

TEST_F(TransientReaderTest, SinglePageTextBlock) {
    const struct {
        QByteArray file;
        int points;
    } cases[] = {
        {Lines({"##TRANSIENT ABSORPTION VER. 1.0", "##XYDATA=", "nm, dOD", "500, 1", "510, 2", "", "520, 3",
                "##XYDATA=END", "##END"}),
         3},
        // Ends at the end of the file without its closing line: the rows read count.
        {Lines({"##TRANSIENT ABSORPTION VER. 1.0", "##NPOINTS= 10", "##XYDATA=", "500, 1", "510, 2", "520, 3"}), 2},
        // Rows beyond NPOINTS are not kept.
        {Lines({"##TRANSIENT ABSORPTION VER. 1.0", "##NPOINTS= 1", "##XYDATA=", "x", "500, 1", "510, 2",
                "##XYDATA=END"}),
         1},
    };
    // The "nm, dOD" and "x" headings and the blank line are skipped; NPOINTS 1 keeps one row.
    for (const auto& c : cases) {
        SetUp();
        SpectrumRecord r = OldRecord();
        ASSERT_EQ(ReadDataTrans(Write(c.file), r, 1), 0) << c.file.constData();
        EXPECT_EQ(r.PointCount, c.points) << c.file.constData();
        EXPECT_EQ(r.Points.size(), static_cast<size_t>(c.points));
        EXPECT_EQ(r.Comment, "");  // the form carries no delay
        // Heading lines are not read as points.
        EXPECT_GE(r.Points[0].X, 500);
    }
}

TEST_F(TransientReaderTest, BinaryBlocks) {
    // XDIM is the points per page and YDIM the number of pages.
    QByteArray file = Lines({"##TRANSIENT ABSORPTION VER. 1.0", "##TOTAL DATA= 2", "##XDIM= 3", "##YDIM= 2",
                             "##BINARY", "##XDATA"});
    // Each float block follows a 0x1A byte; the x block runs 420, 410, 400.
    file += "\x1A" + FloatsLE({420, 410, 400}) + "\r\n##YDATA\r\n\x1A";
    // Each page in the y block is its delay followed by XDIM ordinates: 1.5, 0.1, 0.2, 0.3 and
    // then 2.5e-3, 0.4, 0.5, 0.6.
    file += FloatsLE({1.5f, 0.1f, 0.2f, 0.3f, 2.5e-3f, 0.4f, 0.5f, 0.6f});
    file += "\r\n##END\r\n";
    const QString path = Write(file);
    int32_t pages = 0;
    float first = 0, step = 0;
    ASSERT_EQ(ReadModeTrans(path, pages, first, step), 0);
    EXPECT_EQ(pages, 2);
    EXPECT_FLOAT_EQ(TransientDelays[0], 1.5f);
    EXPECT_FLOAT_EQ(TransientDelays[1], 2.5e-3f);

    SpectrumRecord r;
    ASSERT_EQ(ReadDataTrans(path, r, 2), 0);
    EXPECT_EQ(r.Comment, "Delay=0.0025 ns");
    ASSERT_EQ(r.PointCount, 3);
    EXPECT_FLOAT_EQ(r.Points[0].X, 400);
    // With x reversed, x 400 pairs with page 2's last ordinate, 0.6.
    EXPECT_FLOAT_EQ(r.Points[0].Y, 0.6f);
    EXPECT_FLOAT_EQ(r.Points[2].Y, 0.4f);
    EXPECT_FLOAT_EQ(r.Points[2].Z, 0.4f);

    SpectrumRecord beyond = OldRecord();
    // Page 3 is beyond YDIM 2, so 2 is returned and the record is kept.
    EXPECT_EQ(ReadDataTrans(path, beyond, 3), 2);
    EXPECT_EQ(beyond.Comment, "old comment");

    // A page whose x block turns back (410, 400, 420) is refused, saying why.
    SetUp();
    QByteArray turning = file;
    // x no longer runs in one direction.
    turning.replace(FloatsLE({420, 410, 400}), FloatsLE({410, 400, 420}));
    SpectrumRecord back = OldRecord();
    EXPECT_EQ(ReadDataTrans(Write(turning), back, 1), -1);
    EXPECT_EQ(StatusText(), lq::kXTurnsBackText);
    EXPECT_TRUE(BoxCaptions().isEmpty());

    // Blocks cut short are read failures, reported in the file-error box.
    for (int cut : {20, 40, 60}) {
        // Offsets from "##XDATA": tag, CRLF and 0x1A end at 10; x floats reach 22; CRLF,
        // "##YDATA\r\n" and 0x1A reach 34; y floats reach 66. So 20 cuts the x block, and 40 and
        // 60 cut the y block.
        SetUp();
        SpectrumRecord s = OldRecord();
        const QString shortPath = Write(file.left(file.indexOf("##XDATA") + cut));
        EXPECT_EQ(ReadDataTrans(shortPath, s, 1), -1) << cut;
        EXPECT_TRUE(ErrorBoxShown()) << cut;
        EXPECT_EQ(s.Comment, "old comment");
        EXPECT_EQ(ReadModeTrans(shortPath, pages, first, step), -1) << cut;
        EXPECT_TRUE(BoxTexts().last().endsWith("(at Read Mode Trans.)"));
    }
}

TEST_F(TransientReaderTest, DelayListStaysInsideItsTable) {
    // DELAY 3 fills entry 0. Page numbers index from 1, so page 1001 lands at entry 1000. Pages 0,
    // 1002 and -4 fall outside and must leave entries 0 and 1000 as they are.
    QByteArray file = Lines({"##TRANSIENT ABSORPTION VER. 1.0", "##DELAY= 3", "##XYDATA=", "##PAGE= 0, 5",
                             "##PAGE= 1002, 7", "##PAGE= 1001, 8", "##PAGE= -4", "##XYDATA=END"});
    int32_t pages = 0;
    float first = 0, step = 0;
    ASSERT_EQ(ReadModeTrans(Write(file), pages, first, step), 0);
    EXPECT_FLOAT_EQ(TransientDelays[0], 3);
    EXPECT_FLOAT_EQ(TransientDelays[1000], 8);

    // A y block of more pages than the list holds.
    QByteArray big = Lines({"##TRANSIENT ABSORPTION VER. 1.0", "##XDIM= 0", "##YDIM= 1200", "##BINARY", "##YDATA"});
    big += "\x1A";
    for (int p = 0; p < 1200; ++p) big += FloatsLE({static_cast<float>(p)});
    ASSERT_EQ(ReadModeTrans(Write(big), pages, first, step), 0);
    EXPECT_FLOAT_EQ(TransientDelays[1000], 1000);
}

TEST_F(TransientReaderTest, FilesWithoutASpectrumAreRefused) {
    // A header only; a data block with just a heading; a binary header with no blocks; and
    // header-less rows whose x is not a number.
    for (const QByteArray& file : {Lines({"##TRANSIENT ABSORPTION VER. 1.0", "##TITLE=x", "##END"}),
                                   Lines({"##TRANSIENT ABSORPTION VER. 1.0", "##XYDATA=", "heading", "##XYDATA=END"}),
                                   Lines({"##TRANSIENT ABSORPTION VER. 1.0", "##XDIM= 2", "##YDIM= 1", "##BINARY"}),
                                   Lines({"a,1", "b,2", "c,3", "d,4", "e,5", "f,6", "g,7"})}) {
        SetUp();
        SpectrumRecord r = OldRecord();
        EXPECT_EQ(ReadDataTrans(Write(file), r, 1), -1) << file.constData();
        // Refused through the status text rather than a box, with the record and CommonComment
        // unchanged.
        EXPECT_EQ(StatusText(), QStringLiteral("ファイルが違います"));
        EXPECT_TRUE(BoxCaptions().isEmpty());
        EXPECT_EQ(r.Comment, "old comment");
        EXPECT_EQ(CommonComment, "old common");
    }
}

TEST_F(TransientReaderTest, OlderLayout) {
    // The older comma-separated layout. The quoted comment keeps its comma, and three fields pair
    // two values around a dash.
    const auto file = [](const char* delay, const char* power, const char* temp) {
        return Lines({"Comment,\"Pyrene, 1 mM\"", "Date,2001/03/12", "Field, 300 ", (QByteArray("Delay-Gate,") + delay).constData(),
                      "Excitation,355", (QByteArray("Power,") + power).constData(),
                      (QByteArray("Temp-Ns,") + temp).constData(), "500, 0.5", "450 , 1", "", "400,0.25"});
    };
    // "0.5-100" gives Delay=500 ns and GateWidth=100 ns. A field needs its dash: "5-" and "295-"
    // give their first value, while "-5", "5", "295", "0.5" and "-100" add nothing.
    const struct {
        QByteArray file;
        const char* comment;
    } cases[] = {
        {file("0.5-100", "5-", "295-16"),
         "Pyrene, 1 mM, Date:2001/03/12, B=300 mT, Delay=500 ns, GateWidth=100 ns, Excit=355 nm, LaserPw=5 mW, "
         "Temp=295 K, Ns=16"},
        {file("0.5", "-5", "295-"),
         "Pyrene, 1 mM, Date:2001/03/12, B=300 mT, Excit=355 nm, Temp=295 K"},
        {file("-100", "5", "295"), "Pyrene, 1 mM, Date:2001/03/12, B=300 mT, Excit=355 nm"},
    };
    for (const auto& c : cases) {
        SetUp();
        int32_t pages = 42;
        float first = 1, step = 2;
        // The older layout returns 1 and leaves the page outputs untouched.
        EXPECT_EQ(ReadModeTrans(Write(c.file), pages, first, step), 1);
        EXPECT_EQ(pages, 42);
        SpectrumRecord r;
        ASSERT_EQ(ReadDataTrans(Write(c.file), r, 1), 0);
        EXPECT_EQ(r.Comment, c.comment);
        EXPECT_EQ(r.DateText, "2001/03/12");
        // Fluorescence with Z = x²·y·1e-7: 400² · 0.25 · 1e-7 = 0.004.
        EXPECT_EQ(r.DataKind, kKindFluorescence);
        ASSERT_EQ(r.PointCount, 3);
        // Rows 500, 450 and 400 skip the blank line and come back in ascending x.
        EXPECT_FLOAT_EQ(r.Points[0].X, 400);
        EXPECT_FLOAT_EQ(r.Points[0].Y, 0.25f);
        EXPECT_FLOAT_EQ(r.Points[0].Z, 400.0f * 400.0f * 0.25f * 1e-7f);
        EXPECT_FLOAT_EQ(r.Points[2].X, 500);
        EXPECT_FLOAT_EQ(r.RangeHigh, 500);
        // The older layout leaves CommonComment alone even with slot 0 selected.
        EXPECT_EQ(CommonComment, "old common");
    }
}

TEST_F(TransientReaderTest, BrokenNumbersFailWithTheErrorBox) {
    // Cases: a page number, a y or an older-layout delay that is no number; a row missing its y; a
    // row with an extra field; and an older layout cut off after three lines.
    for (const QByteArray& file :
         {Lines({"##TRANSIENT ABSORPTION VER. 1.0", "##XYDATA=", "##PAGE= one", "400, 1", "##XYDATA=END"}),
          Lines({"##TRANSIENT ABSORPTION VER. 1.0", "##XYDATA=", "##PAGE= 1", "400, x", "##XYDATA=END"}),
          Lines({"##TRANSIENT ABSORPTION VER. 1.0", "##XYDATA=", "##PAGE= 1", "400", "##XYDATA=END"}),
          Lines({"c,x", "d,y", "b,1", "delay,a-1", "e,1", "p,1", "t,1", "400, 1"}),
          Lines({"c,x", "d,y", "b,1", "delay,1-1", "e,1", "p,1", "t,1", "400, 1, 410"}),
          Lines({"c,x", "d,y", "b,1", "delay,1-1", "e,1", "p,1", "t,1", "400, ?"}),
          Lines({"c,x", "d,y", "b,1"})}) {
        SetUp();
        SpectrumRecord r = OldRecord();
        EXPECT_EQ(ReadDataTrans(Write(file), r, 1), -1) << file.constData();
        EXPECT_TRUE(ErrorBoxShown()) << file.constData();
        // Exactly one box, tagged with the data reader's context.
        ASSERT_EQ(BoxTexts().size(), 1);
        EXPECT_TRUE(BoxTexts()[0].endsWith("(at Read Data Trans.)")) << file.constData();
        EXPECT_EQ(r.Comment, "old comment");
    }
    SpectrumRecord r;
    int32_t pages = 0;
    float first = 0, step = 0;
    // A missing file fails in both entry points.
    EXPECT_EQ(ReadModeTrans(dir_.filePath("missing.lfp"), pages, first, step), -1);
    EXPECT_EQ(ReadDataTrans(dir_.filePath("missing.lfp"), r, 1), -1);
}

TEST_F(TransientReaderTest, RandomAndTruncatedFilesFailCleanly) {
    // A fixed seed makes any failing round repeat.
    QRandomGenerator rng(777);
    QByteArray binary = Lines({"##TRANSIENT ABSORPTION VER. 1.0", "##XDIM= 3", "##YDIM= 2", "##BINARY", "##XDATA"});
    binary += "\x1A" + FloatsLE({400, 410, 420}) + "\r\n##YDATA\r\n\x1A" + FloatsLE({1, 2, 3, 4, 5, 6, 7, 8}) + "\r\n";
    const QByteArray wholes[] = {kPagedFile, binary};
    // Tag pieces, separators, small numbers, the largest 32-bit int and a lone high byte, joined
    // at random.
    const char* pieces[] = {"##TRANSIENT ABSORPTION VER. 1.0\r\n", "##XYDATA=", "##PAGE=", "##XYDATA=END", "##END",
                            "##BINARY", "##XDATA", "##YDATA", "##XDIM=", "##YDIM=", "##NPOINTS=", "\x1A", "\r\n",
                            ",", " ", "-", "1", "400", "2147483647", "-3", "0.5", "\x82"};
    // Rounds rotate among truncated whole files, random tag soup after a valid first line, and
    // random bytes.
    for (int round = 0; round < 600; ++round) {
        QByteArray bytes;
        const int kind = round % 3;
        if (kind == 0) {
            const QByteArray& whole = wholes[rng.bounded(2)];
            bytes = whole.left(rng.bounded(int(whole.size())));
        } else if (kind == 1) {
            bytes = "##TRANSIENT ABSORPTION VER. 1.0\r\n";
            const int n = rng.bounded(120);
            for (int i = 0; i < n; ++i) bytes.append(pieces[rng.bounded(int(std::size(pieces)))]);
        } else {
            const int n = rng.bounded(500);
            for (int i = 0; i < n; ++i) bytes.append(static_cast<char>(rng.bounded(256)));
        }
        const QString path = Write(bytes);
        int32_t pages = 0;
        float first = 0, step = 0;
        const int16_t mode = ReadModeTrans(path, pages, first, step);
        // ReadModeTrans may only give 0, 1 or -1.
        ASSERT_TRUE(mode == 0 || mode == 1 || mode == -1) << round;
        SpectrumRecord r;
        const int16_t result = ReadDataTrans(path, r, 1 + rng.bounded(3));
        ASSERT_TRUE(result == 0 || result == 2 || result == -1) << round;
        if (result == 0) {
            // A successful read must hold at least one point, and PointCount must match the
            // vector's size.
            ASSERT_GT(r.PointCount, 0);
            ASSERT_EQ(static_cast<size_t>(r.PointCount), r.Points.size());
        }
    }
}
