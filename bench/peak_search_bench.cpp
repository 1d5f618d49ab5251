// How long the peak list takes to search a noisy spectrum between cursors at its ends: the extreme
// search alone, and the peak list window's whole search with its list filled. The spectrum has a
// band every 500 points (so a million points give about 2000 peaks, the list's bound) under noise
// of 0.004 peak to peak, just inside the default noise setting of 0.005.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTreeWidget>
#include <cmath>
#include <cstdint>
#include <vector>

#include "../tests/view/spectrum_fixture.h"
#include "core/font_services.h"
#include "core/settings_state.h"
#include "core/state.h"
#include "dialogs/peak_list_window.h"
#include "dialogs/peak_search.h"
#include "dialogs/state.h"
#include "view/display_rows.h"

namespace {

void FillSlot(int n) {
    std::vector<float> xs(static_cast<size_t>(n)), ys(static_cast<size_t>(n));
    uint32_t seed = 12345;
    for (int i = 0; i < n; ++i) {
        seed = seed * 1664525u + 1013904223u;
        const float noise = 0.004f * (static_cast<float>(seed >> 8) / 16777216.0f - 0.5f);
        xs[static_cast<size_t>(i)] = 200.0f + 500.0f * static_cast<float>(i) / static_cast<float>(n - 1);
        ys[static_cast<size_t>(i)] =
            0.5f + 0.3f * std::sin(6.2831853f * static_cast<float>(i) / 500.0f) + noise;
    }
    lqtest::PutSpectrum(0, xs, ys);
    lq::InitDefaultSettings();
    lq::SpectrumKind = lq::kModeAbsorption;
    lq::XAxisMode = 0;
    lq::YAxisMode = 0;
    lq::Cursor1X = 200;
    lq::Cursor2X = 701;
    lq::PeakSpectrumIndex = 0;
}

void BM_SearchExtremes(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    FillSlot(n);
    const lq::SpectrumRecord& r = lq::SpectrumSlots[0];
    int32_t found = 0;
    for (auto _ : state) {
        int32_t start = 0, end = 0;
        lq::PeakSearchRange(lq::DisplayRow(r, lq::DisplayTable::kPrimaryRow), n, lq::Cursor1X, lq::Cursor2X,
                            start, end);
        found =
            lq::SearchExtremes(lq::DisplayRow(r, lq::DisplayTable::kPrimaryRow), start, end,
                               lq::ThresholdLevel, lq::NoiseLevel, lq::ExtremeKind::Peaks, lq::PeakIndexList);
        benchmark::DoNotOptimize(found);
    }
    state.counters["peaks"] = found;
    state.SetItemsProcessed(state.iterations() * n);
}

void BM_FindPeaksWithList(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    FillSlot(n);
    lq::Form10 form;
    for (auto _ : state) {
        form.FindPeaks(0);
        benchmark::DoNotOptimize(form.ListView1->topLevelItemCount());
    }
    state.counters["rows"] = form.ListView1->topLevelItemCount();
    state.SetItemsProcessed(state.iterations() * n);
}

}  // namespace

BENCHMARK(BM_SearchExtremes)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FindPeaksWithList)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    lq::InitProgramState();
    lq::InitPrintTables();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
