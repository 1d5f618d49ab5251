#include "formats/text_tables/ascii_columns.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>

#include "base/text/number_scan.h"
#include "formats/text_tables/column_profiles.h"
#include "formats/text_tables/column_titles.h"

namespace lq {
namespace {

// Equal to column `x` in every row where both hold a number, over two x values at least.
bool EqualsColumn(const AsciiTable& t, const ColumnProfiles& n, int column, int x) {
    bool compared = false;
    bool varied = false;
    float firstX = 0;
    const int64_t from =
        std::max(n.firstRow[static_cast<size_t>(column)], n.firstRow[static_cast<size_t>(x)]);
    const int64_t to = std::min(n.lastRow[static_cast<size_t>(column)], n.lastRow[static_cast<size_t>(x)]);
    for (int64_t r = from; r >= 0 && r <= to; ++r) {
        const float a = t.Cell(r, x);
        const float b = t.Cell(r, column);
        if (IsEmptyCell(a) || IsEmptyCell(b)) continue;
        if (a != b) return false;
        if (!compared) firstX = a;
        compared = true;
        varied = varied || a != firstX;
    }
    return varied;
}

// Where every row holds numbers from column `first` up to its last number, with no empty cell
// among them (rows only end early, as rows of blanks do): the column after the last row's last
// number. Else -1 (the table has empty cells that keep their place, or missing values).
int LastRowReach(const AsciiTable& t, int first) {
    int reach = -1;
    for (int64_t r = 0; r < t.rows; ++r) {
        const float* row = t.Row(r);
        int c = t.Count(r);
        while (c > first && !IsWrittenCell(row[c - 1])) --c;
        for (int k = first; k < c; ++k)
            if (IsEmptyCell(row[k])) return -1;
        reach = c;
    }
    return reach;
}

// Whether the x columns stand each before a y column, within columns first .. end - 1.
bool Grouped(const std::vector<bool>& isX, int first, int end) {
    int xs = 0;
    for (int c = first; c < end; ++c) {
        if (!isX[static_cast<size_t>(c)]) continue;
        ++xs;
        if (c + 1 >= end || isX[static_cast<size_t>(c) + 1]) return false;
    }
    return xs >= 2;
}

// The x columns a titles line marks, of columns first .. end - 1: those whose titles name an x
// quantity, with the first; else those under the first title where it comes back over later
// columns; each before a y column. Only the first where the line names no other x column and
// names every column, none by a number. Else none (empty): the line says nothing of x.
std::vector<bool> TitledXColumns(const AsciiTable& t, const TitlesLine& line, int first, int end) {
    const std::vector<QString>& titles = line.texts;
    const auto f = static_cast<size_t>(first);
    if (titles.size() <= f || titles[f].isEmpty()) return {};
    const size_t upTo = std::min(static_cast<size_t>(end), titles.size());
    std::vector<bool> isX(static_cast<size_t>(t.width), false);
    isX[f] = true;
    auto marked = [&] { return std::count(isX.begin(), isX.end(), true) > 1; };
    for (size_t c = f + 1; c < upTo; ++c) isX[c] = NamesXQuantity(titles[c]);
    if (!marked())
        for (size_t c = f + 1; c < upTo; ++c)
            isX[c] = !titles[c].isEmpty() && titles[c].compare(titles[f], Qt::CaseInsensitive) == 0;
    // Titles that write each x column as "X" and the title of the y column after it ("XDAS1,DAS1,
    // XDAS2,DAS2"), the first one so too; not a title that merely starts with "X" ("Xe lamp").
    auto xOf = [&](size_t c) {
        return c + 1 < upTo && !titles[c + 1].isEmpty() && titles[c].size() == titles[c + 1].size() + 1 &&
               titles[c].startsWith(u'X', Qt::CaseInsensitive) &&
               titles[c].endsWith(titles[c + 1], Qt::CaseInsensitive);
    };
    if (!marked() && xOf(f))
        for (size_t c = f + 1; c < upTo; ++c) isX[c] = xOf(c);
    if (marked()) return Grouped(isX, first, end) ? isX : std::vector<bool>{};
    // One x column: where the line names every column.
    const bool namesEvery = titles.size() == static_cast<size_t>(end) &&
                            std::none_of(titles.begin() + first, titles.end(), [](const QString& title) {
                                bool number = false;
                                title.toDouble(&number);
                                return title.isEmpty() || number;
                            });
    return namesEvery ? isX : std::vector<bool>{};
}

// Whether column c's title in one of the titles lines (lines of two titles at least, not a keyword
// line such as "XLABEL WAVENUMBER") names an x quantity.
bool TitledX(const AsciiTable& t, int c) {
    for (const TitlesLine& line : t.titles)
        if (line.size() >= 2 && NamesXQuantity(line.Text(static_cast<size_t>(c)))) return true;
    return false;
}

// Which columns hold x, of the columns first .. end - 1 that hold numbers.
std::vector<bool> XColumns(const AsciiTable& t, const ColumnProfiles& n, int first, int end) {
    for (const TitlesLine& line : t.titles) {
        std::vector<bool> titled = TitledXColumns(t, line, first, end);
        if (!titled.empty()) return titled;
    }
    std::vector<bool> isX(static_cast<size_t>(t.width), false);
    isX[static_cast<size_t>(first)] = true;
    // The columns that hold numbers: empty columns between the pairs (spacers) are none of them.
    const auto span = static_cast<int64_t>(
        std::count_if(n.count.begin() + first, n.count.begin() + end, [](int32_t k) { return k > 0; }));
    // Pairs fill their rows: a table whose rows hold few of its columns is none.
    if (span < 4 || span % 2 != 0 || t.rows * span > 4 * n.total) return isX;
    std::vector<int> filled;
    for (int c = first; c < end; ++c)
        if (n.count[static_cast<size_t>(c)] > 0) filled.push_back(c);
    const ColumnProfile& x = n.Of(first);
    for (size_t k = 2; k < filled.size(); k += 2) {
        const int c = filled[k];
        const ColumnProfile& own = n.Of(c);
        // Along a grid of its own, on the first column's scale (within a quarter of its lowest and
        // four times its highest: abscissae of one table, not ordinates beside them), at steps
        // within ten times of its (abscissae of one instrument, not a ramp of counts beside them).
        const bool onScale = own.leadingLow >= x.low / 4 && own.leadingHigh <= x.high * 4;
        const auto stepsLike = [&] {
            const double a = own.TypicalStep(), b = x.TypicalStep();
            return a > 0 && b > 0 && a < 10 * b && b < 10 * a;
        };
        if (!EqualsColumn(t, n, c, first) && !(own.grid && onScale && stepsLike())) {
            std::fill(isX.begin() + first + 1, isX.end(), false);
            return isX;
        }
        isX[static_cast<size_t>(c)] = true;
    }
    return isX;
}

// The unit of the last digit of x as written, from its value: 10^-d for the fewest decimals d
// (0 .. 6) that write it.
double LastDigitUnit(float x) {
    const double v = std::abs(static_cast<double>(x));
    double unit = 1;
    for (int d = 0; d <= 6; ++d, unit /= 10) {
        const double scaled = v / unit;
        if (std::abs(scaled - std::round(scaled)) <= scaled * 4e-7 + 1e-9) return unit;
    }
    return unit;
}

// Whether column c is a second axis beside x column x: in every row where either holds a number
// both hold one, and c is 10^7 / x within half a unit of its last printed digit (and a part in
// 10^5), or c's title names an x quantity and c runs strictly one way as x runs strictly one way.
bool IsSecondX(const AsciiTable& t, int x, int c) {
    bool reciprocal = true;
    int way = 0;
    bool monotone = true;
    int64_t pairs = 0;
    float lastX = 0, lastC = 0;
    for (int64_t r = 0; r < t.rows; ++r) {
        const float a = t.Cell(r, x);
        const float b = t.Cell(r, c);
        if (IsEmptyCell(a) != IsEmptyCell(b)) return false;
        if (IsEmptyCell(a)) continue;
        const double inverse = a > 0 ? 1e7 / static_cast<double>(a) : 0;
        reciprocal =
            reciprocal && a > 0 &&
            std::abs(static_cast<double>(b) - inverse) <= LastDigitUnit(b) / 2 + std::abs(inverse) * 1e-5;
        if (pairs > 0) {
            const int dx = a > lastX ? 1 : a < lastX ? -1 : 0;
            const int dc = b > lastC ? 1 : b < lastC ? -1 : 0;
            if (dx == 0 || dc == 0) {
                monotone = false;
            } else if (way == 0) {
                way = dx * dc;
            } else {
                monotone = monotone && dx * dc == way;
            }
        }
        lastX = a;
        lastC = b;
        ++pairs;
        if (!reciprocal && !monotone) return false;
    }
    if (pairs < 3) return false;
    return reciprocal || (monotone && TitledX(t, c));
}

// Whether column c's title in one of the titles lines names a count of points ("No.", "#",
// "Point", "Index", "番号").
bool TitledCount(const AsciiTable& t, int c) {
    static const QRegularExpression kCount(
        QStringLiteral("^(no\\.?|#|n|nr\\.?|point|points|pt|index|idx|番号|点番号)$"),
        QRegularExpression::CaseInsensitiveOption);
    for (const TitlesLine& line : t.titles)
        if (line.size() >= 2 && kCount.match(line.Text(static_cast<size_t>(c)).trimmed()).hasMatch())
            return true;
    return false;
}

// Whether column `first` counts the rows, from 0 or 1, one more each row, beside a column of x
// that a column of y follows: titled as x, along a grid up to where it first turns back (a later
// scan), or (in every row) strictly one way above the count of the rows: the x of a list of lines
// at uneven steps. Not values beside pixel numbers that rise from below the count ("1,0.1 /
// 2,0.2 / 3,0.3" at uneven steps).
bool CountsTheRows(const AsciiTable& t, const ColumnProfiles& n, int first, int end) {
    // Only a column that starts at 0 or 1 is profiled for it (most first columns are x).
    const float start = t.rows > 0 ? t.Cell(0, first) : -1;
    if (first + 2 >= end || (start != 0 && start != 1) || TitledX(t, first) || !n.Of(first).rowNumbers)
        return false;
    const ColumnProfile& x = n.Of(first + 1);
    const bool whole = static_cast<int64_t>(x.leading.size()) == t.rows;
    return TitledX(t, first + 1) || x.gridToTurn ||
           (whole && x.steps.strictlyOneWay && x.leadingLow > static_cast<float>(t.rows));
}

// Whether x is written in runs of one length, two at least, each run one value, three runs at
// least: replicate readings. Not two runs ("400, 400, 400, 401, 401, 401": a step of 0.2 printed
// in whole numbers).
bool Replicates(const std::vector<float>& x) {
    size_t run = 0;
    size_t length = 0;
    size_t runs = 0;
    for (size_t i = 0; i <= x.size(); ++i) {
        if (i < x.size() && i > 0 && x[i] == x[i - 1]) {
            ++run;
            continue;
        }
        if (i > 0) {
            if (length == 0) length = run;
            if (run != length) return false;
            ++runs;
        }
        run = 1;
    }
    return length >= 2 && runs >= 3;
}

// The even grid the x of rows `rows` stand on, where they repeat in runs and fit one from the
// first to the last, each within half a unit of its last digit of its grid point: its first x and
// step; a step of 0 where they do not.
// Not x read again and again at each point (replicate readings: "400, 400, 401, 401 …", every
// value written as many times, the first and the last too), which stand where they are written.
std::pair<double, double> EvenGrid(const std::vector<float>& x) {
    const size_t m = x.size();
    if (m < 3) return {0, 0};
    bool repeats = false;
    for (size_t i = 1; i < m && !repeats; ++i) repeats = x[i] == x[i - 1];
    const double first = x.front();
    const double step = (static_cast<double>(x.back()) - first) / static_cast<double>(m - 1);
    if (!repeats || step == 0 || Replicates(x)) return {0, 0};
    for (size_t i = 0; i < m; ++i) {
        const double grid = first + step * static_cast<double>(i);
        if (std::abs(static_cast<double>(x[i]) - grid) > LastDigitUnit(x[i]) / 2 + std::abs(grid) * 4e-7)
            return {0, 0};
    }
    return {first, step};
}

// Closes the scan of rows first .. end - 1 of x column `cell` (whose x repeats where `repeats`):
// its grid where it stands on one. Returns the x that the grid places elsewhere than written.
template <typename Cell>
int64_t CloseScan(const Cell& cell, int64_t first, int64_t end, bool repeats, XColumnSpectra& out) {
    TableScan s{first, end};
    int64_t moved = 0;
    if (repeats) {
        std::vector<float> xs;
        for (int64_t r = s.first; r < s.end; ++r)
            if (const float v = cell(r); !IsEmptyCell(v)) xs.push_back(v);
        std::tie(s.gridFirst, s.gridStep) = EvenGrid(xs);
        for (size_t i = 0; i < xs.size() && s.gridStep != 0; ++i)
            moved += static_cast<float>(s.gridFirst + s.gridStep * static_cast<double>(i)) != xs[i] ? 1 : 0;
    }
    out.AddScan(s);
    return moved;
}

// The scans of x column `x` over rows first .. end - 1, added to `out`: a new one where x turns
// back against the way it ran and the next x does not pass the one before the turn again. A scan's
// second x written a little early (below its first in a rising scan) sets no way of its own.
// `cell(r)` is the cell of row r in column x. Returns the x that the scans' grids place elsewhere.
template <typename Cell>
int64_t ScansOfRows(const Cell& cell, int64_t first, int64_t end, XColumnSpectra& out) {
    auto nextNumber = [&](int64_t r) {
        for (++r; r < end; ++r)
            if (!IsEmptyCell(cell(r))) return r;
        return int64_t{-1};
    };
    int64_t moved = 0;
    int64_t scanStart = first;
    float before = 0;
    float scanFirst = 0;  // the scan's first x
    bool any = false;
    int way = 0;
    int steps = 0;         // steps of the scan so far that set or kept its way
    bool repeats = false;  // whether x repeats in the scan
    for (int64_t r = first; r < end; ++r) {
        const float v = cell(r);
        if (IsEmptyCell(v)) continue;
        if (!any) scanFirst = v;
        if (any && v == before) repeats = true;
        if (any && v != before) {
            const int w = v > before ? 1 : -1;
            if (way == 0) {
                way = w;
                steps = 1;
            } else if (w == way) {
                ++steps;
            } else {
                const int64_t next = nextNumber(r);
                const float after = next >= 0 ? cell(next) : 0;
                const bool passes = next >= 0 && (way > 0 ? after > before : after < before);
                // A second x written a little early set the way: x passes the scan's first one
                // and runs on past it, the way the scan truly runs.
                const bool secondEarly = steps == 1 && next >= 0 &&
                                         (w > 0 ? v > scanFirst && after > v : v < scanFirst && after < v);
                if (secondEarly) {
                    way = w;
                } else if (next >= 0 && !passes) {
                    moved += CloseScan(cell, scanStart, r, repeats, out);
                    scanStart = r;
                    repeats = false;
                    way = 0;
                    steps = 0;
                    scanFirst = v;
                }
            }
        }
        before = v;
        any = true;
    }
    return moved + CloseScan(cell, scanStart, end, repeats, out);
}

int64_t ScansOf(const AsciiTable& t, int x, int64_t first, int64_t end, XColumnSpectra& out) {
    // Where every row holds `width` cells (most tables), the column is read at one stride.
    if (t.rowEnds.empty() && x < t.width) {
        const float* column = t.cells.data() + x;
        const auto width = static_cast<int64_t>(t.width);
        return ScansOfRows([column, width](int64_t r) { return column[r * width]; }, first, end, out);
    }
    return ScansOfRows([&t, x](int64_t r) { return t.Cell(r, x); }, first, end, out);
}

}  // namespace

TableScan XColumnSpectra::Scan(size_t i) const {
    const Rows& r = rows_[i];
    TableScan s{r.first, r.end};
    const auto grid = std::lower_bound(grids_.begin(), grids_.end(), i,
                                       [](const Grid& g, size_t scan) { return g.scan < scan; });
    if (grid != grids_.end() && grid->scan == i) {
        s.gridFirst = grid->first;
        s.gridStep = grid->step;
    }
    return s;
}

void XColumnSpectra::AddScan(const TableScan& s) {
    if (s.gridStep != 0) grids_.push_back({rows_.size(), s.gridFirst, s.gridStep});
    rows_.push_back({static_cast<uint32_t>(s.first), static_cast<uint32_t>(s.end)});
}

TableLayout LayOutTable(const AsciiTable& table, const ColumnProfiles& n) {
    TableLayout layout;
    layout.numbers = n.total;
    // Columns without a number before the first and after the last one that holds one (under
    // separators at the starts and the ends of the rows) are no columns of the table.
    int first = 0;
    while (first < table.width && n.count[static_cast<size_t>(first)] == 0) ++first;
    if (first >= table.width) return layout;
    int end = table.width;
    while (n.count[static_cast<size_t>(end) - 1] == 0) --end;
    if (CountsTheRows(table, n, first, end)) {
        layout.indexColumn = first;
        layout.indexNumbers = n.count[static_cast<size_t>(first)];
        ++first;
        while (first < end && n.count[static_cast<size_t>(first)] == 0) ++first;
        if (first >= end) return layout;
    }
    // A last column titled as a count ("No.", "Point", "#") that holds the row numbers after the
    // spectra holds no y. Not a spectrum of small whole numbers under a title of its own.
    if (end - 1 > first + 1 && TitledCount(table, end - 1) && n.Of(end - 1).rowNumbers &&
        !n.Of(first).rowNumbers) {
        layout.pointNumberColumn = end - 1;
        layout.indexNumbers += n.count[static_cast<size_t>(end) - 1];
        --end;
        while (end > first && n.count[static_cast<size_t>(end) - 1] == 0) --end;
    }
    const std::vector<bool> isX = XColumns(table, n, first, end);
    if (std::count(isX.begin(), isX.end(), true) == 1 && first + 2 < end &&
        IsSecondX(table, first, first + 1)) {
        layout.secondXColumn = first + 1;
        layout.secondXNumbers = n.count[static_cast<size_t>(first) + 1];
    }
    // A table of one x column whose rows only end early holds the y columns its last row reaches
    // (all of them where every row holds a number in every column).
    const bool full = table.rowEnds.empty() && n.total == table.rows * table.width;
    if (!full && std::count(isX.begin(), isX.end(), true) == 1) {
        const int reach = LastRowReach(table, first);
        if (reach > first && reach < end) {
            for (int c = reach; c < end; ++c) layout.beyondReachNumbers += n.count[static_cast<size_t>(c)];
            end = reach;
        }
    }
    // The rows each x column's scans go over, and how far they reach together.
    int64_t spans = 0;
    for (int x = first; x < end;) {
        int yEnd = x + 1;
        while (yEnd < end && !isX[static_cast<size_t>(yEnd)]) ++yEnd;
        int64_t rowsFirst = table.rows;
        int64_t rowsEnd = 0;
        for (int c = x; c < yEnd; ++c) {
            const auto k = static_cast<size_t>(c);
            if (n.count[k] == 0) continue;
            rowsFirst = std::min<int64_t>(rowsFirst, n.firstRow[k]);
            rowsEnd = std::max<int64_t>(rowsEnd, int64_t{n.lastRow[k]} + 1);
        }
        spans += std::max<int64_t>(rowsEnd - rowsFirst, 0);
        if (spans > 64 * n.total + (int64_t{1} << 26)) {
            layout.tooSparse = true;
            return layout;
        }
        layout.xNumbers += n.count[static_cast<size_t>(x)];
        XColumnSpectra& spectra = layout.xColumns.emplace_back(x);
        if (n.count[static_cast<size_t>(x)] > 0)
            layout.xMoved += ScansOf(table, x, rowsFirst, rowsEnd, spectra);
        else
            spectra.AddScan({rowsFirst, rowsEnd});
        layout.newScans += static_cast<int64_t>(spectra.Scans()) - 1;
        spectra.yColumns.reserve(static_cast<size_t>(yEnd - x - 1));
        for (int y = x + 1; y < yEnd; ++y) {
            const auto k = static_cast<size_t>(y);
            if (n.count[k] == 0 || (n.count[k] == 1 && table.rows >= 2) || y == layout.secondXColumn)
                continue;
            spectra.yColumns.push_back(y);
        }
        // A column with a number in one row only is no spectrum.
        for (int y = x + 1; y < yEnd; ++y) {
            if (y == layout.secondXColumn) continue;
            if (n.count[static_cast<size_t>(y)] != 1 || table.rows < 2) continue;
            ++layout.oneNumberColumns;
            ++layout.oneNumberNumbers;
        }
        x = yEnd;
    }
    return layout;
}

}  // namespace lq
