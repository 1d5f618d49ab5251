// How long a workspace takes to save and to load: 40 slots of 100,000 points each and 50 pictures
// of 1 MB (BMP), and the same at a half and a quarter of the points and picture bytes, so that
// the growth with the size shows.

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>
#include <cmath>

#include "bench_app.h"
#include "core/aux_form.h"
#include "core/state.h"
#include "loadsave/workspace_file.h"
#include "page/draw_order.h"
#include "page/state.h"

namespace {

// A workspace at `percent` of the full size, written to a file in `dir`; returns its path.
QString MakeWorkspace(const QTemporaryDir& dir, int percent) {
    lqbench::StartApp();
    lq::InitProgramState();
    const int points = 100000 * percent / 100;
    for (int i = 0; i < lq::kSlotCount; ++i) {
        lq::SpectrumRecord& r = lq::SpectrumSlots[i];
        r.Points.resize(static_cast<size_t>(points));
        for (int k = 0; k < points; ++k) {
            const float x = 200.0f + 0.01f * static_cast<float>(k);
            const float y = std::sin(0.001f * static_cast<float>(k) + static_cast<float>(i));
            r.Points[static_cast<size_t>(k)] = {x, y, y};
        }
        r.PointCount = points;
        r.DataKind = lq::kKindAbsorption;
        r.Loaded = r.Shown = 1;
        r.Magnification = r.RefFactor = 1.0f;
        r.Comment = QStringLiteral("\\<slot %1\\>").arg(i);
        r.FilePath = QStringLiteral("/data/s%1.spc").arg(i);
    }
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

}  // namespace

BENCHMARK_MAIN();
