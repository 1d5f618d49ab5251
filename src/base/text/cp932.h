#pragma once
// Code page 932 (Shift-JIS, Windows flavour): the byte form of every text the program hands to
// files, to text measuring and to drawing. 5C is "\" and 8160 is U+FF5E.
//
// Writing (Encode): a character the code page holds is written as itself. One it lacks is written
// as its look-alike where it has one, which is
// - the character of the code page that Unicode's normalisation makes it, in either direction,
//   through forms that keep its look (canonical equivalents, compatibility, font, wide, narrow and
//   no-break forms; not raised, lowered, circled, squared, small, vertical or fraction forms): the
//   micro sign as the Greek mu, "Å" as the angstrom sign, a no-break space as a blank, "¥" as
//   "￥", a mathematical italic letter as the letter;
// - the Japanese form of one of the picker's special characters for its Western form (the middle
//   dot as "・"; picker_characters.h).
// A letter followed by combining marks is written as the letter they compose ("e" and U+0301 as
// "é" would be). Any other character is written as "?", as Windows writes it. Reading (Decode)
// keeps what the bytes hold.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace lq::cp932 {

QByteArray Encode(const QString& text);
QString Decode(const char* data, qsizetype size);
inline QString Decode(const QByteArray& bytes) { return Decode(bytes.constData(), bytes.size()); }

// First byte of a double-byte character: 81..9F or E0..FC.
inline bool IsLeadByte(uint8_t b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }
// Second byte of a double-byte character: 40..7E or 80..FC.
inline bool IsTrailByte(uint8_t b) { return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC); }

// Whether the text comes back as itself from its code page 932 form: every character has a form of
// its own (no "?" in its place, no look-alike or other character that reads back in its stead).
bool Holds(const QString& text);

// What Encode writes as "?": each character without a form or a look-alike (a letter with its
// combining marks as one, composed), once, in the order in which the text first holds it.
QStringList Unwritable(const QString& text);

// Bytes one UTF-16 unit takes as a character of the code page's own (2 for a double-byte one, 1
// for any other, a character without a form of its own included).
int CharByteLength(QChar c);
// Bytes of a whole text as Encode writes it.
int ByteLength(const QString& text);
// Display columns: a character with a double-byte form of its own counts two, every other
// character (a surrogate pair as one) one.
int DisplayColumns(const QString& text);

// The UTF-16 character of a single byte (00..7F, A1..DF) or of a lead/trail pair; U+FFFD when the
// code has no character.
QChar CharOfCode(uint16_t code);

}  // namespace lq::cp932
