// Nothing in silence, counted from the file: the numbers of every line of a file that looks like a
// row are counted here from its bytes alone, without the reader, and each must be placed in a
// spectrum or said on the status line by the read (numbers placed + numbers said). Tried on tables
// of every class the reader knows, on the tables of every writer profile and on random pieces of
// tables.

#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <QStringList>

#include "ascii_numbers_in_bytes.h"
#include "ascii_reader_support.h"
#include "ascii_table_profiles.h"
#include "core/state.h"
#include "formats/reading/state.h"
#include "formats/text_tables/ascii_reader.h"

using namespace lq;

namespace {

using AsciiNumbersCounted = lqtest::AsciiReaderTest;

}  // namespace

// Tables of each class: numbers counted from the bytes are placed or said.
TEST_F(AsciiNumbersCounted, EveryNumberOfARowIsPlacedOrSaid) {
    const QByteArray cases[] = {
        "Wavelength,A,B\r\n400,0.1,1\r\n410,NA,2\r\n420,0.3,n.d.\r\n430,#DIV/0!,4\r\n",
        "400\t0.1\t1\r\n410\t0.2\t2\r\n# lamp changed\r\n420\t0.3\t3\r\n430\t0.4\t4\r\n",
        "400 1\r\n410 2\r\nnote\r\n420 3\r\n",
        "1\xA0"
        "000,5;0,1\r\n1\xA0"
        "001,5;0,2\r\n1\xA0"
        "002,5;0,3\r\n",
        "3'998.0  0.5\r\n3'999.0  0.6\r\n4'000.0  0.7\r\n",
        "400,(0.25)\r\n410,0.5\r\n420,(1.5)\r\n",
        "  510.0  0.125\r\n  511.0-0.250\r\n  512.0-0.375\r\n",
        "20, 1\r\n10, 2\r\n0.0, 0.0\r\nmy comment\r\n",
        "20, 1\r\n10, 2\r\n0.0, 0.0\r\n-10, 3\r\n-20, 4\r\n",
        "Wavelength [nm]\tWavenumbers "
        "[1/cm]\tIntensity\r\n400\t25000.00\t1\r\n410\t24390.24\t2\r\n420\t23809.52\t3\r\n",
        "400,0.1,,500,0.5\r\n402,0.2,,502,0.6\r\n404,0.3,,504,0.7\r\n406,0.4,,506,0.8\r\n",
        "TimeStamp\tnm\tS1\r\n1\t250.0\t5\r\n2\t250.5\t6\r\n3\t251.0\t7\r\n4\t251.5\t8\r\n",
        "100,5\r\n400.5,0.25\r\n401.5,0.5\r\n402.5,0.75\r\n",
        "Title\r\n2020 12 14\r\n#DATA\r\n400 0.5\r\n410 0.6\r\n420 0.7\r\n",
        "400 1\r\n410 2\r\n420 3\r\n\r\n\r\nPhoton units\r\n500 5\r\n510 6\r\n",
        "400,0.5,OK\r\n410,0.6,OK\r\n420,0.7,BAD\r\n",
        "400 nm,50.0%\r\n410 nm,60.0%\r\n420 nm,70.0%\r\n",
        "400,0.1,1\r\n,0.2,2\r\n410,0.3,3\r\n",
        "0,400,410,420\r\n-1.0,0.001,0.002,0.003\r\n-0.5,0.004,0.005,0.006\r\n0.1,1,2,3\r\n1,4,5,6\r\n10,7,8,"
        "9\r\n",
        "Ex/Em\t300\t310\t320\r\n250\t1\t2\t3\r\n260\t4\t5\t6\r\n270\t7\t8\t9\r\n",
        // A line that is no row right after a single first row.
        "400,0.1\r\n# lamp changed\r\n410,0.2\r\n420,0.3\r\n430,0.4\r\n",
        "400 0.1\r\nsecond part\r\n410 0.2\r\n420 0.3\r\n",
        "nm,A\r\n400,0.1\r\n# 2020-12-14\r\n410,0.2\r\n420,0.3\r\n",
        // Comment lines after the end line that look like rows.
        "400 1\r\n410 2\r\n0 0\r\n500 5\r\n510 6\r\n",
        "400,1\r\n410,2\r\n420,3\r\n0,0\r\nsample 7\r\n12.5,3\r\n##SLITIN=,2\r\n",
        "400 1\r\n410 2\r\n420 3\r\n-1 5\r\n7 8\r\n",
        // Rows at or below 0 before the table that do not run into it.
        "-0.5 1 2\r\nnm\tA\r\n400\t1\r\n410\t2\r\n420\t3\r\n",
        "-1,5\r\n0,6\r\n400 1\r\n410 2\r\n420 3\r\n",
        // Rows at or below 0 and rows with words among the header and parameter lines after the table.
        "400 1\r\n410 2\r\nnote\r\n-0.5 1 2\r\nsample\r\n",
        "400 1\r\n410 2\r\n0 0\r\nsample\r\n-0.5 1 2\r\n##SLITIN= 2\r\n500 5 6 x\r\n0 0\r\n",
        // A writer's mark after the first: the rows read after the first are kept, those after it
        // said; one with no rows before it is a header line.
        ">>>>>Begin Spectral Data<<<<<\r\n400,1\r\n410,2\r\n420,3\r\n>>>>>Begin Spectral "
        "Data<<<<<\r\n500,5\r\n510,6\r\n",
        "#DATA\r\n400 1\r\n410 2\r\n420 3\r\nnote\r\n#DATA\r\n500 5\r\n510 6\r\n",
        "#DATA\r\n-0.5 1 2\r\nXYDATA\r\n400 1\r\n410 2\r\n",
        // A table of rows before a mark, which the mark does not head.
        "400 1\r\n410 2\r\nnote\r\n#DATA\r\n500 5\r\n510 6\r\n",
        // Rows with words before the table: at or below 0, or ending a run that is no table.
        "0,5,n.d.,7\r\n400,1\r\n410,2\r\n",
        "-0.5 1 2\r\n41 x 1 2\r\n400 1\r\n410 2\r\n",
        "-0.5 1 2\r\n;41 x 1 2\r\n400 1\r\n410 2\r\n",
        // The end line of a table of one row, and rows after a single row of another style.
        "400 1 2\r\n-0.5 1 2\r\ncomment\r\n",
        "1\t2\t3\r\n0,5\r\n",
        // A UTF-8 mark at the start of a line after the table.
        "400\t1\t2\r\n#\r\n\xEF\xBB\xBF"
        "7,250,255\r\n",
        "400\t1\t2\r\n\xEF\xBB\xBF"
        "7,5\r\n",
        // Lines of zeros after the table: a missing value holds no number, a word is no zero.
        "400 1\r\n410 2\r\n0;--\r\ncomment\r\n",
        "400 1\r\n410 2\r\n0 0\r\nsample\r\n##SLITIN= 2\r\n0,5#4,000.00\r\n",
        // "," lists between blanks.
        "400 0.5,100,200\r\n410 0.6,110,210\r\n420 0.7,120,220\r\n",
        "400 1\r\n410 2\r\n;0,250,255\r\n",
        // An empty cell in quotes between blanks, a comment after a line of no characters, a
        // leading "," between blanks.
        "1\t2\t3\r\n\"\"\t0,5\r\n",
        "400 1 2\r\n0\n\xFF\xFE\r\n7 5\r\n",
        "400 1\r\n410 2\r\n,0,5-0.5 1 2\r\n",
        // Rows among rows with as many words as numbers, or x and words alone, a line passed over
        // before one.
        "400;0,1;1;OK\r\n410;n.d.;2;BAD\r\n420;0,3;3;OK\r\n430;0,4;4;OK\r\n",
        "424,0;1,5;BAD\r\n425,0;#DIV/0!;OK\r\n426,0;2,5;BAD\r\n427,0;3,5;OK\r\n",
        "300.0  7.1  BAD\r\n301.0  2.7  OK\r\n302.0  3.8  BAD\r\nsome text\r\n303.0  NA  OK\r\n304.0  4.4  "
        "BAD\r\n",
        // First rows of x and words in a ";" table of decimal commas, and such a row between rows.
        "502,0;NA;BAD\r\n504,0;#DIV/0!;OK\r\n506,0;2,389;BAD\r\n508,0;-3,414;OK\r\n510,0;1,5;OK\r\n",
        "506,0;2,389;BAD\r\n508,0;-3,414;OK\r\n510,0;NA;BAD\r\n512,0;1,5;OK\r\n",
        // A last row of x and words before the end line.
        "528.0,1.5,-2.069\r\n530.0,0.817,1.124\r\n532.0,NA,n.d.\r\n0,0\r\ncomment\r\n",
        // A line passed over that holds numbers beside a word, one cell wider than the rows.
        "400 1 2\r\n410 2 3\r\n420 3 4\r\n430 4 n.d. 5\r\n440 5 6\r\n",
        // x and a word among rows, the row after it one cell wider than the rows, in each style.
        "400 1 2\r\n410 2 3\r\n420 sat\r\n430 4 5 6\r\n440 5 6\r\n450 6 7\r\n",
        "400;0,1;2\r\n410;0,2;3\r\n420;n.d.\r\n430;0,4;5;6\r\n440;0,5;6\r\n",
        // A number beyond a single's range first in a line that ",", ";" or a TAB part: the line is
        // written in that style, and blanks make no row with words of it.
        "2\t3\r\n1e41,N\t0\r\n",
        "4 0\r\n1e80,N 2\r\n",
        "2\t3\r\n9e38;X 2\r\n",
        "1e84,n\t3\r\n2\t0\r\n",
        // A line of 0 and a number beyond the range after the table: no end line of zeros, its
        // numbers said.
        "1\t2\r\n0,5e38\r\n",
        "9,2\r\n#\r\n#\r\n0,1e50\r\n",
        // Rows before a writer's mark: a table from a row with words, a row with a word beyond its
        // columns, no table from an x beyond the range or an empty x.
        "4,0,a\r\n1,,0\r\n1\r\n>>>>>Begin Spectral Data<<<<<\r\n500,5\r\n510,6\r\n",
        "4,0\r\n1,0,\"\r\n0\r\n>>>>>Begin Spectral Data<<<<<\r\n500,5\r\n",
        "1e42\t3\r\n2\t3\r\n0\r\n>>>>>Begin Spectral Data<<<<<\r\n4 5\r\n",
        ",2,2\r\n4,5\r\n#\r\n>>>>>Begin Spectral Data<<<<<\r\n1 2\r\n",
        // A line of zeros before any row is a row at 0 before the table; one of numbers too small
        // for a single after the rows is an end line.
        "- 0\r\n2\r\n1\t0\r\n",
        "2\t3\r\n1e-404 0\r\n",
        // A later table after a line of text: its row with words and its end line are its own, no
        // end line and comment of the first.
        "371.0,5.9\r\n368.0,2.4\r\nnm,A,B\r\n307.0,6.267,9.685\r\n309.0,4.116,5.332\r\n311.0,<LOD,8.087\r\n0,"
        "0\r\ncomment\r\n",
        // A row of another style, or at 0 in the table's style, between rows, and the end line
        // after them.
        "496.0 6.8 3.8\r\n500.0 7.5 0.1\r\n0,250,255\r\n504.0 OK 2.9\r\n508.0 8.9 5.1\r\n0 0\r\ncomment\r\n",
        "555.0,4.6,3.0\r\n558.0,2.0,NaN\r\n0,250,255\r\n561.0,n.d.,3.7\r\n0,0\r\ncomment\r\n",
        // Two numbers a minus sign touches are columns of blanks only; "." groups no thousands
        // where it is the decimal sign.
        ".2-.5\r\n",
        "4 5\r\n3 7.784.110\r\n",
        // The end line of a table of rows with words; an x too small for a single is 0.
        "8,.,7\r\n1,K,7\r\n0 0\r\n",
        "1e-402\t3\r\n2\t3\r\n0\r\n>>>>>Begin Spectral Data<<<<<\r\n4 5\r\n",
        "5,2\r\n1e-440nm\t0\r\n",
        // End lines of zeros with a missing value or a unit.
        "4,0\r\n0,Na\r\n",
        "1 2\r\n1e-404,0nm\r\n",
        "2\t3\r\nNA 0\r\n",
        // A line that by itself is a row of blanks is no row with words of a table of ",".
        "0,2\r\n4,4,1\t2\r\n",
        "400,1\r\n410,2\r\n4,4,1\t2\r\n",
        // Rows before a mark, two numbers a minus sign touches among them.
        "4 .0-.5 1 2\r\n4 4 0- 1 2\r\n0\r\n>>>>>Begin Spectral Data<<<<<\r\n500 5\r\n510 6\r\n",
        // A number that shows the other decimal sign is a word; a row after a first row with words
        // whose x is beyond the range starts no table; a line of "," is no row among rows of blanks.
        "2\t3\r\n.5;0,5;N\r\n",
        "1,N,0\r\n1e80,,2\r\n<\r\n>>>>>Begin Spectral Data<<<<<\r\n1,0\r\n",
        "0 2\r\n1,=\r\n4,0\r\n",
        "4 0\r\n1 m\r\n0,5\r\n",
        // A row of names over a single row that a better table follows.
        ",0,5\r\n1,0,\r\n2\t3\r\n2\t5\r\n",
        ",400,500\r\n1,0.5,0.6\r\nnote\r\n400 1\r\n410 2\r\n",
        // A line whose every "," groups the thousands of a number between blanks is written with
        // blanks, in a table of blanks or after one of TABs: 4000, a word and 0.
        "5 1 2\r\n4,000.0 N 0\r\n",
        "1\t3\r\n1,000 c 0\r\n",
        "4,3\r\n4,000.0\t=\t.\t4,000.0\r\n",
        "4 0\r\n1e-4,000 o\r\n",
        // Two numbers a minus sign touches beside "," are a word.
        "41,5\r\n4,.0-.5\r\n-10,5\r\n",
        // A line among rows that a line at 0 of words follows; numbers within the row before it,
        // words and missing values beyond it.
        "4 0-,5\r\n1 A\r\n0,N\r\n1\t3\r\n",
        ";2\t3\r\n.9 E -\r\n.5 2\r\n",
        ";2\t3\r\n.9 --9\r\n-.5 2\r\n",
        // A NUL byte ends a line.
        QByteArray("\xAC\x00"
                   "7\x1C"
                   "2\r\n",
                   7),
    };
    for (const QByteArray& bytes : cases) {
        SCOPED_TRACE(bytes.toStdString());
        bool parameterFailed = false;
        const TableReading r = ReadTableFile(bytes, MaxEditingSpectrum + 1, parameterFailed);
        EXPECT_TRUE(lqtest::EveryNumberPlacedOrSaid(bytes, r));
    }
}

// The tables of every writer profile, and random pieces of tables.
TEST_F(AsciiNumbersCounted, ProfilesAndRandomPieces) {
    QRandomGenerator rng(98);
    for (int round = 0; round < 400; ++round) {
        const lqtest::TableProfile profile = lqtest::RandomProfile(rng);
        const lqtest::MadeTable table = lqtest::MakeTable(profile, rng.generate(), MaxEditingSpectrum + 1);
        SCOPED_TRACE(profile.Describe());
        bool parameterFailed = false;
        const TableReading r = ReadTableFile(table.bytes, MaxEditingSpectrum + 1, parameterFailed);
        ASSERT_TRUE(lqtest::EveryNumberPlacedOrSaid(table.bytes, r)) << round;
    }
}

// Random tables: one or two, each of rows of x and one to three values in one style, with missing
// values and words among the values (where a row holds two values at least), comment and text
// lines, rows of another style and blank lines between the rows, a titles line above them and an
// end line and comments after them.
TEST_F(AsciiNumbersCounted, RandomTables) {
    const char* separators[] = {",", ", ", "\t", ";", " ", "   "};
    const char* missing[] = {"NaN", "--", "NA", "#DIV/0!", "null"};
    const char* words[] = {"n.d.", "sat", "<LOD", "OK"};
    const char* between[] = {"# lamp changed", "second part", "",       "  ",      "1\t2\t3",
                             "-0.5 1 2",       "0,250,255",   "12.5;3", "sample 7"};
    QRandomGenerator rng(9898);
    for (int round = 0; round < 1000; ++round) {
        QByteArray bytes;
        for (int tables = 1 + rng.bounded(2), t = 0; t < tables; ++t) {
            const QByteArray sep = separators[rng.bounded(static_cast<int>(std::size(separators)))];
            const int values = 1 + rng.bounded(3);
            bytes += rng.bounded(2) ? "nm" + sep + "A" + sep + "B\r\n" : QByteArray();
            double x = 300 + rng.bounded(200);
            const double step = (1 + rng.bounded(4)) * (rng.bounded(4) == 0 ? -1 : 1);
            const int rows = 2 + rng.bounded(30);
            for (int r = 0; r < rows; ++r) {
                QByteArray line = QByteArray::number(x, 'f', 1);
                // A word among two values or more, the others numbers; else values or missing ones.
                const bool word = values >= 2 && rng.bounded(12) == 0;
                for (int v = 0; v < values; ++v) {
                    QByteArray cell = QByteArray::number(rng.bounded(10000) / 1000.0, 'f', 3);
                    if (word && v == 0)
                        cell = words[rng.bounded(static_cast<int>(std::size(words)))];
                    else if (!word && rng.bounded(12) == 0)
                        cell = missing[rng.bounded(static_cast<int>(std::size(missing)))];
                    line += sep + cell;
                }
                bytes += line + "\r\n";
                // A line between rows once two rows have set the way x steps.
                if (r >= 1 && r + 1 < rows && rng.bounded(15) == 0)
                    bytes += QByteArray(between[rng.bounded(static_cast<int>(std::size(between)))]) + "\r\n";
                x += step;
            }
            if (rng.bounded(2)) bytes += "0" + sep + "0\r\ncomment\r\n";
        }
        bool parameterFailed = false;
        const TableReading r = ReadTableFile(bytes, MaxEditingSpectrum + 1, parameterFailed);
        ASSERT_TRUE(lqtest::EveryNumberPlacedOrSaid(bytes, r)) << round;
    }
}
