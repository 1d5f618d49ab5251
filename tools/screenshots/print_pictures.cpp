// Pictures of the printer dialog on the machine's own printers, and of the help text on the markup
// codes in its viewer and printed landscape to "PDF", for a person to look at.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QPushButton>
#include <QRadioButton>

#include "core/printer_dialog.h"
#include "core/settings_state.h"
#include "core/state.h"
#include "markup/help_viewer.h"
#include "pictures.h"
#include "platform/forms/modal.h"
#include "platform/forms/ui.h"
#include "platform/printer/printer.h"

using namespace lq;
using lqshots::PicturePath;

namespace {

// Form501 on the machine's printers, with its paper list open.
TEST(PrinterPictures, MachinePrinters) {
    PrinterDlgDevice = Printer().DeviceName();
    PrinterDlgParts = 0x11111;
    PrinterDlgPaperSize = 9;
    PrinterDlgOrientation = 1;
    PrinterDlgCopies = 1;
    PrinterDlgDuplex = 1;
    Form501 form;
    form.Command1->setText(QStringLiteral("印刷実行"));
    form.show();
    form.Combo1->showPopup();
    DoEvents();
    form.grab().save(PicturePath("form501.png"));
    if (QWidget* popup = form.Combo1->view()->window()) popup->grab().save(PicturePath("form501_list.png"));
    form.Combo1->hidePopup();
    form.Command2->click();
}

// The help text the build puts beside the program, in the viewer and printed landscape to "PDF".
TEST(PrinterPictures, HelpText) {
    ClearModalScripts();
    SetPrinterTable(std::vector<PrinterEntry>{});
    Printer().SelectByName(kPdfPrinterName);
    PrinterCount = static_cast<int32_t>(PrinterList().size());
    PaperSize = 9;
    UserPrinter.clear();
    QFile file(QDir::cleanPath(QStringLiteral(LQ_FIXTURES_DIR "/../../data/Textformat.rtf")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    DialogString = QString::fromLatin1(file.readAll());
    Form80 viewer;
    viewer.setWindowTitle(QStringLiteral("制御コードの解説"));
    viewer.grab().save(PicturePath("help_viewer.png"));
    DefPrinterMode = 1;
    PaperOrientation = 1;
    QueueModalScript([](QDialog& d) {
        auto& f = dynamic_cast<Form501&>(d);
        f.Option2->click();
        f.Command1->click();
    });
    const QString pdf = PicturePath("help_text.pdf");
    QueueModalScript([pdf](QDialog& d) {
        auto& save = dynamic_cast<QFileDialog&>(d);
        save.selectFile(pdf);
        QMetaObject::invokeMethod(&save, "accept", Qt::DirectConnection);
    });
    viewer.m2->trigger();
    ClearModalScripts();
    SetPrinterTable(std::nullopt);
    DefPrinterMode = 0;
    Printer().SetOrientation(1);
}

}  // namespace
