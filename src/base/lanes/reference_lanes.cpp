#include "base/lanes/reference_lanes.h"

#include <immintrin.h>

#include "base/lanes/point_triples.h"
#include "base/lanes/wide_vectors.h"

// Every step below is a plain IEEE operation lane by lane, in the order of the one-point form
// (view/display_rows.cpp, Combine and ReferenceCursor::At); this file is compiled without
// contraction, so no product is fused into a sum.

namespace lq {
namespace {

// The interpolation of one channel between a and b (singles widened to doubles),
// (wa a - wb b) / span, as singles or 0.
LQ_TARGET_512 inline __m256 Interpolated8(__m512d a, __m512d b, __m512d wa, __m512d wb, __m512d span) {
    return SinglesOrZero8(_mm512_div_pd(_mm512_sub_pd(_mm512_mul_pd(wa, a), _mm512_mul_pd(wb, b)), span));
}

struct Factors8 {
    __m512d k1, k2, c, o, ro, displayOffset;
    bool own;
};

// The operation of eight values with their reference values.
template <ReferenceOperation Op>
LQ_TARGET_512 inline __m512d Combined8(__m512d v, __m512d r, const Factors8& f) {
    const __m512d rel = _mm512_sub_pd(r, f.ro);
    if constexpr (Op == ReferenceOperation::kSum) {
        return _mm512_sub_pd(_mm512_add_pd(_mm512_mul_pd(v, f.k1), _mm512_mul_pd(rel, f.k2)), f.c);
    } else if constexpr (Op == ReferenceOperation::kRatio) {
        const __m512d d = _mm512_mul_pd(rel, f.k2);
        const __mmask8 big = _mm512_cmp_pd_mask(_mm512_abs_pd(d), _mm512_set1_pd(0.00001), _CMP_GT_OQ);
        return _mm512_maskz_mul_pd(big, _mm512_div_pd(_mm512_sub_pd(v, f.o), d), f.k1);
    } else if constexpr (Op == ReferenceOperation::kProduct) {
        const __m512d p = _mm512_mul_pd(_mm512_mul_pd(_mm512_mul_pd(_mm512_sub_pd(v, f.o), rel), f.k2), f.k1);
        return f.own ? _mm512_add_pd(p, f.displayOffset) : p;
    } else {
        return _mm512_sub_pd(_mm512_sub_pd(_mm512_mul_pd(v, f.k1), _mm512_mul_pd(rel, f.k2)), f.c);
    }
}

// Field `field` (0 x, 1 y, 2 z) of eight points of three floats side by side, in point order, from
// their 24 floats (0 .. 15 in lo, 16 .. 23 in hi).
LQ_TARGET_512 inline __m256 Field8(__m512 lo, __m512 hi, int field) {
    const __m512 all = FieldOfFirstPoints(lo, hi, field);
    // The low eight lanes (GCC 12 warns of an unset value in _mm512_castps512_ps256).
    return __builtin_shufflevector(all, all, 0, 1, 2, 3, 4, 5, 6, 7);
}

// The lanes of two vectors whose bits differ.
LQ_TARGET_512 inline __mmask8 BitsDiffer8(__m256 a, __m256 b) {
    return _mm256_cmpneq_epi32_mask(_mm256_castps_si256(a), _mm256_castps_si256(b));
}

// Eight reference points side by side: their x and y widened to doubles, their z, and the lanes
// whose Z differs from Y.
struct ReferenceLanes8 {
    __m512d x, y;
    __m256 z;
    __mmask8 zDiffers;
};

// The eight reference points from `first` on; where fewer are left before refCount, the lanes past
// the last hold 0 (the masked loads read nothing past it).
LQ_TARGET_512 inline ReferenceLanes8 LoadReferenceLanes8(const float* ref, int32_t first, int32_t refCount) {
    const float* r = ref + 3 * static_cast<size_t>(first);
    __m512 lo, hi;
    if (refCount - first >= 8) {
        lo = _mm512_loadu_ps(r);
        hi = _mm512_maskz_loadu_ps(0x00FF, r + 16);
    } else {
        const uint32_t floats = 3 * static_cast<uint32_t>(refCount - first);
        lo = _mm512_maskz_loadu_ps(static_cast<__mmask16>(floats >= 16 ? 0xFFFF : (1u << floats) - 1), r);
        hi = _mm512_maskz_loadu_ps(static_cast<__mmask16>(floats > 16 ? (1u << (floats - 16)) - 1 : 0),
                                   r + 16);
    }
    const __m256 y = Field8(lo, hi, 1);
    const __m256 z = Field8(lo, hi, 2);
    return {Doubles8(Field8(lo, hi, 0)), Doubles8(y), z, BitsDiffer8(z, y)};
}

// Lanes 1 .. 7 of `lanes` moved down one, and lane 0 of `next` after them.
LQ_TARGET_512 inline __m512d OnByOne8(__m512d lanes, __m512d next) {
    return _mm512_castsi512_pd(
        _mm512_maskz_alignr_epi64(0xFF, _mm512_castpd_si512(next), _mm512_castpd_si512(lanes), 1));
}
LQ_TARGET_512 inline __m256 OnByOne8(__m256 lanes, __m256 next) {
    return _mm256_castsi256_ps(_mm256_alignr_epi32(_mm256_castps_si256(next), _mm256_castps_si256(lanes), 1));
}

// Up to kGroups groups of eight points from raw on: each group's reference values (ry, rz) while
// the groups lie in row with the reference after point h, as ReferenceCursor::At gives them.
// Returns the groups done and moves h on.
constexpr int32_t kGroups = 32;

LQ_TARGET_512 int32_t ReferenceValuesInRow(const float* raw, int32_t groups, const float* ref,
                                           int32_t refCount, int32_t& h, float* ry, float* rz) {
    int32_t at = h;
    if (groups <= 0 || at + 10 >= refCount) return 0;
    // A group's points lie between its reference points a (h + 1 .. h + 8) and b (one on from a):
    // b's lanes are a's moved on by one, and the next group's a after them.
    ReferenceLanes8 a = LoadReferenceLanes8(ref, at + 1, refCount);
    int32_t g = 0;
    for (; g < groups && at + 10 < refCount; ++g) {
        const float* p = raw + 24 * static_cast<size_t>(g);
        if (!(p[0] > ref[3 * static_cast<size_t>(at)])) break;  // the first point above reference point h
        PrefetchPointsAhead(p);
        PrefetchPointsAhead(ref + 3 * static_cast<size_t>(at + 9));
        const ReferenceLanes8 next = LoadReferenceLanes8(ref, at + 9, refCount);
        // The group's x (floats 0 .. 21 of its 24). The singles widen exactly, so their order is
        // their doubles' order.
        const __m512d x = Doubles8(Field8(_mm512_loadu_ps(p), _mm512_maskz_loadu_ps(0x003F, p + 16), 0));
        const __m512d bx = OnByOne8(a.x, next.x);
        if ((_mm512_cmp_pd_mask(x, a.x, _CMP_GT_OQ) & _mm512_cmp_pd_mask(x, bx, _CMP_LE_OQ)) != 0xFF) break;
        at += 8;
        // Each lane takes the steps of ReferenceCursor::At for its point between a and b: span,
        // wa and wb of the widened singles, then the interpolation.
        const __m512d span = _mm512_sub_pd(bx, a.x);
        const __m512d wa = _mm512_sub_pd(bx, x);
        const __m512d wb = _mm512_sub_pd(a.x, x);
        const __m256 y = Interpolated8(a.y, OnByOne8(a.y, next.y), wa, wb, span);
        __m256 z = y;
        // Z's values are Y's where both reference points of every lane have Z equal to Y (the same
        // sum); else every lane interpolates Z (which gives Y's value where both are equal).
        if ((a.zDiffers | (next.zDiffers & 1)) != 0)
            z = Interpolated8(Doubles8(a.z), Doubles8(OnByOne8(a.z, next.z)), wa, wb, span);
        _mm256_store_ps(ry + 8 * g, y);
        _mm256_store_ps(rz + 8 * g, z);
        a = next;
    }
    h = at;
    return g;
}

// The points raw[0 .. 8 groups - 1] combined with their reference values ry and rz, as Combine
// combines them.
template <ReferenceOperation Op>
LQ_TARGET_512 void CombineGroups(const Factors8& f, const float* raw, int32_t groups, const float* ry,
                                 const float* rz, const ReferenceOutputs& to, __mmask8& differs) {
    float* const ys = to.ys;
    float* const zs = to.zs;
    for (int32_t g = 0; g < groups; ++g) {
        const size_t i = 8 * static_cast<size_t>(g);
        const __m512 pLo = _mm512_loadu_ps(raw + 3 * i);
        const __m512 pHi = _mm512_maskz_loadu_ps(0x00FF, raw + 3 * i + 16);
        const __m256 py = Field8(pLo, pHi, 1);
        const __m256 pz = Field8(pLo, pHi, 2);
        const __m256 ry8 = _mm256_load_ps(ry + i);
        const __m256 rz8 = _mm256_load_ps(rz + i);
        const __m256 y = SinglesOrZero8(Combined8<Op>(Doubles8(py), Doubles8(ry8), f));
        __m256 z = y;
        // Where the points have Z equal to Y and Z's reference values are Y's, Z's value is Y's;
        // else every lane computes Z in full (which gives Y's value where both are equal).
        if ((BitsDiffer8(pz, py) | BitsDiffer8(rz8, ry8)) != 0) {
            z = SinglesOrZero8(Combined8<Op>(Doubles8(pz), Doubles8(rz8), f));
            differs |= BitsDiffer8(y, z);
        }
        if (zs) _mm256_storeu_ps(zs + i, z);
        _mm256_storeu_ps(ys + i, y);
    }
}

// Runs of groups in two steps, the reference values of up to kGroups groups and then their
// operation: each step's loop has short chains of dependent steps, so that many of its groups are
// under way at once (one loop that loads each point once and does both steps is slower).
template <ReferenceOperation Op>
LQ_TARGET_512 int32_t InRow(const ReferenceFactors& rf, const float* raw, int32_t count, const float* ref,
                            int32_t refCount, int32_t& h, const ReferenceOutputs& to, bool& differ) {
    const Factors8 f{_mm512_set1_pd(rf.k1), _mm512_set1_pd(rf.k2), _mm512_set1_pd(rf.c),
                     _mm512_set1_pd(rf.o),  _mm512_set1_pd(rf.ro), _mm512_set1_pd(rf.displayOffset),
                     rf.ownReference};
    alignas(32) float ry[8 * kGroups], rz[8 * kGroups];
    __mmask8 differs = 0;  // the lanes in which Y and Z of the points so far differ
    int32_t i = 0;
    while (count - i >= 8) {
        const int32_t want = (count - i) / 8 < kGroups ? (count - i) / 8 : kGroups;
        const float* p = raw + 3 * static_cast<size_t>(i);
        const int32_t groups = ReferenceValuesInRow(p, want, ref, refCount, h, ry, rz);
        const ReferenceOutputs here{to.ys + i, to.zs ? to.zs + i : nullptr};
        CombineGroups<Op>(f, p, groups, ry, rz, here, differs);
        i += 8 * groups;
        if (groups < want) break;
    }
    if (differs != 0) differ = true;
    return i;
}

LQ_TARGET_512 int32_t InRowFor(ReferenceOperation op, const ReferenceFactors& f, const float* raw,
                               int32_t count, const float* ref, int32_t refCount, int32_t& h,
                               const ReferenceOutputs& to, bool& differ) {
    switch (op) {
        case ReferenceOperation::kSum:
            return InRow<ReferenceOperation::kSum>(f, raw, count, ref, refCount, h, to, differ);
        case ReferenceOperation::kRatio:
            return InRow<ReferenceOperation::kRatio>(f, raw, count, ref, refCount, h, to, differ);
        case ReferenceOperation::kProduct:
            return InRow<ReferenceOperation::kProduct>(f, raw, count, ref, refCount, h, to, differ);
        default:
            return InRow<ReferenceOperation::kDifference>(f, raw, count, ref, refCount, h, to, differ);
    }
}

}  // namespace

int32_t CombineInRowWithReference(ReferenceOperation op, const ReferenceFactors& f, const float* raw,
                                  int32_t count, const float* ref, int32_t refCount, int32_t& h,
                                  const ReferenceOutputs& to, bool& differ) {
    if (!HasVectors512()) return 0;
    return InRowFor(op, f, raw, count, ref, refCount, h, to, differ);
}

}  // namespace lq
