/*
 * Form501 builds a fixed-size printer dialog laid out in twips, loads it from the PrinterDlg
 * globals and applies every choice directly to the shared Printer() object. Form_Load snapshots
 * the printer into OpeningPrinterState, selects the opener's printer and fills the bin and paper
 * lists. It then probes two-sided support by setting long-edge duplex and reading it back.
 * Combo1_Click repeats this filling and probing whenever the user picks another printer. The bin
 * and paper lists are parallel vectors whose index equals the combo row. Every exit goes through
 * Answer, which sets DialogString. Esc or a close without an answer runs Command2_Click, which
 * puts the printer back as it was found.
 */
#include "core/printer_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

#include "base/text/number_text.h"
#include "base/text/rounding.h"
#include "core/list_font_dialog.h"
#include "core/paper_sizes.h"
#include "core/settings_state.h"
#include "core/state.h"
#include "platform/forms/control_builder.h"
#include "platform/forms/modal.h"
#include "platform/forms/ui.h"
#include "platform/forms/up_down.h"
#include "platform/printer/printer.h"

namespace lq {
namespace {

constexpr int kFormWidth = 6510;
// The 230-twip difference from kShortFormHeight is exactly the gap between kButtonTop and
// kShortButtonTop.
constexpr int kFormHeight = 3630;       // with the two-sided frame
constexpr int kShortFormHeight = 3400;  // without it
constexpr int kButtonTop = 2765;
constexpr int kShortButtonTop = 2535;
// Upper limit of UpDown1; Command1_Click sets no upper bound on a typed number.
constexpr int kMaxCopies = 100;

// The paper codes the dialog tries, in list order.
constexpr int16_t kOfferedPapers[] = {kPaperA3, kPaperA4, kPaperA5, kPaperB4, kPaperB5};

// A sheet with a letter on it, upright or on its side, for the orientation frame.
QPixmap PagePicture(bool landscape) {
    // 780 twips, the same size as the Image1 and Image2 labels the picture fills.
    const int w = TwipsToPixels(780);
    QPixmap pix(w, w);
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    // The sheet takes 3/5 of the square on its short side, centred, with a small margin on the
    // long side.
    const QRect sheet = landscape ? QRect(2, w / 5, w - 5, w * 3 / 5) : QRect(w / 5, 2, w * 3 / 5, w - 5);
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    p.drawRect(sheet);
    QFont f = FormFont(14);
    f.setBold(true);
    p.setFont(f);
    p.drawText(sheet, Qt::AlignCenter, QStringLiteral("A"));
    return pix;
}

}  // namespace

Form501::Form501(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("Form501"));
    setWindowTitle(QStringLiteral("プリンタの設定"));
    setFont(FormFont());
    // Full height, with room for the two-sided frame; Form_Load shrinks the form when that frame
    // is hidden.
    SetFixedOuterSize(this, kFormWidth, kFormHeight);

    Frame1 = NewFrame(this, "Frame1", QStringLiteral("プリンタ"), {120, 60, 3900, 1095});
    Combo1 = NewControl<QComboBox>(Frame1, "Combo1", {120, 270, 3660, 300});
    Label3 = NewLabel(Frame1, "Label3", QStringLiteral("印刷部数"), {120, 690, 900, 255});
    Text1 = NewControl<QLineEdit>(Frame1, "Text1", {1080, 645, 615, 300});
    Text1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    UpDown1 = NewControl<UpDown>(Frame1, "UpDown1", {1696, 645, 240, 300});
    UpDown1->Min = 1;
    UpDown1->Max = kMaxCopies;
    UpDown1->Increment = 1;
    UpDown1->SetBuddy(Text1);

    Frame3 = NewFrame(this, "Frame3", QStringLiteral("用紙"), {120, 1215, 3900, 1155});
    Label1 = NewLabel(Frame3, "Label1", QStringLiteral("サイズ"), {120, 330, 900, 255});
    Combo2 = NewControl<QComboBox>(Frame3, "Combo2", {1080, 270, 2700, 300});
    Label2 = NewLabel(Frame3, "Label2", QStringLiteral("給紙方法"), {120, 750, 900, 255});
    Combo3 = NewControl<QComboBox>(Frame3, "Combo3", {1080, 690, 2700, 300});

    Frame2 = NewFrame(this, "Frame2", QStringLiteral("用紙の向き"), {4140, 60, 2250, 1095});
    Option1 = NewOption(Frame2, "Option1", QStringLiteral("縦"), {180, 330, 735, 255});
    Option2 = NewOption(Frame2, "Option2", QStringLiteral("横"), {180, 690, 735, 255});
    // Image1 and Image2 share one place; the orientation handlers show exactly one of them.
    Image1 = NewLabel(Frame2, "Image1", QString(), {1140, 240, 780, 780});
    Image1->setPixmap(PagePicture(false));
    Image2 = NewLabel(Frame2, "Image2", QString(), {1140, 240, 780, 780});
    Image2->setPixmap(PagePicture(true));

    FrameRyoumen = NewFrame(this, "FrameRyoumen", QStringLiteral("両面印刷"), {4140, 1215, 2250, 1455});
    Check1 = NewCheck(FrameRyoumen, "Check1", QStringLiteral("両面印刷をする"), {120, 300, 1995, 255});
    Label7 = NewLabel(FrameRyoumen, "Label7", QStringLiteral("とじる位置"), {120, 660, 1500, 255});
    OptionLeft = NewOption(FrameRyoumen, "OptionLeft", QStringLiteral("左"), {240, 990, 675, 255});
    OptionUp = NewOption(FrameRyoumen, "OptionUp", QStringLiteral("上"), {1080, 990, 675, 255});
    OptionLeft->setChecked(true);

    Command4 = NewButton(this, "Command4", QStringLiteral("ListのFont"), {120, kButtonTop, 1335, 375});
    Command1 = NewButton(this, "Command1", QStringLiteral("OK"), {3480, kButtonTop, 1335, 375});
    Command1->setDefault(true);
    Command2 = NewButton(this, "Command2", QStringLiteral("キャンセル"), {4965, kButtonTop, 1335, 375});

    // Connected before Form_Load, so the clear, addItems and setCurrentIndex calls there fire this
    // signal; the DialogLoaded guard in Combo1_Click ignores those calls.
    connect(Combo1, &QComboBox::currentIndexChanged, this, [this] { Combo1_Click(); });
    connect(Check1, &QCheckBox::toggled, this, [this] { Check1_Click(); });
    // toggled fires for the button being unchecked as well, so only the button that turns on acts.
    connect(Option1, &QRadioButton::toggled, this, [this](bool on) {
        if (on) Option1_Click();
    });
    connect(Option2, &QRadioButton::toggled, this, [this](bool on) {
        if (on) Option2_Click();
    });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });

    // The load runs inside the constructor, so the opener can change Command1's caption only after
    // construction.
    Form_Load();
}

void Form501::Form_Load() {
    PrinterObject& printer = Printer();
    // Keeps Combo1_Click out while the printer list is being filled.
    DialogLoaded = 0;
    // Taken before anything below changes the printer, so Command2_Click can restore exactly this
    // state.
    OpeningPrinterState = {printer.DeviceName(), printer.PaperBin(), printer.Duplex(),
                           printer.PaperSize(),  printer.Copies(),   printer.Orientation()};

    // The printers, sorted as the list shows them; the one the opener names becomes current.
    Combo1->clear();
    QStringList names;
    for (const PrinterEntry& entry : PrinterList()) {
        names << entry.DeviceName;
        // When no name matches, the printer object keeps its printer and Combo1 falls back to the
        // first name in sort order.
        if (entry.DeviceName == PrinterDlgDevice) printer.SelectByName(entry.DeviceName);
    }
    names.sort();
    Combo1->addItems(names);
    Combo1->setCurrentIndex(names.isEmpty() ? -1 : 0);
    if (const int i = Combo1->findText(PrinterDlgDevice, Qt::MatchExactly); i >= 0)
        Combo1->setCurrentIndex(i);

    ListPrinterBins();
    FillBinList();
    // Shows the printer's current bin; when none matches, the first bin chosen by FillBinList
    // stays selected.
    for (int32_t i = 0; i < PrinterBinCount; ++i) {
        if (PrinterBinCodes[i] == printer.PaperBin()) {
            Combo3->setCurrentIndex(i);
            break;
        }
    }

    // Any value other than 1 is treated as landscape.
    if (PrinterDlgOrientation == 1) {
        Option1->setChecked(true);
        Option1_Click();
        printer.SetOrientation(1);
    } else {
        Option2->setChecked(true);
        Option2_Click();
        printer.SetOrientation(2);
    }

    Text1->setText(QString::number(PrinterDlgCopies));
    // Text1 shows the opener's value as it is, but the printer is given at least 1 copy.
    printer.SetCopies(PrinterDlgCopies < 1 ? 1 : PrinterDlgCopies);

    // ListPrinterPapers selects A4, then the opener's paper is selected instead when it is listed.
    ListPrinterPapers();
    SelectPaper(PrinterDlgPaperSize);
    // Disabled only for the moment; the paper-size bit decides the final state further down.
    Combo2->setEnabled(false);

    if ((PrinterDlgParts & kPrinterPartDuplex) != 0) {
        FrameRyoumen->setVisible(true);
        // Long-edge duplex is set and read back; reading the same value back counts as two-sided
        // support.
        printer.SetDuplex(kDuplexLongEdge);
        if (printer.Duplex() == kDuplexLongEdge) {
            Check1->setEnabled(true);
            // 0 and 1 leave two-sided printing off; 2 checks 左 and any larger value checks 上.
            if (PrinterDlgDuplex < 2) {
                EnableBinding(false);
            } else {
                EnableBinding(true);
                Check1->setChecked(true);
                (PrinterDlgDuplex == 2 ? OptionLeft : OptionUp)->setChecked(true);
            }
        } else {
            // Without support, the printer goes back to the duplex it opened with and the whole
            // frame is disabled.
            printer.SetDuplex(OpeningPrinterState.Duplex);
            Check1->setEnabled(false);
            OptionUp->setEnabled(false);
            OptionLeft->setEnabled(false);
        }
    } else {
        FrameRyoumen->setVisible(false);
        // The buttons move up by 230 twips, the height of the hidden frame.
        Command1->move(Command1->x(), TwipsToPixels(kShortButtonTop));
        Command2->move(Command2->x(), TwipsToPixels(kShortButtonTop));
        Command4->move(Command4->x(), TwipsToPixels(kShortButtonTop));
        // kShortFormHeight includes the caption and border, while setFixedHeight takes only the
        // inside, hence the subtraction.
        setFixedHeight(TwipsToPixels(kShortFormHeight - kFormCaptionTwips - kFormFrameTwips));
    }
    // Runs whether or not the frame is shown; 5, for example, is clamped to 3.
    printer.SetDuplex(static_cast<int16_t>(std::clamp<int32_t>(PrinterDlgDuplex, 0, 3)));

    Combo2->setEnabled((PrinterDlgParts & kPrinterPartPaperSize) != 0);
    const bool orientation = (PrinterDlgParts & kPrinterPartOrientation) != 0;
    Option1->setEnabled(orientation);
    Option2->setEnabled(orientation);
    const bool copies = (PrinterDlgParts & kPrinterPartCopies) != 0;
    Label3->setVisible(copies);
    Text1->setVisible(copies);
    UpDown1->setVisible(copies);
    const bool listFont = (PrinterDlgParts & kPrinterPartListFont) != 0;
    Command4->setVisible(listFont);
    Command4->setEnabled(listFont);

    DialogLoaded = 1;
}

// The bins the printer reports, in its order.
void Form501::ListPrinterBins() {
    const std::vector<PaperBinEntry>& bins = Printer().Capabilities().Bins;
    // Entry i of PrinterBinCodes and of PrinterBinNames belongs to Combo3 row i.
    PrinterBinCount = static_cast<int32_t>(bins.size());
    PrinterBinCodes.clear();
    PrinterBinNames.clear();
    for (const PaperBinEntry& b : bins) {
        PrinterBinCodes.push_back(b.Code);
        PrinterBinNames.push_back(b.Name);
    }
}

void Form501::FillBinList() {
    Combo3->clear();
    for (const QString& name : PrinterBinNames) Combo3->addItem(name);
    // The first bin is selected, or row -1 when the printer reports no bins.
    Combo3->setCurrentIndex(PrinterBinNames.empty() ? -1 : 0);
}

// Tries each paper on the printer and lists those it takes; the printer stays at the last one
// taken. "A4" is selected when it is listed.
void Form501::ListPrinterPapers() {
    PrinterPaperCodes.clear();
    PrinterPaperCount = 0;
    Combo2->clear();
    for (const int16_t code : kOfferedPapers) {
        // A paper the printer refuses is left out, so entry i of PrinterPaperCodes is always
        // Combo2 row i. With all five papers taken, the printer ends on B5 and A4 is row 1.
        if (!Printer().SetPaperSize(code)) continue;
        float height = 0;
        float width = 0;
        PrinterPaperCodes.push_back(code);
        // Only the caption is used; the height and width outputs are thrown away.
        Combo2->addItem(PaperDimensions(code, kPortrait, height, width, 0));
        ++PrinterPaperCount;
    }
    SelectPaper(kPaperA4);
}

// Selects the listed paper of that code; nothing changes when it is not listed.
void Form501::SelectPaper(int32_t code) {
    const auto at = std::find(PrinterPaperCodes.begin(), PrinterPaperCodes.end(), code);
    if (at != PrinterPaperCodes.end())
        Combo2->setCurrentIndex(static_cast<int>(at - PrinterPaperCodes.begin()));
}

void Form501::EnableBinding(bool on) {
    Label7->setEnabled(on);
    OptionUp->setEnabled(on);
    OptionLeft->setEnabled(on);
}

void Form501::Combo1_Click() {
    if (DialogLoaded == 0) return;
    PrinterObject& printer = Printer();
    // On every pick, the printer object switches at once and the bins and papers are listed again
    // for it.
    printer.SelectByName(Combo1->currentText());

    ListPrinterBins();
    FillBinList();
    // The opening bin is restored only when the user is back on the opening printer; otherwise the
    // new printer's first bin is selected.
    if (printer.DeviceName() == OpeningPrinterState.DeviceName) {
        for (int32_t i = 0; i < PrinterBinCount; ++i) {
            if (PrinterBinCodes[i] == OpeningPrinterState.PaperBin) {
                Combo3->setCurrentIndex(i);
                break;
            }
        }
    }

    ListPrinterPapers();
    SelectPaper(PrinterDlgPaperSize);

    // The printer's current duplex is kept, long edge is probed as in Form_Load, and on success
    // the kept value is restored and shown.
    const int16_t d = printer.Duplex();
    printer.SetDuplex(kDuplexLongEdge);
    if (printer.Duplex() != kDuplexLongEdge) {
        Check1->setChecked(false);
        Check1->setEnabled(false);
        EnableBinding(false);
        return;
    }
    printer.SetDuplex(d);
    Check1->setEnabled(true);
    if (d == kDuplexSimplex) {
        Check1->setChecked(false);
        EnableBinding(false);
    } else {
        Check1->setChecked(true);
        EnableBinding(true);
        (d == kDuplexLongEdge ? OptionLeft : OptionUp)->setChecked(true);
    }
}

void Form501::Check1_Click() {
    EnableBinding(Check1->isChecked());
}

void Form501::Option1_Click() {
    Image1->setVisible(true);
    Image2->setVisible(false);
}

void Form501::Option2_Click() {
    Image1->setVisible(false);
    Image2->setVisible(true);
}

void Form501::Command4_Click() {
    // Form502 is shown modally; this form reads nothing back from it.
    Form502 form(this);
    ShowModal(form);
}

void Form501::Command1_Click() {
    PrinterObject& printer = Printer();
    // UserPrinter takes the list text and PrinterDlgDevice the printer object's name.
    UserPrinter = Combo1->currentText();
    PrinterDlgDevice = printer.DeviceName();

    const int paper = Combo2->currentIndex();
    if (paper >= 0 && paper < PrinterPaperCount) {
        // The chosen paper is always applied to the printer, but PrinterDlgPaperSize changes only
        // when the paper-size part is offered.
        printer.SetPaperSize(PrinterPaperCodes[paper]);
        if ((PrinterDlgParts & kPrinterPartPaperSize) != 0) PrinterDlgPaperSize = PrinterPaperCodes[paper];
    }

    const int bin = Combo3->currentIndex();
    // With no bin selected, the opener's PrinterDlgPaperBin is kept and still applied.
    if (bin >= 0 && bin < PrinterBinCount) PrinterDlgPaperBin = PrinterBinCodes[bin];
    printer.SetPaperBin(PrinterDlgPaperBin);

    // A copies text that is no number keeps the opener's copies.
    double typed = 0;
    if (ParseNumber(Text1->text(), typed)) {
        int32_t copies = 0;
        // "3" gives 3. "0", or a number ToInt32 cannot convert, gives 1.
        PrinterDlgCopies = ToInt32(typed, copies) && copies > 0 ? copies : 1;
    } else if (PrinterDlgCopies < 1) {
        PrinterDlgCopies = 1;
    }
    printer.SetCopies(PrinterDlgCopies);

    PrinterDlgOrientation = Option1->isChecked() ? 1 : 2;
    printer.SetOrientation(static_cast<int16_t>(PrinterDlgOrientation));

    // Two-sided printing counts only when the frame is offered and Check1 is both checked and
    // enabled; every other case is simplex.
    if ((PrinterDlgParts & kPrinterPartDuplex) != 0 && Check1->isChecked() && Check1->isEnabled())
        PrinterDlgDuplex = OptionLeft->isChecked() ? kDuplexLongEdge : kDuplexShortEdge;
    else
        PrinterDlgDuplex = kDuplexSimplex;
    printer.SetDuplex(static_cast<int16_t>(PrinterDlgDuplex));

    Answer(QStringLiteral("OK"));
}

void Form501::Command2_Click() {
    PrinterObject& printer = Printer();
    // A new selection happens only when the user switched printers.
    if (printer.DeviceName() != OpeningPrinterState.DeviceName)
        printer.SelectByName(OpeningPrinterState.DeviceName);
    printer.SetPaperBin(OpeningPrinterState.PaperBin);
    printer.SetDuplex(OpeningPrinterState.Duplex);
    printer.SetPaperSize(OpeningPrinterState.PaperSize);
    printer.SetCopies(OpeningPrinterState.Copies);
    printer.SetOrientation(OpeningPrinterState.Orientation);
    Answer(QStringLiteral("CANCEL"));
}

void Form501::Answer(const QString& text) {
    DialogString = text;
    // Set before done so that the override below passes the result through.
    answered_ = true;
    QDialog::done(text == QLatin1String("OK") ? QDialog::Accepted : QDialog::Rejected);
}

// Esc is "キャンセル".
void Form501::reject() {
    // Esc runs Command2_Click, whose Answer("CANCEL") closes the dialog through done.
    Command2_Click();
}

// Closed without an answer: as "キャンセル".
void Form501::done(int result) {
    if (!answered_) {
        // Command2_Click already closes the dialog through Answer, so returning here avoids a
        // second done.
        Command2_Click();
        return;
    }
    QDialog::done(result);
}

}  // namespace lq
