#include "printing/page_print.h"

#include <QEvent>
#include <QFrame>
#include <QPushButton>

#include "core/message_box.h"
#include "core/paper_sizes.h"
#include "core/path_utils.h"
#include "core/printer_choice.h"
#include "core/settings_state.h"
#include "core/state.h"
#include "page/export/region_export.h"
#include "page/model/state.h"
#include "page/paint/page_traces.h"
#include "page/window/page_editor_window.h"
#include "platform/drawing/painter_surface.h"
#include "platform/forms/beep.h"
#include "platform/forms/common_dialog.h"
#include "platform/forms/control_builder.h"
#include "platform/forms/control_geometry.h"
#include "platform/forms/pointer.h"
#include "platform/forms/tool_bar.h"
#include "platform/forms/ui.h"
#include "platform/printer/printer.h"
#include "printing/print_commands.h"
#include "view/main_window.h"

namespace lq {
namespace {

// The system print dialog's flags: no selection, no page numbers, no warning, copies by the
// driver, no print-to-file box.
constexpr int32_t kPrintPageFlags = 0x14008C;
// Form501 offers the number of copies besides the printer and its paper bin.
constexpr int32_t kPrintPageParts = 0x1000;
constexpr int16_t kAbortArmed = 3;

void Yield(PrintYield place) {
    DoEvents();
    if (PrintYieldHook) PrintYieldHook(place);
}

// Steps in and out of the busy state: the pointer, the editor's controls and the abort frame.
void SetBusy(Form8& form, bool busy) {
    SetBusyCursor(busy);
    if (!busy) SetAppPointer(kPointerDefault);
    form.CMDFrame->setEnabled(!busy);
    form.Picture1->setEnabled(!busy);
    form.Toolbar1->setEnabled(!busy);
    form.View.PrintBusy = busy ? 1 : 0;
    QFrame* frame = PrintAbortFrame(form);
    if (!frame) return;
    if (busy) {
        SetTwipLeft(frame, std::max(0.0, (form.ScaleWidth() - TwipWidth(frame)) / 2));
        SetTwipTop(frame, std::max(0.0, (form.ScaleHeight() - TwipHeight(frame)) / 2));
        frame->show();
        frame->raise();
    } else {
        frame->hide();
    }
}

// Brings the default pointer back when the mouse moves over the buttons it watches, as over the
// rest of the command column.
class PointerReset : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseMove) SetAppPointer(kPointerDefault);
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

QString PrintJobName(const QString& mainCaption) {
    QString extension, folder, fileName;
    SplitPath(mainCaption.mid(11).trimmed(), extension, folder, fileName);
    // The name titles the job and proposes the PDF printer's file name.
    QString clean;
    for (const QChar c : fileName)
        if (c.unicode() >= 0x20 && c.unicode() != 0x7F && c != QLatin1Char('/') && c != QLatin1Char('\\'))
            clean.append(c);
    return clean.trimmed();
}

void DrawPrintedPage(Surface& dc, const ExportGeometry& g, bool bareDevice, const int16_t& abortFlag,
                     const std::function<void(PrintYield)>& yield) {
    DrawExportXAxis(dc, g);
    if (yield) yield(PrintYield::AfterXAxis);
    if (abortFlag == 0) return;
    DrawExportYAxes(dc, g);
    if (yield) yield(PrintYield::AfterYAxes);
    if (abortFlag == 0) return;
    DrawTraceLayer(dc, g.Direction, g.Frame, g.Clip, float(g.UnitsPerMmX), [&yield](int16_t slot) {
        const SpectrumRecord& r = SpectrumSlots[slot];
        if (yield && r.Loaded != 0 && r.Shown != 0) yield(PrintYield::BeforeTrace);
    });
    DrawExportObjects(dc, g, bareDevice, ParameterShown == 1);
}

QImage PrintPageToImage(int dpi) {
    if (dpi < 1) return {};
    float height = 0, width = 0;
    PaperDimensions(PaperSize, PaperOrientation, height, width, 0);
    const double perMm = dpi / 25.4;
    const int32_t w = int32_t(std::lround(width * perMm)), h = int32_t(std::lround(height * perMm));
    QImage image(w, h, QImage::Format_RGB32);
    if (image.isNull()) return {};
    image.fill(Qt::white);
    image.setDotsPerMeterX(int(std::lround(dpi / 0.0254)));
    image.setDotsPerMeterY(int(std::lround(dpi / 0.0254)));
    const ExportGeometry g = DeviceExportGeometry(perMm, perMm, perMm * 25.4 / 72, w, h);
    PainterSurface dc(image, ImageCaps(image));
    dc.SetBackgroundMode(BackgroundMode::Transparent);
    const int16_t armed = kAbortArmed;
    DrawPrintedPage(dc, g, true, armed, {});
    dc.End();
    return image;
}

bool DrawPageOnPrinter(bool ownDocument, const int16_t& abortFlag,
                       const std::function<void(PrintYield)>& yield) {
    PrinterObject& printer = Printer();
    const double ky = printer.ScaleY(1, kUnitMillimetre, kUnitPixel);
    const double kx = printer.ScaleX(1, kUnitMillimetre, kUnitPixel);
    const double pt = printer.ScaleX(2.54, kUnitCentimetre, kUnitPixel) / 72;
    const ExportGeometry g = DeviceExportGeometry(kx, ky, pt, printer.ScaleWidth(), printer.ScaleHeight());
    std::unique_ptr<PainterSurface> job = printer.BeginJob();
    if (!job) return false;
    job->SetBackgroundMode(BackgroundMode::Transparent);
    // The printer's own page opens with a white point at its corner.
    if (!ownDocument) job->SetPixel(0, 0, 0xFFFFFF);
    DrawPrintedPage(*job, g, ownDocument, abortFlag, yield);
    // A job that could not be sent out whole (a PDF file that could not be written) printed
    // nothing: the file it was to replace is as it was.
    return printer.EndJob(*job) == 0;
}

void PrintPage(Form8& form) {
    if (form.View.PrintBusy != 0) return;

    // The printer and its dialog.
    if (NoPrinterAvailable()) return;
    PrinterObject& printer = Printer();
    const QString userPrinter = UserPrinter;
    const QString jobName = PrintJobName(MainForm().windowTitle());
    PrinterChoice choice;
    choice.orientation = PaperOrientation;
    choice.paperSize = PaperSize;
    choice.pdfName = jobName;
    if (!ChoosePrinter(&form, EditorPrintDialog(form), kPrintPageFlags, kPrintPageParts, choice)) {
        SetAppPointer(kPointerDefault);
        form.CMDFrame->setEnabled(true);
        if (QFrame* frame = PrintAbortFrame(form)) frame->hide();
        return;
    }
    // The orientation is the page's, whatever the dialog chose.
    printer.SetOrientation(PaperOrientation);
    const bool ownDocument = PrintImageMode == 1;
    printer.SetDocumentName(ownDocument ? jobName : QString());
    // The PDF printer's file is the one named in the system print dialog; after the program's own
    // dialog it is asked for here, and a cancel there is the dialog's cancel.
    if (!printer.StartJob(&form)) {
        UserPrinter = userPrinter;
        return;
    }

    // Set-up. A setting the printer refuses keeps its previous value.
    printer.SetColorMode(PrintMode != 0 ? kColorMonochrome : kColorColor);
    printer.SetDuplex(kDuplexSimplex);
    Yield(PrintYield::SetUp);
    if (!printer.SetPaperSize(PaperSize) && PaperSize > kPaperB5) {
        float height = 0, width = 0;
        PaperDimensions(PaperSize, kPortrait, height, width, 0);
        printer.SetCustomPaper(width, height);
    }
    printer.SetCopies(choice.copies);

    SetBusy(form, true);
    form.View.PrintAbortFlag = kAbortArmed;
    if (!DrawPageOnPrinter(ownDocument, form.View.PrintAbortFlag, &Yield)) {
        form.View.PrintAbortFlag = 0;
        ShowMessage(QStringLiteral("印刷出来ません\rやり直してください"), kStyleStop,
                    QStringLiteral("印刷エラー"));
        SetBusy(form, false);
        return;
    }
    form.View.PrintAbortFlag = 0;
    Yield(PrintYield::End);
    SetBusy(form, false);
    form.CloseFromCode();
}

QPushButton* PrintButton(Form8& form) {
    return form.CMDFrame->findChild<QPushButton*>(QStringLiteral("Command4"));
}

QFrame* PrintAbortFrame(Form8& form) {
    return form.Client->findChild<QFrame*>(QStringLiteral("Frame6"), Qt::FindDirectChildrenOnly);
}

QPushButton* PrintAbortButton(Form8& form) {
    QFrame* frame = PrintAbortFrame(form);
    return frame ? frame->findChild<QPushButton*>(QStringLiteral("Command7")) : nullptr;
}

void AddPrintRunControls(Form8& form) {
    const FaceAndSize face{kFormFace, 9};
    QPushButton* print =
        NewButton(form.CMDFrame, "Command4", QStringLiteral("印刷実行"), {60, 1080, 1200, 600}, face);
    auto* frame = NewControl<QFrame>(form.Client, "Frame6", {0, 0, 4200, 840});
    frame->setFrameShape(QFrame::Box);
    QPushButton* abort = NewButton(frame, "Command7", QStringLiteral("印刷を中止するときはここをクリック"),
                                   {60, 60, 4080, 720}, face);
    frame->hide();
    auto* reset = new PointerReset(print);
    for (QPushButton* button : {print, abort, PrinterSetupButton(form), PrintSettingsButton(form)}) {
        if (!button) continue;
        button->setMouseTracking(true);
        button->installEventFilter(reset);
    }
    QObject::connect(print, &QPushButton::clicked, &form, [&form] { PrintPage(form); });
    QObject::connect(abort, &QPushButton::clicked, &form, [&form] { form.View.PrintAbortFlag = 0; });
}

}  // namespace lq
