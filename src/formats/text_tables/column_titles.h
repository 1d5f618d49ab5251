#pragma once
// What the titles over a table's columns say: whether a title names the quantity an abscissa
// holds ("Wavelength", "S1 Wavelength (nm)", "nm", "Raman Shift (cm-1)", "Time (ns)", "波長"),
// whatever else it holds; the names a titles row of numbers gives the columns after its first cell
// ("Wavelength<TAB>250<TAB>255", as excitation-emission exports write them); and the names the
// titles of the y columns give their spectra ("nm,Sample A,Sample B").

#include <QString>
#include <string_view>
#include <vector>

#include "formats/reading/axis_units.h"
#include "formats/text_tables/ascii_columns.h"
#include "formats/text_tables/ascii_table.h"

namespace lq {

// Whether a title names an x quantity: a wavelength, wavenumber, Raman shift, time or delay by its
// word (also in Japanese), or a length, wavenumber or time by its unit, written alone ("nm",
// "cm-1") or as the title's unit in brackets or after "/" ("Abs (a.u.)" names none, "Em 450 nm" a
// wavelength it is measured at, not its quantity).
bool NamesXQuantity(const QString& title);

// The unit of an abscissa a title writes: inside its brackets, after its "/" or as the whole title
// ("Wavelength (µm)", "Raman shift (cm-1)", "nm"), a length or a wavenumber as the unit reader
// reads it (axis_units.h); kNone where it writes none ("Wavelength", "Abs (a.u.)").
AxisUnit UnitOfTitle(const QString& title);

// The unit the titles lines above the rows write over column c (the nearest line that writes one
// there, of lines of two titles at least), or kNone.
AxisUnit UnitOverColumn(const AsciiTable& table, int c);

// The names a titles line gives the columns after its first cell, when every one of those cells is
// a number, two at least (as written, as many as the line holds); none otherwise (a header line of
// a name and a value, "Pixels,1024"). The first cell is a word, 0 or
// empty.
std::vector<QString> NamesOfColumns(const TitlesLine& line);

// The titles line whose texts name the y columns of the layout's spectra where they are two or
// more (the text over a y column its spectrum's name, empty where it has none): the nearest line
// above the rows that names the first x column by a word ("nm,Sample A,Sample B") and whose texts
// over the y columns are not all numbers, not all one text ("Abs,Abs", or one text alone:
// "XUNITS;NANOMETERS") and none of them the x column's title ("nm,nm"); words apart by blanks only
// where the line has one for every column. None (nullptr) where no line does, and for one y
// column, whose title names its quantity ("Abs.") rather than a sample.
const TitlesLine* ColumnTitles(const AsciiTable& table, const TableLayout& layout);

}  // namespace lq
