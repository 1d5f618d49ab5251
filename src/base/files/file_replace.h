#pragma once
// The one way the program replaces a file, which every save road builds on (WriteWholeFile, the
// safe save with its backups, the PDF printer's jobs):
//
//   1. reserve a new file beside the target, under the hidden name
//      "." + target's name + ".lqnew-" + process id + "-" + random letters; stale new files of the
//      same target that a crashed save left (their process is gone) are removed first;
//   2. write the content into it (a large content: the disk starts on each 8 MB as it is written);
//   3. fsync it;  4. close it;
//   5. rename it over the target, so that the target holds either the old or the new complete
//      content at every moment;  6. fsync the folder, so that the rename survives a power cut.
//
// A failure before step 5 removes the new file and leaves the target as it was. A save to a
// symbolic link writes into the file the link names (followed to its end), as editors do: the link
// stays a link. The new file takes the permissions of the file it replaces.
//
// Every step that changes something on disk (the steps above, and the renames, links and removals
// that the safe save makes) goes through one test seam: a hook that may fail a step with an
// errno. Making every step from the n-th on fail freezes the disk as a kill before that step
// leaves it.

#include <QByteArray>
#include <QString>
#include <functional>

namespace lq {

// The steps the seam sees.
enum class FileStep {
    Reserve,     // create the new file beside the target
    Write,       // write its content
    Sync,        // fsync the new file
    Close,       // close it
    Rename,      // rename a file over another (the new file over the target; a backup)
    SyncFolder,  // fsync a folder after renames
    Link,        // hard-link a file to a second name (a backup), or copy it where links fail
    Remove,      // remove a file (a stale new file, a backup)
};
const char* FileStepName(FileStep step);

// The test seam: called before each step with the path the step makes or changes (for a rename,
// the name it renames to; for a link, the new name). 0 lets the step run; an errno value fails it
// without doing it. An empty hook (the default) lets every step run.
using FileStepHook = std::function<int(FileStep step, const QString& path)>;
void SetFileStepHook(FileStepHook hook);

// The file a save to `path` writes into: `path`, or for a symbolic link the file it names,
// followed through every link (a relative link counts from the link's folder). A dangling link
// gives the path it names; a loop gives `path`.
QString SaveTargetOf(const QString& path);

// Whether `fileName` (a name in the target's folder) is a new file of a replacement of `target`.
bool IsNewFileOf(const QString& fileName, const QString& target);

// One replacement of a file by new content. Reserve, then Write (or let another writer fill
// NewPath() and call Written), then Commit. Dropped without Commit, it removes its new file.
class FileReplacement {
public:
    explicit FileReplacement(QString path) : path_(std::move(path)) {}
    ~FileReplacement() { Abandon(); }
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // Step 1. 0 or an error number (files.h); a folder at the target's name is refused.
    int Reserve();
    // The file being replaced (the link's file for a link) and the new file; set by Reserve.
    const QString& Target() const { return target_; }
    const QString& NewPath() const { return newPath_; }

    // Step 2: appends bytes to the new file. 0 or an error number (the new file is removed then).
    int Write(const char* data, qsizetype size);
    int Write(const QByteArray& bytes) { return Write(bytes.constData(), bytes.size()); }
    // Step 2 for content another writer put into NewPath() (a print engine): `whole` says whether
    // that writer finished it. 0, or an error number when it did not (the new file is removed).
    int Written(bool whole);

    // Steps 3 to 6. 0 or an error number. A failure before the rename removes the new file and
    // leaves the target as it was; a failed folder sync comes after the rename, with the new
    // content already at the target.
    int Commit();
    // Removes the new file (nothing when there is none or it was committed).
    void Abandon();

private:
    int Fail(int err);

    // The bytes after which Write asks the disk to start on what it has written.
    static constexpr qsizetype kWritebackPiece = qsizetype{8} << 20;

    QString path_;
    QString target_;
    QString newPath_;
    int fd_ = -1;
    bool reserved_ = false;
    qsizetype written_ = 0;    // bytes written into the new file
    qsizetype startedTo_ = 0;  // the disk was asked to start on the bytes before this
};

// The steps of the safe save, each through the seam. Each returns 0 or an error number.
// Renames `from` over `to`.
int RenameFile(const QString& from, const QString& to);
// Removes a file; a missing file is no failure.
int RemoveFile(const QString& path);
// Gives the file `from` the second name `to` (which must not exist): a hard link, or where the
// file system has none, a copy made through a FileReplacement.
int LinkOrCopyFile(const QString& from, const QString& to);
// fsyncs a folder.
int SyncFolder(const QString& folder);

}  // namespace lq
