// The JCAMP-DX reader reads its file's bytes where the system maps them, and a map ends at the end
// of the file's last page: tables of each form whose file ends there (its length a whole number of
// pages) read as the same tables whose file ends elsewhere, however the file's last line ends.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <string>

#include "core/state.h"
#include "formats/jcamp/jcamp_reader.h"
#include "jcamp_test_support.h"

using namespace lq;

namespace {

class JcampFileEndTest : public lqtest::JcampReaderTest {};

TEST_F(JcampFileEndTest, TablesWhoseFileEndsAtAPageEndReadAsAnyOther) {
    constexpr qsizetype kPage = 4096;
    const int n = 97;
    auto x = [](int i) { return QString::number(400 + i); };
    auto y = [](int i) { return static_cast<int64_t>(1000 + (i * 37) % 211 - (i % 5 == 0 ? 300 : 0)); };
    QStringList plain, compressed, pairs;
    for (int i = 0; i < n; i += 10) {
        QStringList fields = {x(i)};
        for (int k = i; k < std::min(n, i + 10); ++k) fields << QString::number(y(k));
        plain << fields.join(' ');
    }
    compressed = lqtest::DifDupLines(n, x, y, 9);
    for (int i = 0; i < n; ++i) pairs << x(i) + ", " + QString::number(y(i));
    const struct {
        const char* what;
        const char* form;
        QStringList table;
    } tables[] = {
        {"plain numbers", "(X++(Y..Y))", plain},
        {"DIF and DUP", "(X++(Y..Y))", compressed},
        {"pairs", "(XY..XY)", pairs},
    };
    const struct {
        const char* what;
        QByteArray tail;  // after the table's last line, its line end not included
    } ends[] = {
        {"##END", "\r\n##END=\r\n"}, {"line end", "\r\n"}, {"LF", "\n"}, {"no line end", ""},
        {"blanks", "   "},
    };
    for (const auto& t : tables) {
        for (const auto& e : ends) {
            SCOPED_TRACE(std::string(t.what) + ", " + e.what);
            const QByteArray body = "##DATA TYPE= UV/VIS SPECTRUM\r\n##XUNITS= NANOMETERS\r\n##DELTAX= 1\r\n"
                                    "##NPOINTS= 97\r\n##XYDATA= " +
                                    QByteArray(t.form) + "\r\n" + t.table.join("\r\n").toLatin1() + e.tail;
            // The title takes the blanks that move the file's end: to a page's end, and 100 bytes
            // before it.
            auto file = [&body](qsizetype length) {
                const QByteArray start = "##TITLE= test";
                const qsizetype blanks = length - start.size() - 2 - body.size();
                return start + QByteArray(blanks, ' ') + "\r\n" + body;
            };
            const qsizetype pages = (body.size() + 200) / kPage + 1;
            SpectrumRecord atPageEnd, elsewhere;
            ASSERT_EQ(file(pages * kPage).size() % kPage, 0);
            ASSERT_EQ(ReadDataJCAMP(Write(file(pages * kPage), "page.jdx"), atPageEnd), 0);
            ASSERT_EQ(ReadDataJCAMP(Write(file(pages * kPage - 100), "short.jdx"), elsewhere), 0);
            EXPECT_EQ(atPageEnd.PointCount, n);
            EXPECT_EQ(lqtest::PointBits(atPageEnd), lqtest::PointBits(elsewhere));
            EXPECT_FALSE(ErrorBoxShown());
        }
    }
}

}  // namespace
