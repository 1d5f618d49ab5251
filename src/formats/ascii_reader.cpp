#include "formats/ascii_reader.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>
#include <vector>

#include "base/text/number_text.h"
#include "core/state.h"
#include "formats/date_text.h"
#include "formats/reader_contract.h"
#include "formats/state.h"
#include "formats/text_lines.h"
#include "platform/forms/ui.h"

namespace lq {
namespace {

const QString kContext = QStringLiteral("at Read Data A M");
// Status text of a table whose x columns do not each stand before a column of y.
const QString kUnpairedColumnsText = QStringLiteral("x,y列の組が読めません");

// A header line starts with a character after "9" in code order: a letter, ":", Japanese text.
bool IsHeaderLine(const QString& trimmed) { return !trimmed.isEmpty() && trimmed[0].unicode() > u'9'; }

// A line with which a writer marks the start of its rows: "#DATA" or "XYDATA" as its first field,
// or ">>>>>Begin ... Spectral Data<<<<<".
bool IsRowsMark(const QString& trimmed) {
    if (trimmed.isEmpty()) return false;
    const QChar first = trimmed[0];
    if (first != u'#' && first != u'X' && first != u'x' && first != u'>') return false;
    if (trimmed.startsWith(QLatin1String(">>>>>Begin"), Qt::CaseInsensitive)) return true;
    qsizetype end = 0;
    while (end < trimmed.size() && trimmed[end] > u' ' && trimmed[end] != u',' && trimmed[end] != u';') ++end;
    const QStringView field = QStringView(trimmed).left(end);
    return field.compare(u"#DATA", Qt::CaseInsensitive) == 0 || field.compare(u"XYDATA", Qt::CaseInsensitive) == 0;
}

// ";", TAB and a "," that is no decimal comma of the style each close a column of a row.
bool ClosesColumn(QStringView s, qsizetype i, FieldStyle style) {
    const QChar c = s[i];
    if (c == u'\t' || c == u';') return true;
    return c == u',' && !(style == FieldStyle::kDecimalComma && IsDecimalComma(s, i));
}

// Blanks and the control characters but TAB part two cells within a column.
bool PartsCells(QChar c) { return c.unicode() <= u' ' && c != u'\t'; }

// The style of a table whose first row this is: where ";" or TAB part its fields, a "," between
// digits is the decimal sign; elsewhere "," parts the fields too.
FieldStyle StyleOfFirstRow(const QString& trimmed) {
    return trimmed.contains(u';') || trimmed.contains(u'\t') ? FieldStyle::kDecimalComma : FieldStyle::kSemicolons;
}

// A cell of a row: its number (isNumber false: the text reads as none) and its column.
struct Cell {
    float value = 0;
    uint16_t column = 0;  // held to 65535: no layout looks that far
    bool isNumber = false;
};

// The cells of a row, in order, each read as a number. Blanks and control characters part two
// cells; ";", TAB and "," close a column, so that two of them in a row leave a column without a
// cell, and a row never yields an empty cell. A decimal comma of kDecimalComma stays in its cell
// and is read as ".". A line of at most one character has none.
void SplitRow(QStringView s, FieldStyle style, std::vector<Cell>& cells) {
    cells.clear();
    const qsizetype n = s.size();
    if (n <= 1) return;
    const bool decimalCommas = style == FieldStyle::kDecimalComma;
    const char16_t* p = s.utf16();
    int column = 0;
    bool taken = false;  // the column holds a cell
    QString decimal;     // a cell with a decimal comma, read with "."
    for (qsizetype i = 0; i < n;) {
        const char16_t c = p[i];
        // A "," here follows no digit of a cell: it is no decimal comma.
        if (c == u'\t' || c == u';' || c == u',') {
            ++column;
            taken = false;
            ++i;
            continue;
        }
        if (c <= u' ') {
            ++i;
            continue;
        }
        if (taken) ++column;
        const qsizetype start = i;
        bool comma = false;
        for (; i < n; ++i) {
            const char16_t d = p[i];
            if (d > u',' && d != u';') continue;  // digits, ".", "-", letters
            if (d <= u' ' || d == u';') break;
            if (d == u',') {
                if (!decimalCommas || !IsDecimalComma(s, i)) break;
                comma = true;
            }
        }
        QStringView text = s.mid(start, i - start);
        if (comma) {
            decimal = text.toString();
            decimal.replace(u',', u'.');
            text = decimal;
        }
        Cell cell;
        cell.column = static_cast<uint16_t>(std::min(column, int{std::numeric_limits<uint16_t>::max()}));
        cell.isNumber = ParseSingle(text, cell.value);
        cells.push_back(cell);
        taken = true;
    }
}

// The titles of the columns, from the line before the first row: the texts between its column
// closers, trimmed, or in a line without any, its blank-parted words.
std::vector<QString> ColumnTitles(const QString& line, FieldStyle style) {
    std::vector<QString> titles;
    const QStringView s(line);
    bool closers = false;
    for (qsizetype i = 0; i < s.size() && !closers; ++i) closers = ClosesColumn(s, i, style);
    qsizetype start = 0;
    for (qsizetype i = 0; i <= s.size(); ++i) {
        const bool ends = i == s.size() || (closers ? ClosesColumn(s, i, style) : PartsCells(s[i]));
        if (!ends) continue;
        const QString title = TrimBlanks(s.mid(start, i - start).toString());
        if (closers || !title.isEmpty()) titles.push_back(title);
        start = i + 1;
    }
    return titles;
}

// The abscissa unit and the ordinate kind from a row on: a header line between the rows changes
// them for the rows that follow.
struct Units {
    size_t fromRow = 0;
    int16_t xUnit = 0;
    int16_t kind = 0;
};

float NmOf(float x, const Units& u) { return u.xUnit != 0 ? WavenumberToNm(x) : x; }

// One point from the abscissa in nm and an ordinate cell, as the ordinate kind asks. A cell that
// is not a number leaves y and z at 0.
SpectrumPoint MakePoint(float xNm, const Cell& cell, const Units& u) {
    SpectrumPoint p{xNm, 0, 0};
    if (!cell.isNumber) return p;
    const float v = cell.value;
    const double x = xNm;
    if (u.kind == 4) {
        p.Y = AbsorbanceFromTransmittance(v, 100.0, 10.0f);
        p.Z = p.Y;
    } else if (u.kind == 2 && u.xUnit == 0) {
        p.Y = v;
        p.Z = static_cast<float>(x * x * static_cast<double>(p.Y) * 1e-7);
    } else if (u.kind == 2) {
        p.Z = v;
        p.Y = static_cast<float>(static_cast<double>(p.Z) / (x * x) / 1e-7);
    } else {
        p.Y = v;
        p.Z = v;
    }
    return p;
}

// "##DATE": a day serial with the time of day as its fraction.
QString DateOfSerial(double d) {
    const double whole = std::floor(d);
    return FormatDateSerial(whole, QStringLiteral("yyyy/mmm/dd")) + QLatin1Char(' ') +
           FormatDateSerial(d - whole, QStringLiteral("hh:nn:ss"));
}

// Applies one "##" parameter line to the spectra: value j goes to spectrum j. False (a value that
// is not a number) makes the read fail.
bool ApplyParameterLine(const QString& line, std::vector<SpectrumRecord>& spectra, FieldStyle style) {
    const int n = static_cast<int>(spectra.size());
    std::vector<QString> values(static_cast<size_t>(n) + 1);
    QString tag;
    ParseTagLine(line, tag, values, n + 1, style);
    if (tag.isEmpty()) return true;
    for (int j = 0; j < n; ++j) {
        SpectrumRecord& s = spectra[static_cast<size_t>(j)];
        const QString& v = values[static_cast<size_t>(j)];
        if (tag == QLatin1String("##SLITOUT")) {
            if (!ParseSingle(v, s.SlitOut)) return false;
        } else if (tag == QLatin1String("##SLITIN")) {
            if (!ParseSingle(v, s.SlitIn)) return false;
        } else if (tag == QLatin1String("##RESP")) {
            s.Response = v;
        } else if (tag == QLatin1String("##SCAN")) {
            s.ScanSpeed = v;
        } else if (tag == QLatin1String("##SENSE")) {
            s.Sensitivity = v;
        } else if (tag == QLatin1String("##DATE")) {
            double d = 0;
            if (!ParseNumber(v, d)) return false;
            s.DateText = DateOfSerial(d);
        } else if (tag == QLatin1String("##SPECTYPE")) {
            if (!ParseInt16(v, s.DataKind)) return false;
        } else {
            return true;
        }
    }
    return true;
}

void FinishEntry(SpectrumRecord& s, const QString& path, bool fromWavenumbers) {
    // A fluorescence spectrum stored per wavenumber comes to per nm, unless the rows were already
    // read as emission.
    if (FileXUnit == 1 && s.DataKind == kKindFluorescence && FileSpectrumKind != 2) {
        for (auto& p : s.Points) {
            const double x = p.X;
            p.Y = static_cast<float>(static_cast<double>(p.Y) / (x * x * 1e-7));
        }
    }
    s.PointCount = static_cast<int32_t>(s.Points.size());
    s.WavenumberSource = fromWavenumbers ? 1 : 0;
    PostProcessPoints(s);
    MarkFreshlyLoaded(s, path);
    s.ScanMode = -1;
    s.Derivative = 0;
}

// One table of the file as it is read: the lines before its rows, its rows, then the spectra
// made of them with their comment and parameter lines.
class TableRead {
public:
    explicit TableRead(int maxSpectra) : maxSpectra_(maxSpectra) {
        units_.push_back({0, FileXUnit, FileSpectrumKind});
    }

    bool InRows() const { return phase_ == Phase::kRows; }
    bool AfterRows() const { return phase_ == Phase::kComments || phase_ == Phase::kParameters; }
    FieldStyle Style() const { return style_; }
    int64_t Rows() const { return static_cast<int64_t>(rowStarts_.size()); }

    // A header line, before the rows or between them: the last one before the rows holds the
    // columns' titles. FileXUnit and FileSpectrumKind, as it left them, hold for the rows after it.
    void TakeHeaderLine(const QString& trimmed) {
        if (phase_ == Phase::kBeforeRows) titles_ = trimmed;
        Units& last = units_.back();
        if (last.xUnit == FileXUnit && last.kind == FileSpectrumKind) return;
        if (last.fromRow == rowStarts_.size())
            last = {last.fromRow, FileXUnit, FileSpectrumKind};
        else
            units_.push_back({rowStarts_.size(), FileXUnit, FileSpectrumKind});
    }

    void StartRows(FieldStyle style) {
        phase_ = Phase::kRows;
        style_ = style;
    }

    // A row whose first cell is a number above 0. The cells that some layout reads are kept: the
    // first maxSpectra + 1, and those of the first 2 × maxSpectra columns.
    void AddRow(std::span<const Cell> cells) {
        rowStarts_.push_back(static_cast<uint32_t>(cells_.size()));
        const size_t pairColumns = 2 * static_cast<size_t>(maxSpectra_);
        if (cells.back().column < pairColumns) {
            cells_.insert(cells_.end(), cells.begin(), cells.end());
        } else {
            for (size_t k = 0; k < cells.size(); ++k)
                if (k <= static_cast<size_t>(maxSpectra_) || cells[k].column < pairColumns) cells_.push_back(cells[k]);
        }
        width_ = std::max(width_, static_cast<int>(cells.back().column) + 1);
    }

    // The end of the rows: the spectra are made, one for each ordinate column, or, where the table
    // holds x,y column pairs, one for each pair. Comment lines follow, one for each spectrum.
    void EndRows() {
        const std::vector<bool> xColumns = XColumns();
        bool pairs = false;             // a column after the first holds x
        bool paired = width_ % 2 == 0;  // and every one stands before a column of y
        for (size_t c = 1; c < xColumns.size(); ++c) {
            if (!xColumns[c]) continue;
            pairs = true;
            paired = paired && c % 2 == 0;
        }
        if (!pairs)
            MakeColumnSpectra();
        else if (paired)
            MakePairSpectra(std::min(width_ / 2, maxSpectra_));
        else
            refusal_ = kUnpairedColumnsText;
        cells_ = {};
        rowStarts_ = {};
        phase_ = entries_.empty() ? Phase::kParameters : Phase::kComments;
    }

    // A line after the rows: the next spectrum's comment, then parameter lines.
    void TakeLineAfterRows(const QString& line) {
        if (phase_ == Phase::kComments) {
            entries_[comments_++].Comment = line;
            if (comments_ == entries_.size()) phase_ = Phase::kParameters;
            return;
        }
        if (!failed_ && !ApplyParameterLine(line, entries_, style_)) failed_ = true;
    }

    // The reader's result: the spectra into the multi-spectrum buffer, or the refusal.
    int16_t Finish(const QString& path) {
        if (InRows()) EndRows();
        if (!refusal_.isEmpty()) return RejectFile(refusal_);
        if (entries_.empty()) return RejectFile();
        if (failed_) return ReaderErrorTail(kFileTypeMismatch, kContext);
        for (auto& e : entries_) FinishEntry(e, path, fromWavenumbers_);
        MultiReadCount = static_cast<int32_t>(entries_.size());
        MultiReadSpectra = std::move(entries_);
        ResetCursor1();
        return 0;
    }

private:
    enum class Phase { kBeforeRows, kRows, kComments, kParameters };

    std::span<const Cell> RowCells(size_t r) const {
        const size_t end = r + 1 < rowStarts_.size() ? rowStarts_[r + 1] : cells_.size();
        return {cells_.data() + rowStarts_[r], end - rowStarts_[r]};
    }

    // Calls f(cells, units) for every row.
    template <typename F>
    void ForEachRow(F f) {
        size_t unit = 0;
        for (size_t r = 0; r < rowStarts_.size(); ++r) {
            while (unit + 1 < units_.size() && units_[unit + 1].fromRow <= r) ++unit;
            fromWavenumbers_ = fromWavenumbers_ || units_[unit].xUnit != 0;
            f(RowCells(r), units_[unit]);
        }
    }

    // Which of the first columns hold x: the first, those under its title, and those equal to it
    // on every row that holds both (over rows of two x values at least). The line before the rows
    // is a line of titles when it has one for each column.
    std::vector<bool> XColumns() const {
        const size_t tracked = static_cast<size_t>(std::min(width_, 2 * maxSpectra_));
        std::vector<bool> isX(tracked, false);
        if (tracked == 0) return isX;
        isX[0] = true;
        std::vector<QString> titles = ColumnTitles(titles_, style_);
        while (!titles.empty() && titles.back().isEmpty()) titles.pop_back();
        if (titles.size() == static_cast<size_t>(width_) && !titles[0].isEmpty())
            for (size_t c = 1; c < std::min(tracked, titles.size()); ++c)
                isX[c] = titles[c].compare(titles[0], Qt::CaseInsensitive) == 0;
        // The rows are walked until every column but the first has differed from it.
        struct Equality {
            float firstX = 0;
            bool compared = false;
            bool varied = false;  // rows of another x than the first compared
            bool differs = false;
        };
        std::vector<Equality> eq(tracked);
        size_t undecided = tracked - 1;
        for (size_t r = 0; r < rowStarts_.size() && undecided > 0; ++r) {
            const std::span<const Cell> row = RowCells(r);
            if (row[0].column != 0) continue;
            const float x = row[0].value;
            for (const Cell& c : row.subspan(1)) {
                if (c.column >= tracked) break;
                Equality& e = eq[c.column];
                if (e.differs) continue;
                if (!e.compared) e.firstX = x;
                e.compared = true;
                e.varied = e.varied || x != e.firstX;
                e.differs = !c.isNumber || c.value != x;
                if (e.differs) --undecided;
            }
        }
        for (size_t c = 1; c < tracked; ++c) isX[c] = isX[c] || (eq[c].varied && !eq[c].differs);
        return isX;
    }

    // One spectrum for each ordinate of the rows over the first column, as many as the last row
    // holds; a row with fewer leaves out the spectra it does not reach.
    void MakeColumnSpectra() {
        std::vector<std::vector<SpectrumPoint>> columns(static_cast<size_t>(maxSpectra_));
        const size_t lastRowOrdinates = rowStarts_.empty() ? 0 : cells_.size() - rowStarts_.back() - 1;
        for (size_t c = 0; c < std::min(columns.size(), lastRowOrdinates); ++c) columns[c].reserve(rowStarts_.size());
        int spectra = 0;
        ForEachRow([&](std::span<const Cell> row, const Units& u) {
            const float xNm = NmOf(row[0].value, u);
            spectra = std::min(static_cast<int>(row.size()) - 1, maxSpectra_);
            for (int c = 0; c < spectra; ++c)
                columns[static_cast<size_t>(c)].push_back(MakePoint(xNm, row[static_cast<size_t>(c) + 1], u));
        });
        entries_.resize(static_cast<size_t>(spectra));
        for (size_t c = 0; c < entries_.size(); ++c) entries_[c].Points = std::move(columns[c]);
    }

    // One spectrum for each pair of columns 2k, 2k + 1 that holds points: a point from each row
    // where both cells hold something and the x above 0, from the first such row to the first row
    // after it that has none.
    void MakePairSpectra(int pairs) {
        const auto n = static_cast<size_t>(pairs);
        std::vector<std::vector<SpectrumPoint>> points(n);
        std::vector<bool> ended(n, false);
        std::vector<const Cell*> xs(n), ys(n);
        ForEachRow([&](std::span<const Cell> row, const Units& u) {
            std::fill(xs.begin(), xs.end(), nullptr);
            std::fill(ys.begin(), ys.end(), nullptr);
            for (const Cell& c : row)
                if (c.column < 2 * n) (c.column % 2 == 0 ? xs : ys)[c.column / 2] = &c;
            for (size_t k = 0; k < n; ++k) {
                if (ended[k]) continue;
                if (xs[k] && ys[k] && xs[k]->isNumber && xs[k]->value > 0)
                    points[k].push_back(MakePoint(NmOf(xs[k]->value, u), *ys[k], u));
                else if (!points[k].empty())
                    ended[k] = true;
            }
        });
        for (auto& p : points) {
            if (p.empty()) continue;
            entries_.emplace_back();
            entries_.back().Points = std::move(p);
        }
    }

    int maxSpectra_;
    Phase phase_ = Phase::kBeforeRows;
    FieldStyle style_ = FieldStyle::kSemicolons;
    QString titles_;
    std::vector<Cell> cells_;
    std::vector<uint32_t> rowStarts_;  // the first cell of each row in cells_ (rows and cells per row are bounded)
    std::vector<Units> units_;
    int width_ = 0;  // columns of the widest row
    bool fromWavenumbers_ = false;  // rows were read as cm-1 and converted
    std::vector<SpectrumRecord> entries_;
    size_t comments_ = 0;
    bool failed_ = false;  // a parameter value that is not a number
    QString refusal_;
};

bool HoldsAnotherNumber(std::span<const Cell> cells) {
    return std::any_of(cells.begin() + 1, cells.end(), [](const Cell& c) { return c.isNumber; });
}

}  // namespace

int16_t ReadDataAsciiMulti(const QString& path) {
    BusyCursorScope busy;
    MultiReadSpectra.clear();
    MultiReadCount = 0;
    LineFile file;
    if (const int err = file.Open(path); err != 0) return ReaderErrorTail(err, kContext);

    const int maxSpectra = std::clamp<int>(MaxEditingSpectrum + 1, 1, kSlotCount);
    TableRead table(maxSpectra);
    // The first line that is neither blank nor a header line decides where the rows start. Where
    // it is a row (its x a number above 0), there. Otherwise it and every line up to the first row
    // of two numbers or more are header lines, and the first mark of a writer starts the table
    // anew after it.
    enum class Start { kUndecided, kFirstLine, kAfterHeaderLines } start = Start::kUndecided;
    bool marked = false;
    std::vector<Cell> cells;
    QString line, name, value;
    while (!file.AtEnd()) {
        ReadLineBinary(line, file);
        const QString trimmed = TrimBlanks(line);
        if (start != Start::kFirstLine && !marked && IsRowsMark(trimmed)) {
            marked = true;
            table = TableRead(maxSpectra);
            continue;
        }
        if (table.AfterRows()) {
            table.TakeLineAfterRows(line);
            continue;
        }
        if (IsHeaderLine(trimmed)) {
            // The keywords hold no numbers: ";" parts them as in any table.
            ParseNameValueLine(trimmed, name, value, FieldStyle::kSemicolons);
            if (name == QLatin1String("XLABEL") && value == QLatin1String("WAVENUMBER")) FileXUnit = 1;
            if (name == QLatin1String("FILETYPE") && value == QLatin1String("%TRANSMITTANCE")) FileSpectrumKind = 4;
            table.TakeHeaderLine(trimmed);
            continue;
        }
        const FieldStyle style = table.InRows() ? table.Style() : StyleOfFirstRow(trimmed);
        SplitRow(trimmed, style, cells);
        if (cells.empty()) continue;  // a blank line is no row
        const bool xAboveZero = cells[0].isNumber && cells[0].value > 0;
        if (!table.InRows()) {
            if (start == Start::kUndecided) start = xAboveZero ? Start::kFirstLine : Start::kAfterHeaderLines;
            if (start == Start::kAfterHeaderLines && !(cells[0].isNumber && HoldsAnotherNumber(cells))) {
                table.TakeHeaderLine(trimmed);
                continue;
            }
            table.StartRows(style);
        }
        if (!xAboveZero) {  // the end of the rows, used up
            table.EndRows();
            continue;
        }
        // Every row is read; a table of more rows than a spectrum holds is refused, none kept.
        if (table.Rows() == kMostTextPoints) return RejectFile();
        table.AddRow(cells);
    }
    return table.Finish(path);
}

}  // namespace lq
