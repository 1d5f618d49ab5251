#pragma once
// The readers' conversions of a whole table of points in one walk: wavenumbers into nm and
// transmittance into absorbance, each point exactly as the one-point forms of single_math.h
// give it. The points are three floats each (x, y, z side by side). Where the processor has
// 256-bit vectors (checked once at run time), four points go through each step; where it has
// 512-bit vectors, eight.

#include <cstddef>

namespace lq {

// What ConvertTablePoints does to each point.
struct TableConversion {
    bool wavenumbers = false;  // X, a wavenumber that must be above 0, becomes WavenumberToNm(X)
    bool transmittance =
        false;  // Y becomes AbsorbanceFromTransmittance(Y, fullScale, atZeroOrBelow), Z the new Y
    double fullScale = 1;
    float atZeroOrBelow = 10;
};

// Converts the n points of three floats from xyz on as `c` says. Returns false when a wavenumber
// is not above 0 (the points are then partly converted); else `finite` tells whether every X and Y
// is finite afterwards.
bool ConvertTablePoints(float* xyz, size_t n, const TableConversion& c, bool& finite);

// Sets the X of the n points of three floats from xyz on to the evenly spaced abscissae x = i * step
// + first (i = 0 .. n - 1, in doubles): as singles, or with `wavenumbers` as WavenumberToNm(x)
// where x is above 0 (and as singles elsewhere). Y and Z stay as they are.
void FillEvenAbscissae(float* xyz, size_t n, double first, double step, bool wavenumbers);

}  // namespace lq
