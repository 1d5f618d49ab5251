// How long a slot's display rows take to rebuild: a difference against a reference, a first
// derivative, the two together, and a smoothing, at 10,000 and 1,000,000 points. "per_point" is the
// time a point (the goal for the difference with a derivative is 8 ns at 1,000,000 points).

#include <benchmark/benchmark.h>

#include <cmath>

#include "core/state.h"
#include "view/display_rows.h"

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

void BM_Smoothing(benchmark::State& state) {
    Setup(static_cast<int>(state.range(0)));
    lq::SpectrumSlots[0].SmoothPoints = 5;
    for (auto _ : state) lq::ComputeDisplayData(0);
    CountPoints(state);
}

}  // namespace

BENCHMARK(BM_Difference)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Derivative11)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DifferenceAndDerivative)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Smoothing)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
