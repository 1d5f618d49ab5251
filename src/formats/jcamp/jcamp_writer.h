#pragma once
// One display slot as a JCAMP-DX 5.00 file: labelled records, then an "(X++(Y..Y))" table whose
// ordinates are scaled to integers and written in the compressed forms (an absolute SQZ value to
// open each line, DIF differences after it, DUP repeat counts), lines of at most 80 characters. A
// line that ends in DIF form (a difference, or a repeat of one) is followed by one that repeats its
// last ordinate as a check. Where the abscissae are not evenly spaced, lines end early enough that
// the stepping from each line's abscissa places every point within a hundredth of a step.

#include <QString>
#include <cstdint>
#include <vector>

#include "core/text_losses.h"

namespace lq {

inline const QString kJcampWriterContext = QStringLiteral("WriteDataDX/1DDRW");
// The file, as the warning of characters written "?" names it.
inline const QString kJcampFile = QStringLiteral("JCAMP形式のファイル");

// Writes display slot `slot` (0 .. 39) to `path` in the unit FileXUnit names. Returns 0, or -1:
// after the file-error box for a failed write, or after "データが不正です" for a slot without a
// point of positive x or with an ordinate that is not a finite number (no file is touched then).
int16_t WriteDataDX(const QString& path, int16_t slot);

// The text WriteDataDX writes for `slot`, with its place: the title line, which holds the comment as
// plain text as far as the line's 80 characters go.
std::vector<StoredText> JcampTexts(int16_t slot);

// The token of `value` in the form "AFFN", "SQZ", "DIF", "DUP" or "PAC"; empty for another form.
QString JcampEncodeValue(int32_t value, const QString& form);

// Opens a data line: the SQZ token of the ordinate at `next`, then a DUP token for the ordinates
// that repeat it, when that fits the line. The line state (line, last, next, remaining,
// lastForm) carries over from line to line; step is 1.
void JcampSqueezeRun(QString& line, int32_t& last, const std::vector<int32_t>& ordinates, int32_t& next,
                     int32_t step, int32_t& remaining, QString& lastForm);

// Fills the rest of the line with DIF tokens and DUP tokens for repeated differences, as long as
// they fit in 80 characters.
void JcampDifferenceRun(QString& line, int32_t& last, const std::vector<int32_t>& ordinates, int32_t& next,
                        int32_t step, int32_t& remaining, QString& lastForm);

}  // namespace lq
