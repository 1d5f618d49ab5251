#pragma once
// Print-settings files ("*.prset"): the print settings dialog's working copy as text lines in code
// page 932 ended by CR LF. The first line is "Print Set Ver.2"; every further line is a key padded
// with blanks to 31 characters, ";" and the value:
//   "Y LENGTH                       ; 120 "      numbers: blank or "-", digits, blank (".5", "-.5")
//   "FONT COMMENT BOLD              ;False"      Booleans straight after ";"
//   "FONT COMMENT NAME              ; Arial"     texts after "; ", without control characters
// The font keys are named crosswise, as files written elsewhere have them: "FONT Y-AXIS" and
// "FONT X-AXIS" carry the tick-number fonts, "FONT Y-NUMBER" and "FONT X-NUMBER" the title fonts.
//
// Reading is lenient: the header line is not checked, a key ends at the first ";" (or fills the
// first 30 columns of a line without one), fixed keys match exactly, the numbered keys "COLOR-nn"
// and "LINE WIDTH-nn" in any case, and a later line wins over an earlier one.

#include <QString>
#include <cstdint>
#include <vector>

#include "base/files/files.h"
#include "core/text_losses.h"
#include "printing/state.h"

namespace lq {

inline constexpr const char* kPrintSetHeader = "Print Set Ver.2";
inline constexpr int kPrintSetKeyWidth = 31;
inline constexpr const char* kWritePrintSetContext = "at Write Print Set";
inline constexpr const char* kReadPrintSetContext = "at Read Print Set";

// A float as the file writes it: its shortest form of at most 7 significant digits, with no zero
// before the decimal point, between one blank (or the minus sign) and one trailing blank.
QString PrintSetNumber(float v);

// The texts of `copy` that a print-settings file holds (the seven axis titles and the five font
// names), each with the place of the program-wide text it is copied to.
std::vector<StoredText> PrintSetTexts(const PrintSettingsWorkingCopy& copy);

// Writes `copy` as a print-settings file of 152 lines at `path` (replaced as a whole). Returns 0,
// or -1 after the file-error box ("at Write Print Set").
int16_t WritePrintSet(const QString& path, const PrintSettingsWorkingCopy& copy);

// Error number of the file-error box for a file of which no line sets a member of the copy (the
// box says the data ran past the end of the file, as for a file cut short).
inline constexpr int kNoPrintSetLines = fileerr::kInputPastEnd;

// Reads a print-settings file into `copy`; a member whose key the file lacks, or whose value does
// not convert (a text longer than kMaxStoredTextLength among them), keeps its value. Afterwards
// the five fonts are validated, the titles turned into markup, the long titles put in place where
// "X AXIS MODE" or "Y AXIS MODE" ask for them, and the copy held to its ranges (ClampPrintDialog).
// Returns 0, or -1 after the file-error box ("at Read Print Set") when the file cannot be read, is
// empty, is larger than any print-settings file (kMaxTextFileBytes) or holds no line that sets a
// member (kNoPrintSetLines); `copy` is then unchanged.
int16_t ReadPrintSet(const QString& path, PrintSettingsWorkingCopy& copy);

}  // namespace lq
