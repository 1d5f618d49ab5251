#pragma once
// Byte images of Shimadzu files for the reader tests: each builder puts the fields a reader looks
// at where the file layout has them, with values the tests check against.

#include <QString>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "byte_image.h"
#include "core/spectrum.h"
#include "formats/instruments/shimadzu_readers.h"

namespace lqtest {

// UV-2200 file: signature, length field, data block at D = 128, comment at 40.
inline constexpr int kD = 128;

inline ByteImage Uv2200(const std::vector<float>& values, int32_t first100, int32_t last100,
                        const QByteArray& c) {
    ByteImage img;
    img.PutBytes(0, {0xAB, 0xAD, 0xC0, 0xDE});
    img.PutI32(8, kD, BE).PutI32(24, 40, BE).PutI32(32, 40 + static_cast<int32_t>(c.size()), BE);
    img.PutRaw(40, c);
    img.PutI32(kD, static_cast<int32_t>(values.size() * 4), BE);
    img.PutI32(kD + 8, first100, BE).PutI32(kD + 12, last100, BE);
    img.Resize(kD + 80);
    for (size_t i = 0; i < values.size(); ++i) img.PutF32(kD + 80 + 4 * static_cast<qsizetype>(i), values[i], BE);
    img.PutI32(4, static_cast<int32_t>(img.Size()), BE);
    return img;
}
inline ByteImage Uv2200(const std::vector<float>& values, int32_t first100, int32_t last100,
                        const QString& comment = QStringLiteral("サンプル A")) {
    return Uv2200(values, first100, last100, lq::cp932::Encode(comment));
}

inline std::vector<float> Ramp(int n, float from, float step) {
    std::vector<float> v(n);
    for (int i = 0; i < n; ++i) v[i] = from + step * i;
    return v;
}

// UV-2400 file with the given ordinate kind and values, 200 -> 300 nm.
inline ByteImage Uv2400(int ordinateKind, const std::vector<float>& values, float first = 200, float last = 300) {
    ByteImage img;
    img.PutBytes(0, {0x01, 0x00}).PutU8(2, ordinateKind).PutU8(4, 2).PutU8(6, 5);
    img.PutF32(10, first).PutF32(14, last);
    img.PutSjis(39, QStringLiteral("  試料 No.1  "));
    img.PutAscii(100, "03/12").PutAscii(109, "13:45:10");
    img.PutI16(118, static_cast<int16_t>(values.size()));
    img.Resize(120);
    for (size_t i = 0; i < values.size(); ++i) img.PutF32(120 + 4 * static_cast<qsizetype>(i), values[i]);
    return img;
}

// The two fluorescence layouts: first bytes, model name, where date, time, count and data lie.
struct RfModel {
    const char* name;
    int b0;
    int b1;
    const char* modelName;
    qsizetype date, time, count, values;
    std::function<int16_t(const QString&, lq::SpectrumRecord&)> read;
};

inline const RfModel kRF5300{"RF-5300", 0x00, 0xE0, "RF-530", 215, 224, 233, 235, lq::ReadDataRF5300};
inline const RfModel kRF551{"RF-551", 0x01, 0xF0, "RF-551", 191, 205, 209, 211, lq::ReadDataRF551};

// An emission scan from 300 nm in steps of 0.5 nm, excited at 350 nm; the excitation fields say
// 250 nm from 600 nm, so a test sees which pair the reader took.
inline ByteImage RfImage(const RfModel& m, const std::vector<float>& values, float step = 0.5f, const char* kind = "EM") {
    ByteImage img;
    img.PutU8(0, m.b0).PutU8(1, m.b1).PutAscii(2, m.modelName);
    img.PutAscii(29, kind);
    img.PutAscii(40, "FAST").PutF32(51, 5.0f).PutF32(55, 3.0f).PutF32(59, step);
    img.PutF32(63, 350.0f).PutF32(67, 250.0f).PutF32(75, 600.0f).PutF32(79, 300.0f);
    img.PutAscii(95, "HIGH").PutAscii(130, "2S");
    img.PutSjis(154, QStringLiteral("ローダミン 6G"));
    img.PutU8(154 + 20, 0);
    img.PutAscii(m.date, "03/12").PutAscii(m.time, "09:30:00");
    img.PutI16(m.count, static_cast<int16_t>(values.size()));
    img.Resize(m.values);
    for (size_t i = 0; i < values.size(); ++i) img.PutF32(m.values + 4 * static_cast<qsizetype>(i), values[i]);
    return img;
}

// Fixed-point scale of Shimadzu IR ordinates.
inline constexpr double kScale = 16777220.0;

// A Shimadzu IR file: raw fixed-point ordinates from 512, the title right after them.
inline ByteImage IrImage(const std::vector<int32_t>& raw, double firstX, double step, const char* xUnit,
                         const char* yUnit, const QByteArray& t) {
    ByteImage img;
    img.PutAscii(0, "WU");
    img.PutF64(6, firstX).PutF64(22, step);
    img.PutAscii(250, xUnit).PutAscii(270, yUnit);
    const int32_t dataEnd = 512 + 4 * static_cast<int32_t>(raw.size());
    img.PutI32(322, dataEnd).PutI32(330, dataEnd + static_cast<int32_t>(t.size()));
    img.Resize(512);
    for (size_t i = 0; i < raw.size(); ++i) img.PutI32(512 + 4 * static_cast<qsizetype>(i), raw[i]);
    img.PutRaw(dataEnd, t);
    return img;
}
inline ByteImage IrImage(const std::vector<int32_t>& raw, double firstX, double step,
                         const char* xUnit = "cm", const char* yUnit = "%T",
                         const QString& title = QStringLiteral("ポリスチレン film")) {
    return IrImage(raw, firstX, step, xUnit, yUnit, lq::cp932::Encode(title));
}

inline int32_t RawOf(double y) { return static_cast<int32_t>(std::lround(y * kScale)); }

}  // namespace lqtest
