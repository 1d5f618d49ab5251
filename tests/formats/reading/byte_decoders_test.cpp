/*
 * Tests the byte decoders, which read integers, IEEE-style doubles and singles, and text from a
 * ByteView at a byte offset in either byte order. Every read is bounds-checked: a read that leaves
 * the bytes returns zero or what it got so far and marks the view failed, and Reset clears that
 * mark. The float decoders follow rules of their own for the lowest and highest exponent fields.
 * The ReadTextFile tests use the ReaderTest fixture, which records message boxes and the busy
 * cursor.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <random>

#include "byte_image.h"
#include "formats/reading/byte_decoders.h"
#include "platform/forms/modal.h"
#include "platform/forms/ui.h"
#include "reader_test_support.h"

using namespace lq;
using lqtest::ByteImage;

namespace {

// QByteArray::fromHex skips characters that are not hex digits, so the quoted strings can be split
// for reading.
QByteArray Hex(const char* hex) { return QByteArray::fromHex(hex); }

}  // namespace

// EXPECT_EQ treats 0.0 and -0.0 as equal, so the loop also compares sign bits; otherwise a sign
// error on the zero cases would pass.
TEST(ByteDecoders, Doubles) {
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        const char* hex;
        bool bigEndian;
        double expected;
    } cases[] = {
        {"3FF0000000000000", true, 1.0},
        {"000000000000F03F", false, 1.0},
        {"0000000000000000", true, 0.0},
        {"C000000000000000", true, -2.0},
        {"3FB999999999999A", true, 0.1},
        // Exponent field 0: the hidden bit is taken as set, so -0 and subnormals read as 2^-1023 ...
        {"8000000000000000", true, -std::ldexp(1.0, -1023)},
        {"0008000000000000", true, std::ldexp(1.5, -1023)},
        // ... and exponent field 2047 is an infinity, NaNs included.
        {"7FF8000000000000", true, inf},
        {"7FF0000000000000", true, inf},
        {"FFF0000000000001", true, -inf},
        {"000000000000F8FF", false, -inf},
    };
    for (const auto& c : cases) {
        const QByteArray b = Hex(c.hex);
        const ByteView v(b);
        const double got = c.bigEndian ? ReadDoubleBE(v, 0) : ReadDoubleLE(v, 0);
        EXPECT_EQ(got, c.expected) << c.hex;
        EXPECT_FALSE(std::signbit(got) != std::signbit(c.expected)) << c.hex;
        // Eight bytes at offset 0 fit exactly, so no read here may mark the view.
        EXPECT_FALSE(v.Failed());
    }
}

TEST(ByteDecoders, Singles) {
    const float inf = std::numeric_limits<float>::infinity();
    // Worked rounding case: 00010001 has exponent 0 and mantissa 65537, giving (2^23 + 65537) *
    // 2^-150 = 4227072.5 * 2^-149; the tie goes to the even 4227072. The little-endian 03000100 is
    // 00010003, or 4227073.5, which rounds to 4227074.
    const struct {
        const char* hex;
        bool bigEndian;
        float expected;
    } cases[] = {
        {"0000803F", false, 1.0f},
        {"3F800000", true, 1.0f},
        {"00000000", true, 0.0f},
        {"C2C80000", true, -100.0f},
        {"7FC00000", true, inf},
        {"FF800000", true, -inf},
        {"80000000", true, -std::ldexp(1.0f, -127)},
        {"00400000", true, std::ldexp(1.5f, -127)},
        // Below 2^-126 the value falls between singles: ties go to the even one.
        {"00010001", true, std::ldexp(4227072.0f, -149)},
        {"03000100", false, std::ldexp(4227074.0f, -149)},
        {"80010003", true, -std::ldexp(4227074.0f, -149)},
        {"7F7FFFFF", true, std::numeric_limits<float>::max()},
    };
    for (const auto& c : cases) {
        const QByteArray b = Hex(c.hex);
        const ByteView v(b);
        EXPECT_EQ(c.bigEndian ? ReadSingleBE(v, 0) : ReadSingleLE(v, 0), c.expected) << c.hex;
    }
}

TEST(ByteDecoders, NormalNumbersDecodeExactlyInBothOrders) {
    // A fixed seed keeps the 2000 patterns the same on every run, so a failure can be repeated.
    std::mt19937_64 rng(20240601);
    for (int i = 0; i < 2000; ++i) {
        uint64_t bits = rng();
        // Bits 52..62 are the 11-bit exponent field; exponent 0 and 0x7FF are left to the Doubles
        // test.
        const int e = static_cast<int>((bits >> 52) & 0x7FF);
        if (e == 0 || e == 0x7FF) continue;  // the exponent fields with rules of their own
        double d;
        std::memcpy(&d, &bits, 8);
        ByteImage img;
        img.PutF64(0, d, lqtest::BE).PutF64(8, d, lqtest::LE);
        const ByteView v(img.Bytes());
        ASSERT_EQ(ReadDoubleBE(v, 0), d);
        ASSERT_EQ(ReadDoubleLE(v, 8), d);

        // The low 32 bits are reused as a single pattern; a special single exponent skips only the
        // float half, since the double half has already been checked.
        uint32_t fbits = static_cast<uint32_t>(bits);
        const int fe = static_cast<int>((fbits >> 23) & 0xFF);
        if (fe == 0 || fe == 0xFF) continue;
        float f;
        std::memcpy(&f, &fbits, 4);
        img.PutF32(16, f, lqtest::BE).PutF32(20, f, lqtest::LE);
        // A new view is needed because a view keeps the bytes it was made from and would not see
        // the PutF32 writes.
        const ByteView w(img.Bytes());
        ASSERT_EQ(ReadSingleBE(w, 16), f);
        ASSERT_EQ(ReadSingleLE(w, 20), f);
    }
}

TEST(ByteDecoders, Integers) {
    // FF7F read little-endian is 0x7FFF and 0080 is 0x8000, so the 16-bit reads cover both signed
    // limits.
    const QByteArray b = Hex("FFFFFFFE" "FEFFFFFF" "FF7F" "0080" "78563412");
    const ByteView v(b);
    EXPECT_EQ(ReadInt32BE(v, 0), -2);
    EXPECT_EQ(ReadInt32LE(v, 4), -2);
    EXPECT_EQ(ReadInt16LE(v, 8), 32767);
    EXPECT_EQ(ReadInt16LE(v, 10), -32768);
    EXPECT_EQ(ReadInt32LE(v, 12), 0x12345678);
    EXPECT_EQ(ReadInt32BE(v, 12), 0x78563412);
    EXPECT_FALSE(v.Failed());
}

TEST(ByteDecoders, ReadsOutsideTheBytesGiveZeroAndMarkTheView) {
    const QByteArray b = Hex("0102030405");
    const ByteView v(b);
    EXPECT_TRUE(v.Has(0, 5));
    EXPECT_TRUE(v.Has(5, 0));
    // Has(offset, n) holds only when offset >= 0 and offset + n <= size; an empty range at the end
    // (5, 0) counts, one past it (6, 0) does not.
    EXPECT_FALSE(v.Has(2, 4));
    EXPECT_FALSE(v.Has(-1, 1));
    EXPECT_FALSE(v.Has(6, 0));
    // HasArray(offset, count, size) checks count elements of size bytes: 1 + 2*2 = 5 fits, 1 + 3*2
    // = 7 does not.
    EXPECT_TRUE(v.HasArray(1, 2, 2));
    EXPECT_FALSE(v.HasArray(1, 3, 2));
    EXPECT_FALSE(v.HasArray(0, INT64_C(1) << 62, 16));  // no overflow for any count
    EXPECT_FALSE(v.HasArray(0, -1, 4));

    EXPECT_EQ(ReadInt32LE(v, 1), 0x05040302);
    EXPECT_FALSE(v.Failed());
    const struct {
        const char* what;
        std::function<double()> read;
    } outside[] = {
        {"int32 over the end", [&] { return ReadInt32LE(v, 2); }},
        {"int16 at the end", [&] { return ReadInt16LE(v, 5); }},
        {"double", [&] { return ReadDoubleBE(v, 0); }},
        {"single at a negative offset", [&] { return ReadSingleLE(v, -1); }},
        {"int32 far away", [&] { return ReadInt32BE(v, INT64_C(1) << 40); }},
    };
    for (const auto& c : outside) {
        // Clearing the mark before each read shows that this read alone sets it.
        v.Reset();
        EXPECT_EQ(c.read(), 0.0) << c.what;
        EXPECT_TRUE(v.Failed()) << c.what;
    }
    // Peek returns the byte at an index, or -1 past the end, and never marks the view.
    v.Reset();
    EXPECT_EQ(v.Peek(4), 5);
    EXPECT_EQ(v.Peek(5), -1);
    EXPECT_FALSE(v.Failed());
}

TEST(ByteDecoders, AViewKeepsItsBytesWhenTheArrayChanges) {
    QByteArray bytes = Hex("01020304");
    const ByteView v(bytes);
    bytes = Hex("FFFF");  // as when FileBuffer is released or refilled while a reader waits
    EXPECT_EQ(v.Size(), 4);
    EXPECT_EQ(ReadInt32BE(v, 0), 0x01020304);
    // A copy shares the same held bytes.
    const ByteView copy = v;
    EXPECT_EQ(ReadInt16LE(copy, 2), 0x0403);
}

TEST(ByteDecoders, AnsiText) {
    const struct {
        const char* hex;
        int64_t offset;
        int64_t n;
        const char* expected;  // UTF-8
    } cases[] = {
        {"4142004344", 0, 5, "AB"},
        {"2020582020", 0, 5, "X"},
        {"41424344", 1, 2, "BC"},
        {"4182", 0, 2, "A\uF782"},    // lead byte in the last place of the window: a character of its own
        {"4182A0", 0, 2, "A\uF782"},  // ... even when its trail byte follows outside the window
        {"4182A0", 0, 3, "Aあ"},
        {"418220", 0, 3, "A\uF782"},              // a lead byte before a blank
        {"41FE42FF43", 0, 5, "A\uF8F2B\uF8F3C"},  // FD..FF, no characters, as their stated characters
        {"946792B7", 0, 4, "波長"},
        {"B1B2B3", 0, 3, "ｱｲｳ"},
        {"414243", 0, 0, ""},
        {"414243", 0, -4, ""},
    };
    // Blanks around the text are trimmed, a NUL ends it, and n <= 0 gives an empty string; a lead
    // byte whose trail byte lies outside the window or is a blank decodes alone.
    for (const auto& c : cases) {
        const QByteArray b = Hex(c.hex);
        const ByteView v(b);
        EXPECT_EQ(ReadAnsiText(v, c.offset, c.n), QString::fromUtf8(c.expected)) << c.hex;
        // Reads that stop inside the bytes leave the view unmarked, even with a lead byte at the
        // window's end.
        EXPECT_FALSE(v.Failed()) << c.hex;
    }
}

TEST(ByteDecoders, AnsiTextMarksTheViewOnlyWhenItWalksOutside) {
    const QByteArray withNul = Hex("41420043");
    const ByteView a(withNul);
    EXPECT_EQ(ReadAnsiText(a, 0, 100), QString("AB"));  // the NUL ends it before the end
    EXPECT_FALSE(a.Failed());

    const QByteArray noNul = Hex("414243");
    const ByteView b(noNul);
    EXPECT_EQ(ReadAnsiText(b, 0, 100), QString("ABC"));
    // Without a NUL the walk passes the end: the bytes found are still returned, but the view is
    // marked.
    EXPECT_TRUE(b.Failed());

    b.Reset();
    // An offset past the end gives an empty string and marks the view.
    EXPECT_EQ(ReadAnsiText(b, 1000, 4), QString());
    EXPECT_TRUE(b.Failed());
}

TEST(ByteDecoders, Utf16Text) {
    // Units are two bytes, little-endian; only a 0000 unit ends the text, and n counts bytes.
    const QByteArray b = Hex("410000004200" "004E41002000");
    const ByteView v(b);
    EXPECT_EQ(ReadUtf16Text(v, 0, 6), QString("A"));
    EXPECT_EQ(ReadUtf16Text(v, 4, 2), QString("B"));
    EXPECT_EQ(ReadUtf16Text(v, 6, 6), QString::fromUtf8("一A "));  // 00 4E does not end it; no trim
    EXPECT_FALSE(v.Failed());
    // Only two of the four bytes exist; the unit that fits is returned and the view is marked.
    EXPECT_EQ(ReadUtf16Text(v, 10, 4), QString(" "));
    EXPECT_TRUE(v.Failed());
}

namespace {
using ReadTextFileTest = lqtest::ReaderTest;
}  // namespace

TEST_F(ReadTextFileTest, ReadsTheWholeFileAsOneText) {
    QString text = QStringLiteral("before");
    const QString rtf = ByteImage().PutSjis(0, QStringLiteral("  {\\rtf1 波長}\r\n ")).Save("Textformat.rtf");
    // The result is 0 on success; the leading and trailing spaces go, while the CR LF before the
    // last space stays.
    EXPECT_EQ(ReadTextFile(rtf, text), 0);
    EXPECT_EQ(text, QStringLiteral("{\\rtf1 波長}\r\n"));

    ByteImage withNul;
    withNul.PutAscii(0, "head").PutU8(4, 0).PutAscii(5, "tail");
    // A NUL byte ends the text, so the bytes after it are dropped.
    EXPECT_EQ(ReadTextFile(withNul.Save("nul.rtf"), text), 0);
    EXPECT_EQ(text, QStringLiteral("head"));

    // An empty file leaves the text as it was.
    EXPECT_EQ(ReadTextFile(ByteImage::SaveBytes("empty.rtf", {}), text), 0);
    EXPECT_EQ(text, QStringLiteral("head"));
    // No message box is shown when a read succeeds or the file is empty.
    EXPECT_TRUE(BoxCaptions().isEmpty());
}

TEST_F(ReadTextFileTest, MissingFileShowsTheFileErrorBox) {
    QString text = QStringLiteral("before");
    // A file that cannot be opened returns -1 and clears the text, unlike the empty file, which
    // leaves it as it was.
    EXPECT_EQ(ReadTextFile(QStringLiteral("/nonexistent/Textformat.rtf"), text), -1);
    EXPECT_EQ(text, QString());
    ASSERT_EQ(BoxCaptions(), QStringList{lqtest::kDiskErrorCaption});
    // The box text ends with the tag of the failing read.
    EXPECT_TRUE(BoxTexts()[0].endsWith(QStringLiteral("(ReadCom/RW1D)"))) << BoxTexts()[0].toStdString();
    // The busy cursor must not stay shown after the error path.
    EXPECT_FALSE(BusyCursorShown());
}
