#pragma once
// The start dialog: who the user is (which settings file is read now and written at exit) and
// which kind of spectra the run works on. Shown at start and again by the main window's mode
// command; every showing is a fresh form.
//
// Answers in DialogString: "OK" after a kind button (mode, user, settings file and settings are
// then in place), "CLOSE" after "終了" (every form is unloaded: the run ends, nothing is written),
// "" when the dialog is closed without an answer.
// Before showing it the opener may set Label1's text and hide one of the two kind buttons.

#include <QString>
#include <QStringList>
#include <cstdint>

#include "platform/forms/answer_dialog.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace lq {

// Name of the shared settings file's user in the user list.
inline const QString kSharedUserName = QStringLiteral("共通");

// True when a user name may become part of a settings file name: letters of any script,
// digits, blanks, "_" and "-" only. The empty name passes (it means the shared file).
bool IsValidUserName(const QString& name);

class Form0 : public AnswerDialog {
    Q_OBJECT

public:
    explicit Form0(QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;  // what the dialog asks, then what it is doing
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QComboBox* Combo1 = nullptr;  // pick a user or type a new name
    QPushButton* Command1 = nullptr;  // "吸収(IR)スペクトル"
    QPushButton* Command2 = nullptr;  // "蛍光(発光)スペクトル"
    QPushButton* Command3 = nullptr;  // "終了"

    // The settings-file names found in the program folder, in the order of Combo1's entries.
    QStringList SettingsFiles;

    void Form_Load();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();

public slots:
    // Esc does nothing: only the three buttons answer.
    void reject() override {}

protected:
    // The dialog has no close box; a close request from outside is refused.
    void closeEvent(QCloseEvent* event) override;

private:
    // The common work of the two kind buttons.
    void ChooseKind(int16_t kind);
    // The settings file that belongs to `name` (the typed name, upper case): sets
    // SettingsFileName and returns the file to read.
    QString SettingsFileFor(const QString& name) const;

    bool choosing_ = false;  // a kind button is at work
};

}  // namespace lq
