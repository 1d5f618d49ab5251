// How long the plot of a page takes to draw on an A4 bitmap at 300 dpi (the page's print and
// bitmap export size): both axes with grid and the traces of 10 shown spectra, at 10,000 and
// 1,000,000 points a spectrum, solid (PrintMode 0) and dashed (PrintMode 2).

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <cmath>

#include "core/font_services.h"
#include "core/settings_state.h"
#include "core/state.h"
#include "page/paint/page_axes.h"
#include "page/paint/page_traces.h"
#include "platform/drawing/painter_surface.h"
#include "synthetic_bands.h"
#include "view/display_rows.h"

namespace {

constexpr int kShownSlots = 10;
// 300 dots per inch over 25.4 mm per inch gives about 11.81 pixels per millimetre, the unit the
// axis and trace calls take.
constexpr double kUnitsPerMm = 300 / 25.4;

void FillSlots(int n) {
    for (int s = 0; s < kShownSlots; ++s) {
        // Slot s takes line style s % 10, so the 10 slots get the styles 0 to 9 and each one is
        // drawn.
        lq::SpectrumSlots[s].LineStyle = static_cast<int16_t>(s % 10);
        // The third argument grows by 30 a slot, from 300 for slot 0 to 570 for slot 9.
        lqbench::PutBandSpectrum(s, n, 300.0f + 30.0f * s);
    }
}

void DrawPagePlot(benchmark::State& state, int16_t printMode) {
    const int n = static_cast<int>(state.range(0));
    lq::InitProgramState();
    lq::InitDefaultSettings();
    lq::MaxEditingSpectrum = kShownSlots - 1;
    lq::SpectrumKind = lq::kModeAbsorption;
    lq::SetYRangesForKind(lq::kModeAbsorption);
    lq::XAxisLeftNm = 200;
    lq::XAxisRightNm = 700;
    lq::GridDisplayOn = 1;
    lq::PrintMode = printMode;
    FillSlots(n);

    // A4 at 300 dpi: 210 mm x 11.81 is about 2480 pixels and 297 mm x 11.81 is about 3508.
    QImage image(2480, 3508, QImage::Format_RGB32);
    lq::PlotPixelFrame f;
    f.Left = 354;
    f.Right = 2126;
    f.Width = f.Right - f.Left;
    f.Top = 319;
    f.Bottom = f.AxisY = f.YOrigin = 1736;
    // With y growing downward, the signed height is 319 - 1736 = -1417.
    f.SignedHeight = f.Top - f.YOrigin;
    const lq::ClipRect page{0, 3508, 0, 2480};
    const auto unit = static_cast<float>(kUnitsPerMm);
    for (auto _ : state) {
        // Each pass starts on a white page, so every pass does the same drawing.
        image.fill(Qt::white);
        lq::PainterSurface dc(image);
        lq::DrawXAxis(dc, 1, 200, 700, 2000, f, page, 0, 0, 300 / 72.0f, 2, 2, 2, unit);
        lq::DrawYAxes(dc, 1, lq::YRangeMin, lq::YRangeMax, f, page, lq::YLabelA, 0, 0, 300 / 72.0f, 2, 2, 2,
                      2, unit);
        lq::DrawTraceLayer(dc, 1, f, page, unit);
        // Ending the surface inside the timed pass counts the cost of finishing the painting.
        dc.End();
        benchmark::DoNotOptimize(image.constBits());
    }
    // Items are points drawn, e.g. 1,000,000 x 10 slots = 10 million per pass.
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(n) * kShownSlots);
    // Emptying the slots keeps these spectra out of the next benchmark.
    for (int s = 0; s < kShownSlots; ++s) lq::SpectrumSlots[s] = lq::SpectrumRecord{};
}

void BM_PagePlotSolid(benchmark::State& state) {
    DrawPagePlot(state, 0);
}
void BM_PagePlotDashed(benchmark::State& state) {
    DrawPagePlot(state, 2);
}

}  // namespace

BENCHMARK(BM_PagePlotSolid)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PagePlotDashed)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
    // The offscreen platform is used unless one is already set.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    lq::InitProgramState();
    lq::InitPrintTables();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
