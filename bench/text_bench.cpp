// Text measuring and drawing as the markup renderer uses them: one measurement per character of
// a growing run (ten-times font), then the run drawn at its own size.

#include <benchmark/benchmark.h>

#include <QImage>

#include "bench_app.h"
#include "core/font_services.h"
#include "platform/drawing/painter_surface.h"

namespace {

void BM_MeasureGrowingRun(benchmark::State& state) {
    lqbench::StartApp();
    QImage img(800, 600, QImage::Format_RGB32);
    lq::PainterSurface dc(img);
    const lq::FontRecord font{"ＭＳ 明朝", 12, 0, 0, 0, 0, 0, 128};
    const QString line = QStringLiteral("吸光度スペクトル Absorbance / a.u. (λ = 250 nm)");
    for (auto _ : state) {
        QString run;
        for (QChar c : line) {
            run.append(c);
            benchmark::DoNotOptimize(lq::MeasureTextExtent(dc, run, font, 1.5f, 400));
        }
        lq::DrawRotatedText(dc, 10, 10, run, font, 0, 1.5f, 400);
    }
    state.SetItemsProcessed(state.iterations() * line.size());
}
BENCHMARK(BM_MeasureGrowingRun);

}  // namespace

BENCHMARK_MAIN();
