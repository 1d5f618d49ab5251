// How long the flat binary readers take on a file of 1,000,000 points: the ".SPA" reader
// (little-endian singles on a wavenumber grid) and the UV-2200 reader (big-endian singles on a
// falling nm grid). Each runs beside a plain loop that reads the same file, decodes the same
// values into the same points and reverses them into ascending x; the loop's points are checked
// against the reader's before anything is timed.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <vector>

#include "base/files/files.h"
#include "bench_ratio.h"
#include "core/state.h"
#include "formats/instruments/shimadzu_readers.h"
#include "formats/instruments/v550_ir_readers.h"
#include "synthetic_binaries.h"

namespace {

using lqbench::kPoints;
using lqbench::Save;
using lqbench::SpaFile;
using lqbench::Uv2200File;

struct Files {
    QTemporaryDir dir;
    QString spa = Save(dir.filePath("big.spa"), SpaFile());
    QString uv = Save(dir.filePath("big.uv"), Uv2200File());
};
Files& TheFiles() {
    static Files files;
    return files;
}

template <bool BigEndian>
float DecodeSingle(const char* p) {
    uint32_t u;
    std::memcpy(&u, p, 4);
    if (BigEndian) u = __builtin_bswap32(u);
    return std::bit_cast<float>(u);
}

// The plain loops: read the file, decode the values into points, reverse them when x falls.
lq::PointArray PlainSpa(const QString& path) {
    QByteArray b;
    lq::ReadWholeFile(path, b);
    const char* p = b.constData();
    lq::PointArray pts(kPoints);
    const double first = 4000.0, step = (400.0 - 4000.0) / (kPoints - 1);
    for (int i = 0; i < kPoints; ++i) {
        const float y = DecodeSingle<false>(p + 700 + 4 * i);
        const auto x = static_cast<float>(first + step * i);
        pts[i] = {static_cast<float>(1e7 / x), y, y};
    }
    if (pts.front().X > pts.back().X) std::reverse(pts.begin(), pts.end());
    return pts;
}

lq::PointArray PlainUv(const QString& path) {
    QByteArray b;
    lq::ReadWholeFile(path, b);
    const char* p = b.constData();
    lq::PointArray pts(kPoints);
    const float first = 900.0f;
    const auto step = static_cast<float>((900.0 - 200.0) / (kPoints - 1));
    for (int i = 0; i < kPoints; ++i) {
        const float y = DecodeSingle<true>(p + 180 + 4 * i);
        pts[i] = {static_cast<float>(first - static_cast<double>(step) * i), y, y};
    }
    if (pts.front().X > pts.back().X) std::reverse(pts.begin(), pts.end());
    return pts;
}

bool SamePoints(const lq::PointArray& a, const lq::PointArray& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(lq::SpectrumPoint)) == 0;
}

using Reader = int16_t (*)(const QString&, lq::SpectrumRecord&);
using Plain = lq::PointArray (*)(const QString&);

void Ours(benchmark::State& state, const QString& path, Reader read, Plain plain) {
    lq::InitProgramState();
    lq::SpectrumRecord r;
    if (read(path, r) != 0 || !SamePoints(r.Points, plain(path))) {
        state.SkipWithError("the reader and the plain loop disagree");
        return;
    }
    for (auto _ : state) {
        if (read(path, r) != 0) state.SkipWithError("read failed");
        benchmark::DoNotOptimize(r.Points.data());
    }
    state.SetItemsProcessed(state.iterations() * kPoints);
    state.SetBytesProcessed(state.iterations() * 4 * int64_t{kPoints});
}

void Reference(benchmark::State& state, const QString& path, Plain plain) {
    for (auto _ : state) benchmark::DoNotOptimize(plain(path).data());
    state.SetItemsProcessed(state.iterations() * kPoints);
    state.SetBytesProcessed(state.iterations() * 4 * int64_t{kPoints});
}

void BM_SpaRead(benchmark::State& s) {
    Ours(s, TheFiles().spa, lq::ReadDataSPA, PlainSpa);
}
void BM_SpaRead_Reference(benchmark::State& s) {
    Reference(s, TheFiles().spa, PlainSpa);
}
void BM_Uv2200Read(benchmark::State& s) {
    Ours(s, TheFiles().uv, lq::ReadDataUV2200, PlainUv);
}
void BM_Uv2200Read_Reference(benchmark::State& s) {
    Reference(s, TheFiles().uv, PlainUv);
}

}  // namespace

BENCHMARK(BM_SpaRead)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SpaRead_Reference)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Uv2200Read)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Uv2200Read_Reference)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    lqbench::RunWithRatios(&argc, argv);
    return 0;
}
