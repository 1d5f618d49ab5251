// How long a workspace takes to save and to load, and how much memory a load takes.
//
// 40 slots of 100,000 points each and 50 pictures of 1 MB (BMP), and the same at a half and a
// quarter of the points and picture bytes, so that the growth with the size shows.
//
// 40 slots of 1,000,000 points in absorption mode (a file of 305 MB), shown as they are (shown: 0),
// each at a magnification and an offset (shown: 1) or smoothed (shown: 2), each beside a reference
// in the same run:
// - the save, beside a plain write and fsync of as many bytes into a file of the same folder;
// - the read into an empty state (argument 0) and over the same workspace loaded (1), with the main
//   window's rows brought up to date, beside the floor of a read: the file read whole into fresh
//   memory and as many bytes as the slots then hold (points and display rows) written once into
//   fresh memory advised for huge pages. Each read reports
//   its peak resident memory (peak_MB: the kernel's high-water mark, reset before the read), the
//   resident memory after it (rss_MB), the bytes the slots' arrays hold (slots_MB), the resident
//   memory of the program before any large workspace was loaded (base_MB), the ratio of the
//   peak to what the loaded workspace holds, base_MB + slots_MB (peak_per_held), and the ratio of
//   the peak to the x,y floats of the points read, 8 bytes a point (peak_per_xy). Before each read
//   the allocator gives back the memory it keeps free, so that the peak counts what the read
//   holds. One read before the timed ones gives each benchmark memory the system has handed out
//   before: the first touch of memory that a virtual machine has never used costs many times more.
//
// The goal of a read's peak is at most 4 times the x,y floats (goal_MB: 1220 MB for the large
// workspace's 305 MB), at no more time. The peak is split into the program before the read
// (base_MB), the slots' points (points_MB, 12 bytes a point), their display rows (rows_MB) and
// what the read holds on top (other_MB). Measured on the large workspace, in MB:
//                                           peak   base  points  rows  other  peak_per_xy
//   file read whole into a kept buffer      1772    48    458     916   351      5.8
//   file mapped, each block's pages given
//   back once its points are decoded        1473    62    458     916    37      4.8
//   and row 0 the points themselves where
//   it would hold them bit for bit          1017    62    458     458    39      3.3
// The same read of the slots shown at a magnification of 2 and a raw offset of 0.25 (shown: 1),
// where row 0 is values of its own:         1498    79    458     916    46      4.9
// The display rows holding Y and Z alone (row 0's x is the points'), as planes of 4 bytes a value:
//   shown as they are (shown: 0)              856    79    458     305    14      2.8
//   scaled (shown: 1)                        1178    79    458     610    31      3.9
//   smoothed (shown: 2; 1508 and 4.9 before) 1184    79    458     610    38      3.9

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <algorithm>
#include <array>
#include <cmath>
#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>
#include <vector>

#include "base/files/files.h"
#include "base/text/array_pages.h"
#include "bench_app.h"
#include "bench_ratio.h"
#include "peak_memory.h"
#include "core/aux_form.h"
#include "core/state.h"
#include "loadsave/workspace_file.h"
#include "page/model/draw_order.h"
#include "page/model/state.h"
#include "view/main_window.h"

namespace {

// How the slots of the large workspace are shown: as they are (row 0 the points themselves), each
// at a magnification of 2 and a raw offset of 0.25, or each smoothed over 3 points on either side
// (row 0 values of its own in both).
enum Shown { kAsTheyAre = 0, kScaled = 1, kSmoothed = 2, kShownKinds = 3 };

// Fills every slot with `points` points of a band spectrum, shown as `shown` says.
void FillSlots(int points, Shown shown = kAsTheyAre) {
    for (int i = 0; i < lq::kSlotCount; ++i) {
        lq::SpectrumRecord& r = lq::SpectrumSlots[i];
        r = lq::SpectrumRecord{};
        r.Points.resize(static_cast<size_t>(points));
        const float step = 500.0f / static_cast<float>(points);
        for (int k = 0; k < points; ++k) {
            const float x = 200.0f + step * static_cast<float>(k);
            const float y = std::sin(0.001f * static_cast<float>(k) + static_cast<float>(i));
            r.Points[static_cast<size_t>(k)] = {x, y, y};
        }
        r.PointCount = points;
        r.DataKind = lq::kKindAbsorption;
        r.Loaded = r.Shown = 1;
        r.Magnification = r.RefFactor = 1.0f;
        if (shown == kScaled) {
            r.Magnification = 2.0f;
            r.RawOffset = 0.25f;
        }
        if (shown == kSmoothed) r.SmoothPoints = 3;
        r.Comment = QStringLiteral("\\<slot %1\\>").arg(i);
        r.FilePath = QStringLiteral("/data/s%1.spc").arg(i);
    }
}

// A workspace at `percent` of the full size, written to a file in `dir`; returns its path.
QString MakeWorkspace(const QTemporaryDir& dir, int percent) {
    lqbench::StartApp();
    lq::InitProgramState();
    FillSlots(100000 * percent / 100);
    // 512 x (512 * percent / 100) pixels of 32 bits: 1 MB at full size.
    QImage picture(512, 512 * percent / 100, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(x & 255, y & 255, (x ^ y) & 255));
    const lq::StdPicture stored = lq::StdPicture::FromImage(picture);
    lq::Form1& holders = lq::AuxForm();
    for (int s = 1; s <= lq::kMaxImageSlot; ++s) {
        lq::ImageObjects[static_cast<size_t>(s)].State = 1;
        holders.Picture40[static_cast<size_t>(s)]->Picture = stored;
    }
    lq::WorkspacePictureCount = lq::kMaxImageSlot;
    lq::BuildDefaultDrawOrder();
    const QString path = dir.filePath(QStringLiteral("bench.lqf"));
    lq::WriteDataLQF(path);
    return path;
}

void BM_WriteWorkspace(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = MakeWorkspace(dir, static_cast<int>(state.range(0)));
    for (auto _ : state)
        if (lq::WriteDataLQF(path) != 0) state.SkipWithError("write failed");
}
BENCHMARK(BM_WriteWorkspace)->Arg(25)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond);

void BM_ReadWorkspace(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = MakeWorkspace(dir, static_cast<int>(state.range(0)));
    for (auto _ : state)
        if (lq::ReadDataLQF(path) != 0) state.SkipWithError("read failed");
}
BENCHMARK(BM_ReadWorkspace)->Arg(25)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond);

// ---- 40 x 1,000,000 points ----

constexpr int kLargePoints = 1000000;

void EmptySlots() {
    for (int i = 0; i < lq::kSlotCount; ++i) {
        lq::SpectrumSlots[i] = lq::SpectrumRecord{};
        lq::SubtractSpectra[i] = lq::SpectrumRecord{};
    }
}

double Megabytes(int64_t bytes) {
    return static_cast<double>(bytes) / (1 << 20);
}
// Gives the memory the allocator keeps free back to the system and starts the kernel's high-water
// mark of resident memory again from the resident memory.
void ResetPeakResident() {
    ::malloc_trim(0);
    lqbench::RestartPeakResident();
}

// The resident memory of the program before the first large workspace is made.
double BaseMegabytes() {
    static const double base = [] {
        lqbench::StartApp();
        EmptySlots();
        return Megabytes(lqbench::ResidentBytes());
    }();
    return base;
}

// The folder of the large workspaces, and each file written once from the slots filled with
// kLargePoints points (the page empty), one for each way of showing them.
const QTemporaryDir& LargeDir() {
    static QTemporaryDir dir;
    return dir;
}
QString MakeLargeWorkspace(Shown shown) {
    BaseMegabytes();
    lq::InitProgramState();
    lq::ImageObjects.fill(lq::ImageRecord{});
    for (auto* holder : lq::AuxForm().Picture40) holder->Picture = lq::StdPicture{};
    lq::WorkspacePictureCount = 0;
    lq::BuildDefaultDrawOrder();
    lq::SpectrumKind = lq::kModeAbsorption;
    FillSlots(kLargePoints, shown);
    const QString p = LargeDir().filePath(QStringLiteral("large%1.lqf").arg(static_cast<int>(shown)));
    lq::WriteDataLQF(p);
    return p;
}
const QString& LargeWorkspace(Shown shown = kAsTheyAre) {
    static std::array<QString, kShownKinds> paths;
    QString& path = paths[static_cast<size_t>(shown)];
    if (path.isEmpty()) path = MakeLargeWorkspace(shown);
    return path;
}

// The bytes the slots hold in their points (points_MB) and in their display rows (rows_MB).
double PointMegabytes() {
    double bytes = 0;
    for (const auto* table : {&lq::SpectrumSlots, &lq::SubtractSpectra})
        for (const lq::SpectrumRecord& r : *table)
            bytes += static_cast<double>(r.Points.capacity() * sizeof(lq::SpectrumPoint));
    return bytes / (1 << 20);
}
double RowMegabytes() {
    double bytes = 0;
    for (const auto* table : {&lq::SpectrumSlots, &lq::SubtractSpectra})
        for (const lq::SpectrumRecord& r : *table)
            bytes += static_cast<double>(r.DisplayData.Planes.capacity() * sizeof(float));
    return bytes / (1 << 20);
}
double SlotMegabytes() {
    return PointMegabytes() + RowMegabytes();
}

// The bytes of the x and y floats of the points the slots and subtract spectra hold.
double XyMegabytes() {
    double bytes = 0;
    for (const auto* table : {&lq::SpectrumSlots, &lq::SubtractSpectra})
        for (const lq::SpectrumRecord& r : *table) bytes += 8.0 * r.UsablePoints();
    return bytes / (1 << 20);
}

// The goal of a read's peak: at most this many times the x,y floats of the points read.
constexpr double kPeakPerXyGoal = 4.0;

// Memory figures of the reads of one benchmark: the largest peak and what was resident after it.
struct ReadMemory {
    double peak = 0, rss = 0;
    void Measure() {
        const double p = Megabytes(lqbench::PeakResidentBytes());
        if (p >= peak) {
            peak = p;
            rss = Megabytes(lqbench::ResidentBytes());
        }
    }
    void Report(benchmark::State& state) const {
        const double held = SlotMegabytes();
        state.counters["peak_MB"] = peak;
        state.counters["rss_MB"] = rss;
        state.counters["slots_MB"] = held;
        state.counters["base_MB"] = BaseMegabytes();
        state.counters["peak_per_held"] = peak / (BaseMegabytes() + held);
        if (held > 0) {
            state.counters["points_MB"] = PointMegabytes();
            state.counters["rows_MB"] = RowMegabytes();
            state.counters["other_MB"] = peak - BaseMegabytes() - held;
        }
        if (const double xy = XyMegabytes(); xy > 0) {
            state.counters["peak_per_xy"] = peak / xy;
            state.counters["goal_MB"] = kPeakPerXyGoal * xy;
        }
    }
};

void BM_SaveLargeWorkspace(benchmark::State& state) {
    const QString path = LargeDir().filePath(QStringLiteral("saved.lqf"));
    LargeWorkspace();
    FillSlots(kLargePoints);
    for (auto _ : state)
        if (lq::WriteDataLQF(path) != 0) state.SkipWithError("write failed");
    state.SetBytesProcessed(state.iterations() * QFile(path).size());
}

// Writes and syncs as many bytes as the saved workspace holds.
void BM_SaveLargeWorkspace_Reference(benchmark::State& state) {
    QByteArray bytes;
    lq::ReadWholeFile(LargeWorkspace(), bytes);
    const QByteArray target = QFile::encodeName(LargeDir().filePath(QStringLiteral("plain.bin")));
    for (auto _ : state) {
        const int fd = ::open(target.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        const char* p = bytes.constData();
        qsizetype left = bytes.size();
        while (left > 0) {
            const ssize_t n = ::write(fd, p, static_cast<size_t>(left));
            if (n <= 0) break;
            p += n;
            left -= n;
        }
        if (left != 0 || ::fsync(fd) != 0) state.SkipWithError("write failed");
        ::close(fd);
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

void BM_ReadLargeWorkspace(benchmark::State& state) {
    const bool overLoaded = state.range(0) != 0;
    const QString& path = LargeWorkspace(static_cast<Shown>(state.range(1)));
    EmptySlots();
    lq::MainForm();  // the rows are brought up to date as the load command does it
    if (lq::ReadDataLQF(path) != 0) state.SkipWithError("read failed");
    ReadMemory memory;
    for (auto _ : state) {
        state.PauseTiming();
        if (!overLoaded) EmptySlots();
        ResetPeakResident();
        state.ResumeTiming();
        if (lq::ReadDataLQF(path) != 0) state.SkipWithError("read failed");
        state.PauseTiming();
        memory.Measure();
        state.ResumeTiming();
    }
    memory.Report(state);
    state.SetBytesProcessed(state.iterations() * QFile(path).size());
    lq::UnloadMainForm();
    EmptySlots();
}

// The bytes each slot and subtract spectrum hold in their points and display rows once a large
// workspace is read.
std::vector<size_t> SlotBytesOfRead(const QString& path) {
    EmptySlots();
    lq::ReadDataLQF(path);
    std::vector<size_t> out;
    for (const auto* table : {&lq::SpectrumSlots, &lq::SubtractSpectra})
        for (const lq::SpectrumRecord& r : *table)
            out.push_back(r.Points.size() * sizeof(lq::SpectrumPoint) +
                          r.DisplayData.Planes.size() * sizeof(float));
    EmptySlots();
    return out;
}
const std::vector<size_t>& LargeSlotBytes(Shown shown) {
    static std::array<std::vector<size_t>, kShownKinds> bytes;
    std::vector<size_t>& of = bytes[static_cast<size_t>(shown)];
    if (of.empty()) of = SlotBytesOfRead(LargeWorkspace(shown));
    return of;
}

// The floor of a read: the file read whole into fresh memory, and as many bytes as the read's
// slots hold (their points and display rows: 763 MB for the large workspace) in fresh arrays
// advised for huge pages, each byte written once.
void ReadFloor(const QString& path, const std::vector<size_t>& slotBytes) {
    QByteArray bytes;
    if (lq::ReadWholeFile(path, bytes) != 0) return;
    std::vector<std::vector<char>> arrays(slotBytes.size());
    for (size_t i = 0; i < arrays.size(); ++i) lq::ResizeLargeArray(arrays[i], slotBytes[i]);
    benchmark::DoNotOptimize(arrays.data());
    benchmark::DoNotOptimize(bytes.data());
}

// The same floor for both arguments: a read over a loaded state is measured against a read into
// fresh memory.
void BM_ReadLargeWorkspace_Reference(benchmark::State& state) {
    const auto shown = static_cast<Shown>(state.range(1));
    const QString& path = LargeWorkspace(shown);
    const std::vector<size_t>& slotBytes = LargeSlotBytes(shown);
    EmptySlots();
    ReadFloor(path, slotBytes);
    ReadMemory memory;
    for (auto _ : state) {
        state.PauseTiming();
        ResetPeakResident();
        state.ResumeTiming();
        ReadFloor(path, slotBytes);
        state.PauseTiming();
        memory.Measure();
        state.ResumeTiming();
    }
    memory.Report(state);
    state.SetBytesProcessed(state.iterations() * QFile(path).size());
}

BENCHMARK(BM_SaveLargeWorkspace)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SaveLargeWorkspace_Reference)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();
// The reads and their references: into an empty state or over the loaded one, for each way of
// showing the slots.
void ReadArgs(benchmark::internal::Benchmark* b) {
    b->ArgNames({"over_loaded", "shown"})
        ->ArgsProduct({{0, 1}, {kAsTheyAre, kScaled, kSmoothed}})
        ->Iterations(2)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
}
BENCHMARK(BM_ReadLargeWorkspace)->Apply(ReadArgs);
BENCHMARK(BM_ReadLargeWorkspace_Reference)->Apply(ReadArgs);

}  // namespace

int main(int argc, char** argv) {
    BaseMegabytes();
    lqbench::RunWithRatios(&argc, argv);
    return 0;
}
