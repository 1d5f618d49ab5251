// How long the text readers take on large files: an ASCII table of 32,768 rows and 25 spectra
// (the most the reader takes), a JCAMP-DX file of 100,000 plain-number points in transmittance,
// and, each beside a reference, a JCAMP-DX file of 1,000,000 plain-number points and the real
// LABCALC.DX. The reference only splits the same file into lines and fields and converts each
// field with std::from_chars. Last, a spectrum of 1,000,000 points as the program's writer writes
// it (SQZ, DIF and DUP with the Y check), beside the same points as plain numbers. Then every table
// form (plain numbers, the writer's compressed table and "(XY..XY)" pairs) at 1,000,000 and
// 4,000,000 points, each beside a peer: the npm package jcampconverter under node, in its own
// process, timed inside it (bench/peer_process.h); and each at 4,000,000 beside four reads of the
// same form at 1,000,000, which tells whether the time grows with the file.
//
// ASCII tables (the block at the end): two columns of 10^6 and 4 × 10^6 rows in "," and in TAB and
// ";" with decimal commas, each beside a bare std::from_chars pass over the same table (its decimal
// commas written as "."); the first read of 10^6 rows in a process of its own (a user's first load:
// the file's pages and the reader's memory fresh) beside the bare pass in a process of its own; each
// beside pandas.read_csv, where bench/peers/install has put it on the machine (else the peer's
// benchmark says what is missing); and 10,000 tables of every writer profile read through the
// load dispatch and checked point by point. Last, the memory a read of a hostile table holds (very
// many columns, one number on each line, very long lines, many short spectra) over the file's size.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <tuple>
#include <utility>
#include <vector>

#include "../tests/common/ascii_table_profiles.h"
#include "../tests/loadsave/ascii_table_reads.h"
#include "base/files/files.h"
#include "base/text/array_pages.h"
#include "bench_ratio.h"
#include "bench_testdata.h"
#include "core/state.h"
#include "formats/jcamp/jcamp_reader.h"
#include "formats/jcamp/jcamp_writer.h"
#include "formats/reading/state.h"
#include "formats/text_tables/ascii_reader.h"
#include "loadsave/ascii_read_options.h"
#include "loadsave/load_dispatch.h"
#include "peak_memory.h"
#include "peer_process.h"
#include "platform/forms/modal.h"
#include "synthetic_ascii.h"
#include "synthetic_jcamp.h"
#include "view/main_window.h"

namespace {

QString WriteFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile f(path);
    if (f.open(QIODevice::WriteOnly)) f.write(bytes);
    return path;
}

void BM_AsciiTable(benchmark::State& state) {
    QTemporaryDir dir;
    QByteArray text = "XLABEL NM\r\nYLABEL ABS\r\n";
    for (int row = 0; row < 32768; ++row) {
        text += QByteArray::number(200.0 + row * 0.025, 'f', 3);
        for (int c = 0; c < 25; ++c) text += ", " + QByteArray::number(std::sin(row * 0.001 + c), 'f', 6);
        text += "\r\n";
    }
    const QString path = WriteFile(dir, "table.csv", text);
    lq::InitProgramState();
    for (auto _ : state) {
        lq::FileXUnit = 0;
        lq::FileSpectrumKind = 1;
        if (lq::ReadDataAsciiMulti(path) != 0) state.SkipWithError("read failed");
    }
    state.SetBytesProcessed(state.iterations() * text.size());
}
BENCHMARK(BM_AsciiTable)->Unit(benchmark::kMillisecond);

void BM_JcampAffn(benchmark::State& state) {
    QTemporaryDir dir;
    const int n = 100000;
    QByteArray text =
        "##TITLE= bench\r\n##JCAMP-DX= 4.24\r\n##DATA TYPE= INFRARED SPECTRUM\r\n"
        "##XUNITS= 1/CM\r\n##YUNITS= TRANSMITTANCE\r\n##XFACTOR= 1\r\n##YFACTOR= 1E-6\r\n"
        "##DELTAX= 0.05\r\n##NPOINTS= 100000\r\n##XYDATA= (X++(Y..Y))\r\n";
    for (int i = 0; i < n; i += 8) {
        text += QByteArray::number(400.0 + i * 0.05, 'f', 2);
        for (int k = 0; k < 8; ++k) text += " " + QByteArray::number(500000 + (i + k) % 400000);
        text += "\r\n";
    }
    text += "##END=\r\n";
    const QString path = WriteFile(dir, "big.jdx", text);
    lq::InitProgramState();
    for (auto _ : state) {
        lq::SpectrumRecord r;
        if (lq::ReadDataJCAMP(path, r) != 0) state.SkipWithError("read failed");
    }
    state.SetBytesProcessed(state.iterations() * text.size());
}
BENCHMARK(BM_JcampAffn)->Unit(benchmark::kMillisecond);

const QString& LabcalcPath() {
    static const QString path = lqbench::TestDataPath(QStringLiteral("jcamp-dx/LABCALC.DX"));
    return path;
}

// Splits the file into lines and fields and converts every field of the lines that are not
// labelled lines.
std::vector<float> SplitAndConvert(const QString& path) {
    QByteArray bytes;
    lq::ReadWholeFile(path, bytes);
    std::vector<float> values;
    values.reserve(static_cast<size_t>(bytes.size() / 4));
    const char* p = bytes.constData();
    const char* end = p + bytes.size();
    while (p < end) {
        const char* eol = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
        const char* lineEnd = eol ? eol : end;
        if (!(lineEnd - p >= 2 && p[0] == '#' && p[1] == '#')) {
            const char* f = p;
            while (f < lineEnd) {
                while (f < lineEnd && (*f == ' ' || *f == ',' || *f == '\r')) ++f;
                double v = 0;
                const auto r = std::from_chars(f, lineEnd, v);
                if (r.ptr == f) break;
                values.push_back(static_cast<float>(v));
                f = r.ptr;
            }
        }
        p = lineEnd + 1;
    }
    return values;
}

void JcampRead(benchmark::State& state, const QString& path) {
    lq::InitProgramState();
    const qint64 size = QFileInfo(path).size();
    // One read before the timed ones: the first read after the large files were written waits on
    // the system (their pages just written, the writer's memory just given back) for up to twice
    // its time, which a file of 4,000,000 points, read only once in the time given, would count
    // whole, where the reads of 1,000,000 points spread it over many.
    {
        lq::SpectrumRecord r;
        lq::ReadDataJCAMP(path, r);
    }
    for (auto _ : state) {
        lq::SpectrumRecord r;
        if (lq::ReadDataJCAMP(path, r) != 0) state.SkipWithError("read failed");
        benchmark::DoNotOptimize(r.Points.data());
    }
    state.SetBytesProcessed(state.iterations() * size);
}

void JcampReference(benchmark::State& state, const QString& path) {
    const qint64 size = QFileInfo(path).size();
    for (auto _ : state) benchmark::DoNotOptimize(SplitAndConvert(path).data());
    state.SetBytesProcessed(state.iterations() * size);
}

void BM_JcampPlain(benchmark::State& state) {
    JcampRead(state, lqbench::PlainJcampPath());
}
void BM_JcampPlain_Reference(benchmark::State& state) {
    JcampReference(state, lqbench::PlainJcampPath());
}
void BM_JcampLabcalc(benchmark::State& state) {
    if (!lqbench::HasRealFile(state, LabcalcPath())) return;
    JcampRead(state, LabcalcPath());
}
void BM_JcampLabcalc_Reference(benchmark::State& state) {
    if (!lqbench::HasRealFile(state, LabcalcPath())) return;
    JcampReference(state, LabcalcPath());
}
BENCHMARK(BM_JcampPlain)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_JcampPlain_Reference)->Unit(benchmark::kMillisecond)->UseRealTime();
void BM_JcampPlainPeer_Reference(benchmark::State& state) {
    lqbench::RunPeer(state, lqbench::JcampPeer(lqbench::PlainJcampPath()));
}
// The plain read once more, under the name its peer pairs with.
BENCHMARK(BM_JcampPlain)->Name("BM_JcampPlainPeer")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_JcampPlainPeer_Reference)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_JcampLabcalc)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_JcampLabcalc_Reference)->Unit(benchmark::kMicrosecond)->UseRealTime();

// A smooth UV spectrum of n points with a little noise, as the writer writes it from a slot, and
// as plain numbers: the abscissa and ten ordinates a line.
struct CompressedPair {
    QTemporaryDir dir;
    QString compressed, plain;
};
void WriteCompressedPair(CompressedPair& p, int n) {
    lq::InitProgramState();
    lq::SpectrumRecord& r = lq::SpectrumSlots[0];
    r.DisplayData.Reset(n);
    QByteArray plain =
        "##TITLE= bench\r\n##JCAMP-DX= 4.24\r\n##DATA TYPE= UV/VIS SPECTRUM\r\n"
        "##XUNITS= NANOMETERS\r\n##YUNITS= ABSORBANCE\r\n##XFACTOR= 1\r\n##YFACTOR= 1E-7\r\n"
        "##DELTAX= 0.0005\r\n##NPOINTS= " +
        QByteArray::number(n) + "\r\n##XYDATA= (X++(Y..Y))\r\n";
    plain.reserve(12 * static_cast<qsizetype>(n));
    for (int i = 0; i < n; ++i) {
        const float x = 200.0f + 0.0005f * static_cast<float>(i);
        const double noise = 1e-5 * static_cast<double>((int64_t{i} * 7919) % 13);
        const auto y = static_cast<float>(0.8 * std::exp(-std::pow((i % 1000000 - 400000) / 90000.0, 2)) +
                                          0.3 * std::sin(i * 1e-4) + noise);
        r.Points.push_back({x, y, y});
        r.DisplayData.Ys(lq::DisplayTable::kPrimaryRow)[i] = y;
        r.DisplayData.Zs(lq::DisplayTable::kPrimaryRow)[i] = y;
        if (i % 10 == 0) plain += QByteArray::number(200.0 + i * 0.0005, 'f', 4);
        plain += " " + QByteArray::number(std::lround(y * 1e7));
        if (i % 10 == 9) plain += "\r\n";
    }
    plain += "##END=\r\n";
    r.PointCount = n;
    r.DataKind = lq::kKindAbsorption;
    lq::FileXUnit = 0;
    p.compressed = p.dir.filePath("compressed.jdx");
    if (lq::WriteDataDX(p.compressed, 0) != 0) p.compressed.clear();
    p.plain = WriteFile(p.dir, "plain.jdx", plain);
    r.DisplayData.Reset(0);
    r.Points = {};
}
const CompressedPair& CompressedJcamp() {
    static CompressedPair pair;
    static const bool made = (WriteCompressedPair(pair, 1000000), true);
    (void)made;
    return pair;
}
const CompressedPair& CompressedJcamp4M() {
    static CompressedPair pair;
    static const bool made = (WriteCompressedPair(pair, 4000000), true);
    (void)made;
    return pair;
}

void BM_JcampCompressed(benchmark::State& state) {
    if (CompressedJcamp().compressed.isEmpty()) return state.SkipWithError("write failed");
    JcampRead(state, CompressedJcamp().compressed);
}
void BM_JcampCompressed_Reference(benchmark::State& state) {
    JcampRead(state, CompressedJcamp().plain);
}
BENCHMARK(BM_JcampCompressed)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_JcampCompressed_Reference)->Unit(benchmark::kMillisecond)->UseRealTime();
void BM_JcampCompressedPeer_Reference(benchmark::State& state) {
    if (CompressedJcamp().compressed.isEmpty()) return state.SkipWithError("write failed");
    lqbench::RunPeer(state, lqbench::JcampPeer(CompressedJcamp().compressed));
}
// The compressed read once more, under the name its peer pairs with.
BENCHMARK(BM_JcampCompressed)->Name("BM_JcampCompressedPeer")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_JcampCompressedPeer_Reference)->Unit(benchmark::kMillisecond)->UseManualTime();

// Tables at scale, every form at 1,000,000 and 4,000,000 points: an "(XY..XY)" table, one pair a
// line; an "(X++(Y..Y))" table of plain numbers (PlainJcamp at 1,000,000); the writer's compressed
// table (above). Each beside the peer, and each of 4,000,000 points beside four reads of its form
// at 1,000,000 (`_Reference`): the ratio is the time per point at 4,000,000 over that at 1,000,000,
// which a reader whose time grows with its file keeps near 1.
QByteArray JcampHeader(const char* table, int points) {
    return "##TITLE= bench\r\n##JCAMP-DX= 4.24\r\n##DATA TYPE= UV/VIS SPECTRUM\r\n"
           "##XUNITS= NANOMETERS\r\n##YUNITS= ABSORBANCE\r\n##XFACTOR= 1\r\n##YFACTOR= 1E-6\r\n"
           "##DELTAX= 0.0005\r\n##NPOINTS= " +
           QByteArray::number(points) + "\r\n##XYDATA= " + table + "\r\n";
}
struct LargeTables {
    QTemporaryDir dir;
    QString pairs, pairs4M, plain4M;
};
QByteArray PairTable(int n) {
    QByteArray pairs = JcampHeader("(XY..XY)", n);
    pairs.reserve(24 * static_cast<qsizetype>(n));
    for (int i = 0; i < n; ++i)
        pairs += QByteArray::number(200.0 + i * 0.0005, 'f', 4) + ", " +
                 QByteArray::number(150000 + int64_t{i} * 7919 % 900000) + "\r\n";
    return pairs + "##END=\r\n";
}
const LargeTables& LargeJcampTables() {
    static LargeTables tables;
    static const bool made = [t = &tables] {
        const int n = 1000000;
        t->pairs = WriteFile(t->dir, "pairs.jdx", PairTable(n));
        t->pairs4M = WriteFile(t->dir, "pairs4m.jdx", PairTable(4 * n));
        const int m = 4 * n;
        QByteArray plain = JcampHeader("(X++(Y..Y))", m);
        plain.reserve(10 * m);
        for (int i = 0; i < m; i += 10) {
            plain += QByteArray::number(200.0 + i * 0.0005, 'f', 4);
            for (int k = 0; k < 10; ++k) plain += " " + QByteArray::number(150000 + int64_t{i + k} * 7919 % 900000);
            plain += "\r\n";
        }
        plain += "##END=\r\n";
        t->plain4M = WriteFile(t->dir, "plain4m.jdx", plain);
        return true;
    }();
    (void)made;
    return tables;
}

// Four reads of a file of 1,000,000 points: the time that 4,000,000 points take where the time
// grows with the file.
void JcampReadFourTimes(benchmark::State& state, const QString& path) {
    lq::InitProgramState();
    {
        lq::SpectrumRecord r;  // one read before the timed ones, as JcampRead makes
        lq::ReadDataJCAMP(path, r);
    }
    for (auto _ : state) {
        for (int k = 0; k < 4; ++k) {
            lq::SpectrumRecord r;
            if (lq::ReadDataJCAMP(path, r) != 0) state.SkipWithError("read failed");
            benchmark::DoNotOptimize(r.Points.data());
        }
    }
}

void BM_JcampPairs(benchmark::State& state) {
    JcampRead(state, LargeJcampTables().pairs);
}
void BM_JcampPairs4M(benchmark::State& state) {
    JcampRead(state, LargeJcampTables().pairs4M);
}
void BM_JcampPairs4M_Reference(benchmark::State& state) {
    JcampReadFourTimes(state, LargeJcampTables().pairs);
}
void BM_JcampPlain4M(benchmark::State& state) {
    JcampRead(state, LargeJcampTables().plain4M);
}
void BM_JcampPlain4M_Reference(benchmark::State& state) {
    JcampReadFourTimes(state, lqbench::PlainJcampPath());
}
void BM_JcampCompressed4M(benchmark::State& state) {
    if (CompressedJcamp4M().compressed.isEmpty()) return state.SkipWithError("write failed");
    JcampRead(state, CompressedJcamp4M().compressed);
}
void BM_JcampCompressed4M_Reference(benchmark::State& state) {
    if (CompressedJcamp().compressed.isEmpty()) return state.SkipWithError("write failed");
    JcampReadFourTimes(state, CompressedJcamp().compressed);
}
BENCHMARK(BM_JcampPairs)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_JcampPairs4M)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_JcampPairs4M_Reference)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_JcampPlain4M)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_JcampPlain4M_Reference)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_JcampCompressed4M)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_JcampCompressed4M_Reference)->Unit(benchmark::kMillisecond)->UseRealTime();
void BM_JcampPairsPeer_Reference(benchmark::State& state) {
    lqbench::RunPeer(state, lqbench::JcampPeer(LargeJcampTables().pairs));
}
void BM_JcampPairs4MPeer_Reference(benchmark::State& state) {
    lqbench::RunPeer(state, lqbench::JcampPeer(LargeJcampTables().pairs4M));
}
void BM_JcampPlain4MPeer_Reference(benchmark::State& state) {
    lqbench::RunPeer(state, lqbench::JcampPeer(LargeJcampTables().plain4M));
}
void BM_JcampCompressed4MPeer_Reference(benchmark::State& state) {
    if (CompressedJcamp4M().compressed.isEmpty()) return state.SkipWithError("write failed");
    lqbench::RunPeer(state, lqbench::JcampPeer(CompressedJcamp4M().compressed));
}
// Each read once more, under the name its peer pairs with.
BENCHMARK(BM_JcampPairs)->Name("BM_JcampPairsPeer")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_JcampPairsPeer_Reference)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_JcampPairs4M)->Name("BM_JcampPairs4MPeer")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_JcampPairs4MPeer_Reference)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_JcampPlain4M)->Name("BM_JcampPlain4MPeer")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_JcampPlain4MPeer_Reference)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_JcampCompressed4M)
    ->Name("BM_JcampCompressed4MPeer")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_JcampCompressed4MPeer_Reference)->Unit(benchmark::kMillisecond)->UseManualTime();

// ASCII tables of two columns, 10^6 rows (and 4 × 10^6 for ","), as instrument software writes
// them: "200.000500, 0.500000" with "," between the cells, and "200,000500<TAB>0,500000" and
// "200,000500;0,500000" with decimal commas. Each beside a bare std::from_chars pass over the same
// bytes (the file read, then every number in it converted), which no table reader can beat.
enum class AsciiLayout { kComma, kTabDecimalComma, kSemicolonDecimalComma };

// The table of `rows` rows in `layout`; with `points`, the same bytes with "." for every decimal
// comma, so that a pass of std::from_chars over them converts the numbers the reader reads.
const QString& TwoColumnTable(AsciiLayout layout, int64_t rows, bool points = false) {
    static QTemporaryDir dir;
    static std::map<std::tuple<int, int64_t, bool>, QString> paths;
    QString& path = paths[{static_cast<int>(layout), rows, points}];
    if (!path.isEmpty()) return path;
    const char between = layout == AsciiLayout::kComma             ? 0
                         : layout == AsciiLayout::kTabDecimalComma ? '\t'
                                                                   : ';';
    const QByteArray text = lqbench::TwoColumnText(rows, between, !points);
    path = WriteFile(dir, QStringLiteral("two%1_%2_%3.txt").arg(static_cast<int>(layout)).arg(rows).arg(points), text);
    return path;
}

void BM_AsciiTwoColumns(benchmark::State& state, AsciiLayout layout) {
    const QString& path = TwoColumnTable(layout, state.range(0));
    lq::InitProgramState();
    lq::KeepFreedMemoryForReuse();  // as the program's start does
    for (auto _ : state) {
        lq::FileXUnit = 0;
        lq::FileSpectrumKind = 1;
        if (lq::ReadDataAsciiMulti(path) != 0 || lq::MultiReadSpectra.size() != 1 ||
            lq::MultiReadSpectra[0].PointCount != state.range(0))
            state.SkipWithError("read failed");
        lq::MultiReadSpectra.clear();
    }
    state.SetBytesProcessed(state.iterations() * QFileInfo(path).size());
}

// The file read, then every number in its bytes converted with std::from_chars into `values`.
void FromCharsPass(const QString& path, int64_t rows, std::vector<float>& values) {
    QByteArray bytes;
    lq::ReadWholeFile(path, bytes);
    values.clear();
    values.reserve(static_cast<size_t>(rows) * 2);
    const char* p = bytes.constData();
    const char* const end = p + bytes.size();
    while (p < end) {
        if (!((*p >= '0' && *p <= '9') || *p == '-' || *p == '.')) {
            ++p;
            continue;
        }
        double v = 0;
        const auto r = std::from_chars(p, end, v);
        if (r.ptr == p) {
            ++p;
            continue;
        }
        values.push_back(static_cast<float>(v));
        p = r.ptr;
    }
}

// The bare pass over the same table of the same size, written with "." where the reader's has
// decimal commas, so that the pass converts the two decimals of each row as the reader does.
void BM_AsciiTwoColumns_Reference(benchmark::State& state, AsciiLayout layout) {
    const QString& path = TwoColumnTable(layout, state.range(0), true);
    std::vector<float> values;
    for (auto _ : state) {
        FromCharsPass(path, state.range(0), values);
        benchmark::DoNotOptimize(values.data());
    }
    state.SetBytesProcessed(state.iterations() * QFileInfo(path).size());
}

// A read in a process of its own: the benchmark program started again with one of these options
// and a table's path reads it once, as the program's first load (or passes over it once with
// from_chars), and prints the seconds the read took inside it and "ok".
constexpr char kFirstReadOption[] = "--lq-first-read=";
constexpr char kFirstPassOption[] = "--lq-first-pass=";
constexpr char kMemoryReadOption[] = "--lq-read-memory=";

// The most memory the process held, by the kernel's count.
int64_t MostResidentBytes() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return int64_t{usage.ru_maxrss} * 1024;
}

// The child's side of a read that measures memory: the program's start, then the read of the
// table, whatever it gives (a refusal too); prints the seconds it took and the most memory it held
// above what the process held before it (the file's pages it maps included), over the file's size.
int MemoryReadInThisProcess(const QString& path) {
    lq::InitProgramState();
    lq::KeepFreedMemoryForReuse();
    lq::FileXUnit = 0;
    lq::FileSpectrumKind = 1;
    const int64_t before = lqbench::ResidentBytes();
    const int64_t mostBefore = MostResidentBytes();
    lqbench::PeakWatch watch;
    const auto start = std::chrono::steady_clock::now();
    lq::ReadDataAsciiMulti(path);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    int64_t held = watch.Stop();
    if (const int64_t most = MostResidentBytes(); most > mostBefore) held = std::max(held, most - before);
    std::printf("%.9f ok %.3f\n", seconds, static_cast<double>(held) / static_cast<double>(QFileInfo(path).size()));
    return 0;
}

// The child's side: the program's start (its state, its memory kept for reuse), then the read.
int FirstReadInThisProcess(const QString& path, bool pass) {
    lq::InitProgramState();
    lq::KeepFreedMemoryForReuse();
    const int64_t rows = QFileInfo(path).size() / 20;
    std::vector<float> values;
    const auto start = std::chrono::steady_clock::now();
    bool ok = false;
    if (pass) {
        FromCharsPass(path, rows, values);
        ok = !values.empty();
    } else {
        lq::FileXUnit = 0;
        lq::FileSpectrumKind = 1;
        ok = lq::ReadDataAsciiMulti(path) == 0 && lq::MultiReadCount == 1;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%.9f %s\n", seconds, ok ? "ok" : "failed");
    return 0;
}

// The parent's side: a process for each iteration, timed inside it.
void FirstRead(benchmark::State& state, AsciiLayout layout, bool pass) {
    const QString& path = TwoColumnTable(layout, state.range(0), pass);
    lqbench::RunInOwnProcess(state, QString::fromLatin1(pass ? kFirstPassOption : kFirstReadOption) + path);
    state.SetBytesProcessed(state.iterations() * QFileInfo(path).size());
}
void BM_AsciiFirstRead(benchmark::State& state, AsciiLayout layout) {
    FirstRead(state, layout, false);
}
void BM_AsciiFirstRead_Reference(benchmark::State& state, AsciiLayout layout) {
    FirstRead(state, layout, true);
}
// The same tables beside pandas.read_csv (the peer), under the name the peer's benchmark pairs with.
void BM_AsciiPandas_Reference(benchmark::State& state, AsciiLayout layout) {
    const QString& path = TwoColumnTable(layout, state.range(0));
    const bool comma = layout == AsciiLayout::kComma;
    lqbench::RunPeer(state,
                     lqbench::PandasPeer(path,
                                         comma                                     ? QStringLiteral(",")
                                         : layout == AsciiLayout::kTabDecimalComma ? QStringLiteral("\t")
                                                                                   : QStringLiteral(";"),
                                         comma ? QStringLiteral(".") : QStringLiteral(",")));
}
// Each two-column layout: its read beside the bare pass at 10^6 and 4 × 10^6 rows, its first read in a
// process of its own beside the pass there (comma and TAB), and its read beside pandas.read_csv at
// 10^6 and 4 × 10^6 rows.
[[maybe_unused]] const bool kAsciiLayoutsRegistered = [] {
    const struct {
        const char* name;
        AsciiLayout layout;
        bool fourMillion;
        bool firstRead;
    } layouts[] = {
        {"comma", AsciiLayout::kComma, true, true},
        {"tab", AsciiLayout::kTabDecimalComma, true, true},
        {"semicolon", AsciiLayout::kSemicolonDecimalComma, true, false},
    };
    const auto named = [](const char* bench, const char* layout) {
        return std::string(bench) + "/" + layout;
    };
    for (const auto& l : layouts) {
        for (auto* b : {benchmark::RegisterBenchmark(named("BM_AsciiTwoColumns", l.name).c_str(),
                                                     BM_AsciiTwoColumns, l.layout),
                        benchmark::RegisterBenchmark(named("BM_AsciiTwoColumns_Reference", l.name).c_str(),
                                                     BM_AsciiTwoColumns_Reference, l.layout)}) {
            b->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime();
            if (l.fourMillion) b->Arg(4000000);
        }
    }
    for (const auto& l : layouts) {
        if (!l.firstRead) continue;
        benchmark::RegisterBenchmark(named("BM_AsciiFirstRead", l.name).c_str(), BM_AsciiFirstRead, l.layout)
            ->Arg(1000000)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime();
        benchmark::RegisterBenchmark(named("BM_AsciiFirstRead_Reference", l.name).c_str(),
                                     BM_AsciiFirstRead_Reference, l.layout)
            ->Arg(1000000)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime();
    }
    for (const auto& l : layouts) {
        benchmark::RegisterBenchmark(named("BM_AsciiPandas", l.name).c_str(), BM_AsciiTwoColumns, l.layout)
            ->Arg(1000000)
            ->Arg(4000000)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark(named("BM_AsciiPandas_Reference", l.name).c_str(),
                                     BM_AsciiPandas_Reference, l.layout)
            ->Arg(1000000)
            ->Arg(4000000)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime();
    }
    return true;
}();

// The memory a read of a hostile table holds (tables of about 16 MB in the shapes of
// lqbench::HostileTableText), in a process of its own: the counter "held_per_file_byte" is the most
// memory the read held above what the process held before it, the file's mapped pages included,
// over the file's size; the goal is 4 at most.
void BM_AsciiHostileMemory(benchmark::State& state, lqbench::HostileShape shape) {
    static QTemporaryDir dir;
    static std::map<int, QString> paths;
    QString& path = paths[static_cast<int>(shape)];
    if (path.isEmpty())
        path = WriteFile(dir, QStringLiteral("hostile%1.txt").arg(static_cast<int>(shape)),
                         lqbench::HostileTableText(shape, int64_t{16} << 20));
    lqbench::RunInOwnProcess(state, QString::fromLatin1(kMemoryReadOption) + path, "held_per_file_byte");
    state.counters["file_MB"] = static_cast<double>(QFileInfo(path).size()) / (1 << 20);
}
[[maybe_unused]] const bool kHostileShapesRegistered = [] {
    const std::pair<const char*, lqbench::HostileShape> shapes[] = {
        {"many_columns", lqbench::HostileShape::kManyColumns},
        {"one_number_lines", lqbench::HostileShape::kOneNumberLines},
        {"long_lines", lqbench::HostileShape::kLongLines},
        {"short_spectra", lqbench::HostileShape::kShortSpectra},
    };
    for (const auto& [name, shape] : shapes)
        benchmark::RegisterBenchmark((std::string("BM_AsciiHostileMemory/") + name).c_str(), BM_AsciiHostileMemory,
                                     shape)
            ->Iterations(3)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime();
    return true;
}();

// Tables of every writer profile (tests/common/ascii_table_profiles.h), more of them than the test
// program reads: 10,000 read through the load dispatch after the read options, every point compared
// with the spectra each was made from. A table read otherwise stops the benchmark with its profile.
void BM_AsciiTableProfiles(benchmark::State& state) {
    lq::InitProgramState();
    lq::MaxEditingSpectrum = 24;
    lq::UV_Form1& form = lq::MainForm();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("table.csv"));
    QRandomGenerator rng(static_cast<quint32>(state.range(0)));
    for (auto _ : state) {
        for (int k = 0; k < 10000; ++k) {
            const lqtest::TableProfile profile = lqtest::RandomProfile(rng);
            const lqtest::MadeTable table = lqtest::MakeTable(profile, rng.generate(), lq::kMostTableSpectra);
            const std::string difference = lqtest::ReadAndCompare(table, path, *form.Label5);
            if (!difference.empty()) {
                state.SkipWithError((difference + " in a table of " + profile.Describe()).c_str());
                break;
            }
        }
    }
    lq::UnloadMainForm();
    lq::InitProgramState();
}
BENCHMARK(BM_AsciiTableProfiles)->Arg(81)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // A read in a process of its own (FirstRead).
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        for (const char* first : {kFirstReadOption, kFirstPassOption})
            if (option.rfind(first, 0) == 0)
                return FirstReadInThisProcess(QString::fromStdString(option.substr(std::strlen(first))),
                                              first == kFirstPassOption);
        if (option.rfind(kMemoryReadOption, 0) == 0)
            return MemoryReadInThisProcess(QString::fromStdString(option.substr(std::strlen(kMemoryReadOption))));
    }
    lqbench::RunWithRatios(&argc, argv);
    return 0;
}
