#include "view/display_rows.h"

#include <immintrin.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <optional>
#include <utility>

#include "base/lanes/display_lanes.h"
#include "base/lanes/point_fields.h"
#include "base/lanes/point_triples.h"
#include "base/lanes/reference_lanes.h"
#include "base/lanes/wide_vectors.h"
#include "base/text/array_pages.h"
#include "base/text/rounding.h"
#include "base/text/single_math.h"
#include "core/state.h"

namespace lq {
namespace {

// The lanes loops walk points as three packed floats, from the first point's x.
static_assert(sizeof(SpectrumPoint) == 3 * sizeof(float) && offsetof(SpectrumPoint, Y) == sizeof(float) &&
              offsetof(SpectrumPoint, Z) == 2 * sizeof(float));
inline float* Xs(SpectrumPoint* p) {
    return &p->X;
}
inline const float* Xs(const SpectrumPoint* p) {
    return &p->X;
}

bool ValidSlot(int16_t slot) {
    return slot >= 0 && slot < kSlotCount;
}

// Stores a value computed in double into a single; a value that does not fit leaves the target
// as it was.
void Store(float& target, double v) {
    ToSingle(v, target);
}

bool SameBits(float a, float b) {
    return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
}

// Where a point's x falls among the reference points: nowhere (the reference value is 0), on
// the point `at` (its values), or between the points at - 1 and at (interpolated).
enum class RefSpot : int32_t { kNone = 0, kOn = 1, kBetween = 2 };

// Forward-only lookup of reference values at ascending x. The search position carries over from
// call to call, so a whole spectrum costs one merge over both point lists.
class ReferenceCursor {
public:
    ReferenceCursor(const SpectrumPoint* pts, int32_t m) : p_(pts), m_(m) {}

    RefSpot Locate(float x, int32_t& at) {
        at = 0;
        if (m_ <= 0) return RefSpot::kNone;
        if (x == p_[h_].X) {
            at = h_;
            return RefSpot::kOn;
        }
        if (x < p_[h_].X) return RefSpot::kNone;
        int32_t j = h_ + 1;
        while (j < m_ && !(x <= p_[j].X)) ++j;
        if (j >= m_) return RefSpot::kNone;  // beyond the last reference point
        if (j == m_ - 1) {                   // the last interval is not interpolated
            at = m_ - 1;
            return RefSpot::kOn;
        }
        h_ = j - 1;
        if (p_[j - 1].X == p_[j].X) return RefSpot::kNone;
        at = j;
        return RefSpot::kBetween;
    }

    void At(float x, float& ry, float& rz) {
        ry = 0;
        rz = 0;
        int32_t at = 0;
        switch (Locate(x, at)) {
            case RefSpot::kNone:
                return;
            case RefSpot::kOn:
                ry = p_[at].Y;
                rz = p_[at].Z;
                return;
            case RefSpot::kBetween:
                break;
        }
        const SpectrumPoint& a = p_[at - 1];
        const SpectrumPoint& b = p_[at];
        const double span = static_cast<double>(b.X) - a.X;
        const double wa = static_cast<double>(b.X) - x;
        const double wb = static_cast<double>(a.X) - x;
        Store(ry, (wa * a.Y - wb * b.Y) / span);
        if (SameBits(a.Z, a.Y) && SameBits(b.Z, b.Y))
            rz = ry;  // the same sum
        else
            Store(rz, (wa * a.Z - wb * b.Z) / span);
    }

    // The reference point the search stands on, and how many there are.
    int32_t Position() const { return h_; }
    int32_t Count() const { return m_; }
    // Moves the search on to point h, where Locate of the points passed would have left it.
    void MoveTo(int32_t h) { h_ = h; }

private:
    const SpectrumPoint* p_;
    int32_t m_;
    int32_t h_ = 0;
};

// The value of one ordinate channel combined with its reference value.
template <int16_t Op>
double Combine(double v, double r, double ro, double k1, double k2, double c, double o, bool ownReference,
               double displayOffset) {
    if constexpr (Op == kOpSum) {
        return v * k1 + (r - ro) * k2 - c;
    } else if constexpr (Op == kOpRatio) {
        const double d = (r - ro) * k2;
        if (std::fabs(d) > 0.00001) return (v - o) / d * k1;
        return 0.0;
    } else if constexpr (Op == kOpProduct) {
        double p = (v - o) * (r - ro) * k2 * k1;
        if (ownReference) p += displayOffset;
        return p;
    } else {
        return v * k1 - (r - ro) * k2 - c;
    }
}

// Combine for four points side by side, each lane in the one-point order.
template <int16_t Op>
__attribute__((target("avx2"))) inline __m256d CombineLanes(__m256d v, __m256d r, __m256d ro, __m256d k1,
                                                            __m256d k2, __m256d c, __m256d o,
                                                            bool ownReference, __m256d displayOffset) {
    const __m256d rel = _mm256_sub_pd(r, ro);
    if constexpr (Op == kOpSum) {
        return _mm256_sub_pd(_mm256_add_pd(_mm256_mul_pd(v, k1), _mm256_mul_pd(rel, k2)), c);
    } else if constexpr (Op == kOpRatio) {
        const __m256d d = _mm256_mul_pd(rel, k2);
        const __m256d big =
            _mm256_cmp_pd(_mm256_andnot_pd(_mm256_set1_pd(-0.0), d), _mm256_set1_pd(0.00001), _CMP_GT_OQ);
        return _mm256_and_pd(big, _mm256_mul_pd(_mm256_div_pd(_mm256_sub_pd(v, o), d), k1));
    } else if constexpr (Op == kOpProduct) {
        const __m256d p = _mm256_mul_pd(_mm256_mul_pd(_mm256_mul_pd(_mm256_sub_pd(v, o), rel), k2), k1);
        return ownReference ? _mm256_add_pd(p, displayOffset) : p;
    } else {
        return _mm256_sub_pd(_mm256_sub_pd(_mm256_mul_pd(v, k1), _mm256_mul_pd(rel, k2)), c);
    }
}

// The interpolation of one channel between a and b in four lanes, 0 where it does not fit a single.
__attribute__((target("avx2"))) inline __m128 InterpolatedLanes(__m128 af, __m128 bf, __m256d wa, __m256d wb,
                                                                __m256d span) {
    const __m256d sum =
        _mm256_sub_pd(_mm256_mul_pd(wa, _mm256_cvtps_pd(af)), _mm256_mul_pd(wb, _mm256_cvtps_pd(bf)));
    return SinglesOrZero4(_mm256_div_pd(sum, span));
}

// The reference value of one channel in four lanes: a's value on a point, the interpolation
// between a and b where a point lies between them, else 0.
__attribute__((target("avx2"))) inline __m256d ReferenceLanes(__m128 af, __m128 bf, __m256d wa, __m256d wb,
                                                              __m256d span, __m128 on, __m128 between) {
    const __m128 inter = InterpolatedLanes(af, bf, wa, wb, span);
    return _mm256_cvtps_pd(_mm_or_ps(_mm_and_ps(on, af), _mm_and_ps(between, inter)));
}

// Lanes 1 .. 3 of `lanes` moved down one, and lane 3 of `last` after them.
__attribute__((target("avx2"))) inline __m128 LanesOnByOne(__m128 lanes, __m128 last) {
    return _mm_blend_ps(_mm_shuffle_ps(lanes, lanes, _MM_SHUFFLE(3, 3, 2, 1)), last, 0b1000);
}

// The four points one on from those of `a`, p pointing to the last of those of `a`.
__attribute__((target("avx2"))) inline PointLanes NextPointLanes(const PointLanes& a,
                                                                 const SpectrumPoint* p) {
    const float* f = &p->X;  // each load ends on a field of the point after p
    return {LanesOnByOne(a.x, _mm_loadu_ps(f)), LanesOnByOne(a.y, _mm_loadu_ps(f + 1)),
            LanesOnByOne(a.z, _mm_loadu_ps(f + 2))};
}

// True where the Z and Y of the three groups of four points hold the same bits.
__attribute__((target("avx2"))) inline bool SameZAndY(const PointLanes& p, const PointLanes& a,
                                                      const PointLanes& b) {
    const __m128 differ =
        _mm_or_ps(_mm_or_ps(_mm_xor_ps(p.z, p.y), _mm_xor_ps(a.z, a.y)), _mm_xor_ps(b.z, b.y));
    return _mm_testz_si128(_mm_castps_si128(differ), _mm_castps_si128(differ));
}

// The combined Y and Z of four points against their reference points a and b (for each point, the
// lower and upper point of its reference interval, or its own reference point in both). inRow: the
// points lie one each in the next four intervals, so each takes the interpolation; else `on` marks
// the points on a reference point and `between` those between two (ReferenceLanes).
template <int16_t Op>
__attribute__((target("avx2"))) inline void GroupLanes(const PointLanes& p, const PointLanes& a,
                                                       const PointLanes& b, bool inRow, __m128 on,
                                                       __m128 between, __m256d ro, __m256d k1, __m256d k2,
                                                       __m256d c, __m256d o, bool own, __m256d dofs,
                                                       __m128& y, __m128& z) {
    const __m256d xd = _mm256_cvtps_pd(p.x);
    const __m256d axd = _mm256_cvtps_pd(a.x);
    const __m256d bxd = _mm256_cvtps_pd(b.x);
    const __m256d span = _mm256_sub_pd(bxd, axd);
    const __m256d wa = _mm256_sub_pd(bxd, xd);
    const __m256d wb = _mm256_sub_pd(axd, xd);
    const __m256d ry = inRow ? _mm256_cvtps_pd(InterpolatedLanes(a.y, b.y, wa, wb, span))
                             : ReferenceLanes(a.y, b.y, wa, wb, span, on, between);
    y = SinglesOrZero4(CombineLanes<Op>(_mm256_cvtps_pd(p.y), ry, ro, k1, k2, c, o, own, dofs));
    z = y;
    if (!SameZAndY(p, a, b)) {
        const __m256d rz = inRow ? _mm256_cvtps_pd(InterpolatedLanes(a.z, b.z, wa, wb, span))
                                 : ReferenceLanes(a.z, b.z, wa, wb, span, on, between);
        z = SinglesOrZero4(CombineLanes<Op>(_mm256_cvtps_pd(p.z), rz, ro, k1, k2, c, o, own, dofs));
    }
}

// Lanes 1 .. 7 of `lanes` moved down one, and *last after them.
__attribute__((target("avx2"))) inline __m256 LanesOnByOne8(__m256 lanes, const float* last) {
    return _mm256_blend_ps(_mm256_permutevar8x32_ps(lanes, _mm256_setr_epi32(1, 2, 3, 4, 5, 6, 7, 7)),
                           _mm256_broadcast_ss(last), 0x80);
}

// The low (h = 0) or high (h = 1) four of eight points.
__attribute__((target("avx2"))) inline PointLanes HalfOf(const PointLanes8& p, int h) {
    if (h == 0)
        return {_mm256_castps256_ps128(p.x), _mm256_castps256_ps128(p.y), _mm256_castps256_ps128(p.z)};
    return {_mm256_extractf128_ps(p.x, 1), _mm256_extractf128_ps(p.y, 1), _mm256_extractf128_ps(p.z, 1)};
}

// A row the table holds: its Y and Z values, each indexed by point (null where not given).
struct RowPlanes {
    float* y = nullptr;
    float* z = nullptr;
};
RowPlanes PlanesOf(DisplayTable& t, int row) {
    return {t.Ys(row), t.Zs(row)};
}

// The values into which a pass over one ordinate channel puts its results: that channel's values
// of row 0, and the other channel's where its values are the same; and row 1 where it shows row
// 0's values, which then takes both of row 0's values as the pass leaves them.
class ValueTargets {
public:
    // Row 0's Y (y) and Z (z) values, and with row1 row 1 made from them.
    ValueTargets(RowPlanes row0, RowPlanes row1, bool y, bool z) : row0_(row0), row1_(row1), y_(y), z_(z) {}

    void Put(int32_t j, float v) const {
        if (y_) row0_.y[j] = v;
        if (z_) row0_.z[j] = v;
        if (!row1_.y) return;
        row1_.y[j] = row0_.y[j];
        row1_.z[j] = row0_.z[j];
    }

    // Put of the four points from j on, v holding their values.
    __attribute__((target("avx2"))) void Put4(int32_t j, __m128 v) const {
        if (y_) _mm_storeu_ps(row0_.y + j, v);
        if (z_) _mm_storeu_ps(row0_.z + j, v);
        if (!row1_.y) return;
        _mm_storeu_ps(row1_.y + j, y_ ? v : _mm_loadu_ps(row0_.y + j));
        _mm_storeu_ps(row1_.z + j, z_ ? v : _mm_loadu_ps(row0_.z + j));
    }

private:
    RowPlanes row0_, row1_;
    bool y_, z_;
};

// Each target of point j takes work[j] * inv as a single, for j from `from` on, four points at a
// time; where that does not fit, old[j] (the channel's value before). Returns the first point not
// done.
__attribute__((target("avx2"))) int32_t ScaleIntoTargets(const float* work, const float* old, double inv,
                                                         int32_t from, int32_t end, const ValueTargets& to) {
    const __m256d k = _mm256_set1_pd(inv);
    int32_t j = from;
    for (; j + 4 <= end; j += 4) {
        const __m256d v = _mm256_mul_pd(_mm256_cvtps_pd(_mm_loadu_ps(work + j)), k);
        to.Put4(j, _mm_blendv_ps(_mm_loadu_ps(old + j), _mm256_cvtpd_ps(v), _mm256_cvtpd_ps(FitSingles4(v))));
    }
    return j;
}

// Points of the rows built at a time: a stretch of both rows stays in the cache while the next
// step reads it.
constexpr int32_t kStretch = 4096;

// Row 0 with a reference, four points side by side, and with it (where row1 is given) the
// transmittance row; ys receives row 0's Y values and zs (where given, always with row1) its Z
// values, each from `from` on. Four points at a time: where they fall one each into the next four
// reference intervals (as on grids of one step), one comparison places them and one load per field
// fetches their reference points; else the cursor places each. The interpolation and the operation
// run in 256-bit vectors.
// Every lane computes both channels in full, except where all four points and their reference
// points have Z equal to Y: then Z's value is Y's, as the full computation would give it.
// Returns true where every point of row 0 made here has a Z with the same bits as its Y.
template <int16_t Op>
__attribute__((target("avx2"))) bool CombineWithReferenceWide(const SpectrumRecord& rec,
                                                              const SpectrumRecord& ref, double ro,
                                                              ReferenceCursor& cursor, int32_t from,
                                                              int32_t end, float* ys, float* zs,
                                                              RowPlanes row1) {
    const __m256d k1 = _mm256_set1_pd(rec.Magnification);
    const __m256d k2 = _mm256_set1_pd(rec.RefFactor);
    const __m256d c = _mm256_set1_pd(rec.BaseOffset);
    const __m256d o = _mm256_set1_pd(rec.RawOffset);
    const __m256d ro4 = _mm256_set1_pd(ro);
    const bool own = rec.RefSlot == 0;
    const __m256d dofs = _mm256_set1_pd(rec.DisplayOffset);
    const SpectrumPoint* raw = rec.Points.data();
    const SpectrumPoint* refPts = ref.Points.data();
    constexpr int32_t kBlock = 256;
    // Runs of eight points in row with their reference go through the 512-bit form where there is one.
    constexpr ReferenceOperation kLaneOp = Op == kOpSum       ? ReferenceOperation::kSum
                                           : Op == kOpRatio   ? ReferenceOperation::kRatio
                                           : Op == kOpProduct ? ReferenceOperation::kProduct
                                                              : ReferenceOperation::kDifference;
    const bool wide512 = HasVectors512();
    ReferenceFactors factors;
    factors.k1 = rec.Magnification;
    factors.k2 = rec.RefFactor;
    factors.c = rec.BaseOffset;
    factors.o = rec.RawOffset;
    factors.ro = ro;
    factors.displayOffset = rec.DisplayOffset;
    factors.ownReference = own;
    __m256i differ = _mm256_setzero_si256();  // the bits in which Y and Z of the points so far differ
    for (int32_t start = from; start < end; start += kBlock) {
        const int32_t count = end - start < kBlock ? end - start : kBlock;
        // Z's values of the block: into zs where given.
        float* zBlock = zs ? zs + start : nullptr;
        for (int32_t i = 0; i < count; i += 4) {
            if (wide512 && count - i >= 8) {
                int32_t h = cursor.Position();
                bool anyDiffer = false;
                const int32_t done = CombineInRowWithReference(
                    kLaneOp, factors, Xs(raw + start + i), count - i, Xs(refPts), cursor.Count(), h,
                    {ys + start + i, zBlock ? zBlock + i : nullptr}, anyDiffer);
                if (anyDiffer) differ = _mm256_set1_epi32(-1);
                if (done > 0) {
                    cursor.MoveTo(h);
                    i += done - 4;  // and 4 more by the loop
                    continue;
                }
            }
            // Eight points at a time where both their groups of four lie in the next eight reference
            // intervals: the test of each group below, on the reference points loaded once as
            // whole vectors, then each group's values as the group alone gives them.
            if (!wide512 && count - i >= 8) {
                const int32_t h = cursor.Position();
                if (h + 10 < cursor.Count() && raw[start + i].X > refPts[h].X &&
                    raw[start + i + 4].X > refPts[h + 4].X) {
                    PrefetchPointsAhead(raw + start + i);
                    PrefetchPointsAhead(raw + start + i + 4);
                    PrefetchPointsAhead(refPts + h);
                    PrefetchPointsAhead(refPts + h + 4);
                    const PointLanes8 p8 = LoadPointLanes8(Xs(raw + start + i));
                    const PointLanes8 a8 = LoadPointLanes8(Xs(refPts + h + 1));
                    // b: the reference points one on from a's, the last of them point h + 9.
                    const PointLanes8 b8{LanesOnByOne8(a8.x, &refPts[h + 9].X),
                                         LanesOnByOne8(a8.y, &refPts[h + 9].Y),
                                         LanesOnByOne8(a8.z, &refPts[h + 9].Z)};
                    if (_mm256_movemask_ps(_mm256_and_ps(_mm256_cmp_ps(p8.x, a8.x, _CMP_GT_OQ),
                                                         _mm256_cmp_ps(p8.x, b8.x, _CMP_LE_OQ))) == 0xFF) {
                        cursor.MoveTo(h + 8);
                        __m128 y[2], z[2];
                        for (int half = 0; half < 2; ++half)
                            GroupLanes<Op>(HalfOf(p8, half), HalfOf(a8, half), HalfOf(b8, half), true,
                                           _mm_setzero_ps(), _mm_setzero_ps(), ro4, k1, k2, c, o, own, dofs,
                                           y[half], z[half]);
                        const __m256 y8 = _mm256_set_m128(y[1], y[0]);
                        const __m256 z8 = _mm256_set_m128(z[1], z[0]);
                        differ = _mm256_or_si256(differ, _mm256_castps_si256(_mm256_xor_ps(y8, z8)));
                        if (zBlock) _mm256_storeu_ps(zBlock + i, z8);
                        _mm256_storeu_ps(ys + start + i, y8);
                        i += 4;  // and 4 more by the loop
                        continue;
                    }
                }
            }
            const int32_t here = count - i < 4 ? count - i : 4;
            PrefetchPointsAhead(raw + start + i);
            PointLanes p, a, b;
            if (here == 4) {
                p = LoadPointLanes(Xs(raw + start + i));
            } else {
                alignas(16) SpectrumPoint spare[4] = {};
                for (int32_t l = 0; l < here; ++l) spare[l] = raw[start + i + l];
                p = LoadPointLanes(Xs(spare));
            }
            // After a point placed between reference points h and h + 1, the search stands on h.
            // Where each next point l lies above reference point h + l + 1 and at most at h + l + 2
            // (and the first above h), Locate would place it between the two, and leave the search
            // on h + 4.
            const int32_t h = cursor.Position();
            bool inRow = false;
            if (here == 4 && h + 6 < cursor.Count() && _mm_cvtss_f32(p.x) > refPts[h].X) {
                PrefetchPointsAhead(refPts + h);
                a = LoadPointLanes(Xs(refPts + h + 1));
                b = NextPointLanes(a, refPts + h + 4);
                inRow = _mm_movemask_ps(_mm_and_ps(_mm_cmp_ps(p.x, a.x, _CMP_GT_OQ),
                                                   _mm_cmp_ps(p.x, b.x, _CMP_LE_OQ))) == 0xF;
            }
            __m128 on, between;
            if (inRow) {
                cursor.MoveTo(h + 4);
                on = _mm_setzero_ps();
                between = _mm_castsi128_ps(_mm_set1_epi32(-1));
            } else {
                alignas(16) int32_t kind[4] = {};
                alignas(16) SpectrumPoint as[4], bs[4];
                for (int32_t l = 0; l < 4; ++l) {
                    int32_t at = 0;
                    if (l < here) kind[l] = static_cast<int32_t>(cursor.Locate(raw[start + i + l].X, at));
                    bs[l] = refPts[at];
                    as[l] = kind[l] == static_cast<int32_t>(RefSpot::kBetween) ? refPts[at - 1] : bs[l];
                }
                a = LoadPointLanes(Xs(as));
                b = LoadPointLanes(Xs(bs));
                const __m128i k = _mm_load_si128(reinterpret_cast<const __m128i*>(kind));
                on = _mm_castsi128_ps(_mm_cmpeq_epi32(k, _mm_set1_epi32(static_cast<int32_t>(RefSpot::kOn))));
                between = _mm_castsi128_ps(
                    _mm_cmpeq_epi32(k, _mm_set1_epi32(static_cast<int32_t>(RefSpot::kBetween))));
            }
            __m128 y, z;
            GroupLanes<Op>(p, a, b, inRow, on, between, ro4, k1, k2, c, o, own, dofs, y, z);
            // zs and ys (the values' buffers and the table's planes) have room for a whole last group.
            if (zBlock) _mm_storeu_ps(zBlock + i, z);
            _mm_storeu_ps(ys + start + i, y);
            __m128 made = _mm_xor_ps(y, z);
            if (here < 4)
                made = _mm_and_ps(made, _mm_castsi128_ps(_mm_cmplt_epi32(_mm_setr_epi32(0, 1, 2, 3),
                                                                         _mm_set1_epi32(here))));
            differ = _mm256_or_si256(differ, _mm256_castsi128_si256(_mm_castps_si128(made)));
        }
        if (row1.y) TransmittanceOfValues(ys + start, zBlock, row1.y + start, row1.z + start, count);
    }
    return _mm256_testz_si256(differ, differ);
}

// ScaleRawPoints four points at a time from `from` on, each lane in the one-point order; `same`
// becomes false where a point's Y and Z differ. Returns the first point not done.
__attribute__((target("avx2"))) int32_t ScaleRawPointsWide(const SpectrumPoint* raw, int32_t from,
                                                           int32_t end, double o, double k1, float* ys,
                                                           float* zs, bool& same) {
    const __m256d o4 = _mm256_set1_pd(o);
    const __m256d k4 = _mm256_set1_pd(k1);
    __m128 differ = _mm_setzero_ps();
    int32_t i = from;
    for (; i + 4 <= end; i += 4) {
        const PointLanes p = LoadPointLanes(Xs(raw + i));
        const __m128 y = SinglesOrZero4(_mm256_mul_pd(_mm256_sub_pd(_mm256_cvtps_pd(p.y), o4), k4));
        const __m128 z = SinglesOrZero4(_mm256_mul_pd(_mm256_sub_pd(_mm256_cvtps_pd(p.z), o4), k4));
        differ = _mm_or_ps(differ, _mm_xor_ps(y, z));
        if (ys) _mm_storeu_ps(ys + i, y);
        if (zs) _mm_storeu_ps(zs + i, z);
    }
    same = same && _mm_testz_si128(_mm_castps_si128(differ), _mm_castps_si128(differ));
    return i;
}

// The values of a slot without a reference, points from .. end - 1: (y - o) k1 and (z - o) k1, 0
// where a value does not fit a single; into ys and zs where given. Returns true where every point has a Z
// with the same bits as its Y. Sixteen points at a time where the processor has 512-bit vectors, then four at
// a time, each lane in the one-point order.
bool ScaleRawPoints(const SpectrumPoint* raw, int32_t from, int32_t end, double o, double k1, float* ys,
                    float* zs) {
    bool differ = false;
    int32_t i = ScaleRawPointFields(Xs(raw), from, end, o, k1, ys, zs, differ);
    bool same = !differ;
    if (HasWideVectors()) i = ScaleRawPointsWide(raw, i, end, o, k1, ys, zs, same);
    for (; i < end; ++i) {
        const float y = SingleOrZero((static_cast<double>(raw[i].Y) - o) * k1);
        const float z = SingleOrZero((static_cast<double>(raw[i].Z) - o) * k1);
        same = same && SameBits(y, z);
        if (ys) ys[i] = y;
        if (zs) zs[i] = z;
    }
    return same;
}

// Row 0 of a slot with a reference, points from .. end - 1: each point combined with the reference
// at its x; ys and zs (where given) take row 0's Y and Z values from `from` on, and row1, where
// given, the transmittance row (row1 only with zs). Returns true where every point made has a Z
// with the same bits as its Y.
template <int16_t Op>
bool CombineWithReference(const SpectrumRecord& rec, const SpectrumRecord& ref, double ro,
                          ReferenceCursor& cursor, int32_t from, int32_t end, float* ys, float* zs,
                          RowPlanes row1) {
    if (HasWideVectors()) return CombineWithReferenceWide<Op>(rec, ref, ro, cursor, from, end, ys, zs, row1);
    const double k1 = rec.Magnification;
    const double k2 = rec.RefFactor;
    const double c = rec.BaseOffset;
    const double o = rec.RawOffset;
    const bool own = rec.RefSlot == 0;
    const double dofs = rec.DisplayOffset;
    const SpectrumPoint* raw = rec.Points.data();
    bool zSame = true;
    for (int32_t i = from; i < end; ++i) {
        float ry = 0, rz = 0;
        cursor.At(raw[i].X, ry, rz);
        const float y = SingleOrZero(Combine<Op>(raw[i].Y, ry, ro, k1, k2, c, o, own, dofs));
        const bool sameZ = SameBits(raw[i].Z, raw[i].Y) && SameBits(rz, ry);  // then the same value
        const float z = sameZ ? y : SingleOrZero(Combine<Op>(raw[i].Z, rz, ro, k1, k2, c, o, own, dofs));
        ys[i] = y;
        if (zs) zs[i] = z;
        zSame = zSame && SameBits(y, z);
    }
    if (row1.y) TransmittanceOfValues(ys + from, zs + from, row1.y + from, row1.z + from, end - from);
    return zSame;
}

// The log intensity of fluorescence mode; -10 for an intensity of 0 or below.
inline float LogIntensityOf(float v) {
    return v > 0 ? Log10AsSingle(v) : -10.0f;
}

// Row 1 from row 0 in fluorescence mode, points from .. end - 1; Z takes Y's value where the two
// ordinates are equal.
void FillLogIntensityRow(const DisplayRowView& row0, RowPlanes row1, int32_t from, int32_t end) {
    for (int32_t i = from; i < end; ++i) {
        const float y = row0.Y(i);
        const float z = row0.Z(i);
        const float sy = LogIntensityOf(y);
        row1.y[i] = sy;
        row1.z[i] = z == y ? sy : LogIntensityOf(z);
    }
}

// Row 1 from row 0, points from .. end - 1: log intensity in fluorescence mode, else transmittance
// in percent.
void FillSecondaryRow(const DisplayRowView& row0, RowPlanes row1, int32_t from, int32_t end) {
    if (SpectrumKind == kModeFluorescence)
        FillLogIntensityRow(row0, row1, from, end);
    else if (row0.ArePoints())
        FillTransmittanceRow(Xs(row0.Xs + from), row1.y + from, row1.z + from, end - from);
    else
        TransmittanceOfValues(row0.Ys + from, row0.Zs + from, row1.y + from, row1.z + from, end - from);
}

// True where every one of the n values of ys holds the same bits as the value of zs beside it.
bool ZSameAsY(const float* ys, const float* zs, int32_t n) {
    return n <= 0 || std::memcmp(ys, zs, static_cast<size_t>(n) * sizeof(float)) == 0;
}

// Points side by side in the window sums of the smoothing, as vectors of the compiler's own
// (plain IEEE operations lane by lane, one instruction for several lanes).
constexpr int kLanes = 8;
using Floats4 = float __attribute__((vector_size(16)));
inline Floats4 LoadFloats4(const float* p) {
    Floats4 f;
    std::memcpy(&f, p, sizeof f);
    return f;
}

// Room for n values of one channel (its values in an array of their own, so that neighbouring
// windows load side by side, or a pass's scratch) and a whole group of four more.
float* ValueBuffer(std::vector<float>& values, int32_t n) {
    if (static_cast<int32_t>(values.size()) < n + 4) values.resize(static_cast<size_t>(n) + 4);
    return values.data();
}

float* YValueBuffer(int32_t n) {
    static std::vector<float> ys;
    return ValueBuffer(ys, n);
}

float* ZValueBuffer(int32_t n) {
    static std::vector<float> zs;
    return ValueBuffer(zs, n);
}

// The scratch of the passes over Z, beside YWorkBuffer for those over Y.
std::vector<float>& ZWorkBuffer() {
    static std::vector<float> work;
    return work;
}

// A copy of the n values of a plane of row 0 in a buffer of its own (Y's or Z's), so that a pass
// can write the plane while it reads the values.
const float* CopiedValues(const float* values, int32_t n, float* buffer) {
    if (n > 0) std::memcpy(buffer, values, static_cast<size_t>(n) * sizeof(float));
    return buffer;
}
const float* RowYValues(const float* ys, int32_t n) {
    return CopiedValues(ys, n, YValueBuffer(n));
}
const float* RowZValues(const float* zs, int32_t n) {
    return CopiedValues(zs, n, ZValueBuffer(n));
}

// The points on either side of a point in the derivative's window: SmoothPoints / 2 to the
// nearest whole number, halves to even, and at least 1 (1 .. 16384 for any SmoothPoints).
int32_t DerivativeHalfWidth(const SpectrumRecord& rec) {
    const auto b = static_cast<int32_t>(RoundHalfEven(rec.SmoothPoints / 2.0));
    return b < 1 ? 1 : b;
}

// The divisor of a least-squares slope over m points, (m - 1) m (m + 1), as a single. Formed in
// 64 bits: it passes 2^31 from m = 1,291 on.
float SlopeDivisor(int32_t m) {
    return static_cast<float>(int64_t{m - 1} * m * (m + 1));
}

// The least-squares first derivative of one channel of row 0 with respect to x, taken while the
// rows are built: each call to Advance takes the points whose windows the values ready so far
// cover, and puts their derivative into its targets while those points are still in the cache. The
// windows near either end are clipped to the points there are. Every point's value is the same
// whichever call takes it. The step is that of the first two x of `points` (row 0's, or the raw
// points row 0 takes its x from) for both channels.
class DerivativeSweep {
public:
    DerivativeSweep(const SpectrumRecord& rec, const SpectrumPoint* points)
        : n_(rec.DisplayData.Count), points_(points), b_(DerivativeHalfWidth(rec)) {
        divisor_ = static_cast<double>(SlopeDivisor(2 * b_ + 1));
    }

    // values[0 .. ready - 1] hold the channel's values (ready is n for the last call), and row 0's
    // points below ready are final but for the channel. work is the scratch of the sums, indexed by
    // point like values: a call reads and writes it from KeptFrom() on, values from there up to ready.
    void Advance(const float* values, float* work, int32_t ready, const ValueTargets& to) {
        if (n_ < 2) return;
        if (next_ == 0) {  // the first call: the first two x are in place
            if (!HasStep()) {
                n_ = 0;  // no derivative: row 0 keeps its values
                return;
            }
            inv_ = 1.0 / Step();
            work[0] = 0;
            next_ = 1;
        }
        const bool last = ready >= n_;
        // Clipped windows at the start, then whole windows several side by side (each lane adds
        // the same values in the same order as one point alone, so the sums are the same), then
        // clipped windows at the end.
        for (; next_ < n_ && next_ < b_ && (last || next_ + b_ < ready); ++next_) One(values, work, next_);
        if (next_ >= b_) next_ = DerivativeWholeWindows(values, work, next_, last ? n_ : ready, b_, divisor_);
        if (last)
            for (; next_ < n_; ++next_) One(values, work, next_);
        if (HasWideVectors()) scaled_ = ScaleIntoTargets(work, values, inv_, scaled_, next_, to);
        for (; scaled_ < next_ && (last || !HasWideVectors()); ++scaled_) {
            float v = values[scaled_];  // kept where the derivative does not fit
            ToSingle(static_cast<double>(work[scaled_]) * inv_, v);
            to.Put(scaled_, v);
        }
    }

    // True once a call has found a step: false for fewer than two points or equal first x.
    bool Taken() const { return next_ > 0; }

    // Whether the derivative will be taken, asked before the first call (the first two x in place).
    bool HasStep() const { return n_ >= 2 && Step() != 0; }

    // The first point whose value or scratch a later call reads, this one's or one InStep with it
    // (`ready` where none is): the windows of the points not yet put reach b points back.
    int32_t KeptFrom(int32_t ready) const {
        if (!Taken()) return ready;
        return scaled_ - b_ < 0 ? 0 : scaled_ - b_;
    }

    // The same derivative of another channel whose values so far hold the same bits as this one's,
    // starting where this one's targets stand: the points put so far have the same derivative in
    // both channels. Its scratch is its own; the points this one has summed but not yet put are
    // summed again from its values.
    DerivativeSweep InStep() const {
        DerivativeSweep other = *this;
        other.next_ = scaled_;
        return other;
    }

private:
    double Step() const { return static_cast<double>(points_[1].X) - static_cast<double>(points_[0].X); }

    // One point, its window clipped to the points there are.
    void One(const float* values, float* work, int32_t i) const {
        const int32_t lo = i - b_ < 0 ? 0 : i - b_;
        const int32_t hi = i + b_ > n_ - 1 ? n_ - 1 : i + b_;
        double sum = 0, weighted = 0;
        int32_t k = 0;
        for (int32_t j = lo; j <= hi; ++j, ++k) {
            sum += values[j];
            weighted += static_cast<double>(k) * values[j];
        }
        work[i] =
            SingleOrZero((12.0 * weighted - 6.0 * (k - 1) * sum) / static_cast<double>(SlopeDivisor(k)));
    }

    int32_t n_;
    const SpectrumPoint* points_;
    int32_t b_;
    double divisor_;
    double inv_ = 0;
    int32_t next_ = 0;    // the first point without its derivative in the scratch
    int32_t scaled_ = 0;  // the first point whose derivative is not yet in the targets
};

// The values of both channels and the derivative's scratch of each, for the stretches of the rows in
// turn: arrays indexed by point that hold the stretch being made and, before it, the points a
// derivative still reads. At each stretch those points move to the front of the buffer, so that it
// stays in the cache however long the spectrum; the sums and the scaling read the same values at
// the same indices as from arrays as long as the spectrum.
class StretchValues {
public:
    enum Array { kYs, kZs, kYWork, kZWork, kArrays };

    // For n points, and windows of b points on either side of a point.
    StretchValues(int32_t n, int32_t b) {
        const int64_t room = int64_t{kStretch} + 2 * int64_t{b} + 2 * kAlign;
        Resize(static_cast<int32_t>(room < n ? room : n) + 4);
    }

    // Makes room for the points from .. end - 1 and a whole group of four more, keeping the values
    // of those from `kept` (at most from) on.
    void Next(int32_t kept, int32_t from, int32_t end) {
        const int32_t base = kept - kept % kAlign;  // each point keeps its place in a cache line
        const size_t bytes = sizeof(float) * static_cast<size_t>(from - base);
        if (base > base_)
            for (int a = 0; a < kArrays; ++a) {
                float* array = Data() + a * static_cast<size_t>(room_);
                std::memmove(array, array + (base - base_), bytes);
            }
        base_ = base;
        if (end + 4 - base <= room_) return;
        // The windows hold more points back than the room was made for: wider room, each array's
        // points moved to its new place, the last array first.
        const int32_t before = room_;
        Resize(end + 4 - base);
        for (int a = kArrays - 1; a > 0; --a)
            std::memmove(Data() + a * static_cast<size_t>(room_), Data() + a * static_cast<size_t>(before),
                         bytes);
    }

    // The array `a`, at the index of point 0.
    float* Values(Array a) { return Data() + a * static_cast<size_t>(room_) - base_; }

private:
    static constexpr int32_t kAlign = 16;

    static std::vector<float>& Storage() {
        static std::vector<float> storage;
        return storage;
    }
    float* Data() { return Storage().data(); }
    void Resize(int32_t room) {
        room_ = (room + kAlign - 1) / kAlign * kAlign;
        if (Storage().size() < kArrays * static_cast<size_t>(room_))
            Storage().resize(kArrays * static_cast<size_t>(room_));
    }

    int32_t room_ = 0;
    int32_t base_ = 0;  // the first point the arrays hold
};

// One pass of the first derivative over row 0: Y from ys, Z from zs (null where Z holds Y's
// values, which then take Y's result); row1, where given, takes the same values.
// The step is that of the first two x of the points, row 0's x.
void DerivativePass(SpectrumRecord& rec, const float* ys, const float* zs, RowPlanes row1) {
    const RowPlanes row0 = PlanesOf(rec.DisplayData, DisplayTable::kPrimaryRow);
    const int32_t n = rec.DisplayData.Count;
    if (!row0.y || DisplayRowPoints(rec) < n) return;  // no rows held, or points changed since
    DerivativeSweep y(rec, rec.Points.data());
    y.Advance(ys, ValueBuffer(YWorkBuffer, n), n, ValueTargets(row0, row1, true, zs == nullptr));
    if (zs && y.Taken())
        DerivativeSweep(rec, rec.Points.data())
            .Advance(zs, ValueBuffer(ZWorkBuffer(), n), n, ValueTargets(row0, row1, false, true));
}

// The moving average of n values over w points on each side (fewer at the ends) into work.
void MovingAverage(const float* values, int32_t n, int32_t w, float* work) {
    // One point, its window clipped to the points there are.
    auto one = [&](int32_t i) {
        const int32_t lo = i - w < 0 ? 0 : i - w;
        const int32_t hi = i + w > n - 1 ? n - 1 : i + w;
        float sum = 0;
        for (int32_t j = lo; j <= hi; ++j) sum += values[j];
        const int32_t count = hi - lo + 1;
        work[i] = count > 1 ? sum / static_cast<float>(count) : sum;
    };
    int32_t i = 0;
    for (; i < n && i < w; ++i) one(i);
    // Whole windows side by side, each lane adding in the order of one point alone.
    const int32_t count = 2 * w + 1;
    for (; i >= w && int64_t{i} + kLanes - 1 + w <= n - 1; i += kLanes) {
        Floats4 sum[kLanes / 4] = {};
        const float* window = values + (i - w);
        for (int32_t k = 0; k < count; ++k)
            for (int h = 0; h < kLanes / 4; ++h) sum[h] += LoadFloats4(window + k + 4 * h);
        for (int h = 0; h < kLanes / 4; ++h) {
            const Floats4 mean = sum[h] / static_cast<float>(count);
            std::memcpy(work + i + 4 * h, &mean, sizeof mean);
        }
    }
    for (; i < n; ++i) one(i);
}

// Row 0's channels replaced by their moving average: Y from ys, Z from zs (null where Z holds Y's
// values, which then take Y's result); and, where row1 is given, row 1 made from them a stretch at
// a time, while the stretch is still in the cache.
// ys and zs may be row 0's own values: all are read before any is written.
void SmoothingPass(SpectrumRecord& rec, const float* ys, const float* zs, RowPlanes row1) {
    const int32_t w = rec.SmoothPoints;
    const int32_t n = rec.DisplayData.Count;
    const RowPlanes row0 = PlanesOf(rec.DisplayData, DisplayTable::kPrimaryRow);
    if (w < 2 || n == 0 || !row0.y) return;
    float* yMeans = ValueBuffer(YWorkBuffer, n);
    MovingAverage(ys, n, w, yMeans);
    float* zMeans = yMeans;
    if (zs) {
        zMeans = ValueBuffer(ZWorkBuffer(), n);
        MovingAverage(zs, n, w, zMeans);
    }
    for (int32_t from = 0; from < n; from += kStretch) {
        const int32_t end = n - from < kStretch ? n : from + kStretch;
        const auto bytes = static_cast<size_t>(end - from) * sizeof(float);
        std::memcpy(row0.y + from, yMeans + from, bytes);
        std::memcpy(row0.z + from, zMeans + from, bytes);
        if (row1.y) FillSecondaryRow(DisplayRow(rec, DisplayTable::kPrimaryRow), row1, from, end);
    }
}

// Whether the x, y and z of the points from .. end - 1 are all finite.
bool FinitePoints(const SpectrumPoint* points, int32_t from, int32_t end) {
    const float* f = Xs(points + from);
    const size_t count = static_cast<size_t>(end - from) * 3;
    uint32_t infinite = 0;
    for (size_t k = 0; k < count; ++k) {
        uint32_t bits;
        std::memcpy(&bits, f + k, sizeof bits);
        infinite |= static_cast<uint32_t>((bits & 0x7F800000u) == 0x7F800000u);
    }
    return infinite == 0;
}

// Row 0 of a table whose row 0 is the slot's points held in the table itself, from the points, for
// the first `made` points (those of row 1 made so far, which it keeps); the others are left to be
// written.
void HoldPrimaryRowUpTo(SpectrumRecord& rec, int32_t made) {
    DisplayTable& t = rec.DisplayData;
    if (!t.PrimaryIsPoints) return;
    DisplayTable held;
    held.Size(t.Count, false);
    const auto done = static_cast<size_t>(made);
    const size_t points = std::min(done, rec.Points.size());  // fewer where they changed since
    float* y0 = held.Ys(DisplayTable::kPrimaryRow);
    float* z0 = held.Zs(DisplayTable::kPrimaryRow);
    for (size_t i = 0; i < points; ++i) {
        y0[i] = rec.Points[i].Y;
        z0[i] = rec.Points[i].Z;
    }
    std::fill(y0 + points, y0 + done, 0.0f);
    std::fill(z0 + points, z0 + done, 0.0f);
    if (done > 0) {
        std::memcpy(held.Ys(DisplayTable::kSecondaryRow), t.Ys(DisplayTable::kSecondaryRow),
                    done * sizeof(float));
        std::memcpy(held.Zs(DisplayTable::kSecondaryRow), t.Zs(DisplayTable::kSecondaryRow),
                    done * sizeof(float));
    }
    t = std::move(held);
}

std::function<void(int16_t)>& RowsMadeHook() {
    static std::function<void(int16_t)> hook;
    return hook;
}

// The rows of ComputeDisplayData for the n usable points of the slot. With `make`, the slot has no
// operation and its raw points are not there yet: each stretch of them is made just before the
// rows read it.
void MakeDisplayRows(int16_t slot, int32_t n, const RawPointMaker* make) {
    if (const auto& hook = RowsMadeHook()) hook(slot);
    SpectrumRecord& rec = SpectrumSlots[slot];
    // The reference, if the operation has one.
    const SpectrumRecord* ref = nullptr;
    double ro = 0;
    if (!make && rec.Operation != kOpNone && rec.RefSlot >= 0 && rec.RefSlot <= MaxEditingSpectrum + 1) {
        if (rec.RefSlot == 0) {
            ref = &SubtractSpectra[slot];
        } else if (rec.RefSlot - 1 < kSlotCount && SpectrumSlots[rec.RefSlot - 1].Loaded == 1) {
            ref = &SpectrumSlots[rec.RefSlot - 1];
            ro = ref->RawOffset;
        }
        if (ref && ref->UsablePoints() == 0) ref = nullptr;
    }
    // A derivative or a smoothing processes both channels of row 0 alike, and row 1 then follows
    // the processed row 0: made from it after a smoothing, the same values after a derivative (a
    // derivative is shown as it is in every display mode, as the read-outs give it).
    const bool derivativeSet = rec.Derivative == 1 || rec.Derivative == 2;
    const bool processed = derivativeSet || rec.SmoothPoints >= 2;
    // Row 0 is the points themselves where it would hold them bit for bit: (v - 0) * 1 in double
    // gives every finite value back, and each stretch is checked for values that are not finite
    // (row 0 is held from the first stretch that has one).
    bool primaryIsPoints =
        n > 0 && !ref && !processed && SameBits(rec.RawOffset, 0.0f) && rec.Magnification == 1.0f;
    // Every value of the rows held is written below (0 where a value does not fit), so the table is
    // only sized here, not cleared first.
    rec.DisplayData.Size(n, primaryIsPoints);
    if (n == 0) return;

    // Both rows a stretch at a time, so that the secondary row reads what the primary row has
    // just left in the cache.
    RowPlanes row0 = PlanesOf(rec.DisplayData, DisplayTable::kPrimaryRow);
    RowPlanes row1 = PlanesOf(rec.DisplayData, DisplayTable::kSecondaryRow);
    const SpectrumPoint* raw = rec.Points.data();
    ReferenceCursor cursor(ref ? ref->Points.data() : nullptr, ref ? ref->UsablePoints() : 0);
    // The first derivative follows the rows stretch by stretch; the second derivative and the
    // smoothing start from row 0's values once all are there. The first derivative writes both
    // values of both rows, Y's result into Y and Z; from the stretch where Z's values first
    // differ from Y's (zSameUpTo; n where they never do), a derivative of Z's values follows it in
    // step and puts Z's result into Z.
    std::optional<DerivativeSweep> derivative, zDerivative;
    if (derivativeSet) derivative.emplace(rec, raw);
    // The values of each stretch, and the derivative's scratch, stay in the cache (the points a
    // derivative's windows still read are kept from stretch to stretch); the smoothing reads row
    // 0's values once all are there.
    const bool smoothing = !derivativeSet && processed;
    std::optional<StretchValues> values;
    if (!smoothing) values.emplace(n, DerivativeHalfWidth(rec));
    // Where the derivative is taken, the first step (the scaling or the operation) gives the values
    // alone, ys and zs, and leaves row 0 to the derivative, so that row 0 is written once. The
    // first two x are there once the first stretch is.
    bool valuesOnly = false;
    int32_t zSameUpTo = n;
    for (int32_t from = 0; from < n; from += kStretch) {
        const int32_t end = n - from < kStretch ? n : from + kStretch;
        if (make) (*make)(from, end);
        if (from == 0) valuesOnly = derivative && derivative->HasStep();
        if (values) values->Next(derivative ? derivative->KeptFrom(from) : from, from, end);
        if (primaryIsPoints && !FinitePoints(raw, from, end)) {
            HoldPrimaryRowUpTo(rec, from);
            primaryIsPoints = false;
            row0 = PlanesOf(rec.DisplayData, DisplayTable::kPrimaryRow);
            row1 = PlanesOf(rec.DisplayData, DisplayTable::kSecondaryRow);
        }
        // Row 0's values, or the values alone where the derivative takes them.
        float* ys = valuesOnly ? values->Values(StretchValues::kYs) : row0.y;
        float* zs = valuesOnly ? values->Values(StretchValues::kZs) : row0.z;
        bool zSameHere = true;  // every point made has Z's bits the same as Y's
        if (primaryIsPoints) {
            // Row 0 is the points: nothing to make of it.
        } else if (!ref) {
            zSameHere = ScaleRawPoints(raw, from, end, rec.RawOffset, rec.Magnification, ys, zs);
        } else {
            // The transmittance row comes with row 0 where nothing processes row 0 further.
            const RowPlanes transmittance =
                SpectrumKind == kModeFluorescence || processed ? RowPlanes{} : row1;
            switch (rec.Operation) {
                case kOpSum:
                    zSameHere =
                        CombineWithReference<kOpSum>(rec, *ref, ro, cursor, from, end, ys, zs, transmittance);
                    break;
                case kOpRatio:
                    zSameHere = CombineWithReference<kOpRatio>(rec, *ref, ro, cursor, from, end, ys, zs,
                                                               transmittance);
                    break;
                case kOpProduct:
                    zSameHere = CombineWithReference<kOpProduct>(rec, *ref, ro, cursor, from, end, ys, zs,
                                                                 transmittance);
                    break;
                default:
                    zSameHere = CombineWithReference<kOpDifference>(rec, *ref, ro, cursor, from, end, ys, zs,
                                                                    transmittance);
                    break;
            }
        }
        if (!processed) {
            // The secondary row: log intensity in fluorescence mode, else transmittance in percent.
            if (SpectrumKind == kModeFluorescence || !ref)
                FillSecondaryRow(DisplayRow(rec, DisplayTable::kPrimaryRow), row1, from, end);
        } else if (zSameUpTo == n && !zSameHere) {
            zSameUpTo = from;
            // Z's values so far are Y's, and so is their derivative as far as Y's has gone.
            if (valuesOnly) zDerivative.emplace(derivative->InStep());
        }
        if (!derivative) continue;
        const RowPlanes derivedRow1 = rec.Derivative == 1 ? row1 : RowPlanes{};
        derivative->Advance(ys, values->Values(StretchValues::kYWork), end,
                            ValueTargets(row0, derivedRow1, true, true));
        if (zDerivative)
            zDerivative->Advance(values->Values(StretchValues::kZs), values->Values(StretchValues::kZWork),
                                 end, ValueTargets(row0, derivedRow1, false, true));
    }
    if (!processed) return;

    const bool zSame = zSameUpTo == n;
    if (derivative && derivative->Taken()) {
        if (rec.Derivative == 2)
            DerivativePass(rec, RowYValues(row0.y, n), zSame ? nullptr : RowZValues(row0.z, n), row1);
        return;  // row 1 holds row 0's values
    }
    if (derivativeSet)  // no derivative taken: row 0 as the operation made it
        FillSecondaryRow(DisplayRow(rec, DisplayTable::kPrimaryRow), row1, 0, n);
    else
        SmoothingPass(rec, row0.y, zSame ? nullptr : row0.z, row1);
}

}  // namespace

void SetRowsMadeHook(std::function<void(int16_t slot)> hook) {
    RowsMadeHook() = std::move(hook);
}

void ComputeDisplayData(int16_t slot) {
    if (ValidSlot(slot)) MakeDisplayRows(slot, SpectrumSlots[slot].UsablePoints(), nullptr);
}

namespace {

// Makes the rows of each slot of `made`, then of every other loaded slot that takes one of
// `referenced` as its reference, each once.
void MakeSlotsAndReferrers(const std::vector<int16_t>& made, const std::vector<int16_t>& referenced) {
    const auto listed = [](const std::vector<int16_t>& group, int16_t j) {
        return std::find(group.begin(), group.end(), j) != group.end();
    };
    std::vector<int16_t> done;
    for (const int16_t slot : made) {
        if (listed(done, slot)) continue;
        ComputeDisplayData(slot);
        done.push_back(slot);
    }
    for (int16_t j = 0; j < kSlotCount; ++j) {
        const SpectrumRecord& r = SpectrumSlots[j];
        if (r.Loaded == 1 && r.Operation != kOpNone && !listed(done, j) && !listed(referenced, j) &&
            listed(referenced, static_cast<int16_t>(r.RefSlot - 1)))
            ComputeDisplayData(j);
    }
}

}  // namespace

void ComputeDisplayDataOfReferrers(int16_t slot) {
    if (ValidSlot(slot)) MakeSlotsAndReferrers({}, {slot});
}

void ComputeDisplayDataWithReferrers(int16_t slot) {
    ComputeDisplayDataWithReferrers(std::vector<int16_t>{slot});
}

void ComputeDisplayDataWithReferrers(const std::vector<int16_t>& changed) {
    MakeSlotsAndReferrers(changed, changed);
}

RowValues RowValuesOf(const SpectrumRecord& r) {
    return {r.Loaded,        r.Operation, r.Derivative, r.SmoothPoints, r.RefSlot,      r.PointCount,
            r.Magnification, r.RefFactor, r.BaseOffset, r.RawOffset,    r.DisplayOffset};
}

bool SamePoints(const PointArray& a, const PointArray& b) {
    return a.size() == b.size() &&
           (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(SpectrumPoint)) == 0);
}

RowsToMake RowsToMakeAfter(const RowValues& was, const RowValues& now, bool pointsChanged,
                           bool entryChanged) {
    const auto same = [](float a, float b) { return SameBits(a, b); };
    const bool readByReferrers =
        was.Loaded == now.Loaded && was.PointCount == now.PointCount && same(was.RawOffset, now.RawOffset);
    const bool readByOwn = readByReferrers && was.Operation == now.Operation &&
                           was.Derivative == now.Derivative && was.SmoothPoints == now.SmoothPoints &&
                           was.RefSlot == now.RefSlot && same(was.Magnification, now.Magnification) &&
                           same(was.RefFactor, now.RefFactor) && same(was.BaseOffset, now.BaseOffset) &&
                           same(was.DisplayOffset, now.DisplayOffset);
    return {pointsChanged || entryChanged || !readByOwn, pointsChanged || !readByReferrers};
}

void MakeRows(int16_t slot, RowsToMake what) {
    if (!ValidSlot(slot)) return;
    std::vector<int16_t> own;
    if (what.own) own.push_back(slot);
    if (what.referrers)
        MakeSlotsAndReferrers(own, {slot});
    else if (what.own)
        ComputeDisplayData(slot);
}

void ComputeDisplayDataWhileMaking(int16_t slot, int32_t n, const RawPointMaker& make) {
    if (!ValidSlot(slot)) return;
    SpectrumRecord& rec = SpectrumSlots[slot];
    n = n < 0 ? 0 : n;
    ReserveLargeArray(rec.Points, static_cast<size_t>(n));
    rec.Points.clear();
    if (rec.Operation != kOpNone) {
        // The reference may be any slot's points, this slot's too: they are all made first.
        make(0, n);
        ComputeDisplayData(slot);
        return;
    }
    // The rows cover the usable points, as ComputeDisplayData's do. The room for the points is made
    // above and never moves while they are added, so the rows read each stretch where it was put.
    const int32_t usable = rec.PointCount < 0 ? 0 : (rec.PointCount < n ? rec.PointCount : n);
    MakeDisplayRows(slot, usable, &make);
    if (usable < n) make(usable, n);
}

void HoldPrimaryRow(int16_t slot) {
    if (ValidSlot(slot)) HoldPrimaryRowUpTo(SpectrumSlots[slot], SpectrumSlots[slot].DisplayData.Count);
}

void DerivativeInPlace(int16_t slot) {
    if (!ValidSlot(slot)) return;
    HoldPrimaryRow(slot);
    SpectrumRecord& rec = SpectrumSlots[slot];
    const RowPlanes row0 = PlanesOf(rec.DisplayData, DisplayTable::kPrimaryRow);
    const int32_t n = rec.DisplayData.Count;
    if (!row0.y) return;
    DerivativePass(rec, RowYValues(row0.y, n), ZSameAsY(row0.y, row0.z, n) ? nullptr : RowZValues(row0.z, n),
                   RowPlanes{});
}

void SmoothInPlace(int16_t slot) {
    if (!ValidSlot(slot)) return;
    HoldPrimaryRow(slot);
    SpectrumRecord& rec = SpectrumSlots[slot];
    const RowPlanes row0 = PlanesOf(rec.DisplayData, DisplayTable::kPrimaryRow);
    const int32_t n = rec.DisplayData.Count;
    if (!row0.y) return;
    SmoothingPass(rec, RowYValues(row0.y, n), ZSameAsY(row0.y, row0.z, n) ? nullptr : RowZValues(row0.z, n),
                  RowPlanes{});
}

}  // namespace lq
