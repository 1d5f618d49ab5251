// How long the repaints take with the texts a workspace file carries without a field of their own
// at the longest the workspace reader takes them, each beside the same repaint with a short text:
// - the main plot (800 x 600, 5 shown spectra of 10,000 points of synthetic_page.h) with the
//   common comment under it at kMaxCommentLength characters of markup (words in two scripts with
//   italic and bold codes);
// - the page editor's full repaint (1280 x 960, zoom 1, the same spectra, 10 objects of each kind)
//   with one page text whose RTF is kMaxPageTextLength characters (Japanese text spelt as \'xx
//   codes, with bold words).

#include <benchmark/benchmark.h>

#include <QString>

#include "bench_app.h"
#include "bench_ratio.h"
#include "formats/workspace/workspace_layout.h"
#include "platform/forms/picture_box.h"
#include "synthetic_page.h"
#include "view/main_window.h"

namespace {

constexpr int kShown = 5;
constexpr int kPoints = 10000;

// Markup of `length` characters: "吸光度 Abs at peak" with the middle word in italic and the last
// in bold, over and over.
QString LongMarkup(qsizetype length) {
    QString text = QStringLiteral("\\<");
    const QString words = QStringLiteral("吸光度 \\i1Abs\\i0 at \\b1peak\\b0 ");
    while (text.size() < length) text += words;
    return text.left(length);
}

// RTF of at most `length` characters: "吸光度 Abs" with the word in bold, over and over.
QString LongRtf(qsizetype length) {
    QString rtf = QStringLiteral(R"({\rtf1\ansi\ansicpg932\deff0{\fonttbl{\f0\fnil\fcharset128 IPAMincho;}}\f0\fs24 )");
    const QString run = QStringLiteral(R"(\'8b\'7a\'8c\'f5\'93\'78 \b Abs\b0  )");
    const QString end = QStringLiteral("\\par}");
    while (rtf.size() + run.size() + end.size() <= length) rtf += run;
    return rtf + end;
}

void PlotRepaint(benchmark::State& state, const QString& comment) {
    lqbench::PutSyntheticPage(kShown, 0, kPoints);
    lq::CommonComment = comment;
    lqbench::TimePlotRepaints(state);
    lq::UnloadMainForm();
    lq::InitProgramState();
}

void BM_PlotRepaintLongComment(benchmark::State& state) {
    PlotRepaint(state, LongMarkup(lq::lqf::kMaxCommentLength));
}
void BM_PlotRepaintLongComment_Reference(benchmark::State& state) {
    PlotRepaint(state, QStringLiteral("\\<吸光度 \\i1Abs\\i0\\>"));
}

void PageRepaint(benchmark::State& state, const QString* text0Rtf) {
    lqbench::PutSyntheticPage(kShown, 0, kPoints);
    lqbench::PutPageObjects(10, 10, 10, 10, 10);
    if (text0Rtf) lq::TextObjects[0].Rtf = *text0Rtf;
    lq::Form8 form;
    lqbench::LayOutPageEditor(form, 1);
    for (auto _ : state) {
        form.View.ObjectsOnlyRepaint = 0;
        form.Picture1_Paint();
        benchmark::DoNotOptimize(form.Picture1->Image().constBits());
    }
    lqbench::ClearPage();
    lq::InitProgramState();
}

void BM_PageRepaintLongText(benchmark::State& state) {
    const QString rtf = LongRtf(lq::lqf::kMaxPageTextLength);
    PageRepaint(state, &rtf);
}
void BM_PageRepaintLongText_Reference(benchmark::State& state) {
    PageRepaint(state, nullptr);
}

}  // namespace

BENCHMARK(BM_PlotRepaintLongComment)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PlotRepaintLongComment_Reference)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PageRepaintLongText)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PageRepaintLongText_Reference)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
    lqbench::StartApp();
    lqbench::RunWithRatios(&argc, argv);
    return 0;
}
