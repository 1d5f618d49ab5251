#pragma once
// Four points of three floats each (x, y, z side by side, 12 bytes a point) as one vector per
// field, for the loops that handle four points at a time (the display rows, the readers'
// conversions). Functions compiled for the "avx2" target use them. A caller holding its points in a
// struct of three packed floats passes the address of the first point's x.

#include <immintrin.h>

namespace lq {

// Four points in a row as their three fields, each in one vector.
struct PointLanes {
    __m128 x, y, z;
};

// The four points from f on (f the first point's x), field by field.
__attribute__((target("avx2"))) inline PointLanes LoadPointLanes(const float* f) {
    const __m128 r0 = _mm_loadu_ps(f);                                        // x0 y0 z0 x1
    const __m128 r1 = _mm_loadu_ps(f + 4);                                    // y1 z1 x2 y2
    const __m128 r2 = _mm_loadu_ps(f + 8);                                    // z2 x3 y3 z3
    const __m128 x = _mm_blend_ps(_mm_blend_ps(r0, r1, 0b0100), r2, 0b0010);  // x0 x3 x2 x1
    const __m128 y = _mm_blend_ps(_mm_blend_ps(r0, r1, 0b1001), r2, 0b0100);  // y1 y0 y3 y2
    const __m128 z = _mm_blend_ps(_mm_blend_ps(r0, r1, 0b0010), r2, 0b1001);  // z2 z1 z0 z3
    return {_mm_shuffle_ps(x, x, _MM_SHUFFLE(1, 2, 3, 0)), _mm_shuffle_ps(y, y, _MM_SHUFFLE(2, 3, 0, 1)),
            _mm_shuffle_ps(z, z, _MM_SHUFFLE(3, 0, 1, 2))};
}

// Stores four points given field by field at f (the first point's x). kPastCache: the stores go
// past the cache, for rows too large to stay in it (f 16-byte aligned).
template <bool kPastCache = false>
__attribute__((target("avx2"))) inline void StorePointLanes(float* f, __m128 x, __m128 y, __m128 z) {
    const __m128 xs = _mm_shuffle_ps(x, x, _MM_SHUFFLE(1, 2, 3, 0));  // x0 x3 x2 x1
    const __m128 ys = _mm_shuffle_ps(y, y, _MM_SHUFFLE(2, 3, 0, 1));  // y1 y0 y3 y2
    const __m128 zs = _mm_shuffle_ps(z, z, _MM_SHUFFLE(3, 0, 1, 2));  // z2 z1 z0 z3
    const __m128 v[3] = {_mm_blend_ps(_mm_blend_ps(xs, ys, 0b0010), zs, 0b0100),
                         _mm_blend_ps(_mm_blend_ps(ys, zs, 0b0010), xs, 0b0100),
                         _mm_blend_ps(_mm_blend_ps(zs, xs, 0b0010), ys, 0b0100)};
    for (int k = 0; k < 3; ++k) {
        if constexpr (kPastCache)
            _mm_stream_ps(f + 4 * k, v[k]);
        else
            _mm_storeu_ps(f + 4 * k, v[k]);
    }
}

// Eight points in a row as their three fields, each in one 256-bit vector.
struct PointLanes8 {
    __m256 x, y, z;
};

// Eight points are three vectors of eight floats: x0 y0 z0 x1 y1 z1 x2 y2 | z2 x3 y3 z3 x4 y4 z4 x5
// | y5 z5 x6 y6 z6 x7 y7 z7. Each field's eight places (x: 0 3 6 | 1 4 7 | 2 5, y: 1 4 7 | 2 5 |
// 0 3 6, z: 2 5 | 0 3 6 | 1 4 7) do not overlap, so two blends gather a field into one vector in
// the order below, and one permutation puts it in point order (and back).
namespace point_lanes8 {
// The place in the blended vector of each point's field, point by point, and the point of each place.
__attribute__((target("avx2"))) inline __m256i XPlaces() {
    return _mm256_setr_epi32(0, 3, 6, 1, 4, 7, 2, 5);
}
__attribute__((target("avx2"))) inline __m256i YPlaces() {
    return _mm256_setr_epi32(1, 4, 7, 2, 5, 0, 3, 6);
}
__attribute__((target("avx2"))) inline __m256i YPoints() {
    return _mm256_setr_epi32(5, 0, 3, 6, 1, 4, 7, 2);
}
__attribute__((target("avx2"))) inline __m256i ZPlaces() {
    return _mm256_setr_epi32(2, 5, 0, 3, 6, 1, 4, 7);
}
}  // namespace point_lanes8

// The eight points from f on (f the first point's x), field by field.
__attribute__((target("avx2"))) inline PointLanes8 LoadPointLanes8(const float* f) {
    using namespace point_lanes8;
    const __m256 r0 = _mm256_loadu_ps(f);
    const __m256 r1 = _mm256_loadu_ps(f + 8);
    const __m256 r2 = _mm256_loadu_ps(f + 16);
    const __m256 x = _mm256_blend_ps(_mm256_blend_ps(r0, r1, 0x92), r2, 0x24);
    const __m256 y = _mm256_blend_ps(_mm256_blend_ps(r0, r1, 0x24), r2, 0x49);
    const __m256 z = _mm256_blend_ps(_mm256_blend_ps(r0, r1, 0x49), r2, 0x92);
    return {_mm256_permutevar8x32_ps(x, XPlaces()), _mm256_permutevar8x32_ps(y, YPlaces()),
            _mm256_permutevar8x32_ps(z, ZPlaces())};
}

// Stores eight points given field by field at f (the first point's x).
__attribute__((target("avx2"))) inline void StorePointLanes8(float* f, __m256 x, __m256 y, __m256 z) {
    using namespace point_lanes8;
    // The x and z orders are their own inverses; y's is YPoints.
    const __m256 xs = _mm256_permutevar8x32_ps(x, XPlaces());
    const __m256 ys = _mm256_permutevar8x32_ps(y, YPoints());
    const __m256 zs = _mm256_permutevar8x32_ps(z, ZPlaces());
    _mm256_storeu_ps(f, _mm256_blend_ps(_mm256_blend_ps(xs, ys, 0x92), zs, 0x24));
    _mm256_storeu_ps(f + 8, _mm256_blend_ps(_mm256_blend_ps(xs, ys, 0x24), zs, 0x49));
    _mm256_storeu_ps(f + 16, _mm256_blend_ps(_mm256_blend_ps(xs, ys, 0x49), zs, 0x92));
}

}  // namespace lq
