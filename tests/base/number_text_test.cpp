/*
 * Tests the rounding helpers and the number-to-text and text-to-number routines. The conversions
 * to 16- and 32-bit integers and to singles return false on failure and leave the target
 * untouched, and the integer ones are checked against std::nearbyint. The text tests cover pattern
 * formatting, general and seven-digit forms, parsing of whole texts into doubles and int16 values,
 * and Val's lenient reading of a prefix. Each test stands alone with no shared state.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "base/text/number_text.h"
#include "base/text/rounding.h"

using namespace lq;

TEST(Rounding, HalvesGoToEven) {
    // Each pair is an input and its expected result; only exact halves go to the even neighbour,
    // so 2.4999 and 2.5001 round to the nearest integer as usual.
    const struct { double in, out; } cases[] = {
        {0.5, 0}, {1.5, 2}, {2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4}, {2.4999, 2}, {2.5001, 3}};
    for (const auto& c : cases) EXPECT_EQ(RoundHalfEven(c.in), c.out) << c.in;
}

// Success writes the rounded value; failure returns false and keeps the old value, so a target is
// reset to a known value before each call that should fail.
TEST(Rounding, FailedConversionKeepsTarget) {
    int16_t a = 7;
    EXPECT_TRUE(ToInt16(32767.4, a));
    EXPECT_EQ(a, 32767);
    a = 7;
    EXPECT_FALSE(ToInt16(32767.5, a));  // rounds to 32768
    EXPECT_EQ(a, 7);
    EXPECT_TRUE(ToInt16(-32768.0, a));
    EXPECT_EQ(a, -32768);
    EXPECT_FALSE(ToInt16(std::nan(""), a));
    int32_t b = 3;
    // 2^31 is one past the largest int32, while -2^31 is exactly INT32_MIN and fits.
    EXPECT_FALSE(ToInt32(2147483648.0, b));
    EXPECT_EQ(b, 3);
    EXPECT_TRUE(ToInt32(-2147483648.0, b));
    EXPECT_EQ(b, INT32_MIN);
    float f = 1;
    // 1e300 lies far beyond the largest single, so the conversion fails and f stays 1.
    EXPECT_FALSE(ToSingle(1e300, f));
    EXPECT_EQ(f, 1);
}

// The conversions to integers round without the maths library: the same integers as nearbyint
// gives, or the same failure, at the halves, at the bounds of each range, where a double holds
// no fraction and beyond, and over random values of every magnitude.
TEST(Rounding, ConversionsToIntegersRoundAsNearbyint) {
    // The range test is made on the value after nearbyint has rounded it, which sends halves to
    // even in the default rounding mode. So 32766.5 becomes 32766 and fits an int16, but 32767.5
    // becomes 32768 and fails.
    auto expect = [](double v) {
        SCOPED_TRACE(testing::Message() << std::hexfloat << v);
        const double r = std::nearbyint(v);
        const bool fits32 = !std::isnan(v) && r >= -2147483648.0 && r <= 2147483647.0;
        const bool fits16 = !std::isnan(v) && r >= -32768.0 && r <= 32767.0;
        // These sentinels reveal any write made by a conversion that reports failure.
        int32_t b = 12345;
        EXPECT_EQ(ToInt32(v, b), fits32);
        EXPECT_EQ(b, fits32 ? static_cast<int32_t>(r) : 12345);
        int16_t a = 123;
        EXPECT_EQ(ToInt16(v, a), fits16);
        EXPECT_EQ(a, fits16 ? static_cast<int16_t>(r) : 123);
    };
    // Below 2^51 a double still holds a half, and from 2^52 on it holds no fraction. These values
    // straddle those points as well as each integer bound.
    const double cases[] = {0.0,           -0.0,          0.4999999999999999,
                            0.5,           -0.5,          1.5,
                            -1.5,          2.5,           -2.5,
                            1e-300,        -1e-300,       32766.5,
                            32767.5,       -32768.5,      -32767.5,
                            -32769.5,      2147483646.5,  2147483647.5,
                            -2147483648.5, -2147483647.5, -2147483649.0,
                            0x1p51 - 0.5,  -0x1p51 + 0.5, 0x1p51,
                            0x1p51 + 1,    0x1p52 + 1,    0x1p52 - 0.5,
                            0x1p53,        -0x1p53,       1e300,
                            -1e300,        HUGE_VAL,      -HUGE_VAL,
                            std::nan("")};
    for (double v : cases) {
        expect(v);
        // The neighbours one step above and below each case test the edges of the halves and of
        // the bounds.
        expect(std::nextafter(v, HUGE_VAL));
        expect(std::nextafter(v, -HUGE_VAL));
    }
    std::mt19937_64 random(61);
    for (int i = 0; i < 20000; ++i) {
        // random() % 70 - 10 spans -10 to 59, so magnitudes run from 2^-10 up to 2^59, far past
        // either integer range.
        const double magnitude = std::ldexp(1.0, static_cast<int>(random() % 70) - 10);
        const double v = std::uniform_real_distribution<double>(-magnitude, magnitude)(random);
        expect(v);
        expect(std::round(v * 2) / 2);  // a half or a whole number
    }
}

// Going by the expected texts, "0" forces a digit where "#" only shows one if needed, so 0 under
// "#" prints nothing. "E+" adds an exponent, ";" begins the negative section, and a quoted part is
// copied as it stands.
TEST(NumberText, Patterns) {
    const struct {
        double v;
        const char* pattern;
        const char* out;
    } cases[] = {
        {500, "###0.0 ", "500.0 "},
        {0.04, "###0.0 ", "0.0 "},
        {0.05, "###0.0 ", "0.1 "},  // half away from zero
        {-12.25, "###0.0 ", "-12.3 "},
        {20000, "#####0.0# ", "20000.0 "},
        {20000.125, "#####0.0# ", "20000.13 "},
        {1.5, "#0.0#####", "1.5"},
        {1.0, "#0.0#####", "1.0"},
        {0.1234567, "#0.0#####", "0.123457"},
        {7, "00", "07"},
        {7, "#", "7"},
        {0, "#", ""},
        {0.5, "#.00", ".50"},
        {3, "###: ", "3: "},
        {25000, "0.0E+", "2.5E+4"},
        {25000, "0.00E+00", "2.50E+04"},
        {0.00123, "0.0E+00", "1.2E-03"},
        {99.96, "0.0E+", "1.0E+2"},
        {-5, "0;(0)", "(5)"},
        {1234, "\"n=\"0", "n=1234"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatNumber(c.v, QString::fromUtf8(c.pattern)), QString::fromUtf8(c.out)) << c.v << " " << c.pattern;
}

TEST(NumberText, SinglePatternUsesSevenDigits) {
    // 500.05 as a single is 500.049987...; with seven digits it reads 500.0500 and rounds up.
    EXPECT_EQ(FormatSingle(500.05f, "0.0"), "500.1");
}

TEST(NumberText, GeneralForm) {
    const struct {
        double v;
        int digits;
        const char* out;
    } cases[] = {
        {0, 15, "0"},
        {0.5, 15, "0.5"},
        {-12, 15, "-12"},
        {0.0001, 15, "0.0001"},
        {0.00001, 15, "1E-05"},
        {static_cast<double>(4.76837158203125e-07f), 7, "4.768372E-07"},
        {12345678, 7, "1.234568E+07"},
        {1234567, 7, "1234567"},
        {static_cast<double>(0.65f), 7, "0.65"},
        {static_cast<double>(0.1f), 15, "0.100000001490116"},
        {1e15, 15, "1E+15"},
        {999999999999999, 15, "999999999999999"},
        {1.5e100, 15, "1.5E+100"},
        {-2.5e-7, 15, "-2.5E-07"},
    };
    for (const auto& c : cases) EXPECT_EQ(GeneralText(c.v, c.digits), QString::fromUtf8(c.out)) << c.v;
    // Going by these cases, a non-negative value gets a leading space, and every value gets a
    // trailing one.
    EXPECT_EQ(PrintSingle(24), " 24 ");
    EXPECT_EQ(PrintSingle(-1.5f), "-1.5 ");
    EXPECT_EQ(PrintSingle(0.65f), " 0.65 ");
}

TEST(NumberText, Reading) {
    const struct {
        const char* text;
        bool ok;
        double v;
    } cases[] = {
        {" 12.5 ", true, 12.5}, {"-3", true, -3},       {"1E-05", true, 1e-5}, {".5", true, 0.5},
        {"1.5D2", true, 150},   {"&HFF", true, 255},    {"&HFFFF", true, -1},  {"&H8000&", true, 32768},
        {"", false, 0},         {"12a", false, 0},      {"1,5", false, 0},     {"--1", false, 0},
        {"e5", false, 0},       {"1.2.3", false, 0},
    };
    // A failed parse must leave v at -999. Successes are compared with EXPECT_DOUBLE_EQ, which
    // allows a few units in the last place.
    for (const auto& c : cases) {
        double v = -999;
        EXPECT_EQ(ParseNumber(QString::fromUtf8(c.text), v), c.ok) << c.text;
        if (c.ok) EXPECT_DOUBLE_EQ(v, c.v) << c.text;
        else EXPECT_EQ(v, -999) << c.text;
    }
    int16_t i = 5;
    // 40000 lies outside int16, so i keeps 5; " 2.5 " rounds half to even, giving 2.
    EXPECT_FALSE(ParseInt16("40000", i));
    EXPECT_EQ(i, 5);
    EXPECT_TRUE(ParseInt16(" 2.5 ", i));
    EXPECT_EQ(i, 2);
}

TEST(NumberText, Val) {
    // Val skips spaces inside the digits ("2 45 7" gives 2457) and stops at the first other byte.
    // It gives 0 when no number leads the text.
    EXPECT_EQ(Val(" 2 45 7"), 2457);
    EXPECT_EQ(Val("12.5nm"), 12.5);
    EXPECT_EQ(Val("abc"), 0);
    EXPECT_EQ(Val("-1e2x"), -100);
    EXPECT_EQ(Val("&H10"), 16);
    EXPECT_EQ(Val(""), 0);
}
