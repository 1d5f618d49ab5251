#include "view/display_rows.h"

#include <cmath>
#include <limits>

#include "core/state.h"
#include "platform/rounding.h"

namespace lq {
namespace {

bool ValidSlot(int16_t slot) { return slot >= 0 && slot < kSlotCount; }

// Stores a value computed in double into a single; a value that does not fit leaves the target
// as it was.
void Store(float& target, double v) { ToSingle(v, target); }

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
        Store(rz, (wa * a.Z - wb * b.Z) / span);
    }

private:
    const SpectrumPoint* p_;
    int32_t m_;
    int32_t h_ = 0;
};

// The value of one ordinate channel combined with its reference value.
double Combine(int16_t op, double v, double r, double ro, double k1, double k2, double c, double o,
               bool ownReference, double displayOffset) {
    switch (op) {
        case kOpSum:
            return v * k1 + (r - ro) * k2 - c;
        case kOpRatio: {
            const double d = (r - ro) * k2;
            if (std::fabs(d) > 0.00001) return (v - o) / d * k1;
            return 0.0;
        }
        case kOpProduct: {
            double p = (v - o) * (r - ro) * k2 * k1;
            if (ownReference) p += displayOffset;
            return p;
        }
        default:
            return v * k1 - (r - ro) * k2 - c;
    }
}

void EnsureWorkBuffer(int32_t n) {
    if (static_cast<int32_t>(YWorkBuffer.size()) < n) YWorkBuffer.resize(static_cast<size_t>(n));
}

}  // namespace

void ComputeDisplayData(int16_t slot) {
    if (!ValidSlot(slot)) return;
    SpectrumRecord& rec = SpectrumSlots[slot];
    const int32_t n = rec.UsablePoints();
    rec.DisplayData.Reset(n);
    if (n == 0) return;

    const double k1 = rec.Magnification;
    const double k2 = rec.RefFactor;
    const double c = rec.BaseOffset;
    const double o = rec.RawOffset;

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
        for (int32_t i = 0; i < n; ++i) {
            row0[i].X = raw[i].X;
            Store(row0[i].Y, (static_cast<double>(raw[i].Y) - o) * k1);
            Store(row0[i].Z, (static_cast<double>(raw[i].Z) - o) * k1);
        }
    } else {
        ReferenceCursor cursor(ref->Points.data(), ref->UsablePoints());
        const bool own = rec.RefSlot == 0;
        const double dofs = rec.DisplayOffset;
        for (int32_t i = 0; i < n; ++i) {
            float ry = 0, rz = 0;
            cursor.At(raw[i].X, ry, rz);
            row0[i].X = raw[i].X;
            Store(row0[i].Y, Combine(rec.Operation, raw[i].Y, ry, ro, k1, k2, c, o, own, dofs));
            Store(row0[i].Z, Combine(rec.Operation, raw[i].Z, rz, ro, k1, k2, c, o, own, dofs));
        }
    }

    // The secondary row: log intensity in fluorescence mode, else transmittance in percent.
    SpectrumPoint* row1 = rec.DisplayData.Row(DisplayTable::kSecondaryRow);
    const bool fluorescence = SpectrumKind == kModeFluorescence;
    auto secondary = [fluorescence](float v, float& target) {
        if (fluorescence) {
            target = v > 0 ? static_cast<float>(std::log10(static_cast<double>(v))) : -10.0f;
        } else {
            Store(target, std::pow(10.0, 2.0 - static_cast<double>(v)));
        }
    };
    for (int32_t i = 0; i < n; ++i) {
        secondary(row0[i].Y, row1[i].Y);
        secondary(row0[i].Z, row1[i].Z);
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
    work[0] = 0;
    for (int32_t i = 1; i < n; ++i) {
        const int32_t lo = i - b < 0 ? 0 : i - b;
        const int32_t hi = i + b > n - 1 ? n - 1 : i + b;
        double sum = 0, weighted = 0;
        int32_t k = 0;
        for (int32_t j = lo; j <= hi; ++j, ++k) {
            sum += row0[j].Y;
            weighted += static_cast<double>(k) * row0[j].Y;
        }
        const int32_t m = k;
        const auto denom = static_cast<float>(static_cast<int32_t>((m - 1) * m * (m + 1)));
        Store(work[i], (12.0 * weighted - 6.0 * (m - 1) * sum) / static_cast<double>(denom));
    }
    const double inv = 1.0 / s;
    for (int32_t i = 0; i < n; ++i) Store(row0[i].Y, static_cast<double>(work[i]) * inv);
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
    for (int32_t i = 0; i < n; ++i) {
        const int32_t lo = i - w < 0 ? 0 : i - w;
        const int32_t hi = i + w > n - 1 ? n - 1 : i + w;
        float sum = 0;
        for (int32_t j = lo; j <= hi; ++j) sum += row0[j].Y;
        const int32_t count = hi - lo + 1;
        work[i] = count > 1 ? sum / static_cast<float>(count) : sum;
    }
    for (int32_t i = 0; i < n; ++i) row0[i].Y = work[i];
}

}  // namespace lq
