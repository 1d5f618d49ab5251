// How long the page editor's repaint takes offscreen, in a 1280 x 960 window: at zoom 1 and 4,
// with 40 shown spectra of 100,000 points and the stores full (200 texts, 200 arrows, 500
// circles, 500 rectangles, 50 pictures), and with 5 such spectra and 50 objects; each as a full
// repaint and as an objects-only repaint that reuses the kept background.
//
// Arguments: zoom in percent, 1 for a full repaint or 0 for objects only, 1 for the full load or
// 0 for the light one.

#include <benchmark/benchmark.h>

#include <cmath>

#include "band_spectra.h"
#include "bench_app.h"
#include "page/draw_order_repair.h"
#include "page/page_editor_window.h"
#include "page/page_start.h"
#include "page/state.h"
#include "platform/modal.h"
#include "platform/picture_box.h"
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

// The stores with the given counts, spread over the frame, in the default painting order.
void FillStores(int texts, int arrows, int circles, int rectangles, int pictures) {
    const auto at = [](int i, int n) { return 0.05f + 0.9f * float(i) / float(std::max(1, n)); };
    lq::TextCount = texts;
    for (int i = 0; i <= texts; ++i) {
        lq::TextRecord& t = lq::TextObjects[i];
        t = lq::TextRecord{};
        t.X = at(i, texts), t.Y = at((i * 7) % std::max(1, texts), texts), t.Width = 0.1f, t.Height = 0.03f;
        t.Angle = float(i % 4) * 30;
    }
    lq::ArrowCount = arrows;
    for (int i = 0; i < arrows; ++i) {
        lq::ArrowRecord& a = lq::ArrowObjects[i];
        a = lq::ArrowRecord{};
        a.X1 = at(i, arrows), a.Y1 = 0.2f, a.X2 = at(i, arrows) + 0.05f, a.Y2 = 0.6f, a.LineWidth = 5;
    }
    lq::CircleCount = circles;
    for (int i = 0; i < circles; ++i)
        lq::CircleObjects[i] = {at(i, circles),
                                at((i * 13) % circles, circles),
                                0.03f,
                                0.02f,
                                float(i % 90) - 45,
                                0xFF,
                                0,
                                1,
                                0xFFFFFF,
                                3,
                                0};
    lq::RectangleCount = rectangles;
    for (int i = 0; i < rectangles; ++i)
        lq::RectangleObjects[i] = {at(i, rectangles),
                                   at((i * 17) % rectangles, rectangles),
                                   0.04f,
                                   0.02f,
                                   float(i % 90) - 45,
                                   0xFF00,
                                   0,
                                   1,
                                   0xFFFFFF,
                                   3,
                                   0};
    for (int slot = 1; slot <= lq::kMaxImageSlot; ++slot) {
        lq::ImageObjects[slot] = lq::ImageRecord{};
        if (slot <= pictures) {
            lq::ImageObjects[slot].State = 1;
            lq::ImageObjects[slot].X = at(slot, pictures);
            lq::ImageObjects[slot].Y = 0.5f;
        }
    }
    lq::WorkspacePictureCount = pictures;
    lq::InitPageStartValues();
    for (int slot = 1; slot <= pictures; ++slot) lq::ImageObjects[slot].State = 1;
}

void BM_PageViewRepaint(benchmark::State& state) {
    lqbench::StartApp();
    const float zoom = float(state.range(0)) / 100;
    const bool full = state.range(1) != 0;
    const bool heavy = state.range(2) != 0;
    lq::InitDefaultSettings();
    lq::MaxEditingSpectrum = 39;
    lq::SpectrumKind = lq::kModeAbsorption;
    lq::SetYRangesForKind(lq::kModeAbsorption);
    lq::XAxisLeftNm = 200;
    lq::XAxisRightNm = 700;
    lq::GridDisplayOn = 1;
    FillSlots(heavy ? 40 : 5);
    if (heavy)
        FillStores(200, 200, 500, 500, 50);
    else
        FillStores(10, 10, 10, 10, 10);

    // The stores are filled directly: the order is brought in line once, before the timing, and
    // no message box waits for a user.
    lq::SetModalTestMode(true);
    lq::RepairDrawOrder();
    lq::PageZoom = zoom;
    lq::Form8 form;
    form.resize(1280, 960);
    lq::PageEditorResizeEnabled = 1;
    form.LayoutPageEditor();
    for (auto _ : state) {
        form.View.ObjectsOnlyRepaint = full ? 0 : 1;
        form.Picture1_Paint();
        benchmark::DoNotOptimize(form.Picture1->Image().constBits());
    }
    lq::PageEditorResizeEnabled = 0;
    FillStores(0, 0, 0, 0, 0);
    lq::WorkspacePictureCount = 0;
    lq::InitPageStartValues();
    FillSlots(0);
}

}  // namespace

BENCHMARK(BM_PageViewRepaint)
    ->ArgNames({"zoom", "full", "heavy"})
    ->Args({100, 1, 1})
    ->Args({100, 0, 1})
    ->Args({400, 1, 1})
    ->Args({400, 0, 1})
    ->Args({100, 1, 0})
    ->Args({100, 0, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

BENCHMARK_MAIN();
