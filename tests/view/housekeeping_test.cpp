// The main window's housekeeping commands: deleting spectra, the version and user boxes, and the
// recent-file list with its menu.

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <functional>

#include "core/message_box.h"
#include "core/recent_file_captions.h"
#include "core/settings_file.h"
#include "core/version.h"
#include "platform/forms/control_geometry.h"
#include "platform/forms/modal.h"
#include "plot_window_fixture.h"
#include "view/housekeeping_commands.h"
#include "view/recent_files.h"

using namespace lq;

namespace {

// One message box as it was shown.
struct Box {
    // Filled from the dialog's MsgCaption, MsgText and MsgCode by NextBox, so the style keeps -1
    // only in a Box made some other way.
    QString caption, text;
    int32_t style = -1;
};

// Each test queues one scripted answer per dialog it expects, and the answered boxes pile up in
// boxes in the order they were shown.
class Housekeeping : public lqtest::PlotWindow {
protected:
    void SetUp() override {
        PlotWindow::SetUp();
        // Scripts or counts left by an earlier test would otherwise answer or count this test's
        // dialogs.
        ClearModalScripts();
        ResetUnscriptedModalCount();
    }
    void TearDown() override {
        // A script still queued means the command asked fewer questions than the test expected.
        EXPECT_EQ(PendingModalScripts(), 0);
        ClearModalScripts();
        PlotWindow::TearDown();
    }
    // The next dialog is a message box: recorded, then answered with button 1 (Yes, OK) or 2 (No).
    void NextBox(int button) {
        // ASSERT_NE ends only this lambda, so a dialog that is not a FormMsg is reported as a
        // failure but no button of it is clicked.
        QueueModalScript([this, button](QDialog& d) {
            auto* box = qobject_cast<FormMsg*>(&d);
            ASSERT_NE(box, nullptr);
            boxes.push_back({box->MsgCaption, box->MsgText, box->MsgCode});
            (button == 1 ? box->Command1 : box->Command2)->click();
        });
    }
    // Slot i loaded with its row written and its menu items checked.
    void Fill(int16_t i) {
        // PutLinearSlot gives the 401 points ExpectCleared counts; the fields after it are set
        // away from their cleared values so that ExpectCleared can see each one reset, while
        // DateText and the subtraction entry are set so it can see them survive.
        lqtest::PutLinearSlot(i);
        SpectrumRecord& r = SpectrumSlots[i];
        r.FilePath = QStringLiteral("/data/s%1.txt").arg(i);
        r.Comment = QStringLiteral("\\<comment %1\\>").arg(i);
        r.DateText = QStringLiteral("2020/Jan/01");
        r.RefFactor = 2;
        r.Magnification = 3;
        r.Operation = kOpDifference;
        r.RefSlot = 0;
        SubtractSpectra[i].PointCount = 7;
        form->Label2[i]->setText(QStringLiteral("s%1.txt").arg(i));
        form->Label2[i]->setToolTip(r.FilePath);
        form->Label[i]->setText(QStringLiteral("3×"));
        // Black here, so the grey that ExpectCleared wants can only come from the clearing.
        SetForeColor(form->Option1[i], 0);
        for (SlotMenu* menu : form->SlotMenus()) (*menu)[i]->setChecked(true);
    }
    // Holds a slot to the state a clearing leaves: flags, strings, factors and menu checks back to
    // their defaults.
    void ExpectCleared(int16_t i) const {
        SCOPED_TRACE(i);
        const SpectrumRecord& r = SpectrumSlots[i];
        EXPECT_EQ(r.Loaded, 0);
        EXPECT_EQ(r.Shown, 0);
        EXPECT_EQ(r.RefSlot, 0);
        EXPECT_TRUE(r.Comment.isEmpty());
        EXPECT_TRUE(r.FilePath.isEmpty());
        EXPECT_EQ(r.PointCount, 0);
        EXPECT_EQ(r.RefFactor, 1.0f);
        EXPECT_EQ(r.Operation, 0);
        EXPECT_EQ(r.Magnification, 1.0f);
        EXPECT_EQ(ForeColorOf(form->Option1[i]), 0xC0C0C0);
        EXPECT_TRUE(form->Label2[i]->text().isEmpty());
        EXPECT_TRUE(form->Label2[i]->toolTip().isEmpty());
        EXPECT_TRUE(form->Label[i]->text().isEmpty());
        for (SlotMenu* menu : form->SlotMenus()) EXPECT_FALSE((*menu)[i]->isChecked());
        // What the clearing leaves: the points, the display rows, the date, the reference entry.
        EXPECT_EQ(r.Points.size(), 401u);
        EXPECT_EQ(r.DisplayData.Count, 401);
        EXPECT_EQ(r.DateText, "2020/Jan/01");
        EXPECT_EQ(SubtractSpectra[i].PointCount, 7);
    }
    // Checks a sample of what Fill set (the load flag, count, magnification, label and one menu's
    // check) rather than every field.
    void ExpectUntouched(int16_t i) const {
        SCOPED_TRACE(i);
        EXPECT_EQ(SpectrumSlots[i].Loaded, 1);
        EXPECT_EQ(SpectrumSlots[i].PointCount, 401);
        EXPECT_EQ(SpectrumSlots[i].Magnification, 3.0f);
        EXPECT_FALSE(form->Label2[i]->text().isEmpty());
        EXPECT_TRUE(form->m110[i]->isChecked());
    }
    // Ignores the top byte of each pixel, so only the colour decides; an image with no pixels
    // counts as blank.
    bool CommentBoxBlank() const {
        const QImage& img = form->Picture3->Image();
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if ((img.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) return false;
        return true;
    }

    std::vector<Box> boxes;
};

TEST_F(Housekeeping, DeletingOneSpectrum) {
    // answer is the button NextBox will press, 1 for Yes and 2 for No.
    struct Case {
        const char* name;
        int16_t slot;
        int answer;  // 0: no question expected
        bool cleared;
    };
    const Case cases[] = {
        {"empty slot asks nothing", 5, 0, false},
        {"yes clears the slot", 2, 1, true},
        {"no keeps it", 2, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts again from the program's initial state, so a slot cleared by one case
        // is refilled for the next.
        InitProgramState();
        boxes.clear();
        for (int16_t i : {0, 1, 2, 3}) Fill(i);
        SpectrumSlots[3].RefSlot = 3;  // slot 3 subtracts slot 2 (1-based reference)
        // No script is queued when no question is expected, so a box that did appear would be
        // counted by UnscriptedModalCount.
        if (c.answer != 0) NextBox(c.answer);
        form->m112_Click(c.slot);
        // Slot 5 is never filled, so deleting it must not ask anything.
        ASSERT_EQ(boxes.size(), c.answer != 0 ? 1u : 0u);
        EXPECT_EQ(UnscriptedModalCount(), 0);
        if (c.answer != 0) {
            EXPECT_EQ(boxes[0].caption, "スペクトルの削除");
            // The slot is numbered from 1 in the text: slot 2 shows as No.3.
            EXPECT_EQ(boxes[0].text, QStringLiteral("ｽﾍﾟｸﾄﾙNo.%1\rを削除しますか").arg(c.slot + 1));
            EXPECT_EQ(boxes[0].style, 36);
        }
        // Slot 5 is the only case above 3; it was never loaded and must stay so.
        if (c.cleared)
            ExpectCleared(c.slot);
        else if (c.slot <= 3)
            ExpectUntouched(c.slot);
        else
            EXPECT_EQ(SpectrumSlots[c.slot].Loaded, 0);
        EXPECT_EQ(SpectrumSlots[3].RefSlot, 3);  // the other slot keeps pointing at it
        for (int16_t i : {0, 1}) ExpectUntouched(i);
    }
}

// The selected slot is 0 but slot 6 is cleared, and the box must still end blank.
TEST_F(Housekeeping, ClearingASlotClearsTheCommentBoxWhicheverSlotIsSelected) {
    Fill(0);
    Fill(6);
    SelectedSpectrum = 0;
    // Draws slot 0's comment, so the box holds ink before the clearing.
    form->RefreshCommentBox();
    ASSERT_FALSE(CommentBoxBlank());
    ClearSlot(*form, 6);
    EXPECT_TRUE(CommentBoxBlank());

    // Deleting the selected slot leaves its comment box empty after the repaint.
    form->RefreshCommentBox();
    NextBox(1);
    form->m112_Click(0);
    EXPECT_TRUE(CommentBoxBlank());
}

// With MaxEditingSpectrum at 24, slots 0 through 24 are the usable ones, 25 in all, and the slots
// above them must keep their spectra.
TEST_F(Housekeeping, DeletingAllClearsTheUsableSlotsOnly) {
    MaxEditingSpectrum = 24;
    for (int16_t i = 0; i < kSlotCount; ++i) Fill(i);
    // Answering No first shows that the question alone changes no slot.
    NextBox(2);
    form->m17_Click();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "全スペクトルを削除しますか");
    EXPECT_EQ(boxes[0].caption, "スペクトルの削除");
    EXPECT_EQ(boxes[0].style, 36);
    for (int16_t i = 0; i < kSlotCount; ++i) ExpectUntouched(i);

    NextBox(1);
    form->m17_Click();
    for (int16_t i = 0; i <= 24; ++i) ExpectCleared(i);
    for (int16_t i = 25; i < kSlotCount; ++i) ExpectUntouched(i);
}

TEST_F(Housekeeping, VersionAndUserBoxes) {
    // The file's modification time is set by hand, so the date line of VersionBoxText is known to
    // the test.
    QTemporaryDir dir;
    const QString program = dir.path() + "/lumaquill";
    {
        QFile f(program);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
        f.flush();
        ASSERT_TRUE(
            f.setFileTime(QDateTime(QDate(2024, 3, 5), QTime(13, 30)), QFileDevice::FileModificationTime));
    }
    EXPECT_EQ(VersionBoxText(program), "Lumaquill\r" + VersionText() + "\r2024/Mar/05");
    // A date that cannot be read is left out.
    EXPECT_EQ(VersionBoxText(dir.path() + "/missing"), "Lumaquill\r" + VersionText());

    NextBox(1);
    form->m91_Click();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Version情報");
    EXPECT_EQ(boxes[0].style, 0);
    EXPECT_TRUE(boxes[0].text.startsWith("Lumaquill\r" + VersionText() + "\r"));
    // The date this box shows is not set by the test, so only its length is held to that of a date
    // in the same form.
    EXPECT_EQ(boxes[0].text.size(), QStringLiteral("Lumaquill\r\r2024/Mar/05").size() + VersionText().size());

    // The label of the first line is padded with spaces so that both colons line up.
    UserName = QStringLiteral("共通");
    SettingsFileName = QStringLiteral("LQSYS.INI");
    NextBox(1);
    form->m92_Click();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].caption, "User情報");
    EXPECT_EQ(boxes[1].style, 0);
    EXPECT_EQ(boxes[1].text, "        User名: 共通\r設定ファイル名: LQSYS.INI");
}

// The list and the menu captions agree: item k shows entry k - 1.
void ExpectMenuShowsList(const UV_Form1& w, const QStringList& expected) {
    // The menu has item 0 plus one item per entry, and item 0 is visible only when the list holds
    // at least one path.
    ASSERT_EQ(static_cast<qsizetype>(w.RecentFile.size()), expected.size() + 1);
    EXPECT_EQ(w.RecentFile[0]->isVisible(), !expected.isEmpty());
    for (int k = 0; k < expected.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(RecentFiles[k], expected[k]);
        EXPECT_EQ(w.RecentFile[k + 1]->text(), RecentFileCaption(k + 1, expected[k]));
    }
    // Every entry past the expected ones, up to kRecentFileCount, must be empty.
    for (int k = static_cast<int>(expected.size()); k < kRecentFileCount; ++k)
        EXPECT_TRUE(RecentFiles[k].isEmpty());
}

TEST_F(Housekeeping, RecentFileList) {
    // After eleven additions, run1 has fallen off and the list runs from run11, the newest, down
    // to run2.
    QStringList eleven;
    for (int i = 1; i <= 11; ++i) eleven << QStringLiteral("/data/run%1.LQF").arg(i);
    QStringList lastTen;
    for (int i = 11; i >= 2; --i) lastTen << QStringLiteral("/data/run%1.LQF").arg(i);
    struct Case {
        const char* name;
        QStringList added;
        QStringList expected;
    };
    const Case cases[] = {
        {"first path shows the separator", {"/a/one.LQF"}, {"/a/one.LQF"}},
        {"eleven paths keep ten", eleven, lastTen},
        {"case-only difference replaces the older spelling",
         {"/data/A.lqf", "/data/b.lqf", "/DATA/a.LQF"},
         {"/DATA/a.LQF", "/data/b.lqf"}},
        {"third moves to the top",
         {"/p/1.LQF", "/p/2.LQF", "/p/3.LQF", "/p/4.LQF", "/p/2.LQF"},
         {"/p/2.LQF", "/p/4.LQF", "/p/3.LQF", "/p/1.LQF"}},
        {"the newest again changes nothing", {"/p/1.LQF", "/p/2.LQF", "/p/2.LQF"}, {"/p/2.LQF", "/p/1.LQF"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties both the list and the menu, down to item 0 hidden, so that each case starts from
        // no recent files.
        for (QString& f : RecentFiles) f.clear();
        while (form->RecentFile.size() > 1) form->UnloadRecentFileItem();
        form->RecentFile[0]->setVisible(false);
        for (const QString& p : c.added) AddRecentFile(p);
        ExpectMenuShowsList(*form, c.expected);
    }
    EXPECT_TRUE(form->RecentFile[10]->text().startsWith("10. "));
    EXPECT_TRUE(form->RecentFile[9]->text().startsWith("&9. "));
}

}  // namespace
