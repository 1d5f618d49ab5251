#include "printing/print_commands.h"

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QLatin1String>
#include <QPushButton>

#include "core/message_box.h"
#include "core/paper_sizes.h"
#include "core/printer_choice.h"
#include "core/printer_dialog.h"
#include "core/settings_state.h"
#include "core/state.h"
#include "page/model/state.h"
#include "page/undo/undo_snapshots.h"
#include "page/undo/undo_stack.h"
#include "page/window/page_editor_hooks.h"
#include "page/window/page_editor_open.h"
#include "page/window/page_editor_window.h"
#include "platform/forms/beep.h"
#include "platform/forms/common_dialog.h"
#include "platform/forms/control_builder.h"
#include "platform/forms/control_geometry.h"
#include "platform/forms/modal.h"
#include "platform/forms/tool_bar.h"
#include "platform/printer/printer.h"
#include "printing/page_print.h"
#include "printing/print_settings_dialog.h"
#include "printing/tab_pages.h"
#include "view/main_window.h"

namespace lq {
namespace {

constexpr int kPaperTab = 3;
constexpr int kSlotsTab = 0;

// The system printer dialog of the window's printer setup keeps its values from one use to the next.
class PrintCommandsOwner : public QObject {
public:
    explicit PrintCommandsOwner(Form8& form) : QObject(&form) {
        setObjectName(QStringLiteral("PrintCommands"));
    }
    CommonDialog CMDialog1;
};

void AddPrintButtons(Form8& form) {
    auto* owner = new PrintCommandsOwner(form);
    const FaceAndSize face{kFormFace, 9};
    QPushButton* settings = NewButton(form.CMDFrame, "Command13", QStringLiteral("　　印刷の　　プロパティ"),
                                      {60, 1740, 1200, 600}, face);
    settings->setToolTip(QStringLiteral("印刷に使う、種々のパラメータ（用紙など）の変更・設定を行います。"));
    QPushButton* setup =
        NewButton(form.CMDFrame, "Command5", QStringLiteral("Printer設定"), {60, 2400, 1200, 420}, face);
    QObject::connect(settings, &QPushButton::clicked, &form, [&form] { ShowPrintSettings(form); });
    QObject::connect(setup, &QPushButton::clicked, &form,
                     [&form, owner] { ShowPrinterSetup(form, owner->CMDialog1); });
    AddPrintRunControls(form);
}

// Opens Form7_1 on `tab` over `parent` and returns the main window's answer.
QString RunPrintSettingsDialog(QWidget* parent, int tab) {
    Form7_1 dialog(parent);
    dialog.setWindowIcon(MainForm().windowIcon());
    dialog.SSTab1->SetTab(tab);
    ShowModal(dialog);
    return MainForm().Tag;
}

// The printer setup's dialogs; true when the user chose, false when they cancelled.
bool ChoosePrinterAndPaper(Form8& form, CommonDialog& printDialog) {
    PrinterObject& printer = Printer();
    if (DefPrinterMode == 0) {
        printer.SetTrackDefault(true);
        printDialog.Flags = kPrinterSetupFlags;
        printDialog.PrinterDefault = true;
        printDialog.CancelError = true;
        printDialog.Copies = 1;
        printDialog.Orientation = PaperOrientation == 1 ? int16_t{1} : int16_t{2};
        // The dialog opens on the page's paper, which an undo may have set back since the last use,
        // and on "PDF" with the page's own file, not that of another print since.
        printer.SetPaperSize(PaperSize);
        ProposePdfFileFor(PrintJobName(MainForm().windowTitle()));
        if (ShowSystemPrintDialog(&form, printDialog) != 0) return false;
        UserPrinter = printer.DeviceName();
        // The page takes the orientation chosen in the dialog, as it takes its paper.
        PaperOrientation = printDialog.Orientation == 1 ? kPortrait : kLandscape;
        printer.SetOrientation(PaperOrientation);
        // The printer reports its paper as one of the paper table's codes when the page is one of
        // them, else the code it held before.
        PaperSize = printer.PaperSize();
        return true;
    }
    printer.SetTrackDefault(false);
    PrinterDlgDevice = printer.DeviceName();
    PrinterDlgPaperBin = printer.PaperBin();
    PrinterDlgPaperSize = PaperSize;
    PrinterDlgCopies = 1;
    PrinterDlgDuplex = kDuplexSimplex;
    PrinterDlgOrientation = PaperOrientation;
    PrinterDlgParts = 0;
    Form501 dialog(&form);
    dialog.Command1->setText(QStringLiteral("OK"));
    ShowModal(dialog);
    if (DialogString == QLatin1String("CANCEL")) return false;
    UserPrinter = printer.DeviceName();
    PaperSize = static_cast<int16_t>(PrinterDlgPaperSize);
    return true;
}

}  // namespace

void ShowPrinterSetup(Form8& form, CommonDialog& printDialog) {
    if (NoPrinterAvailable()) return;
    // A new paper or orientation is one undo step that holds the print settings as they were.
    UndoRecord before;
    FillPrintSnapshot(before);
    before.Kind = kUndoPrintSettings;
    const int16_t paper = PaperSize, orientation = PaperOrientation;
    if (!ChoosePrinterAndPaper(form, printDialog)) return;
    if (PaperSize == paper && PaperOrientation == orientation) return;
    BeginUndoStep(kUndoPrintSettings) = before;
    ShowNewPaper(form);
    form.UpdateUndoMenu();
}

void ShowPrintSettings(Form8& form) {
    if (form.View.PrintBusy != 0) return;
    for (int16_t i = 1; i <= form.Toolbar1->ButtonCount(); ++i) form.Toolbar1->SetPressed(i, false);
    if (EditorTool == 1 && EditorAction == 1 && SelectedText >= 0) {
        form.CommitTextEdit();
        EditorTool = 0;
        EditorAction = 0;
        SelectedText = -1;
    }
    form.Toolbar2->hide();
    const double cmdTop = TwipTop(form.Toolbar1) + TwipHeight(form.Toolbar1);
    SetTwipTop(form.CMDFrame, cmdTop);
    SetTwipHeight(form.CMDFrame, std::max(0.0, form.ScaleHeight() - cmdTop));

    const KeptUndoStack kept;
    FillPrintSnapshot(BeginUndoStep(kUndoPrintSettings));
    RunPrintSettingsDialog(&form, kPaperTab);

    int16_t changed = 0;
    PrintSettingsChangedSinceUndo(changed);
    if (changed != 0) {
        ShowNewPaper(form);
    } else {
        kept.PutBack();
    }
    form.UpdateUndoMenu();
}

CommonDialog& EditorPrintDialog(Form8& form) {
    if (QObject* owner =
            form.findChild<QObject*>(QStringLiteral("PrintCommands"), Qt::FindDirectChildrenOnly))
        return static_cast<PrintCommandsOwner*>(owner)->CMDialog1;
    // A window built before the installer ran has no print controls; its dialog values live here.
    static CommonDialog fallback;
    return fallback;
}

QPushButton* PrinterSetupButton(Form8& form) {
    return form.CMDFrame->findChild<QPushButton*>(QStringLiteral("Command5"));
}

QPushButton* PrintSettingsButton(Form8& form) {
    return form.CMDFrame->findChild<QPushButton*>(QStringLiteral("Command13"));
}

void UV_Form1::m23_Click() {
    if (RunPrintSettingsDialog(this, kSlotsTab) == QLatin1String("1")) RepaintPlot();
}

void ConnectPrintCommands(UV_Form1& form) {
    QObject::connect(form.m23, &QAction::triggered, &form, [&form] { form.m23_Click(); });
    PageEditorPrintHook = &AddPrintButtons;
}

}  // namespace lq
