// How long the compound-document readers take on real files: the UV-2450 ".spc" file and the
// JASCO ".jws" file in 512-byte sectors, each read whole (scan, cut, decode) as the load command
// reads it, with the allocator settings the program starts with.
//
// The JASCO read runs first of the JASCO benchmarks, in the heap as the start and the other read
// left it. Its reference is the same read after a block of 16 MB has been made and freed once: the
// allocator's own rules then keep the heap's memory between reads, which gives the fast figure. A
// read whose time depends on what ran before shows a ratio far above 1.
//
// The JASCO read is also timed beside a peer: olefile and numpy under Debian's python, in its own
// process, timed inside it (bench/peer_process.h), opening the document, reading its "DataInfo" and
// "Y-Data" streams and making the abscissae and absorbances float32 arrays. Both sides read the
// file again and again in a heap their own earlier reads left: ours with the allocator settings
// the program starts with, the peer's as its interpreter keeps it.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFileInfo>
#include <memory>

#include "base/text/array_pages.h"
#include "bench_ratio.h"
#include "bench_testdata.h"
#include "core/state.h"
#include "formats/instruments/jasco_readers.h"
#include "formats/reading/state.h"
#include "formats/instruments/uv2500_reader.h"
#include "peer_process.h"

namespace {

const QString kUv = lqbench::TestDataPath(QStringLiteral("shimadzu-spc/ShimadzuDemo.spc"));
const QString kJws = lqbench::TestDataPath(QStringLiteral("jasco-jws/legacy_trans_512.jws"));

void BM_Uv2500Read(benchmark::State& state) {
    if (!lqbench::HasRealFile(state, kUv)) return;
    lq::InitProgramState();
    for (auto _ : state) {
        lq::SpectrumRecord r;
        if (lq::ReadDataUV2500(kUv, r) != 0) state.SkipWithError("read failed");
        benchmark::DoNotOptimize(r.Points.data());
    }
    state.SetBytesProcessed(state.iterations() * QFileInfo(kUv).size());
}
BENCHMARK(BM_Uv2500Read)->Unit(benchmark::kMicrosecond);

void BM_JwsRead(benchmark::State& state) {
    if (!lqbench::HasRealFile(state, kJws)) return;
    lq::InitProgramState();
    for (auto _ : state) {
        if (lq::ReadDataJwsNew(kJws) != 0) state.SkipWithError("read failed");
        benchmark::DoNotOptimize(lq::MultiReadSpectra.data());
    }
    state.SetBytesProcessed(state.iterations() * QFileInfo(kJws).size());
}
BENCHMARK(BM_JwsRead)->Unit(benchmark::kMicrosecond);

void BM_JwsRead_Reference(benchmark::State& state) {
    if (!lqbench::HasRealFile(state, kJws)) return;
    lq::InitProgramState();
    benchmark::DoNotOptimize(std::make_unique<char[]>(16 << 20).get());
    for (auto _ : state) {
        if (lq::ReadDataJwsNew(kJws) != 0) state.SkipWithError("read failed");
        benchmark::DoNotOptimize(lq::MultiReadSpectra.data());
    }
    state.SetBytesProcessed(state.iterations() * QFileInfo(kJws).size());
}
BENCHMARK(BM_JwsRead_Reference)->Unit(benchmark::kMicrosecond);

// The read once more, under the name its peer pairs with.
BENCHMARK(BM_JwsRead)->Name("BM_JwsReadPeer")->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_JwsReadPeer_Reference(benchmark::State& state) {
    if (!lqbench::HasRealFile(state, kJws)) return;
    lqbench::RunPeer(state, lqbench::JwsPeer(kJws));
}
BENCHMARK(BM_JwsReadPeer_Reference)->Unit(benchmark::kMicrosecond)->UseManualTime();

}  // namespace

int main(int argc, char** argv) {
    lq::KeepFreedMemoryForReuse();  // as the program's start does
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    lqbench::RunWithRatios(&argc, argv);
    return 0;
}
