/*
 * Converts between the bracket notation, markup text framed by the "\<" start mark and the "\>"
 * end mark, and plain text. BracketToMarkup keeps a stack of open groups so that each ")" writes
 * the closing code of the group it ends. MarkupToBracket does the reverse, walking the tokens of
 * NextMarkupToken and counting open brackets. PlainToMarkup works in three passes: it escapes the
 * text, removes stray start marks and control characters, and then switches runs of double-byte
 * characters to the Japanese font. The strip functions drop size or font codes from markup.
 */
#include "markup/markup_conversions.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "base/text/cp932.h"
#include "base/text/number_text.h"
#include "base/text/text_trim.h"
#include "core/state.h"
#include "markup/markup_codes.h"
#include "markup/markup_tokens.h"
#include "platform/drawing/fonts.h"

namespace lq {
namespace {

using markup::CharOfCodePage;
using markup::ColorFromHex;
using markup::HexFromDigits;
using markup::HexText;
using markup::MarkupToken;
using markup::NextMarkupToken;
using markup::SizeFromDigits;
using markup::SizeText;
using TokenKind = markup::MarkupToken::Kind;

const QString kStartMark = QStringLiteral("\\<");

bool IsHexDigit(QChar c) {
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F');
}

// The character a code page 932 code stands for, escaped for markup ("\" becomes "\\"); empty when
// the code has no character.
QString MarkupCharOfCode(uint32_t code) {
    const auto c = CharOfCodePage(code);
    if (!c) return {};
    // A backslash would start a code in markup, so it is doubled.
    if (*c == u'\\') return QStringLiteral("\\\\");
    return QString(*c);
}

// Groups of the bracket notation and what their ")" writes.
enum class Group { Literal, Italic, Bold, Underline, Strike, Greek, Super, Sub, SubThenSuper, Plain, Font, Size, Color };

QString ClosingCode(Group g) {
    switch (g) {
        // A literal "(" gets a literal ")". An "r(" group opened nothing, so it closes with
        // nothing.
        case Group::Literal: return QStringLiteral(")");
        case Group::Italic: return QStringLiteral("\\i0 ");
        case Group::Bold: return QStringLiteral("\\b0 ");
        case Group::Underline: return QStringLiteral("\\u0 ");
        case Group::Strike: return QStringLiteral("\\s0 ");
        case Group::Greek: return QStringLiteral("\\g0 ");
        case Group::Super: return QStringLiteral("\\+0 ");
        case Group::Sub:
        // An "=(" group still open at ")" never reached its comma, so only the subscript is
        // closed.
        case Group::SubThenSuper: return QStringLiteral("\\-0 ");
        case Group::Plain: return {};
        case Group::Font: return QStringLiteral("\\f0 ");
        case Group::Size: return QStringLiteral("\\p0 ");
        case Group::Color: return QStringLiteral("\\c0 ");
    }
    return {};
}

// "\(" n ")": the character of code n (0..65535), "\cr " for 13, nothing for other control codes
// and for a number that does not read.
QString CharacterCodeToMarkup(const QString& argument) {
    double v = 0;
    if (!ParseNumber(argument, v)) return {};
    // Only whole numbers from 0 to 65535 are accepted: "65" gives "A", and "6.5" or "-1" give
    // nothing.
    if (v < 0 || v > 65535 || v != static_cast<double>(static_cast<int32_t>(v))) return {};
    const auto code = static_cast<uint32_t>(v);
    if (code == 13) return QStringLiteral("\\cr ");
    if (code < 32) return {};
    return MarkupCharOfCode(code);
}

// True when the text ends in a "\cr" code and not in an escaped backslash followed by "cr".
bool EndsWithLineBreakCode(const QString& s) {
    if (!s.endsWith(QStringLiteral("\\cr"))) return false;
    qsizetype backslashes = 0;
    // The backslashes just before "cr" are counted. An odd count means the last one starts the
    // code. "a\\cr" has two, which makes an escaped backslash followed by plain "cr".
    for (qsizetype k = s.size() - 3; k >= 0 && s[k] == u'\\'; --k) ++backslashes;
    return backslashes % 2 == 1;
}

// Skips one blank at i.
void TakeBlank(const QString& s, qsizetype& i) {
    if (i < s.size() && s[i] == u' ') ++i;
}

// The markup text with its size codes ("\p:" and "\p0") removed, and with `fonts` its font codes
// ("\f:") made "\f0 "; everything after the first end mark is cut.
QString StripCodes(const QString& markup, bool fonts) {
    // Text that is not markup gives an empty result.
    if (markup.isEmpty() || !markup.startsWith(kStartMark)) return {};
    QString out;
    out.reserve(markup.size());
    const qsizetype n = markup.size();
    qsizetype i = 0;
    while (i < n) {
        const MarkupToken t = NextMarkupToken(markup, i);
        i = t.End;
        if (t.IsCode(u"p:") || t.IsCode(u"p0")) continue;
        if (fonts && t.IsCode(u"f:")) {
            out += QStringLiteral("\\f0 ");
            continue;
        }
        out += QStringView(markup).mid(t.Start, t.End - t.Start);
        // The end mark itself is copied before the loop stops.
        if (t.Is(TokenKind::EndMark)) break;
    }
    return out;
}

}  // namespace

QString BracketToMarkup(const QString& text) {
    if (text.isEmpty()) return {};
    // Text that is markup already is returned as it stands.
    if (text.startsWith(kStartMark)) return text;

    // The stack of open groups; the top one decides what the next ")" or "," writes.
    std::vector<Group> groups;
    QString body;
    body.reserve(text.size() + 16);
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar ch = text[i];
        if (ch == u'\\') {
            // The letter is lowered, so "\P", "\I(" and the rest work in either case.
            const QChar c1 = i + 1 < n ? text[i + 1].toLower() : QChar();
            if (c1 == u'\\') {
                body += QStringLiteral("\\\\");
                i += 2;
            } else if (c1 == u'p') {
                // Everything up to and including the next "(" belongs to the size code.
                const qsizetype open = text.indexOf(u'(', i + 2);
                const qsizetype argEnd = open < 0 ? n : open;
                const auto size = SizeFromDigits(text.mid(i + 2, argEnd - (i + 2)));
                i = open < 0 ? n : open + 1;
                // An unreadable or non-positive size still uses up its "(" but pushes no group, so
                // the next ")" goes to an enclosing group or is written as a literal.
                if (size && *size > 0) {
                    body += QStringLiteral("\\p:") + SizeText(*size) + QStringLiteral(": ");
                    groups.push_back(Group::Size);
                }
            } else if (c1 == u'c' || c1 == u'h') {
                // "\cFF0000(" reads the run of hex digits FF0000, takes the "(" and writes
                // "\c:FF0000: ".
                qsizetype j = i + 2;
                while (j < n && IsHexDigit(text[j])) ++j;
                const auto value = HexFromDigits(text.mid(i + 2, j - (i + 2)));
                if (j < n && text[j] == u'(') ++j;
                i = j;
                // Values with the top bit set read as negative and are dropped, like an unreadable
                // value.
                if (value && ColorFromHex(*value) >= 0) {
                    body += QStringLiteral("\\c:") + HexText(*value) + QStringLiteral(": ");
                    groups.push_back(Group::Color);
                }
            } else if (c1 == u'(') {
                const qsizetype close = text.indexOf(u')', i + 2);
                const qsizetype argEnd = close < 0 ? n : close;
                body += CharacterCodeToMarkup(text.mid(i + 2, argEnd - (i + 2)));
                i = close < 0 ? n : close + 1;
            } else {
                // The backslash and the two characters after it are used up whether or not they
                // form a known opening.
                const QString c2 = text.mid(i + 1, 2).toLower();
                i = qMin(i + 3, n);
                struct Opening { const char16_t* code; const char16_t* markup; Group group; };
                static constexpr Opening kOpenings[] = {
                    {u"-(", u"\\-1 ", Group::Sub},       {u"+(", u"\\+1 ", Group::Super},
                    {u"=(", u"\\-1 ", Group::SubThenSuper}, {u"r(", u"", Group::Plain},
                    {u"i(", u"\\i1 ", Group::Italic},    {u"u(", u"\\u1 ", Group::Underline},
                    {u"b(", u"\\b1 ", Group::Bold},      {u"s(", u"\\s1 ", Group::Strike},
                    {u"g(", u"\\g1 ", Group::Greek},
                };
                bool opened = false;
                for (const Opening& o : kOpenings) {
                    if (c2 == QStringView(o.code)) {
                        body += QStringView(o.markup);
                        groups.push_back(o.group);
                        opened = true;
                        break;
                    }
                }
                if (!opened && c2 == u"f:") {
                    const qsizetype open = text.indexOf(u'(', i);
                    const qsizetype nameEnd = open < 0 ? n : open;
                    // "\f: Arial (" gives the name "Arial"; a blank name opens no group.
                    const QString name = TrimBlanks(text.mid(i, nameEnd - i));
                    i = open < 0 ? n : open + 1;
                    if (!name.isEmpty()) {
                        body += QStringLiteral("\\f:") + name + QStringLiteral(": ");
                        groups.push_back(Group::Font);
                    }
                }
                // Any other backslash and two characters are dropped.
            }
            continue;
        }
        if (ch == u'(') {
            body += ch;
            // A literal "(" is pushed as well, so a ")" inside it does not close an enclosing
            // format group.
            groups.push_back(Group::Literal);
        } else if (ch == u')') {
            // A ")" with no open group is kept as text.
            if (groups.empty()) {
                body += ch;
            } else {
                body += ClosingCode(groups.back());
                groups.pop_back();
            }
        } else if (ch == u',') {
            // In "\=(a,b)" the comma turns subscript into superscript: the result is "\-1 a\+1
            // b\+0 ". Any later comma is kept as text.
            if (!groups.empty() && groups.back() == Group::SubThenSuper) {
                body += QStringLiteral("\\+1 ");
                groups.back() = Group::Super;
            } else {
                body += ch;
            }
        } else if (ch == u'\r' || ch == u'\n') {
            body += QStringLiteral("\\cr ");
            // CR LF or LF CR makes one line break; two CRs make two.
            if (i + 1 < n && (text[i + 1] == u'\r' || text[i + 1] == u'\n') && text[i + 1] != ch) ++i;
        } else {
            body += ch;
        }
        ++i;
    }

    QString result = QStringLiteral("\\< ") + body;
    while (result.endsWith(u' ')) result.chop(1);
    // A trailing line break is dropped: "ab\r\n" becomes "\< ab\cr ", is trimmed to "\< ab\cr" and
    // ends as "\< ab\>". The size check keeps the start mark from being cut.
    if (result.size() > 3 && EndsWithLineBreakCode(result)) result.chop(3);
    result += QStringLiteral("\\>");
    return result;
}

QString MarkupToBracket(const QString& markup) {
    // Text that is not markup is returned unchanged.
    if (markup.size() < 3 || !markup.startsWith(kStartMark)) return markup;
    QString out;
    out.reserve(markup.size());
    int depth = 0;
    const qsizetype n = markup.size();
    qsizetype i = 0;
    while (i < n) {
        const MarkupToken t = NextMarkupToken(markup, i);
        i = t.End;
        if (t.Is(TokenKind::EndMark)) break;
        if (t.Is(TokenKind::Text)) {
            out += t.Run;
        } else if (t.Is(TokenKind::Character)) {
            if (t.Char) out += *t.Char == u'\\' ? QStringLiteral("\\\\") : QString(*t.Char);
        } else if (t.Is(TokenKind::Code)) {
            static const QString kOn[] = {"i1", "b1", "u1", "s1", "-1", "+1", "g1"};
            static const QString kOff[] = {"i0", "b0", "u0", "s0", "-0", "+0", "g0", "p0", "f0", "c0"};
            const QStringView code = t.Code;
            if (std::find(std::begin(kOn), std::end(kOn), code) != std::end(kOn)) {
                out += u'\\';
                // The first letter of the code names the bracket, so "i1" writes "\i(".
                out += code[0];
                out += u'(';
                ++depth;
            } else if (std::find(std::begin(kOff), std::end(kOff), code) != std::end(kOff)) {
                out += u')';
                --depth;
            } else if (code == u"p:") {
                const auto size = SizeFromDigits(t.Argument);
                if (size && *size > 0) {
                    out += QStringLiteral("\\p") + SizeText(*size) + u'(';
                    ++depth;
                }
            } else if (code == u"f:") {
                const QString name = TrimBlanks(t.Argument);
                if (!name.isEmpty()) {
                    out += QStringLiteral("\\f:") + name + u'(';
                    ++depth;
                }
            } else if (code == u"c:") {
                const auto value = HexFromDigits(t.Argument);
                if (value && ColorFromHex(*value) >= 0) {
                    out += QStringLiteral("\\c") + HexText(*value) + u'(';
                    ++depth;
                }
            } else if (code == u"cr") {
                out += QStringLiteral("\r\n");
            }
        }
    }
    for (; depth > 0; --depth) out += u')';
    return out;
}

QString MarkupToPlain(const QString& markup) {
    if (markup.size() < 3 || !markup.startsWith(kStartMark)) return markup;
    QString out;
    out.reserve(markup.size());
    const qsizetype n = markup.size();
    qsizetype i = 0;
    while (i < n) {
        const MarkupToken t = NextMarkupToken(markup, i);
        i = t.End;
        if (t.Is(TokenKind::EndMark)) break;
        if (t.Is(TokenKind::Text))
            out += t.Run;
        else if (t.Is(TokenKind::Character) && t.Char)
            out += *t.Char;
        else if (t.IsCode(u"cr"))
            out += QStringLiteral("\r\n");
    }
    return out;
}

QString PlainToMarkup(const QString& text, int16_t charset) {
    // The body: the text itself when it is markup, else the plain text converted.
    QString body;
    // Markup input skips the escaping pass but still goes through cleaning and the font pass.
    if (text.startsWith(kStartMark)) {
        body = text;
    } else {
        body = QStringLiteral("\\< ");
        body.reserve(text.size() + 8);
        const qsizetype n = text.size();
        for (qsizetype i = 0; i < n; ++i) {
            const QChar ch = text[i];
            if (ch == u'\\') {
                if (i + 1 < n && text[i + 1] == u'<') {
                    // From here on the text is markup already.
                    qsizetype rest = i + 2;
                    TakeBlank(text, rest);
                    body += QStringView(text).mid(rest);
                    break;
                }
                body += QStringLiteral("\\\\");
            } else if (ch == u'\r' || ch == u'\n') {
                body += QStringLiteral("\\cr ");
                if (i + 1 < n && (text[i + 1] == u'\r' || text[i + 1] == u'\n') && text[i + 1] != ch) ++i;
            } else if (ch == u'\t') {
                // A tab becomes four blanks; other control characters are dropped.
                body += QStringLiteral("    ");
            } else if (ch.unicode() >= 32) {
                body += ch;
            }
        }
    }

    // Cleaning: no further start marks, no control characters.
    QString clean = QStringLiteral("\\< ");
    clean.reserve(body.size() + 8);
    {
        // Reading starts after the body's own start mark and its blank.
        qsizetype i = 2;
        TakeBlank(body, i);
        const qsizetype n = body.size();
        while (i < n) {
            const MarkupToken t = NextMarkupToken(body, i);
            i = t.End;
            // Start marks after the first are removed.
            if (t.Is(TokenKind::StartMark)) continue;
            for (const QChar c : QStringView(body).mid(t.Start, t.End - t.Start))
                if (c.unicode() >= 32) clean += c;
        }
    }

    // Runs of double-byte characters are drawn in the Japanese font unless the text's own font is
    // Japanese.
    QString out;
    // When the text's own charset is Shift-JIS, no font switches are added.
    if (charset == kShiftJisCharset) {
        out = clean;
    } else {
        out = QStringLiteral("\\< ");
        out.reserve(clean.size() + 32);
        const QString japaneseSwitch = QStringLiteral("\\f:") + JapaneseFontName + QStringLiteral(": ");
        bool inRun = false;
        const qsizetype n = clean.size();
        // Index 3 is just past the "\< " of the cleaned text.
        qsizetype i = 3;
        while (i < n) {
            const QChar ch = clean[i];
            if (cp932::CharByteLength(ch) == 2) {
                // The switch is written once per run of double-byte characters, and "\f0 " ends
                // the run at the next single-byte character.
                if (!inRun) out += japaneseSwitch;
                inRun = true;
                out += ch;
                ++i;
                continue;
            }
            if (inRun) out += QStringLiteral("\\f0 ");
            inRun = false;
            if (ch == u'\\' && i + 2 < n && clean[i + 1] == u'f' && clean[i + 2] == u':') {
                // A font code is copied whole; "(" in the place of its colon becomes ":".
                qsizetype j = i + 3;
                while (j < n && clean[j] != u':' && clean[j] != u'(') ++j;
                out += QStringView(clean).mid(i, j - i);
                if (j < n) out += u':';
                i = j + 1;
            } else if (ch == u'\\' && i + 1 < n) {
                out += ch;
                out += clean[i + 1];
                i += 2;
            } else {
                out += ch;
                ++i;
            }
        }
    }
    out += QStringLiteral("\\>");
    return out;
}

// Keeps font codes and removes only size codes.
QString StripSizeCodes(const QString& markup) { return StripCodes(markup, false); }

QString StripSizeAndFontCodes(const QString& markup) { return StripCodes(markup, true); }

}  // namespace lq
