// The JCAMP-DX reader's abscissae: the unit XUNITS writes, Raman shifts and points of no
// wavelength, numbers written with a decimal comma, tables that do not run as FIRSTX, LASTX and
// NPOINTS say, and x that turns back.

#include <gtest/gtest.h>

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "core/state.h"
#include "formats/jcamp/jcamp_reader.h"
#include "formats/reading/reader_contract.h"
#include "formats/reading/state.h"
#include "jcamp_test_support.h"
#include "platform/forms/beep.h"

using namespace lq;
using lqtest::JcampReaderTest;
using lqtest::Dif;
using lqtest::kWrongFile;
using lqtest::Sqz;

namespace {

// A number as a writer in a decimal-comma locale prints it.
QString WithComma(double v, int decimals) {
    return QString::number(v, 'f', decimals).replace(u'.', u',');
}

// The status line's note for a table read on its own abscissae because the header value `off`
// ("FIRSTX", "LASTX", "NPOINTS" or "DELTAX") wrote `written` where the table has `table`; none
// where `off` is empty.
QString OffValueNote(const QString& off, double written, double table) {
    if (off.isEmpty()) return QString();
    const QString what = off == "FIRSTX"    ? "最初の横軸"
                         : off == "LASTX"   ? "最後の横軸"
                         : off == "NPOINTS" ? "点数"
                                            : "横軸の間隔";
    return QStringLiteral("%1の値%2がデータ表の%3%4と合わないため、データ表の横軸で読み込みました")
        .arg(off, QString::number(written, 'g', 7), what, QString::number(table, 'g', 7));
}

// A refused read: -1, the slot's record as it was, and the status line's "wrong file" reason.
void ExpectRefused(int16_t result, const SpectrumRecord& r, const QString& status) {
    EXPECT_EQ(result, -1);
    EXPECT_EQ(r.Comment, "old comment");
    EXPECT_TRUE(status.startsWith(kWrongFile)) << status.toStdString();
}

// Whether a case's `off` ("refused", else the value off or "") says the read is refused; it is
// then checked as refused.
bool CheckedAsRefused(const QString& off, int16_t result, const SpectrumRecord& r, const QString& status) {
    if (off != "refused") return false;
    ExpectRefused(result, r, status);
    return true;
}

}  // namespace

// A Raman spectrum over its shift in cm-1 reads as the SPC reader reads a Raman shift: of the
// infrared kind, the intensities as stored, in ascending nm. Shifts of 0 cm-1 and below (the
// anti-Stokes side, the laser line) have no wavelength: they are left out and the status line
// says how many; with none left the file is refused. An infrared file over the same shifts reads
// the same way.
TEST_F(JcampReaderTest, RamanSpectraReadOverTheirShifts) {
    const struct {
        const char* what;
        const char* type;
        const char* xunits;
        bool pairs;        // an (XY..XY) table, else (X++(Y..Y)) with one y a line
        double first;      // the first shift, cm-1; 21 shifts 10 cm-1 apart
        int32_t leftOut;   // shifts of 0 cm-1 and below
    } cases[] = {
        {"Raman, Stokes side only", "RAMAN SPECTRUM", "1/CM", false, 100, 0},
        {"Raman with its anti-Stokes side", "RAMAN SPECTRUM", "Wavenumber / cm-1", false, -50, 6},
        {"Raman from the laser line", "Raman Spectrum", "RAMAN SHIFT (CM-1)", false, 0, 1},
        {"FT-Raman, pairs", "FT-RAMAN SPECTRUM", "cm^-1", true, -20, 3},
        {"infrared over the same shifts", "INFRARED SPECTRUM", "1/CM", false, -50, 6},
        {"infrared over the same shifts, pairs", "INFRARED SPECTRUM", "Wavenumbers (cm-1)", true, -50, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        constexpr int kShifts = 21;
        QStringList table;
        std::vector<std::pair<float, float>> kept;  // x in nm, y
        for (int i = 0; i < kShifts; ++i) {
            const double shift = c.first + 10 * i;
            const double y = 1000 + 7 * i;
            table << QString::number(shift) + (c.pairs ? ", " : " ") + QString::number(y);
            if (shift > 0) kept.push_back({static_cast<float>(1e7 / static_cast<float>(shift)), static_cast<float>(y)});
        }
        std::sort(kept.begin(), kept.end());
        const QString path = WriteJcamp({QString("##DATA TYPE= ") + c.type, QString("##XUNITS= ") + c.xunits,
                                         "##YUNITS= COUNTS", "##FIRSTX= " + QString::number(c.first),
                                         "##LASTX= " + QString::number(c.first + 10 * (kShifts - 1)),
                                         "##NPOINTS= " + QString::number(kShifts),
                                         QString("##XYDATA= ") + (c.pairs ? "(XY..XY)" : "(X++(Y..Y))")},
                                        table);
        const int32_t beeps = BeepCount();
        SpectrumRecord r = OldRecord();
        ASSERT_EQ(ReadDataJCAMP(path, r), 0);
        EXPECT_EQ(BeepCount(), beeps);
        EXPECT_FALSE(ErrorBoxShown());
        ASSERT_EQ(r.PointCount, kShifts - c.leftOut);
        ASSERT_EQ(r.Points.size(), kept.size());
        for (size_t i = 0; i < kept.size(); ++i) {
            EXPECT_FLOAT_EQ(r.Points[i].X, kept[i].first) << i;
            EXPECT_EQ(r.Points[i].Y, kept[i].second) << i;
            EXPECT_EQ(r.Points[i].Z, kept[i].second) << i;
        }
        EXPECT_EQ(r.DataKind, kKindInfrared);
        EXPECT_EQ(r.WavenumberSource, 1);
        EXPECT_EQ(FileXUnit, 1);
        EXPECT_EQ(XAxisMode, 1);
        EXPECT_EQ(YAxisMode, 0);
        EXPECT_EQ(StatusText(), c.leftOut == 0 ? QString()
                                               : QStringLiteral("横軸が0 cm-1以下の%1点は波長にならないため読み込みませんでした")
                                                     .arg(c.leftOut));
    }
    // Only the anti-Stokes side: no point to show.
    SetUp();
    SpectrumRecord r = OldRecord();
    EXPECT_EQ(ReadDataJCAMP(WriteJcamp({"##DATA TYPE= RAMAN SPECTRUM", "##XUNITS= 1/CM", "##NPOINTS= 3",
                                        "##XYDATA= (X++(Y..Y))"},
                                       {"-30 1", "-20 2", "-10 3"}),
                            r),
              -1);
    EXPECT_EQ(StatusText(), kWrongFile);
    EXPECT_EQ(r.Comment, "old comment");
}

// XUNITS is read from its bytes as an axis label is: the unit it writes, in any of its spellings,
// else the quantity it names; a length is converted exactly into nm. Arbitrary units are nm; a
// unit that is none of these is refused (every spelling in every encoding: axis_units_test.cpp).
TEST_F(JcampReaderTest, XUnitsNameTheirUnit) {
    const struct {
        const char* xunits;
        double x;   // the table's abscissa
        float nm;   // its wavelength
        int16_t wavenumberSource;
    } cases[] = {
        {"1/CM", 4000, 2500, 1},
        {"CM-1", 4000, 2500, 1},
        {"Wavenumber / cm-1", 4000, 2500, 1},
        {"WAVENUMBERS", 4000, 2500, 1},
        {"1/M", 400000, 2500, 1},
        {"Wavenumber (1 / cm)", 4000, 2500, 1},
        {"1 / CM", 4000, 2500, 1},
        {"CM**-1", 4000, 2500, 1},
        {"RAMAN SHIFT (CM^(-1))", 4000, 2500, 1},
        {"WAVENUMBERS (CM -1)", 4000, 2500, 1},
        {"NANOMETERS", 500, 500, 0},
        {"NM", 500, 500, 0},
        {"Wavelength (nm)", 500, 500, 0},
        {"MICROMETERS", 2.5, 2500, 0},
        {"MICRONS", 2.5, 2500, 0},
        {"PICOMETERS", 500000, 500, 0},
        {"ANGSTROMS", 5000, 500, 0},
        {"ARBITRARY UNITS", 500, 500, 0},
        {"MU M", 2.5, 2500, 0},
        // Other characters than ASCII, in the file's own bytes, whatever their case.
        {"\xB5m", 2.5, 2500, 0},
        {"\xC2\xB5m", 2.5, 2500, 0},
        {"\xC2\xB5M", 2.5, 2500, 0},
        {"\xCE\xBCm", 2.5, 2500, 0},
        {"\x83\xCAm", 2.5, 2500, 0},
        {"WAVELENGTH (\xB5)", 2.5, 2500, 0},
        {"\xC5", 5000, 500, 0},
        {"\xC3\x85", 5000, 500, 0},
        {"\x81\xF0", 5000, 500, 0},
        {"\xC3\xA5ngstr\xC3\xB6ms", 5000, 500, 0},
        {"\xC3\x85NGSTR\xC3\x96MS", 5000, 500, 0},
        {"\xC5NGSTR\xD6M", 5000, 500, 0},
        {"RAMAN SHIFT (CM\xE2\x88\x92" "1)", 4000, 2500, 1},
        {"Wavenumber (cm\xE2\x81\xBB\xC2\xB9)", 4000, 2500, 1},
        {"CM-1 $$ not nm", 4000, 2500, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xunits);
        SetUp();
        const QString path = WriteJcamp({"##DATA TYPE= INFRARED SPECTRUM", "##XUNITS= " + QString::fromLatin1(c.xunits),
                                         "##NPOINTS= 1", "##XYDATA= (X++(Y..Y))"},
                                        {QString::number(c.x) + " 0.5"});
        SpectrumRecord r;
        ASSERT_EQ(ReadDataJCAMP(path, r), 0);
        ASSERT_EQ(r.PointCount, 1);
        EXPECT_FLOAT_EQ(r.Points[0].X, c.nm);
        EXPECT_EQ(r.WavenumberSource, c.wavenumberSource);
        EXPECT_EQ(FileXUnit, c.wavenumberSource);
    }
}


// A file whose own numeric labels are written with a decimal comma ("##FIRSTX= 176,36", as a
// spectrometer's software writes them in a decimal-comma locale) has its tables read with the
// decimal comma: "176,36, 32822,795" is one pair. Values are apart by blanks, ", " or ";", in
// pair tables and in "(X++(Y..Y))" tables alike. Any one numeric label says it, also one the
// reader does not use; a label written with the point beside it does not undo it.
TEST_F(JcampReaderTest, DecimalCommaTablesReadWithTheirComma) {
    struct Form {
        const char* what;
        const char* table;  // "(XY..XY)", "(X++(Y..Y))"
        int perLine;        // pairs, or ordinates, a line
        const char* apart;  // between two values
        bool commaInFirstX = true;
        const char* more = "";  // another header line
    };
    const Form forms[] = {
        {"pairs one a line, \", \" between x and y", "(XY..XY)", 1, ", "},
        {"pairs one a line, \";\" between x and y", "(XY..XY)", 1, ";"},
        {"pairs one a line, blanks between x and y", "(XY..XY)", 1, " "},
        {"several pairs a line, apart by \"; \"", "(XY..XY)", 3, "; "},
        {"ordinates apart by blanks", "(X++(Y..Y))", 5, " "},
        {"ordinates apart by \"; \"", "(X++(Y..Y))", 4, "; "},
        {"XFACTOR written with the point", "(XY..XY)", 1, ", ", true, "##XFACTOR= 1.0"},
        {"only MAXY written with the comma", "(XY..XY)", 2, ", ", false, "##MAXY= 32822,795"},
    };
    constexpr int kPoints = 25;
    for (const Form& f : forms) {
        SCOPED_TRACE(f.what);
        SetUp();
        // x on a grid of whole hundredths, or of whole numbers where FIRSTX is written as one.
        const double firstX = f.commaInFirstX ? 176.36 : 176, step = f.commaInFirstX ? 0.35 : 1;
        const int xDecimals = f.commaInFirstX ? 2 : 0;
        std::vector<std::pair<double, double>> truth;
        for (int i = 0; i < kPoints; ++i) truth.push_back({firstX + step * i, 32822.795 - 11.125 * i});
        const bool pairs = QString(f.table) == "(XY..XY)";
        QStringList table;
        for (int i = 0; i < kPoints; i += f.perLine) {
            QStringList values;
            if (!pairs) values << WithComma(truth[i].first, xDecimals);
            for (int k = i; k < std::min(i + f.perLine, kPoints); ++k) {
                if (pairs) values << WithComma(truth[k].first, xDecimals);
                values << WithComma(truth[k].second, 3);
            }
            table << values.join(f.apart);
        }
        const QString first = f.commaInFirstX ? WithComma(firstX, 2) : QString::number(firstX);
        QStringList header = {"##DATA TYPE= UV/VIS SPECTRUM",
                              "##XUNITS= NANOMETERS",
                              "##YUNITS= COUNTS",
                              "##FIRSTX= " + first,
                              "##LASTX= " + WithComma(truth.back().first, xDecimals),
                              "##NPOINTS= " + QString::number(kPoints)};
        if (!pairs) header << "##DELTAX= " + WithComma(step, 2);
        if (*f.more) header << f.more;
        header << QString("##XYDATA= ") + f.table;
        SpectrumRecord r = OldRecord();
        ASSERT_EQ(ReadDataJCAMP(WriteJcamp(header, table), r), 0);
        EXPECT_FALSE(ErrorBoxShown());
        EXPECT_EQ(StatusText(), QString());
        ASSERT_EQ(r.PointCount, kPoints);
        for (int i = 0; i < kPoints; ++i) {
            EXPECT_NEAR(r.Points[i].X, truth[i].first, 1e-4) << i;
            EXPECT_FLOAT_EQ(r.Points[i].Y, static_cast<float>(truth[i].second)) << i;
        }
    }
}

// A table whose abscissae cannot be placed is refused, and the status line says why: lines that lie
// on no grid of the header, both ends away from FIRSTX and LASTX, and the numbers of a decimal-
// comma table read with the point when the labels give no decimal comma (the "," between two
// digits is named as the likely cause). So is x that turns back, in either table, with the
// readers' status text. Ends within a step of the header's (rounded in one or the other) read.
TEST_F(JcampReaderTest, TablesOffTheirHeaderOrTurningBackAreRefused) {
    // The spectrometer's table of 25 points from 176,36 nm, its labels written without a comma.
    QStringList pairs, ordinates;
    for (int i = 0; i < 25; ++i) {
        pairs << WithComma(176.36 + 0.35 * i, 2) + ", " + WithComma(32822.795 - 11.125 * i, 3);
        ordinates << WithComma(176.36 + 0.35 * i, 2) + " " + WithComma(32822.795 - 11.125 * i, 3);
    }
    const QString uv = "##DATA TYPE= UV/VIS SPECTRUM";
    const struct {
        const char* what;
        QStringList header;
        QStringList table;
        QString status;
    } cases[] = {
        {"decimal-comma pairs, labels of whole numbers",
         {uv, "##FIRSTX= 176", "##LASTX= 185", "##NPOINTS= 25", "##XYDATA= (XY..XY)"},
         pairs,
         kDecimalCommaUnknownText},
        {"decimal-comma pairs, labels of whole numbers, no FIRSTX or LASTX",
         {uv, "##NPOINTS= 25", "##XYDATA= (XY..XY)"},
         pairs,
         kDecimalCommaUnknownText},
        {"decimal-comma lines of one y, labels of whole numbers",
         {uv, "##FIRSTX= 176", "##LASTX= 185", "##NPOINTS= 25", "##XYDATA= (X++(Y..Y))"},
         ordinates,
         kDecimalCommaUnknownText},
        {"lines off the grid by tens of steps",
         {uv, "##FIRSTX= 100", "##LASTX= 129", "##DELTAX= 1", "##NPOINTS= 30", "##XYDATA= (X++(Y..Y))"},
         {"100 1 1 1 1 1 1 1 1 1 1", "150 1 1 1 1 1 1 1 1 1 1", "200 1 1 1 1 1 1 1 1 1 1"},
         kOffTheHeaderText},
        {"factors misapplied",
         {uv, "##XFACTOR= 0.1", "##FIRSTX= 400", "##LASTX= 440", "##NPOINTS= 5", "##XYDATA= (XY..XY)"},
         {"400 1", "410 2", "420 3", "430 4", "440 5"},
         kOffTheHeaderText},
        {"pairs with both ends a step off",
         {uv, "##FIRSTX= 390", "##LASTX= 450", "##NPOINTS= 5", "##XYDATA= (XY..XY)"},
         {"400 1", "410 2", "420 3", "430 4", "440 5"},
         kOffTheHeaderText},
        {"pairs turning back", {uv, "##XYDATA= (XY..XY)"}, {"400, 1", "410, 2", "405, 3", "420, 4"}, kXTurnsBackText},
        {"pairs of wavenumbers turning back",
         {"##DATA TYPE= INFRARED SPECTRUM", "##XUNITS= 1/CM", "##XYDATA= (XY..XY)"},
         {"4000 1 3000 2", "3500 3 2000 4"},
         kXTurnsBackText},
        {"lines that overlap",
         {uv, "##DELTAX= 1", "##NPOINTS= 5", "##XYDATA= (X++(Y..Y))"},
         {"100 1 2 3", "101 4 5"},
         kXTurnsBackText},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        const int32_t beeps = BeepCount();
        SpectrumRecord r = OldRecord();
        EXPECT_EQ(ReadDataJCAMP(WriteJcamp(c.header, c.table), r), -1);
        EXPECT_EQ(StatusText(), c.status);
        EXPECT_EQ(BeepCount(), beeps + 1);
        EXPECT_FALSE(ErrorBoxShown());
        // A table off its header is refused before the record is touched.
        if (c.status != kXTurnsBackText) {
            EXPECT_EQ(r.Comment, "old comment");
        }
    }
    // Ends within half a step of FIRSTX and LASTX, each way round. (Both a step off: refused above.)
    for (const auto& [first, last] : {std::pair{"400.4", "439.6"}, std::pair{"395", "445"}, std::pair{"440", "400"},
                                      std::pair{"445", "395"}}) {
        SCOPED_TRACE(std::string(first) + " to " + last);
        SetUp();
        const bool falling = QString(first).toDouble() > QString(last).toDouble();
        QStringList table = {"400 1", "410 2", "420 3", "430 4", "440 5"};
        if (falling) std::reverse(table.begin(), table.end());
        SpectrumRecord r;
        EXPECT_EQ(ReadDataJCAMP(WriteJcamp({uv, QString("##FIRSTX= ") + first, QString("##LASTX= ") + last,
                                            "##NPOINTS= 5", "##XYDATA= (XY..XY)"},
                                           table),
                                r),
                  0);
        EXPECT_EQ(StatusText(), QString());
    }
}

// A table whose own abscissae lie on the grid of all but one header value is read, on that grid,
// and the status line names the value off: LASTX, FIRSTX or DELTAX, what the header writes and
// what the table makes of it. A falling table whose FIRSTX and LASTX are written as its smallest
// and largest x reads without a word; so does a header value off by no more than half a step. Two
// values off refuse the table. Every form of table: plain numbers, DIF and DUP (a demo IR file of a
// JCAMP-DX test collection writes LASTX 1804.104 where its 584 points run to 1811.83), and pairs
// (held by FIRSTX and LASTX alone), rising and falling, each carrying its points.
TEST_F(JcampReaderTest, OneHeaderValueOffTheTableIsSaidAndTheTableRead) {
    enum class Form { kPlain, kDifDup, kPairs };
    struct Grid {
        const char* what;
        const char* type;
        const char* xunits;
        double first, step;  // the table's own abscissae: first + i step, 584 points
    };
    const Grid grids[] = {
        {"falling wavenumbers", "INFRARED SPECTRUM", "1/CM", 3000, -2.038},
        {"rising nm", "UV/VIS SPECTRUM", "NANOMETERS", 200, 0.5},
    };
    constexpr int n = 584;
    struct Case {
        const char* what;
        // The header's FIRSTX, LASTX and DELTAX, from the table's first, last and step.
        double (*firstX)(double first, double last, double step);
        double (*lastX)(double first, double last, double step);
        double (*deltaX)(double first, double last, double step);
        const char* off;  // the value named, "" for none, "refused" for a table refused
        bool pairsToo = true;  // pairs hold FIRSTX and LASTX only
    };
    const Case cases[] = {
        {"the header agrees", [](double f, double, double) { return f; }, [](double, double l, double) { return l; },
         [](double, double, double d) { return d; }, ""},
        {"LASTX off by 3.8 steps", [](double f, double, double) { return f; },
         [](double, double l, double d) { return l - 3.8 * d; }, [](double, double, double d) { return d; }, "LASTX"},
        {"LASTX off by 1.5 steps", [](double f, double, double) { return f; },
         [](double, double l, double d) { return l - 1.5 * d; }, [](double, double, double d) { return d; }, "LASTX"},
        {"LASTX one step off", [](double f, double, double) { return f; },
         [](double, double l, double d) { return l - d; }, [](double, double, double d) { return d; }, "LASTX"},
        {"LASTX 0.4 steps off", [](double f, double, double) { return f; },
         [](double, double l, double d) { return l - 0.4 * d; }, [](double, double, double d) { return d; }, ""},
        {"FIRSTX one step off", [](double f, double, double d) { return f + d; },
         [](double, double l, double) { return l; }, [](double, double, double d) { return d; }, "FIRSTX"},
        {"FIRSTX off by 3.8 steps", [](double f, double, double d) { return f - 3.8 * d; },
         [](double, double l, double) { return l; }, [](double, double, double d) { return d; }, "FIRSTX"},
        {"DELTAX 0.6 % off", [](double f, double, double) { return f; }, [](double, double l, double) { return l; },
         [](double, double, double d) { return d * 1.006; }, "DELTAX", false},
        {"FIRSTX and LASTX off", [](double f, double, double d) { return f - 4 * d; },
         [](double, double l, double d) { return l + 4 * d; }, [](double, double, double d) { return d; }, "refused"},
    };
    auto y = [](int i) { return static_cast<int64_t>(1000 + 7 * (i % 50) - 3 * (i % 7)); };
    for (const Grid& g : grids) {
        const double last = g.first + (n - 1) * g.step;
        const bool wavenumbers = g.step < 0;
        auto printed = [&](int i) { return QString::number(g.first + i * g.step, 'f', 3); };
        std::vector<std::pair<Case, bool>> all;
        for (const Case& c : cases) all.push_back({c, false});
        // A falling table whose ends are written as its smallest and largest x.
        if (g.step < 0)
            all.push_back({{"FIRSTX and LASTX as the smallest and largest x",
                            [](double, double l, double) { return l; }, [](double f, double, double) { return f; },
                            [](double, double, double d) { return d; }, ""},
                           true});
        for (const auto& [c, minMax] : all) {
            for (const Form form : {Form::kPlain, Form::kDifDup, Form::kPairs}) {
                if (form == Form::kPairs && !c.pairsToo) continue;
                SCOPED_TRACE(std::string(g.what) + ", " + c.what + ", form " + std::to_string(static_cast<int>(form)));
                SetUp();
                const double firstX = c.firstX(g.first, last, g.step), lastX = c.lastX(g.first, last, g.step);
                const double deltaX = c.deltaX(g.first, last, g.step);
                QStringList table;
                if (form == Form::kPlain) {
                    for (int i = 0; i < n; i += 10) {
                        QString line = printed(i);
                        for (int k = i; k < std::min(n, i + 10); ++k) line += " " + QString::number(y(k));
                        table << line;
                    }
                } else if (form == Form::kDifDup) {
                    table = lqtest::DifDupLines(n, printed, y, 12);
                } else {
                    for (int i = 0; i < n; ++i) table << printed(i) + ", " + QString::number(y(i));
                }
                QStringList header = {QString("##DATA TYPE= ") + g.type, QString("##XUNITS= ") + g.xunits,
                                      "##FIRSTX= " + QString::number(firstX, 'g', 10),
                                      "##LASTX= " + QString::number(lastX, 'g', 10),
                                      "##NPOINTS= " + QString::number(n)};
                if (form != Form::kPairs) header << "##DELTAX= " + QString::number(deltaX, 'g', 10);
                header << (form == Form::kPairs ? "##XYDATA= (XY..XY)" : "##XYDATA= (X++(Y..Y))");
                SpectrumRecord r = OldRecord();
                const int16_t result = ReadDataJCAMP(WriteJcamp(header, table), r);
                EXPECT_FALSE(ErrorBoxShown());
                if (QString(c.off) == "refused") {
                    EXPECT_EQ(result, -1);
                    EXPECT_EQ(StatusText(), kOffTheHeaderText);
                    EXPECT_EQ(r.Comment, "old comment");
                    continue;
                }
                ASSERT_EQ(result, 0);
                ASSERT_EQ(r.PointCount, n);
                // The points lie where the table puts them, not where the value off would.
                for (int k = 0; k < n; ++k) {
                    const int i = k;  // falling wavenumbers are rising nm: the file's order
                    const double x = g.first + i * g.step;
                    const double nm = wavenumbers ? 1e7 / x : x;
                    ASSERT_NEAR(r.Points[k].X, nm, 1e-5 * nm) << k;
                    ASSERT_EQ(r.Points[k].Y, static_cast<float>(y(i))) << k;
                }
                const QString off = c.off;
                // The value the header writes, and the one the table makes of it (none noted where
                // `off` is empty).
                const double written = off == "FIRSTX" ? firstX : off == "LASTX" ? lastX : deltaX;
                const double own = off == "FIRSTX" ? g.first : off == "LASTX" ? last : g.step;
                EXPECT_EQ(StatusText(), OffValueNote(off, written, own));
            }
        }
    }
}

// Each line's printed abscissa is a check on its point, rounded to the digits it is printed with
// (times XFACTOR): where that puts it more than a step away (DELTAX below the unit of its last
// digit), the points still lie on the grid of FIRSTX, LASTX and NPOINTS, in plain and compressed
// tables alike, rising or falling.
TEST_F(JcampReaderTest, RoundedLineAbscissaeNameTheirPoints) {
    enum class Form { kPlain, kSqz, kDif };
    const struct {
        const char* what;
        double first, step;
        int32_t points;
        int perLine;    // new ordinates a line
        int decimals;   // of the printed abscissae
        double xFactor;
        Form form;
        bool decimalComma = false;  // every number of the file written with it
        int exponent = 0;           // the printed abscissae as a mantissa of `decimals` decimals, "E", this
    } cases[] = {
        {"whole numbers over a step of 0.4821", 400, 0.4821, 200, 10, 0, 1, Form::kPlain},
        {"the same in SQZ form", 400, 0.4821, 200, 10, 0, 1, Form::kSqz},
        {"the same in DIF form, with Y checks", 400, 0.4821, 200, 8, 0, 1, Form::kDif},
        {"falling, whole numbers", 4000, -0.4821, 157, 7, 0, 1, Form::kPlain},
        {"one decimal over a step of 0.03125", 500, 0.03125, 120, 7, 1, 1, Form::kPlain},
        {"two decimals over a step of 0.0037, SQZ", 250, 0.0037, 90, 6, 2, 1, Form::kSqz},
        {"XFACTOR 0.1, whole numbers over a step of 0.037", 300, 0.037, 150, 11, 0, 0.1, Form::kPlain},
        {"XFACTOR 2, whole numbers over a step of 0.93", 600, 0.93, 80, 6, 0, 2, Form::kDif},
        {"XFACTOR 0.01, whole numbers, falling", 1000, -0.0007, 64, 9, 0, 0.01, Form::kSqz},
        {"decimal comma, one decimal over a step of 0.03125", 500, 0.03125, 120, 7, 1, 1, Form::kPlain, true},
        {"printed exactly", 400, 0.4821, 200, 10, 4, 1, Form::kPlain},
        {"printed to the step, within it", 400, 0.5, 100, 10, 0, 1, Form::kPlain},
        // "4.00E+02": whole numbers, the unit of the last printed digit times the power.
        {"a mantissa of two decimals times 10^2 over a step of 0.037", 400, 0.037, 150, 11, 2, 1, Form::kPlain,
         false, 2},
        {"the same in DIF form", 400, 0.037, 150, 9, 2, 1, Form::kDif, false, 2},
        {"a mantissa of one decimal times 10^1, falling, SQZ", 90, -0.0213, 120, 8, 1, 1, Form::kSqz, false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        const double last = c.first + c.step * (c.points - 1);
        auto gridX = [&](int i) { return c.first + (last - c.first) * i / (c.points - 1); };
        auto y = [](int i) { return 100 + 3 * i - (i % 7) * (i % 5); };
        auto written = [&](QString number) { return c.decimalComma ? number.replace(u'.', u',') : number; };
        auto printedX = [&](int i) {
            const double scaled = gridX(i) / c.xFactor / std::pow(10, c.exponent);
            const QString digits = QString::number(std::round(scaled * std::pow(10, c.decimals)) / std::pow(10, c.decimals),
                                                   'f', c.decimals);
            return written(c.exponent == 0 ? digits : digits + QString::asprintf("E%+03d", c.exponent));
        };
        QStringList table;
        if (c.form == Form::kDif) {
            // Each line after the first starts with the Y check: the last ordinate of the line before.
            for (int start = 0; start < c.points - 1;) {
                const int from = start == 0 ? 0 : start;
                const int to = std::min(c.points - 1, from + c.perLine - (start == 0 ? 1 : 0));
                QString line = printedX(from) + Sqz(y(from));
                for (int i = from + 1; i <= to; ++i) line += Dif(y(i) - y(i - 1));
                table << line;
                start = to;
            }
        } else {
            for (int start = 0; start < c.points; start += c.perLine) {
                QStringList values = {printedX(start)};
                for (int i = start; i < std::min(c.points, start + c.perLine); ++i)
                    values << (c.form == Form::kSqz ? Sqz(y(i)) : QString::number(y(i)));
                table << values.join(c.form == Form::kSqz ? "" : " ");
            }
        }
        const QString path = WriteJcamp({"##DATA TYPE= UV/VIS SPECTRUM", "##XUNITS= NANOMETERS",
                                         "##XFACTOR= " + written(QString::number(c.xFactor)),
                                         "##FIRSTX= " + written(QString::number(c.first, 'g', 12)),
                                         "##LASTX= " + written(QString::number(last, 'g', 12)),
                                         "##DELTAX= " + written(QString::number(c.step, 'g', 12)),
                                         "##NPOINTS= " + QString::number(c.points), "##XYDATA= (X++(Y..Y))"},
                                        table);
        [&] {  // each case to its own end
            SpectrumRecord r;
            ASSERT_EQ(ReadDataJCAMP(path, r), 0);
            EXPECT_EQ(StatusText(), QString());
            ASSERT_EQ(r.PointCount, c.points);
            const bool falling = c.step < 0;
            for (int k = 0; k < c.points; ++k) {
                const int i = falling ? c.points - 1 - k : k;
                ASSERT_NEAR(r.Points[k].X, gridX(i), 1e-3 * std::fabs(c.step) + 1e-4) << k;
                ASSERT_EQ(r.Points[k].Y, static_cast<float>(y(i))) << k;
            }
        }();
    }
}

// The ten points x = 400 .. 409 of two lines ("400 1 2 3 4 5", "405 6 7 8 9 10"), under headers of
// which one value (or none) is off them: DELTAX 1.1, 0.9, 1.2, 1.3, 2 or 0.5, and each of FIRSTX,
// LASTX, NPOINTS and DELTAX a step off or several, with and without DELTAX, FIRSTX or LASTX. The
// table reads on its own abscissae and the status line names the value off, what the header writes
// and what the table makes of it; two values off refuse the table. In plain numbers and in DIF/DUP
// form alike.
TEST_F(JcampReaderTest, EachHeaderValueOffTheTableIsNamed) {
    struct Header {
        QString firstX = "400", lastX = "409", deltaX = "1", nPoints = "10";
    };
    const struct {
        const char* what;
        Header header;
        const char* off;       // "" for none, "refused" for a table refused
        double written = 0, table = 0;  // the value off, as the header writes it and as the table makes it
    } cases[] = {
        {"the header agrees", {}, ""},
        {"DELTAX 1.1", {.deltaX = "1.1"}, "DELTAX", 1.1, 1},
        {"DELTAX 0.9", {.deltaX = "0.9"}, "DELTAX", 0.9, 1},
        {"DELTAX 1.2", {.deltaX = "1.2"}, "DELTAX", 1.2, 1},
        {"DELTAX 1.3", {.deltaX = "1.3"}, "DELTAX", 1.3, 1},
        {"DELTAX 2, a step off", {.deltaX = "2"}, "DELTAX", 2, 1},
        {"DELTAX 0.5", {.deltaX = "0.5"}, "DELTAX", 0.5, 1},
        {"DELTAX 5, several steps off", {.deltaX = "5"}, "DELTAX", 5, 1},
        {"DELTAX 1.04, within half a step over the table", {.deltaX = "1.04"}, ""},
        {"FIRSTX a step off", {.firstX = "401"}, "FIRSTX", 401, 400},
        {"FIRSTX several steps off", {.firstX = "395"}, "FIRSTX", 395, 400},
        {"FIRSTX 0.3 steps off", {.firstX = "400.3"}, ""},
        {"LASTX a step off", {.lastX = "410"}, "LASTX", 410, 409},
        {"LASTX a step short", {.lastX = "408"}, "LASTX", 408, 409},
        {"LASTX several steps off", {.lastX = "415"}, "LASTX", 415, 409},
        {"NPOINTS a point more", {.nPoints = "11"}, "NPOINTS", 11, 10},
        {"NPOINTS several more", {.nPoints = "15"}, "NPOINTS", 15, 10},
        {"no DELTAX, FIRSTX a step off", {.firstX = "401", .deltaX = ""}, "FIRSTX", 401, 400},
        {"no DELTAX, LASTX a step off", {.lastX = "410", .deltaX = ""}, "LASTX", 410, 409},
        {"no DELTAX, LASTX several steps off", {.lastX = "420", .deltaX = ""}, "LASTX", 420, 409},
        {"no DELTAX, NPOINTS several more", {.deltaX = "", .nPoints = "14"}, "NPOINTS", 14, 10},
        {"no LASTX, DELTAX 1.3", {.lastX = "", .deltaX = "1.3"}, "DELTAX", 1.3, 1},
        {"no LASTX, FIRSTX a step off", {.firstX = "401", .lastX = ""}, "FIRSTX", 401, 400},
        {"no FIRSTX, LASTX several steps off", {.firstX = "", .lastX = "412"}, "LASTX", 412, 409},
        {"FIRSTX and LASTX a step off", {.firstX = "401", .lastX = "410"}, "refused"},
        {"FIRSTX and DELTAX off", {.firstX = "401", .deltaX = "1.5"}, "refused"},
        {"LASTX and NPOINTS off", {.lastX = "411", .nPoints = "12"}, "refused"},
    };
    const QStringList plain = {"400 1 2 3 4 5", "405 6 7 8 9 10"};
    // The same ordinates in DIF/DUP form: a value in SQZ form, then the difference 1 ("J") taken three
    // times ("U"); each line after the first opens with the Y check at its point.
    const QStringList difDup = {"400 AJU", "403 DJU", "406 GJU"};
    for (const auto& c : cases) {
        for (const QStringList* table : {&plain, &difDup}) {
            SCOPED_TRACE(std::string(c.what) + (table == &plain ? ", plain" : ", DIF/DUP"));
            SetUp();
            QStringList header = {"##DATA TYPE= UV/VIS SPECTRUM", "##XUNITS= NANOMETERS",
                                  "##NPOINTS= " + c.header.nPoints};
            if (!c.header.firstX.isEmpty()) header << "##FIRSTX= " + c.header.firstX;
            if (!c.header.lastX.isEmpty()) header << "##LASTX= " + c.header.lastX;
            if (!c.header.deltaX.isEmpty()) header << "##DELTAX= " + c.header.deltaX;
            header << "##XYDATA= (X++(Y..Y))";
            SpectrumRecord r = OldRecord();
            const int16_t result = ReadDataJCAMP(WriteJcamp(header, *table), r);
            EXPECT_FALSE(ErrorBoxShown());
            if (CheckedAsRefused(c.off, result, r, StatusText())) continue;
            ASSERT_EQ(result, 0) << StatusText().toStdString();
            ASSERT_EQ(r.PointCount, 10);
            for (int i = 0; i < 10; ++i) {
                EXPECT_FLOAT_EQ(r.Points[i].X, 400 + i) << i;
                EXPECT_FLOAT_EQ(r.Points[i].Y, i + 1) << i;
            }
            EXPECT_EQ(StatusText(), OffValueNote(c.off, c.written, c.table));
        }
    }
}

// The same ten points as x, y pairs, which hold their own x: FIRSTX, LASTX and NPOINTS are held
// against the pairs' ends and count alike, one value off named, two refused.
TEST_F(JcampReaderTest, EachHeaderValueOffAPairTableIsNamed) {
    const struct {
        const char *firstX, *lastX, *nPoints;
        const char* off;  // "" for none, "refused"
        double written, table;
    } cases[] = {
        {"400", "409", "10", "", 0, 0},       {"401", "409", "10", "FIRSTX", 401, 400},
        {"400", "412", "10", "LASTX", 412, 409}, {"400", "409", "12", "NPOINTS", 12, 10},
        {"401", "410", "10", "refused", 0, 0}, {"400", "411", "12", "refused", 0, 0},
    };
    QStringList table;
    for (int i = 0; i < 10; ++i) table << QString("%1, %2").arg(400 + i).arg(i + 1);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.firstX) + " " + c.lastX + " " + c.nPoints);
        SetUp();
        SpectrumRecord r = OldRecord();
        const int16_t result =
            ReadDataJCAMP(WriteJcamp({"##DATA TYPE= UV/VIS SPECTRUM", QString("##FIRSTX= ") + c.firstX,
                                      QString("##LASTX= ") + c.lastX, QString("##NPOINTS= ") + c.nPoints,
                                      "##XYDATA= (XY..XY)"},
                                     table),
                          r);
        if (CheckedAsRefused(c.off, result, r, StatusText())) continue;
        ASSERT_EQ(result, 0) << StatusText().toStdString();
        ASSERT_EQ(r.PointCount, 10);
        EXPECT_FLOAT_EQ(r.Points[9].X, 409);
        EXPECT_EQ(StatusText(), OffValueNote(c.off, c.written, c.table));
    }
}

// A falling table whose FIRSTX and LASTX are written as its smallest and largest x, with or
// without DELTAX: one line (nothing but the header tells its step), lines printed exactly, and
// lines whose printed abscissae are rounded to whole numbers. Each reads on its own abscissae,
// without a word.
TEST_F(JcampReaderTest, FallingTablesWithTheirEndsAsSmallestAndLargest) {
    const int n = 12;
    const double first = 420, step = -0.75;  // 420 .. 411.75
    auto x = [&](int i) { return first + i * step; };
    QStringList oneLine = {"420"}, exact, rounded;
    for (int i = 0; i < n; ++i) oneLine[0] += " " + QString::number(i + 1);
    for (int i = 0; i < n; i += 3) {
        QString e = QString::number(x(i), 'f', 2), w = QString::number(std::lround(x(i)));
        for (int k = i; k < i + 3; ++k) {
            e += " " + QString::number(k + 1);
            w += " " + QString::number(k + 1);
        }
        exact << e;
        rounded << w;
    }
    for (const char* deltaX : {"", "-0.75", "0.75"}) {
        for (const QStringList* table : {&oneLine, &exact, &rounded}) {
            SCOPED_TRACE(std::string("DELTAX ") + (*deltaX ? deltaX : "none") + ", " + table->join(" | ").toStdString());
            SetUp();
            QStringList header = {"##DATA TYPE= UV/VIS SPECTRUM", "##FIRSTX= 411.75", "##LASTX= 420",
                                  "##NPOINTS= 12"};
            if (*deltaX) header << QString("##DELTAX= ") + deltaX;
            header << "##XYDATA= (X++(Y..Y))";
            SpectrumRecord r;
            ASSERT_EQ(ReadDataJCAMP(WriteJcamp(header, *table), r), 0) << StatusText().toStdString();
            EXPECT_EQ(StatusText(), QString());
            ASSERT_EQ(r.PointCount, n);
            // Rising nm after the reversal: point k is the file's point n - 1 - k.
            for (int k = 0; k < n; ++k) {
                EXPECT_NEAR(r.Points[k].X, x(n - 1 - k), 1e-4) << k;
                EXPECT_FLOAT_EQ(r.Points[k].Y, n - k) << k;
            }
        }
    }
}

// Where the lines' printed abscissae are rounded, the points go onto the header grid the lines
// lie on, each x exactly as the grid makes it (origin + i × step, in double, rounded once to
// float), however the table's reading wrote them first: on a grid FIRSTX to LASTX (ending on LASTX
// itself), and on FIRSTX stepping by DELTAX where LASTX is off the lines, in plain numbers and in
// DIF form (each line after the first opening with the Y check).
TEST_F(JcampReaderTest, PointsOnTheGridLieExactlyOnIt) {
    const int n = 100, perLine = 10;
    const double first = 200, step = 0.37;
    auto y = [](int i) { return 100 + 3 * i - (i % 7) * (i % 5); };
    for (const bool dif : {false, true}) {
        for (const double lastOff : {0.0, 0.3}) {
            SCOPED_TRACE(QString("DIF %1, LASTX off by %2").arg(dif).arg(lastOff).toStdString());
            const QString last = QString::number(first + (n - 1) * step + lastOff, 'f', 2);
            // Each line's abscissa rounded to a whole number.
            auto printedX = [&](int i) { return QString::number(std::round(first + i * step)); };
            QStringList table;
            if (dif) table = lqtest::DifDupLines(n, printedX, y, perLine);
            for (int from = 0; !dif && from < n; from += perLine) {
                QString line = printedX(from);
                for (int i = from; i < from + perLine; ++i) line += " " + QString::number(y(i));
                table << line;
            }
            SetUp();
            SpectrumRecord r;
            ASSERT_EQ(ReadDataJCAMP(WriteJcamp({"##DATA TYPE= UV/VIS SPECTRUM", "##XUNITS= NANOMETERS",
                                                "##FIRSTX= 200", "##LASTX= " + last, "##DELTAX= 0.37",
                                                "##NPOINTS= 100", "##XYDATA= (X++(Y..Y))"},
                                               table),
                                    r),
                      0);
            ASSERT_EQ(r.PointCount, n);
            // The grid FIRSTX to LASTX where LASTX is the lines', else FIRSTX by DELTAX.
            const double gridStep = lastOff == 0 ? (last.toDouble() - first) / (n - 1) : step;
            for (int i = 0; i < n; ++i) {
                const float x = i == n - 1 && lastOff == 0 ? static_cast<float>(last.toDouble())
                                                           : static_cast<float>(static_cast<double>(i) * gridStep + first);
                ASSERT_EQ(r.Points[i].X, x) << i;
                ASSERT_EQ(r.Points[i].Y, static_cast<float>(y(i))) << i;
            }
        }
    }
}
