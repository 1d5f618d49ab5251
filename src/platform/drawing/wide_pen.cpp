#include "platform/drawing/wide_pen.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <utility>

#include "platform/drawing/pixel_rows.h"

namespace lq {

RoundPen::RoundPen(int width) : width_(width), r_(width / 2.0), reach_(int64_t{width} / 2 + 1) {
    // The rows' arithmetic rounds r * r, the square of the offset, their difference and its root,
    // each by less than a part in 2^52 of r * r or of r: a radius a part in 2^48 wider, and a hair
    // on top, bounds every row as it is worked out.
    rimRadius2_ = r_ * r_ * (1 + std::ldexp(1.0, -48));
    rimRadius_ = std::sqrt(rimRadius2_);
    rimSlack_ = r_ * std::ldexp(1.0, -40) + 1e-6;
    if (reach_ <= kTabledReach) {
        table_.reserve(static_cast<size_t>(2 * reach_ + 1));
        rims_.reserve(static_cast<size_t>(2 * reach_ + 1));
        for (int64_t dy = -reach_; dy <= reach_; ++dy) {
            table_.push_back(RowOf(dy));
            rims_.push_back(Rim(static_cast<double>(dy)));
        }
    }
    // Row dy is In while |dy + kCentre| <= r: from the nearest whole offsets, one step either way.
    lastRow_ = static_cast<int64_t>(std::floor(r_ - kCentre)) + 1;
    while (lastRow_ >= 0 && !At(lastRow_).In) --lastRow_;
    firstRow_ = static_cast<int64_t>(std::ceil(-r_ - kCentre)) - 1;
    while (firstRow_ < 0 && !At(firstRow_).In) ++firstRow_;
}

RoundPen::Row RoundPen::RowOf(int64_t dy) const {
    constexpr double kBias = 1.0 / 64;
    const double e = static_cast<double>(dy) + 0.5 - kBias;
    if (std::fabs(e) > r_) return {};
    const double h = std::sqrt(r_ * r_ - e * e);
    return {true, static_cast<int64_t>(std::ceil(-h - 0.5 + kBias)),
            static_cast<int64_t>(std::floor(h - 0.5 + kBias))};
}

bool RoundPen::Covers(int64_t x, int64_t y, const PixelBox& box, bool rows) const {
    for (const int64_t cy : {box.Top, box.Bottom})
        for (const int64_t cx : {box.Left, box.Right}) {
            const Row r = At(rows ? cy - y : cx - x);
            const int64_t along = rows ? cx - x : cy - y;
            if (!r.In || along < r.Left || along > r.Right) return false;
        }
    return true;
}

const QList<QRect>& RoundPen::Blocks() {
    if (!blocks_.isEmpty()) return blocks_;
    for (int64_t dy = -reach_; dy <= reach_; ++dy) {
        const Row r = At(dy);
        if (!r.In) continue;
        const auto row = static_cast<int>(dy), left = static_cast<int>(r.Left),
                   right = static_cast<int>(r.Right);
        QRect* last = blocks_.isEmpty() ? nullptr : &blocks_.last();
        if (last && last->bottom() == row - 1 && last->left() == left && last->right() == right)
            last->setBottom(row);
        else
            blocks_.append(QRect(QPoint(left, row), QPoint(right, row)));
    }
    return blocks_;
}

// A line's runs along its major axis, each in one band of the other axis (a row of a line along x,
// a column of a line along y): run j lies in band Band(j), the bands of neighbouring runs one apart,
// and runs from Along(j).first to Along(j).second. Apart from the first and the last run, which the
// walk may have cut, the runs follow the line's slope: for j from ModelFirst() to ModelLast(), run j
// lies within Low(j) .. High(j), both straight in j.
class LineRuns {
public:
    // `kept`: room for the runs' ends, which a short line keeps at hand.
    LineRuns(const LineSteps& line, std::vector<std::pair<int64_t, int64_t>>& kept)
        : line_(line),
          m0_(line.XMajor() ? line.StartX() : line.StartY()),
          n0_(line.XMajor() ? line.StartY() : line.StartX()),
          sMajor_(line.SignMajor()),
          sMinor_(line.SignMinor()),
          first_(line.AcrossAt(line.First())),
          last_(line.AcrossAt(line.Last())),
          kept_(kept) {
        // Run j of those between begins at the first step at offset j across, the least whole
        // number of steps not below x(j) = (2 j - 1) major / (2 minor), and ends one step before run
        // j + 1. x(j) rounds up by a multiple of 1 / (2 minor), the same for every j modulo 2 g (g the
        // greatest common divisor of major and minor): by `least` at least and by `most` at most.
        if (last_ - first_ >= 2) {
            const int64_t major = line.Major(), minor = line.Minor(), g = std::gcd(major, minor);
            const double least = static_cast<double>(major % (2 * g)) / static_cast<double>(2 * minor);
            const double most =
                static_cast<double>(2 * minor - 2 * g + major % (2 * g)) / static_cast<double>(2 * minor);
            const double steps = static_cast<double>(major) / static_cast<double>(minor);
            slope_ = sMajor_ * steps;
            // Run j from x(j) + least to x(j + 1) + most - 1 steps, at step positions m0 + sMajor step.
            high_ = sMajor_ > 0 ? steps / 2 + most - 1 : steps / 2 - least;
            low_ = sMajor_ > 0 ? -steps / 2 + least : -steps / 2 - most + 1;
        }
        constexpr int64_t kKept = 1024;
        kept_.clear();
        if (last_ - first_ < kKept)
            for (int64_t j = first_; j <= last_; ++j) kept_.push_back(Work(j));
        firstAlong_ = kept_.empty() ? Work(first_) : kept_.front();
        lastAlong_ = kept_.empty() ? Work(last_) : kept_.back();
    }

    int64_t First() const { return first_; }
    int64_t Last() const { return last_; }
    int64_t ModelFirst() const { return first_ + 1; }
    int64_t ModelLast() const { return last_ - 1; }

    int BandStep() const { return sMinor_; }
    int64_t Band(int64_t j) const { return n0_ + sMinor_ * j; }
    double Band(double j) const { return static_cast<double>(n0_) + sMinor_ * j; }
    // The runs whose bands lie within a .. b: j from `from` to `to`, cut to the line's.
    void RunsIn(int64_t a, int64_t b, int64_t& from, int64_t& to) const {
        from = sMinor_ > 0 ? a - n0_ : n0_ - b;
        to = sMinor_ > 0 ? b - n0_ : n0_ - a;
        from = std::max(from, first_);
        to = std::min(to, last_);
    }

    // The first and last position along of run j.
    std::pair<int64_t, int64_t> Along(int64_t j) const {
        if (!kept_.empty()) return kept_[static_cast<size_t>(j - first_)];
        if (j == first_) return firstAlong_;
        if (j == last_) return lastAlong_;
        return Work(j);
    }
    double Slope() const { return slope_; }
    double High(double j) const { return static_cast<double>(m0_) + slope_ * j + high_; }
    double Low(double j) const { return static_cast<double>(m0_) + slope_ * j + low_; }
    // More than the rounding of Low and High anywhere along the line.
    double Slack() const {
        const double far =
            std::fabs(static_cast<double>(m0_)) +
            std::fabs(slope_) * static_cast<double>(std::max(std::abs(first_), std::abs(last_))) +
            std::fabs(high_) + std::fabs(low_);
        return 1e-3 + far * std::ldexp(1.0, -40);
    }

private:
    std::pair<int64_t, int64_t> Work(int64_t j) const {
        const auto [s, e] = line_.RunSteps(j);
        const int64_t a = m0_ + sMajor_ * s, b = m0_ + sMajor_ * e;
        return sMajor_ > 0 ? std::pair{a, b} : std::pair{b, a};
    }

    const LineSteps& line_;
    int64_t m0_, n0_;
    int sMajor_, sMinor_;
    int64_t first_, last_;
    double slope_ = 0, high_ = 0, low_ = 0;
    std::vector<std::pair<int64_t, int64_t>>& kept_;
    std::pair<int64_t, int64_t> firstAlong_, lastAlong_;
};

namespace {

// Whole numbers next to a real one well within the range of int64_t, without the library's calls.
int64_t Floor(double v) {
    const auto i = static_cast<int64_t>(v);
    return static_cast<double>(i) > v ? i - 1 : i;
}
int64_t Ceil(double v) {
    const auto i = static_cast<int64_t>(v);
    return static_cast<double>(i) < v ? i + 1 : i;
}

// The ends of a line's centre line between its first and last pixels' corners, along and across,
// moved up and left by the offset of a pixel's centre from its corner: in the pixels' own
// coordinates, where pixel (x, k) lies at (x, k).
struct CentreLine {
    double U0, V0, DU, DV;
};
CentreLine CentreLineOf(const LineSteps& line) {
    const double c = RoundPen::kCentre;
    return {static_cast<double>(line.XMajor() ? line.StartX() : line.StartY()) - c,
            static_cast<double>(line.XMajor() ? line.StartY() : line.StartX()) - c,
            static_cast<double>(line.SignMajor() * line.Major()),
            static_cast<double>(line.SignMinor() * line.Minor())};
}

// Narrows first .. last to the bands (rows of a line along x, columns of a line along y) in which a
// pixel from lo to hi along them has its centre within `reach` of the centre line; false when there
// are none. What lies within reach of a segment is convex: across, it reaches furthest at its own
// furthest point when that lies within the strip lo .. hi along, else on the strip's nearer edge.
bool BandsInReach(const CentreLine& l, int64_t lo, int64_t hi, double reach, int64_t& first, int64_t& last) {
    const double a = static_cast<double>(lo), b = static_cast<double>(hi);
    const double ua = l.U0, va = l.V0, ub = l.U0 + l.DU, vb = l.V0 + l.DV;
    if (std::max(ua, ub) + reach < a || std::min(ua, ub) - reach > b) return false;
    const double length = std::hypot(l.DU, l.DV);
    // The furthest across (s = 1) or least (s = -1), times s, that the reach has at u: over the
    // discs at the ends and the side moved out by `reach` square to the line.
    const auto edge = [&](double u, double s) {
        double most = -HUGE_VAL;
        for (const auto& [eu, ev] : {std::pair{ua, va}, std::pair{ub, vb}})
            if (std::fabs(u - eu) <= reach)
                most = std::max(most, s * ev + std::sqrt(reach * reach - (u - eu) * (u - eu)));
        if (l.DU != 0) {
            double nu = -l.DV / length, nv = l.DU / length;
            if (s * nv < 0) nu = -nu, nv = -nv;
            const double t = (u - (l.U0 + reach * nu)) / l.DU;
            if (t >= 0 && t <= 1) most = std::max(most, s * (l.V0 + t * l.DV + reach * nv));
        }
        return most;
    };
    const auto furthest = [&](double s) {
        // The end (or both, for a line square to the bands) furthest that way, and the reach beyond.
        const double from = s * va > s * vb ? ua : s * vb > s * va ? ub : std::min(ua, ub);
        const double to = s * va > s * vb ? ua : s * vb > s * va ? ub : std::max(ua, ub);
        if (to >= a && from <= b) return std::max(s * va, s * vb) + reach;
        return std::max(edge(a, s), edge(b, s));
    };
    const double top = furthest(1), bottom = -furthest(-1);
    // A band to spare either way for the rounding.
    constexpr double kFar = 1LL << 50;
    first = std::max(first, static_cast<int64_t>(std::floor(std::clamp(bottom, -kFar, kFar))));
    last = std::min(last, static_cast<int64_t>(std::ceil(std::clamp(top, -kFar, kFar))));
    return first <= last;
}

// The greatest value(j) for j from a to b, or `best` when that is greater, where bound(j) >= value(j)
// is a concave function of j, greatest at `peak`, and whole values are compared: from the run
// nearest the peak outward, each way only while the bound leaves room for a greater value. The
// search ends at a value of `enough` or more.
template <class Value, class Bound>
int64_t Greatest(int64_t a, int64_t b, double peak, int64_t best, int64_t enough, Value&& value,
                 Bound&& bound) {
    const auto start = std::clamp<int64_t>(Floor(std::clamp(peak, double(a), double(b)) + 0.5), a, b);
    best = std::max(best, value(start));
    for (int64_t j = start + 1; j <= b && best < enough && bound(double(j)) >= double(best) + 1; ++j)
        best = std::max(best, value(j));
    for (int64_t j = start - 1; j >= a && best < enough && bound(double(j)) >= double(best) + 1; --j)
        best = std::max(best, value(j));
    return best;
}

}  // namespace

void WideSweep::Add(const LineSteps& line) {
    if (line.First() > line.Last()) return;
    const bool rows = line.XMajor();
    Gathered& g = rows ? rows_ : columns_;
    if (g.IsEmpty()) {
        const int64_t count = rows ? near_.Bottom - near_.Top + 1 : near_.Right - near_.Left + 1;
        if (count <= 0) return;
        g.Resize(rows ? near_.Top : near_.Left, count);
    }
    const LineRuns runs(line, kept_);
    const int64_t lo = rows ? box_.Left : box_.Top, hi = rows ? box_.Right : box_.Bottom;
    // The bands (rows, or columns) the runs reach, within those that can be covered and those in
    // which the pen's reach from the line meets the box.
    const int64_t bandA = std::min(runs.Band(runs.First()), runs.Band(runs.Last()));
    const int64_t bandB = std::max(runs.Band(runs.First()), runs.Band(runs.Last()));
    int64_t first = std::max(g.First, bandA + pen_.FirstRow());
    int64_t last = std::min(g.Last(), bandB + pen_.LastRow());
    // A line further from the box than the pen reaches is passed over at once, and of one that
    // reaches it only the bands where its reach meets the box are looked at.
    if (first > last || !BandsInReach(CentreLineOf(line), lo, hi, pen_.Radius() + 1, first, last)) return;

    // A narrow pen's rows are few: its runs are widened row by row as they come, into the one span
    // the line covers in each band, cheaper than working out each band's ends.
    constexpr int64_t kNarrowRows = 48;
    if (pen_.LastRow() - pen_.FirstRow() < kNarrowRows) {
        AddRunByRun(runs, first, last, lo, hi, g);
        return;
    }

    // In each band, the line's footprint covers one span: from the least of its runs' first
    // positions widened left by the pen's row at the run's offset, to the greatest of their last
    // positions widened right. A first bound on it: all the runs widened by the widest row any of
    // them has there. Then the first and the last run are weighed, and of the runs between, which
    // follow the line, the ends are bounded through the pen's rim, greatest where the rim runs as
    // steeply across as the line; only where that bound passes the first and the last run, and the
    // box and what the figure covers there, are they weighed.
    const auto [firstFrom, firstTo] = runs.Along(runs.First());
    const auto [lastFrom, lastTo] = runs.Along(runs.Last());
    const int64_t leastAlong = std::min(firstFrom, lastFrom), mostAlong = std::max(firstTo, lastTo);
    const int64_t firstBand = runs.Band(runs.First()), lastBand = runs.Band(runs.Last());
    const double slack = runs.Slack();
    const double kappa = runs.Slope() * runs.BandStep();
    const double lean = pen_.RimRadius() / std::sqrt(1 + kappa * kappa);
    for (int64_t k = first; k <= last; ++k) {
        ++steps_;
        if (g.Holds(k, lo, hi)) continue;  // covered whole
        {
            // The widest row the runs have here: the offset to the nearest of their bands.
            const int64_t nearest = k < bandA ? k - bandA : k > bandB ? k - bandB : 0;
            const RoundPen::Row widest = pen_.At(nearest);
            if (!widest.In) continue;
            const int64_t from = std::max(lo, leastAlong + widest.Left),
                          to = std::min(hi, mostAlong + widest.Right);
            if (from > to || g.Holds(k, from, to)) continue;
        }
        int64_t ja = 0, jb = -1;
        runs.RunsIn(k - pen_.LastRow(), k - pen_.FirstRow(), ja, jb);
        if (ja > jb) continue;
        int64_t right = std::numeric_limits<int64_t>::min(), left = std::numeric_limits<int64_t>::max();
        const auto rightOf = [&](int64_t j) {
            ++steps_;
            return runs.Along(j).second + pen_.At(k - runs.Band(j)).Right;
        };
        const auto leftOf = [&](int64_t j) {
            ++steps_;
            return runs.Along(j).first + pen_.At(k - runs.Band(j)).Left;
        };
        // The rim at run j, a whole run or a real number between.
        const auto rimAt = [&](double j) {
            const auto whole = static_cast<int64_t>(j);
            return static_cast<double>(whole) == j ? pen_.RimAt(k - runs.Band(whole))
                                                   : pen_.Rim(static_cast<double>(k) - runs.Band(j));
        };
        const auto highestAt = [&](double j) { return runs.High(j) + rimAt(j) - RoundPen::kCentre + slack; };
        const auto lowestAt = [&](double j) { return runs.Low(j) - rimAt(j) - RoundPen::kCentre - slack; };
        // The first and the last run, weighed as they are where the pen reaches this band from them.
        const auto weigh = [&](int64_t from, int64_t to, int64_t band) {
            const RoundPen::Row r = pen_.At(k - band);
            if (!r.In) return;
            steps_ += 2;
            right = std::max(right, to + r.Right);
            left = std::min(left, from + r.Left);
        };
        weigh(firstFrom, firstTo, firstBand);
        if (runs.Last() != runs.First()) weigh(lastFrom, lastTo, lastBand);
        // The others within bounds.
        const int64_t ma = std::max(ja, runs.ModelFirst()), mb = std::min(jb, runs.ModelLast());
        double high = right == std::numeric_limits<int64_t>::min() ? -HUGE_VAL : double(right);
        double low = left == std::numeric_limits<int64_t>::max() ? HUGE_VAL : double(left);
        // Of the others, those that may reach beyond the first and the last run.
        double peakRight = 0, peakLeft = 0;
        bool rightBeyond = false, leftBeyond = false;
        if (ma <= mb) {
            // Where the rim's slope across matches the line's: e / h = -kappa for the right end.
            const auto peak = [&](double e) {
                return (static_cast<double>(k) - (e - RoundPen::kCentre) - runs.Band(0.0)) * runs.BandStep();
            };
            peakRight = std::clamp(peak(-kappa * lean), double(ma), double(mb));
            peakLeft = std::clamp(peak(kappa * lean), double(ma), double(mb));
            const double highest = highestAt(peakRight), lowest = lowestAt(peakLeft);
            // Where none may, the first and the last run give the ends.
            rightBeyond = highest >= high + 1;
            leftBeyond = lowest <= low - 1;
            if (rightBeyond) high = highest;
            if (leftBeyond) low = lowest;
        }
        if (high < double(lo) || low > double(hi) || low > high) continue;
        // Nothing to add where the figure covers all the line may add.
        const int64_t from = std::max(lo, Ceil(low));
        const int64_t to = std::min(hi, Floor(high));
        if (from > to || g.Holds(k, from, to)) continue;
        // Where the figure covers one span here that the line's span meets, an end of the line's
        // that can only lie within that span leaves the figure's end where it is: only the other
        // end is worked out, most often the only one beyond.
        const Span held = g.Alone[static_cast<size_t>(k - g.First)];
        if (held.From <= held.To && right != std::numeric_limits<int64_t>::min() && right + 1 >= held.From &&
            left <= held.To + 1) {
            if (to <= held.To) rightBeyond = false, right = held.To;
            if (from >= held.From) leftBeyond = false, left = held.From;
        }
        if (rightBeyond && right < hi) right = Greatest(ma, mb, peakRight, right, hi, rightOf, highestAt);
        if (leftBeyond && left > lo)
            left = -Greatest(
                ma, mb, peakLeft, -left, -lo, [&](int64_t j) { return -leftOf(j); },
                [&](double j) { return -lowestAt(j); });
        const Span s{std::max(left, lo), std::min(right, hi)};
        if (s.From <= s.To) g.Put(k, s);
    }
}

void WideSweep::AddRunByRun(const LineRuns& runs, int64_t first, int64_t last, int64_t lo, int64_t hi,
                            Gathered& g) {
    line_.assign(static_cast<size_t>(last - first + 1), Span{1, 0});
    int64_t ja = 0, jb = -1;
    runs.RunsIn(first - pen_.LastRow(), last - pen_.FirstRow(), ja, jb);
    for (int64_t j = ja; j <= jb; ++j) {
        const auto [from, to] = runs.Along(j);
        const int64_t band = runs.Band(j);
        for (int64_t k = std::max(first, band + pen_.FirstRow()), end = std::min(last, band + pen_.LastRow());
             k <= end; ++k) {
            ++steps_;
            const RoundPen::Row r = pen_.At(k - band);
            const int64_t left = std::max(lo, from + r.Left), right = std::min(hi, to + r.Right);
            if (left > right) continue;
            Span& s = line_[static_cast<size_t>(k - first)];
            s = s.From > s.To ? Span{left, right} : Span{std::min(s.From, left), std::max(s.To, right)};
        }
    }
    for (int64_t k = first; k <= last; ++k)
        if (const Span& s = line_[static_cast<size_t>(k - first)]; s.From <= s.To) g.Put(k, s);
}

void WideSweep::Finish(QList<QRect>& out) {
    TurnColumnsIntoRows();
    // Neighbouring rows with the same spans make one rectangle for each span.
    const Gathered& g = rows_;
    const auto same = [&g](size_t a, size_t b) {
        const std::span<const Span> x = g.Of(a), y = g.Of(b);
        return std::equal(x.begin(), x.end(), y.begin(), y.end());
    };
    for (size_t k = 0; k < g.Alone.size();) {
        size_t next = k + 1;
        while (next < g.Alone.size() && same(next, k)) ++next;
        const auto a = static_cast<int>(g.First + static_cast<int64_t>(k));
        const auto b = static_cast<int>(g.First + static_cast<int64_t>(next) - 1);
        for (const Span& s : g.Of(k))
            out.append(QRect(QPoint(static_cast<int>(s.From), a), QPoint(static_cast<int>(s.To), b)));
        k = next;
    }
}

void WideSweep::TurnColumnsIntoRows() {
    if (columns_.IsEmpty()) return;
    if (rows_.IsEmpty()) rows_.Resize(near_.Top, std::max<int64_t>(0, near_.Bottom - near_.Top + 1));
    // Column by column, left to right: where a row comes into a column's spans its piece starts, and
    // where it leaves them the piece ends, one column before. Neighbouring columns' spans differ
    // little, so the walk costs the columns and the rims of the spans, not their pixels.
    std::vector<int64_t> start(rows_.Alone.size());
    std::span<const Span> before;
    const int64_t columns = static_cast<int64_t>(columns_.Alone.size());
    for (int64_t c = 0; c <= columns; ++c) {
        const int64_t x = columns_.First + c;
        const std::span<const Span> now =
            c < columns ? columns_.Of(static_cast<size_t>(c)) : std::span<const Span>();
        if (std::equal(now.begin(), now.end(), before.begin(), before.end())) continue;
        // The rows in one list and not in the other: between neighbouring ends of spans of either
        // list, a row is in each list or not alike.
        ends_.clear();
        for (const std::span<const Span> l : {before, now})
            for (const Span& sp : l) ends_.push_back(sp.From), ends_.push_back(sp.To + 1);
        std::sort(ends_.begin(), ends_.end());
        size_t i = 0, j = 0;
        for (size_t e = 0; e + 1 < ends_.size(); ++e) {
            const int64_t from = ends_[e], to = ends_[e + 1] - 1;
            if (from > to) continue;
            while (i < before.size() && before[i].To < from) ++i;
            while (j < now.size() && now[j].To < from) ++j;
            const bool was = i < before.size() && before[i].From <= from;
            const bool is = j < now.size() && now[j].From <= from;
            if (was == is) continue;
            for (int64_t y = std::max(from, rows_.First); y <= std::min(to, rows_.Last()); ++y) {
                const auto row = static_cast<size_t>(y - rows_.First);
                if (is)
                    start[row] = x;
                else
                    rows_.Put(y, Span{start[row], x - 1});
            }
        }
        before = now;
    }
    columns_.Alone.clear();
    columns_.Lists.clear();
}

void WideSweep::Gathered::Resize(int64_t first, int64_t count) {
    First = first;
    Alone.assign(static_cast<size_t>(count), Span{1, 0});
    Lists.resize(static_cast<size_t>(count));
}

void WideSweep::Gathered::Put(int64_t k, Span s) {
    const auto row = static_cast<size_t>(k - First);
    Span& alone = Alone[row];
    if (alone != kMany) {
        if (alone.From > alone.To) {
            alone = s;
        } else if (s.From <= alone.To + 1 && alone.From <= s.To + 1) {
            alone = {std::min(s.From, alone.From), std::max(s.To, alone.To)};
        } else {
            Lists[row] = alone.From < s.From ? std::vector<Span>{alone, s} : std::vector<Span>{s, alone};
            alone = kMany;
        }
        return;
    }
    std::vector<Span>& spans = Lists[row];
    // The lines of a figure come in order, so a span most often meets the last one.
    if (spans.back().To + 1 < s.From) {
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
    } else {
        *first = s;
        spans.erase(first + 1, last);
    }
    if (spans.size() == 1) {
        alone = spans[0];
        spans.clear();
    }
}

bool WideSweep::Gathered::ListHolds(const std::vector<Span>& spans, int64_t from, int64_t to) {
    const auto at = std::lower_bound(spans.begin(), spans.end(), from,
                                     [](const Span& kept, int64_t f) { return kept.To < f; });
    return at != spans.end() && at->From <= from && at->To >= to;
}

void FillFootprintRuns(uchar* bits, qsizetype stride, const QList<QRect>& footprint, const LineSteps& line,
                       QRgb pixel) {
    // Each run widened by each block of the footprint, filled as it comes: the pixels are the union
    // the sweep gathers, since every one of them is set to the same colour, however often.
    const bool rows = line.XMajor();
    line.WalkRunsAlong([&](int from, int to, int across) {
        for (const QRect& f : footprint) {
            if (from + f.left() > to + f.right()) continue;
            const int left = (rows ? from + f.left() : across + f.top());
            const int right = (rows ? to + f.right() : across + f.bottom());
            const int top = (rows ? across + f.top() : from + f.left());
            const int bottom = (rows ? across + f.bottom() : to + f.right());
            for (int y = top; y <= bottom; ++y)
                FillPixels(reinterpret_cast<QRgb*>(bits + y * stride) + left, right - left + 1, pixel);
        }
    });
}

}  // namespace lq
