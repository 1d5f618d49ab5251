#pragma once
// The special characters that the comment editors' picker inserts, each in the two forms the fonts
// give it: a byte of code page 1252 in a single-byte (Western) font, a character of code page 932
// in a double-byte (Japanese) one. The two forms are the one special character, so code page 932
// writes the Western form it lacks (the middle dot) as the Japanese one.

#include <cstdint>

namespace lq {

struct SpecialCharacter {
    const char* answer;  // the picker's answer that names it
    uint8_t code;        // in a single-byte font (code page 1252; "C-DEG" adds a "C")
    char16_t character;  // in a double-byte font
};

inline constexpr SpecialCharacter kSpecialCharacters[] = {
    {"DEG", 176, u'\u00B0'}, {"P/N", 177, u'\u00B1'}, {"MU", 181, u'\u03BC'},    {"DOT", 183, u'\u30FB'},
    {"CA", 126, u'\uFF5E'},  {"MUL", 215, u'\u00D7'}, {"C-DEG", 176, u'\u2103'},
};

}  // namespace lq
