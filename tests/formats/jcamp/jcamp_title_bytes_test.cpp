// The title of a JCAMP-DX file keeps each byte of the file as code page 932 text keeps it.

#include <gtest/gtest.h>

#include <vector>

#include "base/text/cp932.h"
#include "core/spectrum.h"
#include "formats/jcamp/jcamp_reader.h"
#include "high_byte_texts.h"
#include "jcamp_test_support.h"

using namespace lq;

using lqtest::JcampReaderTest;

// The title keeps each byte of the file as code page 932 text keeps it: every byte from 80 to FF,
// and a title in a Western code page, come back as cp932::Decode reads them (in upper case, as
// every label's value), none lost and none turned into U+FFFD.
TEST_F(JcampReaderTest, TheTitleKeepsEachByteOfTheFile) {
    for (const QByteArray& title : lqtest::HighByteTexts(32)) {
        SCOPED_TRACE(title.toHex(' ').toStdString());
        const QString path =
            Write("##TITLE= " + title +
                  "\r\n##JCAMP-DX= 4.24\r\n##DATA TYPE= UV/VIS SPECTRUM\r\n"
                  "##XUNITS= NANOMETERS\r\n##YUNITS= ABSORBANCE\r\n##FIRSTX= 200\r\n##LASTX= 201\r\n"
                  "##DELTAX= 1\r\n##NPOINTS= 2\r\n##XYDATA= (X++(Y..Y))\r\n200 0.1 0.2\r\n##END=\r\n");
        SpectrumRecord r;
        ASSERT_EQ(ReadDataJCAMP(path, r), 0);
        EXPECT_EQ(r.Comment, lq::cp932::Decode(title).toUpper());
        EXPECT_FALSE(r.Comment.contains(QChar(0xFFFD)));
        if (title.contains("\xE0 ")) {
            EXPECT_TRUE(r.Comment.contains(QChar(0xF7E0)));
        }
    }
}
