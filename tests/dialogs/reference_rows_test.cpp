// Slots that take another slot as their reference follow it: whatever changes the referenced slot's
// values through the main window's menus, the plot and the dialogs, the referencing slots show the
// rows their settings give with the reference as it now is, the same rows a workspace saved and read
// back gives them.

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <functional>

#include "core/settings_state.h"
#include "core/state.h"
#include "dialogs/dialog_commands.h"
#include "dialogs/spectrum_properties.h"
#include "loadsave/load_save_commands.h"
#include "loadsave/workspace_file.h"
#include "platform/forms/modal.h"
#include "platform/forms/picture_box.h"
#include "spectrum_dialogs_fixture.h"
#include "test_support.h"
#include "typing.h"
#include "view/display_rows.h"

using namespace lq;

namespace {

class ReferenceRows : public lqtest::SpectrumDialogTest {
protected:
    void SetUp() override {
        SpectrumDialogTest::SetUp();
        ConnectCommands();
        lqtest::ActivateWindowOf(form);
        // The plot spans the reference's points.
        XAxisLeftNm = 395;
        XAxisRightNm = 445;
        AveragingPoints = 1;
        form->RepaintPlot();
    }

    // Slot 0 is the reference of slot 1 (difference) and of slot 2 (ratio, at x between slot 0's).
    static void PutSlots() {
        for (int i = 0; i < 3; ++i) SpectrumSlots[static_cast<size_t>(i)] = SpectrumRecord{};
        LoadSlot(0);
        SpectrumRecord& a = LoadSlot(1);
        a.Operation = kOpDifference;
        a.RefSlot = 1;
        a.RefFactor = 0.75f;
        SpectrumRecord& b = LoadSlot(2);
        for (SpectrumPoint& p : b.Points) p.X += 5;
        b.Operation = kOpRatio;
        b.RefSlot = 1;
        b.RefFactor = 0.5f;
        for (int16_t i = 0; i < 3; ++i) ComputeDisplayData(i);
    }

    // The point of the plot at `nm` on its middle line.
    QPoint PlotPoint(float nm) const {
        const PlotPixelFrame& f = form->PlotFrame;
        const double at = (nm - XAxisLeftNm) / (XAxisRightNm - XAxisLeftNm);
        return {static_cast<int>(f.Left + at * f.Width), (f.Top + f.Bottom) / 2};
    }

    // The properties dialog of slot 0 from its menu item, `edit` run in it, then OK.
    void InProperties(const std::function<void(Form4_1&)>& edit) {
        Next<Form4_1>([edit](Form4_1& d) {
            edit(d);
            lqtest::ClickOn(d.Command1);
        });
        form->m201[0]->trigger();
    }
};

}  // namespace

TEST_F(ReferenceRows, ReferencingSlotsFollowEveryChangeOfTheirReference) {
    LQ_SKIP_WITHOUT_TESTDATA();
    const QString file = lqtest::TestDataPath(QStringLiteral("shimadzu-spc/ShimadzuDemo.spc"));
    const struct {
        const char* road;
        std::function<void()> before;  // the reference as it was, where it matters
        std::function<void()> change;
    } roads[] = {
        {"baseline set by a left click on the plot", nullptr,
         [this] {
             form->m31[0]->trigger();
             lqtest::ClickOn(form->Picture1, PlotPoint(420));
         }},
        {"baseline removed by a right click on the plot",
         [] {
             SpectrumSlots[0].RawOffset = 2.5f;
             SpectrumSlots[0].BaseOffset = 1;
         },
         [this] {
             form->m31[0]->trigger();
             lqtest::ClickOn(form->Picture1, PlotPoint(420), Qt::RightButton);
         }},
        {"kind made fluorescence in the properties dialog", nullptr,
         [this] {
             InProperties([](Form4_1& d) {
                 // The kind after the first, "UVスペクトル", picked with the arrow key.
                 lqtest::ClickThroughWindow(d.Combo1);
                 lqtest::KeyToFocus(Qt::Key_Down);
                 ASSERT_EQ(d.Combo1->currentText(), QStringLiteral("発光(蛍光)スペクトル"));
             });
         }},
        {"deleted from its menu", nullptr,
         [this] {
             NextAnswer(1);
             form->m112[0]->trigger();
         }},
        {"a new file loaded into it", nullptr,
         [this, &file] {
             NextOpen(file);
             form->m110[0]->trigger();
         }},
    };
    for (const auto& r : roads) {
        SCOPED_TRACE(r.road);
        PutSlots();
        if (r.before) {
            r.before();
            for (int16_t i = 0; i < 3; ++i) ComputeDisplayData(i);
        }
        const SpectrumRecord reference = SpectrumSlots[0];
        r.change();
        EXPECT_EQ(PendingModalScripts(), 0);
        EXPECT_EQ(UnscriptedModalCount(), 0);
        // The road changed the reference.
        const SpectrumRecord& now = SpectrumSlots[0];
        EXPECT_TRUE(now.RawOffset != reference.RawOffset || now.DataKind != reference.DataKind ||
                    now.PointCount != reference.PointCount || now.Loaded != reference.Loaded);

        QByteArray shown[3];
        for (int16_t slot : {1, 2}) shown[slot] = lqtest::DisplayRowBytes(slot);
        for (int16_t slot : {1, 2}) {
            SCOPED_TRACE(slot);
            ComputeDisplayData(slot);
            EXPECT_EQ(shown[slot], lqtest::DisplayRowBytes(slot))
                << "not the rows of the reference as it now is";
        }
        ASSERT_EQ(ReadWorkspaceBytes(BuildWorkspaceImage()), 0);
        for (int16_t slot : {1, 2}) {
            SCOPED_TRACE(slot);
            EXPECT_EQ(shown[slot], lqtest::DisplayRowBytes(slot))
                << "not the rows of the workspace read back";
        }
    }
}

// The properties dialog of slot 0 makes rows again only where its change reaches them: slot 0's
// own rows when a value they are made of changed, the rows of the slots that take it as reference
// only when its points changed; Cancel and a change that no rows read make none. Every slot's rows
// are then bit for bit those a fresh making gives.
TEST_F(ReferenceRows, ThePropertiesDialogMakesRowsOnlyWhereItsChangeReaches) {
    LQ_SKIP_WITHOUT_TESTDATA();
    const QString file = lqtest::TestDataPath(QStringLiteral("jasco-jws/uvvis_abs.jws"));
    const auto kindFluorescence = [](Form4_1& d) {
        lqtest::ClickThroughWindow(d.Combo1);
        lqtest::KeyToFocus(Qt::Key_Down);
        ASSERT_EQ(d.Combo1->currentText(), QStringLiteral("発光(蛍光)スペクトル"));
    };
    const struct {
        const char* road;
        std::function<void(Form4_1&)> edit;
        bool ok;
        int own;        // makings of slot 0's rows
        int referrers;  // makings of each of slots 1 and 2
    } roads[] = {
        {"Cancel", nullptr, false, 0, 0},
        {"OK with nothing changed", nullptr, true, 0, 0},
        {"a colour chosen",
         [](Form4_1& d) {
             QueueModalScript([](QDialog& dlg) {
                 auto& cd = static_cast<QColorDialog&>(dlg);
                 cd.setCurrentColor(QColor(0x20, 0x80, 0xF0));
                 cd.accept();
             });
             lqtest::ClickOn(d.Command7);
         },
         true, 0, 0},
        {"not shown, and a range",
         [](Form4_1& d) {
             lqtest::ClickOn(d.Check);
             lqtest::TypeOver(d.Text1, QStringLiteral("405"));
         },
         true, 0, 0},
        {"magnification", [](Form4_1& d) { lqtest::TypeOver(d.Text6, QStringLiteral("2")); }, true, 1, 0},
        {"smoothing", [](Form4_1& d) { lqtest::TypeOver(d.Text3, QStringLiteral("5")); }, true, 1, 0},
        {"magnification, then Cancel", [](Form4_1& d) { lqtest::TypeOver(d.Text6, QStringLiteral("2")); },
         false, 0, 0},
        {"kind made fluorescence", kindFluorescence, true, 1, 1},
        {"kind made fluorescence, then Cancel", kindFluorescence, false, 0, 0},
        // The load makes slot 0's rows with the file as reference; Cancel makes them again from
        // the reference entry it takes back.
        {"an operation file loaded, then Cancel",
         [this, &file](Form4_1& d) {
             NextOpen(file);
             lqtest::ClickOn(d.Command6);
             ASSERT_EQ(d.Label->text(), QStringLiteral("uvvis_abs.jws"));
         },
         false, 2, 0},
    };
    for (const auto& r : roads) {
        SCOPED_TRACE(r.road);
        PutSlots();
        int made[3] = {0, 0, 0};
        SetRowsMadeHook([&made](int16_t slot) {
            if (slot >= 0 && slot < 3) ++made[slot];
        });
        Next<Form4_1>([&r](Form4_1& d) {
            if (r.edit) r.edit(d);
            lqtest::ClickOn(r.ok ? d.Command1 : d.Command2);
        });
        form->m201[0]->trigger();
        SetRowsMadeHook({});
        EXPECT_EQ(PendingModalScripts(), 0);
        EXPECT_EQ(UnscriptedModalCount(), 0);
        EXPECT_EQ(DialogString, r.ok ? QStringLiteral("1") : QStringLiteral("0"));
        EXPECT_EQ(made[0], r.own);
        EXPECT_EQ(made[1], r.referrers);
        EXPECT_EQ(made[2], r.referrers);
        for (int16_t slot : {0, 1, 2}) {
            SCOPED_TRACE(slot);
            const QByteArray shown = lqtest::DisplayRowBytes(slot);
            ComputeDisplayData(slot);
            EXPECT_EQ(shown, lqtest::DisplayRowBytes(slot)) << "not the rows of the slots as they are";
        }
    }
}
