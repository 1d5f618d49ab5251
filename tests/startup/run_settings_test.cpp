// The settings file as the run reads and writes it: the recent-file menu, the axis titles in
// markup and the main window's state.

#include "startup/run_settings.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QMenu>
#include <memory>

#include "base/files/files.h"
#include "core/path_utils.h"
#include "core/settings_file.h"
#include "core/settings_state.h"
#include "platform/drawing/painter_surface.h"
#include "platform/printer/printer.h"
#include "startup/startup.h"
#include "startup_fixture.h"
#include "view/main_window.h"
#include "view/recent_files.h"

using namespace lq;
using namespace startuptest;

namespace {

class RunSettings : public RunTest {
protected:
    void SetUp() override {
        RunTest::SetUp();
        InitProgramState();
        InitDefaultSettings();
    }
    void TearDown() override {
        if (MainFormIfLoaded()) UnloadMainForm();
        RunTest::TearDown();
    }
    // A settings file of `marker` and `lines`, in code page 932 with CR LF.
    QString FileOf(const QStringList& lines, const QString& marker = kSettingsMarker) {
        const QString path = folder + QStringLiteral("/case.ini");
        TextFileWriter w(path);
        w.WriteLine(marker);
        for (const QString& l : lines) w.WriteLine(l);
        EXPECT_EQ(w.Commit(), 0);
        return path;
    }
};

TEST_F(RunSettings, TitlesBecomeMarkupAndTitleModesBringTheLongTitles) {
    struct Case {
        const char* name;
        QStringList lines;
        std::function<void()> check;
        QString marker = kSettingsMarker;
    };
    const Case cases[] = {
        {"titles become markup",
         {"X-LABEL L           ; abc", "D_Y-LABEL A1        ; \\i(x) y"},
         [] {
             EXPECT_EQ(XLabelL, "\\< abc\\>");
             EXPECT_EQ(UserStdYLabelA1, "\\< \\i1 x\\i0  y\\>");
         }},
        {"title modes bring the long titles",
         {"Y-AXIS DISP MODE    ; 1 ", "Y-LABEL T1          ; \\< long T", "X-AXIS DISP MODE    ; 3 ",
          "X-LABEL MW          ; \\< long M"},
         [] {
             EXPECT_EQ(YLabelT, "\\< long T");
             EXPECT_EQ(XLabelM, "\\< long M");
             EXPECT_EQ(YAxisDispMode, 0);
             EXPECT_EQ(XAxisDispMode, 0);
         }},
        {"a file of another kind converts nothing",
         {"X-LABEL L           ; abc"},
         [] { EXPECT_EQ(XLabelL, "\\< nm\\>"); },
         "Print Set Ver.2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InitProgramState();
        InitDefaultSettings();
        XLabelL = "\\< nm\\>";
        EXPECT_EQ(ReadRunSettings(FileOf(c.lines, c.marker)), 0);
        c.check();
    }
}

TEST_F(RunSettings, RecentFilesAndTheirMenu) {
    UV_Form1& form = MainForm();
    QStringList lines;
    for (int i = 1; i <= 11; ++i) {
        lines << QString("RECENT FILE         ; C:\\spectra\\run%1.spc").arg(i);
        if (i == 3) lines << "RECENT FILE         ; ";  // empty: skipped, does not count
    }
    ASSERT_EQ(ReadRunSettings(FileOf(lines)), 0);
    ASSERT_EQ(form.RecentFile.size(), 11u);
    EXPECT_TRUE(form.RecentFile[0]->isVisible());
    EXPECT_EQ(form.RecentFile[1]->text(), "&1. C:\\spectra\\run1.spc");
    EXPECT_EQ(form.RecentFile[9]->text(), "&9. C:\\spectra\\run9.spc");
    EXPECT_EQ(form.RecentFile[10]->text(), "10. C:\\spectra\\run10.spc");

    // Long paths are shortened in the menu only.
    const QString longPath = "C:\\a very long folder name\\and another one\\deeper still\\spectrum.spc";
    ASSERT_EQ(ReadRunSettings(FileOf({"RECENT FILE         ; " + longPath})), 0);
    EXPECT_EQ(RecentFiles[0], longPath);
    ASSERT_EQ(form.RecentFile.size(), 2u);
    EXPECT_NE(ShortenPath(longPath, 40), longPath);
    EXPECT_EQ(form.RecentFile[1]->text(), "&1. " + ShortenPath(longPath, 40));

    // A file without recent files empties the menu; the separator keeps its state.
    ASSERT_EQ(ReadRunSettings(FileOf({})), 0);
    EXPECT_EQ(form.RecentFile.size(), 1u);
    EXPECT_TRUE(form.RecentFile[0]->isVisible());

    // A file of another kind, or none, leaves the menu as it is.
    ASSERT_EQ(ReadRunSettings(FileOf({"RECENT FILE         ; /a.spc"})), 0);
    ASSERT_EQ(ReadRunSettings(FileOf({"RECENT FILE         ; /b.spc"}, "Print Set Ver.2")), 0);
    EXPECT_EQ(ReadRunSettings(folder + "/none.ini"), -1);
    ASSERT_EQ(form.RecentFile.size(), 2u);
    EXPECT_EQ(form.RecentFile[1]->text(), "&1. /a.spc");
}

// AddRecentFile's menu is the menu the next start builds from the settings file.
TEST_F(RunSettings, RecentFileMenuIsTheSameAfterAnExitAndANewStart) {
    UV_Form1* form = &MainForm();
    const QStringList added = {"/home/lab/spectra/2024/march/very/long/folder/name/run1.LQF",
                               "/home/lab/b.LQF", "/home/lab/c.LQF", "/home/lab/B.LQF"};
    for (const QString& p : added) AddRecentFile(p);
    QStringList before;
    for (size_t k = 1; k < form->RecentFile.size(); ++k) before << form->RecentFile[k]->text();
    ASSERT_EQ(before.size(), 3);
    const QString pictures = qEnvironmentVariable("LQ_VIEW_PICTURES");
    const auto picture = [&form, &pictures](const char* name) {
        if (pictures.isEmpty()) return;
        form->m1->adjustSize();
        form->m1->grab().save(pictures + "/" + name);
    };
    picture("recent_files_before_exit.png");

    const QString settings = folder + "/LQSYSlab.ini";
    ASSERT_EQ(WriteRunSettings(settings), 0);
    UnloadMainForm();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    InitProgramState();
    form = &MainForm();
    ASSERT_EQ(form->RecentFile.size(), 1u);
    ASSERT_EQ(ReadRunSettings(settings), 0);
    QStringList after;
    for (size_t k = 1; k < form->RecentFile.size(); ++k) after << form->RecentFile[k]->text();
    EXPECT_EQ(after, before);
    EXPECT_TRUE(form->RecentFile[0]->isVisible());

    picture("recent_files_after_start.png");
}

TEST_F(RunSettings, TheExitWritesTheWindowState) {
    struct Case {
        Qt::WindowState state;
        const char* line;
    };
    const Case cases[] = {
        {Qt::WindowMaximized, "\r\nWINDOW SIZE         ; 2 \r\n"},
        {Qt::WindowMinimized, "\r\nWINDOW SIZE         ; 1 \r\n"},
        {Qt::WindowNoState, "\r\nWINDOW SIZE         ; 0 \r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        MainForm().setWindowState(c.state);
        WindowSize = 7;
        const QString path = folder + "/u.ini";
        ASSERT_EQ(WriteRunSettings(path), 0);
        QByteArray bytes;
        ASSERT_EQ(ReadWholeFile(path, bytes), 0);
        EXPECT_TRUE(bytes.contains(c.line));
    }
    // Without a main window the setting is written as it stands.
    UnloadMainForm();
    WindowSize = 1;
    ASSERT_EQ(WriteRunSettings(folder + "/v.ini"), 0);
    EXPECT_EQ(WindowSize, 1);
}

}  // namespace

// The folder of the last PDF written is kept from run to run: after the exit and a new start, the
// first PDF of the run is proposed there, not in the folder of the last spectrum loaded.
TEST_F(RunSettings, TheFirstPdfOfARunIsProposedInTheFolderOfTheLastPdf) {
    const QString pdfs = folder + QStringLiteral("/pdfs");
    const QString spectra = folder + QStringLiteral("/spectra");
    ASSERT_TRUE(QDir().mkpath(pdfs));
    ASSERT_TRUE(QDir().mkpath(spectra));
    UserPrinter = kPdfPrinterName;
    SelectUserPrinter();
    PrinterObject& printer = Printer();
    printer.SetPdfFile(pdfs + QStringLiteral("/page.pdf"));
    std::unique_ptr<PainterSurface> job = printer.BeginJob();
    ASSERT_NE(job, nullptr);
    ASSERT_EQ(printer.EndJob(*job), 0);
    EXPECT_EQ(PdfDirectory, pdfs);

    const QString settings = folder + "/LQSYSlab.ini";
    ASSERT_EQ(WriteRunSettings(settings), 0);
    // The next run: the defaults, the settings read, the user's printer chosen.
    InitDefaultSettings();
    printer.SetPdfFolder(QString());
    InitDirectory = spectra;
    ASSERT_EQ(ReadRunSettings(settings), 0);
    SelectUserPrinter();
    printer.ProposePdfFile(InitDirectory, QStringLiteral("work.lqf"));
    EXPECT_EQ(printer.ProposedPdfFile(), pdfs + QStringLiteral("/work.lqf.pdf"));
    printer.SetPdfFolder(QString());
}
