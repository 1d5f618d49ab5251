// How long the print run draws a whole A4 landscape page (40 traces, 200 page objects and the
// parameter block): into a 600-dpi image, and as a job on the PDF printer (with the file's size),
// at 2,500, 10,000 and 40,000 points a trace, so the growth with the points shows.

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFileInfo>
#include <QPrinter>

#include "core/paper_sizes.h"
#include "core/settings_state.h"
#include "core/state.h"
#include "page/state.h"
#include "platform/printer.h"
#include "printing/page_print.h"
#include "synthetic_page.h"

namespace {

constexpr int kTraces = 40;
constexpr int kObjects = 200;

void SetUpPrintedPage(int points) {
    lqbench::PutSyntheticPage(kTraces, kObjects, points, lq::kLandscape);
    for (int s = 0; s < kTraces; ++s) lq::SpectrumSlots[s].FilePath = QStringLiteral("/lab/run%1.jws").arg(s);
    lq::PrintFileName = 1;
    lq::ParameterLeft = 160;
    lq::ParameterTop = 110;
    lq::ParameterWidth = 80;
    lq::ParameterHeight = 100;
    lq::ParameterShown = 1;
    lq::DrawOrder[size_t(lq::DrawOrderCount++)] = {lq::kDrawParameterBlock, 0};
}

void BM_PrintToImage600(benchmark::State& state) {
    SetUpPrintedPage(int(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(lq::PrintPageToImage(600));
}

void BM_PrintToPdfPrinter(benchmark::State& state) {
    SetUpPrintedPage(int(state.range(0)));
    lq::PrinterObject& printer = lq::Printer();
    printer.SelectByName(lq::kPdfPrinterName);
    printer.SetPaperSize(lq::kPaperA4);
    printer.SetOrientation(lq::kLandscape);
    const QString path = QDir::temp().filePath("lumaquill_bench_print.pdf");
    printer.SetPdfFile(path);
    const int16_t armed = 3;
    for (auto _ : state) benchmark::DoNotOptimize(lq::DrawPageOnPrinter(true, armed, {}));
    state.counters["bytes"] = double(QFileInfo(path).size());
    QFile::remove(path);
}

}  // namespace

BENCHMARK(BM_PrintToImage600)
    ->Arg(2500)
    ->Arg(10000)
    ->Arg(40000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_PrintToPdfPrinter)
    ->Arg(2500)
    ->Arg(10000)
    ->Arg(40000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

BENCHMARK_MAIN();
