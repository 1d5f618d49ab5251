#include "platform/drawing/code_pages.h"

#include <QStringDecoder>
#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "base/text/cp932.h"
#include "platform/drawing/fonts.h"

namespace lq {

// A code page as tables of its codes: the character of each single byte and of each lead/trail
// pair, and the lowest code of each character. A page whose characters take other runs of bytes
// has no tables: its converter reads it (CodePageReader), and no code is written in it.
struct CodePageTable {
    bool Stream = false;
    QByteArray Converter;         // the converter's name
    std::vector<char16_t> Chars;  // by code: a single byte, or lead * 256 + trail
    std::unordered_map<char16_t, uint16_t> Codes;

    QChar Char(uint16_t code) const { return QChar(code < Chars.size() ? Chars[code] : char16_t{0xFFFD}); }
    void Index() {
        for (size_t code = 0; code < Chars.size(); ++code)
            if (Chars[code] != 0xFFFD) Codes.try_emplace(Chars[code], static_cast<uint16_t>(code));
    }
};

namespace {

using Table = CodePageTable;

constexpr char16_t kNone = 0xFFFD;

// Searched in this order for a code page that holds a character: Japanese first, then Western,
// then the rest by their numbers, the Macintosh set last.
constexpr CharsetCodePage kRows[] = {
    {128, 932},  {0, 1252},   {129, 949},  {130, 1361}, {134, 936},  {136, 950},
    {161, 1253}, {162, 1254}, {163, 1258}, {177, 1255}, {178, 1256}, {186, 1257},
    {204, 1251}, {222, 874},  {238, 1250}, {255, 437},  {77, 10000},
};

struct LeadRange {
    uint8_t From, To;
};

struct DoubleByte {
    int CodePage;
    std::array<LeadRange, 3> Leads;  // unused ranges are {0, 0}
};

constexpr DoubleByte kDoubleByte[] = {
    {932, {{{0x81, 0x9F}, {0xE0, 0xFC}, {0, 0}}}},
    {936, {{{0x81, 0xFE}, {0, 0}, {0, 0}}}},
    {949, {{{0x81, 0xFE}, {0, 0}, {0, 0}}}},
    {950, {{{0x81, 0xFE}, {0, 0}, {0, 0}}}},
    {1361, {{{0x84, 0xD3}, {0xD8, 0xDE}, {0xE0, 0xF9}}}},
};

const DoubleByte* DoubleByteOf(int codePage) {
    for (const DoubleByte& d : kDoubleByte)
        if (d.CodePage == codePage) return &d;
    return nullptr;
}

bool IsLeadIn(const DoubleByte* d, uint8_t b) {
    if (!d) return false;
    for (const LeadRange& r : d->Leads)
        if (r.To != 0 && b >= r.From && b <= r.To) return true;
    return false;
}

// Qt's (ICU's) names of the Windows code pages; "cp949", "cp950" and "cp874" name IBM's variants
// there, so the Windows ones are named in full.
QByteArray ConverterName(int codePage) {
    switch (codePage) {
        case 437: return "IBM437";
        case 850: return "IBM850";
        case 10000: return "macintosh";
        default: return "windows-" + QByteArray::number(codePage);
    }
}


// Johab: a Hangul syllable or letter by the jamo its three 5-bit fields name.
char16_t JohabHangul(uint16_t code) {
    const int initial = (code >> 10) & 0x1F;
    const int medial = (code >> 5) & 0x1F;
    const int final = code & 0x1F;
    // Field values: 1 (2 for the vowel) is "none"; the others as the standard numbers them.
    const int i = initial >= 2 && initial <= 20 ? initial - 2 : (initial == 1 ? -1 : -2);
    int m = -2;
    if (medial == 2) m = -1;
    else if (medial >= 3 && medial <= 7) m = medial - 3;
    else if (medial >= 10 && medial <= 15) m = medial - 5;
    else if (medial >= 18 && medial <= 23) m = medial - 7;
    else if (medial >= 26 && medial <= 29) m = medial - 9;
    int f = -2;
    if (final == 1) f = 0;
    else if (final >= 2 && final <= 17) f = final - 1;
    else if (final >= 19 && final <= 29) f = final - 2;
    if (i == -2 || m == -2 || f == -2) return kNone;
    if (i >= 0 && m >= 0) return static_cast<char16_t>(0xAC00 + (i * 21 + m) * 28 + f);
    // A letter alone, as the compatibility jamo.
    static constexpr char16_t kInitials[19] = {0x3131, 0x3132, 0x3134, 0x3137, 0x3138, 0x3139, 0x3141,
                                               0x3142, 0x3143, 0x3145, 0x3146, 0x3147, 0x3148, 0x3149,
                                               0x314A, 0x314B, 0x314C, 0x314D, 0x314E};
    static constexpr char16_t kFinals[28] = {0,      0x3131, 0x3132, 0x3133, 0x3134, 0x3135, 0x3136,
                                             0x3137, 0x3139, 0x313A, 0x313B, 0x313C, 0x313D, 0x313E,
                                             0x313F, 0x3140, 0x3141, 0x3142, 0x3144, 0x3145, 0x3146,
                                             0x3147, 0x3148, 0x314A, 0x314B, 0x314C, 0x314D, 0x314E};
    if (i >= 0 && m == -1 && f == 0) return kInitials[i];
    if (i == -1 && m >= 0 && f == 0) return static_cast<char16_t>(0x314F + m);
    if (i == -1 && m == -1 && f > 0) return kFinals[f];
    return kNone;
}

const Table& TableOf(int codePage);

// Johab's symbols (leads D9..DE) and Hanja (E0..F9): the code of code page 949 at the row and
// column of KS X 1001 that the Johab standard moves each pair of rows to.
char16_t JohabOther(uint8_t lead, uint8_t trail) {
    int t1;
    if (lead >= 0xD9 && lead <= 0xDE)
        t1 = 2 * (lead - 0xD9);
    else if (lead >= 0xE0 && lead <= 0xF9)
        t1 = 2 * (lead - 0xE0) + 0x29;
    else
        return kNone;
    int t2;
    if (trail >= 0x31 && trail <= 0x7E)
        t2 = trail - 0x31;
    else if (trail >= 0x91 && trail <= 0xFE)
        t2 = trail - 0x43;
    else
        return kNone;
    const int row = 0x21 + t1 + (t2 >= 0x5E ? 1 : 0);
    const int column = 0x21 + (t2 >= 0x5E ? t2 - 0x5E : t2);
    // Row 24h, the letters, are written as Hangul codes in Johab.
    if (row == 0x24 && column <= 0x53) return kNone;
    return TableOf(949).Char(static_cast<uint16_t>((row | 0x80) << 8 | (column | 0x80))).unicode();
}

std::unique_ptr<Table> BuildTable(int codePage) {
    auto t = std::make_unique<Table>();
    const DoubleByte* d = DoubleByteOf(codePage);
    t->Chars.assign(d ? 0x10000 : 0x100, kNone);
    if (codePage == 1361) {
        for (uint16_t b = 0; b < 0x80; ++b) t->Chars[b] = b;
        for (uint32_t code = 0x8000; code <= 0xFFFF; ++code) {
            const auto lead = static_cast<uint8_t>(code >> 8);
            const auto trail = static_cast<uint8_t>(code);
            t->Chars[code] = lead <= 0xD3 ? JohabHangul(static_cast<uint16_t>(code)) : JohabOther(lead, trail);
        }
        t->Index();
        return t;
    }
    if (codePage == 1252) {
        for (int b = 0; b < 0x100; ++b) t->Chars[b] = WesternCharOfCode(static_cast<uint8_t>(b)).unicode();
        t->Index();
        return t;
    }
    QByteArray name = ConverterName(codePage);
    QStringDecoder decoder(name.constData());
    if (!decoder.isValid()) {
        name = "cp" + QByteArray::number(codePage);
        decoder = QStringDecoder(name.constData());
    }
    if (!decoder.isValid()) return nullptr;
    t->Converter = name;
    // One character from exactly these bytes, or none.
    const auto one = [&decoder](const char* bytes, qsizetype n) -> char16_t {
        const QString s = decoder.decode(QByteArrayView(bytes, n));
        decoder.resetState();
        return s.size() == 1 ? s[0].unicode() : kNone;
    };
    if (!d) {
        // A page in which a byte alone begins a character without ending it is read by its
        // converter, a run of bytes at a time; one whose ASCII bytes are no ASCII text (UTF-16,
        // UTF-32) is no page of text.
        for (int b = 0; b < 0x100; ++b) {
            const char single = static_cast<char>(b);
            const QString s = decoder.decode(QByteArrayView(&single, 1));
            decoder.resetState();
            if (b >= 0x20 && b < 0x7F && s != QString(QChar(b))) return nullptr;
            if (s.isEmpty()) t->Stream = true;
        }
        if (t->Stream) {
            t->Chars.clear();
            return t;
        }
    }
    for (int b = 0; b < 0x100; ++b) {
        if (IsLeadIn(d, static_cast<uint8_t>(b))) {
            for (int trail = 0x21; trail < 0x100; ++trail) {
                const char pair[2] = {static_cast<char>(b), static_cast<char>(trail)};
                t->Chars[static_cast<size_t>(b << 8 | trail)] = one(pair, 2);
            }
            continue;
        }
        const char single = static_cast<char>(b);
        t->Chars[static_cast<size_t>(b)] = one(&single, 1);
    }
    t->Index();
    return t;
}

// The tables of the code pages met so far, made when first asked for; nullptr for a code page this
// machine has no converter for.
const Table* FindTable(int codePage) {
    // Recursive: Johab's table is made from code page 949's.
    static std::recursive_mutex lock;
    static std::map<int, std::unique_ptr<Table>> tables;
    const std::lock_guard<std::recursive_mutex> guard(lock);
    auto it = tables.find(codePage);
    if (it == tables.end()) it = tables.emplace(codePage, BuildTable(codePage)).first;
    return it->second.get();
}

const Table& TableOf(int codePage) {
    static const Table empty;
    const Table* t = FindTable(codePage);
    return t ? *t : empty;
}

}  // namespace

std::span<const CharsetCodePage> CharsetCodePages() {
    return kRows;
}

int CodePageOfCharset(int charset, int otherwise) {
    if (charset == kSymbolCharset) return kSymbolCodePage;
    for (const CharsetCodePage& r : kRows)
        if (r.Charset == charset) return r.CodePage;
    return otherwise;
}

int CodePageOfFont(const QString& face, int charset, int otherwise) {
    if (IsSymbolFace(face)) return kSymbolFaceCodePage;
    return CodePageOfCharset(charset, otherwise);
}

bool HasCodePage(int codePage) {
    if (codePage == 932 || codePage == kSymbolCodePage || codePage == kSymbolFaceCodePage) return true;
    return FindTable(codePage) != nullptr;
}

bool IsDoubleByteCodePage(int codePage) {
    return DoubleByteOf(codePage) != nullptr;
}

bool IsLeadByteOf(int codePage, uint8_t byte) {
    return IsLeadIn(DoubleByteOf(codePage), byte);
}

QChar CharOfCodeIn(int codePage, uint16_t code) {
    if (codePage == 932) return cp932::CharOfCode(code);
    if (codePage == kSymbolCodePage) return code < 0x100 ? QChar(code) : QChar(kNone);
    if (codePage == kSymbolFaceCodePage)
        return code < 0x100 ? SymbolCharOfCode(static_cast<uint8_t>(code)) : QChar(kNone);
    return TableOf(codePage).Char(code);
}

QString DecodeCodePage(QByteArrayView bytes, int codePage) {
    if (codePage == 932) return cp932::Decode(bytes.data(), bytes.size());
    CodePageReader reader(codePage);
    QString out;
    out.reserve(bytes.size());
    for (const char b : bytes) out += reader.Take(static_cast<uint8_t>(b));
    if (reader.Waiting()) out.append(QChar(kNone));
    return out;
}

QByteArray CodeOfCharIn(int codePage, QChar c) {
    if (codePage == 932) {
        const QString one(c);
        return cp932::Holds(one) ? cp932::Encode(one) : QByteArray();
    }
    if (codePage == kSymbolCodePage) return c.unicode() <= 0xFF ? QByteArray(1, static_cast<char>(c.unicode())) : QByteArray();
    if (codePage == kSymbolFaceCodePage) {
        const int code = SymbolCodeOfChar(c);
        return code >= 0 ? QByteArray(1, static_cast<char>(code)) : QByteArray();
    }
    const Table& t = TableOf(codePage);
    const auto it = t.Codes.find(c.unicode());
    if (it == t.Codes.end() || c.unicode() == kNone) return {};
    const uint16_t code = it->second;
    if (code < 0x100) return QByteArray(1, static_cast<char>(code));
    const char pair[2] = {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
    return QByteArray(pair, 2);
}

bool CodePageHolds(int codePage, QStringView text) {
    if (codePage == 932) return cp932::Holds(text.toString());
    if (codePage == kSymbolCodePage)
        return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() <= 0xFF; });
    if (codePage == kSymbolFaceCodePage)
        return std::all_of(text.begin(), text.end(), [](QChar c) { return SymbolCodeOfChar(c) >= 0; });
    const Table& t = TableOf(codePage);
    return std::all_of(text.begin(), text.end(),
                       [&t](QChar c) { return c.unicode() != kNone && t.Codes.count(c.unicode()) != 0; });
}

QByteArray EncodeCodePage(QStringView text, int codePage) {
    if (codePage == 932) return cp932::Encode(text.toString());
    QByteArray out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const QByteArray code = CodeOfCharIn(codePage, c);
        out += code.isEmpty() ? QByteArray(1, '?') : code;
    }
    return out;
}

CodePageReader::CodePageReader(int codePage) : codePage_(codePage) {
    if (codePage == 932 || codePage == kSymbolCodePage || codePage == kSymbolFaceCodePage) return;
    const Table* t = FindTable(codePage);
    if (t && t->Stream)
        stream_.emplace(t->Converter.constData());
    else
        table_ = t;
}

QChar CodePageReader::Char(uint16_t code) const {
    // A byte of code page 932 that is no character is no text here, as a lone lead byte is not;
    // only a file's text keeps it (cp932::Decode).
    if (codePage_ == 932)
        return code <= 0xFF && cp932::IsStatedByte(static_cast<uint8_t>(code)) ? QChar(kNone) : cp932::CharOfCode(code);
    return table_ ? table_->Char(code) : CharOfCodeIn(codePage_, code);
}

bool CodePageReader::IsLead(uint8_t byte) const {
    if (codePage_ == 932) return cp932::IsLeadByte(byte);
    return IsLeadByteOf(codePage_, byte);
}

QStringView CodePageReader::Take(uint8_t byte) {
    if (stream_) {
        const char b = static_cast<char>(byte);
        streamed_ = stream_->decode(QByteArrayView(&b, 1));
        // A converter may give one U+FFFD for a character begun and the byte that cannot go on
        // with it: that byte is then read again on its own.
        if (waiting_ && streamed_.size() == 1 && streamed_[0].unicode() == kNone) {
            stream_->resetState();
            streamed_ += stream_->decode(QByteArrayView(&b, 1));
        }
        waiting_ = streamed_.isEmpty();
        return streamed_;
    }
    qsizetype n = 0;
    if (lead_ >= 0) {
        const QChar c = Char(static_cast<uint16_t>(lead_ << 8 | byte));
        lead_ = -1;
        taken_[n++] = c;
        if (c.unicode() != kNone) return QStringView(taken_, n);
    }
    if (IsLead(byte))
        lead_ = byte;
    else
        taken_[n++] = Char(byte);
    return QStringView(taken_, n);
}

void CodePageReader::Drop() {
    if (stream_ && waiting_) stream_->resetState();
    lead_ = -1;
    waiting_ = false;
}

}  // namespace lq
