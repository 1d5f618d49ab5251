#pragma once
// Numbers read from ASCII bytes in place, without copying them: the forms the program accepts
// wherever it reads a number. A decimal number is an optional sign, digits with at most one ".",
// at least one digit, and an optional exponent ("E", "e", "D" or "d", an optional sign and at least
// one digit; a letter without digits is not part of the number). "&H" and "&O" (any case) start a
// hexadecimal or octal integer, as does "&" followed by an octal digit; a trailing "&" marks it
// long. Up to four hexadecimal digits are a 16-bit value and up to eight a 32-bit value, both two's
// complement; more than sixteen digits are no number. "." is the decimal point on every machine;
// a text that says it writes numbers with a decimal comma (a file's own numbers do) is read with
// "," instead, and only a "," between two digits is then the decimal sign ("176,36"), so that a
// "," after a number ("176, 32822") still parts it from the next. Infinities and NaNs are never
// read. Conversion rounds to the nearest double; a decimal number too large for a double reads as
// an infinity and one too small as zero, with its sign.

#include <bit>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string_view>
#include <system_error>

namespace lq {

// The decimal sign numbers are written with.
enum class DecimalSign : char { kPoint = '.', kComma = ',' };

// Reads the number at the start of `text`. Returns the count of characters it takes, or 0 (value
// unchanged) when no number starts there.
size_t ScanAsciiNumber(std::string_view text, double& value, DecimalSign sign = DecimalSign::kPoint);

namespace number_scan {

// 10^0 .. 10^22, each exactly a double.
inline constexpr double kExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                               1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                               1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// 10^0 .. 10^8 as whole numbers.
inline constexpr uint64_t kWholePowersOfTen[] = {1,      10,      100,      1000,     10000,
                                                 100000, 1000000, 10000000, 100000000};

// 0x80 in each of the eight bytes of `chunk` (the first byte of the text the lowest) that is no
// digit, 0 in each digit: with "0" taken from each byte, a digit is a byte of 0 .. 9, and 0x76 added
// to it leaves its high bit clear, where any other byte has its high bit set already or gets it
// from the addition. Only a byte of 0x80 or above carries into the next: each mark is right up to
// the first such byte, which is marked too.
inline uint64_t NonDigitBytes(uint64_t chunk) {
    const uint64_t values = chunk ^ 0x3030303030303030u;
    return ((values + 0x7676767676767676u) | values) & 0x8080808080808080u;
}

// How many of the eight bytes of `chunk` are digits before the first that is none (0 .. 8).
inline int LeadingDigits(uint64_t chunk) {
    return std::countr_zero(NonDigitBytes(chunk)) / 8;  // 64 / 8 where every byte is a digit
}

// The whole number of eight digits, each byte holding a digit's value (0 .. 9), the first byte the
// most significant: pairs, then fours, then the eight, by multiplications within the word.
inline uint32_t EightDigits(uint64_t v) {
    v = v * 10 + (v >> 8);
    constexpr uint64_t kMask = 0x000000FF000000FFull;
    return static_cast<uint32_t>(
        ((v & kMask) * (100 + (1000000ull << 32)) + ((v >> 16) & kMask) * (1 + (10000ull << 32))) >> 32);
}

// The value of the first n (1 .. 8) bytes of `chunk`, each a digit, the first byte of the text
// the lowest. A shift to the left drops the bytes after the digits and puts zeros (leading zero
// digits) before them.
inline uint64_t DigitsValue(uint64_t chunk, int n) {
    return EightDigits((chunk ^ 0x3030303030303030u) << (8 * (8 - n)));
}

}  // namespace number_scan

// A whole number of at most 2^53 over 10^after (after at most 22): the quotient of two exact
// doubles, rounded once, the same double as from_chars gives for those digits. Without a division
// where there is nothing after the point (a division by 1 changes no value).
inline double WholeOverPowerOfTen(uint64_t whole, int after) {
    const auto v = static_cast<double>(whole);
    return after == 0 ? v : v / number_scan::kExactPowersOfTen[after];
}

// The digits of a plain decimal number as QuickDecimal takes them: a whole number of at most 2^53
// over 10^after (after at most 22), and the count of characters taken (0: this way does not settle
// it).
struct QuickDigits {
    size_t taken = 0;
    uint64_t whole = 0;
    int after = 0;
};

// Digits with at most one decimal sign from text[from] on (text[0] the sign when from is 1), when
// the digits make a whole number of at most 2^53 with at most 22 of them after the point and no
// exponent follows. Otherwise nothing taken.
inline QuickDigits ReadQuickDigits(std::string_view text, size_t from,
                                   DecimalSign sign = DecimalSign::kPoint) {
    const char decimal = static_cast<char>(sign);
    uint64_t whole = 0;
    int digits = 0;
    int after = 0;
    bool point = false;
    size_t i = from;
    for (;;) {
        // The digits from i on: eight bytes at a time where the text holds them, else one by one.
        if (i + 8 <= text.size()) {
            uint64_t chunk = 0;
            std::memcpy(&chunk, text.data() + i, 8);
            const int n = number_scan::LeadingDigits(chunk);
            if (n > 0) {
                if (digits + n > 19) return {};
                whole = whole * number_scan::kWholePowersOfTen[n] + number_scan::DigitsValue(chunk, n);
                digits += n;
                after += point ? n : 0;
                i += static_cast<size_t>(n);
                if (n == 8) continue;
            }
        } else {
            for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
                if (++digits > 19) return {};
                whole = whole * 10 + static_cast<uint64_t>(text[i] - '0');
                after += point ? 1 : 0;
            }
        }
        if (i < text.size() && text[i] == decimal && !point &&
            (sign == DecimalSign::kPoint ||
             (digits > 0 && i + 1 < text.size() && text[i + 1] >= '0' && text[i + 1] <= '9'))) {
            point = true;
            ++i;
            continue;
        }
        break;
    }
    if (digits == 0 || whole > (uint64_t{1} << 53) || after > 22) return {};
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) return {};
    return {i, whole, after};
}

// Digits with at most one decimal sign from text[from] on, read by ReadQuickDigits: then the value
// is the quotient of two doubles that are exact, which rounds to the same double as from_chars.
// Returns the count of characters taken, or 0 when this way does not settle it.
inline size_t QuickDecimal(std::string_view text, size_t from, double& value,
                           DecimalSign sign = DecimalSign::kPoint) {
    const QuickDigits d = ReadQuickDigits(text, from, sign);
    if (d.taken == 0) return 0;
    const double v = WholeOverPowerOfTen(d.whole, d.after);
    value = from == 1 ? -v : v;
    return d.taken;
}

// The single nearest to the double nearest to whole / 10^after (whole at most 2^53, after at most
// 22), as static_cast<float>(WholeOverPowerOfTen(whole, after)) gives it, mostly without a
// division: the product of whole and the double nearest to 10^-after is within a few units in the
// last place of the double quotient, and both round to the same single unless the quotient lies
// that close to a point halfway between two singles, where the division settles it. (Quotients of
// at most 2^53 over 10^-22 and more are normal singles, where the 29 low bits of a double's
// fraction are those a single drops.)
inline float SingleOfWholeOverPowerOfTen(uint64_t whole, int after) {
    static constexpr double kInversePowersOfTen[] = {1e0,   1e-1,  1e-2,  1e-3,  1e-4,  1e-5,  1e-6,  1e-7,
                                                     1e-8,  1e-9,  1e-10, 1e-11, 1e-12, 1e-13, 1e-14, 1e-15,
                                                     1e-16, 1e-17, 1e-18, 1e-19, 1e-20, 1e-21, 1e-22};
    const double product = static_cast<double>(whole) * kInversePowersOfTen[after];
    constexpr uint64_t kDropped = (uint64_t{1} << 29) - 1;
    constexpr uint64_t kHalfway = uint64_t{1} << 28;
    constexpr uint64_t kMargin = 16;
    if (after == 0 || ((std::bit_cast<uint64_t>(product) & kDropped) - (kHalfway - kMargin)) > 2 * kMargin)
        return static_cast<float>(product);
    return static_cast<float>(WholeOverPowerOfTen(whole, after));
}

namespace number_scan {

// Where the digits of a plain number at the start of `text` begin (after a "-"): at a digit or the
// decimal sign. -1 where none begins ("inf", "nan", a word).
inline int PlainLead(std::string_view text, char decimal) {
    if (text.empty()) return -1;
    const size_t lead = text[0] == '-' ? 1 : 0;
    if (lead >= text.size() || !((text[lead] >= '0' && text[lead] <= '9') || text[lead] == decimal))
        return -1;
    return static_cast<int>(lead);
}

// Whether a number read up to text[taken] goes on in a form that only ScanAsciiNumber reads ("1D5",
// "1E", "1.").
inline bool GoesOn(std::string_view text, size_t taken, char decimal) {
    if (taken >= text.size()) return false;
    const char next = text[taken];
    return (next >= '0' && next <= '9') || next == decimal || next == 'E' || next == 'e' || next == 'D' ||
           next == 'd';
}

}  // namespace number_scan

// The quick way for plain decimal numbers: reads the number at the start of `text` with
// std::from_chars alone and returns the count of characters taken, the same count and value as
// ScanAsciiNumber. Returns 0 (value unchanged) when the quick way does not settle it (the text
// does not start with a digit, "." or "-", or the number goes on in a form only ScanAsciiNumber
// reads, or is out of range); the caller then asks ScanAsciiNumber.
inline size_t ScanPlainDecimal(std::string_view text, double& value, DecimalSign sign = DecimalSign::kPoint) {
    const char decimal = static_cast<char>(sign);
    const int lead = number_scan::PlainLead(text, decimal);
    if (lead < 0) return 0;
    double v = 0;
    size_t taken = QuickDecimal(text, static_cast<size_t>(lead), v, sign);
    if (taken == 0) {
        if (sign != DecimalSign::kPoint) return 0;  // from_chars knows only the point
        const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
        if (ec != std::errc{}) return 0;
        taken = static_cast<size_t>(ptr - text.data());
    }
    if (number_scan::GoesOn(text, taken, decimal)) return 0;
    value = v;
    return taken;
}

namespace number_scan {

// ScanPlainSingle's number where at least 16 bytes start at it and it is written as most cells
// are: a "-" or none, one to seven digits (six after a "-"), and the decimal sign with one to eight
// digits or none, then, within the 16 bytes, a byte that is no digit, no decimal sign and no
// exponent letter. The 16 bytes are loaded once and every position is worked out from them, so
// that where the next cell starts waits on one load only. The digits make the same whole number
// over the same power of ten as ReadQuickDigits makes of them (at most fourteen digits, below
// 2^53). 0 (value unchanged) for any other text, which ScanPlainSingle then reads its whole way.
inline size_t ShortPlainSingle(std::string_view text, float& value, char decimal) {
    uint64_t low = 0;
    uint64_t high = 0;
    std::memcpy(&low, text.data(), 8);
    std::memcpy(&high, text.data() + 8, 8);
    const bool minus = static_cast<char>(low) == '-';
    const int lead = minus ? 1 : 0;
    // Where the digits end: at the first byte that is none but the "-" (the bytes up to there and the
    // decimal sign are all below 0x80, so NonDigitBytes marks them right up to the first stop after
    // the sign).
    const uint64_t lowStops = NonDigitBytes(low) & ~(uint64_t{minus} << 7);
    const uint64_t highStops = NonDigitBytes(high);
    const int sign = std::countr_zero(lowStops) / 8;  // where the digits before the sign end, 8 for none
    const int before = sign - lead;
    if (before <= 0 || sign == 8) return 0;
    const uint64_t digits = low >> (8 * lead);  // the first digit in the lowest byte
    uint64_t whole = 0;
    int end = sign;
    int after = 0;
    if (static_cast<char>(low >> (8 * sign)) == decimal) {
        // The first byte after the sign that is no digit, among the 16.
        const uint64_t lowAfter = lowStops >> 8 >> (8 * sign) << 8 << (8 * sign);
        end = lowAfter != 0 ? std::countr_zero(lowAfter) / 8 : 8 + std::countr_zero(highStops) / 8;
        after = end - sign - 1;
        if (after <= 0 || after > 8 || end >= 16) return 0;
        if (end <= 8) {
            // Every digit among the first eight bytes: the sign taken out between them, one
            // conversion of them all.
            const uint64_t kept = (uint64_t{1} << (8 * before)) - 1;
            whole = DigitsValue((digits & kept) | ((digits >> 8) & ~kept), before + after);
        } else {
            const auto both = (static_cast<unsigned __int128>(high) << 64) | low;
            whole = DigitsValue(digits, before) * kWholePowersOfTen[after] +
                    DigitsValue(static_cast<uint64_t>(both >> (8 * (sign + 1))), after);
        }
    } else {
        whole = DigitsValue(digits, before);
    }
    const auto next = static_cast<char>(end < 8 ? low >> (8 * end) : high >> (8 * (end - 8)));
    if (next == decimal || next == 'E' || next == 'e' || next == 'D' || next == 'd') return 0;
    // At most fourteen digits, below 2^53: told to the compiler, the conversion to a double needs
    // no test of the top bit.
    if (whole > (uint64_t{1} << 53)) __builtin_unreachable();
    const float v = SingleOfWholeOverPowerOfTen(whole, after);
    value = minus ? -v : v;
    return static_cast<size_t>(end);
}

// ScanPlainSingle for every text, whatever follows the number: out of line, as few cells need it.
[[gnu::noinline]] inline size_t PlainSingleWholeWay(std::string_view text, float& value, DecimalSign sign) {
    const char decimal = static_cast<char>(sign);
    const int lead = PlainLead(text, decimal);
    if (lead < 0) return 0;
    const QuickDigits d = ReadQuickDigits(text, static_cast<size_t>(lead), sign);
    if (d.taken == 0) {
        double v = 0;
        const size_t n = ScanPlainDecimal(text, v, sign);
        if (n == 0 || !(std::fabs(v) <= static_cast<double>(std::numeric_limits<float>::max()))) return 0;
        value = static_cast<float>(v);
        return n;
    }
    // ReadQuickDigits took every digit and refused an exponent after them: only a second decimal sign
    // may go on with the number ("1.2.3").
    if (d.taken < text.size() && text[d.taken] == decimal) return 0;
    const float v = SingleOfWholeOverPowerOfTen(d.whole, d.after);
    value = lead == 1 ? -v : v;
    return d.taken;
}

}  // namespace number_scan

// ScanPlainDecimal's number as the single nearest to its double (static_cast<float> of it), where
// a single holds it: the same count of characters, 0 (value unchanged) where ScanPlainDecimal takes
// none or the number is beyond a single's range. Most cells of a table take the short way, in line
// in the caller's loop.
[[gnu::always_inline]] inline size_t ScanPlainSingle(std::string_view text, float& value,
                                                     DecimalSign sign = DecimalSign::kPoint) {
    if (text.size() >= 16) [[likely]] {
        if (const size_t n = number_scan::ShortPlainSingle(text, value, static_cast<char>(sign))) return n;
    }
    return number_scan::PlainSingleWholeWay(text, value, sign);
}

// Reads the whole of `text` as one number; blanks, TABs, CR, LF, VT and FF around it are ignored.
// False (out unchanged) when the text is not a number.
bool ParseAsciiNumber(std::string_view text, double& out, DecimalSign sign = DecimalSign::kPoint);

}  // namespace lq
