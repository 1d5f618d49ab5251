// The JCAMP-DX writer: its tokens, how it fills data lines (checked with a decoder written apart
// from it), its records, its title, and the slots it refuses.

#include "formats/jcamp/jcamp_writer.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QTemporaryDir>
#include <cmath>
#include <limits>

#include "formats/reading/state.h"
#include "jcamp_decoder.h"
#include "platform/forms/beep.h"
#include "reader_test_support.h"
#include "writer_test_support.h"

using namespace lq;
using lqtest::CrLfLines;
using lqtest::SetSlotRow;

namespace {

// Ordinates that the writer scales to exactly these integers: all below 0.001, so the scale is
// 0.001 / 2^22 per step.
std::vector<std::pair<float, float>> PointsOfIntegers(const std::vector<int32_t>& integers) {
    // Each point's abscissa is 400 plus its index, so points sit one step apart. Its ordinate is
    // the integer times 0.001 / 4194304, worked in double before the cast to float, so 4194304
    // gives 0.001 and 2 gives about 4.77e-10.
    std::vector<std::pair<float, float>> points;
    for (size_t i = 0; i < integers.size(); ++i)
        points.push_back(
            {400.0f + static_cast<float>(i), static_cast<float>(integers[i] * (0.001 / 4194304.0))});
    return points;
}

// ReaderTest gives each test fresh program state and records its message boxes. This class adds a
// temporary directory for the written files and sets the global FileXUnit to 0 (nm) on entry and
// exit, so a case that switches it to 1 (cm-1) does not carry into the next test.
class JcampWriterTest : public lqtest::ReaderTest {
protected:
    void SetUp() override {
        ReaderTest::SetUp();
        FileXUnit = 0;
    }
    void TearDown() override {
        FileXUnit = 0;
        ReaderTest::TearDown();
    }
    // Every file goes under dir_, which QTemporaryDir removes along with the fixture. A name whose
    // directory does not exist yields a path that cannot be opened, which the failed-write test
    // relies on.
    QString Path(const QString& name = QStringLiteral("out.jdx")) const { return dir_.filePath(name); }

    // Writes slot 0 and returns the file's lines.
    QStringList Written() {
        const QString path = Path();
        // WriteDataDX gives 0 when it wrote the file. A failure is reported here, but the lines
        // are still read back, so the caller's own checks fail as well.
        EXPECT_EQ(WriteDataDX(path, 0), 0);
        return CrLfLines(path);
    }
    // The data lines of a written file, each without its abscissa field.
    static QStringList TokenLines(const QStringList& lines) {
        QStringList out;
        const qsizetype start = lines.indexOf(QStringLiteral("##XYDATA=\t(X++(Y..Y))"));
        for (qsizetype i = start + 1; i < lines.size() && !lines[i].startsWith(QLatin1String("##")); ++i)
            out << lines[i].section(QLatin1Char(' '), 1);
        return out;
    }

    QTemporaryDir dir_;
};

// JcampEncodeValue turns one integer into its token for the named form. SQZ folds the sign and
// leading digit into one letter: 7 is G, -7 is g, 12345 is A2345. DIF uses another letter set: 0
// is %, 7 is P, -7 is p. DUP writes a count, so 2 is T and 19 is S9. AFFN puts a blank before the
// number and PAC a sign. An unknown form and a DUP count of 0 both give an empty token. The lowest
// int32 comes out whole as k147483648.
TEST_F(JcampWriterTest, TokenForms) {
    const struct {
        int32_t value;
        const char* form;
        const char* token;
    } cases[] = {
        {0, "SQZ", "@"},
        {0, "DIF", "%"},
        {7, "SQZ", "G"},
        {7, "DIF", "P"},
        {-7, "SQZ", "g"},
        {-7, "DIF", "p"},
        {12345, "SQZ", "A2345"},
        {-12345, "DIF", "j2345"},
        {10, "DUP", "S0"},
        {19, "DUP", "S9"},
        {2, "DUP", "T"},
        {-4194304, "SQZ", "d194304"},
        {-12, "AFFN", " -12"},
        {12, "AFFN", " 12"},
        {5, "PAC", "+5"},
        {-5, "PAC", "-5"},
        {5, "XYZ", ""},
        {0, "DUP", ""},
        {std::numeric_limits<int32_t>::min(), "DIF", "k147483648"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.value) + " " + c.form);
        EXPECT_EQ(JcampEncodeValue(c.value, QString::fromLatin1(c.form)), QString::fromLatin1(c.token));
    }
}

// In {100, 102, 104, 106, 105, 105} the first line reads A00 (100), then K (+2), then U (that
// difference three times in all, up to 106), then j (-1, to 105), then % (0). The next line, A05,
// writes the last ordinate again as SQZ. That is the check added after a line that ends on a
// difference, which {0, 0, 0} ("@U", no check) does not.
TEST_F(JcampWriterTest, DataLinesOfKnownIntegers) {
    const struct {
        std::vector<int32_t> integers;
        QStringList lines;
    } cases[] = {
        {{3, 3, 8, 13}, {"CTNT", "A3"}},  // ends on a repeated difference: checked as well
        {{0, -5}, {"@n", "e"}},  // a line that ends on a difference: the next repeats its ordinate
        {{100, 102, 104, 106, 105, 105}, {"A00KUj%", "A05"}},
        {{0, 1, 2, 3}, {"@JU", "C"}},
        {{5, 5, 5, 7}, {"EUK", "G"}},
        {{-1234, -1200, 0, 0, 0, 25}, {"a234L4J200%TK5", "B5"}},
        {{0, 0, 0}, {"@U"}},
        {{42}, {"D2"}},
    };
    // SetSlotRow replaces slot 0's points for each case, and Written rewrites the same out.jdx.
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringList(c.lines).join(QLatin1Char('|')).toStdString());
        SetSlotRow(0, PointsOfIntegers(c.integers));
        EXPECT_EQ(TokenLines(Written()), c.lines);
    }
}

// A long table: every line within 80 characters, each line's field times XFACTOR its first
// abscissa, the checks right, and the decoded integers those of the ordinates.
TEST_F(JcampWriterTest, LongTableDecodesToItsOrdinates) {
    // 3000 points 0.5 nm apart from 200 nm fill many data lines, so both the 80-character limit
    // and the line breaks are exercised.
    std::vector<std::pair<float, float>> points;
    for (int i = 0; i < 3000; ++i) {
        const float x = 200.0f + 0.5f * static_cast<float>(i);
        // Smooth stretches (DIF and DUP runs), flat stretches (SQZ repeats) and jumps.
        float y = std::sin(static_cast<float>(i) * 0.01f) * 2.0f - 0.3f;
        if (i % 500 < 40) y = 0.25f;
        // This runs after the flat stretch is set, so at i = 0 the jump to -1.75 replaces the flat
        // 0.25.
        if (i % 777 == 0) y = -1.75f;
        points.push_back({x, y});
    }
    for (const int16_t unit : {0, 1}) {
        SCOPED_TRACE(unit == 0 ? "nm" : "cm-1");
        // FileXUnit 0 writes nm and 1 writes wavenumbers, so on the second pass the abscissa check
        // compares against 1e7 / x.
        FileXUnit = unit;
        SetSlotRow(0, points);
        const QStringList lines = Written();
        for (const QString& line : lines) EXPECT_LE(line.size(), 80) << line.toStdString();
        const std::vector<lqtest::JcampBlock> blocks =
            lqtest::DecodeJcampFile(Path(), lqtest::JcampChecks::InDifForm);
        ASSERT_EQ(blocks.size(), 1u);
        const lqtest::JcampBlock& b = blocks[0];
        EXPECT_EQ(b.checkMismatches, 0);
        ASSERT_EQ(b.ordinates.size(), points.size());
        EXPECT_EQ(b.Number("NPOINTS"), 3000);
        const double yFactor = b.Number("YFACTOR");
        const double xFactor = b.Number("XFACTOR");
        // The records are compared as text. Equal DELTAX and XFACTOR make each line's abscissa
        // field a count of steps, which the abscissa check below relies on.
        EXPECT_EQ(b.records.value("DELTAX"), b.records.value("XFACTOR"));
        for (size_t i = 0; i < points.size(); ++i)
            ASSERT_NEAR(static_cast<double>(b.ordinates[i]) * yFactor, points[i].second, yFactor) << i;
        for (const lqtest::JcampLine& l : b.lines) {
            const double x = points[l.firstIndex].first;
            // The tolerance is 1e-5 of the decoded abscissa, so at 50000 cm-1 (200 nm) a line's
            // field may be off by 0.5.
            EXPECT_NEAR(l.xField * xFactor, unit == 0 ? x : 1e7 / x, 1e-5 * std::fabs(l.xField * xFactor));
        }
    }
}

// The ordinate integers count steps of the YFACTOR the file states (written with 7 digits), so each
// integer times that factor gives its ordinate back within half a step. With a largest ordinate of
// 4.44 the written factor is 1.058579E-06; counting steps of the unwritten factor would give the
// largest ordinate 4194304, which reads back about two steps too high.
TEST_F(JcampWriterTest, IntegersTimesTheWrittenYFactorGiveTheOrdinatesBack) {
    const struct {
        float largest;
        const char* yFactor;
        const char* firstToken;  // the SQZ token of the largest ordinate, written first
    } cases[] = {
        {4.44f, "1.058579E-06", "D194302"},
        {0.46f, "1.096725E-07", "D194306"},
        {2.0f, "4.768372E-07", "D194304"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.largest);
        // The largest ordinate comes first and the others are 0.3, -0.7 and 0 times it. It alone
        // sets the scale, and the first token is its SQZ value.
        SetSlotRow(0, {{400, c.largest}, {401, c.largest * 0.3f}, {402, -c.largest * 0.7f}, {403, 0}});
        const QStringList lines = Written();
        EXPECT_TRUE(lines.contains(QStringLiteral("##YFACTOR=\t") + QString::fromLatin1(c.yFactor)));
        // value(0) gives an empty string when no data line was found, so a missing table fails the
        // comparison instead of indexing past the list.
        EXPECT_EQ(TokenLines(lines).value(0).left(7), QString::fromLatin1(c.firstToken));
        const std::vector<lqtest::JcampBlock> blocks =
            lqtest::DecodeJcampFile(Path(), lqtest::JcampChecks::AfterDifToken);
        ASSERT_EQ(blocks.size(), 1u);
        const double yFactor = blocks[0].Number("YFACTOR");
        ASSERT_EQ(blocks[0].ordinates.size(), 4u);
        // The check runs against the slot's stored primary row as DisplayRow gives it, not against
        // the float literals above. So it measures only the written scale.
        const DisplayRowView row = DisplayRow(SpectrumSlots[0], DisplayTable::kPrimaryRow);
        for (size_t i = 0; i < 4; ++i)
            EXPECT_LE(std::fabs(static_cast<double>(blocks[0].ordinates[i]) * yFactor - row[i].Y), 0.5 * yFactor)
                << i;
    }
}

// Lines place their points one step apart from their own abscissa. Abscissae evenly spaced (up to
// the last places of a single) fill their lines; wavenumbers of a spectrum evenly spaced in nm are
// not, and their lines end where the stepping would leave a point more than a hundredth of a step
// off.
TEST_F(JcampWriterTest, LinesHoldOnlyPointsTheirSteppingPlaces) {
    for (const int16_t unit : {0, 1}) {
        SCOPED_TRACE(unit == 0 ? "nm, a step of 0.0005 nm" : "cm-1, from 200 to 800 nm");
        std::vector<std::pair<float, float>> points;
        // The nm pass steps 0.0005 nm from 200 nm, a spacing that floats keep even only to their
        // last places. The cm-1 pass steps 0.3 nm from 200 to about 800 nm, whose wavenumbers
        // (50000 down to about 12500) draw closer together as x grows.
        for (int i = 0; i < 2000; ++i)
            points.push_back({200.0f + (unit == 0 ? 0.0005f : 0.3f) * static_cast<float>(i),
                              std::sin(static_cast<float>(i) * 0.05f)});
        FileXUnit = unit;
        SetSlotRow(0, points);
        Written();
        const std::vector<lqtest::JcampBlock> blocks =
            lqtest::DecodeJcampFile(Path(), lqtest::JcampChecks::InDifForm);
        ASSERT_EQ(blocks.size(), 1u);
        const lqtest::JcampBlock& b = blocks[0];
        ASSERT_EQ(b.ordinates.size(), points.size());
        const double step = b.Number("DELTAX"), factor = b.Number("XFACTOR");
        size_t shortLines = 0;
        for (size_t l = 0; l < b.lines.size(); ++l) {
            const size_t first = b.lines[l].firstIndex;
            // A line's points run up to the next line's first index; the last line's run to the
            // end of the points.
            const size_t end = l + 1 < b.lines.size() ? b.lines[l + 1].firstIndex : points.size();
            // A line of fewer than 10 points counts as broken off early.
            if (end - first < 10) ++shortLines;
            for (size_t i = first; i < end; ++i) {
                const double x = unit == 0 ? points[i].first : 1e7 / points[i].first;
                // This is where the writer places point i: its line's abscissa field times
                // XFACTOR, plus one DELTAX for each point after the line's first.
                const double placed = b.lines[l].xField * factor + static_cast<double>(i - first) * step;
                // The 1e-6 × x term allows for the float abscissae; at 50000 cm-1 it adds 0.05.
                ASSERT_NEAR(placed, x, 0.01 * std::fabs(step) + 1e-6 * x) << i;
            }
        }
        if (unit == 0)
            EXPECT_LE(shortLines, 2u);  // the last line, and the check after it
        else
            EXPECT_GT(shortLines, b.lines.size() / 2);
    }
}

TEST_F(JcampWriterTest, RecordsInOrder) {
    // The points at x = -1 and 0 are not written: NPOINTS is 2 and FIRSTX is 400.
    SetSlotRow(0, {{-1, 9}, {0, 9}, {400, 0.5f}, {410, 0.6f}});
    // The \< and \> markers around the comment do not reach the title, which holds only the text
    // between them.
    SpectrumSlots[0].Comment = QStringLiteral("\\<試料 A\\>");
    const QStringList lines = Written();
    // Worked through: the step of 10 becomes XFACTOR and DELTAX, so the first line's field 40
    // times 10 is 400. YFACTOR is 0.6 / 4194304 to 7 digits. The largest ordinate reads D194303,
    // just under 4194304, and the second line (field 41) holds only that check of the last
    // ordinate. MAXY is the float 0.6 written out as a double.
    EXPECT_EQ(lines, QStringList({
                         "##TITLE=\t試料 A",
                         "##JCAMP-DX=\t5.00",
                         "##DATA TYPE=\tULTRAVIOLET SPECTRUM",
                         "##DATA CLASS=\tXYDATA",
                         "##OWNER=\tGUEST",
                         "##ORIGIN=\tNOT SPECIFIED",
                         "##XUNITS=\tNM",
                         "##YUNITS=\tABSORBANCE",
                         "##XFACTOR=\t10",
                         "##YFACTOR=\t1.430512E-07",
                         "##FIRSTX=\t400",
                         "##LASTX=\t410",
                         "##MAXY=\t0.600000023841858",
                         "##MINY=\t0",
                         "##DELTAX=\t10",
                         "##NPOINTS=\t2",
                         "##XYDATA=\t(X++(Y..Y))",
                         "40 C495252O99051",
                         "41 D194303",
                         "##END=",
                     }));
}

TEST_F(JcampWriterTest, KindsUnitsAndScales) {
    const struct {
        const char* what;
        std::vector<std::pair<float, float>> points;
        int16_t kind;
        int16_t unit;
        QStringList expected;  // records that must be there
    } cases[] = {
        {"fluorescence in cm-1: intensity per wavenumber",
         {{400, 100}, {500, 100}},
         kKindFluorescence,
         1,
         {"##DATA TYPE=\tFLUORESCENCE SPECTRUM", "##XUNITS=\t1/CM", "##YUNITS=\tINTENCITY",
          "##FIRSTX=\t25000", "##LASTX=\t20000", "##XFACTOR=\t-5000", "##MAXY=\t2.5", "##DELTAX=\t-5000"}},
        {"infrared",
         {{400, 1}},
         kKindInfrared,
         0,
         {"##DATA TYPE=\tINFRARED SPECTRUM", "##YUNITS=\tABSORBANCE"}},
        {"circular dichroism", {{400, 1}}, kKindCD, 0, {"##DATA TYPE=\tUNKNOWN SPECTRUM"}},
        {"all ordinates 0",
         {{400, 0}, {401, 0}, {402, 0}},
         kKindAbsorption,
         0,
         {"##MAXY=\t0.001", "##MINY=\t0", "##YFACTOR=\t2.384186E-10", "400 @U"}},
        {"the larger of |MAXY| and |MINY| scales",
         {{400, 0.5f}, {401, -2.0f}},
         kKindAbsorption,
         0,
         {"##MAXY=\t0.5", "##MINY=\t-2", "##YFACTOR=\t4.768372E-07", "400 A048576n242880", "401 d194304"}},
        {"one point: a step of 1",
         {{400, 1}},
         kKindAbsorption,
         0,
         {"##XFACTOR=\t1", "##DELTAX=\t1", "##NPOINTS=\t1"}},
        {"all x equal: a step of 1",
         {{400, 1}, {400, 2}},
         kKindAbsorption,
         0,
         {"##XFACTOR=\t1", "400 B097152K097152"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case overwrites slot 0 and FileXUnit; the fixture resets FileXUnit only at the end
        // of the test.
        SetSlotRow(0, c.points, c.kind);
        FileXUnit = c.unit;
        const QStringList lines = Written();
        for (const QString& e : c.expected) EXPECT_TRUE(lines.contains(e)) << e.toStdString();
        EXPECT_EQ(lines.last(), "##END=");
    }
}

// The title record holds at most 80 UTF-16 units. "##TITLE=\t" takes 9, leaving 71 for the
// comment. After 70 x the emoji's two units would make 81, so the emoji is dropped, and the yy
// after it with it.
TEST_F(JcampWriterTest, TitleIsCutAndKeepsItsLineBreaks) {
    const QString longComment(100, QLatin1Char('x'));
    const struct {
        const char* what;
        QString comment;
        QString title;  // the title record's text, up to the next record
    } cases[] = {
        {"cut to 80 characters", longComment, QStringLiteral("##TITLE=\t") + QString(71, QLatin1Char('x'))},
        {"a character of two units across the cut is left out whole",
         QString(70, QLatin1Char('x')) + QString::fromUtf8("\U0001F600yy"),
         QStringLiteral("##TITLE=\t") + QString(70, QLatin1Char('x'))},
        {"line breaks stay and count", QStringLiteral("\\<ab\\cr c\\>"), QStringLiteral("##TITLE=\tab\r\nc")},
        {"a line that begins with ## gets a blank", QStringLiteral("one\r\n##END=\ntwo\r##NPOINTS=1"),
         QStringLiteral("##TITLE=\tone\r\n ##END=\ntwo\r ##NPOINTS=1")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetSlotRow(0, {{400, 1}});
        SpectrumSlots[0].Comment = c.comment;
        ASSERT_EQ(WriteDataDX(Path(), 0), 0);
        // The bytes are read as Latin-1, which is enough for these ASCII titles. \cr and the blank
        // after it become CR LF. A title line that starts with ## gets a blank before it so it
        // cannot be read as a record, and the single \n##END= count confirms this.
        const QString text = QString::fromLatin1(lqtest::FileBytes(Path()));
        // section(…, 0, 0) keeps everything before the first \r\n##JCAMP-DX=, so line breaks
        // inside the title stay in the compared text.
        EXPECT_EQ(text.section(QStringLiteral("\r\n##JCAMP-DX="), 0, 0), c.title);
        EXPECT_EQ(text.count(QStringLiteral("\n##END=")), 1);
    }
}

// In the last case the ordinate per wavenumber comes to 3e38 × 5000² / 10⁷ = 7.5e40, beyond the
// largest float.
TEST_F(JcampWriterTest, RefusesSlotsWithoutWritableData) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        const char* what;
        std::vector<std::pair<float, float>> points;
        int16_t kind;
        int16_t unit;
    } cases[] = {
        {"no points", {}, kKindAbsorption, 0},
        {"no point of positive x", {{0, 1}, {-3, 2}}, kKindAbsorption, 0},
        {"an ordinate that is not a number", {{400, 1}, {401, nan}}, kKindAbsorption, 0},
        {"an infinite ordinate", {{400, inf}}, kKindAbsorption, 0},
        {"an ordinate per wavenumber too large for a single", {{5000, 3e38f}}, kKindFluorescence, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the boxes recorded in the previous case, so each case sees only its own.
        WatchBoxes();
        SetSlotRow(0, c.points, c.kind);
        FileXUnit = c.unit;
        // The beep count is compared with its value just before this write, so exactly one beep
        // belongs to each refusal.
        const int32_t beeps = BeepCount();
        EXPECT_EQ(WriteDataDX(Path(), 0), -1);
        EXPECT_EQ(BeepCount(), beeps + 1);
        EXPECT_EQ(BoxCaptions(), QStringList({"データエラー"}));
        EXPECT_EQ(BoxTexts(), QStringList({"データが不正です"}));
        EXPECT_FALSE(QFileInfo::exists(Path()));
    }
}

TEST_F(JcampWriterTest, FailedWriteShowsTheFileErrorBox) {
    SetSlotRow(0, {{400, 1}});
    WatchBoxes();
    // The directory named missing does not exist under the temporary directory, so the file cannot
    // be created. The writer gives -1 and shows one box whose text ends with the tag checked
    // below.
    EXPECT_EQ(WriteDataDX(Path(QStringLiteral("missing/out.jdx")), 0), -1);
    ASSERT_EQ(BoxTexts().size(), 1);
    EXPECT_TRUE(BoxTexts()[0].endsWith(QStringLiteral("(WriteDataDX/1DDRW)"))) << BoxTexts()[0].toStdString();
}

}  // namespace
