// How long the main plot takes to repaint with 40 shown spectra in an 800 x 600 plot: axes,
// traces, cursors, read-outs and comment boxes, at 10,000, 100,000 and 1,000,000 points a spectrum.
// Every trace spans the whole view, so every point is walked. The spectra are absorption bands with
// a little noise (0.5 % of the y range); the noisy case adds a swing of 20 % of the range from each
// point to the next, so that every pixel column of every trace is a tall bar of ink. The trace
// reduction alone (every shown slot reduced to its pixel columns, nothing drawn) is timed apart.
// The repaint with every axis title as long as a stored file may make it (kMaxStoredTextLength)
// is timed beside the repaint with the default titles, at 10,000 points a spectrum.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <cmath>

#include "base/text/stored_text.h"
#include "bench_app.h"
#include "core/font_services.h"
#include "core/settings_state.h"
#include "core/state.h"
#include "platform/forms/picture_box.h"
#include "view/display_rows.h"
#include "view/main_window.h"
#include "view/plot_frame.h"
#include "view/plot_traces.h"

namespace {

constexpr int kShownSlots = 40;

void FillSlots(int n, float noise) {
    lq::SpectrumRecord& first = lq::SpectrumSlots[0];
    first.Points.resize(n);
    for (int i = 0; i < n; ++i) {
        const float x = 200.0f + 500.0f * static_cast<float>(i) / static_cast<float>(n - 1);
        const float band = (x - 450.0f) / 40.0f;
        const float y = 0.1f + 0.6f * std::exp(-band * band) + 0.2f * std::sin(x * 0.02f) +
                        noise * std::sin(static_cast<float>(i) * 1.7f);
        first.Points[i] = {x, y, y};
    }
    first.PointCount = n;
    first.Loaded = 1;
    first.Shown = 1;
    first.Magnification = 1;
    first.RefFactor = 1;
    first.DataKind = lq::kKindAbsorption;
    first.RangeLow = 200;
    first.RangeHigh = 700;
    lq::ComputeDisplayData(0);
    for (int s = 1; s < kShownSlots; ++s) {
        const int32_t color = lq::SpectrumSlots[s].Color;
        lq::SpectrumSlots[s] = first;
        lq::SpectrumSlots[s].Color = color;
        lq::SpectrumSlots[s].DisplayOffset = 0.01f * static_cast<float>(s);
    }
}

// Every axis title as `length` characters of markup (0: the default titles).
void SetTitles(qsizetype length) {
    if (length == 0) return;
    const QString title = QStringLiteral("\\< ") + QString(length - 3, QLatin1Char('W'));
    for (QString* t : {&lq::XLabelL, &lq::XLabelN, &lq::XLabelM, &lq::YLabelA, &lq::YLabelT, &lq::YLabelF,
                       &lq::YLabelLF})
        *t = title;
}

void RepaintPlot(benchmark::State& state, float noise, qsizetype titleLength = 0) {
    const int n = static_cast<int>(state.range(0));
    lq::InitProgramState();
    lq::InitDefaultSettings();
    SetTitles(titleLength);
    lq::MaxEditingSpectrum = kShownSlots - 1;
    lq::SpectrumKind = lq::kModeAbsorption;
    lq::SetYRangesForKind(lq::kModeAbsorption);
    lq::CurrentCursorColor = lq::CursorColor1;
    lq::Cursor1X = 450;
    lq::Cursor2X = 550;
    FillSlots(n, noise);

    lqbench::TimePlotRepaints(state);
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(n) * kShownSlots);

    lq::UnloadMainForm();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (int s = 0; s < kShownSlots; ++s) lq::SpectrumSlots[s] = lq::SpectrumRecord{};
}

void BM_ReduceTraces(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    lq::InitProgramState();
    lq::InitDefaultSettings();
    lq::SpectrumKind = lq::kModeAbsorption;
    lq::SetYRangesForKind(lq::kModeAbsorption);
    FillSlots(n, 0.005f);
    const lq::PlotPixelFrame frame = lq::ScreenPlotFrame(0, 0, 800, 600);
    lq::PointBuffer points;
    for (auto _ : state) {
        for (int16_t s = 0; s < kShownSlots; ++s) {
            points.clear();
            lq::ReduceScreenTrace(points, 0, n - 1, lq::XAxisLeftNm, lq::XAxisRightNm, lq::YRangeMin,
                                  lq::YRangeMax, frame, s);
            benchmark::DoNotOptimize(points.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(n) * kShownSlots);
    for (int s = 0; s < kShownSlots; ++s) lq::SpectrumSlots[s] = lq::SpectrumRecord{};
}

void BM_RepaintPlot(benchmark::State& state) {
    RepaintPlot(state, 0.005f);
}
void BM_RepaintPlotNoisy(benchmark::State& state) {
    RepaintPlot(state, 0.1f);
}
void BM_RepaintPlotTitlesAtBound(benchmark::State& state) {
    RepaintPlot(state, 0.005f, lq::kMaxStoredTextLength);
}

}  // namespace

BENCHMARK(BM_ReduceTraces)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RepaintPlot)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_RepaintPlotNoisy)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

BENCHMARK(BM_RepaintPlot)->Name("BM_RepaintPlotDefaultTitles")->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RepaintPlotTitlesAtBound)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    lq::InitProgramState();
    lq::InitPrintTables();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
