#pragma once
// Tables of spectra laid out as the writers of many programs lay them out, each made from the
// spectra it carries, so that a read of it can be checked point by point against them, and from
// what it leaves out, so that the status line can be checked too. A profile chooses the separator,
// the decimal sign, the lines before the table (titles, keyword lines, lines that start with digits,
// quoted titles, "+" rules, units and sample-name rows, a row of names of the columns), a writer's
// mark, separators at the ends of the rows, empty cells and missing-value words, quoted cells,
// thousands grouped in x and in counts, the text's encoding, x,y pairs of unequal lengths or of one
// grid titled per sample, a first column that counts the rows, columns filled in one row only, x
// printed coarser than its step, a value written a little early, a first row far from the rest,
// rows at or below 0, runs of separators of different lengths, scans one after another, a second
// table, the comment and "##" lines after the table and more spectra than slots. Shared by the
// tests and the benchmarks (no GoogleTest here).

#include <QByteArray>
#include <QRandomGenerator>
#include <QString>
#include <QStringEncoder>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/state.h"
#include "formats/reading/state.h"

namespace lqtest {

enum class TableSeparator : uint8_t { kComma, kCommaBlank, kSemicolon, kTab, kBlanks };
enum class WriterMark : uint8_t { kNone, kData, kXyData, kBeginEnd };
enum class RowEnd : uint8_t { kNone, kOwnSeparator, kOtherSeparator };

// Lines before the table, as bits.
enum TableHeader : uint32_t {
    kTitlesLine = 1,            // names the columns; over pairs the x title comes back
    kRepeatedTitles = 2,        // with kTitlesLine: every title the same ("nm,nm", "Abs,Abs,Abs")
    kKeywordLines = 4,          // "YLABEL;ABS", "ORIGIN;JASCO"
    kDigitLines = 8,            // lines that start with digits and are no rows of the table
    kQuotedTitle = 16,          // "\"Run 7\""
    kPlusRule = 32,             // "+++++"
    kUnitsRow = 64,             // "nm,,nm," over pairs, "nm,Abs,Abs" over one x column ("cm-1" in cm-1)
    kSampleNames = 128,         // "Sample A,,Sample B," over pairs
    kTrailingEmptyTitle = 256,  // with kTitlesLine over pairs: the last title left empty
};

// How the table's text is written.
enum class TextCoding : uint8_t { kCodePage932, kUtf8Mark, kUtf8MarkAboveRows, kUtf16Le, kUtf16Be };
// How a row of names of the columns starts: with an empty cell, "0" or a word (a titles line).
enum class NamesCorner : uint8_t { kEmpty, kZero, kWord };

struct TableProfile {
    TableSeparator separator = TableSeparator::kCommaBlank;
    bool decimalComma = false;  // with ";" and TAB only
    uint32_t headers = 0;
    WriterMark mark = WriterMark::kNone;
    RowEnd rowEnd = RowEnd::kNone;
    bool ragged = false;      // a row leaves out its empty cells at its end (always so with blanks)
    bool emptyCells = false;  // missing values among the y cells
    bool shortRows = false;   // rows after the first leave out their last y cells
    bool shortFirstRow = false;  // with two y columns or more: the first row leaves out its last y cell
    int yColumns = 1;         // y columns over one x column (pairs == 0)
    bool rampColumn = false;  // with two y columns or more: the second a steady ramp (raw counts)
    int pairs = 0;            // x,y column pairs
    bool unequalPairs = false;
    int scans = 1;            // scans one after another in each x column
    bool excitations = false;  // a row of excitation wavelengths above the rows names the y columns
    bool secondTable = false;
    bool trailer = false;            // the end line, a comment line per spectrum, "##" lines
    bool wavenumberKeyword = false;  // "XLABEL WAVENUMBER" before the table
    bool dialogWavenumbers = false;  // the read options say cm-1
    bool transmittanceKeyword = false;  // "FILETYPE %TRANSMITTANCE" before the table
    bool spectrumTypes = false;         // "##SPECTYPE" values 1 and 2 (else 1)
    bool blankLines = false;            // blank lines, empty or of blanks, among the rows
    // The dimensions below are off in the profiles of the tables an older reader read as they are.
    bool missingWords = false;   // empty cells written as missing-value words ("NaN", "--", "#N/A" ...),
                                 // in any style and in the first row too
    bool quoted = false;         // every cell in double quotes (not with blanks)
    bool groupedX = false;       // x of four whole digits or more written with its thousands grouped
    bool groupedCounts = false;  // with TAB or ";": the y columns whole counts, their thousands grouped
                                 // ("41,000", "41.000", "41 000")
    bool oneGrid = false;        // titled pairs of one length: every pair over the first one's x
    TextCoding coding = TextCoding::kCodePage932;
    bool perSampleTitles = false;  // with pairs and a titles line: "S1 Wavelength (nm),S1 Abs,..."
    int indexColumn = 0;           // a first column that counts the rows from 0 (1) or from 1 (2)
    int darkColumns = 0;           // columns filled in the first row only, after the first y column
    bool roundedX = false;         // x at a step of 0.2 or 0.5, printed in whole numbers
    bool earlyValue = false;       // one x written a little before the one above it
    bool farFirstRow = false;      // the first row's x far before the second's, the way x runs
    bool atOrBelowZero = false;    // x rising from below 0 (the anti-Stokes side, times before a pulse)
    NamesCorner namesCorner = NamesCorner::kEmpty;  // with excitations: how the names row starts
    bool paddedRows = false;  // one y column, runs of separators of different lengths in the rows

    std::string Describe() const {
        static const char* separators[] = {"\",\"", "\", \"", "\";\"", "TAB", "blanks"};
        static const char* marks[] = {"", " mark #DATA", " mark XYDATA", " marks Begin/End"};
        static const char* ends[] = {"", " own separator at row ends", " other separator at row ends"};
        std::string s = separators[static_cast<int>(separator)];
        auto add = [&s](const char* text, bool on = true) {
            if (on) s.append(" ").append(text);
        };
        auto count = [&s](int n, const char* what) {
            s.append(" ").append(std::to_string(n)).append(" ").append(what);
        };
        add("decimal commas", decimalComma);
        static const char* headerNames[] = {"titles", "repeated titles", "keyword lines", "digit lines",
                                            "quoted title", "\"+\" rule", "units row", "sample names",
                                            "trailing empty title"};
        for (size_t k = 0; k < std::size(headerNames); ++k) add(headerNames[k], (headers >> k) & 1);
        s += marks[static_cast<int>(mark)];
        s += ends[static_cast<int>(rowEnd)];
        add("ragged", ragged);
        add("empty cells", emptyCells);
        add("short rows", shortRows);
        add("short first row", shortFirstRow);
        if (pairs > 0)
            count(pairs, "pairs");
        else
            count(yColumns, "y columns");
        add("ramp", rampColumn);
        add("unequal", unequalPairs);
        if (scans > 1) count(scans, "scans");
        add("excitations", excitations);
        add("second table", secondTable);
        add("trailer", trailer);
        add("XLABEL WAVENUMBER", wavenumberKeyword);
        add("cm-1", dialogWavenumbers);
        add("FILETYPE %TRANSMITTANCE", transmittanceKeyword);
        add("SPECTYPE 1 and 2", spectrumTypes);
        add("blank lines", blankLines);
        static const char* codings[] = {"", " UTF-8 mark", " UTF-8 mark above the rows", " UTF-16 LE",
                                        " UTF-16 BE"};
        static const char* corners[] = {"", " names after 0", " names after a word"};
        add("missing-value words", missingWords);
        add("quoted", quoted);
        add("grouped x", groupedX);
        add("grouped counts", groupedCounts);
        add("one grid", oneGrid);
        s += codings[static_cast<int>(coding)];
        add("titled per sample", perSampleTitles);
        if (indexColumn > 0) s += indexColumn == 1 ? " rows counted from 0" : " rows counted from 1";
        if (darkColumns > 0) count(darkColumns, "columns of one number");
        add("rounded x", roundedX);
        add("a value early", earlyValue);
        add("far first row", farFirstRow);
        add("rows at or below 0", atOrBelowZero);
        if (excitations) s += corners[static_cast<int>(namesCorner)];
        add("padded rows", paddedRows);
        return s;
    }
};

// A spectrum a table was made from, as the reader is to give it.
struct MadeSpectrum {
    std::vector<std::pair<float, float>> points;  // x in nm, y, in rising x
    QString comment;
    bool titled = false;  // the comment is its column's title
    float slitIn = 0;
    QString response;
};

struct MadeTable {
    QByteArray bytes;
    bool wavenumbers = false;           // the read options say cm-1
    std::vector<MadeSpectrum> spectra;  // those the reader takes: the first `usableSlots`
    int64_t inTable = 0;                // every spectrum of the table
    QString status;                     // what the status line says after the read
};

namespace profiles {

// A value as the table writes it: fixed decimals, the table's decimal sign.
inline QByteArray Number(double v, int decimals, bool comma) {
    QByteArray t = QByteArray::number(v, 'f', decimals);
    if (comma) t.replace('.', ',');
    return t;
}

// The value the reader reads from a text of `Number`.
inline float ReadBack(const QByteArray& text) {
    QByteArray t = text;
    t.replace(',', '.');
    return static_cast<float>(t.toDouble());
}

// One x column: its scans' abscissae one after another, as written and as the reader is to place
// them.
struct XColumn {
    std::vector<QByteArray> x;
    std::vector<float> written;  // the value of each x as written
    std::vector<double> at;
    std::vector<size_t> scanStarts;
};

// How an x column is written besides its scans (all off: the scans alone).
struct XShape {
    bool rounded = false;        // a step of 0.2 or 0.5 printed in whole numbers: the points on the grid
    bool early = false;          // one x written a little before the one above it
    bool farFirst = false;       // the first x far before the second, the way x runs
    bool atOrBelowZero = false;  // rising from below 0
    char groupMark = 0;          // the mark grouping the thousands of x of four whole digits or more
};

// An x written with its thousands grouped by `mark` (the decimal sign "," where comma).
inline QByteArray Grouped(const QByteArray& text, char mark, bool comma) {
    const qsizetype point = text.indexOf(comma ? ',' : '.');
    const qsizetype end = point < 0 ? text.size() : point;
    const qsizetype digits = text.startsWith('-') ? 1 : 0;
    QByteArray out = text;
    for (qsizetype at = end - 3; at > digits; at -= 3) out.insert(at, mark);
    return out;
}

// Scans of `lengths` points each: every scan runs one way on a grid of its own, and each one after
// the first starts on the side its predecessor turns back to, two of its steps back at least, so
// that its second x does not pass its predecessor's last.
inline XColumn MakeX(QRandomGenerator& rng, const std::vector<int>& lengths, bool wavenumbers, bool comma,
                     const XShape& shape = {}) {
    static const double steps[] = {0.25, 0.5, 1, 2};
    XColumn c;
    double last = 0;
    int lastWay = 0;
    for (int n : lengths) {
        double step = steps[rng.bounded(4)];
        int way = rng.bounded(2) == 0 ? 1 : -1;
        // Scans after the first start up to about 80 below the last one's lowest x: many of them
        // start higher, so that x stays above 0.
        const double base = (wavenumbers ? 9000 : 300) + (lengths.size() > 4 ? 100.0 * static_cast<double>(lengths.size()) : 0);
        double start = base + rng.bounded(400);
        if (lastWay > 0) start = last - 1 - rng.bounded(60) - 2 * step;
        if (lastWay < 0) start = last + 1 + rng.bounded(60) + 2 * step;
        if (shape.rounded) {
            // Whole numbers from a whole start to a whole end, in runs of repeats.
            step = rng.bounded(2) == 0 ? 0.2 : 0.5;
            const int period = step == 0.2 ? 5 : 2;
            n = 1 + period * std::max(1, (n + period - 2) / period);
            start = std::floor(start);
        }
        if (shape.atOrBelowZero) {
            // Two to nine steps below 0, and three rows above it at least.
            const int below = 2 + static_cast<int>(rng.bounded(8));
            way = 1;
            start = -step * below;
            n = std::max(n, below + 4);
        }
        c.scanStarts.push_back(c.x.size());
        const size_t first = c.x.size();
        for (int i = 0; i < n; ++i) {
            const double v = start + way * step * i;
            const QByteArray text = shape.rounded ? QByteArray::number(std::round(v)) : Number(v, 2, comma);
            c.x.push_back(text);
            c.written.push_back(ReadBack(text));
            c.at.push_back(shape.rounded ? v : ReadBack(text));
        }
        if (shape.farFirst && first == 0 && n >= 3) {
            c.x[0] = Number(c.at[1] - way * step * (10 + rng.bounded(30)), 2, comma);
            c.at[0] = c.written[0] = ReadBack(c.x[0]);
        }
        if (shape.early && n >= 5) {
            const size_t i = first + 1 + rng.bounded(static_cast<uint32_t>(n - 2));
            c.x[i] = Number(c.at[i - 1] - way * 0.02, 2, comma);
            c.at[i] = c.written[i] = ReadBack(c.x[i]);
        }
        last = start + way * step * (n - 1);
        lastWay = way;
    }
    if (shape.groupMark != 0)
        for (QByteArray& text : c.x) text = Grouped(text, shape.groupMark, comma);
    return c;
}

// Ordinates that run neither way over their first three rows, so that no y column looks like x;
// or, given a ramp step, a steady ramp from `rampStart` (counts that rise row by row).
inline std::vector<QByteArray> MakeY(QRandomGenerator& rng, size_t n, bool comma, double rampStep = 0,
                                     double rampStart = 0) {
    std::vector<double> y(n);
    for (double& v : y) v = (rng.bounded(40000) - 5000) / 10000.0;
    if (n >= 3) y[1] = std::max(y[0], y[2]) + 0.1;
    if (rampStep != 0)
        for (size_t i = 0; i < n; ++i) y[i] = rampStart + rampStep * static_cast<double>(i);
    std::vector<QByteArray> out;
    for (const double v : y) out.push_back(Number(v, 4, comma));
    return out;
}

inline QByteArray SeparatorText(TableSeparator s, QRandomGenerator& rng) {
    switch (s) {
        case TableSeparator::kComma: return ",";
        case TableSeparator::kCommaBlank: return ", ";
        case TableSeparator::kSemicolon: return ";";
        case TableSeparator::kTab: return "\t";
        case TableSeparator::kBlanks: break;
    }
    return QByteArray(1 + rng.bounded(3), ' ');
}

inline QByteArray OtherSeparator(TableSeparator s) {
    switch (s) {
        case TableSeparator::kComma:
        case TableSeparator::kCommaBlank: return "\t";
        case TableSeparator::kSemicolon: return "\t";
        case TableSeparator::kTab: return ";";
        case TableSeparator::kBlanks: break;
    }
    return "\t";
}

// The cells joined as the profile writes a row: empty cells at its end left out when ragged, then
// the row's end.
inline QByteArray JoinRow(std::vector<QByteArray> cells, const TableProfile& p, QRandomGenerator& rng) {
    if (p.ragged || p.shortRows || p.shortFirstRow || p.separator == TableSeparator::kBlanks)
        while (!cells.empty() && cells.back().isEmpty()) cells.pop_back();
    QByteArray row;
    for (size_t c = 0; c < cells.size(); ++c) {
        if (c > 0) row += SeparatorText(p.separator, rng);
        row += cells[c];
    }
    if (p.rowEnd == RowEnd::kOwnSeparator) row += SeparatorText(p.separator, rng);
    if (p.rowEnd == RowEnd::kOtherSeparator) row += OtherSeparator(p.separator);
    return row;
}

}  // namespace profiles

// The status texts the reader writes, as the tables' truth.
inline QString RowsBeforeNote(int64_t rows, int64_t line) {
    return QStringLiteral("表の前の数値の行%1行（%2行目から）は読み込みませんでした").arg(rows).arg(line);
}
inline QString IndexColumnNote() {
    return QStringLiteral("1列目は行番号のため読み込みませんでした");
}
inline QString OneNumberColumnsNote(int64_t columns) {
    return QStringLiteral("値が1つだけの列%1個は読み込みませんでした").arg(columns);
}
inline QString BeyondLastRowNote(int64_t numbers) {
    return QStringLiteral("最後の行より右の列の値%1個は読み込みませんでした").arg(numbers);
}
inline QString AtOrBelowZeroNote(int64_t points, bool wavenumbers) {
    return QStringLiteral("横軸が0 %1以下の%2点は波長にならないため読み込みませんでした")
        .arg(wavenumbers ? QStringLiteral("cm-1") : QStringLiteral("nm"))
        .arg(points);
}
inline QString NewScansNote(int64_t turns) {
    return QStringLiteral("横軸が%1回戻るため、スキャンごとに分けて読み込みました").arg(turns);
}

inline QString DownColumnsNote() {
    return QStringLiteral("1行目と1列目のどちらも横軸になりうるため、1列目を横軸、1行目の数値を名前として、"
                          "列ごとのスペクトルとして読みました");
}

// Whether the values are an even grid above 0: three at least, each step of one sign, the largest
// at most 1.5 times the least, not a count from 0 or 1 by ones.
inline bool EvenGridAboveZero(const std::vector<float>& v) {
    if (v.size() < 3 || !(v.front() > 0) || !(v.back() > 0)) return false;
    if ((v[0] == 0 || v[0] == 1) && std::abs(static_cast<double>(v[1]) - v[0]) == 1) return false;
    double least = INFINITY, most = 0;
    int sign = 0;
    for (size_t i = 1; i < v.size(); ++i) {
        const double d = static_cast<double>(v[i]) - static_cast<double>(v[i - 1]);
        const int sg = d > 0 ? 1 : d < 0 ? -1 : 0;
        if (sg == 0 || (sign != 0 && sg != sign)) return false;
        sign = sg;
        least = std::min(least, std::abs(d));
        most = std::max(most, std::abs(d));
    }
    return most <= 1.5 * least;
}

inline QString XOnGridNote(int64_t moved) {
    return QStringLiteral("書かれた桁より細かい間隔の横軸の値%1個を等間隔の位置に置きました").arg(moved);
}

// The table of a profile, with the spectra it holds. `usableSlots` spectra are read at most.
inline MadeTable MakeTable(const TableProfile& p, uint32_t seed, int usableSlots = lq::kSlotCount) {
    using namespace profiles;
    QRandomGenerator rng(seed);
    MadeTable t;
    t.wavenumbers = p.wavenumberKeyword || p.dialogWavenumbers;
    const bool comma = p.decimalComma;
    const bool blanks = p.separator == TableSeparator::kBlanks;
    const bool quoted = p.quoted && !blanks;
    const bool unicode = p.coding != TextCoding::kCodePage932;
    const QByteArray eol = rng.bounded(5) == 0 ? "\n" : "\r\n";
    const int groups = p.pairs > 0 ? p.pairs : 1;
    const int ys = p.pairs > 0 ? 1 : p.yColumns;
    const bool titled = (p.headers & (kTitlesLine | kUnitsRow)) != 0 && (p.headers & kRepeatedTitles) == 0;
    const int dark = p.pairs == 0 && ys >= 2 && !blanks ? p.darkColumns : 0;

    // The x columns and their scans; pairs of one length share the first one's scans, and without
    // titles its abscissae too.
    std::vector<int> lengths;
    for (int s = 0; s < p.scans; ++s) lengths.push_back(3 + static_cast<int>(rng.bounded(6)));
    XShape shape{p.roundedX, p.earlyValue, p.farFirstRow, p.atOrBelowZero, 0};
    if (p.groupedX && !blanks) {
        const bool commaParts =
            p.separator == TableSeparator::kComma || p.separator == TableSeparator::kCommaBlank;
        shape.groupMark = commaParts ? ' ' : !comma ? ',' : rng.bounded(2) == 0 ? '.' : ' ';
    }
    std::vector<XColumn> xs;
    for (int g = 0; g < groups; ++g) {
        std::vector<int> own = lengths;
        if (p.unequalPairs)
            for (int& n : own) n = 3 + static_cast<int>(rng.bounded(6));
        if (g > 0 && !p.unequalPairs && (!titled || p.oneGrid))
            xs.push_back(xs[0]);
        else
            xs.push_back(MakeX(rng, own, t.wavenumbers, comma, shape));
    }
    // Rows written with blanks can leave out cells only at their end: longer pairs first.
    if (blanks)
        std::stable_sort(xs.begin(), xs.end(), [](const XColumn& a, const XColumn& b) { return a.x.size() > b.x.size(); });
    size_t rows = 0;
    for (const XColumn& c : xs) rows = std::max(rows, c.x.size());
    // y[g][k][row], empty where missing; the first row is whole, and every row keeps two numbers
    // (a line of fewer is no row), or one where a word writes each missing value.
    std::vector<std::vector<std::vector<QByteArray>>> y(static_cast<size_t>(groups));
    for (int g = 0; g < groups; ++g)
        for (int k = 0; k < ys; ++k) y[static_cast<size_t>(g)].push_back(MakeY(rng, xs[static_cast<size_t>(g)].x.size(), comma));
    // Counts from 0 to 200,000 in their place, written with their thousands grouped by the mark the
    // table's decimal sign leaves ("," beside ".", "." or a blank beside ",").
    char countMark = 0;
    if (p.groupedCounts) {
        countMark = !comma ? ',' : rng.bounded(2) == 0 ? '.' : ' ';
        for (auto& column : y)
            for (auto& v : column)
                for (QByteArray& text : v)
                    text = Grouped(QByteArray::number(std::llround((ReadBack(text) + 0.5) * 50000)),
                                   countMark, comma);
    }
    // The value a y cell as written holds.
    auto yValue = [countMark](const QByteArray& text) {
        if (countMark == 0) return ReadBack(text);
        QByteArray t = text;
        t.replace(countMark, QByteArray());
        return ReadBack(t);
    };
    // The ramp sits where the x columns of pairs would: on x's scale, its steps twelve to
    // forty-one times the largest of x's within a scan.
    if (p.rampColumn && p.pairs == 0 && ys >= 2) {
        const XColumn& c = xs[0];
        double xStep = 0;
        for (size_t i = 1; i < c.x.size(); ++i)
            if (std::find(c.scanStarts.begin(), c.scanStarts.end(), i) == c.scanStarts.end())
                xStep = std::max(xStep, static_cast<double>(std::abs(c.written[i] - c.written[i - 1])));
        y[0][1] = MakeY(rng, c.x.size(), comma, xStep * (12 + rng.bounded(30)), c.written[0] + 50);
    }
    if (p.emptyCells && (!blanks || p.missingWords)) {
        const int least = p.missingWords ? 1 : 2;
        // Every y column keeps two numbers (one alone is no spectrum).
        auto keeps = [](const std::vector<QByteArray>& v) {
            return std::count_if(v.begin(), v.end(), [](const QByteArray& b) { return !b.isEmpty(); }) > 2;
        };
        for (size_t r = p.missingWords ? 0 : 1; r < rows; ++r) {
            int numbers = 0;
            for (int g = 0; g < groups; ++g) numbers += r < xs[static_cast<size_t>(g)].x.size() ? 1 + ys : 0;
            for (auto& column : y)
                for (auto& v : column)
                    if (r < v.size() && numbers > least && rng.bounded(8) == 0 &&
                        (!p.missingWords || keeps(v))) {
                        v[r].clear();
                        --numbers;
                    }
        }
    }

    if (p.shortRows && p.pairs == 0) {
        for (size_t r = 1; r < rows; ++r) {
            if (rng.bounded(3) != 0) continue;
            for (size_t k = 1 + rng.bounded(static_cast<uint32_t>(ys)); k < static_cast<size_t>(ys); ++k) y[0][k][r].clear();
        }
    }
    // A first row that ends a cell before the rows under it.
    if (p.shortFirstRow && p.pairs == 0 && ys >= 2) y[0][static_cast<size_t>(ys) - 1][0].clear();
    // Over one x column, rows whose cells after x hold no empty cell before their last number only
    // end early: the table holds the columns its last row reaches. The cells after x are y column
    // 0, the columns of one number (written in the first row only), then y columns 1 ..; a
    // missing-value word is no end.
    auto cellOfY = [dark](int k) { return k == 0 ? 0 : dark + k; };
    int reachCells = ys + dark;
    if (p.pairs == 0 && rows > 0) {
        bool holes = false;
        for (size_t r = 0; r < rows && !holes; ++r) {
            std::vector<bool> written(static_cast<size_t>(ys + dark), r == 0);
            for (int k = 0; k < ys; ++k)
                written[static_cast<size_t>(cellOfY(k))] =
                    p.missingWords || !y[0][static_cast<size_t>(k)][r].isEmpty();
            int last = ys + dark;
            while (last > 0 && !written[static_cast<size_t>(last) - 1]) --last;
            for (int i = 0; i < last; ++i) holes = holes || !written[static_cast<size_t>(i)];
            reachCells = last;
        }
        if (holes) reachCells = ys + dark;
    }
    int reach = 0;
    while (reach < ys && cellOfY(reach) < reachCells) ++reach;
    // The numbers of each y column: one alone is no spectrum.
    auto numbersOf = [&](int g, int k) {
        const auto& v = y[static_cast<size_t>(g)][static_cast<size_t>(k)];
        return std::count_if(v.begin(), v.end(), [](const QByteArray& b) { return !b.isEmpty(); });
    };
    int64_t loneColumns = 0;
    int64_t beyondReach = 0;
    for (int d = 0; d < dark; ++d) ++(1 + d < reachCells ? loneColumns : beyondReach);
    for (int k = reach; k < ys; ++k) beyondReach += numbersOf(0, k);

    const int width = groups * (1 + ys);
    // The spectra: x column by x column, scan by scan, y column by y column; the y column (counted
    // over the groups) of each spectrum taken, and the y columns of the table (two numbers or more,
    // within the last row's reach), whether or not their points have a wavelength.
    std::vector<int> columnOf;
    std::set<int> yColumnsOfTable;
    QStringList excitationNames;
    for (int k = 0; k < ys; ++k) excitationNames << QString::fromLatin1(Number(200 + 5 * k, 3, comma));
    int64_t lowPoints = 0;
    for (int g = 0; g < groups; ++g) {
        const XColumn& c = xs[static_cast<size_t>(g)];
        for (size_t s = 0; s < c.scanStarts.size(); ++s) {
            const size_t from = c.scanStarts[s];
            const size_t to = s + 1 < c.scanStarts.size() ? c.scanStarts[s + 1] : c.x.size();
            for (int k = 0; k < reach; ++k) {
                if (numbersOf(g, k) == 1) {
                    if (s == 0) ++loneColumns;
                    continue;
                }
                if (numbersOf(g, k) >= 2) yColumnsOfTable.insert(g * ys + k);
                MadeSpectrum m;
                for (size_t r = from; r < to; ++r) {
                    const QByteArray& v = y[static_cast<size_t>(g)][static_cast<size_t>(k)][r];
                    if (v.isEmpty()) continue;
                    if (!(c.at[r] > 0)) {
                        ++lowPoints;
                        continue;
                    }
                    float x = static_cast<float>(c.at[r]);
                    if (t.wavenumbers) x = static_cast<float>(1e7 / static_cast<double>(x));
                    m.points.push_back({x, yValue(v)});
                }
                if (m.points.empty()) continue;
                std::sort(m.points.begin(), m.points.end());
                if (p.excitations) m.comment = excitationNames[k];
                ++t.inTable;
                if (static_cast<int>(t.spectra.size()) < usableSlots) {
                    t.spectra.push_back(std::move(m));
                    columnOf.push_back(g * ys + k);
                }
            }
        }
    }

    const QByteArray sep = blanks ? QByteArray(" ") : SeparatorText(p.separator, rng);
    // A cell as the profile writes it: in quotes where it quotes them.
    auto cell = [&](const QByteArray& text) { return quoted && !text.isEmpty() ? '"' + text + '"' : text; };
    // Titles over the columns: the first column counting the rows and the columns of one number
    // in their places.
    auto titles = [&](std::vector<QByteArray> cells, const QByteArray& index, const QByteArray& lone) {
        if (dark > 0)
            for (int d = 0; d < dark; ++d)
                cells.insert(cells.begin() + 2 + d, lone + (lone.isEmpty() ? "" : QByteArray::number(d + 1)));
        if (p.indexColumn > 0) cells.insert(cells.begin(), index);
        return cells;
    };
    auto line = [&](const std::vector<QByteArray>& cells) {
        QByteArray l;
        for (size_t c = 0; c < cells.size(); ++c) l += (c > 0 ? sep : QByteArray()) + cell(cells[c]);
        return l;
    };
    QList<QByteArray> lines;
    int64_t numbersLine = 0;  // the line of numbers that the table leaves out, or 0
    // Before the mark: lines a reader passes over.
    if (p.headers & kQuotedTitle) lines << "\"Run 7\"";
    if (p.headers & kPlusRule) lines << "++++++++++++++++++++++++++++++";
    if (p.headers & kKeywordLines) lines << "ORIGIN;JASCO" << "YLABEL ABS";
    if (p.wavenumberKeyword) lines << "XLABEL WAVENUMBER";
    if (p.transmittanceKeyword) lines << "FILETYPE %TRANSMITTANCE";
    if (p.headers & kDigitLines) {
        static const char* plain[] = {"100 dark measurements taken", "12/03/09", "7SOLVO.ASC", "  -1",
                                      "3", "2020-12-14 10:31:05", "1.0"};
        lines << plain[rng.bounded(7)];
        // Lines of numbers, written with blanks: before a mark two of them, a run of rows that
        // only the mark keeps out of the table; else one, which the table leaves out and says:
        // rows of another style keep it out, and rows of blanks by the way it is written (whole
        // numbers, a date) and its x stands apart from theirs.
        static const std::pair<const char*, int> numbers[] = {{"1 2", 2}, {"2020 12 14", 3}, {"1 2 3 4 5", 5}};
        if (p.mark != WriterMark::kNone) {
            lines << "2.00 2.00" << "192.000000 1.000000";
        } else {
            const auto& n = numbers[rng.bounded(3)];
            lines << n.first;
            numbersLine = lines.size();
        }
    }
    if (p.mark == WriterMark::kData) lines << "#DATA";
    if (p.mark == WriterMark::kXyData) lines << "XYDATA";
    if (p.mark == WriterMark::kBeginEnd) lines << ">>>>>Begin Spectral Data<<<<<";
    // Just above the rows: lines that name the columns.
    const QByteArray xTitle = unicode ? QByteArray("波長") : QByteArray("Wavelength");
    // Titles over the columns; per sample ("S1 Wavelength (nm),S1 Abs,...") where the profile
    // titles them so.
    auto overColumns = [&](const QByteArray& x, const QByteArray& y, bool perSample = false) {
        std::vector<QByteArray> cells;
        for (int g = 0; g < groups; ++g) {
            cells.push_back(perSample ? "S" + QByteArray::number(g + 1) + " " + x +
                                            (t.wavenumbers ? " (cm-1)" : " (nm)")
                                      : x);
            for (int k = 0; k < ys; ++k)
                cells.push_back(perSample     ? "S" + QByteArray::number(g + 1) + " Abs"
                                : p.pairs > 0 ? y
                                              : y + QByteArray::number(k + 1));
        }
        return cells;
    };
    QList<QByteArray> naming;  // the lines that name the columns, in an order of the writer's
    // The names each of these lines gives the y columns (counted over the groups), none where it
    // names no sample: one name for each y column, written over it and apart from the others.
    std::vector<QStringList> namesOf;
    auto names = [&](const char* stem) {
        QStringList n;
        for (int k = 0; k < ys; ++k) n << QString::fromLatin1(stem) + QString::number(k + 1);
        return n;
    };
    auto perSample = [&] {
        QStringList n;
        for (int g = 0; g < groups; ++g) n << QStringLiteral("S%1 Abs").arg(g + 1);
        return n;
    };
    if (p.headers & kSampleNames) {
        std::vector<QByteArray> cells;
        for (int g = 0; g < groups; ++g) {
            cells.push_back(p.pairs > 0 ? "Sample" + QByteArray(1, char('A' + g)) : QByteArray());
            for (int k = 0; k < ys; ++k) cells.push_back(p.pairs > 0 ? QByteArray() : "Sample" + QByteArray::number(k + 1));
        }
        cells = titles(cells, QByteArray(), QByteArray());
        if (blanks)
            cells.erase(std::remove(cells.begin(), cells.end(), QByteArray()), cells.end());
        naming << line(cells);
        // Over pairs they stand over the x columns; over one x column they leave its title empty, and
        // a line that names no x column names no other.
        namesOf.push_back({});
    }
    if (p.headers & kTitlesLine) {
        std::vector<QByteArray> cells =
            p.headers & kRepeatedTitles
                ? std::vector<QByteArray>(static_cast<size_t>(width), "Abs")
                : overColumns(xTitle, blanks ? "Abs" : "Sample ", p.perSampleTitles && p.pairs > 0);
        if (p.pairs > 0 && (p.headers & kTrailingEmptyTitle) && !blanks) cells.back().clear();
        naming << line(titles(cells, "No.", "Dark "));
        // Over pairs every y title is the same, but where each names its sample.
        const bool named = (p.pairs == 0 || p.perSampleTitles) && !(p.headers & kRepeatedTitles);
        QStringList given =
            named ? p.pairs > 0 ? perSample() : names(blanks ? "Abs" : "Sample ") : QStringList();
        if (p.pairs > 0 && (p.headers & kTrailingEmptyTitle) && !blanks && !given.isEmpty())
            given.back().clear();
        // One title left names nothing.
        if (given.size() - given.count(QString()) < 2) given.clear();
        namesOf.push_back(given);
    }
    if (p.headers & kUnitsRow) {
        // The x unit of the table: a units row writes the unit the rows are in.
        std::vector<QByteArray> cells = overColumns(
            t.wavenumbers ? "cm-1" : "nm", p.pairs > 0 && !blanks ? QByteArray() : QByteArray("Abs"));
        if (p.pairs == 0)
            for (QByteArray& c : cells) c = c.startsWith("Abs") ? "Abs" : c;
        naming << line(titles(cells, "No.", "counts"));
        namesOf.push_back({});
    }
    for (qsizetype k = naming.size(); k > 1; --k) {
        const auto j = static_cast<qsizetype>(rng.bounded(k));
        naming.swapItemsAt(k - 1, j);
        std::swap(namesOf[static_cast<size_t>(k - 1)], namesOf[static_cast<size_t>(j)]);
    }
    lines << naming;
    // The line nearest the rows that names samples names the spectra, where there are two y columns
    // or more and no row of excitations does; two of the table's y columns at least by names of their
    // own (one name alone names a quantity).
    if (!p.excitations && yColumnsOfTable.size() >= 2) {
        for (auto n = namesOf.rbegin(); n != namesOf.rend(); ++n) {
            QStringList held;
            for (const int c : yColumnsOfTable)
                if (!n->isEmpty() && !n->at(c).isEmpty()) held << n->at(c);
            held.removeDuplicates();
            if (held.size() < 2) continue;
            for (size_t e = 0; e < t.spectra.size(); ++e) {
                t.spectra[e].comment = n->at(columnOf[e]);
                t.spectra[e].titled = true;
            }
            break;
        }
    }
    if (p.excitations) {
        std::vector<QByteArray> cells{blanks ? QByteArray(" ") : QByteArray()};
        if (p.namesCorner == NamesCorner::kZero) cells[0] = "0";
        for (const QString& n : excitationNames) cells.push_back(n.toLatin1());
        if (p.namesCorner == NamesCorner::kWord) {
            cells[0] = "Ex";
            lines << line(cells);
        } else {
            for (QByteArray& c : cells) c = cell(c);
            lines << JoinRow(cells, p, rng);
        }
    }
    // The rows.
    const int64_t firstRowLine = lines.size();
    for (size_t r = 0; r < rows; ++r) {
        std::vector<QByteArray> cells;
        for (int g = 0; g < groups; ++g) {
            const XColumn& c = xs[static_cast<size_t>(g)];
            const bool here = r < c.x.size();
            cells.push_back(here ? c.x[r] : QByteArray());
            for (int k = 0; k < ys; ++k) {
                QByteArray v = here ? y[static_cast<size_t>(g)][static_cast<size_t>(k)][r] : QByteArray();
                if (here && v.isEmpty() && p.missingWords) {
                    static const char* words[] = {"NaN",  "nan", "-nan", "--",  "-",
                                                  "#N/A", "N/A", "n/a",  "Inf", "-Inf"};
                    v = words[rng.bounded(10)];
                }
                cells.push_back(v);
            }
        }
        for (int d = 0; d < dark; ++d)
            cells.insert(cells.begin() + 2 + d, r == 0 ? Number(5 + d, 1, comma) : QByteArray());
        if (p.indexColumn > 0)
            cells.insert(cells.begin(),
                         QByteArray::number(static_cast<qint64>(r) + (p.indexColumn == 1 ? 0 : 1)));
        if (quoted)
            for (QByteArray& c : cells) c = cell(c);
        if (p.blankLines && r > 0 && rng.bounded(4) == 0) lines << QByteArray(static_cast<int>(rng.bounded(3)), ' ');
        QByteArray row = JoinRow(cells, p, rng);
        if (p.paddedRows && !blanks) {
            // Runs of separators of one to three between the two cells, of two lengths at least.
            const int extra = r == 0 ? 0 : r == 1 ? 1 : static_cast<int>(rng.bounded(3));
            row.insert(row.indexOf(sep) + sep.size(), sep.repeated(extra));
        }
        lines << row;
    }
    if (p.mark == WriterMark::kBeginEnd) lines << ">>>>>End Spectral Data<<<<<";
    // The end line, a comment line for each spectrum, and "##" lines.
    auto commentOf = [unicode](int64_t k) {
        return unicode ? QStringLiteral("スペクトル%1のコメント").arg(k)
                       : QStringLiteral("comment of spectrum %1").arg(k);
    };
    if (p.trailer) {
        std::vector<QByteArray> zeros(static_cast<size_t>(width + dark + (p.indexColumn > 0 ? 1 : 0)), "0");
        lines << (p.separator == TableSeparator::kCommaBlank && width == 2 && !quoted && dark == 0 &&
                          p.indexColumn == 0
                      ? QByteArray("0.0,  0.0")
                      : line(zeros));
        for (int64_t k = 0; k < t.inTable; ++k) lines << commentOf(k + 1).toUtf8();
        // The "##" lines as the program's own writer writes them: a number item " .5 ," with a
        // blank before and after it, a text item followed by ","; with decimal commas the items are
        // apart by blanks.
        auto item = [&](double v) {
            QByteArray n = Number(v, 1, comma);
            if (!comma && n.startsWith('0')) n.remove(0, 1);
            return comma ? n + ' ' : ' ' + n + " ,";
        };
        QByteArray parameters[7] = {"##SLITIN= ", "##SLITOUT= ", "##RESP= ", "##SCAN= ", "##SENSE= ", "##DATE= ",
                                    "##SPECTYPE= "};
        for (int64_t k = 0; k < t.inTable; ++k) {
            const QByteArray text = comma ? QByteArray(" ") : QByteArray(",");
            parameters[0] += item(0.5 * static_cast<double>(k + 1));
            parameters[1] += item(1 + static_cast<double>(rng.bounded(8)));
            parameters[2] += "R" + QByteArray::number(k + 1) + text;
            parameters[3] += (rng.bounded(2) ? "FAST" : "SLOW") + text;
            parameters[4] += (rng.bounded(2) ? "HIGH" : "LOW") + text;
            parameters[5] += item(36892.5 + static_cast<double>(rng.bounded(4000)));
            parameters[6] += item(p.spectrumTypes ? 1 + static_cast<double>(rng.bounded(2)) : 1);
        }
        for (const QByteArray& l : parameters) lines << l;
        for (size_t k = 0; k < t.spectra.size(); ++k) {
            t.spectra[k].comment = commentOf(static_cast<int64_t>(k) + 1);
            t.spectra[k].titled = false;
            t.spectra[k].slitIn = ReadBack(Number(0.5 * static_cast<double>(k + 1), 1, comma));
            t.spectra[k].response = QStringLiteral("R%1").arg(k + 1);
        }
    }
    // What the reader leaves out, said in its order.
    QStringList notes;
    if (numbersLine > 0) notes << RowsBeforeNote(1, numbersLine);
    if (p.indexColumn > 0) notes << IndexColumnNote();
    if (loneColumns > 0) notes << OneNumberColumnsNote(loneColumns);
    if (beyondReach > 0) notes << BeyondLastRowNote(beyondReach);
    if (lowPoints > 0) notes << AtOrBelowZeroNote(lowPoints, t.wavenumbers);
    // x printed coarser than its step, placed on its grid: each x column's x placed otherwise than
    // written.
    int64_t moved = 0;
    for (const XColumn& c : xs)
        for (size_t i = 0; i < c.x.size(); ++i) moved += static_cast<float>(c.at[i]) != c.written[i] ? 1 : 0;
    // Three excitations or more (an even grid) over x that is an even grid as well, under an empty
    // or "0" corner, in a table of no other roles: read down the columns, and said.
    if (p.excitations && p.namesCorner != NamesCorner::kWord && p.pairs == 0 && p.indexColumn == 0 &&
        ys >= 3 && p.scans <= 1 && dark == 0 && moved == 0 && loneColumns == 0 && beyondReach == 0 &&
        EvenGridAboveZero(xs[0].written))
        notes << DownColumnsNote();
    if (p.scans > 1) notes << NewScansNote(static_cast<int64_t>(groups) * (p.scans - 1));
    if (moved > 0) notes << XOnGridNote(moved);
    if (t.inTable > static_cast<int64_t>(t.spectra.size()))
        notes << QStringLiteral(
                     "%1番目から後のスペクトル%2個は、一度に読める%3個を超えるため読み込みませんでした")
                     .arg(t.spectra.size() + 1)
                     .arg(t.inTable - static_cast<int64_t>(t.spectra.size()))
                     .arg(t.spectra.size());
    // A second table: blank lines, a title and rows of another count.
    if (p.secondTable) {
        lines << "" << "" << "Photon units";
        if (p.mark == WriterMark::kBeginEnd) lines << ">>>>>Begin Spectral Data<<<<<";
        notes << QStringLiteral("%1行目からの表は読み込みませんでした").arg(lines.size() + 1);
        for (int r = 0; r < 3; ++r) lines << line({Number(500 + r, 1, comma), Number(r + 0.25, 2, comma), "7"});
        if (p.mark == WriterMark::kBeginEnd) lines << ">>>>>End Spectral Data<<<<<";
    }
    t.status = notes.join(QStringLiteral("。"));
    if (p.coding == TextCoding::kUtf8MarkAboveRows && firstRowLine < lines.size())
        lines[firstRowLine].prepend("\xEF\xBB\xBF");
    for (const QByteArray& l : lines) t.bytes += l + eol;
    if (p.coding == TextCoding::kUtf8Mark) t.bytes.prepend("\xEF\xBB\xBF");
    if (p.coding == TextCoding::kUtf16Le || p.coding == TextCoding::kUtf16Be) {
        QStringEncoder encode(
            p.coding == TextCoding::kUtf16Le ? QStringEncoder::Utf16LE : QStringEncoder::Utf16BE,
            QStringEncoder::Flag::WriteBom);
        t.bytes = encode(QString::fromUtf8(t.bytes));
    }
    return t;
}

// A profile drawn at random, every combination the reader is to read as made.
inline TableProfile RandomProfile(QRandomGenerator& rng) {
    TableProfile p;
    p.separator = static_cast<TableSeparator>(rng.bounded(5));
    const bool delimited = p.separator != TableSeparator::kBlanks;
    p.decimalComma = (p.separator == TableSeparator::kSemicolon || p.separator == TableSeparator::kTab) && rng.bounded(2);
    for (uint32_t bit = 1; bit <= kTrailingEmptyTitle; bit <<= 1)
        if (rng.bounded(4) == 0) p.headers |= bit;
    p.mark = static_cast<WriterMark>(rng.bounded(3) == 0 ? 1 + rng.bounded(3) : 0);
    p.rowEnd = static_cast<RowEnd>(rng.bounded(5) < 3 ? 0 : 1 + rng.bounded(2));
    p.ragged = delimited && rng.bounded(3) == 0;
    p.emptyCells = delimited && rng.bounded(3) == 0;
    const int many = rng.bounded(12);
    if (rng.bounded(3) == 0) {
        p.pairs = 2 + static_cast<int>(rng.bounded(3));
        p.unequalPairs = rng.bounded(2);
    } else {
        p.yColumns = many == 0 ? 26 + static_cast<int>(rng.bounded(20)) : 1 + static_cast<int>(rng.bounded(4));
        // A row of excitations names two columns at least: one number alone is no row.
        p.excitations = p.yColumns >= 2 && rng.bounded(5) == 0;
        p.rampColumn = p.yColumns >= 2 && rng.bounded(4) == 0;
    }
    p.scans = rng.bounded(3) == 0 ? 2 + static_cast<int>(rng.bounded(many == 1 ? 12 : 3)) : 1;
    // Pairs that turn back are found by their titles.
    if (p.pairs > 0 && (p.scans > 1 || rng.bounded(2)) && !(p.headers & kUnitsRow)) p.headers |= kTitlesLine;
    if (p.pairs > 0) p.headers &= ~kRepeatedTitles;
    p.secondTable = rng.bounded(5) == 0;
    p.trailer = rng.bounded(5) < 2;
    p.wavenumberKeyword = rng.bounded(7) == 0;
    p.dialogWavenumbers = rng.bounded(7) == 0;
    p.blankLines = rng.bounded(6) == 0;
    // Cells, encodings and columns of other writers.
    p.missingWords = rng.bounded(6) == 0;
    if (p.missingWords) p.emptyCells = true;
    p.quoted = delimited && rng.bounded(8) == 0;
    p.groupedX = rng.bounded(6) == 0;
    if (rng.bounded(6) == 0) p.coding = static_cast<TextCoding>(1 + rng.bounded(4));
    p.perSampleTitles = p.pairs > 0 && delimited && rng.bounded(3) == 0;
    if (p.perSampleTitles) p.headers |= kTitlesLine;
    const bool oneScan = p.scans == 1;
    p.roundedX = oneScan && rng.bounded(8) == 0;
    p.earlyValue = oneScan && !p.roundedX && rng.bounded(10) == 0;
    // Counts grouped beside x that shows the decimal sign (x in whole numbers leaves it to each
    // column, which a column of counts over 1,000 cannot tell).
    p.groupedCounts = (p.separator == TableSeparator::kSemicolon || p.separator == TableSeparator::kTab) &&
                      !p.roundedX && rng.bounded(6) == 0;
    // Pairs whose x turns back for a value, or repeats, are found by their titles.
    if (p.pairs > 0 && (p.earlyValue || p.roundedX) && !(p.headers & kUnitsRow)) p.headers |= kTitlesLine;
    p.farFirstRow = oneScan && p.pairs == 0 && !p.roundedX && !p.earlyValue && rng.bounded(10) == 0;
    p.atOrBelowZero =
        oneScan && p.pairs == 0 && !p.roundedX && !p.earlyValue && !p.farFirstRow && rng.bounded(10) == 0;
    // A first column that counts the rows stands beside x columns on a grid.
    if (!p.excitations && !p.roundedX && !p.earlyValue && !p.farFirstRow && !p.atOrBelowZero &&
        rng.bounded(8) == 0)
        p.indexColumn = 1 + static_cast<int>(rng.bounded(2));
    if (p.pairs == 0 && p.yColumns >= 2 && delimited && !p.excitations && rng.bounded(8) == 0)
        p.darkColumns = 1 + static_cast<int>(rng.bounded(2));
    if (p.excitations) p.namesCorner = static_cast<NamesCorner>(rng.bounded(3));
    p.paddedRows = delimited && p.pairs == 0 && p.yColumns == 1 && !p.emptyCells && !p.quoted && !p.ragged &&
                   p.rowEnd == RowEnd::kNone && p.indexColumn == 0 && rng.bounded(8) == 0;
    p.oneGrid =
        p.pairs > 0 && !p.unequalPairs && (p.headers & (kTitlesLine | kUnitsRow)) != 0 && rng.bounded(2) == 0;
    // Not beside empty cells or columns of one number: a first row that ends a cell early may write
    // as many values as each row under it, whose values then stand side by side. Nor under a row
    // of names written with blanks, which only its one number fewer than the row under it tells
    // from a row, nor far from the rows under it: a line of numbers above it is then told from a
    // row by nothing.
    p.shortFirstRow = p.pairs == 0 && p.yColumns >= 2 && !p.emptyCells && p.darkColumns == 0 &&
                      (delimited || !p.excitations) && !p.farFirstRow && rng.bounded(8) == 0;
    return p;
}

// A profile of the tables an older reader already read as they are: one x column and y columns,
// "," or TAB or blanks between the cells, "." as the decimal sign, rows after the first that end
// early, a y column that is a steady ramp, titles or keyword lines before the rows, the end line, comments and "##" lines after them, and the unit and the kind of every
// option (the caller gives the kind).
inline TableProfile RandomPlainProfile(QRandomGenerator& rng) {
    static const TableSeparator separators[] = {TableSeparator::kComma, TableSeparator::kCommaBlank,
                                                TableSeparator::kTab, TableSeparator::kBlanks};
    TableProfile p;
    p.separator = separators[rng.bounded(4)];
    if (rng.bounded(3) == 0) p.headers |= kTitlesLine;
    if (rng.bounded(3) == 0) p.headers |= kKeywordLines;
    if (rng.bounded(4) == 0) p.mark = WriterMark::kXyData;
    p.rowEnd = rng.bounded(3) == 0 ? RowEnd::kOwnSeparator : RowEnd::kNone;
    // A TAB after the last cell, where "," parts the cells and no blank follows it, is the kind of
    // row that reader read wrong.
    if ((p.separator == TableSeparator::kCommaBlank || p.separator == TableSeparator::kBlanks) && rng.bounded(4) == 0)
        p.rowEnd = RowEnd::kOtherSeparator;
    p.yColumns = rng.bounded(10) == 0 ? 26 + static_cast<int>(rng.bounded(10)) : 1 + static_cast<int>(rng.bounded(4));
    p.shortRows = p.yColumns >= 2 && rng.bounded(3) == 0;
    p.rampColumn = p.yColumns >= 2 && rng.bounded(4) == 0;
    p.trailer = rng.bounded(2);
    p.spectrumTypes = true;
    p.wavenumberKeyword = rng.bounded(6) == 0;
    p.dialogWavenumbers = rng.bounded(3) == 0;
    p.transmittanceKeyword = rng.bounded(6) == 0;
    p.blankLines = rng.bounded(4) == 0;
    return p;
}

// Where the multi-spectrum buffer differs from the spectra the table was made from; empty when it
// holds exactly them (and their comments, and the slits and responses of a trailer).
inline std::string DifferenceFromBuffer(const MadeTable& t) {
    auto at = [](const char* what, size_t i) { return std::string(what) + " " + std::to_string(i) + ": "; };
    if (lq::MultiReadCount != static_cast<int32_t>(t.spectra.size()) || lq::MultiReadSpectra.size() != t.spectra.size())
        return "spectra: read " + std::to_string(lq::MultiReadCount) + ", made " + std::to_string(t.spectra.size());
    for (size_t e = 0; e < t.spectra.size(); ++e) {
        const lq::SpectrumRecord& s = lq::MultiReadSpectra[e];
        const MadeSpectrum& m = t.spectra[e];
        if (s.PointCount != static_cast<int32_t>(m.points.size()) || s.Points.size() != m.points.size())
            return at("spectrum", e) + "points read " + std::to_string(s.PointCount) + ", made " +
                   std::to_string(m.points.size());
        for (size_t i = 0; i < m.points.size(); ++i) {
            const lq::SpectrumPoint& q = s.Points[i];
            if (q.X != m.points[i].first || q.Y != m.points[i].second || q.Z != q.Y)
                return at("spectrum", e) + at("point", i) + "read (" + std::to_string(q.X) + ", " +
                       std::to_string(q.Y) + "), made (" + std::to_string(m.points[i].first) + ", " +
                       std::to_string(m.points[i].second) + ")";
        }
        if (s.Comment != m.comment)
            return at("spectrum", e) + "comment \"" + s.Comment.toStdString() + "\", made \"" + m.comment.toStdString() + "\"";
        if (s.SlitIn != m.slitIn || s.Response != m.response)
            return at("spectrum", e) + "slit or response \"" + s.Response.toStdString() + "\"";
        if (s.WavenumberSource != (t.wavenumbers ? 1 : 0)) return at("spectrum", e) + "wavenumber source";
    }
    return {};
}

}  // namespace lqtest
