#pragma once
// The lines of the settings file and the small key and colour helpers that the workspace and
// print-settings readers share with it.
//
// A settings line is a key padded with blanks to 20 characters, ";" and the value:
//   "MAXIMUM EDITING SPC ; 24 "        numbers in print form (blank or "-", digits, blank)
//   "SPECT COLOR-01      ;  16384 "    some numbers with one more blank after ";"
//   "FONT BOLD X-NUMBER  ; False"      Booleans and texts after "; "
// Lines are read back leniently: the key ends at the first ";", a TAB inside the value hides a
// note in front of it, and a line without a usable ";" is read in fixed columns.

#include <QString>
#include <cstdint>

#include "base/text/text_trim.h"

namespace lq {

inline constexpr int kSettingsKeyWidth = 20;

// ---- Keys and colours ----

// Splits a key such as "SPECT COLOR-07" into its text part ("SPECT COLOR-") and up to two numbers
// ("07", ""). The key is trimmed of blanks and upper-cased first. Everything before the first
// decimal digit is the text part (then trimmed); a key without a digit is all text part. From the
// first digit on, a number is a run of "0"-"9", "-", "+" and "."; any other character ends the run
// and is skipped, and a run without a digit is dropped.
void SplitNumberedKey(const QString& key, QString& textPart, QString& number1, QString& number2);

// Leaves an RGB value (0 .. &HFFFFFF) or a system colour (&H80000000 plus an index 0 .. 255, that
// is bits 8 to 30 clear) alone and returns false; any other value becomes `fallback` and the
// result is true.
bool FixColorValue(int32_t& colour, int32_t fallback);

// ---- Reading ----

// Cuts one line into key and value; false when the line holds neither (a line without a ";"
// after its first character that is shorter than keyWidth + 1 characters).
// - With a ";" at the second character or later, the key is the text before the first ";", and
//   the value the text after it. When that text holds a TAB before its last character, the value
//   is what follows the TAB. Both are trimmed of blanks (U+0020 only, not TABs).
// - Otherwise the line is read in fixed columns: the key is its first keyWidth characters, the
//   value the rest, both trimmed of blanks.
bool SplitSettingsLine(const QString& line, QString& key, QString& value, int keyWidth = kSettingsKeyWidth);

// Reads a Boolean value: "True" or "False" in any case, or a number (0 false, anything else true).
// False (out unchanged) for any other text.
bool ParseBoolean(const QString& text, bool& out);

// ---- Writing ----

// A text with its control characters (U+0000 .. U+001F and U+007F) removed, so that it cannot
// end its line early or add lines to the file.
QString DropControlCharacters(const QString& text);

// The key followed by blanks up to keyWidth characters (a longer key stays as it is).
QString PadSettingsKey(const QString& key, int keyWidth = kSettingsKeyWidth);

// Whether a number line carries one more blank between ";" and the number.
enum class NumberGap { Normal, Wide };

// "KEY...;" and the print form of a whole number (" 24 ", "-3 "); "; " with NumberGap::Wide.
QString IntegerSettingsLine(const QString& key, int64_t value, NumberGap gap = NumberGap::Normal);
// "KEY...;" and the print form of a single (" 0.65 ", " 1E-05 ").
QString SingleSettingsLine(const QString& key, float value);
// "KEY...; True" or "KEY...; False".
QString BooleanSettingsLine(const QString& key, bool value);
// A text value as a settings line writes it: without its control characters (DropControlCharacters)
// and without blanks at either end, which a reader of the line would not give back; so the file a
// run writes from what it read is the file it read.
QString WrittenTextValue(const QString& value);

// "KEY...; " and the text as it is written (WrittenTextValue).
QString TextSettingsLine(const QString& key, const QString& value);

// Whether a text written by TextSettingsLine comes back from the file as the same text: code page
// 932 holds every character, it has no control characters and no blanks at either end, and it is
// no longer than a reader takes (kMaxStoredTextLength).
bool TextLineKeepsValue(const QString& value);

}  // namespace lq
