/*
 * Splits markup into one element per call. Each call reads the character at `at` and returns the
 * element's kind, its views into the text and End. A caller walks a whole text by setting at = End
 * until it reaches the size, and the character after a backslash decides which kind of element it
 * is.
 */
#include "markup/markup_tokens.h"

#include <algorithm>

#include "markup/markup_codes.h"

namespace lq::markup {
namespace {

// The codes that take an argument up to a colon.
bool TakesArgument(QStringView code) {
    return code == u"f:" || code == u"p:" || code == u"c:";
}

}  // namespace

MarkupToken NextMarkupToken(const QString& text, qsizetype at) {
    using Kind = MarkupToken::Kind;
    MarkupToken t;
    t.Start = at;
    const qsizetype n = text.size();
    if (text[at] != u'\\') {
        const qsizetype backslash = text.indexOf(u'\\', at);
        t.End = backslash < 0 ? n : backslash;
        t.Run = QStringView(text).mid(at, t.End - at);
        return t;
    }
    if (at + 1 >= n) {
        t.kind = Kind::Nothing;
        t.End = n;
        return t;
    }
    const QChar c1 = text[at + 1];
    if (c1 == u'\\') {
        t.kind = Kind::Character;
        t.Char = u'\\';
        t.End = at + 2;
        return t;
    }
    if (c1 == u'\'') {
        t.kind = Kind::Character;
        if (const auto code = HexFromDigits(ArgumentUpToColon(text, at + 2, t.End)))
            t.Char = CharOfCodePage(*code);
        return t;
    }
    if (c1 == u'>') {
        t.kind = Kind::EndMark;
        t.End = at + 2;
        return t;
    }
    // A code takes the two characters after the backslash, or fewer at the very end: in "ab\f", at
    // is 2, next is min(5, 4) = 4 and Code is just "f".
    qsizetype next = std::min(at + 3, n);
    if (c1 == u'<') {
        t.kind = Kind::StartMark;
        next = at + 2;
    } else {
        t.kind = Kind::Code;
        t.Code = QStringView(text).mid(at + 1, next - (at + 1));
        if (TakesArgument(t.Code)) t.Argument = ArgumentUpToColon(text, next, next);
    }
    if (next < n && text[next] == u' ') ++next;
    t.End = next;
    return t;
}

}  // namespace lq::markup
