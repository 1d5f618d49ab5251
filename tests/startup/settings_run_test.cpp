// The settings file in a whole run: the start dialog reads the chosen file, the mode command reads
// it again on top of the current values, and the exit writes the user's own file.

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QPushButton>

#include "core/message_box.h"
#include "core/settings_file.h"
#include "core/settings_state.h"
#include "core/state.h"
#include "platform/files.h"
#include "platform/modal.h"
#include "startup/start_dialog.h"
#include "startup/startup.h"
#include "test_support.h"
#include "view/main_window.h"

using namespace lq;

namespace {

void ChooseUser(const QString& name) {
    QueueModalScript([name](QDialog& d) {
        auto& form = dynamic_cast<Form0&>(d);
        form.Combo1->setEditText(name);
        form.Command1->click();
    });
}

void AnswerFirstButton() {
    QueueModalScript([](QDialog& d) { dynamic_cast<FormMsg&>(d).Command1->click(); });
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

}  // namespace
