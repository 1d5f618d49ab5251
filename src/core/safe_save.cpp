#include "core/safe_save.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <cstdio>

#include "core/file_error.h"
#include "core/path_utils.h"
#include "platform/files.h"

namespace lq {
namespace {

QByteArray Native(const QString& path) {
    return QFile::encodeName(path);
}

// Renames `from` to `to`; 0 or the error number.
int Rename(const QString& from, const QString& to) {
    if (::rename(Native(from).constData(), Native(to).constData()) == 0) return 0;
    return ErrorNumberFromErrno(errno, to);
}

void Remove(const QString& path) {
    ::unlink(Native(path).constData());
}

// A new empty file beside `path` under a name no other file has, for the writer to fill. Returns 0
// or the error number.
int ReserveNewFile(const QString& path, QString& reserved) {
    const QFileInfo fi(path);
    const QString stem = fi.absolutePath() + QStringLiteral("/.") + fi.fileName() + QStringLiteral(".new-");
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString candidate = stem + QString::number(QRandomGenerator::global()->generate(), 36);
        const int fd = ::open(Native(candidate).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            ::close(fd);
            reserved = candidate;
            return 0;
        }
        if (errno != EEXIST) return ErrorNumberFromErrno(errno, path);
    }
    return fileerr::kFileExists;
}

// The new file takes the permissions of the file it replaces.
void KeepPermissions(const QString& from, const QString& to) {
    struct stat st {};
    if (::stat(Native(from).constData(), &st) == 0) ::chmod(Native(to).constData(), st.st_mode & 07777);
}

int16_t RenameFailed(int err, const QString& context) {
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
    QString fresh;
    if (const int err = ReserveNewFile(path, fresh)) return RenameFailed(err, context);
    const int16_t result = writer(fresh);
    if (result != 0) {
        Remove(fresh);
        return result;
    }

    if (!FileExists(path)) {
        if (const int err = Rename(fresh, path)) {
            Remove(fresh);
            return RenameFailed(err, context);
        }
        return 0;
    }

    KeepPermissions(path, fresh);
    const BackupNames backup = BackupNamesOf(path);
    // The earlier backup moves aside first, so that it can come back when a later step fails.
    const bool hadBackup = FileExists(backup.first);
    if (hadBackup) {
        if (const int err = Rename(backup.first, backup.second)) {
            Remove(fresh);
            return RenameFailed(err, context);
        }
    }
    if (const int err = Rename(path, backup.first)) {
        if (hadBackup) Rename(backup.second, backup.first);
        Remove(fresh);
        return RenameFailed(err, context);
    }
    if (const int err = Rename(fresh, path)) {
        Rename(backup.first, path);
        if (hadBackup) Rename(backup.second, backup.first);
        Remove(fresh);
        return RenameFailed(err, context);
    }
    Remove(backup.second);
    return 0;
}

}  // namespace lq
