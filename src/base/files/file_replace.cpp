#include "base/files/file_replace.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <set>
#include <vector>

#include "base/files/files.h"

namespace lq {
namespace {

// The longest file name the folders we write in take, in bytes.
constexpr qsizetype kNameMax = NAME_MAX;
// What the new file's name adds to the target's at most: "." before, ".lqnew-", a process id of up to
// 10 digits, "-" and up to 7 random letters and digits.
constexpr qsizetype kNewNameExtra = 1 + 7 + 10 + 1 + 7;
const QByteArray kNewMark = QByteArrayLiteral(".lqnew-");

FileStepHook& Hook() {
    static FileStepHook hook;
    return hook;
}

// The new files this process holds now: never stale, whatever their names say.
std::set<QByteArray>& Held() {
    static std::set<QByteArray> held;
    return held;
}

QByteArray Native(const QString& path) {
    return QFile::encodeName(path);
}

// 0 or the errno the seam chose for this step.
int Step(FileStep step, const QString& path) {
    const FileStepHook& hook = Hook();
    return hook ? hook(step, path) : 0;
}

// The folder part of a path as the system takes it ("." for a bare name).
QString FolderOf(const QString& path) {
    return QFileInfo(path).path();
}

// "." + the target's name (cut at a character boundary so that the whole new name fits) +
// ".lqnew-": what every new file of that target starts with.
QByteArray NewFilePrefix(const QString& target) {
    QByteArray name = Native(QFileInfo(target).fileName());
    const qsizetype room = kNameMax - kNewNameExtra;
    if (name.size() > room) {
        qsizetype cut = room;
        while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
        name.truncate(cut);
    }
    return QByteArrayLiteral(".") + name + kNewMark;
}

// The process id a new file's name carries after its prefix; -1 when the rest is not of the
// pattern (digits, "-", letters and digits).
long OwnerOf(const QByteArray& rest) {
    const qsizetype dash = rest.indexOf('-');
    if (dash <= 0 || dash == rest.size() - 1) return -1;
    for (qsizetype i = 0; i < rest.size(); ++i) {
        const char c = rest[i];
        const bool digit = c >= '0' && c <= '9';
        if (i < dash ? !digit : (i > dash && !digit && !(c >= 'a' && c <= 'z'))) return -1;
    }
    bool ok = false;
    const long pid = rest.left(dash).toLong(&ok);
    return ok && pid > 0 ? pid : -1;
}

bool ProcessIsGone(long pid) {
    return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

// Removes the new files of `target` that no running save holds: their process is gone, or it is
// this process and it no longer holds them.
void RemoveStaleNewFiles(const QString& target) {
    const QString folder = FolderOf(target);
    const QByteArray prefix = NewFilePrefix(target);
    DIR* dir = ::opendir(Native(folder).constData());
    if (!dir) return;
    std::vector<QByteArray> stale;
    const long self = static_cast<long>(::getpid());
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (!name.startsWith(prefix)) continue;
        const long pid = OwnerOf(name.mid(prefix.size()));
        if (pid < 0) continue;
        const QByteArray full = Native(folder) + '/' + name;
        if (pid == self ? Held().count(full) == 0 : ProcessIsGone(pid)) stale.push_back(full);
    }
    ::closedir(dir);
    for (const QByteArray& full : stale) RemoveFile(QFile::decodeName(full));
}

// The error of giving the file `from` the new name `to` (a rename, a link): "no such file" is of
// `from` when it is gone, else of the new name, which the folder does not make.
int NewNameError(int err, const QString& from, const QString& to) {
    if (err == ENOENT && !QFileInfo::exists(from)) return ErrorNumberFromErrno(err, from);
    return ErrorNumberFromErrno(err, to, PathUse::NewName);
}

mode_t NewFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

}  // namespace

const char* FileStepName(FileStep step) {
    switch (step) {
        case FileStep::Reserve:
            return "reserve";
        case FileStep::Write:
            return "write";
        case FileStep::Sync:
            return "fsync";
        case FileStep::Close:
            return "close";
        case FileStep::Rename:
            return "rename";
        case FileStep::SyncFolder:
            return "fsync folder";
        case FileStep::Link:
            return "link";
        case FileStep::Remove:
            return "remove";
    }
    return "?";
}

void SetFileStepHook(FileStepHook hook) {
    Hook() = std::move(hook);
}

QString SaveTargetOf(const QString& path) {
    QString at = path;
    for (int hop = 0; hop < 40; ++hop) {
        const QByteArray native = Native(at);
        struct stat st {};
        if (::lstat(native.constData(), &st) != 0 || !S_ISLNK(st.st_mode)) return at;
        QByteArray named(PATH_MAX, Qt::Uninitialized);
        const ssize_t n = ::readlink(native.constData(), named.data(), static_cast<size_t>(named.size()));
        if (n <= 0 || n >= named.size()) return path;
        named.truncate(n);
        const QString to = QFile::decodeName(named);
        at = to.startsWith(QLatin1Char('/')) ? to : FolderOf(at) + QLatin1Char('/') + to;
    }
    return path;  // a loop of links: the link itself
}

bool IsNewFileOf(const QString& fileName, const QString& target) {
    const QByteArray name = Native(fileName);
    const QByteArray prefix = NewFilePrefix(target);
    return name.startsWith(prefix) && OwnerOf(name.mid(prefix.size())) > 0;
}

// ---- FileReplacement ----

int FileReplacement::Reserve() {
    Abandon();
    if (path_.isEmpty()) return fileerr::kBadFileName;
    target_ = SaveTargetOf(path_);
    struct stat st {};
    if (::stat(Native(target_).constData(), &st) == 0 && S_ISDIR(st.st_mode)) return fileerr::kPathFileAccess;
    const QString folder = FolderOf(target_);
    if (::stat(Native(folder).constData(), &st) != 0) return ErrorNumberFromErrno(errno, target_);
    if (!S_ISDIR(st.st_mode)) return fileerr::kPathNotFound;

    RemoveStaleNewFiles(target_);
    if (const int e = Step(FileStep::Reserve, target_))
        return ErrorNumberFromErrno(e, target_, PathUse::NewName);
    const QByteArray stem = Native(folder) + '/' + NewFilePrefix(target_) +
                            QByteArray::number(static_cast<qlonglong>(::getpid())) + '-';
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QByteArray candidate =
            stem + QByteArray::number(QRandomGenerator::global()->bounded(36 * 36 * 36 * 36 * 36), 36);
        const int fd = ::open(candidate.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0) {
            fd_ = fd;
            written_ = startedTo_ = 0;
            newPath_ = QFile::decodeName(candidate);
            reserved_ = true;
            Held().insert(candidate);
            return fileerr::kNone;
        }
        if (errno != EEXIST) return ErrorNumberFromErrno(errno, target_, PathUse::NewName);
    }
    return fileerr::kFileExists;
}

int FileReplacement::Fail(int err) {
    Abandon();
    return err;
}

int FileReplacement::Write(const char* data, qsizetype size) {
    if (fd_ < 0) return fileerr::kBadFileName;
    if (const int e = Step(FileStep::Write, newPath_)) return Fail(ErrorNumberFromErrno(e, target_));
    while (size > 0) {
        const ssize_t n = ::write(fd_, data, static_cast<size_t>(size));
        if (n < 0) {
            if (errno == EINTR) continue;
            return Fail(ErrorNumberFromErrno(errno, target_));
        }
        data += n;
        size -= n;
        written_ += n;
    }
    // The disk starts on each whole piece written, so that it writes while the next pieces are
    // made and the fsync of step 3 waits only for the last ones. Only a start: its failures are
    // the fsync's to report.
    if (written_ - startedTo_ >= kWritebackPiece) {
        ::sync_file_range(fd_, startedTo_, written_ - startedTo_, SYNC_FILE_RANGE_WRITE);
        startedTo_ = written_;
    }
    return fileerr::kNone;
}

int FileReplacement::Written(bool whole) {
    if (fd_ < 0) return fileerr::kBadFileName;
    if (const int e = Step(FileStep::Write, newPath_)) return Fail(ErrorNumberFromErrno(e, target_));
    return whole ? fileerr::kNone : Fail(fileerr::kDeviceIO);
}

int FileReplacement::Commit() {
    if (fd_ < 0) return fileerr::kBadFileName;
    if (const int e = Step(FileStep::Sync, newPath_)) return Fail(ErrorNumberFromErrno(e, target_));
    if (::fsync(fd_) != 0 && errno != EINVAL) return Fail(ErrorNumberFromErrno(errno, target_));
    // The permissions of the file being replaced; a new file gets the usual ones.
    struct stat st {};
    const QByteArray target = Native(target_);
    ::fchmod(fd_, ::stat(target.constData(), &st) == 0 ? (st.st_mode & 07777) : NewFileMode());

    if (const int e = Step(FileStep::Close, newPath_)) return Fail(ErrorNumberFromErrno(e, target_));
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0 && errno != EINTR) return Fail(ErrorNumberFromErrno(errno, target_));

    if (const int err = RenameFile(newPath_, target_)) return Fail(err);
    Held().erase(Native(newPath_));
    reserved_ = false;
    return SyncFolder(FolderOf(target_));
}

void FileReplacement::Abandon() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!reserved_) return;
    reserved_ = false;
    RemoveFile(newPath_);
    // Left behind only when the removal failed: then it is stale, for the next save to remove.
    Held().erase(Native(newPath_));
}

// ---- The safe save's steps ----

int RenameFile(const QString& from, const QString& to) {
    if (const int e = Step(FileStep::Rename, to)) return ErrorNumberFromErrno(e, to, PathUse::NewName);
    if (::rename(Native(from).constData(), Native(to).constData()) == 0) return fileerr::kNone;
    return NewNameError(errno, from, to);
}

int RemoveFile(const QString& path) {
    if (const int e = Step(FileStep::Remove, path)) return ErrorNumberFromErrno(e, path);
    if (::unlink(Native(path).constData()) == 0 || errno == ENOENT) return fileerr::kNone;
    return ErrorNumberFromErrno(errno, path);
}

int LinkOrCopyFile(const QString& from, const QString& to) {
    // The seam's errno stands for the link's own failure: a file system without links (EPERM,
    // EXDEV, ...) still gets its copy.
    const QByteArray source = Native(from);
    int e = Step(FileStep::Link, to);
    if (e == 0) {
        if (::link(source.constData(), Native(to).constData()) == 0) return fileerr::kNone;
        e = errno;
    }
    if (e != EPERM && e != EXDEV && e != EMLINK && e != EOPNOTSUPP && e != ENOSYS)
        return NewNameError(e, from, to);

    // No link here: a copy, written as any other file.
    const int in = ::open(source.constData(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return ErrorNumberFromErrno(errno, from);
    struct stat st {};
    ::fstat(in, &st);
    FileReplacement copy(to);
    int err = copy.Reserve();
    QByteArray chunk(1 << 20, Qt::Uninitialized);
    while (err == 0) {
        const ssize_t n = ::read(in, chunk.data(), static_cast<size_t>(chunk.size()));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) err = ErrorNumberFromErrno(errno, from);
        if (n <= 0) break;
        err = copy.Write(chunk.constData(), n);
    }
    ::close(in);
    if (err == 0) err = copy.Commit();
    if (err == 0) ::chmod(Native(to).constData(), st.st_mode & 07777);
    return err;
}

int SyncFolder(const QString& folder) {
    if (const int e = Step(FileStep::SyncFolder, folder)) return ErrorNumberFromErrno(e, folder);
    const int fd = ::open(Native(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return ErrorNumberFromErrno(errno, folder);
    int err = fileerr::kNone;
    if (::fsync(fd) != 0 && errno != EINVAL) err = ErrorNumberFromErrno(errno, folder);
    ::close(fd);
    return err;
}

}  // namespace lq
