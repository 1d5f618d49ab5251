// How long the page editor's repaint takes offscreen, in a 1280 x 960 window: at zoom 1 and 4,
// with 40 shown spectra of 100,000 points and the stores full (200 texts, 200 arrows, 500
// circles, 500 rectangles, 50 pictures), and with 5 such spectra and 50 objects; each as a full
// repaint and as an objects-only repaint that reuses the kept background.
//
// Arguments: zoom in percent, 1 for a full repaint or 0 for objects only, 1 for the full load or
// 0 for the light one. The light full repaint at zoom 1 is timed again with every axis title as
// long as a stored file may make it (kMaxStoredTextLength), beside the same repaint with the
// default titles.

#include <benchmark/benchmark.h>

#include <cmath>

#include "base/text/stored_text.h"
#include "bench_app.h"
#include "page/model/draw_order_repair.h"
#include "page/model/page_start.h"
#include "page/model/state.h"
#include "page/window/page_editor_window.h"
#include "platform/forms/modal.h"
#include "platform/forms/picture_box.h"
#include "synthetic_bands.h"
#include "synthetic_page.h"
#include "view/display_rows.h"

namespace {

constexpr int kPoints = 100000;

void FillSlots(int shown) {
    for (int s = 0; s < lq::kSlotCount; ++s) lq::SpectrumSlots[s] = lq::SpectrumRecord{};
    for (int s = 0; s < shown; ++s) {
        lq::SpectrumSlots[s].Color = (s * 0x1F3A57) & 0xFFFFFF;
        lqbench::PutBandSpectrum(s, kPoints, 250.0f + 10.0f * s);
    }
}

void BM_PageViewRepaint(benchmark::State& state) {
    lqbench::StartApp();
    const float zoom = float(state.range(0)) / 100;
    const bool full = state.range(1) != 0;
    const bool heavy = state.range(2) != 0;
    const qsizetype titleLength = state.range(3);
    lq::InitDefaultSettings();
    if (titleLength > 0) {
        const QString title = QStringLiteral("\\< ") + QString(titleLength - 3, QLatin1Char('W'));
        for (QString* t : {&lq::XLabelL, &lq::XLabelN, &lq::XLabelM, &lq::YLabelA, &lq::YLabelT, &lq::YLabelF,
                           &lq::YLabelLF})
            *t = title;
    }
    lq::MaxEditingSpectrum = 39;
    lq::SpectrumKind = lq::kModeAbsorption;
    lq::SetYRangesForKind(lq::kModeAbsorption);
    lq::XAxisLeftNm = 200;
    lq::XAxisRightNm = 700;
    lq::GridDisplayOn = 1;
    FillSlots(heavy ? 40 : 5);
    if (heavy)
        lqbench::PutPageObjects(200, 200, 500, 500, 50);
    else
        lqbench::PutPageObjects(10, 10, 10, 10, 10);

    lq::Form8 form;
    lqbench::LayOutPageEditor(form, zoom);
    for (auto _ : state) {
        form.View.ObjectsOnlyRepaint = full ? 0 : 1;
        form.Picture1_Paint();
        benchmark::DoNotOptimize(form.Picture1->Image().constBits());
    }
    lqbench::ClearPage();
    FillSlots(0);
}

}  // namespace

BENCHMARK(BM_PageViewRepaint)
    ->ArgNames({"zoom", "full", "heavy", "title"})
    ->Args({100, 1, 1, 0})
    ->Args({100, 0, 1, 0})
    ->Args({400, 1, 1, 0})
    ->Args({400, 0, 1, 0})
    ->Args({100, 1, 0, 0})
    ->Args({100, 0, 0, 0})
    ->Args({100, 1, 0, lq::kMaxStoredTextLength})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

BENCHMARK_MAIN();
