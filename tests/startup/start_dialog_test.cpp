// The start dialog on its own: the user list from the settings files, the choice of settings file,
// the user-name check and the answers.

#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/settings_state.h"
#include "modal_scripts.h"
#include "platform/forms/control_geometry.h"
#include "startup_fixture.h"
#include "view/main_window.h"

using namespace lq;
using namespace startuptest;

namespace {

class StartDialog : public RunTest {
protected:
    QStringList Users(const Form0& form) {
        QStringList out;
        for (int i = 0; i < form.Combo1->count(); ++i) out << form.Combo1->itemText(i);
        return out;
    }
};

TEST_F(StartDialog, ListsTheSharedFileAndEveryUsersFile) {
    WriteFile(folder, QStringLiteral("LQSYS.INI"), "COLOR SET OF DISPLAY\r\n");
    WriteFile(folder, QStringLiteral("LQSYSTANAKA.ini"), "COLOR SET OF DISPLAY\r\n");
    WriteFile(folder, QStringLiteral("lqsysyamada.INI"), "COLOR SET OF DISPLAY\r\n");
    WriteFile(folder, QStringLiteral("LQSYSOLD.txt"), "");
    WriteFile(folder, QStringLiteral("OTHER.ini"), "");
    Form0 form;
    EXPECT_EQ(Users(form), (QStringList{QStringLiteral("共通"), QStringLiteral("TANAKA"), QStringLiteral("YAMADA")}));
    EXPECT_EQ(form.SettingsFiles, (QStringList{QStringLiteral("LQSYS.INI"), QStringLiteral("LQSYSTANAKA.ini"),
                                               QStringLiteral("lqsysyamada.INI")}));
    EXPECT_EQ(form.Combo1->currentText(), QStringLiteral("共通"));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("スペクトルデータの書き出し"));
}

TEST_F(StartDialog, AnEmptyFolderOffersTheSharedSettingsOnly) {
    Form0 form;
    EXPECT_EQ(Users(form), QStringList{QStringLiteral("共通")});
    EXPECT_EQ(form.SettingsFiles, QStringList{QString()});
}

TEST_F(StartDialog, TheNameChoosesTheSettingsFile) {
    WriteFile(folder, QStringLiteral("LQSYS.INI"), "");
    WriteFile(folder, QStringLiteral("LQSYSTanaka.ini"), "");
    struct Case {
        const char16_t* typed;
        const char16_t* user;
        const char16_t* file;
    };
    const Case cases[] = {
        {u"共通", u"共通", u"LQSYS.INI"},
        {u"tanaka", u"TANAKA", u"LQSYSTanaka.ini"},   // the list entry, as the folder spells it
        {u" Tanaka ", u"TANAKA", u"LQSYSTanaka.ini"},
        {u"suzuki", u"SUZUKI", u"LQSYSSUZUKI.ini"},   // a new user gets a file at exit
        {u"山田 太郎", u"山田 太郎", u"LQSYS山田 太郎.ini"},
        {u"", u"", u"LQSYS.ini"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.typed).toStdString());
        Form0 form;
        form.Combo1->setEditText(QString::fromUtf16(c.typed));
        form.Command1_Click();
        EXPECT_EQ(DialogString, QStringLiteral("OK"));
        EXPECT_EQ(UserName, QString::fromUtf16(c.user));
        EXPECT_EQ(SettingsFileName, QString::fromUtf16(c.file));
        EXPECT_EQ(SpectrumKind, kModeAbsorption);
    }
}

TEST_F(StartDialog, KindButtonsSetTheModeAndItsCaption) {
    for (const int16_t kind : {kModeFluorescence, kModeAbsorption}) {
        SpectrumKind = kModeNone;
        Form0 form;
        (kind == kModeAbsorption ? form.Command1 : form.Command2)->click();
        EXPECT_EQ(SpectrumKind, kind);
        EXPECT_EQ(DialogString, QStringLiteral("OK"));
        EXPECT_EQ(form.Label1->text(), kind == kModeAbsorption ? QStringLiteral("吸収(IR)ｽﾍﾟｸﾄﾙの初期設定中です")
                                                                : QStringLiteral("蛍光ｽﾍﾟｸﾄﾙの初期設定中です"));
        EXPECT_FALSE(form.Command1->isVisibleTo(&form));
        EXPECT_FALSE(form.Command3->isVisibleTo(&form));
        EXPECT_EQ(MainForm().windowTitle(),
                  kind == kModeAbsorption ? QStringLiteral("吸収ｽﾍﾟｸﾄﾙ") : QStringLiteral("蛍光ｽﾍﾟｸﾄﾙ(RF5300)"));
        EXPECT_EQ(YRangeMax, kind == kModeAbsorption ? 1.0f : 200.0f);
    }
}

TEST_F(StartDialog, FluorescenceTakesTheWindowStateOfTheSetting) {
    struct Case {
        int16_t kind;
        int16_t setting;
        Qt::WindowStates state;
    };
    const Case cases[] = {
        {kModeFluorescence, 2, Qt::WindowMaximized}, {kModeFluorescence, 1, Qt::WindowMinimized},
        {kModeFluorescence, 0, Qt::WindowNoState},   {kModeFluorescence, 7, Qt::WindowMaximized},
        {kModeAbsorption, 0, Qt::WindowMaximized},   // absorption leaves the state as it is
    };
    MainForm().setWindowState(Qt::WindowMaximized);
    for (const Case& c : cases) {
        if (c.setting == 7) MainForm().setWindowState(Qt::WindowMaximized);
        WindowSize = c.setting;
        Form0 form;
        (c.kind == kModeAbsorption ? form.Command1 : form.Command2)->click();
        EXPECT_EQ(MainForm().windowState(), c.state) << c.kind << " " << c.setting;
    }
    WindowSize = 0;
}

TEST_F(StartDialog, FileCellsTakeTheSlotColours) {
    MaxEditingSpectrum = 24;
    SpectrumSlots[2].Color = 0x00FFFF;  // yellow: black text
    SpectrumSlots[3].Color = 0x400080;  // dark: white text
    Form0 form;
    form.Command1_Click();
    EXPECT_EQ(BackColorOf(MainForm().Label2[2]), 0x00FFFF);
    EXPECT_EQ(ForeColorOf(MainForm().Label2[2]), 0x000000);
    EXPECT_EQ(BackColorOf(MainForm().Label2[3]), 0x400080);
    EXPECT_EQ(ForeColorOf(MainForm().Label2[3]), 0xFFFFFF);
}

TEST(UserName, OnlyNamesThatCanBePartOfAFileNamePass) {
    const QStringList valid = {
        QStringLiteral("SUZUKI"),    QStringLiteral("山田 太郎"), QStringLiteral("ﾀﾅｶ"),
        QStringLiteral("ＳＵＺＵＫＩ２"), QStringLiteral("LAB_2-B"),  QString(),
        QStringLiteral("A\u3000B"), QStringLiteral("ゆーこ々"),   QString::fromUcs4(U"\U00020BB7田"),
    };
    for (const QString& name : valid) EXPECT_TRUE(IsValidUserName(name)) << name.toStdString();

    const QStringList invalid = {
        QStringLiteral("../X"), QStringLiteral("A/B"),   QStringLiteral("A\\B"), QStringLiteral("J.SMITH"),
        QStringLiteral("A:B"),  QStringLiteral("A*"),    QStringLiteral("A\tB"),  QStringLiteral("\"A\""),
        QStringLiteral("A;B"),  QStringLiteral("A\nB"), QStringLiteral("A") + QChar(0) + QStringLiteral("B"),
        QStringLiteral("A?B"),  QStringLiteral("A<B>"),  QStringLiteral("A|B"),
    };
    for (const QString& name : invalid) EXPECT_FALSE(IsValidUserName(name)) << name.toStdString();
}

TEST_F(StartDialog, ARefusedNameKeepsTheDialogOpen) {
    SpectrumKind = kModeNone;
    QString message;
    AnswerMessage(1, &message);
    Form0 form;
    form.Combo1->setEditText(QStringLiteral("../../etc/x"));
    form.Command1_Click();
    EXPECT_TRUE(message.contains(QStringLiteral("使用者名に使えない文字"))) << message.toStdString();
    EXPECT_NE(DialogString, QStringLiteral("OK"));
    EXPECT_EQ(SpectrumKind, kModeNone);
    EXPECT_TRUE(SettingsFileName.isEmpty());
    EXPECT_TRUE(form.Command1->isVisibleTo(&form));

    // Corrected, the same dialog answers.
    form.Combo1->setEditText(QStringLiteral("x"));
    form.Command1_Click();
    EXPECT_EQ(DialogString, QStringLiteral("OK"));
    EXPECT_EQ(SettingsFileName, QStringLiteral("LQSYSX.ini"));
}

TEST_F(StartDialog, AUserWhoseFileIsListedIsAcceptedWhateverTheName) {
    WriteFile(folder, QStringLiteral("LQSYSJ.SMITH.ini"), "");
    Form0 form;
    form.Combo1->setEditText(QStringLiteral("j.smith"));
    form.Command2_Click();
    EXPECT_EQ(DialogString, QStringLiteral("OK"));
    EXPECT_EQ(SettingsFileName, QStringLiteral("LQSYSJ.SMITH.ini"));
    EXPECT_EQ(UnscriptedModalCount(), 0);
}

// Enter on a focused button presses it, as Space does; Enter in the name field answers nothing.
TEST_F(StartDialog, EnterPressesTheFocusedButton) {
    const struct {
        const char* what;
        int button;  // 1, 2: the kind buttons; 0: the name field
        QString answer;
        int16_t kind;
    } cases[] = {
        {"absorption button", 1, QStringLiteral("OK"), kModeAbsorption},
        {"fluorescence button", 2, QStringLiteral("OK"), kModeFluorescence},
        {"name field", 0, QString(), kModeNone},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SpectrumKind = kModeNone;
        DialogString.clear();
        QString answer;
        QueueModalScript([&c, &answer](QDialog& d) {
            auto& form = lqtest::As<Form0>(d);
            QWidget* target = c.button == 1   ? static_cast<QWidget*>(form.Command1)
                              : c.button == 2 ? static_cast<QWidget*>(form.Command2)
                                              : static_cast<QWidget*>(form.Combo1->lineEdit());
            target->setFocus();
            for (const auto type : {QEvent::KeyPress, QEvent::KeyRelease}) {
                QKeyEvent key(type, Qt::Key_Return, Qt::NoModifier);
                QCoreApplication::sendEvent(target, &key);
            }
            answer = DialogString;  // what Enter answered, before the dialog is closed
        });
        Form0 form;
        ShowModal(form);
        EXPECT_EQ(answer, c.answer);
        EXPECT_EQ(SpectrumKind, c.kind);
    }
}

TEST_F(StartDialog, EscAndTheWindowsCloseRequestDoNotAnswer) {
    DialogString.clear();
    bool open = false;
    QueueModalScript([&open](QDialog& d) {
        d.reject();
        QCloseEvent close;
        close.setAccepted(true);
        QCoreApplication::sendEvent(&d, &close);
        open = d.isVisible();
        lqtest::As<Form0>(d).Command1->click();
    });
    Form0 form;
    ShowModal(form);
    EXPECT_TRUE(open);
    EXPECT_EQ(DialogString, QStringLiteral("OK"));
}

}  // namespace
