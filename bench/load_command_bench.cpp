// How long the single-spectrum load command takes to put a file of 1,000,000 points into a slot of
// the main window (the JCAMP-DX file of synthetic_jcamp.h, named in advance as a drop or the
// command line names it; an 800 x 600 plot), each time into the slot the last load filled: the
// read, the display rows, the list row and the repaint. Beside it, the reference: the reader's
// time three times over plus one repaint of the plot with that spectrum shown, the most the load
// should take. The read and the repaint are timed apart as well.

#include <benchmark/benchmark.h>

#include "bench_app.h"
#include "bench_ratio.h"
#include "core/settings_state.h"
#include "core/state.h"
#include "formats/jcamp/jcamp_reader.h"
#include "platform/forms/picture_box.h"
#include "synthetic_jcamp.h"
#include "view/main_window.h"

namespace {

// The main window with the file loaded into slot 0 once.
lq::UV_Form1& LoadedWindow() {
    lqbench::StartApp();
    lq::InitProgramState();
    lq::InitDefaultSettings();
    lq::SpectrumKind = lq::kModeAbsorption;
    lq::SetYRangesForKind(lq::kModeAbsorption);
    lq::UV_Form1& form = lq::MainForm();
    form.Picture1->resize(800, 600);
    lq::PresetFileName = lqbench::PlainJcampPath();
    form.m110_Click(0);
    return form;
}

void Finish(benchmark::State& state) {
    if (lq::SpectrumSlots[0].PointCount != 1000000) state.SkipWithError("the file was not loaded");
    lq::UnloadMainForm();
    lq::InitProgramState();
}

void ReadOnce(benchmark::State& state) {
    lq::SpectrumRecord r;
    if (lq::ReadDataJCAMP(lqbench::PlainJcampPath(), r) != 0) state.SkipWithError("read failed");
    benchmark::DoNotOptimize(r.Points.data());
}

void BM_LoadCommand(benchmark::State& state) {
    lq::UV_Form1& form = LoadedWindow();
    for (auto _ : state) {
        lq::PresetFileName = lqbench::PlainJcampPath();
        form.m110_Click(0);
        benchmark::DoNotOptimize(form.Picture1->Image().constBits());
    }
    Finish(state);
}

void BM_LoadCommand_Reference(benchmark::State& state) {
    lq::UV_Form1& form = LoadedWindow();
    for (auto _ : state) {
        for (int k = 0; k < 3; ++k) ReadOnce(state);
        form.RepaintPlot();
        benchmark::DoNotOptimize(form.Picture1->Image().constBits());
    }
    Finish(state);
}

void BM_LoadCommandRead(benchmark::State& state) {
    LoadedWindow();
    for (auto _ : state) ReadOnce(state);
    Finish(state);
}

void BM_LoadCommandRepaint(benchmark::State& state) {
    LoadedWindow();
    lqbench::TimePlotRepaints(state);
    Finish(state);
}

}  // namespace

BENCHMARK(BM_LoadCommand)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LoadCommand_Reference)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LoadCommandRead)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LoadCommandRepaint)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
    lqbench::StartApp();
    lqbench::RunWithRatios(&argc, argv);
    return 0;
}
