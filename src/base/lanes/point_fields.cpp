#include "base/lanes/point_fields.h"

#include <immintrin.h>

#include <limits>

#include "base/lanes/wide_vectors.h"

namespace lq {
namespace {

// work[0 .. 3] * k as singles, old[0 .. 3] in the lanes where the product does not fit: the
// product of two doubles rounded once, then to a single once, lane by lane, as ToSingle does.
__attribute__((target("avx2"))) inline __m128 ScaledOrOld(const float* work, const float* old, __m256d k) {
    const __m256d v = _mm256_mul_pd(_mm256_cvtps_pd(_mm_loadu_ps(work)), k);
    const __m256d fits = _mm256_cmp_pd(_mm256_andnot_pd(_mm256_set1_pd(-0.0), v),
                                       _mm256_set1_pd(std::numeric_limits<float>::max()), _CMP_LE_OQ);
    return _mm_blendv_ps(_mm_loadu_ps(old), _mm256_cvtpd_ps(v), _mm256_cvtpd_ps(fits));
}

// Eight points are three vectors of eight floats: x0 y0 z0 x1 y1 z1 x2 y2 | z2 x3 y3 z3 x4 y4 z4 x5
// | y5 z5 x6 y6 z6 x7 y7 z7. Each vector takes the values spread to the point of each of its
// places, blended in where the field is a target (kMask bit i for place i).
template <int kMask0, int kMask1, int kMask2>
__attribute__((target("avx2"))) void PutEights(const float* work, const float* old, __m256d k, int32_t& j,
                                               int32_t end, float* const* rows, int rowCount) {
    const __m256i at0 = _mm256_setr_epi32(0, 0, 0, 1, 1, 1, 2, 2);
    const __m256i at1 = _mm256_setr_epi32(2, 3, 3, 3, 4, 4, 4, 5);
    const __m256i at2 = _mm256_setr_epi32(5, 5, 6, 6, 6, 7, 7, 7);
    for (; j + 8 <= end; j += 8) {
        const __m256 v =
            _mm256_set_m128(ScaledOrOld(work + j + 4, old + j + 4, k), ScaledOrOld(work + j, old + j, k));
        const __m256 s0 = _mm256_permutevar8x32_ps(v, at0);
        const __m256 s1 = _mm256_permutevar8x32_ps(v, at1);
        const __m256 s2 = _mm256_permutevar8x32_ps(v, at2);
        for (int r = 0; r < rowCount; ++r) {
            float* f = rows[r] + 3 * static_cast<size_t>(j);
            PrefetchPointsAhead(f);
            PrefetchPointsAhead(f + 16);  // the eight points span two cache lines or more
            _mm256_storeu_ps(f, _mm256_blend_ps(_mm256_loadu_ps(f), s0, kMask0));
            _mm256_storeu_ps(f + 8, _mm256_blend_ps(_mm256_loadu_ps(f + 8), s1, kMask1));
            _mm256_storeu_ps(f + 16, _mm256_blend_ps(_mm256_loadu_ps(f + 16), s2, kMask2));
        }
    }
}

__attribute__((target("avx2"))) int32_t ScaleIntoPointFieldsWide(const float* work, const float* old,
                                                                 double k, int32_t j, int32_t end,
                                                                 const PointFieldTargets& to) {
    const PointFieldTargets t = to;  // a copy of its own: the stores into the rows leave it as it is
    const __m256d k4 = _mm256_set1_pd(k);
    if (t.y && t.z)
        PutEights<0xB6, 0x6D, 0xDB>(work, old, k4, j, end, t.rows, t.rowCount);
    else if (t.y)
        PutEights<0x92, 0x24, 0x49>(work, old, k4, j, end, t.rows, t.rowCount);
    else if (t.z)
        PutEights<0x24, 0x49, 0x92>(work, old, k4, j, end, t.rows, t.rowCount);
    return j;
}

}  // namespace

int32_t ScaleIntoPointFields(const float* work, const float* old, double k, int32_t from, int32_t end,
                             const PointFieldTargets& to) {
    if (!HasWideVectors()) return from;
    return ScaleIntoPointFieldsWide(work, old, k, from, end, to);
}

}  // namespace lq
