// How long the print run draws a whole A4 landscape page (40 traces, 200 page objects and the
// parameter block): into a 600-dpi image, and as a job on the PDF printer (with the file's size),
// at 2,500 to 100,000 points a trace, so the growth with the points shows, in colour and in the
// slots' line styles (print mode 2). Beside the PDF job, its reference: the same page with each
// run of a trace's vertices handed to Qt as one polyline (the ratio of the file sizes is that of
// the "bytes" counters).

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPrinter>
#include <algorithm>
#include <vector>

#include "bench_ratio.h"
#include "core/paper_sizes.h"
#include "core/settings_state.h"
#include "core/state.h"
#include "page/model/state.h"
#include "platform/drawing/painter_surface.h"
#include "platform/printer/printer.h"
#include "printing/page_print.h"
#include "synthetic_page.h"
#include "trace_runs.h"

namespace {

constexpr int kTraces = 40;
constexpr int kObjects = 200;

// The page at `points` a trace in print mode `printMode`; in mode 2 the slots take the broken
// styles in turn.
void SetUpPrintedPage(int points, int printMode = 0) {
    lqbench::PutSyntheticPage(kTraces, kObjects, points, lq::kLandscape);
    for (int s = 0; s < kTraces; ++s) {
        lq::SpectrumSlots[s].FilePath = QStringLiteral("/lab/run%1.jws").arg(s);
        lq::SpectrumSlots[s].LineStyle = int16_t(1 + s % 9);
    }
    lq::PrintMode = int16_t(printMode);
    lq::PrintFileName = 1;
    lq::ParameterLeft = 160;
    lq::ParameterTop = 110;
    lq::ParameterWidth = 80;
    lq::ParameterHeight = 100;
    lq::ParameterShown = 1;
    lq::DrawOrder[size_t(lq::DrawOrderCount++)] = {lq::kDrawParameterBlock, 0};
}

// The runs of the trace layer as the reference hands them to the painter: the painter surface
// draws nothing for a line of no length, so a point that repeats the one before is left out and a
// run with a single point left is not drawn (the painter would draw a dot there, with its round
// caps, that the page does not have).
std::vector<lqbench::TraceRun> PaintedTraceRuns(const lq::ExportGeometry& g) {
    std::vector<lqbench::TraceRun> runs = lqbench::RecordTraceRuns(g);
    for (lqbench::TraceRun& run : runs)
        run.Points.erase(std::unique(run.Points.begin(), run.Points.end()), run.Points.end());
    std::erase_if(runs, [](const lqbench::TraceRun& run) { return run.Points.size() < 2; });
    return runs;
}

// The PDF printer on A4 landscape, writing to a file in the temporary folder.
QString ChoosePdfPrinter() {
    lq::PrinterObject& printer = lq::Printer();
    printer.SelectByName(lq::kPdfPrinterName);
    printer.SetPaperSize(lq::kPaperA4);
    printer.SetOrientation(lq::kLandscape);
    const QString path = QDir::temp().filePath("lumaquill_bench_print.pdf");
    printer.SetPdfFile(path);
    return path;
}

void BM_PrintToImage600(benchmark::State& state) {
    SetUpPrintedPage(int(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(lq::PrintPageToImage(600));
}

void BM_PrintToPdfPrinter(benchmark::State& state) {
    SetUpPrintedPage(int(state.range(0)), int(state.range(1)));
    const QString path = ChoosePdfPrinter();
    const int16_t armed = 3;
    for (auto _ : state) benchmark::DoNotOptimize(lq::DrawPageOnPrinter(true, armed, {}));
    state.counters["bytes"] = double(QFileInfo(path).size());
    QFile::remove(path);
}

void BM_PrintToPdfPrinter_Reference(benchmark::State& state) {
    SetUpPrintedPage(int(state.range(0)), int(state.range(1)));
    const QString path = ChoosePdfPrinter();
    lq::PrinterObject& printer = lq::Printer();
    const lq::ExportGeometry g = lq::DeviceExportGeometry(
        printer.ScaleX(1, lq::kUnitMillimetre, lq::kUnitPixel), printer.ScaleY(1, lq::kUnitMillimetre, lq::kUnitPixel),
        printer.ScaleX(2.54, lq::kUnitCentimetre, lq::kUnitPixel) / 72, printer.ScaleWidth(), printer.ScaleHeight());
    const std::vector<lqbench::TraceRun> runs = PaintedTraceRuns(g);
    for (auto _ : state) {
        std::unique_ptr<lq::PainterSurface> job = printer.BeginJob();
        job->SetBackgroundMode(lq::BackgroundMode::Transparent);
        lq::DrawExportXAxis(*job, g);
        lq::DrawExportYAxes(*job, g);
        QPainter& painter = job->Painter();
        painter.setClipping(false);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        for (const lqbench::TraceRun& run : runs) {
            painter.setPen(
                QPen(lq::ColorOfRgb(run.Pen.Color), run.Pen.Width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            painter.drawPolyline(run.Points.data(), int(run.Points.size()));
        }
        lq::DrawExportObjects(*job, g, true, lq::ParameterShown == 1);
        benchmark::DoNotOptimize(printer.EndJob(*job));
    }
    state.counters["bytes"] = double(QFileInfo(path).size());
    QFile::remove(path);
}

void PdfArgs(benchmark::internal::Benchmark* b) {
    for (int points : {2500, 10000, 40000, 100000}) b->Args({points, 0});
    b->Args({100000, 2});
}

}  // namespace

BENCHMARK(BM_PrintToImage600)
    ->Arg(2500)
    ->Arg(10000)
    ->Arg(40000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_PrintToPdfPrinter)->Apply(PdfArgs)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PrintToPdfPrinter_Reference)->Apply(PdfArgs)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
    lqbench::RunWithRatios(&argc, argv);
    return 0;
}
