#pragma once
// Rows of 32-bit pixels as a QImage of a 32-bit format holds them: filling a run of one row with
// one pixel value, as fast as memory takes the stores.

#include <QRgb>
#include <QtGlobal>
#include <algorithm>

namespace lq {

// Sets `count` 32-bit pixels from `at` on to `pixel`. A long row goes through the processor's string
// store, which writes whole cache lines without reading them first: some twice as fast as vector
// stores on a page-sized image, and no slower from some hundreds of pixels on.
inline void FillPixels(QRgb* at, qsizetype count, QRgb pixel) {
#if defined(__x86_64__)
    constexpr qsizetype kLong = 256;
    if (count >= kLong) {
        asm volatile("rep stosl" : "+D"(at), "+c"(count) : "a"(pixel) : "memory");
        return;
    }
#endif
    std::fill_n(at, count, pixel);
}

}  // namespace lq
