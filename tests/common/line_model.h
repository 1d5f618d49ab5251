#pragma once
// What a one-pixel line and a round pen swept along it cover, worked out one pixel at a time from
// their rules, for the tests of lines drawn on bitmaps.
//
// The line's pixels are one a step along its longer axis: step i lies i pixels from the start
// along it and (2 i minor + major) / (2 major), rounded down, across. Those of one offset across
// make a run. A round pen `width` wide is a disc of half the width centred on the corner of each
// pixel of a run and swept along the run; a pixel is covered when its centre, taken a
// sixty-fourth above and left of the true centre, lies in what the disc sweeps.

#include <QPoint>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace lqtest {

// The steps of the one-pixel line from a to b (the end at step Major).
struct LineModel {
    LineModel(QPoint a, QPoint b) {
        const int64_t dx = int64_t{b.x()} - a.x(), dy = int64_t{b.y()} - a.y();
        XMajor = std::abs(dx) >= std::abs(dy);
        Major = XMajor ? std::abs(dx) : std::abs(dy);
        Minor = XMajor ? std::abs(dy) : std::abs(dx);
        SignMajor = (XMajor ? dx : dy) < 0 ? -1 : 1;
        SignMinor = (XMajor ? dy : dx) < 0 ? -1 : 1;
        Along0 = XMajor ? a.x() : a.y();
        Across0 = XMajor ? a.y() : a.x();
    }

    // The offset across of step i, in 128 bits where 64 would not hold the products.
    int64_t AcrossAt(int64_t i) const {
        if (Major == 0) return 0;
        return static_cast<int64_t>((__int128{2} * i * Minor + Major) / (__int128{2} * Major));
    }
    // The first step at offset q across; Major + 1 when the line never gets that far.
    int64_t FirstStep(int64_t q) const {
        if (q <= 0) return 0;
        if (q > Minor) return Major + 1;
        const __int128 num = __int128{Major} * (2 * __int128{q} - 1), den = __int128{2} * Minor;
        return static_cast<int64_t>((num + den - 1) / den);
    }
    // The pixel at `along` on the major axis and offset k across.
    QPoint Pixel(int64_t along, int64_t k) const {
        const auto across = static_cast<int>(Across0 + SignMinor * k), at = static_cast<int>(along);
        return XMajor ? QPoint(at, across) : QPoint(across, at);
    }

    bool XMajor = true;
    int64_t Major = 0, Minor = 0;
    int SignMajor = 1, SignMinor = 1;
    int64_t Along0 = 0, Across0 = 0;
};

// How far a pixel's centre is taken up and left of its true centre.
inline constexpr double kPenBias = 1.0 / 64;

// The pen's row dy across from a pixel it is centred on: the offsets along that it covers, from
// the disc's half chord through the row's sampled centre.
struct PenRow {
    bool In = false;
    int64_t Left = 0, Right = -1;
};
inline PenRow RowOfPen(int64_t width, int64_t dy) {
    const double r = static_cast<double>(width) / 2;
    const double e = static_cast<double>(dy) + 0.5 - kPenBias;
    if (std::fabs(e) > r) return {};
    const double h = std::sqrt(r * r - e * e);
    return {true, static_cast<int64_t>(std::ceil(-h - 0.5 + kPenBias)),
            static_cast<int64_t>(std::floor(h - 0.5 + kPenBias))};
}

// Whether a pen `width` wide swept along the line from `a` to `b` covers pixel p: whether one run
// widened in each row (of a line along x; column of a line along y) by the pen's row at that row's
// offset holds it. Only the runs near p are weighed: those within the pen's reach of it, nearest
// first.
inline bool Swept(QPoint a, QPoint b, int64_t width, QPoint p) {
    const LineModel line(a, b);
    const int64_t major = line.Major, minor = line.Minor;
    const int64_t pAlong = line.XMajor ? p.x() : p.y(), pAcross = line.XMajor ? p.y() : p.x();
    const auto covers = [&](int64_t q) {
        const int64_t s = line.FirstStep(q), e = std::min(major, line.FirstStep(q + 1) - 1);
        const int64_t from = line.Along0 + line.SignMajor * (line.SignMajor > 0 ? s : e),
                      to = line.Along0 + line.SignMajor * (line.SignMajor > 0 ? e : s);
        const PenRow row = RowOfPen(width, pAcross - (line.Across0 + line.SignMinor * q));
        return row.In && pAlong >= from + row.Left && pAlong <= to + row.Right;
    };
    // The steps whose points lie within reach of p, in steps from the line's start.
    const double u = line.SignMajor * static_cast<double>(pAlong - line.Along0),
                 v = line.SignMinor * static_cast<double>(pAcross - line.Across0);
    const double length2 = static_cast<double>(major) * major + static_cast<double>(minor) * minor;
    const double r = static_cast<double>(width) / 2;
    const double reach = r * (1 + std::ldexp(1.0, -40)) + 3;
    double nearest = 0, chord = 0;
    if (length2 > 0) {
        nearest = (u * major + v * minor) * major / length2;
        const double off = (v * major - u * minor) / std::sqrt(length2);
        if (std::fabs(off) > reach) return false;
        chord = std::sqrt(reach * reach - off * off) * major / std::sqrt(length2) + 2;
    }
    const auto step = [&](double t) {
        return static_cast<int64_t>(std::clamp(t, 0.0, static_cast<double>(major)));
    };
    const int64_t qa = line.AcrossAt(step(nearest - chord)), qb = line.AcrossAt(step(nearest + chord));
    const int64_t q0 = std::clamp(line.AcrossAt(step(nearest)), qa, qb);
    for (int64_t k = 0; q0 - k >= qa || q0 + k <= qb; ++k)
        if ((q0 - k >= qa && covers(q0 - k)) || (k > 0 && q0 + k <= qb && covers(q0 + k))) return true;
    return false;
}

}  // namespace lqtest
