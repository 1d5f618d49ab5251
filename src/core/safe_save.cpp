#include "core/safe_save.h"

#include <sys/stat.h>

#include <QFile>
#include <QFileInfo>

#include "base/files/file_replace.h"
#include "base/files/files.h"
#include "core/file_error.h"
#include "core/path_utils.h"

namespace lq {
namespace {

// What stands at a name: nothing, a folder, or a file (any other entry counts as a file).
enum class Entry { None, Folder, File };

struct Found {
    Entry kind = Entry::None;
    dev_t device = 0;
    ino_t inode = 0;
    bool operator==(const Found& o) const { return kind == o.kind && device == o.device && inode == o.inode; }
};

Found Look(const QString& path) {
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0) return {};
    return {S_ISDIR(st.st_mode) ? Entry::Folder : Entry::File, st.st_dev, st.st_ino};
}

int16_t Failed(int err, const QString& context) {
    ShowFileError(err, context);
    return -1;
}

}  // namespace

BackupNames BackupNamesOf(const QString& path) {
    QString extension, folder, name;
    SplitPath(path, extension, folder, name);
    const QString base = path.left(path.size() - extension.size());
    const QString bare = extension.mid(1);
    return {base + QStringLiteral(".$") + bare, base + QStringLiteral(".$$") + bare};
}

int16_t SafeSave(const QString& path, const SaveWriter& writer, const QString& context) {
    const QString target = SaveTargetOf(path);
    const Found old = Look(target);
    // A new file: nothing to keep.
    if (old.kind == Entry::None) return writer(path);
    if (old.kind == Entry::Folder) return Failed(fileerr::kPathFileAccess, context);

    const QString folder = QFileInfo(target).path();
    const BackupNames backup = BackupNamesOf(target);
    const Entry first = Look(backup.first).kind;
    if (first == Entry::Folder) return Failed(fileerr::kPathFileAccess, context);

    // The earlier backup moves aside, so that it can come back when the save fails.
    if (first == Entry::File) {
        RemoveFile(backup.second);
        if (const int err = RenameFile(backup.first, backup.second)) return Failed(err, context);
    }
    // Puts the earlier backup back at its name (over the link or copy made below), or removes
    // that link or copy when there was none. Only ever called while the target still holds the
    // old content, so that nothing removed here is its only copy.
    const auto putBack = [&]() -> int {
        return Look(backup.second).kind == Entry::File ? RenameFile(backup.second, backup.first)
                                                       : RemoveFile(backup.first);
    };
    // The old content gets its backup name before the new content can take the target's.
    int err = LinkOrCopyFile(target, backup.first);
    if (err == 0) err = SyncFolder(folder);
    if (err != 0) {
        if (const int back = putBack()) ShowFileError(back, context);
        return Failed(err, context);
    }

    const int16_t result = writer(path);
    if (result == 0) {
        // The new content is at the target and the old one in the first backup: the one before
        // goes.
        RemoveFile(backup.second);
        SyncFolder(folder);
        return 0;
    }
    // The writer failed. With the old content still at the target, the backups go back as they
    // were. Otherwise the new content reached the target (only the folder sync after the rename
    // failed): the old content stays in the first backup, the earlier one beside it.
    if (Look(target) == old) {
        if (const int back = putBack()) ShowFileError(back, context);
        SyncFolder(folder);
    }
    return result;
}

}  // namespace lq
