#include "formats/text_tables/ascii_columns.h"

#include <algorithm>
#include <cmath>

#include "base/text/cp932.h"
#include "base/text/number_scan.h"

namespace lq {
namespace {

// A column's numbers in the order of the rows, from its first number to the row before the first
// empty cell after it.
std::vector<float> LeadingRun(const AsciiTable& t, int column) {
    std::vector<float> run;
    for (int64_t r = 0; r < t.rows; ++r) {
        const float v = t.Cell(r, column);
        if (IsEmptyCell(v)) {
            if (!run.empty()) break;
            continue;
        }
        run.push_back(v);
    }
    return run;
}

// Runs one way with steady steps: three numbers at least, every step of one sign, and each step
// within a factor of three of the step before it (the abscissae of an instrument, also when
// written rounded or over a grid that is even in another unit).
bool StepsAlongAGrid(const std::vector<float>& v) {
    if (v.size() < 3) return false;
    double before = 0;
    for (size_t i = 1; i < v.size(); ++i) {
        const double step = static_cast<double>(v[i]) - static_cast<double>(v[i - 1]);
        if (step == 0 || (before != 0 && (step / before > 3 || step / before < 1.0 / 3))) return false;
        before = step;
    }
    return true;
}

// The lowest and the highest number of a column.
std::pair<float, float> Range(const AsciiTable& t, int column) {
    float lo = INFINITY;
    float hi = -INFINITY;
    for (int64_t r = 0; r < t.rows; ++r) {
        const float v = t.Cell(r, column);
        if (IsEmptyCell(v)) continue;
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    return {lo, hi};
}

// The middle of the sizes of the steps between the numbers (0 for fewer than two).
double TypicalStep(const std::vector<float>& v) {
    if (v.size() < 2) return 0;
    std::vector<double> steps;
    for (size_t i = 1; i < v.size(); ++i) steps.push_back(std::abs(static_cast<double>(v[i]) - static_cast<double>(v[i - 1])));
    std::nth_element(steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(steps.size() / 2), steps.end());
    return steps[steps.size() / 2];
}

// Steps within ten times of another x column's typical step, either way: abscissae of one
// instrument, not a ramp of counts beside them.
bool StepsLike(const std::vector<float>& v, double step) {
    const double own = TypicalStep(v);
    return own > 0 && step > 0 && own < 10 * step && step < 10 * own;
}

// Numbers of the scale of another x column: within a quarter of its lowest and four times its
// highest (abscissae of one table, not ordinates beside them).
bool OnTheScaleOf(const std::vector<float>& v, std::pair<float, float> x) {
    return std::all_of(v.begin(), v.end(), [&](float a) { return a >= x.first / 4 && a <= x.second * 4; });
}

// Equal to column `x` in every row where both hold a number, over two x values at least.
bool EqualsColumn(const AsciiTable& t, int column, int x) {
    bool compared = false;
    bool varied = false;
    float firstX = 0;
    for (int64_t r = 0; r < t.rows; ++r) {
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
// number. Else -1 (the table has empty cells that keep their place).
int LastRowReach(const AsciiTable& t, int first) {
    int reach = -1;
    for (int64_t r = 0; r < t.rows; ++r) {
        int c = t.width;
        while (c > first && IsEmptyCell(t.Cell(r, c - 1))) --c;
        for (int k = first; k < c; ++k)
            if (IsEmptyCell(t.Cell(r, k))) return -1;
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

// The x columns a titles line marks: those under its first title where it comes back over later
// columns, each before a y column; only the first where the line names every column, none by a
// number, and its first title comes back over none. Else none (empty): the line says nothing of x.
std::vector<bool> TitledXColumns(const AsciiTable& t, std::string_view line, int first, int end) {
    const auto width = static_cast<size_t>(end);
    std::vector<bool> isX(static_cast<size_t>(t.width), false);
    const std::vector<std::string_view> texts = CellTexts(line, t.style);
    if (texts.size() <= static_cast<size_t>(first) || texts[static_cast<size_t>(first)].empty()) return {};
    auto decoded = [&](size_t c) {
        return cp932::Decode(texts[c].data(), static_cast<qsizetype>(texts[c].size()));
    };
    const QString head = decoded(static_cast<size_t>(first));
    isX[static_cast<size_t>(first)] = true;
    for (size_t c = static_cast<size_t>(first) + 1; c < std::min(width, texts.size()); ++c)
        isX[c] = !texts[c].empty() && decoded(c).compare(head, Qt::CaseInsensitive) == 0;
    if (std::find(isX.begin() + first + 1, isX.end(), true) == isX.end()) {
        const bool namesEvery =
            texts.size() == width && std::none_of(texts.begin() + first, texts.end(), [&](std::string_view text) {
                double v = 0;
                return text.empty() || ScanAsciiNumber(text, v) == text.size();
            });
        return namesEvery ? isX : std::vector<bool>{};
    }
    if (!Grouped(isX, first, end)) return {};
    return isX;
}

// Which columns hold x, of the columns first .. end - 1 that hold numbers.
std::vector<bool> XColumns(const AsciiTable& t, int first, int end) {
    for (const std::string_view line : t.titleLines) {
        std::vector<bool> titled = TitledXColumns(t, line, first, end);
        if (!titled.empty()) return titled;
    }
    std::vector<bool> isX(static_cast<size_t>(t.width), false);
    isX[static_cast<size_t>(first)] = true;
    const int span = end - first;
    if (span < 4 || span % 2 != 0) return isX;
    const std::pair<float, float> scale = Range(t, first);
    const double step = TypicalStep(LeadingRun(t, first));
    for (int c = first + 2; c < end; c += 2) {
        const std::vector<float> run = LeadingRun(t, c);
        if (!EqualsColumn(t, c, first) && !(StepsAlongAGrid(run) && OnTheScaleOf(run, scale) && StepsLike(run, step))) {
            std::fill(isX.begin() + first + 1, isX.end(), false);
            return isX;
        }
        isX[static_cast<size_t>(c)] = true;
    }
    return isX;
}

// The rows of x column `x`: from its first number above 0 to the row before the first row after it
// without one.
std::pair<int64_t, int64_t> XRows(const AsciiTable& t, int x) {
    int64_t first = 0;
    while (first < t.rows && !(t.Cell(first, x) > 0)) ++first;
    int64_t end = first;
    while (end < t.rows && t.Cell(end, x) > 0) ++end;
    return {first, end};
}

}  // namespace

std::vector<TableSpectrum> TableSpectra(const AsciiTable& table) {
    std::vector<TableSpectrum> spectra;
    // Columns without a number before the first and after the last one that holds one (under
    // separators at the starts and the ends of the rows) are no columns of the table.
    int first = 0;
    while (first < table.width && !table.HoldsNumber(first, 0, table.rows)) ++first;
    if (first >= table.width) return spectra;
    int end = table.width;
    while (!table.HoldsNumber(end - 1, 0, table.rows)) --end;
    const std::vector<bool> isX = XColumns(table, first, end);
    // A table of one x column whose rows only end early holds the y columns its last row reaches.
    if (std::count(isX.begin(), isX.end(), true) == 1) {
        const int reach = LastRowReach(table, first);
        if (reach > first) end = std::min(end, reach);
    }
    for (int x = first; x < end; ++x) {
        if (!isX[static_cast<size_t>(x)]) continue;
        int yEnd = x + 1;
        while (yEnd < end && !isX[static_cast<size_t>(yEnd)]) ++yEnd;
        const auto [rowsFirst, rowsEnd] = XRows(table, x);
        // Scans: a step against the way x ran starts the next one, which finds its own way.
        int64_t scan = rowsFirst;
        int way = 0;
        for (int64_t r = rowsFirst; r <= rowsEnd; ++r) {
            bool turns = r == rowsEnd;
            if (!turns && r > scan) {
                const float step = table.Cell(r, x) - table.Cell(r - 1, x);
                const int w = step > 0 ? 1 : step < 0 ? -1 : 0;
                turns = w != 0 && way != 0 && w != way;
                if (w != 0 && !turns) way = w;
            }
            if (!turns) continue;
            if (r > scan)
                for (int y = x + 1; y < yEnd; ++y) spectra.push_back({x, y, scan, r});
            scan = r;
            way = 0;
        }
    }
    return spectra;
}

std::vector<QString> ColumnTitles(const AsciiTable& table, const std::vector<TableSpectrum>& spectra) {
    std::vector<int> yColumns;
    for (const TableSpectrum& s : spectra)
        if (table.HoldsNumber(s.yColumn, s.first, s.end) &&
            std::find(yColumns.begin(), yColumns.end(), s.yColumn) == yColumns.end())
            yColumns.push_back(s.yColumn);
    if (yColumns.size() < 2) return {};  // the title of one column names its quantity ("Abs."), not a sample
    const int x = spectra.front().xColumn;
    const auto isNumber = [](std::string_view text) {
        double v = 0;
        return !text.empty() && ScanAsciiNumber(text, v) == text.size();
    };
    for (const std::string_view line : table.titleLines) {
        const std::vector<std::string_view> texts = CellTexts(line, table.style);
        // Words apart by blanks line up with the columns only where every column has one.
        if (table.style.separator == CellSeparator::kBlanks && texts.size() != static_cast<size_t>(table.width))
            continue;
        // A titles line names the x column by a word ("nm"), where a line of numbers or a
        // keyword line has a number or nothing there.
        if (static_cast<size_t>(x) >= texts.size() || texts[static_cast<size_t>(x)].empty() ||
            isNumber(texts[static_cast<size_t>(x)]))
            continue;
        const auto text = [&texts](int c) {
            if (c >= static_cast<int>(texts.size())) return QString();
            const std::string_view t = texts[static_cast<size_t>(c)];
            return cp932::Decode(t.data(), static_cast<qsizetype>(t.size()));
        };
        const QString head = text(x);
        std::vector<QString> titles(static_cast<size_t>(table.width));
        QString first;
        bool wordy = false, oneText = true, headAgain = false;
        for (const int y : yColumns) {
            const QString title = text(y);
            if (title.isEmpty()) continue;
            titles[static_cast<size_t>(y)] = title;
            if (first.isEmpty()) first = title;
            oneText = oneText && title == first;
            wordy = wordy || !isNumber(texts[static_cast<size_t>(y)]);
            headAgain = headAgain || title.compare(head, Qt::CaseInsensitive) == 0;
        }
        if (wordy && !oneText && !headAgain) return titles;
    }
    return {};
}

}  // namespace lq
