#pragma once
// ASCII spectrum tables: one abscissa column and one or more ordinate columns (each a spectrum),
// or x columns each with the y columns after it (x,y pairs), with header lines before the rows and
// comment and "##" parameter lines after them. The table, its cells, its titles and its scans are
// found by the model of ascii_table.h and ascii_columns.h, and placed into spectra by
// table_reading.h, which says what it leaves out; this reader reads the file and the lines after
// the table.

#include <QByteArray>
#include <QString>
#include <cstdint>

#include "formats/text_tables/table_reading.h"

namespace lq {

// The most spectra one table gives: far more than the slots hold, so that the spectrum chooser
// lists every spectrum of a real table and the load says which do not go into a slot, while a
// hostile table of a million columns costs no more than these records.
inline constexpr int kMostTableSpectra = 10000;

// Reads the table into MultiReadSpectra / MultiReadCount, which it replaces: a spectrum for each
// scan of each y column that holds a number, kMostTableSpectra at most. The abscissa unit
// and the ordinate kind come from FileXUnit and FileSpectrumKind, which "XLABEL WAVENUMBER" and
// "FILETYPE %TRANSMITTANCE" header lines change. Where the table ends at the end line, the lines
// after it are the spectra's comments, one each, then "##" parameter lines. What the table leaves
// out (a later table, spectra beyond kMostTableSpectra, rows, columns and points it does not take) is said
// on the status line once the read has succeeded. The file is mapped, not read whole first.
// Returns 0, or -1: status text for a file without a spectrum (with what left its numbers out,
// where anything did), with more rows than kMostTextPoints (the limit said) or a column that cannot
// tell its thousands from its decimal sign; the file-error box for a run-time failure (the buffer
// is then empty).
int16_t ReadDataAsciiMulti(const QString& path);

// The reading of a whole file's bytes as ReadDataAsciiMulti reads it, before its spectra are
// finished and stored: the table (table_reading.h), then the lines after it (comments, "##" lines,
// a later table, whose numbers are said with it). `parameterFailed`: a "##" value that should be
// a number is none (the read fails). `doneWith` as ReadTable takes it.
TableReading ReadTableFile(const QByteArray& bytes, int most, bool& parameterFailed,
                           const DoneWithBytes& doneWith = {});

}  // namespace lq
