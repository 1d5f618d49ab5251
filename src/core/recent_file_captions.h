#pragma once
// The recent-file list's menu captions: one rule for the menu rebuilt after a settings read and
// for the list kept by AddRecentFile.

#include <QString>

#include "core/path_utils.h"

namespace lq {

inline constexpr int kRecentFilesKept = 10;     // entries 0 .. 9 of RecentFiles
inline constexpr int kRecentCaptionWidth = 40;  // display columns of a shortened path

// The caption of recent-file menu item `item` (1 .. 10) for `path`: "&1. " .. "&9. " with an
// access key, "10. " without, then the path shortened to 40 columns.
inline QString RecentFileCaption(int item, const QString& path) {
    const QString number = QString::number(item);
    const QString prefix = item < kRecentFilesKept ? QStringLiteral("&") + number : number;
    return prefix + QStringLiteral(". ") + ShortenPath(path, kRecentCaptionWidth);
}

}  // namespace lq
