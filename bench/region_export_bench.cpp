// How long the export of a whole A4 page takes: as an enhanced metafile (with the file's size)
// and as a bitmap written as PNG at 2000 x 2828 and 5000 x 7071 pixels, with 5 and 40 shown
// traces of 100,000 points and 50 or 200 page objects (rectangles, ellipses, arrows and texts in
// equal numbers).

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFileInfo>
#include <QImageWriter>
#include <cmath>

#include "bench_app.h"
#include "page/region_export.h"
#include "synthetic_page.h"

namespace {

constexpr int kPoints = 100000;

void SetUpPage(int traces, int objects) {
    lqbench::PutSyntheticPage(traces, objects, kPoints);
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
