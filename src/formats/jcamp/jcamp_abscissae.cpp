#include "formats/jcamp/jcamp_abscissae.h"

#include <algorithm>

#include "base/text/number_text.h"
#include "formats/reading/reader_contract.h"

namespace lq {

QString HeaderValueOffText(const JcampHeaderVerdict& v) {
    const QString label = QString::fromLatin1(v.label);
    const QString what = label == QLatin1String("FIRSTX")    ? QStringLiteral("最初の横軸")
                         : label == QLatin1String("LASTX")   ? QStringLiteral("最後の横軸")
                         : label == QLatin1String("NPOINTS") ? QStringLiteral("点数")
                                                             : QStringLiteral("横軸の間隔");
    return QStringLiteral("%1の値%2がデータ表の%3%4と合わないため、データ表の横軸で読み込みました")
        .arg(label, GeneralText(v.written, kSingleDigits), what, GeneralText(v.table, kSingleDigits));
}

JcampAbscissae::JcampAbscissae(const JcampHeaderX& header, double stepping) : header_(header), stepping_(stepping) {
    const JcampHeaderX& h = header_;
    if (!h.hasFirstX || !h.hasLastX || h.nPoints <= 1) return;
    count_ = static_cast<size_t>(h.nPoints);
    const double intervals = static_cast<double>(h.nPoints - 1);
    auto hold = [&](GridKind grid, double origin, double step) {
        if (!(std::fabs(step) > 0) || !std::isfinite(step) || !std::isfinite(origin)) return;
        Candidate& c = candidates_[grids_++];
        c.grid = grid;
        c.origin = origin;
        c.step = step;
        c.exact = kExact * std::fabs(step);
    };
    hold(kFirstToLast, h.firstX, (h.lastX - h.firstX) / intervals);
    if (h.hasDeltaX) {
        hold(kFirstByStep, h.firstX, h.deltaX);
        hold(kLastByStep, h.lastX - intervals * h.deltaX, h.deltaX);
    }
    hold(kLastToFirst, h.lastX, (h.firstX - h.lastX) / intervals);
}

double JcampAbscissae::Inside(const Candidate& c, double stepping) const {
    return std::fabs(stepping - c.step) * static_cast<double>(std::max<size_t>(longestLine_, 1) - 1);
}

bool JcampAbscissae::OnGrid(const Candidate& c) const {
    return !OffItsPoints(c) && Inside(c, stepping_) <= c.exact;
}

bool JcampAbscissae::WithinDigits(const Candidate& c) const {
    return Fits(c) && !c.beyondItsDigits && Inside(c, stepping_) <= c.exact;
}

bool JcampAbscissae::Fits(const Candidate& c) const {
    if (c.namesNoPoint) return false;
    // A written DELTAX is the table's own step inside its lines: it must agree with the grid there
    // (either way on a falling grid between the smallest and the largest x).
    if (!header_.hasDeltaX) return true;
    const double intervals = static_cast<double>(std::max<size_t>(longestLine_, 1) - 1);
    return StepOff(header_.deltaX, c.step, intervals, c.grid == kLastToFirst) <= std::fabs(c.step) + c.exact;
}

double JcampAbscissae::StepOff(double deltaX, double step, double intervals, bool eitherSign) {
    const double off = std::fabs(deltaX - step) * intervals;
    return eitherSign ? std::min(off, std::fabs(-deltaX - step) * intervals) : off;
}

double JcampAbscissae::Tolerance(double step) const {
    // Within half a step a header value names the table's own point; further off, another one.
    return (0.5 + kExact) * std::fabs(step) +
           1e-6 * std::max(std::fabs(header_.firstX), std::fabs(header_.lastX));
}

JcampHeaderVerdict JcampAbscissae::JudgeEnds(std::span<const SpectrumPoint> points, bool oneWay,
                                             bool oneOffAllowed) const {
    using Kind = JcampHeaderVerdict::Kind;
    const JcampHeaderX& h = header_;
    const double first = points.front().X, last = points.back().X;
    const double tolerance = Tolerance((last - first) / static_cast<double>(points.size() - 1));
    auto near = [&](double a, double b) { return std::fabs(a - b) <= tolerance; };
    const bool firstOk = near(first, h.firstX), lastOk = near(last, h.lastX);
    if (firstOk && lastOk) return {};
    if (near(first, h.lastX) && near(last, h.firstX)) return {};  // the ends written as the smallest and largest x
    // One end off a table that runs one way, where its x are its own: the table stands, the
    // header value is off.
    if (oneOffAllowed && oneWay && firstOk) return {Kind::kOneOff, "LASTX", h.lastX, last};
    if (oneOffAllowed && oneWay && lastOk) return {Kind::kOneOff, "FIRSTX", h.firstX, first};
    return {Kind::kOff};
}

std::optional<JcampHeaderVerdict> JcampAbscissae::JudgeOwn(std::span<SpectrumPoint> points, int64_t written,
                                                           bool& placed) const {
    using Kind = JcampHeaderVerdict::Kind;
    const JcampHeaderX& h = header_;
    const bool ownGrid = own_.exact && own_.lines >= 2;
    if (!ownGrid && !(own_.lines == 1 && h.hasDeltaX)) return std::nullopt;
    const double step = ownGrid ? own_.step : h.deltaX;
    if (!(std::fabs(step) > 0) || !std::isfinite(step)) return std::nullopt;
    const double origin = own_.origin - static_cast<double>(own_.index) * step;
    const double intervals = static_cast<double>(written - 1);
    const double first = origin, last = origin + intervals * step;
    const double tolerance = Tolerance(step);
    struct Held {
        int off = 0;
        bool anchored = false;  // FIRSTX or LASTX agrees, or DELTAX with the lines' own step
        JcampHeaderVerdict verdict;
    };
    // The header held against the grid; `swapped`: FIRSTX and LASTX as the smallest and largest x of a
    // falling table, DELTAX either way then.
    auto hold = [&](bool swapped) {
        Held held;
        auto off = [&](const char* label, double value, double table) {
            ++held.off;
            held.verdict = {Kind::kOneOff, label, value, table};
        };
        // An end the header writes: on the grid's end it anchors the grid, else it is off.
        auto end = [&](const char* label, bool has, double value, double table) {
            if (!has) return;
            if (std::fabs(value - table) <= tolerance)
                held.anchored = true;
            else
                off(label, value, table);
        };
        end("FIRSTX", h.hasFirstX, h.firstX, swapped ? last : first);
        end("LASTX", h.hasLastX, h.lastX, swapped ? first : last);
        if (ownGrid && h.hasDeltaX) {
            if (StepOff(h.deltaX, step, intervals, swapped) <= tolerance)
                held.anchored = true;
            else
                off("DELTAX", h.deltaX, step);
        }
        if (h.nPoints > 0 && h.nPoints != written) off("NPOINTS", h.nPoints, static_cast<double>(written));
        return held;
    };
    Held held = hold(false);
    if (held.off > 0 && step < 0) {
        const Held swapped = hold(true);
        if (swapped.off < held.off) held = swapped;
    }
    if (held.off > 1 || !held.anchored) {
        // The lines' own grid, and two header values off it: the table lies on no grid of its header.
        if (held.off > 1 && ownGrid) return JcampHeaderVerdict{Kind::kOff};
        return std::nullopt;
    }
    const bool stepsOnIt =
        std::fabs(stepping_ - step) * static_cast<double>(std::max<size_t>(longestLine_, 1) - 1) <=
        kExact * std::fabs(step);
    if (!stepsOnIt) {
        FillEvenAbscissae(points, origin, step, false);
        placed = true;
    }
    // A table longer than NPOINTS is said by the points not kept.
    const bool surplus = h.nPoints > 0 && h.nPoints < written;
    return held.off == 0 || (held.off == 1 && surplus) ? JcampHeaderVerdict{} : held.verdict;
}

const JcampAbscissae::Candidate* JcampAbscissae::HeaderGrid() const {
    for (int g = 0; g < grids_; ++g)
        if (!candidates_[g].namesNoPoint && !OffItsPoints(candidates_[g])) return &candidates_[g];
    for (int g = 0; g < grids_; ++g)
        if (WithinDigits(candidates_[g])) return &candidates_[g];
    return nullptr;
}

std::optional<JcampAbscissae::Grid> JcampAbscissae::GridAhead() const {
    if (lines_ == 0) return std::nullopt;
    const Candidate* c = HeaderGrid();
    // Where the lines lie on no header grid within their digits, nor on their own grid (which
    // once off stays off), the first header grid on which each names its point.
    for (int g = 0; g < grids_ && !c && own_.lines >= 2 && !own_.exact; ++g)
        if (Fits(candidates_[g])) c = &candidates_[g];
    if (c == nullptr || OnGrid(*c)) return std::nullopt;
    return Grid{c->origin, c->step};
}

JcampHeaderVerdict JcampAbscissae::Judge(std::span<SpectrumPoint> points, int64_t written, bool oneWay,
                                         bool& placed, size_t onGridFrom) const {
    using Kind = JcampHeaderVerdict::Kind;
    placed = false;
    const JcampHeaderX& h = header_;
    if (points.size() < 2) return {};
    if (lines_ == 0 || points.size() != count_) {
        // No header grid to hold the lines against, or NPOINTS is not the table's count.
        if (own_.lines > 0)
            if (const auto own = JudgeOwn(points, written, placed)) return *own;
        if (!h.hasFirstX || !h.hasLastX) return {};
        const JcampHeaderVerdict ends = JudgeEnds(points, oneWay, lines_ == 0 && own_.lines == 0);
        // A table of pairs whose ends are the header's, shorter than NPOINTS: NPOINTS is off.
        if (h.nPoints > 0 && written < h.nPoints)
            return ends.kind == Kind::kAgrees && own_.lines == 0
                       ? JcampHeaderVerdict{Kind::kOneOff, "NPOINTS", static_cast<double>(h.nPoints),
                                            static_cast<double>(written)}
                       : JcampHeaderVerdict{Kind::kOff};
        return ends;
    }
    // A grid the lines lie on exactly, else one they lie on within their digits, else the table's own
    // grid, else one on which each names its point.
    const Candidate* taken = HeaderGrid();
    if (!taken)
        if (const auto own = JudgeOwn(points, written, placed)) return *own;
    for (int g = 0; g < grids_ && !taken; ++g)
        if (Fits(candidates_[g])) taken = &candidates_[g];
    // Lines on no even grid (the abscissae of a spectrum in nm written as wavenumbers, each line
    // at its own): they place their points themselves, and the table's ends must be the header's.
    if (!taken) return JudgeEnds(points, oneWay, false);

    if (!OnGrid(*taken)) {
        // The points written on the grid from the start need no moving.
        const size_t moved = std::min(onGridFrom, points.size());
        FillEvenAbscissae(points.first(moved), taken->origin, taken->step, false);
        // A grid between FIRSTX and LASTX ends on the header's value itself.
        if (taken->grid == kFirstToLast) points.back().X = static_cast<float>(h.lastX);
        if (taken->grid == kLastToFirst) points.back().X = static_cast<float>(h.firstX);
        placed = true;
    }
    const double last = static_cast<double>(count_ - 1);
    // The table's last point, past NPOINTS where it writes more.
    const double writtenLast =
        static_cast<double>(std::max<int64_t>(written, static_cast<int64_t>(count_)) - 1);
    switch (taken->grid) {
        case kFirstToLast:
            if (h.hasDeltaX && StepOff(h.deltaX, taken->step, last, false) > Tolerance(taken->step))
                return {Kind::kOneOff, "DELTAX", h.deltaX, taken->step};
            break;
        case kFirstByStep:
            if (std::fabs(h.lastX - (h.firstX + writtenLast * h.deltaX)) > Tolerance(h.deltaX))
                return {Kind::kOneOff, "LASTX", h.lastX, h.firstX + writtenLast * h.deltaX};
            break;
        case kLastByStep:
            if (std::fabs(h.firstX - taken->origin) > Tolerance(h.deltaX))
                return {Kind::kOneOff, "FIRSTX", h.firstX, taken->origin};
            break;
        default:
            break;
    }
    return {};
}

}  // namespace lq
