#pragma once
// Numbers read from ASCII bytes in place, without copying them: the forms the program accepts
// wherever it reads a number. A decimal number is an optional sign, digits with at most one ".",
// at least one digit, and an optional exponent ("E", "e", "D" or "d", an optional sign and at least
// one digit; a letter without digits is not part of the number). "&H" and "&O" (any case) start a
// hexadecimal or octal integer, as does "&" followed by an octal digit; a trailing "&" marks it
// long. Up to four hexadecimal digits are a 16-bit value and up to eight a 32-bit value, both two's
// complement; more than sixteen digits are no number. "." is the decimal point on every machine;
// infinities and NaNs are never read. Conversion rounds to the nearest double; a decimal number
// too large for a double reads as an infinity and one too small as zero, with its sign. A table
// written with "," as its decimal sign is read by passing "," as the point: the point is then ","
// and "." is no part of a number.

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <system_error>

namespace lq {

// Reads the number at the start of `text`. Returns the count of characters it takes, or 0 (value
// unchanged) when no number starts there.
size_t ScanAsciiNumber(std::string_view text, double& value, char point = '.');

namespace number_scan {

// 10^0 .. 10^22, each exactly a double.
inline constexpr double kExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                               1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                               1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

}  // namespace number_scan

// A whole number of at most 2^53 over 10^after (after at most 22): the quotient of two exact
// doubles, rounded once, the same double as from_chars gives for those digits. Without a division
// where there is nothing after the point (a division by 1 changes no value).
inline double WholeOverPowerOfTen(uint64_t whole, int after) {
    const auto v = static_cast<double>(whole);
    return after == 0 ? v : v / number_scan::kExactPowersOfTen[after];
}

// Digits with at most one decimal sign (pointSign) from text[from] on (text[0] the sign when from
// is 1), when the digits make a whole number of at most 2^53 with at most 22 of them after the
// point and no exponent follows: then the value is the quotient of two doubles that are exact,
// which rounds to the same double as from_chars. Returns the count of characters taken, or 0 when
// this way does not settle it.
inline size_t QuickDecimal(std::string_view text, size_t from, double& value, char pointSign = '.') {
    uint64_t whole = 0;
    int digits = 0;
    int after = 0;
    bool point = false;  // the point was met
    size_t i = from;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            if (++digits > 19) return 0;
            whole = whole * 10 + static_cast<uint64_t>(c - '0');
            after += point ? 1 : 0;
        } else if (c == pointSign && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (digits == 0 || whole > (uint64_t{1} << 53) || after > 22) return 0;
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) return 0;
    const double v = WholeOverPowerOfTen(whole, after);
    value = from == 1 ? -v : v;
    return i;
}

// The quick way for plain decimal numbers: reads the number at the start of `text` with
// std::from_chars alone and returns the count of characters taken, the same count and value as
// ScanAsciiNumber with the same point. Returns 0 (value unchanged) when the quick way does not
// settle it (the text does not start with a digit, the point or "-", or the number goes on in a
// form only ScanAsciiNumber reads, or is out of range); the caller then asks ScanAsciiNumber.
inline size_t ScanPlainDecimal(std::string_view text, double& value, char point = '.') {
    auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    if (text.empty()) return 0;
    const size_t lead = text[0] == '-' ? 1 : 0;
    if (lead >= text.size() || !(isDigit(text[lead]) || text[lead] == point)) return 0;  // no "inf", "nan"
    double v = 0;
    size_t taken = QuickDecimal(text, lead, v, point);
    if (taken == 0) {
        if (point != '.') return 0;  // from_chars knows "." alone
        const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
        if (ec != std::errc{}) return 0;
        taken = static_cast<size_t>(ptr - text.data());
    }
    if (taken < text.size()) {
        // A number that may go on in a form from_chars does not take ("1D5", "1E", "1.").
        const char next = text[taken];
        if (isDigit(next) || next == point || next == 'E' || next == 'e' || next == 'D' || next == 'd')
            return 0;
    }
    value = v;
    return taken;
}

// Reads the whole of `text` as one number; blanks, TABs, CR, LF, VT and FF around it are ignored.
// False (out unchanged) when the text is not a number.
bool ParseAsciiNumber(std::string_view text, double& out);

}  // namespace lq
