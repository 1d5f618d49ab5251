#include "view/styled_lines.h"

#include <array>
#include <cmath>
#include <span>

#include "base/text/rounding.h"
#include "platform/drawing/surface.h"

namespace lq {
namespace {

// Inked stretches of one period, as fractions of it (bounds included).
struct Dash {
    float from, to;
};

constexpr Dash kDotted1[] = {{0, 0.03f}, {0.2f, 0.23f}, {0.4f, 0.43f}, {0.6f, 0.63f}, {0.8f, 0.83f}};
constexpr Dash kDashed1[] = {{0, 0.3f}, {0.5f, 0.8f}};
constexpr Dash kDashed2[] = {{0, 0.1f}, {0.2f, 0.3f}, {0.4f, 0.5f}, {0.6f, 0.7f}, {0.8f, 0.9f}};
constexpr Dash kDashed3[] = {{0, 0.2f}, {0.3333f, 0.5333f}, {0.6667f, 0.8667f}};
constexpr Dash kDashDot1[] = {{0, 0.6f}, {0.7f, 0.9f}};
constexpr Dash kDashDotDot1[] = {{0, 0.5f}, {0.6f, 0.7f}, {0.8f, 0.9f}};
constexpr Dash kDotted2[] = {{0, 0.05f},    {0.1f, 0.15f}, {0.2f, 0.25f}, {0.3f, 0.35f}, {0.4f, 0.45f},
                             {0.5f, 0.55f}, {0.6f, 0.65f}, {0.7f, 0.75f}, {0.8f, 0.85f}, {0.9f, 0.95f}};
constexpr Dash kDashDot2[] = {{0, 0.78f}, {0.88f, 0.9f}};
constexpr Dash kDashDotDot2[] = {{0, 0.66f}, {0.76f, 0.78f}, {0.88f, 0.9f}};

constexpr std::array<std::span<const Dash>, kLineStyleCount> kPatterns{
    std::span<const Dash>{},  // solid: handled apart
    kDotted1,
    kDashed1,
    kDashed2,
    kDashed3,
    kDashDot1,
    kDashDotDot1,
    kDotted2,
    kDashDot2,
    kDashDotDot2,
};

int32_t Pix(double v) {
    return ToInt32Or(v, 0);
}

// Longest segment walked pixel by pixel; longer ones lie far outside every device.
constexpr double kLongestWalk = 1e8;

// Whether the position t, measured in periods, falls on one of the inked stretches.
inline bool OnInk(float t, std::span<const Dash> dashes) {
    const float f = t - std::floor(t);
    for (const Dash& dash : dashes)
        if (f >= dash.from && f <= dash.to) return true;
    return false;
}

}  // namespace

int16_t IsLineStyleInk(float t, int16_t style) {
    if (style == 0) return 1;
    if (style < 0 || style >= kLineStyleCount) return 0;
    return OnInk(t, kPatterns[static_cast<size_t>(style)]) ? 1 : 0;
}

void DrawStyledSegment(Surface& surface, float x, float y, int16_t style, float period, double& phase) {
    const QPoint end = WalkStyledSegment(surface.CurrentPosition(), x, y, style, period, phase,
                                         [&surface](QPoint first, QPoint last) {
                                             surface.MoveTo(first.x(), first.y());
                                             surface.LineTo(last.x(), last.y());
                                         });
    surface.MoveTo(end.x(), end.y());
}

namespace {

// The walk of WalkStyledSegment, handing its runs to `ink`, a callable taking (first, last).
template <typename Sink>
QPoint Walk(QPoint from, float x, float y, int16_t style, float period, double& phase, Sink& ink) {
    const QPoint end(Pix(x), Pix(y));
    if (period <= 0 || style <= 0) {
        ink(from, end);
        return end;
    }
    const float x0 = static_cast<float>(from.x());
    const float y0 = static_cast<float>(from.y());
    const float dx = x - x0;
    const float dy = y - y0;
    const bool alongX = std::fabs(dx) > std::fabs(dy);
    if (!alongX && dy == 0) return from;  // no length: nothing drawn, nothing moved

    // The positions of the walk lie one pixel apart along the major axis c; the minor axis m
    // follows the slope. Positions are counted, so the walk ends whatever the magnitude of the
    // coordinates.
    const double c0 = alongX ? x0 : y0;
    const double m0 = alongX ? y0 : x0;
    const double cEnd = alongX ? x : y;
    const double mEnd = alongX ? y : x;
    const double extent = std::fabs(cEnd - c0);
    if (!(extent <= kLongestWalk)) {  // far beyond any device, or not a number
        ink(from, end);
        return end;
    }
    // Along a row or a column of pixels the minor axis stays at m0 at every position (the slope is
    // a zero, and the end's minor coordinate is m0 itself), so its part of the distance is an
    // exact 0, and the root of the square of the major part is that part again (in binary
    // floating point the rounded square of a double has the double's magnitude as its rounded
    // root; the squares here neither overflow nor underflow). Such a segment is measured without
    // the minor axis, the slope and the root: the same distances, bit for bit.
    const bool flat = (alongX ? dy : dx) == 0;
    const double step = cEnd > c0 ? 1.0 : -1.0;
    const float slope = flat ? 0.0f : alongX ? dy / dx : dx / dy;
    const double start = phase;

    // Position k < `count` lies k pixels along c; the step that would pass the end lands on it
    // exactly and is the last one, position `count` (the extent rounded up, 0 .. kLongestWalk).
    auto count = static_cast<int64_t>(extent);
    if (static_cast<double>(count) < extent) ++count;
    auto majorAt = [&](int64_t k) { return k >= count ? cEnd : c0 + static_cast<double>(k) * step; };
    auto minorAt = [&](int64_t k) {
        if (k >= count) return mEnd;
        const double c = c0 + static_cast<double>(k) * step;
        return static_cast<double>(static_cast<float>((c - c0) * slope + m0));
    };
    const int32_t flatMinor = flat ? Pix(m0) : 0;
    // The distance from the start, phase included, of each position.
    auto distanceAt = [&](int64_t k) {
        const double c = majorAt(k);
        if (flat) return std::fabs(c - c0) + start;
        const double m = minorAt(k);
        return std::sqrt((c - c0) * (c - c0) + (m - m0) * (m - m0)) + start;
    };
    auto periodsAt = [&](int64_t k) { return static_cast<float>(distanceAt(k) / period); };
    auto pointAt = [&](int64_t k) {
        const double c = majorAt(k);
        const int32_t major = Pix(c);
        const int32_t minor = flat ? flatMinor : Pix(minorAt(k));
        return alongX ? QPoint(major, minor) : QPoint(minor, major);
    };

    // Before the end the distance never falls from one position to the next (the minor axis is
    // rounded the same way at each), so the ink stays as it is until the distance passes the
    // bound of the stretch of the pattern it is in: the positions between are skipped, and the
    // first one past the bound is found by a search that evaluates the distance exactly as at each
    // position. Where that bound cannot be told exactly (before the start of the pattern, or so
    // far along it that a float holds no fraction), the walk goes on one position at a time.
    const std::span<const Dash> dashes =
        style < kLineStyleCount ? kPatterns[static_cast<size_t>(style)] : std::span<const Dash>{};
    constexpr float kExactPeriods = 4194304.0f;  // 2^22
    const double slant =
        flat ? 1.0 : std::sqrt(1.0 + static_cast<double>(slope) * static_cast<double>(slope));
    // The measure of the end, (x, y) itself, in periods.
    const double endDistance = distanceAt(count);
    const float endPeriods = static_cast<float>(endDistance / period);
    // The straight line, widened by all that the rounding of the minor axis and of the measure can
    // add, tells when even the last position before the end falls short of a bound: `reach` in
    // periods, the same for every search of the segment. Along a row or a column the measures
    // of the positions rise to the end's (k < count lies within the extent), so an end that is not
    // past the bound tells that exactly, and the segment needs no search at all.
    double reachWidened = 0;
    if (!flat) {
        const double lastBefore = static_cast<double>(count - 1);
        const double slack =
            0x1p-23 * (std::fabs(m0) + lastBefore + 1) + 0x1p-40 * (lastBefore + std::fabs(start) + 1);
        const double reach = (lastBefore * slant + start + slack) / period;
        reachWidened = reach + std::fabs(reach) * 0x1p-22;
    }
    auto noneBeforeEndPast = [&](double bound, bool inclusive) {
        if (flat) return !(inclusive ? endPeriods >= bound : endPeriods > bound);
        return reachWidened < bound;
    };
    // The measure of the last position a search found past its bound: the position the walk goes
    // on from, whose measure need not be taken twice.
    int64_t pastAt = -1;
    float pastPeriods = 0;
    auto firstPast = [&](int64_t k, double bound, bool inclusive) {
        auto past = [&](int64_t j) {
            if (j >= count) return true;
            const float t = periodsAt(j);
            const bool isPast = inclusive ? t >= bound : t > bound;
            if (isPast) {
                pastAt = j;
                pastPeriods = t;
            }
            return isPast;
        };
        // A first guess from the straight line, then a widening and a halving search around that
        // (the caller has made sure that some position before the end may be past the bound).
        const double along = bound * period - start;
        const double guess = std::ceil(flat ? along : along / slant);
        int64_t probe = count;
        if (guess <= static_cast<double>(k + 1)) {
            probe = k + 1;
        } else if (guess < static_cast<double>(count)) {
            probe = static_cast<int64_t>(guess);
        }
        int64_t below = k;  // not past
        int64_t above;      // past
        if (past(probe)) {
            above = probe;
            for (int64_t width = 1; above - width > below; width *= 2) {
                if (!past(above - width)) {
                    below = above - width;
                    break;
                }
                above -= width;
            }
        } else {
            below = probe;
            above = count;
            for (int64_t width = 1; below + width < count; width *= 2) {
                if (past(below + width)) {
                    above = below + width;
                    break;
                }
                below += width;
            }
        }
        while (above - below > 1) {
            const int64_t middle = below + (above - below) / 2;
            if (past(middle)) {
                above = middle;
            } else {
                below = middle;
            }
        }
        return above;
    };

    bool runOpen = false;
    QPoint runFrom;
    int64_t k = 0;
    while (k < count) {
        // At the first position, with a slope that is a number, the distance is the phase alone
        // (a root of 0 added to it); a search's first position past its bound was measured by the
        // search.
        const float t = k == 0 && std::isfinite(slope) ? static_cast<float>((0.0 + start) / period)
                        : k == pastAt                  ? pastPeriods
                                                       : periodsAt(k);
        const float f = t - std::floor(t);
        size_t next = 0;  // the stretch that holds f, else the first that starts after it
        bool inked = false;
        while (next < dashes.size() && f >= dashes[next].from) {
            if (f <= dashes[next].to) {
                inked = true;
                break;
            }
            ++next;
        }
        int64_t change = k + 1;
        if (t >= 0 && t < kExactPeriods) {
            // The bound that ends the stretch of the pattern that holds f (the end of its ink, or
            // the start of the next ink), and whether a position on the bound is past it.
            const double whole = std::floor(t);
            if (dashes.empty()) {
                change = count;  // a style without ink
            } else {
                const double bound = inked                  ? whole + dashes[next].to
                                     : next < dashes.size() ? whole + dashes[next].from
                                                            : whole + 1 + dashes[0].from;
                change = noneBeforeEndPast(bound, !inked) ? count : firstPast(k, bound, !inked);
            }
        }
        if (inked && !runOpen) {
            runOpen = true;
            runFrom = pointAt(k);
        } else if (!inked && runOpen) {
            ink(runFrom, pointAt(k - 1));
            runOpen = false;
        }
        k = change;
    }
    // The last position is (x, y) itself: pointAt(count) is `end`. The style is broken here, and
    // `dashes` its pattern (none for a style past the last), as IsLineStyleInk looks it up.
    const double d = endDistance;
    if (OnInk(endPeriods, dashes)) {
        if (!runOpen) runFrom = end;
        ink(runFrom, end);
    } else if (runOpen) {
        ink(runFrom, pointAt(count - 1));
    }
    phase = d - std::floor(d / period) * period;
    return end;
}

}  // namespace

QPoint WalkStyledSegment(QPoint from, float x, float y, int16_t style, float period, double& phase,
                         const InkRunSink& ink) {
    return Walk(from, x, y, style, period, phase, ink);
}

QPoint WalkStyledSegment(QPoint from, float x, float y, int16_t style, float period, double& phase,
                         JoinedLines& joined) {
    auto line = [&joined](QPoint first, QPoint last) { joined.Line(first, last); };
    return Walk(from, x, y, style, period, phase, line);
}

void JoinedLines::Line(QPoint from, QPoint to) {
    if (chain_.empty() || chain_.back() != from) {
        if (!chain_.empty()) ends_.push_back(static_cast<uint32_t>(chain_.size()));
        chain_.push_back(from);
    }
    chain_.push_back(to);
}

void JoinedLines::Flush() {
    if (!chain_.empty()) {
        ends_.push_back(static_cast<uint32_t>(chain_.size()));
        surface_.PolylineRuns(chain_, ends_);
    }
    chain_.clear();
    ends_.clear();
}

}  // namespace lq
