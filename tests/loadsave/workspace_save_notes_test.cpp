// What the workspace save says before it writes about what the file keeps otherwise than the
// program holds it: a spectrum's path longer than the file's field (kept with the middle of its
// folder shortened, the file name whole), any other text longer than its field (cut), and a
// derivative, which the file has no place for. Saved through the menu, answered by a click, and
// loaded back: the slot list shows the whole file name.

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QTemporaryDir>
#include <functional>

#include "../view/spectrum_fixture.h"
#include "core/message_box.h"
#include "core/settings_keys.h"
#include "core/settings_state.h"
#include "core/state.h"
#include "loadsave/workspace_file.h"
#include "platform/forms/modal.h"
#include "typing.h"
#include "view/main_window.h"
#include "workspace_test_support.h"

using namespace lq;

namespace {

// Bytes of a text in code page 932, counted from how the test builds it: every character of these
// texts above U+007F is a kanji, a kana or "…", two bytes each; the others one.
int Cp932Bytes(const QString& text) {
    int n = 0;
    for (const QChar c : text) n += c.unicode() > 0x7F ? 2 : 1;
    return n;
}

// A path of `folders` Japanese folders (7 characters, 14 bytes, and "/" each) under "/", then the
// file name.
QString JapanesePath(int folders, const QString& name) {
    QString path;
    for (int k = 0; k < folders; ++k) path += QStringLiteral("/データフォルダ");
    return path + QLatin1Char('/') + name;
}

const QString kName = QStringLiteral("試料吸収12.jws");  // 14 bytes

class WorkspaceSaveNotes : public lqtest::WorkspaceTest {
protected:
    void SetUp() override {
        WorkspaceTest::SetUp();
        ASSERT_TRUE(dir_.isValid());
        FileType1 = 1;
        InitDirectory = dir_.path();
        PresetFileName.clear();
        RecentFiles.fill(QString());
        form->setWindowTitle(QStringLiteral("吸収スペクトル"));
    }
    void TearDown() override {
        PresetFileName.clear();
        RecentFiles.fill(QString());
        WorkspaceTest::TearDown();
    }
    static void Slot(int16_t slot, const QString& path, int16_t derivative = 0) {
        lqtest::PutRamp(slot, 5, 400, 10, [](int i) { return 0.1 * (i + 1); });
        SpectrumSlots[slot].FilePath = path;
        SpectrumSlots[slot].Derivative = derivative;
    }
    // The notes box that comes next: its caption and text are kept, and it is answered by a click
    // on OK or Cancel.
    void NextNotes(bool goOn) {
        QueueModalScript([this, goOn](QDialog& d) {
            auto* box = qobject_cast<FormMsg*>(&d);
            ASSERT_NE(box, nullptr) << "expected the notes, got " << d.windowTitle().toStdString();
            caption_ = box->MsgCaption;
            text_ = box->MsgText;
            lqtest::ClickThroughWindow(goOn ? box->Command1 : box->Command2);
        });
    }
    void NextSave(const QString& path) {
        Next<QFileDialog>([path](QFileDialog& d) {
            d.selectFile(path);
            d.QDialog::accept();
        });
    }

    QTemporaryDir dir_;
    QString caption_, text_;
};

// A path of 360 bytes and a slot shown as "D": the save names both first, writes on OK, and the
// workspace loaded back shows the file name whole in the slot list, under a path that keeps the
// folder's start and end around "…" and fits the field; the derivative is gone, as said.
TEST_F(WorkspaceSaveNotes, ALongPathAndADerivativeAreNamedAndTheNameComesBackWhole) {
    const QString longPath = JapanesePath(23, kName);
    ASSERT_EQ(Cp932Bytes(longPath), 360);
    Slot(0, longPath);
    Slot(1, QStringLiteral("/data/b.jws"), 1);
    Slot(2, QStringLiteral("/data/c.jws"));
    const QString file = dir_.filePath(QStringLiteral("work1.lqf"));

    NextNotes(true);
    NextSave(file);
    form->m16->trigger();
    EXPECT_EQ(PendingModalScripts(), 0);
    EXPECT_EQ(caption_, QStringLiteral("保存されない内容"));
    const QStringList lines = text_.split(QLatin1Char('\r'));
    EXPECT_TRUE(lines.contains(QStringLiteral("　ｽﾍﾟｸﾄﾙ No. 1 のFile Name:  %1バイトで長すぎるため（255バイトまで）、"
                                              "ファイル名を残してフォルダの途中を「…」に短くします")
                                   .arg(Cp932Bytes(longPath))))
        << text_.toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral(
        "　ｽﾍﾟｸﾄﾙ No. 2 の表示操作:  微分（D）は保存されず、読み込み後は微分なしで表示されます")))
        << text_.toStdString();
    EXPECT_FALSE(text_.contains(QStringLiteral("No. 3"))) << text_.toStdString();
    ASSERT_TRUE(QFile::exists(file));

    InitProgramState();
    lqtest::ResetPage();
    PresetFileName = file;
    form->m15_Click();
    PresetFileName.clear();
    ASSERT_EQ(SpectrumSlots[0].Loaded, 1);
    EXPECT_EQ(form->Label2[0]->text(), kName);
    const QString kept = SpectrumSlots[0].FilePath;
    EXPECT_LE(Cp932Bytes(kept), 255) << kept.toStdString();
    EXPECT_GT(Cp932Bytes(kept), 240) << "as much of the folder as fits: " << kept.toStdString();
    const qsizetype dots = kept.indexOf(QStringLiteral("…"));
    ASSERT_GT(dots, 0) << kept.toStdString();
    // Whole characters of the folder's start and end, then the name with its separator.
    EXPECT_TRUE(longPath.startsWith(kept.left(dots))) << kept.toStdString();
    EXPECT_TRUE(longPath.endsWith(kept.mid(dots + 1))) << kept.toStdString();
    EXPECT_TRUE(kept.endsWith(QLatin1Char('/') + kName)) << kept.toStdString();
    EXPECT_EQ(SpectrumSlots[1].Derivative, 0);
    EXPECT_EQ(SpectrumSlots[2].FilePath, QStringLiteral("/data/c.jws"));
}

// Cancel at the notes goes back: no save dialog, nothing written. Nothing to say: no box.
TEST_F(WorkspaceSaveNotes, CancelWritesNothingAndNothingToSayAsksNothing) {
    Slot(0, JapanesePath(23, kName));
    NextNotes(false);
    form->m16->trigger();
    EXPECT_EQ(PendingModalScripts(), 0);
    EXPECT_EQ(caption_, QStringLiteral("保存されない内容"));
    EXPECT_TRUE(QDir(dir_.path()).entryList(QDir::Files).isEmpty());

    Slot(0, QStringLiteral("/data/a.jws"));
    const QString file = dir_.filePath(QStringLiteral("short.lqf"));
    const int unscripted = UnscriptedModalCount();
    NextSave(file);
    form->m16->trigger();
    EXPECT_EQ(UnscriptedModalCount(), unscripted);
    EXPECT_EQ(PendingModalScripts(), 0);
    EXPECT_TRUE(QFile::exists(file));
}

// Each text against its field: a path of exactly 255 bytes is kept whole and 256 shortened; a
// file name too long even alone is cut; the other texts are cut past their fields (comment 256,
// scan speed, response and sensitivity 16, date 32); a subtract spectrum's path and the second
// derivative are named too; an unloaded slot's derivative is nothing to say.
TEST_F(WorkspaceSaveNotes, EachTextAgainstItsField) {
    const auto pathOf = [](int bytes) {  // "/" and ASCII folders of "a", then "/n.jws"
        return QLatin1Char('/') + QString(bytes - 7, QLatin1Char('a')) + QStringLiteral("/n.jws");
    };
    ASSERT_EQ(Cp932Bytes(pathOf(255)), 255);
    const struct {
        const char* what;
        std::function<void()> put;
        const char* place;  // the note's place, or nullptr for no note
        const char* note;
    } cases[] = {
        {"a path of 255 bytes", [&] { Slot(0, pathOf(255)); }, nullptr, nullptr},
        {"a path of 256 bytes", [&] { Slot(0, pathOf(256)); }, "ｽﾍﾟｸﾄﾙ No. 1 のFile Name",
         "256バイトで長すぎるため（255バイトまで）、ファイル名を残してフォルダの途中を「…」に短くします"},
        {"a file name of 300 bytes alone",
         [&] { Slot(0, QStringLiteral("/d/") + QString(150, QChar(0x30C7))); }, "ｽﾍﾟｸﾄﾙ No. 1 のFile Name",
         "303バイトで長すぎるため（255バイトまで）、先頭の255バイトまで保存します"},
        {"a comment of 257 bytes",
         [&] {
             Slot(0, QStringLiteral("/d/a.jws"));
             SpectrumSlots[0].Comment = QStringLiteral("\\< ") + QString(126, QChar(0x3042)) + QStringLiteral("\\>");
         },
         "ｽﾍﾟｸﾄﾙ No. 1 のコメント", "257バイトで長すぎるため（256バイトまで）、先頭の256バイトまで保存します"},
        {"a scan speed of 17 bytes",
         [&] {
             Slot(0, QStringLiteral("/d/a.jws"));
             SpectrumSlots[0].ScanSpeed = QString(17, QLatin1Char('s'));
         },
         "ｽﾍﾟｸﾄﾙ No. 1 のScan Speed", "17バイトで長すぎるため（16バイトまで）、先頭の16バイトまで保存します"},
        {"a date of 33 bytes",
         [&] {
             Slot(0, QStringLiteral("/d/a.jws"));
             SpectrumSlots[0].DateText = QString(33, QLatin1Char('1'));
         },
         "ｽﾍﾟｸﾄﾙ No. 1 の測定", "33バイトで長すぎるため（32バイトまで）、先頭の32バイトまで保存します"},
        {"a subtract spectrum's path of 256 bytes",
         [&] {
             Slot(2, QStringLiteral("/d/a.jws"));
             SubtractSpectra[2].PointCount = 3;
             SubtractSpectra[2].Points.assign(3, SpectrumPoint{400, 1, 1});
             SubtractSpectra[2].FilePath = pathOf(256);
         },
         "ｽﾍﾟｸﾄﾙ No. 3 の演算File のFile Name",
         "256バイトで長すぎるため（255バイトまで）、ファイル名を残してフォルダの途中を「…」に短くします"},
        {"a second derivative", [&] { Slot(4, QStringLiteral("/d/a.jws"), 2); }, "ｽﾍﾟｸﾄﾙ No. 5 の表示操作",
         "2次微分（DD）は保存されず、読み込み後は微分なしで表示されます"},
        {"a derivative in a slot not loaded", [&] { SpectrumSlots[6].Derivative = 1; }, nullptr, nullptr},
        {"an axis title of 257 bytes",
         [&] { YLabelA = QStringLiteral("\\< ") + QString(126, QChar(0x5438)) + QStringLiteral("\\>"); }, "",
         "257バイトで長すぎるため（256バイトまで）、先頭の256バイトまで保存します"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        InitProgramState();
        InitDefaultSettings();
        c.put();
        const std::vector<SaveNote> notes = WorkspaceNotes();
        if (!c.place) {
            EXPECT_TRUE(notes.empty()) << notes.front().place.toStdString();
            continue;
        }
        ASSERT_EQ(notes.size(), 1u);
        // An axis title is named as the settings name it.
        EXPECT_EQ(notes[0].place, *c.place ? QString::fromUtf8(c.place) : SettingPlace(&YLabelA));
        EXPECT_FALSE(notes[0].place.isEmpty());
        EXPECT_EQ(notes[0].note, QString::fromUtf8(c.note));
    }
}

}  // namespace
