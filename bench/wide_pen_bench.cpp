// What a wide round pen costs, on a bitmap and in the page editor.
//
// BM_WideOutline: the outline of a circle (180 points, 1000 pixels across) in the middle of an A4
// page at 300 dpi (2480 x 3508 pixels), drawn with a solid pen from 2 to 2^30 pixels wide. Its
// reference fills the whole page once: the most pixels any pen can cover there, so the ratio shows
// what a pen costs against the pixels it can reach.
//
// BM_WidePenRepaint: the page editor's full repaint (1280 x 960 window, zoom 100 % and 400 %) with
// one circle in the middle of the frame whose line is `tenths` tenths of a millimetre wide: 3, the
// widest line a page takes (10289) and 10^9, which no reader or form gives a circle any more but a
// record may hold. Its reference is the same repaint without the circle.
//
// BM_WidePenObjectsRepaint: the page editor's objects-only repaint at 400 % with a circle, a
// rectangle and a plain line of middle width (2000, 3000 and 4000 tenths, pens some 4500 to 9000
// pixels wide at that zoom) over the frame. The painters draw them as six wide lines: the circle's
// outline, the rectangle's four edges one by one, and the line. Its reference is the same repaint
// without them and six fills of the part of the page the window shows (the page editor paints the
// rest only when it is shown): the most pixels six lines can cover there.
//
// BM_WideLineBesideCorner: one line at 45 degrees passing the top-right corner of a 1000 x 1000
// image, its centre line `gap` pixels beyond the pen's half width from the corner pixel's centre
// (negative: into the corner), in pens from 10^3 to 2^30 pixels. Beyond the reach it covers nothing
// and costs nothing; 1 or 100 pixels into it, it covers a pixel or some thousands, and costs the
// rows it reaches, with the runs along the pen's rim weighed where the line's edge crosses a row
// (at 45 degrees about the square root of the width of them). The steps the sweep took an
// iteration are given beside the time.

#include <benchmark/benchmark.h>

#include <QImage>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "bench_app.h"
#include "bench_ratio.h"
#include "page/model/state.h"
#include "page/window/page_editor_window.h"
#include "platform/drawing/painter_surface.h"
#include "platform/forms/picture_box.h"
#include "synthetic_page.h"

namespace {

constexpr int kPageWidth = 2480, kPageHeight = 3508;

std::vector<QPoint> Outline() {
    std::vector<QPoint> points;
    for (int i = 0; i <= 180; ++i) {
        const double t = 2 * std::numbers::pi * i / 180;
        points.emplace_back(int(std::lround(kPageWidth / 2 + 500 * std::cos(t))),
                            int(std::lround(kPageHeight / 2 + 500 * std::sin(t))));
    }
    return points;
}

void BM_WideOutline(benchmark::State& state) {
    lqbench::StartApp();
    QImage image(kPageWidth, kPageHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    const std::vector<QPoint> outline = Outline();
    lq::PainterSurface dc(image);
    dc.SetPen({lq::PenStyle::Solid, int(state.range(0)), 0x2040C0});
    for (auto _ : state) {
        dc.Polyline(outline);
        benchmark::DoNotOptimize(image.constBits());
    }
}

void BM_WideOutline_Reference(benchmark::State& state) {
    lqbench::StartApp();
    QImage image(kPageWidth, kPageHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    lq::PainterSurface dc(image);
    for (auto _ : state) {
        dc.FillRect(QRect(0, 0, kPageWidth, kPageHeight), 0x2040C0);
        benchmark::DoNotOptimize(image.constBits());
    }
}

void Repaint(benchmark::State& state, bool circle) {
    lqbench::PutSyntheticPage(1, 0, 2000);
    if (circle) {
        lq::ShapeRecord& c = lq::CircleObjects[0];
        c = lq::ShapeRecord{};
        c.CenterX = c.CenterY = 0.5f;
        c.HalfWidth = c.HalfHeight = 0.2f;
        c.NoFill = 1;
        c.LineColor = 0x2040C0;
        c.LineWidth = int32_t(state.range(1));
        lq::CircleCount = 1;
    }
    lq::Form8 form;
    lqbench::LayOutPageEditor(form, float(state.range(0)) / 100);
    for (auto _ : state) {
        form.View.ObjectsOnlyRepaint = 0;
        form.Picture1_Paint();
        benchmark::ClobberMemory();
    }
    lqbench::ClearPage();
}

// One circle, one rectangle and one plain line over the frame, all `tenths` wide; with `fill`, no
// objects but six fills of the part of the page the window shows in each repaint.
void ObjectsRepaint(benchmark::State& state, bool fill) {
    lqbench::PutSyntheticPage(1, 0, 2000);
    if (!fill) {
        const auto tenths = int32_t(state.range(1));
        lq::ShapeRecord shape;
        shape.CenterX = 0.4f, shape.CenterY = 0.45f, shape.HalfWidth = 0.15f, shape.HalfHeight = 0.1f;
        shape.Angle = 20, shape.NoFill = 1, shape.LineColor = 0x2040C0, shape.LineWidth = tenths;
        lq::CircleObjects[0] = shape;
        shape.CenterX = 0.55f, shape.CenterY = 0.3f, shape.HalfWidth = 0.3f, shape.HalfHeight = 0.2f;
        shape.Angle = -10, shape.LineColor = 0x20C040;
        lq::RectangleObjects[0] = shape;
        lq::ArrowRecord line;
        line.X1 = 0.1f, line.Y1 = 0.8f, line.X2 = 0.9f, line.Y2 = 0.35f, line.LineColor = 0xC04020;
        line.LineWidth = int16_t(tenths);
        lq::ArrowObjects[0] = line;
        lq::CircleCount = lq::RectangleCount = lq::ArrowCount = 1;
        lq::DrawOrderCount = 0;
        for (const int32_t kind : {lq::kDrawRectangle, lq::kDrawCircle, lq::kDrawArrow})
            lq::DrawOrder[size_t(lq::DrawOrderCount++)] = {kind, 0};
    }
    lq::Form8 form;
    lqbench::LayOutPageEditor(form, float(state.range(0)) / 100);
    form.Picture1_Paint();
    const QRect seen = form.Picture1->VisiblePart();
    for (auto _ : state) {
        form.View.ObjectsOnlyRepaint = 1;
        form.Picture1_Paint();
        if (fill)
            for (int line = 0; line < 6; ++line) form.Picture1->Dc().FillRect(seen, 0x2040C0 + line);
        benchmark::ClobberMemory();
    }
    lqbench::ClearPage();
}

void BM_WidePenObjectsRepaint(benchmark::State& state) {
    ObjectsRepaint(state, false);
}
void BM_WidePenObjectsRepaint_Reference(benchmark::State& state) {
    ObjectsRepaint(state, true);
}

void BM_WideLineBesideCorner(benchmark::State& state) {
    lqbench::StartApp();
    QImage image(1000, 1000, QImage::Format_RGB32);
    image.fill(Qt::white);
    const auto width = int(state.range(0));
    const auto gap = double(state.range(1));
    // The line square to the diagonal up and right from the top-right pixel's centre, that far out
    // from it, reaching the pen's width either way: at 45 degrees, where most runs of the pen's rim
    // may give the line's edge in a row.
    const double nx = std::numbers::sqrt2 / 2, ny = -nx;
    const double d = width / 2.0 + gap, fx = 999.5 + nx * d, fy = 0.5 + ny * d;
    const auto at = [](double v) { return int(std::clamp(std::round(v), -2147483647.0, 2147483647.0)); };
    const QPoint from(at(fx - ny * width), at(fy + nx * width)), to(at(fx + ny * width), at(fy - nx * width));
    lq::PainterSurface dc(image);
    dc.SetPen({lq::PenStyle::Solid, width, 0x2040C0});
    for (auto _ : state) {
        dc.MoveTo(from.x(), from.y());
        dc.LineTo(to.x(), to.y());
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["steps"] =
        benchmark::Counter(double(dc.WidePenSteps()), benchmark::Counter::kAvgIterations);
}

void BM_WidePenRepaint(benchmark::State& state) {
    Repaint(state, true);
}
void BM_WidePenRepaint_Reference(benchmark::State& state) {
    Repaint(state, false);
}

}  // namespace

int main(int argc, char** argv) {
    for (auto* bench : {benchmark::RegisterBenchmark("BM_WideOutline", BM_WideOutline),
                        benchmark::RegisterBenchmark("BM_WideOutline_Reference", BM_WideOutline_Reference)})
        bench->ArgName("width")
            ->Arg(2)
            ->Arg(20)
            ->Arg(200)
            ->Arg(2000)
            ->Arg(20000)
            ->Arg(1 << 30)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    for (auto* bench : {benchmark::RegisterBenchmark("BM_WidePenRepaint", BM_WidePenRepaint),
                        benchmark::RegisterBenchmark("BM_WidePenRepaint_Reference", BM_WidePenRepaint_Reference)})
        bench->ArgNames({"zoom", "tenths"})
            ->ArgsProduct({{100, 400}, {3, 10289, 1000000000}})
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    for (auto* bench : {benchmark::RegisterBenchmark("BM_WidePenObjectsRepaint", BM_WidePenObjectsRepaint),
                        benchmark::RegisterBenchmark("BM_WidePenObjectsRepaint_Reference",
                                                     BM_WidePenObjectsRepaint_Reference)})
        bench->ArgNames({"zoom", "tenths"})
            ->ArgsProduct({{400}, {2000, 3000, 4000}})
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    benchmark::RegisterBenchmark("BM_WideLineBesideCorner", BM_WideLineBesideCorner)
        ->ArgNames({"width", "gap"})
        ->ArgsProduct({{1000, 100000, 10000000, 1 << 30}, {1, -1, -100}})
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    lqbench::RunWithRatios(&argc, argv);
    return 0;
}
