#pragma once
// The keys of the settings file: each key's text, the variable it carries, how its value is
// written and what reading does with it, in the order in which the file holds the lines.

#include <QString>
#include <cstdint>
#include <variant>
#include <vector>

#include "core/settings_lines.h"
#include "core/text_losses.h"

namespace lq {

// The variable behind a key. A Boolean is a bool or a 16-bit Boolean (-1 true, 0 false).
using SettingTarget = std::variant<int32_t*, int16_t*, float*, bool*, QString*>;

enum class SettingKind {
    Number,   // int32_t*, int16_t* or float*, written in print form
    Boolean,  // written "True" / "False"
    Text,     // written after "; " without its control characters
};

enum class KeyUse {
    ReadWrite,
    WriteOnly,  // written, ignored on reading (the character sets of the axis fonts)
    ReadOnly,   // accepted on reading, never written (long titles, older key spellings)
};

// What reading does beyond the plain conversion of the value to the variable's type.
enum class ReadRule {
    Plain,
    SlotLimit,        // clamped to 19 .. 39, so no slot loop can run past the tables
    ZeroBecomesTwo,   // 0 becomes 2
    RoundedSingle,    // read as a single, then rounded to a whole number, halves to even
    GridSteps,        // as RoundedSingle, then held to at most kMostGridSteps
    ScreenLineWidth,  // held to 1 .. kMostScreenLineWidth
    LowWord,          // read as a 32-bit number, its low 16 bits stored
    ShortRange,       // a 32-bit variable read as a 16-bit number
    EditorFontSize,   // below 1 becomes 10
    SuperSubRange,    // taken only when 0.4 < value < 0.8, else ignored
    BlackIfNoColour,  // neither RGB nor a system colour becomes 0
    WhiteIfNoColour,  // neither RGB nor a system colour becomes &HFFFFFF
    PageLineWidth,    // a width on the page (tenths of a millimetre): held to 1 .. WidestPageLineTenths()
    TraceWidth,       // a slot's trace width: 0 stays (the unused slots' default), else as PageLineWidth
    RecentFile,       // one line per entry of RecentFiles; each entry is a Name
    Name,             // a path or a printer's name: written only where its line gives it back as it
                      // is (TextLineKeepsValue), else left out, so it never comes back as another
};

struct SettingsKey {
    QString key;
    SettingKind kind = SettingKind::Number;
    SettingTarget target;
    ReadRule rule = ReadRule::Plain;
    KeyUse use = KeyUse::ReadWrite;
    NumberGap gap = NumberGap::Normal;
    int slot = -1;  // numbered keys: the slot 0 .. 39; the key then holds the text part only
    // Texts a user meets (axis titles, font names): where the forms show them, as the warning about
    // characters the file cannot hold names them (core/text_losses.h).
    QString place{};
};

// Every key in file order, the numbered slot keys ("SPECT COLOR-" 00 .. 39, "LINE STYLE-",
// "LINE WIDTH-") right after "MAXIMUM EDITING SPC", the read-only spellings at the end.
const std::vector<SettingsKey>& SettingsKeys();

// The text parts of the numbered keys.
inline constexpr const char* kSlotColorKey = "SPECT COLOR-";
inline constexpr const char* kSlotStyleKey = "LINE STYLE-";
inline constexpr const char* kSlotWidthKey = "LINE WIDTH-";

// The key text a numbered entry is written with: its text part and the slot as two digits.
QString NumberedKeyText(const SettingsKey& k);

// The place of the text key that carries `variable` (an axis title, a font's name); empty for any
// other variable.
QString SettingPlace(const QString* variable);

// The texts that the written text keys of `keys` with a place carry, each with its place and as
// its line writes it (without control characters, DropControlCharacters): what a file of these
// keys holds that a user meets, so that a save's warning checks what the file gets.
std::vector<StoredText> PlacedTexts(const std::vector<SettingsKey>& keys);

}  // namespace lq
