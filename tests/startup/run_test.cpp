// Whole runs: start, the start dialog, the command-line file, the mode command and the exit.

#include <QAction>
#include <QLabel>
#include <QWindow>
#include <cmath>
#include <vector>

#include "base/files/paths.h"
#include "core/aux_form.h"
#include "core/settings_state.h"
#include "formats/workspace/workspace_mode_peek.h"
#include "modal_scripts.h"
#include "page/model/state.h"
#include "platform/printer/printer.h"
#include "save_fault_table.h"
#include "startup/splash.h"
#include "startup_fixture.h"
#include "view/display_rows.h"
#include "view/main_window.h"

using namespace lq;
using namespace startuptest;

namespace {

// A workspace file of the given stored mode: header, directory and settings block.
QByteArray WorkspaceBytes(int16_t kind) {
    // Builds a 4608-byte zero buffer and writes a few fields into it, so any byte not written
    // stays zero. put32 writes least significant byte first: put32(at, 256) gives the bytes 00 01
    // 00 00. The stored kind goes the same way into two bytes at offset 800 (512 + 288); kind 2
    // gives 02 00.
    QByteArray b(4608, '\0');
    b.replace(0, 14, "QLMV_DAT VER.2");
    auto put32 = [&b](int at, int32_t v) {
        for (int i = 0; i < 4; ++i) b[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    put32(16, 256);
    put32(20, 256);
    put32(256, 512);
    put32(260, 4096);
    b[512 + 288] = static_cast<char>(kind & 0xFF);
    b[512 + 289] = static_cast<char>((kind >> 8) & 0xFF);
    return b;
}

class Run : public RunTest {};

// No command-line file, so the start dialog shows both kind buttons. The name is typed with blanks
// and in lower case to check that the start trims it and upper-cases it. Command1 chooses
// absorption.
TEST_F(Run, StartWithoutFileAsksTheUserAndShowsTheMainWindow) {
    bool splashGone = false;
    QueueModalScript([&](QDialog& d) {
        auto& form = lqtest::As<Form0>(d);
        // Checked inside the script because by then the splash must already be gone, before the
        // dialog is answered.
        splashGone = SplashIfLoaded() == nullptr;
        EXPECT_EQ(SpectrumKind, kModeNone);
        EXPECT_TRUE(form.Command1->isVisibleTo(&form));
        EXPECT_TRUE(form.Command2->isVisibleTo(&form));
        form.Combo1->setEditText(QStringLiteral("  suzuki "));
        form.Command1->click();
    });
    Main();

    // The flag is read only after Main, since the script that sets it runs during Main.
    EXPECT_TRUE(splashGone);
    // Zero means no dialog came up beyond the one that was scripted.
    EXPECT_EQ(UnscriptedModalCount(), 0);
    ASSERT_FALSE(RunEnded);
    ASSERT_NE(MainFormIfLoaded(), nullptr);
    EXPECT_TRUE(MainForm().isVisible());
    EXPECT_EQ(MainForm().windowTitle(), QStringLiteral("吸収ｽﾍﾟｸﾄﾙ"));
    EXPECT_EQ(SpectrumKind, kModeAbsorption);
    EXPECT_EQ(UserName, QStringLiteral("SUZUKI"));
    // The settings file name is built from the upper-cased name: SUZUKI gives LQSYSSUZUKI.ini.
    EXPECT_EQ(SettingsFileName, QStringLiteral("LQSYSSUZUKI.ini"));
    EXPECT_EQ(YRangeMax, 1.0f);
    EXPECT_EQ(YRangeMaxMode1, 100.0f);
    EXPECT_EQ(AppPath, folder);
    EXPECT_EQ(TextFormatRtf, QStringLiteral("{\\rtf1 help}"));
    EXPECT_EQ(OsPlatform, 2);
    EXPECT_EQ(PrinterCount, static_cast<int32_t>(PrinterList().size()));
    ASSERT_NE(AuxFormIfLoaded(), nullptr);
    EXPECT_FALSE(AuxForm().isVisible());
    EXPECT_TRUE(PresetFileName.isEmpty());
    // The defaults, the drawing order of an empty page and the cursor colour of the mode.
    EXPECT_EQ(CursorColor1, 0xFF7F00);
    EXPECT_EQ(CurrentCursorColor, CursorColor1);
    EXPECT_EQ(SpectrumSlots[20].Color, 0x004080);
    EXPECT_EQ(ImageDataDirectory, folder);
    EXPECT_EQ(DrawOrderCount, 1);
    EXPECT_EQ(DrawOrder[0].Kind, kDrawParameterBlock);
}

// The read-outs get their texts while the main window is still hidden; once it shows, each is
// as wide as its text.
TEST_F(Run, ReadOutsAreWideEnoughForTheirTextsOnceTheWindowShows) {
    // Runs once for each mode. Each pass ends the run and flushes deferred deletes, so the next
    // Main builds a fresh main window.
    for (int kind : {kModeAbsorption, kModeFluorescence}) {
        SCOPED_TRACE(kind);
        ChooseUser(QStringLiteral("suzuki"), kind);
        Main();
        ASSERT_NE(MainFormIfLoaded(), nullptr);
        // Lets the pending show and layout events run before any width is compared.
        QCoreApplication::processEvents();
        UV_Form1& w = MainForm();
        // Label4 and Label6 are iterated as containers of labels and merged into one list.
        std::vector<QLabel*> readouts(w.Label4.begin(), w.Label4.end());
        readouts.insert(readouts.end(), w.Label6.begin(), w.Label6.end());
        for (QLabel* l : readouts) {
            EXPECT_FALSE(l->text().isEmpty()) << l->objectName().toStdString();
            EXPECT_GE(l->width(), l->sizeHint().width()) << l->text().toStdString();
        }
        EndRun();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(Run, TheUsersPrinterBecomesCurrent) {
    // The printer selection is kept across tests, so it is recorded here and selected again at the
    // end.
    const QString before = Printer().DeviceName();
    QueueModalScript([](QDialog& d) {
        // Set while the dialog is open, so it takes effect only if the start selects the user's
        // printer after the dialog is answered.
        UserPrinter = kPdfPrinterName;  // as a settings file would set it
        lqtest::As<Form0>(d).Command1->click();
    });
    Main();
    EXPECT_EQ(Printer().DeviceName(), kPdfPrinterName);
    Printer().SelectByName(before);
}

TEST_F(Run, QuitInTheStartDialogEndsTheRunAndWritesNothing) {
    // A listing taken before the run shows whether quitting wrote anything.
    const QStringList before = FilesIn(folder);
    ChooseQuit();
    Main();
    EXPECT_TRUE(RunEnded);
    EXPECT_EQ(DialogString, QStringLiteral("CLOSE"));
    EXPECT_EQ(MainFormIfLoaded(), nullptr);
    EXPECT_EQ(AuxFormIfLoaded(), nullptr);
    EXPECT_EQ(SplashIfLoaded(), nullptr);
    // With the run already ended, the program loop returns 0 without waiting.
    EXPECT_EQ(RunProgramLoop(), 0);  // returns at once
    EXPECT_EQ(FilesIn(folder), before);
}

TEST_F(Run, QuitWithAFileOnTheCommandLineDoesNotOpenIt) {
    const QString file = WriteFile(folder, QStringLiteral("a.txt"), QByteArrayLiteral("400 0.5\r\n"));
    CommandLine = file;
    ChooseQuit();
    Main();
    EXPECT_TRUE(RunEnded);
    // The folder still holds only the fixture's help text and the command-line file. No settings
    // file is written and nothing is read in.
    EXPECT_EQ(FilesIn(folder), (QStringList{QStringLiteral("Textformat.rtf"), QStringLiteral("a.txt")}));
}

TEST_F(Run, AStartDialogClosedWithoutAnAnswerEndsTheRun) {
    Main();  // no script: the test hook closes the dialog unanswered
    // One unscripted modal: the start dialog, closed by the hook.
    EXPECT_EQ(UnscriptedModalCount(), 1);
    EXPECT_TRUE(RunEnded);
    EXPECT_EQ(MainFormIfLoaded(), nullptr);
}

TEST_F(Run, AMissingHelpTextIsReportedAndTheStartGoesOn) {
    // The help text is removed so that reading it fails during the start.
    QFile::remove(folder + QStringLiteral("/Textformat.rtf"));
    QString error;
    // Queued before ChooseUser because the error box comes up before the start dialog.
    QueueModalScript([&error](QDialog& d) {
        error = lqtest::As<FormMsg>(d).MsgText;
        lqtest::As<FormMsg>(d).Command1->click();
    });
    ChooseUser(QStringLiteral("suzuki"), kModeFluorescence);
    Main();
    EXPECT_TRUE(error.contains(QStringLiteral("ReadCom/RW1D"))) << error.toStdString();
    // The failed read leaves the help text empty instead of ending the run.
    EXPECT_TRUE(TextFormatRtf.isEmpty());
    EXPECT_FALSE(RunEnded);
    EXPECT_EQ(SpectrumKind, kModeFluorescence);
    EXPECT_EQ(MainForm().windowTitle(), QStringLiteral("蛍光ｽﾍﾟｸﾄﾙ(RF5300)"));
}

// Stored kind 1 gives absorption and 2 gives fluorescence. Stored 0 also gives fluorescence.
TEST_F(Run, WorkspaceOnTheCommandLineAsksOnlyForTheUser) {
    struct Case {
        int16_t stored;
        int16_t mode;
    };
    for (const Case c : {Case{1, kModeAbsorption}, Case{2, kModeFluorescence}, Case{0, kModeFluorescence}}) {
        SCOPED_TRACE(c.stored);
        // The file is written again on each pass, so each case reads its own stored kind.
        CommandLine = WriteFile(folder, QStringLiteral("work.lqf"), WorkspaceBytes(c.stored));
        QueueModalScript([&c](QDialog& d) {
            auto& form = lqtest::As<Form0>(d);
            EXPECT_EQ(SpectrumKind, c.mode);
            EXPECT_EQ(form.Label1->text(), QStringLiteral("使用者の選択"));
            // Only the button for the workspace's stored mode is shown, which leaves the user a
            // single choice.
            QPushButton* shown = c.mode == kModeAbsorption ? form.Command1 : form.Command2;
            QPushButton* hidden = c.mode == kModeAbsorption ? form.Command2 : form.Command1;
            EXPECT_TRUE(shown->isVisibleTo(&form));
            EXPECT_FALSE(hidden->isVisibleTo(&form));
            shown->click();
        });
        Main();
        EXPECT_EQ(SpectrumKind, c.mode);
        // A workspace on the command line is not taken as a preset file.
        EXPECT_TRUE(PresetFileName.isEmpty());
        EndRun();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(Run, SpectrumFileOnTheCommandLineLeavesBothKindButtons) {
    // A fluorescence .SPC file (RF-5300 by its first bytes) asks for fluorescence before the
    // dialog; the button chosen decides the mode.
    QByteArray rf(64, '\0');
    rf[1] = static_cast<char>(0xE0);
    rf.replace(2, 6, "RF-530");
    // The path is wrapped in double quotes, as a shell may pass it, so the start must strip them.
    CommandLine = QLatin1Char('"') + WriteFile(folder, QStringLiteral("f.spc"), rf) + QLatin1Char('"');
    QueueModalScript([](QDialog& d) {
        auto& form = lqtest::As<Form0>(d);
        EXPECT_EQ(SpectrumKind, kModeFluorescence);
        // The fluorescence range (200) is already set before the dialog is answered. It differs
        // from the absorption value of 1.0.
        EXPECT_EQ(YRangeMax, 200.0f);
        EXPECT_EQ(MainForm().windowTitle(), QStringLiteral("蛍光ｽﾍﾟｸﾄﾙ(RF5300)"));
        EXPECT_EQ(form.Label1->text(), QStringLiteral("書き出すスペクトルの種類を決めて下さい"));
        EXPECT_TRUE(form.Command1->isVisibleTo(&form));
        EXPECT_TRUE(form.Command2->isVisibleTo(&form));
        form.Command1->click();
    });
    Main();
    // The button chosen overrides the kind guessed from the file.
    EXPECT_EQ(SpectrumKind, kModeAbsorption);
    EXPECT_EQ(MainForm().windowTitle(), QStringLiteral("吸収ｽﾍﾟｸﾄﾙ"));
    EXPECT_TRUE(PresetFileName.isEmpty());
}

TEST_F(Run, ASpectrumFileOnTheCommandLineIsLoadedIntoTheFirstSlot) {
    // Skipped when the shared test data is absent.
    LQ_SKIP_WITHOUT_TESTDATA();
    const QString file = lqtest::TestDataPath(QStringLiteral("jasco-jws/uvvis_abs.jws"));
    CommandLine = file;
    ChooseUser(QStringLiteral("suzuki"), kModeAbsorption);
    Main();
    EXPECT_EQ(UnscriptedModalCount(), 0);
    const SpectrumRecord& slot = SpectrumSlots[0];
    EXPECT_EQ(slot.Loaded, 1);
    EXPECT_EQ(slot.Shown, 1);
    // The whole spectrum is read in: 61 points.
    EXPECT_EQ(slot.PointCount, 61);
    EXPECT_EQ(slot.FilePath, file);
    // The slot's label shows the file name without its folder.
    EXPECT_EQ(MainForm().Label2[0]->text(), QStringLiteral("uvvis_abs.jws"));
    EXPECT_TRUE(PresetFileName.isEmpty());
}

TEST_F(Run, FileOfAnUnknownKindIsIgnoredSilently) {
    // An unknown extension brings no error box. The script sees no mode chosen yet.
    CommandLine = WriteFile(folder, QStringLiteral("notes.xyz"), QByteArrayLiteral("hello"));
    QueueModalScript([](QDialog& d) {
        EXPECT_EQ(SpectrumKind, kModeNone);
        EXPECT_TRUE(PresetFileName.isEmpty());
        lqtest::As<Form0>(d).Command2->click();
    });
    Main();
    EXPECT_EQ(UnscriptedModalCount(), 0);
    EXPECT_EQ(SpectrumKind, kModeFluorescence);
}

TEST_F(Run, AMissingOrEmptyFileOnTheCommandLineShowsOneBoxOnce) {
    // Two cases: a path that does not exist and a zero-byte file.
    for (const QString& file :
         {folder + QStringLiteral("/gone.spc"), WriteFile(folder, QStringLiteral("empty.jws"), {})}) {
        SCOPED_TRACE(file.toStdString());
        // Each case gets a fresh fixture. The fixture's own SetUp and TearDown still run around
        // the whole loop.
        SetUp();
        CommandLine = file;
        QString text;
        AnswerMessage(1, &text);  // at start, before the splash
        QueueModalScript([](QDialog& d) {
            EXPECT_EQ(SpectrumKind, kModeNone);
            lqtest::As<Form0>(d).Command1->click();
        });
        Main();
        // The box names where the read failed.
        EXPECT_TRUE(text.endsWith(QStringLiteral("(at Read Mode LQF)"))) << text.toStdString();
        EXPECT_EQ(UnscriptedModalCount(), 0);  // nothing after the start dialog
        // Nothing is loaded after the failure, and the slot label stays empty.
        EXPECT_EQ(SpectrumSlots[0].Loaded, 0);
        EXPECT_TRUE(MainForm().Label5->text().isEmpty());
        TearDown();
    }
}

TEST_F(Run, ExitAsksThenEndsTheRunAndRemovesOnlyItsOwnTemporaryFiles) {
    ChooseUser(QStringLiteral("suzuki"), kModeAbsorption);
    Main();
    ASSERT_FALSE(RunEnded);
    // A file named like a temporary picture but lying in the program folder must survive the exit.
    // Only the copy in the private temporary folder is removed.
    const QString userFile = WriteFile(folder, QStringLiteral("Temperature.emf"), QByteArrayLiteral("mine"));
    const QString ownTemp =
        WriteFile(PrivateTempFolder(), QStringLiteral("Temp1.emf"), QByteArrayLiteral("x"));
    ASSERT_TRUE(QFile::exists(ownTemp));

    QString question;
    AnswerMessage(1, &question);
    // The exit command. Answer 1 agrees to its question.
    MainForm().m71_Click();
    EXPECT_EQ(question, QStringLiteral("データの保存を確認してください。終了しますか？"));
    EXPECT_TRUE(RunEnded);
    EXPECT_EQ(MainFormIfLoaded(), nullptr);
    EXPECT_FALSE(QFile::exists(ownTemp));
    EXPECT_TRUE(QFile::exists(userFile));
}

TEST_F(Run, TheStartConnectsTheModeAndExitItems) {
    ChooseUser(QStringLiteral("suzuki"), kModeAbsorption);
    Main();
    struct Case {
        // A pointer to a member lets one loop trigger each menu item on the same window.
        QAction* UV_Form1::*item;
        const char16_t* question;
    };
    const Case cases[] = {
        {&UV_Form1::m81, u"スペクトルモードを変更（蛍光←→吸収）しますか"},
        {&UV_Form1::m71, u"データの保存を確認してください。終了しますか？"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.question).toStdString());
        QString question;
        AnswerMessage(2, &question);  // No or Cancel: the run goes on
        (MainForm().*c.item)->trigger();
        // The question text shows which command the item reached, so it proves the item was
        // connected.
        EXPECT_EQ(question, QString::fromUtf16(c.question));
        EXPECT_FALSE(RunEnded);
    }
}

TEST_F(Run, AProgramFolderNotThereYetIsMadeAtTheStartAndKeepsTheSettings) {
    // The folder does not exist yet and its path contains a blank. The environment variable points
    // the program at it.
    const QString home = folder + QStringLiteral("/new home/lumaquill");
    qputenv("LUMAQUILL_HOME", QFile::encodeName(home));
    AnswerMessage(1);  // the help text is missing
    ChooseUser(QStringLiteral("suzuki"), kModeAbsorption);
    Main();
    ASSERT_FALSE(RunEnded);
    EXPECT_TRUE(QFileInfo(home).isDir());
    // Agrees to the exit question.
    AnswerMessage(1);
    MainForm().m71_Click();
    EXPECT_TRUE(RunEnded);
    // The new home ends up holding only the user's settings file.
    EXPECT_EQ(FilesIn(home), QStringList{QStringLiteral("LQSYSSUZUKI.ini")});
    // The variable is process-wide, so it is pointed back at the fixture folder for the tests that
    // follow.
    qputenv("LUMAQUILL_HOME", QFile::encodeName(folder));
}

TEST_F(Run, FromAnEmptyFolderTheExitWritesTheNewUsersSettingsFile) {
    QFile::remove(folder + QStringLiteral("/Textformat.rtf"));
    // The folder is empty once the help text is gone, so any file found afterwards was written by
    // the exit.
    ASSERT_TRUE(FilesIn(folder).isEmpty());
    AnswerMessage(1);  // the help text is missing
    ChooseUser(QStringLiteral("suzuki"), kModeAbsorption);
    Main();
    ASSERT_FALSE(RunEnded);
    AnswerMessage(1);
    MainForm().m71_Click();
    EXPECT_TRUE(RunEnded);
    EXPECT_EQ(FilesIn(folder), QStringList{QStringLiteral("LQSYSSUZUKI.ini")});
    QFile written(folder + QStringLiteral("/LQSYSSUZUKI.ini"));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // The written file begins with the marker line and CR LF.
    EXPECT_TRUE(written.readAll().startsWith("COLOR SET OF DISPLAY\r\n"));
}

// The settings written at exit in the fault table (tests/common/save_fault_table.h): a fault at
// each step of the write shows the file-error box and leaves the old settings file whole, a kill
// leaves the old or the new one, and the next exit writes it and leaves nothing beside it.
TEST_F(Run, TheSettingsWrittenAtExitInTheFaultTable) {
    const QString path = folder + QStringLiteral("/LQSYSSUZUKI.ini");
    // The new content: the whole key list. A run that read the new file writes it again, up to
    // the blanks the reader trims at the ends of values.
    const auto whole = [](const QByteArray& b) {
        // Splits on LF and trims each line, which drops CR and end blanks, then joins with LF. For
        // example, "AXES COLOR ; 255 \r\n" becomes "AXES COLOR ; 255\n", and the empty piece after
        // the last LF adds one more LF.
        QByteArray lines;
        for (const QByteArray& line : b.split('\n')) lines += line.trimmed() + '\n';
        return lines;
    };
    std::optional<QByteArray> fresh;
    const auto isNew = [&](const QByteArray& b) {
        // The first content checked becomes the reference, so every later new file must trim to
        // the same lines.
        if (!fresh) fresh = whole(b);
        // The exact bytes must still begin with the marker and end with CR LF; only the comparison
        // with the reference is trimmed.
        return b.startsWith("COLOR SET OF DISPLAY\r\n") && b.endsWith("\r\n") && whole(b) == *fresh;
    };
    lqtest::SaveFaultTable table;
    table.Run({"settings at exit", path, "COLOR SET OF DISPLAY\r\n", false,
               [] {
                   ChooseUser(QStringLiteral("suzuki"), kModeAbsorption);
                   Main();
                   EXPECT_FALSE(RunEnded);
                   AnswerMessage(1);  // "終了しますか？"
                   lqtest::SaveFaultTable::AnswerRest();
                   MainForm().m71_Click();
                   // The run ends even when the write fails.
                   EXPECT_TRUE(RunEnded);  // the exit goes on after a failed write
                   return lqtest::kNoReport;
               },
               isNew});
}

TEST_F(Run, RefusedExitKeepsTheProgramRunning) {
    ChooseUser(QStringLiteral("suzuki"), kModeAbsorption);
    Main();
    const QStringList before = FilesIn(folder);

    // Answer 2 declines the exit, so the window stays and ExitCancelled counts the refusal.
    AnswerMessage(2);
    MainForm().m71_Click();
    EXPECT_FALSE(RunEnded);
    EXPECT_EQ(MainForm().ExitCancelled, 1);
    EXPECT_TRUE(MainForm().isVisible());

    // The close box runs the exit command; Cancel keeps the window.
    AnswerMessage(2);
    // Starts at 0. The declined question sets it to 1, which keeps the window open.
    int16_t cancel = 0;
    MainForm().Form_QueryUnload(cancel, 0);
    EXPECT_EQ(cancel, 1);
    EXPECT_FALSE(RunEnded);
    EXPECT_EQ(FilesIn(folder), before);
}

TEST_F(Run, ClosingTheMainWindowByProgramCodeEndsTheRunWithoutAQuestion) {
    ChooseUser(QStringLiteral("suzuki"), kModeAbsorption);
    Main();
    const QStringList before = FilesIn(folder);
    // Closing from code asks nothing: no answer is queued and no unscripted dialog appears.
    EXPECT_TRUE(MainForm().close());
    EXPECT_TRUE(RunEnded);
    EXPECT_EQ(UnscriptedModalCount(), 0);
    EXPECT_EQ(FilesIn(folder), before);
}

TEST_F(Run, ModeCommandSwitchesTheModeAndKeepsTheSpectra) {
    ChooseUser(QStringLiteral("suzuki"), kModeAbsorption);
    Main();
    // A loaded absorption spectrum shown as transmittance.
    SpectrumRecord& slot = SpectrumSlots[3];
    // Y is 2.0 at 500 nm. Shown as transmittance, that gives 10^(2 - 2) = 1, the value checked
    // below.
    slot.Points = {{400, 1.0f, 1.0f}, {500, 2.0f, 2.0f}};
    slot.PointCount = 2;
    slot.Loaded = 1;
    slot.Shown = 1;
    slot.Magnification = 1.0f;
    // Must follow the slot fields, since it fills the rows that DisplayRow reads.
    ComputeDisplayData(3);
    ASSERT_NEAR(DisplayRow(slot, 1)[1].Y, 1.0f, 1e-5f);  // 10^(2 - 2) % transmittance

    QString question;
    AnswerMessage(1, &question);
    bool mainHidden = false;
    // The main window is hidden while the start dialog is open, and shown again afterwards.
    QueueModalScript([&mainHidden](QDialog& d) {
        mainHidden = !MainForm().isVisible();
        auto& form = lqtest::As<Form0>(d);
        EXPECT_EQ(form.Label1->text(), QStringLiteral("書き出すスペクトルの種類を決めて下さい"));
        // A different user is chosen here, so the mode command also switches user.
        form.Combo1->setEditText(QStringLiteral("tanaka"));
        form.Command2->click();
    });
    MainForm().m81_Click();

    EXPECT_EQ(question, QStringLiteral("スペクトルモードを変更（蛍光←→吸収）しますか"));
    EXPECT_TRUE(mainHidden);
    EXPECT_TRUE(MainForm().isVisible());
    EXPECT_EQ(SpectrumKind, kModeFluorescence);
    EXPECT_EQ(UserName, QStringLiteral("TANAKA"));
    EXPECT_EQ(YRangeMinMode1, -1.0f);
    EXPECT_EQ(slot.Loaded, 1);
    // The same point, recomputed for fluorescence as log10(2) ≈ 0.301. The spectrum stays loaded.
    EXPECT_NEAR(DisplayRow(slot, 1)[1].Y, std::log10(2.0f), 1e-5f);  // now log intensity
}

TEST_F(Run, ModeCommandAnsweredNoChangesNothing) {
    ChooseUser(QStringLiteral("suzuki"), kModeAbsorption);
    Main();
    // Answer 2 declines the mode change, so the mode stays and the window stays visible.
    AnswerMessage(2);
    MainForm().m81_Click();
    EXPECT_EQ(SpectrumKind, kModeAbsorption);
    EXPECT_TRUE(MainForm().isVisible());
}

TEST_F(Run, QuitFromTheModeCommandEndsTheRunAndWritesNothing) {
    ChooseUser(QStringLiteral("suzuki"), kModeAbsorption);
    Main();
    const QStringList before = FilesIn(folder);
    // Agrees to the mode question; the start dialog that follows is then quit.
    AnswerMessage(1);
    ChooseQuit();
    MainForm().m81_Click();
    EXPECT_TRUE(RunEnded);
    EXPECT_EQ(MainFormIfLoaded(), nullptr);
    // Quitting from the mode command writes no settings file either.
    EXPECT_EQ(FilesIn(folder), before);
}

}  // namespace
