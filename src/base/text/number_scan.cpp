#include "base/text/number_scan.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <system_error>

namespace lq {
namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The value of c as a digit of `base` (8 or 16), or -1.
int DigitValue(char c, int base) {
    int v = -1;
    if (c >= '0' && c <= '9')
        v = c - '0';
    else if (c >= 'A' && c <= 'F')
        v = c - 'A' + 10;
    else if (c >= 'a' && c <= 'f')
        v = c - 'a' + 10;
    return v < base ? v : -1;
}

bool IsSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

size_t ScanRadix(std::string_view s, double& value) {
    if (s.size() < 2 || s[0] != '&') return 0;
    int base = 0;
    size_t j = 2;
    if (s[1] == 'H' || s[1] == 'h') {
        base = 16;
    } else if (s[1] == 'O' || s[1] == 'o') {
        base = 8;
    } else if (IsDigit(s[1])) {
        base = 8;
        j = 1;
    } else {
        return 0;
    }
    uint64_t acc = 0;
    int n = 0;
    for (; j < s.size(); ++j) {
        const int dv = DigitValue(s[j], base);
        if (dv < 0) break;
        acc = acc * static_cast<unsigned>(base) + static_cast<unsigned>(dv);
        if (++n > 16) return 0;
    }
    if (n == 0) return 0;
    bool longSuffix = false;
    if (j < s.size() && s[j] == '&') {
        longSuffix = true;
        ++j;
    }
    if (base == 16 && n <= 4 && !longSuffix && acc > 0x7FFF) {
        value = static_cast<double>(static_cast<int16_t>(acc));
    } else if (acc <= 0xFFFFFFFFull && acc > 0x7FFFFFFF) {
        value = static_cast<double>(static_cast<int32_t>(static_cast<uint32_t>(acc)));
    } else {
        value = static_cast<double>(acc);
    }
    return j;
}

// The layout of a decimal number found at the start of a text.
struct DecimalForm {
    size_t end = 0;          // characters taken; 0 when there is no number
    size_t digitsStart = 0;  // after the sign
    size_t pointAt = 0;      // position of the decimal sign, or end when there is none
    size_t exponentAt = 0;   // position of the exponent letter, or end when there is none
    bool negative = false;
    long magnitude = 0;  // the value lies in [10^(magnitude-1), 10^magnitude) unless it is 0
};

DecimalForm ScanDecimalForm(std::string_view s, char point) {
    DecimalForm f;
    size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) f.negative = s[i++] == '-';
    f.digitsStart = i;
    int digits = 0;
    long intDigits = 0;  // integer digits from the first one that is not 0
    while (i < s.size() && IsDigit(s[i])) {
        if (intDigits > 0 || s[i] != '0') ++intDigits;
        ++i;
        ++digits;
    }
    long fractionZeros = 0;  // zeros after the point before the first other digit
    bool fractionNonZero = false;
    f.pointAt = s.size();
    if (i < s.size() && s[i] == point) {
        f.pointAt = i;
        ++i;
        while (i < s.size() && IsDigit(s[i])) {
            if (!fractionNonZero && s[i] == '0')
                ++fractionZeros;
            else
                fractionNonZero = true;
            ++i;
            ++digits;
        }
    }
    if (digits == 0) return DecimalForm{};
    f.end = f.exponentAt = i;
    long exponent = 0;
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
        size_t j = i + 1;
        bool negativeExponent = false;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) negativeExponent = s[j++] == '-';
        const size_t expDigits = j;
        for (; j < s.size() && IsDigit(s[j]); ++j)
            if (exponent < 1000000) exponent = exponent * 10 + (s[j] - '0');
        if (j > expDigits) {
            f.end = j;
            if (negativeExponent) exponent = -exponent;
        } else {
            exponent = 0;
        }
    }
    f.magnitude = exponent + (intDigits > 0 ? intDigits : -fractionZeros);
    return f;
}

double ConvertDecimal(std::string_view s, const DecimalForm& f) {
    // from_chars takes a "-" but no "+", "e" as the only exponent letter and "." as the only
    // decimal sign.
    const size_t from = f.negative ? f.digitsStart - 1 : f.digitsStart;
    std::string_view text = s.substr(from, f.end - from);
    char local[64];
    std::string big;
    const bool dExponent = f.exponentAt < f.end && (s[f.exponentAt] == 'D' || s[f.exponentAt] == 'd');
    const bool otherPoint = f.pointAt < f.end && s[f.pointAt] != '.';
    if (dExponent || otherPoint) {
        char* copy = local;
        if (text.size() > sizeof local) {
            big.assign(text);
            copy = big.data();
        } else {
            text.copy(local, text.size());
        }
        if (dExponent) copy[f.exponentAt - from] = 'e';
        if (otherPoint) copy[f.pointAt - from] = '.';
        text = std::string_view(copy, text.size());
    }
    double v = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec == std::errc::result_out_of_range) {
        const double r = f.magnitude > 0 ? std::numeric_limits<double>::infinity() : 0.0;
        return f.negative ? -r : r;
    }
    if (ec == std::errc{} && ptr == text.data() + text.size()) return v;
    // Not expected for a form checked above; the C library reads it as a last resort.
    return std::strtod(std::string(text).c_str(), nullptr);
}

}  // namespace

size_t ScanAsciiNumber(std::string_view text, double& value, char point) {
    if (const size_t n = ScanRadix(text, value)) return n;
    const DecimalForm f = ScanDecimalForm(text, point);
    if (f.end == 0) return 0;
    value = ConvertDecimal(text, f);
    return f.end;
}

bool ParseAsciiNumber(std::string_view text, double& out) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    double v = 0;
    if (text.empty()) return false;
    if (ScanPlainDecimal(text, v) != text.size() && ScanAsciiNumber(text, v) != text.size()) return false;
    out = v;
    return true;
}

}  // namespace lq
