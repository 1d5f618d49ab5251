#include "base/text/number_scan.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

using namespace lq;

namespace {

const double kInf = std::numeric_limits<double>::infinity();

struct ScanCase {
    const char* text;
    size_t taken;  // 0: no number
    double value;
};

// Numbers at the start of a text: how much ScanAsciiNumber takes and what it reads.
const ScanCase kScanCases[] = {
    {"12.5", 4, 12.5},
    {"-3 nm", 2, -3},
    {"+7", 2, 7},
    {".5", 2, 0.5},
    {"5.", 2, 5},
    {"-.25", 4, -0.25},
    {"1E-05", 5, 1e-5},
    {"1e+3x", 4, 1000},
    {"1.5D2", 5, 150},
    {"2d-1", 4, 0.2},
    {"1e", 1, 1},  // an exponent letter without digits is not part of the number
    {"1E+", 1, 1},
    {"1D", 1, 1},
    {"1.2.3", 3, 1.2},
    {"0x10", 1, 0},
    {"-0", 2, -0.0},
    {"007", 3, 7},
    {"1e400", 5, kInf},
    {"-1e400", 6, -kInf},
    {"1e-400", 6, 0},
    {"-1D-400", 7, -0.0},
    {"4e-324", 6, 4.9406564584124654e-324},
    {"0e999999999999", 14, 0},
    {"&HFF", 4, 255},
    {"&hff", 4, 255},
    {"&HFFFF", 6, -1},
    {"&H8000&", 7, 32768},
    {"&HFFFFFFFF", 10, -1},
    {"&O17", 4, 15},
    {"&17", 3, 15},
    {"&18", 2, 1},
    {"&H12345678901234567", 0, 0},  // more than sixteen digits
    {"&", 0, 0},
    {"&X1", 0, 0},
    {"", 0, 0},
    {".", 0, 0},
    {"-", 0, 0},
    {"--1", 0, 0},
    {"e5", 0, 0},
    {"inf", 0, 0},
    {"-nan", 0, 0},
    {" 1", 0, 0},
};

}  // namespace

TEST(NumberScan, NumbersAtTheStart) {
    for (const auto& c : kScanCases) {
        SCOPED_TRACE(c.text);
        double v = -999;
        EXPECT_EQ(ScanAsciiNumber(c.text, v), c.taken);
        const double want = c.taken ? c.value : -999;
        EXPECT_EQ(v, want);
        EXPECT_EQ(std::signbit(v), std::signbit(want));
    }
}

TEST(NumberScan, TheQuickWayAgreesWhereverItAnswers) {
    for (const auto& c : kScanCases) {
        SCOPED_TRACE(c.text);
        double quick = -999;
        const size_t taken = ScanPlainDecimal(c.text, quick);
        if (taken == 0) {
            EXPECT_EQ(quick, -999);
            continue;
        }
        EXPECT_EQ(taken, c.taken);
        EXPECT_EQ(quick, c.value);
        EXPECT_EQ(std::signbit(quick), std::signbit(c.value));
    }
    // Plain decimal numbers are its own ground: it answers them all.
    double v = 0;
    for (const char* plain : {"12.5", "-3", ".5", "-.25", "1E-05", "1e+3", "007", "0x10"})
        EXPECT_GT(ScanPlainDecimal(plain, v), 0u) << plain;
}

namespace {

// Random texts of up to `longest` bytes: mostly digits, so that runs of up to twenty of them come,
// and among them bytes of `others`.
class RandomTexts {
public:
    explicit RandomTexts(uint32_t seed) : state_(seed) {}
    std::string Next(std::string_view others, uint32_t longest) {
        std::string text;
        const uint32_t length = 1 + Below(longest);
        for (uint32_t k = 0; k < length; ++k)
            text += Below(3) != 0 ? static_cast<char>('0' + Below(10))
                                  : others[Below(static_cast<uint32_t>(others.size()))];
        return text;
    }

private:
    uint32_t Below(uint32_t n) {
        state_ = state_ * 1664525u + 1013904223u;
        return (state_ >> 8) % n;
    }
    uint32_t state_;
};

}  // namespace

// Texts long enough that the quick way reads eight bytes at a time: digits, signs and other bytes
// in runs of every length, with a point or a decimal comma, as the rest of a file follows a number.
TEST(NumberScan, TheQuickWayAgreesOnLongTexts) {
    constexpr char kBytes[] = {'0', '1', '5', '9', '0', '7',    '.',    ',', '-',
                               'e', 'E', ' ', '/', ':', '\xFA', '\xFF', '\r'};
    RandomTexts texts(98);
    for (int round = 0; round < 200000; ++round) {
        const std::string text = texts.Next(std::string_view(kBytes, sizeof kBytes), 30);
        for (const DecimalSign sign : {DecimalSign::kPoint, DecimalSign::kComma}) {
            SCOPED_TRACE(text);
            double quick = -999, whole = -999;
            const size_t taken = ScanPlainDecimal(text, quick, sign);
            if (taken == 0) continue;
            ASSERT_EQ(taken, ScanAsciiNumber(text, whole, sign));
            ASSERT_EQ(quick, whole);
        }
    }
    // Plain numbers of the length of a table's cells are its own ground.
    double v = 0;
    for (const char* plain : {"200.000500, 0.5", "1234567.125\r\n", "-0.00012345678", "98765432109876"}) {
        EXPECT_GT(ScanPlainDecimal(plain, v), 0u) << plain;
        double want = 0;
        ScanAsciiNumber(plain, want);
        EXPECT_EQ(v, want) << plain;
    }
}

// The single of a quotient whole / 10^after is the single of its double, whole and after at random,
// and where the quotient lies next to a point halfway between two singles (the whole made from such a
// point), where the product with 10^-after alone might round the other way.
TEST(NumberScan, TheSingleOfAQuotientIsTheSingleOfItsDouble) {
    uint64_t state = 9898;
    auto next = [&state] {
        state = state * 6364136223846793005u + 1442695040888963407u;
        return state >> 11;  // 53 bits
    };
    for (int round = 0; round < 2000000; ++round) {
        const int after = static_cast<int>(next() % 23);
        uint64_t whole = next() >> (next() % 53);
        if (round % 2 == 1) {
            // Next to a halfway point: the single of a random double of this size, moved by half its
            // step, times 10^after.
            const double size = static_cast<double>(whole) / number_scan::kExactPowersOfTen[after];
            const float f = static_cast<float>(size);
            const double halfway =
                static_cast<double>(f) + static_cast<double>(std::nextafter(f, INFINITY) - f) / 2;
            const double scaled = halfway * number_scan::kExactPowersOfTen[after];
            if (!(scaled < 9007199254740992.0)) continue;
            whole = static_cast<uint64_t>(scaled) + next() % 3 - 1;
        }
        const float want = static_cast<float>(WholeOverPowerOfTen(whole, after));
        const float got = SingleOfWholeOverPowerOfTen(whole, after);
        ASSERT_EQ(std::bit_cast<uint32_t>(got), std::bit_cast<uint32_t>(want)) << whole << " / 10^" << after;
    }
}

namespace {

// Whether ScanPlainSingle reads `text` as ScanPlainDecimal reads it: the same count of characters and
// the single of that double, or nothing (value unchanged) where the decimal way takes none or a single
// does not hold it.
::testing::AssertionResult SingleAgrees(std::string_view text, DecimalSign sign) {
    double v = 0;
    float single = -999;
    const size_t decimal = ScanPlainDecimal(text, v, sign);
    const size_t taken = ScanPlainSingle(text, single, sign);
    const bool none = decimal == 0 || !(std::fabs(v) <= std::numeric_limits<float>::max());
    const size_t wantTaken = none ? 0 : decimal;
    const float want = none ? -999.0f : static_cast<float>(v);
    if (taken == wantTaken && std::bit_cast<uint32_t>(single) == std::bit_cast<uint32_t>(want))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "took " << taken << " for " << single << ", not " << wantTaken << " for " << want;
}

}  // namespace

// ScanPlainSingle reads what ScanPlainDecimal reads, as the single of that double, and nothing where
// a single does not hold it. Each text alone, and followed by the rest of a table, long enough that
// the short way of a cell (two loads of eight bytes) reads it where it can: at its edges (seven
// digits before or after the sign and eight, a sign with no digits after it, a second sign, an
// exponent letter of either case after the digits, a "-" alone or before the sign, bytes of other
// kinds after the number).
TEST(NumberScan, ThePlainSingleIsTheSingleOfThePlainDecimal) {
    const char* texts[] = {"200.000500, 0.5",
                           "-0.0",
                           "-0.00012345678",
                           "98765432109876",
                           "1e39",
                           "-3.5E+40",
                           "3.4028235e38",
                           "1e-50",
                           "12.5e",
                           "0,25",
                           "1.5E3",
                           "123456789012345678901",
                           ".5",
                           "1.2.3",
                           "1,2,3",
                           "1,",
                           "1.5d2",
                           "0,25D1",
                           "12345678.123456789012",
                           "1234567.1234567",
                           "-1234567.1234567",
                           "9999999.9999999",
                           "1234.567",
                           "-123.456",
                           "1.234567",
                           "123456.7",
                           "-12345.6",
                           "1234.5678",
                           "-1234.567",
                           "12345678.5",
                           "1.12345678",
                           "1.1234567",
                           "0000000.5",
                           "00000000.5",
                           "-.5",
                           "-,5",
                           "5.",
                           "5,",
                           "-",
                           "-x",
                           "1.5e",
                           "1.5E",
                           "1.5d",
                           "1.5D",
                           "15e3",
                           "15D3",
                           "1.5.5",
                           "1,5,5",
                           "1,5.5",
                           "1.5,5",
                           "0.333333343267",
                           "16777217",
                           "1677721.7",
                           "0.1",
                           "-0",
                           "7\xFF",
                           "7\xB9",
                           "7/",
                           "7:",
                           "3\r\n"};
    const std::string tails[] = {"", "\t0,500000\r\n200,001000\t0,5\r\n", "; 200.001000, 0.5\r\n\r\n"};
    for (const char* text : texts) {
        for (const std::string& tail : tails) {
            for (const DecimalSign sign : {DecimalSign::kPoint, DecimalSign::kComma}) {
                SCOPED_TRACE(text + tail);
                EXPECT_TRUE(SingleAgrees(text + tail, sign));
            }
        }
    }
    // The cells of a table as most software writes them are the short way's own ground: it answers
    // them all, whichever byte ends them.
    for (const char* cell : {"200.000500", "-0.25", "0.5", "1234567.1234567", "123456.12345678", "-123456.5",
                             "1234.567", "-12.3456", "7", "-7", "42.0"}) {
        for (const char* rest : {"\t0.5\r\n", ", 0.5\r\n", ";0.5\r\n", "\r\n200.0005", " 0.5\n"}) {
            const std::string text = std::string(cell) + rest + "                ";
            SCOPED_TRACE(text);
            float single = -999;
            EXPECT_EQ(number_scan::ShortPlainSingle(text, single, '.'), std::strlen(cell));
            EXPECT_TRUE(SingleAgrees(text, DecimalSign::kPoint));
        }
    }
}

// The same on random texts of every length: digits, signs and other bytes in runs of every length,
// with a point or a decimal comma, as the rest of a file follows a number. Each text lies before
// digits that are no part of it, which a read past its end would take.
TEST(NumberScan, ThePlainSingleAgreesOnLongTexts) {
    constexpr char kBytes[] = {'0', '1', '5', '9',  '0', '7', '.', ',',    '.',    ',',  '-',  'e', 'E',
                               'd', 'D', ' ', '\t', ';', '/', ':', '\xFA', '\xFF', '\r', '\n', '\0'};
    RandomTexts texts(1998);
    for (int round = 0; round < 400000; ++round) {
        const std::string text = texts.Next(std::string_view(kBytes, sizeof kBytes), 40);
        const std::string bytesAfter = text + "9999999999999999";
        for (const DecimalSign sign : {DecimalSign::kPoint, DecimalSign::kComma}) {
            SCOPED_TRACE(text);
            ASSERT_TRUE(SingleAgrees(std::string_view(bytesAfter).substr(0, text.size()), sign));
        }
    }
}

// The count of leading digits of eight bytes, whatever byte stands after them and after that.
TEST(NumberScan, LeadingDigitsOfEightBytes) {
    for (int digits = 0; digits <= 8; ++digits) {
        for (int stop = 0; stop < 256; ++stop) {
            if (digits == 8 && stop > 0) break;
            if (stop >= '0' && stop <= '9') continue;
            for (const unsigned char after : {0x00, 0x2F, 0x39, 0x3A, 0x7F, 0x80, 0xC6, 0xFF}) {
                unsigned char bytes[8];
                for (int k = 0; k < 8; ++k)
                    bytes[k] = k < digits    ? static_cast<unsigned char>('0' + (k * 7 + stop) % 10)
                               : k == digits ? static_cast<unsigned char>(stop)
                                             : after;
                uint64_t chunk = 0;
                std::memcpy(&chunk, bytes, 8);
                ASSERT_EQ(number_scan::LeadingDigits(chunk), digits) << digits << " then byte " << stop;
            }
        }
    }
}

TEST(NumberScan, WholeTexts) {
    const struct {
        std::string text;
        bool ok;
        double value;
    } cases[] = {
        {" 12.5 ", true, 12.5}, {"\t-3\r\n", true, -3}, {"\v1.5D2\f", true, 150},
        {"&HFF", true, 255},    {"1 2", false, 0},      {"12a", false, 0},
        {"1,5", false, 0},      {"", false, 0},         {"  ", false, 0},
        {"1e", false, 0},       {"&HFF x", false, 0},   {std::string("1\0", 2), false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        double v = -999;
        EXPECT_EQ(ParseAsciiNumber(c.text, v), c.ok);
        EXPECT_EQ(v, c.ok ? c.value : -999);
    }
}

// Numbers written with a decimal comma: a "," between two digits is the decimal sign; any other
// "," ends the number, and "." is no decimal sign. The quick way agrees wherever it answers, and
// whole texts read as the scan reads them.
TEST(NumberScan, DecimalComma) {
    const ScanCase cases[] = {
        {"176,36", 6, 176.36},
        {"176,36, 32822,795", 6, 176.36},
        {"-0,5;1", 4, -0.5},
        {"+7,25", 5, 7.25},
        {"176, 32822", 3, 176},
        {"176,", 3, 176},
        {"1,2,3", 3, 1.2},
        {"1,5E-3", 6, 0.0015},
        {"1,5D2", 5, 150},
        {"2,0000000000000000000001", 24, 2},
        {"1.5", 1, 1},
        {"&HFF", 4, 255},
        {",5", 0, 0},
        {"-,5", 0, 0},
        {",", 0, 0},
        {"12,5", 4, 12.5},
        {"320,0000;", 8, 320},
        {"7", 1, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        double v = -999;
        EXPECT_EQ(ScanAsciiNumber(c.text, v, DecimalSign::kComma), c.taken);
        EXPECT_EQ(v, c.taken ? c.value : -999);
        double quick = -999;
        const size_t taken = ScanPlainDecimal(c.text, quick, DecimalSign::kComma);
        if (taken > 0) {
            EXPECT_EQ(taken, c.taken);
            EXPECT_EQ(quick, c.value);
        }
        double whole = -999;
        const bool all = c.taken > 0 && c.taken == std::string(c.text).size();
        EXPECT_EQ(ParseAsciiNumber(c.text, whole, DecimalSign::kComma), all);
        EXPECT_EQ(whole, all ? c.value : -999);
    }
    double v = 0;
    for (const char* plain : {"176,36", "-0,5", "12", "0,000125"})
        EXPECT_GT(ScanPlainDecimal(plain, v, DecimalSign::kComma), 0u) << plain;
}
