#pragma once
// The steps every reader of RTF in this folder takes before it reads a body: the escape pre-pass,
// the font table, the colour table, the start of the body and the reading of one control word.
// RtfToMarkup, ScaleRtfSizes, DrawRtfText and RtfLineHeight all read RTF through them.
//
// The working string: RTF as a string of characters. The pre-pass decodes the "\'" escapes into
// characters, each run in the code page of its font's character set as the font table writes it
// (code page 1252 for character set 0, code page 932 for 128 and the others, so a Japanese run in
// a Western face reads as Japanese; an entry that writes none has its installed face's, and the
// default character set is Western in an "\ansicpg1252" document), and "\u" escapes by their
// UTF-16 code (the characters that stand for them elsewhere, as many as "\uc" says, are passed
// over). A backslash it writes before a character marks that character as text for the later
// steps (a backslash followed by "\", "{", "}" or any character above ASCII is always text).
//
// RTF is outside input (the help file, page texts, pasted text): every step ends at the end of the
// string, a font number above kMaxRtfFontNumber opens no table entry, and the groups a body
// reader does not read (`\pict`, `\object`, `{\*` destinations) are passed over whole.

#include <QString>
#include <cstdint>
#include <vector>

#include "core/font_record.h"

namespace lq::rtf {

// Font numbers above this open no entry of the font table (the table would grow to that size).
inline constexpr int64_t kMaxRtfFontNumber = 4095;
// Longest font name kept from a font table; a longer one is cut (a face name has at most 31 bytes).
inline constexpr qsizetype kMaxRtfFontName = 64;
// Sizes ("\fs" / 2) are held to this many points.
inline constexpr double kLargestRtfSize = 500;

// True when the RTF readers take the string as RTF: it begins with "{\rtf".
bool IsRtf(const QString& text);

// The characters a backslash marks as text: "\", "{", "}" and every character above ASCII.
bool IsEscapedText(QChar c);

// Step 1: the working string of an RTF input.
QString EscapePrePass(const QString& rtf);

struct FontEntry {
    QString Name;
    int16_t Charset = 1;
};

// The tables of one RTF string and where its body begins (0-based positions in the working
// string).
struct RtfTables {
    std::vector<FontEntry> Fonts;  // entry 0 is the caller's font unless the table names one
    std::vector<int32_t> Colors;   // entry 0 is the caller's default colour
    bool HasFontTable = false;     // "\fonttbl" was found
    qsizetype BodyStart = 0;       // the "\pard" (or "\viewkind") that starts the body
    bool BodyAtPard = false;       // a "\pard" follows the tables
};

// Steps 2 to 4 on a working string: font table (entry 0 starting as the font's Name and Charset),
// colour table (entry 0 = defaultColor) and the start of the body.
RtfTables ReadRtfTables(const QString& work, const FontRecord& font, int32_t defaultColor);

// The end of the header groups that follow `from` up to the body: an "{\info" group, then every
// "{\*" group, then the next "\viewkind" and the next "\pard" when found further on. Groups are
// only taken while they stand before the next "\pard".
qsizetype BodyStartFrom(const QString& text, qsizetype from, bool* atPard = nullptr);

// The position after the "}" that closes the group whose "{" is at `open` (escaped braces do not
// count); the string's length when the group is never closed.
qsizetype GroupEnd(const QString& text, qsizetype open);
// The same for a group entered before `from`: braces are counted from `from` on.
qsizetype GroupCloseAfter(const QString& text, qsizetype from);

// When a body reader at `i` stands on the "{" of a group it does not read ("{\*", "{\pict",
// "{\object"), the position after that group; else -1.
qsizetype UnreadGroupEnd(const QString& text, qsizetype i);

// Step 5: a control word read from `at` (the character after its backslash); a backslash or a
// character above ASCII ends it and is read next.
struct ControlWord {
    QString Word;
    QString Digits;      // the parameter as written; empty when there is none
    int64_t Number = 0;  // its value, held at 2^40 for longer digit strings
    qsizetype Next = 0;  // where the reader goes on
    bool HasNumber() const { return !Digits.isEmpty(); }
};
ControlWord ReadControlWord(const QString& work, qsizetype at);

// The value of a run of digits from `at`; `next` receives the position after them. Held at 2^40.
int64_t ReadDigits(const QString& text, qsizetype at, qsizetype& next);

}  // namespace lq::rtf
