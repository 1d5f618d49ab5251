// What a user waits for at a load that finds no memory of an earlier one: each reader and the
// rich-text box timed at its first use in a process of its own, and after the heap has been handed
// back to the system (malloc_trim(0), as after a large file was closed), each beside its warm time.
//
// - BM_FirstUse/<use>: the benchmark program started again with the program's start (its state,
//   font tables, settings and allocator settings) and the use made once, timed inside that process;
//   its reference BM_FirstUse_Reference/<use> is the same use made again and again in this process.
// - BM_TrimmedHeap/<use>: the use after malloc_trim(0) in each iteration (not timed); its reference
//   BM_TrimmedHeap_Reference/<use> is the warm use once more, paired with it.
// - BM_FlushedCaches/<use>: the use in this process after a walk over 64 MB has pushed its code and
//   data out of the first- and second-level caches (not timed): what a use costs whose one-time work
//   is all done, as at a user's next load after a while. A first use no slower than this has no work
//   of its own left, only the caches to fill. Its reference is the warm use once more.
// - BM_AfterPause/<use>: the use in this process after it sat idle for 30 ms (not timed), as a
//   user's next load after a pause: the processor's caches and the kernel's paths gone cold as they
//   are at a first use, with nothing of the use done for the first time. A first use about as slow
//   as this costs what any load after a pause costs. Its reference is the warm use once more.
//
// The uses: the JCAMP-DX reader over 1,000,000 plain-number points and over the real LABCALC.DX,
// the ".jws" reader over a real file of 512 points, the UV-2500 reader over a real ".spc" file, the
// ".SPA" reader over a synthetic file of 1,000,000 points, the ASCII table reader over two columns
// of 1,000,000 rows, and the rich-text box loading RTF of 80,000 characters in five fonts.

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>

#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench_app.h"
#include "bench_ratio.h"
#include "bench_testdata.h"
#include "core/state.h"
#include "formats/instruments/jasco_readers.h"
#include "formats/instruments/uv2500_reader.h"
#include "formats/instruments/v550_ir_readers.h"
#include "formats/jcamp/jcamp_reader.h"
#include "formats/reading/state.h"
#include "formats/text_tables/ascii_reader.h"
#include "peer_process.h"
#include "platform/richtext/rich_text_box.h"
#include "synthetic_ascii.h"
#include "synthetic_binaries.h"
#include "synthetic_jcamp.h"
#include "synthetic_rtf.h"

namespace {

using lqbench::kPoints;

// One use: Run is what is timed; Reset gives back what Run made, untimed, before the next Run.
struct Use {
    virtual ~Use() = default;
    virtual bool Run() = 0;
    virtual void Reset() {}
};

// A reader that reads into a record of its own.
struct RecordRead : Use {
    using Reader = int16_t (*)(const QString&, lq::SpectrumRecord&);
    RecordRead(Reader read, QString path) : read_(read), path_(std::move(path)) {}
    bool Run() override { return read_(path_, record_) == 0 && record_.PointCount > 0; }
    void Reset() override { record_ = lq::SpectrumRecord{}; }
    Reader read_;
    QString path_;
    lq::SpectrumRecord record_;
};

// A reader that reads the spectra of a file into the multi-read list.
struct MultiRead : Use {
    using Reader = int16_t (*)(const QString&);
    MultiRead(Reader read, QString path) : read_(read), path_(std::move(path)) {}
    bool Run() override {
        lq::FileXUnit = 0;
        lq::FileSpectrumKind = 1;
        return read_(path_) == 0 && lq::MultiReadCount > 0;
    }
    void Reset() override { lq::MultiReadSpectra.clear(); }
    Reader read_;
    QString path_;
};

// The rich-text box loading the RTF of the file at `path` (read before anything is timed).
struct BoxLoad : Use {
    explicit BoxLoad(const QString& path) {
        QFile f(path);
        if (f.open(QIODevice::ReadOnly)) rtf_ = QString::fromLatin1(f.readAll());
    }
    bool Run() override {
        box_.SetTextRTF(rtf_);
        return box_.document()->characterCount() > 1;
    }
    QString rtf_;
    lq::RichTextBox box_;
};

QString Write(const QString& name, const QByteArray& bytes) {
    static QTemporaryDir dir;
    return lqbench::Save(dir.filePath(name), bytes);
}

// The uses by name: the input each reads (made once, in the process that runs the benchmarks) and
// how a use of it is made.
struct UseKind {
    const char* name;
    std::function<QString()> input;
    std::function<std::unique_ptr<Use>(const QString&)> make;
};

const std::vector<UseKind>& Uses() {
    static const std::vector<UseKind> uses = {
        {"jcamp_1M", [] { return Write("plain.jdx", lqbench::PlainJcamp()); },
         [](const QString& p) { return std::make_unique<RecordRead>(lq::ReadDataJCAMP, p); }},
        {"jcamp_labcalc", [] { return lqbench::TestDataPath(QStringLiteral("jcamp-dx/LABCALC.DX")); },
         [](const QString& p) { return std::make_unique<RecordRead>(lq::ReadDataJCAMP, p); }},
        {"jws_512", [] { return lqbench::TestDataPath(QStringLiteral("jasco-jws/legacy_trans_512.jws")); },
         [](const QString& p) { return std::make_unique<MultiRead>(lq::ReadDataJwsNew, p); }},
        {"uv2500", [] { return lqbench::TestDataPath(QStringLiteral("shimadzu-spc/ShimadzuDemo.spc")); },
         [](const QString& p) { return std::make_unique<RecordRead>(lq::ReadDataUV2500, p); }},
        {"spa_1M", [] { return Write("big.spa", lqbench::SpaFile()); },
         [](const QString& p) { return std::make_unique<RecordRead>(lq::ReadDataSPA, p); }},
        {"ascii_1M", [] { return Write("two.csv", lqbench::TwoColumnText(kPoints)); },
         [](const QString& p) { return std::make_unique<MultiRead>(lq::ReadDataAsciiMulti, p); }},
        {"box_80k", [] { return Write("mixed.rtf", lqbench::MixedFontsRtf(80000, 5).toLatin1()); },
         [](const QString& p) { return std::make_unique<BoxLoad>(p); }},
    };
    return uses;
}

const QString& InputOf(const UseKind& kind) {
    static std::map<std::string, QString> inputs;
    QString& input = inputs[kind.name];
    if (input.isEmpty()) input = kind.input();
    return input;
}

// The page faults of this process so far.
long PageFaults() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt + usage.ru_majflt;
}

// The benchmark program started again with this option, a use's name and its input's path makes
// that use once after the program's start and prints the seconds it took and "ok".
constexpr char kFirstUseOption[] = "--lq-first-use=";

int FirstUseInThisProcess(const std::string& nameAndPath) {
    const size_t cut = nameAndPath.find(':');
    const std::string name = nameAndPath.substr(0, cut);
    const QString path = QString::fromStdString(nameAndPath.substr(cut + 1));
    lqbench::StartApp();
    for (const UseKind& kind : Uses()) {
        if (name != kind.name) continue;
        const std::unique_ptr<Use> use = kind.make(path);
        const long faults = PageFaults();
        const auto start = std::chrono::steady_clock::now();
        const bool ok = use->Run();
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf("%.9f %s %ld\n", seconds, ok ? "ok" : "failed", PageFaults() - faults);
        return 0;
    }
    std::printf("0 unknown\n");
    return 1;
}

void FirstUse(benchmark::State& state, const UseKind& kind) {
    lqbench::RunInOwnProcess(
        state, QString::fromLatin1(kFirstUseOption) + QString::fromLatin1(kind.name) + ':' + InputOf(kind));
}

// What is done before each use, untimed.
enum class Before { kNothing, kTrimHeap, kFlushCaches, kPause };

// Reads 64 MB, written once so that each of its pages is one of its own: far more than the first-
// and second-level caches hold.
void FlushCaches() {
    static std::vector<uint8_t> walk(size_t{64} << 20, uint8_t{1});
    uint64_t sum = 0;
    for (size_t i = 0; i < walk.size(); i += 64) sum += walk[i];
    benchmark::DoNotOptimize(sum);
}

// The use again and again in this process, `beforeEach` done before each.
void InThisProcess(benchmark::State& state, const UseKind& kind, Before beforeEach) {
    lqbench::StartApp();
    double faults = 0;
    const std::unique_ptr<Use> use = kind.make(InputOf(kind));
    if (!use->Run()) return state.SkipWithError("the use failed");
    for (auto _ : state) {
        state.PauseTiming();
        use->Reset();
        if (beforeEach == Before::kTrimHeap) ::malloc_trim(0);
        if (beforeEach == Before::kFlushCaches) FlushCaches();
        if (beforeEach == Before::kPause) std::this_thread::sleep_for(std::chrono::milliseconds(30));
        const long before = PageFaults();
        state.ResumeTiming();
        const bool ok = use->Run();
        state.PauseTiming();
        faults += double(PageFaults() - before);
        state.ResumeTiming();
        if (!ok) {
            state.SkipWithError("the use failed");
            break;
        }
    }
    state.counters["faults"] = benchmark::Counter(faults, benchmark::Counter::kAvgIterations);
    use->Reset();
}

[[maybe_unused]] const bool kRegistered = [] {
    for (const UseKind& kind : Uses()) {
        const std::string name = kind.name;
        benchmark::RegisterBenchmark(("BM_FirstUse/" + name).c_str(), FirstUse, kind)
            ->Iterations(7)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime();
        // The use again and again in this process, and what is done before each.
        const struct {
            const char* name;
            Before before;
            int iterations;  // 0: as many as the library chooses
        } inThisProcess[] = {
            {"BM_FirstUse_Reference/", Before::kNothing, 0},
            {"BM_TrimmedHeap/", Before::kTrimHeap, 0},
            {"BM_TrimmedHeap_Reference/", Before::kNothing, 0},
            // Each flush takes some milliseconds: a fixed number of uses.
            {"BM_FlushedCaches/", Before::kFlushCaches, 101},
            {"BM_FlushedCaches_Reference/", Before::kNothing, 0},
            // Each pause takes 30 ms: a fixed number of uses.
            {"BM_AfterPause/", Before::kPause, 31},
            {"BM_AfterPause_Reference/", Before::kNothing, 0},
        };
        for (const auto& r : inThisProcess) {
            auto* b = benchmark::RegisterBenchmark((r.name + name).c_str(), InThisProcess, kind, r.before)
                          ->Unit(benchmark::kMillisecond)
                          ->UseRealTime();
            if (r.iterations > 0) b->Iterations(r.iterations);
        }
    }
    return true;
}();

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], kFirstUseOption, std::strlen(kFirstUseOption)) == 0)
            return FirstUseInThisProcess(argv[i] + std::strlen(kFirstUseOption));
    lqbench::StartApp();
    lqbench::RunWithRatios(&argc, argv);
    return 0;
}
