#pragma once
// ASCII spectrum tables: one abscissa column and one or more ordinate columns (each a spectrum),
// or x,y column pairs (each pair a spectrum over its own x), with header lines before the rows and
// comment and "##" parameter lines after them. The fields of a row are apart by blanks, TABs,
// commas or semicolons; in a table whose first row parts its fields with ";" or TAB, a "," between
// two digits is the decimal sign. Every line before the first row is a header line; a writer's
// "#DATA", "XYDATA" or ">>>>>Begin ...<<<<<" line starts the rows after it.

#include <QString>
#include <cstdint>

namespace lq {

// Reads the table into MultiReadSpectra / MultiReadCount, which it replaces. The abscissa unit and
// the ordinate kind come from FileXUnit and FileSpectrumKind, which "XLABEL WAVENUMBER" and
// "FILETYPE %TRANSMITTANCE" header lines change. Every row is read. Returns 0, or -1: status text
// for a file without a spectrum, with more rows than kMostTextPoints or with x columns that do not
// each stand before a y column, the file-error box for a run-time failure (the buffer is then
// empty).
int16_t ReadDataAsciiMulti(const QString& path);

}  // namespace lq
