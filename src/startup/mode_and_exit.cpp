// The main window's mode command and its exit command, which the window's close box runs too.

#include "base/files/paths.h"
#include "core/message_box.h"
#include "core/settings_file.h"
#include "core/state.h"
#include "startup/run_settings.h"
#include "startup/start_dialog.h"
#include "startup/startup.h"
#include "view/display_rows.h"
#include "view/main_window.h"

namespace lq {

void UV_Form1::m81_Click() {
    if (ShowMessage(QStringLiteral("スペクトルモードを変更（蛍光←→吸収）しますか"), kStyleYesNo,
                    QStringLiteral("スペクトルモード変更（蛍光←→吸収）")) != kAnswerYes)
        return;
    hide();
    Form0 dialog;
    if (!ShowStartDialog(dialog)) return;  // the run has ended; nothing is written

    // The second display row belongs to the mode (transmittance or log intensity): the loaded
    // spectra are shown as the new mode shows them.
    for (int i = 0; i < kSlotCount; ++i)
        if (SpectrumSlots[i].Loaded != 0) ComputeDisplayData(static_cast<int16_t>(i));
    show();
    RepaintPlot();
}

void UV_Form1::m71_Click() {
    if (ShowMessage(QStringLiteral("データの保存を確認してください。終了しますか？"), kStyleOkCancel,
                    QStringLiteral("アップリケーションの終了")) != kAnswerOk) {
        ExitCancelled = 1;
        return;
    }
    if (!SettingsFileName.isEmpty()) {
        // Characters the file would write as "?" are named first; going back keeps the program
        // running with nothing written.
        if (!ConfirmTextLosses(QStringLiteral("設定ファイル「%1」").arg(SettingsFileName),
                               SettingsFileTexts())) {
            ExitCancelled = 1;
            return;
        }
        // A failed write has been reported by the writer; the exit goes on.
        WriteRunSettings(FindFileNoCase(AppPath, SettingsFileName));
    }
    // The temporary files of this run, and only those.
    RemovePrivateTempFolder();
    ExitCancelled = 0;
    UnloadRun();
}

}  // namespace lq
