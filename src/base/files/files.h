#pragma once
// Files as the program uses them: binary files read whole into a byte buffer, text files as lines
// in code page 932 with CR LF line ends, and system errors as the error numbers the file-error
// reporter knows. A file the program replaces goes through the one replacement of
// base/files/file_replace.h (a new file beside it, renamed over it), so a failed write never leaves a
// truncated file behind.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

namespace lq {

// Error numbers of file operations, as the file-error reporter knows them.
namespace fileerr {
inline constexpr int kNone = 0;
inline constexpr int kOutOfMemory = 7;
inline constexpr int kBadFileName = 52;
inline constexpr int kFileNotFound = 53;
inline constexpr int kDeviceIO = 57;
inline constexpr int kFileExists = 58;
inline constexpr int kDiskFull = 61;
inline constexpr int kInputPastEnd = 62;
inline constexpr int kTooManyFiles = 67;
inline constexpr int kPermissionDenied = 70;
inline constexpr int kDiskNotReady = 71;
inline constexpr int kRenameAcrossDisks = 74;
inline constexpr int kPathFileAccess = 75;
inline constexpr int kPathNotFound = 76;
}  // namespace fileerr

// What a file operation did with the path an errno came from: used a name that should be there
// (open, read, remove), or made a new name in a folder (a new file, a link, a rename's target).
enum class PathUse { Existing, NewName };

// Maps a C errno value met while working on `path` to the error number. "No such file" is "path
// not found" when the folder is not there; in a folder that is there it is "file not found" for a
// name that should be there, and "permission denied" for a new name, which such a folder does not
// make (as /proc does not): the file cannot be written there.
int ErrorNumberFromErrno(int err, const QString& path, PathUse use = PathUse::Existing);

// Reads the whole file into `out`. Returns 0 or an error number (out is left empty then).
int ReadWholeFile(const QString& path, QByteArray& out);

// Reads the whole file into room that `room(n, keep)` gives: at least n bytes, of which the first
// `keep` (those read so far) are kept; nullptr when it has none (kOutOfMemory). `size` receives
// the length read. Returns 0 or an error number. The one read loop of ReadWholeFile and of buffers
// of their own (base/files/file_buffer.h).
int ReadWholeFileInto(const QString& path, const std::function<char*(qsizetype n, qsizetype keep)>& room,
                      qsizetype& size);

// Writes `bytes` to `path` through a new file renamed over the old one (FileReplacement: a symbolic
// link keeps naming the file it names, which gets the new content). Returns 0 or an error number;
// a failure before the rename leaves the old file untouched, a failed folder sync after it leaves
// the new content in place.
int WriteWholeFile(const QString& path, const QByteArray& bytes);

// Splits text bytes into lines: CR LF, LF and a lone CR each end a line. A final line without a
// line end counts; an empty file has no lines. A UTF-8 byte-order mark at the start is no part of
// the first line; when the bytes after it are UTF-8 they are read as UTF-8, else as code page 932
// like every text without the mark.
QStringList SplitTextLines(const QByteArray& bytes);

// The largest text file read as lines. The program's line files (settings, print settings) are
// a few dozen kilobytes even with every text at its longest; a larger file is none of them, and
// its lines are not made.
inline constexpr qsizetype kMaxTextFileBytes = qsizetype{2} << 20;

// Reads a text file as lines (SplitTextLines). Returns 0 or an error number: kOutOfMemory for a
// file larger than kMaxTextFileBytes. On an error `lines` is left as it was.
int ReadTextLines(const QString& path, QStringList& lines);

// Collects lines in code page 932, each ended by CR LF, and writes them as one file on Commit.
class TextFileWriter {
public:
    explicit TextFileWriter(QString path) : path_(std::move(path)) {}
    void WriteLine(const QString& line);
    // Writes text without a line end.
    void Write(const QString& text);
    // Writes the file (new file, then renamed over the old one). Returns 0 or an error number.
    int Commit();
    const QByteArray& Bytes() const { return bytes_; }

private:
    QString path_;
    QByteArray bytes_;
};

bool FileExists(const QString& path);

}  // namespace lq
