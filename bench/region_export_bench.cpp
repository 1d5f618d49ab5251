// How long the export of a whole A4 page takes: as an enhanced metafile (with the file's size)
// and as a bitmap written as PNG at 2000 x 2828 and 5000 x 7071 pixels, with 5 and 40 shown
// traces of 100,000 points and 50 or 200 page objects (rectangles, ellipses, arrows and texts in
// equal numbers). The metafile in colour and in the slots' line styles (print mode 2), beside its
// reference: the same page with each run of a trace's vertices written as one polyline record
// (the ratio of the file sizes is that of the "bytes" counters).

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFileInfo>
#include <QImageWriter>
#include <cmath>

#include "base/files/files.h"
#include "bench_app.h"
#include "bench_ratio.h"
#include "page/export/region_export.h"
#include "platform/metafile/metafile_surface.h"
#include "synthetic_page.h"
#include "trace_runs.h"

namespace {

constexpr int kPoints = 100000;
const lq::PageRange kWholePage{0, 1, 0, 1};

// In print mode 2 the slots take the broken styles in turn.
void SetUpPage(int traces, int objects, int printMode = 0) {
    lqbench::PutSyntheticPage(traces, objects, kPoints);
    for (int s = 0; s < traces; ++s) lq::SpectrumSlots[s].LineStyle = int16_t(1 + s % 9);
    lq::PrintMode = int16_t(printMode);
}

void BM_RenderMetafile(benchmark::State& state) {
    SetUpPage(int(state.range(0)), int(state.range(1)), int(state.range(2)));
    const QString path = QDir::temp().filePath("lumaquill_bench_page.emf");
    for (auto _ : state) {
        QFile::remove(path);
        benchmark::DoNotOptimize(lq::RenderRangeToMetafile(kWholePage, path, QString(), false));
    }
    state.counters["bytes"] = double(QFileInfo(path).size());
    QFile::remove(path);
}

void BM_RenderMetafile_Reference(benchmark::State& state) {
    SetUpPage(int(state.range(0)), int(state.range(1)), int(state.range(2)));
    const QString path = QDir::temp().filePath("lumaquill_bench_page.emf");
    const lq::ExportGeometry g = lq::MetafileExportGeometry(kWholePage);
    const std::vector<lqbench::TraceRun> runs = lqbench::RecordTraceRuns(g);
    for (auto _ : state) {
        QFile::remove(path);
        lq::MetafileSurface dc(lq::MetafileExportFrame(kWholePage), lq::MetafileExportDescription(path));
        lq::DrawExportXAxis(dc, g);
        lq::DrawExportYAxes(dc, g);
        for (const lqbench::TraceRun& run : runs) {
            dc.SetPen(run.Pen);
            dc.Polyline(run.Points);
        }
        lq::DrawExportObjects(dc, g, true, false);
        benchmark::DoNotOptimize(lq::WriteWholeFile(path, dc.FileBytes()));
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
        const QImage image = lq::RenderRangeToBitmap(kWholePage, width, height, false);
        QImageWriter writer(path, "png");
        benchmark::DoNotOptimize(writer.write(image));
    }
    state.counters["bytes"] = double(QFileInfo(path).size());
    QFile::remove(path);
}

void MetafileArgs(benchmark::internal::Benchmark* b) {
    b->Args({5, 50, 0})->Args({5, 200, 0})->Args({40, 200, 0})->Args({40, 200, 2});
}

}  // namespace

BENCHMARK(BM_RenderMetafile)->Apply(MetafileArgs)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RenderMetafile_Reference)->Apply(MetafileArgs)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RenderBitmapPng)
    ->Args({5, 50, 2000})
    ->Args({5, 200, 2000})
    ->Args({40, 200, 2000})
    ->Args({5, 200, 5000})
    ->Args({40, 200, 5000})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

int main(int argc, char** argv) {
    lqbench::RunWithRatios(&argc, argv);
    return 0;
}
