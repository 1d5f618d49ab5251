#pragma once
// Wide round pens on bitmaps: RoundPen is a pen's round footprint row by row; WideSweep lays it
// along the lines of one figure and gathers the pixels it covers within a box, row by row for lines
// along x and column by column for lines along y; FillFootprintRuns fills a small pen's footprint
// along a line straight into 32-bit pixels.

#include <QList>
#include <QRect>
#include <QRgb>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/drawing/line_steps.h"

namespace lq {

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

    explicit RoundPen(int width) : width_(width), r_(width / 2.0), reach_(int64_t{width} / 2 + 1) {
        if (reach_ > kTabledReach) return;
        table_.reserve(static_cast<size_t>(2 * reach_ + 1));
        for (int64_t dy = -reach_; dy <= reach_; ++dy) table_.push_back(RowOf(dy));
    }

    int Width() const { return width_; }
    // How far from its centre pixel the pen reaches, across and along.
    int64_t Reach() const { return reach_; }

    Row At(int64_t dy) const {
        if (table_.empty()) return RowOf(dy);
        return dy < -reach_ || dy > reach_ ? Row{} : table_[static_cast<size_t>(dy + reach_)];
    }

    // Whether the pen centred on pixel (x, y) alone covers every pixel of `box`, its rows along the
    // box's rows (`rows`) or along its columns. The rows narrow away from the middle, so the box is
    // covered when its four corners are.
    bool Covers(int64_t x, int64_t y, const PixelBox& box, bool rows) const {
        for (const int64_t cy : {box.Top, box.Bottom})
            for (const int64_t cx : {box.Left, box.Right}) {
                const Row r = At(rows ? cy - y : cx - x);
                const int64_t along = rows ? cx - x : cy - y;
                if (!r.In || along < r.Left || along > r.Right) return false;
            }
        return true;
    }

    // The rows gathered in blocks: each rectangle's rows (offsets from the run) are covered from the
    // run's first column + its left to its last column + its right. Made when first asked for; a
    // caller asks only for a pen that fits well inside what it draws on.
    const QList<QRect>& Blocks() {
        if (!blocks_.isEmpty()) return blocks_;
        for (int64_t dy = -reach_; dy <= reach_; ++dy) {
            const Row r = At(dy);
            if (!r.In) continue;
            const auto row = static_cast<int>(dy), left = static_cast<int>(r.Left), right = static_cast<int>(r.Right);
            QRect* last = blocks_.isEmpty() ? nullptr : &blocks_.last();
            if (last && last->bottom() == row - 1 && last->left() == left && last->right() == right)
                last->setBottom(row);
            else
                blocks_.append(QRect(QPoint(left, row), QPoint(right, row)));
        }
        return blocks_;
    }

private:
    // Pens up to this reach keep their rows in a table.
    static constexpr int64_t kTabledReach = 4096;

    Row RowOf(int64_t dy) const {
        constexpr double kBias = 1.0 / 64;
        const double e = static_cast<double>(dy) + 0.5 - kBias;
        if (std::fabs(e) > r_) return {};
        const double h = std::sqrt(r_ * r_ - e * e);
        return {true, static_cast<int64_t>(std::ceil(-h - 0.5 + kBias)),
                static_cast<int64_t>(std::floor(h - 0.5 + kBias))};
    }

    int width_;
    double r_;
    int64_t reach_;
    std::vector<Row> table_;
    QList<QRect> blocks_;
};

// The pixels a round pen covers along the lines of one figure, gathered as spans and kept only
// within a box: the pen widens each straight run of a centre line, and the spans of one row (of
// lines along x) or of one column (of lines along y) are joined where they touch or overlap, over
// all the lines of the figure. Only the rows (or columns) of the box are walked for each run, so
// however wide the pen, a run costs at most the box's rows; and each pixel the figure covers is
// filled once (twice where lines along x and lines along y meet), however much the footprints of
// its lines overlap, as those of the many short lines of a round outline in a wide pen do.
class WideSweep {
public:
    // `reach`: the box widened by the figure's points, within which its lines lie, and the pen's
    // reach, cut to the box: the rows and columns that can be covered.
    WideSweep(const RoundPen& pen, const PixelBox& box, const PixelBox& reach)
        : pen_(pen), box_(box), reach_(reach) {}

    // The line's runs, each widened by the pen.
    void Add(const LineSteps& line) {
        if (line.First() > line.Last()) return;
        const bool rows = line.XMajor();
        Gathered& g = rows ? rows_ : columns_;
        if (g.Lists.empty()) {
            g.First = rows ? reach_.Top : reach_.Left;
            const int64_t count = (rows ? reach_.Bottom : reach_.Right) - g.First + 1;
            if (count <= 0) return;
            g.Lists.resize(static_cast<size_t>(count));
        }
        const int64_t reach = pen_.Reach();
        // The rows (or columns) the line's runs reach, within the box.
        const int64_t a = rows ? line.Y(line.First(), line.AcrossAt(line.First()))
                               : line.X(line.First(), line.AcrossAt(line.First()));
        const int64_t b = rows ? line.Y(line.Last(), line.AcrossAt(line.Last()))
                               : line.X(line.Last(), line.AcrossAt(line.Last()));
        const int64_t low = std::max(std::min(a, b) - reach, g.First);
        const int64_t high =
            std::min(std::max(a, b) + reach, g.First + static_cast<int64_t>(g.Lists.size()) - 1);
        if (low > high) return;
        const int64_t lo = rows ? box_.Left : box_.Top, hi = rows ? box_.Right : box_.Bottom;
        // The line's own spans first, one a row: its runs come in order, so a row's spans from one
        // line join up, and a span apart from the one kept (seldom) is put with the figure's at once.
        line_.assign(static_cast<size_t>(high - low + 1), Span{1, 0});
        line.WalkRunsAlong([&](int64_t from, int64_t to, int64_t across) {
            const int64_t first = std::max(across - reach, low);
            const int64_t last = std::min(across + reach, high);
            for (int64_t k = first; k <= last; ++k) {
                const RoundPen::Row r = pen_.At(k - across);
                if (!r.In) continue;
                const int64_t left = std::max(from + r.Left, lo), right = std::min(to + r.Right, hi);
                if (left > right) continue;
                Span& kept = line_[static_cast<size_t>(k - low)];
                if (kept.From <= kept.To && left <= kept.To + 1 && right >= kept.From - 1) {
                    kept = {std::min(kept.From, left), std::max(kept.To, right)};
                    continue;
                }
                if (kept.From <= kept.To) Put(g.Lists[static_cast<size_t>(k - g.First)], kept);
                kept = {left, right};
            }
        });
        for (int64_t k = low; k <= high; ++k) {
            const Span& kept = line_[static_cast<size_t>(k - low)];
            if (kept.From <= kept.To) Put(g.Lists[static_cast<size_t>(k - g.First)], kept);
        }
    }

    // The rectangles of all that was gathered. Neighbouring rows (or columns) with the same spans
    // make one rectangle for each span.
    void Finish(QList<QRect>& out) const {
        for (const bool rows : {true, false}) {
            const Gathered& g = rows ? rows_ : columns_;
            for (size_t k = 0; k < g.Lists.size();) {
                size_t next = k + 1;
                while (next < g.Lists.size() && g.Lists[next] == g.Lists[k]) ++next;
                const auto a = static_cast<int>(g.First + static_cast<int64_t>(k));
                const auto b = static_cast<int>(g.First + static_cast<int64_t>(next) - 1);
                for (const Span& s : g.Lists[k]) {
                    const auto from = static_cast<int>(s.From), to = static_cast<int>(s.To);
                    out.append(rows ? QRect(QPoint(from, a), QPoint(to, b))
                                    : QRect(QPoint(a, from), QPoint(b, to)));
                }
                k = next;
            }
        }
    }

private:
    struct Span {
        int64_t From = 0, To = 0;
        bool operator==(const Span&) const = default;
    };
    // The spans of the rows (or columns) from First on: each row's in order, apart from one another.
    struct Gathered {
        int64_t First = 0;
        std::vector<std::vector<Span>> Lists;
    };

    // Joins `s` into the spans of one row: it takes in every span it touches or overlaps.
    static void Put(std::vector<Span>& spans, Span s) {
        // The lines of a figure come in order, so a span most often meets the last one.
        if (spans.empty() || spans.back().To + 1 < s.From) {
            spans.push_back(s);
            return;
        }
        auto first = std::lower_bound(spans.begin(), spans.end(), s.From,
                                      [](const Span& kept, int64_t from) { return kept.To + 1 < from; });
        auto last = first;
        while (last != spans.end() && last->From - 1 <= s.To) {
            s.From = std::min(s.From, last->From);
            s.To = std::max(s.To, last->To);
            ++last;
        }
        if (first == last) {
            spans.insert(first, s);
            return;
        }
        *first = s;
        spans.erase(first + 1, last);
    }

    const RoundPen& pen_;
    const PixelBox box_;
    const PixelBox reach_;
    Gathered rows_, columns_;
    std::vector<Span> line_;  // the spans of the line being added, from its first row (or column) on
};

// Fills the pixels a round pen with the blocks `footprint` covers along `line` with `pixel`, into
// the rows of 32-bit pixels at `bits`, `stride` bytes apart, that hold all of them.
void FillFootprintRuns(uchar* bits, qsizetype stride, const QList<QRect>& footprint, const LineSteps& line,
                       QRgb pixel);

}  // namespace lq
