#include "formats/jcamp/jcamp_table.h"

#include <immintrin.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <limits>

#include "base/lanes/point_triples.h"
#include "base/lanes/wide_vectors.h"
#include "base/text/number_scan.h"

namespace lq {
namespace {

enum class Form : uint8_t { kOther, kBlank, kNumber, kSqz, kDif, kDup };

// What each byte starts: its form and, for a letter, the magnitude of the digit it stands for and
// its sign.
struct CharForm {
    Form form = Form::kOther;
    uint8_t digit = 0;
    bool negative = false;
};

constexpr std::array<CharForm, 256> MakeForms() {
    std::array<CharForm, 256> f{};
    f[' '] = f['\t'] = f[','] = {Form::kBlank, 0, false};
    for (char c = '0'; c <= '9'; ++c) f[static_cast<uint8_t>(c)] = {Form::kNumber, 0, false};
    f['.'] = f['+'] = f['-'] = {Form::kNumber, 0, false};
    f['@'] = {Form::kSqz, 0, false};
    f['%'] = {Form::kDif, 0, false};
    for (uint8_t d = 1; d <= 9; ++d) {
        f[static_cast<uint8_t>('A' + d - 1)] = {Form::kSqz, d, false};
        f[static_cast<uint8_t>('a' + d - 1)] = {Form::kSqz, d, true};
        f[static_cast<uint8_t>('J' + d - 1)] = {Form::kDif, d, false};
        f[static_cast<uint8_t>('j' + d - 1)] = {Form::kDif, d, true};
    }
    for (uint8_t d = 1; d <= 8; ++d) f[static_cast<uint8_t>('S' + d - 1)] = {Form::kDup, d, false};
    f['s'] = {Form::kDup, 9, false};
    return f;
}
constexpr std::array<CharForm, 256> kForms = MakeForms();

// Digits of a token and of its fraction together; more would leave the doubles' exact integers.
constexpr int kMostDigits = 15;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Whether s[j] is the decimal sign: "." with the point; with the comma, a "," between two digits.
bool IsDecimalSignAt(std::string_view s, size_t j, DecimalSign sign) {
    if (sign == DecimalSign::kPoint) return s[j] == '.';
    return s[j] == ',' && j > 0 && IsDigit(s[j - 1]) && j + 1 < s.size() && IsDigit(s[j + 1]);
}

// The length of the plain number at s[i]: an optional sign, digits with at most one decimal sign,
// at least one digit, and an exponent only as "E" or "e" with a sign and digits (a letter alone is
// the next token). 0 when no number starts there.
size_t PlainNumberLength(std::string_view s, size_t i, DecimalSign sign) {
    size_t j = i;
    const size_t n = s.size();
    if (j < n && (s[j] == '+' || s[j] == '-')) ++j;
    size_t digits = 0;
    for (; j < n && IsDigit(s[j]); ++j) ++digits;
    if (j < n && IsDecimalSignAt(s, j, sign))
        for (++j; j < n && IsDigit(s[j]); ++j) ++digits;
    if (digits == 0) return 0;
    if (j + 2 < n && (s[j] == 'E' || s[j] == 'e') && (s[j + 1] == '+' || s[j + 1] == '-') &&
        IsDigit(s[j + 2])) {
        j += 2;
        while (j < n && IsDigit(s[j])) ++j;
    }
    return j - i;
}

// The plain number at s[i], whose length PlainNumberLength gave.
bool PlainNumber(std::string_view s, size_t i, size_t length, DecimalSign sign, double& value) {
    const std::string_view number = s.substr(i, length);
    return ScanPlainDecimal(number, value, sign) == length || ScanAsciiNumber(number, value, sign) == length;
}

// The digits after a letter token, from p on: its whole magnitude with `lead` as the first digit and
// an optional fraction. Advances p past them. False for too many digits or, when `fraction` is
// false, a decimal sign after them. The line's bytes end in a NUL (readable and no digit), which
// ends every run of digits.
[[gnu::always_inline]] inline bool LetterDigits(const char*& p, int lead, bool fraction, DecimalSign sign,
                                                double& magnitude) {
    uint64_t whole = static_cast<uint64_t>(lead);
    const char* const first = p;
    for (unsigned digit; (digit = static_cast<uint8_t>(*p) - unsigned{'0'}) <= 9; ++p)
        whole = whole * 10 + digit;
    // The usual token: no "." or "," after its digits, and no more digits than doubles hold exactly.
    // Its magnitude is the whole number (converted through the signed type, in one instruction).
    if (*p != '.' && *p != ',' && p - first < kMostDigits) [[likely]] {
        magnitude = static_cast<double>(static_cast<int64_t>(whole));
        return true;
    }
    auto digits = static_cast<size_t>(p - first) + 1;
    int after = 0;
    // The letter stands for the first digit: with the comma, a "," before a digit is the sign.
    const bool decimal = sign == DecimalSign::kPoint ? *p == '.' : *p == ',' && IsDigit(p[1]);
    if (decimal) {
        if (!fraction) return false;
        const char* const point = ++p;
        for (; IsDigit(*p); ++p) whole = whole * 10 + static_cast<uint64_t>(*p - '0');
        after = static_cast<int>(std::min<size_t>(static_cast<size_t>(p - point), kMostDigits + 1));
        digits += static_cast<size_t>(p - point);
    }
    if (digits > kMostDigits) return false;
    magnitude = WholeOverPowerOfTen(whole, after);
    return true;
}

// The usual abscissa of a compressed line at c[i]: a whole number of 1 .. 15 digits that no decimal
// sign and no exponent follows, whose value is the number of its digits (as PlainNumber reads it).
// Its length, or 0 for any other abscissa, which PlainNumberLength and PlainNumber then read. The
// line's bytes end in a NUL, which ends the run of digits.
size_t WholeAbscissa(const char* c, size_t i, double& value) {
    uint64_t whole = 0;
    size_t j = i;
    for (; IsDigit(c[j]) && j - i < kMostDigits; ++j) whole = whole * 10 + static_cast<uint64_t>(c[j] - '0');
    const char after = c[j];
    if (j == i || IsDigit(after) || after == '.' || after == ',' || after == 'E' || after == 'e') return 0;
    value = static_cast<double>(whole);
    return j - i;
}

// The abscissa that starts a compressed line (`line`, its bytes `c` ending in a byte that ends a
// run of digits), after blanks and TABs: read into `value`, and i moved past it. False, with i at
// where it would start, where no number starts there.
bool ReadAbscissa(std::string_view line, const char* c, DecimalSign sign, size_t& i, double& value) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    size_t length = WholeAbscissa(c, i, value);
    if (length == 0) {
        length = PlainNumberLength(line, i, sign);
        if (length == 0 || !PlainNumber(line, i, length, sign, value)) return false;
    }
    i += length;
    return true;
}

// What each ASCII byte (the low seven bits of a byte) stands for as a digit: a digit's value, and
// a letter's first digit (kForms); 0 for every other byte.
constexpr std::array<uint8_t, 128> MakeLeadDigits() {
    std::array<uint8_t, 128> d{};
    for (uint8_t c = 0; c < 128; ++c) d[c] = kForms[c].form == Form::kNumber ? 0 : kForms[c].digit;
    for (uint8_t c = '0'; c <= '9'; ++c) d[c] = static_cast<uint8_t>(c - '0');
    return d;
}
alignas(64) constexpr std::array<uint8_t, 128> kLeadDigits = MakeLeadDigits();

// The form of each ASCII byte (kForms), as a byte.
constexpr std::array<uint8_t, 128> MakeFormBytes() {
    std::array<uint8_t, 128> f{};
    for (uint8_t c = 0; c < 128; ++c) f[c] = static_cast<uint8_t>(kForms[c].form);
    return f;
}
alignas(64) constexpr std::array<uint8_t, 128> kFormBytes = MakeFormBytes();
constexpr auto kSqzByte = static_cast<uint8_t>(Form::kSqz);
constexpr auto kDifByte = static_cast<uint8_t>(Form::kDif);
constexpr auto kDupByte = static_cast<uint8_t>(Form::kDup);

// Byte j of a vector: j; j / 8, the token of an eight-byte lane; and j % 8 - 7, the place of a
// byte in its lane counted back from the lane's last byte.
enum class LaneBytes { kIndex, kToken, kPlace };
constexpr std::array<uint8_t, 64> MakeLaneBytes(LaneBytes what) {
    std::array<uint8_t, 64> b{};
    for (int j = 0; j < 64; ++j)
        b[j] = static_cast<uint8_t>(what == LaneBytes::kIndex   ? j
                                    : what == LaneBytes::kToken ? j / 8
                                                                : j % 8 - 7);
    return b;
}
alignas(64) constexpr std::array<uint8_t, 64> kByteIndices = MakeLaneBytes(LaneBytes::kIndex);
alignas(64) constexpr std::array<uint8_t, 64> kLaneTokens = MakeLaneBytes(LaneBytes::kToken);
alignas(64) constexpr std::array<uint8_t, 64> kLanePlaces = MakeLaneBytes(LaneBytes::kPlace);

// The bytes of v that lie in low .. low + span.
LQ_TARGET_512_BYTES inline uint64_t Within(__m512i v, char low, char span) {
    return _mm512_cmple_epu8_mask(_mm512_sub_epi8(v, _mm512_set1_epi8(low)), _mm512_set1_epi8(span));
}

// The tokens of the 64 bytes of a compressed line from `p` (`left` of them in the line) that end
// among them: their count, and each one's form (a Form) and value (the letter's digit and the
// digits after it, read as one whole number, with the letter's sign) in forms[0 ..] and
// values[0 ..], which hold 64 each. False where a byte in the line is none of a letter of the
// forms, a blank, a TAB, or a digit after a letter or a digit, or a token holds more than eight
// bytes. `next`: where the next window starts, at the first token that does not end among these
// bytes (or after them); `repeats`: the tokens that are repeat counts, bit t for token t. The 64
// bytes from p must be readable.
struct LetterWindow {
    int count = 0;
    size_t next = 0;
    uint64_t repeats = 0;
};
LQ_TARGET_512_BYTES bool ReadLetterWindow(const char* p, size_t left, uint8_t* forms, int64_t* values,
                                          LetterWindow& w) {
    const __m512i v = _mm512_loadu_si512(p);
    const uint64_t inLine = left >= 64 ? ~uint64_t{0} : (uint64_t{1} << left) - 1;
    // "@" .. "Z" (SQZ, DIF and DUP), "a" .. "s" (their negative forms and "s"), "%".
    const uint64_t letters = (Within(v, '@', 'Z' - '@') | Within(v, 'a', 's' - 'a') |
                              _mm512_cmpeq_epi8_mask(v, _mm512_set1_epi8('%'))) &
                             inLine;
    const uint64_t digits = Within(v, '0', 9) & inLine;
    const uint64_t blanks =
        _mm512_cmpeq_epi8_mask(v, _mm512_set1_epi8(' ')) | _mm512_cmpeq_epi8_mask(v, _mm512_set1_epi8('\t'));
    // A digit after a blank (or first in the window) would start a plain number.
    if (((digits & ~((letters | digits) << 1)) | (~(letters | blanks | digits) & inLine)) != 0) return false;
    // A token's last byte is followed by a letter, a blank or the line's end; bit 63 of the window
    // ends nothing seen here.
    const uint64_t bounds = letters | blanks | ~inLine;
    const uint64_t lasts = (letters | digits) & (bounds >> 1);
    const int count = std::popcount(lasts);
    // The letters after the last token's end start a token that runs past the window.
    const uint64_t cut = lasts == 0 ? letters : letters & (~uint64_t{1} << (63 - std::countl_zero(lasts)));
    if (cut & 1) return false;  // a token of 64 bytes or more
    w.count = count;
    w.next = cut != 0 ? static_cast<size_t>(std::countr_zero(cut)) : std::min<size_t>(left, 64);
    if (count == 0) return true;
    const __m512i places = _mm512_load_si512(kLanePlaces.data());
    const __m512i index = _mm512_load_si512(kByteIndices.data());
    const __m512i firsts = _mm512_maskz_compress_epi8(letters & ~cut, index);
    const __m512i ends = _mm512_maskz_compress_epi8(lasts, index);
    const uint64_t tokens = count == 64 ? ~uint64_t{0} : (uint64_t{1} << count) - 1;
    const __m512i tokenLetters = _mm512_maskz_compress_epi8(letters & ~cut, v);
    const __m512i tokenForms = _mm512_permutex2var_epi8(_mm512_load_si512(kFormBytes.data()), tokenLetters,
                                                        _mm512_load_si512(kFormBytes.data() + 64));
    _mm512_storeu_si512(forms, tokenForms);
    w.repeats = _mm512_cmpeq_epi8_mask(tokenForms, _mm512_set1_epi8(static_cast<char>(Form::kDup))) & tokens;
    // "a" .. "r": the negative forms ("s" is a repeat count).
    const uint64_t negatives = Within(tokenLetters, 'a', 'r' - 'a');
    if (_mm512_mask_cmpgt_epu8_mask(tokens, _mm512_sub_epi8(ends, firsts), _mm512_set1_epi8(7)) != 0)
        return false;
    // Each byte's digit, the letters' first digits among them.
    const __m512i leads = _mm512_permutex2var_epi8(_mm512_load_si512(kLeadDigits.data()), v,
                                                   _mm512_load_si512(kLeadDigits.data() + 64));
    const __m512i lanes = _mm512_load_si512(kLaneTokens.data());
    for (int g = 0; g * 8 < count; ++g) {
        // Lane t of eight bytes: token 8 g + t's bytes, its last one last, zeros before its letter.
        const __m512i token = _mm512_add_epi8(lanes, _mm512_set1_epi8(static_cast<char>(8 * g)));
        const __m512i from = _mm512_maskz_permutexvar_epi8(~uint64_t{0}, token, firsts);
        const __m512i at = _mm512_add_epi8(_mm512_maskz_permutexvar_epi8(~uint64_t{0}, token, ends), places);
        const __m512i d = _mm512_maskz_permutexvar_epi8(_mm512_cmpge_epi8_mask(at, from), at, leads);
        // Pairs, fours, then the eight digits of each lane, the first the most significant. (The
        // masked forms throughout: the plain ones leave GCC 12 warning of an unset value.)
        const __m512i pairs = _mm512_maddubs_epi16(d, _mm512_set1_epi16(0x010A));
        const __m512i fours = _mm512_madd_epi16(pairs, _mm512_set1_epi32(0x00010064));
        const __m512i eights = _mm512_add_epi64(_mm512_maskz_mul_epu32(0xFF, fours, _mm512_set1_epi64(10000)),
                                                _mm512_maskz_srli_epi64(0xFF, fours, 32));
        const auto negative = static_cast<__mmask8>(negatives >> (8 * g));
        _mm512_storeu_si512(values + 8 * g,
                            _mm512_mask_sub_epi64(eights, negative, _mm512_setzero_si512(), eights));
    }
    return true;
}

// Eight bytes from p, each in a lane of 64 bits.
LQ_TARGET_512_BYTES inline __m512i EightBytes(const uint8_t* p) {
    return _mm512_maskz_cvtepu8_epi64(0xFF, _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)));
}

}  // namespace

JcampCompressedTable::JcampCompressedTable(DecimalSign sign) : sign_(sign), wide_(HasByteVectors512()) {}

JcampLineResult JcampCompressedTable::LineInPlace(std::string_view line, const char* readableEnd,
                                                  int64_t room, JcampOrdinates& values, JcampLine& out) {
    if (wide_ && readableEnd - (line.data() + line.size()) >= 64 && LetterTokens512(line, room, values, out))
        return JcampLineResult::kRead;
    return Decode(line, line.data(), room, values, out);
}

LQ_TARGET_512_BYTES void JcampCompressedTable::WhatTokensMake(LetterTokens& lt, size_t tokens) {
    const __m512i one = _mm512_set1_epi64(1);
    const uint8_t* const forms = lt.forms.data();
    const __m512i difference = _mm512_set1_epi64(kDifByte), repeat = _mm512_set1_epi64(kDupByte);
    // Token t and the one before it, eight at a time (the lists hold 64 more than the tokens).
    for (size_t t = 1; t < tokens; t += 8) {
        const __m512i v = _mm512_loadu_si512(lt.values.data() + t);
        const __mmask8 isDifference = _mm512_cmpeq_epi64_mask(EightBytes(forms + t), difference);
        const __mmask8 isRepeat = _mm512_cmpeq_epi64_mask(EightBytes(forms + t), repeat);
        const __mmask8 afterDifference = _mm512_cmpeq_epi64_mask(EightBytes(forms + t - 1), difference);
        const auto isValue = static_cast<__mmask8>(~(isDifference | isRepeat));
        const __m512i times = _mm512_mask_sub_epi64(one, isRepeat, v, one);
        // A repeat adds what the token before it added: a difference, or a value's 0.
        const __m512i add = _mm512_mask_mov_epi64(_mm512_maskz_mov_epi64(isDifference, v),
                                                  static_cast<__mmask8>(isRepeat & afterDifference),
                                                  _mm512_loadu_si512(lt.values.data() + t - 1));
        _mm512_storeu_si512(lt.bases.data() + t, _mm512_maskz_mov_epi64(isValue, v));
        _mm512_storeu_si512(lt.keep.data() + t, _mm512_movm_epi64(static_cast<__mmask8>(~isValue)));
        _mm512_storeu_pd(lt.adds.data() + t, _mm512_cvtepi64_pd(add));
        _mm512_storeu_si512(lt.times.data() + t, times);
        _mm512_storeu_si512(lt.sums.data() + t, _mm512_mullo_epi64(add, times));
    }
}

// Every ordinate of LetterTokens512 and ReadLoneLine is a whole number below 2^53: tokens of at
// most eight digits, and no more than kMostMade ordinates a line. So they are worked out in whole
// numbers, exactly, and each one is the double that Decode makes adding one to the next.
constexpr size_t kMostMade = size_t{1} << 24;
// The lists of a line's tokens and the room for its ordinates take some 110 bytes for each of its
// bytes: a line longer than any a table writes (80 columns, or a few hundred values) is read by
// Decode, whose room grows with the ordinates it makes.
constexpr size_t kLongestLine = 8192;

[[gnu::always_inline]] LQ_TARGET_512_BYTES inline size_t JcampCompressedTable::ReadLetterTokens(
    std::string_view line, size_t from) {
    const char* const c = line.data();
    const size_t n = line.size();
    // The line's tokens, 64 bytes of it at a time.
    LetterTokens& lt = tokens_;
    if (lt.forms.size() < n + 64) {
        for (auto* list : {&lt.values, &lt.bases, &lt.keep, &lt.times, &lt.sums}) list->resize(n + 64);
        lt.forms.resize(n + 64);
        lt.adds.resize(n + 64);
    }
    uint8_t* const forms = lt.forms.data();
    int64_t* const tokenValues = lt.values.data();
    size_t tokens = 0;
    LetterWindow w;
    for (size_t at = from; at < n; at += w.next) {
        if (!ReadLetterWindow(c + at, n - at, forms + tokens, tokenValues + tokens, w)) return kNoTokens;
        // A repeat count after a repeat count: Decode says so.
        if ((w.repeats & (w.repeats >> 1)) != 0 ||
            ((w.repeats & 1) != 0 && tokens > 0 && forms[tokens - 1] == kDupByte))
            return kNoTokens;
        tokens += static_cast<size_t>(w.count);
    }
    // The first token is a value: before it there is nothing to add to or to repeat.
    if (tokens > 0 && forms[0] != kSqzByte) return kNoTokens;
    return tokens;
}

[[gnu::always_inline]] LQ_TARGET_512_BYTES inline bool JcampCompressedTable::MakeOrdinates(
    size_t tokens, size_t most, JcampOrdinates& values, size_t at, size_t& made, int64_t& y) {
    // Every token makes `times` ordinates, base + add × k for k = 1 .. times (WhatTokensMake), and
    // leaves the last ordinate at base + add × times: only that carries from one to the next.
    LetterTokens& lt = tokens_;
    WhatTokensMake(lt, tokens);
    const int64_t* const bases = lt.bases.data();
    const int64_t* const keep = lt.keep.data();
    const double* const adds = lt.adds.data();
    const int64_t* const times = lt.times.data();
    const int64_t* const sums = lt.sums.data();
    const __m256d counts = _mm256_setr_pd(1, 2, 3, 4);
    double* written = values.data() + at;
    int64_t last = y;
    size_t count = made;
    for (size_t t = 1; t < tokens; ++t) {
        const int64_t base = bases[t] | (last & keep[t]);
        // Four at once (those past `times` are written over later); a longer repeat four by four.
        const __m256d from = _mm256_cvtepi64_pd(_mm256_set1_epi64x(base));
        const __m256d by = _mm256_set1_pd(adds[t]);
        _mm256_storeu_pd(written + count, _mm256_add_pd(_mm256_mul_pd(by, counts), from));
        if (times[t] > 4) [[unlikely]] {
            const auto more = static_cast<size_t>(times[t]);
            if (count + more > most) return false;
            // Room for these, and for the tokens after them as above.
            const size_t needed = at + count + more + 8 * (tokens - t) + 8;
            if (values.size() < needed) {
                values.resize(needed);
                written = values.data() + at;
            }
            for (size_t k = 4; k < more; k += 4) {
                const __m256d ks = _mm256_add_pd(counts, _mm256_set1_pd(static_cast<double>(k)));
                _mm256_storeu_pd(written + count + k, _mm256_add_pd(_mm256_mul_pd(by, ks), from));
            }
        }
        count += static_cast<size_t>(times[t]);
        last = base + sums[t];
    }
    made = count;
    y = last;
    return count <= most;
}

JcampCompressedTable::Ending JcampCompressedTable::EndingOf(size_t tokens) const {
    const uint8_t last = tokens_.forms[tokens - 1];
    const bool afterDifference = tokens > 1 && tokens_.forms[tokens - 2] == kDifByte;
    return last == kDifByte                      ? Ending::kDifference
           : last == kDupByte && afterDifference ? Ending::kRepeatedDifference
                                                 : Ending::kValue;
}

JcampCompressedTable::First JcampCompressedTable::FirstOrdinate(double v) const {
    // After a line in DIF form, the Y check: the last ordinate of the line before, written again.
    // After a repeated difference some writers go on with the next point instead: a value that is
    // not the last one is that point.
    if (ending_ == Ending::kValue || (v != last_ && ending_ != Ending::kDifference)) return First::kPoint;
    return v == last_ ? First::kCheck : First::kCheckDisagrees;
}

LQ_TARGET_512_BYTES bool JcampCompressedTable::LetterTokens512(std::string_view line, int64_t room,
                                                               JcampOrdinates& values, JcampLine& out) {
    const size_t n = line.size();
    if (room <= 0 || n > kLongestLine) return false;
    const auto roomTotal = static_cast<size_t>(room);
    size_t i = 0;
    double abscissa = 0;
    if (!ReadAbscissa(line, line.data(), sign_, i, abscissa)) return false;
    const size_t tokens = ReadLetterTokens(line, i);
    if (tokens == kNoTokens) return false;
    // Room for what the tokens make, and for the four written at once after the last: eight for
    // each byte, as every token takes a byte at least and makes four ordinates at the most, but a
    // repeat count of six or more, which makes room for itself.
    if (values.size() < 8 * n + 8) values.resize(8 * n + 8);
    size_t made = 0;
    int64_t y = 0;  // the last ordinate
    bool checked = false;
    if (tokens > 0) {
        y = tokens_.values[0];
        switch (FirstOrdinate(static_cast<double>(y))) {
            case First::kCheckDisagrees:
                return false;  // Decode says so
            case First::kCheck:
                checked = true;
                break;
            case First::kPoint:
                values[made++] = static_cast<double>(y);
                break;
        }
    }
    // More than the room: Decode passes the rest over.
    if (!MakeOrdinates(tokens, std::min(roomTotal, kMostMade), values, 0, made, y)) return false;
    out = {};
    out.abscissa = abscissa;
    out.checked = checked;
    if (tokens > 0) {
        ending_ = EndingOf(tokens);
        last_ = static_cast<double>(y);
    }
    values.resize(made);
    return true;
}

LQ_TARGET_512_BYTES bool JcampCompressedTable::ReadLoneLine(std::string_view line, const char* readableEnd,
                                                            size_t mostMade, JcampOrdinates& values,
                                                            size_t at, JcampLoneLine& lone) {
    const size_t n = line.size();
    if (!wide_ || readableEnd - (line.data() + n) < 64 || n > kLongestLine) return false;
    size_t i = 0;
    double abscissa = 0;
    if (!ReadAbscissa(line, line.data(), sign_, i, abscissa)) return false;
    const size_t tokens = ReadLetterTokens(line, i);
    if (tokens == kNoTokens) return false;
    // As in LetterTokens512: eight for each byte.
    if (values.size() < at + 8 * n + 8) values.resize(at + 8 * n + 8);
    size_t made = 0;
    int64_t y = 0;
    if (tokens > 0) {
        y = tokens_.values[0];
        values[at + made++] = static_cast<double>(y);
    }
    if (!MakeOrdinates(tokens, std::min(mostMade, kMostMade), values, at, made, y)) return false;
    lone = {.abscissa = abscissa,
            .count = made,
            .last = y,
            .ending = tokens > 0 ? EndingOf(tokens) : Ending::kValue};
    return true;
}

bool JcampCompressedTable::TakeLoneLine(const JcampLoneLine& lone, const double* ordinates, int64_t room,
                                        JcampLine& out, std::span<const double>& kept) {
    if (room <= 0) return false;
    size_t count = lone.count;
    bool checked = false;
    if (count > 0) {
        switch (FirstOrdinate(ordinates[0])) {
            case First::kCheckDisagrees:
                return false;
            case First::kCheck:
                checked = true;
                ++ordinates;
                --count;
                break;
            case First::kPoint:
                break;
        }
    }
    if (count > static_cast<size_t>(room)) return false;
    out = {};
    out.abscissa = lone.abscissa;
    out.checked = checked;
    if (lone.count > 0) {
        ending_ = lone.ending;
        last_ = static_cast<double>(lone.last);
    }
    kept = {ordinates, count};
    return true;
}

JcampLineResult JcampCompressedTable::Line(std::string_view line, int64_t room, JcampOrdinates& values,
                                           JcampLine& out) {
    // The line's bytes in a copy of its own, which ends in a NUL: runs of digits need no count.
    bytes_.assign(line);
    return Decode(line, bytes_.c_str(), room, values, out);
}

JcampLineResult JcampCompressedTable::Decode(std::string_view line, const char* c, int64_t room,
                                             JcampOrdinates& values, JcampLine& out) {
    out = {};
    const std::string_view s = line;
    const size_t n = s.size();
    const auto roomTotal = static_cast<size_t>(std::max<int64_t>(0, room));
    const DecimalSign sign = sign_;  // held in a register, not read through this in the loops
    // The values are written in place: `values` holds room for the ordinates made so far and one
    // for each byte left (no token but a repeat count makes more than one), never more than the
    // room; a repeat count makes room for its own first.
    size_t made = 0;
    auto makeRoom = [&](size_t more) {
        const size_t wanted = std::min(roomTotal, made + more);
        if (values.size() < wanted) values.resize(wanted);
    };
    makeRoom(n);
    // A line that cannot be read after `count` ordinates, and the token at s[from] (to the next blank
    // or comma) that fails. (The count is passed, not captured, so that the count being made stays
    // out of memory in the loops.)
    auto malformed = [&s, n, &out, &values ](size_t from, size_t count, bool oneCharacter = false)
        __attribute__((noinline, cold)) {
        size_t to = from + 1;
        while (!oneCharacter && to < n && to - from < 20 && s[to] != ' ' && s[to] != '\t' && s[to] != ',')
            ++to;
        out.failed = s.substr(from, to - from);
        values.resize(count);
        return JcampLineResult::kMalformed;
    };
    size_t i = 0;
    if (!ReadAbscissa(s, c, sign, i, out.abscissa)) return malformed(i, made);

    const bool surplus = room <= 0;
    bool checkPending = ending_ != Ending::kValue;
    enum class Token { kNone, kValue, kDif, kDup } previous = Token::kNone;
    Ending ending = Ending::kValue;  // how the line's last ordinate came
    double y = 0;                    // the last ordinate of the line, its check included
    double difference = 0;           // the last DIF token's difference
    double* written = values.data();
    auto add = [&](double v) {
        y = v;
        if (made < roomTotal)
            written[made++] = v;
        else
            out.passedOver = CountSum(out.passedOver, 1);
    };
    // A repeat count, its letter at s[i] (digit its first digit): the token before (a value, or a
    // difference) taken count times in all, count - 1 more ordinates, of which only those the room
    // takes are made one by one. False where its digits are no count.
    auto repeat = [&](int digit) __attribute__((always_inline)) {
        const char* p = c + i + 1;
        double count = 0;
        if (!LetterDigits(p, digit, false, sign, count)) return false;
        i = static_cast<size_t>(p - c);
        const bool dif = previous == Token::kDif;
        const auto more = static_cast<int64_t>(count) - 1;  // 0 or more: a count starts at 1
        const auto roomLeft = static_cast<int64_t>(roomTotal - made);
        if (more <= roomLeft) [[likely]] {
            // Every ordinate made: nothing passed over, y the last one made.
            if (more > 0) makeRoom(static_cast<size_t>(more) + (n - i));
            written = values.data();
            if (dif)
                for (int64_t k = 0; k < more; ++k) written[made++] = y += difference;
            else
                for (int64_t k = 0; k < more; ++k) written[made++] = y;
            if (dif) ending = Ending::kRepeatedDifference;
            previous = Token::kDup;
            return true;
        }
        const int64_t taken = std::min(more, roomLeft);
        if (taken > 0) makeRoom(static_cast<size_t>(taken) + (n - i));
        written = values.data();
        for (int64_t k = 0; k < taken; ++k) {
            if (dif) y += difference;
            written[made++] = y;
        }
        out.passedOver = CountSum(out.passedOver, std::max<int64_t>(0, more - std::max<int64_t>(taken, 0)));
        if (dif) {
            y += static_cast<double>(more - taken) * difference;
            ending = Ending::kRepeatedDifference;
        }
        previous = Token::kDup;
        return true;
    };
    while (i < n) {
        const CharForm f = kForms[static_cast<uint8_t>(s[i])];
        const size_t start = i;
        // The differences, most tokens of a compressed table, are read first on their own, apart
        // from the choice among the rarer forms.
        if (f.form == Form::kDif) [[likely]] {
            if (previous == Token::kNone) return malformed(start, made);  // nothing to add to
            // A run of differences, one after the other, and the repeat counts of differences
            // among them, read without leaving the run.
            const char* p = c + i;  // at the difference's letter
            CharForm g = f;
            for (;;) {
                const char* q = p + 1;
                double d = 0;
                if (!LetterDigits(q, g.digit, true, sign, d))
                    return malformed(static_cast<size_t>(p - c), made);
                // The letter's sign, without a branch: negative letters flip the sign bit.
                difference = std::bit_cast<double>(std::bit_cast<uint64_t>(d) ^ (uint64_t{g.negative} << 63));
                add(y + difference);
                previous = Token::kDif;
                ending = Ending::kDifference;
                g = kForms[static_cast<uint8_t>(*q)];  // the NUL at the end is of no form
                if (g.form == Form::kDup) {
                    i = static_cast<size_t>(q - c);
                    const size_t at = i;
                    if (!repeat(g.digit)) return malformed(at, made);
                    q = c + i;
                    g = kForms[static_cast<uint8_t>(*q)];
                }
                if (g.form != Form::kDif) {
                    i = static_cast<size_t>(q - c);
                    break;
                }
                p = q;
            }
            continue;
        }
        switch (f.form) {
            case Form::kBlank:
                // A "," between two digits that the decimal sign did not take: read as two values.
                commaBetweenDigits_ = commaBetweenDigits_ || (s[i] == ',' && i > 0 && IsDigit(s[i - 1]) &&
                                                              i + 1 < n && IsDigit(s[i + 1]));
                ++i;
                continue;
            case Form::kNumber:
            case Form::kSqz: {
                double v = 0;
                if (f.form == Form::kNumber) {
                    const size_t length = PlainNumberLength(s, i, sign);
                    if (length == 0 || !PlainNumber(s, i, length, sign, v)) return malformed(start, made);
                    i += length;
                } else {
                    const char* p = c + i + 1;
                    if (!LetterDigits(p, f.digit, true, sign, v)) return malformed(start, made);
                    i = static_cast<size_t>(p - c);
                    if (f.negative) v = -v;
                }
                // The Y check, where the line's first ordinate is one (FirstOrdinate).
                const First first = checkPending ? FirstOrdinate(v) : First::kPoint;
                const bool isCheck = first != First::kPoint;
                if (first == First::kCheckDisagrees && !surplus) {
                    out.check = v;
                    out.previous = last_;
                    values.resize(made);
                    return JcampLineResult::kCheckDisagrees;
                }
                checkPending = false;
                if (isCheck) {
                    out.checked = true;
                    y = v;
                } else {
                    add(v);
                }
                previous = Token::kValue;
                ending = Ending::kValue;
                break;
            }
            case Form::kDif:  // read above
                break;
            case Form::kDup: {
                if (previous == Token::kNone || previous == Token::kDup) return malformed(start, made);
                if (!repeat(f.digit)) return malformed(start, made);
                break;
            }
            case Form::kOther:
                return malformed(start, made, true);
        }
    }
    if (previous != Token::kNone) {
        ending_ = ending;
        last_ = y;
    }
    values.resize(made);
    return JcampLineResult::kRead;
}

namespace {

// The points of a line from point k on one at a time; `allFinite`: whether those before are finite.
bool WriteLinePointsFrom(size_t k, SpectrumPoint* points, const double* ordinates, size_t count,
                         double origin, double first, double step, double yFactor, bool allFinite) {
    for (; k < count; ++k) {
        const float x = LineAbscissa(origin, first, k, step);
        const auto y = static_cast<float>(ordinates[k] * yFactor);
        points[k] = {x, y, y};
        allFinite &= std::fabs(y) <= std::numeric_limits<float>::max();
    }
    return allFinite;
}

// WriteLinePoints four points at a time, the same operations lane by lane as one point alone (the
// index of a point in the line is a whole double), the last few one by one.
__attribute__((target("avx2"))) bool WriteLinePointsWide(SpectrumPoint* points, const double* ordinates,
                                                         size_t count, double origin, double first,
                                                         double step, double yFactor) {
    const __m256d origins = _mm256_set1_pd(origin), steps = _mm256_set1_pd(step);
    const __m256d factors = _mm256_set1_pd(yFactor);
    __m256d index = _mm256_add_pd(_mm256_set1_pd(first), _mm256_setr_pd(0, 1, 2, 3));
    __m128 finite = _mm_castsi128_ps(_mm_set1_epi32(-1));
    size_t k = 0;
    auto* out = reinterpret_cast<float*>(points);
    for (; k + 4 <= count; k += 4, out += 12) {
        const __m128 x = _mm256_cvtpd_ps(_mm256_add_pd(origins, _mm256_mul_pd(index, steps)));
        const __m128 y = _mm256_cvtpd_ps(_mm256_mul_pd(_mm256_loadu_pd(ordinates + k), factors));
        index = _mm256_add_pd(index, _mm256_set1_pd(4));
        StorePointLanes(out, x, y, y);
        // |y| below infinity: false for infinities and NaN.
        finite =
            _mm_and_ps(finite, _mm_cmp_ps(_mm_andnot_ps(_mm_set1_ps(-0.0f), y),
                                          _mm_set1_ps(std::numeric_limits<float>::infinity()), _CMP_LT_OQ));
    }
    const bool allFinite = _mm_movemask_ps(finite) == 0xF;
    return WriteLinePointsFrom(k, points, ordinates, count, origin, first, step, yFactor, allFinite);
}

// WriteLinePoints eight points at a time, as WriteLinePointsWide four.
LQ_TARGET_512 bool WriteLinePoints512(SpectrumPoint* points, const double* ordinates, size_t count,
                                      double origin, double first, double step, double yFactor) {
    const __m512d origins = _mm512_set1_pd(origin), steps = _mm512_set1_pd(step);
    const __m512d factors = _mm512_set1_pd(yFactor);
    __m512d index = _mm512_add_pd(_mm512_set1_pd(first), _mm512_setr_pd(0, 1, 2, 3, 4, 5, 6, 7));
    __mmask8 finite = 0xFF;
    size_t k = 0;
    auto* out = reinterpret_cast<float*>(points);
    for (; k + 8 <= count; k += 8, out += 24) {
        const __m256 x = _mm512_maskz_cvtpd_ps(0xFF, _mm512_add_pd(origins, _mm512_mul_pd(index, steps)));
        const __m512d yd = _mm512_mul_pd(_mm512_loadu_pd(ordinates + k), factors);
        const __m256 y = _mm512_maskz_cvtpd_ps(0xFF, yd);
        index = _mm512_add_pd(index, _mm512_set1_pd(8));
        StorePointLanes8(out, x, y, y);
        // |y| below infinity once rounded: false for infinities and NaN.
        finite &= _mm256_cmp_ps_mask(_mm256_andnot_ps(_mm256_set1_ps(-0.0f), y),
                                     _mm256_set1_ps(std::numeric_limits<float>::infinity()), _CMP_LT_OQ);
    }
    return WriteLinePointsFrom(k, points, ordinates, count, origin, first, step, yFactor, finite == 0xFF);
}

}  // namespace

bool WriteLongLinePoints(SpectrumPoint* points, const double* ordinates, size_t count, double origin,
                         double first, double step, double yFactor) {
    if (HasVectors512()) return WriteLinePoints512(points, ordinates, count, origin, first, step, yFactor);
    if (HasWideVectors()) return WriteLinePointsWide(points, ordinates, count, origin, first, step, yFactor);
    return WriteShortLinePoints(points, ordinates, count, origin, first, step, yFactor);
}

bool WriteShortLinePoints(SpectrumPoint* points, const double* ordinates, size_t count, double origin,
                          double first, double step, double yFactor) {
    static_assert(sizeof(SpectrumPoint) == 3 * sizeof(float));
    // Two points at a time: their x and y in double, each rounded to float as one value is, and
    // written as x0 y0 y0 x1 and y1 y1.
    const __m128d origins = _mm_set1_pd(origin), steps = _mm_set1_pd(step), factors = _mm_set1_pd(yFactor);
    const __m128 largest = _mm_set1_ps(std::numeric_limits<float>::max());
    const __m128 magnitude = _mm_castsi128_ps(_mm_set1_epi32(0x7FFFFFFF));
    __m128d index = _mm_setr_pd(first, first + 1);
    __m128 finite = _mm_castsi128_ps(_mm_set1_epi32(-1));
    size_t k = 0;
    auto* out = reinterpret_cast<float*>(points);
    for (; k + 2 <= count; k += 2, out += 6) {
        const __m128 x = _mm_cvtpd_ps(_mm_add_pd(origins, _mm_mul_pd(index, steps)));
        const __m128 y = _mm_cvtpd_ps(_mm_mul_pd(_mm_loadu_pd(ordinates + k), factors));
        index = _mm_add_pd(index, _mm_set1_pd(2));
        const __m128 xy = _mm_unpacklo_ps(x, y);  // x0 y0 x1 y1
        _mm_storeu_ps(out, _mm_shuffle_ps(xy, xy, _MM_SHUFFLE(2, 1, 1, 0)));
        _mm_storel_pi(reinterpret_cast<__m64*>(out + 4), _mm_shuffle_ps(y, y, _MM_SHUFFLE(1, 1, 1, 1)));
        // |y| <= the largest float, false for infinities and NaN (the upper lanes hold 0).
        finite = _mm_and_ps(finite, _mm_cmple_ps(_mm_and_ps(y, magnitude), largest));
    }
    const bool allFinite = _mm_movemask_ps(finite) == 0xF;
    return WriteLinePointsFrom(k, points, ordinates, count, origin, first, step, yFactor, allFinite);
}

}  // namespace lq
