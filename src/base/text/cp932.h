#pragma once
// Code page 932 (Shift-JIS, Windows flavour): the byte form of every text the program hands to
// files, to text measuring and to drawing. 5C is "\" and 8160 is U+FF5E. A character without a
// code page 932 form is written as "?".

#include <QByteArray>
#include <QString>
#include <cstdint>

namespace lq::cp932 {

QByteArray Encode(const QString& text);
QString Decode(const char* data, qsizetype size);
inline QString Decode(const QByteArray& bytes) { return Decode(bytes.constData(), bytes.size()); }

// First byte of a double-byte character: 81..9F or E0..FC.
inline bool IsLeadByte(uint8_t b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

// Whether the text comes back as itself from its code page 932 form: every character has a form of
// its own (no "?" in its place, no other character that reads back in its stead).
bool Holds(const QString& text);

// Bytes one UTF-16 unit takes in code page 932 (1 or 2; "?" for an unmappable one is 1).
int CharByteLength(QChar c);
// Bytes of a whole text in code page 932.
int ByteLength(const QString& text);
// Display columns: a double-byte character counts two, every other character one.
inline int DisplayColumns(const QString& text) { return ByteLength(text); }

// The UTF-16 character of a single byte (00..7F, A1..DF) or of a lead/trail pair; U+FFFD when the
// code has no character.
QChar CharOfCode(uint16_t code);

}  // namespace lq::cp932
