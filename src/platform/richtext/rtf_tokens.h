#pragma once
// The one reader of RTF's syntax. Every reader of RTF in the program (the rich-text box, the
// conversions between RTF and markup, the RTF renderer) takes its input from here, read once:
// groups, control words and control symbols, and the text, with the font table and the colour
// table that the header holds.
//
// Text is read in the code page of the font its group is in: the "\fN" of the group or of the
// groups around it (a number without an entry changes nothing), else the default font, which is
// the "\deff" entry, else font 0 (also after "\plain"). Where a writer of double-byte text names
// the fonts of the ranges of characters ("\loch", "\hich", "\dbch", each followed by "\afN" or
// "\fN"), text after "\dbch" is in the double-byte font; after "\loch" or "\hich" a byte below 80h
// is in the low font and a byte from 80h (with the bytes of the character it begins) in the high
// one; a range without a font is in the group's font. "\rtlch" and "\ltrch" end the range an
// "\af" names (their "\af" is the font of right-to-left text). Each token names that font (Token::Font),
// so that every reader shows a character in the face whose code page read it. A font entry's code
// page is that of the character set it writes ("\fcharsetN", code_pages.h), or of its own "\cpgN";
// an entry that writes neither, and text in no entry's font, takes the document's code page:
// "\ansicpgN", 1252 for "\ansi" alone, 10000 for "\mac", 437 for "\pc", 850 for "\pca", the
// system's (932) when the header names none. A byte of the "Symbol" face stays its code.
//
// The bytes of text are "\'xx" escapes, "\\", "\{", "\}" and plain ASCII characters. A byte that
// begins a character of more bytes (a lead byte of a double-byte code page, the first byte of a
// code page of longer characters) takes the bytes after it in whatever form they come, in the
// code page it began in, across line ends and braces, in a run of that code page (a byte in a run
// of another code page drops it); a word, a symbol or a character above ASCII ends it, and the
// character begun is dropped. "\uN" is the character of that UTF-16 code, and the "\ucN"
// characters after it that stand for it elsewhere are passed over (a byte, a control symbol and a
// word of the table below count one each); "\\", "\{" and "\}" are text. In
// "{\upr{...}{\*\ud{...}}}" the Unicode group is read, in the fonts in force at the end of the
// other one until it names its own, and the other one is hidden. Text after "\v" (up to "\v0",
// "\plain" or its group's end) is hidden text (Token::Hidden). "\binN" data is
// passed over. Line ends and other control characters are not text, wherever they stand (among an
// escape's digits too), and count for no skip.
//
// The standard's special characters are read here for every reader: "\emdash", "\endash",
// "\emspace", "\enspace", "\qmspace", "\bullet", "\lquote", "\rquote", "\ldblquote" and
// "\rdblquote" are text tokens of their characters (the spaces of their widths, which code page 932
// writes as blanks); the marks that show nothing ("\zwj", "\zwnj", "\ltrmark", "\rtlmark", "\zwbo",
// "\zwnbo") are no text, and count one of a "\u" character's fallback as the others do. "\line",
// "\lbr", "\sect", "\page", "\column", "\row" and "\nestrow" end a line and come as the word "par"
// (so does a backslash before a line end), "\cell" and "\nestcell" as "tab". The breaks a layout
// only reports ("\softline", ...) and the field characters ("\chdate", "\chpgn", ...) are no text.
//
// RTF is outside input: the reader ends at the end of the string, whatever groups are open, holds
// parameters at ±2^40, and keeps a font entry of any number from 0 (theme fonts are numbered from
// 31500 and more).

#include <QChar>
#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/drawing/code_pages.h"

namespace lq::rtf {

// Longest font name kept; a longer one is cut (a face name has at most 31 bytes).
inline constexpr qsizetype kMaxFontName = 64;

struct Token {
    enum class Kind : uint8_t { Open, Close, Word, Symbol, Text };
    Kind Type = Kind::Text;
    bool HasNumber = false;   // Word: a parameter was written
    bool Escaped = false;     // Text: written as an escape ("\'xx", "\u", "\\", "\{", "\}")
    bool SymbolCode = false;  // Text: a byte of the "Symbol" face, whose layout shows it: Char is the code
    // Open: a destination whose text no reader shows (IsHiddenDestination); Text and Symbol: hidden
    // text ("\v"), which no reader shows and the rich-text box keeps.
    bool Hidden = false;
    QChar Char;               // Text: the character; Symbol: the character after the backslash
    // The number of the font entry the token stands in (for text, the font its character began
    // in): the group's "\fN", else the default font; -1 when the table has no entry for it. The
    // readers take each character's face from here.
    int32_t Font = -1;
    int64_t Number = 0;       // Word: the parameter
    QStringView Word;         // Word: its letters (a break's: "par" or "tab")
    qsizetype After = 0;      // Open: the index of the token after the group's "}" (the end if none)
    qsizetype At = 0;         // where it begins in the RTF
    qsizetype End = 0;        // where it ends; a word's blank delimiter is not part of it

    bool Is(Kind k) const { return Type == k; }
    bool IsWord(QStringView w) const { return Type == Kind::Word && Word == w; }
};

// One entry of the font table.
struct Font {
    int64_t Number = 0;
    QString Face;                    // trimmed; empty when the entry names none
    std::optional<int16_t> Charset;  // "\fcharsetN" as written
    int CodePage = kSystemCodePage;  // the code page of its text
};

// One entry of the colour table, as a ";" closes it.
struct Colour {
    int32_t Red = 0, Green = 0, Blue = 0;
    bool HasRed = false, HasGreen = false, HasBlue = false;
    bool Complete() const { return HasRed && HasGreen && HasBlue; }
    bool Any() const { return HasRed || HasGreen || HasBlue; }
    int32_t Rgb() const { return Red + Green * 256 + Blue * 65536; }
};

struct Document {
    QString Rtf;                  // the RTF read; the tokens' words point into it
    std::vector<Token> Tokens;
    std::vector<Font> Fonts;      // in the table's order; a number written again replaces its entry
    std::unordered_map<int64_t, int32_t> FontIndex;  // the index in Fonts of each font number
    std::vector<Colour> Colours;  // in the table's order
    int CodePage = kSystemCodePage;
    int64_t DefaultFont = -1;  // "\deffN"; -1 when the header names none
    bool HasFontTable = false;
    qsizetype FontTableEnd = 0;    // the index of the token after the font table's group
    qsizetype ColourTableEnd = 0;  // the same for the colour table

    // The entry of a font number, or nullptr.
    const Font* FontNumbered(int64_t number) const;
    // The font of text in no "\fN" font: the "\deff" entry, else font 0's; nullptr without either.
    const Font* DefaultFontEntry() const;
};

// Reads an RTF string (from its first character; a string that is not RTF reads as text).
Document Read(const QString& rtf);

// Destinations whose text is not shown: the tables, the style sheet, the information, pictures,
// objects, field instructions, headers, footers, footnotes and the like. A "{\*" group is one too.
bool IsHiddenDestination(QStringView word);

}  // namespace lq::rtf
