// The settings file in a whole run: the start dialog reads the chosen file, the mode command reads
// it again on top of the current values, and the exit writes the user's own file.

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QMap>
#include <QPushButton>

#include "base/files/files.h"
#include "base/text/cp932.h"
#include "core/message_box.h"
#include "core/settings_file.h"
#include "core/settings_state.h"
#include "core/state.h"
#include "modal_scripts.h"
#include "platform/forms/modal.h"
#include "startup/start_dialog.h"
#include "startup/startup.h"
#include "test_support.h"
#include "view/main_window.h"

using namespace lq;

namespace {

void ChooseUser(const QString& name) {
    QueueModalScript([name](QDialog& d) {
        auto& form = lqtest::As<Form0>(d);
        form.Combo1->setEditText(name);
        form.Command1->click();
    });
}

void AnswerFirstButton() {
    QueueModalScript([](QDialog& d) { lqtest::As<FormMsg>(d).Command1->click(); });
}

class SettingsRun : public ::testing::Test {
protected:
    void SetUp() override {
        folder = lqtest::FreshProgramFolder();
        ASSERT_EQ(WriteWholeFile(folder + "/Textformat.rtf", "{\\rtf1 help}"), 0);
        CommandLine.clear();
        ClearModalScripts();
    }
    void TearDown() override {
        EXPECT_EQ(PendingModalScripts(), 0);
        ClearModalScripts();
        if (!RunEnded) EndRun();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (SpectrumRecord& r : SpectrumSlots) r.Color = r.LineStyle = r.LineWidth = 0;
        InitProgramState();
        InitDefaultSettings();
    }

    QString folder;
};

TEST_F(SettingsRun, NewUserStartsFromTheSharedFileAndGetsAFileOfTheirOwn) {
    ASSERT_EQ(WriteWholeFile(folder + "/LQSYS.INI",
                             "COLOR SET OF DISPLAY\r\n"
                             "MAXIMUM EDITING SPC ; 30 \r\n"
                             "AXES COLOR          ; 255 \r\n"
                             "RECENT FILE         ; C:\\spectra\\a.spc\r\n"),
              0);
    ChooseUser("suzuki");
    Main();
    ASSERT_FALSE(RunEnded);
    EXPECT_EQ(SettingsFileName, "LQSYSSUZUKI.ini");
    EXPECT_EQ(MaxEditingSpectrum, 30);
    EXPECT_EQ(AxesColor, 255);
    EXPECT_EQ(RecentFiles[0], "C:\\spectra\\a.spc");
    ASSERT_EQ(MainForm().RecentFile.size(), 2u);
    EXPECT_EQ(MainForm().RecentFile[1]->text(), "&1. C:\\spectra\\a.spc");

    // The mode command reads the file again: a change made since is replaced by the file's value.
    AxesColor = 77;
    AnswerFirstButton();
    ChooseUser("suzuki");
    MainForm().m81_Click();
    EXPECT_EQ(AxesColor, 255);

    AxesColor = 78;
    AnswerFirstButton();
    MainForm().m71_Click();
    EXPECT_TRUE(RunEnded);
    QByteArray written;
    ASSERT_EQ(ReadWholeFile(folder + "/LQSYSSUZUKI.ini", written), 0);
    EXPECT_TRUE(written.startsWith("COLOR SET OF DISPLAY\r\nMAXIMUM EDITING SPC ; 30 \r\n"));
    EXPECT_TRUE(written.contains("\r\nAXES COLOR          ; 78 \r\n"));
    EXPECT_TRUE(written.endsWith("\r\nRECENT FILE         ; C:\\spectra\\a.spc\r\n"));
    QByteArray shared;
    ASSERT_EQ(ReadWholeFile(folder + "/LQSYS.INI", shared), 0);
    EXPECT_TRUE(shared.contains("AXES COLOR          ; 255 "));
}

// A whole run on a user's own file `bytes`: the start reads it, the user changes AXES COLOR to
// `changed` and the exit writes the file. The main window's recent-file menu after the start and
// the folder's files afterwards (name -> bytes) come back.
struct RunOnFile {
    QString firstRecentItem;
    QMap<QString, QByteArray> files;
};

class SettingsFileRun : public SettingsRun {
protected:
    // A fresh program folder whose user SUZUKI has the settings file `bytes`; the start runs on it.
    void StartOn(const QByteArray& bytes) {
        folder = lqtest::FreshProgramFolder();
        ASSERT_EQ(WriteWholeFile(folder + "/Textformat.rtf", "{\\rtf1 help}"), 0);
        ASSERT_EQ(WriteWholeFile(folder + "/LQSYSSUZUKI.ini", bytes), 0);
        ChooseUser("SUZUKI");
        Main();
    }

    RunOnFile RunOn(const QByteArray& bytes, int32_t changed) {
        RunOnFile out;
        StartOn(bytes);
        if (HasFatalFailure()) return out;
        EXPECT_FALSE(RunEnded);
        if (RunEnded) return out;
        EXPECT_EQ(SettingsFileName, "LQSYSSUZUKI.ini");
        if (MainForm().RecentFile.size() > 1) out.firstRecentItem = MainForm().RecentFile[1]->text();
        AxesColor = changed;
        AnswerFirstButton();
        MainForm().m71_Click();
        EXPECT_TRUE(RunEnded);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden)) {
            QByteArray b;
            EXPECT_EQ(ReadWholeFile(folder + "/" + name, b), 0);
            out.files[name] = b;
        }
        return out;
    }
};

// A start and an exit with nothing changed leave the user's file byte for byte as it was: the file
// the first exit writes from the defaults, read by the next start, is written again the same.
TEST_F(SettingsFileRun, AStartAndAnExitWithNothingChangedLeaveTheFileAsItWas) {
    const RunOnFile first = RunOn("COLOR SET OF DISPLAY\r\n", 255);
    ASSERT_FALSE(HasFatalFailure());
    const QByteArray written = first.files.value("LQSYSSUZUKI.ini");
    ASSERT_TRUE(written.contains("\r\nX-LABEL N           ; "));
    const RunOnFile second = RunOn(written, 255);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(second.files.value("LQSYSSUZUKI.ini"), written);
    const RunOnFile third = RunOn(written, 255);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(third.files.value("LQSYSSUZUKI.ini"), written);
}

// A user's file as editors leave it: any line end, with or without a UTF-8 byte-order mark. The
// start and the mode command read it as they read the program's own file, and the exit writes the
// user's settings and recent files back, not the defaults.
TEST_F(SettingsFileRun, AnyLineEndAndAByteOrderMarkReadAsTheProgramsOwnFile) {
    const QByteArrayList lines = {"COLOR SET OF DISPLAY", "AXES COLOR          ; 255 ",
                                  "RECENT FILE         ; /data/\x94\x67\x92\xB7.spc"};  // 波長
    const QString recent = QString::fromUtf8("/data/波長.spc");
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"CR LF", lines.join("\r\n") + "\r\n"},
        {"LF", lines.join("\n") + "\n"},
        {"CR", lines.join("\r") + "\r"},
        {"mark, CR LF", "\xEF\xBB\xBF" + lines.join("\r\n") + "\r\n"},
        {"mark, CR", "\xEF\xBB\xBF" + lines.join("\r")},
        {"mark, UTF-8", "\xEF\xBB\xBF" "COLOR SET OF DISPLAY\nAXES COLOR          ; 255 \n"
                        "RECENT FILE         ; /data/\xE6\xB3\xA2\xE9\x95\xB7.spc\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The mode command reads the file again on top of a change made since.
        ASSERT_NO_FATAL_FAILURE(StartOn(c.bytes));
        ASSERT_FALSE(RunEnded);
        EXPECT_EQ(AxesColor, 255);
        AxesColor = 77;
        AnswerFirstButton();
        ChooseUser("SUZUKI");
        MainForm().m81_Click();
        EXPECT_EQ(AxesColor, 255);
        EXPECT_EQ(RecentFiles[0], recent);
        EndRun();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        const RunOnFile run = RunOn(c.bytes, 78);
        EXPECT_EQ(run.firstRecentItem, "&1. " + recent);
        EXPECT_EQ(run.files.keys(), QStringList({"LQSYSSUZUKI.ini", "Textformat.rtf"}));
        const QByteArray written = run.files.value("LQSYSSUZUKI.ini");
        EXPECT_TRUE(written.startsWith("COLOR SET OF DISPLAY\r\n"));
        EXPECT_TRUE(written.contains("\r\nAXES COLOR          ; 78 \r\n"));
        EXPECT_TRUE(written.endsWith("\r\nRECENT FILE         ; /data/\x94\x67\x92\xB7.spc\r\n"));
    }
}

// A settings file the start could take nothing from (it cannot be read, or holds no line of a
// setting the program knows) is kept as "name.$INI" with its bytes as they were before the exit
// writes the user's settings in its place. An empty file holds nothing to keep.
TEST_F(SettingsFileRun, AFileTheStartCouldNotReadIsKeptBesideTheNewOne) {
    const struct {
        const char* name;
        QByteArray bytes;
        bool kept;
    } cases[] = {
        {"another program's file", "[Display]\r\ncolor=255\r\n", true},
        {"bytes of no text", QByteArray("\x00\x01\xFF\xFE\x80\r\x00", 7), true},
        {"the marker and unknown keys", "COLOR SET OF DISPLAY\r\nNO SUCH KEY         ; 1 \r\n", true},
        {"a file larger than any settings file", QByteArray(kMaxTextFileBytes + 1, ' '), true},
        {"empty", "", false},
        {"one key the program knows", "COLOR SET OF DISPLAY\r\nAXES COLOR          ; 255 \r\n", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const RunOnFile run = RunOn(c.bytes, 78);
        EXPECT_TRUE(run.files.value("LQSYSSUZUKI.ini").contains("\r\nAXES COLOR          ; 78 \r\n"));
        EXPECT_EQ(run.files.contains("LQSYSSUZUKI.$INI"), c.kept);
        if (c.kept) {
            EXPECT_EQ(run.files.value("LQSYSSUZUKI.$INI"), c.bytes);
        }
    }
}

// When the file cannot be kept (here a folder holds its backup name), the exit says so and writes
// nothing over it.
TEST_F(SettingsFileRun, AFileThatCannotBeKeptIsNotWrittenOver) {
    folder = lqtest::FreshProgramFolder();
    ASSERT_EQ(WriteWholeFile(folder + "/Textformat.rtf", "{\\rtf1 help}"), 0);
    ASSERT_EQ(WriteWholeFile(folder + "/LQSYSSUZUKI.ini", "[Display]\r\n"), 0);
    ASSERT_TRUE(QDir(folder).mkpath("LQSYSSUZUKI.$INI/full"));
    ChooseUser("SUZUKI");
    Main();
    ASSERT_FALSE(RunEnded);
    AnswerFirstButton();
    QString box;
    QueueModalScript([&box](QDialog& d) {
        auto& msg = lqtest::As<FormMsg>(d);
        box = msg.MsgCaption + "|" + msg.MsgText;
        msg.Command1->click();
    });
    MainForm().m71_Click();
    EXPECT_TRUE(RunEnded);
    EXPECT_TRUE(box.startsWith(QStringLiteral("ディスク エラー|"))) << box.toStdString();
    EXPECT_TRUE(box.endsWith("(at Write Ini)")) << box.toStdString();
    QByteArray after;
    ASSERT_EQ(ReadWholeFile(folder + "/LQSYSSUZUKI.ini", after), 0);
    EXPECT_EQ(after, "[Display]\r\n");
}

// Paths and the printer's name go to the user's file only where they come back from it as
// themselves: one that code page 932 cannot hold (umlauts, accents, Chinese, emoji), or whose
// line would change it (control characters, blanks at its ends), is left out, so that the next
// start keeps its value of before rather than take another file's name. Titles are texts, not
// names, and keep their "?" as Windows writes them once the user goes on past the warning that
// names it (the names left out are not in it).
TEST_F(SettingsFileRun, NamesComeBackAsThemselvesOrNotAtAll) {
    const QString same = QStringLiteral("<as set>");
    const struct {
        const char* name;
        QString* variable;
        const char* set;
        QString after;  // `same`, or the value the next start has instead
    } cases[] = {
        {"folder in code page 932", &InitImageDirectory, "/home/lab/画像/ｽﾍﾟｸﾄﾙ", same},
        {"folder with umlauts", &InitDirectory, "/home/lab/Übung", ""},
        {"print-settings folder with accents", &PrintSetDir, "/home/lab/Ærø", "<program folder>"},
        {"print-settings file in Chinese", &PrintSetFile, "/home/lab/光谱/A4.prset", "A4.prset"},
        {"picture name with an emoji", &BmpDirectory, "/tmp/😀.bmp", "Temp.bmp"},
        {"picture name ending in a blank", &PngDirectory, "/tmp/p.png ", "Temp.png"},
        {"image folder with a TAB", &ImageDataDirectory, "/tmp/a\tb", "<program folder>"},
        {"printer", &UserPrinter, "Büro", ""},
        {"carried name in code page 932", &CorrectData, "共通プリンタ", same},
        {"recent file 0, Windows path", &RecentFiles[0], "C:\\データ\\a.spc", same},
        {"recent file 1, accents", &RecentFiles[1], "/home/lab/Übung/probe_é.csv", "/tmp/c.spc"},
        {"recent file 2", &RecentFiles[2], "/tmp/c.spc", ""},
        {"title", &XLabelL, "\\< é", "\\< ?"},
    };
    const RunOnFile first = RunOn("COLOR SET OF DISPLAY\r\nAXES COLOR          ; 255 \r\n", 78);
    ASSERT_TRUE(first.files.contains("LQSYSSUZUKI.ini"));

    ASSERT_NO_FATAL_FAILURE(StartOn(first.files.value("LQSYSSUZUKI.ini")));
    ASSERT_FALSE(RunEnded);
    for (const auto& c : cases) *c.variable = QString::fromUtf8(c.set);
    AnswerFirstButton();
    QString warning;
    QueueModalScript([&warning](QDialog& d) {
        auto& box = lqtest::As<FormMsg>(d);
        warning = box.MsgText;
        box.Command1->click();
    });
    MainForm().m71_Click();
    ASSERT_TRUE(RunEnded);
    EXPECT_TRUE(warning.contains(QStringLiteral("横軸表示 λ/nm:  é (U+00E9)"))) << warning.toStdString();
    EXPECT_EQ(warning.count(QStringLiteral("(U+")), 1) << warning.toStdString();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QByteArray written;
    ASSERT_EQ(ReadWholeFile(folder + "/LQSYSSUZUKI.ini", written), 0);
    EXPECT_TRUE(written.contains("\r\nX-LABEL L           ; \\< ?\r\n"));
    EXPECT_EQ(written.count("?"), 1) << "a name written as another";

    // The next run starts from what a new process holds.
    for (const auto& c : cases) c.variable->clear();
    ChooseUser("SUZUKI");
    Main();
    ASSERT_FALSE(RunEnded);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString expected = c.after == same ? QString::fromUtf8(c.set)
                                 : c.after == "<program folder>" ? folder
                                                                  : c.after;
        EXPECT_EQ(*c.variable, expected);
    }
}

}  // namespace
