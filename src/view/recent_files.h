#pragma once
// The recent-file list: RecentFiles (core/state.h), newest first, and the main window's menu
// items RecentFile(1 .. 10) that show it. The workspace load and save commands and the batch load
// add a path after a success.

#include <QString>

namespace lq {

// Puts `path` at the top of the list. A path already listed (letter case aside) moves up and the
// newer spelling replaces the older; otherwise the entries move down, the oldest falling off
// after ten. The menu items follow, with the captions of RecentFileCaption. Without a loaded main
// window only the list changes.
void AddRecentFile(const QString& path);

}  // namespace lq
