// The print settings dialog Form7_1: the row layout, filling and gathering its controls, the
// commit on "OK" and the cancel, the paper list, the standard placement of the parameter block
// against a test printer, the axis-name previews, and pictures of its five tabs.

#include "printing/print_settings_dialog.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <functional>
#include <memory>

#include "core/font_services.h"
#include "core/settings_state.h"
#include "core/state.h"
#include "page/model/state.h"
#include "platform/forms/control_geometry.h"
#include "platform/forms/modal.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/ui.h"
#include "platform/printer/printer.h"
#include "print_dialog_fixture.h"
#include "printing/print_settings_copy.h"
#include "printing/state.h"
#include "printing/tab_pages.h"
#include "test_support.h"
#include "typing.h"
#include "view/main_window.h"

using namespace lq;
using lqtest::PrintSettingsDialog;

namespace {

// Uses isHidden rather than isVisible, so it reports only widgets the layout hid explicitly; the
// forms in these tests are mostly never shown, and isVisible would be false for every child.
bool Hidden(const QWidget* w) {
    return w->isHidden();
}

// ---- Row layout ----

TEST_F(PrintSettingsDialog, RowsStandInTwoColumnsSplitAtHalfTheSlotCount) {
    // max is the value put into MaxEditingSpectrum, the highest row index the dialog shows;
    // lastLeft is the last row of the left column, which is max / 2 in integer division in each
    // case below.
    struct Case {
        int32_t max;
        int lastLeft;  // rows 0 .. lastLeft on the left, lastLeft + 1 .. max on the right
    };
    // Worked split: with max 24, rows 0 to 12 (13 rows) stand on the left and rows 13 to 24 (12
    // rows) on the right; with max 19, rows 0 to 9 and 10 to 19.
    for (const Case k : {Case{24, 12}, Case{19, 9}, Case{39, 19}, Case{20, 10}}) {
        SCOPED_TRACE(k.max);
        // Set before the form is built, because the constructor lays the rows out from this value.
        MaxEditingSpectrum = k.max;
        Form7_1 f;
        const double left = TwipLeft(f.Label1[0]);
        const double top = TwipTop(f.Label1[0]);
        for (int i = 0; i < kPrintSlots; ++i) {
            SCOPED_TRACE(i);
            // The five controls that make up one row; each is compared against the same control of
            // row 0.
            QWidget* row[] = {f.Label1[i], f.Picture1[i], f.Text1[i], f.LineUp[i], f.LineDn[i]};
            QWidget* first[] = {f.Label1[0], f.Picture1[0], f.Text1[0], f.LineUp[0], f.LineDn[0]};
            for (int c = 0; c < 5; ++c) {
                EXPECT_EQ(Hidden(row[c]), i > k.max);
                EXPECT_EQ(row[c]->parentWidget(), f.Frame0[0]);
                if (i > k.max) continue;
                // Position within its column: for max 24 and i = 13, place is 0, so row 13 sits
                // level with row 0, shifted 3300 twips to the right.
                const int place = i <= k.lastLeft ? i : i - k.lastLeft - 1;
                // Each row stands 300 twips below the one before it.
                EXPECT_EQ(TwipTop(row[c]), TwipTop(first[c]) + 300 * place);
                EXPECT_EQ(TwipLeft(row[c]), TwipLeft(first[c]) + (i <= k.lastLeft ? 0 : 3300));
            }
            if (i > 0 && i <= k.max) {
                EXPECT_EQ(f.Label1[i]->text(), QStringLiteral("ｽﾍﾟｸﾄﾙ %1").arg(i + 1));
            }
        }
        EXPECT_EQ(TwipLeft(f.Label1[0]), left);
        EXPECT_EQ(TwipTop(f.Label1[0]), top);
        // The notes stand 450 twips under the last row of the left column, inside the frame.
        EXPECT_EQ(TwipTop(f.Frame5), TwipTop(f.Label1[k.lastLeft]) + 450);
        // The notes frame is taken as 800 twips tall and must end inside the row frame, allowing
        // one pixel for twip-to-pixel rounding.
        EXPECT_LE(TwipTop(f.Frame5) + 800, TwipHeight(f.Frame0[0]) + kTwipsPerPixel);
        // The row frame must fit in the tab control, and the tab control must fit in the dialog.
        EXPECT_LE(f.Frame0[0]->geometry().bottom(), f.SSTab1->height());
        EXPECT_LE(f.SSTab1->geometry().bottom(), f.height());
    }
}

TEST_F(PrintSettingsDialog, TheDialogGrowsForManyRowsAndNeverShrinks) {
    Form7_1 small;
    const int designHeight = small.height();
    const int frameHeight = small.Frame0[0]->height();
    // With the default slot count, a resize leaves the dialog at its design height.
    small.Form_Resize();
    EXPECT_EQ(small.height(), designHeight);

    // 39 gives 20 rows in the left column, more than the design size holds.
    MaxEditingSpectrum = 39;
    Form7_1 big;
    EXPECT_GT(big.height(), designHeight);
    EXPECT_GT(big.Frame0[0]->height(), frameHeight);
    // The tab control is the row frame's top plus its height plus 500 twips, converted to pixels;
    // one pixel is allowed for rounding.
    EXPECT_NEAR(big.SSTab1->height(), TwipsToPixels(TwipHeight(big.Frame0[0]) + TwipTop(big.Frame0[0]) + 500),
                1);
    EXPECT_LE(big.SSTab1->geometry().bottom(), big.height());

    // Fewer rows afterwards: the dialog keeps its size.
    const int grown = big.height();
    // Shrinking the slot count and resizing hides the surplus rows again, but the height already
    // reached is kept.
    MaxEditingSpectrum = 19;
    big.Form_Resize();
    EXPECT_EQ(big.height(), grown);
    EXPECT_TRUE(Hidden(big.Label1[20]));
}

// ---- Fill and gather ----

using C = PrintSettingsWorkingCopy;

// Lower-case hex without leading zeros, so 0xA1 reads "a1" and 0x123456 reads "123456".
QString Hex(int32_t v) {
    return QString::number(v, 16);
}
QString Ticked(const QCheckBox* c) {
    return c->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
}
// Index of the first checked option, as text; null entries in the array are skipped, and "none"
// means nothing is checked.
template <size_t N>
QString Selected(const std::array<QRadioButton*, N>& options) {
    for (size_t i = 0; i < N; ++i)
        if (options[i] && options[i]->isChecked()) return QString::number(i);
    return QStringLiteral("none");
}

// Each control of the dialog shows its member as the copy holds it, and gathering reads it back
// into the member: fill with one value, spoil the member, gather, and the value is back.
TEST_F(PrintSettingsDialog, FillThenGatherGivesEachMemberBack) {
    // control names the case in the trace; set gives the copy a value; shown reads what the dialog
    // displays; spoil overwrites the member with a different value, so gathering has to write it
    // back.
    struct Case {
        const char* control;
        std::function<void(C&)> set;
        std::function<QString(Form7_1&)> shown;
        QString expected;
        std::function<void(C&)> spoil;
    };
    // Widths are held in tenths, so 13 shows as "1.3". Check9 is inverted, ticked when PrintNo is
    // 0. Paper codes 101, 13 and 8 show as "A4 Half Column", "B5" and "A3", and the caption reads
    // name, orientation and size.
    const Case cases[] = {
        {"Picture1(5)", [](C& c) { c.SpectrumColors[5] = 0x123456; },
         [](Form7_1& f) { return Hex(f.Picture1[5]->BackColor()); }, "123456",
         [](C& c) { c.SpectrumColors[5] = 0; }},
        {"Text1(7)", [](C& c) { c.SpectrumWidths[7] = 13; }, [](Form7_1& f) { return f.Text1[7]->text(); },
         "1.3", [](C& c) { c.SpectrumWidths[7] = 5; }},
        {"Text1(39)", [](C& c) { c.SpectrumWidths[39] = 20; }, [](Form7_1& f) { return f.Text1[39]->text(); },
         "2.0", [](C& c) { c.SpectrumWidths[39] = 5; }},
        {"Picture5", [](C& c) { c.AxesColor = 0xA1; },
         [](Form7_1& f) { return Hex(f.Picture5->BackColor()); }, "a1", [](C& c) { c.AxesColor = 0; }},
        {"Picture6", [](C& c) { c.LabelColor = 0xB2; },
         [](Form7_1& f) { return Hex(f.Picture6->BackColor()); }, "b2", [](C& c) { c.LabelColor = 0; }},
        {"Picture3", [](C& c) { c.ZeroLineColor = 0xC3; },
         [](Form7_1& f) { return Hex(f.Picture3->BackColor()); }, "c3", [](C& c) { c.ZeroLineColor = 0; }},
        {"Picture2", [](C& c) { c.GridLineColor = 0xD4; },
         [](Form7_1& f) { return Hex(f.Picture2->BackColor()); }, "d4", [](C& c) { c.GridLineColor = 0; }},
        {"Text15", [](C& c) { c.LineWidthAxis = 7; }, [](Form7_1& f) { return f.Text15->text(); }, "0.7",
         [](C& c) { c.LineWidthAxis = 1; }},
        {"Text2", [](C& c) { c.BaseLineWidth = 10; }, [](Form7_1& f) { return f.Text2->text(); }, "1.0",
         [](C& c) { c.BaseLineWidth = 1; }},
        {"Text3", [](C& c) { c.GridWidth = 3; }, [](Form7_1& f) { return f.Text3->text(); }, "0.3",
         [](C& c) { c.GridWidth = 1; }},
        {"Text4", [](C& c) { c.TickWidth = 4; }, [](Form7_1& f) { return f.Text4->text(); }, "0.4",
         [](C& c) { c.TickWidth = 1; }},
        {"Text5", [](C& c) { c.TickHeightMajor = 8; }, [](Form7_1& f) { return f.Text5->text(); }, "0.8",
         [](C& c) { c.TickHeightMajor = 1; }},
        {"Text6", [](C& c) { c.TickHeightMinor = 6; }, [](Form7_1& f) { return f.Text6->text(); }, "0.6",
         [](C& c) { c.TickHeightMinor = 1; }},
        {"Option1 (own tick lengths)", [](C& c) { c.TickAuto = 1; },
         [](Form7_1& f) { return Selected(f.Option1) + (f.Text5->isEnabled() ? "+" : "-"); }, "1+",
         [](C& c) { c.TickAuto = 0; }},
        {"Option1 (automatic)", [](C& c) { c.TickAuto = 0; },
         [](Form7_1& f) { return Selected(f.Option1) + (f.Text5->isEnabled() ? "+" : "-"); }, "0-",
         [](C& c) { c.TickAuto = 1; }},
        {"Option5", [](C& c) { c.TickDirectionX = 1; }, [](Form7_1& f) { return Selected(f.Option5); }, "1",
         [](C& c) { c.TickDirectionX = 0; }},
        {"Option2", [](C& c) { c.TickDirectionY = 1; }, [](Form7_1& f) { return Selected(f.Option2); }, "1",
         [](C& c) { c.TickDirectionY = 0; }},
        {"Check5", [](C& c) { c.PrintComment = 0; }, [](Form7_1& f) { return Ticked(f.Check5); }, "0",
         [](C& c) { c.PrintComment = 1; }},
        {"Check10", [](C& c) { c.PrintColorLine = 1; }, [](Form7_1& f) { return Ticked(f.Check10); }, "1",
         [](C& c) { c.PrintColorLine = 0; }},
        {"Check1 off disables Check3", [](C& c) { c.PrintFileName = 0; },
         [](Form7_1& f) { return Ticked(f.Check1) + (f.Check3->isEnabled() ? "+" : "-") + Ticked(f.Check3); },
         "0-1", [](C& c) { c.PrintFileName = 1; }},
        {"Check2", [](C& c) { c.PrintExpandValue = 0; }, [](Form7_1& f) { return Ticked(f.Check2); }, "0",
         [](C& c) { c.PrintExpandValue = 1; }},
        {"Check3", [](C& c) { c.PrintDiffFile = 0; }, [](Form7_1& f) { return Ticked(f.Check3); }, "0",
         [](C& c) { c.PrintDiffFile = 1; }},
        {"Check6", [](C& c) { c.PrintTextLine = 1; }, [](Form7_1& f) { return Ticked(f.Check6); }, "1",
         [](C& c) { c.PrintTextLine = 0; }},
        {"Check7", [](C& c) { c.PrintGlobalComment = 0; }, [](Form7_1& f) { return Ticked(f.Check7); }, "0",
         [](C& c) { c.PrintGlobalComment = 1; }},
        {"Check8", [](C& c) { c.PrintGlobalFile = 0; }, [](Form7_1& f) { return Ticked(f.Check8); }, "0",
         [](C& c) { c.PrintGlobalFile = 1; }},
        {"Check9 ticked for numbered lines", [](C& c) { c.PrintNo = 0; },
         [](Form7_1& f) { return Ticked(f.Check9); }, "1", [](C& c) { c.PrintNo = 1; }},
        {"Check9 clear without numbers", [](C& c) { c.PrintNo = 1; },
         [](Form7_1& f) { return Ticked(f.Check9); }, "0", [](C& c) { c.PrintNo = 0; }},
        {"Check14", [](C& c) { c.GridDisplayOn = 1; }, [](Form7_1& f) { return Ticked(f.Check14); }, "1",
         [](C& c) { c.GridDisplayOn = 0; }},
        {"Option6", [](C& c) { c.PrintNoDirection = 1; }, [](Form7_1& f) { return Selected(f.Option6); }, "1",
         [](C& c) { c.PrintNoDirection = 0; }},
        {"Check11", [](C& c) { c.FrameUpper = 0; }, [](Form7_1& f) { return Ticked(f.Check11); }, "0",
         [](C& c) { c.FrameUpper = 1; }},
        {"Check12", [](C& c) { c.FrameRight = 0; }, [](Form7_1& f) { return Ticked(f.Check12); }, "0",
         [](C& c) { c.FrameRight = 1; }},
        {"Check35", [](C& c) { c.PrintImageMode = 1; }, [](Form7_1& f) { return Ticked(f.Check35); }, "1",
         [](C& c) { c.PrintImageMode = 0; }},
        {"Text17", [](C& c) { c.LengthYAxis = 87.5f; }, [](Form7_1& f) { return f.Text17->text(); }, "87.5",
         [](C& c) { c.LengthYAxis = 100; }},
        {"Text19", [](C& c) { c.LengthXAxis = 250; }, [](Form7_1& f) { return f.Text19->text(); }, "250",
         [](C& c) { c.LengthXAxis = 100; }},
        {"Text26", [](C& c) { c.ShiftYAxis = 12.25f; }, [](Form7_1& f) { return f.Text26->text(); }, "12.25",
         [](C& c) { c.ShiftYAxis = 100; }},
        {"Text16", [](C& c) { c.ShiftXAxis = 0; }, [](Form7_1& f) { return f.Text16->text(); }, "0",
         [](C& c) { c.ShiftXAxis = 100; }},
        {"Text27", [](C& c) { c.LineWidthSample = 15; }, [](Form7_1& f) { return f.Text27->text(); }, "1.5",
         [](C& c) { c.LineWidthSample = 2; }},
        {"Text32", [](C& c) { c.SampleLength = 2.5f; }, [](Form7_1& f) { return f.Text32->text(); }, "2.5",
         [](C& c) { c.SampleLength = 10; }},
        {"Option3 black", [](C& c) { c.PrintMode = 1; }, [](Form7_1& f) { return Selected(f.Option3); }, "1",
         [](C& c) { c.PrintMode = 0; }},
        {"Option3 line styles", [](C& c) { c.PrintMode = 2; }, [](Form7_1& f) { return Selected(f.Option3); },
         "2", [](C& c) { c.PrintMode = 0; }},
        {"Option3 colour", [](C& c) { c.PrintMode = 0; }, [](Form7_1& f) { return Selected(f.Option3); }, "0",
         [](C& c) { c.PrintMode = 2; }},
        {"Option4 portrait", [](C& c) { c.PaperOrientation = 1; },
         [](Form7_1& f) { return Selected(f.Option4) + " " + f.Label7->text(); }, "1 A4: 縦: 210x297 mm",
         [](C& c) { c.PaperOrientation = 2; }},
        {"Option4 landscape", [](C& c) { c.PaperOrientation = 2; },
         [](Form7_1& f) { return Selected(f.Option4) + " " + f.Label7->text(); }, "2 A4: 横: 297x210 mm",
         [](C& c) { c.PaperOrientation = 1; }},
        {"Combo1 A4 Half Column", [](C& c) { c.PaperSize = 101; },
         [](Form7_1& f) { return f.Combo1->currentText(); }, "A4 Half Column", [](C& c) { c.PaperSize = 9; }},
        {"Combo1 B5", [](C& c) { c.PaperSize = 13; },
         [](Form7_1& f) { return f.Combo1->currentText() + " " + f.Label7->text(); }, "B5 B5: 横: 257x182 mm",
         [](C& c) { c.PaperSize = 9; }},
        {"Combo1 A3", [](C& c) { c.PaperSize = 8; }, [](Form7_1& f) { return f.Combo1->currentText(); }, "A3",
         [](C& c) { c.PaperSize = 9; }},
    };
    // One form serves every case, so each case must start by refreshing the working copy.
    Form7_1 f;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.control);
        // Reloads the working copy from the program-wide settings, so a value set by an earlier
        // case does not carry over.
        CopyPrintSettingsIn(PrintSettingsCopy);
        k.set(PrintSettingsCopy);
        // The expected state; neither filling nor gathering may leave the copy different from it.
        const PrintSettingsWorkingCopy want = PrintSettingsCopy;
        f.FillPrintDialog();
        EXPECT_EQ(k.shown(f), k.expected);
        EXPECT_TRUE(PrintSettingsCopy == want) << "filling changed the copy";
        // The spoil value always differs from the set value, so only a real read from the control
        // restores equality.
        k.spoil(PrintSettingsCopy);
        f.GatherPrintDialog();
        EXPECT_TRUE(PrintSettingsCopy == want) << "gathering did not give the member back";
    }
}

// Members no control shows pass through gathering unchanged; a box that holds no number leaves
// its member as it was.
TEST_F(PrintSettingsDialog, GatheringKeepsWhatNoControlShowsAndWhatIsNoNumber) {
    Form7_1 f;
    // These members have no control in the dialog; gathering must leave them untouched.
    PrintSettingsCopy.ParameterTop = -33;
    PrintSettingsCopy.ParameterLeft = 44;
    PrintSettingsCopy.ParameterWidth = 55;
    PrintSettingsCopy.ParameterHeight = 66;
    PrintSettingsCopy.PrintSpare1 = 7;
    PrintSettingsCopy.PrintSpare2 = 8;
    PrintSettingsCopy.PrintParameter = 9;
    PrintSettingsCopy.XLabelN = QStringLiteral("\\< name");
    // These three members get boxes holding "abc", an empty string and "1..2", none of which
    // parses as a number, so each must keep its value.
    PrintSettingsCopy.LengthYAxis = 99;
    PrintSettingsCopy.SpectrumWidths[2] = 17;
    PrintSettingsCopy.LineWidthAxis = 4;
    const PrintSettingsWorkingCopy want = PrintSettingsCopy;
    f.Text17->setText(QStringLiteral("abc"));
    f.Text1[2]->setText(QString());
    f.Text15->setText(QStringLiteral("1..2"));
    f.GatherPrintDialog();
    EXPECT_TRUE(PrintSettingsCopy == want);
}

// Worked: "0.15" and "0.25" are 1.5 and 2.5 tenths and both commit as 2, "0.35" is 3.5 tenths and
// commits as 4, "0.44" rounds to 4, and "1" is 10.
TEST_F(PrintSettingsDialog, WidthBoxesCommitTheirTenthsRoundedHalfToEven) {
    const std::pair<const char*, int16_t> cases[] = {
        {"0.15", 2}, {"0.25", 2}, {"0.35", 4}, {"0.44", 4}, {"1", 10}};
    for (const auto& [text, tenths] : cases) {
        SCOPED_TRACE(text);
        // Both width boxes get the same text, then Command1 ("OK") commits the working copy to the
        // program-wide settings.
        Run([text = text](Form7_1& f) {
            f.Text15->setText(QString::fromLatin1(text));
            f.Text27->setText(QString::fromLatin1(text));
            f.Command1->click();
        });
        // The program-wide values read after the dialog has closed.
        EXPECT_EQ(LineWidthAxis, tenths);
        EXPECT_EQ(LineWidthSample, tenths);
    }
}

// ---- Commit and cancel ----

TEST_F(PrintSettingsDialog, AHiddenSlotsWidthOfZeroOpensAsOneAndIsCommittedAsOne) {
    // Slot 30 lies beyond the default slot count, so its row is hidden; slot 3 is shown. Both must
    // still open with width 1 tenth, not 0.
    SpectrumSlots[30].LineWidth = 0;
    SpectrumSlots[3].LineWidth = 0;
    Run([](Form7_1& f) {
        EXPECT_TRUE(Hidden(f.Text1[30]));
        EXPECT_EQ(PrintSettingsCopy.SpectrumWidths[30], 1);
        EXPECT_EQ(f.Text1[30]->text(), QStringLiteral("0.1"));
        EXPECT_EQ(f.Text1[3]->text(), QStringLiteral("0.1"));
        f.Command1->click();
    });
    EXPECT_EQ(SpectrumSlots[30].LineWidth, 1);
    EXPECT_EQ(SpectrumSlots[3].LineWidth, 1);
    // The main window's Tag reads "1" after "OK", "0" after cancel, and "unset" before the dialog
    // ends.
    EXPECT_EQ(MainForm().Tag, QStringLiteral("1"));
}

// White text on colours whose R + G + B is 384 or less, in the swatch and in the main window's
// list cell after "OK".
TEST_F(PrintSettingsDialog, SwatchAndListCellTextFollowTheColoursBrightness) {
    // 0x808080 sums to 384 and takes white text; 0x808081 sums to 385 and takes black text.
    const int32_t k384 = 0x808080;  // 128 * 3
    const int32_t k385 = 0x808081;
    SpectrumSlots[2].Color = k384;
    SpectrumSlots[3].Color = k385;
    Run([&](Form7_1& f) {
        EXPECT_EQ(f.Picture1[2]->ForeColor(), 0xFFFFFF);
        EXPECT_EQ(f.Picture1[3]->ForeColor(), 0x000000);
        // The user swaps the two colours.
        f.Picture1[2]->SetBackColor(k385);
        f.Picture1[3]->SetBackColor(k384);
        f.Command1->click();
    });
    UV_Form1& main = MainForm();
    EXPECT_EQ(SpectrumSlots[2].Color, k385);
    EXPECT_EQ(SpectrumSlots[3].Color, k384);
    // After "OK" the main window's list cells carry the new colours, and each cell's text colour
    // is chosen by the same brightness rule.
    EXPECT_EQ(BackColorOf(main.Label2[2]), k385);
    EXPECT_EQ(ForeColorOf(main.Label2[2]), 0x000000);
    EXPECT_EQ(BackColorOf(main.Label2[3]), k384);
    EXPECT_EQ(ForeColorOf(main.Label2[3]), 0xFFFFFF);
}

// Everything "OK" writes, as one snapshot, to compare before and after a dialog.
struct Snapshot {
    PrintSettingsWorkingCopy settings;
    FontRecord dispXNumber, dispXLabel, dispYNumber, dispYLabel;
    float pageZoom;
    int16_t parameterShown;
    std::array<int32_t, kPrintSlots> cellBack{}, cellFore{};
    // The defaulted equality compares every field, so any write that "OK" makes shows up as a
    // difference.
    bool operator==(const Snapshot&) const = default;
};

// Reads the program-wide settings through the same copy routine the dialog uses, together with the
// four display fonts, the zoom, the parameter flag and every list cell's colours.
Snapshot Take() {
    Snapshot s;
    CopyPrintSettingsIn(s.settings);
    s.dispXNumber = DispFontXNumber;
    s.dispXLabel = DispFontXLabel;
    s.dispYNumber = DispFontYNumber;
    s.dispYLabel = DispFontYLabel;
    s.pageZoom = PageZoom;
    s.parameterShown = ParameterShown;
    for (int i = 0; i < kPrintSlots; ++i) {
        s.cellBack[i] = BackColorOf(MainForm().Label2[i]);
        s.cellFore[i] = ForeColorOf(MainForm().Label2[i]);
    }
    return s;
}

TEST_F(PrintSettingsDialog, CancelAfterChangesLeavesEverythingAsItWas) {
    // Primes the list cells with the slot colours, so the baseline already holds what an "OK"
    // would paint.
    for (int i = 0; i < kPrintSlots; ++i)
        MainForm().SetFileCellColor(static_cast<int16_t>(i), SpectrumSlots[i].Color);
    // Values that differ from what "OK" writes, so any commit during cancel would be noticed.
    PageZoom = 0.8f;
    ParameterShown = 1;
    const Snapshot before = Take();
    Run([](Form7_1& f) {
        f.Picture1[0]->SetBackColor(0x00FF00);
        f.Picture1[30]->SetBackColor(0x00FF00);
        f.Text1[1]->setText(QStringLiteral("1.7"));
        f.Picture2->SetBackColor(0x0000FF);
        f.Text15->setText(QStringLiteral("0.9"));
        f.Check9->setChecked(false);
        f.Check1->setChecked(false);
        f.Option3[2]->setChecked(true);
        f.Option4[1]->setChecked(true);
        f.Combo1->setCurrentIndex(0);
        f.Text17->setText(QStringLiteral("40"));
        // Edits made straight to the working copy, which cancel must discard as well.
        PrintSettingsCopy.PrintFontXLabel.Name = QStringLiteral("Other Face");
        PrintSettingsCopy.YLabelA = QStringLiteral("\\< other");
        // The standard placement rewrites the parameter block in the working copy.
        f.Command15->click();
        // Gathering pushes every control into the working copy, and cancel must still discard it.
        f.GatherPrintDialog();  // as the save command of the print-settings files does
        f.Command2->click();
    });
    EXPECT_EQ(MainForm().Tag, QStringLiteral("0"));
    // Nothing program-wide changed, neither settings, fonts, zoom, flag nor list-cell colours.
    EXPECT_TRUE(Take() == before);
}

// Even with no edits, "OK" sets PageZoom back to 1 and reports "1" in Tag.
TEST_F(PrintSettingsDialog, OkWithoutChangesStillResetsTheZoomAndAsksForARepaint) {
    PageZoom = 0.8f;
    const Snapshot before = Take();
    Run([](Form7_1& f) { f.Command1->click(); });
    EXPECT_EQ(MainForm().Tag, QStringLiteral("1"));
    EXPECT_EQ(PageZoom, 1.0f);
    Snapshot after = Take();
    // The zoom, the parameter flag and the cell colours are what "OK" may rewrite, so they are
    // excluded; every other value must be unchanged.
    after.pageZoom = before.pageZoom;
    after.parameterShown = before.parameterShown;
    after.cellBack = before.cellBack;
    after.cellFore = before.cellFore;
    EXPECT_TRUE(after == before);
}

TEST_F(PrintSettingsDialog, NumberedLinesAloneKeepTheParameterBlockHidden) {
    // All other print items are turned off, leaving only the line numbers to decide whether the
    // parameter block shows.
    PrintDiffFactor = 0;
    for (int16_t* flag : {&PrintGlobalFile, &PrintFileName, &PrintExpandValue, &PrintColorLine,
                          &PrintDiffFile, &PrintGlobalComment, &PrintComment})
        *flag = 0;
    // PrintNo 1 opens with Check9 clear; ticking Check9 commits PrintNo 0.
    PrintNo = 1;
    Run([](Form7_1& f) {
        EXPECT_FALSE(f.Check9->isChecked());
        f.Check9->setChecked(true);
        f.Command1->click();
    });
    // With numbered lines as the only item, the parameter block stays hidden.
    EXPECT_EQ(PrintNo, 0);
    EXPECT_EQ(ParameterShown, 0);
    Run([](Form7_1& f) {
        f.Check9->setChecked(false);
        f.Command1->click();
    });
    // With Check9 clear again, PrintNo is 1 and the block is shown.
    EXPECT_EQ(PrintNo, 1);
    EXPECT_EQ(ParameterShown, 1);
}

TEST_F(PrintSettingsDialog, APaperCodeTheListLacksShowsA4AndIsCommittedAs9) {
    // Code 10 is not in the paper list; the dialog shows A4 and puts 9 into the working copy.
    PaperSize = 10;
    Run([](Form7_1& f) {
        EXPECT_EQ(f.Combo1->currentText(), QStringLiteral("A4"));
        EXPECT_EQ(PrintSettingsCopy.PaperSize, 9);
        EXPECT_EQ(f.Label7->text(), QStringLiteral("A4: 横: 297x210 mm"));
        f.Command1->click();
    });
    EXPECT_EQ(PaperSize, 9);
}

TEST_F(PrintSettingsDialog, ChoosingAPaperRewritesTheCaption) {
    Run([](Form7_1& f) {
        // Index 2 of the list is A5, code 11; the caption follows at once, not only on "OK".
        f.Combo1->setCurrentIndex(2);
        EXPECT_EQ(PrintSettingsCopy.PaperSize, 11);
        EXPECT_EQ(f.Label7->text(), QStringLiteral("A5: 横: 210x148 mm"));
        // Option4[1] is portrait (縦), and the caption swaps the width and height.
        f.Option4[1]->click();
        EXPECT_EQ(PrintSettingsCopy.PaperOrientation, 1);
        EXPECT_EQ(f.Label7->text(), QStringLiteral("A5: 縦: 148x210 mm"));
        f.Command1->click();
    });
    EXPECT_EQ(PaperSize, 11);
    EXPECT_EQ(PaperOrientation, 1);
}

// The window's close does nothing; Esc is "ｷｬﾝｾﾙ".
TEST_F(PrintSettingsDialog, EscCancelsAndTheWindowsCloseDoesNothing) {
    // close() is ignored and leaves the dialog open with Tag untouched; Esc then hides it and
    // reports cancel.
    Run([](Form7_1& f) {
        f.close();
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(MainForm().Tag, QStringLiteral("unset"));
        lqtest::ActivateWindowOf(&f);
        lqtest::KeyToFocus(Qt::Key_Escape);
        EXPECT_FALSE(f.isVisible());
    });
    EXPECT_EQ(MainForm().Tag, QStringLiteral("0"));
}

// ---- Standard placement of the parameter block ----

TEST_F(PrintSettingsDialog, StandardPlacementBesideOrUnderTheFrame) {
    // The three text fields are the frame boxes the placement reads; width, height, top and left
    // are the expected parameter block; printerPaper is the printer's paper code afterwards.
    struct Case {
        const char* name;
        int paperIndex;
        int16_t orientation;
        const char* text19;  // frame width
        const char* text16;  // frame left
        const char* text26;  // frame bottom
        float width, height, top, left;
        int16_t printerPaper;  // what the printer holds afterwards
    };
    // The copy's frame: LengthXAxis 150, LengthYAxis 120; the parameter box starts at 1, 2, 3, 4.
    const Case cases[] = {
        {"A4 landscape", 1, 2, "150", "30", "30", (297 + 277) / 2.0f - 150 - 30, 120, 120, 150, 9},
        {"narrow rest gives 20", 1, 2, "250", "30", "30", 20, 120, 120, 150, 9},
        {"A4 Half Column measured as A4", 5, 2, "150", "30", "30", 107, 120, 120, 150, 9},
        {"A3 landscape", 0, 2, "150", "30", "30", (420 + 400) / 2.0f - 180, 120, 120, 150, 8},
        {"A5, which the printer refuses: its paper, B5, measured", 2, 2, "150", "30", "30",
         (257 + 237) / 2.0f - 180, 120, 120, 150, 13},
        {"portrait, bottom 30: height kept", 1, 1, "150", "30", "30", 150, 2, -20, 0, 9},
        {"portrait, bottom 60: height 40", 1, 1, "150", "30", "60", 150, 40, -20, 0, 9},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // The printer starts on B5 and the opposite orientation, so the checks afterwards prove
        // that the placement set them.
        Printer().SetPaperSize(13);
        Printer().SetOrientation(k.orientation == 2 ? 1 : 2);
        Run([&k](Form7_1& f) {
            PrintSettingsCopy.ParameterWidth = 1;
            PrintSettingsCopy.ParameterHeight = 2;
            PrintSettingsCopy.ParameterTop = 3;
            PrintSettingsCopy.ParameterLeft = 4;
            // Landscape placement clears PrintSpare1 to 0; portrait leaves it at 9.
            PrintSettingsCopy.PrintSpare1 = PrintSettingsCopy.PrintSpare2 = 9;
            f.Combo1->setCurrentIndex(k.paperIndex);
            f.Option4[k.orientation]->click();
            f.Text19->setText(QString::fromLatin1(k.text19));
            f.Text16->setText(QString::fromLatin1(k.text16));
            f.Text26->setText(QString::fromLatin1(k.text26));
            f.Command15->click();
            const PrintSettingsWorkingCopy& c = PrintSettingsCopy;
            EXPECT_FLOAT_EQ(c.ParameterWidth, k.width);
            EXPECT_FLOAT_EQ(c.ParameterHeight, k.height);
            EXPECT_FLOAT_EQ(c.ParameterTop, k.top);
            EXPECT_FLOAT_EQ(c.ParameterLeft, k.left);
            EXPECT_EQ(c.PrintSpare1, k.orientation == 2 ? 0 : 9);
            f.Command2->click();
        });
        // The printer keeps what the placement set, also after "ｷｬﾝｾﾙ".
        EXPECT_EQ(Printer().PaperSize(), k.printerPaper);
        EXPECT_EQ(Printer().Orientation(), k.orientation);
        // The program-wide box width keeps the fixture's 150, because only the working copy was
        // changed.
        EXPECT_EQ(ParameterWidth, 150) << "the program-wide box is untouched after cancel";
    }
}

// A printer whose printable width cannot be read counts it as 0: half the paper's width less the
// frame's width and left position, and at least 20.
TEST_F(PrintSettingsDialog, StandardPlacementWithoutAPrintableWidth) {
    // A printer offering only code 9, with a margin of 200 mm; its printable width cannot be read.
    PrinterEntry blank;
    blank.DeviceName = QStringLiteral("Blank");
    blank.PaperCodes = {9};
    blank.MarginMm = 200;
    SetPrinterTable(std::vector<PrinterEntry>{blank});
    ASSERT_TRUE(Printer().SelectByName(blank.DeviceName));
    // Worked: 297 / 2 - 50 - 30 = 68.5; with frame width 150 the result is negative and is raised
    // to 20.
    const std::pair<const char*, float> cases[] = {{"50", 297 / 2.0f - 50 - 30}, {"150", 20}};
    for (const auto& [frameWidth, width] : cases) {
        SCOPED_TRACE(frameWidth);
        Run([frameWidth = frameWidth, width = width](Form7_1& f) {
            f.Text19->setText(QString::fromLatin1(frameWidth));
            f.Command15->click();
            EXPECT_FLOAT_EQ(PrintSettingsCopy.ParameterWidth, width);
            f.Command2->click();
        });
    }
}

// The copy's own frame gives the A4 landscape values of 107, 150, 120 and 120, which "OK" commits
// program-wide.
TEST_F(PrintSettingsDialog, StandardPlacementIsCommittedByOk) {
    Run([](Form7_1& f) {
        f.Command15->click();
        f.Command1->click();
    });
    EXPECT_FLOAT_EQ(ParameterWidth, 107);
    EXPECT_FLOAT_EQ(ParameterLeft, 150);
    EXPECT_FLOAT_EQ(ParameterTop, 120);
    EXPECT_FLOAT_EQ(ParameterHeight, 120);
}

// ---- Axis-name previews ----

int InkColumns(const QImage& img) {
    // Counts the x positions where at least one pixel is not white, masking off alpha; the inner
    // loop stops at the first ink pixel of a column.
    int n = 0;
    for (int x = 0; x < img.width(); ++x)
        for (int y = 0; y < img.height(); ++y)
            if ((img.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) {
                ++n;
                break;
            }
    return n;
}

TEST_F(PrintSettingsDialog, AxisNamePreviewsDrawAtTenPointsWhateverTheFontSize) {
    PictureBox box;
    box.resize(200, 30);
    FontRecord font = PrintFontYLabel;
    const QString name = QStringLiteral("\\< Absorbance");
    QImage sizes[3];
    const float points[] = {20, 40, 10};
    for (int i = 0; i < 3; ++i) {
        box.Cls();
        // Green fill that the preview must clear to white, or the images would differ from one
        // another.
        box.Dc().FillRect(QRect(0, 0, 200, 30), 0x00FF00);  // cleared by the preview
        font.Size = points[i];
        DrawAxisNamePreview(&box, name, font);
        sizes[i] = box.Image().copy();
    }
    // The 20-, 40- and 10-point fonts give identical images, so the preview ignores the font's
    // size.
    EXPECT_EQ(sizes[0], sizes[1]);
    EXPECT_EQ(sizes[0], sizes[2]);
    EXPECT_GT(InkColumns(sizes[0]), 20);
    // The four leftmost columns stay white, so the text starts inside a margin.
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(sizes[0].pixel(x, y) & 0xFFFFFF, 0xFFFFFFu) << x << "," << y;

    Form7_1 f;
    // Each of these preview boxes on a freshly built form already shows its axis name.
    for (int i : {0, 1, 2, 3, 20, 21, 22}) {
        SCOPED_TRACE(i);
        EXPECT_GT(InkColumns(f.Picture4[i]->Image()), 5);
    }
}

// ---- Pictures of the five tabs ----

// Controls on one parent that are shown: each text fits its control, and no two overlap.
void ExpectTidy(QWidget* parent) {
    // Looks only at direct children and recurses into group boxes, so each level is checked
    // against its siblings alone.
    const QList<QWidget*> children = parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    std::vector<QWidget*> shown;
    // Tab pages ("Page" names) and unnamed helper widgets are skipped.
    for (QWidget* w : children)
        if (!w->isHidden() && !w->objectName().startsWith(QStringLiteral("Page")) &&
            !w->objectName().isEmpty())
            shown.push_back(w);
    for (QWidget* w : shown) {
        SCOPED_TRACE(w->objectName().toStdString());
        // A push button's size hint has a minimum width; its text needs room for the bevel.
        if (const auto* push = qobject_cast<QPushButton*>(w)) {
            // The text needs 8 pixels more than its advance for the button's bevel.
            EXPECT_LE(push->fontMetrics().horizontalAdvance(push->text()) + 8, push->width());
        } else if (qobject_cast<QLabel*>(w) || qobject_cast<QCheckBox*>(w) ||
                   qobject_cast<QRadioButton*>(w)) {
            // One pixel of slack for rounding between the size hint and the geometry.
            EXPECT_LE(w->sizeHint().width(), w->width() + 1);
        }
        if (auto* g = qobject_cast<QGroupBox*>(w)) {
            // A group box title needs 20 pixels beyond its text for the frame and indent.
            EXPECT_LE(g->fontMetrics().horizontalAdvance(g->title()) + 20, g->width());
            ExpectTidy(g);
        }
    }
    // Every pair of shown controls is compared; any overlap names both controls.
    for (size_t i = 0; i < shown.size(); ++i)
        for (size_t j = i + 1; j < shown.size(); ++j)
            EXPECT_FALSE(shown[i]->geometry().intersects(shown[j]->geometry()))
                << shown[i]->objectName().toStdString() << " and " << shown[j]->objectName().toStdString();
}

TEST_F(PrintSettingsDialog, PicturesOfTheFiveTabs) {
    MaxEditingSpectrum = 39;
    // A different colour for each slot, kept within 24 bits, so that the swatches are told apart
    // in the pictures.
    for (int i = 0; i < kPrintSlots; ++i) SpectrumSlots[i].Color = (i * 0x1F3A57) & 0xFFFFFF;
    const QString dir = lqtest::KeptPicturePath(QStringLiteral("print_settings"));
    QDir().mkpath(dir);
    Form7_1 f;
    f.show();
    // Lets the shown form lay out and paint before it is grabbed.
    DoEvents();
    for (int tab = 0; tab < 5; ++tab) {
        SCOPED_TRACE(tab);
        f.SSTab1->TabButton(tab)->click();
        DoEvents();
        // The tab button click must select the tab whose page is then checked and saved.
        EXPECT_EQ(f.SSTab1->Tab(), tab);
        ExpectTidy(f.SSTab1->Page(tab));
        ASSERT_TRUE(f.grab().save(QDir(dir).filePath(QStringLiteral("tab%1.png").arg(tab))));
    }
    // The dialog's own direct children, including the tab control and the buttons.
    ExpectTidy(&f);
    for (int tab = 0; tab < 5; ++tab)
        EXPECT_LE(f.SSTab1->TabButton(tab)->sizeHint().width(), f.SSTab1->TabButton(tab)->width());

    // The design size holds the 25 rows of the default slot count.
    MaxEditingSpectrum = 24;
    Form7_1 standard;
    standard.show();
    DoEvents();
    ExpectTidy(standard.SSTab1->Page(0));
    ASSERT_TRUE(standard.grab().save(QDir(dir).filePath(QStringLiteral("tab0_25rows.png"))));
}

}  // namespace
