// The main window's two workspace commands: loading a workspace file (m15, also reached from the
// command line, the recent-file list and file drops through PresetFileName) and saving the whole
// workspace (m16) through the safe-save scheme. After either, the caption shows the file's path,
// from which the next save takes its proposed name.

#include <QLabel>
#include <algorithm>

#include "core/message_box.h"
#include "core/path_utils.h"
#include "core/safe_save.h"
#include "core/settings_state.h"
#include "core/state.h"
#include "loadsave/load_dispatch.h"
#include "loadsave/workspace_file.h"
#include "view/main_window.h"
#include "view/recent_files.h"

namespace lq {
namespace {

const QString kWorkspaceFilter = QStringLiteral("LQF(*.lqf)|*.lqf*|すべてのファイル|*.*|");
const QString kCaptionPrefix = QStringLiteral("DA/VA/VA   ");
const QString kWorkspaceExtension = QStringLiteral(".LQF");
constexpr int32_t kSaveDialogFlags = 0x200002;  // long names, ask before replacing a file

bool IsWorkspaceExtension(const QString& upperExtension) {
    return upperExtension.left(4) == kWorkspaceExtension;
}

QString Pattern() {
    return FileType1 == 1 ? QStringLiteral("*.lqf*") : QStringLiteral("*.*");
}

// Loading or saving leaves baseline mode.
void LeaveBaselineMode(UV_Form1& form) {
    CurrentCursorColor = CursorColor1;
    form.Label15->setText(QString());
}

// The save dialog's proposal, from the path the caption shows after a workspace load or save or a
// batch load.
QString ProposedWorkspaceName(const QString& caption) {
    if (!caption.startsWith(kCaptionPrefix)) return Pattern();
    const QString path = caption.mid(kCaptionPrefix.size()).trimmed();
    if (path.isEmpty()) return Pattern();
    SplitPath(path);
    if (IsWorkspaceExtension(PathExtension)) {
        FileType1 = 1;
        return PathFileName;
    }
    return PathFileName.left(PathFileName.size() - PathExtension.size()) + QStringLiteral(".lqf");
}

}  // namespace

void UV_Form1::m15_Click() {
    LeaveBaselineMode(*this);
    const int last = std::min<int32_t>(MaxEditingSpectrum, kSlotCount - 1);
    for (int i = 0; i <= last; ++i) {
        if (SpectrumSlots[i].Loaded != 1) continue;
        const int16_t answer = ShowMessage(QStringLiteral("現在のデータがすべて上書きされますが、良いですか"),
                                           kStyleOkCancel | kStyleQuestion | kStyleDefaultButton2,
                                           QStringLiteral("ｽﾍﾟｸﾄﾙの一括読み込み"));
        if (answer != kAnswerOk) return;
        break;
    }
    CMDialog1.DialogTitle = QStringLiteral("データの読み込み");
    CMDialog1.Filter = kWorkspaceFilter;

    // Each pass takes the preset path or shows the open dialog; a refused name or a failed read
    // brings the dialog back, and cancelling it ends the command.
    for (;;) {
        QString path;
        if (!PresetFileName.isEmpty()) {
            path = PresetFileName;
            FileType1 = 1;
        } else {
            CMDialog1.CancelError = true;
            CMDialog1.InitDir = InitDirectory;
            CMDialog1.FileName = Pattern();
            CMDialog1.FilterIndex = FileType1;
            CMDialog1.Flags = kOpenDialogFlags;
            CMDialog1.DefaultExt.clear();
            if (CMDialog1.ShowOpen(this) != 0) return;
            path = CMDialog1.FileName;
            FileType1 = CMDialog1.FilterIndex;
        }
        SplitPath(path);
        if (!IsWorkspaceExtension(PathExtension)) {
            PresetFileName.clear();
            continue;
        }
        // The status line is cleared before the read, as for every load: a refusal of an earlier
        // file does not stand beside the workspace read now.
        Label5->setText(QString());
        if (ReadDataLQF(path) != 0) {
            PresetFileName.clear();
            continue;
        }
        InitDirectory = PathFolder;
        AddRecentFile(path);
        setWindowTitle(kCaptionPrefix + path);
        RepaintPlot();
        return;
    }
}

void UV_Form1::m16_Click() {
    LeaveBaselineMode(*this);
    // Characters the file would write as "?" are named before anything else, then what the file
    // keeps otherwise (long texts shortened, derivatives not kept); going back ends the command.
    const QString file = QStringLiteral("全データファイル(*.LQF)");
    if (!ConfirmTextLosses(file, WorkspaceTexts())) return;
    if (!ConfirmSaveNotes(file, WorkspaceNotes())) return;
    const QString proposal = ProposedWorkspaceName(windowTitle());
    CMDialog1.Filter = kWorkspaceFilter;
    CMDialog1.DialogTitle = QStringLiteral("全データの保存");
    CMDialog1.InitDir = InitDirectory;

    // A refused extension or a failed write brings the save dialog back; cancelling it ends the
    // command.
    for (;;) {
        CMDialog1.FileName = proposal;
        CMDialog1.FilterIndex = FileType1;
        CMDialog1.Flags = kSaveDialogFlags;
        CMDialog1.CancelError = true;
        CMDialog1.DefaultExt = QStringLiteral("lqf");
        if (CMDialog1.ShowSave(this) != 0) return;
        const QString path = CMDialog1.FileName;
        FileType1 = CMDialog1.FilterIndex;
        SplitPath(path);
        if (!IsWorkspaceExtension(PathExtension)) continue;
        if (SafeSave(path, &WriteDataLQF, QStringLiteral("at Write Data LQF")) != 0) continue;
        InitDirectory = PathFolder;
        AddRecentFile(path);
        setWindowTitle(kCaptionPrefix + path);
        return;
    }
}

}  // namespace lq
