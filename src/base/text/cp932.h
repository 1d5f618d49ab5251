#pragma once
// Code page 932 (Shift-JIS, Windows flavour): the byte form of every text the program hands to
// files, to text measuring and to drawing. 5C is "\" and 8160 is U+FF5E.
//
// Reading (Decode) keeps every byte: what the bytes hold comes back from Encode as those bytes.
// - 00..7F are the characters of the same code, control codes included; A1..DF half-width
//   katakana; a lead byte and a trail byte the character of their code.
// - The five single bytes that are no character read as one stated character each: 80 as U+0080,
//   A0 as U+F8F0, FD, FE and FF as U+F8F1, U+F8F2 and U+F8F3.
// - A lead byte that begins no character (the last byte, or one before a byte it has no code with)
//   reads as U+F700 plus the byte (U+F781 .. U+F79F, U+F7E0 .. U+F7FC); the byte after it is read
//   on its own.
// A character the code page holds under several codes (the NEC and IBM rows) is written under one
// of them, which reads back as the same character. A lone lead byte is written as that byte,
// unless it would make a character with the byte written after it (the next character's first byte
// is a trail byte and the character has no other code): then it is written as "?", and named as
// such (Unwritable), since no bytes read back as the two.
//
// Writing (Encode): a character the code page holds is written as itself. One it lacks is written
// as its look-alike where it has one, which is
// - the character of the code page that Unicode's normalisation makes it, in either direction,
//   through forms that keep its look (canonical equivalents, compatibility, font, wide, narrow and
//   no-break forms; not raised, lowered, circled, squared, small, vertical or fraction forms): the
//   micro sign as the Greek mu, "Å" as the angstrom sign, a no-break space as a blank, "¥" as
//   "￥", a mathematical italic letter as the letter;
// - the code page's own form of a character that other systems' Shift-JIS tables give for the
//   same code (kOtherSystemsForms: the wave dash "〜" as "～", the minus sign as "－");
// - the Japanese form of one of the picker's special characters for its Western form (the middle
//   dot as "・"; picker_characters.h).
// A letter followed by combining marks is written as the letter they compose ("e" and U+0301 as
// "é" would be). Any other character is written as "?", as Windows writes it.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace lq::cp932 {

// A character that other systems' Shift-JIS tables read from a code where this code page reads
// another character, which looks the same and which no normalisation links to it. (Those that
// normalisation links, as "¢" to "￠" of 8191, are written as their look-alike already.)
struct OtherSystemsForm {
    char16_t other;  // as other systems read the code
    char16_t own;    // as this code page reads it
};
inline constexpr OtherSystemsForm kOtherSystemsForms[] = {
    {u'\u301C', u'\uFF5E'},  // wave dash, 8160
    {u'\u2016', u'\u2225'},  // double vertical line, 8161
    {u'\u2212', u'\uFF0D'},  // minus sign, 817C
    {u'\u2014', u'\u2015'},  // em dash, 815C
    {u'\u203E', u'\uFFE3'},  // overline, 8150
};

// Builds the tables that every conversion reads, from the system's converter (a few hundred
// microseconds, once a run): the start calls it, so that no text read or written waits for them.
// Later calls do nothing.
void BuildTables();

QByteArray Encode(const QString& text);
QString Decode(const char* data, qsizetype size);
inline QString Decode(const QByteArray& bytes) { return Decode(bytes.constData(), bytes.size()); }

// First byte of a double-byte character: 81..9F or E0..FC.
inline bool IsLeadByte(uint8_t b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }
// Second byte of a double-byte character: 40..7E or 80..FC.
inline bool IsTrailByte(uint8_t b) { return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC); }

// Whether the text comes back as itself from its code page 932 form: every character has a form of
// its own (no "?" in its place, no look-alike or other character that reads back in its stead),
// and no lone lead byte (U+F7xx) makes a character with the byte written after it.
bool Holds(const QString& text);

// What Encode writes as "?": each character without a form or a look-alike (a letter with its
// combining marks as one, composed), and each lone lead byte (U+F7xx) that would make a character
// with the byte after it, once, in the order in which the text first holds it. Together with
// Encode and Decode: the bytes written read back as the text, with each character it has a
// look-alike for as that look-alike, and "?" where, and only where, it names a character.
QStringList Unwritable(const QString& text);

// Bytes one UTF-16 unit takes as a character of the code page's own (2 for a double-byte one, 1
// for any other, a character without a form of its own included).
int CharByteLength(QChar c);
// Bytes of a whole text as Encode writes it.
int ByteLength(const QString& text);
// Display columns: a character with a double-byte form of its own counts two, every other
// character (a surrogate pair as one) one.
int DisplayColumns(const QString& text);

// Whether a single byte is one of the five that are no character (80, A0, FD, FE, FF), which
// Decode reads as their stated characters so that a file's bytes come back.
bool IsStatedByte(uint8_t b);
// Whether a character is the stated character of one of those five bytes (U+0080, U+F8F0 ..
// U+F8F3, as Decode reads them).
bool IsStatedByteCharacter(QChar c);

// The lead byte that a lone lead byte's character (U+F7xx, as Decode reads it) stands for, or -1
// for any other character: what a message names in place of a character no face draws.
int LoneLeadByteOf(QChar c);

// The UTF-16 character of a single byte that is no lead byte (the five stated ones included, as
// Decode reads them) or of a lead/trail pair; U+FFFD for a pair without a character and for a lead
// byte alone.
QChar CharOfCode(uint16_t code);

}  // namespace lq::cp932
