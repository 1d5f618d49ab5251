// How long the export of a whole A4 page takes: as an enhanced metafile (with the file's size)
// and as a bitmap written as PNG at 2000 x 2828 and 5000 x 7071 pixels, with 5 and 40 shown
// traces of 100,000 points and 50 or 200 page objects (rectangles, ellipses, arrows and texts in
// equal numbers).

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFileInfo>
#include <QImageWriter>
#include <cmath>

#include "band_spectra.h"
#include "bench_app.h"
#include "core/paper_sizes.h"
#include "page/region_export.h"
#include "page/state.h"
#include "view/display_rows.h"

namespace {

constexpr int kPoints = 100000;

void SetUpPage(int traces, int objects) {
    lqbench::StartApp();
    lq::InitProgramState();
    lq::InitDefaultSettings();
    lq::PaperSize = lq::kPaperA4;
    lq::PaperOrientation = lq::kPortrait;
    lq::SpectrumKind = lq::kModeAbsorption;
    lq::SetYRangesForKind(lq::kModeAbsorption);
    lq::XAxisMode = 0;
    lq::XAxisLeftNm = 200;
    lq::XAxisRightNm = 700;
    lq::YRangeMin = 0;
    lq::YRangeMax = 1;
    lq::GridDisplayOn = 1;
    lq::MaxEditingSpectrum = static_cast<int16_t>(traces - 1);
    for (int s = 0; s < traces; ++s) {
        lq::SpectrumRecord& r = lq::SpectrumSlots[s];
        r = lq::SpectrumRecord{};
        r.Color = 0x1000 * s;
        lqbench::PutBandSpectrum(s, kPoints, 300.0f + 8.0f * float(s));
    }
    const int each = objects / 4;
    lq::RectangleCount = lq::CircleCount = lq::ArrowCount = lq::TextCount = each;
    lq::DrawOrderCount = 0;
    for (int k = 0; k < each; ++k) {
        const float fx = 0.05f + 0.9f * float(k) / float(each), fy = 0.1f + 0.8f * float(k % 7) / 7.0f;
        lq::ShapeRecord shape;
        shape.CenterX = fx, shape.CenterY = fy, shape.HalfWidth = 0.05f, shape.HalfHeight = 0.03f;
        shape.Angle = float(k * 7 % 90 - 45), shape.LineWidth = 3, shape.FillColor = 0xC0C0FF;
        lq::RectangleObjects[k] = shape;
        lq::CircleObjects[k] = shape;
        lq::ArrowRecord arrow;
        arrow.X1 = fx, arrow.Y1 = fy, arrow.X2 = fx + 0.1f, arrow.Y2 = fy - 0.1f, arrow.LineWidth = 5;
        arrow.ArrowKind = 1, arrow.HeadSize2 = 30;
        lq::ArrowObjects[k] = arrow;
        lq::TextRecord text;
        text.X = fx, text.Y = fy, text.Width = 0.1f, text.Height = 0.03f;
        text.Rtf = R"({\rtf1\ansi\deff0{\fonttbl{\f0 Arial;}}\f0\fs24 Peak 12\par})";
        lq::TextObjects[k] = text;
        for (int32_t kind : {lq::kDrawRectangle, lq::kDrawCircle, lq::kDrawArrow, lq::kDrawText})
            lq::DrawOrder[size_t(lq::DrawOrderCount++)] = {kind, k};
    }
}

void BM_RenderMetafile(benchmark::State& state) {
    SetUpPage(int(state.range(0)), int(state.range(1)));
    const QString path = QDir::temp().filePath("lumaquill_bench_page.emf");
    for (auto _ : state) {
        QFile::remove(path);
        benchmark::DoNotOptimize(lq::RenderRangeToMetafile({0, 1, 0, 1}, path, QString(), false));
    }
    state.counters["bytes"] = double(QFileInfo(path).size());
    QFile::remove(path);
}

void BM_RenderBitmapPng(benchmark::State& state) {
    SetUpPage(int(state.range(0)), int(state.range(1)));
    const int width = int(state.range(2));
    const int height = int(std::lround(width * 297.0 / 210.0));
    const QString path = QDir::temp().filePath("lumaquill_bench_page.png");
    for (auto _ : state) {
        const QImage image = lq::RenderRangeToBitmap({0, 1, 0, 1}, width, height, false);
        QImageWriter writer(path, "png");
        benchmark::DoNotOptimize(writer.write(image));
    }
    state.counters["bytes"] = double(QFileInfo(path).size());
    QFile::remove(path);
}

}  // namespace

BENCHMARK(BM_RenderMetafile)
    ->Args({5, 50})
    ->Args({5, 200})
    ->Args({40, 200})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_RenderBitmapPng)
    ->Args({5, 50, 2000})
    ->Args({5, 200, 2000})
    ->Args({40, 200, 2000})
    ->Args({5, 200, 5000})
    ->Args({40, 200, 5000})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

BENCHMARK_MAIN();
