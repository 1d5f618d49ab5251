// How long the metafile player takes over an old-style metafile whose object table has 65,535
// entries, each filled by a create record and deleted again in every other round, against its
// reference "..._Reference": as many records that set a colour and touch no table. Each create
// takes the lowest free entry; the ratio shows what finding it costs.

#include <benchmark/benchmark.h>

#include <QByteArray>

#include "bench_app.h"
#include "bench_ratio.h"
#include "platform/drawing/recording_surface.h"
#include "platform/metafile/metafile_player.h"

namespace {

constexpr uint16_t kEntries = 65535;

// An old-style metafile: a 9-word header with an object table of `objects` entries, the records
// `body` writes, and the end record.
class OldStyleFile {
public:
    explicit OldStyleFile(uint16_t objects) : objects_(objects) {}
    void Record(uint16_t function, std::initializer_list<uint16_t> params) {
        Word(static_cast<uint16_t>(3 + params.size()));
        Word(0);
        Word(function);
        for (uint16_t p : params) Word(p);
    }
    QByteArray Bytes() {
        Record(0, {});
        QByteArray file;
        const uint32_t words = 9 + static_cast<uint32_t>(body_.size() / 2);
        for (uint16_t w : {uint16_t{1}, uint16_t{9}, uint16_t{0x0300}, uint16_t(words & 0xFFFF),
                           uint16_t(words >> 16), objects_, uint16_t{8}, uint16_t{0}, uint16_t{0}}) {
            file.append(static_cast<char>(w & 0xFF));
            file.append(static_cast<char>(w >> 8));
        }
        return file + body_;
    }

private:
    void Word(uint16_t v) {
        body_.append(static_cast<char>(v & 0xFF));
        body_.append(static_cast<char>(v >> 8));
    }
    uint16_t objects_;
    QByteArray body_;
};

constexpr int kRounds = 3;
constexpr int kFreedEachRound = (kEntries + 1) / 2;

// Fills the table with pens; then, twice, frees every other entry and fills the table again.
QByteArray FullTable() {
    OldStyleFile f(kEntries);
    for (int round = 0; round < kRounds; ++round) {
        if (round > 0)
            for (uint32_t k = 0; k < kEntries; k += 2) f.Record(0x01F0, {uint16_t(k)});
        const int creates = round == 0 ? kEntries : kFreedEachRound;
        for (int k = 0; k < creates; ++k) f.Record(0x02FA, {0, 1, 0, 0, 0});
    }
    return f.Bytes();
}

// As many records, each setting the background colour.
QByteArray NoTable() {
    OldStyleFile f(kEntries);
    for (int k = 0; k < kEntries + (kRounds - 1) * 2 * kFreedEachRound; ++k) f.Record(0x0201, {0, 0});
    return f.Bytes();
}

void Play(benchmark::State& state, const QByteArray& bytes) {
    lqbench::StartApp();
    for (auto _ : state) {
        lq::RecordingSurface dc;
        benchmark::DoNotOptimize(lq::PlayMetafileFile(bytes, dc, {0, 0, 100, 100}));
    }
}

void BM_OldStyleObjectTable(benchmark::State& state) {
    Play(state, FullTable());
}
void BM_OldStyleObjectTable_Reference(benchmark::State& state) {
    Play(state, NoTable());
}
BENCHMARK(BM_OldStyleObjectTable)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OldStyleObjectTable_Reference)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    lqbench::RunWithRatios(&argc, argv);
    return 0;
}
