#pragma once
// Form501, "プリンタの設定": the program's own printer dialog, used by every print run when
// DefPrinterMode is 1. It chooses the printer and sets paper size, paper bin, orientation,
// copies and two-sided printing on the printer object (platform/printer/printer.h) as the user changes
// them, and puts the printer object back as it found it on "キャンセル".
//
// Protocol: the opener fills the PrinterDlg variables of core/state.h (PrinterDlgParts says which
// parts the user may change: &H1 paper size, &H10 two-sided frame, &H100 orientation, &H1000
// copies, &H10000 the list-font button), creates the form (its load reads them), may set
// Command1's caption, shows it through ShowModal and compares DialogString with "CANCEL". On "OK"
// the printer object is left on the chosen printer and values, ready to print, and the PrinterDlg
// variables hold the choice; UserPrinter holds the printer list's text.

#include <QDialog>
#include <QString>
#include <cstdint>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace lq {

class UpDown;

// Bits of PrinterDlgParts.
enum : int32_t {
    kPrinterPartPaperSize = 0x1,
    kPrinterPartDuplex = 0x10,
    kPrinterPartOrientation = 0x100,
    kPrinterPartCopies = 0x1000,
    kPrinterPartListFont = 0x10000,
};

class Form501 : public QDialog {
    Q_OBJECT

public:
    explicit Form501(QWidget* parent = nullptr);

    QGroupBox* Frame1 = nullptr;         // "プリンタ"
    QComboBox* Combo1 = nullptr;         // device names of the printers, sorted
    QLabel* Label3 = nullptr;            // "印刷部数"
    QLineEdit* Text1 = nullptr;          // copies
    UpDown* UpDown1 = nullptr;           // steps Text1 by 1 within 1 .. 100
    QGroupBox* Frame3 = nullptr;         // "用紙"
    QLabel* Label1 = nullptr;            // "サイズ"
    QComboBox* Combo2 = nullptr;         // paper sizes the printer accepts
    QLabel* Label2 = nullptr;            // "給紙方法"
    QComboBox* Combo3 = nullptr;         // the printer's paper bins
    QGroupBox* Frame2 = nullptr;         // "用紙の向き"
    QRadioButton* Option1 = nullptr;     // "縦"
    QRadioButton* Option2 = nullptr;     // "横"
    QLabel* Image1 = nullptr;            // portrait page, shown with Option1
    QLabel* Image2 = nullptr;            // landscape page, shown with Option2
    QGroupBox* FrameRyoumen = nullptr;   // "両面印刷"
    QCheckBox* Check1 = nullptr;         // "両面印刷をする"
    QLabel* Label7 = nullptr;            // "とじる位置"
    QRadioButton* OptionLeft = nullptr;  // "左"
    QRadioButton* OptionUp = nullptr;    // "上"
    QPushButton* Command4 = nullptr;     // "ListのFont"
    QPushButton* Command1 = nullptr;     // "OK" (the opener may set another caption)
    QPushButton* Command2 = nullptr;     // "キャンセル"

    // The printer object as the form found it.
    struct PrinterState {
        QString DeviceName;
        int32_t PaperBin = 0;
        int16_t Duplex = 1;
        int16_t PaperSize = 9;
        int32_t Copies = 1;
        int16_t Orientation = 1;
    };
    PrinterState OpeningPrinterState;
    int32_t PrinterBinCount = 0;
    std::vector<int32_t> PrinterBinCodes;
    std::vector<QString> PrinterBinNames;
    std::vector<int16_t> PrinterPaperCodes;
    int32_t PrinterPaperCount = 0;
    int16_t DialogLoaded = 0;  // 0 while loading: a printer-list click is ignored

    void Form_Load();
    void Combo1_Click();
    void Check1_Click();
    void Option1_Click();
    void Option2_Click();
    void Command4_Click();
    void Command1_Click();
    void Command2_Click();

public slots:
    void reject() override;

protected:
    void done(int result) override;

private:
    void ListPrinterBins();
    void ListPrinterPapers();
    void FillBinList();
    void SelectPaper(int32_t code);
    void EnableBinding(bool on);
    void Answer(const QString& text);
    bool answered_ = false;
};

}  // namespace lq
