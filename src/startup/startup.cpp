#include "startup/startup.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QIcon>
#include <QLabel>
#include <QPushButton>

#include "base/files/files.h"
#include "base/files/paths.h"
#include "base/text/array_pages.h"
#include "base/text/cp932.h"
#include "core/aux_form.h"
#include "core/file_error.h"
#include "core/font_services.h"
#include "core/path_utils.h"
#include "core/settings_state.h"
#include "core/state.h"
#include "formats/kinds/file_kinds.h"
#include "formats/reading/byte_decoders.h"
#include "formats/reading/reader_contract.h"
#include "formats/workspace/workspace_mode_peek.h"
#include "page/model/page_start.h"
#include "platform/drawing/fonts.h"
#include "platform/forms/drop_down_lists.h"
#include "platform/forms/enter_key.h"
#include "platform/forms/modal.h"
#include "platform/forms/translations.h"
#include "platform/forms/ui.h"
#include "platform/forms/window_placement.h"
#include "platform/printer/printer.h"
#include "startup/commands.h"
#include "startup/splash.h"
#include "startup/start_dialog.h"
#include "view/main_window.h"

namespace lq {
namespace {

bool g_loopRunning = false;

const QString kWorkspaceExtension = QStringLiteral(".LQF");

// The first four characters of a path's upper-case extension (".JWSV" counts as ".JWS").
QString ExtensionHead(const QString& path) {
    QString extension, folder, name;
    SplitPath(path, extension, folder, name);
    return extension.left(4);
}

// What the kind of the command-line file sets before the start dialog.
void ApplyStartKind(int16_t kind) {
    switch (kind) {
        case kModeNone:
            PresetFileName.clear();  // the file is ignored
            break;
        case kModeAbsorption:
        case kModeFluorescence:
            SetYRangesForKind(kind);
            CurrentCursorColor = CursorColor1;
            ApplyModeCaption(kind);
            break;
        default:
            break;
    }
}

// The number of printers to choose from, asked of the system once.
void CountPrinters() {
    PrinterCount = 0;
    const size_t printers = PrinterList().size();
    for (size_t i = 0; i < printers; ++i) {
        ++PrinterCount;
        DoEvents();
    }
}

}  // namespace

QString CommandLineOf(const QStringList& arguments) { return arguments.mid(1).join(QLatin1Char(' ')); }

QString CommandLineFile(const QString& commandLine) {
    QString file = commandLine.trimmed();
    if (file.size() < 3) return QString();
    if (file.startsWith(QLatin1Char('"'))) {
        file.remove(0, 1);
        if (file.endsWith(QLatin1Char('"'))) file.chop(1);
    }
    return file;
}

int16_t CommandLineFileKind(const QString& path) {
    // A file that cannot be read (missing, locked or empty) is reported once, here, and not opened:
    // neither the sniffers below nor the load after the start dialog report it again.
    QByteArray bytes;
    int err = ReadWholeFile(path, bytes);
    if (err == fileerr::kNone && bytes.isEmpty()) err = kFileDataError;
    if (err != fileerr::kNone) {
        ShowFileError(err, QStringLiteral("at Read Mode LQF"));
        return kModeNone;
    }

    const int16_t workspace = ReadModeLQF(path);
    if (workspace == kModeAbsorption || workspace == kModeFluorescence) return workspace;
    // Any other file by its kind; a workspace extension on a file that is not one included.
    return StartKindOfFile(path, ExtensionHead(path));
}

UV_Form1& LoadRunForms() {
    // The auxiliary form's picture holders keep the page images.
    if (!AuxFormIfLoaded()) OsPlatform = AuxForm().SysInfo1.OSPlatform;
    if (UV_Form1* main = MainFormIfLoaded()) return *main;
    UV_Form1& main = MainForm();
    for (int i = 0; i < kListRows; ++i) main.ShowRowLoaded(static_cast<int16_t>(i));
    return main;
}

void ApplyModeCaption(int16_t kind) {
    QString caption;
    QString iconFile;
    if (kind == kModeAbsorption) {
        caption = QStringLiteral("吸収ｽﾍﾟｸﾄﾙ");
        iconFile = QStringLiteral("UV1.ico");
    } else if (kind == kModeFluorescence) {
        caption = QStringLiteral("蛍光ｽﾍﾟｸﾄﾙ(RF5300)");
        iconFile = QStringLiteral("Keikou1.ico");
    } else {
        return;
    }
    UV_Form1& main = LoadRunForms();
    main.setWindowTitle(caption);
    const QIcon icon(FindFileNoCase(AppPath, iconFile));
    if (!icon.availableSizes().isEmpty()) main.setWindowIcon(icon);
}

void SelectUserPrinter() {
    PrinterObject& printer = Printer();
    printer.SelectByName(UserPrinter);
    // The first PDF of the run is proposed in the folder of the last PDF of an earlier run.
    printer.SetPdfFolder(PdfDirectory);
    printer.SetPdfWrittenHook([](const QString& folder) { PdfDirectory = folder; });
}

bool ShowStartDialog(Form0& dialog) {
    DialogString.clear();
    ShowModal(dialog);
    if (DialogString == QLatin1String("OK")) return true;
    // "終了", or a dialog closed without an answer: the run ends and nothing is written.
    if (!RunEnded) UnloadRun();
    return false;
}

void Main() {
    KeepFreedMemoryForReuse();
    ReadyMemoryForFirstRead();
    cp932::BuildTables();
    InstallEnterPressesFocusedButton();
    InstallWindowsKeptOnScreen();
    InstallDropDownListsFitTheirItems();
    RunEnded = false;
    SetRunEndHook(&UnloadRun);
    InstallCommands();
    QGuiApplication::setQuitOnLastWindowClosed(false);
    InstallQtTranslations();

    // The state block with its start values: the slots, the axis and cursor values, AppPath.
    InitProgramState();
    ImageDataDirectory = AppPath;
    // A program folder named by LUMAQUILL_HOME that is not there yet is made, so that the exit can
    // keep the user's settings in it (where it cannot be made, the exit says it cannot write).
    QDir().mkpath(AppPath);

    PresetFileName = CommandLineFile(CommandLine);
    if (PresetFileName.isEmpty()) {
        SpectrumKind = kModeNone;
    } else {
        SpectrumKind = CommandLineFileKind(PresetFileName);
        ApplyStartKind(SpectrumKind);
    }

    // The font database sets itself up on a worker while the splash window is made; the print
    // tables take its screen font table.
    PrepareFonts();
    SetBusyCursor(true);
    ShowSplash();
    InitPrintTables();
    InitDefaultSettings();
    ReadTextFile(FindFileNoCase(AppPath, QStringLiteral("Textformat.rtf")), TextFormatRtf);
    InitPageStartValues();
    SetBusyCursor(false);

    const QString file = PresetFileName;
    const bool workspace = !file.isEmpty() && ExtensionHead(file) == kWorkspaceExtension;
    Form0 dialog;
    if (workspace) {
        // A workspace file has its mode: only the user is asked.
        dialog.Label1->setText(QStringLiteral("使用者の選択"));
        if (SpectrumKind == kModeAbsorption) dialog.Command2->hide();
        if (SpectrumKind == kModeFluorescence) dialog.Command1->hide();
    }
    UnloadSplash();
    if (!ShowStartDialog(dialog)) return;

    LoadRunForms();  // the kind buttons have loaded them; any other answer finds them here
    // The printers are asked for when they are first needed, once the dialog has been answered.
    CountPrinters();
    SelectUserPrinter();
    MainForm().show();
    if (file.isEmpty()) return;
    if (workspace)
        MainForm().m15_Click();
    else
        MainForm().Label2_DblClick(0);
    PresetFileName.clear();
}

int RunProgramLoop() {
    if (RunEnded || !MainFormIfLoaded()) return 0;
    g_loopRunning = true;
    const int rc = QApplication::exec();
    g_loopRunning = false;
    return rc;
}

void UnloadRun() {
    RunEnded = true;
    // Open dialogs (the start dialog among them) end their modal loops; other windows go.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible()) continue;
        if (auto* dialog = qobject_cast<QDialog*>(w))
            dialog->done(QDialog::Rejected);
        else
            w->hide();
    }
    UnloadSplash();
    UnloadMainForm();
    UnloadAuxForm();
    SetBusyCursor(false);
    if (g_loopRunning) QCoreApplication::exit(0);
}

}  // namespace lq
