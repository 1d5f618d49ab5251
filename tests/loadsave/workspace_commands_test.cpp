// The workspace load (m15) and save (m16) commands driven through the menu, the message box and
// the file dialogs.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>

#include "core/settings_state.h"
#include "core/state.h"
#include "file_size_limit.h"
#include "loadsave/workspace_file.h"
#include "platform/forms/modal.h"
#include "platform/forms/ui.h"
#include "test_support.h"
#include "typing.h"
#include "unread_folder.h"
#include "view/display_rows.h"
#include "workspace_test_support.h"

using namespace lq;

namespace {

const QString kPrefix = QStringLiteral("DA/VA/VA   ");

class WorkspaceCommands : public lqtest::WorkspaceTest {
protected:
    void SetUp() override {
        WorkspaceTest::SetUp();
        ASSERT_TRUE(dir_.isValid());
        FileType1 = 1;
        InitDirectory.clear();
        PresetFileName.clear();
        RecentFiles.fill(QString());
        CursorColor1 = 0x0000FF;
        CurrentCursorColor = 0x00FF00;  // baseline mode
        form->setWindowTitle(QStringLiteral("吸収スペクトル"));
    }
    void TearDown() override {
        PresetFileName.clear();
        RecentFiles.fill(QString());
        WorkspaceTest::TearDown();
    }
    QString Path(const QString& name) const { return dir_.filePath(name); }
    static QByteArray Bytes(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static void Put(const QString& path, const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    // A workspace file of FillWorkspace's state, the state then emptied again.
    QString SavedWorkspace(const QString& name) {
        lqtest::FillWorkspace();
        const QString path = Path(name);
        EXPECT_EQ(WriteDataLQF(path), 0);
        InitProgramState();
        lqtest::ResetPage();
        return path;
    }
    // The next modal dialog is a file dialog that is accepted on `path` without Qt's own question
    // about replacing a file (the command asked for it through its flags).
    void NextSaveOver(const QString& path) {
        Next<QFileDialog>([path](QFileDialog& d) {
            d.selectFile(path);
            d.QDialog::accept();
        });
    }

    QTemporaryDir dir_;
};

TEST_F(WorkspaceCommands, LoadOverLoadedSlotsAsksFirst) {
    const QString path = SavedWorkspace(QStringLiteral("w.lqf"));
    SpectrumSlots[4] = lqtest::MadeSpectrum(3);

    // Cancel: nothing is loaded and no dialog follows.
    lq::QueueModalScript([](QDialog& d) {
        auto* box = qobject_cast<FormMsg*>(&d);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->MsgCode, 289);
        EXPECT_EQ(box->MsgText, QStringLiteral("現在のデータがすべて上書きされますが、良いですか"));
        EXPECT_EQ(box->MsgCaption, QStringLiteral("ｽﾍﾟｸﾄﾙの一括読み込み"));
        box->Command2->click();
    });
    form->m15->trigger();
    EXPECT_EQ(PendingModalScripts(), 0);
    EXPECT_EQ(UnscriptedModalCount(), 0);
    EXPECT_EQ(SpectrumSlots[4].PointCount, 3);
    EXPECT_EQ(CurrentCursorColor, CursorColor1);  // baseline mode left in any case

    // OK, then the open dialog.
    NextBox(1);
    NextOpen(path);
    form->m15->trigger();
    EXPECT_EQ(Opens().size(), 1u);
    EXPECT_EQ(Opens()[0].title, QStringLiteral("データの読み込み"));
    EXPECT_EQ(SpectrumSlots[4].Loaded, 0);
    EXPECT_EQ(SpectrumSlots[2].PointCount, 7);
    EXPECT_EQ(form->windowTitle(), kPrefix + path);
    EXPECT_EQ(InitDirectory, QDir::cleanPath(dir_.path()));
    EXPECT_EQ(RecentFiles[0], path);
}

TEST_F(WorkspaceCommands, PresetPathsAndRefusedFiles) {
    const QString good = SavedWorkspace(QStringLiteral("w.lqf2"));  // only four characters are compared
    const QString notWorkspace = Path(QStringLiteral("x.lqf"));
    Put(notWorkspace, "plain text");
    const struct {
        const char* name;
        QString preset;
        int opens;  // open dialogs shown before the good file is chosen (or the dialog cancelled)
    } cases[] = {
        {"a workspace file: no dialog", good, 0},
        {"another extension: the open dialog, no message", Path(QStringLiteral("a.csv")), 1},
        {"no workspace inside: the open dialog, no message", notWorkspace, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        InitProgramState();
        form->setWindowTitle(QString());
        ResetUnscriptedModalCount();
        const size_t before = Opens().size();
        PresetFileName = c.preset;
        if (c.opens > 0) NextOpen(good);
        form->m15_Click();
        EXPECT_EQ(Opens().size() - before, static_cast<size_t>(c.opens));
        EXPECT_EQ(UnscriptedModalCount(), 0);
        EXPECT_EQ(form->windowTitle(), kPrefix + good);
        EXPECT_EQ(SpectrumSlots[0].Loaded, 1);
    }
    // An unreadable file chosen in the dialog: the error box, then the dialog again.
    Put(Path(QStringLiteral("cut.lqf")), Bytes(good).left(7000));
    InitProgramState();
    NextOpen(Path(QStringLiteral("cut.lqf")));
    NextBox(1);
    NextOpenCancelled();
    form->m15_Click();
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_TRUE(Boxes()[0].text.contains(QStringLiteral("at Read Data LQF")));
    EXPECT_EQ(SpectrumSlots[0].Loaded, 0);
}

TEST_F(WorkspaceCommands, SaveProposesTheNameInTheCaption) {
    const struct {
        const char* name;
        QString caption;
        int16_t fileType;
        QString offered;  // file name the save dialog offers
    } cases[] = {
        {"after start-up", QStringLiteral("吸収スペクトル"), 1, QString()},
        {"after a workspace", kPrefix + Path(QStringLiteral("last.lqf")), 2, QStringLiteral("last.lqf")},
        {"after a batch load", kPrefix + QStringLiteral("C:\\d\\b.csv"), 1, QStringLiteral("b.lqf")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        form->setWindowTitle(c.caption);
        FileType1 = c.fileType;
        InitDirectory = dir_.path();
        const size_t before = Opens().size();
        NextOpenCancelled();
        form->m16->trigger();
        ASSERT_EQ(Opens().size(), before + 1);
        const auto& shown = Opens().back();
        EXPECT_EQ(shown.title, QStringLiteral("全データの保存"));
        EXPECT_EQ(QFileInfo(shown.fileName).fileName(), c.offered);
        EXPECT_EQ(shown.directory, QDir(dir_.path()).absolutePath());
        EXPECT_EQ(form->windowTitle(), c.caption);
    }
    EXPECT_EQ(FileType1, 1);  // the workspace path in the caption picks the workspace filter
}

TEST_F(WorkspaceCommands, SaveLoadAndSaveAgain) {
    lqtest::FillWorkspace();
    const QString path = Path(QStringLiteral("work.lqf"));
    NextSaveOver(path);
    form->m16->trigger();
    const QByteArray first = Bytes(path);
    EXPECT_EQ(first, BuildWorkspaceImage());
    EXPECT_EQ(form->windowTitle(), kPrefix + path);
    EXPECT_EQ(RecentFiles[0], path);

    // Loaded back, the save proposes the same name; saved again, the first file is the backup.
    InitProgramState();
    lqtest::ResetPage();
    PresetFileName = path;
    form->m15_Click();
    EXPECT_EQ(SpectrumSlots[23].Loaded, 1);
    NextSaveOver(path);
    form->m16_Click();
    EXPECT_EQ(Bytes(Path(QStringLiteral("work.$LQF"))), first);
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files).size(), 2);
}

TEST_F(WorkspaceCommands, FailedWriteOverAFileThenCancel) {
    lqtest::FillWorkspace();
    const QString path = Path(QStringLiteral("work.lqf"));
    const QString backup = Path(QStringLiteral("work.$LQF"));
    Put(path, "the earlier file");
    Put(backup, "its backup");
    const QString caption = kPrefix + Path(QStringLiteral("other.lqf"));
    form->setWindowTitle(caption);
    InitDirectory = QStringLiteral("/somewhere");
    RecentFiles[0] = QStringLiteral("/somewhere/r.lqf");
    const auto recent = RecentFiles;

    NextSaveOver(path);
    NextBox(1);  // the writer's error box
    NextOpenCancelled();
    {
        lqtest::FileSizeLimit full(4096);
        form->m16_Click();
    }
    EXPECT_EQ(PendingModalScripts(), 0);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_TRUE(Boxes()[0].text.contains(QStringLiteral("at Write Data LQF")));
    EXPECT_EQ(Opens().size(), 1u);  // the reopened dialog, cancelled
    EXPECT_EQ(Bytes(path), QByteArray("the earlier file"));
    EXPECT_EQ(Bytes(backup), QByteArray("its backup"));
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
    EXPECT_EQ(form->windowTitle(), caption);
    EXPECT_EQ(InitDirectory, QStringLiteral("/somewhere"));
    EXPECT_EQ(RecentFiles, recent);
}

// The workspace dialogs, all files shown and a folder's path typed into the name box: the
// completion lists that folder and the dialog knows every entry's type and icon without opening
// any of its files (a special file may never answer a read), and Esc still closes the dialog.
TEST_F(WorkspaceCommands, FileDialogsListAFolderWithoutReadingItsFiles) {
    const struct {
        const char* name;
        QAction* UV_Form1::*command;
    } cases[] = {
        {"*全データの保存(*.LQF)", &UV_Form1::m16},
        {"*データ(*.LQF)読込み", &UV_Form1::m15},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        lqtest::UnreadFolder folder;
        ASSERT_TRUE(folder.Ready());
        InitDirectory = dir_.path();
        struct {
            bool completed = false, closedByKeys = false;
            QStringList rows;  // "name: type", "(no icon)" added when it has none
        } seen;
        Next<QFileDialog>([&folder, &seen](QFileDialog& d) {
            d.selectNameFilter(d.nameFilters().value(1));
            lqtest::ActivateWindowOf(&d);
            seen.completed = lqtest::TypePathWithCompletion(
                d.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->completer(),
                folder.Path() + QStringLiteral("/p"));
            auto* model = d.findChild<QFileSystemModel*>();
            ASSERT_NE(model, nullptr);
            const QModelIndex listed = model->index(folder.Path());
            for (int r = 0; r < model->rowCount(listed); ++r) {
                const QModelIndex row = model->index(r, 0, listed);
                seen.rows << model->fileName(row) + QStringLiteral(": ") + model->type(row) +
                                 (model->fileIcon(row).isNull() ? QStringLiteral(" (no icon)") : QString());
            }
            lqtest::KeyToFocus(Qt::Key_Escape);
            if (d.isVisible()) lqtest::KeyToFocus(Qt::Key_Escape);
            seen.closedByKeys = !d.isVisible();
        });
        (form->*c.command)->trigger();
        EXPECT_EQ(PendingModalScripts(), 0);
        EXPECT_TRUE(seen.completed);
        EXPECT_EQ(folder.Opened().join(QStringLiteral(", ")).toStdString(), "");
        const QString rows = seen.rows.join(QStringLiteral(", "));
        for (const QString& row : seen.rows)
            EXPECT_FALSE(row.endsWith(QStringLiteral(": ")) || row.endsWith(QStringLiteral("(no icon)")))
                << rows.toStdString();
        EXPECT_TRUE(seen.closedByKeys);
    }
}

}  // namespace
