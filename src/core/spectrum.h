#pragma once
// One spectrum: its raw points, what its file said about it, and how it is displayed.

#include <QString>
#include <algorithm>
#include <climits>
#include <cstdint>
#include <utility>
#include <vector>

#include "base/text/array_pages.h"
#include "base/text/rounding.h"

namespace lq {

// One point: x is always a wavelength in nm. Z is the ordinate used with the wavenumber
// abscissa: equal to Y for absorption, infrared and CD data, Y * X^2 * 1e-7 for fluorescence.
struct SpectrumPoint {
    float X = 0;
    float Y = 0;
    float Z = 0;
};

// The points of a spectrum; a large array in huge pages of its own. A resize gives each point it
// adds {0, 0, 0}; a maker that writes every point sizes the array with ResizeLargeArrayUnwritten
// (or ResizeUnwritten, where the points it has stay).
using PointArray = std::vector<SpectrumPoint, UnwrittenWhenAsked<SpectrumPoint>>;

// The display rows of a spectrum, indexed (point 0 .. Count-1, row 0 .. 1) with the point index
// running fastest. A row's X is not held: row 0 shows the x of the spectrum's points (every
// operation makes its rows at the points' own x), row 1's X is 0 (readers take x from row 0). Each
// row held is two planes of Count values, its Y and its Z, in the order row 0 Y, row 0 Z, row 1 Y,
// row 1 Z, each plane PlaneStride floats after the one before (a group of four values more than
// Count: the loops of four may write a whole last group). Where row 0 would hold the spectrum's
// points bit for bit (no operation, derivative or smoothing, magnification 1, raw offset 0, every
// value finite), it is not held: the points are row 0 (PrimaryIsPoints), and the planes hold row 1
// alone. Read the rows through DisplayRow below, which knows where each value lies.
struct DisplayTable {
    static constexpr int kPrimaryRow = 0;
    static constexpr int kSecondaryRow = 1;

    // Sized by ComputeDisplayData, which then writes every value: sizing them writes nothing.
    std::vector<float, UnwrittenOnResize<float>> Planes;
    int32_t Count = 0;
    bool PrimaryIsPoints = false;

    // The floats from one plane to the next for n points: n and a group of four, in whole cache lines.
    static size_t PlaneStride(int32_t n) { return (static_cast<size_t>(n < 0 ? 0 : n) + 4 + 15) / 16 * 16; }
    // Sizes the table for n points, row 0 held or the points (primaryIsPoints); writes no value.
    void Size(int32_t n, bool primaryIsPoints) {
        Count = n < 0 ? 0 : n;
        PrimaryIsPoints = primaryIsPoints;
        ResizeLargeArray(Planes, Count == 0 ? 0 : PlaneStride(Count) * (primaryIsPoints ? 2 : 4));
    }
    // A fresh table of n points x 2 rows, both held, every value 0.
    void Reset(int32_t n) {
        Count = n < 0 ? 0 : n;
        PrimaryIsPoints = false;
        Planes.assign(Count == 0 ? 0 : PlaneStride(Count) * 4, 0.0f);
    }
    void Clear() {
        Planes.clear();
        Count = 0;
        PrimaryIsPoints = false;
    }
    bool Empty() const { return Count == 0; }
    // The Y and Z values of a row the table holds: row 1 always, row 0 unless PrimaryIsPoints
    // (nullptr then).
    float* Ys(int row) { return const_cast<float*>(std::as_const(*this).Ys(row)); }
    float* Zs(int row) { return const_cast<float*>(std::as_const(*this).Zs(row)); }
    const float* Ys(int row) const { return Plane(row, 0); }
    const float* Zs(int row) const { return Plane(row, 1); }

private:
    const float* Plane(int row, int channel) const {
        if (Count == 0 || (PrimaryIsPoints && row == kPrimaryRow)) return nullptr;
        const int held = PrimaryIsPoints ? 0 : 2 * row;
        return Planes.data() + static_cast<size_t>(held + channel) * PlaneStride(Count);
    }
};

// Kinds of data a reader stores in DataKind.
enum : int16_t { kKindAbsorption = 1, kKindFluorescence = 2, kKindInfrared = 3, kKindCD = 4 };

// Operations of a spectrum with its reference.
enum : int16_t { kOpNone = 0, kOpDifference = 1, kOpSum = 2, kOpRatio = 3, kOpProduct = 4 };

// The smoothing windows a slot keeps: 1 .. 100 points. A window that comes from outside (typed
// into a dialog, read from a file) is held to this range.
inline int16_t HeldSmoothPoints(int32_t points) {
    return static_cast<int16_t>(std::clamp(points, 1, 100));
}
// A window read from a file or a table: 0, the window of every new load (no smoothing, as 1), is
// kept as it is, so a slot reads back as it was written; any other value is held as above.
inline int16_t KeptSmoothPoints(int32_t points) {
    return points == 0 ? 0 : HeldSmoothPoints(points);
}
// A window typed as a number, halves rounded to even: a number beyond the 16-bit range is a window
// too wide or too narrow like any other (held to the 32-bit range here, then held as above), never
// a text that is no number.
inline int32_t SmoothPointsOfNumber(double v) {
    const double r = RoundHalfEven(v);
    if (!(r > -2147483648.0)) return INT32_MIN;  // a NaN too
    if (r > 2147483647.0) return INT32_MAX;
    return static_cast<int32_t>(r);
}

struct SpectrumRecord {
    PointArray Points;     // ascending X, PointCount entries
    int16_t ScanMode = 0;  // -1 none, 0 emission scan, 1 excitation scan
    float FixedWavelength = 0;
    QString FilePath;
    int32_t PointCount = 0;
    int16_t DataKind = 0;
    int16_t WavenumberSource = 0;
    QString Comment;  // text markup
    QString DateText;
    float SlitOut = 0;
    float SlitIn = 0;
    QString ScanSpeed;
    QString Sensitivity;
    QString Response;
    DisplayTable DisplayData;  // only ComputeDisplayData writes it
    float RangeLow = 0;
    float RangeHigh = 0;
    int32_t Color = 0;  // RGB, red in the low byte
    int16_t Loaded = 0;
    int16_t Shown = 0;
    int16_t RefSlot = 0;  // 1-based slot of the reference, 0 = this slot's SubtractSpectra entry
    float RefFactor = 0;
    float Magnification = 0;
    int16_t LineStyle = 0;
    int16_t LineWidth = 0;  // tenths of a millimetre
    int16_t Operation = 0;
    int16_t Derivative = 0;
    int16_t SmoothPoints = 0;
    float BaseOffset = 0;
    float RawOffset = 0;
    float DisplayOffset = 0;
    float Spare1 = 0;
    float Spare2 = 0;

    // Number of raw points that can be read safely: PointCount, bounded by the points held.
    int32_t UsablePoints() const {
        const auto held = static_cast<int32_t>(Points.size());
        return PointCount < 0 ? 0 : (PointCount < held ? PointCount : held);
    }
};

// A display row as it is read: point i is {x, Y, Z}, x that of the spectrum's points for row 0
// and 0 for row 1; its Y and Z lie Stride floats apart from one point to the next (1 in the
// table's planes, 3 where row 0 is the points themselves).
struct DisplayRowView {
    const SpectrumPoint* Xs = nullptr;  // the points whose x the row shows; null for row 1
    const float* Ys = nullptr;
    const float* Zs = nullptr;
    int32_t Stride = 1;

    DisplayRowView() = default;
    DisplayRowView(const SpectrumPoint* xs, const float* ys, const float* zs, int32_t stride)
        : Xs(xs), Ys(ys), Zs(zs), Stride(stride) {}
    // A row that is these points themselves (no row where null).
    DisplayRowView(const SpectrumPoint* points)  // NOLINT(google-explicit-constructor)
        : Xs(points), Ys(points ? &points->Y : nullptr), Zs(points ? &points->Z : nullptr), Stride(3) {}

    SpectrumPoint operator[](int32_t i) const { return {X(i), Y(i), Z(i)}; }
    float X(int32_t i) const { return Xs ? Xs[i].X : 0.0f; }
    float Y(int32_t i) const { return Ys[static_cast<size_t>(i) * static_cast<size_t>(Stride)]; }
    float Z(int32_t i) const { return Zs[static_cast<size_t>(i) * static_cast<size_t>(Stride)]; }
    // The channel an x axis shows: Z with cm-1 (wavenumber), Y with nm.
    const float* Shown(bool wavenumber) const { return wavenumber ? Zs : Ys; }
    float Shown(int32_t i, bool wavenumber) const { return wavenumber ? Z(i) : Y(i); }
    // Whether the row's values are the points themselves (row 0 where PrimaryIsPoints).
    bool ArePoints() const { return Stride == 3; }
};

// Row `row` (DisplayTable::kPrimaryRow or kSecondaryRow) of the record's display rows: its points
// themselves where they are row 0.
inline DisplayRowView DisplayRow(const SpectrumRecord& r, int row) {
    const DisplayTable& t = r.DisplayData;
    const SpectrumPoint* points = row == DisplayTable::kPrimaryRow ? r.Points.data() : nullptr;
    if (row == DisplayTable::kPrimaryRow && t.PrimaryIsPoints) return DisplayRowView(points);
    return {points, t.Ys(row), t.Zs(row), 1};
}
// The number of points of the record's display rows that can be read: their Count, bounded by the
// points (points changed since the rows were made may be fewer; row 0 takes its x from them); 0
// where the table holds no values.
inline int32_t DisplayRowPoints(const SpectrumRecord& r) {
    const int32_t n = r.DisplayData.Planes.empty() ? 0 : r.DisplayData.Count;
    const auto held = static_cast<int32_t>(r.Points.size());
    return held < n ? held : n;
}

// Both display rows of a record as they are read: At(point, row), wherever each lies.
struct DisplayRowsView {
    DisplayRowView Rows[2] = {};
    int32_t Count = 0;
    SpectrumPoint At(int32_t point, int row) const { return Rows[row][point]; }
};
inline DisplayRowsView DisplayRowsOf(const SpectrumRecord& r) {
    return {{DisplayRow(r, DisplayTable::kPrimaryRow), DisplayRow(r, DisplayTable::kSecondaryRow)},
            DisplayRowPoints(r)};
}

// A copy of every field of `r` but its points and display rows, which the copy leaves empty; `r`
// itself is left as it was. The way to back up or stage a slot without copying its arrays.
inline SpectrumRecord FieldsWithoutArrays(SpectrumRecord& r) {
    PointArray points = std::move(r.Points);
    DisplayTable rows = std::move(r.DisplayData);
    SpectrumRecord fields = r;
    fields.DisplayData.Count = 0;
    fields.DisplayData.PrimaryIsPoints = false;
    r.Points = std::move(points);
    r.DisplayData = std::move(rows);
    return fields;
}

}  // namespace lq
