// How long the writers take: one slot of 1,000,000 points as ASCII and as JCAMP-DX, and 25 slots of
// 100,000 points on a grid of 100,000 points as one ASCII table.

#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <cmath>

#include "bench_app.h"
#include "core/state.h"
#include "formats/text_tables/ascii_writers.h"
#include "formats/jcamp/jcamp_writer.h"
#include "formats/reading/state.h"

namespace {

// Slot `slot` holds n points from 200 nm over 900 nm, a smooth absorbance with some noise.
void Fill(int16_t slot, int32_t n, float phase) {
    // Points is appended to, so the record must be reset first; without it, a second Fill of the
    // same slot would hold its old points as well.
    lq::SpectrumRecord& r = lq::SpectrumSlots[slot];
    r = lq::SpectrumRecord{};
    r.PointCount = n;
    r.DataKind = lq::kKindAbsorption;
    r.Loaded = 1;
    r.DisplayData.Reset(n);
    for (int32_t i = 0; i < n; ++i) {
        // x runs from 200 up to, but not including, 1100. With n = 1,000,000 the last point is 200
        // + 900·999999/1000000 ≈ 1099.9991.
        const float x = 200.0f + 900.0f * static_cast<float>(i) / static_cast<float>(n);
        // A slow sine shifted by `phase`, plus a step of 0.001·(i mod 7) that repeats every 7
        // points.
        const float y = std::sin(static_cast<float>(i) * 1e-4f + phase) + 0.001f * static_cast<float>(i % 7);
        r.Points.push_back({x, y, y});
        r.DisplayData.Ys(lq::DisplayTable::kPrimaryRow)[i] = y;
        r.DisplayData.Zs(lq::DisplayTable::kPrimaryRow)[i] = y;
    }
}

void BM_WriteDataAscii(benchmark::State& state) {
    lqbench::StartApp();
    QTemporaryDir dir;
    Fill(0, 1000000, 0);
    // The Arg(0) and Arg(1) registrations run each writer once per value of FileXUnit.
    lq::FileXUnit = static_cast<int16_t>(state.range(0));
    const QString path = dir.filePath(QStringLiteral("one.csv"));
    // Each iteration writes over the same file; a nonzero result marks the run as failed.
    for (auto _ : state)
        if (lq::WriteDataAscii(path, 0) != 0) state.SkipWithError("write failed");
    // Counting one item per point makes the report show points written per second.
    state.SetItemsProcessed(state.iterations() * 1000000);
}
BENCHMARK(BM_WriteDataAscii)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_WriteDataDX(benchmark::State& state) {
    lqbench::StartApp();
    QTemporaryDir dir;
    Fill(0, 1000000, 0);
    lq::FileXUnit = static_cast<int16_t>(state.range(0));
    const QString path = dir.filePath(QStringLiteral("one.jdx"));
    for (auto _ : state)
        if (lq::WriteDataDX(path, 0) != 0) state.SkipWithError("write failed");
    state.SetItemsProcessed(state.iterations() * 1000000);
}
BENCHMARK(BM_WriteDataDX)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_WriteDataAsciiBatch(benchmark::State& state) {
    lqbench::StartApp();
    QTemporaryDir dir;
    lq::MaxEditingSpectrum = 24;
    lq::BatchSelection.fill(0);
    for (int16_t j = 0; j < 25; ++j) {
        // A phase of 0.1·j gives each of the 25 slots its own curve.
        Fill(j, 100000, 0.1f * j);
        lq::BatchSelection[j] = 1;
    }
    lq::BatchSaveStart = 200;
    lq::BatchSaveEnd = 1100;
    // (1100 − 200) / 0.009 = 100,000 grid steps.
    lq::BatchSaveStep = 0.009f;  // 100,000 grid points
    lq::FileXUnit = 0;
    const QString path = dir.filePath(QStringLiteral("batch.csv"));
    for (auto _ : state)
        if (lq::WriteDataAsciiBatch(path) != 0) state.SkipWithError("write failed");
    // 25 slots × 100,000 points = 2,500,000 items per iteration.
    state.SetItemsProcessed(state.iterations() * 25 * 100000);
}
BENCHMARK(BM_WriteDataAsciiBatch)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
