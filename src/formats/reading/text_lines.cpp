#include "formats/reading/text_lines.h"

#include <immintrin.h>

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>

#include "base/files/files.h"
#include "base/lanes/wide_vectors.h"
#include "base/text/cp932.h"
#include "base/text/number_scan.h"

namespace lq {
namespace {

constexpr QChar kTab(u'\t');

bool IsAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// Whether the character at i of s parts two fields of the style. A blank always does.
bool SeparatesFields(QStringView s, qsizetype i, FieldStyle style) {
    const QChar c = s[i];
    if (c == kTab || c == u' ') return true;
    if (c == u';') return style != FieldStyle::kPlain;
    if (c == u',') return style != FieldStyle::kDecimalComma || !IsDecimalComma(s, i);
    return false;
}

// Walks the value part of a tag or header line: fields separated by any run of the style's
// separators. Calls take(field) for each non-empty field until it returns false; a decimal comma
// comes in the field as ".".
template <typename Take>
void ForEachValueField(const QString& rest, FieldStyle style, Take take) {
    qsizetype i = 0;
    const qsizetype n = rest.size();
    for (;;) {
        while (i < n && rest[i] == u' ') ++i;
        if (i < n && SeparatesFields(rest, i, style)) {
            ++i;
            while (i < n && rest[i] == u' ') ++i;
        }
        if (i >= n) return;
        qsizetype end = i;
        while (end < n && !SeparatesFields(rest, end, style)) ++end;
        if (end > i) {
            QString field = rest.mid(i, end - i);
            if (style == FieldStyle::kDecimalComma) field.replace(u',', u'.');
            if (!take(field)) return;
        }
        i = end;
    }
}

using number_scan::EightDigits;

// The target of the quick forms of the field reads: 256-bit vectors, with the bit instructions that
// come with them (QuickForms).
#define LQ_TARGET_QUICK __attribute__((target("avx2,bmi,bmi2")))

// Whether the quick forms may run: 256-bit vectors (HasWideVectors, which tests hold to narrower
// forms) and the bit instructions.
bool QuickForms() {
    static const bool bits = __builtin_cpu_supports("bmi") && __builtin_cpu_supports("bmi2");
    return bits && HasWideVectors();
}

// Eight bytes from p with the digits turned into their values.
inline uint64_t LoadDigits(const char* p) {
    uint64_t w;
    std::memcpy(&w, p, 8);
    return w ^ 0x3030303030303030ull;
}

// The whole number of the n (0 .. 15) digits at p; the 16 bytes from p on are readable. A shift to
// the left drops the bytes after the digits and puts zeros (leading zero digits) before them.
inline uint64_t DigitsValue(const char* p, int n) {
    if (n > 8)
        return uint64_t{EightDigits(LoadDigits(p) << (8 * (16 - n)))} * 100000000 +
               EightDigits(LoadDigits(p + n - 8));
    if (n == 0) return 0;
    return EightDigits(LoadDigits(p) << (8 * (8 - n)));
}

}  // namespace

bool EndsLine(uint8_t b) {
    return b == 0x00 || b == 0x0A || b == 0x0D;
}

int LineFile::Open(const QString& path) {
    pos_ = 0;
    return ReadWholeFile(path, bytes_);
}

bool LineFile::SkipPast(uint8_t b) {
    const qsizetype at = bytes_.indexOf(static_cast<char>(b), pos_);
    if (at < 0) {
        pos_ = bytes_.size();
        return false;
    }
    pos_ = at + 1;
    return true;
}

bool LineFile::Advance(qsizetype n) {
    if (n < 0 || n > Remaining()) return false;
    pos_ += n;
    return true;
}

qsizetype LineStart(const char* data, qsizetype size, qsizetype p) {
    while (p < size && static_cast<uint8_t>(data[p]) < 0x20) ++p;
    return p;
}

int16_t ReadLineBinary(QString& line, LineFile& file) {
    qsizetype& p = file.pos_;
    // The empty text is returned only at the end of the file.
    p = LineStart(file.bytes_.constData(), file.bytes_.size(), p);
    // No trail byte is a line end, so the line ends at the first one; its bytes are read as code
    // page 932 text is read everywhere, each of them kept, its first one too.
    const std::string_view bytes = NextRawLine(file.bytes_, p);
    line = cp932::Decode(bytes.data(), static_cast<qsizetype>(bytes.size()));
    return 0;
}

AsciiLine NextAsciiLine(LineFile& file, std::string_view& line) {
    const auto* data = reinterpret_cast<const uint8_t*>(file.bytes_.constData());
    const qsizetype size = file.bytes_.size();
    qsizetype& p = file.pos_;
    p = LineStart(file.bytes_.constData(), size, p);
    if (p >= size) return AsciiLine::kEnd;
    qsizetype end = p;
    // Sixteen bytes at a time up to the first that is not printable (0x20 .. 0x7E, which as signed
    // bytes are those above 0x1F and below 0x7F); a TAB or any other byte goes by one.
    for (; end + 16 <= size; end += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + end));
        const auto printable = static_cast<unsigned>(_mm_movemask_epi8(
            _mm_and_si128(_mm_cmpgt_epi8(v, _mm_set1_epi8(0x1F)), _mm_cmplt_epi8(v, _mm_set1_epi8(0x7F)))));
        if (printable != 0xFFFFu) {
            end += std::countr_zero(~printable);
            break;
        }
    }
    while (end < size && ((data[end] >= 0x20 && data[end] < 0x7F) || data[end] == '\t')) ++end;
    if (end < size && !EndsLine(data[end])) return AsciiLine::kOther;
    line = std::string_view(reinterpret_cast<const char*>(data + p), static_cast<size_t>(end - p));
    p = end < size ? end + 1 : end;  // the line end is used up
    return AsciiLine::kRead;
}

void AsciiImage(const QString& line, std::string& image) {
    image.resize(static_cast<size_t>(line.size()));
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        char b = '\x80';
        if (c.unicode() < 0x80)
            b = static_cast<char>(c.unicode());
        else if (c.isSpace())
            b = '\v';
        image[static_cast<size_t>(i)] = b;
    }
}

std::string_view TrimBlankBytes(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

bool IsDecimalComma(QStringView s, qsizetype i) {
    return i > 0 && i + 1 < s.size() && s[i] == u',' && IsAsciiDigit(s[i - 1]) && IsAsciiDigit(s[i + 1]);
}

BeforeTag NoCharactersBeforeTag(const QString& line) {
    BeforeTag before;
    qsizetype i = 0;
    for (; i < line.size(); ++i) {
        if (cp932::IsStatedByteCharacter(line[i]))
            ++before.count;
        else if (line[i] != u' ')
            break;
    }
    if (before.count == 0 || !QStringView(line).sliced(i).startsWith(u"##")) return {};
    before.at = i;
    return before;
}

QString BytesAtLineStarts::Note() const {
    if (lines_ == 0) return QString();
    const QString where = lines_ == 1 ? QStringLiteral("%1行目").arg(firstLine_)
                                      : QStringLiteral("%1行目ほか%2行").arg(firstLine_).arg(lines_ - 1);
    return QStringLiteral("%1の行頭にある文字でないバイト%2個は読み飛ばしました")
        .arg(where)
        .arg(bytes_);
}

int ParseTagLine(const QString& line, QString& tag, std::span<QString> values, int n, FieldStyle style) {
    const size_t wanted = n < 0 ? 0 : std::min(static_cast<size_t>(n), values.size());
    tag.clear();
    for (size_t i = 0; i < wanted; ++i) values[i].clear();
    const BeforeTag before = NoCharactersBeforeTag(line);
    if (!QStringView(line).sliced(before.at).startsWith(u"##")) return 0;
    const qsizetype from = before.at;
    const QString s = TrimBlanks(line.mid(from)).toUpper();
    qsizetype sep = -1;
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i] == kTab || s[i] == u'=') {
            sep = i;
            break;
        }
    }
    if (sep < 0) {
        tag = s;
        return before.count;
    }
    tag = TrimBlanks(s.left(sep));
    size_t count = 0;
    if (wanted == 0) return before.count;
    ForEachValueField(s.mid(sep + 1), style, [&](const QString& field) {
        values[count++] = field;
        return count < wanted;
    });
    return before.count;
}

void ParseNameValueLine(const QString& line, QString& name, QString& value, FieldStyle style) {
    name.clear();
    value.clear();
    const QString s = TrimBlanks(line).toUpper();
    if (s.isEmpty()) return;
    const QChar first = s[0];
    if (first.unicode() <= u'9' || cp932::CharByteLength(first) != 1) return;
    qsizetype sep = 0;
    while (sep < s.size() && !SeparatesFields(s, sep, style)) ++sep;
    name = TrimBlanks(s.left(sep));
    if (sep >= s.size()) return;
    ForEachValueField(s.mid(sep), style, [&](const QString& field) {
        value = field;
        return true;
    });
}

void SplitTokens(const QString& line, std::span<QString> tokens) {
    const size_t cleared = std::min<size_t>(33, tokens.size());
    for (size_t i = 0; i < cleared; ++i) tokens[i].clear();
    size_t k = 0;
    const qsizetype n = line.size();
    qsizetype i = 0;
    qsizetype start = 0;  // start of the run of characters that goes to token k
    auto flush = [&](qsizetype end) {
        if (end > start && k < tokens.size()) tokens[k].append(QStringView(line).mid(start, end - start));
    };
    while (i < n) {
        const QChar c = line[i];
        if (c == u' ' || c == u',' || c == u'=') {
            flush(i);
            ++k;
            ++i;
            while (i < n && line[i] == u' ') ++i;
            start = i;
            continue;
        }
        ++i;
    }
    flush(n);
}

void SplitTokens(std::string_view line, std::span<std::string_view> tokens) {
    for (std::string_view& t : tokens) t = {};
    size_t k = 0;
    size_t start = 0;  // start of the token k
    const size_t n = line.size();
    for (size_t i = 0; i < n;) {
        const char c = line[i];
        if (c != ' ' && c != ',' && c != '=') {
            ++i;
            continue;
        }
        if (k < tokens.size()) tokens[k] = line.substr(start, i - start);
        ++k;
        ++i;
        while (i < n && line[i] == ' ') ++i;
        start = i;
    }
    if (k < tokens.size()) tokens[k] = line.substr(start);
}

size_t SplitNumberTokens(std::string_view line, std::span<NumberToken> tokens) {
    auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
    auto isMark = [](char c) { return c == ',' || c == '='; };
    auto isSeparator = [&](char c) { return isBlank(c) || isMark(c); };
    const size_t n = line.size();
    size_t i = 0;
    for (size_t k = 0; k < tokens.size(); ++k) {
        NumberToken& t = tokens[k];
        const size_t start = i;
        // Most tokens are plain numbers that end at a separator: the number's own end is the token's.
        const size_t quick = ScanPlainDecimal(line.substr(start), t.value);
        if (quick > 0 && (start + quick == n || isSeparator(line[start + quick]))) {
            i = start + quick;
            t.isNumber = true;
        } else {
            while (i < n && !isSeparator(line[i])) ++i;
            t.value = 0;
            t.isNumber = ParseAsciiNumber(line.substr(start, i - start), t.value);
        }
        t.text = line.substr(start, i - start);
        if (i >= n) return k + 1;
        // The separator: blanks and TABs with at most one mark among them.
        bool marked = isMark(line[i++]);
        for (; i < n && (isBlank(line[i]) || (!marked && isMark(line[i]))); ++i) marked = marked || isMark(line[i]);
    }
    return tokens.size();
}

namespace {

// Where a field of digits and "."s starts at p and holds `dots` (a mask over its len bytes), the
// position of its ".", its count of digits and of digits after the "."; false when it holds more than
// one "." or no digit.
struct DigitField {
    int dotAt, digits, fraction;
};
inline bool ShapeOf(int len, unsigned dots, DigitField& f) {
    if ((dots & (dots - 1)) != 0 || dots == (1u << len) - 1) return false;
    f.dotAt = dots != 0 ? std::countr_zero(dots) : len;
    f.digits = dots != 0 ? len - 1 : len;
    f.fraction = len - f.dotAt - (dots != 0 ? 1 : 0);
    return true;
}

// The value of a field of len (1 .. 15) digits and "."s at p as QuickDecimal reads it: the digits as
// one whole number over an exact power of ten.
inline bool DigitFieldValue(const char* p, int len, unsigned dots, double& value) {
    constexpr uint64_t kPowers[] = {
        1,           10,           100,           1000,           10000,
        100000,      1000000,      10000000,      100000000,      1000000000,
        10000000000, 100000000000, 1000000000000, 10000000000000, 100000000000000};
    DigitField f;
    if (!ShapeOf(len, dots, f)) return false;
    const uint64_t whole = f.dotAt == len ? DigitsValue(p, len)
                                          : DigitsValue(p, f.dotAt) * kPowers[f.fraction] +
                                                DigitsValue(p + f.dotAt + 1, f.fraction);
    value = WholeOverPowerOfTen(whole, f.fraction);
    return true;
}

// The same with 16-byte shuffles and multiply-adds: the digits are moved to the right end of a
// vector, the "." left out, and combined in pairs, fours and eights.
LQ_TARGET_QUICK inline bool DigitFieldValueWide(const char* p, int len, unsigned dots, double& value) {
    DigitField f;
    if (!ShapeOf(len, dots, f)) return false;
    // Lane j takes digit i = j - (16 - digits), at byte i before the "." and i + 1 from it on; the
    // lanes before the first digit (i below 0, the shuffle's zero) take 0.
    const __m128i lane = _mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    const __m128i i = _mm_sub_epi8(lane, _mm_set1_epi8(static_cast<char>(16 - f.digits)));
    const __m128i from = _mm_sub_epi8(i, _mm_cmpgt_epi8(i, _mm_set1_epi8(static_cast<char>(f.dotAt - 1))));
    const __m128i bytes =
        _mm_sub_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), _mm_set1_epi8('0'));
    const __m128i d = _mm_shuffle_epi8(bytes, from);
    const __m128i pairs =
        _mm_maddubs_epi16(d, _mm_setr_epi8(10, 1, 10, 1, 10, 1, 10, 1, 10, 1, 10, 1, 10, 1, 10, 1));
    const __m128i fours = _mm_madd_epi16(pairs, _mm_setr_epi16(100, 1, 100, 1, 100, 1, 100, 1));
    const __m128i eights = _mm_madd_epi16(_mm_packus_epi32(fours, fours),
                                          _mm_setr_epi16(10000, 1, 10000, 1, 10000, 1, 10000, 1));
    const uint64_t whole = uint64_t{static_cast<uint32_t>(_mm_cvtsi128_si32(eights))} * 100000000 +
                           static_cast<uint32_t>(_mm_extract_epi32(eights, 1));
    value = WholeOverPowerOfTen(whole, f.fraction);
    return true;
}

// Walks the fields of a line whose 16 bytes after it are readable.
class DigitFieldWalk {
public:
    explicit DigitFieldWalk(std::string_view line) : p_(line.data()), end_(line.data() + line.size()) {}

    // The length of the next field (its "."s in `dots`, a mask over it); 0 at the line's end, -1
    // when the field is no digits and "."s or runs to 16 bytes.
    int Next(unsigned& dots) {
        p_ += len_;
        while (p_ < end_ && (*p_ == ' ' || *p_ == '\t')) ++p_;
        if (p_ == end_) return 0;
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p_));
        const auto left = static_cast<unsigned>(std::min<ptrdiff_t>(end_ - p_, 16));
        const unsigned past = ~((1u << left) - 1);  // the bytes after the line
        const auto blanks = static_cast<unsigned>(_mm_movemask_epi8(
            _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8(' ')), _mm_cmpeq_epi8(v, _mm_set1_epi8('\t')))));
        len_ = std::countr_zero(blanks | past | 0x10000u);
        if (len_ == 16) return -1;
        const unsigned field = (1u << len_) - 1;
        const __m128i d = _mm_sub_epi8(v, _mm_set1_epi8('0'));
        const auto digits =
            static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(d, _mm_set1_epi8(9)), d)));
        dots = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8('.')))) & field;
        return ((digits | dots) & field) == field ? len_ : -1;
    }
    // The start of the field Next found.
    const char* Field() const { return p_; }

private:
    const char* p_;
    const char* end_;
    int len_ = 0;
};

// The bytes of a line seen 64 at a time from a start: which are blanks (or TABs), which ".", which
// digits or "."; bytes past the line's end count as blanks. 32-byte loads, and a 16-byte one at the
// line's end, each starting inside the line, so that no load reaches more than 16 bytes past it.
struct Window64 {
    uint64_t blanks = 0, dots = 0, good = 0;
};
// Adds the masks of the 32 bytes v to w, from bit `at` on.
LQ_TARGET_QUICK inline void AddMasks32(__m256i v, size_t at, Window64& w) {
    const __m256i d = _mm256_sub_epi8(v, _mm256_set1_epi8('0'));
    const __m256i dot = _mm256_cmpeq_epi8(v, _mm256_set1_epi8('.'));
    const __m256i digit = _mm256_cmpeq_epi8(_mm256_min_epu8(d, _mm256_set1_epi8(9)), d);
    const __m256i blank =
        _mm256_or_si256(_mm256_cmpeq_epi8(v, _mm256_set1_epi8(' ')), _mm256_cmpeq_epi8(v, _mm256_set1_epi8('\t')));
    w.blanks |= uint64_t{static_cast<uint32_t>(_mm256_movemask_epi8(blank))} << at;
    w.dots |= uint64_t{static_cast<uint32_t>(_mm256_movemask_epi8(dot))} << at;
    w.good |= uint64_t{static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_or_si256(digit, dot)))} << at;
}
LQ_TARGET_QUICK inline Window64 MasksAt(const char* p, size_t left) {
    Window64 w;
    size_t at = 0;
    // While 17 bytes or more of the line are left, a 32-byte load ends within the 16 after it. The
    // window's half starts at 0 or 32, so that these loads stay within its 64 bytes.
    for (; at < 64 && at + 16 < left; at += 32)
        AddMasks32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + at)), at, w);
    if (at < 64 && at < left) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + at));
        const __m128i d = _mm_sub_epi8(v, _mm_set1_epi8('0'));
        const __m128i dot = _mm_cmpeq_epi8(v, _mm_set1_epi8('.'));
        const __m128i digit = _mm_cmpeq_epi8(_mm_min_epu8(d, _mm_set1_epi8(9)), d);
        const __m128i blank = _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8(' ')), _mm_cmpeq_epi8(v, _mm_set1_epi8('\t')));
        w.blanks |= uint64_t{static_cast<uint16_t>(_mm_movemask_epi8(blank))} << at;
        w.dots |= uint64_t{static_cast<uint16_t>(_mm_movemask_epi8(dot))} << at;
        w.good |= uint64_t{static_cast<uint16_t>(_mm_movemask_epi8(_mm_or_si128(digit, dot)))} << at;
    }
    if (left < 64) w.blanks |= ~uint64_t{0} << left;
    return w;
}

// The whole numbers of four fields, each a word of its digits' values as EightDigits takes it (its
// first digit the most significant byte, zero digits before it), as doubles: the digits combined in
// pairs, fours and eights lane by lane, as DigitFieldValueWide combines them.
LQ_TARGET_QUICK inline __m256d FourWholes(const uint64_t* words) {
    // Word by word: the words were just stored one by one, and a load of all four at once would wait
    // until the stores are done.
    const __m256i w = _mm256_set_m128i(_mm_insert_epi64(_mm_cvtsi64_si128(static_cast<int64_t>(words[2])),
                                                        static_cast<int64_t>(words[3]), 1),
                                       _mm_insert_epi64(_mm_cvtsi64_si128(static_cast<int64_t>(words[0])),
                                                        static_cast<int64_t>(words[1]), 1));
    const __m256i pairs = _mm256_maddubs_epi16(w, _mm256_set1_epi16(0x010A));  // 10, 1 in each pair
    const __m256i fours = _mm256_madd_epi16(pairs, _mm256_set1_epi32(0x00010064));  // 100, 1
    // Lanes of 32 bits: w0 w1 w0 w1 | w2 w3 w2 w3, the fields' values.
    const __m256i eights =
        _mm256_madd_epi16(_mm256_packus_epi32(fours, fours), _mm256_set1_epi32(0x00012710));  // 10000, 1
    return _mm256_cvtepi32_pd(_mm256_castsi256_si128(_mm256_permute4x64_epi64(eights, _MM_SHUFFLE(3, 1, 2, 0))));
}

// The fields of a window that lie in it whole (`starts` and `ends` the bits of their first and last
// bytes), none of more than eight digits and none longer than nine bytes, where every byte of the
// window that is no blank is a digit or a ".": their values into out[0 ..], and their count; -1 where
// one is no number of the quick form. Each field becomes a word of its digits (a "." taken out), and
// the words are read four at a time (FourWholes), those of a field with a "." (`dots`, the bits of
// the "."s in the fields) then divided by the power of ten of its digits after it, as
// WholeOverPowerOfTen divides.
LQ_TARGET_QUICK inline int WholeFieldsOfWindow(const char* p, const Window64& w, uint64_t starts,
                                               uint64_t ends, uint64_t dots, double* out) {
    constexpr int kMost = 32;  // fields in 64 bytes: a byte and a blank each at the least
    alignas(32) uint64_t words[kMost + 4];
    alignas(4) uint8_t after[kMost + 4];
    uint64_t* word = words;
    for (uint64_t s = starts, e = ends; s != 0; s &= s - 1, e &= e - 1) {
        const auto from = static_cast<unsigned>(__builtin_ctzll(s));
        const auto to = static_cast<unsigned>(__builtin_ctzll(e));
        // A field of to + 1 - from digits (a field of nine bytes with a "." is made again below).
        *word++ = LoadDigits(p + from) << (8 * ((from + 7 - to) & 7));
    }
    const auto c = static_cast<int>(word - words);
    std::memset(word, 0, 4 * sizeof(uint64_t));
    // The fields with a ".": their digits without it, and the count of those after it.
    unsigned fractionGroups = 0;  // bit g: one of the fields 4 g .. 4 g + 3 has digits after a "."
    if (dots != 0) std::memset(after, 0, sizeof(after));
    for (; dots != 0; dots &= dots - 1) {
        const int at = __builtin_ctzll(dots);
        const uint64_t before = starts & ((uint64_t{2} << at) - 1);  // the starts up to the "."'s
        const int from = 63 - __builtin_clzll(before);
        const int len = __builtin_ctzll(ends & (~uint64_t{0} << at)) + 1 - from;
        const unsigned fieldDots = static_cast<unsigned>(w.dots >> from) & ((1u << len) - 1);
        if ((fieldDots & (fieldDots - 1)) != 0 || len == 1) return -1;  // two "."s, or a "." alone
        const int dotAt = at - from;
        const int f = std::popcount(before) - 1;
        // The digits after the "." one place down, over it: from the same eight bytes, or for a
        // field of nine bytes from the eight after its first.
        const uint64_t digits = LoadDigits(p + from);
        const uint64_t next = len <= 8 ? digits >> 8 : LoadDigits(p + from + 1);
        const uint64_t low = dotAt < 8 ? (uint64_t{1} << (8 * dotAt)) - 1 : ~uint64_t{0};
        words[f] = ((digits & low) | (next & ~low)) << (8 * (9 - len));
        after[f] = static_cast<uint8_t>(len - 1 - dotAt);
        if (after[f] != 0) fractionGroups |= 1u << (f / 4);
    }
    for (int g = 0; g < c; g += 4) {
        __m256d v = FourWholes(words + g);
        if ((fractionGroups >> (g / 4)) & 1) {
            const double* const powers = number_scan::kExactPowersOfTen;
            v = _mm256_div_pd(v, _mm256_setr_pd(powers[after[g]], powers[after[g + 1]], powers[after[g + 2]],
                                                powers[after[g + 3]]));
        }
        if (g + 4 <= c) {
            _mm256_storeu_pd(out + g, v);
        } else {
            const __m256i lanes = _mm256_setr_epi64x(0, 1, 2, 3);
            _mm256_maskstore_pd(out + g, _mm256_cmpgt_epi64(_mm256_set1_epi64x(c - g), lanes), v);
        }
    }
    return c;
}

// The first bits of the runs of nine set bits (and more) of `bits`, each bit that starts nine.
inline uint64_t RunsOfNine(uint64_t bits) {
    uint64_t runs = bits & (bits >> 1);
    runs &= runs >> 2;
    return runs & (runs >> 4) & (bits >> 8);
}

// What the reading of one window of a line came to.
enum class WindowRead : uint8_t {
    kGoOn,    // its fields are read; the next window starts `next` bytes on
    kFull,    // the list is full
    kFailed,  // a field is no number of the quick form
};

// Reads the fields of the window at p (its masks `w`, `left` bytes of the line from p on) into
// values[k ..], k counting them. A window whose bytes are all blanks, digits and "."s, whose fields
// the list holds and are of eight digits at the most, is read by WholeFieldsOfWindow; any other
// field by field, up to the field that fills the list. Every field that holds the window's last
// byte is cut off (its end is not seen): the next window starts at its start (or at the blank after
// the window); a field of the window's whole length fails.
LQ_TARGET_QUICK inline WindowRead ReadWindow(const char* p, const Window64& w, size_t left,
                                             std::span<double> values, size_t& k, size_t& next) {
    // Field starts: bytes that are no blank after a blank, or at the window's start.
    uint64_t starts = ~w.blanks & ((w.blanks << 1) | 1);
    // Where every byte that is no blank is a digit or ".", no field needs to be looked at for it.
    const bool allGood = (~w.blanks & ~w.good) == 0;
    next = std::min<size_t>(left, 64);
    if (allGood) {
        // Field ends: bytes that are no blank before a blank (never the window's last byte).
        const uint64_t ends = ~w.blanks & (w.blanks >> 1);
        const auto whole = static_cast<size_t>(std::popcount(ends));
        uint64_t wholeStarts = starts, inWhole = ~w.blanks;  // of the fields seen whole
        if (static_cast<size_t>(std::popcount(starts)) > whole) {  // the last field runs past the window
            const int cut = 63 - std::countl_zero(starts);
            if (cut == 0) return WindowRead::kFailed;
            next = static_cast<size_t>(cut);
            wholeStarts ^= uint64_t{1} << cut;
            inWhole &= (uint64_t{1} << cut) - 1;
        }
        // Fields of more digits than the words hold: runs of ten bytes that are no blanks, or of
        // nine with no "." among them.
        const uint64_t nine = RunsOfNine(inWhole);
        const bool longer = nine != 0 && ((nine & (inWhole >> 9)) != 0 || RunsOfNine(inWhole & ~w.dots) != 0);
        if (k + whole <= values.size() && !longer) {
            const int read = WholeFieldsOfWindow(p, w, wholeStarts, ends, w.dots & inWhole, values.data() + k);
            if (read < 0) return WindowRead::kFailed;
            k += static_cast<size_t>(read);
            return k == values.size() ? WindowRead::kFull : WindowRead::kGoOn;
        }
    }
    for (; starts != 0; starts &= starts - 1) {
        const int start = std::countr_zero(starts);
        const uint64_t after = w.blanks >> start;
        if (after == 0) {  // the field runs past the window
            if (start == 0) return WindowRead::kFailed;
            next = static_cast<size_t>(start);
            break;
        }
        const int len = std::countr_zero(after);
        if (len >= 16) return WindowRead::kFailed;
        const unsigned field = (1u << len) - 1;
        if (!allGood && (static_cast<unsigned>(w.good >> start) & field) != field) return WindowRead::kFailed;
        const unsigned dots = static_cast<unsigned>(w.dots >> start) & field;
        const char* const f = p + start;
        // A whole number of 1 .. 8 digits (a field holds a byte at the least): eight digits at once.
        if (dots == 0 && len <= 8)
            values[k] = static_cast<double>(EightDigits(LoadDigits(f) << (8 * (8 - len))));
        else if (!DigitFieldValueWide(f, len, dots, values[k]))
            return WindowRead::kFailed;
        if (++k == values.size()) return WindowRead::kFull;
    }
    return WindowRead::kGoOn;
}

// The same fields as DigitFieldWalk finds, found from the masks of 64 bytes at a time (ReadWindow):
// where each field starts and ends comes from the bits alone, so the fields of a window are read
// without waiting on one another, where the walk's next load waited on the end of the field before.
LQ_TARGET_QUICK size_t DigitFieldsWide(std::string_view line, std::span<double> values) {
    // Code elsewhere (in libraries) may leave the upper halves of the 256-bit registers in use;
    // then the plain SSE code of the caller waits on these instructions' registers, which halved
    // the speed of a long table. Clearing them costs next to nothing.
    _mm256_zeroupper();
    const char* const data = line.data();
    const size_t n = line.size();
    size_t k = 0;
    for (size_t at = 0; at < n && k < values.size();) {
        size_t next = 0;
        switch (ReadWindow(data + at, MasksAt(data + at, n - at), n - at, values, k, next)) {
            case WindowRead::kGoOn:
                break;
            case WindowRead::kFull:
                return k;
            case WindowRead::kFailed:
                return 0;
        }
        at += next;
    }
    return k;
}

// The masks of the 64 bytes at p (all readable) as MasksAt gives them, and the bytes that end a line
// (NUL, LF, CR) in `lineEnds`.
LQ_TARGET_QUICK inline Window64 LineMasksAt(const char* p, uint64_t& lineEnds) {
    Window64 w;
    lineEnds = 0;
    for (size_t at = 0; at < 64; at += 32) {
        const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + at));
        AddMasks32(v, at, w);
        const __m256i end = _mm256_or_si256(
            _mm256_or_si256(_mm256_cmpeq_epi8(v, _mm256_setzero_si256()), _mm256_cmpeq_epi8(v, _mm256_set1_epi8('\n'))),
            _mm256_cmpeq_epi8(v, _mm256_set1_epi8('\r')));
        lineEnds |= uint64_t{static_cast<uint32_t>(_mm256_movemask_epi8(end))} << at;
    }
    return w;
}

// NextDigitLines' walk over one line from `start`, its first byte, with `size` bytes readable from
// there. The count of the fields, the line's length in `length`; 0 for a line it does not settle.
LQ_TARGET_QUICK inline size_t DigitLineWide(const char* start, size_t size, std::span<double> values,
                                            size_t& length) {
    size_t k = 0;
    // A window reads no more than 77 bytes from its start: its 64, and 16 from the start of a field
    // that ends before its last byte (DigitFieldValueWide reads a field of two bytes or more at
    // byte 61 at the latest). Where the file does not hold them, the line is left to the exact reads.
    for (size_t at = 0; at + 80 <= size;) {
        uint64_t lineEnds = 0;
        Window64 w = LineMasksAt(start + at, lineEnds);
        // The line's bytes in the window: up to its end, if the window holds it.
        const auto end = static_cast<size_t>(std::countr_zero(lineEnds));  // 64 for none
        const uint64_t in = lineEnds != 0 ? (uint64_t{1} << end) - 1 : ~uint64_t{0};
        if ((~w.blanks & ~w.good & in) != 0) return 0;  // a byte of another kind
        w.blanks |= ~in;                                // the bytes after the line are blanks to ReadWindow
        size_t next = 0;
        // Where the window does not hold the line's end, more of the line is left than the window.
        if (ReadWindow(start + at, w, lineEnds != 0 ? end : 65, values, k, next) != WindowRead::kGoOn)
            return 0;
        if (lineEnds != 0) {
            length = at + end;
            return k;
        }
        at += next;
    }
    return 0;
}

size_t DigitFieldsNarrow(std::string_view line, std::span<double> values) {
    DigitFieldWalk walk(line);
    size_t k = 0;
    for (unsigned dots = 0; k < values.size(); ++k) {
        const int len = walk.Next(dots);
        if (len <= 0) return len == 0 ? k : 0;
        if (!DigitFieldValue(walk.Field(), len, dots, values[k])) return 0;
    }
    return k;
}

}  // namespace

size_t SplitDigitFields(std::string_view line, std::span<double> values) {
    return QuickForms() ? DigitFieldsWide(line, values) : DigitFieldsNarrow(line, values);
}

namespace {

// NextDigitLines' walk over the lines from `pos` on.
LQ_TARGET_QUICK size_t DigitLinesWide(const char* data, qsizetype size, qsizetype& pos,
                                      const DigitLineRows& rows) {
    _mm256_zeroupper();  // as in DigitFieldsWide
    size_t i = 0;
    for (; i < rows.lines; ++i) {
        const qsizetype p = LineStart(data, size, pos);
        size_t length = 0;
        const size_t count = DigitLineWide(data + p, static_cast<size_t>(size - p),
                                           std::span(rows.values + i * rows.room, rows.room), length);
        if (count == 0) break;
        rows.bytes[i] = std::string_view(data + p, length);
        rows.counts[i] = count;
        pos = p + static_cast<qsizetype>(length) + 1;  // the line end is used up
    }
    return i;
}

}  // namespace

size_t NextDigitLines(LineFile& file, const DigitLineRows& rows) {
    if (!QuickForms()) return 0;
    return DigitLinesWide(file.bytes_.constData(), file.bytes_.size(), file.pos_, rows);
}

std::string_view NextRawLine(const QByteArray& bytes, qsizetype& pos) {
    const char* const data = bytes.constData();
    const qsizetype size = bytes.size();
    qsizetype end = pos;
    // Sixteen bytes at a time up to the first NUL, LF or CR.
    for (; end + 16 <= size; end += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + end));
        const auto ends = static_cast<unsigned>(_mm_movemask_epi8(
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, _mm_setzero_si128()), _mm_cmpeq_epi8(v, _mm_set1_epi8('\n'))),
                         _mm_cmpeq_epi8(v, _mm_set1_epi8('\r')))));
        if (ends != 0) {
            end += std::countr_zero(ends);
            goto found;
        }
    }
    while (end < size && data[end] != '\0' && data[end] != '\n' && data[end] != '\r') ++end;
found:
    const std::string_view line(data + pos, static_cast<size_t>(end - pos));
    pos = end < size ? end + 1 : end;
    return line;
}

LineLead LeadOfLine(std::string_view line) {
    LineLead lead;
    for (; lead.end < line.size(); ++lead.end) {
        const auto b = static_cast<uint8_t>(line[lead.end]);
        if (b <= 0x20) continue;
        if (b < 0x80 || !cp932::IsStatedByte(b)) break;
        ++lead.stated;
        lead.afterStated = lead.end + 1;
    }
    return lead;
}

uint8_t FirstSignificantByte(std::string_view line) {
    const size_t end = LeadOfLine(line).end;
    return end < line.size() ? static_cast<uint8_t>(line[end]) : 0;
}

}  // namespace lq
