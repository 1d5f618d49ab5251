// The texts of a JCAMP-DX file's labels keep each byte of the file as code page 932 text keeps it.

#include <gtest/gtest.h>

#include <vector>

#include "base/text/cp932.h"
#include "core/spectrum.h"
#include "formats/jcamp/jcamp_reader.h"
#include "high_byte_texts.h"
#include "jcamp_test_support.h"

using namespace lq;

using lqtest::JcampReaderTest;

// The texts a file's labels give (its title, its date and time) keep each byte of the file as code
// page 932 text keeps it: every byte from 80 to FF, and a text in a Western code page, come back as
// cp932::Decode reads them (in upper case, as every label's value), none lost and none turned into
// U+FFFD: a lone lead byte as a character of its own, the bytes that are no character as the
// characters that name them.
TEST_F(JcampReaderTest, TheTitleAndTheDateKeepEachByteOfTheFile) {
    for (const QByteArray& text : lqtest::HighByteTexts(32)) {
        SCOPED_TRACE(text.toHex(' ').toStdString());
        const QString path = Write(
            "##TITLE= " + text + "\r\n##JCAMP-DX= 4.24\r\n##DATA TYPE= UV/VIS SPECTRUM\r\n##DATE= " + text +
            "\r\n##TIME= " + text +
            "\r\n##XUNITS= NANOMETERS\r\n##YUNITS= ABSORBANCE\r\n##FIRSTX= 200\r\n##LASTX= 201\r\n"
            "##DELTAX= 1\r\n##NPOINTS= 2\r\n##XYDATA= (X++(Y..Y))\r\n200 0.1 0.2\r\n##END=\r\n");
        SpectrumRecord r;
        ASSERT_EQ(ReadDataJCAMP(path, r), 0);
        const QString decoded = lq::cp932::Decode(text).toUpper();
        EXPECT_EQ(r.Comment, decoded);
        EXPECT_EQ(r.DateText, decoded + " " + decoded);
        for (const QString& got : {r.Comment, r.DateText}) {
            EXPECT_FALSE(got.contains(QChar(0xFFFD)));
            if (text.contains("\xE0 ")) {
                EXPECT_TRUE(got.contains(QChar(0xF7E0)));
            }
            if (text.contains("\x80")) {
                EXPECT_TRUE(got.contains(QChar(0x80)));
            }
        }
    }
}

// A byte from 80 to FF at the start of a table line, or inside its number, is kept: the line is
// refused, the status line naming the cell as the file writes it (the bytes as code page 932
// text), never read without it. With the decimal comma, and in the pair table, alike.
TEST_F(JcampReaderTest, ATableLineWithAByteFrom80OnIsRefusedNamingTheCell) {
    const QByteArray head =
        "##TITLE= t\r\n##JCAMP-DX= 4.24\r\n##DATA TYPE= UV/VIS SPECTRUM\r\n##DELTAX= 1\r\n##NPOINTS= 2\r\n";
    for (int b = 0x80; b <= 0xFF; ++b) {
        const QByteArray byte(1, static_cast<char>(b));
        const struct {
            QByteArray table;  // the table label and its line 7
            QByteArray cell;   // the cell the status line names
            const char* status;
        } cases[] = {
            {"##XYDATA= (X++(Y..Y))\r\n" + byte + "200 0.1 0.2", byte + "200", "7行目の1番目の値「%1」が数値ではありません"},
            {"##XYDATA= (X++(Y..Y))\r\n\t" + byte + " 200 0.1 0.2", byte, "7行目の1番目の値「%1」が数値ではありません"},
            {"##XYDATA= (X++(Y..Y))\r\n200 0.1 0" + byte + "2", "0" + byte + "2", "7行目の3番目の値「%1」が数値ではありません"},
            {"##XYDATA= (X++(Y..Y))\r\n200 -0.1-0" + byte + "2", "-0" + byte + "2", "7行目の3番目の値「%1」が数値ではありません"},
            {"##XYDATA= (XY..XY)\r\n" + byte + "200 0.1", byte + "200", "7行目の値「%1」が数値ではありません"},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE((byte + c.table).toHex(' ').toStdString());
            SetUp();
            SpectrumRecord r;
            EXPECT_EQ(ReadDataJCAMP(Write(head + c.table + "\r\n201 0.2\r\n##END=\r\n"), r), -1);
            EXPECT_EQ(StatusText(), QString::fromUtf8(c.status).arg(cp932::Decode(c.cell)));
        }
    }
}

// Bytes that are no character (80, A0, FD, FE, FF) before a label's "##": the label is read, and
// the status line says how many were passed over and where; before the title they stay at its
// front. Any other character before "##" makes the line no label (a title so is no JCAMP-DX file).
TEST_F(JcampReaderTest, BytesThatAreNoCharacterBeforeALabelAreSaid) {
    const QByteArray table = "##XYDATA= (X++(Y..Y))\r\n200 0.1 0.2\r\n";
    for (const char* bytes : {"\x80", "\xA0", "\xFD", "\xFE", "\xFF", "\xFF\x80", " \x80 "}) {
        const QByteArray junk(bytes);
        SCOPED_TRACE(junk.toHex(' ').toStdString());
        const auto count = static_cast<int>(junk.size() - junk.count(' '));  // every byte but the blanks
        SetUp();
        SpectrumRecord r;
        ASSERT_EQ(ReadDataJCAMP(Write(junk + "##TITLE= t\r\n##JCAMP-DX= 4.24\r\n" + junk + "##XUNITS= 1/CM\r\n" +
                                      junk + "##DELTAX= -1\r\n##NPOINTS= 2\r\n" + table + junk + "##END=\r\n"),
                                r),
                  0);
        EXPECT_EQ(r.Comment, cp932::Decode(junk).trimmed() + "T");
        ASSERT_EQ(r.PointCount, 2);
        EXPECT_FLOAT_EQ(r.Points[0].X, 1e7f / 200);  // XUNITS and DELTAX read
        EXPECT_FLOAT_EQ(r.Points[1].X, 1e7f / 199);
        EXPECT_EQ(StatusText(),
                  QStringLiteral("3行目ほか2行の行頭にある文字でないバイト%1個は読み飛ばしました").arg(3 * count));
    }
    // A character before "##": no label. The title's line is then no JCAMP-DX file; a DELTAX
    // line is no DELTAX, and the table of three values without it is refused.
    for (const char* bytes : {"\xB1", "\x82\xA0", "x"}) {
        SetUp();
        SpectrumRecord r;
        EXPECT_EQ(ReadDataJCAMP(Write(QByteArray(bytes) + "##TITLE= t\r\n##NPOINTS= 2\r\n" + table), r), -1);
        SetUp();
        EXPECT_EQ(ReadDataJCAMP(Write("##TITLE= t\r\n" + QByteArray(bytes) + "##DELTAX= 1\r\n##NPOINTS= 2\r\n" + table),
                                r),
                  -1);
    }
}
