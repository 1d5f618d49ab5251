#pragma once
// Tables of spectra laid out as the writers of many programs lay them out, each made from the
// spectra it carries, so that a read of it can be checked point by point against them. A profile
// chooses the separator, the decimal sign, the lines before the table (titles, keyword lines, lines
// that start with digits, quoted titles, "+" rules, units and sample-name rows, a row of excitation
// wavelengths), a writer's mark, separators at the ends of the rows, empty cells, x,y pairs of
// unequal lengths, scans one after another, a second table, the comment and "##" lines after the
// table and more spectra than slots. Shared by the tests and the benchmarks (no GoogleTest here).

#include <QByteArray>
#include <QRandomGenerator>
#include <QString>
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
    kTitlesLine = 1,        // names the columns; over pairs the x title comes back
    kRepeatedTitles = 2,    // with kTitlesLine: every title the same ("nm,nm", "Abs,Abs,Abs")
    kKeywordLines = 4,      // "YLABEL;ABS", "ORIGIN;JASCO"
    kDigitLines = 8,        // lines that start with digits and are no rows of the table
    kQuotedTitle = 16,      // "\"Run 7\""
    kPlusRule = 32,         // "+++++"
    kUnitsRow = 64,         // "nm,,nm," over pairs, "nm,Abs,Abs" over one x column
    kSampleNames = 128,     // "Sample A,,Sample B," over pairs
    kTrailingEmptyTitle = 256,  // with kTitlesLine over pairs: the last title left empty
};

struct TableProfile {
    TableSeparator separator = TableSeparator::kCommaBlank;
    bool decimalComma = false;  // with ";" and TAB only
    uint32_t headers = 0;
    WriterMark mark = WriterMark::kNone;
    RowEnd rowEnd = RowEnd::kNone;
    bool ragged = false;      // a row leaves out its empty cells at its end (always so with blanks)
    bool emptyCells = false;  // missing values among the y cells
    bool shortRows = false;   // rows after the first leave out their last y cells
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

// One x column: its scans' abscissae (as written) one after another.
struct XColumn {
    std::vector<QByteArray> x;
    std::vector<size_t> scanStarts;
};

// Scans of `lengths` points each: every scan runs one way on a grid of its own, and each one after
// the first starts on the side its predecessor turns back to.
inline XColumn MakeX(QRandomGenerator& rng, const std::vector<int>& lengths, bool wavenumbers, bool comma) {
    static const double steps[] = {0.25, 0.5, 1, 2};
    XColumn c;
    double last = 0;
    int lastWay = 0;
    for (const int n : lengths) {
        const double step = steps[rng.bounded(4)];
        const int way = rng.bounded(2) == 0 ? 1 : -1;
        double start = (wavenumbers ? 9000 : 300) + rng.bounded(400);
        if (lastWay > 0) start = last - 1 - rng.bounded(60);
        if (lastWay < 0) start = last + 1 + rng.bounded(60);
        c.scanStarts.push_back(c.x.size());
        for (int i = 0; i < n; ++i) c.x.push_back(Number(start + way * step * i, 2, comma));
        last = start + way * step * (n - 1);
        lastWay = way;
    }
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
    if (p.ragged || p.shortRows || p.separator == TableSeparator::kBlanks)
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

// The table of a profile, with the spectra it holds. `usableSlots` spectra are read at most.
inline MadeTable MakeTable(const TableProfile& p, uint32_t seed, int usableSlots = lq::kSlotCount) {
    using namespace profiles;
    QRandomGenerator rng(seed);
    MadeTable t;
    t.wavenumbers = p.wavenumberKeyword || p.dialogWavenumbers;
    const bool comma = p.decimalComma;
    const bool blanks = p.separator == TableSeparator::kBlanks;
    const QByteArray eol = rng.bounded(5) == 0 ? "\n" : "\r\n";
    const int groups = p.pairs > 0 ? p.pairs : 1;
    const int ys = p.pairs > 0 ? 1 : p.yColumns;
    const bool titled = (p.headers & (kTitlesLine | kUnitsRow)) != 0 && (p.headers & kRepeatedTitles) == 0;

    // The x columns and their scans; pairs of one length share the first one's scans, and without
    // titles its abscissae too.
    std::vector<int> lengths;
    for (int s = 0; s < p.scans; ++s) lengths.push_back(3 + static_cast<int>(rng.bounded(6)));
    std::vector<XColumn> xs;
    for (int g = 0; g < groups; ++g) {
        std::vector<int> own = lengths;
        if (p.unequalPairs)
            for (int& n : own) n = 3 + static_cast<int>(rng.bounded(6));
        if (g > 0 && !p.unequalPairs && !titled)
            xs.push_back(xs[0]);
        else
            xs.push_back(MakeX(rng, own, t.wavenumbers, comma));
    }
    // Rows written with blanks can leave out cells only at their end: longer pairs first.
    if (blanks)
        std::stable_sort(xs.begin(), xs.end(), [](const XColumn& a, const XColumn& b) { return a.x.size() > b.x.size(); });
    size_t rows = 0;
    for (const XColumn& c : xs) rows = std::max(rows, c.x.size());
    // y[g][k][row], empty where missing; the first row is whole, and every row keeps two numbers
    // (a line of fewer is no row).
    std::vector<std::vector<std::vector<QByteArray>>> y(static_cast<size_t>(groups));
    for (int g = 0; g < groups; ++g)
        for (int k = 0; k < ys; ++k) y[static_cast<size_t>(g)].push_back(MakeY(rng, xs[static_cast<size_t>(g)].x.size(), comma));
    // The ramp sits where the x columns of pairs would: on x's scale, its steps twelve to
    // forty-one times the largest of x's within a scan.
    if (p.rampColumn && p.pairs == 0 && ys >= 2) {
        const XColumn& c = xs[0];
        double xStep = 0;
        for (size_t i = 1; i < c.x.size(); ++i)
            if (std::find(c.scanStarts.begin(), c.scanStarts.end(), i) == c.scanStarts.end())
                xStep = std::max(xStep, static_cast<double>(std::abs(ReadBack(c.x[i]) - ReadBack(c.x[i - 1]))));
        y[0][1] = MakeY(rng, c.x.size(), comma, xStep * (12 + rng.bounded(30)), ReadBack(c.x[0]) + 50);
    }
    if (p.emptyCells && !blanks) {
        for (size_t r = 1; r < rows; ++r) {
            int numbers = 0;
            for (int g = 0; g < groups; ++g) numbers += r < xs[static_cast<size_t>(g)].x.size() ? 1 + ys : 0;
            for (auto& column : y)
                for (auto& v : column)
                    if (r < v.size() && numbers > 2 && rng.bounded(8) == 0) {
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
    // Over one x column, rows whose y cells hold no empty cell before their last number only end
    // early: the table holds the y columns its last row reaches.
    int reach = ys;
    if (p.pairs == 0 && rows > 0) {
        bool holes = false;
        for (size_t r = 0; r < rows && !holes; ++r) {
            int last = ys;
            while (last > 0 && y[0][static_cast<size_t>(last) - 1][r].isEmpty()) --last;
            for (int k = 0; k < last; ++k) holes = holes || y[0][static_cast<size_t>(k)][r].isEmpty();
            reach = last;
        }
        if (holes) reach = ys;
    }

    const int width = groups * (1 + ys);
    // The spectra: x column by x column, scan by scan, y column by y column; the y column (counted
    // over the groups) of each spectrum taken, and the y columns that hold a spectrum.
    std::vector<int> columnOf;
    std::set<int> yColumnsHeld;
    QStringList excitationNames;
    for (int k = 0; k < ys; ++k) excitationNames << QString::fromLatin1(Number(200 + 5 * k, 3, comma));
    for (int g = 0; g < groups; ++g) {
        const XColumn& c = xs[static_cast<size_t>(g)];
        for (size_t s = 0; s < c.scanStarts.size(); ++s) {
            const size_t from = c.scanStarts[s];
            const size_t to = s + 1 < c.scanStarts.size() ? c.scanStarts[s + 1] : c.x.size();
            for (int k = 0; k < reach; ++k) {
                MadeSpectrum m;
                for (size_t r = from; r < to; ++r) {
                    const QByteArray& v = y[static_cast<size_t>(g)][static_cast<size_t>(k)][r];
                    if (v.isEmpty()) continue;
                    float x = ReadBack(c.x[r]);
                    if (t.wavenumbers) x = static_cast<float>(1e7 / static_cast<double>(x));
                    m.points.push_back({x, ReadBack(v)});
                }
                if (m.points.empty()) continue;
                std::sort(m.points.begin(), m.points.end());
                if (p.excitations) m.comment = excitationNames[k];
                ++t.inTable;
                yColumnsHeld.insert(g * ys + k);
                if (static_cast<int>(t.spectra.size()) < usableSlots) {
                    t.spectra.push_back(std::move(m));
                    columnOf.push_back(g * ys + k);
                }
            }
        }
    }

    const QByteArray sep = blanks ? QByteArray(" ") : SeparatorText(p.separator, rng);
    auto line = [&](const std::vector<QByteArray>& cells) {
        QByteArray l;
        for (size_t c = 0; c < cells.size(); ++c) l += (c > 0 ? sep : QByteArray()) + cells[c];
        return l;
    };
    QList<QByteArray> lines;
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
        // only the mark keeps out of the table; else one, which rows of another style keep out,
        // and rows of blanks by the way their x runs (far below the rows, or against them).
        static const std::pair<const char*, int> numbers[] = {{"1 2", 2}, {"2020 12 14", 3}, {"1 2 3 4 5", 5}};
        if (p.mark != WriterMark::kNone) {
            lines << "2.00 2.00" << "192.000000 1.000000";
        } else {
            const auto& n = numbers[rng.bounded(3)];
            lines << n.first;
        }
    }
    if (p.mark == WriterMark::kData) lines << "#DATA";
    if (p.mark == WriterMark::kXyData) lines << "XYDATA";
    if (p.mark == WriterMark::kBeginEnd) lines << ">>>>>Begin Spectral Data<<<<<";
    // Just above the rows: lines that name the columns.
    auto overColumns = [&](const QByteArray& x, const QByteArray& y) {
        std::vector<QByteArray> cells;
        for (int g = 0; g < groups; ++g) {
            cells.push_back(x);
            for (int k = 0; k < ys; ++k) cells.push_back(p.pairs > 0 ? y : y + QByteArray::number(k + 1));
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
    if (p.headers & kSampleNames) {
        std::vector<QByteArray> cells;
        for (int g = 0; g < groups; ++g) {
            cells.push_back(p.pairs > 0 ? "Sample" + QByteArray(1, char('A' + g)) : QByteArray());
            for (int k = 0; k < ys; ++k) cells.push_back(p.pairs > 0 ? QByteArray() : "Sample" + QByteArray::number(k + 1));
        }
        if (blanks)
            cells.erase(std::remove(cells.begin(), cells.end(), QByteArray()), cells.end());
        naming << line(cells);
        // Over pairs they stand over the x columns; over one x column they leave its title empty, and
        // a line that names no x column names no other.
        namesOf.push_back({});
    }
    if (p.headers & kTitlesLine) {
        std::vector<QByteArray> cells = p.headers & kRepeatedTitles ? std::vector<QByteArray>(static_cast<size_t>(width), "Abs")
                                                                  : overColumns("Wavelength", blanks ? "Abs" : "Sample ");
        if (p.pairs > 0 && (p.headers & kTrailingEmptyTitle) && !blanks) cells.back().clear();
        naming << line(cells);
        // Over pairs every y title is the same.
        const bool named = p.pairs == 0 && !(p.headers & kRepeatedTitles);
        namesOf.push_back(named ? names(blanks ? "Abs" : "Sample ") : QStringList());
    }
    if (p.headers & kUnitsRow) {
        std::vector<QByteArray> cells = overColumns("nm", p.pairs > 0 && !blanks ? QByteArray() : QByteArray("Abs"));
        if (p.pairs == 0)
            for (QByteArray& c : cells) c = c.startsWith("Abs") ? "Abs" : c;
        naming << line(cells);
        namesOf.push_back({});
    }
    for (qsizetype k = naming.size(); k > 1; --k) {
        const auto j = static_cast<qsizetype>(rng.bounded(k));
        naming.swapItemsAt(k - 1, j);
        std::swap(namesOf[static_cast<size_t>(k - 1)], namesOf[static_cast<size_t>(j)]);
    }
    lines << naming;
    // The line nearest the rows that names samples names the spectra, where there are two y columns
    // or more and no row of excitations does.
    if (!p.excitations && yColumnsHeld.size() >= 2) {
        for (auto n = namesOf.rbegin(); n != namesOf.rend(); ++n) {
            if (n->isEmpty()) continue;
            for (size_t e = 0; e < t.spectra.size(); ++e) {
                t.spectra[e].comment = n->at(columnOf[e] % ys);
                t.spectra[e].titled = true;
            }
            break;
        }
    }
    if (p.excitations) {
        std::vector<QByteArray> cells{blanks ? QByteArray(" ") : QByteArray()};
        for (const QString& n : excitationNames) cells.push_back(n.toLatin1());
        lines << JoinRow(cells, p, rng);
    }
    // The rows.
    for (size_t r = 0; r < rows; ++r) {
        std::vector<QByteArray> cells;
        for (int g = 0; g < groups; ++g) {
            const XColumn& c = xs[static_cast<size_t>(g)];
            const bool here = r < c.x.size();
            cells.push_back(here ? c.x[r] : QByteArray());
            for (int k = 0; k < ys; ++k) cells.push_back(here ? y[static_cast<size_t>(g)][static_cast<size_t>(k)][r] : QByteArray());
        }
        if (p.blankLines && r > 0 && rng.bounded(4) == 0) lines << QByteArray(static_cast<int>(rng.bounded(3)), ' ');
        lines << JoinRow(cells, p, rng);
    }
    if (p.mark == WriterMark::kBeginEnd) lines << ">>>>>End Spectral Data<<<<<";
    // The end line, a comment line for each spectrum, and "##" lines.
    if (p.trailer) {
        std::vector<QByteArray> zeros(static_cast<size_t>(width), "0");
        lines << (p.separator == TableSeparator::kCommaBlank && width == 2 ? QByteArray("0.0,  0.0") : line(zeros));
        for (int64_t k = 0; k < t.inTable; ++k) lines << "comment of spectrum " + QByteArray::number(k + 1);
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
            t.spectra[k].comment = QStringLiteral("comment of spectrum %1").arg(k + 1);
            t.spectra[k].titled = false;
            t.spectra[k].slitIn = ReadBack(Number(0.5 * static_cast<double>(k + 1), 1, comma));
            t.spectra[k].response = QStringLiteral("R%1").arg(k + 1);
        }
    }
    QStringList notes;
    if (t.inTable > static_cast<int64_t>(t.spectra.size()))
        notes << QStringLiteral("スペクトル%1個のうち%2個を読み込みました").arg(t.inTable).arg(t.spectra.size());
    // A second table: blank lines, a title and rows of another count.
    if (p.secondTable) {
        lines << "" << "" << "Photon units";
        if (p.mark == WriterMark::kBeginEnd) lines << ">>>>>Begin Spectral Data<<<<<";
        notes << QStringLiteral("%1行目からの表は読み込みませんでした").arg(lines.size() + 1);
        for (int r = 0; r < 3; ++r) lines << line({Number(500 + r, 1, comma), Number(r + 0.25, 2, comma), "7"});
        if (p.mark == WriterMark::kBeginEnd) lines << ">>>>>End Spectral Data<<<<<";
    }
    t.status = notes.join(QStringLiteral("。"));
    for (const QByteArray& l : lines) t.bytes += l + eol;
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
