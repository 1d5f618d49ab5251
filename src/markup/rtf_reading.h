#pragma once
// What the readers of RTF in this folder (RtfToMarkup, ScaleRtfSizes, DrawRtfText) take from an
// RTF before they read its body: the font table and the colour table as they use them, and where
// the body begins. The RTF itself is read once, by the one reader of RTF (rtf_tokens.h), whose
// tokens, font entries and colour entries these are built from.
//
// The font table here is the one that decides which face draws: each entry's character set is that
// of its installed face when the face is installed, else the set it writes (1 when it writes none).
// The text was decoded by then in the code page of the set the entry writes. Its entries are those
// the RTF lists, by their numbers in whatever order they are listed; a "\f" of a number the table
// does not list changes nothing, and text in no "\f" font is in the default font, as the one reader
// of RTF reads the text (rtf_tokens.h).

#include <QString>
#include <cstdint>
#include <optional>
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
    const Document* Doc = nullptr;  // the RTF the tables are of
    std::vector<FontEntry> Fonts;   // of each entry of its font table (Document::Fonts), in its order
    int64_t DefaultFont = -1;      // the number of the font of text in no "\f" font; -1: none listed
    std::vector<int32_t> Colors;   // entry 0 is the caller's default colour, then each complete entry
    bool HasFontTable = false;     // "\fonttbl" was found
    qsizetype BodyStart = 0;       // the index of the token where the body begins
    bool BodyAtPard = false;       // the body begins at a "\pard"

    // The entry of a font number, or nullptr where the table lists none.
    const FontEntry* Font(int64_t number) const;
    FontEntry* Font(int64_t number);
};

// The tables of a read RTF: the font table (each entry the RTF lists by its number, an entry
// without a name taking the caller's font's Name and Charset; the default font is the "\deff"
// entry, else font 0), the colour table (entry 0 = defaultColor; an entry counts when it gives red,
// green and blue) and the start of the body (the start of the RTF where text other than blanks
// stands before the tables, so that no text is lost).
RtfTables ReadRtfTables(const Document& rtf, const FontRecord& font, int32_t defaultColor);

// The index of the token where the body begins, searched from token `from`: past an "{\info" group,
// then past every "{\*" group, then at the next "\viewkind" and at the next "\pard" when found
// further on. Groups are only taken while they stand before the next "\pard" (without a "\pard",
// only with nothing but blanks between them and the search's position).
qsizetype BodyStartFrom(const Document& rtf, qsizetype from, bool* atPard = nullptr);

}  // namespace lq::rtf
