#include "base/lanes/trace_column_lanes.h"

#include <immintrin.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "base/lanes/wide_vectors.h"

namespace lq {
namespace {

// Member `Member` (0 x, 1 y, 2 z) of eight triples p[0 .. 23]: each member lies in the three
// loads at places that do not overlap, so two blends gather it and one permutation orders it.
template <int Member>
__attribute__((target("avx2"))) inline __m256 MemberOfEight(const float* p) {
    const __m256 a = _mm256_loadu_ps(p), b = _mm256_loadu_ps(p + 8), c = _mm256_loadu_ps(p + 16);
    if constexpr (Member == 0) {
        const __m256 t = _mm256_blend_ps(_mm256_blend_ps(a, b, 0x92), c, 0x24);
        return _mm256_permutevar8x32_ps(t, _mm256_setr_epi32(0, 3, 6, 1, 4, 7, 2, 5));
    } else if constexpr (Member == 1) {
        const __m256 t = _mm256_blend_ps(_mm256_blend_ps(a, b, 0x24), c, 0x49);
        return _mm256_permutevar8x32_ps(t, _mm256_setr_epi32(1, 4, 7, 2, 5, 0, 3, 6));
    } else {
        const __m256 t = _mm256_blend_ps(_mm256_blend_ps(a, b, 0x49), c, 0x92);
        return _mm256_permutevar8x32_ps(t, _mm256_setr_epi32(2, 5, 0, 3, 6, 1, 4, 7));
    }
}

// Pix of each lane: the float's own rounding to a whole number, then the exact conversion.
__attribute__((target("avx2"))) inline __m256i PixOfEight(__m256 v) {
    const __m256 round = _mm256_set1_ps(12582912.0f);
    return _mm256_cvttps_epi32(_mm256_sub_ps(_mm256_add_ps(v, round), round));
}

// The largest and the smallest of the eight lanes.
__attribute__((target("avx2"))) inline int32_t MostOfEight(__m256i v) {
    v = _mm256_max_epi32(v, _mm256_permute2x128_si256(v, v, 1));
    v = _mm256_max_epi32(v, _mm256_shuffle_epi32(v, 0x4E));
    v = _mm256_max_epi32(v, _mm256_shuffle_epi32(v, 0xB1));
    return _mm256_cvtsi256_si32(v);
}
__attribute__((target("avx2"))) inline int32_t LeastOfEight(__m256i v) {
    v = _mm256_min_epi32(v, _mm256_permute2x128_si256(v, v, 1));
    v = _mm256_min_epi32(v, _mm256_shuffle_epi32(v, 0x4E));
    v = _mm256_min_epi32(v, _mm256_shuffle_epi32(v, 0xB1));
    return _mm256_cvtsi256_si32(v);
}

// The largest and the smallest of eight floats that are all numbers, in every lane.
__attribute__((target("avx2"))) inline __m256 MostOfEightFloats(__m256 v) {
    v = _mm256_max_ps(v, _mm256_permute2f128_ps(v, v, 1));
    v = _mm256_max_ps(v, _mm256_shuffle_ps(v, v, 0x4E));
    return _mm256_max_ps(v, _mm256_shuffle_ps(v, v, 0xB1));
}
__attribute__((target("avx2"))) inline __m256 LeastOfEightFloats(__m256 v) {
    v = _mm256_min_ps(v, _mm256_permute2f128_ps(v, v, 1));
    v = _mm256_min_ps(v, _mm256_shuffle_ps(v, v, 0x4E));
    return _mm256_min_ps(v, _mm256_shuffle_ps(v, v, 0xB1));
}

// The placement's numbers in every lane.
struct PlacementLanes {
    __m256 XMin, XScale, Left, Far, NearSide, Zero, Offset, YMin, YScale, Origin, Top, Bottom;
    __m256i Wanted;
};

// Which of the eight x's lie in the wanted column (all lanes set), as the one-point form works it
// out: x > 0, |fx| < Far and Pix(fx) the column, in the same order of operations and with no
// fused multiply-add, so that each lane gives the one-point form's bits.
template <bool Wavenumber>
__attribute__((target("avx2"))) inline __m256 InColumn(__m256 x, const PlacementLanes& c, __m256i wanted) {
    const __m256 along = Wavenumber ? _mm256_div_ps(_mm256_set1_ps(1e7f), x) : x;
    const __m256 fx = _mm256_add_ps(_mm256_mul_ps(_mm256_sub_ps(along, c.XMin), c.XScale), c.Left);
    const __m256 near = _mm256_and_ps(
        _mm256_cmp_ps(x, c.Zero, _CMP_GT_OQ),
        _mm256_and_ps(_mm256_cmp_ps(fx, c.Far, _CMP_LT_OQ), _mm256_cmp_ps(fx, c.NearSide, _CMP_GT_OQ)));
    return _mm256_and_ps(near, _mm256_castsi256_ps(_mm256_cmpeq_epi32(PixOfEight(fx), wanted)));
}

// The height of each lane's value before it is held to Top .. Bottom (no number where the point
// has none).
__attribute__((target("avx2"))) inline __m256 RawHeight(__m256 v, const PlacementLanes& c) {
    return _mm256_add_ps(_mm256_mul_ps(_mm256_sub_ps(_mm256_add_ps(v, c.Offset), c.YMin), c.YScale),
                         c.Origin);
}

// The pixel height of each lane's raw height, held to Top .. Bottom in the order of
// std::min(std::max(fy, Top), Bottom): std::max(fy, Top) is fy unless fy < Top, and
// _mm256_max_ps(Top, fy) is Top only when Top > fy, so even a tie keeps the same value.
__attribute__((target("avx2"))) inline __m256i HeldHeight(__m256 fy, const PlacementLanes& c) {
    return PixOfEight(_mm256_min_ps(c.Bottom, _mm256_max_ps(c.Top, fy)));
}

// The eight points from `at` on: which of them lie in the wanted column with heights that are
// numbers (a bit each, lowest first), and their heights in `h`, each lane as the one-point form.
// SameRow: the values are read from the x's own points (vs is xs), each group loaded once; else
// vs holds the values one float a point.
template <bool Wavenumber, bool SameRow>
__attribute__((target("avx2"))) inline int GroupOfEight(const float* xs, const float* vs, int64_t at,
                                                        const PlacementLanes& c, __m256i& h) {
    constexpr int kValue = Wavenumber ? 2 : 1;  // z on a wavenumber axis, else y
    const __m256 fy = RawHeight(SameRow ? MemberOfEight<kValue>(xs + 3 * at) : _mm256_loadu_ps(vs + at), c);
    const __m256 ok = _mm256_and_ps(InColumn<Wavenumber>(MemberOfEight<0>(xs + 3 * at), c, c.Wanted),
                                    _mm256_cmp_ps(fy, fy, _CMP_EQ_OQ));
    h = HeldHeight(fy, c);
    return _mm256_movemask_ps(ok);
}

// The placement's numbers in lanes; `column` in Wanted.
__attribute__((target("avx2"))) inline PlacementLanes LanesOf(const TracePlacement& p, __m256i wanted) {
    const PlacementLanes c{_mm256_set1_ps(p.XMin),
                           _mm256_set1_ps(p.XScale),
                           _mm256_set1_ps(p.Left),
                           _mm256_set1_ps(p.Far),
                           _mm256_set1_ps(-p.Far),
                           _mm256_setzero_ps(),
                           _mm256_set1_ps(p.Offset),
                           _mm256_set1_ps(p.YMin),
                           _mm256_set1_ps(p.YScale),
                           _mm256_set1_ps(p.Origin),
                           _mm256_set1_ps(p.Top),
                           _mm256_set1_ps(p.Bottom),
                           wanted};
    return c;
}

// The ranges of ColumnXRangesWide: four tries inwards from each end, the nearest in the column kept.
template <bool Wavenumber>
__attribute__((target("avx2"))) void ColumnXRanges(const TracePlacement& p, int32_t firstColumn,
                                                   int32_t count, ColumnXRange* out) {
    const PlacementLanes c = LanesOf(p, _mm256_setzero_si256());
    const double span = 1.0 / static_cast<double>(p.XScale);
    const __m256d xMin = _mm256_set1_pd(p.XMin), left = _mm256_set1_pd(p.Left), half = _mm256_set1_pd(0.5);
    // The smallest x in any column is the smallest float above 0.
    const __m256d least = _mm256_set1_pd(std::numeric_limits<float>::denorm_min());
    constexpr double kInwards[4] = {0x1p-21, 0x1p-17, 0x1p-13, 0x1p-9};
    // Four columns at a time: their lower ends in lanes 0 .. 3, their upper ends in lanes 4 .. 7.
    for (int32_t k = 0; k < count; k += 4) {
        const __m128i columns = _mm_add_epi32(_mm_set1_epi32(firstColumn + k), _mm_setr_epi32(0, 1, 2, 3));
        const __m256d at = _mm256_cvtepi32_pd(columns);
        __m256d a = _mm256_add_pd(
            xMin, _mm256_mul_pd(_mm256_sub_pd(_mm256_sub_pd(at, half), left), _mm256_set1_pd(span)));
        __m256d b = _mm256_add_pd(
            xMin, _mm256_mul_pd(_mm256_sub_pd(_mm256_add_pd(at, half), left), _mm256_set1_pd(span)));
        if (Wavenumber) {
            a = _mm256_div_pd(_mm256_set1_pd(1e7), a);
            b = _mm256_div_pd(_mm256_set1_pd(1e7), b);
        }
        const __m256d low = _mm256_min_pd(a, b), high = _mm256_max_pd(a, b);
        const __m256d lowSize = _mm256_andnot_pd(_mm256_set1_pd(-0.0), low);
        const __m256d highSize = _mm256_andnot_pd(_mm256_set1_pd(-0.0), high);
        const __m256i wanted = _mm256_set_m128i(columns, columns);
        // The tries from the furthest in to the nearest: each one in the column takes the place
        // of the one before.
        __m256 ends = _mm256_set1_ps(std::numeric_limits<float>::quiet_NaN());
        for (int t = 3; t >= 0; --t) {
            const __m256d inwards = _mm256_set1_pd(kInwards[t]);
            const __m256d lows = _mm256_max_pd(_mm256_add_pd(low, _mm256_mul_pd(lowSize, inwards)), least);
            const __m256d highs = _mm256_sub_pd(high, _mm256_mul_pd(highSize, inwards));
            const __m256 tries = _mm256_set_m128(_mm256_cvtpd_ps(highs), _mm256_cvtpd_ps(lows));
            ends = _mm256_blendv_ps(ends, tries, InColumn<Wavenumber>(tries, c, wanted));
        }
        alignas(32) float e[8];
        _mm256_store_ps(e, ends);
        for (int j = 0; j < 4 && k + j < count; ++j) out[k + j] = {e[j], e[4 + j]};
    }
}

// Member `Member` of eight triples p[0 .. 23], in an order of their own: the two blends of
// MemberOfEight without its permutation. Enough where only "all eight" and the largest and
// smallest of them count.
template <int Member>
__attribute__((target("avx2"))) inline __m256 MemberOfEightUnordered(__m256 a, __m256 b, __m256 c) {
    if constexpr (Member == 0) {
        return _mm256_blend_ps(_mm256_blend_ps(a, b, 0x92), c, 0x24);
    } else if constexpr (Member == 1) {
        return _mm256_blend_ps(_mm256_blend_ps(a, b, 0x24), c, 0x49);
    } else {
        return _mm256_blend_ps(_mm256_blend_ps(a, b, 0x49), c, 0x92);
    }
}

// Whether all eight points from `at` on lie inside the column's x bounds with heights that are
// numbers (the mask 0xFF), and their raw heights in `fy`, in the lanes' own order. A group that
// fails here may still lie in the column (an x between a bound and the column's edge): the exact
// test decides then.
template <bool Wavenumber, bool SameRow>
__attribute__((target("avx2"))) inline int QuickGroupOfEight(const float* xs, const float* vs, int64_t at,
                                                             const PlacementLanes& c, __m256 lowX,
                                                             __m256 highX, __m256& fy) {
    constexpr int kValue = Wavenumber ? 2 : 1;
    const float* p = xs + 3 * at;
    const __m256 a = _mm256_loadu_ps(p), b = _mm256_loadu_ps(p + 8), d = _mm256_loadu_ps(p + 16);
    const __m256 x = MemberOfEightUnordered<0>(a, b, d);
    __m256 v;
    if constexpr (SameRow) {
        v = MemberOfEightUnordered<kValue>(a, b, d);
    } else {
        v = _mm256_loadu_ps(vs + at);  // in point order: only "all eight" and the extremes count here
    }
    fy = RawHeight(v, c);
    const __m256 ok =
        _mm256_and_ps(_mm256_and_ps(_mm256_cmp_ps(x, lowX, _CMP_GE_OQ), _mm256_cmp_ps(x, highX, _CMP_LE_OQ)),
                      _mm256_cmp_ps(fy, fy, _CMP_EQ_OQ));
    return _mm256_movemask_ps(ok);
}

// The run of points in the column. Groups that pass the quick test only fold their raw heights
// into the largest and smallest raw height; the pixel heights are taken of those two at the end.
// That gives the largest and smallest pixel height of the points themselves, because the hold to
// Top .. Bottom and Pix never turn a larger raw height into a smaller pixel height (a tie, +0 and
// -0 included, gives one pixel height). Groups that fail it go through the exact test, and the
// first one that is not wholly in the column ends the run. The last point's height is worked out
// alone at the end, with the same lanes.
// The column is c.Wanted's, its range `range`.
template <bool Wavenumber, bool SameRow>
__attribute__((target("avx2"))) inline int64_t Run(const float* xs, const float* vs, int64_t count,
                                                   const PlacementLanes& c, ColumnXRange range, int32_t& high,
                                                   int32_t& low, int32_t& last) {
    if (count < 8) return 0;
    const __m256 lowX = _mm256_set1_ps(range.Low), highX = _mm256_set1_ps(range.High);
    __m256i most = _mm256_set1_epi32(high), least = _mm256_set1_epi32(low);
    __m256 rawMost = _mm256_set1_ps(-INFINITY), rawLeast = _mm256_set1_ps(INFINITY);
    int64_t done = 0;
    while (done + 8 <= count) {
        // Two groups at a time while both pass the quick test, else the one that passes; a group
        // that fails it goes on to the exact test ...
        __m256 fy0, fy1;
        if (done + 16 <= count) {
            PrefetchPointsAhead(xs + 3 * done);
            PrefetchPointsAhead(xs + 3 * done + 16);
            PrefetchPointsAhead(xs + 3 * done + 32);
            if constexpr (!SameRow) PrefetchPointsAhead(vs + done);
            const int m0 = QuickGroupOfEight<Wavenumber, SameRow>(xs, vs, done, c, lowX, highX, fy0);
            const int m1 = QuickGroupOfEight<Wavenumber, SameRow>(xs, vs, done + 8, c, lowX, highX, fy1);
            if ((m0 & m1) == 0xFF) {
                rawMost = _mm256_max_ps(rawMost, _mm256_max_ps(fy0, fy1));
                rawLeast = _mm256_min_ps(rawLeast, _mm256_min_ps(fy0, fy1));
                done += 16;
                continue;
            }
            if (m0 == 0xFF) {
                rawMost = _mm256_max_ps(rawMost, fy0);
                rawLeast = _mm256_min_ps(rawLeast, fy0);
                done += 8;
            }
        } else if (QuickGroupOfEight<Wavenumber, SameRow>(xs, vs, done, c, lowX, highX, fy0) == 0xFF) {
            rawMost = _mm256_max_ps(rawMost, fy0);
            rawLeast = _mm256_min_ps(rawLeast, fy0);
            done += 8;
            continue;
        }
        __m256i h;
        const int mask = GroupOfEight<Wavenumber, SameRow>(xs, vs, done, c, h);
        if (mask == 0xFF) {
            most = _mm256_max_epi32(most, h);
            least = _mm256_min_epi32(least, h);
            done += 8;
            continue;
        }
        // ... and the points of a group before the first one that leaves the run end it.
        const int taken = __builtin_ctz(~static_cast<unsigned>(mask));
        const __m256i before =
            _mm256_cmpgt_epi32(_mm256_set1_epi32(taken), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
        most = _mm256_max_epi32(most, _mm256_blendv_epi8(_mm256_set1_epi32(INT32_MIN), h, before));
        least = _mm256_min_epi32(least, _mm256_blendv_epi8(_mm256_set1_epi32(INT32_MAX), h, before));
        done += taken;
        break;
    }
    if (done == 0) return 0;
    // Nothing passed the quick test where the largest raw height is still below the smallest.
    const __m256 rawHigh = MostOfEightFloats(rawMost), rawLow = LeastOfEightFloats(rawLeast);
    if (_mm256_cvtss_f32(rawHigh) >= _mm256_cvtss_f32(rawLow)) {
        most = _mm256_max_epi32(most, HeldHeight(rawHigh, c));
        least = _mm256_min_epi32(least, HeldHeight(rawLow, c));
    }
    high = MostOfEight(most);
    low = LeastOfEight(least);
    constexpr int kValue = Wavenumber ? 2 : 1;
    const float lastValue = SameRow ? xs[3 * (done - 1) + kValue] : vs[done - 1];
    last = _mm256_cvtsi256_si32(HeldHeight(RawHeight(_mm256_set1_ps(lastValue), c), c));
    return done;
}

// The one-point form of a point's column and pixel height, as the plot's walk works them out and
// the lanes above do lane by lane (the same operations in the same order, no contraction in this
// file): false where the point is not one that a run of columns takes (x <= 0 or no number, |fx|
// >= Far, a column outside firstColumn .. lastColumn, a raw height that is no number).
template <bool Wavenumber>
inline bool PlaceOne(float x, float v, const TracePlacement& p, int32_t firstColumn, int32_t lastColumn,
                     int32_t& column, int32_t& height) {
    constexpr float kRound = 12582912.0f;
    if (!(x > 0)) return false;
    const float fx = ((Wavenumber ? 1e7f / x : x) - p.XMin) * p.XScale + p.Left;
    if (!(fx < p.Far && fx > -p.Far)) return false;
    column = static_cast<int32_t>((fx + kRound) - kRound);
    const float fy = ((v + p.Offset) - p.YMin) * p.YScale + p.Origin;
    if (!(fy == fy) || column < firstColumn || column > lastColumn) return false;
    height = static_cast<int32_t>((std::min(std::max(fy, p.Top), p.Bottom) + kRound) - kRound);
    return true;
}

template <bool Wavenumber, bool SameRow>
__attribute__((target("avx2"))) int64_t Runs(const float* xs, const float* vs, int64_t count,
                                             const TracePlacement& p, const ColumnXRange* ranges,
                                             int32_t firstColumn, int32_t lastColumn, TraceColumn& open,
                                             TraceColumn* closed, int32_t room, int32_t& closedCount) {
    constexpr int kValue = Wavenumber ? 2 : 1;
    PlacementLanes c = LanesOf(p, _mm256_set1_epi32(open.X));
    TraceColumn at = open;
    int64_t done = 0;
    int32_t finished = closedCount;
    for (;;) {
        done += Run<Wavenumber, SameRow>(xs + 3 * done, SameRow ? vs + 3 * done : vs + done, count - done, c,
                                         ranges[at.X - firstColumn], at.High, at.Low, at.Last);
        if (done >= count) break;
        // The point that ended the run, alone.
        int32_t column = 0, height = 0;
        if (!PlaceOne<Wavenumber>(xs[3 * done], SameRow ? xs[3 * done + kValue] : vs[done], p, firstColumn,
                                  lastColumn, column, height))
            break;
        if (column == at.X) {
            at.High = std::max(at.High, height);
            at.Low = std::min(at.Low, height);
            at.Last = height;
        } else {
            if (finished == room) break;
            closed[finished++] = at;
            at = {column, height, height, height, height};
            c.Wanted = _mm256_set1_epi32(column);
        }
        ++done;
    }
    open = at;
    closedCount = finished;
    return done;
}

}  // namespace

void ColumnXRangesWide(const TracePlacement& place, int32_t firstColumn, int32_t count, ColumnXRange* out) {
    if (place.Wavenumber)
        ColumnXRanges<true>(place, firstColumn, count, out);
    else
        ColumnXRanges<false>(place, firstColumn, count, out);
}

__attribute__((target("avx2"))) int64_t SameColumnRunWide(const float* xs, const float* vs, int64_t count,
                                                           const TracePlacement& place, int32_t column,
                                                           ColumnXRange range, int32_t& high, int32_t& low,
                                                           int32_t& last) {
    const PlacementLanes c = LanesOf(place, _mm256_set1_epi32(column));
    if (xs == vs)
        return place.Wavenumber ? Run<true, true>(xs, vs, count, c, range, high, low, last)
                                : Run<false, true>(xs, vs, count, c, range, high, low, last);
    return place.Wavenumber ? Run<true, false>(xs, vs, count, c, range, high, low, last)
                            : Run<false, false>(xs, vs, count, c, range, high, low, last);
}

int64_t ColumnRunsWide(const float* xs, const float* vs, int64_t count, const TracePlacement& place,
                       const ColumnXRange* ranges, int32_t firstColumn, int32_t lastColumn, TraceColumn& open,
                       TraceColumn* closed, int32_t room, int32_t& closedCount) {
    if (xs == vs)
        return place.Wavenumber ? Runs<true, true>(xs, vs, count, place, ranges, firstColumn, lastColumn, open,
                                                   closed, room, closedCount)
                                : Runs<false, true>(xs, vs, count, place, ranges, firstColumn, lastColumn, open,
                                                    closed, room, closedCount);
    return place.Wavenumber ? Runs<true, false>(xs, vs, count, place, ranges, firstColumn, lastColumn, open,
                                                closed, room, closedCount)
                            : Runs<false, false>(xs, vs, count, place, ranges, firstColumn, lastColumn, open,
                                                 closed, room, closedCount);
}

}  // namespace lq
