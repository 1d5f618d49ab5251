#pragma once
// Synthetic instrument files for the benchmarks of the binary readers: 1,000,000 points as a
// ".SPA" file (little-endian singles on a wavenumber grid) and as a UV-2200 file (big-endian
// singles on a falling nm grid).

#include <QByteArray>
#include <QFile>
#include <QString>
#include <array>
#include <cstdint>
#include <cstring>

namespace lqbench {

inline constexpr int kPoints = 1000000;

inline void PutBytes(QByteArray& b, qsizetype at, const void* p, int n, bool bigEndian) {
    const auto* s = static_cast<const char*>(p);
    for (int i = 0; i < n; ++i) b[at + i] = bigEndian ? s[n - 1 - i] : s[i];
}
template <typename T>
inline void Put(QByteArray& b, qsizetype at, T v, bool bigEndian) {
    PutBytes(b, at, &v, sizeof v, bigEndian);
}

inline float Ordinate(int i) {
    return 0.5f + 0.4f * static_cast<float>((int64_t{i} * 7919) % 1000) / 1000.0f;
}

inline QString Save(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) return {};
    return path;
}

// "Spectral Data File": key directory at 288, header (count, x unit cm-1, first and last
// wavenumber), values.
inline QByteArray SpaFile() {
    constexpr int header = 600, data = 700;
    QByteArray b(data + 4 * kPoints, '\0');
    std::memcpy(b.data(), "Spectral Data File", 18);
    Put<int16_t>(b, 288, 2, false);
    Put<int32_t>(b, 290, header, false);
    Put<int16_t>(b, 304, 3, false);
    Put<int32_t>(b, 306, data, false);
    Put<int32_t>(b, header + 4, kPoints, false);
    b[header + 8] = 1;
    Put<float>(b, header + 16, 4000.0f, false);
    Put<float>(b, header + 20, 400.0f, false);
    for (int i = 0; i < kPoints; ++i) Put<float>(b, data + 4 * qsizetype{i}, Ordinate(i), false);
    return b;
}

// UV-2200: signature, file length, data block at 100 with its byte count and x range x 100.
inline QByteArray Uv2200File() {
    constexpr int d = 100;
    QByteArray b(d + 80 + 4 * kPoints, '\0');
    for (int i = 0; i < 4; ++i) b[i] = static_cast<char>(std::array<uint8_t, 4>{0xAB, 0xAD, 0xC0, 0xDE}[i]);
    Put<int32_t>(b, 4, static_cast<int32_t>(b.size()), true);
    Put<int32_t>(b, 8, d, true);
    Put<int32_t>(b, 24, 40, true);
    Put<int32_t>(b, 32, 40, true);
    Put<int32_t>(b, d, 4 * kPoints, true);
    Put<int32_t>(b, d + 8, 90000, true);
    Put<int32_t>(b, d + 12, 20000, true);
    for (int i = 0; i < kPoints; ++i) Put<float>(b, d + 80 + 4 * qsizetype{i}, Ordinate(i), true);
    return b;
}

}  // namespace lqbench
