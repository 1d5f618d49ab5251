#pragma once
// How every save command replaces a file, on the one replacement of
// base/files/file_replace.h. Before the writer runs, the old content gets its backup name (".$" and
// the upper-cased extension, "sample.csv" -> "sample.$CSV") by a hard link, or a copy where links
// fail, and the backup before that one moves to ".$$" while the save runs. The writer then puts
// the new content at the target by one rename over it, so that the target holds the old or the
// new complete content at every moment, a kill included. When the writer succeeds, the ".$$"
// backup goes; when it fails with the old content still at the target, the backups go back as
// they were; a failed step of the save's own or a failed put-back shows the file-error box. No
// step removes the only complete copy of the old or the new content.
//
// A save to a symbolic link writes into the file the link names, with the backups beside that
// file; the link stays a link.

#include <QString>
#include <cstdint>
#include <functional>

namespace lq {

// Writes a whole file at the path it is given (through WriteWholeFile, TextFileWriter or another
// FileReplacement); returns 0, or non-zero after its own error box.
using SaveWriter = std::function<int16_t(const QString& path)>;

// The two backup names of a path.
struct BackupNames {
    QString first;   // base + ".$" + extension without its dot
    QString second;  // base + ".$$" + extension without its dot
};
BackupNames BackupNamesOf(const QString& path);

// Saves `path` through `writer`. Returns the writer's result, or -1 when a step of the save's own
// failed (the file-error box then names `context`).
int16_t SafeSave(const QString& path, const SaveWriter& writer, const QString& context);

}  // namespace lq
