// The print settings dialog's file buttons driven through their clicks and modal scripts on a
// temporary folder: the names and folders the file dialogs offer, the extension message and its
// Retry, the backups a save keeps, a save whose write fails, a failed load, and a file saved from
// one dialog and loaded into a fresh one.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <map>
#include <memory>
#include <vector>

#include "core/message_box.h"
#include "core/settings_state.h"
#include "core/state.h"
#include "file_size_limit.h"
#include "page/model/state.h"
#include "platform/forms/beep.h"
#include "platform/forms/modal.h"
#include "platform/forms/picture_box.h"
#include "printing/print_set_file.h"
#include "printing/print_settings_dialog.h"
#include "printing/state.h"
#include "save_fault_table.h"
#include "view/main_window.h"

using namespace lq;

namespace {

// What a folder holds: file name -> content.
using FolderState = std::map<QString, QByteArray>;

// What a file dialog offered when it came up.
struct Offer {
    QString title;
    QString folder;
    QString name;
};

const QString kNewFile = QStringLiteral("<a print-settings file>");

class PrintSetCommands : public ::testing::Test {
protected:
    void SetUp() override {
        Reset();
        ClearModalScripts();
        ResetUnscriptedModalCount();
        MainForm().Tag = QStringLiteral("unset");
        PrintSetDir = dir_.path();
        PrintSetFile = QStringLiteral("A4.prset");
    }
    void TearDown() override {
        EXPECT_EQ(PendingModalScripts(), 0);
        EXPECT_EQ(UnscriptedModalCount(), 0);
        ClearModalScripts();
        UnloadMainForm();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Reset();
    }
    static void Reset() {
        InitProgramState();
        InitDefaultSettings();
        MaxEditingSpectrum = 24;
        PrintSettingsCopy = PrintSettingsWorkingCopy{};
    }

    QString Path(const QString& name) const { return dir_.filePath(name); }

    void Make(const FolderState& files) const {
        for (const auto& [name, content] : files) {
            QFile f(Path(name));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
    }
    // Every file of the folder, hidden ones included; a print-settings file of ours shows as
    // kNewFile.
    FolderState Held() const {
        FolderState out;
        for (const QFileInfo& fi : QDir(dir_.path()).entryInfoList(QDir::Files | QDir::Hidden)) {
            QFile f(fi.filePath());
            EXPECT_TRUE(f.open(QIODevice::ReadOnly));
            const QByteArray bytes = f.readAll();
            const bool ours = bytes.startsWith("Print Set Ver.2\r\n") && bytes.count('\n') == 152;
            out[fi.fileName()] = ours ? kNewFile.toUtf8() : bytes;
        }
        return out;
    }

    // The next modal dialog is a file dialog: what it offers is recorded, and it chooses `path`
    // (a user who confirmed replacing a file, where one is there).
    void NextFile(const QString& path) {
        QueueModalScript([path, offers = offers_](QDialog& d) {
            auto* f = qobject_cast<QFileDialog*>(&d);
            ASSERT_NE(f, nullptr) << "expected a file dialog, got " << d.windowTitle().toStdString();
            offers->push_back(Seen(*f));
            f->setOption(QFileDialog::DontConfirmOverwrite, true);
            f->selectFile(path);
            QMetaObject::invokeMethod(f, "accept", Qt::DirectConnection);
        });
    }
    void NextFileCancelled() {
        QueueModalScript([offers = offers_](QDialog& d) {
            auto* f = qobject_cast<QFileDialog*>(&d);
            ASSERT_NE(f, nullptr) << "expected a file dialog, got " << d.windowTitle().toStdString();
            offers->push_back(Seen(*f));
            f->reject();
        });
    }
    const std::vector<Offer>& Offers() const { return *offers_; }

    // The next modal dialog is a message box: caption and text are recorded and its button
    // `button` pressed (1: OK or Retry, 2: Cancel).
    void NextBox(int button = 1) {
        QueueModalScript([boxes = boxes_, button](QDialog& d) {
            auto* box = qobject_cast<FormMsg*>(&d);
            ASSERT_NE(box, nullptr) << "expected a message box, got " << d.windowTitle().toStdString();
            boxes->push_back(box->MsgCaption + QLatin1Char('|') + box->MsgText);
            (button == 2 ? box->Command2 : box->Command1)->click();
        });
    }
    const QStringList& Boxes() const { return *boxes_; }

    QTemporaryDir dir_;

private:
    static Offer Seen(QFileDialog& d) {
        const QStringList files = d.selectedFiles();
        const QString name = files.isEmpty() ? QString() : QFileInfo(files.first()).fileName();
        return {d.windowTitle(), d.directory().absolutePath(), name};
    }
    std::shared_ptr<std::vector<Offer>> offers_ = std::make_shared<std::vector<Offer>>();
    std::shared_ptr<QStringList> boxes_ = std::make_shared<QStringList>();
};

const QString kSaveTitle = QStringLiteral("印刷・環境・色設定の保存");
const QString kLoadTitle = QStringLiteral("印刷（環境・色）設定の読み込み");
const QString kNameBox =
    QStringLiteral("ファイル名エラー|ﾌｧｲﾙが不正です。または,\rﾌｧｲﾙ名の拡張子が PRSET でない");

// ---- Names and folders ----

TEST_F(PrintSetCommands, TheDialogsOfferTheLastFilesNameInItsFolder) {
    ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("sets")));
    const QString sets = Path(QStringLiteral("sets"));
    Make({{QStringLiteral("sets/Lab.prset"), "x"}});
    const struct {
        QString last;  // PrintSetFile
        bool load;
        QString folder;  // where the dialog starts and what PrintSetDir becomes
        QString name;
    } cases[] = {
        {QStringLiteral("A4.prset"), false, dir_.path(), QStringLiteral("A4.prset")},
        {QStringLiteral(" B5.old "), false, dir_.path(), QStringLiteral("B5.prset")},
        {QStringLiteral("a.b.c"), false, dir_.path(), QStringLiteral("a.b.prset")},
        {QStringLiteral("plain"), false, dir_.path(), QStringLiteral("plain.prset")},
        {sets + QStringLiteral("/Lab.txt"), false, sets, QStringLiteral("Lab.prset")},
        {QStringLiteral("A4.prset"), true, dir_.path(), QStringLiteral("A4.PRSET")},
        {QStringLiteral("a.b.c"), true, dir_.path(), QStringLiteral("a.PRSET")},
        {QStringLiteral("plain"), true, dir_.path(), QStringLiteral("plain.PRSET")},
        {QStringLiteral(".prset"), true, dir_.path(), QStringLiteral(".prset")},
        // A file of the proposed name is offered as it is spelt.
        {sets + QStringLiteral("/LAB.old"), true, sets, QStringLiteral("Lab.prset")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.last + (c.load ? QStringLiteral(" load") : QStringLiteral(" save"))).toStdString());
        PrintSetDir = dir_.path();
        PrintSetFile = c.last;
        Form7_1 f;
        NextFileCancelled();
        (c.load ? f.Command16 : f.Command14)->click();
        ASSERT_FALSE(Offers().empty());
        EXPECT_EQ(Offers().back().title, c.load ? kLoadTitle : kSaveTitle);
        EXPECT_EQ(Offers().back().folder, c.folder);
        EXPECT_EQ(Offers().back().name, c.name);
        // A cancel writes and remembers nothing, but the folder rule has run.
        EXPECT_EQ(PrintSetFile, c.last);
        EXPECT_EQ(PrintSetDir, c.folder);
    }
    EXPECT_EQ(Held(), FolderState());
}

TEST_F(PrintSetCommands, OnlyPrsetNamesAreTakenAndRetryAsksAgainOnTheProposedName) {
    PrintSetFile = QStringLiteral("B5.txt");
    const struct {
        const char* name;
        bool load;
        bool accepted;
    } cases[] = {
        {"a.txt", false, false}, {"b.prset.bak", false, false}, {"d.PRSET", false, true},
        {"a.txt", true, false},  {"d.PRSET", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.load ? " load" : " save"));
        const QString path = Path(QString::fromLatin1(c.name));
        if (c.load && !QFile::exists(path)) Make({{QString::fromLatin1(c.name), "PRINT MODE ; 2 \r\n"}});
        Form7_1 f;
        const size_t offers = Offers().size();
        const int32_t beeps = BeepCount();
        NextFile(path);
        if (!c.accepted) {
            NextBox(1);           // Retry
            NextFileCancelled();  // the dialog again, on the proposed name
        }
        (c.load ? f.Command16 : f.Command14)->click();
        ASSERT_EQ(Offers().size(), offers + (c.accepted ? 1 : 2));
        for (size_t i = offers; i < Offers().size(); ++i)
            EXPECT_EQ(Offers()[i].name, c.load ? "B5.PRSET" : "B5.prset");
        EXPECT_EQ(BeepCount(), beeps + (c.accepted ? 0 : 1));
        if (!c.accepted) {
            EXPECT_EQ(Boxes().back(), kNameBox);
            EXPECT_EQ(PrintSetFile, QStringLiteral("B5.txt"));
        } else {
            EXPECT_EQ(PrintSetFile, path);
            PrintSetFile = QStringLiteral("B5.txt");
        }
    }
    // Only the accepted save wrote a file; the loads' files are as they were.
    FolderState want = {{QStringLiteral("a.txt"), "PRINT MODE ; 2 \r\n"},
                        {QStringLiteral("d.PRSET"), kNewFile.toUtf8()}};
    EXPECT_EQ(Held(), want);
}

TEST_F(PrintSetCommands, CancelOnTheExtensionMessageEndsTheCommand) {
    Form7_1 f;
    NextFile(Path(QStringLiteral("a.txt")));
    NextBox(2);
    f.Command14->click();
    EXPECT_EQ(Offers().size(), 1u);
    EXPECT_EQ(Boxes(), QStringList{kNameBox});
    EXPECT_EQ(Held(), FolderState());
}

// ---- Saving ----

TEST_F(PrintSetCommands, SavingKeepsThePreviousFileAsTheFirstBackup) {
    const struct {
        const char* name;
        FolderState before;
        FolderState after;
    } cases[] = {
        {"no earlier file", {}, {{"A4.prset", kNewFile.toUtf8()}}},
        {"an earlier file", {{"A4.prset", "old"}}, {{"A4.prset", kNewFile.toUtf8()}, {"A4.$PRSET", "old"}}},
        {"an earlier file and its backup",
         {{"A4.prset", "old"}, {"A4.$PRSET", "older"}},
         {{"A4.prset", kNewFile.toUtf8()}, {"A4.$PRSET", "old"}}},
        {"a second backup left over",
         {{"A4.prset", "old"}, {"A4.$PRSET", "older"}, {"A4.$$PRSET", "oldest"}},
         {{"A4.prset", kNewFile.toUtf8()}, {"A4.$PRSET", "old"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const QFileInfo& fi : QDir(dir_.path()).entryInfoList(QDir::Files | QDir::Hidden))
            QFile::remove(fi.filePath());
        Make(c.before);
        PrintSetFile = QStringLiteral("A4.prset");
        PrintSetDir = QStringLiteral("/elsewhere");
        Form7_1 f;
        f.Text17->setText(QStringLiteral("99"));  // what the dialog shows is saved
        NextFile(Path(QStringLiteral("A4.prset")));
        f.Command14->click();
        EXPECT_EQ(Held(), c.after);
        EXPECT_EQ(PrintSetFile, Path(QStringLiteral("A4.prset")));
        EXPECT_EQ(PrintSetDir, dir_.path());
        EXPECT_EQ(PrintSettingsCopy.LengthYAxis, 99.0f);
        PrintSettingsWorkingCopy back = PrintSettingsCopy;
        back.LengthYAxis = 1;
        ASSERT_EQ(ReadPrintSet(Path(QStringLiteral("A4.prset")), back), 0);
        EXPECT_EQ(back.LengthYAxis, 99.0f);
    }
    EXPECT_TRUE(Boxes().isEmpty());
}

TEST_F(PrintSetCommands, AFailedWriteLosesNothing) {
    const FolderState cases[] = {
        {},
        {{"A4.prset", "old"}},
        {{"A4.prset", "old"}, {"A4.$PRSET", "older"}},
    };
    for (const FolderState& before : cases) {
        SCOPED_TRACE(before.size());
        for (const QFileInfo& fi : QDir(dir_.path()).entryInfoList(QDir::Files | QDir::Hidden))
            QFile::remove(fi.filePath());
        Make(before);
        Form7_1 f;
        NextFile(Path(QStringLiteral("A4.prset")));
        NextBox(1);
        {
            lqtest::FileSizeLimit limit(1000);  // the file needs about 6 KB
            f.Command14->click();
        }
        EXPECT_EQ(Held(), before);
        ASSERT_FALSE(Boxes().isEmpty());
        EXPECT_TRUE(Boxes().back().startsWith(QStringLiteral("ディスク エラー|")));
        EXPECT_TRUE(Boxes().back().endsWith(QStringLiteral("(at Write Print Set)")));
        EXPECT_EQ(PrintSetFile, QStringLiteral("A4.prset"));
        EXPECT_EQ(PrintSetDir, dir_.path());
    }
    EXPECT_EQ(Boxes().size(), 3);
}

// A save into a folder that is there but takes no new file (/proc, /sys) says that the file cannot
// be written there, and the remembered file stays.
TEST_F(PrintSetCommands, ASaveIntoAFolderThatTakesNoFileCannotBeWritten) {
    for (const char* folder : {"/proc", "/sys"}) {
        SCOPED_TRACE(folder);
        Form7_1 f;
        NextFile(QString::fromLatin1(folder) + QStringLiteral("/A4.prset"));
        NextBox(1);
        f.Command14->click();
        ASSERT_FALSE(Boxes().isEmpty());
        EXPECT_EQ(Boxes().back(), QStringLiteral("ディスク エラー|書き込みできません(at Write Print Set)"));
        EXPECT_EQ(PrintSetFile, QStringLiteral("A4.prset"));
        EXPECT_EQ(PrintSetDir, dir_.path());
    }
}

// ---- Loading ----

TEST_F(PrintSetCommands, AFailedReadKeepsWhatTheDialogShowedAndRemembersThePath) {
    Make({{QStringLiteral("A4.prset"), QByteArray()}});
    Form7_1 f;
    f.Text17->setText(QStringLiteral("88"));
    NextFile(Path(QStringLiteral("A4.prset")));
    NextBox(1);
    f.Command16->click();
    ASSERT_EQ(Offers().size(), 1u);
    EXPECT_EQ(Offers()[0].name, QStringLiteral("A4.prset"));  // the file as it is spelt
    ASSERT_EQ(Boxes().size(), 1);
    EXPECT_TRUE(Boxes()[0].endsWith(QStringLiteral("(at Read Print Set)")));
    EXPECT_EQ(PrintSetFile, Path(QStringLiteral("A4.prset")));
    EXPECT_EQ(PrintSetDir, dir_.path());
    EXPECT_EQ(f.Text17->text(), QStringLiteral("88"));
    EXPECT_EQ(PrintSettingsCopy.LengthYAxis, 88.0f);
}

// The load command on files as they come: other line ends and a byte-order mark read as the
// program's own file, a file cut short gives what it holds, and a file of which no line sets a
// print setting (another program's, a picture, text in another encoding) is refused with the
// file-error box while the dialog keeps what it showed.
TEST_F(PrintSetCommands, LoadingTakesWhatAFileHoldsAndRefusesAFileOfNoPrintSettings) {
    const struct {
        const char* name;
        QByteArray bytes;
        const char* shown;  // the y length the dialog shows afterwards
        bool refused;
    } cases[] = {
        {"CR line ends", "Print Set Ver.2\rY LENGTH ; 77 \rX LENGTH ; 99 \r", "77", false},
        {"a byte-order mark and LF", "\xEF\xBB\xBF" "Print Set Ver.2\nY LENGTH ; 77 \n", "77", false},
        {"cut short", "Print Set Ver.2\r\nY LENGTH ; 77 \r\nX LENG", "77", false},
        {"a picture", QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR\0\0\x01\0", 20), "88", true},
        {"UTF-16 text", QByteArray("\xFF\xFEP\0r\0i\0n\0t\0\r\0\n\0Y\0 \0L\0;\0 \0" "7\0", 28), "88", true},
        {"the header alone", "Print Set Ver.2\r\n", "88", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Make({{QStringLiteral("A4.prset"), c.bytes}});
        const FolderState before = Held();
        Form7_1 f;
        f.Text17->setText(QStringLiteral("88"));
        const qsizetype boxes = Boxes().size();
        NextFile(Path(QStringLiteral("A4.prset")));
        if (c.refused) NextBox(1);
        f.Command16->click();
        EXPECT_EQ(f.Text17->text(), QString::fromLatin1(c.shown));
        EXPECT_EQ(PrintSettingsCopy.LengthYAxis, QString::fromLatin1(c.shown).toFloat());
        ASSERT_EQ(Boxes().size(), boxes + (c.refused ? 1 : 0));
        if (c.refused) {
            EXPECT_TRUE(Boxes().back().startsWith(QStringLiteral("ディスク エラー|")));
            EXPECT_TRUE(Boxes().back().endsWith(QStringLiteral("(at Read Print Set)")));
        }
        EXPECT_EQ(Held(), before);
        PrintSetFile = QStringLiteral("A4.prset");
    }
}

// The state of every control of the dialog, in the order the dialog holds them.
struct Controls {
    std::vector<QString> texts;
    std::vector<bool> checked;
    std::vector<int> indexes;
    std::vector<int32_t> colours;
    bool operator==(const Controls&) const = default;
};

Controls ControlsOf(const Form7_1& f) {
    Controls c;
    for (const QLineEdit* e : f.findChildren<QLineEdit*>())
        c.texts.push_back(e->objectName() + '=' + e->text());
    for (const QLabel* l : f.findChildren<QLabel*>()) c.texts.push_back(l->objectName() + '=' + l->text());
    for (const QCheckBox* b : f.findChildren<QCheckBox*>()) c.checked.push_back(b->isChecked());
    for (const QRadioButton* b : f.findChildren<QRadioButton*>()) c.checked.push_back(b->isChecked());
    for (const QComboBox* b : f.findChildren<QComboBox*>()) c.indexes.push_back(b->currentIndex());
    for (const PictureBox* p : f.findChildren<PictureBox*>()) c.colours.push_back(p->BackColor());
    return c;
}

TEST_F(PrintSetCommands, AFileSavedAndLoadedIntoAFreshDialogShowsTheSameControls) {
    Controls saved;
    PrintSettingsWorkingCopy savedCopy;
    {
        Form7_1 a;
        // The fonts and titles are edited in the copy itself.
        PrintSettingsCopy.YLabelA = QStringLiteral("\\< 吸光度");
        PrintSettingsCopy.CommentFont.Bold = -1;
        PrintSettingsCopy.PrintFontXLabel.Size = 24;
        a.FillPrintDialog();
        a.Text17->setText(QStringLiteral("101.5"));
        a.Text19->setText(QStringLiteral("222"));
        a.Text16->setText(QStringLiteral("0.5"));
        a.Check14->setChecked(true);
        a.Check9->setChecked(false);
        a.Check1->setChecked(false);
        a.Option3[2]->setChecked(true);
        a.Option4[1]->setChecked(true);
        a.Option5[1]->setChecked(true);
        a.Option6[1]->setChecked(true);
        a.Combo1->setCurrentIndex(3);
        a.Picture1[2]->SetBackColor(0x123456);
        a.Picture2->SetBackColor(0xABCDEF);
        a.Text1[5]->setText(QStringLiteral("1.5"));
        a.Text15->setText(QStringLiteral("0.3"));
        NextFile(Path(QStringLiteral("mine.prset")));
        a.Command14->click();
        saved = ControlsOf(a);
        savedCopy = PrintSettingsCopy;
    }

    Reset();
    Form7_1 b;
    ASSERT_FALSE(ControlsOf(b) == saved);
    NextFile(Path(QStringLiteral("mine.prset")));
    b.Command16->click();
    const Controls loaded = ControlsOf(b);
    EXPECT_EQ(loaded.texts, saved.texts);
    EXPECT_EQ(loaded.checked, saved.checked);
    EXPECT_EQ(loaded.indexes, saved.indexes);
    EXPECT_EQ(loaded.colours, saved.colours);
    // The default wavenumber title loses its trailing blank on the way.
    savedCopy.XLabelN = QStringLiteral("\\< \\g1 n\\g0 /cm\\+1 -1\\+0");
    EXPECT_TRUE(PrintSettingsCopy == savedCopy);
    EXPECT_EQ(PrintSetFile, Path(QStringLiteral("mine.prset")));
    // Loading changes the copy only.
    EXPECT_EQ(LengthYAxis, 120.0f);
    EXPECT_TRUE(Boxes().isEmpty());
}

// The save in the fault table (tests/common/save_fault_table.h): a fault and a kill at each step
// over a file with an earlier backup; only a save that put its file in place is remembered.
TEST_F(PrintSetCommands, SaveInTheFaultTable) {
    const QString path = Path(QStringLiteral("A4.prset"));
    lqtest::SaveFaultTable table;
    table.Run({"print settings (Command14)", path, "old", true, [&] {
                   PrintSetFile = QStringLiteral("B5.txt");
                   Form7_1 f;
                   NextFile(path);
                   lqtest::SaveFaultTable::AnswerRest();
                   f.Command14->click();
                   return PrintSetFile == path;
               }});
}

}  // namespace
