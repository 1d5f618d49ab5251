#include "markup/rtf_reading.h"

#include <algorithm>
#include <map>
#include <optional>

#include "base/text/cp932.h"
#include "core/font_services.h"
#include "platform/drawing/fonts.h"

namespace lq::rtf {
namespace {

constexpr int64_t kDigitCap = int64_t{1} << 40;

int HexValue(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9') return u - u'0';
    if (u >= u'a' && u <= u'f') return u - u'a' + 10;
    if (u >= u'A' && u <= u'F') return u - u'A' + 10;
    return -1;
}

bool IsDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// One "\'" escape whose first digit is at `at`: the first character always belongs to it, the
// second only when it is a hexadecimal digit. The value is that of the leading hexadecimal digits.
int ReadHexEscape(const QString& s, qsizetype at, qsizetype& next) {
    const qsizetype n = s.size();
    if (at >= n) {
        next = n;
        return 0;
    }
    const int first = HexValue(s[at]);
    next = at + 1;
    const int second = next < n ? HexValue(s[next]) : -1;
    if (second >= 0) ++next;
    if (first < 0) return 0;
    return second >= 0 ? first * 16 + second : first;
}

// The position of `needle` at or after `from`, or -1.
qsizetype Find(const QString& s, QStringView needle, qsizetype from) {
    if (from > s.size()) return -1;
    return s.indexOf(needle, from);
}

}  // namespace

bool IsRtf(const QString& text) {
    return text.startsWith(QStringLiteral("{\\rtf"));
}

bool IsEscapedText(QChar c) {
    return c == u'\\' || c == u'{' || c == u'}' || c.unicode() >= 0x80;
}

namespace {

bool IsAsciiLetter(QChar c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// A control word of the raw RTF from `at` (the character after its backslash): its letters, its
// parameter (a "-" and digits) and where it ends (after the blank that closes it).
struct RawWord {
    QStringView Word;
    bool HasNumber = false;
    int64_t Number = 0;
    qsizetype End = 0;
};

RawWord ReadRawWord(const QString& s, qsizetype at) {
    RawWord w;
    qsizetype i = at;
    while (i < s.size() && IsAsciiLetter(s[i])) ++i;
    w.Word = QStringView(s).mid(at, i - at);
    const bool negative = i + 1 < s.size() && s[i] == u'-' && IsDigit(s[i + 1]);
    if (negative) ++i;
    if (i < s.size() && IsDigit(s[i])) {
        w.HasNumber = true;
        w.Number = ReadDigits(s, i, i);
        if (negative) w.Number = -w.Number;
    }
    if (i < s.size() && s[i] == u' ') ++i;
    w.End = i;
    return w;
}

// The character sets of the fonts of a raw RTF's font table, by font number, with its default font
// and whether the document's code page is the Western one.
struct WrittenCharsets {
    struct Entry {
        std::optional<int32_t> Charset;  // "\fcharset" as written
        QString Name;                    // the name's plain characters
    };
    std::map<int64_t, Entry> ByFont;
    int64_t DefaultFont = -1;
    bool WesternDocument = false;  // "\ansicpg1252"

    // Whether the bytes of a run in font `font` are code page 1252: those of a font whose entry
    // writes character set 0, or writes none and names an installed Western face, or of a font
    // of the default character set in a Western document. Every other run is read as code page
    // 932, the Japanese character set's and the system's.
    bool Western(int64_t font) const {
        auto it = ByFont.find(font);
        if (it == ByFont.end()) it = ByFont.find(DefaultFont);
        if (it == ByFont.end()) return WesternDocument;
        int32_t charset = kDefaultCharset;
        if (it->second.Charset) {
            charset = *it->second.Charset;
        } else if (const int32_t installed = FontCharsetOf(it->second.Name.trimmed()); installed >= 0) {
            charset = installed;
        }
        return charset == kAnsiCharset || (charset == kDefaultCharset && WesternDocument);
    }
};

WrittenCharsets ReadWrittenCharsets(const QString& rtf) {
    WrittenCharsets w;
    const qsizetype n = rtf.size();
    const auto header = [&rtf](QStringView word) -> std::optional<int64_t> {
        const qsizetype at = rtf.indexOf(word);
        if (at < 0) return std::nullopt;
        const RawWord r = ReadRawWord(rtf, at + 1);
        if (r.Word != word.mid(1) || !r.HasNumber) return std::nullopt;
        return r.Number;
    };
    if (const auto deff = header(u"\\deff")) w.DefaultFont = *deff;
    if (const auto page = header(u"\\ansicpg")) w.WesternDocument = *page == 1252;
    const qsizetype table = rtf.indexOf(QStringLiteral("\\fonttbl"));
    if (table < 0) return w;
    int64_t depth = 1;
    int64_t font = -1;
    bool named = false;  // the current entry's name has ended at its ";"
    qsizetype i = table + 8;
    while (i < n && depth > 0) {
        const QChar c = rtf[i];
        if (c == u'{' || c == u'}') {
            depth += c == u'{' ? 1 : -1;
            ++i;
        } else if (c == u'\\' && i + 1 < n && IsAsciiLetter(rtf[i + 1])) {
            const RawWord r = ReadRawWord(rtf, i + 1);
            if (r.Word == u"f" && r.HasNumber && r.Number <= kMaxRtfFontNumber) {
                font = r.Number;
                named = false;
                w.ByFont[font] = {};
            }
            if (r.Word == u"fcharset" && r.HasNumber && w.ByFont.count(font))
                w.ByFont[font].Charset = static_cast<int32_t>(std::clamp<int64_t>(r.Number, 0, 255));
            i = r.End;
        } else if (c == u'\\') {
            if (i + 1 < n && rtf[i + 1] == u'\'')
                ReadHexEscape(rtf, i + 2, i);  // a byte of a name: no plain character
            else
                i += 2;  // an escaped character
        } else {
            if (c == u';') named = true;
            if (!named && w.ByFont.count(font) && w.ByFont[font].Name.size() < kMaxRtfFontName)
                w.ByFont[font].Name.append(c);
            ++i;
        }
    }
    return w;
}

// What a group carries for the pre-pass: the font its text is in, and how many characters stand
// for a "\u" character in readers that do not know it.
struct EscapeGroup {
    int64_t Font = -1;  // -1: the default font
    int64_t UnicodeSkip = 1;
};

// Appends a character the pre-pass decoded: marked with a backslash when the later steps would
// otherwise not take it as text.
void AppendDecoded(QString& out, QChar ch) {
    if (IsEscapedText(ch)) out.append(u'\\');
    out.append(ch);
}

}  // namespace

QString EscapePrePass(const QString& rtf) {
    const WrittenCharsets charsets = ReadWrittenCharsets(rtf);
    const qsizetype n = rtf.size();
    QString out;
    out.reserve(n);
    std::vector<EscapeGroup> stack;
    EscapeGroup g;
    qsizetype i = 0;
    while (i < n) {
        const QChar c = rtf[i];
        if (c == u'{' || c == u'}') {
            if (c == u'{') {
                stack.push_back(g);
            } else if (!stack.empty()) {
                g = stack.back();
                stack.pop_back();
            }
            out.append(c);
            ++i;
            continue;
        }
        if (c != u'\\' || i + 1 >= n) {
            out.append(c);
            ++i;
            continue;
        }
        if (rtf[i + 1] == u'\\') {
            out.append(QStringLiteral("\\\\"));
            i += 2;
            continue;
        }
        if (IsAsciiLetter(rtf[i + 1])) {
            const RawWord w = ReadRawWord(rtf, i + 1);
            if (w.Word == u"u" && w.HasNumber) {
                // A character by its UTF-16 code, followed by the characters that stand for it
                // elsewhere: that many hexadecimal escapes or plain characters, up to a group's edge
                // or a control word.
                AppendDecoded(out, QChar(static_cast<char16_t>(w.Number < 0 ? w.Number + 65536 : w.Number)));
                i = w.End;
                for (int64_t left = std::max<int64_t>(g.UnicodeSkip, 0); left > 0 && i < n;) {
                    const QChar f = rtf[i];
                    if (f == u'{' || f == u'}') break;
                    if (f == u'\\') {
                        if (i + 1 >= n || rtf[i + 1] != u'\'') break;
                        ReadHexEscape(rtf, i + 2, i);
                    } else {
                        ++i;
                        if (f == u'\r' || f == u'\n') continue;
                    }
                    --left;
                }
                continue;
            }
            if (w.Word == u"uc" && w.HasNumber) g.UnicodeSkip = w.Number;
            if (w.Word == u"f" && w.HasNumber) g.Font = w.Number;
            if (w.Word == u"plain") g.Font = -1;
            out.append(QStringView(rtf).mid(i, w.End - i));
            i = w.End;
            continue;
        }
        if (rtf[i + 1] != u'\'') {
            out.append(c);
            ++i;
            continue;
        }
        qsizetype next = 0;
        const int v = ReadHexEscape(rtf, i + 2, next);
        i = next;
        if (charsets.Western(g.Font)) {
            AppendDecoded(out, WesternCharOfCode(static_cast<uint8_t>(v)));
        } else if (v == 0xEC) {
            AppendDecoded(out, cp932::CharOfCode(181));
        } else if (cp932::IsLeadByte(static_cast<uint8_t>(v))) {
            // A double-byte character: its trail byte is the next escape.
            if (i + 1 < n && rtf[i] == u'\\' && rtf[i + 1] == u'\'') {
                const int trail = ReadHexEscape(rtf, i + 2, next);
                i = next;
                const QChar ch = cp932::CharOfCode(static_cast<uint16_t>(v * 256 + trail));
                if (ch.unicode() != 0xFFFD) AppendDecoded(out, ch);
            }
        } else {
            const QChar ch = cp932::CharOfCode(static_cast<uint16_t>(v));
            if (ch.unicode() != 0xFFFD) AppendDecoded(out, ch);
        }
    }
    return out;
}

int64_t ReadDigits(const QString& text, qsizetype at, qsizetype& next) {
    int64_t v = 0;
    qsizetype i = at;
    while (i < text.size() && IsDigit(text[i])) {
        v = std::min(kDigitCap, v * 10 + (text[i].unicode() - u'0'));
        ++i;
    }
    next = i;
    return v;
}

qsizetype GroupCloseAfter(const QString& text, qsizetype from) {
    const qsizetype n = text.size();
    int64_t depth = 1;
    for (qsizetype i = from; i < n; ++i) {
        const QChar c = text[i];
        if (c == u'\\') {
            ++i;  // an escaped character (brace, backslash) counts for nothing
        } else if (c == u'{') {
            ++depth;
        } else if (c == u'}') {
            if (--depth == 0) return i + 1;
        }
    }
    return n;
}

qsizetype GroupEnd(const QString& text, qsizetype open) {
    return GroupCloseAfter(text, open + 1);
}

qsizetype UnreadGroupEnd(const QString& text, qsizetype i) {
    if (text[i] != u'{' || i + 2 >= text.size() || text[i + 1] != u'\\') return -1;
    if (text[i + 2] == u'*') return GroupEnd(text, i);
    const ControlWord w = ReadControlWord(text, i + 2);
    if (w.Word == u"pict" || w.Word == u"object") return GroupEnd(text, i);
    return -1;
}

ControlWord ReadControlWord(const QString& work, qsizetype at) {
    ControlWord w;
    const qsizetype n = work.size();
    qsizetype i = at;
    while (i < n) {
        const QChar c = work[i];
        if (c == u'\\' || c.unicode() >= 0x80) break;
        // A brace ends the word and stays, so that a group that opens right after it can be
        // recognised (the body readers pass braces over anyway).
        if (c == u'{' || c == u'}') break;
        if (c == u' ' || c == u'?' || c == u';' || c == u'\r' || c == u'\n') {
            ++i;
            break;
        }
        if (IsDigit(c)) {
            const qsizetype start = i;
            w.Number = ReadDigits(work, i, i);
            w.Digits = work.mid(start, std::min<qsizetype>(i - start, 20));
            if (i < n && work[i] == u' ') ++i;
            break;
        }
        w.Word.append(c);
        ++i;
    }
    w.Next = i;
    return w;
}

qsizetype BodyStartFrom(const QString& text, qsizetype from, bool* atPard) {
    qsizetype p = from;
    qsizetype pard = Find(text, u"\\pard", p);
    // Takes the group at `open` when it stands before the next "\pard"; without a "\pard", only
    // when nothing but line ends and blanks stand between it and the current position.
    const auto take = [&](qsizetype open) {
        if (open < 0 || (pard >= 0 && open >= pard)) return false;
        if (pard < 0) {
            for (qsizetype k = p; k < open; ++k)
                if (text[k] != u' ' && text[k] != u'\r' && text[k] != u'\n') return false;
        }
        p = GroupEnd(text, open);
        if (pard >= 0 && pard < p) pard = Find(text, u"\\pard", p);
        return true;
    };
    take(Find(text, u"{\\info", p));
    while (take(Find(text, u"{\\*", p))) {
    }
    if (const qsizetype view = Find(text, u"\\viewkind", p); view >= 0) {
        p = view;
        if (pard >= 0 && pard < p) pard = Find(text, u"\\pard", p);
    }
    if (pard >= 0) p = pard;
    if (atPard) *atPard = pard >= 0;
    return p;
}

RtfTables ReadRtfTables(const QString& work, const FontRecord& font, int32_t defaultColor) {
    RtfTables t;
    const qsizetype n = work.size();
    t.Fonts.push_back({font.Name, font.Charset});
    std::vector<bool> named(1, false);
    qsizetype bodySearch = 0;

    if (const qsizetype table = work.indexOf(QStringLiteral("\\fonttbl")); table >= 0) {
        t.HasFontTable = true;
        qsizetype i = table + 8;
        while (i < n - 1) {
            if (work[i] == u'}' && work[i + 1] == u'}') {
                i += 2;
                break;
            }
            if (work[i] != u'\\' || work[i + 1] != u'f') {
                ++i;
                continue;
            }
            if (i + 2 >= n || !IsDigit(work[i + 2])) {
                i += 2;
                continue;
            }
            qsizetype afterNumber = 0;
            const int64_t number = ReadDigits(work, i + 2, afterNumber);
            qsizetype entryEnd = work.indexOf(QStringLiteral(";}"), afterNumber);
            if (entryEnd < 0) entryEnd = n;
            if (number > kMaxRtfFontNumber) {
                i = std::min(entryEnd + 1, n);
                continue;
            }
            const auto k = static_cast<size_t>(number);
            t.Fonts.resize(k + 1);
            named.resize(k + 1, false);
            FontEntry entry;
            qsizetype nameFrom = i;
            // Every search stays inside the entry, so a long table is read in one pass.
            const QStringView entryText = QStringView(work).mid(afterNumber, entryEnd - afterNumber);
            const auto inEntry = [&](QStringView needle, qsizetype from) {
                const qsizetype at = entryText.indexOf(needle, from - afterNumber);
                return at < 0 ? qsizetype{-1} : at + afterNumber;
            };
            const qsizetype charset = inEntry(u"\\fcharset", afterNumber);
            if (charset >= 0 && charset + 9 < n && IsDigit(work[charset + 9])) {
                qsizetype after = 0;
                entry.Charset =
                    static_cast<int16_t>(std::min<int64_t>(ReadDigits(work, charset + 9, after), 32767));
                nameFrom = after;
            }
            const qsizetype blank = inEntry(u" ", std::max(nameFrom, afterNumber));
            if (blank >= 0) {
                qsizetype semicolon = inEntry(u";", blank);
                if (semicolon < 0) semicolon = entryEnd;
                QString name = work.mid(blank + 1, semicolon - blank - 1);
                name.remove(u'\\');
                entry.Name = name.trimmed().left(kMaxRtfFontName);
            }
            if (!entry.Name.isEmpty()) {
                const int32_t installed = FontCharsetOf(entry.Name);
                if (installed >= 0) entry.Charset = static_cast<int16_t>(installed);
            }
            t.Fonts[k] = entry;
            named[k] = true;
            i = std::min(entryEnd + 1, n);  // on the "}" that closes the entry
        }
        bodySearch = std::min(i, n);
        for (size_t k = 0; k < t.Fonts.size(); ++k) {
            if (named[k] && !t.Fonts[k].Name.isEmpty()) continue;
            t.Fonts[k] = {font.Name, font.Charset};
        }
    }

    t.Colors.push_back(defaultColor);
    if (const qsizetype table = work.indexOf(QStringLiteral("\\colortbl")); table >= 0) {
        qsizetype end = work.indexOf(u'}', table);
        if (end < 0) end = n;
        int64_t parts[3] = {0, 0, 0};
        bool given[3] = {false, false, false};
        static const QStringView kParts[3] = {u"\\red", u"\\green", u"\\blue"};
        qsizetype i = table + 9;
        while (i < end) {
            if (work[i] == u';') {
                if (given[0] && given[1] && given[2]) {
                    const uint32_t v = static_cast<uint32_t>(parts[0]) +
                                       static_cast<uint32_t>(parts[1]) * 256u +
                                       static_cast<uint32_t>(parts[2]) * 65536u;
                    t.Colors.push_back(static_cast<int32_t>(v));
                }
                std::fill(std::begin(given), std::end(given), false);
                std::fill(std::begin(parts), std::end(parts), 0);
                ++i;
                continue;
            }
            bool matched = false;
            for (int p = 0; p < 3 && !matched; ++p) {
                const qsizetype len = kParts[p].size();
                if (i + len < n && QStringView(work).mid(i, len) == kParts[p] && IsDigit(work[i + len])) {
                    parts[p] = ReadDigits(work, i + len, i);
                    given[p] = true;
                    matched = true;
                }
            }
            if (!matched) ++i;
        }
        bodySearch = std::max(bodySearch, std::min(end + 1, n));
    }

    t.BodyStart = BodyStartFrom(work, bodySearch, &t.BodyAtPard);
    return t;
}

}  // namespace lq::rtf
