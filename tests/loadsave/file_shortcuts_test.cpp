// Files dropped on the plot and on a list row, sent as Qt drag and drop events to the main
// window's controls, and the recent-file items: which files load into which slots, and that no
// preset name outlives a shortcut.

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QUrl>

#include "core/settings_state.h"
#include "load_test_support.h"
#include "loadsave/ascii_read_options.h"
#include "loadsave/workspace_file.h"
#include "test_support.h"
#include "workspace_test_support.h"

using namespace lq;
using lqtest::TestDataPath;

namespace {

// Relative path of a real spectrum file in the test data; the tests copy it under new names.
const QString kSpc = QStringLiteral("shimadzu-spc/ShimadzuDemo.spc");

class FileShortcuts : public lqtest::WorkspaceTest {
protected:
    // Each case starts with file type 1 in both FileType globals, unit 0, and no start folder,
    // preset name or recent files.
    void SetUp() override {
        WorkspaceTest::SetUp();
        FileType = 1;
        FileType3 = 1;
        FileXUnit = 0;
        InitDirectory.clear();
        PresetFileName.clear();
        RecentFiles.fill(QString());
    }
    void TearDown() override {
        FileType = 0;
        FileType3 = 0;
        InitDirectory.clear();
        PresetFileName.clear();
        RecentFiles.fill(QString());
        WorkspaceTest::TearDown();
    }

    // Fills slot i with a 3-point spectrum whose path "/old/i.spc" marks it as loaded before the
    // test, so the checks can tell it from slots the drop filled.
    void Occupy(int16_t i) {
        SpectrumRecord r = lqtest::MadeSpectrum(3);
        r.FilePath = QStringLiteral("/old/%1.spc").arg(i);
        SpectrumSlots[i] = r;
    }

    // Drags `urls` over `target` and drops them there, as a file manager does. Returns whether
    // the drag was accepted, and with which action.
    struct Dropped {
        bool accepted = false;
        Qt::DropAction action = Qt::IgnoreAction;
    };
    // The accepted flag and action are read from the move event, not the enter event. The drop is
    // sent only when the move was accepted.
    static Dropped Drop(QWidget* target, const QList<QUrl>& urls) {
        QMimeData data;
        data.setUrls(urls);
        // The same point is used for all three events.
        const QPointF at(5, 5);
        const Qt::DropActions possible = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
        QDragEnterEvent enter(at.toPoint(), possible, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &enter);
        QDragMoveEvent move(at.toPoint(), possible, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &move);
        Dropped d{move.isAccepted(), move.dropAction()};
        if (!d.accepted) return d;
        QDropEvent drop(at, possible, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &drop);
        return d;
    }
    static QList<QUrl> Files(const QStringList& paths) {
        QList<QUrl> urls;
        for (const QString& p : paths) urls << QUrl::fromLocalFile(p);
        return urls;
    }
};

TEST_F(FileShortcuts, FilesDroppedOnThePlotGoIntoTheFreeSlotsInNameOrder) {
    LQ_SKIP_WITHOUT_TESTDATA();
    const QString upper = CopyOf(kSpc, QStringLiteral("A.SPC"));
    const QString lower = CopyOf(kSpc, QStringLiteral("a.spc"));
    // A small comma table ending in its zero row and a name; it makes the ASCII options form come
    // up.
    const QString table = Write(QStringLiteral("B.TXT"), "400, 1\r\n410, 2\r\n0, 0\r\nB\r\n");
    Occupy(0);
    // Slots 0 and 2 are taken, so the free slots in order are 1, 3 and 4.
    Occupy(2);
    bool optionsShown = false;
    Next<Form100>([&optionsShown](Form100& f) {
        optionsShown = true;
        f.Command1->click();
    });
    // Dropped in the order table, lower, upper. Sorted by code point, upper case comes first,
    // giving "A.SPC", "B.TXT", "a.spc" for slots 1, 3 and 4.
    const Dropped d = Drop(form->Picture1, Files({table, lower, upper}));

    EXPECT_TRUE(d.accepted);
    EXPECT_EQ(d.action, Qt::CopyAction);
    EXPECT_TRUE(optionsShown);
    EXPECT_EQ(PendingModalScripts(), 0);
    EXPECT_EQ(SpectrumSlots[0].FilePath, "/old/0.spc");
    EXPECT_EQ(SpectrumSlots[1].FilePath, upper);
    EXPECT_EQ(SpectrumSlots[2].FilePath, "/old/2.spc");
    EXPECT_EQ(SpectrumSlots[3].FilePath, table);
    EXPECT_EQ(SpectrumSlots[4].FilePath, lower);
    // Three files fill three slots, so slot 5 stays empty.
    EXPECT_EQ(SpectrumSlots[5].Loaded, 0);
    EXPECT_TRUE(PresetFileName.isEmpty());
}

TEST_F(FileShortcuts, DropsThatLoadLessThanTheyCarry) {
    LQ_SKIP_WITHOUT_TESTDATA();
    const QString spectrum = CopyOf(kSpc, QStringLiteral("s.spc"));
    const QString other = CopyOf(kSpc, QStringLiteral("t.spc"));
    // 64 bytes of one letter under the workspace extension, which is not a readable workspace.
    const QString workspace = Write(QStringLiteral("w.lqf"), QByteArray(64, 'W'));
    // A folder named like a spectrum file.
    QDir(dir_.path()).mkdir(QStringLiteral("folder.spc"));
    const QString folder = dir_.filePath(QStringLiteral("folder.spc"));
    const struct {
        const char* what;
        bool onRow;  // on row 5's file-name cell, else on the plot
        QList<QUrl> urls;
        int occupied;                                 // slots 0 .. occupied - 1 loaded before
        std::vector<std::pair<int, QString>> loaded;  // slot, path
        bool accepted;
        int boxes = 0;  // message boxes of the readers (answered OK)
    } cases[] = {
        {"two files on a row load the first into its slot",
         true,
         Files({other, spectrum}),
         0,
         {{5, other}},
         true},
        {"a web address is refused", false, {QUrl(QStringLiteral("http://example.com/a.spc"))}, 0, {}, false},
        {"a web address on a row is refused",
         true,
         {QUrl(QStringLiteral("http://example.com/a.spc"))},
         0,
         {},
         false},
        {"only the local files of a drop",
         false,
         {QUrl(QStringLiteral("http://example.com/a.spc")), QUrl::fromLocalFile(spectrum)},
         0,
         {{0, spectrum}},
         true},
        {"more files than free slots: the rest stay out",
         false,
         Files({spectrum, other}),
         24,
         {{24, spectrum}},
         true},
        {"a workspace file after a spectrum file is offered to the readers",
         false,
         Files({spectrum, workspace}),
         0,
         {{0, spectrum}},
         true},
        {"a folder is read like a file and refused",
         false,
         Files({folder, spectrum}),
         0,
         {{0, spectrum}},
         true,
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // SetUp runs again for each case, so slots, globals and preset name start over.
        SetUp();
        for (int16_t i = 0; i < c.occupied; ++i) Occupy(i);
        const size_t boxes = Boxes().size();
        // Each expected disk-error box is answered with button 1.
        for (int b = 0; b < c.boxes; ++b) NextBox(1);
        // The target is row 5's file-name label or the plot.
        QWidget* target = c.onRow ? static_cast<QWidget*>(form->Label2[5]) : form->Picture1;
        const Dropped d = Drop(target, c.urls);
        EXPECT_EQ(d.accepted, c.accepted);
        EXPECT_EQ(PendingModalScripts(), 0);
        EXPECT_EQ(UnscriptedModalCount(), 0);
        // Only this case's boxes are counted, from the count taken before the drop.
        EXPECT_EQ(Boxes().size(), boxes + static_cast<size_t>(c.boxes));
        for (size_t b = boxes; b < Boxes().size(); ++b) EXPECT_EQ(Boxes()[b].caption, "ディスク エラー");
        for (int16_t i = 0; i < 25; ++i) {
            SCOPED_TRACE(i);
            // The expected path is the old one for slots occupied beforehand, replaced by the
            // case's loaded path for its slot, and empty otherwise.
            QString want = i < c.occupied ? QStringLiteral("/old/%1.spc").arg(i) : QString();
            for (const auto& [slot, path] : c.loaded)
                if (slot == i) want = path;
            EXPECT_EQ(SpectrumSlots[i].FilePath, want);
            // A slot counts as loaded exactly when a path is expected there.
            EXPECT_EQ(SpectrumSlots[i].Loaded, want.isEmpty() ? 0 : 1);
        }
        EXPECT_TRUE(PresetFileName.isEmpty());
    }

    // After a drop that found no free slot, a menu load still asks for its file.
    NextOpenCancelled();
    const size_t opens = Opens().size();
    // Opens grows by one, so the menu load asked for a file instead of using a leftover preset
    // name.
    form->m110_Click(3);
    EXPECT_EQ(Opens().size(), opens + 1);
}

TEST_F(FileShortcuts, RecentFiles) {
    LQ_SKIP_WITHOUT_TESTDATA();
    const QString table =
        Write(QStringLiteral("batch.csv"), "400, 1, 2\r\n410, 3, 4\r\n0, 0, 0\r\na\r\nb\r\n");
    const QString spectrum = CopyOf(kSpc, QStringLiteral("single.SPC"));
    // Writes a file of zero bytes.
    const QString empty = Write(QStringLiteral("empty.csv"), QByteArray());
    // This file is never created, so the load finds nothing there.
    const QString gone = dir_.filePath(QStringLiteral("gone.csv"));
    const struct {
        const char* what;
        QString path;
        int16_t item;
        bool options;     // Form100 comes up (and is answered OK)
        int loadedSlots;  // slots loaded afterwards
        bool errorBox;
        int16_t fileType3;  // afterwards
    } cases[] = {
        {"a table runs the batch load on filter 4", table, 1, true, 2, false, 4},
        {"a single-spectrum file does nothing", spectrum, 1, false, 0, false, 1},
        {"a file of length 0 is passed over", empty, 1, false, 0, false, 1},
        {"a deleted file shows the file-error box", gone, 1, false, 0, true, 1},
        {"the separator loads nothing", table, 0, false, 0, false, 1},
        {"an item past the list loads nothing", table, 11, false, 0, false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        // Only the first recent entry is set; item 1 refers to it.
        RecentFiles[0] = c.path;
        if (c.options) Next<Form100>([](Form100& f) { f.Command1->click(); });
        const size_t boxes = Boxes().size();
        // The file-error box is answered with button 1.
        if (c.errorBox) NextBox(1);
        // The listed item through its menu entry; the others directly.
        if (c.item == 1)
            form->LoadRecentFileItem(1)->trigger();
        else
            form->RecentFile_Click(c.item);

        EXPECT_EQ(PendingModalScripts(), 0);
        EXPECT_EQ(UnscriptedModalCount(), 0);
        int loaded = 0;
        // Summing Loaded over the 25 slots counts the loaded ones when each holds 0 or 1.
        for (int16_t i = 0; i < 25; ++i) loaded += SpectrumSlots[i].Loaded;
        EXPECT_EQ(loaded, c.loadedSlots);
        EXPECT_EQ(Boxes().size(), boxes + (c.errorBox ? 1 : 0));
        if (c.errorBox) {
            // Only the end of the text is matched, spelled as the program writes it.
            EXPECT_TRUE(Boxes().back().text.endsWith("(at Reacent File)"))
                << Boxes().back().text.toStdString();
        }
        // Only the table case moves FileType3 from 1 to 4.
        EXPECT_EQ(FileType3, c.fileType3);
        EXPECT_TRUE(PresetFileName.isEmpty());
    }
}

// A workspace file dropped first on the plot, or chosen in the recent-file list, replaces the
// workspace; the other files of the drop are not read.
TEST_F(FileShortcuts, WorkspaceFilesFromADropOrTheRecentList) {
    LQ_SKIP_WITHOUT_TESTDATA();
    lqtest::FillWorkspace();
    const QString workspace = dir_.filePath(QStringLiteral("w.lqf"));
    // The filled workspace is saved first; 0 means the write succeeded.
    ASSERT_EQ(WriteDataLQF(workspace), 0);
    // Slot 2's record is kept to compare with after the reload.
    const SpectrumRecord saved = SpectrumSlots[2];
    ASSERT_GT(saved.PointCount, 0);
    const QString spectrum = CopyOf(kSpc, QStringLiteral("s.spc"));

    for (const bool fromRecentList : {false, true}) {
        SCOPED_TRACE(fromRecentList ? "recent-file list" : "drop");
        SetUp();
        // The page is cleared, so slot 2 can only come back from the workspace file.
        lqtest::ResetPage();
        ASSERT_EQ(SpectrumSlots[2].Loaded, 0);
        if (fromRecentList) {
            RecentFiles[0] = workspace;
            form->LoadRecentFileItem(1)->trigger();
        } else {
            // The workspace file comes first in the drop; the spectrum after it must not be read.
            Drop(form->Picture1, Files({workspace, spectrum}));
        }
        EXPECT_EQ(PendingModalScripts(), 0);
        EXPECT_EQ(UnscriptedModalCount(), 0);
        EXPECT_EQ(SpectrumSlots[2].PointCount, saved.PointCount);
        EXPECT_EQ(SpectrumSlots[2].FilePath, saved.FilePath);
        // The spectrum copy must be in no slot.
        for (int16_t i = 0; i < 25; ++i) EXPECT_NE(SpectrumSlots[i].FilePath, spectrum) << i;
        // After a fixed prefix, the window title carries the workspace path.
        EXPECT_EQ(form->windowTitle(), "DA/VA/VA   " + workspace);
        EXPECT_TRUE(PresetFileName.isEmpty());
    }
}

}  // namespace
