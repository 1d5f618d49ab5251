#include "base/lanes/reference_lanes.h"

#include <immintrin.h>

#include <limits>

#include "base/lanes/point_triples.h"
#include "base/lanes/wide_vectors.h"

// Every step below is a plain IEEE operation lane by lane, in the order of the one-point form
// (view/display_rows.cpp, Combine and ReferenceCursor::At); this file is compiled without
// contraction, so no product is fused into a sum.

namespace lq {
namespace {

// Eight doubles as singles; 0 in the lanes that do not fit a single (or are not a number).
LQ_TARGET_512 inline __m256 SinglesOrZero8(__m512d v) {
    const __mmask8 fits =
        _mm512_cmp_pd_mask(_mm512_abs_pd(v), _mm512_set1_pd(std::numeric_limits<float>::max()), _CMP_LE_OQ);
    return _mm512_maskz_cvtpd_ps(fits, v);
}

// The interpolation of one channel between a and b, (wa a - wb b) / span, as singles or 0.
LQ_TARGET_512 inline __m256 Interpolated8(__m256 a, __m256 b, __m512d wa, __m512d wb, __m512d span) {
    const __m512d sum = _mm512_sub_pd(_mm512_mul_pd(wa, Doubles8(a)), _mm512_mul_pd(wb, Doubles8(b)));
    return SinglesOrZero8(_mm512_div_pd(sum, span));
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

// Lanes 1 .. 7 of `lanes` moved down one, and *next after them.
LQ_TARGET_512 inline __m256 OnByOne8(__m256 lanes, const float* next) {
    return _mm256_castsi256_ps(
        _mm256_alignr_epi32(_mm256_castps_si256(_mm256_broadcast_ss(next)), _mm256_castps_si256(lanes), 1));
}

// Up to kGroups groups of eight points from raw on: each group's reference values (ry, rz) while
// the groups lie in row with the reference after point h. Returns the groups done and moves h on.
constexpr int32_t kGroups = 32;

LQ_TARGET_512 int32_t ReferenceValuesInRow(const float* raw, int32_t groups, const float* ref,
                                           int32_t refCount, int32_t& h, float* ry, float* rz) {
    int32_t g = 0;
    int32_t at = h;
    for (; g < groups && at + 10 < refCount; ++g) {
        const float* p = raw + 24 * static_cast<size_t>(g);
        const float* a = ref + 3 * static_cast<size_t>(at + 1);
        if (!(p[0] > a[-3])) break;  // the first point above reference point h
        PrefetchPointsAhead(p);
        PrefetchPointsAhead(a);
        const PointLanes8 a8 = LoadPointLanes8(a);
        const __m256 b8x = OnByOne8(a8.x, a + 24);
        const __m256 px = _mm256_permutevar8x32_ps(
            _mm256_blend_ps(_mm256_blend_ps(_mm256_loadu_ps(p), _mm256_loadu_ps(p + 8), 0x92),
                            _mm256_loadu_ps(p + 16), 0x24),
            point_lanes8::XPlaces());
        const __mmask8 inRow =
            _mm256_cmp_ps_mask(px, a8.x, _CMP_GT_OQ) & _mm256_cmp_ps_mask(px, b8x, _CMP_LE_OQ);
        if (inRow != 0xFF) break;
        at += 8;
        const __m256 b8y = OnByOne8(a8.y, a + 25);
        const __m512d xd = Doubles8(px);
        const __m512d axd = Doubles8(a8.x);
        const __m512d bxd = Doubles8(b8x);
        const __m512d span = _mm512_sub_pd(bxd, axd);
        const __m512d wa = _mm512_sub_pd(bxd, xd);
        const __m512d wb = _mm512_sub_pd(axd, xd);
        const __m256 y = Interpolated8(a8.y, b8y, wa, wb, span);
        __m256 z = y;
        const __m256 b8z = OnByOne8(a8.z, a + 26);
        const __m256 zDiffers = _mm256_or_ps(_mm256_xor_ps(a8.z, a8.y), _mm256_xor_ps(b8z, b8y));
        if (!_mm256_testz_si256(_mm256_castps_si256(zDiffers), _mm256_castps_si256(zDiffers)))
            z = Interpolated8(a8.z, b8z, wa, wb, span);
        _mm256_store_ps(ry + 8 * g, y);
        _mm256_store_ps(rz + 8 * g, z);
    }
    h = at;
    return g;
}

// The points raw[0 .. 8 groups - 1] combined with their reference values ry and rz.
template <ReferenceOperation Op>
LQ_TARGET_512 void CombineGroups(const Factors8& f, const float* raw, int32_t groups, const float* ry,
                                 const float* rz, const ReferenceOutputs& to, __m256i& differBits) {
    for (int32_t g = 0; g < groups; ++g) {
        const size_t i = 8 * static_cast<size_t>(g);
        const PointLanes8 p8 = LoadPointLanes8(raw + 3 * i);
        const __m256 ry8 = _mm256_load_ps(ry + i);
        const __m256 rz8 = _mm256_load_ps(rz + i);
        const __m256 y = SinglesOrZero8(Combined8<Op>(Doubles8(p8.y), Doubles8(ry8), f));
        __m256 z = y;
        // Where the points have Z equal to Y and Z's reference values are Y's, Z's value is Y's;
        // else every lane computes Z in full (which gives Y's value where both are equal).
        const __m256 zDiffers = _mm256_or_ps(_mm256_xor_ps(p8.z, p8.y), _mm256_xor_ps(rz8, ry8));
        if (!_mm256_testz_si256(_mm256_castps_si256(zDiffers), _mm256_castps_si256(zDiffers)))
            z = SinglesOrZero8(Combined8<Op>(Doubles8(p8.z), Doubles8(rz8), f));
        differBits = _mm256_or_si256(differBits, _mm256_castps_si256(_mm256_xor_ps(y, z)));
        if (to.zs) _mm256_storeu_ps(to.zs + i, z);
        _mm256_storeu_ps(to.ys + i, y);
        if (to.row0) StorePointLanes8(to.row0 + 3 * i, p8.x, y, z);
    }
}

// Runs of groups in two steps, the reference values of up to kGroups groups and then their
// operation: each step's loop has short chains of dependent steps, so that many of its groups are
// under way at once.
template <ReferenceOperation Op>
LQ_TARGET_512 int32_t InRow(const ReferenceFactors& rf, const float* raw, int32_t count, const float* ref,
                            int32_t refCount, int32_t& h, const ReferenceOutputs& to, bool& differ) {
    const Factors8 f{_mm512_set1_pd(rf.k1), _mm512_set1_pd(rf.k2), _mm512_set1_pd(rf.c),
                     _mm512_set1_pd(rf.o),  _mm512_set1_pd(rf.ro), _mm512_set1_pd(rf.displayOffset),
                     rf.ownReference};
    alignas(32) float ry[8 * kGroups], rz[8 * kGroups];
    __m256i differBits = _mm256_setzero_si256();
    int32_t i = 0;
    while (count - i >= 8) {
        const int32_t want = (count - i) / 8 < kGroups ? (count - i) / 8 : kGroups;
        const float* p = raw + 3 * static_cast<size_t>(i);
        const int32_t groups = ReferenceValuesInRow(p, want, ref, refCount, h, ry, rz);
        const ReferenceOutputs here{to.row0 ? to.row0 + 3 * static_cast<size_t>(i) : nullptr, to.ys + i,
                                    to.zs ? to.zs + i : nullptr};
        CombineGroups<Op>(f, p, groups, ry, rz, here, differBits);
        i += 8 * groups;
        if (groups < want) break;
    }
    if (!_mm256_testz_si256(differBits, differBits)) differ = true;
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
