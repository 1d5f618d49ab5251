#pragma once
// The pixels of a one-pixel line, step by step along its longer axis, and the part of them that
// falls within a box of pixels: the walk that thin lines are drawn by and that wide pens sweep
// their footprint along.

#include <QPoint>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <utility>

namespace lq {

// A box of logical pixels, edges included, wide enough for any coordinate a surface is given and
// for that coordinate widened by a pen.
struct PixelBox {
    int64_t Left = 0, Top = 0, Right = -1, Bottom = -1;
    bool IsEmpty() const { return Left > Right || Top > Bottom; }
    PixelBox Grown(int64_t by) const { return {Left - by, Top - by, Right + by, Bottom + by}; }
};

inline bool Holds(const PixelBox& box, QPoint p) {
    return p.x() >= box.Left && p.x() <= box.Right && p.y() >= box.Top && p.y() <= box.Bottom;
}

// The pixels of a one-pixel line from `from` up to `to` (the end pixel left out, or included):
// one pixel for each step along the longer axis, the other coordinate rounded to the nearest
// pixel (halves away from the start), the same whatever the direction. Step i lies i pixels
// along the longer axis, and (2 i minor + major) / (2 major), rounded down, across.
//
// Only the steps whose pixels lie in a box are walked (First .. Last): the line is cut to the box
// by its own steps, so the pixels inside are exactly those of the whole walk, however far away
// its ends lie. The steps are counted in 64 bits, and the offsets across in 128 where a line is
// long enough for 64 to overflow.
class LineSteps {
public:
    LineSteps(QPoint from, QPoint to, bool includeEnd, const PixelBox& box) : x0_(from.x()), y0_(from.y()) {
        const int64_t dx = int64_t{to.x()} - from.x(), dy = int64_t{to.y()} - from.y();
        xMajor_ = std::abs(dx) >= std::abs(dy);
        major_ = xMajor_ ? std::abs(dx) : std::abs(dy);
        minor_ = xMajor_ ? std::abs(dy) : std::abs(dx);
        long_ = major_ >= kLong;
        sMajor_ = (xMajor_ ? dx : dy) < 0 ? -1 : 1;
        sMinor_ = (xMajor_ ? dy : dx) < 0 ? -1 : 1;
        count_ = major_ + (includeEnd ? 1 : 0);
        first_ = 0;
        last_ = count_ - 1;
        if (std::min<int64_t>(from.x(), to.x()) >= box.Left &&
            std::max<int64_t>(from.x(), to.x()) <= box.Right &&
            std::min<int64_t>(from.y(), to.y()) >= box.Top &&
            std::max<int64_t>(from.y(), to.y()) <= box.Bottom)
            return;  // wholly inside
        // The steps along the longer axis that fall within the box ...
        const int64_t m0 = xMajor_ ? x0_ : y0_, n0 = xMajor_ ? y0_ : x0_;
        const int64_t lo = xMajor_ ? box.Left : box.Top, hi = xMajor_ ? box.Right : box.Bottom;
        const int64_t across0 = xMajor_ ? box.Top : box.Left, across1 = xMajor_ ? box.Bottom : box.Right;
        first_ = std::max<int64_t>(first_, sMajor_ > 0 ? lo - m0 : m0 - hi);
        last_ = std::min<int64_t>(last_, sMajor_ > 0 ? hi - m0 : m0 - lo);
        // ... and those whose offset across does: the offset grows with the step.
        const int64_t k0 = sMinor_ > 0 ? across0 - n0 : n0 - across1;
        const int64_t k1 = sMinor_ > 0 ? across1 - n0 : n0 - across0;
        first_ = std::max(first_, FirstStepAcross(k0));
        last_ = std::min(last_, FirstStepAcross(k1 + 1) - 1);
    }

    bool XMajor() const { return xMajor_; }
    // The first pixel, the steps along and across to the last, and their directions (1 or -1).
    int64_t StartX() const { return x0_; }
    int64_t StartY() const { return y0_; }
    int64_t Major() const { return major_; }
    int64_t Minor() const { return minor_; }
    int SignMajor() const { return sMajor_; }
    int SignMinor() const { return sMinor_; }
    int64_t Count() const { return count_; }
    int64_t First() const { return first_; }
    int64_t Last() const { return last_; }

    // The offset across of step i, and the first step at offset k or beyond (Count() when none).
    int64_t AcrossAt(int64_t i) const {
        if (minor_ == 0) return 0;
        if (!long_) return (2 * i * minor_ + major_) / (2 * major_);
        return static_cast<int64_t>((__int128{2} * i * minor_ + major_) / (__int128{2} * major_));
    }
    int64_t FirstStepAcross(int64_t k) const {
        if (k <= 0) return 0;
        if (minor_ == 0 || k > minor_) return count_;  // no step lies further across than minor
        if (!long_) return std::min((major_ * (2 * k - 1) + 2 * minor_ - 1) / (2 * minor_), count_);
        const __int128 num = __int128{major_} * (2 * __int128{k} - 1);
        const __int128 den = __int128{2} * minor_;
        return static_cast<int64_t>(std::min<__int128>((num + den - 1) / den, count_));
    }

    // The pixel of step i at offset k across.
    int X(int64_t i, int64_t k) const {
        return static_cast<int>(x0_ + (xMajor_ ? sMajor_ * i : sMinor_ * k));
    }
    int Y(int64_t i, int64_t k) const {
        return static_cast<int>(y0_ + (xMajor_ ? sMinor_ * k : sMajor_ * i));
    }

    // The step from First() to Last() that lies nearest to the point (x, y) along the line.
    int64_t StepNearest(int64_t x, int64_t y) const {
        if (first_ >= last_) return first_;
        const double along = sMajor_ * static_cast<double>((xMajor_ ? x : y) - (xMajor_ ? x0_ : y0_));
        const double across = sMinor_ * static_cast<double>((xMajor_ ? y : x) - (xMajor_ ? y0_ : x0_));
        const double length2 = static_cast<double>(major_) * major_ + static_cast<double>(minor_) * minor_;
        const double t = (along * major_ + across * minor_) * major_ / length2;
        return static_cast<int64_t>(std::llround(std::clamp(t, double(first_), double(last_))));
    }

    // The first and last of the steps from First() to Last() at offset k across: the run of the
    // line's pixels in row (or column) k from its start; first > last when none lie there.
    std::pair<int64_t, int64_t> RunSteps(int64_t k) const {
        return {std::max(first_, FirstStepAcross(k)), std::min(last_, FirstStepAcross(k + 1) - 1)};
    }

    // Calls plot(x, y) for each step from First() to Last().
    template <class Plot>
    void Walk(Plot&& plot) const {
        if (first_ > last_) return;
        // The offset across of step i is q with remainder r of (2 i minor + major) / (2 major).
        const int64_t den = 2 * major_;
        int64_t q = AcrossAt(first_);
        int64_t r =
            den == 0 ? 0 : static_cast<int64_t>(__int128{2} * first_ * minor_ + major_ - __int128{q} * den);
        for (int64_t i = first_; i <= last_; ++i) {
            plot(X(i, q), Y(i, q));
            r += 2 * minor_;
            if (r >= den && den > 0) {
                r -= den;
                ++q;
            }
        }
    }

    // Calls run(x0, y0, x1, y1) for each piece of a row (y0 == y1) or of a column (x0 == x1) of
    // the steps from First() to Last(), in drawing order: one call per run, not per pixel.
    template <class Run>
    void WalkRuns(Run&& run) const {
        if (first_ > last_) return;
        for (int64_t k = AcrossAt(first_), end = AcrossAt(last_); k <= end; ++k) {
            const auto [from, to] = RunSteps(k);
            if (from <= to) run(X(from, k), Y(from, k), X(to, k), Y(to, k));
        }
    }

    // As WalkRuns, each run given as run(from, to, across): its first and last step along the
    // major axis (from <= to) and its row (or column) across.
    template <class Run>
    void WalkRunsAlong(Run&& run) const {
        WalkRuns([&](int x0, int y0, int x1, int y1) {
            if (xMajor_)
                run(std::min(x0, x1), std::max(x0, x1), y0);
            else
                run(std::min(y0, y1), std::max(y0, y1), x0);
        });
    }

private:
    // From this length on, the offsets are worked out in 128 bits.
    static constexpr int64_t kLong = int64_t{1} << 30;

    int64_t x0_, y0_;
    bool xMajor_ = true;
    bool long_ = false;
    int64_t major_ = 0, minor_ = 0;
    int sMajor_ = 1, sMinor_ = 1;
    int64_t count_ = 0;
    int64_t first_ = 0, last_ = -1;
};

}  // namespace lq
