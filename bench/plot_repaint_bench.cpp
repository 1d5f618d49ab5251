// How long the main plot takes to repaint with 40 shown spectra in an 800 x 600 plot: axes,
// traces, cursors, read-outs and comment boxes, at 10,000, 100,000 and 1,000,000 points a spectrum.
// Every trace spans the whole view, so every point is walked. The spectra are absorption bands with
// a little noise (0.5 % of the y range); the noisy case adds a swing of 20 % of the range from each
// point to the next, so that every pixel column of every trace is a tall bar of ink. The trace
// reduction alone (every shown slot reduced to its pixel columns, nothing drawn) is timed apart.
// The repaint with every axis title as long as a stored file may make it (kMaxStoredTextLength)
// is timed beside the repaint with the default titles, at 10,000 points a spectrum. The reduction
// is timed on three rows: row 0 where it is the points themselves (magnification 1, shown: 0), row
// 0 held apart from them (magnification 0.75, shown: 1), and row 1 (transmittance shown, shown: 2).
//
// The references ("..._Reference", side by side in the ratio report):
// - of the reduction, one plain read pass over the same point arrays (the floats of every shown
//   slot's display row summed), which is as fast as memory streams them;
// - of the repaint, the same repaint with the traces' wide lines drawn as the bitmap surface drew
//   them before its walk was cut to the visible pixels: every run of each line's pixels, widened
//   by the pen's footprint, one rectangle per row block of the footprint, filled straight into the
//   plot's image, with no look at where the pixels fall (the traces are reduced as ours are).

#include <benchmark/benchmark.h>

#include <QApplication>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

#include "base/text/stored_text.h"
#include "bench_app.h"
#include "bench_ratio.h"
#include "core/font_services.h"
#include "core/settings_state.h"
#include "core/state.h"
#include "platform/drawing/painter_surface.h"
#include "platform/forms/picture_box.h"
#include "view/display_rows.h"
#include "view/main_window.h"
#include "view/plot_frame.h"
#include "view/plot_traces.h"

namespace {

constexpr int kShownSlots = 40;

void FillSlots(int n, float noise) {
    lq::SpectrumRecord& first = lq::SpectrumSlots[0];
    first.Points.resize(n);
    for (int i = 0; i < n; ++i) {
        const float x = 200.0f + 500.0f * static_cast<float>(i) / static_cast<float>(n - 1);
        const float band = (x - 450.0f) / 40.0f;
        const float y = 0.1f + 0.6f * std::exp(-band * band) + 0.2f * std::sin(x * 0.02f) +
                        noise * std::sin(static_cast<float>(i) * 1.7f);
        first.Points[i] = {x, y, y};
    }
    first.PointCount = n;
    first.Loaded = 1;
    first.Shown = 1;
    first.Magnification = 1;
    first.RefFactor = 1;
    first.DataKind = lq::kKindAbsorption;
    first.RangeLow = 200;
    first.RangeHigh = 700;
    lq::ComputeDisplayData(0);
    for (int s = 1; s < kShownSlots; ++s) {
        const int32_t color = lq::SpectrumSlots[s].Color;
        lq::SpectrumSlots[s] = first;
        lq::SpectrumSlots[s].Color = color;
        lq::SpectrumSlots[s].DisplayOffset = 0.01f * static_cast<float>(s);
    }
}

// Every axis title as `length` characters of markup (0: the default titles).
void SetTitles(qsizetype length) {
    if (length == 0) return;
    const QString title = QStringLiteral("\\< ") + QString(length - 3, QLatin1Char('W'));
    for (QString* t : {&lq::XLabelL, &lq::XLabelN, &lq::XLabelM, &lq::YLabelA, &lq::YLabelT, &lq::YLabelF,
                       &lq::YLabelLF})
        *t = title;
}

// The program's state for a plot of the shown slots at `n` points each, with two cursors.
void SetUpPlot(int n, float noise, qsizetype titleLength = 0) {
    lq::InitProgramState();
    lq::InitDefaultSettings();
    SetTitles(titleLength);
    lq::MaxEditingSpectrum = kShownSlots - 1;
    lq::SpectrumKind = lq::kModeAbsorption;
    lq::SetYRangesForKind(lq::kModeAbsorption);
    lq::CurrentCursorColor = lq::CursorColor1;
    lq::Cursor1X = 450;
    lq::Cursor2X = 550;
    FillSlots(n, noise);
}

// Closes the main window and empties the slots SetUpPlot filled.
void TearDownPlot() {
    lq::UnloadMainForm();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (int s = 0; s < kShownSlots; ++s) lq::SpectrumSlots[s] = lq::SpectrumRecord{};
}

void RepaintPlot(benchmark::State& state, float noise, qsizetype titleLength = 0) {
    const int n = static_cast<int>(state.range(0));
    SetUpPlot(n, noise, titleLength);
    lqbench::TimePlotRepaints(state);
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(n) * kShownSlots);
    TearDownPlot();
}

// Argument 1 of BM_ReduceTraces: which display row the traces show.
enum ShownRows { kPointsAsRow0 = 0, kHeldRow0 = 1, kRow1 = 2 };

void BM_ReduceTraces(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const auto shown = static_cast<ShownRows>(state.range(1));
    lq::InitProgramState();
    lq::InitDefaultSettings();
    lq::SpectrumKind = lq::kModeAbsorption;
    lq::SetYRangesForKind(lq::kModeAbsorption);
    FillSlots(n, 0.005f);
    if (shown == kHeldRow0) {
        for (int16_t s = 0; s < kShownSlots; ++s) {
            lq::SpectrumSlots[s].Magnification = 0.75f;
            lq::ComputeDisplayData(s);
        }
    }
    if (shown == kRow1) lq::YAxisMode = 1;
    const lq::PlotPixelFrame frame = lq::ScreenPlotFrame(0, 0, 800, 600);
    lq::PointBuffer points;
    for (auto _ : state) {
        for (int16_t s = 0; s < kShownSlots; ++s) {
            points.clear();
            lq::ReduceScreenTrace(points, 0, n - 1, lq::XAxisLeftNm, lq::XAxisRightNm, lq::YRangeMin,
                                  lq::YRangeMax, frame, s);
            benchmark::DoNotOptimize(points.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(n) * kShownSlots);
    for (int s = 0; s < kShownSlots; ++s) lq::SpectrumSlots[s] = lq::SpectrumRecord{};
    lq::YAxisMode = 0;
}

// The reference of the reduction: every float of the display rows the reduction reads, summed in
// four lanes of four so that the adds keep up with memory.
void BM_ReduceTraces_Reference(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    lq::InitProgramState();
    lq::InitDefaultSettings();
    FillSlots(n, 0.005f);
    using Floats4 = float __attribute__((vector_size(16)));
    for (auto _ : state) {
        Floats4 sums[4] = {};
        for (int16_t s = 0; s < kShownSlots; ++s) {
            // Row 0 of these slots is their points themselves (magnification 1, no offset).
            const auto* row = reinterpret_cast<const float*>(lq::SpectrumSlots[s].Points.data());
            const size_t floats = size_t{3} * static_cast<size_t>(n);
            size_t k = 0;
            for (; k + 16 <= floats; k += 16) {
                for (int j = 0; j < 4; ++j) {
                    Floats4 v;
                    std::memcpy(&v, row + k + 4 * j, sizeof v);
                    sums[j] += v;
                }
            }
            for (; k < floats; ++k) sums[0][0] += row[k];
        }
        const Floats4 total = sums[0] + sums[1] + sums[2] + sums[3];
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(n) * kShownSlots);
    for (int s = 0; s < kShownSlots; ++s) lq::SpectrumSlots[s] = lq::SpectrumRecord{};
}

// The pixels of the line from `from` to `to`, end included, as runs along rows (y0 == y1) or
// columns (x0 == x1): pixel i lies i steps along the longer axis and (2 i minor + major) /
// (2 major), rounded down, across. Every step is walked, wherever it falls.
template <class Run>
void WalkWholeLineRuns(QPoint from, QPoint to, Run&& run) {
    const int64_t dx = int64_t{to.x()} - from.x(), dy = int64_t{to.y()} - from.y();
    const int64_t adx = std::abs(dx), ady = std::abs(dy);
    const int sx = dx < 0 ? -1 : 1, sy = dy < 0 ? -1 : 1;
    const bool xMajor = adx >= ady;
    const int64_t major = xMajor ? adx : ady;
    const int64_t minor = xMajor ? ady : adx;
    const int64_t count = major + 1;
    int64_t start = 0;
    for (int64_t k = 0; start < count; ++k) {
        int64_t next = minor == 0 ? count : ((2 * k + 1) * major + 2 * minor - 1) / (2 * minor);
        next = std::min(next, count);
        if (next > start) {
            const auto a = static_cast<int>(start), b = static_cast<int>(next - 1), m = static_cast<int>(k);
            if (xMajor)
                run(from.x() + sx * a, from.y() + sy * m, from.x() + sx * b, from.y() + sy * m);
            else
                run(from.x() + sx * m, from.y() + sy * a, from.x() + sx * m, from.y() + sy * b);
        }
        start = next;
    }
}

// The traces of the shown slots, reduced as the repaint reduces them and drawn in the repaint's
// pen by the whole walk into `image`.
void DrawTracesByWholeWalk(QImage& image, const lq::PlotPixelFrame& frame, std::vector<QRect>& rects) {
    lq::PointBuffer points;
    const int width = std::max<int>(lq::DispLineWidthSpec, 1);
    // The round footprint of a pen `width` wide, as the surface works it out.
    std::vector<QRect> footprint;
    {
        constexpr double kBias = 1.0 / 64;
        const double r = width / 2.0;
        for (int dy = -(width / 2 + 1); dy <= width / 2 + 1; ++dy) {
            const double e = dy + 0.5 - kBias;
            if (std::fabs(e) > r) continue;
            const double h = std::sqrt(r * r - e * e);
            const int left = static_cast<int>(std::ceil(-h - 0.5 + kBias));
            const int right = static_cast<int>(std::floor(h - 0.5 + kBias));
            if (!footprint.empty() && footprint.back().bottom() == dy - 1 &&
                footprint.back().left() == left && footprint.back().right() == right)
                footprint.back().setBottom(dy);
            else
                footprint.emplace_back(QPoint(left, dy), QPoint(right, dy));
        }
    }
    const QRect bounds = image.rect();
    uchar* bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    for (int16_t s = 0; s < kShownSlots; ++s) {
        std::array<lq::TracePart, 2> parts;
        const int partCount = lq::TraceParts(frame, parts);
        for (int i = 0; i < partCount; ++i) {
            int32_t first = 0, last = -1;
            lq::ShownPointRange(s, parts[i].NmA, parts[i].NmB, first, last);
            points.clear();
            lq::ReduceScreenTrace(points, first, last, parts[i].XMin, parts[i].XMax, lq::YRangeMin,
                                  lq::YRangeMax, parts[i].Frame, s);
            if (points.size() < 2) continue;
            rects.clear();
            auto sweep = [&](int x0, int y0, int x1, int y1) {
                const int xa = std::min(x0, x1), xb = std::max(x0, x1), ya = std::min(y0, y1),
                          yb = std::max(y0, y1);
                for (const QRect& f : footprint) {
                    if (ya == yb) {
                        if (xa + f.left() <= xb + f.right())
                            rects.emplace_back(QPoint(xa + f.left(), ya + f.top()),
                                               QPoint(xb + f.right(), ya + f.bottom()));
                    } else if (ya + f.left() <= yb + f.right()) {
                        rects.emplace_back(QPoint(xa + f.top(), ya + f.left()),
                                           QPoint(xa + f.bottom(), yb + f.right()));
                    }
                }
            };
            for (size_t k = 1; k < points.size(); ++k) WalkWholeLineRuns(points[k - 1], points[k], sweep);
            const QRgb pixel = lq::ColorOfRgb(lq::SpectrumSlots[s].Color).rgba();
            for (const QRect& rect : rects) {
                const QRect r = rect & bounds;
                if (r.isEmpty()) continue;
                for (int y = r.top(); y <= r.bottom(); ++y)
                    std::fill_n(reinterpret_cast<QRgb*>(bits + y * stride) + r.left(), r.width(), pixel);
            }
        }
    }
}

// The reference of the repaint: the repaint with no trace shown (frame, axes, cursors, comment
// boxes), then the traces by the whole walk.
void BM_RepaintPlot_Reference(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    SetUpPlot(n, 0.005f);

    lq::UV_Form1& form = lq::MainForm();
    form.Picture1->resize(800, 600);
    form.RepaintPlot();
    std::vector<QRect> rects;
    for (auto _ : state) {
        for (int s = 0; s < kShownSlots; ++s) lq::SpectrumSlots[s].Shown = 0;
        form.RepaintPlot();
        for (int s = 0; s < kShownSlots; ++s) lq::SpectrumSlots[s].Shown = 1;
        auto& surface = dynamic_cast<lq::PainterSurface&>(form.Picture1->Dc());
        DrawTracesByWholeWalk(*static_cast<QImage*>(surface.Painter().device()), form.PlotFrame, rects);
        benchmark::DoNotOptimize(form.Picture1->Image().constBits());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(n) * kShownSlots);
    TearDownPlot();
}

void BM_RepaintPlot(benchmark::State& state) {
    RepaintPlot(state, 0.005f);
}
void BM_RepaintPlotNoisy(benchmark::State& state) {
    RepaintPlot(state, 0.1f);
}
void BM_RepaintPlotTitlesAtBound(benchmark::State& state) {
    RepaintPlot(state, 0.005f, lq::kMaxStoredTextLength);
}

}  // namespace

BENCHMARK(BM_ReduceTraces)
    ->ArgNames({"", "shown"})
    ->ArgsProduct({{100000, 1000000}, {kPointsAsRow0, kHeldRow0, kRow1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_ReduceTraces_Reference)
    ->ArgNames({"", "shown"})
    ->ArgsProduct({{100000, 1000000}, {kPointsAsRow0}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_RepaintPlot_Reference)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RepaintPlot)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_RepaintPlotNoisy)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

BENCHMARK(BM_RepaintPlot)->Name("BM_RepaintPlotDefaultTitles")->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RepaintPlotTitlesAtBound)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    lq::InitProgramState();
    lq::InitPrintTables();
    lqbench::RunWithRatios(&argc, argv);
    return 0;
}
