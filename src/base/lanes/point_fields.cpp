#include "base/lanes/point_fields.h"

#include <immintrin.h>

#include <cstddef>

#include "base/lanes/wide_vectors.h"
#include "base/text/rounding.h"

namespace lq {
namespace {

// work[0 .. 3] * k as singles, old[0 .. 3] in the lanes where the product does not fit: the
// product of two doubles rounded once, then to a single once, lane by lane, as ToSingle does.
__attribute__((target("avx2"))) inline __m128 ScaledOrOld(const float* work, const float* old, __m256d k) {
    const __m256d v = _mm256_mul_pd(_mm256_cvtps_pd(_mm_loadu_ps(work)), k);
    return _mm_blendv_ps(_mm_loadu_ps(old), _mm256_cvtpd_ps(v), _mm256_cvtpd_ps(FitSingles4(v)));
}

// The points the first row takes its other fields from.
inline const float* SourceOf(const PointFieldTargets& t) {
    return t.source ? t.source : t.rows[0];
}

// Eight points are three vectors of eight floats: x0 y0 z0 x1 y1 z1 x2 y2 | z2 x3 y3 z3 x4 y4 z4 x5
// | y5 z5 x6 y6 z6 x7 y7 z7. Each vector of the source takes the values spread to the point of each
// of its places, blended in where the field is a target (kMask bit i for place i).
template <int kMask0, int kMask1, int kMask2>
__attribute__((target("avx2"))) void PutEights(const float* work, const float* old, __m256d k, int32_t& j,
                                               int32_t end, PointFieldTargets t) {
    const __m256i at0 = _mm256_setr_epi32(0, 0, 0, 1, 1, 1, 2, 2);
    const __m256i at1 = _mm256_setr_epi32(2, 3, 3, 3, 4, 4, 4, 5);
    const __m256i at2 = _mm256_setr_epi32(5, 5, 6, 6, 6, 7, 7, 7);
    const float* source = SourceOf(t);
    for (; j + 8 <= end; j += 8) {
        const __m256 v =
            _mm256_set_m128(ScaledOrOld(work + j + 4, old + j + 4, k), ScaledOrOld(work + j, old + j, k));
        const __m256 s0 = _mm256_permutevar8x32_ps(v, at0);
        const __m256 s1 = _mm256_permutevar8x32_ps(v, at1);
        const __m256 s2 = _mm256_permutevar8x32_ps(v, at2);
        float* f = t.rows[0] + 3 * static_cast<size_t>(j);
        const float* from = source + 3 * static_cast<size_t>(j);
        PrefetchPointsAhead(f);
        PrefetchPointsAhead(f + 16);  // the eight points span two cache lines or more
        const __m256 p0 = _mm256_blend_ps(_mm256_loadu_ps(from), s0, kMask0);
        const __m256 p1 = _mm256_blend_ps(_mm256_loadu_ps(from + 8), s1, kMask1);
        const __m256 p2 = _mm256_blend_ps(_mm256_loadu_ps(from + 16), s2, kMask2);
        _mm256_storeu_ps(f, p0);
        _mm256_storeu_ps(f + 8, p1);
        _mm256_storeu_ps(f + 16, p2);
        if (t.rowCount < 2) continue;
        // Row 1: row 0's points, X 0 (places 0 3 6 | 1 4 7 | 2 5).
        float* g = t.rows[1] + 3 * static_cast<size_t>(j);
        PrefetchPointsAhead(g);
        PrefetchPointsAhead(g + 16);
        const __m256 zero = _mm256_setzero_ps();
        _mm256_storeu_ps(g, _mm256_blend_ps(p0, zero, 0x49));
        _mm256_storeu_ps(g + 8, _mm256_blend_ps(p1, zero, 0x92));
        _mm256_storeu_ps(g + 16, _mm256_blend_ps(p2, zero, 0x24));
    }
}

__attribute__((target("avx2"))) int32_t ScaleIntoPointFieldsWide(const float* work, const float* old,
                                                                 double k, int32_t j, int32_t end,
                                                                 const PointFieldTargets& t) {
    const __m256d k4 = _mm256_set1_pd(k);
    if (t.y && t.z)
        PutEights<0xB6, 0x6D, 0xDB>(work, old, k4, j, end, t);
    else if (t.y)
        PutEights<0x92, 0x24, 0x49>(work, old, k4, j, end, t);
    else if (t.z)
        PutEights<0x24, 0x49, 0x92>(work, old, k4, j, end, t);
    return j;
}

// Sixteen points are three vectors of sixteen floats: place l of vector q holds field
// (16 q + l) % 3 of point (16 q + l) / 3. The mask of the places of vector q that hold one of the
// fields x, y, z given.
constexpr __mmask16 FieldPlaces(int q, bool x, bool y, bool z) {
    int mask = 0;
    for (int l = 0; l < 16; ++l) {
        const int field = (16 * q + l) % 3;
        if ((field == 0 && x) || (field == 1 && y) || (field == 2 && z)) mask |= 1 << l;
    }
    return static_cast<__mmask16>(mask);
}

// The point of each place of vector q of sixteen points: place l holds a field of point (16 q + l) / 3.
LQ_TARGET_512 inline __m512i PointsOfPlaces(int q) {
    alignas(64) int32_t at[16];
    for (int l = 0; l < 16; ++l) at[l] = (16 * q + l) / 3;
    return _mm512_load_si512(at);
}

// Field f (0 x, 1 y, 2 z) of the sixteen points in the three vectors p0 p1 p2, in point order: the
// places below 32 from p0 and p1, the others from p2.
LQ_TARGET_512 inline __m512 FieldOfPoints(__m512 p0, __m512 p1, __m512 p2, int f) {
    int inLast = 0;
    for (int l = 0; l < 16; ++l)
        if (3 * l + f >= 32) inLast |= 1 << l;
    return _mm512_mask_permutexvar_ps(FieldOfFirstPoints(p0, p1, f), static_cast<__mmask16>(inLast),
                                      FieldPlaces16(f), p2);
}

// (v - o) k of eight singles, each formed in double and rounded once to a single, 0 where that
// does not fit a single (or is not a number): ToSingle's rounding, as SingleOrZero gives it.
LQ_TARGET_512 inline __m256 ScaledOrZero8(__m256 v, __m512d o, __m512d k) {
    return SinglesOrZero8(_mm512_mul_pd(_mm512_sub_pd(Doubles8(v), o), k));
}

// ScaledOrZero8 of sixteen singles.
LQ_TARGET_512 inline __m512 ScaledOrZero16(__m512 v, __m512d o, __m512d k) {
    return _mm512_insertf32x8(_mm512_castps256_ps512(ScaledOrZero8(_mm512_extractf32x8_ps(v, 0), o, k)),
                              ScaledOrZero8(_mm512_extractf32x8_ps(v, 1), o, k), 1);
}

// Eight of ScaledOrOld's values.
LQ_TARGET_512 inline __m256 ScaledOrOld8(const float* work, const float* old, __m512d k) {
    const __m512d v = _mm512_mul_pd(Doubles8(_mm256_loadu_ps(work)), k);
    return _mm512_mask_cvtpd_ps(_mm256_loadu_ps(old), FitSingles8(v), v);
}

// One point of the loops below in its one-point form.
void PutOne(const float* work, const float* old, double k, int32_t j, const PointFieldTargets& t) {
    float v = old[j];
    ToSingle(static_cast<double>(work[j]) * k, v);
    const size_t at = 3 * static_cast<size_t>(j);
    const float* from = SourceOf(t) + at;
    float* f = t.rows[0] + at;
    f[0] = from[0];
    f[1] = t.y ? v : from[1];
    f[2] = t.z ? v : from[2];
    if (t.rowCount < 2) return;
    float* g = t.rows[1] + at;
    g[0] = 0;
    g[1] = f[1];
    g[2] = f[2];
}

// PutEights sixteen points at a time. Row 1, where given, takes row 0's vectors with X 0; past the
// cache (pastCache) from where its points start a cache line, the points before that one by one.
template <bool kY, bool kZ>
LQ_TARGET_512 int32_t PutSixteens(const float* work, const float* old, double k, int32_t j, int32_t end,
                                  PointFieldTargets t) {
    const __m512d k8 = _mm512_set1_pd(k);
    const __m512i at0 = PointsOfPlaces(0);
    const __m512i at1 = PointsOfPlaces(1);
    const __m512i at2 = PointsOfPlaces(2);
    constexpr __mmask16 kMask0 = FieldPlaces(0, false, kY, kZ);
    constexpr __mmask16 kMask1 = FieldPlaces(1, false, kY, kZ);
    constexpr __mmask16 kMask2 = FieldPlaces(2, false, kY, kZ);
    constexpr __mmask16 kValues0 = FieldPlaces(0, false, true, true);
    constexpr __mmask16 kValues1 = FieldPlaces(1, false, true, true);
    constexpr __mmask16 kValues2 = FieldPlaces(2, false, true, true);
    const float* source = SourceOf(t);
    const bool stream = t.rowCount == 2 && t.pastCache;
    if (stream)
        for (; j < end && (reinterpret_cast<uintptr_t>(t.rows[1] + 3 * static_cast<size_t>(j)) & 63) != 0;
             ++j)
            PutOne(work, old, k, j, t);
    for (; j + 16 <= end; j += 16) {
        const __m512 v = _mm512_insertf32x8(_mm512_castps256_ps512(ScaledOrOld8(work + j, old + j, k8)),
                                            ScaledOrOld8(work + j + 8, old + j + 8, k8), 1);
        float* f = t.rows[0] + 3 * static_cast<size_t>(j);
        const float* from = source + 3 * static_cast<size_t>(j);
        PrefetchPointsAhead(f);
        PrefetchPointsAhead(f + 16);
        PrefetchPointsAhead(f + 32);
        const __m512 p0 = _mm512_mask_permutexvar_ps(_mm512_loadu_ps(from), kMask0, at0, v);
        const __m512 p1 = _mm512_mask_permutexvar_ps(_mm512_loadu_ps(from + 16), kMask1, at1, v);
        const __m512 p2 = _mm512_mask_permutexvar_ps(_mm512_loadu_ps(from + 32), kMask2, at2, v);
        _mm512_storeu_ps(f, p0);
        _mm512_storeu_ps(f + 16, p1);
        _mm512_storeu_ps(f + 32, p2);
        if (t.rowCount < 2) continue;
        float* g = t.rows[1] + 3 * static_cast<size_t>(j);
        const __m512 q0 = _mm512_maskz_mov_ps(kValues0, p0);
        const __m512 q1 = _mm512_maskz_mov_ps(kValues1, p1);
        const __m512 q2 = _mm512_maskz_mov_ps(kValues2, p2);
        if (stream) {
            _mm512_stream_ps(g, q0);
            _mm512_stream_ps(g + 16, q1);
            _mm512_stream_ps(g + 32, q2);
        } else {
            _mm512_storeu_ps(g, q0);
            _mm512_storeu_ps(g + 16, q1);
            _mm512_storeu_ps(g + 32, q2);
        }
    }
    if (stream) _mm_sfence();
    return j;
}

LQ_TARGET_512 int32_t ScaleIntoPointFields512(const float* work, const float* old, double k, int32_t j,
                                              int32_t end, const PointFieldTargets& t) {
    if (t.y && t.z) return PutSixteens<true, true>(work, old, k, j, end, t);
    if (t.y) return PutSixteens<true, false>(work, old, k, j, end, t);
    if (t.z) return PutSixteens<false, true>(work, old, k, j, end, t);
    return j;
}

LQ_TARGET_512 int32_t ScaleRawPointFields512(const float* raw, int32_t j, int32_t end, double o, double k,
                                             float* row, float* ys, float* zs, bool& differ) {
    const __m512d o8 = _mm512_set1_pd(o);
    const __m512d k8 = _mm512_set1_pd(k);
    const __m512i at0 = PointsOfPlaces(0);
    const __m512i at1 = PointsOfPlaces(1);
    const __m512i at2 = PointsOfPlaces(2);
    constexpr __mmask16 kY0 = FieldPlaces(0, false, true, false), kZ0 = FieldPlaces(0, false, false, true);
    constexpr __mmask16 kY1 = FieldPlaces(1, false, true, false), kZ1 = FieldPlaces(1, false, false, true);
    constexpr __mmask16 kY2 = FieldPlaces(2, false, true, false), kZ2 = FieldPlaces(2, false, false, true);
    __m512i differBits = _mm512_setzero_si512();
    for (; j + 16 <= end; j += 16) {
        const float* from = raw + 3 * static_cast<size_t>(j);
        PrefetchPointsAhead(from);
        PrefetchPointsAhead(from + 16);
        PrefetchPointsAhead(from + 32);
        const __m512 p0 = _mm512_loadu_ps(from);
        const __m512 p1 = _mm512_loadu_ps(from + 16);
        const __m512 p2 = _mm512_loadu_ps(from + 32);
        const __m512 y = ScaledOrZero16(FieldOfPoints(p0, p1, p2, 1), o8, k8);
        const __m512 z = ScaledOrZero16(FieldOfPoints(p0, p1, p2, 2), o8, k8);
        differBits =
            _mm512_or_si512(differBits, _mm512_xor_si512(_mm512_castps_si512(y), _mm512_castps_si512(z)));
        if (ys) _mm512_storeu_ps(ys + j, y);
        if (zs) _mm512_storeu_ps(zs + j, z);
        if (!row) continue;
        // Each vector of the raw points with its Y and Z places taken from y and z.
        float* f = row + 3 * static_cast<size_t>(j);
        _mm512_storeu_ps(
            f, _mm512_mask_permutexvar_ps(_mm512_mask_permutexvar_ps(p0, kY0, at0, y), kZ0, at0, z));
        _mm512_storeu_ps(
            f + 16, _mm512_mask_permutexvar_ps(_mm512_mask_permutexvar_ps(p1, kY1, at1, y), kZ1, at1, z));
        _mm512_storeu_ps(
            f + 32, _mm512_mask_permutexvar_ps(_mm512_mask_permutexvar_ps(p2, kY2, at2, y), kZ2, at2, z));
    }
    if (_mm512_test_epi32_mask(differBits, differBits) != 0) differ = true;
    return j;
}

}  // namespace

int32_t ScaleRawPointFields(const float* raw, int32_t from, int32_t end, double o, double k, float* row,
                            float* ys, float* zs, bool& differ) {
    if (!HasVectors512()) return from;
    return ScaleRawPointFields512(raw, from, end, o, k, row, ys, zs, differ);
}

int32_t ScaleIntoPointFields(const float* work, const float* old, double k, int32_t from, int32_t end,
                             const PointFieldTargets& to) {
    if (!HasWideVectors()) return from;
    if (HasVectors512()) from = ScaleIntoPointFields512(work, old, k, from, end, to);
    return ScaleIntoPointFieldsWide(work, old, k, from, end, to);
}

}  // namespace lq
