// How long a markup text takes to lay out and draw: a comment of about 300 characters with scripts,
// Greek and Japanese, drawn on one line and wrapped at 400 pixels, into a bitmap.

#include <benchmark/benchmark.h>

#include <QImage>

#include "bench_app.h"
#include "core/settings_state.h"
#include "markup/markup_renderer.h"
#include "platform/drawing/painter_surface.h"

namespace {

QString Comment() {
    QString text = QStringLiteral("\\< ");
    for (int k = 0; k < 6; ++k)
        text += QStringLiteral("Sample %1: 吸光度 at \\g1 l\\g0 = 25%1 nm, \\i1 k\\i0 \\-1 obs\\-0 = 1.2\\'b4:10\\+1 -3\\+0  s\\+1 -1\\+0 ; ")
                    .arg(k);
    return text;
}

void DrawComment(benchmark::State& state, int16_t mode) {
    lqbench::StartApp();
    QImage img(1600, 400, QImage::Format_RGB32);
    lq::PainterSurface dc(img);
    lq::FontRecord font = lq::CommentFont;
    const QString comment = Comment();
    for (auto _ : state) {
        QString text = comment;
        float width = 400, height = 0;
        lq::DrawMarkupText(dc, 1, text, 0, 0, 0, 0, mode, width, height, 0, font, 1.5f, 400);
        benchmark::DoNotOptimize(height);
    }
    state.SetItemsProcessed(state.iterations() * comment.size());
}

void BM_CommentOneLine(benchmark::State& state) { DrawComment(state, lq::kMarkupAllLines); }
void BM_CommentWrapped(benchmark::State& state) { DrawComment(state, lq::kMarkupWrap); }
BENCHMARK(BM_CommentOneLine);
BENCHMARK(BM_CommentWrapped);

}  // namespace

BENCHMARK_MAIN();
