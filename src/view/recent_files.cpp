#include "view/recent_files.h"

#include <QAction>

#include "core/recent_file_captions.h"
#include "core/state.h"
#include "view/main_window.h"

namespace lq {

void AddRecentFile(const QString& path) {
    UV_Form1* w = MainFormIfLoaded();
    // The number of menu items, the separator counted; without a window, what the list holds.
    int n = 1;
    if (w) {
        w->RecentFile[0]->setVisible(true);
        n = static_cast<int>(w->RecentFile.size());
    } else {
        while (n - 1 < kRecentFilesKept && !RecentFiles[n - 1].isEmpty()) ++n;
    }

    // Entry k moves to k + 1, and menu item k + 2 shows it.
    const auto moveDown = [w](int k) {
        RecentFiles[k + 1] = RecentFiles[k];
        if (w && k + 2 < static_cast<int>(w->RecentFile.size()))
            w->RecentFile[k + 2]->setText(RecentFileCaption(k + 2, RecentFiles[k + 1]));
    };

    int found = -1;
    const QString wanted = path.toUpper();
    for (int j = 0; j <= n - 2 && !path.isEmpty(); ++j) {
        if (RecentFiles[j].toUpper() == wanted) {
            found = j;
            break;
        }
    }
    if (found >= 0) {
        for (int k = found - 1; k >= 0; --k) moveDown(k);
    } else {
        int items = n;
        if (n < kRecentFilesKept + 1) {
            if (w) w->LoadRecentFileItem(static_cast<int16_t>(n));
            items = n + 1;
        }
        for (int k = items - 3; k >= 0; --k) moveDown(k);
    }

    RecentFiles[0] = path;
    if (w) w->RecentFile[1]->setText(RecentFileCaption(1, path));
}

}  // namespace lq
