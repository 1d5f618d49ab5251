/*
 * Reads the lines of JCAMP-DX tables straight from their bytes, with no copy except where
 * ApartAtSigns must insert blanks. JcampLineValues walks a line's free-format values, and its
 * marks depend on the decimal sign. ReadJcampPairLine builds x, y points on that walk.
 * HalfUnitOfFirstNumber gives the rounding of a line's first printed number. LooksCompressed tells
 * compressed tokens from plain ones. ApartAtSigns and PlaceBeforeApart share the one rule
 * SignTouchesDigit, so a place in the parted line maps back to the place it came from in the
 * original.
 */
#include "formats/jcamp/jcamp_lines.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace lq {
namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// 10^e: from the table of exact powers within it (10^-e as one division of two exact doubles,
// rounded once, as std::pow gives it), else std::pow.
double PowerOfTen(int e) {
    // Exponents within the table come from it exactly. A negative one is a single division, so
    // 10^-3 is 1/1000, rounded once.
    constexpr int kLast = static_cast<int>(std::size(number_scan::kExactPowersOfTen)) - 1;
    if (e >= 0 && e <= kLast) return number_scan::kExactPowersOfTen[e];
    if (e < 0 && e >= -kLast) return 1 / number_scan::kExactPowersOfTen[-e];
    return std::pow(10.0, e);
}

}  // namespace

std::string_view WithoutJcampComment(std::string_view line) {
    // Where there is no "$$", find gives npos and substr keeps the whole line.
    return line.substr(0, line.find("$$"));
}

std::string_view TrimJcampBlanks(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

bool HoldsCommaBetweenDigits(std::string_view line) {
    for (size_t at = line.find(','); at != std::string_view::npos; at = line.find(',', at + 1))
        if (at > 0 && at + 1 < line.size() && IsDigit(line[at - 1]) && IsDigit(line[at + 1])) return true;
    return false;
}

double HalfUnitOfFirstNumber(std::string_view line, DecimalSign sign) {
    const size_t n = line.size();
    size_t i = 0;
    while (i < n && IsBlank(line[i])) ++i;
    if (i < n && (line[i] == '+' || line[i] == '-')) ++i;
    size_t digits = 0;
    for (; i < n && IsDigit(line[i]); ++i) ++digits;
    int decimals = 0;
    const char decimalSign = sign == DecimalSign::kComma ? ',' : '.';
    // With the comma, a "," counts as the decimal sign only when a digit follows it. "400,5" has
    // one decimal, while a trailing "400," has none.
    if (i < n && line[i] == decimalSign && (sign != DecimalSign::kComma || (i + 1 < n && IsDigit(line[i + 1]))))
        for (++i; i < n && IsDigit(line[i]); ++i, ++decimals) ++digits;
    // No digit at all (a lone sign, or "E5") means no number starts the line.
    if (digits == 0) return 0;
    int exponent = 0;
    // The exponent needs an explicit sign: "4.0E+2" has 2 digits, 1 decimal and exponent 2, giving
    // 0.5 × 10^(2−1) = 5. "4E2" reads no exponent and gives 0.5.
    if (i + 2 < n && (line[i] == 'E' || line[i] == 'e') && (line[i + 1] == '+' || line[i + 1] == '-') &&
        IsDigit(line[i + 2])) {
        const bool negative = line[i + 1] == '-';
        // Digits stop adding once the exponent reaches 400, so a long run of exponent digits stays
        // within an int (3999 at most).
        for (i += 2; i < n && IsDigit(line[i]) && exponent < 400; ++i) exponent = exponent * 10 + (line[i] - '0');
        if (negative) exponent = -exponent;
    }
    return 0.5 * PowerOfTen(exponent - decimals);
}

JcampLineValues::JcampLineValues(std::string_view line, DecimalSign sign) : line_(line), sign_(sign) {
    SkipBlanks();
}

void JcampLineValues::SkipBlanks() {
    while (at_ < line_.size() && IsBlank(line_[at_])) ++at_;
}

bool JcampLineValues::IsMarkAt(size_t i) const {
    const char c = line_[i];
    if (IsBlank(c) || c == ';') return true;
    if (c != ',') return false;
    // A "," between two digits is inside its number where the decimal sign is the comma.
    return !(sign_ == DecimalSign::kComma && i > 0 && IsDigit(line_[i - 1]) && i + 1 < line_.size() &&
             IsDigit(line_[i + 1]));
}

bool JcampLineValues::Next(double& value, char& mark) {
    const size_t start = at_;
    // The usual field is a plain decimal number that ends at a mark: read in one walk. Any other is
    // found up to its mark and read whole.
    double v = 0;
    size_t end = start + ScanPlainDecimal(line_.substr(start), v, sign_);
    // The fast scan stands only where it ends at a mark or at the line's end. Otherwise the field
    // up to its mark is parsed whole. On failure at_ still moves past the field, so Field() views
    // it; a field starting on a mark is empty.
    if (end == start || (end < line_.size() && !IsMarkAt(end))) {
        end = start;
        while (end < line_.size() && !IsMarkAt(end)) ++end;
        field_ = line_.substr(start, end - start);
        at_ = end;
        if (field_.empty() || !ParseAsciiNumber(field_, v, sign_)) return false;
    }
    field_ = line_.substr(start, end - start);
    at_ = end;
    value = v;
    mark = ' ';
    SkipBlanks();
    if (at_ < line_.size() && (line_[at_] == ',' || line_[at_] == ';')) {
        // This is set only when the "," touches the number's last digit and a digit follows it, as
        // in "1,5" read with the point.
        commaBetweenDigits_ = commaBetweenDigits_ || (line_[at_] == ',' && at_ == end && end > start &&
                                                      IsDigit(line_[end - 1]) && at_ + 1 < line_.size() &&
                                                      IsDigit(line_[at_ + 1]));
        mark = line_[at_++];
        SkipBlanks();
    }
    return true;
}

bool ReadJcampPairLine(std::string_view line, DecimalSign sign, double xFactor, double yFactor, size_t limit,
                       PointArray& points, int64_t& passedOver, bool& commaBetweenDigits,
                       std::string_view& failed) {
    const bool semicolonInPair = sign == DecimalSign::kComma;
    JcampLineValues values(line, sign);
    failed = {};
    auto noNumber = [&] {
        failed = values.Field();
        return false;
    };
    while (!values.AtEnd()) {
        double x = 0, y = 0;
        char mark = ' ';
        if (!values.Next(x, mark)) return noNumber();
        // An x ends the line with no y, or a ";" parts x from y where the point is the decimal
        // sign. Either way the pair is not whole, and `failed` stays empty.
        if ((mark == ';' && !semicolonInPair) || values.AtEnd()) return false;
        if (!values.Next(y, mark)) return noNumber();
        // Pairs past `limit` are still parsed, so a bad value after the limit fails the line, but
        // only counted.
        if (points.size() < limit) {
            const auto yValue = static_cast<float>(y * yFactor);
            points.push_back({static_cast<float>(x * xFactor), yValue, yValue});
        } else {
            ++passedOver;
        }
    }
    // This is reached only when the whole line was read; a failing line leaves
    // `commaBetweenDigits` as it was.
    commaBetweenDigits = commaBetweenDigits || values.CommaBetweenDigits();
    return true;
}

bool LooksCompressed(std::string_view token) {
    auto isLetter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    for (size_t i = 0; i < token.size(); ++i) {
        const char c = token[i];
        // Every letter counts, so the exponent exemption below matters only for the signs after
        // it.
        if (c == '@' || c == '%' || isLetter(c)) return true;
        if ((c == '+' || c == '-') && i > 0) {
            const char before = token[i - 1];
            // A sign first in the token starts the number; one after E, e, D or d is an
            // exponent's.
            if (before != 'E' && before != 'e' && before != 'D' && before != 'd') return true;
        }
    }
    return false;
}

namespace {

// Whether the byte at i of the line is a sign right after a digit, which ApartAtSigns parts from it.
bool SignTouchesDigit(std::string_view line, size_t i) {
    return (line[i] == '+' || line[i] == '-') && i > 0 && line[i - 1] >= '0' && line[i - 1] <= '9';
}

}  // namespace

std::string_view ApartAtSigns(std::string_view line, std::string& apart) {
    // Most lines hold no sign at all: the library's scans for the two signs rule them out quickly.
    const size_t minus = line.find('-');
    const size_t plus = line.find('+');
    size_t i = std::min(minus, plus);
    if (i == std::string_view::npos) return line;
    while (i < line.size() && !SignTouchesDigit(line, i)) ++i;
    if (i == line.size()) return line;
    // The bytes before the first sign that touches a digit are copied unchanged; a blank then goes
    // before each such sign: "125075-122650" becomes "125075 -122650". The returned view lies in
    // `apart`.
    apart.assign(line.substr(0, i));
    for (; i < line.size(); ++i) {
        if (SignTouchesDigit(line, i)) apart.push_back(' ');
        apart.push_back(line[i]);
    }
    return apart;
}

size_t PlaceBeforeApart(std::string_view line, size_t inApart) {
    size_t at = 0;
    for (size_t i = 0; i < line.size(); ++i) {
        // For "1-2" (parted "1 -2"): index 3 ('2') maps to 2, and both the blank at 1 and the sign
        // at 2 map to the sign at 1.
        if (SignTouchesDigit(line, i)) ++at;  // the blank put before the sign
        if (at >= inApart) return i;
        ++at;
    }
    return line.size();
}

}  // namespace lq
