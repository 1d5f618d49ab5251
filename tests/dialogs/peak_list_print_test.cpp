// Printing the peak list: the preview's page boxes and paging, its settings dialog, its answers,
// and the print command through the printer dialogs and the preview onto the "PDF" printer.

#include "dialogs/peak_list_print.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <memory>
#include <vector>

#include "core/message_box.h"
#include "core/paper_sizes.h"
#include "core/printer_dialog.h"
#include "core/settings_state.h"
#include "core/state.h"
#include "dialogs/list_print_settings.h"
#include "dialogs/peak_list_preview.h"
#include "dialogs/peak_list_window.h"
#include "dialogs/state.h"
#include "file_size_limit.h"
#include "modal_scripts.h"
#include "peak_fixture.h"
#include "platform/drawing/surface.h"
#include "platform/forms/font_dialog.h"
#include "platform/forms/modal.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/ui.h"
#include "platform/printer/printer.h"
#include "save_fault_table.h"

using namespace lq;

namespace {

constexpr double kRatio = 1.41421356;

// `n` rows as the peak list window writes them.
std::vector<PeakListRow> Rows(int n) {
    std::vector<PeakListRow> rows;
    for (int i = 0; i < n; ++i)
        rows.push_back({QStringLiteral(" %1").arg(400 + 0.5 * i, 0, 'f', 1), QStringLiteral(" 0.5")});
    return rows;
}

// What a PDF file says of itself: its pages and its title.
struct PdfFacts {
    int pages = 0;
    QString title;
};

// A PDF literal string from its "(" on: escapes undone, UTF-16 (with its byte-order mark) decoded.
QString PdfLiteral(const QByteArray& data, qsizetype open) {
    QByteArray bytes;
    int depth = 0;
    for (qsizetype i = open; i < data.size(); ++i) {
        const char c = data[i];
        if (c == '\\' && i + 1 < data.size()) {
            const char e = data[++i];
            if (e >= '0' && e <= '7') {
                int v = 0;
                for (int k = 0; k < 3 && i < data.size() && data[i] >= '0' && data[i] <= '7'; ++k, ++i)
                    v = v * 8 + (data[i] - '0');
                --i;
                bytes.append(static_cast<char>(v));
            } else {
                bytes.append(e == 'n' ? '\n' : e == 'r' ? '\r' : e == 't' ? '\t' : e);
            }
            continue;
        }
        if (c == '(' && depth++ == 0) continue;
        if (c == ')' && --depth == 0) break;
        bytes.append(c);
    }
    if (bytes.startsWith("\xFE\xFF")) {
        QString s;
        for (qsizetype i = 2; i + 1 < bytes.size(); i += 2)
            s.append(QChar(static_cast<char16_t>((static_cast<uchar>(bytes[i]) << 8) |
                                                 static_cast<uchar>(bytes[i + 1]))));
        return s;
    }
    return QString::fromLatin1(bytes);
}

PdfFacts ReadPdf(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray data = f.readAll();
    PdfFacts facts;
    facts.pages = static_cast<int>(
        QString::fromLatin1(data).count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?![A-Za-z])"))));
    const qsizetype title = data.indexOf("/Title");
    if (title >= 0) facts.title = PdfLiteral(data, data.indexOf('(', title));
    return facts;
}

class PeakPrint : public lqtest::PeakTest {
protected:
    void SetUp() override {
        Start(0);
        SpectrumSlots[0].FilePath = QStringLiteral("C:\\data\\abc.spc");
        Cursor1X = 400;
        Cursor2X = 409;
        SetPrinterTable(std::vector<PrinterEntry>{});
        ASSERT_TRUE(Printer().SelectByName(kPdfPrinterName));
        PrinterCount = 1;
        DialogString.clear();
    }
    void TearDown() override {
        SetPrinterTable(std::nullopt);
        Printer().SelectByName(kPdfPrinterName);
        PeakTest::TearDown();
    }

    // A spectrum of `n` sharp bands of height 1, one every 2 nm from 401 nm, and the cursors at
    // its ends.
    void ManyBands(int n) {
        std::vector<float> xs, ys;
        for (int i = 0; i <= 2 * n + 1; ++i) {
            xs.push_back(400.0f + static_cast<float>(i));
            ys.push_back(i % 2 == 1 ? 1.0f : 0.0f);
        }
        lqtest::PutSpectrum(0, xs, ys);
        Cursor1X = xs.front();
        Cursor2X = xs.back();
    }

    // Opens the preview on `rows` with the working copies set from the list settings.
    std::unique_ptr<Form8List> Preview(const std::vector<PeakListRow>& rows) {
        ListPreviewPaperSize = ListPaperSize;
        ListPreviewOrientation = ListOrientation;
        ListPreviewFont = ListFont;
        return std::make_unique<Form8List>(rows);
    }
};

// ---- The preview ----

TEST(PreviewBoxSize, AsHighAsTheAreaWithThePapersProportionsNarrowedToItsWidth) {
    struct Case {
        double width, height;
        int16_t orientation;
        int32_t boxWidth, boxHeight;
    };
    const Case cases[] = {
        {9000, 8000, kPortrait, 5657, 8000},    // room across: full height
        {4000, 8000, kPortrait, 4000, 5657},    // too narrow: full width
        {12000, 7000, kLandscape, 9899, 7000},  // room across
        {8000, 7000, kLandscape, 8000, 5657},   // too narrow
        {8000, 7000, 0, 8000, 5657},            // any other orientation lies across
        {7071.4, 10000.4, kPortrait, 7071, 10000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " orientation " << c.orientation);
        const PageBoxSize box = PreviewPageBoxSize(c.width, c.height, c.orientation);
        EXPECT_EQ(box.Width, c.boxWidth);
        EXPECT_EQ(box.Height, c.boxHeight);
    }
}

// With LQ_PEAK_SCREENSHOTS set, the preview windows are saved there as pictures.
TEST_F(PeakPrint, ThePreviewShowsThePaperInItsOrientation) {
    const QString dir = qEnvironmentVariable("LQ_PEAK_SCREENSHOTS");
    for (int16_t orientation : {kPortrait, kLandscape}) {
        SCOPED_TRACE(orientation);
        ListOrientation = orientation;
        auto preview = Preview(Rows(300));
        if (!dir.isEmpty())
            preview->grab().save(
                QDir(dir).filePath(QStringLiteral("peak_list_preview_%1.png").arg(orientation)));
        const PictureBox& box = *preview->Picture1[0];
        const double expected = orientation == kLandscape ? kRatio : 1 / kRatio;
        EXPECT_NEAR(static_cast<double>(preview->BoxWidth) / preview->BoxHeight, expected,
                    1.0 / preview->BoxHeight);
        EXPECT_NEAR(static_cast<double>(box.width()) / box.height(), expected, 2.0 / box.height());
        EXPECT_EQ(preview->PageWidth, box.width());
        EXPECT_EQ(preview->PageHeight, box.height());
        EXPECT_EQ(preview->width() > preview->height(), orientation == kLandscape);
        // A4 is 21 x 29.7 cm.
        const float across = orientation == kLandscape ? 29.7f : 21.0f;
        EXPECT_NEAR(preview->PixelsPerCmAcross, box.width() / across, 1e-3);
        EXPECT_TRUE(preview->windowTitle().startsWith(QStringLiteral("プレビュー（Peak List） (PDF)")));
    }
}

TEST_F(PeakPrint, PagingMovesThroughThePagesAndTheIndicatorFollows) {
    ListFont.Size = 40;  // three rows a block, one block a page
    auto preview = Preview(Rows(1));
    EXPECT_EQ(preview->PageCount, 1);
    EXPECT_EQ(preview->f5->text(), "1/1");
    for (QAction* a : {preview->f121, preview->f12, preview->f13, preview->f131})
        EXPECT_FALSE(a->isEnabled());

    auto big = Preview(Rows(40));
    Form8List& p = *big;
    ASSERT_GE(p.PageCount, 3);
    ASSERT_EQ(p.Picture1.size(), static_cast<size_t>(p.PageCount));
    const QString last = QString::number(p.PageCount);
    auto shown = [&p] {
        int visible = -1;
        for (size_t i = 0; i < p.Picture1.size(); ++i)
            if (!p.Picture1[i]->isHidden()) visible = visible == -1 ? static_cast<int>(i) : -2;
        return visible;
    };
    struct Step {
        QAction* menu;
        int page;  // 0-based page shown afterwards
    };
    const int n = p.PageCount;
    const Step steps[] = {{nullptr, 0},   {p.f13, 1},     {p.f13, 2},  {p.f131, n - 1},
                          {p.f13, n - 1}, {p.f12, n - 2}, {p.f121, 0}, {p.f12, 0}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.page);
        if (s.menu) s.menu->trigger();
        EXPECT_EQ(p.CurrentPage, s.page);
        EXPECT_EQ(shown(), s.page);
        EXPECT_EQ(p.f5->text(), QString::number(s.page + 1) + "/" + last);
        EXPECT_EQ(p.f121->isEnabled(), s.page > 0);
        EXPECT_EQ(p.f12->isEnabled(), s.page > 0);
        EXPECT_EQ(p.f13->isEnabled(), s.page < n - 1);
        EXPECT_EQ(p.f131->isEnabled(), s.page < n - 1);
    }
    // Every page box holds ink.
    for (size_t i = 0; i < p.Picture1.size(); ++i) {
        SCOPED_TRACE(i);
        const QImage img = p.Picture1[i]->Image();
        bool ink = false;
        for (int y = 0; y < img.height() && !ink; ++y)
            for (int x = 0; x < img.width() && !ink; ++x) ink = qGray(img.pixel(x, y)) < 128;
        EXPECT_TRUE(ink);
        EXPECT_EQ(p.Picture1[i]->size(), p.Picture1[0]->size());
    }
}

TEST_F(PeakPrint, PageBoxesOfALongerEarlierRenderingGo) {
    ListFont.Size = 40;
    auto preview = Preview(Rows(40));
    const int16_t many = preview->PageCount;
    ASSERT_GE(many, 3);
    preview->f131->trigger();
    ListPreviewFont.Size = 9;
    preview->RenderListPreview();
    EXPECT_EQ(preview->PageCount, 1);
    EXPECT_EQ(preview->Picture1.size(), 1u);
    EXPECT_FALSE(preview->Picture1[0]->isHidden());
    EXPECT_EQ(preview->f5->text(), "1/1");
    EXPECT_EQ(preview->Body->findChildren<PictureBox*>().size(), 1);
}

// With LQ_PEAK_SCREENSHOTS set, the dialog is saved there as a picture.
TEST_F(PeakPrint, TheSettingsDialogShowsThePaperAndWritesTheWorkingCopiesOnOk) {
    struct Case {
        int16_t paper;
        const char* shown;
        int16_t afterOk;
    };
    const Case cases[] = {{8, "A3", 8},   {9, "A4", 9},   {10, "A4", 9},  {11, "A5", 11},
                          {12, "B4", 12}, {13, "B5", 13}, {101, "A4", 9}, {0, "A4", 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.paper);
        ListPreviewPaperSize = c.paper;
        ListPreviewOrientation = kPortrait;
        Form8L1 form;
        EXPECT_EQ(form.Combo1->currentText(), QString::fromLatin1(c.shown));
        EXPECT_FALSE(form.Combo1->isEnabled());
        EXPECT_TRUE(form.Option1->isChecked());
        form.Option2->setChecked(true);
        form.Command2->click();
        EXPECT_EQ(ListPreviewPaperSize, c.afterOk);
        EXPECT_EQ(ListPreviewOrientation, kLandscape);
    }

    ListPreviewPaperSize = 10;
    ListPreviewOrientation = kLandscape;
    ListPreviewFont = ListFont;
    Form8L1 form;
    if (const QString dir = qEnvironmentVariable("LQ_PEAK_SCREENSHOTS"); !dir.isEmpty())
        form.grab().save(QDir(dir).filePath(QStringLiteral("list_print_settings.png")));
    EXPECT_TRUE(form.Option2->isChecked());
    EXPECT_EQ(form.Label10[1]->text(), "9");
    form.Option1->setChecked(true);
    form.WorkingFont.Size = 20;
    form.Command3->click();
    EXPECT_EQ(ListPreviewPaperSize, 10);
    EXPECT_EQ(ListPreviewOrientation, kLandscape);
    EXPECT_EQ(ListPreviewFont, ListFont);
}

// A click on a font label, a double-click on one and the button open the font dialog; a chosen
// font is shown and OK keeps it, a cancelled dialog changes nothing.
TEST_F(PeakPrint, TheSettingsDialogsFontLabelsOpenTheFontDialog) {
    ListPreviewFont = FontRecord{"Arial", 10, 0, 0, 0, 0, 0, 0};
    Form8L1 form;
    const auto click = [&form](QEvent::Type type) {
        QMouseEvent e(type, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(form.Label10[2], &e);
    };
    const auto choose = [](const char* face, const char* size) {
        QueueModalScript([face, size](QDialog& d) {
            auto& dialog = lqtest::As<FontDialog>(d);
            dialog.FamilyList->setCurrentItem(
                dialog.FamilyList->findItems(QString::fromLatin1(face), Qt::MatchExactly).value(0));
            dialog.StyleList->setCurrentRow(2);  // bold
            dialog.SizeEdit->setText(QString::fromLatin1(size));
            dialog.OkButton->click();
        });
    };
    choose("Times New Roman", "12");
    click(QEvent::MouseButtonRelease);
    EXPECT_EQ(form.Label10[0]->text(), " Times New Roman");
    EXPECT_EQ(form.Label10[1]->text(), "12");
    EXPECT_EQ(form.Label10[2]->text(), " Bold");

    QueueModalScript([](QDialog& d) { lqtest::As<FontDialog>(d).CancelButton->click(); });
    click(QEvent::MouseButtonDblClick);
    EXPECT_EQ(form.Label10[1]->text(), "12");

    choose("Courier New", "11");
    form.Command1->click();
    EXPECT_EQ(PendingModalScripts(), 0);
    EXPECT_EQ(ListPreviewFont.Name, "Arial");
    form.Command2->click();
    EXPECT_EQ(ListPreviewFont, (FontRecord{"Courier New", 11, -1, 0, 0, 0, 0, 0}));
}

// f11 renders again only when the settings dialog changed something: a mark drawn on the first
// page survives an unchanged OK and a Cancel.
TEST_F(PeakPrint, TheSettingsMenuRendersAgainOnlyAfterAChange) {
    auto preview = Preview(Rows(20));
    Form8List& p = *preview;
    auto mark = [&p] {
        p.Picture1[0]->Dc().FillRect(QRect(0, 0, 4, 4), 0x0000FF);
        return p.Picture1[0]->Image().pixel(1, 1);
    };
    const QRgb red = mark();
    ASSERT_EQ(qRed(red), 255);
    const QSize box = p.Picture1[0]->size();

    for (const char* button : {"Command2", "Command3"}) {
        SCOPED_TRACE(button);
        QueueModalScript([button](QDialog& d) {
            ASSERT_NE(qobject_cast<Form8L1*>(&d), nullptr);
            d.findChild<QPushButton*>(QString::fromLatin1(button))->click();
        });
        p.f11->trigger();
        EXPECT_EQ(PendingModalScripts(), 0);
        EXPECT_EQ(p.Picture1[0]->Image().pixel(1, 1), red);
    }

    QueueModalScript([](QDialog& d) {
        auto& form = lqtest::As<Form8L1>(d);
        form.Option2->setChecked(true);
        form.Command2->click();
    });
    p.f11->trigger();
    EXPECT_NE(p.Picture1[0]->Image().pixel(1, 1), red);
    EXPECT_EQ(ListPreviewOrientation, kLandscape);
    EXPECT_GT(p.Picture1[0]->width(), p.Picture1[0]->height());
    EXPECT_NE(p.Picture1[0]->size(), box);
    // The window is sized anew from 0.8 of the screen's height.
    EXPECT_LT(p.height(), p.screen()->geometry().height() * 0.8);
}

TEST_F(PeakPrint, ThePreviewAnswersOkOnlyFromItsPrintMenu) {
    struct Case {
        const char* how;
        const char* answer;
    };
    const Case cases[] = {{"f21", "OK"}, {"f00", "CANCEL"}, {"close", "CANCEL"}, {"unanswered", "CANCEL"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        auto preview = Preview(Rows(3));
        const QString how = QString::fromLatin1(c.how);
        DialogString = QStringLiteral("untouched");
        QueueModalScript([how](QDialog& d) {
            auto& p = lqtest::As<Form8List>(d);
            if (how == "f21") p.f21[0]->trigger();
            if (how == "f00") p.f00->trigger();
            if (how == "close") p.close();
        });
        ShowModal(*preview);
        EXPECT_EQ(DialogString, QString::fromLatin1(c.answer));
        EXPECT_FALSE(preview->isVisible());
    }
}

TEST(PeakListJob, NamedAfterTheSpectrumFile) {
    const std::pair<const char*, const char*> cases[] = {
        {"C:\\data\\abc.spc", "abc(PeakList).SPC"},     {"/home/lab/abc.Jws", "abc(PeakList).JWS"},
        {"  C:\\data\\abc.spc  ", "abc(PeakList).SPC"}, {"C:\\data\\a.b.spc", "a.b(PeakList).SPC"},
        {"C:\\data\\a.spc.spc", "a(PeakList).SPC"},     {"C:\\data\\noext", "noext(PeakList)"},
        {"C:\\data\\a.spcx.spc", "a(PeakList).SPC"},    {"C:\\data\\spc.spc", "spc(PeakList).SPC"},
        {"C:\\data\\.spc", ".spc(PeakList)"},           {"", "(PeakList)"},
    };
    for (const auto& [path, job] : cases) {
        SCOPED_TRACE(path);
        EXPECT_EQ(PeakListJobName(QString::fromLatin1(path)), QString::fromLatin1(job));
    }
}

// ---- The print command ----

// Answers the printer dialog of the mode: OK ("印刷実行") or cancel. In the system dialog the PDF
// printer's file is `file` (the proposal when empty), as its file box puts it on the dialog's
// printer; the box's proposal goes to `proposed`.
void AnswerPrinterDialog(int16_t mode, bool ok, const QString& file = {}, QString* proposed = nullptr) {
    if (mode == 0) {
        QueueModalScript([ok, file, proposed](QDialog& d) {
            auto* print = qobject_cast<QPrintDialog*>(&d);
            ASSERT_NE(print, nullptr);
            if (proposed) *proposed = QFileInfo(print->printer()->outputFileName()).fileName();
            if (ok && !file.isEmpty()) print->printer()->setOutputFileName(file);
            d.done(ok ? QDialog::Accepted : QDialog::Rejected);
        });
    } else {
        QueueModalScript([ok](QDialog& d) {
            auto& form = lqtest::As<Form501>(d);
            EXPECT_EQ(form.Command1->text(), "印刷実行");
            (ok ? form.Command1 : form.Command2)->click();
        });
    }
}

// Chooses `path` in the save dialog of the PDF printer.
void SavePdfAs(const QString& path, QString* proposed = nullptr) {
    QueueModalScript([path, proposed](QDialog& d) {
        auto& save = lqtest::As<QFileDialog>(d);
        if (proposed) *proposed = QFileInfo(save.selectedFiles().value(0)).fileName();
        save.selectFile(path);
        QMetaObject::invokeMethod(&save, "accept", Qt::DirectConnection);
    });
}

// About 300 rows on the PDF printer, through each printer dialog: the PDF has the preview's
// pages and the job's name as its title. With LQ_PEAK_SCREENSHOTS set, the PDFs are kept there.
TEST_F(PeakPrint, ThePrintedListHasThePreviewsPagesAndTheJobsName) {
    ManyBands(300);
    const QString keep = qEnvironmentVariable("LQ_PEAK_SCREENSHOTS");
    QTemporaryDir dir;
    for (int16_t mode : {int16_t{0}, int16_t{1}}) {
        for (int16_t orientation : {kPortrait, kLandscape}) {
            SCOPED_TRACE(testing::Message() << "printer dialog " << mode << ", orientation " << orientation);
            DefPrinterMode = mode;
            ListOrientation = orientation;
            Form10 form;
            ASSERT_EQ(form.RowTexts().size(), 300u);
            const QString path = (keep.isEmpty() ? dir.path() : keep) +
                                 QStringLiteral("/peak_list_%1_%2.pdf").arg(mode).arg(orientation);
            QFile::remove(path);

            // One question for the file: the system print dialog's file box, or after the
            // program's own dialog the save dialog.
            QString proposed;
            AnswerPrinterDialog(mode, true, path, &proposed);
            int previewPages = 0;
            QueueModalScript([&previewPages](QDialog& d) {
                auto& preview = lqtest::As<Form8List>(d);
                EXPECT_TRUE(preview.f2->menuAction()->isEnabled());
                previewPages = preview.PageCount;
                preview.f21[0]->trigger();
            });
            if (mode != 0) SavePdfAs(path, &proposed);
            form.m2->trigger();
            EXPECT_EQ(PendingModalScripts(), 0);
            EXPECT_EQ(UnscriptedModalCount(), 0);

            // The PDF file takes the job's name without the spectrum file's extension.
            EXPECT_EQ(proposed, "abc(PeakList).pdf");
            EXPECT_GE(previewPages, 2);
            const PdfFacts pdf = ReadPdf(path);
            EXPECT_EQ(pdf.pages, previewPages);
            EXPECT_EQ(pdf.title, "abc(PeakList).SPC");
            EXPECT_EQ(Printer().Orientation(), orientation);
            EXPECT_EQ(Printer().ColorMode(), kColorMonochrome);
            EXPECT_EQ(UserPrinter, kPdfPrinterName);
            EXPECT_FALSE(BusyCursorShown());
        }
    }
}

// The peak-list print shares the printer object with the page print: a PDF file that cannot be
// written whole (the file size limit stands for a full disk) shows the print error box and keeps
// the old file, with nothing beside it; the next job works. In the fault table a fault at each
// step does the same and a kill leaves the old or the new file.
TEST_F(PeakPrint, APdfFileThatCannotBeWrittenKeepsTheOldFile) {
    ManyBands(100);
    DefPrinterMode = 0;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("peaks.pdf"));
    Form10 form;
    // The system print dialog names the file; the preview is left for the printing.
    const auto queueJob = [&path] {
        AnswerPrinterDialog(0, true, path);
        QueueModalScript([](QDialog& d) { lqtest::As<Form8List>(d).f21[0]->trigger(); });
    };
    const auto printList = [&form, &queueJob]() {
        queueJob();
        lqtest::SaveFaultTable::AnswerRest();
        form.m2_Click();
        return lqtest::kNoReport;
    };
    lqtest::PutFile(path, "old");
    QString text;
    queueJob();
    QueueModalScript([&text](QDialog& d) {
        text = lqtest::As<FormMsg>(d).MsgText;
        d.done(QDialog::Accepted);
    });
    {
        lqtest::FileSizeLimit full(1024);
        form.m2_Click();
    }
    EXPECT_EQ(PendingModalScripts(), 0);
    EXPECT_EQ(text, "印刷出来ません\rやり直してください");
    EXPECT_EQ(lqtest::FileBytes(path), "old");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("peaks.pdf")});
    printList();
    ClearModalScripts();
    EXPECT_GE(ReadPdf(path).pages, 1);

    lqtest::SaveFaultTable table;
    table.Run({"peak list to PDF", path, "old pdf", false, printList,
               lqtest::IsWholePdf});
}

TEST_F(PeakPrint, CancellingEitherPrinterDialogEndsTheCommand) {
    for (int16_t mode : {int16_t{0}, int16_t{1}}) {
        SCOPED_TRACE(mode);
        DefPrinterMode = mode;
        Form10 form;
        ResetUnscriptedModalCount();
        AnswerPrinterDialog(mode, false);
        form.m2_Click();
        EXPECT_EQ(ShownModalTitles().size(), 1);
        EXPECT_EQ(UnscriptedModalCount(), 0);
    }
}

// Leaving the preview without printing (its menu or its close box) goes back to the printer
// dialog, and what was changed in the preview is dropped.
TEST_F(PeakPrint, LeavingThePreviewReturnsToThePrinterDialog) {
    for (const bool byMenu : {true, false}) {
        SCOPED_TRACE(byMenu ? "f00" : "close box");
        DefPrinterMode = 1;
        ListOrientation = kPortrait;
        ListPaperSize = 9;
        const FontRecord font = ListFont;
        Form10 form;
        ResetUnscriptedModalCount();
        AnswerPrinterDialog(1, true);
        QueueModalScript([byMenu](QDialog& d) {
            auto& preview = lqtest::As<Form8List>(d);
            ListPreviewOrientation = kLandscape;
            ListPreviewPaperSize = 13;
            ListPreviewFont.Size = 30;
            byMenu ? preview.f00->trigger() : static_cast<void>(preview.close());
        });
        int shownAgain = 0;
        QueueModalScript([&shownAgain](QDialog& d) {
            ++shownAgain;
            lqtest::As<Form501>(d).Command2->click();
        });
        form.m2_Click();
        EXPECT_EQ(shownAgain, 1);
        EXPECT_EQ(ShownModalTitles().size(), 3);
        EXPECT_EQ(UnscriptedModalCount(), 0);
        EXPECT_EQ(ListOrientation, kPortrait);
        EXPECT_EQ(ListPaperSize, 9);
        EXPECT_EQ(ListFont.Size, font.Size);
    }
}

// The program's printer dialog starts from the list's paper and font; its answer goes to the
// preview and reaches the list settings only when the preview answers "OK" (the orientation is
// kept at once). The page's paper and comment font stay.
TEST_F(PeakPrint, TheProgramsPrinterDialogWorksOnTheListSettings) {
    QTemporaryDir dir;
    for (const bool printed : {false, true}) {
        SCOPED_TRACE(printed ? "preview answers OK" : "preview left");
        DefPrinterMode = 1;
        ListPaperSize = 11;
        ListOrientation = kPortrait;
        ListFont.Size = 12;
        PaperSize = 9;
        const FontRecord comment = CommentFont;
        Form10 form;
        QueueModalScript([](QDialog& d) {
            auto& dialog = lqtest::As<Form501>(d);
            EXPECT_EQ(PrinterDlgPaperSize, 11);
            EXPECT_EQ(PrinterDlgListFont, ListFont);
            EXPECT_EQ(PrinterDlgParts, 0x10111);
            EXPECT_EQ(dialog.Combo2->currentText(), "A5");
            EXPECT_TRUE(dialog.Command4->isVisible());
            EXPECT_FALSE(dialog.Text1->isVisible());
            dialog.Combo2->setCurrentIndex(dialog.Combo2->findText("B5"));
            dialog.Option2->setChecked(true);
            PrinterDlgListFont.Size = 14;  // as the list-font dialog leaves it
            dialog.Command1->click();
        });
        QueueModalScript([printed](QDialog& d) {
            auto& preview = lqtest::As<Form8List>(d);
            EXPECT_EQ(ListPreviewPaperSize, 13);
            EXPECT_EQ(ListPreviewOrientation, kLandscape);
            EXPECT_EQ(ListPreviewFont.Size, 14);
            EXPECT_EQ(ListPaperSize, 11);
            EXPECT_EQ(ListFont.Size, 12);
            printed ? preview.f21[0]->trigger() : preview.f00->trigger();
        });
        if (printed) {
            SavePdfAs(dir.filePath(QStringLiteral("list.pdf")));
        } else {
            // Back in the printer dialog, which starts from the list's paper again.
            QueueModalScript([](QDialog& d) {
                EXPECT_EQ(PrinterDlgPaperSize, 11);
                EXPECT_EQ(PrinterDlgListFont.Size, 12);
                lqtest::As<Form501>(d).Command2->click();
            });
        }
        form.m2_Click();
        EXPECT_EQ(PendingModalScripts(), 0);
        EXPECT_EQ(ListPaperSize, printed ? 13 : 11);
        EXPECT_EQ(ListOrientation, kLandscape);
        EXPECT_EQ(ListFont.Size, printed ? 14 : 12);
        EXPECT_EQ(PaperSize, 9);
        EXPECT_EQ(CommentFont, comment);
    }
}

TEST_F(PeakPrint, WithoutAPrinterNothingIsShownButTheMessage) {
    PrinterCount = 0;
    Form10 form;
    ResetUnscriptedModalCount();
    QString text, caption;
    QueueModalScript([&](QDialog& d) {
        auto& box = lqtest::As<FormMsg>(d);
        text = box.MsgText;
        caption = box.MsgCaption;
        d.done(QDialog::Accepted);
    });
    form.m2_Click();
    EXPECT_EQ(text, "使用出来るプリンターがありません");
    EXPECT_EQ(caption, "プリンターエラー");
    EXPECT_EQ(ShownModalTitles().size(), 1);
}

// A job the printer refuses (here a PDF file in a folder that is not there) gives the message,
// under the normal pointer; the settings the preview answered stay.
TEST_F(PeakPrint, ARefusedJobSaysSo) {
    DefPrinterMode = 1;
    ListOrientation = kPortrait;
    Form10 form;
    ResetUnscriptedModalCount();
    AnswerPrinterDialog(1, true);
    QueueModalScript([](QDialog& d) {
        ListPreviewOrientation = kLandscape;
        lqtest::As<Form8List>(d).f21[0]->trigger();
    });
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/gone/peak_list.pdf");
    SavePdfAs(path);
    QString text, caption;
    QueueModalScript([&](QDialog& d) {
        text = lqtest::As<FormMsg>(d).MsgText;
        caption = lqtest::As<FormMsg>(d).MsgCaption;
        EXPECT_FALSE(BusyCursorShown());
        d.done(QDialog::Accepted);
    });
    form.m2_Click();
    EXPECT_EQ(PendingModalScripts(), 0);
    EXPECT_EQ(text, "印刷出来ません\rやり直してください");
    EXPECT_EQ(caption, "印刷エラー");
    EXPECT_EQ(ListOrientation, kLandscape);
    EXPECT_FALSE(BusyCursorShown());
}

}  // namespace
