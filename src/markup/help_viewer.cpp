/*
 * Builds the help viewer: the constructor makes the menu and the picture, wires their clicks and
 * calls Form_Load, which copies DialogString into HelpText and has Picture1_PaintX draw it.
 * Picture1_PaintX draws the text twice, once to get its pixel extent and size the picture from it,
 * then for display, and finally sizes the window around the picture. Printing reads the same
 * HelpText: m2_Click fills a PrinterChoice, sets the printer up from it and hands the page surface
 * to DrawHelpPage.
 */
#include "markup/help_viewer.h"

#include <QAction>
#include <QMenuBar>

#include "base/text/rounding.h"
#include "core/message_box.h"
#include "core/printer_choice.h"
#include "core/settings_state.h"
#include "core/state.h"
#include "markup/rtf_conversions.h"
#include "markup/rtf_renderer.h"
#include "platform/drawing/painter_surface.h"
#include "platform/forms/beep.h"
#include "platform/forms/control_geometry.h"
#include "platform/forms/modal.h"
#include "platform/forms/ui.h"
#include "platform/printer/printer.h"

namespace lq {
namespace {

// Flags of the system's print dialog: no selection, no page numbers, no warning, copies by the
// driver, print-to-file hidden.
constexpr int32_t kHelpPrintFlags = 0x14008C;
constexpr int32_t kHelpPrinterParts = 0x11111;

}  // namespace

Form80::Form80(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("Form80"));
    SetBackColor(this, 0xEFEFEF);
    MenuBar = new QMenuBar(this);
    m1 = MenuBar->addAction(QStringLiteral("閉じる       "));
    m1->setObjectName(QStringLiteral("m1"));
    m2 = MenuBar->addAction(QStringLiteral("印刷"));
    m2->setObjectName(QStringLiteral("m2"));
    MenuBar->adjustSize();
    Picture1 = new PictureBox(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->move(0, MenuBar->height());
    connect(m1, &QAction::triggered, this, [this] { m1_Click(); });
    connect(m2, &QAction::triggered, this, [this] { m2_Click(); });
    connect(Picture1, &PictureBox::Click, this, [this] { Picture1_Click(); });
    Form_Load();
}

void Form80::Form_Load() {
    HelpText = DialogString;
    Picture1_PaintX();
}

void Form80::Picture1_PaintX() {
    BusyCursorScope busy;
    FontRecord record;
    RtfToMarkup(HelpText, record, 0);
    Picture1->Cls();
    if (!(record.Size > 0)) record.Size = 10;
    // Makes the base size come out at 10 points: at 96 dpi with a base of 12 points the scale is
    // 96 / 72 * 10 / 12 ≈ 1.11. A missing or non-positive size counts as 10, which gives 96 / 72 ≈
    // 1.33.
    const float scale = static_cast<float>(Picture1->Dc().Caps().LogPixelsY) / 72.0f * 10.0f / record.Size;
    float w = 0;
    float h = 0;
    // This call fills w and h with the text's extent, and the picture is sized from them. The
    // picture is then cleared and drawn again at 4, 4.
    DrawRtfText(Picture1->Dc(), 0, 0, HelpText, 4, 0, 0, w, h, record, scale);
    // Adds 30 pixels across and 18 down, plus 1%, so the text drawn at the 4-pixel offset is not
    // clipped.
    SetTwipWidth(Picture1, PixelsToTwips(w + 30) * 1.01);
    SetTwipHeight(Picture1, PixelsToTwips(h + 18) * 1.01);
    Picture1->Cls();
    DrawRtfText(Picture1->Dc(), 1, 0, HelpText, 4, 4, 0, w, h, record, scale);
    // The window reaches 250 twips beyond the picture and 1000 below it (caption, menu and frame
    // included).
    windowWidth_ = static_cast<int32_t>(RoundHalfEven(TwipLeft(Picture1) + TwipWidth(Picture1) + 250));
    // TwipTop(Picture1) equals the menu bar's height, so subtracting the bar leaves the picture
    // plus 1000 twips.
    windowHeight_ = static_cast<int32_t>(
        RoundHalfEven(TwipTop(Picture1) - PixelsToTwips(MenuBar->height()) + TwipHeight(Picture1) + 1000));
    // The stored sizes are outer sizes, so the frame and caption twips come off; the menu bar lies
    // inside the client area and its pixel height goes back on.
    resize(TwipsToPixels(windowWidth_ - kFormFrameTwips),
           TwipsToPixels(windowHeight_ - kFormCaptionTwips - kFormFrameTwips) + MenuBar->height());
    MenuBar->resize(width(), MenuBar->height());
}

void Form80::m1_Click() {
    hide();
    done(QDialog::Accepted);
}

void Form80::m2_Click() {
    if (NoPrinterAvailable()) return;
    PrinterChoice choice;
    choice.orientation = PaperOrientation;
    choice.paperSize = PaperSize;
    choice.listFont = ListFont;
    choice.pdfName = windowTitle();
    // On cancel, the busy cursor is reset and nothing is printed.
    if (!ChoosePrinter(this, CMDialog1, kHelpPrintFlags, kHelpPrinterParts, choice)) {
        SetBusyCursor(false);
        return;
    }

    BusyCursorScope busy;
    PrinterObject& printer = Printer();
    printer.SetCopies(choice.copies);
    printer.SetColorMode(kColorMonochrome);
    printer.SetOrientation(choice.orientation);
    printer.SetPaperSize(choice.paperSize);
    printer.SetDocumentName(windowTitle());
    // A PDF file whose save dialog is cancelled is no print job.
    if (!printer.StartJob(this)) return;
    std::unique_ptr<PainterSurface> page = printer.BeginJob(false);
    if (page) DrawHelpPage(*page, HelpText, choice.listFont);
    // When BeginJob gives no page, EndJob is skipped and the same error message is shown.
    if (!page || printer.EndJob(*page) != 0)
        ShowMessage(QStringLiteral("印刷出来ません\rやり直してください"), kStyleStop,
                    QStringLiteral("印刷エラー"));
}

void DrawHelpPage(Surface& dc, const QString& rtf, const FontRecord& font) {
    const DeviceCaps caps = dc.Caps();
    const float scale = static_cast<float>(caps.LogPixelsY) / 72.0f;
    // Converts 2 cm and 1 cm to device pixels: at 600 dpi, x ≈ 472 and y ≈ 236. The scale is 600 /
    // 72 ≈ 8.33, so each point size is drawn at its own size.
    const float x = 2.0f * (static_cast<float>(caps.LogPixelsX) / 2.54f);
    const float y = 1.0f * (static_cast<float>(caps.LogPixelsY) / 2.54f);
    float width = 0;
    float height = 0;
    DrawRtfText(dc, 1, 0, rtf, x, y, 0, width, height, font, scale);
}

}  // namespace lq
