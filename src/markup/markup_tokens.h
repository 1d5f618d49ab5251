#pragma once
// The one reading of a markup text: its elements, one after another. Every reader of the codes
// (the layout and the measurer, the line height, the conversions to bracket notation, plain text
// and rich text, the strippers of size and font codes) walks a text with NextMarkupToken, so that
// all of them take a code, its argument and its blank the same way.
//
// An element is a run of text (characters without a backslash, control characters included), a
// character given by an escape ("\\" or "\'" hex ":"), the start mark "\<" with the blank after
// it, the end mark "\>", or a code: a backslash and the two characters after it, for "\f:", "\p:"
// and "\c:" the argument up to the next colon, and one blank after it all.

#include <QString>
#include <QStringView>
#include <optional>

namespace lq::markup {

struct MarkupToken {
    enum class Kind {
        Text,       // Run holds the characters
        Character,  // Char holds the character ("\\" gives a backslash); empty for a code without one
        StartMark,  // "\<" and the blank after it
        EndMark,    // "\>"
        Code,       // Code holds the two characters (fewer at the very end), Argument the argument
        Nothing,    // a backslash at the very end of the text, which stands for nothing
    };
    Kind kind = Kind::Text;
    qsizetype Start = 0;  // where the element begins
    qsizetype End = 0;    // where the next one begins (after the blank a code takes)
    QStringView Run;
    std::optional<QChar> Char;
    QStringView Code;
    QString Argument;

    bool Is(Kind k) const { return kind == k; }
    bool IsCode(QStringView code) const { return kind == Kind::Code && Code == code; }
};

// The element of `text` that begins at `at` (0 <= at < text.size()). `text` must outlive the
// views of the token.
MarkupToken NextMarkupToken(const QString& text, qsizetype at);

}  // namespace lq::markup
