// The printer dialog Form501 and its list-font dialog Form502, driven on a table of two test
// printers and "PDF".

#include "core/printer_dialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "base/files/files.h"
#include "core/file_error.h"
#include "core/list_font_dialog.h"
#include "core/message_box.h"
#include "core/printer_choice.h"
#include "core/settings_state.h"
#include "core/state.h"
#include "modal_scripts.h"
#include "platform/drawing/painter_surface.h"
#include "platform/forms/common_dialog.h"
#include "platform/forms/font_dialog.h"
#include "platform/forms/modal.h"
#include "platform/forms/ui.h"
#include "platform/forms/up_down.h"
#include "platform/printer/printer.h"
#include "test_support.h"

using namespace lq;

namespace {

const QString kAlpha = QStringLiteral("Alpha");  // A4 and B5, three bins, prints on both sides
const QString kBeta = QStringLiteral("Beta");    // all five sizes, one bin, one-sided

std::vector<PrinterEntry> TestPrinters() {
    PrinterEntry alpha;
    alpha.DeviceName = kAlpha;
    alpha.Port = QStringLiteral("usb://alpha");
    alpha.PaperCodes = {9, 13};
    alpha.Bins = {{7, QStringLiteral("自動選択")},
                  {1, QStringLiteral("上段トレイ")},
                  {2, QStringLiteral("下段トレイ")}};
    alpha.TwoSided = true;
    PrinterEntry beta;
    beta.DeviceName = kBeta;
    beta.PaperCodes = {8, 9, 11, 12, 13};
    beta.Bins = {{15, QStringLiteral("手差し")}};
    return {beta, alpha};  // not in sorted order
}

// What an opener hands the dialog.
struct Opening {
    QString device;
    int32_t parts = 0;
    int32_t paper = 9;
    int32_t orientation = 1;
    int32_t copies = 1;
    int32_t duplex = 1;
    int32_t bin = 0;
};

class PrinterDialog : public ::testing::Test {
protected:
    void SetUp() override {
        SetPrinterTable(TestPrinters());
        ClearModalScripts();
        DialogString.clear();
    }
    void TearDown() override {
        ClearModalScripts();
        SetPrinterTable(std::nullopt);
        Printer().SelectByName(kPdfPrinterName);
    }

    // Puts the printer object in a known state before an opener fills the variables.
    static void PrinterAt(const QString& device, int16_t paper, int32_t bin, int16_t duplex, int32_t copies,
                          int16_t orientation) {
        PrinterObject& p = Printer();
        ASSERT_TRUE(p.SelectByName(device));
        p.SetPaperSize(paper);
        p.SetPaperBin(bin);
        p.SetDuplex(duplex);
        p.SetCopies(copies);
        p.SetOrientation(orientation);
    }

    static std::unique_ptr<Form501> Open(const Opening& o) {
        Printer().SetTrackDefault(false);
        PrinterDlgDevice = o.device;
        PrinterDlgParts = o.parts;
        PrinterDlgPaperSize = o.paper;
        PrinterDlgOrientation = o.orientation;
        PrinterDlgCopies = o.copies;
        PrinterDlgDuplex = o.duplex;
        PrinterDlgPaperBin = o.bin;
        return std::make_unique<Form501>();
    }

    static QStringList Items(const QComboBox* c) {
        QStringList out;
        for (int i = 0; i < c->count(); ++i) out << c->itemText(i);
        return out;
    }
};

TEST_F(PrinterDialog, PartsMaskShowsAndEnablesItsParts) {
    struct Case {
        int32_t mask;
        bool paper, duplexFrame, orientation, copies, listFont;
    };
    const Case cases[] = {
        {0x0, false, false, false, false, false},
        {0x1000, false, false, false, true, false},
        {0x10111, true, true, true, false, true},
        {0x11111, true, true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::number(c.mask, 16).toStdString());
        PrinterAt(kAlpha, 9, 7, 1, 1, 1);
        auto form = Open({kAlpha, c.mask, 13, 2, 4, 1, 7});
        EXPECT_EQ(Items(form->Combo1), (QStringList{"Alpha", "Beta", "PDF"}));
        EXPECT_EQ(form->Combo1->currentText(), kAlpha);
        EXPECT_TRUE(form->Combo1->isEnabled());
        EXPECT_TRUE(form->Combo3->isEnabled());
        EXPECT_EQ(Items(form->Combo3), (QStringList{"自動選択", "上段トレイ", "下段トレイ"}));
        EXPECT_EQ(Items(form->Combo2), (QStringList{"A4", "B5"}));
        EXPECT_EQ(form->Combo2->currentText(), "B5");  // shown whether or not it may change
        EXPECT_EQ(form->Combo2->isEnabled(), c.paper);
        EXPECT_EQ(form->FrameRyoumen->isVisibleTo(form.get()), c.duplexFrame);
        EXPECT_EQ(form->height(), TwipsToPixels((c.duplexFrame ? 3630 : 3400) - 420));
        EXPECT_EQ(form->Command1->y(), TwipsToPixels(c.duplexFrame ? 2765 : 2535));
        EXPECT_TRUE(form->Option2->isChecked());
        EXPECT_TRUE(form->Image2->isVisibleTo(form.get()));
        EXPECT_FALSE(form->Image1->isVisibleTo(form.get()));
        EXPECT_EQ(form->Option1->isEnabled(), c.orientation);
        EXPECT_EQ(form->Option2->isEnabled(), c.orientation);
        EXPECT_EQ(form->Text1->text(), "4");
        for (QWidget* w : std::initializer_list<QWidget*>{form->Label3, form->Text1, form->UpDown1})
            EXPECT_EQ(w->isVisibleTo(form.get()), c.copies);
        EXPECT_EQ(form->Command4->isVisibleTo(form.get()), c.listFont);
        EXPECT_EQ(form->Command4->isEnabled(), c.listFont);

        // What the opener gave is applied on "OK", changeable or not; duplex only through the frame.
        form->Command1->click();
        EXPECT_EQ(DialogString, "OK");
        EXPECT_EQ(UserPrinter, kAlpha);
        EXPECT_EQ(PrinterDlgDevice, kAlpha);
        EXPECT_EQ(Printer().PaperSize(), 13);
        EXPECT_EQ(Printer().Orientation(), 2);
        EXPECT_EQ(Printer().Copies(), 4);
        EXPECT_EQ(Printer().Duplex(), 1);
        EXPECT_EQ(PrinterDlgDuplex, 1);
        EXPECT_EQ(PrinterDlgPaperSize, 13);
    }
}

TEST_F(PrinterDialog, CopiesBelowOneGiveOneAndNoNumberKeepsTheOpeners) {
    struct Case {
        const char* typed;
        int32_t copies;
    };
    const Case cases[] = {{"0", 1}, {"-3", 1}, {"7", 7}, {" 12 ", 12}, {"abc", 3}, {"", 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        PrinterAt(kBeta, 9, 15, 1, 1, 1);
        auto form = Open({kBeta, 0x1000, 9, 1, 3, 1, 15});
        form->Text1->setText(QString::fromUtf8(c.typed));
        form->Command1->click();
        EXPECT_EQ(PrinterDlgCopies, c.copies);
        EXPECT_EQ(Printer().Copies(), c.copies);
    }
}

TEST_F(PrinterDialog, UpDownStepsTheCopiesWithinOneToHundred) {
    PrinterAt(kBeta, 9, 15, 1, 1, 1);
    auto form = Open({kBeta, 0x1000, 9, 1, 99, 1, 15});
    form->UpDown1->Step(1);
    form->UpDown1->Step(1);
    EXPECT_EQ(form->Text1->text(), "100");
    form->Text1->setText("1");
    form->UpDown1->Step(-1);
    EXPECT_EQ(form->Text1->text(), "1");
}

TEST_F(PrinterDialog, PaperCodeNotOfferedSelectsA4AndKeepsTheOpenersCode) {
    PrinterAt(kBeta, 13, 15, 1, 1, 1);
    auto form = Open({kBeta, 0x0, 101, 1, 1, 1, 15});
    EXPECT_EQ(Items(form->Combo2), (QStringList{"A3", "A4", "A5", "B4", "B5"}));
    EXPECT_EQ(form->Combo2->currentText(), "A4");
    form->Command1->click();
    EXPECT_EQ(Printer().PaperSize(), 9);
    EXPECT_EQ(PrinterDlgPaperSize, 101);

    // With bit &H1 the chosen code goes back to the opener.
    auto chosen = Open({kBeta, 0x1, 101, 1, 1, 1, 15});
    chosen->Combo2->setCurrentIndex(chosen->Combo2->findText("A5"));
    chosen->Command1->click();
    EXPECT_EQ(Printer().PaperSize(), 11);
    EXPECT_EQ(PrinterDlgPaperSize, 11);
}

TEST_F(PrinterDialog, TwoSidedProbeAndBindingEdge) {
    // A one-sided printer: nothing of the frame can be used, and "OK" gives one-sided.
    PrinterAt(kBeta, 9, 15, 1, 1, 1);
    auto oneSided = Open({kBeta, 0x10, 9, 1, 1, 3, 15});
    EXPECT_TRUE(oneSided->FrameRyoumen->isVisibleTo(oneSided.get()));
    EXPECT_FALSE(oneSided->Check1->isEnabled());
    EXPECT_FALSE(oneSided->OptionUp->isEnabled());
    EXPECT_FALSE(oneSided->OptionLeft->isEnabled());
    oneSided->Command1->click();
    EXPECT_EQ(PrinterDlgDuplex, 1);
    EXPECT_EQ(Printer().Duplex(), 1);

    // The opener's duplex 3 on a two-sided printer: checked, bound at the top.
    PrinterAt(kAlpha, 9, 7, 1, 1, 1);
    auto top = Open({kAlpha, 0x10, 9, 1, 1, 3, 7});
    EXPECT_TRUE(top->Check1->isEnabled());
    EXPECT_TRUE(top->Check1->isChecked());
    EXPECT_TRUE(top->OptionUp->isChecked());
    EXPECT_TRUE(top->Label7->isEnabled());
    EXPECT_EQ(Printer().Duplex(), 3);
    top->OptionLeft->setChecked(true);
    top->Command1->click();
    EXPECT_EQ(PrinterDlgDuplex, 2);
    EXPECT_EQ(Printer().Duplex(), 2);

    // Unchecking it gives one-sided printing.
    auto unchecked = Open({kAlpha, 0x10, 9, 1, 1, 3, 7});
    unchecked->Check1->click();
    EXPECT_FALSE(unchecked->OptionUp->isEnabled());
    unchecked->Command1->click();
    EXPECT_EQ(PrinterDlgDuplex, 1);
    EXPECT_EQ(Printer().Duplex(), 1);

    // One-sided from the opener: the box is usable but off.
    auto simplex = Open({kAlpha, 0x10, 9, 1, 1, 1, 7});
    EXPECT_TRUE(simplex->Check1->isEnabled());
    EXPECT_FALSE(simplex->Check1->isChecked());
    EXPECT_FALSE(simplex->Label7->isEnabled());
}

TEST_F(PrinterDialog, BinsFollowThePrinterAndNoBinKeepsTheOpenersCode) {
    PrinterAt(kAlpha, 9, 2, 1, 1, 1);
    auto form = Open({kAlpha, 0x0, 9, 1, 1, 1, 99});
    EXPECT_EQ(form->PrinterBinCount, 3);
    EXPECT_EQ(form->PrinterBinCodes, (std::vector<int32_t>{7, 1, 2}));
    EXPECT_EQ(form->Combo3->currentText(), "下段トレイ");  // the printer's current bin
    form->Combo3->setCurrentIndex(1);
    form->Command1->click();
    EXPECT_EQ(PrinterDlgPaperBin, 1);
    EXPECT_EQ(Printer().PaperBin(), 1);

    // "PDF" has no bins: the list is empty and the opener's code stays.
    auto pdf = Open({kAlpha, 0x0, 9, 1, 1, 1, 42});
    pdf->Combo1->setCurrentIndex(pdf->Combo1->findText(kPdfPrinterName));
    EXPECT_EQ(Printer().DeviceName(), kPdfPrinterName);
    EXPECT_EQ(pdf->Combo3->count(), 0);
    EXPECT_EQ(Items(pdf->Combo2), (QStringList{"A3", "A4", "A5", "B4", "B5"}));
    pdf->Command1->click();
    EXPECT_EQ(PrinterDlgPaperBin, 42);
    EXPECT_EQ(PrinterDlgDevice, kPdfPrinterName);
    EXPECT_EQ(UserPrinter, kPdfPrinterName);
}

TEST_F(PrinterDialog, AnotherPrinterThenCancelRestoresThePrinterAsLoaded) {
    PrinterAt(kAlpha, 13, 2, 2, 2, 2);
    PrinterDlgListFont = FontRecord{"Arial", 10, 0, 0, 0, 0, 0, 0};
    const FontRecord font = PrinterDlgListFont;
    auto form = Open({kAlpha, 0x11111, 9, 1, 5, 1, 2});
    // Loading already acts on the printer: orientation, copies, paper trials, duplex.
    EXPECT_EQ(Printer().Orientation(), 1);
    EXPECT_EQ(Printer().Copies(), 5);
    EXPECT_EQ(Printer().Duplex(), 1);

    form->Combo1->setCurrentIndex(form->Combo1->findText(kBeta));
    EXPECT_EQ(Printer().DeviceName(), kBeta);
    EXPECT_EQ(Items(form->Combo3), (QStringList{"手差し"}));
    EXPECT_FALSE(form->Check1->isEnabled());
    form->Option2->setChecked(true);
    form->Text1->setText("9");

    form->Command2->click();
    EXPECT_EQ(DialogString, "CANCEL");
    const PrinterObject& p = Printer();
    EXPECT_EQ(p.DeviceName(), kAlpha);
    EXPECT_EQ(p.PaperBin(), 2);
    EXPECT_EQ(p.Duplex(), 2);
    EXPECT_EQ(p.PaperSize(), 13);
    EXPECT_EQ(p.Copies(), 2);
    EXPECT_EQ(p.Orientation(), 2);
    // No exchange variable changes.
    EXPECT_EQ(PrinterDlgDevice, kAlpha);
    EXPECT_EQ(PrinterDlgCopies, 5);
    EXPECT_EQ(PrinterDlgOrientation, 1);
    EXPECT_EQ(PrinterDlgListFont, font);
}

TEST_F(PrinterDialog, EscapeThroughTheModalHookIsCancel) {
    PrinterAt(kAlpha, 13, 2, 2, 2, 2);
    auto form = Open({kAlpha, 0x11111, 9, 1, 5, 1, 2});
    QueueModalScript([](QDialog& d) {
        auto& f = lqtest::As<Form501>(d);
        f.Combo1->setCurrentIndex(f.Combo1->findText(kBeta));
        f.reject();
    });
    ShowModal(*form);
    EXPECT_EQ(DialogString, "CANCEL");
    EXPECT_EQ(Printer().DeviceName(), kAlpha);
    EXPECT_EQ(Printer().Copies(), 2);
}

TEST_F(PrinterDialog, ListFontDialogChangesTheListFontOnlyOnOk) {
    PrinterAt(kAlpha, 9, 7, 1, 1, 1);
    PrinterDlgListFont = FontRecord{"Arial", 10, 0, 0, 0, 0, 0x0000FF, 0};
    auto form = Open({kAlpha, 0x10000, 9, 1, 1, 1, 7});
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok);
        QString shownName, shownSize, shownStyle, title;
        QueueModalScript([&, ok](QDialog& d) {
            auto& f = lqtest::As<Form502>(d);
            title = f.windowTitle();
            QueueModalScript([](QDialog& fd) {
                auto& dlg = lqtest::As<FontDialog>(fd);
                dlg.FamilyList->setCurrentItem(
                    dlg.FamilyList->findItems("Times New Roman", Qt::MatchExactly).value(0));
                dlg.StyleList->setCurrentRow(2);  // bold
                dlg.SizeEdit->setText("12");
                dlg.OkButton->click();
            });
            f.Label10[1]->setText("?");
            f.Label10_DblClick(1);
            shownName = f.Label10[0]->text();
            shownSize = f.Label10[1]->text();
            shownStyle = f.Label10[2]->text();
            (ok ? f.Command1 : f.Command2)->click();
        });
        form->Command4->click();
        EXPECT_EQ(title, "List印刷時のFont");
        EXPECT_EQ(shownName, " Times New Roman");
        EXPECT_EQ(shownSize, "12");
        EXPECT_EQ(shownStyle, " Bold");
        if (ok)
            EXPECT_EQ(PrinterDlgListFont, (FontRecord{"Times New Roman", 12, -1, 0, 0, 0, 0x0000FF, 0}));
        else
            EXPECT_EQ(PrinterDlgListFont, (FontRecord{"Arial", 10, 0, 0, 0, 0, 0x0000FF, 0}));
    }
    EXPECT_EQ(PendingModalScripts(), 0);
}

TEST_F(PrinterDialog, PagePrintedToPdfHasTheChosenPaperAndOrientation) {
    PrinterAt(kPdfPrinterName, 9, 0, 1, 1, 1);
    auto form = Open({kPdfPrinterName, 0x11111, 9, 1, 1, 1, 0});
    form->Combo2->setCurrentIndex(form->Combo2->findText("B5"));
    form->Option2->setChecked(true);
    form->Command1->click();
    ASSERT_EQ(DialogString, "OK");

    QTemporaryDir dir;
    const QString keep = qEnvironmentVariable("LQ_PRINTER_PICTURES");
    const QString path = (keep.isEmpty() ? dir.path() : keep) + QStringLiteral("/b5_landscape.pdf");
    QFile::remove(path);
    Printer().SetDocumentName(QStringLiteral("b5_landscape"));
    QString proposed;
    QueueModalScript([&](QDialog& d) {
        auto& save = lqtest::As<QFileDialog>(d);
        proposed = save.selectedFiles().value(0);
        save.selectFile(path);
        QMetaObject::invokeMethod(&save, "accept", Qt::DirectConnection);
    });
    ASSERT_TRUE(Printer().StartJob());
    EXPECT_TRUE(proposed.endsWith("b5_landscape.pdf"));
    {
        std::unique_ptr<PainterSurface> job = Printer().BeginJob();
        ASSERT_NE(job, nullptr);
        QPrinter& device = Printer().Device();
        QPainter& p = job->Painter();
        const QRect page = device.pageLayout().fullRectPixels(device.resolution());
        p.setPen(QPen(Qt::black, device.resolution() / 50));
        p.drawRect(page.adjusted(device.resolution() / 4, device.resolution() / 4, -device.resolution() / 4,
                                 -device.resolution() / 4));
        p.drawText(page, Qt::AlignCenter, QStringLiteral("B5 横 257 x 182 mm"));
        EXPECT_EQ(Printer().EndJob(*job), 0);
    }
    const QSizeF pt = lqtest::PdfPageSize(path);
    EXPECT_NEAR(pt.width(), 257 / 25.4 * 72, 1.0);
    EXPECT_NEAR(pt.height(), 182 / 25.4 * 72, 1.0);

    // A cancelled save dialog prints nothing.
    QueueModalScript([](QDialog& d) { d.reject(); });
    EXPECT_FALSE(Printer().StartJob());
}

// The system's print dialog makes the chosen queue the user's default print queue; "PDF" is the
// program's own and writes nothing. (Qt knows no queue without a print system: the dialog answers
// with its PDF output, so a queue's write is tested on the options file itself.) A write that
// failed is said so in the file-error box.
TEST_F(PrinterDialog, TheSystemDialogSaysWhenTheDefaultQueueFileCouldNotBeWritten) {
    const QByteArray home = qgetenv("HOME");
    QTemporaryDir dir;
    qputenv("HOME", QFile::encodeName(dir.path()));
    DefPrinterMode = 0;
    QueueModalScript([](QDialog& d) { d.done(QDialog::Accepted); });
    CommonDialog printDialog;
    PrinterChoice choice;
    EXPECT_TRUE(ChoosePrinter(nullptr, printDialog, 0, 0, choice));
    EXPECT_EQ(UserPrinter, kPdfPrinterName);
    EXPECT_EQ(printDialog.DefaultQueueError, 0);
    EXPECT_FALSE(QFile::exists(dir.path() + "/.cups/lpoptions"));
    qputenv("HOME", home);

    QString box;
    QueueModalScript([&box](QDialog& d) {
        auto& msg = lqtest::As<FormMsg>(d);
        box = msg.MsgCaption + "|" + msg.MsgText;
        msg.Command1->click();
    });
    printDialog.DefaultQueueError = fileerr::kPermissionDenied;
    ReportDefaultQueueError(printDialog);
    EXPECT_EQ(PendingModalScripts(), 0);
    EXPECT_EQ(box, QStringLiteral("ディスク エラー|") + FileErrorText(fileerr::kPermissionDenied) +
                       QStringLiteral("(at Write Default Printer)"));
}

}  // namespace
