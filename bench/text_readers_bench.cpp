// How long the text readers take on large files: an ASCII table of 32,768 rows and 25 spectra
// (the most the reader takes), and a JCAMP-DX file of 100,000 plain-number points.

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>
#include <cmath>

#include "core/state.h"
#include "formats/ascii_reader.h"
#include "formats/jcamp_reader.h"
#include "formats/state.h"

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
    QByteArray text = "##TITLE= bench\r\n##JCAMP-DX= 4.24\r\n##DATA TYPE= INFRARED SPECTRUM\r\n"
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

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
