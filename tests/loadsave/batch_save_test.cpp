// The batch ASCII save (m13) and Form13: the boxes and the grid the form opens with, the grids it
// refuses, and the file the command writes, read back through the ASCII reader.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <functional>

#include "core/path_utils.h"
#include "core/settings_state.h"
#include "formats/text_tables/ascii_reader.h"
#include "load_test_support.h"
#include "loadsave/batch_save_dialog.h"
#include "loadsave/save_unit_dialog.h"
#include "loadsave/state.h"
#include "platform/forms/ui.h"
#include "view/display_rows.h"

using namespace lq;

namespace {

// Slot i holds `points` points from `first` nm, `step` apart; y = scale * (index + 1).
void Fill(int16_t i, int points, float first, float step, float scale, bool shown = true) {
    // Starts from the support's record and appends the points with the same y in both value
    // fields; the slot's path carries its index so captions can be checked against it.
    SpectrumRecord r = lqtest::MadeSpectrum(0);
    for (int k = 0; k < points; ++k) {
        const float y = scale * static_cast<float>(k + 1);
        r.Points.push_back({first + step * static_cast<float>(k), y, y});
    }
    r.PointCount = points;
    r.FilePath = QStringLiteral("/data/slot%1.spc").arg(i);
    r.Shown = shown ? 1 : 0;
    SpectrumSlots[i] = r;
    // Display rows are derived from the stored slot, so this must follow the assignment above.
    ComputeDisplayData(i);
}

// SetUp and TearDown reset the batch-save globals, so each test, and each case that calls SetUp
// again, starts with no stored grid, no selection and an empty save path inside the temporary
// folder.
class BatchSave : public lqtest::LoadTest {
protected:
    void SetUp() override {
        LoadTest::SetUp();
        // FileType3 1 makes the save dialog propose a .csv name, and 3 a .txt filter, as the last
        // save test shows.
        FileType3 = 1;
        FileXUnit = 0;
        InitDirectory = dir_.path();
        BatchSavePath.clear();
        BatchSelection.fill(0);
        BatchSaveStart = BatchSaveEnd = BatchSaveStep = 0;
        // With no shown slot that has a grid, Form13 opens with these axis ends as its low and
        // high values.
        XAxisLeftNm = 200;
        XAxisRightNm = 900;
    }
    void TearDown() override {
        FileType3 = 0;
        FileXUnit = 0;
        InitDirectory.clear();
        BatchSavePath.clear();
        BatchSelection.fill(0);
        BatchSaveStart = BatchSaveEnd = BatchSaveStep = 0;
        LoadTest::TearDown();
    }

    QString Path(const QString& name) const { return dir_.filePath(name); }

    // Queues a script for Form13 that looks at it as it opened, then runs `act` on it.
    template <typename F>
    void NextForm13(F act) {
        // Next queues the script for the next modal Form13 that opens; scripts run in the order
        // the dialogs appear.
        Next<Form13>([act](Form13& f) { act(f); });
    }
    void NextUnit(bool ok) {
        // Command1 accepts the unit form; Command2 cancels it, which brings the save dialog back.
        Next<Form101>([ok](Form101& f) { (ok ? f.Command1 : f.Command2)->click(); });
    }
};

// What Form13 opens with.
struct Opened {
    std::vector<bool> enabled, ticked;
    QStringList captions;
    QString text1, text2, text3;
};

// Each case resets the slots, opens Form13 through m13_Click, records every box and the three
// fields, and cancels.
TEST_F(BatchSave, Form13OpensWithTheShownSlotsAndTheGridOfTheLowest) {
    const QString longPath = QStringLiteral("/very/long/folder/name/that/goes/on/and/on/spectrum.spc");
    const struct {
        const char* what;
        std::function<void()> slotsBefore;
        std::vector<int> enabled;  // slots whose box is enabled
        std::vector<int> ticked;
        const char* text1;
        const char* text2;
        const char* text3;
    } cases[] = {
        {"no slot loaded", [] {}, {}, {}, "200", "900", "0.5"},
        {"a loaded but hidden slot", [] { Fill(1, 5, 400, 1, 1, false); }, {1}, {}, "200", "900", "0.5"},
        {"slots 2 and 5 shown: the grid of slot 2",
         [] {
             // Slot 5 is filled first, yet the grid is taken from slot 2, the lowest shown slot:
             // 11 points from 500 nm, 5 apart, end at 500 + 5 * 10 = 550.
             Fill(5, 4, 300, 2, 1);
             Fill(2, 11, 500, 5, 1);
         },
         {2, 5},
         {2, 5},
         "500",
         "550",
         "5"},
        {"points 0.1 nm apart show 0.1",
         [] { Fill(0, 30, 400.3f, 0.1f, 1); },
         {0},
         {0},
         "400.3",
         "403.2",
         "0.1"},
        {"a slot of one point reads no grid", [] { Fill(3, 1, 450, 1, 1); }, {3}, {3}, "200", "900", "0.5"},
        {"a slot at magnification 2, its row 0 held apart from its points: the grid of its points",
         [] {
             // Six points from 600 nm, 2 apart, end at 610; after magnification the primary
             // display row no longer holds the points, yet the grid still comes from them.
             Fill(4, 6, 600, 2, 1);
             SpectrumSlots[4].Magnification = 2;
             ComputeDisplayData(4);
             ASSERT_FALSE(SpectrumSlots[4].DisplayData.PrimaryIsPoints);
         },
         {4},
         {4},
         "600",
         "610",
         "2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // SetUp runs again without TearDown so each case starts from cleared selection and grid
        // values.
        SetUp();
        c.slotsBefore();
        // Shared so the copy of the lambda held in the queued script writes into the record read
        // after m13_Click returns.
        auto opened = std::make_shared<Opened>();
        NextForm13([opened](Form13& f) {
            for (QCheckBox* b : f.Check1) {
                opened->enabled.push_back(b->isEnabled());
                opened->ticked.push_back(b->isChecked());
                opened->captions << b->text();
            }
            opened->text1 = f.Text1->text();
            opened->text2 = f.Text2->text();
            opened->text3 = f.Text3->text();
            // Cancelling makes m13_Click return with Tag "CANCEL" and nothing written.
            f.Command2->click();
        });
        form->m13_Click();
        EXPECT_EQ(PendingModalScripts(), 0);
        EXPECT_EQ(form->Tag, "CANCEL");
        // With the default slot count Form13 shows 25 boxes.
        ASSERT_EQ(opened->enabled.size(), 25u);
        for (int i = 0; i < 25; ++i) {
            SCOPED_TRACE(i);
            const bool enabled = std::find(c.enabled.begin(), c.enabled.end(), i) != c.enabled.end();
            const bool ticked = std::find(c.ticked.begin(), c.ticked.end(), i) != c.ticked.end();
            EXPECT_EQ(opened->enabled[static_cast<size_t>(i)], enabled);
            EXPECT_EQ(opened->ticked[static_cast<size_t>(i)], ticked);
            const QString number = QString::number(i + 1);
            // Captions number the boxes from 1; only enabled boxes add the slot's path.
            EXPECT_EQ(opened->captions[i], enabled ? number + ": " + SpectrumSlots[i].FilePath : number);
        }
        EXPECT_EQ(opened->text1, c.text1);
        EXPECT_EQ(opened->text2, c.text2);
        EXPECT_EQ(opened->text3, c.text3);
    }

    // A long path is shortened in the caption and whole in the tool tip.
    SetUp();
    Fill(0, 5, 400, 1, 1);
    SpectrumSlots[0].FilePath = longPath;
    QString caption, tip;
    NextForm13([&caption, &tip](Form13& f) {
        caption = f.Check1[0]->text();
        tip = f.Check1[0]->toolTip();
        f.Command2->click();
    });
    form->m13_Click();
    // The caption holds the path shortened to 35 characters.
    EXPECT_EQ(caption, "1: " + ShortenPath(longPath, 35));
    EXPECT_NE(caption, "1: " + longPath);
    EXPECT_EQ(tip, "1: " + longPath);
}

TEST_F(BatchSave, Form13RefusesAGridThatCannotBeWrittenAndStaysOpen) {
    const struct {
        const char* what;
        const char* low;
        const char* high;
        const char* step;
        const char* named;  // a word the message must hold
    } cases[] = {
        {"low end equal to the high end", "500", "500", "1", "保存範囲"},
        {"low end above the high end", "600", "500", "1", "保存範囲"},
        {"interval 0", "400", "500", "0", "Data間隔"},
        {"negative interval", "400", "500", "-1", "Data間隔"},
        {"more points than a 32-bit count", "400", "800", "1E-07", "データ点"},
        {"0.000005 nm over 200 .. 1100 nm (as a single)", "200", "1100", "0.000005", "（180000006点）"},
        {"one point more than the bound", "1", "1000001", "1", "1000000点まで"},
        {"an interval that is no number keeps the previous one, 0", "400", "500", "abc", "Data間隔"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        Fill(0, 5, 400, 1, 1);
        // Built directly rather than as a modal script, so Answered tells whether a click closed
        // the form.
        Form13 f(form);
        f.Check1[0]->setChecked(true);
        f.Text1->setText(QString::fromUtf8(c.low));
        f.Text2->setText(QString::fromUtf8(c.high));
        f.Text3->setText(QString::fromUtf8(c.step));
        // A refused click must leave Tag as it is; this marker shows it.
        form->Tag = QStringLiteral("unchanged");
        const size_t before = Boxes().size();
        // Answers the message box the refusal raises.
        NextBox(1);
        f.Command1_Click();
        ASSERT_EQ(Boxes().size(), before + 1);
        EXPECT_TRUE(Boxes().back().text.contains(QString::fromUtf8(c.named)))
            << Boxes().back().text.toStdString();
        EXPECT_EQ(Boxes().back().caption, "一括ASCII保存");
        EXPECT_FALSE(f.Answered());
        EXPECT_EQ(form->Tag, "unchanged");
        // With a ticked box the grid is checked before anything is stored, so a refused click
        // leaves the selection and the start untouched.
        EXPECT_EQ(BatchSelection[0], 0);
        EXPECT_EQ(BatchSaveStart, 0);

        // The refused form stays open: with the values put right it answers "OK", also with as many
        // points as the bound allows.
        f.Text1->setText(QStringLiteral("1"));
        // 1 .. 1000000 at step 1 gives exactly 1000000 points, the bound, while 1 .. 1000001 in
        // the cases is refused.
        f.Text2->setText(QStringLiteral("1000000"));
        f.Text3->setText(QStringLiteral("1"));
        f.Command1_Click();
        EXPECT_TRUE(f.Answered());
        EXPECT_EQ(form->Tag, "OK");
        EXPECT_EQ(BatchSelection[0], 1);
        EXPECT_EQ(BatchSaveStart, 1);
        EXPECT_EQ(BatchSaveEnd, 1000000);
        EXPECT_EQ(BatchSaveStep, 1);
    }

    // Without a ticked box nothing is checked: the answer is "CANCEL", the values stored all the
    // same, and a field that is not a number keeps its value.
    SetUp();
    // Set beforehand so the field "x", which is no number, shows that the stored step is kept.
    BatchSaveStep = 0.25f;
    Form13 f(form);
    f.Text1->setText(QStringLiteral("700"));
    f.Text2->setText(QStringLiteral("600"));
    f.Text3->setText(QStringLiteral("x"));
    const size_t before = Boxes().size();
    // No box is ticked, so no message box appears even though the low end exceeds the high end,
    // yet both ends are stored.
    f.Command1_Click();
    EXPECT_EQ(Boxes().size(), before);
    EXPECT_EQ(form->Tag, "CANCEL");
    EXPECT_EQ(BatchSaveStart, 700);
    EXPECT_EQ(BatchSaveEnd, 600);
    EXPECT_EQ(BatchSaveStep, 0.25f);
}

TEST_F(BatchSave, TheFileReadsBackAsOneSpectrumPerTickedSlotOnTheGrid) {
    // Slot 0 has y = k + 1 at x = 400 + 10k, i.e. y = (x - 390) / 10; slot 1 has y = 2(k + 1) at x
    // = 400 + 20k, i.e. y = (x - 380) / 10.
    Fill(0, 11, 400, 10, 1);  // y = 1 .. 11 over 400 .. 500
    Fill(1, 6, 400, 20, 2);   // y = 2, 4, .. 12 over 400 .. 500
    Fill(2, 11, 400, 10, 5);  // left unticked
    const QString path = Path(QStringLiteral("batch.csv"));
    NextForm13([](Form13& f) {
        // Every shown slot opens ticked, so slot 2 has to be unticked here.
        f.Check1[2]->setChecked(false);
        f.Text1->setText(QStringLiteral("410"));
        f.Text2->setText(QStringLiteral("490"));
        // 410 .. 490 in steps of 20 gives 410, 430, 450, 470 and 490: five points per spectrum.
        f.Text3->setText(QStringLiteral("20"));
        f.Command1->click();
    });
    // The dialogs come in this order: Form13, the save dialog answered with the path, then the
    // unit form accepted.
    NextOpen(path);
    NextUnit(true);
    form->m13_Click();
    EXPECT_EQ(PendingModalScripts(), 0);
    EXPECT_EQ(BatchSavePath, path);
    ASSERT_TRUE(QFileInfo::exists(path));

    // Reader settings set before reading the file back.
    FileXUnit = 0;
    FileSpectrumKind = 1;
    ASSERT_EQ(ReadDataAsciiMulti(path), 0);
    ASSERT_EQ(MultiReadCount, 2);
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(k);
        const SpectrumRecord& s = MultiReadSpectra[static_cast<size_t>(k)];
        ASSERT_EQ(s.PointCount, 5);
        for (int i = 0; i < 5; ++i) {
            const double x = 410 + 20 * i;
            EXPECT_NEAR(s.Points[static_cast<size_t>(i)].X, x, 1e-3);
            // Both slots are straight lines: y = (x - 390) / 10 and y = (x - 380) / 10.
            EXPECT_NEAR(s.Points[static_cast<size_t>(i)].Y, (x - (k == 0 ? 390 : 380)) / 10, 1e-3);
        }
    }
    // The reader's globals are cleared so later tests do not see these spectra.
    MultiReadSpectra.clear();
    MultiReadCount = 0;
}

TEST_F(BatchSave, TheSaveDialogProposesTheLastNameAndRefusesOtherExtensions) {
    Fill(0, 5, 400, 1, 1);
    // Accepts Form13 as it opens: slot 0 ticked, its own grid.
    auto tick = [this] { NextForm13([](Form13& f) { f.Command1->click(); }); };
    // The first save proposes a pattern; a refused extension brings the dialog back on Retry, and
    // a cancelled Form101 brings it back too.
    FileType3 = 3;
    tick();
    // The .xyz name is refused with a message box; answering Retry opens the dialog again.
    NextOpen(Path(QStringLiteral("first.xyz")));
    NextBox(1);  // Retry
    NextOpen(Path(QStringLiteral("first.txt")));
    // Cancelling the unit form reopens the save dialog, which is then cancelled, so three dialogs
    // open and no file is written.
    NextUnit(false);
    NextOpenCancelled();
    form->m13_Click();
    EXPECT_EQ(PendingModalScripts(), 0);
    ASSERT_EQ(Opens().size(), 3u);
    // The first dialog is given a filter but no file name.
    EXPECT_TRUE(Opens()[0].fileName.isEmpty());  // a pattern, no name
    EXPECT_TRUE(Opens()[0].filter.startsWith("ASCII形式(*.txt)"));
    EXPECT_EQ(Opens()[1].fileName,
              Path(QStringLiteral("first.txt")));  // the name chosen, the filter's extension
    ASSERT_FALSE(Boxes().empty());
    EXPECT_EQ(Boxes().back().caption, "ファイル名エラー");
    EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("first.txt"))));

    // A second save proposes the name chosen the first time with the extension of the filter.
    FileType3 = 1;
    tick();
    NextOpenCancelled();
    // Set beforehand to show that m13_Click clears Label5 even when the save is cancelled.
    form->Label5->setText(QStringLiteral("old"));
    form->m13_Click();
    ASSERT_EQ(Opens().size(), 4u);
    // The fourth dialog proposes the earlier name with the extension of FileType3 1.
    EXPECT_EQ(Opens()[3].fileName, Path(QStringLiteral("first.csv")));
    EXPECT_TRUE(form->Label5->text().isEmpty());
}

TEST_F(BatchSave, ThirtyNineSlotsStandInTwoColumnsOfTwenty) {
    // The boxes run from slot 0 to MaxEditingSpectrum, so 39 gives 40 boxes.
    MaxEditingSpectrum = 39;
    Form13 f(form);
    ASSERT_EQ(f.Check1.size(), 40u);
    f.show();
    QCoreApplication::processEvents();
    const QRect first = f.Check1[0]->geometry();
    for (int i = 0; i < 40; ++i) {
        SCOPED_TRACE(i);
        const QRect r = f.Check1[static_cast<size_t>(i)]->geometry();
        EXPECT_TRUE(f.Check1[static_cast<size_t>(i)]->isVisible());
        // Boxes 0 to 19 form the first column; the rest stand one box width to the right.
        EXPECT_EQ(r.x(), i < 20 ? first.x() : first.x() + first.width());
        // Rows start at 600 twips and stand 330 twips apart, restarting for the second column.
        EXPECT_EQ(r.y(), TwipsToPixels(600 + 330 * (i % 20)));
    }
    // The frame stands below the first column, and the form holds it.
    EXPECT_EQ(f.Frame1->y(), TwipsToPixels(600 + 330 * 19 + 450));
    EXPECT_GE(f.height(), f.Frame1->y() + f.Frame1->height());
    EXPECT_GE(f.width(), f.Check1[39]->x() + f.Check1[39]->sizeHint().width());

    // A screenshot is saved only when this environment variable names a folder.
    const QString folder = qEnvironmentVariable("LQ_LOAD_SCREENSHOTS");
    if (!folder.isEmpty()) {
        EXPECT_TRUE(f.grab().save(QDir(folder).filePath(QStringLiteral("form13_39.png"))));
    }
}

}  // namespace
