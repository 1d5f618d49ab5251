#pragma once
// Wide round pens on bitmaps: RoundPen is a pen's round footprint row by row; WideSweep lays it
// along the lines of one figure and gathers the pixels it covers within a box, row by row for lines
// along x and column by column for lines along y; FillFootprintRuns fills a small pen's footprint
// along a line straight into 32-bit pixels.

#include <QList>
#include <QRect>
#include <QRgb>
#include <cmath>
#include <cstdint>
#include <limits>
#include <span>
#include <utility>
#include <vector>

#include "platform/drawing/line_steps.h"

namespace lq {

class LineRuns;

// A round pen as the pixels it covers along a straight run of a line's pixels, row by row: in row
// dy (an offset from the run) it covers the run's columns from its first column + Left to its last
// column + Right (nothing where that is empty; rows that are not In, nothing at all). The pen is a
// disc centred on the corner of each pixel of the run, and a pixel is covered when its centre lies
// in the disc swept along the run; the centres are sampled a hair below and right of the corner,
// which settles the pixels whose centres lie exactly on the rim as the raster engine settles them.
// The footprint is the same across as along, so read with rows and columns exchanged it widens a
// column run.
//
// Nothing is worked out for the pen as a whole beyond a screen's worth of rows: a wider pen's rows
// are worked out as they are asked for, so its cost follows the pixels a caller walks, not its width.
class RoundPen {
public:
    struct Row {
        bool In = false;
        int64_t Left = 0, Right = -1;
    };

    // How far a pixel's centre lies right of and below its corner, where the disc is centred.
    static constexpr double kCentre = 0.5 - 1.0 / 64;

    explicit RoundPen(int width);

    int Width() const { return width_; }
    // How far from its centre pixel the pen reaches, across and along.
    int64_t Reach() const { return reach_; }

    Row At(int64_t dy) const {
        if (table_.empty()) return RowOf(dy);
        return dy < -reach_ || dy > reach_ ? Row{} : table_[static_cast<size_t>(dy + reach_)];
    }

    // The rows that are In run from FirstRow() to LastRow().
    int64_t FirstRow() const { return firstRow_; }
    int64_t LastRow() const { return lastRow_; }

    // A bound on the rows, as a concave function of a row offset dy taken as a real number: for every
    // row that is In, Right <= Rim(dy) - kCentre and Left >= -Rim(dy) - kCentre, with the rounding
    // of the rows' arithmetic allowed for. Rim(dy) = sqrt(RimRadius()^2 - (dy + kCentre)^2) + a hair.
    double Rim(double dy) const {
        const double e = dy + kCentre;
        const double q = rimRadius2_ - e * e;
        return (q > 0 ? std::sqrt(q) : 0.0) + rimSlack_;
    }
    // Rim at a whole offset.
    double RimAt(int64_t dy) const {
        if (rims_.empty() || dy < -reach_ || dy > reach_) return Rim(static_cast<double>(dy));
        return rims_[static_cast<size_t>(dy + reach_)];
    }
    double RimRadius() const { return rimRadius_; }
    // How far from a run's centres a pixel the pen covers can lie, its centre measured.
    double Radius() const { return rimRadius_ + rimSlack_; }

    // Whether the pen centred on pixel (x, y) alone covers every pixel of `box`, its rows along the
    // box's rows (`rows`) or along its columns. The rows narrow away from the middle, so the box is
    // covered when its four corners are.
    bool Covers(int64_t x, int64_t y, const PixelBox& box, bool rows) const;

    // The rows gathered in blocks: each rectangle's rows (offsets from the run) are covered from the
    // run's first column + its left to its last column + its right. Made when first asked for; a
    // caller asks only for a pen that fits well inside what it draws on.
    const QList<QRect>& Blocks();

private:
    // Pens up to this reach keep their rows in a table.
    static constexpr int64_t kTabledReach = int64_t{1} << 14;

    Row RowOf(int64_t dy) const;

    int width_;
    double r_;
    int64_t reach_;
    int64_t firstRow_ = 0, lastRow_ = -1;
    double rimRadius2_ = 0, rimRadius_ = 0, rimSlack_ = 0;
    std::vector<Row> table_;
    std::vector<double> rims_;
    QList<QRect> blocks_;
};

// The pixels a round pen covers along the lines of one figure, gathered as spans and kept only
// within a box: the pen widens each straight run of a centre line, and the spans of one row (of
// lines along x) or of one column (of lines along y) are joined where they touch or overlap, over
// all the lines of the figure, and in the end the columns' spans are turned into rows and joined
// with the rows', so that each pixel the figure covers is filled once, row by row, however much
// the footprints of its lines overlap.
//
// A line's footprint meets each row (or column) in one span. Only the rows where the pen's reach
// from the line meets the box are looked at, and in each only the runs whose widened ends may lie
// in the box and beyond what the figure already covers there are weighed: so a line that passes
// the box further off than the pen reaches costs nothing, and one that reaches in costs the rows it
// reaches and, in each row where its edge falls within the box, the runs along the pen's rim that
// may give that edge: a few, or, where the line's slope is close to a simple fraction and the pen
// very wide, up to about the square root of the width. A narrow pen's runs are widened one by one.
class WideSweep {
public:
    // `near`: the box widened by the figure's points and the pen's reach, cut to the box: the rows
    // and columns that can be covered.
    WideSweep(const RoundPen& pen, const PixelBox& box, const PixelBox& near)
        : pen_(pen), box_(box), near_(near) {}

    // The line's runs, each widened by the pen.
    void Add(const LineSteps& line);

    // The rectangles of all that was gathered, row by row: the columns' spans are turned into the
    // rows' first, so each pixel comes once.
    void Finish(QList<QRect>& out);

    // The rows looked at and the runs weighed so far.
    int64_t Steps() const { return steps_; }

private:
    struct Span {
        int64_t From = 0, To = 0;
        bool operator==(const Span&) const = default;
    };
    // The spans of the rows (or columns) from First on, each row's in order and apart from one
    // another: a row's span where it has one alone (an empty span where it has none) in one block,
    // so that most rows are looked at and joined without a list of their own, and the spans of a
    // row that has more than one in a list of its own (its span alone then marked kMany).
    struct Gathered {
        static constexpr Span kMany{std::numeric_limits<int64_t>::max(), std::numeric_limits<int64_t>::min()};
        int64_t First = 0;
        std::vector<Span> Alone;
        std::vector<std::vector<Span>> Lists;

        bool IsEmpty() const { return Alone.empty(); }
        int64_t Last() const { return First + static_cast<int64_t>(Alone.size()) - 1; }
        void Resize(int64_t first, int64_t count);
        // Joins `s` into the spans of row k: it takes in every span it touches or overlaps.
        void Put(int64_t k, Span s);
        // Whether one of the spans of row k holds from .. to.
        bool Holds(int64_t k, int64_t from, int64_t to) const {
            const auto row = static_cast<size_t>(k - First);
            const Span& alone = Alone[row];
            if (alone.From <= from && alone.To >= to) return true;
            return alone.From == kMany.From && ListHolds(Lists[row], from, to);
        }
        // The spans of the row at `row` from First.
        std::span<const Span> Of(size_t row) const {
            const Span& alone = Alone[row];
            if (alone == kMany) return Lists[row];
            return alone.From <= alone.To ? std::span<const Span>(&alone, 1) : std::span<const Span>();
        }
        static bool ListHolds(const std::vector<Span>& spans, int64_t from, int64_t to);
    };

    // Adds the line's runs widened row by row, in the bands first .. last, into `g`.
    void AddRunByRun(const LineRuns& runs, int64_t first, int64_t last, int64_t lo, int64_t hi, Gathered& g);
    // Adds what was gathered in columns to the rows.
    void TurnColumnsIntoRows();

    const RoundPen& pen_;
    const PixelBox box_;
    const PixelBox near_;
    Gathered rows_, columns_;
    std::vector<std::pair<int64_t, int64_t>> kept_;  // the runs of the line being added
    std::vector<int64_t> ends_;                      // the ends of two columns' spans
    std::vector<Span> line_;                         // the spans of the line being added, band by band
    int64_t steps_ = 0;
};

// Fills the pixels a round pen with the blocks `footprint` covers along `line` with `pixel`, into
// the rows of 32-bit pixels at `bits`, `stride` bytes apart, that hold all of them.
void FillFootprintRuns(uchar* bits, qsizetype stride, const QList<QRect>& footprint, const LineSteps& line,
                       QRgb pixel);

}  // namespace lq
