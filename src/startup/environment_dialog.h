#pragma once
// Form_PRT, "環境設定": how printer choices made while printing reach the system (DefPrinterMode)
// and how many spectrum slots the main window offers (MaxEditingSpectrum). OK writes both at once
// and lays the main window out again for the slot count; the settings file keeps them at exit.
// The printer-mode command hides the slot-count frame Frame1 before showing the form.
//
// The main-window commands that open it, m42_Click ("  プリンターモードの設定") and m93_Click
// ("環境設定"), are defined here and connected to their menu items by InstallEnvironmentCommands.

#include <QDialog>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace lq {

class UV_Form1;

class Form_PRT : public QDialog {
    Q_OBJECT

public:
    explicit Form_PRT(QWidget* parent = nullptr);

    QGroupBox* Frame19 = nullptr;     // "プリンター設定環境"
    QLabel* Label1 = nullptr;         // "印刷時にプリンターおよび設定を選択した場合"
    QRadioButton* Option2 = nullptr;  // use the system's printer settings (DefPrinterMode 0)
    QLabel* Label2 = nullptr;         // what Option2 means
    QRadioButton* Option1 = nullptr;  // leave the system's printer settings alone (1)
    QLabel* Label3 = nullptr;         // what Option1 means
    QGroupBox* Frame1 = nullptr;      // "編集・表示の最大ｽﾍﾟｸﾄﾙ数"
    QComboBox* Combo1 = nullptr;      // "20" .. "40": the number of usable slots
    QLabel* Label4 = nullptr;         // what Combo1 means
    QPushButton* Command1 = nullptr;  // "OK"
    QPushButton* Command2 = nullptr;  // "キャンセル"

    void Form_Load();
    void Command1_Click();
    void Command2_Click();
};

// Connects m42 and m93 of the main window to their commands. The start calls it once the main
// window is loaded; a second call on the same window does nothing.
void InstallEnvironmentCommands(UV_Form1& window);

}  // namespace lq
