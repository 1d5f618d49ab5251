#pragma once
// The settings file: every program-wide setting as one line "KEY...; value" in code page 932 with
// CR LF, after the marker line "COLOR SET OF DISPLAY". The shared file is "LQSYS.INI" and each
// user has "LQSYS<USER>.ini" in the program folder; the start dialog chooses which one is read,
// the exit command writes the current user's.
//
// The keys, their order and their reading rules are in settings_keys.h; the line forms and the
// helpers other readers share (SplitNumberedKey, FixColorValue) in settings_lines.h.

#include <QString>
#include <cstdint>

#include "core/settings_keys.h"
#include "core/settings_lines.h"
#include "core/text_losses.h"

namespace lq {

inline constexpr const char* kSettingsMarker = "COLOR SET OF DISPLAY";

// Writes every setting to `path`, replacing the file as a whole: a new file is written beside it
// and renamed over it, so a failed write leaves the old file as it was. Before writing, when the
// axis-title modes are not 0 the long titles replace the short ones and the modes become 0 (the
// run's exit puts the main window's state into WindowSize first). Text values lose their control
// characters and the blanks at either end (WrittenTextValue), so the file a run writes from what it
// read is the file it read; a path or printer name (a recent file among them) whose line would not give it back
// as it is (TextLineKeepsValue: one that code page 932 cannot hold, for one) is left out, so the
// next read keeps the value it has rather than take another name.
// A file at `path` that the reader could take nothing from (it cannot be read, or holds no line of
// a known key) and that is not empty is kept first as "name.$EXT" (BackupNamesOf), replacing an
// older one; when it cannot be kept, nothing is written.
// Returns 0, or -1 after reporting the failure through ShowFileError (context "at Write Ini").
int32_t WriteSettings(const QString& path);

// The texts WriteSettings writes that a user meets, with their places: the axis titles and the font
// names (SettingsKey::place). The long axis titles are put in place first, as the write does. Paths
// and names are not among them: the file gets one only where it comes back whole.
std::vector<StoredText> SettingsFileTexts();

// Reads the file at `path` on top of the current settings; a key the file lacks keeps its value.
// - A file that cannot be read, or an empty one: -1, and nothing changes.
// - A first item (the first line up to a comma) other than the marker, blanks and letter case
//   aside: nothing of the file is used, only the font and cursor step below runs; the result is 0.
// - Otherwise every line is applied. A value that does not convert leaves its setting as it was
//   and only its own line is skipped; reading goes on, and the result is -1 at the end.
//   Then the recent-file list keeps the entries read (at most ten, empty ones skipped, the rest
//   emptied).
// Font and cursor step: every font is validated, the screen axis fonts take the face and styles
// of the print axis fonts (keeping their sizes), and the read-out cursors go back to the left end
// of the nm axis.
// What the read means for the windows (the recent-file menu, the axis titles in markup) is the
// run's: startup/run_settings.h.
int32_t ReadSettings(const QString& path);

// ReadSettings, also telling whether the file's lines were applied (its marker matched).
struct SettingsReadOutcome {
    int32_t result = -1;
    bool linesApplied = false;
};
SettingsReadOutcome ReadSettingsFile(const QString& path);

// Converts `value` into the variable of `k` by the key's kind and reading rule (whole numbers
// rounded half to even and held to their 16- or 32-bit range, Booleans as "True", "False" or a
// number, texts unchanged up to kMaxStoredTextLength characters); false when it does not convert
// (a longer text among them), and the variable keeps its value.
bool ReadSettingValue(const SettingsKey& k, const QString& value);

// Where a title mode is not 0, the long axis titles replace the short ones and the mode becomes 0.
void UseLongAxisTitles();

}  // namespace lq
