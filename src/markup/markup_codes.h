#pragma once
// Reading the arguments of markup and bracket codes: the text up to a closing colon, sizes made of
// digits and points, hexadecimal colours and character codes. Shared by the conversions and by the
// renderer, so that every reader takes a code the same way.

#include <QString>
#include <cstdint>
#include <optional>

namespace lq::markup {

// The characters from `from` up to the next colon (the whole rest when there is none); `next`
// receives the position after that colon (or the text's length).
QString ArgumentUpToColon(const QString& text, qsizetype from, qsizetype& next);

// The number made of the digits and points of an argument; other characters are ignored. Empty
// when there is no digit or the digits and points do not read as one number ("1.2.3").
std::optional<double> SizeFromDigits(const QString& argument);

// The value of the hexadecimal digits (either case) of an argument; other characters are ignored
// and no digits give 0. Empty when the value does not fit in 32 bits.
std::optional<uint32_t> HexFromDigits(const QString& argument);

// A colour value read from hexadecimal digits: eight digits with the highest bit set make a
// negative value, as a 32-bit integer holds it.
inline int32_t ColorFromHex(uint32_t v) { return static_cast<int32_t>(v); }

// Upper-case hexadecimal without leading zeros ("FF", "0").
QString HexText(uint32_t v);

// Shortest plain decimal form of a size: "12", "10.5", never an exponent.
QString SizeText(double v);

// The character of a code page 932 code (a byte, or lead byte << 8 | trail byte). Empty when the
// code is above FFFF or has no character.
std::optional<QChar> CharOfCodePage(uint32_t code);

}  // namespace lq::markup
