#include "base/lanes/trace_column_lanes.h"

#include <immintrin.h>

#include <cstdint>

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

// The placement's numbers in every lane.
struct PlacementLanes {
    __m256 XMin, XScale, Left, Far, NearSide, Zero, Offset, YMin, YScale, Origin, Top, Bottom;
    __m256i Wanted;
};

// The eight points from `at` on: which of them lie in the wanted column with heights that are
// numbers (a bit each, lowest first), and their heights in `h`. Each lane works out what the
// one-point form works out, in the same order of operations and with no fused multiply-add, so
// each gives the same bits. The holds to Top and Bottom take the operands in the order of
// std::max(fy, Top) and std::min(..., Bottom), so even a tie keeps the same value.
// SameRow: the values are read from the x's own points (vs is xs), each group loaded once.
template <bool Wavenumber, bool SameRow>
__attribute__((target("avx2"))) inline int GroupOfEight(const float* xs, const float* vs, int64_t at,
                                                        const PlacementLanes& c, __m256i& h) {
    constexpr int kValue = Wavenumber ? 2 : 1;  // z on a wavenumber axis, else y
    const __m256 x = MemberOfEight<0>(xs + 3 * at);
    const __m256 along = Wavenumber ? _mm256_div_ps(_mm256_set1_ps(1e7f), x) : x;
    const __m256 fx = _mm256_add_ps(_mm256_mul_ps(_mm256_sub_ps(along, c.XMin), c.XScale), c.Left);
    const __m256 v = MemberOfEight<kValue>((SameRow ? xs : vs) + 3 * at);
    const __m256 fy =
        _mm256_add_ps(_mm256_mul_ps(_mm256_sub_ps(_mm256_add_ps(v, c.Offset), c.YMin), c.YScale), c.Origin);
    const __m256 placed = _mm256_and_ps(
        _mm256_and_ps(_mm256_cmp_ps(x, c.Zero, _CMP_GT_OQ), _mm256_cmp_ps(fy, fy, _CMP_EQ_OQ)),
        _mm256_and_ps(_mm256_cmp_ps(fx, c.Far, _CMP_LT_OQ), _mm256_cmp_ps(fx, c.NearSide, _CMP_GT_OQ)));
    const __m256i inColumn =
        _mm256_and_si256(_mm256_castps_si256(placed), _mm256_cmpeq_epi32(PixOfEight(fx), c.Wanted));
    // std::max(fy, Top) is fy unless fy < Top; _mm256_max_ps(Top, fy) is Top only when Top > fy.
    h = PixOfEight(_mm256_min_ps(c.Bottom, _mm256_max_ps(c.Top, fy)));
    return _mm256_movemask_ps(_mm256_castsi256_ps(inColumn));
}

template <bool Wavenumber, bool SameRow>
__attribute__((target("avx2"))) int64_t Run(const float* xs, const float* vs, int64_t count,
                                            const TracePlacement& p, int32_t column, int32_t& high,
                                            int32_t& low, int32_t& last) {
    const PlacementLanes c{_mm256_set1_ps(p.XMin),   _mm256_set1_ps(p.XScale), _mm256_set1_ps(p.Left),
                           _mm256_set1_ps(p.Far),    _mm256_set1_ps(-p.Far),   _mm256_setzero_ps(),
                           _mm256_set1_ps(p.Offset), _mm256_set1_ps(p.YMin),   _mm256_set1_ps(p.YScale),
                           _mm256_set1_ps(p.Origin), _mm256_set1_ps(p.Top),    _mm256_set1_ps(p.Bottom),
                           _mm256_set1_epi32(column)};
    __m256i most = _mm256_set1_epi32(high), least = _mm256_set1_epi32(low);
    __m256i heights = _mm256_setzero_si256();
    int64_t done = 0;
    int lastLane = -1;
    // Two groups at a time while both stay in the column ...
    for (; done + 16 <= count; done += 16) {
        __m256i h0, h1;
        const int m0 = GroupOfEight<Wavenumber, SameRow>(xs, vs, done, c, h0);
        const int m1 = GroupOfEight<Wavenumber, SameRow>(xs, vs, done + 8, c, h1);
        if ((m0 & m1) != 0xFF) break;
        most = _mm256_max_epi32(most, _mm256_max_epi32(h0, h1));
        least = _mm256_min_epi32(least, _mm256_min_epi32(h0, h1));
        heights = h1;
        lastLane = 7;
    }
    // ... then one at a time up to the point that leaves it.
    for (; done + 8 <= count; done += 8) {
        __m256i h;
        const int mask = GroupOfEight<Wavenumber, SameRow>(xs, vs, done, c, h);
        if (mask == 0xFF) {
            most = _mm256_max_epi32(most, h);
            least = _mm256_min_epi32(least, h);
            heights = h;
            lastLane = 7;
            continue;
        }
        // The points of this group before the first one that leaves the run.
        const int taken = __builtin_ctz(~static_cast<unsigned>(mask));
        if (taken > 0) {
            const __m256i before =
                _mm256_cmpgt_epi32(_mm256_set1_epi32(taken), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
            most = _mm256_max_epi32(most, _mm256_blendv_epi8(_mm256_set1_epi32(INT32_MIN), h, before));
            least = _mm256_min_epi32(least, _mm256_blendv_epi8(_mm256_set1_epi32(INT32_MAX), h, before));
            heights = h;
            lastLane = taken - 1;
            done += taken;
        }
        break;
    }
    if (lastLane < 0) return 0;
    high = MostOfEight(most);
    low = LeastOfEight(least);
    alignas(32) int32_t h[8];
    _mm256_store_si256(reinterpret_cast<__m256i*>(h), heights);
    last = h[lastLane];
    return done;
}

}  // namespace

int64_t SameColumnRunWide(const float* xs, const float* vs, int64_t count, const TracePlacement& place,
                          int32_t column, int32_t& high, int32_t& low, int32_t& last) {
    if (xs == vs)
        return place.Wavenumber ? Run<true, true>(xs, vs, count, place, column, high, low, last)
                                : Run<false, true>(xs, vs, count, place, column, high, low, last);
    return place.Wavenumber ? Run<true, false>(xs, vs, count, place, column, high, low, last)
                            : Run<false, false>(xs, vs, count, place, column, high, low, last);
}

}  // namespace lq
