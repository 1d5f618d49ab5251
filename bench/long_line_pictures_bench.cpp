// What a picture holding one line that runs far beyond it costs on every road a picture takes:
// read from its file and placed on the page (with the repaint that shows it), the page editor's
// full repaint, the printed page (a 600-dpi image and a job on the PDF printer), the export of the
// page as EMF, as a bitmap and as the clipboard's image of the picture. Three EMF files of about
// 200 bytes: a polyline from 2^30 units before the picture's top-left corner to 2^30 units past
// its bottom-right one, in a one-unit pen, a dashed one and one 1000 units wide. Each is beside
// its reference "..._Reference": the same file with the line's ends on the picture's corners, so
// the ratio shows what the line beyond the picture adds.
//
// The bound: a pass takes at most kSecondsBound and holds at most kMegabytesBound more memory
// than the process held before it; a pass over either stops the benchmark with an error.

#include <benchmark/benchmark.h>
#include <uemf.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QPrinter>
#include <chrono>
#include <cstdlib>
#include <memory>

#include "bench_ratio.h"
#include "core/aux_form.h"
#include "page/export/region_export.h"
#include "page/model/draw_order_repair.h"
#include "page/model/page_object_removal.h"
#include "page/view/picture_placement.h"
#include "page/window/page_editor_window.h"
#include "peak_memory.h"
#include "platform/forms/clipboard.h"
#include "platform/forms/modal.h"
#include "platform/forms/picture_box.h"
#include "platform/metafile/picture.h"
#include "platform/printer/printer.h"
#include "printing/page_print.h"
#include "synthetic_page.h"

namespace {

constexpr double kSecondsBound = 5;
constexpr int64_t kMegabytesBound = 384;

enum Pen { kThin, kDashed, kWide };
constexpr int32_t kFar = 1 << 30;

// The EMF file: a 1000 x 1000 picture of 100 mm, the pen, and the line across it.
QString WriteEmf(Pen pen, bool far) {
    const QString path =
        QDir::temp().filePath(QStringLiteral("lumaquill_bench_line_%1_%2.emf")
                                  .arg(int(pen))
                                  .arg(far ? QStringLiteral("far") : QStringLiteral("near")));
    const QByteArray name = path.toLocal8Bit();
    EMFTRACK* et = nullptr;
    EMFHANDLES* eht = nullptr;
    emf_start(name.constData(), 4096, 4096, &et);
    emf_htable_create(8, 8, &eht);
    const U_RECTL bounds = rectl_set(pointl_set(0, 0), pointl_set(999, 999));
    emf_append(
        (PU_ENHMETARECORD)U_EMRHEADER_set(bounds, rectl_set(pointl_set(0, 0), pointl_set(10000, 10000)),
                                          nullptr, 0, nullptr, sizel_set(1000, 1000), sizel_set(100, 100), 0),
        et, 1);
    uint32_t handle = 0;
    const uint32_t style = pen == kDashed ? U_PS_DASH : U_PS_SOLID;
    const int32_t width = pen == kWide ? 1000 : 0;
    emf_append((PU_ENHMETARECORD)createpen_set(&handle, eht,
                                               logpen_set(style, point32_set(width, 0), U_RGB(0, 0, 160))),
               et, 1);
    emf_append((PU_ENHMETARECORD)selectobject_set(handle, eht), et, 1);
    const U_POINTL line[2] = {far ? pointl_set(-kFar, -kFar) : pointl_set(0, 0),
                              far ? pointl_set(kFar, kFar + 1000) : pointl_set(1000, 1000)};
    emf_append((PU_ENHMETARECORD)U_EMRPOLYLINE_set(bounds, 2, line), et, 1);
    emf_append((PU_ENHMETARECORD)U_EMREOF_set(0, nullptr, et), et, 1);
    emf_finish(et, eht);
    emf_free(&et);
    emf_htable_free(&eht);
    return path;
}

// The page editor on an A4 page with one trace, the picture of `path` placed on it as a loaded
// picture is placed.
class PictureOnPage {
public:
    explicit PictureOnPage(const QString& path) {
        lqbench::PutSyntheticPage(1, 0, 2000);
        lq::SetModalTestMode(true);
        lq::RepairDrawOrder();
        lq::PageZoom = 1;
        form_ = std::make_unique<lq::Form8>();
        form_->resize(1280, 960);
        lq::PageEditorResizeEnabled = 1;
        form_->LayoutPageEditor();
        placed_ = Place(path);
    }
    ~PictureOnPage() {
        if (placed_) lq::RemovePageObject(lq::kDrawPicture, kSlot);
        lq::PageEditorResizeEnabled = 0;
    }
    bool Placed() const { return placed_; }
    lq::Form8& Form() { return *form_; }

    // What the picture loader does with a file: read it, put it into the free slot on the page,
    // and repaint the page's objects.
    bool Place(const QString& path) {
        const lq::StdPicture picture = lq::StdPicture::FromFile(path);
        if (!lq::PutPictureOnPage(kSlot, picture, 0, 0, 0, form_->View)) return false;
        form_->View.ObjectsOnlyRepaint = 1;
        form_->Picture1_Paint();
        return true;
    }
    void Remove() { lq::RemovePageObject(lq::kDrawPicture, kSlot); }

    static constexpr int32_t kSlot = 1;

private:
    std::unique_ptr<lq::Form8> form_;
    bool placed_ = false;
};

// Runs `pass` as the benchmark's passes, each within the bound.
template <class Pass>
void Bounded(benchmark::State& state, Pass&& pass) {
    int64_t peak = 0;
    for (auto _ : state) {
        lqbench::PeakWatch watch;
        const auto start = std::chrono::steady_clock::now();
        pass();
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        peak = std::max(peak, watch.Stop());
        if (seconds > kSecondsBound) {
            state.SkipWithError("a pass took longer than the bound");
            break;
        }
        if (peak > kMegabytesBound << 20) {
            state.SkipWithError("a pass held more memory than the bound");
            break;
        }
    }
    state.counters["peak_MB"] = double(peak) / (1 << 20);
}

void Road(benchmark::State& state, bool far,
          const std::function<void(PictureOnPage&, const QString&)>& pass) {
    lqbench::StartApp();
    const QString path = WriteEmf(static_cast<Pen>(state.range(0)), far);
    state.counters["file_bytes"] = double(QFileInfo(path).size());
    PictureOnPage page(path);
    if (!page.Placed()) {
        state.SkipWithError("the picture was not placed");
        return;
    }
    Bounded(state, [&] { pass(page, path); });
    QFile::remove(path);
}

void PlaceAndShow(PictureOnPage& page, const QString& path) {
    page.Remove();
    benchmark::DoNotOptimize(page.Place(path));
}
void RepaintPage(PictureOnPage& page, const QString&) {
    page.Form().View.ObjectsOnlyRepaint = 0;
    page.Form().Picture1_Paint();
    benchmark::DoNotOptimize(page.Form().Picture1->Image().constBits());
}
void PrintToImage(PictureOnPage&, const QString&) {
    benchmark::DoNotOptimize(lq::PrintPageToImage(600));
}
void PrintToPdf(PictureOnPage&, const QString&) {
    lq::PrinterObject& printer = lq::Printer();
    printer.SelectByName(lq::kPdfPrinterName);
    printer.Device().setOutputFileName(QDir::temp().filePath(QStringLiteral("lumaquill_bench_line.pdf")));
    const int16_t armed = 3;
    benchmark::DoNotOptimize(lq::DrawPageOnPrinter(true, armed, {}));
}
void ExportEmf(PictureOnPage&, const QString&) {
    const QString out = QDir::temp().filePath(QStringLiteral("lumaquill_bench_line_page.emf"));
    QFile::remove(out);
    benchmark::DoNotOptimize(lq::RenderRangeToMetafile({0, 1, 0, 1}, out, QString(), false));
}
void ExportBitmap(PictureOnPage&, const QString&) {
    benchmark::DoNotOptimize(lq::RenderRangeToBitmap({0, 1, 0, 1}, 2000, 2828, false));
}
void ClipboardImage(PictureOnPage&, const QString&) {
    const std::unique_ptr<QMimeData> data(lq::Clipboard::PictureData(lq::AuxForm().Picture40[1]->Picture));
    benchmark::DoNotOptimize(data.get());
}

}  // namespace

int main(int argc, char** argv) {
    const struct {
        const char* name;
        void (*pass)(PictureOnPage&, const QString&);
    } roads[] = {
        {"PlaceAndShow", PlaceAndShow},     {"RepaintPage", RepaintPage}, {"PrintToImage600", PrintToImage},
        {"PrintToPdf", PrintToPdf},         {"ExportEmf", ExportEmf},     {"ExportBitmap", ExportBitmap},
        {"ClipboardImage", ClipboardImage},
    };
    for (const auto& road : roads) {
        for (const bool far : {true, false}) {
            const std::string name = std::string("BM_") + road.name + (far ? "" : "_Reference");
            benchmark::RegisterBenchmark(
                name.c_str(), [road, far](benchmark::State& state) { Road(state, far, road.pass); })
                ->ArgName("pen")
                ->DenseRange(kThin, kWide)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
        }
    }
    lqbench::RunWithRatios(&argc, argv);
    for (const char* file : {"lumaquill_bench_line.pdf", "lumaquill_bench_line_page.emf"})
        QFile::remove(QDir::temp().filePath(QString::fromLatin1(file)));
    return 0;
}
