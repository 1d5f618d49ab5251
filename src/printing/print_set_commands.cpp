// The print settings dialog's two file buttons: Command14 "設定の保存" saves what the dialog shows
// to a print-settings file, Command16 "設定の読込" loads one into the dialog. Both start their file
// dialog on the name and folder of the last file saved or loaded (PrintSetFile, PrintSetDir), take
// only names ending in ".prset" (any case), and change nothing but the working copy: the
// program-wide settings follow only at "OK".

#include <QFileInfo>

#include "base/files/paths.h"
#include "base/text/text_trim.h"
#include "core/message_box.h"
#include "core/path_utils.h"
#include "core/safe_save.h"
#include "core/settings_state.h"
#include "platform/forms/beep.h"
#include "platform/forms/common_dialog.h"
#include "printing/print_set_file.h"
#include "printing/print_settings_dialog.h"

namespace lq {
namespace {

const QString kPrintSetFilter = QStringLiteral("印刷（環境・色）設定|*.prset|");
constexpr int32_t kSaveFlags = CommonDialog::kLongNames | CommonDialog::kOverwritePrompt;
constexpr int32_t kOpenFlags =
    CommonDialog::kLongNames | CommonDialog::kFileMustExist | CommonDialog::kHideReadOnly;

enum class Use { Save, Load };

// Sets the dialog's starting folder and the name it offers, from PrintSetFile: its folder, when
// it names one, becomes PrintSetDir. A save offers the name with its extension replaced by
// ".prset"; a load offers the name up to its first "." with ".PRSET" (a name that begins with "."
// as it is), spelt as a file of that name in the folder is spelt, whatever its case.
void ProposeName(CommonDialog& dialog, Use use) {
    QString upper, folder, name;
    const QString extension = SplitPath(TrimBlanks(PrintSetFile), upper, folder, name);
    if (!folder.isEmpty()) PrintSetDir = folder;
    if (use == Use::Save) {
        name = name.left(name.size() - extension.size()) + QStringLiteral(".prset");
    } else if (extension.isEmpty()) {
        name += QStringLiteral(".PRSET");
    } else if (!name.startsWith(QLatin1Char('.'))) {
        name = name.left(name.indexOf(QLatin1Char('.'))) + QStringLiteral(".PRSET");
    }
    if (use == Use::Load) name = QFileInfo(FindFileNoCase(PrintSetDir, name)).fileName();
    dialog.InitDir = PrintSetDir;
    dialog.FileName = name;
}

// Whether `path` ends in ".prset" in any case; otherwise the user is told, and true comes back
// in `retry` when they want to choose again.
bool AcceptsName(const QString& path, bool& retry) {
    QString upper, folder, name;
    SplitPath(path, upper, folder, name);
    retry = false;
    if (upper == QLatin1String(".PRSET")) return true;
    Beep();
    const int16_t answer =
        ShowMessage(QStringLiteral("ﾌｧｲﾙが不正です。または,\rﾌｧｲﾙ名の拡張子が PRSET でない"),
                    kStyleRetryCancel | kStyleExclamation, QStringLiteral("ファイル名エラー"));
    retry = answer == kAnswerRetry;
    return false;
}

// Asks for the file until a name is accepted; false when the user gives up.
bool ChoosePrintSetFile(QWidget* owner, CommonDialog& dialog, Use use, QString& path) {
    for (;;) {
        ProposeName(dialog, use);
        dialog.Flags = use == Use::Save ? kSaveFlags : kOpenFlags;
        dialog.DefaultExt = use == Use::Save ? QStringLiteral("prset") : QString();
        dialog.CancelError = true;
        const int32_t shown = use == Use::Save ? dialog.ShowSave(owner) : dialog.ShowOpen(owner);
        if (shown != 0 || dialog.FileName.isEmpty()) return false;
        bool retry = false;
        if (AcceptsName(dialog.FileName, retry)) {
            path = dialog.FileName;
            return true;
        }
        if (!retry) return false;
    }
}

// The last file saved or loaded, for the next proposal.
void Remember(const QString& path) {
    QString upper, folder, name;
    SplitPath(path, upper, folder, name);
    PrintSetDir = folder;
    PrintSetFile = path;
}

}  // namespace

// Saves what the dialog shows, clamped. The file is written beside the old one first; only then
// does the old one become the first backup (".$PRSET"), so a failed write loses nothing.
void Form7_1::Command14_Click() {
    GatherPrintDialog();
    // Characters the file would write as "?" are named before the file is chosen; going back ends
    // the command.
    if (!ConfirmTextLosses(QStringLiteral("印刷設定ファイル(*.prset)"), PrintSetTexts(PrintSettingsCopy)))
        return;
    CommonDialog dialog;
    dialog.DialogTitle = QStringLiteral("印刷・環境・色設定の保存");
    dialog.Filter = kPrintSetFilter;
    QString path;
    if (!ChoosePrintSetFile(this, dialog, Use::Save, path)) return;
    const int16_t result = SafeSave(
        path, [](const QString& target) { return WritePrintSet(target, PrintSettingsCopy); },
        QString::fromLatin1(kWritePrintSetContext));
    if (result == 0) Remember(path);
}

// Loads a file over what the dialog shows, so that members the file lacks keep the shown values,
// and shows the result, also after a failed read (which changes nothing).
void Form7_1::Command16_Click() {
    CommonDialog dialog;
    dialog.DialogTitle = QStringLiteral("印刷（環境・色）設定の読み込み");
    dialog.Filter = kPrintSetFilter;
    GatherPrintDialog();
    QString path;
    if (!ChoosePrintSetFile(this, dialog, Use::Load, path)) return;
    ReadPrintSet(path, PrintSettingsCopy);
    Remember(path);
    FillPrintDialog();
}

}  // namespace lq
