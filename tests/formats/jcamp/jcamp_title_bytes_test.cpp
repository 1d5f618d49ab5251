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
