// How long a slot's display rows take to rebuild: a difference against a reference, a first
// derivative, the two together, and a smoothing, at 10,000 and 1,000,000 points. "per_point" is the
// time a point. The difference with a derivative is read against its reference, a memcpy of the
// same number of 12-byte points: the goal is at most 3 times that.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "bench_ratio.h"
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

// The memory's pace: the same number of points of three floats copied from one array to another.
void BM_DifferenceAndDerivative_Reference(benchmark::State& state) {
    Setup(static_cast<int>(state.range(0)));
    const std::vector<lq::SpectrumPoint>& from = lq::SpectrumSlots[0].Points;
    std::vector<lq::SpectrumPoint> to(from.size());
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

}  // namespace

BENCHMARK(BM_Difference)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Derivative11)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DifferenceAndDerivative)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DifferenceAndDerivative_Reference)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Smoothing)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    lqbench::RunWithRatios(&argc, argv);
    return 0;
}
