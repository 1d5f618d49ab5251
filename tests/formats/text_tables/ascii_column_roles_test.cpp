// The role each column of a table plays: a second x column beside the first (wavenumbers beside
// wavelengths) is an axis, said; x columns of titled and untitled x,y pairs, also with empty spacer
// columns between them; a column that counts the rows under a title of its own; titles in code
// page 1252. Each table is made from the values it is read back as.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "ascii_reader_support.h"
#include "core/state.h"
#include "formats/reading/state.h"
#include "formats/text_tables/ascii_reader.h"

using namespace lq;
using lqtest::Points;
using lqtest::TableCase;

namespace {

using AsciiColumnRoles = lqtest::AsciiReaderTest;

// Rows from 400 nm in steps of 2 nm: x, then each column's text of row i, and the points of the
// spectra the columns of `spectra` (indexes into the columns) hold.
struct Made {
    QByteArray file;
    std::vector<Points> spectra;
};

Made Rows(const QByteArray& header, const char* sep, int rows,
          const std::vector<std::function<double(double, int)>>& columns, const std::vector<int>& spectra,
          int decimals = 4) {
    Made m{header, std::vector<Points>(spectra.size())};
    for (int i = 0; i < rows; ++i) {
        const double x = 400 + 2 * i;
        QByteArray line = QByteArray::number(x, 'f', 1);
        for (size_t c = 0; c < columns.size(); ++c) {
            const QByteArray text = QByteArray::number(columns[c](x, i), 'f', decimals);
            line += sep + text;
            for (size_t s = 0; s < spectra.size(); ++s)
                if (spectra[s] == static_cast<int>(c))
                    m.spectra[s].push_back({static_cast<float>(x), text.toFloat()});
        }
        m.file += line + "\r\n";
    }
    return m;
}

}  // namespace

// A column that is a function of x (10^7 / x, or titled as an x quantity and running one way with
// x) is a second axis, said, not a spectrum; a y column that rises with x under a title of its own
// stays a spectrum.
TEST_F(AsciiColumnRoles, SecondXColumnBesideTheFirst) {
    const auto wavenumbers = [](double x, int) { return 1e7 / x; };
    const auto intensity = [](double x, int i) { return std::fmod(x * 7.3, 11.0) + i % 3; };
    const auto rising = [](double x, int) { return x / 1000; };
    const Made titled = Rows("Wavelength [nm]\tWavenumbers [1/cm]\tIntensity\r\n", "\t", 60,
                             {wavenumbers, intensity}, {1}, 2);
    const Made series = Rows("Wavelength [nm]\tWavenumbers [1/cm]\tS1\tS2\tS3\r\n", "\t", 40,
                             {wavenumbers, intensity, rising, intensity}, {1, 2, 3}, 2);
    const Made untitled = Rows("", ",", 30, {wavenumbers, intensity}, {1}, 3);
    const Made energy = Rows("nm,Energy (eV),Abs\r\n", ",", 30,
                             {[](double x, int) { return 1239.84 / x; }, intensity}, {1}, 5);
    const Made absorbance = Rows("nm,Abs,Ref\r\n", ",", 30, {rising, intensity}, {0, 1});
    const QString said = QStringLiteral("2列目は2つ目の横軸のため読み込みませんでした");
    ExpectReads(std::vector<TableCase>{
        {"wavenumbers beside wavelengths", titled.file, titled.spectra, said},
        {"a series of spectra beside both axes", series.file, series.spectra, said},
        {"untitled wavenumbers", untitled.file, untitled.spectra, said},
        {"a column that rises with x under a title of its own", absorbance.file, absorbance.spectra},
    });
    // An energy axis is no length: the title names no x quantity the reader knows, so it stays a
    // column of its own (read, not lost).
    SetUp();
    ASSERT_EQ(ReadDataAsciiMulti(Write(energy.file)), 0);
    EXPECT_EQ(MultiReadCount, 2);
}

// x,y pairs: titled "X" before each y title (global-analysis exports), and untitled with an empty
// spacer column between the pairs; each pair one spectrum over its own x.
TEST_F(AsciiColumnRoles, PairsTitledAndWithSpacers) {
    QByteArray das = "XDAS1 DAS1 XDAS2 DAS2 XDAS3 DAS3\r\n";
    std::vector<Points> pairs(3);
    for (int i = 0; i < 12; ++i) {
        QByteArray line;
        for (int k = 0; k < 3; ++k) {
            // Each pair on its own x: the second and third at uneven times.
            const double x = k == 0 ? 400 + 5 * i : k == 1 ? 1 + i * i * 0.5 : 2 + i * 3.25;
            const double y = 0.1 * (k + 1) + std::fmod(i * 0.37, 0.2);
            const QByteArray xs = QByteArray::number(x, 'f', 2);
            const QByteArray ys = QByteArray::number(y, 'f', 4);
            line += (k > 0 ? " " : "") + xs + " " + ys;
            pairs[static_cast<size_t>(k)].push_back({xs.toFloat(), ys.toFloat()});
        }
        das += line + "\r\n";
    }
    ExpectReads(std::vector<TableCase>{
        {"\"X\" before each y title", das, pairs, {}, {"DAS1", "DAS2", "DAS3"}},
    });
    // Untitled pairs are found where each pair's x steps along a grid of its own: the first pair's.
    QByteArray grids;
    std::vector<Points> gridPairs(3);
    for (int i = 0; i < 12; ++i) {
        QByteArray line;
        for (int k = 0; k < 3; ++k) {
            const double x = 400 + 10 * k + 2 * i;
            const double y = 0.1 * (k + 1) + std::fmod(i * 0.37, 0.2);
            line += (k > 0 ? ",," : "") + QByteArray::number(x) + "," + QByteArray::number(y, 'f', 4);
            gridPairs[static_cast<size_t>(k)].push_back(
                {static_cast<float>(x), QByteArray::number(y, 'f', 4).toFloat()});
        }
        grids += line + "\r\n";
    }
    ExpectReads(std::vector<TableCase>{{"untitled pairs with spacer columns", grids, gridPairs}});
}

// A column that counts the rows keeps that role under a title of its own ("TimeStamp"), beside a
// titled x column; a title that names time as a word of its own marks x.
TEST_F(AsciiColumnRoles, IndexColumnUnderATitle) {
    QByteArray file = "TimeStamp\tWavelength\tS1\tS2\r\n";
    std::vector<Points> spectra(2);
    for (int i = 0; i < 20; ++i) {
        const double x = 250 + 0.5 * i;
        file += QByteArray::number(i + 1) + "\t" + QByteArray::number(x, 'f', 1) + "\t" +
                QByteArray::number(i % 5) + "\t" + QByteArray::number(10 + i % 7) + "\r\n";
        spectra[0].push_back({static_cast<float>(x), static_cast<float>(i % 5)});
        spectra[1].push_back({static_cast<float>(x), static_cast<float>(10 + i % 7)});
    }
    ExpectReads(std::vector<TableCase>{
        {"TimeStamp over the row numbers",
         file,
         spectra,
         QStringLiteral("1列目は行番号のため読み込みませんでした"),
         {"S1", "S2"}},
    });
}

// Titles written in code page 1252 keep their characters: "µ" names a sample, "²" in a unit
// marks no x column.
TEST_F(AsciiColumnRoles, TitlesInCodePage1252) {
    const Made micro =
        Rows("nm;10 \xB5M;20 \xB5M\r\n", ";", 10,
             {[](double, int i) { return 0.1 * i; }, [](double, int i) { return 0.2 * i + 1; }}, {0, 1});
    const Made irradiance = Rows(
        "Wavelength [nm]\tIrradiance 1 [\xB5Watt/cm\xB2/nm]\tIrradiance 2 [\xB5Watt/cm\xB2/nm]\r\n", "\t", 10,
        {[](double, int i) { return 0.1 * (i % 4); }, [](double, int i) { return 0.3 * (i % 3); }}, {0, 1});
    ExpectReads(std::vector<TableCase>{
        {"micromolar samples",
         micro.file,
         micro.spectra,
         {},
         {QStringLiteral("10 µM"), QStringLiteral("20 µM")}},
        {"irradiance per nm",
         irradiance.file,
         irradiance.spectra,
         {},
         {QStringLiteral("Irradiance 1 [µWatt/cm²/nm]"), QStringLiteral("Irradiance 2 [µWatt/cm²/nm]")}},
    });
}

// A title that writes an x unit other than the read options' reads x in the title's unit, in any
// of the encodings a title may be written in, and says so; a title in the options' unit, or one
// that writes none, changes nothing.
TEST_F(AsciiColumnRoles, XInTheUnitItsTitleWrites) {
    const QByteArray microRows = "0.400,0.1\r\n0.450,0.2\r\n0.500,0.3\r\n";
    const std::vector<Points> micro = {{{400, 0.1f}, {450, 0.2f}, {500, 0.3f}}};
    const std::vector<Points> raman = {{{static_cast<float>(1e7 / 1000.0), 3},
                                        {static_cast<float>(1e7 / 500.0), 2},
                                        {static_cast<float>(1e7 / 200.0), 1}}};
    ExpectReads(std::vector<TableCase>{
        {"µm in UTF-8", "Wavelength (\xC2\xB5m),Abs\r\n" + microRows, micro,
         QStringLiteral("1列目の横軸は見出しの単位（µm）で読みました")},
        {"µm in code page 1252", "Wavelength (\xB5m),Abs\r\n" + microRows, micro,
         QStringLiteral("1列目の横軸は見出しの単位（µm）で読みました")},
        {"ångström", "Wavelength (\xC3\x85),Abs\r\n4000,0.1\r\n4500,0.2\r\n5000,0.3\r\n", micro,
         QStringLiteral("1列目の横軸は見出しの単位（Å）で読みました")},
        {"a Raman shift under nm", "Raman shift (cm-1)\tIntensity\r\n200\t1\r\n500\t2\r\n1000\t3\r\n", raman,
         QStringLiteral("1列目の横軸は見出しの単位（cm-1）で読みました")},
        {"nm under nm", "Wavelength (nm),Abs\r\n400,0.1\r\n450,0.2\r\n500,0.3\r\n", micro},
        {"no unit", "Wavelength,Abs\r\n400,0.1\r\n450,0.2\r\n500,0.3\r\n", micro},
    });
}

// A matrix with one delay or excitation per row runs across its rows: each row one spectrum over
// the wavelengths that name the columns, named by its first cell, and said. The corner says so
// ("Time in ps", "Ex/Em"), or under a corner of no word the first column's times (from below 0, at
// uneven steps) beside an even grid of wavelengths; an excitation-emission export whose first
// column is the even grid of emission wavelengths runs down its columns, as before.
TEST_F(AsciiColumnRoles, MatrixOrientation) {
    const std::vector<double> delays = {-1, -0.5, 0, 0.5, 1, 2, 5, 10, 50};
    const std::vector<int> wavelengths = {400, 402, 404, 406, 408, 410};
    auto value = [](size_t r, size_t c) { return static_cast<float>(r) + static_cast<float>(c) / 100; };
    auto matrix = [&](const QByteArray& corner, const char* sep, const std::vector<double>& rowsOf) {
        QByteArray file = corner;
        for (int w : wavelengths) file += sep + QByteArray::number(w);
        file += "\r\n";
        for (size_t r = 0; r < rowsOf.size(); ++r) {
            file += QByteArray::number(rowsOf[r]);
            for (size_t c = 0; c < wavelengths.size(); ++c) file += sep + QByteArray::number(value(r, c));
            file += "\r\n";
        }
        return file;
    };
    auto acrossRows = [&](const std::vector<double>& rowsOf) {
        std::vector<Points> spectra;
        for (size_t r = 0; r < rowsOf.size(); ++r) {
            Points p;
            for (size_t c = 0; c < wavelengths.size(); ++c)
                p.push_back({static_cast<float>(wavelengths[c]), value(r, c)});
            spectra.push_back(p);
        }
        return spectra;
    };
    auto downColumns = [&](const std::vector<double>& rowsOf) {
        std::vector<Points> spectra(wavelengths.size());
        for (size_t c = 0; c < wavelengths.size(); ++c)
            for (size_t r = 0; r < rowsOf.size(); ++r)
                spectra[c].push_back({static_cast<float>(rowsOf[r]), value(r, c)});
        return spectra;
    };
    const QString said =
        QStringLiteral("1行目の数値を横軸、1列目の数値を名前として、行ごとのスペクトルとして読みました");
    // Both the first row and the first column even grids above 0 under an empty or 0 corner: read
    // down the columns, and said.
    const QString either = QStringLiteral(
        "1行目と1列目のどちらも横軸になりうるため、1列目を横軸、1行目の数値を名前として、列ごとのスペクトルと"
        "して"
        "読みました");
    const std::vector<double> positive = {0.5, 1, 2, 5, 10, 50};
    const std::vector<double> excitations = {250, 260, 270, 280};
    const std::vector<double> emission = {300, 301, 302, 303, 304};
    ExpectReads(std::vector<TableCase>{
        {"a corner that names the delays",
         matrix("Time in ps", ",", positive),
         acrossRows(positive),
         said,
         {"0.5", "1", "2"}},
        {"an excitation per row", matrix("Ex/Em", "\t", excitations), acrossRows(excitations), said, {"250"}},
        {"an excitation-emission export down its columns, the choice said",
         matrix("", ",", emission),
         downColumns(emission),
         either,
         {"400", "402"}},
        {"the same under a \"0\" corner",
         matrix("0", "\t", emission),
         downColumns(emission),
         either,
         {"400"}},
        {"a corner that names the wavelengths down the rows",
         matrix("Wavelength", ";", emission),
         downColumns(emission),
         {},
         {"400"}},
    });
    // Matrices that tell their way, or ordinary tables under a row of numbers: nothing said.
    const std::vector<double> lines = {300, 301, 305, 320, 321};  // uneven x down the rows
    const std::vector<double> two = {300, 301};
    ExpectReads(std::vector<TableCase>{
        {"x down the rows at uneven steps", matrix("", ",", lines), downColumns(lines)},
        {"two rows only", matrix("", ",", two), downColumns(two)},
    });
    // A separator at the end of every row closes no column of the matrix.
    ExpectReads(std::vector<TableCase>{
        {"delays per row, each row ending in a separator",
         matrix("Time in ps", ",", positive).replace("\r\n", ",\r\n"), acrossRows(positive), said},
        {"an excitation-emission export, each row ending in a separator",
         ";400;402;404;\r\n300;1;2;3;\r\n301;4;5;6;\r\n302;7;8;9;\r\n",
         {{{300, 1}, {301, 4}, {302, 7}}, {{300, 2}, {301, 5}, {302, 8}}, {{300, 3}, {301, 6}, {302, 9}}},
         either},
    });
    {
        SCOPED_TRACE("names that count the columns");
        SetUp();
        ASSERT_EQ(ReadDataAsciiMulti(Write("0,1,2,3\r\n300,1,2,3\r\n301,4,5,6\r\n302,7,8,9\r\n")), 0);
        EXPECT_EQ(MultiReadCount, 3);
        EXPECT_EQ(StatusText(), QString());
    }
    // Delays from below 0: the rows at or below 0 are spectra too, each over the wavelengths.
    SetUp();
    ASSERT_EQ(ReadDataAsciiMulti(Write(matrix("", "\t", delays))), 0);
    EXPECT_EQ(MultiReadCount, static_cast<int32_t>(delays.size()));
    EXPECT_EQ(Entry(0).Comment, "-1");
    EXPECT_EQ(StatusText(), said);
}

// A column that counts the rows holds no x beside a list of lines at uneven steps, and no y after
// the spectra under a title that names a count (point numbers); a column of x that itself counts
// the rows stays x, and a last column that does not count from 0 or 1 stays a spectrum.
TEST_F(AsciiColumnRoles, RowCountersBesideAndAfterTheData) {
    const Points lamp = {{254, 0.5f}, {365, 0.8f}, {404.7f, 0.3f}, {435.8f, 0.9f}, {546.1f, 1}};
    QByteArray lampFile;
    for (size_t i = 0; i < lamp.size(); ++i)
        lampFile += QByteArray::number(i + 1) + "," + QByteArray::number(lamp[i].first) + "," +
                    QByteArray::number(lamp[i].second) + "\r\n";
    ExpectReads(std::vector<TableCase>{
        {"lamp lines after their numbers",
         lampFile,
         {lamp},
         QStringLiteral("1列目は行番号のため読み込みませんでした")},
        {"point numbers after the data",
         "nm,Abs,Point\r\n400,0.1,1\r\n410,0.2,2\r\n420,0.3,3\r\n430,0.4,4\r\n",
         {{{400, 0.1f}, {410, 0.2f}, {420, 0.3f}, {430, 0.4f}}},
         QStringLiteral("3列目は行番号のため読み込みませんでした")},
        {"pixels that count the rows, and a count after them",
         "1,0.1,1\r\n2,0.5,2\r\n3,0.2,3\r\n4,0.4,4\r\n",
         {{{1, 0.1f}, {2, 0.5f}, {3, 0.2f}, {4, 0.4f}}, {{1, 1}, {2, 2}, {3, 3}, {4, 4}}}},
        {"a last column that counts from 5",
         "400,0.1,5\r\n410,0.2,6\r\n420,0.3,7\r\n",
         {{{400, 0.1f}, {410, 0.2f}, {420, 0.3f}}, {{400, 5}, {410, 6}, {420, 7}}}},
    });
}
