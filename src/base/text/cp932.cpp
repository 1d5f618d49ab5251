#include "base/text/cp932.h"

#include <QHash>
#include <QStringDecoder>
#include <algorithm>
#include <array>
#include <memory>
#include <unordered_map>
#include <vector>

#include "base/text/picker_characters.h"

namespace lq::cp932 {
namespace {

constexpr char16_t kNone = 0xFFFD;
constexpr uint16_t kNoCode = 0xFFFF;  // FF is no lead byte, so no character has this code

// The single bytes that are no character, and the character each reads as.
struct StatedByte {
    uint8_t byte;
    char16_t character;
};
constexpr StatedByte kStatedBytes[] = {
    {0x80, u'\u0080'}, {0xA0, u'\uF8F0'}, {0xFD, u'\uF8F1'}, {0xFE, u'\uF8F2'}, {0xFF, u'\uF8F3'},
};
// A lead byte that begins no character reads as this plus the byte.
constexpr char16_t kLoneLeadBase = 0xF700;

bool IsLoneLead(char16_t u) {
    return u > kLoneLeadBase && u <= kLoneLeadBase + 0xFF &&
           IsLeadByte(static_cast<uint8_t>(u - kLoneLeadBase));
}

// Both directions as tables, built once from the system's converter.
struct Tables {
    std::array<uint16_t, 0x10000> encode{};  // UTF-16 unit -> code (byte or lead<<8|trail), or kNoCode
    std::array<char16_t, 0x10000> decode{};  // code -> UTF-16 unit, or kNone
    // The codes of each character the code page holds under several (the NEC and IBM rows).
    std::unordered_map<char16_t, std::vector<uint16_t>> codesOf;

    Tables() {
        decode.fill(kNone);
        encode.fill(kNoCode);
        QStringDecoder dec("windows-31j", QStringConverter::Flag::Stateless);
        // 00..7F are the same code in Unicode: the control codes too, which the system's converter
        // swaps about (1A, 1C, 7F).
        for (int b = 0; b < 0x80; ++b) decode[b] = static_cast<char16_t>(b);
        for (int b = 0xA1; b <= 0xDF; ++b) {
            const char c = static_cast<char>(b);
            const QString s = dec.decode(QByteArrayView(&c, 1));
            if (s.size() == 1 && s[0].unicode() != 0xFFFD) decode[b] = s[0].unicode();
        }
        for (const StatedByte& s : kStatedBytes) decode[s.byte] = s.character;
        // A lead byte's whole row is decoded in one call, each pair followed by a line feed (never a
        // trail byte), so the output splits into what each pair alone decodes to.
        constexpr int kTrails = 0xFC - 0x40 + 1;
        QByteArray row(kTrails * 3, '\n');
        for (int trail = 0x40; trail <= 0xFC; ++trail) row[(trail - 0x40) * 3 + 1] = static_cast<char>(trail);
        for (int lead = 0x81; lead <= 0xFC; ++lead) {
            if (!IsLeadByte(static_cast<uint8_t>(lead))) continue;
            for (int i = 0; i < kTrails; ++i) row[i * 3] = static_cast<char>(lead);
            const QString out = dec.decode(row);
            const char16_t* at = reinterpret_cast<const char16_t*>(out.constData());
            const char16_t* const end = at + out.size();
            for (int trail = 0x40; trail <= 0xFC && at < end; ++trail) {
                const char16_t* const feed = std::find(at, end, u'\n');
                if (feed == end) break;
                if (IsTrailByte(static_cast<uint8_t>(trail)) && feed - at == 1 && *at != 0xFFFD &&
                    *at != 0x30FB)
                    decode[(lead << 8) | trail] = *at;
                at = feed + 1;
            }
        }
        decode[0x8145] = 0x30FB;  // the katakana middle dot is a real character too
        // Where several codes decode to one character, the JIS X 0208 rows win, then the NEC row 13,
        // then the IBM extension (FA..FC), and the NEC-selected IBM rows (ED, EE) come last.
        for (int b = 0; b < 0x100; ++b) {
            if (IsLeadByte(static_cast<uint8_t>(b))) {
                encode[kLoneLeadBase + b] = static_cast<uint16_t>(b);
            } else if (decode[b] != kNone && encode[decode[b]] == kNoCode) {
                encode[decode[b]] = static_cast<uint16_t>(b);
            }
        }
        auto addRow = [this](int lead) {
            for (int trail = 0x40; trail <= 0xFC; ++trail) {
                const uint16_t code = static_cast<uint16_t>((lead << 8) | trail);
                const char16_t u = decode[code];
                if (u != kNone && encode[u] == kNoCode) encode[u] = code;
            }
        };
        for (int lead = 0x81; lead <= 0xFC; ++lead)
            if (IsLeadByte(static_cast<uint8_t>(lead)) && lead != 0xED && lead != 0xEE) addRow(lead);
        addRow(0xED);
        addRow(0xEE);
        for (uint32_t code = 0x8140; code <= 0xFCFC; ++code)
            if (decode[code] != kNone && encode[decode[code]] != code)
                codesOf[decode[code]].push_back(static_cast<uint16_t>(code));
    }
};

const Tables& T() {
    static const std::unique_ptr<Tables> t = std::make_unique<Tables>();
    return *t;
}

// The code of a character the code page holds itself; kNoCode for one it does not.
uint16_t OwnCode(char32_t u) {
    return u <= 0xFFFF ? T().encode[u] : kNoCode;
}

// Whether a character's decomposition, all the way down, goes only through forms that keep its
// look: canonical equivalents, font variants (script, double-struck and mathematical letters), wide
// and narrow forms, no-break forms and the plain compatibility kind. Raised, lowered, circled,
// squared, small, vertical, fraction and positional forms draw it otherwise.
bool KeepsItsLook(char32_t u) {
    switch (QChar::decompositionTag(u)) {
        case QChar::NoDecomposition:
            return true;
        case QChar::Canonical:
        case QChar::Font:
        case QChar::NoBreak:
        case QChar::Wide:
        case QChar::Narrow:
        case QChar::Compat:
            break;
        default:
            return false;
    }
    for (const char32_t part : QChar::decomposition(u).toUcs4())
        if (!KeepsItsLook(part)) return false;
    return true;
}

QString Normalized(char32_t u, QString::NormalizationForm form) {
    return QString::fromUcs4(&u, 1).normalized(form);
}

// The characters the code page lacks that have a look-alike in it, with its code (see cp932.h).
class LookAlikes {
public:
    explicit LookAlikes(const Tables& t) {
        // Every character the code page holds, by its compatibility decomposition.
        QHash<QString, std::vector<char16_t>> held;
        for (char32_t u = 0x20; u <= 0xFFFF; ++u)
            if (t.encode[u] != kNoCode && KeepsItsLook(u))
                held[Normalized(u, QString::NormalizationForm_KD)].push_back(static_cast<char16_t>(u));

        // A character that decomposes as some of them takes the one that is its normalised form,
        // or the only one.
        const auto consider = [&](char32_t u) {
            if (OwnCode(u) != kNoCode || !KeepsItsLook(u)) return;
            const auto alike = held.constFind(Normalized(u, QString::NormalizationForm_KD));
            if (alike == held.cend()) return;
            const QString normal = Normalized(u, QString::NormalizationForm_KC);
            char16_t pick = alike->size() == 1 ? alike->front() : 0;
            for (const char16_t c : *alike)
                if (normal == QChar(c)) pick = c;
            if (pick != 0) codes_.emplace(u, t.encode[pick]);
        };
        // Those that decompose (the micro sign into the Greek mu, Å as the angstrom sign does), and
        // those into which a character of the code page decomposes ("¥", into which "￥" does).
        for (char32_t u = 0xA0; u < 0x110000; ++u)
            if (QChar::decompositionTag(u) != QChar::NoDecomposition) consider(u);
        for (auto it = held.cbegin(); it != held.cend(); ++it)
            if (const QList<uint> one = it.key().toUcs4(); one.size() == 1) consider(one.front());

        // The form other systems give a code stands for the code page's own; and the Western form of
        // a special character for its Japanese form.
        for (const OtherSystemsForm& f : kOtherSystemsForms)
            if (OwnCode(f.other) == kNoCode && t.encode[f.own] != kNoCode) codes_[f.other] = t.encode[f.own];
        QStringDecoder western("windows-1252", QStringConverter::Flag::Stateless);
        for (const SpecialCharacter& s : kSpecialCharacters) {
            const char byte = static_cast<char>(s.code);
            const QString w = western.decode(QByteArrayView(&byte, 1));
            if (w.size() == 1 && OwnCode(w[0].unicode()) == kNoCode && t.encode[s.character] != kNoCode)
                codes_.emplace(w[0].unicode(), t.encode[s.character]);
        }
    }

    // The code of the look-alike of `u`, or kNoCode.
    uint16_t CodeOf(char32_t u) const {
        const auto it = codes_.find(u);
        return it == codes_.end() ? kNoCode : it->second;
    }

private:
    std::unordered_map<char32_t, uint16_t> codes_;
};

const LookAlikes& Alikes() {
    static const LookAlikes alikes(T());
    return alikes;
}

// The code a character is written with: its own, else its look-alike's; kNoCode for neither.
uint16_t WrittenCode(char32_t u) {
    if (const uint16_t own = OwnCode(u); own != kNoCode) return own;
    return Alikes().CodeOf(u);
}

// The code point at `i` (a lone surrogate as itself) and the UTF-16 units it takes.
char32_t CodePointAt(const QString& text, qsizetype i, qsizetype& units) {
    const char16_t u = text[i].unicode();
    if (QChar::isHighSurrogate(u) && i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1].unicode())) {
        units = 2;
        return QChar::surrogateToUcs4(u, text[i + 1].unicode());
    }
    units = 1;
    return u;
}

// The code to write after `before` (a lone lead byte about to be written) for a character of code
// `code`: where `before` is a lone lead byte that would make a character with the first byte of `code`, another
// code of the same character that makes none, when the code page has one. A text read from bytes
// has such a code wherever a lone lead byte stands, so it is written as bytes that read back as it.
uint16_t ApartFrom(uint16_t before, uint16_t code) {
    if (before > 0xFF || !IsLeadByte(static_cast<uint8_t>(before))) return code;
    const Tables& t = T();
    const auto pairs = [&](uint16_t c) { return t.decode[(before << 8) | (c > 0xFF ? c >> 8 : c)] != kNone; };
    if (code > 0xFF && pairs(code)) {
        const auto others = t.codesOf.find(t.decode[code]);
        if (others != t.codesOf.end())
            for (const uint16_t other : others->second)
                if (!pairs(other)) return other;
    }
    return code;
}

// Walks `text` as Encode writes it: write(code) for each code written (a byte, or lead << 8 | trail;
// "?" for a character without one), lost(piece) for each piece written as "?" or with "?" in it.
// room(n) comes before the n codes of a letter and its combining marks, which may be more than
// their units.
//
// A lone lead byte (U+F7xx) waits for the code after it: where that makes a character with it and
// the character after it has no other code that makes none, the lead byte is written as "?" and
// named lost, since no bytes read back as the two.
template <class Put, class Lost, class Room>
void Walk(const QString& text, Put&& write, Lost&& lost, Room&& room) {
    const QChar* s = text.constData();
    const qsizetype n = text.size();
    uint16_t lead = kNoCode;  // a lone lead byte not yet written
    const auto put = [&](uint16_t code) {
        if (lead != kNoCode) {
            code = ApartFrom(lead, code);
            const bool pairs = T().decode[(lead << 8) | (code > 0xFF ? code >> 8 : code)] != kNone;
            write(pairs ? uint16_t{'?'} : lead);
            if (pairs) lost(QString(QChar(static_cast<char16_t>(kLoneLeadBase + lead))));
            lead = kNoCode;
        }
        if (code <= 0xFF && IsLeadByte(static_cast<uint8_t>(code)))
            lead = code;
        else
            write(code);
    };
    // Whether a combining mark (taking `units`) stands at `at`. The code page holds no combining
    // mark, and every one lies at U+0300 or above.
    const auto markAt = [&](qsizetype at, qsizetype& units) {
        if (at >= n || s[at].unicode() < 0x300 || OwnCode(s[at].unicode()) != kNoCode) return false;
        return QChar::combiningClass(CodePointAt(text, at, units)) != 0;
    };
    qsizetype i = 0;
    while (i < n) {
        const char16_t unit = s[i].unicode();
        if (unit < 0x80 && (i + 1 >= n || s[i + 1].unicode() < 0x300)) {  // the same byte
            put(unit);
            ++i;
            continue;
        }
        qsizetype units = 0;
        const char32_t u = CodePointAt(text, i, units);
        qsizetype end = i + units;
        for (qsizetype k = 0; markAt(end, k);) end += k;
        if (end == i + units) {
            if (const uint16_t c = WrittenCode(u); c != kNoCode) {
                put(c);
            } else {
                put(uint16_t{'?'});
                lost(text.mid(i, units));
            }
        } else {
            // A letter and its combining marks: the letter they compose, or what they compose to,
            // character by character.
            const QString composed = text.mid(i, end - i).normalized(QString::NormalizationForm_C);
            const QList<uint> parts = composed.toUcs4();
            room(parts.size());
            bool whole = true;
            for (const char32_t part : parts) {
                const uint16_t c = WrittenCode(part);
                whole = whole && c != kNoCode;
                put(c != kNoCode ? c : uint16_t{'?'});
            }
            if (!whole) lost(composed);
        }
        i = end;
    }
    if (lead != kNoCode) write(lead);
}

void NoLoss(const QString&) {}
void NoRoom(qsizetype) {}

}  // namespace

void BuildTables() {
    T();
}

QByteArray Encode(const QString& text) {
    // Two bytes a unit, and more room where combining marks compose to more characters than units.
    QByteArray out(text.size() * 2, Qt::Uninitialized);
    char* p = out.data();
    Walk(
        text,
        [&p](uint16_t c) {
            if (c > 0xFF) *p++ = static_cast<char>(c >> 8);
            *p++ = static_cast<char>(c & 0xFF);
        },
        NoLoss,
        [&](qsizetype codes) {
            const qsizetype used = p - out.constData();
            if (out.size() - used >= 2 * codes) return;
            out.resize(used + 2 * codes + 2 * text.size());
            p = out.data() + used;
        });
    out.truncate(p - out.constData());
    return out;
}

QString Decode(const char* data, qsizetype size) {
    const Tables& t = T();
    QString out;
    out.reserve(size);
    for (qsizetype i = 0; i < size; ++i) {
        const uint8_t b = static_cast<uint8_t>(data[i]);
        if (!IsLeadByte(b)) {
            out.append(QChar(t.decode[b]));
            continue;
        }
        const char16_t u = i + 1 < size ? t.decode[(b << 8) | static_cast<uint8_t>(data[i + 1])] : kNone;
        if (u == kNone) {
            out.append(QChar(static_cast<char16_t>(kLoneLeadBase + b)));  // the next byte on its own
        } else {
            out.append(QChar(u));
            ++i;
        }
    }
    return out;
}

bool Holds(const QString& text) {
    bool loneLead = false;
    for (const QChar c : text) {
        if (OwnCode(c.unicode()) == kNoCode) return false;
        loneLead = loneLead || IsLoneLead(c.unicode());
    }
    // A lone lead byte and the first byte written after it may make a character.
    return !loneLead || Decode(Encode(text)) == text;
}

QStringList Unwritable(const QString& text) {
    QStringList lost;
    Walk(
        text, [](uint16_t) {},
        [&lost](const QString& piece) {
            if (!lost.contains(piece)) lost.append(piece);
        },
        NoRoom);
    return lost;
}

int CharByteLength(QChar c) {
    const uint16_t code = OwnCode(c.unicode());
    return code != kNoCode && code > 0xFF ? 2 : 1;
}

int ByteLength(const QString& text) {
    int n = 0;
    const auto count = [&n](uint16_t c) { n += c > 0xFF ? 2 : 1; };
    Walk(text, count, NoLoss, NoRoom);
    return n;
}

int DisplayColumns(const QString& text) {
    int n = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        if (QChar::isHighSurrogate(u) && i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1].unicode())) {
            ++n;
            ++i;
            continue;
        }
        n += CharByteLength(text[i]);
    }
    return n;
}

bool IsStatedByte(uint8_t b) {
    for (const StatedByte& s : kStatedBytes)
        if (s.byte == b) return true;
    return false;
}

bool IsStatedByteCharacter(QChar c) {
    for (const StatedByte& s : kStatedBytes)
        if (s.character == c.unicode()) return true;
    return false;
}

QChar CharOfCode(uint16_t code) {
    // 00..7F are the same code in Unicode, so a plain text file is read without building the
    // tables.
    if (code < 0x80) return QChar(static_cast<char16_t>(code));
    return QChar(T().decode[code]);
}

int LoneLeadByteOf(QChar c) {
    return IsLoneLead(c.unicode()) ? c.unicode() - kLoneLeadBase : -1;
}

}  // namespace lq::cp932
