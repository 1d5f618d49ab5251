/*
 * Look follows the grid ahead as lines are written; Settle keeps the points on that grid when the
 * table ends on it with all its points, or else rewrites each kept line's abscissae from its own
 * origin and watches the order over them again.
 */
#include "formats/jcamp/jcamp_points_ahead.h"

namespace lq {

void JcampPointsAhead::Look(const JcampAbscissae& checks, size_t index, const AbscissaOrder& order) {
    if (checks.Version() == version_) return;
    version_ = checks.Version();
    const std::optional<JcampAbscissae::Grid> grid = checks.GridAhead();
    if (grid == grid_) return;
    // Only the first grid's order is kept, since the rewritten lines start there.
    if (!keeping_) order_ = order;
    keeping_ = true;
    grid_ = grid;
    from_ = index;
}

size_t JcampPointsAhead::Settle(const JcampAbscissae& checks, SpectrumPoint* points, size_t count, double deltaX,
                                AbscissaOrder& order) {
    if (grid_ && grid_ == checks.GridAhead() && count == checks.Points()) return from_;
    if (!keeping_) return SIZE_MAX;
    order = order_;
    for (const Line& line : lines_) {
        SpectrumPoint* const p = points + line.index;
        for (size_t k = 0; k < line.count; ++k)
            p[k].X = LineAbscissa(line.origin, line.first, k, deltaX);
        order.AddSteps(p, line.count);
    }
    *this = JcampPointsAhead();
    return SIZE_MAX;
}

}  // namespace lq
