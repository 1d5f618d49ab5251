// How long a slot's display rows take to rebuild: a difference against a reference, a first
// derivative, the two together, and a smoothing, at 10,000 and 1,000,000 points. "per_point" is the
// time a point. The difference with a derivative is read against its reference, a memcpy of the
// same number of 12-byte points: the goal is at most 3 times that.
//
// Beside them, the rows the spectrum properties dialog makes when it closes: the dialog of a slot
// that the 39 other slots take as their reference, 1,000,000 points each, closed with Cancel (0)
// and with OK after a colour was chosen (1). Neither changes a value that rows are made of, so
// neither makes any rows: the time is that of the dialog itself (and of its colour dialog), read
// against one making of one slot's rows. Making the rows of the slot and its 39 referrers at each
// close took about 50 times the reference.

#include <benchmark/benchmark.h>

#include <QColorDialog>
#include <QPushButton>
#include <cmath>
#include <cstring>
#include <vector>

#include "bench_app.h"
#include "bench_ratio.h"
#include "core/settings_state.h"
#include "core/state.h"
#include "dialogs/spectrum_properties.h"
#include "platform/forms/modal.h"
#include "view/display_rows.h"
#include "view/main_window.h"

namespace {

void Fill(lq::SpectrumRecord& r, int n, float offset) {
    r = lq::SpectrumRecord{};
    r.Points.resize(n);
    for (int i = 0; i < n; ++i) {
        const float x = 200.0f + i * (900.0f / n) + offset;
        const float y = std::sin(i * 0.001f);
        r.Points[i] = {x, y, y};
    }
    r.PointCount = n;
    r.Loaded = 1;
    r.Shown = 1;
    r.Magnification = 1;
    r.RefFactor = 1;
}

void Setup(int n) {
    lq::InitProgramState();
    lq::SpectrumKind = lq::kModeAbsorption;
    Fill(lq::SpectrumSlots[0], n, 0);
    Fill(lq::SubtractSpectra[0], n, 0.37f);
}

// Items and the time a point, for the `state.range(0)` points of each run.
void CountPoints(benchmark::State& state) {
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["per_point"] = benchmark::Counter(static_cast<double>(state.range(0)),
                                                     benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
}

void BM_Difference(benchmark::State& state) {
    Setup(static_cast<int>(state.range(0)));
    lq::SpectrumSlots[0].Operation = lq::kOpDifference;
    for (auto _ : state) lq::ComputeDisplayData(0);
    CountPoints(state);
}

void BM_Derivative11(benchmark::State& state) {
    Setup(static_cast<int>(state.range(0)));
    lq::SpectrumSlots[0].Derivative = 1;
    lq::SpectrumSlots[0].SmoothPoints = 11;
    for (auto _ : state) lq::ComputeDisplayData(0);
    CountPoints(state);
}

void BM_DifferenceAndDerivative(benchmark::State& state) {
    Setup(static_cast<int>(state.range(0)));
    lq::SpectrumSlots[0].Operation = lq::kOpDifference;
    lq::SpectrumSlots[0].Derivative = 1;
    lq::SpectrumSlots[0].SmoothPoints = 11;
    for (auto _ : state) lq::ComputeDisplayData(0);
    CountPoints(state);
}

// The memory's pace: the same number of points of three floats copied from one array to another.
void BM_DifferenceAndDerivative_Reference(benchmark::State& state) {
    Setup(static_cast<int>(state.range(0)));
    const lq::PointArray& from = lq::SpectrumSlots[0].Points;
    lq::PointArray to(from.size());
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size() * sizeof(lq::SpectrumPoint));
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    CountPoints(state);
}

void BM_Smoothing(benchmark::State& state) {
    Setup(static_cast<int>(state.range(0)));
    lq::SpectrumSlots[0].SmoothPoints = 5;
    for (auto _ : state) lq::ComputeDisplayData(0);
    CountPoints(state);
}

constexpr int kPropertiesPoints = 1000000;

// Forty slots of 1,000,000 points, slot 0 the reference of the 39 others, and the main window.
lq::UV_Form1& PropertiesSetup() {
    lqbench::StartApp();
    lq::InitProgramState();
    lq::InitDefaultSettings();
    lq::SpectrumKind = lq::kModeAbsorption;
    lq::MaxEditingSpectrum = 39;
    for (int16_t i = 0; i < 40; ++i) {
        lq::SpectrumRecord& r = lq::SpectrumSlots[i];
        Fill(r, kPropertiesPoints, 0.37f * static_cast<float>(i));
        r.FilePath = QStringLiteral("/data/slot.txt");
        if (i > 0) {
            r.Operation = lq::kOpDifference;
            r.RefSlot = 1;
        }
        lq::ComputeDisplayData(i);
    }
    return lq::MainForm();
}

void PropertiesTeardown() {
    lq::ClearModalScripts();
    lq::UnloadMainForm();
    lq::InitProgramState();
}

void BM_PropertiesClosed(benchmark::State& state) {
    lq::UV_Form1& form = PropertiesSetup();
    const bool colourAndOk = state.range(0) == 1;
    int32_t colour = 0x102030;
    for (auto _ : state) {
        lq::QueueModalScript([colourAndOk, &colour](QDialog& d) {
            auto& f = static_cast<lq::Form4_1&>(d);
            if (colourAndOk) {
                colour ^= 0x010101;
                lq::QueueModalScript([colour](QDialog& c) {
                    auto& cd = static_cast<QColorDialog&>(c);
                    cd.setCurrentColor(QColor(colour & 0xFF, (colour >> 8) & 0xFF, colour >> 16));
                    cd.accept();
                });
                f.Command7->click();
            }
            (colourAndOk ? f.Command1 : f.Command2)->click();
        });
        form.m201_Click(0);
    }
    if (lq::SpectrumSlots[1].DisplayData.Count != kPropertiesPoints) state.SkipWithError("no rows");
    PropertiesTeardown();
}

void BM_PropertiesClosed_Reference(benchmark::State& state) {
    PropertiesSetup();
    for (auto _ : state) lq::ComputeDisplayData(1);
    PropertiesTeardown();
}

}  // namespace

BENCHMARK(BM_Difference)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Derivative11)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DifferenceAndDerivative)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DifferenceAndDerivative_Reference)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Smoothing)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PropertiesClosed)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PropertiesClosed_Reference)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
    lqbench::RunWithRatios(&argc, argv);
    return 0;
}
