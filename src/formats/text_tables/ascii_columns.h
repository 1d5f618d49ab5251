#pragma once
// What the columns of an ASCII table hold, read from its model (ascii_table.h): which column
// counts the rows, which columns hold x, which y columns each x serves, where each x starts a new
// scan and where it stands on an even grid, so that every spectrum of the table is one y column
// over the rows of one scan of its x.
//
// - A first column that counts the rows (whole numbers from 0 or 1, one more each row) beside a
//   column of x (titled so, running along a grid, or in every row strictly one way: a list of lamp
//   lines at uneven steps, above the count) holds no x. A last column titled as a count ("No.",
//   "Point") that counts the rows after the spectra (point numbers) holds no y, unless x itself is
//   that count.
// - The first column that holds a number (after such a column) is an x column. A titles line just
//   above the rows marks x columns: those whose titles name an x quantity (column_titles.h), else
//   those under its first title where it comes back over later columns ("Wavelength,A,Wavelength,
//   B", a units row "nm,,nm,"), each before a y column; the titles line may sit under other header
//   lines (sample names, units). A line that names every column (none by a number) marks no other
//   x column ("Pos,A,B,C"). Titles that mark x columns without a y column after each ("nm,nm",
//   "Abs,Abs,Abs") say nothing of x.
//   Titles that write each x column as "X" before the title of its y column ("XDAS1,DAS1,XDAS2,
//   DAS2") mark x columns too.
// - Without such titles, a table of an even count of columns (empty spacer columns left out), as
//   many numbers as its rows and columns hold, is read as x,y pairs when every pair's x column
//   runs one way and either equals the first column wherever both hold a number (over two x
//   values at least) or steps along a grid of its own, on the first column's scale and at steps
//   within ten times of the first column's (a steady ramp of counts beside x is no x). Any other
//   column is a y column, also one equal to x.
// - Over one x column, the column after it is a second x (an axis, no spectrum; its numbers are
//   said) where it is 10^7 / x within its printed digits (wavenumbers beside wavelengths), or where
//   its title names an x quantity and it runs strictly one way as x runs. Not a y column that
//   merely rises with x under a title of its own ("Abs"), nor one titled so that runs both ways.
// - Over one x column, where every row holds numbers up to its last one (rows only end early,
//   with no empty cell among their numbers), the y columns are those the last row reaches.
// - Each x column serves the y columns after it up to the next x column; a y column with a number
//   in one row only, in a table of two rows or more, is no spectrum.
// - A new scan starts where x turns back against the way it ran and the row after it does not
//   pass the row before the turn again: a value written a little early is no new scan, also the
//   second of a scan (x turns back past the scan's first x and runs on). Each scan of each y
//   column is one spectrum, over the rows where its y is a number.
// - Where a scan's x repeats in runs and its rows fit one even grid from its first x to its last,
//   each x within half a unit of its last written digit of its grid point, the points stand on
//   that grid (x printed coarser than its step), and the x so moved are counted, to be said; x
//   read again at each point (every value written as many times) stands as written.

#include <cstdint>
#include <vector>

#include "formats/text_tables/ascii_table.h"
#include "formats/text_tables/column_profiles.h"

namespace lq {

// One scan of an x column: its rows first .. end - 1. Where it stands on an even grid, the k-th of
// its rows whose x is a number has the x gridFirst + k × gridStep (gridStep 0: x as written).
struct TableScan {
    int64_t first = 0;
    int64_t end = 0;
    double gridFirst = 0;
    double gridStep = 0;

    // The x of the k-th row whose x is a number, written as `written`.
    double XAt(int64_t k, float written) const {
        return gridStep != 0 ? gridFirst + gridStep * static_cast<double>(k) : written;
    }
};

// The spectra of one x column: each of its scans over each of the y columns it serves, a y column
// of a scan one spectrum. Held as the lists of both, 32-bit, so that a table of many short scans or
// of very many columns costs a few bytes for each of them, not a record for each spectrum.
class XColumnSpectra {
public:
    explicit XColumnSpectra(int x) : xColumn(x) {}

    int xColumn = 0;
    std::vector<int32_t> yColumns;  // left to right

    size_t Scans() const { return rows_.size(); }
    // Scan i, with its grid where it stands on one.
    TableScan Scan(size_t i) const;
    // The spectra: scans times y columns.
    size_t Spectra() const { return rows_.size() * yColumns.size(); }

    void AddScan(const TableScan& s);

private:
    struct Rows {
        uint32_t first;
        uint32_t end;
    };
    struct Grid {
        size_t scan;
        double first;
        double step;
    };
    std::vector<Rows> rows_;
    std::vector<Grid> grids_;  // of the scans that stand on one, in the order of the scans
};

// How the columns of a table hold its spectra, and the numbers they leave to no spectrum.
struct TableLayout {
    // Every spectrum the table may give, x column by x column, each x's scans in the order of the
    // rows, each scan's y columns from left to right (some may hold no point).
    std::vector<XColumnSpectra> xColumns;
    int indexColumn = -1;  // the column that counts the rows, or -1
    int pointNumberColumn = -1;  // a last column that counts the rows after the spectra, or -1
    int secondXColumn = -1;  // a second axis beside the x column, or -1
    int64_t secondXNumbers = 0;
    int64_t indexNumbers = 0;
    int64_t newScans = 0;  // scans after the first of each x column
    int64_t xMoved = 0;    // x printed coarser than its step that its grid places elsewhere
    int64_t xNumbers = 0;  // the numbers of the x columns
    int64_t numbers = 0;   // the numbers of the table's rows
    // Columns with a number in one row only, and their numbers.
    int oneNumberColumns = 0;
    int64_t oneNumberNumbers = 0;
    // Numbers in the columns beyond the last row's reach.
    int64_t beyondReachNumbers = 0;
    // The titles mark x columns over far more rows than the table's numbers fill: rows of very
    // different lengths, which the reader does not take.
    bool tooSparse = false;

    // How many spectra the table may give.
    size_t Spectra() const {
        size_t n = 0;
        for (const XColumnSpectra& x : xColumns) n += x.Spectra();
        return n;
    }
    // The x column of the first spectrum, or -1 where there is none.
    int FirstXColumn() const {
        for (const XColumnSpectra& x : xColumns)
            if (x.Spectra() > 0) return x.xColumn;
        return -1;
    }
};

// The layout of the table's columns, from their profiles.
TableLayout LayOutTable(const AsciiTable& table, const ColumnProfiles& profiles);

}  // namespace lq
