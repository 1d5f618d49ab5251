// The one replacement of a file (base/files/file_replace.h): the new file's hidden name and the
// removal of the stale ones a crashed save left, symbolic links followed to the file they name
// (the default-printer file included), permissions kept, and a fault at each step through the
// seam: the target holds the old or the new content, and no new file is left behind.

#include "base/files/file_replace.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <functional>

#include "base/files/files.h"
#include "platform/printer/printer.h"
#include "test_support.h"

using namespace lq;
using lqtest::EveryEntry;
using lqtest::FileBytes;
using lqtest::PutFile;

namespace {

void Link(const QString& to, const QString& at) {
    ASSERT_EQ(::symlink(QFile::encodeName(to).constData(), QFile::encodeName(at).constData()), 0);
}

class FileReplace : public ::testing::Test {
protected:
    void TearDown() override { SetFileStepHook({}); }
    QString Path(const QString& name) const { return dir.filePath(name); }
    QTemporaryDir dir;
};

}  // namespace

TEST_F(FileReplace, WritesANewFileAndReplacesAnOldOne) {
    const QString path = Path(QStringLiteral("a.txt"));
    EXPECT_EQ(WriteWholeFile(path, "one"), 0);
    EXPECT_EQ(FileBytes(path), "one");
    EXPECT_EQ(WriteWholeFile(path, "two"), 0);
    EXPECT_EQ(FileBytes(path), "two");
    EXPECT_EQ(EveryEntry(dir.path()), QStringList{QStringLiteral("a.txt")});
    // The permissions of the file replaced stay.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(WriteWholeFile(path, "three"), 0);
    EXPECT_EQ(QFile::permissions(path) & 0x7077, QFile::ReadOwner | QFile::WriteOwner);

    EXPECT_EQ(WriteWholeFile(QString(), "x"), fileerr::kBadFileName);
    EXPECT_EQ(WriteWholeFile(dir.path(), "x"), fileerr::kPathFileAccess);
    EXPECT_EQ(WriteWholeFile(Path(QStringLiteral("no/such/b.txt")), "x"), fileerr::kPathNotFound);
}

// A content of many megabytes written in pieces of many sizes, across the points where the disk
// is asked to start on what is written, is the file's content, over an old file longer than it.
TEST_F(FileReplace, ALargeContentWrittenInPieces) {
    const QString target = Path(QStringLiteral("large.bin"));
    PutFile(target, QByteArray(30 << 20, 'o'));
    const qsizetype mb = qsizetype{1} << 20;
    const qsizetype pieces[] = {3 * mb - 1, 5 * mb + 1, 8 * mb, 1, 8 * mb - 1, 0, 7 * mb + 3, 2};
    QByteArray whole;
    uint32_t seed = 12345;
    for (const qsizetype n : pieces) {
        QByteArray piece(n, Qt::Uninitialized);
        for (char& c : piece) c = static_cast<char>((seed = seed * 1103515245u + 12345u) >> 24);
        whole += piece;
    }
    FileReplacement file(target);
    ASSERT_EQ(file.Reserve(), 0);
    qsizetype at = 0;
    for (const qsizetype n : pieces) {
        ASSERT_EQ(file.Write(whole.constData() + at, n), 0);
        at += n;
    }
    ASSERT_EQ(file.Commit(), 0);
    EXPECT_TRUE(FileBytes(target) == whole);
    EXPECT_EQ(EveryEntry(dir.path()), QStringList{QStringLiteral("large.bin")});
}

// The new file is hidden beside its target and carries the target's name, this process's id and
// random letters; a name near the longest a folder takes is cut to make room.
TEST_F(FileReplace, TheNewFileHasOneRecognisableHiddenName) {
    const QString longName = QString(120, QChar(0x00E9)) + QStringLiteral(".txt");  // 244 bytes in UTF-8
    for (const QString& name : {QStringLiteral("a.txt"), longName}) {
        SCOPED_TRACE(name.size());
        const QString target = Path(name);
        FileReplacement r(target);
        ASSERT_EQ(r.Reserve(), 0);
        const QFileInfo fresh(r.NewPath());
        EXPECT_EQ(fresh.path(), dir.path());
        EXPECT_TRUE(fresh.fileName().startsWith(QLatin1Char('.')));
        EXPECT_TRUE(IsNewFileOf(fresh.fileName(), target));
        EXPECT_TRUE(fresh.fileName().contains(QStringLiteral(".lqnew-%1-").arg(::getpid())));
        EXPECT_FALSE(IsNewFileOf(fresh.fileName(), Path(QStringLiteral("b.txt"))));
        ASSERT_EQ(r.Write("content"), 0);
        ASSERT_EQ(r.Commit(), 0);
        EXPECT_EQ(FileBytes(target), "content");
        EXPECT_FALSE(QFile::exists(fresh.filePath()));
    }
    EXPECT_FALSE(IsNewFileOf(QStringLiteral(".a.txt.lqnew-x-abc"), Path(QStringLiteral("a.txt"))));
    EXPECT_FALSE(IsNewFileOf(QStringLiteral("a.txt.lqnew-12-abc"), Path(QStringLiteral("a.txt"))));
}

// The new files a crashed save left (its process is gone, or it is this process and no save holds
// them) go at the next save of the same target; those of a running process, of other targets and
// the user's own files stay. A replacement dropped unfinished removes its new file.
TEST_F(FileReplace, StaleNewFilesOfTheSameTargetGoAtItsNextSave) {
    const QString target = Path(QStringLiteral("w.lqf"));
    PutFile(target, "old");
    const QString gone = QStringLiteral(".w.lqf.lqnew-2147483646-abc12");  // no such process
    const QString mine = QStringLiteral(".w.lqf.lqnew-%1-zz9").arg(::getpid());
    const QString running = QStringLiteral(".w.lqf.lqnew-1-abc");  // process 1 always runs
    const QString other = QStringLiteral(".v.lqf.lqnew-2147483646-abc");
    const QString users = QStringLiteral(".w.lqf.lqnew-notes");
    for (const QString& name : {gone, mine, running, other, users}) PutFile(Path(name), "left over");
    {
        FileReplacement held(target);
        ASSERT_EQ(held.Reserve(), 0);
        // A second save of the same target while the first holds its new file leaves it alone.
        EXPECT_EQ(WriteWholeFile(target, "new"), 0);
        EXPECT_TRUE(QFile::exists(held.NewPath()));
    }
    EXPECT_EQ(FileBytes(target), "new");
    QStringList want{QStringLiteral("w.lqf"), running, other, users};
    want.sort();
    EXPECT_EQ(EveryEntry(dir.path()), want);
}

// A symbolic link at the target's name names the file written: the link stays, also through a
// chain of links, a relative link and a link whose file is not there yet.
TEST_F(FileReplace, SymbolicLinksNameTheFileWritten) {
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("real")));
    const QString real = Path(QStringLiteral("real/data.txt"));
    PutFile(real, "old");
    Link(QStringLiteral("real/data.txt"), Path(QStringLiteral("relative.txt")));
    Link(Path(QStringLiteral("relative.txt")), Path(QStringLiteral("chain.txt")));
    Link(Path(QStringLiteral("real/later.txt")), Path(QStringLiteral("dangling.txt")));
    Link(Path(QStringLiteral("loop.txt")), Path(QStringLiteral("loop.txt")));
    EXPECT_EQ(SaveTargetOf(Path(QStringLiteral("chain.txt"))), Path(QStringLiteral("real/data.txt")));
    EXPECT_EQ(SaveTargetOf(real), real);
    EXPECT_EQ(SaveTargetOf(Path(QStringLiteral("loop.txt"))), Path(QStringLiteral("loop.txt")));

    EXPECT_EQ(WriteWholeFile(Path(QStringLiteral("chain.txt")), "new"), 0);
    EXPECT_EQ(FileBytes(real), "new");
    EXPECT_EQ(WriteWholeFile(Path(QStringLiteral("dangling.txt")), "later"), 0);
    EXPECT_EQ(FileBytes(Path(QStringLiteral("real/later.txt"))), "later");
    for (const char* name : {"relative.txt", "chain.txt", "dangling.txt"})
        EXPECT_TRUE(QFileInfo(Path(QString::fromLatin1(name))).isSymLink()) << name;
    QStringList want{QStringLiteral("data.txt"), QStringLiteral("later.txt")};
    EXPECT_EQ(EveryEntry(Path(QStringLiteral("real"))), want);
}

// The default-printer file is written as every file: a link at ~/.cups/lpoptions stays a link.
TEST_F(FileReplace, TheDefaultPrinterFileThroughALinkStaysALink) {
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("dotfiles")));
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("cups")));
    const QString real = Path(QStringLiteral("dotfiles/lpoptions"));
    PutFile(real, "Default old\nDest other duplex=none\n");
    const QString options = Path(QStringLiteral("cups/lpoptions"));
    Link(real, options);
    ASSERT_EQ(WriteDefaultQueue(options, QStringLiteral("office")), 0);
    EXPECT_TRUE(QFileInfo(options).isSymLink());
    EXPECT_EQ(FileBytes(real), "Default office\nDest other duplex=none\n");
    EXPECT_EQ(EveryEntry(Path(QStringLiteral("cups"))), QStringList{QStringLiteral("lpoptions")});
}

// A fault at each step of a replacement: before the rename the old file stays and the new one
// goes; a failed folder sync comes after the rename, with the new content in place. Every step
// returns the error number of the errno it met.
TEST_F(FileReplace, AFaultAtEachStep) {
    const QString target = Path(QStringLiteral("f.txt"));
    const struct {
        FileStep step;
        int err;
        int result;
        const char* after;
    } cases[] = {
        {FileStep::Reserve, EACCES, fileerr::kPermissionDenied, "old"},
        {FileStep::Write, ENOSPC, fileerr::kDiskFull, "old"},
        {FileStep::Sync, EIO, fileerr::kDeviceIO, "old"},
        {FileStep::Close, EDQUOT, fileerr::kDiskFull, "old"},
        {FileStep::Rename, EROFS, fileerr::kPermissionDenied, "old"},
        {FileStep::SyncFolder, EIO, fileerr::kDeviceIO, "new"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(FileStepName(c.step));
        PutFile(target, "old");
        SetFileStepHook([&c](FileStep step, const QString&) { return step == c.step ? c.err : 0; });
        EXPECT_EQ(WriteWholeFile(target, "new"), c.result);
        SetFileStepHook({});
        EXPECT_EQ(FileBytes(target), c.after);
        EXPECT_EQ(EveryEntry(dir.path()), QStringList{QStringLiteral("f.txt")});
    }
    // The steps in their order, each once.
    std::vector<FileStep> seen;
    SetFileStepHook([&seen](FileStep step, const QString&) {
        seen.push_back(step);
        return 0;
    });
    EXPECT_EQ(WriteWholeFile(target, "new"), 0);
    const std::vector<FileStep> want = {FileStep::Reserve, FileStep::Write,  FileStep::Sync,
                                        FileStep::Close,   FileStep::Rename, FileStep::SyncFolder};
    EXPECT_EQ(seen, want);
}

// A folder that is there but makes no new name in it (/proc answers "no such file", /sys
// "permission denied", to the new file and to a backup's link alike) cannot be written: 70
// ("書き込みできません"), never 53 ("ファイルが見つかりません"). A folder that is not there stays 76,
// and a file that is not there to read stays 53.
TEST_F(FileReplace, AFolderThatMakesNoNewNameCannotBeWritten) {
    const struct {
        const char* what;
        std::function<int()> run;
        int result;
    } cases[] = {
        {"a new file in /proc", [] { return WriteWholeFile(QStringLiteral("/proc/lq-new.lqf"), "x"); },
         fileerr::kPermissionDenied},
        {"a new file in a folder of /proc",
         [] { return WriteWholeFile(QStringLiteral("/proc/self/lq-new.csv"), "x"); },
         fileerr::kPermissionDenied},
        {"a new file in /sys", [] { return WriteWholeFile(QStringLiteral("/sys/lq-new.lqf"), "x"); },
         fileerr::kPermissionDenied},
        {"the backup's link of a file of /proc",
         [] { return LinkOrCopyFile(QStringLiteral("/proc/version"), QStringLiteral("/proc/version.$")); },
         fileerr::kPermissionDenied},
        {"a new file refused as /proc refuses it",
         [this] {
             SetFileStepHook(
                 [](FileStep step, const QString&) { return step == FileStep::Reserve ? ENOENT : 0; });
             const int err = WriteWholeFile(Path(QStringLiteral("n.txt")), "x");
             SetFileStepHook({});
             return err;
         },
         fileerr::kPermissionDenied},
        {"a new file in a folder that is not there",
         [] { return WriteWholeFile(QStringLiteral("/proc/no-such-folder/a.lqf"), "x"); },
         fileerr::kPathNotFound},
        {"a file that is not there, read",
         [this] {
             QByteArray bytes;
             return ReadWholeFile(Path(QStringLiteral("missing.txt")), bytes);
         },
         fileerr::kFileNotFound},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.run(), c.result);
    }
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/proc/lq-new.lqf")));
    EXPECT_EQ(EveryEntry(dir.path()), QStringList());
}

// A kill before each step (every step from it on refused): the target holds the old or the new
// content, and the next save removes the new file the killed one left.
TEST_F(FileReplace, AKillBeforeEachStep) {
    const QString target = Path(QStringLiteral("k.txt"));
    for (int at = 0; at < 6; ++at) {
        SCOPED_TRACE(at);
        PutFile(target, "old");
        int count = 0;
        SetFileStepHook([&count, at](FileStep, const QString&) { return count++ >= at ? EIO : 0; });
        WriteWholeFile(target, "new");
        SetFileStepHook({});
        const QByteArray held = FileBytes(target);
        EXPECT_TRUE(held == "old" || held == "new");
        EXPECT_EQ(held == "new", at >= 5);
        EXPECT_EQ(WriteWholeFile(target, "next"), 0);
        EXPECT_EQ(EveryEntry(dir.path()), QStringList{QStringLiteral("k.txt")});
    }
}
