// The printer object: what each printer takes and refuses, what a new printer keeps, the device it
// sets up, the print dialog, and the user's default print queue.

#include "platform/printer/printer.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "base/files/file_replace.h"
#include "base/files/files.h"
#include "file_size_limit.h"
#include "modal_scripts.h"
#include "platform/drawing/painter_surface.h"
#include "platform/forms/common_dialog.h"
#include "platform/forms/modal.h"
#include "test_support.h"
#include "typing.h"
#include "unread_folder.h"

using namespace lq;
using lqtest::EveryEntry;
using lqtest::FileBytes;
using lqtest::PutFile;

namespace {

PrinterEntry TwoSidedPrinter() {
    PrinterEntry e;
    e.DeviceName = QStringLiteral("Duplex");
    e.PaperCodes = {9, 13};
    e.Bins = {{7, QStringLiteral("自動")}, {2, QStringLiteral("下段")}};
    e.TwoSided = true;
    e.Color = false;
    return e;
}

class PrinterObjectTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetPrinterTable(std::vector<PrinterEntry>{TwoSidedPrinter()});
        ASSERT_TRUE(Printer().SelectByName(kPdfPrinterName));
    }
    void TearDown() override {
        ClearModalScripts();
        SetPrinterTable(std::nullopt);
        Printer().SelectByName(kPdfPrinterName);
    }
};

TEST_F(PrinterObjectTest, ValuesAPrinterCannotTakeAreRefusedAndTheOldValueStays) {
    struct Case {
        const char* printer;
        const char* what;
        int32_t value;
        bool taken;
    };
    const Case cases[] = {
        {"PDF", "paper", 8, true},     {"PDF", "paper", 12, true},      {"PDF", "paper", 10, false},
        {"PDF", "paper", 101, false},  {"PDF", "bin", 7, false},        {"PDF", "duplex", 2, false},
        {"PDF", "duplex", 3, false},   {"PDF", "duplex", 1, true},      {"PDF", "colour", 2, true},
        {"PDF", "colour", 3, false},   {"PDF", "orientation", 2, true}, {"PDF", "orientation", 0, false},
        {"PDF", "copies", 0, false},   {"PDF", "copies", 5, true},      {"Duplex", "paper", 8, false},
        {"Duplex", "paper", 13, true}, {"Duplex", "bin", 2, true},      {"Duplex", "bin", 3, false},
        {"Duplex", "duplex", 3, true}, {"Duplex", "duplex", 4, false},  {"Duplex", "colour", 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.printer) + " " + c.what + " " + std::to_string(c.value));
        PrinterObject& p = Printer();
        ASSERT_TRUE(p.SelectByName(QString::fromLatin1(c.printer)));
        const QString what = QString::fromLatin1(c.what);
        std::function<bool(int32_t)> set;
        std::function<int32_t()> get;
        if (what == "paper") {
            set = [&p](int32_t v) { return p.SetPaperSize(static_cast<int16_t>(v)); };
            get = [&p] { return p.PaperSize(); };
        } else if (what == "bin") {
            set = [&p](int32_t v) { return p.SetPaperBin(v); };
            get = [&p] { return p.PaperBin(); };
        } else if (what == "duplex") {
            set = [&p](int32_t v) { return p.SetDuplex(static_cast<int16_t>(v)); };
            get = [&p] { return p.Duplex(); };
        } else if (what == "colour") {
            set = [&p](int32_t v) { return p.SetColorMode(static_cast<int16_t>(v)); };
            get = [&p] { return p.ColorMode(); };
        } else if (what == "orientation") {
            set = [&p](int32_t v) { return p.SetOrientation(static_cast<int16_t>(v)); };
            get = [&p] { return p.Orientation(); };
        } else {
            set = [&p](int32_t v) { return p.SetCopies(v); };
            get = [&p] { return p.Copies(); };
        }
        const int32_t before = get();
        EXPECT_EQ(set(c.value), c.taken);
        EXPECT_EQ(get(), c.taken ? c.value : before);
    }
}

TEST_F(PrinterObjectTest, AnotherPrinterKeepsWhatItCanTake) {
    PrinterObject& p = Printer();
    p.SetPaperSize(8);  // A3: the two-sided printer has no A3
    p.SetOrientation(2);
    p.SetCopies(3);
    p.SetColorMode(2);
    ASSERT_TRUE(p.SelectByName("Duplex"));
    EXPECT_EQ(p.PaperSize(), 9);
    EXPECT_EQ(p.PaperBin(), 7);
    EXPECT_EQ(p.ColorMode(), 1);
    EXPECT_EQ(p.Orientation(), 2);
    EXPECT_EQ(p.Copies(), 3);
    p.SetPaperSize(13);
    p.SetDuplex(3);
    ASSERT_TRUE(p.SelectByName(kPdfPrinterName));
    EXPECT_EQ(p.PaperSize(), 13);
    EXPECT_EQ(p.PaperBin(), 0);
    EXPECT_EQ(p.Duplex(), 1);
    EXPECT_FALSE(p.SelectByName("Nowhere"));
    EXPECT_EQ(p.DeviceName(), kPdfPrinterName);
}

TEST_F(PrinterObjectTest, DeviceCarriesTheSettings) {
    PrinterObject& p = Printer();
    p.SetPaperSize(13);
    p.SetOrientation(2);
    p.SetCopies(2);
    p.SetColorMode(2);
    p.SetDocumentName("job");
    QPrinter& d = p.Device();
    EXPECT_EQ(d.outputFormat(), QPrinter::PdfFormat);
    const QSizeF mm = d.pageLayout().pageSize().size(QPageSize::Millimeter);
    EXPECT_NEAR(mm.width(), 182, 0.5);
    EXPECT_NEAR(mm.height(), 257, 0.5);
    EXPECT_EQ(d.pageLayout().orientation(), QPageLayout::Landscape);
    EXPECT_EQ(d.copyCount(), 2);
    EXPECT_EQ(d.colorMode(), QPrinter::Color);
    EXPECT_EQ(d.docName(), "job");
}

// The PDF printer measures its page in 600-dpi pixels, the whole paper of the orientation (its
// pages are whole points, so a page may differ from its millimetres by a few pixels); a custom
// paper takes the place of the paper code until a code is set again.
TEST_F(PrinterObjectTest, PageInDevicePixelsAndCustomPaper) {
    PrinterObject& p = Printer();
    struct Case {
        const char* name;
        int16_t code;  // 0: the custom paper
        int16_t orientation;
        double width;  // mm across
        double height;
    };
    const Case cases[] = {
        {"A4 portrait", 9, 1, 210, 297},
        {"A4 landscape", 9, 2, 297, 210},
        {"custom 58.7 x 83 mm portrait", 0, 1, 58.7, 83},
        {"custom landscape", 0, 2, 83, 58.7},
        {"A5 after the custom paper", 11, 1, 148, 210},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.code == 0) {
            ASSERT_TRUE(p.SetCustomPaper(58.7, 83));
        } else {
            ASSERT_TRUE(p.SetPaperSize(c.code));
        }
        EXPECT_EQ(p.HasCustomPaper(), c.code == 0);
        p.SetOrientation(c.orientation);
        EXPECT_NEAR(p.ScaleWidth(), c.width * 600 / 25.4, 4);
        EXPECT_NEAR(p.ScaleHeight(), c.height * 600 / 25.4, 4);
    }
    EXPECT_FALSE(p.SetCustomPaper(0, 83));
    EXPECT_NEAR(p.ScaleX(1, kUnitMillimetre, kUnitPixel), 600 / 25.4, 1e-9);
    EXPECT_NEAR(p.ScaleY(2.54, kUnitCentimetre, kUnitPixel) / 72, 600.0 / 72, 1e-9);
    EXPECT_NEAR(p.ScaleX(1440, kUnitTwip, kUnitInch), 1, 1e-12);
    EXPECT_NEAR(p.ScaleX(600, kUnitPixel, kUnitPoint), 72, 1e-9);
    EXPECT_EQ(p.ScaleX(1, 4, kUnitPixel), 0);
}

// A job draws from the paper's corner and sends its page out; one that cannot write its file does
// not begin.
TEST_F(PrinterObjectTest, JobOnThePdfPrinter) {
    QTemporaryDir dir;
    PrinterObject& p = Printer();
    p.SetPaperSize(9);
    p.SetOrientation(1);
    p.SetPdfFile(dir.filePath(QStringLiteral("job.pdf")));
    std::unique_ptr<PainterSurface> job = p.BeginJob();
    ASSERT_NE(job, nullptr);
    EXPECT_EQ(job->Caps().HorzRes, p.ScaleWidth());
    EXPECT_EQ(job->Caps().VertRes, p.ScaleHeight());
    EXPECT_EQ(job->Caps().PhysicalOffsetX, 0);
    job->FillRect(QRect(0, 0, 100, 100), 0);
    EXPECT_EQ(p.EndJob(*job), 0);
    EXPECT_FALSE(p.Device().fullPage());
    QFile file(dir.filePath(QStringLiteral("job.pdf")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(5) == "%PDF-");

    p.SetPdfFile(QStringLiteral("/nonexistent-folder/x/job.pdf"));
    EXPECT_EQ(p.BeginJob(), nullptr);
    EXPECT_FALSE(p.Device().fullPage());
}

// The printable width across the paper: the paper less a test printer's margins on both sides, or
// the paint area of the device (PDF: inside the paper, a little narrower or as wide).
TEST_F(PrinterObjectTest, PrintableWidthFollowsPaperOrientationAndMargins) {
    PrinterEntry margins = TwoSidedPrinter();
    margins.DeviceName = QStringLiteral("Margins");
    margins.PaperCodes = {8, 9, 13};
    margins.MarginMm = 10;
    PrinterEntry wide = margins;
    wide.DeviceName = QStringLiteral("AllMargin");
    wide.MarginMm = 200;
    SetPrinterTable(std::vector<PrinterEntry>{margins, wide});
    struct Case {
        const char* device;
        int16_t paper, orientation;
        double width;
    };
    const Case cases[] = {{"Margins", 9, 2, 277},
                          {"Margins", 9, 1, 190},
                          {"Margins", 8, 2, 400},
                          {"Margins", 13, 1, 162},
                          {"AllMargin", 9, 2, 0}};
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.device) + " " + std::to_string(k.paper) + " " +
                     std::to_string(k.orientation));
        PrinterObject& p = Printer();
        ASSERT_TRUE(p.SelectByName(QString::fromLatin1(k.device)));
        ASSERT_TRUE(p.SetPaperSize(k.paper));
        ASSERT_TRUE(p.SetOrientation(k.orientation));
        EXPECT_DOUBLE_EQ(p.PrintableWidthMm(), k.width);
    }

    PrinterObject& pdf = Printer();
    ASSERT_TRUE(pdf.SelectByName(kPdfPrinterName));
    pdf.SetPaperSize(9);
    for (const auto& [orientation, paper] : {std::pair<int16_t, double>{1, 210}, {2, 297}}) {
        SCOPED_TRACE(orientation);
        pdf.SetOrientation(orientation);
        EXPECT_GT(pdf.PrintableWidthMm(), paper - 50);
        EXPECT_LE(pdf.PrintableWidthMm(), paper + 0.5);
    }
}

TEST_F(PrinterObjectTest, PrintDialogCancelAndOk) {
    CommonDialog cd;
    cd.CancelError = true;
    QueueModalScript([](QDialog& d) {
        EXPECT_NE(qobject_cast<QPrintDialog*>(&d), nullptr);
        d.reject();
    });
    EXPECT_EQ(cd.ShowPrinter(), CommonDialog::kCancelled);
    cd.CancelError = false;
    QueueModalScript([](QDialog& d) { d.reject(); });
    EXPECT_EQ(cd.ShowPrinter(), 0);

    cd.Copies = 3;
    cd.Orientation = 2;
    QueueModalScript([](QDialog& d) {
        auto& dialog = lqtest::As<QPrintDialog>(d);
        EXPECT_EQ(dialog.printer()->copyCount(), 3);
        EXPECT_EQ(dialog.printer()->pageLayout().orientation(), QPageLayout::Landscape);
        dialog.printer()->setPageOrientation(QPageLayout::Portrait);
        dialog.printer()->setCopyCount(4);
        dialog.done(QDialog::Accepted);
    });
    EXPECT_EQ(cd.ShowPrinter(), 0);
    EXPECT_EQ(cd.Copies, 4);
    EXPECT_EQ(cd.Orientation, 1);
    EXPECT_EQ(Printer().Copies(), 4);
    EXPECT_EQ(Printer().DeviceName(), kPdfPrinterName);
}

// The PDF printer's file: proposed as the document's name + ".pdf" in the folder of the last PDF
// job of the run, else in the folder given, else in the home folder; a name a file cannot carry is
// made one. On "PDF" the print dialog's file box shows the proposal, and the file named there is
// the job's file: StartJob asks nothing more (the program's own dialog has no file box: then it
// asks once, proposing the same file).
TEST_F(PrinterObjectTest, ThePdfFileIsProposedAndAskedForOnce) {
    QTemporaryDir dir;
    PrinterObject p;
    ASSERT_TRUE(p.SelectByName(kPdfPrinterName));
    p.ProposePdfFile(dir.path(), QStringLiteral("day1.wsp"));
    EXPECT_EQ(p.ProposedPdfFile(), dir.filePath(QStringLiteral("day1.wsp.pdf")));
    EXPECT_EQ(p.Device().outputFileName(), p.ProposedPdfFile());
    p.ProposePdfFile(dir.filePath(QStringLiteral("gone")), QStringLiteral("C:\\data\\a:b?.spc"));
    EXPECT_EQ(p.ProposedPdfFile(), QDir::home().filePath(QStringLiteral("a_b_.spc.pdf")));
    p.ProposePdfFile(QString(), QString());
    EXPECT_EQ(QFileInfo(p.ProposedPdfFile()).fileName(), QStringLiteral("Lumaquill.pdf"));

    // A job in a folder makes it the folder of the next proposals.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("out")));
    p.SetPdfFile(dir.filePath(QStringLiteral("out/first.pdf")));
    std::unique_ptr<PainterSurface> job = p.BeginJob();
    ASSERT_NE(job, nullptr);
    ASSERT_EQ(p.EndJob(*job), 0);
    p.ProposePdfFile(dir.path(), QStringLiteral("next"));
    EXPECT_EQ(p.ProposedPdfFile(), dir.filePath(QStringLiteral("out/next.pdf")));

    // The print dialog's file is the job's file.
    QueueModalScript([&dir](QDialog& d) {
        auto& dialog = lqtest::As<QPrintDialog>(d);
        dialog.printer()->setOutputFileName(dir.filePath(QStringLiteral("typed.pdf")));
        dialog.done(QDialog::Accepted);
    });
    QDialog owner;
    QPrintDialog print(&p.Device(), &owner);
    ShowModal(print);
    p.TakeFromDevice();
    EXPECT_TRUE(p.StartJob());
    EXPECT_EQ(p.PdfFile(), dir.filePath(QStringLiteral("typed.pdf")));
    EXPECT_EQ(PendingModalScripts(), 0);
    // Without a choice in a print dialog the save dialog asks, proposing the file.
    p.ProposePdfFile(QString(), QStringLiteral("asked"));
    QString proposed;
    QueueModalScript([&](QDialog& d) {
        auto& save = lqtest::As<QFileDialog>(d);
        proposed = save.selectedFiles().value(0);
        save.reject();
    });
    EXPECT_FALSE(p.StartJob());
    EXPECT_EQ(proposed, dir.filePath(QStringLiteral("out/asked.pdf")));
}

// A folder's path typed into a file box of the print dialog on "PDF" (its own, and the one of
// the file dialog its "..." button opens, which Qt opens by itself): the completion lists the
// folder without opening any of its files (a special file may never answer a read), and Esc still
// closes the file dialog.
TEST_F(PrinterObjectTest, ThePrintDialogsFileBoxesCompleteAFolderWithoutReadingItsFiles) {
    // The folder's path and the first letter of two of its names, typed into the focused box.
    const auto complete = [](QLineEdit* box, const QString& folder) {
        lqtest::KeyToFocus(Qt::Key_A, Qt::ControlModifier);
        return lqtest::TypePathWithCompletion(box->completer(), folder + QStringLiteral("/p"));
    };
    const struct {
        const char* name;
        bool browse;  // the file dialog of the "..." button
    } cases[] = {{"the print dialog's file box", false}, {"the file dialog of its \"...\" button", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        lqtest::UnreadFolder folder;
        ASSERT_TRUE(folder.Ready());
        bool completed = false;
        bool closedByKeys = false;
        QueueModalScript([&](QDialog& d) {
            auto* box = d.findChild<QLineEdit*>(QStringLiteral("filename"));
            ASSERT_NE(box, nullptr);
            ASSERT_TRUE(box->isEnabled());
            if (!c.browse) {
                lqtest::ClickThroughWindow(box);
                completed = complete(box, folder.Path());
                return d.reject();
            }
            // The file dialog runs its own loop, in which this looks at it and leaves it by Esc.
            QTimer::singleShot(0, [&] {
                auto* files = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
                ASSERT_NE(files, nullptr);
                ClaimModal(*files);
                lqtest::ActivateWindowOf(files);
                completed =
                    complete(files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")), folder.Path());
                lqtest::KeyToFocus(Qt::Key_Escape);
                if (files->isVisible()) lqtest::KeyToFocus(Qt::Key_Escape);
                closedByKeys = !files->isVisible();
                if (files->isVisible()) files->reject();
            });
            lqtest::ClickOn(d.findChild<QAbstractButton*>(QStringLiteral("fileBrowser")));
            d.reject();
        });
        CommonDialog cd;
        cd.ShowPrinter();
        EXPECT_EQ(PendingModalScripts(), 0);
        EXPECT_TRUE(completed);
        EXPECT_EQ(folder.Opened().join(QStringLiteral(", ")).toStdString(), "");
        if (c.browse) {
            EXPECT_TRUE(closedByKeys);
        }
    }
}

// A PDF job whose file cannot be written whole (the file size limit stands for a full disk) leaves
// the chosen file as it was and no new file beside it, and reports an error; the next job works.
// A fault at each step of the job does the same, and a kill before each step leaves the old or the
// new file.
TEST_F(PrinterObjectTest, AFailedPdfJobKeepsTheOldFileAndTheNextJobWorks) {
    QTemporaryDir dir;
    PrinterObject& p = Printer();
    const QString path = dir.filePath(QStringLiteral("page.pdf"));
    const auto print = [&p]() -> int {
        std::unique_ptr<PainterSurface> job = p.BeginJob();
        if (!job) return -1;
        QImage noise(600, 600, QImage::Format_RGB32);
        for (int y = 0; y < noise.height(); ++y)
            for (int x = 0; x < noise.width(); ++x)
                noise.setPixel(x, y, qRgb((x * y) & 255, (x ^ y) & 255, (x + 3 * y) & 255));
        job->Painter().drawImage(QRect(0, 0, 3000, 3000), noise);
        job->Painter().drawText(QPoint(100, 4000), QStringLiteral("page"));
        return p.EndJob(*job);
    };
    p.SetPdfFile(path);
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        PutFile(path, "old");
        {
            lqtest::FileSizeLimit full(4096);
            EXPECT_NE(print(), 0);
        }
        EXPECT_EQ(FileBytes(path), "old");
        EXPECT_EQ(EveryEntry(dir.path()), QStringList{QStringLiteral("page.pdf")});
        EXPECT_EQ(print(), 0);
        EXPECT_TRUE(lqtest::IsWholePdf(FileBytes(path)));
        EXPECT_GT(QFileInfo(path).size(), 4096);
    }
    for (int at = 0; at < 6; ++at) {
        for (const bool kill : {false, true}) {
            SCOPED_TRACE(testing::Message() << (kill ? "kill" : "fault") << " at step " << at);
            PutFile(path, "old");
            int count = 0;
            SetFileStepHook([&count, at, kill](FileStep, const QString&) {
                const int now = count++;
                return (kill ? now >= at : now == at) ? EIO : 0;
            });
            const int result = print();
            SetFileStepHook({});
            const QByteArray held = FileBytes(path);
            EXPECT_TRUE(held == "old" || lqtest::IsWholePdf(held));
            EXPECT_NE(result, 0);  // every step of a PDF job counts
            if (!kill && at < 5) {
                EXPECT_EQ(held, "old");
            }
            EXPECT_EQ(print(), 0);
            EXPECT_TRUE(lqtest::IsWholePdf(FileBytes(path)));
            EXPECT_EQ(EveryEntry(dir.path()), QStringList{QStringLiteral("page.pdf")});
        }
    }
}

TEST(DefaultPrintQueue, OptionsFileGetsTheDefaultLine) {
    struct Case {
        const char* before;  // nullptr: no file
        const char* queue;
        bool written;
        const char* after;
    };
    const Case cases[] = {
        {nullptr, "office", true, "Default office\n"},
        {"Default old\nDest other sides=two-sided\n", "office", true,
         "Default office\nDest other sides=two-sided\n"},
        {"Default old media=A4\n", "office", true, "Default office\nDest old media=A4\n"},
        {"Dest office copies=2\nDefault old\n", "office", true, "Default office copies=2\n"},
        {"Dest office/draft copies=2\n", "office", true, "Default office\nDest office/draft copies=2\n"},
        {"Default ault\n", "ault", true, "Default ault\n"},
        // Bytes that are no UTF-8 (a Latin-1 queue description, a stray byte) stay as they are.
        {"Dest caf\xE9 media=A4\n# \xFF\xFE lab \xB5m\r\nDefault old \xE9=1\n", "office", true,
         "Default office\nDest caf\xE9 media=A4\n# \xFF\xFE lab \xB5m\r\nDest old \xE9=1\n"},
        {"Default old\n", "B\xC3\xBCro", true, "Default B\xC3\xBCro\n"},
        {"Default old\n", "PDF", false, "Default old\n"},
        {"Default old\n", "", false, "Default old\n"},
        {"Default old\n", "two words", false, "Default old\n"},
        {"Default old\n", "evil\nDefault x", false, "Default old\n"},
        {"Default old\n", "a/b", false, "Default old\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.queue);
        QTemporaryDir dir;
        const QString path = dir.path() + "/.cups/lpoptions";
        if (c.before) {
            QDir().mkpath(dir.path() + "/.cups");
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.before);
        }
        EXPECT_EQ(WriteDefaultQueue(path, QString::fromUtf8(c.queue)), 0);
        QFile f(path);
        if (!c.written && !c.before) {
            EXPECT_FALSE(f.exists());
            continue;
        }
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), QByteArray(c.after));
    }
}

// A file that cannot be read or written gives its error number, and stays as it was.
TEST(DefaultPrintQueue, AFailedReadOrWriteGivesItsErrorNumber) {
    QTemporaryDir dir;
    // The folder of the file is a file.
    ASSERT_EQ(WriteWholeFile(dir.path() + "/.cups", "not a folder"), 0);
    EXPECT_EQ(WriteDefaultQueue(dir.path() + "/.cups/lpoptions", "office"), fileerr::kPathNotFound);
    // The file is a folder.
    ASSERT_TRUE(QDir().mkpath(dir.path() + "/home/.cups/lpoptions"));
    EXPECT_EQ(WriteDefaultQueue(dir.path() + "/home/.cups/lpoptions", "office"), fileerr::kPathFileAccess);
    QByteArray bytes;
    ASSERT_EQ(ReadWholeFile(dir.path() + "/.cups", bytes), 0);
    EXPECT_EQ(bytes, "not a folder");
}

}  // namespace
