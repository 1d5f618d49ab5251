// Mouse gestures on the page editor's page, offscreen in a 1280 x 960 window, on a page of 50 or
// 200 objects (texts, lines, circles, rectangles and a few pictures):
// - a text dragged over 100 moves and released (the release commits the move and repaints the
//   objects); with the second argument 1 every move also runs the objects-only repaint that a
//   release runs, so its cost per move shows beside the XOR step's;
// - a hover sweep of 100 moves with no button held, one hit test each;
// - the objects-only repaint alone.
// Times are per gesture (or per repaint); items are moves.

#include <benchmark/benchmark.h>

#include "bench_app.h"
#include "editor/editor_commands.h"
#include "editor/page_mouse.h"
#include "markup/rtf_conversions.h"
#include "page/model/page_start.h"
#include "page/model/state.h"
#include "page/undo/undo_stack.h"
#include "page/window/page_editor_window.h"
#include "platform/forms/modal.h"
#include "platform/forms/picture_box.h"
#include "synthetic_page.h"
#include "view/main_window.h"

namespace {

constexpr int kMoves = 100;

// `objects` objects spread over the frame: 30 % texts, 30 % lines, 20 % circles, 17 % rectangles,
// the rest pictures (at most 50).
void FillPage(int objects) {
    lq::InitPageStartValues();
    const int texts = objects * 30 / 100, arrows = objects * 30 / 100, circles = objects * 20 / 100;
    const int rectangles = objects * 17 / 100;
    const int pictures = std::min(lq::kMaxImageSlot, objects - texts - arrows - circles - rectangles);
    lqbench::PutPageObjects(texts, arrows, circles, rectangles, pictures);
    for (int i = 0; i <= texts; ++i) {
        lq::TextRecord& t = lq::TextObjects[i];
        t.Angle = 0;
        t.Font = {QStringLiteral("Arial"), 12, 0, 0, 0, 0, 0, 0};
        t.Markup = QStringLiteral("Text");
        t.Rtf = lq::MarkupToRtf(t.Markup, t.Font, 0);
    }
}

// The application, started before any window.
struct AppStarted {
    AppStarted() {
        lqbench::StartApp();
        lq::ConnectEditorCommands(lq::MainForm());
    }
};

// The page editor with its handlers, laid out and painted over the filled page.
struct Editor : AppStarted {
    explicit Editor(int objects) {
        lq::SetModalTestMode(true);
        FillPage(objects);
        lq::EditorTool = lq::EditorAction = 0;
        lq::SelectedText = lq::SelectedArrow = lq::SelectedCircle = lq::SelectedRectangle =
            lq::SelectedImage = -1;
        lq::PageZoom = 1;
        form.resize(1280, 960);
        lq::PageEditorResizeEnabled = 1;
        form.LayoutPageEditor();
        mouse = lq::MouseOf(form);
    }
    ~Editor() {
        lq::PageEditorResizeEnabled = 0;
        lq::ClearUndo();
        FillPage(0);
    }
    void ObjectsRepaint() {
        form.View.ObjectsOnlyRepaint = 1;
        form.Picture1_Paint();
    }
    lq::Form8 form;
    lq::PageMouse* mouse = nullptr;
};

void BM_TextDrag(benchmark::State& state) {
    Editor e(int(state.range(0)));
    const bool repaintEachMove = state.range(1) != 0;
    if (!e.mouse || lq::TextCount == 0) {
        state.SkipWithError("no mouse handlers or no text");
        return;
    }
    int direction = 1;
    for (auto _ : state) {
        // The text of index 0, grabbed in its middle, dragged 100 pixels one way, then back.
        const lq::CornerDeviceBox& b = e.form.View.TextScreenBoxes.at(0);
        const float x = (b.Corner1X + b.Corner3X) / 2, y = (b.Corner1Y + b.Corner3Y) / 2;
        e.mouse->Picture1_MouseDown(1, 0, x, y);
        for (int i = 1; i <= kMoves; ++i) {
            e.mouse->Picture1_MouseMove(1, 0, x + direction * i, y);
            if (repaintEachMove) {
                // The repaint writes the marks of the selection; the drag goes on from its own.
                const lq::PageViewState drag = e.form.View;
                e.ObjectsRepaint();
                lq::PageViewState& v = e.form.View;
                v.MarkX1 = drag.MarkX1, v.MarkX2 = drag.MarkX2, v.MarkX3 = drag.MarkX3,
                v.MarkX4 = drag.MarkX4;
                v.MarkY1 = drag.MarkY1, v.MarkY2 = drag.MarkY2, v.MarkY3 = drag.MarkY3,
                v.MarkY4 = drag.MarkY4;
                v.MarksKind = drag.MarksKind;
            }
        }
        e.mouse->Picture1_MouseUp(1, 0, x + direction * kMoves, y);
        direction = -direction;
        benchmark::DoNotOptimize(e.form.Picture1->Image().constBits());
    }
    if (lq::UndoCount == 0) state.SkipWithError("the drag moved no text");
    state.SetItemsProcessed(state.iterations() * kMoves);
}

void BM_HoverSweep(benchmark::State& state) {
    Editor e(int(state.range(0)));
    if (!e.mouse) {
        state.SkipWithError("no mouse handlers");
        return;
    }
    const lq::PlotPixelFrame& f = e.form.View.FramePx;
    for (auto _ : state) {
        // A diagonal across the frame.
        for (int i = 0; i < kMoves; ++i) {
            const float t = float(i) / kMoves;
            e.mouse->Picture1_MouseMove(0, 0, f.Left + t * f.Width, f.Top + t * (f.Bottom - f.Top));
        }
    }
    state.SetItemsProcessed(state.iterations() * kMoves);
}

void BM_ObjectsRepaint(benchmark::State& state) {
    Editor e(int(state.range(0)));
    for (auto _ : state) {
        e.ObjectsRepaint();
        benchmark::DoNotOptimize(e.form.Picture1->Image().constBits());
    }
}

}  // namespace

BENCHMARK(BM_TextDrag)
    ->ArgNames({"objects", "repaint"})
    ->Args({50, 0})
    ->Args({200, 0})
    ->Args({200, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_HoverSweep)->ArgName("objects")->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ObjectsRepaint)
    ->ArgName("objects")
    ->Arg(50)
    ->Arg(200)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_MAIN();
