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

#include "ascii_reader_support.h"
#include "core/state.h"
#include "formats/reading/reader_contract.h"
#include "formats/reading/state.h"
#include "formats/text_tables/ascii_reader.h"

using namespace lq;

namespace {

using AsciiTableLimits = lqtest::AsciiReaderTest;

// The bytes of address space this process holds now.
rlim_t AddressSpace() {
    long pages = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld", &pages) != 1) pages = 0;
        std::fclose(f);
    }
    return static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE));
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

// Three rows of 100,001 cells over 10^6 rows of two (about 11 MB): read within four times the file's size
// plus the spectrum it gives (10^6 points), under an address space bounded to that.
TEST_F(AsciiTableLimits, AHostileShapeIsReadWithinFourTimesTheFile) {
    const QByteArray wide = "1" + QByteArray(" 2").repeated(100000) + "\n";
    QByteArray text = wide + wide + wide;
    text.reserve(text.size() + 1000000 * 12);
    for (int i = 0; i < 1000000; ++i) text += QByteArray::number(3 + i) + " 4\n";
    const QString path = Write(text);
    const auto budget = static_cast<rlim_t>(4 * text.size() + int64_t{1000003} * 12);
    EXPECT_EXIT(
        {
            rlimit limit{};
            getrlimit(RLIMIT_AS, &limit);
            limit.rlim_cur = AddressSpace() + budget;
            setrlimit(RLIMIT_AS, &limit);
            const bool read = ReadDataAsciiMulti(path) == 0 && MultiReadCount == 1 &&
                              MultiReadSpectra[0].PointCount == 1000003;
            std::_Exit(read ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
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

// Tables of very wide rows, read cell by cell: a few rows of 100,000 cells over 10^6 rows of two
// (the cells whose mark the rows under them tell, "1.000" over whole numbers below 1000: thousands
// grouped; the spectra the slots take of wide rows at the top and the bottom), and two rows of
// 10^6 cells. Each read runs in a child process that bounds its own processor time far above a
// read of about ten megabytes, so that a walk of every column over every row or over every other
// column (10^11 steps) fails there instead of holding up the tests.
TEST_F(AsciiTableLimits, WideRowsAreWalkedCellByCell) {
    const struct {
        const char* what;
        QByteArray top;     // the rows before the short ones
        int shortRows;      // rows of two after them: "3<separator>7", "4<separator>7" ...
        QByteArray bottom;  // the row after those
        QString status;
        int spectra;
    } cases[] = {
        {"marks told by the short rows", "1\t" + QByteArray("1.000\t").repeated(99998) + "1.000\n", 1000000,
         "", QStringLiteral("最後の行より右の列の値99998個は読み込みませんでした"), 1},
        {"wide rows at the top and the bottom",
         "1" + QByteArray(",2.5").repeated(99999) + "\n2" + QByteArray(",2.5").repeated(99999) + "\n", 1000000,
         "1000003" + QByteArray(",2.5").repeated(99999) + "\n",
         QStringLiteral("スペクトル99999個のうち%1個を読み込みました").arg(MaxEditingSpectrum + 1),
         MaxEditingSpectrum + 1},
        {"two rows of 10^6 cells",
         "1" + QByteArray(",2.5").repeated(999999) + "\n2" + QByteArray(",2.5").repeated(999999) + "\n", 0, "",
         QStringLiteral("スペクトル999999個のうち%1個を読み込みました").arg(MaxEditingSpectrum + 1),
         MaxEditingSpectrum + 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray row = c.top.contains('\t') ? "\t7\n" : ",7\n";
        QByteArray text = c.top;
        text.reserve(text.size() + c.shortRows * 12 + c.bottom.size());
        for (int i = 0; i < c.shortRows; ++i) text += QByteArray::number(3 + i) + row;
        text += c.bottom;
        const QString path = Write(text);
        EXPECT_EXIT(
            {
                rlimit limit{};
                getrlimit(RLIMIT_CPU, &limit);
                limit.rlim_cur = 30;
                setrlimit(RLIMIT_CPU, &limit);
                const bool read = ReadDataAsciiMulti(path) == 0 && MultiReadCount == c.spectra &&
                                  StatusText() == c.status;
                std::_Exit(read ? 0 : 1);
            },
            testing::ExitedWithCode(0), "");
    }
}
