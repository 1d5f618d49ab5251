#pragma once
// The text markup and the bracket notation, and the conversions between them and plain text.
//
// Markup: "\<" (start mark), then text and codes of a backslash and two characters, up to the
// first "\>" (end mark). One blank after "\<", after a two-letter code or after the closing colon
// of a code with an argument belongs to the code. Codes: "\\" a backslash, "\'" hex ":" one
// character of code page 932, "\i1"/"\i0" italic, "\b1"/"\b0" bold, "\u1"/"\u0" underline,
// "\s1"/"\s0" strikethrough, "\+1" superscript, "\-1" subscript, "\+0"/"\-0" normal script,
// "\g1" Greek, "\g0"/"\f0" base font, "\f:" name ":" font, "\p:" n ":" size, "\p0" base size,
// "\c:" hex ":" colour (red in the low byte), "\c0" caller's colour, "\tb" tab, "\cr" line break.
//
// Bracket notation: any text that does not begin with "\<". "\i(", "\b(", "\u(", "\s(", "\g(",
// "\+(", "\-(", "\=(" (subscript, then superscript after a comma), "\r(", "\f:" name "(",
// "\p" n "(", "\c" hex "(" / "\h" hex "(" and a bare "(" open groups that ")" closes; "\\" is a
// backslash, "\(" n ")" a character by its code, CR and LF line breaks. Plain text is bracket text
// without codes.
//
// All six conversions are pure text functions.

#include <QString>
#include <cstdint>

namespace lq {

// Bracket or plain text to markup. Empty gives empty; a text that is already markup comes back
// unchanged.
QString BracketToMarkup(const QString& text);

// Markup to bracket notation, without start or end mark. A text shorter than three characters or
// not beginning with "\<" comes back unchanged.
QString MarkupToBracket(const QString& markup);

// Markup to plain text, line breaks as CR LF. A text shorter than three characters or not
// beginning with "\<" comes back unchanged.
QString MarkupToPlain(const QString& markup);

// Plain text (or markup) to markup ready for drawing in a font of the given character set: start
// marks and control characters inside are removed, and unless charset is 128 (Japanese) runs of
// double-byte characters are switched to the Japanese default font.
QString PlainToMarkup(const QString& text, int16_t charset);

// Remove the size codes, or the size and font codes ("\f:" becomes "\f0 "), from markup; also cut
// everything after the end mark. Empty for a text that is empty or not markup.
QString StripSizeCodes(const QString& markup);
QString StripSizeAndFontCodes(const QString& markup);

}  // namespace lq
