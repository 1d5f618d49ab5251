// How long the page editor's repaint takes offscreen, in a 1280 x 960 window, at every zoom of the
// zoom menu (50 % to 400 %), each as a full repaint and as an objects-only repaint that reuses the
// kept background, on five pages:
// - heavy: 40 shown spectra of 100,000 points and the stores full (200 texts, 200 arrows,
//   500 circles, 500 rectangles, 50 pictures);
// - light: 5 such spectra and 50 objects (at 100 % only);
// - trace: one spectrum of 100,000 points and no objects, drawn with the usual 0.3 mm line;
// - wide trace: the same with a 5 mm line;
// - wide pen: the trace page with one circle in the middle of the frame whose outline is 300 mm
//   wide, a pen that covers the page at every zoom.
// The window shows about as many pixels of the page at every zoom from 100 % on, so a repaint
// should cost about what it costs at 100 %.
//
// Arguments: zoom in percent, 1 for a full repaint or 0 for objects only, the page (0 light,
// 1 heavy, 2 trace, 3 wide trace, 4 wide pen), and the length of every axis title (0: the default titles). The
// light full repaint at zoom 1 is timed again with every axis title as long as a stored file may
// make it (kMaxStoredTextLength), beside the same repaint with the default titles.
//
// BM_PageViewScroll: a scroll by a page step over the heavy page at every zoom of the zoom menu,
// the part that comes into sight painted (BM_PageViewScroll below); at 400 % it should fit in a
// frame (16 ms).

#include <benchmark/benchmark.h>

#include <QScrollBar>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <utility>

#include "base/text/stored_text.h"
#include "bench_app.h"
#include "editor/editor_commands.h"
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

enum Page { kLight = 0, kHeavy = 1, kTrace = 2, kWideTrace = 3, kWidePen = 4 };

void FillSlots(int shown, int16_t lineWidth = 3) {
    for (int s = 0; s < lq::kSlotCount; ++s) lq::SpectrumSlots[s] = lq::SpectrumRecord{};
    for (int s = 0; s < shown; ++s) {
        lq::SpectrumSlots[s].Color = (s * 0x1F3A57) & 0xFFFFFF;
        lqbench::PutBandSpectrum(s, kPoints, 250.0f + 10.0f * s);
        lq::SpectrumSlots[s].LineWidth = lineWidth;
    }
}

// The page's spectra, objects and settings, with every axis title `titleLength` long (0: the
// default titles).
void PutPage(Page page, qsizetype titleLength) {
    lqbench::StartApp();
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
    switch (page) {
        case kHeavy:
            FillSlots(40);
            lqbench::PutPageObjects(200, 200, 500, 500, 50);
            break;
        case kLight:
            FillSlots(5);
            lqbench::PutPageObjects(10, 10, 10, 10, 10);
            break;
        case kTrace:
        case kWideTrace:
        case kWidePen:
            FillSlots(1, page == kWideTrace ? 50 : 3);
            lqbench::PutPageObjects(0, 0, page == kWidePen ? 1 : 0, 0, 0);
            if (page == kWidePen) {
                lq::CircleObjects[0] = lq::ShapeRecord{};
                lq::CircleObjects[0].CenterX = lq::CircleObjects[0].CenterY = 0.5f;
                lq::CircleObjects[0].HalfWidth = lq::CircleObjects[0].HalfHeight = 0.2f;
                lq::CircleObjects[0].NoFill = 1;
                lq::CircleObjects[0].LineColor = 0x2040C0;
                lq::CircleObjects[0].LineWidth = 3000;
            }
            break;
    }
}

void BM_PageViewRepaint(benchmark::State& state) {
    const float zoom = float(state.range(0)) / 100;
    const bool full = state.range(1) != 0;
    PutPage(Page(state.range(2)), state.range(3));
    lq::Form8 form;
    lqbench::LayOutPageEditor(form, zoom);
    for (auto _ : state) {
        form.View.ObjectsOnlyRepaint = full ? 0 : 1;
        form.Picture1_Paint();
        benchmark::ClobberMemory();
    }
    lqbench::ClearPage();
    FillSlots(0);
}

// A scroll over the heavy page at `zoom`: the page repainted with the view at the top left and the
// bars at a place of the page (not timed), then one scroll of the vertical bar by a page step, or
// of the horizontal one where the page does not move up and down, and the window's paint event
// for the part that has come into sight (timed). The places go round the page, a new one each
// iteration. Before any timing, the window after a scroll is checked pixel for pixel against the
// same place painted at once.
void BM_PageViewScroll(benchmark::State& state) {
    const float zoom = float(state.range(0)) / 100;
    PutPage(kHeavy, 0);
    lq::ConnectEditorCommands(lq::MainForm());  // the scroll bars move the page
    lq::Form8 form;
    lqbench::LayOutPageEditor(form, zoom);
    lq::PictureBox& box = *form.Picture1;
    QScrollBar* bar = form.FlatScrollBar_V->isEnabled() ? form.FlatScrollBar_V : form.FlatScrollBar_H;
    const int places = 7;
    const auto scroll = [&](int place) {
        const int room = std::max(0, bar->maximum() - bar->pageStep());
        bar->setValue(room * (place % places) / places);
        form.View.ObjectsOnlyRepaint = 0;
        form.Picture1_Paint();
        const auto start = std::chrono::steady_clock::now();
        bar->setValue(bar->value() + bar->pageStep());
        const QImage seen = box.grab(box.VisiblePart()).toImage();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        return std::make_pair(seconds, seen);
    };
    // The check: the same place painted at once, in a window of its own.
    {
        const QImage scrolled = scroll(3).second;
        const float x = lq::PageScrollX, y = lq::PageScrollY;
        lq::Form8 other;
        lq::PageScrollX = x, lq::PageScrollY = y;
        lqbench::LayOutPageEditor(other, zoom);
        if (scrolled != other.Picture1->grab(other.Picture1->VisiblePart()).toImage())
            state.SkipWithError("the window after the scroll is not the page painted at once");
    }
    int place = 0;
    for (auto _ : state) state.SetIterationTime(scroll(place++).first);
    lqbench::ClearPage();
    FillSlots(0);
}

void EveryZoom(benchmark::internal::Benchmark* b) {
    for (const Page page : {kHeavy, kTrace, kWideTrace, kWidePen})
        for (const int64_t full : {1, 0})
            for (const float zoom : lq::kZoomEntryValues) b->Args({std::lround(zoom * 100), full, page, 0});
    b->Args({100, 1, kLight, 0});
    b->Args({100, 0, kLight, 0});
    b->Args({100, 1, kLight, lq::kMaxStoredTextLength});
}

}  // namespace

BENCHMARK(BM_PageViewRepaint)
    ->ArgNames({"zoom", "full", "page", "title"})
    ->Apply(EveryZoom)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

BENCHMARK(BM_PageViewScroll)
    ->ArgName("zoom")
    ->Apply([](benchmark::internal::Benchmark* b) {
        for (const float zoom : lq::kZoomEntryValues) b->Arg(std::lround(zoom * 100));
    })
    ->Iterations(21)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

BENCHMARK_MAIN();
