#pragma once
// The unit change of the ASCII and JCAMP-DX writers: with FileXUnit set, the abscissa is written in
// cm-1 (1e7 / x, x in nm) and a fluorescence intensity per wavenumber (x² × y × 1e-7); every
// other ordinate is written as it is.

#include <cstdint>

#include "core/spectrum.h"
#include "formats/reading/state.h"

namespace lq {

inline bool WritesWavenumber() {
    return FileXUnit != 0;
}

inline float WrittenAbscissa(float x) {
    return WritesWavenumber() ? static_cast<float>(1e7 / static_cast<double>(x)) : x;
}

inline float WrittenOrdinate(float x, float y, int16_t kind) {
    if (!WritesWavenumber() || kind != kKindFluorescence) return y;
    return static_cast<float>(static_cast<double>(x) * x * y * 1e-7);
}

}  // namespace lq
