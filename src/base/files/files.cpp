/*
 * Shared file helpers: turning errno into the program's error numbers, reading a whole file into
 * memory the caller supplies, writing a whole file through FileReplacement, and reading and
 * writing text lines. ReadWholeFile and FileBuffer both drive ReadWholeFileInto through a room
 * callback, which it calls with the length it wants and the number of bytes to keep. Text is
 * decoded as UTF-8 only when it carries a byte-order mark; otherwise it is decoded as CP932.
 * TextFileWriter gathers CP932 bytes in memory until Commit writes them all at once.
 */
#include "base/files/files.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/files/file_replace.h"
#include "base/text/array_pages.h"
#include "base/text/cp932.h"

namespace lq {

int ErrorNumberFromErrno(int err, const QString& path, PathUse use) {
    switch (err) {
        case 0:
            return fileerr::kNone;
        case ENOENT: {
            const QFileInfo fi(path);
            // For ENOENT, a missing folder means the path is not found. For a new name in a folder
            // that exists, the name could not be made, which counts as permission denied.
            // Otherwise the file itself is missing.
            if (!fi.absoluteDir().exists()) return fileerr::kPathNotFound;
            return use == PathUse::NewName ? fileerr::kPermissionDenied : fileerr::kFileNotFound;
        }
        case ENOTDIR:
            return fileerr::kPathNotFound;
        case EACCES:
        case EPERM:
        case EROFS:
        case ETXTBSY:
            return fileerr::kPermissionDenied;
        case EISDIR:
            return fileerr::kPathFileAccess;
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return fileerr::kDiskFull;
        case EMFILE:
        case ENFILE:
            return fileerr::kTooManyFiles;
        case ENAMETOOLONG:
        case EINVAL:
            return fileerr::kBadFileName;
        case EEXIST:
            return fileerr::kFileExists;
        case EXDEV:
            return fileerr::kRenameAcrossDisks;
        case ENXIO:
        case ENODEV:
            return fileerr::kDiskNotReady;
        default:
            return fileerr::kDeviceIO;
    }
}

int ReadWholeFileInto(const QString& path, const std::function<char*(qsizetype n, qsizetype keep)>& room,
                      qsizetype& size) {
    size = 0;
    if (path.isEmpty()) return fileerr::kBadFileName;
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return ErrorNumberFromErrno(errno, path);
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        const int e = errno;
        ::close(fd);
        return ErrorNumberFromErrno(e, path);
    }
    if (S_ISDIR(st.st_mode)) {
        ::close(fd);
        return fileerr::kPathFileAccess;
    }
    // Read straight into the room, sized by the file's length and one byte more, so that the read
    // which finds the end needs no room of its own; a file that turns out longer (or reports no
    // length) makes the room grow.
    qsizetype filled = 0;
    // A 1,000-byte file gets a room of 1,001 bytes, so the read that finds the end returns 0 into
    // the spare byte and the room never grows. A file reporting length 0 starts with 64 KiB.
    qsizetype length = st.st_size > 0 ? static_cast<qsizetype>(st.st_size) + 1 : qsizetype{1} << 16;
    char* data = room(length, 0);
    for (;;) {
        if (data && filled == length) {
            // The room grows by half, and by at least 64 KiB: from 1,001 bytes to 66,537. `filled`
            // is passed as keep so that the bytes already read survive the growth.
            length += std::max<qsizetype>(length / 2, qsizetype{1} << 16);
            data = room(length, filled);
        }
        if (!data) {
            ::close(fd);
            return fileerr::kOutOfMemory;
        }
        const ssize_t n = ::read(fd, data + filled, static_cast<size_t>(length - filled));
        if (n < 0) {
            if (errno == EINTR) continue;
            const int e = errno;
            ::close(fd);
            return ErrorNumberFromErrno(e, path);
        }
        if (n == 0) break;
        filled += n;
    }
    ::close(fd);
    size = filled;
    return fileerr::kNone;
}

int ReadWholeFile(const QString& path, QByteArray& out) {
    out.clear();
    QByteArray buf;
    qsizetype size = 0;
    const auto room = [&buf](qsizetype n, qsizetype) {
        // Huge-page advice and faulting in happen only on the first call. Later calls only resize,
        // and QByteArray keeps its content on resize, so the keep count is not needed.
        const bool fresh = buf.isEmpty();
        buf.resize(n);
        if (fresh) {
            AdviseHugePages(buf.data(), static_cast<size_t>(buf.size()));
            FaultInAhead(buf.data(), static_cast<size_t>(buf.size()), FillOrder::kQuickly);
        }
        return buf.data();
    };
    if (const int err = ReadWholeFileInto(path, room, size)) return err;
    // Trims the buffer to the bytes actually read, dropping the spare byte.
    buf.resize(size);
    out = std::move(buf);
    return fileerr::kNone;
}

int WriteWholeFile(const QString& path, const QByteArray& bytes) {
    FileReplacement file(path);
    if (const int err = file.Reserve()) return err;
    if (const int err = file.Write(bytes)) return err;
    return file.Commit();
}

QStringList SplitTextLines(const QByteArray& bytes) {
    static constexpr char kMark[] = "\xEF\xBB\xBF";
    const bool marked = bytes.startsWith(kMark);
    const qsizetype begin = marked ? 3 : 0;
    // If the mark is present but what follows is not valid UTF-8, the text after the mark is
    // decoded as CP932.
    const bool utf8 = marked && QByteArrayView(bytes).sliced(begin).isValidUtf8();
    const auto decode = [&](qsizetype from, qsizetype to) {
        return utf8 ? QString::fromUtf8(bytes.constData() + from, to - from)
                    : cp932::Decode(bytes.constData() + from, to - from);
    };
    QStringList lines;
    qsizetype start = begin;
    const qsizetype n = bytes.size();
    for (qsizetype i = begin; i < n; ++i) {
        const char c = bytes[i];
        if (c != '\n' && c != '\r') continue;
        lines.append(decode(start, i));
        // CR LF is one break, and a lone CR or a lone LF is also a break, so "a\r\n\nb" gives "a",
        // "", "b".
        if (c == '\r' && i + 1 < n && bytes[i + 1] == '\n') ++i;
        start = i + 1;
    }
    // Text after the last break becomes the final line. A trailing break adds no empty line, and
    // empty input gives an empty list.
    if (start < n) lines.append(decode(start, n));
    return lines;
}

int ReadTextLines(const QString& path, QStringList& lines) {
    // The size is checked before the read, so a huge file is never loaded, and again after it,
    // since the file may have grown in between.
    if (QFileInfo(path).size() > kMaxTextFileBytes) return fileerr::kOutOfMemory;
    QByteArray bytes;
    const int err = ReadWholeFile(path, bytes);
    if (err != 0) return err;
    if (bytes.size() > kMaxTextFileBytes) return fileerr::kOutOfMemory;
    lines = SplitTextLines(bytes);
    return fileerr::kNone;
}

void TextFileWriter::WriteLine(const QString& line) {
    bytes_.append(cp932::Encode(line));
    // Every line ends in CR LF.
    bytes_.append("\r\n", 2);
}

void TextFileWriter::Write(const QString& text) {
    bytes_.append(cp932::Encode(text));
}

int TextFileWriter::Commit() {
    // Nothing reaches the disk before Commit, and the target is replaced as a whole.
    return WriteWholeFile(path_, bytes_);
}

bool FileExists(const QString& path) {
    const QFileInfo fi(path);
    // Returns false for a folder as well as for a missing path.
    return fi.exists() && fi.isFile();
}

}  // namespace lq
