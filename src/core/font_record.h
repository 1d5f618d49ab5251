#pragma once
// The font of one text item: every label, axis, comment and page text carries one.

#include <QString>
#include <cstdint>

namespace lq {

// Copied by value. The four style flags hold -1 for true and 0 for false, as stored files hold
// them; any value other than 0 counts as true.
struct FontRecord {
    QString Name;            // face name as the font table lists it (compared without regard to case)
    float Size = 0;          // points
    int16_t Bold = 0;
    int16_t Italic = 0;
    int16_t Underline = 0;
    int16_t Strikethrough = 0;
    int32_t Color = 0;       // RGB, red in the low byte
    int16_t Charset = 0;     // 0 western, 2 Symbol, 128 Japanese (Shift-JIS)

    bool operator==(const FontRecord&) const = default;
};

// The stored form of a style flag.
inline constexpr int16_t FontFlag(bool on) { return on ? int16_t{-1} : int16_t{0}; }

}  // namespace lq
