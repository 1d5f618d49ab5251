#pragma once
// The abscissae of a JCAMP-DX table against its header. FIRSTX, LASTX, DELTAX and NPOINTS each say
// where a table's points lie; the table says it too, by the abscissa printed at the start of each
// line of an "(X++(Y..Y))" table (each line's points stepping by DELTAX from it) or by the x of each
// pair. One model holds both, and the reader asks it three things: on which grid the points lie,
// which header value (if any) does not agree with the table, and whether the table can be placed
// at all.
//
// An "(X++(Y..Y))" table whose FIRSTX, LASTX and NPOINTS are known when it starts is held against
// the grids that two of the header values make: FIRSTX to LASTX over NPOINTS points, FIRSTX
// stepping by DELTAX, LASTX stepped back to by DELTAX, and LASTX to FIRSTX (a falling table whose
// ends are written as the smallest and the largest x). A line names its point on a grid when its
// printed abscissa lies within a step of it, or within half a unit of its own last printed digit
// (times XFACTOR): rounded to the digits it is printed with. The table is also held against its
// own grid, the one its lines' printed abscissae make (the first line's, stepping to the
// second's), where every line lies on it exactly. The grid taken is, in this order: a header grid
// on which every line lies exactly; one on which every line lies within the digits it is printed
// with (and a written DELTAX steps its points within a thousandth of a step); the table's own
// grid, where FIRSTX or LASTX agrees with it and no more than one header value is off it; a header
// grid on which every line names its point. The points go onto the grid taken unless they lie on
// it already. A header value that names another point than the table's (FIRSTX or LASTX more than
// half a step off, DELTAX stepping more than half a step off over the table, NPOINTS not its
// count) is said; a table that lies on no grid is refused. Other tables (pairs, or a table whose
// header gives no grid, held by their first and last x alone, one of which may be off) and tables
// whose lines lie on no grid (held by both ends) place their points themselves.

#include <QString>
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "core/spectrum.h"

namespace lq {

// What the header gives of the table's abscissae, all times XFACTOR (as the header writes them).
struct JcampHeaderX {
    bool hasFirstX = false, hasLastX = false, hasDeltaX = false;  // each written in the file
    double firstX = 0, lastX = 0, deltaX = 0;
    int32_t nPoints = -1;  // -1 where not written
};

// What the table is to its header.
struct JcampHeaderVerdict {
    enum class Kind {
        kAgrees,   // the header agrees with the table (or gives nothing to hold it against)
        kOneOff,   // one header value is off the table's abscissae, which lie on the others
        kOff,      // the table cannot be placed: on no grid of the header, with an end off it
    } kind = Kind::kAgrees;
    const char* label = "";  // the value off: "FIRSTX", "LASTX", "DELTAX" or "NPOINTS"
    double written = 0;      // what the header writes for it
    double table = 0;        // what the table's abscissae make of it
};

// The status note of a table read although one header value was off it.
QString HeaderValueOffText(const JcampHeaderVerdict& v);

class JcampAbscissae {
public:
    // `stepping` is the DELTAX the lines' points step by: the written one, else the one FIRSTX,
    // LASTX and NPOINTS make.
    JcampAbscissae(const JcampHeaderX& header, double stepping);

    // One line of an "(X++(Y..Y))" table: its first point (the Y check included) is point `index`,
    // it holds `points` points from there, and its abscissa is printed at `abscissa` (times
    // XFACTOR). `halfUnit()` gives the half unit of the abscissa's last printed digit (times
    // XFACTOR); it is asked only for a line off a grid.
    template <typename HalfUnit>
    void Line(size_t index, size_t points, double abscissa, HalfUnit&& halfUnit) {
        if (header_.nPoints > 0 && index >= static_cast<size_t>(header_.nPoints)) return;  // past NPOINTS
        HoldOwn(index, abscissa);
        if (points > longestLine_) {
            longestLine_ = points;
            ++version_;
        }
        if (index >= count_) return;
        if (lines_++ == 0) ++version_;
        const auto i = static_cast<double>(index);
        bool half = false;
        double h = 0;
        for (int g = 0; g < grids_; ++g) {
            Candidate& c = candidates_[g];
            if (c.namesNoPoint) continue;  // no longer a grid of the table
            const double off = std::fabs(abscissa - (c.origin + i * c.step));
            const bool wasOff = OffItsPoints(c);
            if (!(off <= c.largest)) c.largest = off;  // a number that is none stays
            if (off <= c.exact) continue;
            // Whether the line lies within its digits tells one grid from another, and from the
            // table's own.
            if (!half) h = halfUnit(), half = true;
            const bool wasBeyond = c.beyondItsDigits, namedNoPoint = c.namesNoPoint;
            if (!(off <= h)) c.beyondItsDigits = true;
            if (!(std::isfinite(off) && off <= std::max(std::fabs(c.step), h) + c.exact))
                c.namesNoPoint = true;
            if (!wasOff || c.beyondItsDigits != wasBeyond || c.namesNoPoint != namedNoPoint) ++version_;
        }
    }

    // A grid of the header, point i at origin + i × step.
    struct Grid {
        double origin = 0, step = 0;
        bool operator==(const Grid&) const = default;
    };
    // The header grid that Judge would move the points onto were the table to end with the lines
    // held so far, NPOINTS points long: the lines lie on none exactly, but within their digits on
    // one that they do not step on, or (off their own grid) name their points on one. None for
    // any other table. The reader writes the points of the lines after it on it from the start,
    // so that they need not be moved again.
    std::optional<Grid> GridAhead() const;
    // Counts the changes of what GridAhead reads: the same count, the same answer.
    uint64_t Version() const { return version_; }
    // The count of points the grids are held for (NPOINTS), or 0 where none are held.
    size_t Points() const { return count_; }

    // The verdict on a table of `points` (in the file's unit, times XFACTOR) that the lines above
    // gave, or that a pair table gave (whose x `oneWay` tells whether it runs one way); and where
    // its points go onto a grid, they are moved there. The table wrote `written` points, those
    // past NPOINTS (not kept) included. `onGridFrom`: the points from that one on were written on
    // the grid GridAhead gives now, and stay.
    JcampHeaderVerdict Judge(std::span<SpectrumPoint> points, int64_t written, bool oneWay, bool& placed,
                             size_t onGridFrom = SIZE_MAX) const;

private:
    static constexpr double kExact = 1e-3;  // of a step: a printed abscissa on its point

    enum GridKind { kFirstToLast, kFirstByStep, kLastByStep, kLastToFirst, kGrids };
    struct Candidate {
        GridKind grid = kFirstToLast;
        double origin = 0, step = 0;
        double exact = 0;               // a printed abscissa this close to its point lies on it
        double largest = 0;             // the largest distance of a printed abscissa from its point
        bool beyondItsDigits = false;   // one lies off its point by more than its digits round
        bool namesNoPoint = false;      // one lies further from its point than it may
    };
    // How far the points as read (each line from its printed abscissa, stepping by `stepping_`)
    // lie off the grid inside a line.
    double Inside(const Candidate& c, double stepping) const;
    // Whether the points as read lie on the grid.
    bool OnGrid(const Candidate& c) const;
    // Whether every line lies on the grid within the digits its abscissa is printed with.
    bool WithinDigits(const Candidate& c) const;
    // Whether every line names its point on the grid.
    bool Fits(const Candidate& c) const;
    // Whether a printed abscissa lies off its point on the grid (further than `exact`).
    static bool OffItsPoints(const Candidate& c) { return !(c.largest <= c.exact); }
    // The header grid the lines lie on exactly, else the first on which they lie within their
    // digits; none where they lie on none so.
    const Candidate* HeaderGrid() const;
    // How far DELTAX, stepped `intervals` times, ends from the grid stepping by `step`; with
    // `eitherSign` (a falling grid) the nearer of DELTAX and its negative.
    static double StepOff(double deltaX, double step, double intervals, bool eitherSign);
    // The largest distance of a header value from the table that still agrees with it.
    double Tolerance(double step) const;
    // The table held by its first and last x alone; with `oneOffAllowed` (pairs, and tables whose
    // header gives no grid to hold their lines against) one end may be off where the other agrees.
    JcampHeaderVerdict JudgeEnds(std::span<const SpectrumPoint> points, bool oneWay, bool oneOffAllowed) const;
    // The table on its own grid (or, of one line, on that line stepping by DELTAX), `written`
    // points long: its verdict where FIRSTX, LASTX or (on the lines' own grid) DELTAX agrees with it
    // and no more than one header value is off it, the points then moved onto it; nothing where it
    // cannot be held so.
    std::optional<JcampHeaderVerdict> JudgeOwn(std::span<SpectrumPoint> points, int64_t written,
                                               bool& placed) const;

    // The grid the lines' printed abscissae make: the first line's, stepping to the second line's;
    // every later line is held against it, and it stands while each lies on it exactly.
    struct OwnGrid {
        size_t lines = 0;
        size_t index = 0;   // of the first line's point
        double origin = 0;  // the first line's abscissa
        double step = 0;
        bool exact = true;
    };
    void HoldOwn(size_t index, double abscissa) {
        OwnGrid& g = own_;
        if (!g.exact) return;
        if (++g.lines == 1) {
            g.index = index;
            g.origin = abscissa;
        } else if (g.lines == 2) {
            g.step = index > g.index ? (abscissa - g.origin) / static_cast<double>(index - g.index) : 0;
            g.exact = std::isfinite(g.step) && g.step != 0;
            ++version_;
        } else {
            const double off =
                std::fabs(abscissa - (g.origin + static_cast<double>(index - g.index) * g.step));
            g.exact = off <= kExact * std::fabs(g.step);  // a number that is none ends it
            if (!g.exact) ++version_;
        }
    }

    JcampHeaderX header_;
    double stepping_;
    size_t count_ = 0;  // NPOINTS where the grids are held, else 0
    Candidate candidates_[kGrids];  // the grids held, those the header's values make, in the order taken
    int grids_ = 0;
    size_t lines_ = 0;        // the lines held against the grids
    size_t longestLine_ = 0;  // the most points a line holds
    OwnGrid own_;
    uint64_t version_ = 0;
};

}  // namespace lq
