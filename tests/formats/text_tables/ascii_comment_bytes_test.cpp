// The comment lines of a text table keep each byte of the file as code page 932 text keeps it.

#include <gtest/gtest.h>

#include "ascii_reader_support.h"
#include "base/text/cp932.h"
#include "high_byte_texts.h"

#include <utility>

using namespace lq;
using lqtest::AsciiReaderTest;

// Every byte from 80 to FF, and a comment in a Western code page (an accent before a letter, one
// before a blank), come back as cp932::Decode reads them: a lone lead byte as a character of its
// own, the bytes that are no character as the characters that name them, none lost.
TEST_F(AsciiReaderTest, TheCommentLinesKeepEachByteOfTheFile) {
    for (const QByteArray& text : lqtest::HighByteTexts(32)) {
        SCOPED_TRACE(text.toHex(' ').toStdString());
        // Inside the line, and at its start.
        for (const auto& [first, second] : {std::pair("first " + text, "second " + text + " and more"),
                                            std::pair(text + " first", text + " second")}) {
            SetUp();
            const QByteArray table = "400 1 2\r\n410 3 4\r\n0 0 0\r\n";
            ASSERT_EQ(ReadDataAsciiMulti(Write(table + first + "\r\n" + second + "\r\n")), 0);
            ExpectSpectra({{{400, 1}, {410, 3}}, {{400, 2}, {410, 4}}});
            EXPECT_EQ(Entry(0).Comment, cp932::Decode(first));
            EXPECT_EQ(Entry(1).Comment, cp932::Decode(second));
        }
    }
}
