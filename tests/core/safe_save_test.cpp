// The safe-save scheme on a temporary folder: the backup names, and what the folder holds after a
// save whose writer succeeds, fails by itself, or meets a full disk, and after a save whose rename
// is blocked by a folder at a backup's name; a save through a symbolic link; the copy where links
// fail; a fault and a kill at each step of the save (through the replacement's seam, and a real
// kill of a child process). Nothing written before is ever lost.

#include "core/safe_save.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <map>

#include "base/files/file_replace.h"
#include "base/files/files.h"
#include "core/message_box.h"
#include "file_size_limit.h"
#include "platform/forms/modal.h"
#include "save_fault_table.h"

using namespace lq;

namespace {

const QString kContext = QStringLiteral("at Safe Test");

// What a file name holds: its content, or "<dir>" for a folder.
using FolderState = std::map<QString, QByteArray>;

// The writers of the table.
enum class Writer {
    Succeeds,  // writes "X"
    Refuses,   // writes part of its file, then fails with its own box
    DiskFull,  // meets the file-size limit while it writes
};

class SafeSaveTest : public ::testing::Test {
protected:
    void SetUp() override {
        ClearModalScripts();
        for (int k = 0; k < 4; ++k)
            QueueModalScript([texts = texts_](QDialog& d) {
                if (auto* box = qobject_cast<FormMsg*>(&d)) {
                    texts->push_back(box->MsgText);
                    box->Command1->click();
                }
            });
    }
    void TearDown() override { ClearModalScripts(); }

    QString Path(const QString& name) const { return dir_.filePath(name); }

    void Make(const FolderState& files) {
        for (const auto& [name, content] : files) {
            if (content == "<dir>") {
                ASSERT_TRUE(QDir(dir_.path()).mkdir(name));
                continue;
            }
            QFile f(Path(name));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
    }
    // Every entry of the folder, hidden ones included.
    FolderState Held() const {
        FolderState out;
        for (const QFileInfo& fi :
             QDir(dir_.path()).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
            if (fi.isDir()) {
                out[fi.fileName()] = "<dir>";
                continue;
            }
            QFile f(fi.filePath());
            EXPECT_TRUE(f.open(QIODevice::ReadOnly));
            out[fi.fileName()] = f.readAll();
        }
        return out;
    }

    int16_t Save(const QString& name, Writer writer) {
        return SafeSave(
            Path(name),
            [writer](const QString& path) -> int16_t {
                switch (writer) {
                    case Writer::Succeeds:
                        return WriteWholeFile(path, "X") == 0 ? 0 : -1;
                    case Writer::Refuses: {
                        // Part of the file is written through the replacement, then the writer
                        // gives up: the new file goes, the target is untouched.
                        FileReplacement file(path);
                        if (file.Reserve() == 0) file.Write("partial");
                        ShowMessage(QStringLiteral("refused"), 48, QStringLiteral("writer"));
                        return -1;
                    }
                    case Writer::DiskFull: {
                        const int err = WriteWholeFile(path, QByteArray(1 << 20, 'x'));
                        if (err == 0) return 0;
                        ShowMessage(QStringLiteral("disk full %1").arg(err), 48, QStringLiteral("writer"));
                        return -1;
                    }
                }
                return -1;
            },
            kContext);
    }

    const std::vector<QString>& Texts() const { return *texts_; }

    QTemporaryDir dir_;
    std::shared_ptr<std::vector<QString>> texts_ = std::make_shared<std::vector<QString>>();
};

using lqtest::FileSizeLimit;

}  // namespace

TEST(BackupNames, ExtensionUpperCasedAfterTheMarks) {
    const struct {
        const char* path;
        const char* first;
        const char* second;
    } cases[] = {
        {"C:\\data\\sample.csv", "C:\\data\\sample.$CSV", "C:\\data\\sample.$$CSV"},
        {"C:\\data\\s1.Jdx", "C:\\data\\s1.$JDX", "C:\\data\\s1.$$JDX"},
        {"D:\\w\\work.lqf", "D:\\w\\work.$LQF", "D:\\w\\work.$$LQF"},
        {"/home/u/a.ascii", "/home/u/a.$ASCII", "/home/u/a.$$ASCII"},
        {"/home/u/Data.csv", "/home/u/Data.$CSV", "/home/u/Data.$$CSV"},
        {"/home/u.d/name", "/home/u.d/name.$", "/home/u.d/name.$$"},  // a dot in a folder is no extension
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const BackupNames b = BackupNamesOf(QString::fromUtf8(c.path));
        EXPECT_EQ(b.first, QString::fromUtf8(c.first));
        EXPECT_EQ(b.second, QString::fromUtf8(c.second));
    }
}

TEST_F(SafeSaveTest, TableOfSaves) {
    const struct {
        const char* what;
        FolderState before;
        Writer writer;
        int16_t result;
        FolderState after;
        size_t boxes;
    } cases[] = {
        {"new file", {}, Writer::Succeeds, 0, {{"s.csv", "X"}}, 0},
        {"new file, writer fails: nothing is left", {}, Writer::Refuses, -1, {}, 1},
        {"first backup", {{"s.csv", "Y"}}, Writer::Succeeds, 0, {{"s.csv", "X"}, {"s.$CSV", "Y"}}, 0},
        {"writer fails: no partial file", {{"s.csv", "Y"}}, Writer::Refuses, -1, {{"s.csv", "Y"}}, 1},
        {"the older backup goes",
         {{"s.csv", "Y"}, {"s.$CSV", "Z"}},
         Writer::Succeeds,
         0,
         {{"s.csv", "X"}, {"s.$CSV", "Y"}},
         0},
        {"writer fails: both stay",
         {{"s.csv", "Y"}, {"s.$CSV", "Z"}},
         Writer::Refuses,
         -1,
         {{"s.csv", "Y"}, {"s.$CSV", "Z"}},
         1},
        {"disk full: both stay",
         {{"s.csv", "Y"}, {"s.$CSV", "Z"}},
         Writer::DiskFull,
         -1,
         {{"s.csv", "Y"}, {"s.$CSV", "Z"}},
         1},
        {"disk full on a new file", {}, Writer::DiskFull, -1, {}, 1},
        {"a folder at the first backup's name",
         {{"s.csv", "Y"}, {"s.$CSV", "<dir>"}},
         Writer::Succeeds,
         -1,
         {{"s.csv", "Y"}, {"s.$CSV", "<dir>"}},
         1},
        {"a folder at the second backup's name",
         {{"s.csv", "Y"}, {"s.$CSV", "Z"}, {"s.$$CSV", "<dir>"}},
         Writer::Succeeds,
         -1,
         {{"s.csv", "Y"}, {"s.$CSV", "Z"}, {"s.$$CSV", "<dir>"}},
         1},
        {"a folder at the file's name", {{"s.csv", "<dir>"}}, Writer::Succeeds, -1, {{"s.csv", "<dir>"}}, 1},
        {"a second backup left over goes",
         {{"s.csv", "Y"}, {"s.$$CSV", "W"}},
         Writer::Succeeds,
         0,
         {{"s.csv", "X"}, {"s.$CSV", "Y"}},
         0},
        {"an empty file is backed up too",
         {{"s.csv", ""}},
         Writer::Succeeds,
         0,
         {{"s.csv", "X"}, {"s.$CSV", ""}},
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(dir_.path()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(dir_.path()));
        texts_->clear();
        SetUp();
        Make(c.before);
        int16_t result = 0;
        if (c.writer == Writer::DiskFull) {
            FileSizeLimit limit(64 * 1024);
            result = Save(QStringLiteral("s.csv"), c.writer);
        } else {
            result = Save(QStringLiteral("s.csv"), c.writer);
        }
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(Held(), c.after);
        EXPECT_EQ(Texts().size(), c.boxes);
    }
}

TEST_F(SafeSaveTest, FailedRenameShowsTheFileErrorBoxWithTheContext) {
    Make({{"s.csv", "Y"}, {"s.$CSV", "<dir>"}});
    EXPECT_EQ(Save(QStringLiteral("s.csv"), Writer::Succeeds), -1);
    ASSERT_EQ(Texts().size(), 1u);
    EXPECT_TRUE(Texts()[0].endsWith(QStringLiteral("(at Safe Test)"))) << Texts()[0].toStdString();
}

TEST_F(SafeSaveTest, TwoSavesKeepTheFileAndOneBackup) {
    Make({{"w.lqf", "first"}});
    for (const char* content : {"second", "third"}) {
        EXPECT_EQ(
            SafeSave(
                Path(QStringLiteral("w.lqf")),
                [content](const QString& path) -> int16_t { return WriteWholeFile(path, content) ? -1 : 0; },
                kContext),
            0);
    }
    EXPECT_EQ(Held(), (FolderState{{"w.lqf", "third"}, {"w.$LQF", "second"}}));
}

TEST_F(SafeSaveTest, TheNewFileKeepsThePermissionsOfTheOldOne) {
    Make({{"p.txt", "Y"}});
    QFile::setPermissions(Path(QStringLiteral("p.txt")), QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(Save(QStringLiteral("p.txt"), Writer::Succeeds), 0);
    EXPECT_EQ(QFile::permissions(Path(QStringLiteral("p.txt"))) & 0x7077,
              QFile::ReadOwner | QFile::WriteOwner);
}

// Saving through a symbolic link writes into the file it names, with the backups beside that file;
// the link stays a link, also through a chain of links and a relative one.
TEST_F(SafeSaveTest, ThroughASymbolicLinkTheNamedFileIsSaved) {
    ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("data")));
    Make({{"data/real.csv", "Y"}, {"data/real.$CSV", "Z"}});
    ASSERT_EQ(::symlink("data/real.csv", Path(QStringLiteral("hop.csv")).toLocal8Bit().constData()), 0);
    ASSERT_EQ(::symlink(Path(QStringLiteral("hop.csv")).toLocal8Bit().constData(),
                        Path(QStringLiteral("link.csv")).toLocal8Bit().constData()),
              0);
    EXPECT_EQ(Save(QStringLiteral("link.csv"), Writer::Succeeds), 0);
    EXPECT_TRUE(QFileInfo(Path(QStringLiteral("link.csv"))).isSymLink());
    EXPECT_TRUE(QFileInfo(Path(QStringLiteral("hop.csv"))).isSymLink());
    EXPECT_EQ(lqtest::FileBytes(Path(QStringLiteral("data/real.csv"))), "X");
    EXPECT_EQ(lqtest::FileBytes(Path(QStringLiteral("data/real.$CSV"))), "Y");
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("link.$CSV"))));
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("data/real.$$CSV"))));
    EXPECT_EQ(QDir(Path(QStringLiteral("data"))).entryList(QDir::Files | QDir::Hidden).size(), 2);
    EXPECT_TRUE(Texts().empty());
}

// Where the file system gives no hard link (here: the link step fails with EPERM, as a file of
// another owner does under protected links), the old content reaches its backup as a copy.
TEST_F(SafeSaveTest, WhereLinksFailTheBackupIsACopy) {
    Make({{"s.csv", "Y"}});
    QFile::setPermissions(Path(QStringLiteral("s.csv")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    std::vector<std::pair<FileStep, QString>> steps;
    SetFileStepHook([&steps](FileStep step, const QString& path) {
        steps.emplace_back(step, QFileInfo(path).fileName());
        return step == FileStep::Link ? EPERM : 0;
    });
    EXPECT_EQ(Save(QStringLiteral("s.csv"), Writer::Succeeds), 0);
    SetFileStepHook({});
    EXPECT_EQ(Held(), (FolderState{{"s.csv", "X"}, {"s.$CSV", "Y"}}));
    EXPECT_EQ(QFile::permissions(Path(QStringLiteral("s.$CSV"))) & 0x7777,
              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser | QFile::ReadGroup);
    // The copy was written as every file is: reserved beside its name and renamed onto it.
    EXPECT_NE(
        std::find(steps.begin(), steps.end(), std::make_pair(FileStep::Reserve, QStringLiteral("s.$CSV"))),
        steps.end());
    // Any other failure of the link is the save's failure: nothing changes.
    SetFileStepHook([](FileStep step, const QString&) { return step == FileStep::Link ? EIO : 0; });
    Make({{"s.$CSV", "Z"}});
    EXPECT_EQ(Save(QStringLiteral("s.csv"), Writer::Succeeds), -1);
    SetFileStepHook({});
    EXPECT_EQ(Held(), (FolderState{{"s.csv", "X"}, {"s.$CSV", "Z"}}));
    EXPECT_EQ(Texts().size(), 1u);
}

// A fault and a kill at each step of a save over a file with an earlier backup (the table of
// tests/common/save_fault_table.h, with a writer that writes through WriteWholeFile and shows its
// box when that fails).
TEST_F(SafeSaveTest, FaultsAndKillsAtEachStep) {
    ClearModalScripts();
    const QString target = Path(QStringLiteral("s.csv"));
    lqtest::SaveFaultTable table;
    table.Run({"safe save", target, "Y", true, [target]() {
                   lqtest::SaveFaultTable::AnswerRest();
                   const auto writer = [](const QString& path) -> int16_t {
                       const int err = WriteWholeFile(path, "X");
                       if (err == 0) return 0;
                       ShowMessage(QStringLiteral("write failed %1").arg(err), 48, QStringLiteral("writer"));
                       return -1;
                   };
                   return std::optional<bool>(SafeSave(target, writer, kContext) == 0);
               }});
}

// A real kill: a child process saves and dies (_exit) before the n-th step; the parent finds the
// old or the new content at the target, and the old one kept, for every n.
TEST_F(SafeSaveTest, AKilledSaveLeavesTheOldOrTheNewFile) {
    ClearModalScripts();
    const QString target = Path(QStringLiteral("k.csv"));
    const BackupNames backup = BackupNamesOf(target);
    for (int n = 0;; ++n) {
        SCOPED_TRACE(n);
        for (const QString& name : QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden))
            QFile::remove(Path(name));
        Make({{"k.csv", "old"}, {"k.$CSV", "earlier"}});
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            int count = 0;
            SetFileStepHook([&count, n](FileStep, const QString&) {
                if (count++ == n) ::_exit(3);
                return 0;
            });
            const int16_t r = SafeSave(
                target, [](const QString& path) -> int16_t { return WriteWholeFile(path, "new") ? -1 : 0; },
                kContext);
            ::_exit(r == 0 ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        const QByteArray held = lqtest::FileBytes(target);
        EXPECT_TRUE(held == "old" || held == "new") << held.constData();
        if (held == "new") {
            EXPECT_EQ(lqtest::FileBytes(backup.first), "old");
        }
        if (WEXITSTATUS(status) == 0) {
            // The save ran to its end: no step was left to kill.
            EXPECT_EQ(held, "new");
            EXPECT_GT(n, 5);
            break;
        }
        EXPECT_EQ(WEXITSTATUS(status), 3);
        // The next save removes what the killed one left.
        EXPECT_EQ(
            SafeSave(
                target, [](const QString& path) -> int16_t { return WriteWholeFile(path, "next") ? -1 : 0; },
                kContext),
            0);
        EXPECT_EQ(lqtest::FileBytes(target), "next");
        EXPECT_EQ(lqtest::NewFilesOf(target), QStringList());
        EXPECT_FALSE(QFile::exists(backup.second));
    }
}
