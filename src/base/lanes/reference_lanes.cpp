#include "base/lanes/reference_lanes.h"

#include <immintrin.h>

#include <limits>

#include "base/lanes/point_triples.h"
#include "base/lanes/wide_vectors.h"

// Every step below is a plain IEEE operation lane by lane, in the order of the one-point form
// (view/display_rows.cpp, Combine and ReferenceCursor::At); this file is compiled without
// contraction, so no product is fused into a sum.
#define LQ_TARGET_512 __attribute__((target("avx2,avx512f,avx512vl,avx512dq,avx512bw")))

namespace lq {
namespace {

// Eight singles as doubles (the masked form: the plain one leaves GCC 12 warning of an unset value).
LQ_TARGET_512 inline __m512d Doubles8(__m256 v) {
    return _mm512_maskz_cvtps_pd(0xFF, v);
}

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

template <ReferenceOperation Op>
LQ_TARGET_512 int32_t InRow(const ReferenceFactors& rf, const float* raw, int32_t count, const float* ref,
                            int32_t refCount, int32_t& h, const ReferenceOutputs& to, bool& differ) {
    const Factors8 f{_mm512_set1_pd(rf.k1), _mm512_set1_pd(rf.k2), _mm512_set1_pd(rf.c),
                     _mm512_set1_pd(rf.o),  _mm512_set1_pd(rf.ro), _mm512_set1_pd(rf.displayOffset),
                     rf.ownReference};
    __m256i differBits = _mm256_setzero_si256();
    int32_t i = 0;
    int32_t at = h;
    for (; i + 8 <= count && at + 10 < refCount; i += 8) {
        const float* p = raw + 3 * static_cast<size_t>(i);
        const float* a = ref + 3 * static_cast<size_t>(at + 1);
        if (!(p[0] > a[-3])) break;  // the first point above reference point h
        PrefetchPointsAhead(p);
        PrefetchPointsAhead(p + 12);
        PrefetchPointsAhead(a);
        PrefetchPointsAhead(a + 12);
        const PointLanes8 p8 = LoadPointLanes8(p);
        const PointLanes8 a8 = LoadPointLanes8(a);
        const PointLanes8 b8{OnByOne8(a8.x, a + 24), OnByOne8(a8.y, a + 25), OnByOne8(a8.z, a + 26)};
        const __mmask8 inRow =
            _mm256_cmp_ps_mask(p8.x, a8.x, _CMP_GT_OQ) & _mm256_cmp_ps_mask(p8.x, b8.x, _CMP_LE_OQ);
        if (inRow != 0xFF) break;
        at += 8;
        const __m512d xd = Doubles8(p8.x);
        const __m512d axd = Doubles8(a8.x);
        const __m512d bxd = Doubles8(b8.x);
        const __m512d span = _mm512_sub_pd(bxd, axd);
        const __m512d wa = _mm512_sub_pd(bxd, xd);
        const __m512d wb = _mm512_sub_pd(axd, xd);
        const __m512d ry = Doubles8(Interpolated8(a8.y, b8.y, wa, wb, span));
        const __m256 y = SinglesOrZero8(Combined8<Op>(Doubles8(p8.y), ry, f));
        __m256 z = y;
        // Where the eight points and their reference points all have Z equal to Y, Z's sums are
        // Y's; else every lane computes Z in full (which gives Y's value where they are equal).
        const __m256 zDiffers = _mm256_or_ps(
            _mm256_or_ps(_mm256_xor_ps(p8.z, p8.y), _mm256_xor_ps(a8.z, a8.y)), _mm256_xor_ps(b8.z, b8.y));
        if (!_mm256_testz_si256(_mm256_castps_si256(zDiffers), _mm256_castps_si256(zDiffers))) {
            const __m512d rz = Doubles8(Interpolated8(a8.z, b8.z, wa, wb, span));
            z = SinglesOrZero8(Combined8<Op>(Doubles8(p8.z), rz, f));
        }
        differBits = _mm256_or_si256(differBits, _mm256_castps_si256(_mm256_xor_ps(y, z)));
        if (to.zs) _mm256_storeu_ps(to.zs + i, z);
        _mm256_storeu_ps(to.ys + i, y);
        StorePointLanes8(to.row0 + 3 * static_cast<size_t>(i), p8.x, y, z);
    }
    h = at;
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
