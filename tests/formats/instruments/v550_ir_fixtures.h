#pragma once
// Fixtures of the V-550, Varian IR, SPA and MDW readers, built byte by byte.

#include <algorithm>
#include <vector>

#include "byte_image.h"

namespace lqtest {

// V-550 record file: signature, data offset A at 68 (big-endian), title at 226, then pairs of
// big-endian doubles from A.
inline ByteImage V550(int n, double firstX, double stepX, int32_t a = 1024) {
    ByteImage img(a);
    img.PutBytes(0, {0x23, 0x21}).PutAscii(2, "CAPTAIN-7 CLASS RECORD 1.0").PutI32(68, a, BE);
    img.PutSjis(226, QStringLiteral("  試料 V550  "));
    for (int i = 0; i < n; ++i) img.PutF64(a + 16 * i, firstX + stepX * i, BE).PutF64(a + 16 * i + 8, 0.01 * i, BE);
    return img;
}

// Varian IR, the SPC layout of version byte 0x4B: flags 0 (one sub-file, an even x grid), the
// experiment byte 4, the ordinate exponent (0x80: float32 ordinates, else int32 fixed-point), point
// count, first and last x, one sub-file, the x unit (1 cm-1), and after the 512-byte header and the
// 32-byte sub-file header the ordinates from 544: 0.5 + i as floats, 65536 (i + 1) as integers.
inline ByteImage Varian(int32_t n, double first, double last, int exponent = 0x80, int xUnit = 1) {
    ByteImage img(544);
    img.PutBytes(0, {0x00, 0x4B, 4, exponent}).PutI32(4, n).PutF64(8, first).PutF64(16, last);
    img.PutI32(24, 1).PutU8(28, xUnit);
    for (int i = 0; i < n; ++i) {
        if (exponent == 0x80)
            img.PutF32(544 + 4 * i, 0.5f + i);
        else
            img.PutI32(544 + 4 * i, 65536 * (i + 1));
    }
    return img;
}

// SPA: header text, key directory at 288 (key, A, B), spectrum header at H (point count, x unit
// 1 = cm-1, first and last x), ordinates at D, title at T.
struct SpaKey {
    int16_t key;
    int32_t a, b;
};
inline ByteImage Spa(std::vector<SpaKey> keys, int32_t n, float first, float last, int32_t h = 600, int32_t d = 700,
              const char* head = "Spectral Data File") {
    ByteImage img(d);
    img.PutAscii(0, head);
    for (size_t k = 0; k < keys.size(); ++k)
        img.PutI16(288 + 16 * k, keys[k].key).PutI32(288 + 16 * k + 2, keys[k].a).PutI32(288 + 16 * k + 6, keys[k].b);
    img.PutI32(h + 4, n).PutU8(h + 8, 1).PutF32(h + 16, first).PutF32(h + 20, last);
    for (int i = 0; i < std::max(n, 0); ++i) img.PutF32(d + 4 * i, 1.0f + i);
    return img;
}

// MDW: title, resolution code at 130, the plot's wavenumber range at 134 and 138, transmittances
// from 448.
inline ByteImage Mdw(int16_t code, int n, float t = 50) {
    ByteImage img(448);
    img.PutAscii(0, "  MDW title\rrest").PutI16(130, code).PutF32(134, 400).PutF32(138, 4000);
    for (int i = 0; i < n; ++i) img.PutF32(448 + 4 * i, t);
    return img;
}

}  // namespace lqtest
