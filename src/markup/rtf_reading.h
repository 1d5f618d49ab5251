#pragma once
// What the readers of RTF in this folder (RtfToMarkup, ScaleRtfSizes, DrawRtfText) take from an
// RTF before they read its body: the font table and the colour table as they use them, and where
// the body begins. The RTF itself is read once, by the one reader of RTF (rtf_tokens.h), whose
// tokens, font entries and colour entries these are built from.
//
// The font table here is the one that decides which face draws: each entry's character set is that
// of its installed face when the face is installed, else the set it writes (1 when it writes none).
// The text was decoded by then in the code page of the set the entry writes.

#include <QString>
#include <cstdint>
#include <vector>

#include "core/font_record.h"
#include "platform/richtext/rtf_tokens.h"

namespace lq::rtf {

// Sizes ("\fs" / 2) are held to this many points.
inline constexpr double kLargestRtfSize = 500;

// True when the RTF readers take the string as RTF: it begins with "{\rtf".
bool IsRtf(const QString& text);

struct FontEntry {
    QString Name;
    int16_t Charset = 1;
};

// The tables of one RTF and where its body begins.
struct RtfTables {
    std::vector<FontEntry> Fonts;  // by font number; entry 0 is the caller's font unless the table names one
    std::vector<int32_t> Colors;   // entry 0 is the caller's default colour, then each complete entry
    bool HasFontTable = false;     // "\fonttbl" was found
    qsizetype BodyStart = 0;       // the index of the token where the body begins
    bool BodyAtPard = false;       // the body begins at a "\pard"
};

// The tables of a read RTF: the font table (entry 0 starting as the font's Name and Charset; the
// table covers the font numbers up to that of the last entry, and a number without an entry, or an
// entry without a name, is the caller's font), the colour table (entry 0 = defaultColor; an entry
// counts when it gives red, green and blue) and the start of the body.
RtfTables ReadRtfTables(const Document& rtf, const FontRecord& font, int32_t defaultColor);

// The index of the token where the body begins, searched from token `from`: past an "{\info" group,
// then past every "{\*" group, then at the next "\viewkind" and at the next "\pard" when found
// further on. Groups are only taken while they stand before the next "\pard" (without a "\pard",
// only with nothing but blanks between them and the search's position).
qsizetype BodyStartFrom(const Document& rtf, qsizetype from, bool* atPard = nullptr);

}  // namespace lq::rtf
