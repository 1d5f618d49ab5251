#include "formats/text_tables/ascii_table.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <utility>

#include "formats/reading/state.h"
#include "formats/reading/text_lines.h"
#include "formats/text_tables/column_profiles.h"
#include "formats/text_tables/rows_ahead.h"
#include "formats/text_tables/table_grouping.h"

namespace lq {
namespace {

// How many lines above the rows may name the columns.
constexpr size_t kTitleLines = 4;

// Whether a cell's text is a whole number: digits, a sign before them or not.
bool IsWholeNumber(std::string_view t) {
    if (!t.empty() && (t.front() == '-' || t.front() == '+')) t.remove_prefix(1);
    return !t.empty() && std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Whether the cells of `line` in `style` are whole numbers only (no decimal sign, no exponent).
bool WholeNumbersOnly(std::string_view line, const RowStyle& style) {
    bool any = false;
    return EachCellText(line, style,
                        [&any](std::string_view t) {
                            any = true;
                            return IsWholeNumber(t);
                        }) &&
           any;
}

// Whether a cell of `line` in `style` shows a decimal sign ("." or a "," between digits).
bool ShowsDecimals(std::string_view line, const RowStyle& style) {
    return !EachCellText(line, style, [](std::string_view t) {
        for (size_t i = 0; i < t.size(); ++i) {
            const bool digitAfter = i + 1 < t.size() && t[i + 1] >= '0' && t[i + 1] <= '9';
            if ((t[i] == '.' || (t[i] == ',' && i > 0)) && digitAfter) return false;
        }
        return true;
    });
}

// Whether the cells of `line` in `style` are three whole numbers that make a calendar date: year,
// month and day in this order or the year last.
bool IsCalendarDate(std::string_view line, const RowStyle& style) {
    std::vector<std::string_view> texts;
    const bool fewer = EachCellText(line, style, [&texts](std::string_view t) {
        texts.push_back(t);
        return texts.size() <= 3;
    });
    if (!fewer || texts.size() != 3 || !std::all_of(texts.begin(), texts.end(), IsWholeNumber)) return false;
    int v[3];
    for (int k = 0; k < 3; ++k) {
        if (texts[static_cast<size_t>(k)].size() > 4) return false;
        v[k] = std::stoi(std::string(texts[static_cast<size_t>(k)]));
    }
    auto year = [](int y) { return y >= 1900 && y <= 2100; };
    auto monthDay = [](int m, int d) { return m >= 1 && m <= 12 && d >= 1 && d <= 31; };
    return (year(v[0]) && monthDay(v[1], v[2])) ||
           (year(v[2]) && (monthDay(v[1], v[0]) || monthDay(v[0], v[1])));
}

// Why a run of rows ended.
enum class RunEnd {
    kEndLine,     // a row at or below 0 that does not step on, or a line of numbers that is no row: used up
    kTextLine,    // a line that is no row and no end line
    kAnotherRow,  // a row of another style
    kFileEnd,
};

// Rows of numbers before the table that it leaves out.
struct RowsLeftOut {
    int64_t rows = 0;
    qsizetype at = 0;  // the first one's byte
    int64_t numbers = 0;
    void Add(const RowsLeftOut& more) {
        if (more.rows == 0) return;
        if (rows == 0 || more.at < at) at = more.at;
        rows += more.rows;
        numbers += more.numbers;
    }
};

// The numbers among cells, those beyond a single's range too.
int64_t NumbersIn(const float* cells, int count) {
    return std::count_if(cells, cells + count, HoldsNumber);
}

// Where the empty cells of a table line up no values, runs of separators are one separator
// ("400,,0.5" over "410,,,0.6", a stray "," in one row): every row writes the same count of values
// (numbers and missing values), two at least, over rows of different counts of cells, and, where
// the rows write more than one value after x, a value stands alone in its column as the cells
// stand (rows that each miss another of their values keep their places). The values of each row
// then stand side by side.
void CollapseRunsOfSeparators(AsciiTable& t) {
    if (t.style.separator == CellSeparator::kBlanks || t.rows < 2 || !t.emptyCells) return;
    int values = -1;
    int cellsOfFirst = -1;
    bool differ = false;
    for (int64_t r = 0; r < t.rows; ++r) {
        const float* row = t.Row(r);
        int count = t.Count(r);
        while (count > 0 && !IsWrittenCell(row[count - 1])) --count;
        const auto written = static_cast<int>(std::count_if(row, row + count, IsWrittenCell));
        if (values < 0) {
            values = written;
            cellsOfFirst = count;
        }
        if (written != values) return;
        differ = differ || count != cellsOfFirst;
    }
    if (values < 2 || !differ) return;
    if (values > 2) {
        std::vector<int64_t> inColumn(static_cast<size_t>(t.width), 0);
        for (int64_t r = 0; r < t.rows; ++r) {
            const float* row = t.Row(r);
            const int count = t.Count(r);
            for (int c = 0; c < count; ++c)
                if (IsWrittenCell(row[c])) ++inColumn[static_cast<size_t>(c)];
        }
        if (std::find(inColumn.begin(), inColumn.end(), 1) == inColumn.end()) return;
    }
    t.WriteRowEnds();
    size_t to = 0;
    size_t from = 0;
    for (int64_t r = 0; r < t.rows; ++r) {
        const size_t end = t.rowEnds[static_cast<size_t>(r)];
        for (; from < end; ++from) {
            const float v = t.cells[from];
            if (IsWrittenCell(v)) t.cells[to++] = v;
        }
        t.rowEnds[static_cast<size_t>(r)] = static_cast<uint32_t>(to);
    }
    t.cells.resize(to);
    t.width = values;
}

// The walk over the lines that finds the table.
class TableWalk {
public:
    TableWalk(const QByteArray& bytes, int64_t maxRows) : bytes_(bytes), maxRows_(maxRows) {}

    AsciiTable Run() {
        qsizetype pos = 0;
        while (pos < bytes_.size() && !fixed_ && !run_.tooLarge) {
            if (open_ && settled_ && run_.rows >= 1 && PlainRows(pos)) continue;
            const qsizetype start = pos;
            std::string_view line = NextRawLine(bytes_, pos);
            if (WithoutUtf8Mark(line)) encoding_ = TextEncoding::kUtf8;  // the file's text is UTF-8
            if (WithoutTrailingSeparators(line).empty()) continue;       // blank
            if (!open_)
                Search(line, start, pos, DecideLine(line, cells_, &openCells_));
            else
                Extend(line, start, pos);
        }
        if (run_.tooLarge) return TooLarge();
        if (!fixed_ && open_) EndRun(RunEnd::kFileEnd, bytes_.size(), {});
        if (run_.tooLarge) return TooLarge();
        if (!fixed_) {
            if (!fallback_) return {};
            table_ = std::move(fallback_->table);
            notes_ = std::move(fallback_->notes);
            before_ = fallback_->before;
        }
        // The titles parsed while the run was open are parsed again below, in the table's style
        // and encoding: not held twice meanwhile (a line of a million titles).
        std::vector<TitlesLine>().swap(table_.titles);
        table_.encoding = encoding_;
        table_.rowsBefore = before_.rows;
        table_.rowsBeforeAt = before_.at;
        table_.numbersBefore = before_.numbers;
        SettleOpenMarks(table_, notes_);
        CollapseRunsOfSeparators(table_);
        table_.titles = ParseTitlesLines(table_.titleLines, table_.style, table_.encoding);
        return std::move(table_);
    }

private:
    // A table refused for its size: nothing else of the model is filled.
    static AsciiTable TooLarge() {
        AsciiTable t;
        t.found = true;
        t.tooLarge = true;
        return t;
    }

    // Before any run: a mark, a header line or the first row of a run, as its decision `d` (with its
    // cells in cells_ and openCells_) says.
    void Search(std::string_view line, qsizetype start, qsizetype after, const LineDecision& d) {
        switch (d.kind) {
            case LineKind::kMark:
                // The first mark only: the rows of a file start once, and what was read after it
                // is never dropped for a later one (a later mark is a header line).
                if (marked_) break;
                Mark();
                return;
            case LineKind::kRow:
                StartRun(d.style);
                AddRow(line, start, d.shape);
                return;
            case LineKind::kRowWithWords:
                // A first row with words among its numbers ("400,0.25,NA", "400,0.5,OK") where a
                // row of its style and count follows it (with words too: a column of flags), x
                // above 0; not a header line that holds numbers ("3 spectra of 400 nm", a row of
                // another count or none after it, x at or below 0), which is a row before the
                // table, said.
                if (RowWithWordsStartsTable(bytes_, after, d, cells_)) {
                    StartRun(d.style);
                    NoteWords(start, d.shape);
                    AddRow(line, start, d.shape);
                    return;
                }
                before_.Add({1, start, NumbersIn(cells_.data(), static_cast<int>(cells_.size()))});
                break;
            default:
                break;
        }
        TakeHeaderLine(line);
    }

    // The first writer's mark: every line before it is a header line.
    void Mark() {
        open_ = false;
        run_ = {};
        marked_ = true;
        recent_.clear();
        before_ = {};
        fallback_.reset();
        headerJustAbove_ = false;
    }

    // A line while a run is open: split in the run's style, and decided by itself (DecideLine, with
    // its cells in decidedCells_) where a rule asks what it is.
    void Extend(std::string_view line, qsizetype start, qsizetype next) {
        RowStyle style = run_.style;
        RowShape shape = SplitRow(line, style, cells_, &openCells_);
        std::optional<LineDecision> decided;
        const auto decision = [&]() -> const LineDecision& {
            if (!decided) decided = DecideLine(line, decidedCells_, &decidedOpen_);
            return *decided;
        };
        // A line is a row of the style it is written in: "1 2" and "400<TAB>0.5" are no rows of one
        // table, though a TAB parts words too.
        if (shape.isRow && shape.earlierSeparator && WrittenInAnotherStyle(decision(), style))
            shape.isRow = false;
        if (shape.isRow) {
            // Under a row of names written with blanks (its first number no x), the row is the
            // first of the table.
            const int64_t last = run_.rows - 1;
            if (!settled_ && namesRow_ < 0 && style.separator == CellSeparator::kBlanks &&
                BlankLead(runLines_[static_cast<size_t>(last)]) &&
                run_.Count(last) + 1 == static_cast<int>(cells_.size())) {
                namesRow_ = last;
                positive_ = -1;
            }
            // The end line of a falling table that steps on to 0 ("20,1 / 10,2 / 0.0,0.0 / my
            // comment"): a row of zeros where no row steps on from it. Not a row at 0 of a
            // table that runs on below 0 (an anti-Stokes side).
            const bool zeros = std::all_of(cells_.begin(), cells_.end(), [](float v) { return v == 0; });
            if (AtOrBelowZero(cells_[0]) && positive_ >= 0 &&
                (!StepsOn(cells_[0]) || (zeros && !ahead_.StepsThrough(next, style, cells_[0])))) {
                // A row at or below 0 between two rows of the table, the row after it stepping on
                // from the rows before it ("500 7 / 0,250,255 / 504 8"): passed over, said. Not
                // the end line before comment lines (no row steps on after it).
                if (ahead_.NextRowStepsOnFromLast(next, run_.style)) return PassOver(start);
                // The end line; where the run is no table yet, maybe the first row at or below 0 of
                // the one after it too, and the first line after the run should the run be the
                // table (a single row that no better run follows).
                Settle();
                if (RunIsTable()) return EndRun(RunEnd::kEndLine, next, line);
                EndRun(RunEnd::kAnotherRow, start, {});
                if (!fixed_ && !run_.tooLarge) Search(line, start, next, TakeDecision(decision()));
                return;
            }
            run_.style = style;
            AddRow(line, start, shape);
            return;
        }
        // A row with words among its numbers, in the table's style and as wide as its rows at
        // most (but for words), x above 0: its words are empty cells, said. With as many words as
        // numbers or more ("410 sat", "385;n.d.;0,4;BAD" beside a column of flags), where the rows
        // step on through its x (also the second row: "400 1 / 410 sat / 420 3"; also over a
        // comment line after it: "410 NA / # note / 420 3"), or on into it before an end line of
        // zeros ("420 NA / 0 0"); not "400 1 / 410 x / comment" (an end line and a comment).
        // Words beyond the table's width ("1039.0 14.2 n.d." in a table of two columns), and numbers
        // beyond a single's range there, are said with the others and take no column of their own.
        // Not a line that by itself is a row of another style ("4,4,1<TAB>2" is four numbers apart
        // by blanks, no "1<TAB>2" word in a table of ",").
        const bool withinWidth =
            std::all_of(cells_.begin() + std::min<std::ptrdiff_t>(run_.width, std::ssize(cells_)),
                        cells_.end(), [](float v) { return IsEmptyCell(v); });
        if (shape.unknown > 0 && run_.rows >= 1 && cells_[0] > 0 && withinWidth &&
            !(style.separator == CellSeparator::kBlanks && shape.earlierSeparator &&
              decision().xFirstInEarlierStyle) &&
            !WrittenInAnotherStyle(decision(), style) &&
            (shape.rowWithWords ||
             (ahead_.StepsThroughOverLines(next, style, cells_[0]) &&
              (run_.rows == 1 || StepsOn(cells_[0]))) ||
             (StepsOn(cells_[0]) && ahead_.NextRowOfZeros(next, style)))) {
            run_.style = style;
            NoteWords(start, shape);
            if (std::ssize(cells_) > run_.width) cells_.resize(static_cast<size_t>(run_.width));
            AddRow(line, start, shape);
            return;
        }
        const LineDecision& d = TakeDecision(decision());
        if (d.kind == LineKind::kMark) {
            // A later mark ends the rows as a line of text does: those after it are said.
            if (marked_) return EndRun(RunEnd::kTextLine, start, line);
            Mark();
            return;
        }
        // A line that is no row between two rows of the table (a "#" comment, a line of text, a
        // line of numbers of another kind, a row of another style: "0,250,255" between rows of
        // blanks), where the row after it steps on from the rows before it as they step, with
        // their count of cells: passed over, said (with the numbers it holds as a row, with words
        // or not: "1216 17.3 n.d. 9.3"). Not a line after which no row comes or a row starts anew
        // ("400 1 / 410 2 / # end / a comment / 420 3", "note / 0 0": the end line and the comment
        // lines of the program's own files), nor the first row of a later table in another style
        // (the row after it is of that style).
        if (ahead_.NextRowStepsOnFromLast(next, run_.style)) return PassOver(start);
        // The line ends the run, whose first rows settle what they are.
        Settle();
        // A line of text ends the run; so does a row with words that starts as a header line
        // does, where the run is the table (the reader of the lines after it says its numbers).
        if (d.kind == LineKind::kText ||
            (d.kind == LineKind::kRowWithWords && !d.startsAsNumber && RunIsTable()))
            return EndRun(RunEnd::kTextLine, start, line);
        // A row of another style starts a run of its own; one at or below 0 too, unless it ends a
        // table (the end line of the program's own files). Any line that ends a run that is no
        // table is searched again (a row with words among its numbers is no header line), and is
        // the first line after the run should the run be the table.
        // So does a row with words that starts a table as the first row of a run does (x above 0,
        // a row of its style and count after it): a later table's first row, no end line.
        const bool startsTable = RowWithWordsStartsTable(bytes_, next, d, cells_);
        if (!RunIsTable() || ClassifyTableLine(d, cells_) == TableLine::kRow || startsTable) {
            EndRun(RunEnd::kAnotherRow, start, line);
            if (!fixed_ && !run_.tooLarge) Search(line, start, next, d);
            return;
        }
        EndRun(RunEnd::kEndLine, next, line);
    }

    // Passes over the line at byte `start` between two rows of the table, whose cells (as a row of
    // some style, with words or not; none for a line of text) are in cells_: it and its numbers
    // are said.
    void PassOver(qsizetype start) {
        if (run_.linesPassed++ == 0) run_.linesPassedAt = start;
        run_.numbersPassed += NumbersIn(cells_.data(), static_cast<int>(cells_.size()));
    }

    // The decision of the line Extend reads, its cells made the line's (cells_ and openCells_).
    const LineDecision& TakeDecision(const LineDecision& d) {
        std::swap(cells_, decidedCells_);
        std::swap(openCells_, decidedOpen_);
        return d;
    }

    // Whether the open run, its first rows settled, is the table should it end here: two rows or
    // more of the table (one after a mark).
    bool RunIsTable() const { return TableRows() >= 2 || (marked_ && TableRows() >= 1); }

    // The rows of the open run that are rows of the table, once its first rows are settled: all of
    // them where one is above 0, else none.
    int64_t TableRows() const { return positive_ >= 0 ? run_.rows : 0; }

    // Whether a row whose x is at or below 0 steps on from the rows before it: the way the last
    // two x ran, within three times the last step.
    bool StepsOn(float x) const {
        if (run_.rows < 2) return false;
        return StepsOnFrom(run_.Cell(run_.rows - 2, 0), run_.Cell(run_.rows - 1, 0), x);
    }

    // Notes a row's words that are no numbers, read as empty cells.
    void NoteWords(qsizetype start, const RowShape& shape) {
        if (run_.wordCells == 0) {
            run_.wordCellsAt = start;
            run_.firstWord = shape.firstUnknown;
        }
        run_.wordCells += shape.unknown;
    }

    // The rows from `pos` on read straight into the open run (PlainRow), the run's style taken once
    // for them all, up to the first line that is no plain row: whether one at least was read.
    bool PlainRows(qsizetype& pos) {
        const PlainRowStyle style(run_.style);
        const char* const end = bytes_.constData() + bytes_.size();
        bool any = false;
        while (pos < bytes_.size() && PlainRow(pos, style, end)) any = true;
        return any;
    }

    // The row at `pos` read straight into the open run, when it is a plain row (ReadPlainRow) of
    // the run's style that Extend would take with nothing else to decide: its first cell empty or
    // a number above 0. Any other line is left to Extend (false, nothing changed).
    bool PlainRow(qsizetype& pos, const PlainRowStyle& style, const char* end) {
        const char* p = bytes_.constData() + pos;
        // Room for the widest row, but no more cells than the line holds bytes (and one): a short
        // row under a few very wide ones makes no room for them each.
        int room = std::max(run_.width, 32);
        if (room > 32) {
            const auto left = static_cast<size_t>(bytes_.size() - pos);
            const void* lf = std::memchr(p, '\n', left);
            const size_t line = lf ? static_cast<size_t>(static_cast<const char*>(lf) - p) : left;
            room =
                static_cast<int>(std::min<size_t>(static_cast<size_t>(room), std::max<size_t>(line + 1, 32)));
        }
        // Room for `room` cells, and where it grows, for the rest of the file in rows of the run's
        // width (not of `room`, which a row of two cells leaves mostly unused).
        if (run_.rows >= maxRows_ || !Room(room, 1, std::max(run_.width, 1))) return false;
        const size_t at = run_.cells.size();
        run_.cells.resize(at + static_cast<size_t>(room));
        float* const row = run_.cells.data() + at;
        RowShape shape;
        const char* lineEnd = nullptr;
        if (!ReadPlainRow(p, end, style, row, room, shape, lineEnd) || !shape.isRow ||
            AtOrBelowZero(row[0])) {
            run_.cells.resize(at);
            return false;
        }
        run_.cells.resize(at + static_cast<size_t>(shape.count));
        run_.emptyCells = run_.emptyCells || shape.numbers < shape.count;
        run_.EndRow(shape.count);
        pos = p - bytes_.constData();
        return true;
    }

    // Room in the run for one row more of `cells` cells, grown for the rows the rest of the file
    // may hold (about as many as it holds lines of `lineBytes`, each of `rowCells` cells, or of
    // `cells` where not given) from the run's second row after its first row above 0 on, when the
    // run is sure to be the table; before that (a row between header lines, rows at or below 0) it
    // grows as its rows come, so that many short runs cost their rows, not room for the rest of the
    // file each. False (tooLarge set) when the table would pass what its index counts.
    [[gnu::always_inline]] bool Room(int cells, qsizetype lineBytes, int rowCells = 0) {
        const size_t need = run_.cells.size() + static_cast<size_t>(cells);
        // Room there already (most rows).
        if (need <= run_.cells.capacity() && run_.rowEnds.empty() &&
            need <= std::numeric_limits<uint32_t>::max()) [[likely]]
            return true;
        return GrowRoom(need, rowCells > 0 ? rowCells : cells, lineBytes);
    }
    // Room where the run holds too little: `need` cells in all.
    [[gnu::noinline]] bool GrowRoom(size_t need, int cells, qsizetype lineBytes) {
        if (need > std::numeric_limits<uint32_t>::max()) {
            run_.tooLarge = true;
            return false;
        }
        if (positive_ < 0 || run_.rows <= positive_) return true;
        if (!run_.rowEnds.empty() && run_.rowEnds.size() == run_.rowEnds.capacity()) {
            const auto rest = static_cast<size_t>(std::max<qsizetype>(bytes_.size() - lastLineAt_, 0));
            run_.rowEnds.reserve(run_.rowEnds.size() +
                                 rest / static_cast<size_t>(std::max<qsizetype>(lineBytes, 4)) + 16);
        }
        if (need > run_.cells.capacity()) {
            // The rows still to come, at the length of this one, and a quarter more.
            const auto rest = static_cast<size_t>(std::max<qsizetype>(bytes_.size() - lastLineAt_, 0));
            const size_t rows = rest / static_cast<size_t>(std::max<qsizetype>(lineBytes, 4)) + 1;
            const size_t wanted = need + (rows + rows / 4) * static_cast<size_t>(cells);
            run_.cells.reserve(
                std::min<size_t>(std::max(wanted, need), std::numeric_limits<uint32_t>::max()));
            AdviseHugePages(run_.cells.data(), run_.cells.capacity() * sizeof(float));
        }
        return true;
    }

    // A run starts with a row of `style`; the header lines before it may name its columns.
    void StartRun(const RowStyle& style) {
        run_ = {};
        run_.style = style;
        run_.xUnit = FileXUnit;
        run_.kind = FileSpectrumKind;
        run_.titleLines.assign(recent_.rbegin(), recent_.rend());
        titlesJustAbove_ = headerJustAbove_ && !recent_.empty();
        headerJustAbove_ = false;
        open_ = true;
        settled_ = false;
        positive_ = -1;
        namesRow_ = -1;
        runLines_.clear();
        runStarts_.clear();
        runNotes_.clear();
        runBefore_ = {};
    }

    // Appends the row in cells_ (the line `line` at byte `start`, of shape `shape`) to the run.
    void AddRow(std::string_view line, qsizetype start, const RowShape& shape) {
        if (run_.rows >= maxRows_) {
            run_.tooLarge = true;
            return;
        }
        lastLineAt_ = start;
        if (!Room(static_cast<int>(cells_.size()), static_cast<qsizetype>(line.size()) + 1)) return;
        for (const OpenMarkCell& c : openCells_)
            runNotes_.push_back({static_cast<uint32_t>(run_.rows), c.cell, c.mark});
        run_.cells.insert(run_.cells.end(), cells_.begin(), cells_.end());
        run_.emptyCells = run_.emptyCells || std::any_of(cells_.begin(), cells_.end(), IsEmptyCell);
        // Its numbers beyond a single's range, also those past the run's width that a row with words
        // takes no column for.
        if (shape.beyondRange > 0) {
            if (run_.beyondRange == 0) {
                run_.beyondRangeAt = start;
                run_.firstBeyondRange = shape.firstBeyondRange;
            }
            run_.beyondRange += shape.beyondRange;
        }
        if (shape.passedBytes > 0) {
            if (run_.leadRows++ == 0) run_.leadBytesAt = start;
            run_.leadBytes += shape.passedBytes;
        }
        if (positive_ < 0 && cells_[0] > 0) positive_ = run_.rows;
        run_.EndRow(static_cast<int>(cells_.size()));
        if (settled_) return;
        runLines_.push_back(line);
        runStarts_.push_back(start);
        // The rows after the first row above 0 settle it once five of them came and x stepped
        // among them (x printed coarser than its step repeats), or once a few dozen came.
        if (positive_ >= 0 && run_.rows >= positive_ + 6 &&
            (run_.Cell(run_.rows - 1, 0) != run_.Cell(positive_ + 1, 0) || run_.rows >= positive_ + 64))
            Settle();
    }

    // Settles what the run's first rows are (the rows at or below 0 before it, a row of names, a
    // first row that is a header line) and takes the rows before the table out of the run, once.
    void Settle() {
        if (settled_) return;
        settled_ = true;
        if (positive_ < 0) return;
        const int64_t n = run_.rows;
        int64_t p = positive_;
        auto x = [this](int64_t r) { return run_.Cell(r, 0); };
        int64_t names = namesRow_;
        bool corner = namesRow_ < 0;
        // A row of names written with blanks, the first row or the one after it: its line starts
        // with one and it holds one number fewer than the row under it.
        for (int64_t c = p;
             names < 0 && c <= p + 1 && c + 1 < n && run_.style.separator == CellSeparator::kBlanks; ++c) {
            if (BlankLead(runLines_[static_cast<size_t>(c)]) && run_.Count(c) + 1 == run_.Count(c + 1)) {
                names = c;
                corner = false;
                p = c + 1;
                break;
            }
        }
        // Rows at or below 0 that run one way into the rows above 0: two at least, or one that
        // steps into them as they step on.
        int64_t q = p;
        if (names < 0 || names == namesRow_) {
            while (q > names + 1 && AtOrBelowZero(x(q - 1)) && x(q - 1) < x(q)) --q;
            if (p - q == 1) {
                const double into = static_cast<double>(x(p)) - static_cast<double>(x(p - 1));
                const double after =
                    p + 1 < n ? static_cast<double>(x(p + 1)) - static_cast<double>(x(p)) : 0;
                if (!(after > 0) || into > 3 * after || into * 3 < after) q = p;
            }
        }
        if (names < 0 && q > 0 && NamesColumns(q - 1, q)) names = q - 1;
        int64_t first = q;
        // The first row is a header line only where it is written otherwise than the rows after it
        // and its x stands apart from theirs; never under a mark or a titles line.
        if (names < 0 && q == p && !marked_ && p + 2 < n && !(p == 0 && TitlesAbove(run_.Count(p))) &&
            HeaderRow(p))
            first = p + 1;
        // Rows before the table: every one above `first` but the names.
        for (int64_t r = 0; r < first; ++r) {
            if (r == names) continue;
            runBefore_.Add({1, runStarts_[static_cast<size_t>(r)], NumbersIn(run_.Row(r), run_.Count(r))});
        }
        if (first > 0 && run_.leadRows > 0) CountLeadBytes(first, names);
        tableFirstAt_ = runStarts_[static_cast<size_t>(first)];
        if (names >= 0) {
            TakeNames(names, corner);
            run_.namesNumbers = NumbersIn(run_.Row(names), run_.Count(names));
        }
        DropFirstRows(first);
    }

    // Counts again the bytes that are no character before the first cells of the run's rows
    // (RowShape::passedBytes), the rows before the table (above `first`, the names aside) left out:
    // such a row is said as a row that was not read, as a single row before the table is.
    void CountLeadBytes(int64_t first, int64_t names) {
        run_.leadRows = 0;
        run_.leadBytes = 0;
        for (int64_t r = 0; r < run_.rows; ++r) {
            if (r < first && r != names) continue;
            RowStyle style = run_.style;
            RowCells cells;
            const int passed = SplitRow(runLines_[static_cast<size_t>(r)], style, cells).passedBytes;
            if (passed == 0) continue;
            if (run_.leadRows++ == 0) run_.leadBytesAt = runStarts_[static_cast<size_t>(r)];
            run_.leadBytes += passed;
        }
    }

    // Whether the line starts with a blank or a control byte, bytes that are no character before
    // its first cell passed over as its row passes them (LeadOfLine).
    static bool BlankLead(std::string_view line) {
        const LineLead lead = LeadOfLine(line);
        return lead.end > static_cast<size_t>(lead.stated);
    }

    // Whether the header line just above the run names its columns: `count` titles at least, two
    // at least (in a table of blanks, where words part anywhere, exactly `count`), none of them
    // starting with a digit (a date, a time).
    bool TitlesAbove(int count) {
        if (!titlesJustAbove_) return false;
        const std::vector<std::string_view>& titles = RunTitles().front().cells;
        const auto n = static_cast<int>(titles.size());
        const bool words = std::none_of(titles.begin(), titles.end(), [](std::string_view t) {
            return !t.empty() && t.front() >= '0' && t.front() <= '9';
        });
        return n >= std::max(2, count) && (run_.style.separator != CellSeparator::kBlanks || n == count) &&
               words;
    }

    // The lines above the open run that may name its columns (the nearest first), parsed on the
    // first ask in the run's style; the table's are parsed again once its decimal sign and the
    // file's encoding are settled.
    const std::vector<TitlesLine>& RunTitles() {
        if (run_.titles.empty()) run_.titles = ParseTitlesLines(run_.titleLines, run_.style, encoding_);
        return run_.titles;
    }

    // Whether row r names the columns of row `row` and the rows under it by numbers: its first cell
    // empty (not in a table of blanks), or 0 with two names at least that run one way; every other
    // cell a number; as many cells as row `row` or the widest row under it (a first row that ends
    // early).
    bool NamesColumns(int64_t r, int64_t row) const {
        const float* names = run_.Row(r);
        int last = run_.Count(r);
        while (last > 1 && !IsWrittenCell(names[last - 1])) --last;
        int widest = 0;
        for (int64_t k = row; k < run_.rows; ++k) widest = std::max(widest, run_.Count(k));
        if ((run_.Count(r) != run_.Count(row) && run_.Count(r) != widest) || last < 2) return false;
        for (int c = 1; c < last; ++c)
            if (IsEmptyCell(names[c])) return false;
        if (IsEmptyCell(names[0]) && !IsMissingValueCell(names[0]) && !IsBeyondRangeCell(names[0]))
            return run_.style.separator != CellSeparator::kBlanks;
        if (names[0] != 0 || last < 3) return false;
        bool rising = true;
        bool falling = true;
        for (int c = 2; c < last; ++c) {
            rising = rising && names[c] > names[c - 1];
            falling = falling && names[c] < names[c - 1];
        }
        return rising || falling;
    }

    // Whether row p, the first of the table, is a header line: written in whole numbers over rows
    // of decimals, or a calendar date; and holding another count of cells than the rows after it,
    // or its x stepping against theirs, or ten times as far (x after a first column that counts
    // the rows).
    bool HeaderRow(int64_t p) const {
        const std::string_view line = runLines_[static_cast<size_t>(p)];
        // The two rows after it are no whole numbers, and one of them at least shows decimals (the
        // other may hold a missing value where a decimal stands).
        const std::string_view second = runLines_[static_cast<size_t>(p) + 1];
        const std::string_view after2 = runLines_[static_cast<size_t>(p) + 2];
        const RowStyle& style = run_.style;
        const bool otherwise = IsCalendarDate(line, style) ||
                               (WholeNumbersOnly(line, style) && !WholeNumbersOnly(second, style) &&
                                !WholeNumbersOnly(after2, style) &&
                                (ShowsDecimals(second, style) || ShowsDecimals(after2, style)));
        if (!otherwise) return false;
        // Another count of cells than the two rows after it, which hold one count (a row of a count
        // over a table whose first column counts the rows).
        if (run_.Count(p) != run_.Count(p + 1) && run_.Count(p + 1) == run_.Count(p + 2)) return true;
        // x: the first column, or the one after it where the first counts the rows under it.
        const ColumnProfiles under(run_, p + 1);
        const int xc = under.Of(0).rowNumbers ? 1 : 0;
        const std::vector<float>& xs = under.Of(xc).leading;
        const float x1 = run_.Cell(p, xc);
        if (IsEmptyCell(x1) || xs.empty()) return false;
        // The way the rows under it run: their first step that is no repeat (x printed coarser
        // than its step repeats).
        const auto turn = std::find_if(xs.begin(), xs.end(), [&xs](float v) { return v != xs.front(); });
        if (turn == xs.end()) return false;
        const double before = static_cast<double>(xs.front()) - static_cast<double>(x1);
        const double after = static_cast<double>(*turn) - static_cast<double>(xs.front());
        if (before == 0) return false;
        // Against them, or ten times as far as they typically step (the first of them may be a
        // row far from the rest).
        return (before > 0) != (after > 0) || std::abs(before) >= 10 * under.Of(xc).TypicalStep();
    }

    // The names of row r's cells after its corner (all of them for a row of names without one, as
    // a row of blanks writes them), as written: the row parsed as a titles line is.
    void TakeNames(int64_t r, bool corner) {
        const std::vector<QString> texts =
            ParseTitlesLines({runLines_[static_cast<size_t>(r)]}, run_.style, encoding_).front().texts;
        const size_t from = corner ? std::min<size_t>(1, texts.size()) : 0;
        run_.columnNumbers.assign(texts.begin() + static_cast<std::ptrdiff_t>(from), texts.end());
        if (corner && !texts.empty()) run_.namesCorner = texts.front();
    }

    // Takes rows 0 .. first - 1 out of the run.
    void DropFirstRows(int64_t first) {
        if (first == 0) return;
        const auto cut = static_cast<uint32_t>(run_.RowStart(first));
        // The numbers beyond a single's range of the rows dropped are said with them; where they held
        // the first one, the first the table keeps is the first of its rows that holds one.
        if (run_.beyondRange > 0 && run_.beyondRangeAt < runStarts_[static_cast<size_t>(first)]) {
            run_.beyondRange -=
                std::count_if(run_.cells.begin(), run_.cells.begin() + cut, IsBeyondRangeCell);
            for (int64_t r = first; r < run_.rows; ++r) {
                if (!std::any_of(run_.Row(r), run_.Row(r) + run_.Count(r), IsBeyondRangeCell)) continue;
                RowStyle style = run_.style;
                RowCells cells;
                run_.beyondRangeAt = runStarts_[static_cast<size_t>(r)];
                run_.firstBeyondRange =
                    SplitRow(runLines_[static_cast<size_t>(r)], style, cells).firstBeyondRange;
                break;
            }
        }
        run_.cells.erase(run_.cells.begin(), run_.cells.begin() + cut);
        if (!run_.rowEnds.empty()) {
            run_.rowEnds.erase(run_.rowEnds.begin(), run_.rowEnds.begin() + first);
            for (uint32_t& e : run_.rowEnds) e -= cut;
        }
        run_.rows -= first;
        if (!run_.rowEnds.empty()) {
            run_.width = 0;
            for (int64_t r = 0; r < run_.rows; ++r) run_.width = std::max(run_.width, run_.Count(r));
        }
        std::erase_if(runNotes_, [first](const OpenMarkNote& n) { return n.row < first; });
        for (OpenMarkNote& n : runNotes_) n.row -= static_cast<uint32_t>(first);
        positive_ = std::max<int64_t>(positive_ - first, 0);
    }

    // The run ends at `line`; the lines after the table start at `after`.
    void EndRun(RunEnd why, qsizetype after, std::string_view line) {
        open_ = false;
        Settle();
        const bool table = RunIsTable();
        run_.found = true;
        run_.after = after;
        run_.endLine = why == RunEnd::kEndLine;
        run_.endLineText = run_.endLine ? line : std::string_view();
        if (table) {
            before_.Add(runBefore_);
            table_ = std::move(run_);
            notes_ = std::move(runNotes_);
            fixed_ = true;
            return;
        }
        if (TableRows() == 1) {
            // A single row, not after a mark: the first one is the table unless a better run
            // follows; left out, with what it left out (its row of names too: ",0,5 / 1,0,"),
            // where one does.
            const bool names = run_.namesNumbers > 0;
            const RowsLeftOut single{1 + (names ? 1 : 0), names ? runStarts_.front() : tableFirstAt_,
                                     NumbersIn(run_.Row(0), run_.Count(0)) + run_.namesNumbers};
            if (!fallback_) {
                RowsLeftOut before = before_;
                before.Add(runBefore_);
                fallback_ = Fallback{std::move(run_), std::move(runNotes_), before};
            }
            before_.Add(runBefore_);
            before_.Add(single);
        } else {
            // A run without a row above 0: its lines are header lines, and its rows, left out, are
            // said as rows before the table.
            before_.Add({run_.rows, runStarts_.empty() ? 0 : runStarts_.front(),
                         NumbersIn(run_.cells.data(), static_cast<int>(run_.cells.size()))});
            for (std::string_view l : runLines_) TakeHeaderLine(l);
        }
        run_ = {};
        // The line that ended a run that is not the table is a header line of the run after it
        // (an end line too, should no better run follow).
        if ((why == RunEnd::kTextLine || why == RunEnd::kEndLine) && !line.empty()) TakeHeaderLine(line);
    }

    void TakeHeaderLine(std::string_view line) {
        ApplyHeaderKeyword(line);
        if (recent_.size() == kTitleLines) recent_.erase(recent_.begin());
        recent_.push_back(line);
        headerJustAbove_ = true;
    }

    struct Fallback {
        AsciiTable table;
        std::vector<OpenMarkNote> notes;
        RowsLeftOut before;
    };

    const QByteArray& bytes_;
    int64_t maxRows_;
    TextEncoding encoding_ = TextEncoding::kCodePage932;
    AsciiTable run_;    // the open run
    AsciiTable table_;  // the table once fixed
    std::vector<OpenMarkNote> notes_;
    std::optional<Fallback> fallback_;  // the first run of a single row, if no better run follows
    bool open_ = false;
    bool fixed_ = false;
    bool marked_ = false;                   // a writer's mark stood before the open run
    std::vector<std::string_view> recent_;  // header lines before the run, the oldest first
    bool headerJustAbove_ = false;          // the last line before the run was a header line
    bool titlesJustAbove_ = false;          // that header line stood just above the run: its titleLines[0]
    RowsLeftOut before_;                    // rows before the open run that the table leaves out
    // The open run until its first rows are settled: its lines, their bytes, its first row above 0.
    bool settled_ = false;
    int64_t positive_ = -1;
    int64_t namesRow_ = -1;  // the row that names the columns, written with blanks, once a row under it came
    std::vector<std::string_view> runLines_;
    std::vector<qsizetype> runStarts_;
    qsizetype tableFirstAt_ = 0;  // the byte of the run's first row of the table, once settled
    std::vector<OpenMarkNote> runNotes_;
    RowsLeftOut runBefore_;  // rows the settling took out of the open run
    qsizetype lastLineAt_ = 0;
    RowCells cells_;
    OpenMarkCells openCells_;
    RowCells decidedCells_;  // the cells of the line Extend reads as DecideLine gives them
    OpenMarkCells decidedOpen_;
    // The lines after a line of the open run, as the rules of the walk ask about them.
    RowsAhead ahead_{bytes_, run_};
};

}  // namespace

AsciiTable ReadAsciiTable(const QByteArray& bytes, int64_t maxRows) {
    return TableWalk(bytes, maxRows).Run();
}

}  // namespace lq
