// The separators of JCAMP-DX tables and labelled lines: blanks, TABs and commas, in every table
// form the reader takes (plain numbers one or many a line, PAC, SQZ, DIF and DUP, pairs one or many
// a line, numbers written with the decimal comma), in the labels before a table, and in a peak
// table beside it. Each generated table carries the points it was made from.

#include <gtest/gtest.h>

#include <QStringList>
#include <cmath>
#include <functional>
#include <vector>

#include "core/state.h"
#include "formats/jcamp/jcamp_reader.h"
#include "formats/reading/state.h"
#include "jcamp_test_support.h"

using namespace lq;
using lqtest::JcampReaderTest;

namespace {

constexpr int kPoints = 24;

// The ordinates of the generated tables: whole numbers that rise, fall below 0 and repeat their
// differences (so that DUP has runs to repeat), at x = 100 + i.
int64_t Ordinate(int i) {
    return 10 + 3 * i - 7 * (i % 4) - (i > 12 ? 40 : 0);
}

// How a generated table writes its lines.
enum class Form {
    kPlainOne,     // (X++(Y..Y)), one ordinate a line
    kPlainMany,    // (X++(Y..Y)), eight ordinates a line
    kPac,          // (X++(Y..Y)), a sign before every ordinate
    kSqz,          // (X++(Y..Y)), every ordinate in SQZ form
    kDifDup,       // (X++(Y..Y)), SQZ, DIF and DUP, each line after the first opening with the Y check
    kPairsOne,     // (XY..XY), one pair a line
    kPairsMany,    // (XY..XY), three pairs a line
    kCommaOne,     // (X++(Y..Y)) with the decimal comma, one ordinate a line
    kCommaMany,    // (X++(Y..Y)) with the decimal comma, six ordinates a line
    kCommaPairs,   // (XY..XY) with the decimal comma, two pairs a line
};

struct Table {
    QStringList header;
    QStringList lines;
    double yScale = 1;  // the ordinates as read: Ordinate(i) times this
};

// The table of kPoints points in `form`, its values apart by `gap` (and its pairs by `pairGap`).
Table MakeTable(Form form, const QString& gap, const QString& pairGap) {
    Table t;
    const bool comma = form == Form::kCommaOne || form == Form::kCommaMany || form == Form::kCommaPairs;
    const bool pairs = form == Form::kPairsOne || form == Form::kPairsMany || form == Form::kCommaPairs;
    t.header = {"##DATA TYPE= UV/VIS SPECTRUM", "##XUNITS= NANOMETERS", "##YUNITS= ABSORBANCE",
                "##FIRSTX= 100", "##LASTX= " + QString::number(100 + kPoints - 1),
                "##NPOINTS= " + QString::number(kPoints)};
    // The decimal comma is known from a label written with it.
    t.header << (comma ? "##DELTAX= 1,0" : "##DELTAX= 1");
    t.header << QString("##XYDATA= ") + (pairs ? "(XY..XY)" : "(X++(Y..Y))");
    t.yScale = comma ? 0.5 : 1;
    auto y = [&](int i) {
        if (!comma) return QString::number(Ordinate(i));
        return QString::number(Ordinate(i) * 0.5, 'f', 1).replace(u'.', u',');
    };
    auto x = [&](int i) { return comma ? QString::number(100 + i) + ",0" : QString::number(100 + i); };
    const int perLine = form == Form::kPlainMany   ? 8
                        : form == Form::kPairsMany ? 3
                        : form == Form::kCommaMany ? 6
                        : form == Form::kCommaPairs ? 2
                        : form == Form::kPlainOne || form == Form::kPairsOne || form == Form::kCommaOne ? 1
                                                                                                      : 5;
    if (form == Form::kDifDup) {
        t.lines = lqtest::DifDupLines(kPoints, x, Ordinate, perLine, gap);
        return t;
    }
    for (int from = 0; from < kPoints; from += perLine) {
        QStringList values;
        const int to = std::min(kPoints, from + perLine);
        if (pairs) {
            QStringList pairList;
            for (int i = from; i < to; ++i) pairList << x(i) + gap + y(i);
            t.lines << pairList.join(pairGap);
            continue;
        }
        values << x(from);
        for (int i = from; i < to; ++i) {
            if (form == Form::kPac)
                values << (Ordinate(i) < 0 ? "" : "+") + y(i);
            else if (form == Form::kSqz)
                values << lqtest::Sqz(Ordinate(i));
            else
                values << y(i);
        }
        t.lines << values.join(gap);
    }
    return t;
}

}  // namespace

// Blanks, TABs and commas part the values of every table form, in any run: a comma with blanks
// or TABs around it is one separator. The points are those the table was made from.
TEST_F(JcampReaderTest, EveryTableFormReadsWithBlanksTabsAndCommas) {
    const struct {
        const char* what;
        Form form;
    } forms[] = {
        {"plain, one ordinate a line", Form::kPlainOne}, {"plain, eight a line", Form::kPlainMany},
        {"PAC", Form::kPac},                             {"SQZ", Form::kSqz},
        {"DIF and DUP with the Y check", Form::kDifDup}, {"pairs, one a line", Form::kPairsOne},
        {"pairs, three a line", Form::kPairsMany},       {"decimal comma, one a line", Form::kCommaOne},
        {"decimal comma, six a line", Form::kCommaMany}, {"decimal-comma pairs", Form::kCommaPairs},
    };
    const QStringList gaps = {" ", "  ", "\t", "\t\t", " \t", "\t ", ",", ", ", " , ", ",\t", "\t,\t"};
    const QStringList pairGaps = {" ", "\t", "; ", ";\t", " \t "};
    for (const auto& f : forms) {
        for (const QString& gap : gaps) {
            const bool comma = f.form == Form::kCommaOne || f.form == Form::kCommaMany || f.form == Form::kCommaPairs;
            // With the decimal comma a "," between two digits is inside a number.
            if (comma && gap == ",") continue;
            const QString pairGap = pairGaps[static_cast<int>(gaps.indexOf(gap)) % pairGaps.size()];
            const Table t = MakeTable(f.form, gap, pairGap);
            SCOPED_TRACE(std::string(f.what) + ", gap \"" + gap.toStdString() + "\": " +
                         t.lines.join(" | ").toStdString());
            SetUp();
            SpectrumRecord r;
            ASSERT_EQ(ReadDataJCAMP(WriteJcamp(t.header, t.lines), r), 0);
            EXPECT_FALSE(ErrorBoxShown());
            EXPECT_EQ(StatusText(), QString());
            ASSERT_EQ(r.PointCount, kPoints);
            for (int i = 0; i < kPoints; ++i) {
                ASSERT_FLOAT_EQ(r.Points[i].X, 100.0f + static_cast<float>(i)) << i;
                ASSERT_EQ(r.Points[i].Y, static_cast<float>(Ordinate(i) * t.yScale)) << i;
            }
        }
    }
}

// A Raman spectrometer writes one ordinate a line after a TAB, with no DELTAX; a table line of
// TABs alone between its numbers reads the same way, also in the quick form of plain digits and in
// a line that ends in a TAB.
TEST_F(JcampReaderTest, TabSeparatedLinesOfOneOrdinate) {
    QStringList raman;
    std::vector<float> shifts;
    for (int i = 0; i < 40; ++i) {
        const double shift = 3101.440430 - 1.928 * i;
        shifts.push_back(static_cast<float>(1e7 / static_cast<float>(QString::number(shift, 'f', 6).toDouble())));
        raman << QString::number(shift, 'f', 6) + "\t" + QString::number(38 + i) + (i % 3 == 0 ? "\t" : "");
    }
    SpectrumRecord r;
    ASSERT_EQ(ReadDataJCAMP(WriteJcamp({"##DATA TYPE= RAMAN SPECTRUM", "##XUNITS= 1/CM", "##YUNITS= COUNTS",
                                        "##FIRSTX= 3101.440430", "##LASTX= " + QString::number(3101.440430 - 1.928 * 39, 'f', 6),
                                        "##NPOINTS= 40", "##XYDATA= (X++(Y..Y))"},
                                       raman),
                            r),
              0);
    EXPECT_FALSE(ErrorBoxShown());
    ASSERT_EQ(r.PointCount, 40);
    // Falling shifts are rising wavelengths: the file's order.
    for (int i = 0; i < 40; ++i) {
        EXPECT_FLOAT_EQ(r.Points[i].X, shifts[i]) << i;
        EXPECT_EQ(r.Points[i].Y, 38.0f + static_cast<float>(i)) << i;
    }

    SetUp();
    ASSERT_EQ(ReadDataJCAMP(WriteJcamp({"##DATA TYPE= UV/VIS SPECTRUM", "##DELTAX= 1", "##NPOINTS= 2",
                                        "##XYDATA= (X++(Y..Y))"},
                                       {"1000\t1\t2"}),
                            r),
              0);
    ASSERT_EQ(r.PointCount, 2);
    EXPECT_EQ(r.Points[1].X, 1001.0f);
    EXPECT_EQ(r.Points[1].Y, 2.0f);
}

// TABs in labelled lines: after the "=", between a label and its "=", between the values of a
// label; and a peak table beside the table, its lines apart by TABs, passes over without a trace.
TEST_F(JcampReaderTest, TabsInLabelsAndPeakTablesBesideTheTable) {
    const QStringList table = {"100\t5\t6\t7", "103\t8"};
    const struct {
        const char* what;
        QStringList header;
        QStringList table;
        QString tail;
    } cases[] = {
        {"TABs after the \"=\"",
         {"##DATA TYPE=\tUV/VIS SPECTRUM", "##XUNITS=\tNANOMETERS", "##FIRSTX=\t100", "##LASTX=\t103",
          "##DELTAX=\t1", "##NPOINTS=\t4", "##XYDATA=\t(X++(Y..Y))"},
         table,
         "##END="},
        {"TABs between the labels and their \"=\"",
         {"##DATA TYPE\t= UV/VIS SPECTRUM", "##XUNITS\t=\tNANOMETERS", "##FIRSTX \t= 100", "##LASTX\t=103",
          "##DELTAX\t= 1", "##NPOINTS\t=\t4", "##XYDATA\t= (X++(Y..Y))"},
         table,
         "##END="},
        {"a peak table after the table",
         {"##DATA TYPE= UV/VIS SPECTRUM", "##FIRSTX= 100", "##LASTX= 103", "##DELTAX= 1", "##NPOINTS= 4",
          "##XYDATA= (X++(Y..Y))"},
         QStringList(table) << "##PEAK TABLE=\t(XYW..XYW)" << "101\t6\t0.5" << "102;\t7,\t0.5",
         "##END="},
        {"a peak table before the table",
         {"##DATA TYPE= UV/VIS SPECTRUM", "##PEAKTABLE=\t(XY..XY)", "101\t6", "102,\t7", "##FIRSTX= 100",
          "##LASTX= 103", "##DELTAX= 1", "##NPOINTS= 4", "##XYDATA= (X++(Y..Y))"},
         table,
         "##END="},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        SpectrumRecord r;
        ASSERT_EQ(ReadDataJCAMP(WriteJcamp(c.header, c.table, c.tail), r), 0);
        EXPECT_FALSE(ErrorBoxShown());
        EXPECT_EQ(StatusText(), QString());
        ASSERT_EQ(r.PointCount, 4);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(r.Points[i].X, 100.0f + static_cast<float>(i)) << i;
            EXPECT_EQ(r.Points[i].Y, 5.0f + static_cast<float>(i)) << i;
        }
        EXPECT_EQ(r.DataKind, kKindAbsorption);
    }
}
