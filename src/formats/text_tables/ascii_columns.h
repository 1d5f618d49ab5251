#pragma once
// What the columns of an ASCII table hold, read from its model (ascii_table.h): which columns hold
// x, which y columns each x serves, and where each x turns back, so that every spectrum of the
// table is one y column over the rows of one scan of its x.
//
// - The first column that holds a number is an x column. A line just above the rows whose first
//   title comes back over later columns marks those as x columns too ("Wavelength,A,Wavelength,B",
//   a units row "nm,,nm,"), when every x column stands before a y column; the titles line may sit
//   under other header lines (sample names, units). A line that names every column (none by a
//   number) and whose first title comes back over none marks no other x column ("nm,A,B,C").
//   Titles that repeat without standing so ("nm,nm", "Abs,Abs,Abs") say nothing of x.
// - Without such titles, a table of an even count of columns is read as x,y pairs when every
//   pair's x column runs one way and either equals the first column wherever both hold a number
//   or steps along a grid of its own, on the first column's scale and at steps within ten times
//   of the first column's (a steady ramp of counts beside x is no x). Any other column is a y
//   column, also one equal to x.
// - Over one x column, where every row holds numbers up to its last one (rows only end early,
//   with no empty cell among their numbers), the y columns are those the last row reaches.
// - Each x column serves the y columns after it up to the next x column. Its rows start at its
//   first number above 0 and end before the first row after it without one (a pair that ends
//   early, or a gap in it).
// - Where x turns back against the way it ran, a new scan starts; each scan of each y column is
//   one spectrum, over the rows where its y is a number (an empty cell is a missing value).

#include <QString>
#include <cstdint>
#include <vector>

#include "formats/text_tables/ascii_table.h"

namespace lq {

// One spectrum of a table: y from column yColumn over x from column xColumn, rows first .. end - 1.
struct TableSpectrum {
    int xColumn = 0;
    int yColumn = 0;
    int64_t first = 0;
    int64_t end = 0;
};

// The spectra of the table, x column by x column, each x's scans in the order of the rows, each
// scan's y columns from left to right. Columns without a number give none.
std::vector<TableSpectrum> TableSpectra(const AsciiTable& table);

// The names a titles line gives the y columns of `spectra` where they are two or more, indexed by
// column (empty where it gives none): the nearest line above the rows that names the first x
// column by a word ("nm,Sample A,Sample B") and whose texts over the y columns are not all
// numbers, not all one text ("Abs,Abs", or one text alone: "XUNITS;NANOMETERS") and none of them
// the x column's title ("nm,nm"); words apart by blanks only where the line has one for every
// column. None where no line does, and for one y column, whose title names its quantity ("Abs.")
// rather than a sample.
std::vector<QString> ColumnTitles(const AsciiTable& table, const std::vector<TableSpectrum>& spectra);

}  // namespace lq
