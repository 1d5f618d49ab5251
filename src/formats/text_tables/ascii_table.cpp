#include "formats/text_tables/ascii_table.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "base/text/number_scan.h"
#include "base/text/rounding.h"
#include "formats/reading/state.h"
#include "formats/reading/text_lines.h"

namespace lq {
namespace {

// How many lines above the rows may name the columns.
constexpr size_t kTitleLines = 4;

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        char c = s[i];
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (c != prefix[i]) return false;
    }
    return true;
}

std::string_view WithoutLeadingSpace(std::string_view line) {
    while (!line.empty() && static_cast<unsigned char>(line.front()) <= 0x20) line.remove_prefix(1);
    return line;
}

// A row whose first cell is a number not above 0 ends the rows.
bool EndsRows(const RowCells& cells) { return !IsEmptyCell(cells[0]) && !(cells[0] > 0); }

// Why a run of rows ended.
enum class RunEnd {
    kEndLine,     // a row whose first cell is not above 0, or a line of numbers that is no row: used up
    kTextLine,    // a line that is no row and no end line
    kAnotherRow,  // a row of another style or of more cells
    kFileEnd,
};

// The walk over the lines that finds the table.
class TableWalk {
public:
    TableWalk(const QByteArray& bytes, int64_t maxRows)
        : bytes_(bytes), maxRows_(maxRows), maxCells_(16 * static_cast<int64_t>(bytes.size()) + (int64_t{1} << 20)) {}

    AsciiTable Run() {
        qsizetype pos = 0;
        while (pos < bytes_.size() && !fixed_) {
            if (table_.rows >= 2 && !firstOpen_ && PlainRow(pos)) continue;
            const qsizetype start = pos;
            const std::string_view line = NextRawLine(bytes_, pos);
            if (WithoutTrailingSeparators(line).empty()) continue;  // blank
            if (table_.rows == 0)
                Search(line);
            else
                Extend(line, start, pos);
        }
        if (fixed_ || table_.tooLarge) return std::move(table_);
        // The file ended: a run after a mark or of two rows or more, else the first single row.
        if (table_.rows > 0 && (marked_ || table_.rows >= 2 || !fallback_)) {
            Fix(RunEnd::kFileEnd, bytes_.size());
            return std::move(table_);
        }
        if (fallback_) return std::move(*fallback_);
        return {};
    }

private:
    // Before any run: a mark, a header line or the first row of a run.
    void Search(std::string_view line) {
        if (IsRowsMark(line)) {
            marked_ = true;
            recent_.clear();
            return;
        }
        RowStyle style;
        if (ClassifyTableLine(line, style, cells_) == TableLine::kRow) {
            StartRun(line, style);
            return;
        }
        TakeHeaderLine(line);
    }

    // A line while a run is open.
    void Extend(std::string_view line, qsizetype start, qsizetype next) {
        RowStyle style = table_.style;
        RowShape shape = SplitRow(line, style, cells_);
        // A line is a row of the style it is written in: "1 2" and "400<TAB>0.5" are no rows of one
        // table, though a TAB parts words too.
        if (shape.isRow && shape.earlierSeparator) {
            RowStyle own;
            RowCells cells;
            if (FindRowStyle(line, own, cells) && own.separator != style.separator) shape.isRow = false;
        }
        if (shape.isRow) {
            if (EndsRows(cells_)) return EndRun(RunEnd::kEndLine, next, line);
            if (table_.rows == 1) return SecondRow(line, style, shape);
            if (firstOpen_ && FirstRowIsHeader(style, shape)) {
                // The run starts anew with its second row; this row is read as the one after it.
                RowStyle own;
                RowCells cells;
                FindRowStyle(secondLine_, own, cells);
                cells_ = std::move(cells);
                StartRun(secondLine_, own);
                return Extend(line, start, next);
            }
            firstOpen_ = false;
            if (shape.count > table_.width) return EndRun(RunEnd::kAnotherRow, start, line);
            table_.style = style;
            AddRow(shape);
            return;
        }
        RowStyle other;
        const TableLine kind = ClassifyTableLine(line, other, cells_);
        const bool otherRow = kind == TableLine::kRow;
        if (otherRow && table_.rows == 1) {
            // The single row before it was a header line, or names the columns.
            TakeColumnNumbers(other, cells_);
            StartRun(line, other);
            return;
        }
        if (IsRowsMark(line)) {
            table_ = {};
            marked_ = true;
            recent_.clear();
            return;
        }
        if (kind == TableLine::kText) return EndRun(RunEnd::kTextLine, start, line);
        EndRun(otherRow ? RunEnd::kAnotherRow : RunEnd::kEndLine, otherRow ? start : next, line);
    }

    // The row at `pos` read straight into the open run of two rows or more, when it is a plain row
    // (ReadPlainRow) of the run's style that Extend would take as the run's next row with nothing
    // else to decide: its first cell empty or a number above 0, no more cells than the run's width,
    // in the sizes the run may grow to. Any other line is left to Extend (false, nothing changed).
    bool PlainRow(qsizetype& pos) {
        if (table_.rows >= maxRows_ || (table_.rows + 1) * table_.width > maxCells_) return false;
        const char* p = bytes_.constData() + pos;
        const size_t at = table_.cells.size();
        table_.cells.resize(at + static_cast<size_t>(table_.width));
        float* const row = table_.cells.data() + at;
        RowShape shape;
        const char* lineEnd = nullptr;
        if (!ReadPlainRow(p, bytes_.constData() + bytes_.size(), table_.style, row, table_.width, shape, lineEnd) ||
            !shape.isRow || !(IsEmptyCell(row[0]) || row[0] > 0)) {
            table_.cells.resize(at);
            return false;
        }
        std::fill(row + shape.count, row + table_.width, kEmptyCell);
        ++table_.rows;
        pos = p - bytes_.constData();
        return true;
    }

    // The second row of a run decides whether the first one is a row of the table.
    void SecondRow(std::string_view line, const RowStyle& style, const RowShape& shape) {
        if (TakeColumnNumbers(style, cells_)) {
            StartRun(line, style);
            return;
        }
        if (shape.count > table_.width) {
            // The first row was a header line (a date, a count written as numbers).
            RowStyle own;
            RowCells cells;
            FindRowStyle(line, own, cells);
            cells_ = std::move(cells);
            StartRun(line, own);
            return;
        }
        table_.style = style;
        // The table will hold about as many rows as the rest of the file holds lines of this length.
        const auto perRow = std::max<qsizetype>(static_cast<qsizetype>(line.size()) + 1, 4);
        const auto expected = static_cast<size_t>((bytes_.size() - (line.data() - bytes_.constData())) / perRow);
        ReserveLargeArray(table_.cells, std::min((expected + expected / 4 + 16) * static_cast<size_t>(table_.width),
                                                 static_cast<size_t>(maxCells_)));
        table_.cells.resize(static_cast<size_t>(table_.width));  // the first row, put back in the room
        std::copy(firstRow_.begin(), firstRow_.end(), table_.cells.begin());
        AddRow(shape);
        // After a mark the first row is a row; else the row after this one decides.
        firstOpen_ = !marked_;
        secondLine_ = line;
        secondStyle_ = style;
        secondRow_ = cells_;
        firstCount_ = table_.width;
        secondCount_ = shape.count;
    }

    // Whether the run's first row is a header line, `shape` and cells_ being its third row in
    // `style`: where the rows after it agree against it. The second row names the columns of the
    // third, or the first row's x steps to the second row's the other way from theirs or ten times
    // as far; where x cannot tell (an empty x, a step of 0), the second and the third row hold one
    // count of cells and the first another.
    bool FirstRowIsHeader(const RowStyle& style, const RowShape& shape) const {
        if (NamesColumns(secondLine_, secondStyle_, secondRow_, style, cells_)) return true;
        const float x1 = table_.Cell(0, 0);
        const float x2 = table_.Cell(1, 0);
        const float x3 = cells_[0];
        const double before = static_cast<double>(x2) - static_cast<double>(x1);
        const double after = static_cast<double>(x3) - static_cast<double>(x2);
        if (!IsEmptyCell(x1) && !IsEmptyCell(x2) && !IsEmptyCell(x3) && before != 0 && after != 0)
            return (before > 0) != (after > 0) || std::abs(before) >= 10 * std::abs(after);
        return shape.count == secondCount_ && secondCount_ != firstCount_;
    }

    // Whether the first row of the run names the columns by numbers, `cells` being the row after
    // it in `style`: then the names are kept for the run that starts with that row.
    bool TakeColumnNumbers(const RowStyle& style, const RowCells& cells) {
        const RowStyle& first = table_.style;
        if (!NamesColumns(firstLine_, first, firstRow_, style, cells)) return false;
        const std::vector<std::string_view> texts = CellTexts(firstLine_, first);
        std::vector<QString> numbers;
        for (size_t k = first.separator == CellSeparator::kBlanks ? 0 : 1; k < texts.size(); ++k)
            numbers.push_back(QString::fromLatin1(texts[k].data(), static_cast<qsizetype>(texts[k].size())));
        excitations_ = std::move(numbers);
        return true;
    }

    // Whether `line`, a row of `names` in `namesStyle`, names the columns of the row `cells` after
    // it in `style`: its first cell empty and every other a number (in blanks: it starts with a
    // blank and holds one number fewer than the row).
    static bool NamesColumns(std::string_view line, const RowStyle& namesStyle, const RowCells& names,
                             const RowStyle& style, const RowCells& cells) {
        if (cells.empty() || IsEmptyCell(cells[0])) return false;
        if (namesStyle.separator == CellSeparator::kBlanks)
            return style.separator == CellSeparator::kBlanks && !line.empty() &&
                   static_cast<unsigned char>(line.front()) <= 0x20 && cells.size() == names.size() + 1;
        // Every cell but the first a number, up to the empty cells of separators at the end.
        auto last = names.end();
        while (last != names.begin() && IsEmptyCell(last[-1])) --last;
        return namesStyle.separator == style.separator && cells.size() == names.size() && IsEmptyCell(names[0]) &&
               std::none_of(names.begin() + 1, last, [](float v) { return IsEmptyCell(v); });
    }

    // A run starts with the row in cells_, named by the column numbers taken just before, if any.
    void StartRun(std::string_view line, const RowStyle& style) {
        table_ = {};
        table_.style = style;
        table_.width = static_cast<int>(cells_.size());
        table_.rows = 1;
        table_.xUnit = FileXUnit;
        table_.kind = FileSpectrumKind;
        table_.titleLines.assign(recent_.rbegin(), recent_.rend());
        table_.columnNumbers = std::move(excitations_);
        excitations_.clear();
        firstLine_ = line;
        firstRow_ = cells_;
        firstOpen_ = false;
        table_.cells.assign(cells_.begin(), cells_.end());
    }

    void AddRow(const RowShape& shape) {
        // Rows that end early hold the cells they leave out as well: a few wide rows over many
        // short ones would ask for far more cells than the file holds characters.
        if (table_.rows >= maxRows_ || (table_.rows + 1) * table_.width > maxCells_) {
            table_.tooLarge = true;
            fixed_ = true;
            return;
        }
        const size_t at = table_.cells.size();
        const auto width = static_cast<size_t>(table_.width);
        table_.cells.resize(at + width);
        float* row = table_.cells.data() + at;
        const auto n = static_cast<size_t>(shape.count);
        std::copy(cells_.begin(), cells_.begin() + static_cast<std::ptrdiff_t>(n), row);
        std::fill(row + n, row + width, kEmptyCell);
        ++table_.rows;
    }

    // The run ends at `line`; the lines after the table start at `after`.
    void EndRun(RunEnd why, qsizetype after, std::string_view line) {
        if (table_.rows >= 2 || marked_) {
            Fix(why, after);
            return;
        }
        // A single row, not after a mark: the table unless a better run follows.
        if (!fallback_) {
            Fix(why, after);
            fallback_ = std::move(table_);
        }
        table_ = {};
        if (why == RunEnd::kTextLine) TakeHeaderLine(line);
    }

    void Fix(RunEnd why, qsizetype after) {
        table_.found = true;
        table_.after = after;
        table_.endLine = why == RunEnd::kEndLine;
        fixed_ = table_.rows >= 2 || marked_;
    }

    void TakeHeaderLine(std::string_view line) {
        ApplyHeaderKeyword(line);
        if (recent_.size() == kTitleLines) recent_.erase(recent_.begin());
        recent_.push_back(line);
    }


    const QByteArray& bytes_;
    int64_t maxRows_;
    int64_t maxCells_;
    AsciiTable table_;                    // the open run, or the table once fixed
    std::optional<AsciiTable> fallback_;  // the first single row, if no better run follows
    bool fixed_ = false;
    bool marked_ = false;  // a writer's mark stood before the open run
    std::vector<std::string_view> recent_;  // header lines before the run, the oldest first
    std::vector<QString> excitations_;      // column names from a row of numbers, for the next run
    std::string_view firstLine_;            // the run's first row
    RowCells firstRow_;
    // The run's first row awaits its third to tell whether it is a header line; its second row.
    bool firstOpen_ = false;
    std::string_view secondLine_;
    RowStyle secondStyle_;
    RowCells secondRow_;
    int firstCount_ = 0;
    int secondCount_ = 0;
    RowCells cells_;
};

}  // namespace

TableLine ClassifyTableLine(std::string_view line, RowStyle& style, RowCells& cells) {
    if (WithoutTrailingSeparators(line).empty()) return TableLine::kBlank;
    if (FindRowStyle(line, style, cells) && !EndsRows(cells)) return TableLine::kRow;
    return FirstSignificantByte(line) <= '9' ? TableLine::kEndLine : TableLine::kText;
}

bool IsRowsMark(std::string_view line) {
    line = WithoutLeadingSpace(line);
    if (StartsWithNoCase(line, ">>>>>BEGIN")) return true;
    size_t end = 0;
    while (end < line.size() && static_cast<unsigned char>(line[end]) > 0x20 && line[end] != ',' && line[end] != ';')
        ++end;
    const std::string_view field = line.substr(0, end);
    return (field.size() == 5 && StartsWithNoCase(field, "#DATA")) ||
           (field.size() == 6 && StartsWithNoCase(field, "XYDATA"));
}

void ApplyHeaderKeyword(std::string_view line) {
    line = WithoutLeadingSpace(line);
    if (!(StartsWithNoCase(line, "XLABEL") || StartsWithNoCase(line, "FILETYPE"))) return;
    // The keywords are plain ASCII: a byte of another character never makes one.
    QString name, value;
    ParseNameValueLine(QString::fromLatin1(line.data(), static_cast<qsizetype>(line.size())), name, value,
                       FieldStyle::kSemicolons);
    if (name == QLatin1String("XLABEL") && value == QLatin1String("WAVENUMBER")) FileXUnit = 1;
    if (name == QLatin1String("FILETYPE") && value == QLatin1String("%TRANSMITTANCE")) FileSpectrumKind = 4;
}

AsciiTable ReadAsciiTable(const QByteArray& bytes, int64_t maxRows) {
    return TableWalk(bytes, maxRows).Run();
}

}  // namespace lq
