#pragma once
// ASCII spectrum tables: one abscissa column and one or more ordinate columns (each a spectrum),
// with header lines before the rows and comment and "##" parameter lines after them. The fields of
// a row are apart by blanks, TABs, commas or semicolons.

#include <QString>
#include <cstdint>

namespace lq {

// Reads the table into MultiReadSpectra / MultiReadCount, which it replaces. The abscissa unit and
// the ordinate kind come from FileXUnit and FileSpectrumKind, which "XLABEL WAVENUMBER" and
// "FILETYPE %TRANSMITTANCE" header lines change. Every row is read. Returns 0, or -1: status text
// for a file without a spectrum or with more rows than kMostTextPoints, the file-error box for a
// run-time failure (the buffer is then empty).
int16_t ReadDataAsciiMulti(const QString& path);

}  // namespace lq
