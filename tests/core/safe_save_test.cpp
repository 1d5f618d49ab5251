// The safe-save scheme on a temporary folder: the backup names, and what the folder holds after a
// save whose writer succeeds, fails by itself, or meets a full disk, and after a save whose rename
// is blocked by a folder at a backup's name. Nothing written before is ever lost.

#include "core/safe_save.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <map>

#include "core/message_box.h"
#include "file_size_limit.h"
#include "platform/files.h"
#include "platform/modal.h"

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
                        QFile f(path);
                        if (f.open(QIODevice::WriteOnly)) f.write("partial");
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
