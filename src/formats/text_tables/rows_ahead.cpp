#include "formats/text_tables/rows_ahead.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>

#include "formats/reading/text_lines.h"

namespace lq {
namespace {

// The next line of `bytes` from `pos` that is not blank (`pos` moves past it), or none at the end.
std::string_view NextLine(const QByteArray& bytes, qsizetype& pos) {
    while (pos < bytes.size()) {
        const std::string_view line = NextRawLine(bytes, pos);
        if (!WithoutTrailingSeparators(line).empty()) return line;
    }
    return {};
}

// Whether `line` is a row of `style` (of `count` cells, where not -1) whose x is a number, or with
// `words`, a line whose x is a number among words; its cells in `cells`. `decision()` gives the
// line's decision (DecideLine), asked only where the line holds a separator of another style.
template <class Decision>
bool RowOfStyle(std::string_view line, RowStyle style, int count, RowCells& cells, bool words,
                Decision&& decision) {
    const RowShape shape = SplitRow(line, style, cells);
    if (!(shape.isRow || (words && shape.unknown > 0)) || cells.empty() || IsEmptyCell(cells[0]) ||
        (count >= 0 && shape.count != count))
        return false;
    // A line is a row of the style it is written in.
    return !shape.earlierSeparator || !WrittenInAnotherStyle(decision(), style);
}

// RowOfStyle of the next line of `bytes` from `pos` that is not blank; its cells in `cells` where
// given.
bool NextRow(const QByteArray& bytes, qsizetype pos, RowStyle style, int count, RowCells* cells = nullptr,
             bool words = false) {
    const std::string_view line = NextLine(bytes, pos);
    if (line.empty()) return false;
    RowCells own;
    return RowOfStyle(line, style, count, cells ? *cells : own, words, [line] {
        RowCells decidedCells;
        return DecideLine(line, decidedCells);
    });
}

}  // namespace

bool StepsOnFrom(float x1, float x2, float x) {
    const double last = static_cast<double>(x2) - static_cast<double>(x1);
    const double step = static_cast<double>(x) - static_cast<double>(x2);
    if (IsEmptyCell(x1) || IsEmptyCell(x2) || IsEmptyCell(x) || last == 0 || (last > 0) != (step > 0))
        return false;
    return std::abs(step) <= 3 * std::abs(last) && std::abs(step) * 3 >= std::abs(last);
}

bool RowWithWordsStartsTable(const QByteArray& bytes, qsizetype pos, const LineDecision& d,
                             const RowCells& cells) {
    return d.kind == LineKind::kRowWithWords && !cells.empty() && cells[0] > 0 &&
           NextRow(bytes, pos, d.style, d.shape.count, nullptr, true);
}

bool RowsAhead::NextRowStepsOn(qsizetype pos, RowStyle style, float before, float from,
                               RowCells& cells) const {
    return NextRow(bytes_, pos, style, -1, &cells, true) && StepsOnFrom(before, from, cells[0]);
}

bool RowsAhead::NextRowStepsOnFromLast(qsizetype pos, RowStyle style) const {
    if (run_.rows < 2) return false;
    const float before = run_.Cell(run_.rows - 2, 0);
    const float from = run_.Cell(run_.rows - 1, 0);
    RowCells next;
    if (!NextRowStepsOn(pos, style, before, from, next) || std::ssize(next) > run_.width) return false;
    NextLine(bytes_, pos);
    RowCells after;
    if (!NextRow(bytes_, pos, style, -1, &after, true) || AtOrBelowZero(after[0])) return true;
    const double on = static_cast<double>(after[0]) - static_cast<double>(next[0]);
    const double last = static_cast<double>(from) - static_cast<double>(before);
    const double fromStart = static_cast<double>(after[0]) - static_cast<double>(run_.Cell(0, 0));
    return on * last >= 0 || (std::ssize(after) == run_.width && std::abs(fromStart) <= std::abs(last));
}

bool RowsAhead::StepsThrough(qsizetype pos, RowStyle style, float x) const {
    RowCells cells;
    return run_.rows >= 1 && NextRowStepsOn(pos, style, run_.Cell(run_.rows - 1, 0), x, cells);
}

bool RowsAhead::NextRowOfZeros(qsizetype pos, RowStyle style) const {
    RowCells cells;
    return NextRow(bytes_, pos, style, -1, &cells) &&
           std::all_of(cells.begin(), cells.end(), [](float v) { return v == 0; });
}

bool RowsAhead::StepsThroughOverLines(qsizetype pos, RowStyle style, float x) const {
    if (run_.rows < 1) return false;
    const float last = run_.Cell(run_.rows - 1, 0);
    RowCells cells, decidedCells;
    for (int passed = 0; passed <= 3; ++passed) {
        const std::string_view line = NextLine(bytes_, pos);
        if (line.empty()) return false;
        std::optional<LineDecision> decided;
        auto decision = [&]() -> const LineDecision& {
            if (!decided) decided = DecideLine(line, decidedCells);
            return *decided;
        };
        if (RowOfStyle(line, style, -1, cells, true, decision) && StepsOnFrom(last, x, cells[0])) return true;
        const LineKind kind = decision().kind;
        if (kind == LineKind::kRow || kind == LineKind::kRowWithWords || kind == LineKind::kMark)
            return false;
    }
    return false;
}

}  // namespace lq
