// The ASCII writers: the exact lines of one slot, the batch table on its grid with its comment and
// parameter lines, and both read back through the ASCII reader.

#include "formats/text_tables/ascii_writers.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cmath>

#include "core/primary_row.h"
#include "core/safe_save.h"
#include "formats/text_tables/ascii_reader.h"
#include "formats/reading/state.h"
#include "reader_test_support.h"
#include "writer_test_support.h"

using namespace lq;
using lqtest::CrLfLines;
using lqtest::SetSlotRow;

namespace {

// Fixture over the reader base. The writers and the reader share global state: unit, kind, batch
// selection, grid and multi-read results. SetUp and TearDown reset all of it around each test.
class AsciiWriterTest : public lqtest::ReaderTest {
protected:
    void SetUp() override {
        ReaderTest::SetUp();
        FileXUnit = 0;
        // FileSpectrumKind starts at 1, the kind the batch read-back also uses; TearDown returns
        // it to 0.
        FileSpectrumKind = 1;
        BatchSelection.fill(0);
        BatchSaveStart = BatchSaveEnd = BatchSaveStep = 0;
    }
    void TearDown() override {
        FileXUnit = 0;
        FileSpectrumKind = 0;
        BatchSelection.fill(0);
        BatchSaveStart = BatchSaveEnd = BatchSaveStep = 0;
        // Clears the multi-read results so a later test cannot see spectra read here.
        MultiReadSpectra.clear();
        MultiReadCount = 0;
        ReaderTest::TearDown();
    }
    QString Path(const QString& name) const { return dir_.filePath(name); }
    // WriteDataAsciiBatch samples every selected slot at start, start + step, … up to end, so
    // these three globals are set together.
    static void BatchGrid(float start, float end, float step) {
        BatchSaveStart = start;
        BatchSaveEnd = end;
        BatchSaveStep = step;
    }

    // Two slots for the batch: slot 0 covers 400 .. 401, slot 2 ends at 400.75.
    void TwoBatchSlots() {
        SetSlotRow(0, {{399, 1.0f}, {400, 2.0f}, {402, 4.0f}});
        SpectrumSlots[0].Comment = QStringLiteral("first");
        SpectrumSlots[0].SlitIn = 2;
        SpectrumSlots[0].SlitOut = 1.5f;
        SpectrumSlots[0].ScanSpeed = QStringLiteral("FAST");
        SpectrumSlots[0].Response = QStringLiteral("QUICK");
        SpectrumSlots[0].Sensitivity = QStringLiteral("HIGH");
        SpectrumSlots[0].DateText = QStringLiteral("2001/01/01 12:00:00");
        // Slot 2 is fluorescence, which the batch table writes as SPECTYPE 2 against slot 0's 1.
        SetSlotRow(2, {{400, -0.5f}, {400.75f, 1.0f}}, kKindFluorescence);
        SpectrumSlots[2].Comment = QStringLiteral("second");
        SpectrumSlots[2].SlitIn = 0.5f;
        SpectrumSlots[2].SlitOut = -0.25f;
        SpectrumSlots[2].ScanSpeed = QStringLiteral("SLOW");
        SpectrumSlots[2].DateText = QStringLiteral("no date here");
        // Slot 1 stays unselected, so the table's columns are slot 0 then slot 2, and every ##
        // line lists its fields in that order.
        BatchSelection[0] = 1;
        BatchSelection[2] = 1;
    }

    QTemporaryDir dir_;
};

TEST_F(AsciiWriterTest, OneSlotLineByLine) {
    const struct {
        const char* what;
        std::vector<std::pair<float, float>> points;
        int16_t kind;
        int16_t unit;
        QStringList lines;
    } cases[] = {
        {"nm",
         {{400, 0.5f}, {410, 0.6f}},
         kKindAbsorption,
         0,
         {"400.0, 0.5", "410.0, 0.6", "0.0,  0.0", "C", "D", "nm", "ABSORPTION"}},
        {"cm-1: the abscissa falls",
         {{400, 0.5f}, {410, 0.6f}},
         kKindAbsorption,
         1,
         {"25000.0, 0.5", "24390.24, 0.6", "0.0,  0.0", "C", "D", "cm-1", "ABSORPTION"}},
        {"fluorescence in cm-1: intensity per wavenumber",
         {{500, 100}},
         kKindFluorescence,
         1,
         {"20000.0, 2.5", "0.0,  0.0", "C", "D", "cm-1", "EMISSION"}},
        {"fluorescence in nm keeps its ordinate",
         {{500, 100}},
         kKindFluorescence,
         0,
         {"500.0, 100.0", "0.0,  0.0", "C", "D", "nm", "EMISSION"}},
        {"rounding to the patterns, and points at x 0 or below left out",
         {{-5, 1}, {0, 2}, {400.25f, 0.1234567f}, {400.256f, -0.5f}, {401, 12345.678912f}},
         kKindInfrared,
         0,
         {"400.25, 0.12346", "400.26, -0.5", "401.0, 12345.68", "0.0,  0.0", "C", "D", "nm", "ABSORPTION"}},
        {"no points: five lines", {}, kKindAbsorption, 0, {"0.0,  0.0", "C", "D", "nm", "ABSORPTION"}},
    };
    // Each case rewrites slot 3 and the same file. The expected list is the whole file: the
    // points, the "0.0,  0.0" end line, then comment, date, unit name and kind name.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetSlotRow(3, c.points, c.kind);
        SpectrumSlots[3].Comment = QStringLiteral("C");
        SpectrumSlots[3].DateText = QStringLiteral("D");
        // Unit 1 writes each x as 1e7 / x: 400 nm gives 25000.0 and 410 gives 24390.24, so the
        // rows fall. A fluorescence ordinate is also multiplied by x² / 1e7, so 100 at 500 nm
        // gives 2.5. Absorption, and anything in nm, keep their ordinates.
        FileXUnit = c.unit;
        const QString path = Path(QStringLiteral("one.txt"));
        // Points at x ≤ 0 (-5 and 0) are dropped and x keeps two decimals (400.256 → 400.26). The
        // ordinate rounds 0.1234567 to 0.12346 and 12345.678912 to 12345.68. An empty slot still
        // gets the five trailing lines.
        ASSERT_EQ(WriteDataAscii(path, 3), 0);
        EXPECT_EQ(CrLfLines(path), c.lines);
    }
    // No case, the empty one included, shows a box.
    EXPECT_TRUE(BoxCaptions().isEmpty());
}

TEST_F(AsciiWriterTest, CommentAndDateKeepTheirTextInCodePage932) {
    SetSlotRow(0, {{400, 0.5f}});
    // Japanese text between backslash sequences; the check is made on raw bytes, because the
    // writer must encode it in code page 932 rather than UTF-8.
    SpectrumSlots[0].Comment = QStringLiteral("\\<試料 \\b太字\\>");
    SpectrumSlots[0].DateText = QStringLiteral("2001/Jan/01 12:00:00");
    const QString path = Path(QStringLiteral("jp.csv"));
    ASSERT_EQ(WriteDataAscii(path, 0), 0);
    const QByteArray bytes = lqtest::FileBytes(path);
    // The backslash sequences pass through around the encoded characters, and the line ends in
    // CRLF.
    EXPECT_TRUE(bytes.contains(QByteArray("\\<\x8E\x8E\x97\xBF \\b\x91\xBE\x8E\x9A\\>\r\n")));
    EXPECT_TRUE(bytes.contains("2001/Jan/01 12:00:00\r\n"));
}

TEST_F(AsciiWriterTest, BatchOnItsGrid) {
    TwoBatchSlots();
    // Grid 400 .. 401 step 0.5 gives 400, 400.5 and 401, with the end point included.
    BatchSaveStart = 400;
    BatchSaveEnd = 401;
    BatchSaveStep = 0.5f;
    const QString path = Path(QStringLiteral("batch.csv"));
    // Slot 0 interpolates between (400, 2) and (402, 4): 2.5 at 400.5 and 3.0 at 401. Slot 2
    // interpolates between (400, -0.5) and (400.75, 1), giving 0.5 at 400.5, and writes 0 past its
    // last x. After the "0, 0, 0" end line come one comment per column and seven ## lines, each
    // field followed by a comma. Empty strings leave empty fields, and slits print without a
    // leading zero (.5, -.25). A date text that is no date writes 0.
    ASSERT_EQ(WriteDataAsciiBatch(path), 0);
    EXPECT_EQ(CrLfLines(path), QStringList({
                                   "400.0, 2.0, -0.5",
                                   "400.5, 2.5, 0.5",
                                   "401.0, 3.0, 0.0",  // past the second slot's last x
                                   "0, 0, 0",
                                   "first",
                                   "second",
                                   "##SLITIN=  2 , .5 ,",
                                   "##SLITOUT=  1.5 ,-.25 ,",
                                   "##RESP= QUICK,,",
                                   "##SCAN= FAST,SLOW,",
                                   "##SENSE= HIGH,,",
                                   "##DATE=  36892.5 , 0 ,",
                                   "##SPECTYPE=  1 , 2 ,",
                               }));
}

// After the grid a written file always has the end line, two comments and seven ## lines, hence
// abscissas + 10 lines.
TEST_F(AsciiWriterTest, BatchGridCountsAndEmptyRanges) {
    TwoBatchSlots();
    const struct {
        const char* what;
        float start, end, step;
        QStringList abscissas;  // first field of each grid line
        bool written;
    } cases[] = {
        {"a range that is no whole number of steps",
         400,
         401,
         0.3f,
         {"400.0", "400.3", "400.6", "400.9"},
         true},
        {"a negative step writes no grid line", 400, 401, -0.5f, {}, true},
        {"start equal to end", 400, 400, 0.5f, {}, false},
        {"start above end", 401, 400, 0.5f, {}, false},
        {"step 0", 400, 401, 0, {}, false},
        {"grid points at x 0 or below are left out", -0.5f, 0.5f, 0.5f, {"0.5"}, true},
    };
    // Step 0.3 stops at 400.9, since 401.2 passes the end. A negative step writes a file with no
    // grid rows. Start ≥ end, or step 0, returns 0 but writes no file. Of -0.5, 0 and 0.5 only 0.5
    // is kept.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BatchSaveStart = c.start;
        BatchSaveEnd = c.end;
        BatchSaveStep = c.step;
        const QString path = Path(QStringLiteral("grid.csv"));
        // Removes the file so one left by an earlier case cannot satisfy the exists check.
        QFile::remove(path);
        ASSERT_EQ(WriteDataAsciiBatch(path), 0);
        ASSERT_EQ(QFileInfo::exists(path), c.written);
        if (!c.written) continue;
        const QStringList lines = CrLfLines(path);
        ASSERT_EQ(lines.size(), c.abscissas.size() + 10);
        for (qsizetype i = 0; i < c.abscissas.size(); ++i)
            EXPECT_EQ(lines[i].section(QLatin1Char(','), 0, 0), c.abscissas[i]);
        // The end line follows the last grid line directly.
        EXPECT_EQ(lines[c.abscissas.size()], "0, 0, 0");
    }
}

// A batch grid has one point fewer than the rows the ASCII reader reads, so that the end line is
// among them: 32767 points read back whole, with the comment; a grid of more is refused with the
// overflow box before anything is written, and the file it was to replace stays as it was,
// without a backup.
TEST_F(AsciiWriterTest, BatchGridBeyondTheBoundIsRefusedBeforeAnythingIsWritten) {
    // The slot spans 1 .. 40000, so every grid point below lies inside it.
    SetSlotRow(0, {{1, 1.0f}, {40000, 2.0f}});
    SpectrumSlots[0].Comment = QStringLiteral("wide");
    BatchSelection[0] = 1;
    // 1 .. 32767 step 1 is 32767 points, the largest grid that is written.
    BatchGrid(1, 32767, 1);
    const QString whole = Path(QStringLiteral("whole.csv"));
    ASSERT_EQ(WriteDataAsciiBatch(whole), 0);
    ASSERT_EQ(ReadDataAsciiMulti(whole), 0);
    ASSERT_EQ(MultiReadCount, 1);
    EXPECT_EQ(MultiReadSpectra[0].PointCount, 32767);
    EXPECT_EQ(MultiReadSpectra[0].Comment, "wide");
    EXPECT_TRUE(BoxTexts().empty());

    // The counts are 1000001 points; 900 / 0.000005 = 1.8e8; and 900 / 1e-7 = 9e9, above 2³².
    const struct {
        const char* what;
        float start, end, step;
    } cases[] = {
        {"one point more than the bound", 1, 1000001, 1},
        {"0.000005 nm over 200 .. 1100 nm", 200, 1100, 0.000005f},
        {"more points than a 32-bit count", 200, 1100, 1e-7f},
    };
    const QString path = Path(QStringLiteral("batch.csv"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Empties and recreates the folder so the final listing sees only this case's files.
        QDir(dir_.path()).removeRecursively();
        QDir().mkpath(dir_.path());
        {
            // The earlier content that the refused save must leave byte for byte.
            QFile old(path);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("the table saved before\r\n");
        }
        BatchGrid(c.start, c.end, c.step);
        const qsizetype boxes = BoxTexts().size();
        // SafeSave passes the writer's -1 through, and the writer adds exactly one box tagged
        // "Write Data 2".
        EXPECT_EQ(SafeSave(path, WriteDataAsciiBatch, kAsciiBatchWriterContext), -1);
        ASSERT_EQ(BoxTexts().size(), boxes + 1);
        EXPECT_EQ(BoxTexts().back(), QStringLiteral("オーバーフローしました(at Write Data 2)"));
        EXPECT_EQ(lqtest::FileBytes(path), "the table saved before\r\n");
        // Hidden entries are listed too, so a leftover temporary or backup file would fail this
        // check.
        EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"batch.csv"}));
    }
}

TEST_F(AsciiWriterTest, BatchFluorescenceColumnInWavenumbers) {
    SetSlotRow(0, {{400, 100}, {600, 100}}, kKindFluorescence);
    SetSlotRow(1, {{400, 1}, {600, 1}}, kKindAbsorption);
    BatchSelection[0] = BatchSelection[1] = 1;
    // Grid 500 .. 500.5 step 1 holds only 500, so there is one row.
    BatchSaveStart = 500;
    BatchSaveEnd = 500.5f;
    BatchSaveStep = 1;
    FileXUnit = 1;
    const QString path = Path(QStringLiteral("wn.csv"));
    ASSERT_EQ(WriteDataAsciiBatch(path), 0);
    // 1e7 / 500 = 20000. Fluorescence 100 × 500² / 1e7 = 2.5, while the absorption column keeps
    // 1.0.
    EXPECT_EQ(CrLfLines(path).first(), "20000.0, 2.5, 1.0");
}

TEST_F(AsciiWriterTest, FailedWriteShowsTheFileErrorBox) {
    SetSlotRow(0, {{400, 0.5f}});
    BatchSelection[0] = 1;
    BatchSaveStart = 400;
    BatchSaveEnd = 401;
    BatchSaveStep = 1;
    // The parent folder does not exist, so opening the file fails.
    const QString missing = Path(QStringLiteral("no such folder/out.csv"));
    EXPECT_EQ(WriteDataAscii(missing, 0), -1);
    EXPECT_EQ(WriteDataAsciiBatch(missing), -1);
    // Each writer shows one box: context "Write Data 1" for the single slot and "Write Data 2" for
    // the batch.
    ASSERT_EQ(BoxTexts().size(), 2);
    EXPECT_TRUE(BoxTexts()[0].endsWith(QStringLiteral("(at Write Data 1)"))) << BoxTexts()[0].toStdString();
    EXPECT_TRUE(BoxTexts()[1].endsWith(QStringLiteral("(at Write Data 2)"))) << BoxTexts()[1].toStdString();
    EXPECT_FALSE(QFileInfo::exists(missing));
}

// A file of either writer reads back, in the unit it was written in, to the values written.
TEST_F(AsciiWriterTest, FilesReadBackThroughTheAsciiReader) {
    std::vector<std::pair<float, float>> points;
    // 50 points from 300 to 655.25 nm in steps of 7.25, with ordinates 0.01·i² − 3 running from −3
    // to 21.01.
    for (int i = 0; i < 50; ++i) points.push_back({300.0f + 7.25f * i, 0.01f * i * i - 3});
    const struct {
        const char* what;
        int16_t unit;
        int16_t kind;
        int16_t readKind;  // the kind the options dialog gives the reader
    } cases[] = {
        {"absorption, nm", 0, kKindAbsorption, 1},
        {"absorption, cm-1", 1, kKindAbsorption, 1},
        {"fluorescence, cm-1, read as emission", 1, kKindFluorescence, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetSlotRow(0, points, c.kind);
        SpectrumSlots[0].Comment = QStringLiteral("sample");
        FileXUnit = c.unit;
        const QString path = Path(QStringLiteral("round.txt"));
        ASSERT_EQ(WriteDataAscii(path, 0), 0);
        // The kind the reader is told. Fluorescence is read as 2 so its cm-1 ordinate is divided
        // back by x² / 1e7.
        FileSpectrumKind = c.readKind;
        ASSERT_EQ(ReadDataAsciiMulti(path), 0);
        ASSERT_EQ(MultiReadCount, 1);
        const SpectrumRecord& back = MultiReadSpectra[0];
        ASSERT_EQ(back.PointCount, 50);
        EXPECT_EQ(back.Comment, "sample");
        for (int i = 0; i < 50; ++i) {
            const auto [x, y] = points[static_cast<size_t>(i)];
            // Two decimals on the abscissa, five on the ordinate, in the written unit.
            const double xTolerance = c.unit == 0 ? 0.005 : 0.005 * x * x / 1e7 * 1.0001;
            EXPECT_NEAR(back.Points[i].X, x, xTolerance + 1e-4) << i;
            // A fluorescence ordinate was scaled by x² / 1e7 before rounding to five decimals, so
            // the rounding error grows by 1e7 / x² on reading back.
            EXPECT_NEAR(back.Points[i].Y, y, 5e-6 * (c.kind == kKindFluorescence ? 1e7 / (x * x) : 1) + 1e-6)
                << i;
        }
    }

    // The batch table: one spectrum per column, on the grid.
    SetSlotRow(0, points);
    SetSlotRow(1, points, kKindFluorescence);
    SpectrumSlots[0].Comment = QStringLiteral("one");
    SpectrumSlots[1].Comment = QStringLiteral("two");
    SpectrumSlots[1].SlitIn = 0.5f;
    BatchSelection[0] = BatchSelection[1] = 1;
    // 310 .. 600 step 2.5 gives (600 − 310) / 2.5 + 1 = 117 points, all inside 300 .. 655.25.
    BatchGrid(310, 600, 2.5f);
    FileXUnit = 0;
    // The reader is told absorption, yet slot 1 comes back as fluorescence, carried by the file's
    // SPECTYPE field.
    FileSpectrumKind = 1;
    const QString path = Path(QStringLiteral("batch.txt"));
    ASSERT_EQ(WriteDataAsciiBatch(path), 0);
    ASSERT_EQ(ReadDataAsciiMulti(path), 0);
    ASSERT_EQ(MultiReadCount, 2);
    EXPECT_EQ(MultiReadSpectra[0].Comment, "one");
    EXPECT_EQ(MultiReadSpectra[1].Comment, "two");
    EXPECT_EQ(MultiReadSpectra[1].DataKind, kKindFluorescence);
    EXPECT_FLOAT_EQ(MultiReadSpectra[1].SlitIn, 0.5f);
    ASSERT_EQ(MultiReadSpectra[0].PointCount, 117);
    for (int k = 0; k < 2; ++k)
        for (int i = 0; i < 117; ++i) {
            const float x = 310.0f + 2.5f * i;
            EXPECT_FLOAT_EQ(MultiReadSpectra[k].Points[i].X, x);
            // Each value read must match the slot's own value at that x, within the five-decimal
            // rounding.
            EXPECT_NEAR(MultiReadSpectra[k].Points[i].Y, PrimaryRowValueAt(SpectrumSlots[k], x),
                        5e-6 + 1e-6 * std::fabs(MultiReadSpectra[k].Points[i].Y))
                << i;
        }
}

}  // namespace
