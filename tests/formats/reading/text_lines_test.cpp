#include "formats/reading/text_lines.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "base/text/cp932.h"
#include "base/text/number_scan.h"
#include "base/text/number_text.h"
#include "bytes_before_guard.h"
#include "high_byte_texts.h"
#include "random_digit_fields.h"
#include "vector_widths.h"

using namespace lq;
using lqtest::RandomDigitField;

namespace {

// Every line ReadLineBinary gives for the bytes, up to and including the empty text at the end.
std::vector<QString> AllLines(const QByteArray& bytes) {
    LineFile f(bytes);
    std::vector<QString> lines;
    for (int guard = 0; guard < 1000; ++guard) {
        QString line;
        EXPECT_EQ(ReadLineBinary(line, f), 0);
        lines.push_back(line);
        if (line.isEmpty()) break;
    }
    return lines;
}

std::vector<QString> Lines(std::initializer_list<const char*> utf8) {
    std::vector<QString> v;
    for (const char* s : utf8) v.push_back(QString::fromUtf8(s));
    return v;
}

}  // namespace

TEST(ReadLineBinary, EveryLineEndAndBlankLines) {
    const struct {
        QByteArray bytes;
        std::vector<QString> lines;
    } cases[] = {
        {QByteArray("A\r\n\r\nB\r\n"), Lines({"A", "B", ""})},
        {QByteArray("A\nB\n"), Lines({"A", "B", ""})},
        {QByteArray("A\rB\rC"), Lines({"A", "B", "C", ""})},
        {QByteArray("A\r\nB"), Lines({"A", "B", ""})},
        {QByteArray("\t\t1\t2\r\n"), Lines({"1\t2", ""})},
        {QByteArray("x\0y", 3), Lines({"x", "y", ""})},
        {QByteArray(""), Lines({""})},
        {QByteArray("\r\n\n\r\t "), Lines({" ", ""})},
        // Shift-JIS: a double-byte character whole, at the start and inside the line.
        {QByteArray("\x82\xA0\x94\x67\x92\xB7 nm\r\n"), Lines({"あ波長 nm", ""})},
        // Half-width katakana are single bytes.
        {QByteArray("\xBD\xCD\xDF\n"), Lines({"ｽﾍﾟ", ""})},
        // 0x80 and 0xFD..0xFF are kept as the characters that name them, inside a line and at its
        // start: a line of them alone is a line.
        {QByteArray("a\x80" "b\xFF" "c\r\n\xFE\xFD\r\nd"), Lines({"a\u0080b\uF8F3c", "\uF8F2\uF8F1", "d", ""})},
        {QByteArray("\r\n\x80##TITLE= a\r\n\t\xFF" "400 1\r\n"), Lines({"\u0080##TITLE= a", "\uF8F3" "400 1", ""})},
        // A lead byte before a line end or at the end of the file is a character of its own, and
        // the line end stays one.
        {QByteArray("a\x82\r\nb\x82"), Lines({"a\uF782", "b\uF782", ""})},
        // A lead byte before a byte that is no trail byte: the byte after it is its own character.
        {QByteArray("\xE0 1\t\xE9" "2\r\n"), Lines({"\uF7E0 1\t\uF7E9" "2", ""})},
        // A trail byte that is ASCII (0x5C) belongs to its lead byte.
        {QByteArray("\x83\x5C\r\n"), Lines({"ソ", ""})},
    };
    for (const auto& c : cases) EXPECT_EQ(AllLines(c.bytes), c.lines) << c.bytes.toHex().constData();
}

// A line keeps each of its bytes as code page 932 text keeps it: every byte from 80 to FF, and a
// line of a Western code page (an accent before a letter, one before a blank), come back as
// cp932::Decode reads them, none lost and none turned into another.
TEST(ReadLineBinary, EveryByteOfALineIsKept) {
    for (const QByteArray& text : lqtest::HighByteTexts(16)) {
        SCOPED_TRACE(text.toHex(' ').toStdString());
        const QByteArray line = "x " + text + " y";
        EXPECT_EQ(AllLines(line + "\r\n" + line),
                  std::vector<QString>({cp932::Decode(line), cp932::Decode(line), ""}));
        // At the start of a line, after the line end and the control bytes before it.
        const QByteArray first = text + " y";
        EXPECT_EQ(AllLines(first + "\r\n\t" + first + "\r\n" + text),
                  std::vector<QString>({cp932::Decode(first), cp932::Decode(first), cp932::Decode(text), ""}));
    }
    // Each byte alone before a line.
    for (int b = 0x80; b <= 0xFF; ++b) {
        const QByteArray line = QByteArray(1, static_cast<char>(b)) + "##TITLE= a";
        SCOPED_TRACE(b);
        EXPECT_EQ(AllLines("\r\n" + line + "\r\n"), std::vector<QString>({cp932::Decode(line), ""}));
    }
}

TEST(NextAsciiLine, FindsTheLinesReadLineBinaryFinds) {
    // Lines of plain ASCII are read in place; any other line is left to ReadLineBinary.
    const struct {
        QByteArray bytes;
        const char* kinds;  // R read in place, O other, for each line
    } cases[] = {
        {QByteArray("A\r\n\r\nB\r\n"), "RR"},
        {QByteArray("A\rB\rC"), "RRR"},
        {QByteArray("\t\t1\t2\r\n"), "R"},
        {QByteArray("x\0y", 3), "RR"},
        {QByteArray(""), ""},
        {QByteArray("\r\n\n\r\t "), "R"},
        {QByteArray("400.5 1 2 3 4 5 6 7 8 9 10 11 12\r\n401 1\t2 3,4=5\r\n"), "RR"},
        {QByteArray("\x82\xA0\x94\x67\x92\xB7 nm\r\n1 2\r\n"), "OR"},
        {QByteArray("0123456789\x82\xA0 abcdefgh\n"), "O"},
        {QByteArray("a\x80" "b\xFF" "c\r\n\xFE\xFD\r\nd"), "OOR"},
        {QByteArray("\x80" "400 1\r\n\xFF##END=\r\n"), "OO"},
        {QByteArray("a\x82\r\nb\x82"), "OO"},
        // Control bytes inside a line that code page 932 maps to other characters.
        {QByteArray("1\x1A" "2\r\n12345678\x7F\n"), "OO"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes.toHex().constData());
        LineFile f(c.bytes);
        std::vector<QString> lines;
        std::string kinds;
        for (int guard = 0; guard < 100; ++guard) {
            std::string_view bytes;
            const AsciiLine got = NextAsciiLine(f, bytes);
            if (got == AsciiLine::kEnd) break;
            QString line;
            if (got == AsciiLine::kRead) {
                line = QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
            } else {
                ReadLineBinary(line, f);
            }
            kinds += got == AsciiLine::kRead ? 'R' : 'O';
            lines.push_back(line);
        }
        lines.push_back(QString());
        EXPECT_EQ(kinds, c.kinds);
        EXPECT_EQ(lines, AllLines(c.bytes));
    }
}

TEST(ReadLineBinary, BinaryBlocksBetweenLines) {
    QByteArray bytes("##BINARY\r\n##XDATA\r\n\x1A");
    bytes.append(QByteArray("\x00\x00\x80\x3F\x0D\x0A\x82\x00", 8));  // two floats with line-end bytes inside
    bytes.append("\r\n##END\r\n");
    LineFile f(bytes);
    QString line;
    ReadLineBinary(line, f);
    EXPECT_EQ(line, "##BINARY");
    ReadLineBinary(line, f);
    EXPECT_EQ(line, "##XDATA");
    ASSERT_TRUE(f.SkipPast(0x1A));
    const qsizetype block = f.Position();
    EXPECT_EQ(static_cast<uint8_t>(f.Bytes()[block + 3]), 0x3F);
    ASSERT_TRUE(f.Advance(8));
    EXPECT_FALSE(f.Advance(100));  // past the end: refused, position kept
    ReadLineBinary(line, f);
    EXPECT_EQ(line, "##END");
    ReadLineBinary(line, f);
    EXPECT_EQ(line, "");
    EXPECT_TRUE(f.AtEnd());
    EXPECT_FALSE(f.SkipPast(0x1A));
}

TEST(ParseTagLine, TagsAndValues) {
    const struct {
        const char* line;
        int n;
        const char* tag;
        std::vector<QString> values;  // the first n entries
    } cases[] = {
        {"##SLITIN=  2 , .5 ,", 4, "##SLITIN", {"2", ".5", "", ""}},
        {"##title=My Sample", 2, "##TITLE", {"MY", "SAMPLE"}},
        {" ##title=My Sample", 2, "", {"", ""}},
        {"##X 1,", 2, "##X 1,", {"", ""}},
        {"##RESP= ,FAST,,", 4, "##RESP", {"FAST", "", "", ""}},
        {"##RESP=\t,\tFAST\t\tSLOW", 4, "##RESP", {"FAST", "SLOW", "", ""}},
        {"##PAGE\t3, 17", 4, "##PAGE", {"3", "17", "", ""}},
        {"##DELAY INCREMENT= 5", 4, "##DELAY INCREMENT", {"5", "", "", ""}},
        {"##SLITIN= 1 2 3 4 5", 3, "##SLITIN", {"1", "2", "3"}},
        {"##A=", 2, "##A", {"", ""}},
        {"SLITIN= 2", 2, "", {"", ""}},
        // Bytes that are no character (80, A0, FD..FF as read) before "##": the tag after them.
        {"\u0080##DELAY INCREMENT= 5", 2, "##DELAY INCREMENT", {"5", ""}},
        {"\uF8F3 \uF8F1##A=1", 2, "##A", {"1", ""}},
        {" \uF8F0 ##A=1", 2, "##A", {"1", ""}},
        // Any other character before it, or none of them: no tag.
        {"\uFF71##A=1", 2, "", {"", ""}},
        {"\uF781##A=1", 2, "", {"", ""}},
        {"\u0080 x##A=1", 2, "", {"", ""}},
        {"\u0080", 2, "", {"", ""}},
    };
    for (const auto& c : cases) {
        std::array<QString, 6> values;
        values.fill("stale");
        QString tag = "stale";
        ParseTagLine(QString::fromUtf8(c.line), tag, values, c.n);
        EXPECT_EQ(tag, QString::fromUtf8(c.tag)) << c.line;
        EXPECT_EQ(std::vector<QString>(values.begin(), values.begin() + c.n), c.values) << c.line;
        for (size_t i = c.n; i < values.size(); ++i) EXPECT_EQ(values[i], "stale") << c.line;
    }
}

// Tables of software that writes "," as its decimal sign part their fields with ";" or TAB; the
// plain style (the transient-absorption files) keeps ";" inside a value.
TEST(ParseTagLine, FieldStyles) {
    const struct {
        const char* line;
        FieldStyle style;
        std::vector<QString> values;  // the first four entries
    } cases[] = {
        {"##SLITIN=1;2", FieldStyle::kPlain, {"1;2", "", "", ""}},
        {"##SLITIN=1;2, 3", FieldStyle::kSemicolons, {"1", "2", "3", ""}},
        {"##SLITIN=2,5;1,0\t0,25", FieldStyle::kDecimalComma, {"2.5", "1.0", "0.25", ""}},
        {"##SLITIN=1, 2;;3,", FieldStyle::kDecimalComma, {"1", "2", "3", ""}},
        {"##RESP=fast,slow;a ,b", FieldStyle::kDecimalComma, {"FAST", "SLOW", "A", "B"}},
        {"##DATE=,5;1,,2", FieldStyle::kDecimalComma, {"5", "1", "2", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        std::array<QString, 4> values;
        QString tag;
        ParseTagLine(QString::fromUtf8(c.line), tag, values, 4, c.style);
        EXPECT_EQ(std::vector<QString>(values.begin(), values.end()), c.values);
    }
    QString name, value;
    ParseNameValueLine("XLABEL;WAVENUMBER", name, value, FieldStyle::kSemicolons);
    EXPECT_EQ(name, "XLABEL");
    EXPECT_EQ(value, "WAVENUMBER");
    ParseNameValueLine("XLABEL;WAVENUMBER", name, value);
    EXPECT_EQ(name, "XLABEL;WAVENUMBER");
    EXPECT_EQ(value, "");
}

TEST(ParseTagLine, NeverWritesPastTheList) {
    std::array<QString, 3> values;
    QString tag;
    ParseTagLine("##SLITIN= 1 2 3 4 5 6", tag, values, 30);
    EXPECT_EQ(values[0], "1");
    EXPECT_EQ(values[2], "3");
}

TEST(ParseNameValueLine, NameAndLastField) {
    const struct {
        const char* line;
        const char* name;
        const char* value;
    } cases[] = {
        {"XLABEL WAVENUMBER", "XLABEL", "WAVENUMBER"},
        {"XLABEL = WAVENUMBER", "XLABEL", "WAVENUMBER"},
        {"FILETYPE UV ABSORPTION", "FILETYPE", "ABSORPTION"},
        {"  filetype,%transmittance  ", "FILETYPE", "%TRANSMITTANCE"},
        {"ylabel\tabs", "YLABEL", "ABS"},
        {"XLABEL", "XLABEL", ""},
        {":NOTE a, b", ":NOTE", "B"},
        {"400 0.5", "", ""},
        {"-1 2", "", ""},
        {"", "", ""},
        {"波長 nm", "", ""},
        {"ﾊﾁｮｳ nm", "ﾊﾁｮｳ", "NM"},
    };
    for (const auto& c : cases) {
        QString name = "stale", value = "stale";
        ParseNameValueLine(QString::fromUtf8(c.line), name, value);
        EXPECT_EQ(name, QString::fromUtf8(c.name)) << c.line;
        EXPECT_EQ(value, QString::fromUtf8(c.value)) << c.line;
    }
}

TEST(SplitTokens, SeparatorsAndEmptyTokens) {
    const struct {
        const char* line;
        std::vector<QString> tokens;  // the first entries; the rest up to 32 are empty
    } cases[] = {
        {"200 0.1 0.2 0.3", {"200", "0.1", "0.2", "0.3"}},
        {" 5", {"", "5"}},
        {"a=b", {"a", "b"}},
        {"1\t2", {"1\t2"}},
        {"1,,2", {"1", "", "2"}},
        {"1 , 2", {"1", "", "2"}},
        {"1   2  ", {"1", "2"}},
        {"##PAGE= 2, 17", {"##PAGE", "2", "17"}},
        {"##XYDATA=END", {"##XYDATA", "END"}},
        {"x,", {"x"}},
        {"", {}},
    };
    for (const auto& c : cases) {
        std::array<QString, 40> tokens;
        tokens.fill("stale");
        SplitTokens(QString::fromUtf8(c.line), tokens);
        for (size_t i = 0; i < 33; ++i) {
            const QString want = i < c.tokens.size() ? c.tokens[i] : QString();
            EXPECT_EQ(tokens[i], want) << c.line << " token " << i;
        }
        EXPECT_EQ(tokens[33], "stale") << c.line;
    }
}

TEST(SplitTokens, LongLinesStayInsideTheList) {
    QString line = "1";
    for (int i = 0; i < 60; ++i) line += " " + QString::number(i + 2);
    std::array<QString, 34> small;
    SplitTokens(line, small);
    EXPECT_EQ(small[0], "1");
    EXPECT_EQ(small[33], "34");
    std::array<QString, 101> big;
    SplitTokens(line, big);
    EXPECT_EQ(big[60], "61");
}

// The tokens of a table line: blanks and TABs part them as a "," or "=" does, a run of blanks and
// TABs with one mark among them is one separator, and a second mark gives an empty token. Each
// token is read as a number as ParseNumber reads its text.
TEST(SplitNumberTokens, TokensOfTheTableSeparatorsWithTheirNumbers) {
    const struct {
        const char* line;
        std::vector<const char*> tokens;
    } cases[] = {
        {"200 0.1 0.2 0.3", {"200", "0.1", "0.2", "0.3"}},
        {" 5", {"", "5"}},
        {"a=b", {"a", "b"}},
        {"1\t2", {"1", "2"}},
        {"1\t\t 2\t", {"1", "2", ""}},
        {"1,,2", {"1", "", "2"}},
        {"1 , 2", {"1", "2"}},
        {"1\t,\t2", {"1", "2"}},
        {"1 ,, 2", {"1", "", "2"}},
        {"1, ,2", {"1", "", "2"}},
        {"1 = 2", {"1", "2"}},
        {"1   2  ", {"1", "2", ""}},
        {"x,", {"x", ""}},
        {"", {""}},
        {"1.5D2,&HFF =-3e400 12a 1e 5. -.5 +7", {"1.5D2", "&HFF", "-3e400", "12a", "1e", "5.", "-.5", "+7"}},
        {"12-3 4E5 1.2.3 .", {"12-3", "4E5", "1.2.3", "."}},
        {"0x10 -0 inf nan", {"0x10", "-0", "inf", "nan"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        std::array<NumberToken, 33> tokens;
        const size_t count = SplitNumberTokens(c.line, tokens);
        ASSERT_EQ(count, c.tokens.size());
        for (size_t i = 0; i < count; ++i) {
            EXPECT_EQ(tokens[i].text, c.tokens[i]) << "token " << i;
            double v = 0;
            const bool isNumber = ParseNumber(QString::fromLatin1(c.tokens[i]), v);
            EXPECT_EQ(tokens[i].isNumber, isNumber) << "token " << i;
            if (isNumber) {
                EXPECT_EQ(tokens[i].value, v) << "token " << i;
            }
        }
    }
}

// The quick form reads what SplitNumberTokens reads from a line of plain digit fields, bit for
// bit, and leaves every other line to it.
TEST(SplitDigitFields, ReadsPlainDigitLinesAsSplitNumberTokensDoes) {
    const std::string many = [] {
        std::string s;
        for (int i = 0; i < 40; ++i) s += std::to_string(i * 37) + " ";
        return s;
    }();
    const struct {
        std::string line;
        bool quick;  // read by the quick form
    } cases[] = {
        {" 249.741 1042663104 1041324224", true},
        {"5. .5 007  0.0000000000001", true},
        {"123456789012345 1234567890123.5 1.2345678901234", true},  // 15 characters, the longest taken
        {"8 1234567890123456", false},                              // 16
        {"3 1.2.3", false},
        {"3 .", false},
        {"1 -2", false},
        {"1,2", false},
        {"1\t2", true},
        {"\t249.741\t \t1042663104\t", true},
        {"1 2 $$ note", false},
        {"", false},
        {"   ", false},
        {many, true},  // fields beyond the list are dropped
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const std::string padded = c.line + std::string(16, '7');  // the bytes read ahead are no blanks
        const std::string_view line(padded.data(), c.line.size());
        std::array<double, 33> values{};
        const size_t count = SplitDigitFields(line, values);
        ASSERT_EQ(count > 0, c.quick);
        if (!c.quick) continue;
        std::array<NumberToken, 33> tokens;
        const size_t first = line.find_first_not_of(" \t"), last = line.find_last_not_of(" \t");
        ASSERT_EQ(count, SplitNumberTokens(line.substr(first, last + 1 - first), tokens));
        for (size_t i = 0; i < count; ++i) {
            EXPECT_TRUE(tokens[i].isNumber) << i;
            EXPECT_EQ(std::bit_cast<uint64_t>(values[i]), std::bit_cast<uint64_t>(tokens[i].value)) << i;
        }
    }
}

// Seeded random lines, long ones among them (the quick form looks at 64 bytes at a time, and a
// field may cross from one such window into the next), against the rule it keeps: the fields apart
// by blanks and TABs, up to the list's size, each of digits with at most one "." and at most 15
// characters give their values
// as SplitNumberTokens reads them; any other field among them gives 0.
TEST(SplitDigitFields, SeededLinesAgreeWithTheFieldRule) {
    std::mt19937 random(61);
    auto pick = [&random](unsigned n) { return static_cast<int>(random() % n); };
    for (int round = 0; round < 20000; ++round) {
        std::string line(static_cast<size_t>(pick(3) == 0 ? pick(90) : 0), ' ');
        const int fields = pick(45);
        for (int f = 0; f < fields; ++f) {
            line += RandomDigitField(pick, {8, 9, 3, 40, "-.,;E"});
            line += std::string(static_cast<size_t>(1 + (pick(6) == 0 ? pick(70) : 0)), pick(5) == 0 ? '\t' : ' ');
        }
        if (!line.empty() && pick(2) == 0) line.pop_back();  // the last field ends the line
        SCOPED_TRACE(line);
        const std::string padded = line + std::string(16, "7 .x"[pick(4)]);
        const std::string_view view(padded.data(), line.size());
        std::vector<double> values(static_cast<size_t>(1 + pick(40)));
        const size_t count = SplitDigitFields(view, values);

        std::vector<std::string_view> texts;
        for (size_t i = 0; i < line.size();) {
            const size_t end = std::min(line.find_first_of(" \t", i), line.size());
            if (end > i) texts.push_back(view.substr(i, end - i));
            i = end + 1;
        }
        const size_t looked = std::min(texts.size(), values.size());
        bool quick = looked > 0;
        for (size_t i = 0; i < looked; ++i) {
            const std::string_view t = texts[i];
            const auto dots = std::count(t.begin(), t.end(), '.');
            quick = quick && t.size() <= 15 && dots <= 1 && static_cast<size_t>(dots) < t.size() &&
                    t.find_first_not_of("0123456789.") == std::string_view::npos;
        }
        ASSERT_EQ(count, quick ? looked : 0);
        for (size_t i = 0; i < count; ++i) {
            double v = 0;
            ASSERT_TRUE(ParseAsciiNumber(texts[i], v));
            EXPECT_EQ(std::bit_cast<uint64_t>(values[i]), std::bit_cast<uint64_t>(v)) << i;
        }
    }
}

// The fields of a line split at blanks and TABs, and whether they are all of the quick form
// (digits with at most one ".", 15 characters at the most) and fewer than `room`.
struct LineFields {
    std::vector<std::string_view> texts;
    bool quick = false;
};
LineFields FieldsOf(std::string_view line, size_t room) {
    LineFields f;
    for (size_t i = 0; i < line.size();) {
        const size_t end = std::min(line.find_first_of(" \t", i), line.size());
        if (end > i) f.texts.push_back(line.substr(i, end - i));
        i = end + 1;
    }
    f.quick = !f.texts.empty() && f.texts.size() < room;
    for (const std::string_view t : f.texts) {
        const auto dots = std::count(t.begin(), t.end(), '.');
        f.quick = f.quick && t.size() <= 15 && dots <= 1 && static_cast<size_t>(dots) < t.size() &&
                  t.find_first_not_of("0123456789.") == std::string_view::npos;
    }
    return f;
}

// Seeded random files of table lines against the rules NextDigitLines keeps, at each width of
// vectors: a line it reads is the line NextAsciiLine finds, with the position after it where
// NextAsciiLine leaves it, and its fields (FieldsOf, each read by ParseAsciiNumber) are all of the
// quick form and fewer than the room holds; at a line it leaves the position is before it, and where
// such a line is of that kind and ends 80 bytes or more before the file's end, only the one-point
// form (no wide vectors) leaves it. Lines of every kind: fields with and without a ".", of 1 to 20
// characters, bytes of other kinds, every line end, blank lines, lines longer than the 64 bytes
// read at a time, and the last line at the very end of the file; 1 to 8 lines asked for at a time.
TEST(NextDigitLines, ReadTheLinesAndFieldsOfTheTwoReadsTheyStandFor) {
    std::mt19937 random(4099);
    auto pick = [&random](unsigned n) { return static_cast<int>(random() % n); };
    for (const int bits : VectorWidths()) {
        SCOPED_TRACE(bits);
        VectorWidth width(bits);
        int read = 0;  // lines NextDigitLines read
        for (int round = 0; round < 400; ++round) {
            QByteArray bytes;
            const int lines = 1 + pick(30);
            for (int l = 0; l < lines; ++l) {
                if (pick(6) == 0) bytes += std::string(static_cast<size_t>(pick(3)), "\t "[pick(2)]).c_str();
                const int fields = pick(8) == 0 ? pick(45) : 1 + pick(12);
                for (int f = 0; f < fields; ++f) {
                    bytes += RandomDigitField(pick, {10, 8, 2, 150, "-,;E\x80\x0b\x7f#"}).c_str();
                    if (f + 1 < fields || pick(10) == 0)
                        bytes += std::string(static_cast<size_t>(1 + (pick(8) == 0 ? pick(40) : 0)),
                                             pick(5) == 0 ? '\t' : ' ')
                                     .c_str();
                }
                if (l + 1 < lines || pick(2) == 0) {
                    const char* ends[] = {"\r\n", "\n", "\r", "\r\n\r\n"};
                    if (pick(30) == 0)
                        bytes.append('\0');
                    else
                        bytes += ends[pick(4)];
                }
            }
            // Placed to end where a page that cannot be read starts, as a mapped file ends: a read
            // past the end stops the test.
            BytesBeforeAGuard guarded(static_cast<size_t>(bytes.size()));
            bytes = QByteArray::fromRawData(guarded.Place(bytes.toStdString()), bytes.size());
            SCOPED_TRACE(bytes.toStdString());
            LineFile quick(bytes), exact(bytes);
            const char* const data = bytes.constData();
            const size_t room = static_cast<size_t>(1 + pick(40));
            for (int guard = 0; guard < 200; ++guard) {
                ASSERT_EQ(quick.Position(), exact.Position());
                const size_t asked = static_cast<size_t>(1 + pick(8));
                std::vector<double> values(asked * room);
                std::array<std::string_view, 8> lineBytes;
                std::array<size_t, 8> counts{};
                const size_t got = NextDigitLines(quick, {.values = values.data(), .room = room, .lines = asked,
                                                          .bytes = lineBytes.data(), .counts = counts.data()});
                ASSERT_LE(got, asked);
                for (size_t l = 0; l < got; ++l, ++read) {
                    std::string_view exactLine;
                    ASSERT_EQ(NextAsciiLine(exact, exactLine), AsciiLine::kRead);
                    const LineFields fields = FieldsOf(exactLine, room);
                    ASSERT_TRUE(fields.quick);
                    ASSERT_EQ(lineBytes[l].data(), exactLine.data());
                    ASSERT_EQ(lineBytes[l].size(), exactLine.size());
                    ASSERT_EQ(counts[l], fields.texts.size());
                    for (size_t i = 0; i < counts[l]; ++i) {
                        double v = 0;
                        ASSERT_TRUE(ParseAsciiNumber(fields.texts[i], v));
                        EXPECT_EQ(std::bit_cast<uint64_t>(values[l * room + i]), std::bit_cast<uint64_t>(v)) << i;
                    }
                }
                ASSERT_EQ(quick.Position(), exact.Position());
                if (got == asked) continue;
                // The line left: where it is of the kind read, it lies near the file's end.
                std::string_view exactLine;
                const AsciiLine kind = NextAsciiLine(exact, exactLine);
                if (kind == AsciiLine::kEnd) break;
                const qsizetype lineEnd = exactLine.data() - data + static_cast<qsizetype>(exactLine.size());
                if (kind == AsciiLine::kRead && FieldsOf(exactLine, room).quick && lineEnd + 80 <= bytes.size()) {
                    ASSERT_EQ(bits, 0) << "a usual line left";
                }
                if (kind == AsciiLine::kOther) {
                    QString skipped;
                    ReadLineBinary(skipped, exact);
                }
                quick = exact;
            }
        }
        if (bits != 0) {
            EXPECT_GT(read, 1000);
        }
    }
}

// A line whose last field (of each form) ends near a 64-byte window's end, with 0 to 40 bytes of
// line ends after it and nothing readable after those: read, it reads as ParseAsciiNumber reads its
// fields; left, the position stays before it; either way no byte after the file is read. A field
// of ten digits first has the window's fields read one by one, the widest reads of the walk.
TEST(NextDigitLines, LinesAtTheFileEndReadNoByteAfterIt) {
    const char* const lasts[] = {"1", "5.", ".5", "1.5", "12345678", "1234567.8", "123456789",
                                 "12345678901.5", "123456789012345"};
    for (const int bits : VectorWidths()) {
        VectorWidth width(bits);
        int read = 0;
        for (const char* first : {"1", "1234567890"}) {
            const size_t firstSize = std::string_view(first).size();
            for (const std::string last : lasts) {
                for (size_t at = firstSize + 1; at + last.size() <= 63; ++at) {
                    for (size_t after = 1; after <= 40; ++after) {
                        SCOPED_TRACE(std::to_string(bits) + " " + first + " " + last + " at " +
                                     std::to_string(at) + ", " + std::to_string(after));
                        std::string text = first + std::string(at - firstSize, ' ') + last;
                        const size_t lineEnd = text.size();
                        text += std::string(after, '\n');
                        BytesBeforeAGuard guarded(text.size());
                        const auto size = static_cast<qsizetype>(text.size());
                        LineFile file(QByteArray::fromRawData(guarded.Place(text), size));
                        std::array<double, 4> values{};
                        std::array<std::string_view, 1> lineBytes;
                        std::array<size_t, 1> counts{};
                        const size_t got =
                            NextDigitLines(file, {.values = values.data(), .room = values.size(), .lines = 1,
                                                  .bytes = lineBytes.data(), .counts = counts.data()});
                        if (got == 0) {
                            EXPECT_EQ(file.Position(), 0);
                            continue;
                        }
                        ++read;
                        ASSERT_EQ(counts[0], 2u);
                        EXPECT_EQ(lineBytes[0].size(), lineEnd);
                        EXPECT_EQ(file.Position(), static_cast<qsizetype>(lineEnd + 1));
                        double x = 0, y = 0;
                        ASSERT_TRUE(ParseAsciiNumber(first, x));
                        ASSERT_TRUE(ParseAsciiNumber(last, y));
                        EXPECT_EQ(std::bit_cast<uint64_t>(values[0]), std::bit_cast<uint64_t>(x));
                        EXPECT_EQ(std::bit_cast<uint64_t>(values[1]), std::bit_cast<uint64_t>(y));
                    }
                }
            }
        }
        if (bits != 0) {
            EXPECT_GT(read, 1000);
        }
    }
}

TEST(AsciiImage, FieldsAndNumbersFallWhereTheyFallInTheText) {
    const struct {
        const char* utf8;
        std::string image;
    } cases[] = {
        {"1.5 2", "1.5 2"},
        {"1.5\u30002", "1.5\v2"},  // an ideographic space is white space to the number readers
        {"\u00e9=1", "\x80=1"},
        {"波長, 1", "\x80\x80, 1"},
    };
    for (const auto& c : cases) {
        std::string image = "stale";
        AsciiImage(QString::fromUtf8(c.utf8), image);
        EXPECT_EQ(image, c.image) << c.utf8;
    }
    double v = 0;
    std::string image;
    AsciiImage(QString::fromUtf8("\u30004.5\u3000"), image);
    EXPECT_TRUE(ParseNumber(QString::fromUtf8("\u30004.5\u3000"), v));
    EXPECT_TRUE(ParseAsciiNumber(image, v));
    EXPECT_EQ(v, 4.5);
}
