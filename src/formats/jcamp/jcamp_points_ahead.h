#pragma once
// The points of an "(X++(Y..Y))" table written, line by line, where they are to end: where the
// lines read so far lie on a header grid that the points are to be moved onto once the table is
// read (JcampAbscissae::GridAhead), the points of the lines after them are written on that grid
// from the start, so that they need not be moved again; where the table ends on another grid, or
// on its lines, the lines written since the first such grid get their own abscissae back. Either
// way each point's abscissa is as the one-by-one rules make it, bit for bit: on a line, its printed
// abscissa plus its index in the line times DELTAX; on a grid, its origin plus the point's index
// times the grid's step; never by adding step to step.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>

#include "core/spectrum.h"
#include "formats/jcamp/jcamp_abscissae.h"
#include "formats/jcamp/jcamp_table.h"
#include "formats/reading/reader_contract.h"

namespace lq {

class JcampPointsAhead {
public:
    // After the checks of the lines whose points start at `index`: the grid the points from there
    // on are written on (the one GridAhead gives now, or none). `order` watches the points so far.
    void Look(const JcampAbscissae& checks, size_t index, const AbscissaOrder& order);

    // Writes the `count` points of one line from points[index] on: its ordinates (times yFactor),
    // its abscissae from its printed one (`origin`, times XFACTOR) and each point's index in it
    // (from `first`) stepping by `deltaX`, or on the grid ahead. `order` watches them. Returns
    // whether every y is a finite float.
    bool Write(SpectrumPoint* points, size_t index, const double* ordinates, size_t count, double origin,
               double first, double deltaX, double yFactor, AbscissaOrder& order) {
        SpectrumPoint* const p = points + index;
        if (keeping_) lines_.push_back({index, count, origin, first});
        const bool finite = grid_ ? WriteLinePoints(p, ordinates, count, grid_->origin, static_cast<double>(index),
                                                    grid_->step, yFactor)
                                  : WriteLinePoints(p, ordinates, count, origin, first, deltaX, yFactor);
        order.AddSteps(p, count);
        return finite;
    }

    // Once the table is read, `count` points: the point from which the points lie on the grid the
    // checks end on (SIZE_MAX for none). Where they end on no grid the points were written on, the
    // lines written since the first such grid get their own abscissae back, and `order` is watched
    // on them again.
    size_t Settle(const JcampAbscissae& checks, SpectrumPoint* points, size_t count, double deltaX,
                  AbscissaOrder& order);

private:
    struct Line {
        size_t index, count;   // its first point, and its points
        double origin, first;  // its printed abscissa (times XFACTOR), the index of its first point in it
    };
    std::optional<JcampAbscissae::Grid> grid_;
    size_t from_ = 0;                // the first point on grid_
    uint64_t version_ = UINT64_MAX;  // of the checks GridAhead was last asked on
    bool keeping_ = false;           // a line has been written on a grid: each line since is kept
    AbscissaOrder order_;            // of the points before the first line kept
    std::deque<Line> lines_;         // in blocks: never moved as it grows
};

}  // namespace lq
