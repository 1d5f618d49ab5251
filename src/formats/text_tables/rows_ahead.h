#pragma once
// The look-ahead of the walk that finds a table (ascii_table.h): whether the next lines of a file
// hold a row of a style, and how its x steps on from the rows of the open run. A line looked at is
// split in the style asked, and decided by itself (DecideLine) only where a rule asks what it is.

#include <QByteArray>

#include "formats/text_tables/ascii_table.h"
#include "formats/text_tables/line_decisions.h"
#include "formats/text_tables/table_rows.h"

namespace lq {

// A row whose first cell is a number not above 0: the end line, or a row at or below 0.
inline bool AtOrBelowZero(float x) {
    return !IsEmptyCell(x) && !(x > 0);
}

// Whether x steps on from x2 the way x1 stepped to x2, within three times that step.
bool StepsOnFrom(float x1, float x2, float x);

// Whether a row with words among its numbers (its decision `d`, its cells `cells`) starts a table
// as the first row of a run does: x above 0, and the next line of `bytes` from `pos` that is not
// blank a row of its style and count of cells, with words or not ("345.0 <LOD 8.3 5.1 / 348.0 7.9
// 3.3 4.2"). Not a row with words that no such row follows (an end line: comment lines follow it).
bool RowWithWordsStartsTable(const QByteArray& bytes, qsizetype pos, const LineDecision& d,
                             const RowCells& cells);

// The lines of `bytes` (the whole file) after a line of the open run `run`, from `pos`, the byte
// after that line, as the walk asks about them; the run as it stands when asked.
class RowsAhead {
public:
    RowsAhead(const QByteArray& bytes, const AsciiTable& run) : bytes_(bytes), run_(run) {}

    // NextRowStepsOn over a line passed over, from the table's last row as the two before it
    // stepped, the row as wide as the table's rows at most, where the row after that one does not
    // turn back (an end line at or below 0 aside), or turns back, as wide as the rows, to within a
    // step of where they began (the table's next scan): a later table whose first x happens to
    // step on from the last row ("410 2 / Photon units / 415 5 / 405 6") ends the rows.
    bool NextRowStepsOnFromLast(qsizetype pos, RowStyle style) const;

    // Whether the rows step on into x and from it on to the next row: a row of the table at x.
    bool StepsThrough(qsizetype pos, RowStyle style, float x) const;

    // Whether the next line from `pos` that is not blank is a row of `style` of zeros: an end line.
    bool NextRowOfZeros(qsizetype pos, RowStyle style) const;

    // StepsThrough, where the next row may come after a few lines that are no rows in any style
    // (a comment, a line of text), which the rows then pass over.
    // Each line looked at is decided once, where a rule asks: for the style it is written in, and
    // for what it is where it is no row that steps through.
    bool StepsThroughOverLines(qsizetype pos, RowStyle style, float x) const;

private:
    // Whether the next line from `pos` that is not blank is a row of `style` whose x steps on from
    // `from` as `before` stepped to it; its cells in `cells`. Wider than the table's rows too, as
    // a row of the run may be.
    bool NextRowStepsOn(qsizetype pos, RowStyle style, float before, float from, RowCells& cells) const;

    const QByteArray& bytes_;
    const AsciiTable& run_;
};

}  // namespace lq
