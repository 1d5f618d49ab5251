#include "view/display_rows.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

#include "core/state.h"
#include "platform/rounding.h"
#include "platform/single_math.h"

namespace lq {
namespace {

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

// Forward-only lookup of reference values at ascending x. The search position carries over from
// call to call, so a whole spectrum costs one merge over both point lists.
class ReferenceCursor {
public:
    ReferenceCursor(const SpectrumPoint* pts, int32_t m) : p_(pts), m_(m) {}

    void At(float x, float& ry, float& rz) {
        ry = 0;
        rz = 0;
        if (m_ <= 0) return;
        const SpectrumPoint& here = p_[h_];
        if (x == here.X) {
            ry = here.Y;
            rz = here.Z;
            return;
        }
        if (x < here.X) return;
        int32_t j = h_ + 1;
        while (j < m_ && !(x <= p_[j].X)) ++j;
        if (j >= m_) return;  // beyond the last reference point
        if (j == m_ - 1) {    // the last interval is not interpolated
            ry = p_[m_ - 1].Y;
            rz = p_[m_ - 1].Z;
            return;
        }
        h_ = j - 1;
        const SpectrumPoint& a = p_[j - 1];
        const SpectrumPoint& b = p_[j];
        if (a.X == b.X) return;
        const double span = static_cast<double>(b.X) - a.X;
        const double wa = static_cast<double>(b.X) - x;
        const double wb = static_cast<double>(a.X) - x;
        Store(ry, (wa * a.Y - wb * b.Y) / span);
        if (SameBits(a.Z, a.Y) && SameBits(b.Z, b.Y))
            rz = ry;  // the same sum
        else
            Store(rz, (wa * a.Z - wb * b.Z) / span);
    }

private:
    const SpectrumPoint* p_;
    int32_t m_;
    int32_t h_ = 0;
};

// A value computed in double as a single; 0 (the fresh table's value) when it does not fit.
inline float SingleOrZero(double v) {
    float f = 0;
    ToSingle(v, f);
    return f;
}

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

// Row 0 of a slot with a reference: each point combined with the reference at its x.
template <int16_t Op>
void CombineWithReference(const SpectrumRecord& rec, const SpectrumRecord& ref, double ro,
                          SpectrumPoint* row0) {
    const double k1 = rec.Magnification;
    const double k2 = rec.RefFactor;
    const double c = rec.BaseOffset;
    const double o = rec.RawOffset;
    const bool own = rec.RefSlot == 0;
    const double dofs = rec.DisplayOffset;
    const SpectrumPoint* raw = rec.Points.data();
    const int32_t n = rec.DisplayData.Count;
    ReferenceCursor cursor(ref.Points.data(), ref.UsablePoints());
    for (int32_t i = 0; i < n; ++i) {
        float ry = 0, rz = 0;
        cursor.At(raw[i].X, ry, rz);
        const float y = SingleOrZero(Combine<Op>(raw[i].Y, ry, ro, k1, k2, c, o, own, dofs));
        const bool sameZ = SameBits(raw[i].Z, raw[i].Y) && SameBits(rz, ry);  // then the same value
        row0[i] = {raw[i].X, y,
                   sameZ ? y : SingleOrZero(Combine<Op>(raw[i].Z, rz, ro, k1, k2, c, o, own, dofs))};
    }
}

// The transmittance in percent of an absorbance, 10^(2 - v) in double as a single; 0 when the
// power does not fit.
inline float TransmittanceOf(float v) {
    const double e = 2.0 - static_cast<double>(v);
    return Pow10InSingleRange(e) ? Pow10AsSingle(e) : SingleOrZero(std::pow(10.0, e));
}

// The log intensity of fluorescence mode; -10 for an intensity of 0 or below.
inline float LogIntensityOf(float v) {
    return v > 0 ? Log10AsSingle(v) : -10.0f;
}

// Row 1 from row 0; Z takes Y's value where the two ordinates are equal.
template <bool Fluorescence>
void FillSecondaryRow(const SpectrumPoint* row0, SpectrumPoint* row1, int32_t n) {
    auto secondary = [](float v) { return Fluorescence ? LogIntensityOf(v) : TransmittanceOf(v); };
    for (int32_t i = 0; i < n; ++i) {
        const float y = row0[i].Y;
        const float z = row0[i].Z;
        const float sy = secondary(y);
        row1[i] = {0, sy, z == y ? sy : secondary(z)};
    }
}

// Points side by side in the window sums of the derivative and the smoothing, as vectors of the
// compiler's own (plain IEEE operations lane by lane, one instruction for several lanes).
constexpr int kLanes = 8;
using Doubles2 = double __attribute__((vector_size(16)));
using Floats2 = float __attribute__((vector_size(8)));
using Floats4 = float __attribute__((vector_size(16)));
inline Doubles2 LoadDoubles2(const float* p) {
    Floats2 f;
    std::memcpy(&f, p, sizeof f);
    return __builtin_convertvector(f, Doubles2);
}
inline Floats4 LoadFloats4(const float* p) {
    Floats4 f;
    std::memcpy(&f, p, sizeof f);
    return f;
}

// Row 0's Y values in one array of their own, so that neighbouring windows load side by side.
const float* RowYValues(const SpectrumPoint* row0, int32_t n) {
    static std::vector<float> ys;
    if (static_cast<int32_t>(ys.size()) < n) ys.resize(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) ys[static_cast<size_t>(i)] = row0[i].Y;
    return ys.data();
}

// The divisor of a least-squares slope over m points, (m - 1) m (m + 1), as a single. Formed in
// 64 bits: it passes 2^31 from m = 1,291 on.
float SlopeDivisor(int32_t m) {
    return static_cast<float>(int64_t{m - 1} * m * (m + 1));
}

void EnsureWorkBuffer(int32_t n) {
    if (static_cast<int32_t>(YWorkBuffer.size()) < n) YWorkBuffer.resize(static_cast<size_t>(n));
}

}  // namespace

void ComputeDisplayData(int16_t slot) {
    if (!ValidSlot(slot)) return;
    SpectrumRecord& rec = SpectrumSlots[slot];
    const int32_t n = rec.UsablePoints();
    // Every value of both rows is written below (0 where a value does not fit), so the table is
    // only sized here, not cleared first.
    rec.DisplayData.Count = n;
    rec.DisplayData.Cells.resize(static_cast<size_t>(n) * 2);
    if (n == 0) return;

    // The reference, if the operation has one.
    const SpectrumRecord* ref = nullptr;
    double ro = 0;
    if (rec.Operation != kOpNone && rec.RefSlot >= 0 && rec.RefSlot <= MaxEditingSpectrum + 1) {
        if (rec.RefSlot == 0) {
            ref = &SubtractSpectra[slot];
        } else if (rec.RefSlot - 1 < kSlotCount && SpectrumSlots[rec.RefSlot - 1].Loaded == 1) {
            ref = &SpectrumSlots[rec.RefSlot - 1];
            ro = ref->RawOffset;
        }
        if (ref && ref->UsablePoints() == 0) ref = nullptr;
    }

    SpectrumPoint* row0 = rec.DisplayData.Row(DisplayTable::kPrimaryRow);
    const SpectrumPoint* raw = rec.Points.data();
    if (!ref) {
        const double k1 = rec.Magnification;
        const double o = rec.RawOffset;
        for (int32_t i = 0; i < n; ++i)
            row0[i] = {raw[i].X, SingleOrZero((static_cast<double>(raw[i].Y) - o) * k1),
                       SingleOrZero((static_cast<double>(raw[i].Z) - o) * k1)};
    } else {
        switch (rec.Operation) {
            case kOpSum:
                CombineWithReference<kOpSum>(rec, *ref, ro, row0);
                break;
            case kOpRatio:
                CombineWithReference<kOpRatio>(rec, *ref, ro, row0);
                break;
            case kOpProduct:
                CombineWithReference<kOpProduct>(rec, *ref, ro, row0);
                break;
            default:
                CombineWithReference<kOpDifference>(rec, *ref, ro, row0);
                break;
        }
    }

    // The secondary row: log intensity in fluorescence mode, else transmittance in percent.
    SpectrumPoint* row1 = rec.DisplayData.Row(DisplayTable::kSecondaryRow);
    if (SpectrumKind == kModeFluorescence) {
        FillSecondaryRow<true>(row0, row1, n);
    } else {
        FillSecondaryRow<false>(row0, row1, n);
    }

    if (rec.Derivative == 1) {
        DerivativeInPlace(slot);
    } else if (rec.Derivative == 2) {
        DerivativeInPlace(slot);
        DerivativeInPlace(slot);
    } else {
        SmoothInPlace(slot);
    }
}

void DerivativeInPlace(int16_t slot) {
    if (!ValidSlot(slot)) return;
    SpectrumRecord& rec = SpectrumSlots[slot];
    const int32_t n = rec.DisplayData.Count;
    if (n < 2) return;
    int32_t b = static_cast<int32_t>(RoundHalfEven(rec.SmoothPoints / 2.0));
    if (b < 1) b = 1;
    SpectrumPoint* row0 = rec.DisplayData.Row(DisplayTable::kPrimaryRow);
    const double s = static_cast<double>(row0[1].X) - static_cast<double>(row0[0].X);
    if (s == 0) return;

    EnsureWorkBuffer(n);
    float* work = YWorkBuffer.data();
    const float* ys = RowYValues(row0, n);
    auto slope = [](double sum, double weighted, int32_t m) {
        return (12.0 * weighted - 6.0 * (m - 1) * sum) / static_cast<double>(SlopeDivisor(m));
    };
    // One point, its window clipped to the points there are.
    auto one = [&](int32_t i) {
        const int32_t lo = i - b < 0 ? 0 : i - b;
        const int32_t hi = i + b > n - 1 ? n - 1 : i + b;
        double sum = 0, weighted = 0;
        int32_t k = 0;
        for (int32_t j = lo; j <= hi; ++j, ++k) {
            sum += ys[j];
            weighted += static_cast<double>(k) * ys[j];
        }
        Store(work[i], slope(sum, weighted, k));
    };
    work[0] = 0;
    int32_t i = 1;
    for (; i < n && i < b; ++i) one(i);
    // Points whose whole window lies inside, kLanes side by side: each lane adds the same values
    // in the same order as one point alone, so the sums are the same.
    const int32_t m = 2 * b + 1;
    const auto denom = static_cast<double>(SlopeDivisor(m));
    const double sixM = 6.0 * (m - 1);  // the slope's terms as one point alone forms them
    for (; i >= b && int64_t{i} + kLanes - 1 + b <= n - 1; i += kLanes) {
        Doubles2 sum[kLanes / 2] = {}, weighted[kLanes / 2] = {};
        const float* window = ys + (i - b);
        for (int32_t k = 0; k < m; ++k) {
            const Doubles2 kd = {static_cast<double>(k), static_cast<double>(k)};
            for (int h = 0; h < kLanes / 2; ++h) {
                const Doubles2 v = LoadDoubles2(window + k + 2 * h);
                sum[h] += v;
                weighted[h] += kd * v;
            }
        }
        for (int h = 0; h < kLanes / 2; ++h) {
            const Doubles2 d = (12.0 * weighted[h] - sixM * sum[h]) / denom;
            Store(work[i + 2 * h], d[0]);
            Store(work[i + 2 * h + 1], d[1]);
        }
    }
    for (; i < n; ++i) one(i);
    const double inv = 1.0 / s;
    for (int32_t j = 0; j < n; ++j) Store(row0[j].Y, static_cast<double>(work[j]) * inv);
}

void SmoothInPlace(int16_t slot) {
    if (!ValidSlot(slot)) return;
    SpectrumRecord& rec = SpectrumSlots[slot];
    const int32_t w = rec.SmoothPoints;
    if (w < 2) return;
    const int32_t n = rec.DisplayData.Count;
    if (n == 0) return;
    SpectrumPoint* row0 = rec.DisplayData.Row(DisplayTable::kPrimaryRow);
    EnsureWorkBuffer(n);
    float* work = YWorkBuffer.data();
    const float* ys = RowYValues(row0, n);
    // One point, its window clipped to the points there are.
    auto one = [&](int32_t i) {
        const int32_t lo = i - w < 0 ? 0 : i - w;
        const int32_t hi = i + w > n - 1 ? n - 1 : i + w;
        float sum = 0;
        for (int32_t j = lo; j <= hi; ++j) sum += ys[j];
        const int32_t count = hi - lo + 1;
        work[i] = count > 1 ? sum / static_cast<float>(count) : sum;
    };
    int32_t i = 0;
    for (; i < n && i < w; ++i) one(i);
    // Whole windows side by side, each lane adding in the order of one point alone.
    const int32_t count = 2 * w + 1;
    for (; i >= w && int64_t{i} + kLanes - 1 + w <= n - 1; i += kLanes) {
        Floats4 sum[kLanes / 4] = {};
        const float* window = ys + (i - w);
        for (int32_t k = 0; k < count; ++k)
            for (int h = 0; h < kLanes / 4; ++h) sum[h] += LoadFloats4(window + k + 4 * h);
        for (int h = 0; h < kLanes / 4; ++h) {
            const Floats4 mean = sum[h] / static_cast<float>(count);
            std::memcpy(work + i + 4 * h, &mean, sizeof mean);
        }
    }
    for (; i < n; ++i) one(i);
    for (int32_t j = 0; j < n; ++j) row0[j].Y = work[j];
}

}  // namespace lq
