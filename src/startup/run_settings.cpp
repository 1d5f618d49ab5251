/*
 * Reads and writes the run's settings file and keeps the main window in step with it.
 * ReadRunSettings hands the file to ReadSettingsFile. Only when lines were applied does it rebuild
 * the recent-file menu and convert the axis titles to markup. WriteRunSettings stores the main
 * window's state in WindowSize before WriteSettings writes the file.
 */
#include "startup/run_settings.h"

#include <QAction>

#include "core/recent_file_captions.h"
#include "core/settings_file.h"
#include "core/settings_state.h"
#include "core/state.h"
#include "markup/markup_conversions.h"
#include "view/main_window.h"

namespace lq {
namespace {

void RebuildRecentFileMenu() {
    UV_Form1* w = MainFormIfLoaded();
    if (!w) return;
    // Counting stops at the first empty entry, so with RecentFiles "a", "", "c" only one item is
    // shown.
    int taken = 0;
    while (taken < kRecentFilesKept && !RecentFiles[taken].isEmpty()) ++taken;
    while (w->RecentFile.size() > 1) w->UnloadRecentFileItem();
    for (int j = 0; j < taken; ++j) {
        w->RecentFile[0]->setVisible(true);
        // Item indices start at 1 because index 0 is the kept item, and each caption's number
        // matches its index.
        QAction* item = w->LoadRecentFileItem(static_cast<int16_t>(j + 1));
        item->setText(RecentFileCaption(j + 1, RecentFiles[j]));
    }
}

void ConvertTitles() {
    QString* titles[] = {
        &XLabelL,         &XLabelN,         &XLabelM,          &XLabelLW,        &XLabelNW,
        &XLabelMW,        &YLabelA,         &YLabelA1,         &YLabelT,         &YLabelT1,
        &YLabelF,         &YLabelF1,        &YLabelLF,         &YLabelLF1,       &UserStdXLabelL,
        &UserStdXLabelN,  &UserStdXLabelM,  &UserStdXLabelLW,  &UserStdXLabelNW, &UserStdXLabelMW,
        &UserStdYLabelA,  &UserStdYLabelA1, &UserStdYLabelT,   &UserStdYLabelT1, &UserStdYLabelF,
        &UserStdYLabelF1, &UserStdYLabelLF, &UserStdYLabelLF1,
    };
    for (QString* t : titles) *t = BracketToMarkup(*t);
    UseLongAxisTitles();
}

}  // namespace

int32_t ReadRunSettings(const QString& path) {
    const SettingsReadOutcome read = ReadSettingsFile(path);
    if (read.linesApplied) {
        RebuildRecentFileMenu();
        ConvertTitles();
    }
    return read.result;
}

int16_t WindowStateCode(const QWidget& window) {
    // The minimised state is tested first, so a window both minimised and maximised gives 1.
    if (window.isMinimized()) return 1;
    if (window.isMaximized()) return 2;
    return 0;
}

int32_t WriteRunSettings(const QString& path) {
    // With no main window loaded, WindowSize keeps the value it already has.
    if (const UV_Form1* w = MainFormIfLoaded()) WindowSize = WindowStateCode(*w);
    return WriteSettings(path);
}

}  // namespace lq
