#pragma once
// The two ASCII spectrum tables the program writes: one slot as rows of "x, y" with an end line and
// four trailer lines, and the ticked slots interpolated on a common x grid, one column each, with
// comment lines and seven "##" parameter lines. Both write the primary display rows, with x in nm
// or in cm-1 as FileXUnit says; the file is built in memory and written at the end.

#include <QString>
#include <cstdint>
#include <vector>

#include "core/text_losses.h"

namespace lq {

// Context texts of the writers' file-error boxes.
inline const QString kAsciiWriterContext = QStringLiteral("at Write Data 1");
inline const QString kAsciiBatchWriterContext = QStringLiteral("at Write Data 2");
// The file, as the warning of characters written "?" names it.
inline const QString kAsciiFile = QStringLiteral("ASCII形式のファイル");

// Writes display slot `slot` (0 .. 39) to `path`. Returns 0, or -1 after the file-error box.
int16_t WriteDataAscii(const QString& path, int16_t slot);

// The texts WriteDataAscii writes for `slot`, with their places: its comment and its date.
std::vector<StoredText> AsciiTexts(int16_t slot);

// Grid points of a batch table at most. The table is built in memory before it is written: a
// million rows of 40 spectra are about half a gigabyte, far finer than any instrument's grid, while a
// mistyped interval (0.000005 nm over 200 .. 1100 nm) would ask for tens of gigabytes.
inline constexpr int32_t kMaxBatchGridPoints = 1000000;

// Points of the grid start, start + step, ... start + n * step, n = (end - start) / step rounded
// half to even (0 for a negative n); INT64_MAX when n is no finite number.
int64_t BatchGridPoints(float start, float end, float step);

// Writes the slots ticked in BatchSelection (0 .. MaxEditingSpectrum) on the grid BatchSaveStart,
// + BatchSaveStep, ... (about BatchSaveEnd) to `path`. Returns 0 without writing anything when the
// start is not below the end or the step is 0; -1 after the file-error box, "overflow" for a grid
// of more than kMaxBatchGridPoints points, which is refused before anything is written.
int16_t WriteDataAsciiBatch(const QString& path);

// The texts WriteDataAsciiBatch writes, with their places: the comment, response, scan speed and
// sensitivity of each slot ticked in BatchSelection.
std::vector<StoredText> AsciiBatchTexts();

}  // namespace lq
