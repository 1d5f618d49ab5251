#pragma once
// How every save command replaces a file: the new content is written to a new file beside the
// target first; only when that succeeded does the old file become the backup (".$" and the
// upper-cased extension, "sample.csv" -> "sample.$CSV") and the new file take its name. The
// backup before that one is kept under ".$$" while the renames run and deleted at the end. A
// failing writer leaves the target and its backup as they were; a failing rename puts back what
// the renames before it moved, and shows the file-error box.

#include <QString>
#include <cstdint>
#include <functional>

namespace lq {

// Writes a whole file at the path it is given; returns 0, or non-zero after its own error box.
using SaveWriter = std::function<int16_t(const QString& path)>;

// The two backup names of a path.
struct BackupNames {
    QString first;   // base + ".$" + extension without its dot
    QString second;  // base + ".$$" + extension without its dot
};
BackupNames BackupNamesOf(const QString& path);

// Saves `path` through `writer`. Returns the writer's result, or -1 when a rename failed (the
// file-error box then names `context`).
int16_t SafeSave(const QString& path, const SaveWriter& writer, const QString& context);

}  // namespace lq
