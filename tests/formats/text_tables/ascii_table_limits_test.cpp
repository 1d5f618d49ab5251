// What an ASCII table may cost: a table of more rows than a spectrum holds is refused with the
// limit said, before the rest of a large file is read; a table of a hostile shape (a few very wide
// rows over many short ones) is read within four times the file's size plus the spectra it gives.
// The memory tests run in a child process that bounds its own address space or watches its own
// resident pages, so that a reader that overspends fails there and takes nothing else down.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include "ascii_reader_support.h"
#include "core/state.h"
#include "formats/reading/reader_contract.h"
#include "formats/reading/state.h"
#include "formats/text_tables/ascii_reader.h"

using namespace lq;

namespace {

using AsciiTableLimits = lqtest::AsciiReaderTest;

// The bytes of address space and of resident memory this process holds now.
struct Memory {
    int64_t addressSpace = 0;
    int64_t resident = 0;
};
Memory MemoryNow() {
    long size = 0;
    long resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &size, &resident) != 2) size = resident = 0;
        std::fclose(f);
    }
    const int64_t page = sysconf(_SC_PAGESIZE);
    return {size * page, resident * page};
}

// The most resident memory this process has held, in bytes.
int64_t PeakResident() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return int64_t{u.ru_maxrss} * 1024;
}

const QString kRowLimitText = QStringLiteral("表の行数が上限の4194304行を超えるため読み込めません");

}  // namespace

// A table of one row more than a spectrum holds is refused, and the status line says the limit.
TEST_F(AsciiTableLimits, MoreRowsThanASpectrumHoldsAreRefusedWithTheLimit) {
    QByteArray many;
    many.reserve((kMostTextPoints + 1) * 4 + 16);
    for (int64_t i = 0; i <= kMostTextPoints; ++i) many += "1 2\n";
    EXPECT_EQ(ReadDataAsciiMulti(Write(many)), -1);
    EXPECT_EQ(MultiReadCount, 0);
    EXPECT_EQ(StatusText(), kRowLimitText);
    EXPECT_TRUE(BoxCaptions().isEmpty());
}

// A file of a gigabyte whose table passes the limit early is refused once the limit is passed: its
// bytes after that are never read (the file's end is a hole that holds no data on the disk).
TEST_F(AsciiTableLimits, ALargeFileIsNotReadWholeFirst) {
    QByteArray many;
    many.reserve((kMostTextPoints + 1) * 4 + 16);
    for (int64_t i = 0; i <= kMostTextPoints; ++i) many += "1 2\n";
    const QString path = Write(many);
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.resize(int64_t{1} << 30));
    }
    EXPECT_EXIT(
        {
            const int64_t before = PeakResident();
            const bool refused = ReadDataAsciiMulti(path) == -1 && StatusText() == kRowLimitText;
            std::_Exit(refused && PeakResident() - before < (int64_t{256} << 20) ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

// Tables of hostile shapes of about 10 MB, each read within four times the file's size plus the
// spectrum it gives of resident memory: three rows of 100,001 cells over 10^6 rows of two, and four
// rows of two long numbers over 10^6 short rows of two (room for the rest of the file made from
// the first rows' length and cells). Room reserved ahead and never touched counts in the address
// space but not there, so the address space is bounded only four times as far: a reader that asks
// for gigabytes fails cleanly in the child.
TEST_F(AsciiTableLimits, AHostileShapeIsReadWithinFourTimesTheFile) {
    const QByteArray wide = "1" + QByteArray(" 2").repeated(100000) + "\n";
    QByteArray longNumbers;
    for (int i = 1; i <= 4; ++i)
        longNumbers +=
            QByteArray::number(i) + ".000000000000000000000000000000, 0.500000000000000000000000000\n";
    const struct {
        const char* name;
        QByteArray top;
        const char* between;
        int firstX;  // of the short rows
        int64_t points;
    } shapes[] = {
        {"wide rows", wide + wide + wide, " ", 3, 1000003},
        {"long numbers", longNumbers, ",", 5, 1000004},
    };
    for (const auto& shape : shapes) {
        SCOPED_TRACE(shape.name);
        QByteArray text = shape.top;
        text.reserve(text.size() + 1000000 * 12);
        for (int i = 0; i < 1000000; ++i)
            text += QByteArray::number(shape.firstX + i) + shape.between + "4\n";
        const QString path = Write(text);
        const int64_t budget = 4 * text.size() + shape.points * 12;
        const int64_t points = shape.points;
        EXPECT_EXIT(
            {
                const Memory before = MemoryNow();
                rlimit limit{};
                getrlimit(RLIMIT_AS, &limit);
                limit.rlim_cur = static_cast<rlim_t>(before.addressSpace + 4 * budget);
                setrlimit(RLIMIT_AS, &limit);
                const bool read = ReadDataAsciiMulti(path) == 0 && MultiReadCount == 1 &&
                                  MultiReadSpectra[0].PointCount == points;
                std::_Exit(read && PeakResident() - before.resident <= budget ? 0 : 1);
            },
            testing::ExitedWithCode(0), "");
    }
}

// Titles of 2,000 x,y pairs over a full row at the top and the bottom and 40,000 rows of one pair
// between: a table whose rows hold few of the columns its titles mark, refused with the reason
// rather than walked column by column over every row.
TEST_F(AsciiTableLimits, PairsOverRowsOfVeryDifferentLengthsAreRefusedWithTheReason) {
    QByteArray titles;
    QByteArray full = "1";
    for (int k = 0; k < 2000; ++k) {
        titles += (k > 0 ? "," : "") + QByteArray("Wavelength,S") + QByteArray::number(k);
        if (k > 0) full += ",1";
        full += ",2";
    }
    QByteArray text = titles + "\n" + full + "\n";
    for (int i = 0; i < 40000; ++i) text += QByteArray::number(2 + i) + ",5\n";
    text += full.replace("1,", "40009,") + "\n";
    EXPECT_EQ(ReadDataAsciiMulti(Write(text)), -1);
    EXPECT_EQ(StatusText(), QStringLiteral("行の長さが大きく異なる表のため読み込めません"));
}

// Tables of hostile shapes, read in time that grows with the file: a few rows of 100,000 cells
// over 10^6 rows of two (the cells whose mark the rows under them tell, "1.000" over whole numbers
// below 1000: thousands grouped; the spectra the slots take of wide rows at the top and the
// bottom), two rows of 10^6 cells, and 4 × 10^5 rows of one each between header lines (each its own
// run, none of them the table but the first). Each read runs in a child process that bounds its
// own processor time far above a read of about ten megabytes, so that a walk of every column over
// every row or every other column, or room made for the rest of the file at every run (10^11
// steps or bytes), fails there instead of holding up the tests.
TEST_F(AsciiTableLimits, HostileShapesAreReadInTimeThatGrowsWithTheFile) {
    // A wide row: x, then `cells` - 1 times `cell`.
    const auto wide = [](const char* x, const char* cell, int cells) {
        return x + QByteArray(cell).repeated(cells - 1) + "\n";
    };
    // `rows` rows of two from x = 3: "3<row>", "4<row>" ...
    const auto rowsOfTwo = [](const char* row, int rows) {
        QByteArray text;
        text.reserve(rows * 12);
        for (int i = 0; i < rows; ++i) text += QByteArray::number(3 + i) + row;
        return text;
    };
    // The spectra a table gives beyond the most it gives, said from the first left out.
    const auto beyond = [](int inTable) {
        return QStringLiteral(
                   "%1番目から後のスペクトル%2個は、一度に読める%3個を超えるため読み込みませんでした")
            .arg(kMostTableSpectra + 1)
            .arg(inTable - kMostTableSpectra)
            .arg(kMostTableSpectra);
    };
    const struct {
        const char* what;
        std::function<QByteArray()> text;
        QString status;
        int spectra;
    } cases[] = {
        {"marks told by the short rows",
         [&] { return wide("1", "\t1.000", 100000) + rowsOfTwo("\t7\n", 1000000); },
         QStringLiteral("最後の行より右の列の値99998個は読み込みませんでした"), 1},
        {"wide rows at the top and the bottom",
         [&] {
             return wide("1", ",2.5", 100000) + wide("2", ",2.5", 100000) + rowsOfTwo(",7\n", 1000000) +
                    wide("1000003", ",2.5", 100000);
         },
         beyond(99999), kMostTableSpectra},
        {"two rows of 10^6 cells", [&] { return wide("1", ",2.5", 1000000) + wide("2", ",2.5", 1000000); },
         beyond(999999), kMostTableSpectra},
        {"rows of one between header lines",
         [] { return QByteArray("dark measurements taken\n1 2\n").repeated(400000); },
         QStringLiteral("4行目からの表は読み込みませんでした"), 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = Write(c.text());
        EXPECT_EXIT(
            {
                rlimit limit{};
                getrlimit(RLIMIT_CPU, &limit);
                limit.rlim_cur = 30;
                setrlimit(RLIMIT_CPU, &limit);
                const bool read = ReadDataAsciiMulti(path) == 0 && MultiReadCount == c.spectra &&
                                  StatusText() == c.status;
                if (!read) std::fprintf(stderr, "%d: %s\n", MultiReadCount, qPrintable(StatusText()));
                std::_Exit(read ? 0 : 1);
            },
            testing::ExitedWithCode(0), "");
    }
}

// A table of one x column over many y columns, large enough that its spectra are made a block of
// columns at a time while its cells are used up, and one of as many rows but too few columns for
// that: every point where the table writes it, and the values of the row without an x and of the
// rows at or below 0 said, counted from the generator. Empty cells and missing values ("NaN") stand
// here and there; the first rows run from -1 through 0 into the rows above 0.
TEST_F(AsciiTableLimits, EveryPointOfATableOfManyColumnsIsPlacedOrSaid) {
    constexpr int kRows = 13400;
    constexpr int kWithoutX = 500;  // the row whose x is empty
    for (const int columns : {40, 80}) {
        SCOPED_TRACE(columns);
        SetUp();
        QByteArray text;
        std::vector<lqtest::Points> want(static_cast<size_t>(columns));
        int64_t withoutX = 0;
        int64_t low = 0;
        for (int r = 0; r < kRows; ++r) {
            const int x = r - 1;
            if (r != kWithoutX) text += QByteArray::number(x);
            for (int c = 0; c < columns; ++c) {
                text += ',';
                // The last column is written in every row, so that every row holds as many cells.
                const bool last = c + 1 == columns;
                if (!last && (r + c) % 97 == 0) continue;
                if (!last && (r + 2 * c) % 101 == 0) {
                    text += "NaN";
                    continue;
                }
                const float y = static_cast<float>((r * 7 + c * 13) % 1000) / 4;
                text += QByteArray::number(y, 'f', 2);
                if (r == kWithoutX)
                    ++withoutX;
                else if (x <= 0)
                    ++low;
                else
                    want[static_cast<size_t>(c)].push_back({static_cast<float>(x), y});
            }
            text += "\r\n";
        }
        ASSERT_EQ(ReadDataAsciiMulti(Write(text)), 0);
        EXPECT_EQ(StatusText(), QStringLiteral("横軸の値がない行の値%1個は読み込みませんでした。"
                                               "横軸が0 nm以下の%2点は波長にならないため読み込みませんでした")
                                    .arg(withoutX)
                                    .arg(low));
        ExpectSpectra(want);
    }
}
