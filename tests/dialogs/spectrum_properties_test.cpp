// The spectrum properties dialog (Form4_1) opened from the main window: what it shows, what OK
// writes (clamps, the range in nm or cm-1, the fluorescence ordinate), and how Cancel restores the
// slot and its reference entry, also after an operation file was loaded from the dialog.

#include "dialogs/spectrum_properties.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <cmath>

#include "base/text/number_text.h"
#include "core/font_services.h"
#include "core/state.h"
#include "dialogs/dialog_commands.h"
#include "platform/forms/control_geometry.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/ui.h"
#include "script_run_ink.h"
#include "spectrum_dialogs_fixture.h"
#include "test_support.h"

using namespace lq;

namespace {

class SpectrumProperties : public lqtest::SpectrumDialogTest {
protected:
    template <typename F>
    void WithDialog(int16_t slot, F script) {
        bool ran = false;
        Next<Form4_1>([&ran, script](Form4_1& d) {
            ran = true;
            script(d);
        });
        form->m201_Click(slot);
        EXPECT_TRUE(ran);
    }
};

TEST_F(SpectrumProperties, ShowsTheSlot) {
    SpectrumRecord& r = LoadSlot(2, 5, QStringLiteral("/data/sample.jws"));
    r.Color = 0x202020;
    r.Magnification = 1.5f;
    r.Operation = 0;
    r.RefSlot = 3;
    r.LineStyle = 1;
    r.LineWidth = 3;
    r.DataKind = kKindInfrared;
    r.Comment = QStringLiteral("\\<Sample A\\>");
    SubtractSpectra[2].FilePath = QStringLiteral("/refs/blank.txt");
    WithDialog(2, [](Form4_1& d) {
        // The comment preview has ink on its white.
        const QImage preview = d.Picture1->Image();
        bool ink = false;
        for (int y = 0; y < preview.height() && !ink; ++y)
            for (int x = 0; x < preview.width() && !ink; ++x)
                ink = preview.pixel(x, y) != qRgb(255, 255, 255);
        EXPECT_TRUE(ink);
        EXPECT_EQ(d.EditedSlot, 2);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Spectrum #3 のプロパティ"));
        EXPECT_EQ(d.Label3->text(), QStringLiteral("3"));
        EXPECT_EQ(d.Label2->text(), QStringLiteral("sample.jws"));
        EXPECT_EQ(d.Label2->toolTip(), QStringLiteral("/data/sample.jws"));
        EXPECT_EQ(ForeColorOf(d.Label2), 0xFFFFFF);
        EXPECT_EQ(d.Label->text(), QStringLiteral("blank.txt"));
        EXPECT_EQ(d.Text6->text(), QStringLiteral("1.5"));
        EXPECT_EQ(d.Combo1_1->currentIndex(), 0);
        EXPECT_EQ(d.Combo2->currentIndex(), -1);  // no operation: no reference chosen
        EXPECT_EQ(d.Combo2->count(), 41);
        EXPECT_EQ(d.Label16->text(), QStringLiteral("点線-1    ;0.3"));
        EXPECT_EQ(d.Combo1->currentIndex(), 2);
        EXPECT_EQ(d.Text1->text(), QStringLiteral("400"));
        EXPECT_EQ(d.Label18->text(), QStringLiteral("nm"));
        EXPECT_EQ(d.Label20->text(), QStringLiteral("データ範囲：400 - 440 nm"));
        d.Command2->click();
    });
    XAxisMode = 1;
    WithDialog(2, [](Form4_1& d) {
        EXPECT_EQ(d.Text1->text(), QStringLiteral("25000"));
        EXPECT_EQ(d.Label18->text(), QStringLiteral("cm-1"));
        EXPECT_TRUE(d.Label20->text().startsWith(QStringLiteral("データ範囲：25000 - 22727.27")));
        d.Command2->click();
    });
}

// A range of 15 digits in cm-1 is shown from its start, as every box the dialog fills.
TEST_F(SpectrumProperties, BoxesShowTheStartOfLongNumbers) {
    XAxisMode = 1;
    SpectrumRecord& r = LoadSlot(0);
    r.RangeLow = 2.852f;
    r.Magnification = 1.23456789f;
    WithDialog(0, [](Form4_1& d) {
        EXPECT_EQ(d.Text1->text().size(), 16);  // 3506311.36044881 cm-1, as wide as the box twice over
        EXPECT_TRUE(d.Text1->text().startsWith(QStringLiteral("35063")));
        for (QLineEdit* box : {d.Text1, d.Text5, d.Text6, d.Text3, d.Text4, d.Text2}) {
            SCOPED_TRACE(box->objectName().toStdString());
            EXPECT_EQ(box->cursorPosition(), 0);
        }
        d.Command2->click();
    });
}

TEST_F(SpectrumProperties, MagnificationAndSmoothingAreClamped) {
    struct Case {
        const char16_t* magnification;
        float stored;
        float expected;
        const char16_t* smoothing;
        int16_t smoothed;
    };
    // The last four: a window beyond the 16-bit range is held like 250, never kept as a text that
    // is no number.
    const Case cases[] = {
        {u"0", 2, 1, u"0", 1},       {u"-2", 2, 1, u"250", 100},   {u"abc", 3, 3, u"2.5", 2},
        {u"abc", 0, 1, u"3.5", 4},   {u" 2.5 ", 1, 2.5f, u"x", 1}, {u"1", 1, 1, u"32768", 100},
        {u"1", 1, 1, u"99999", 100}, {u"1", 1, 1, u"-40000", 1},   {u"1", 1, 1, u"1e400", 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.magnification).toStdString() + " / " +
                     QString::fromUtf16(c.smoothing).toStdString());
        LoadSlot(0).Magnification = c.stored;
        WithDialog(0, [&](Form4_1& d) {
            d.Text6->setText(QString::fromUtf16(c.magnification));
            d.Text3->setText(QString::fromUtf16(c.smoothing));
            d.Command1->click();
        });
        EXPECT_EQ(SpectrumSlots[0].Magnification, c.expected);
        EXPECT_EQ(SpectrumSlots[0].SmoothPoints, c.smoothed);
        EXPECT_EQ(form->Label[0]->text(), SingleText(c.expected) + QStringLiteral("×"));
    }
}

TEST_F(SpectrumProperties, ShownRangeInEitherUnit) {
    struct Case {
        int16_t xAxisMode;
        const char16_t* start;
        const char16_t* end;
        float low, high;
    };
    const Case cases[] = {
        {1, u"20000", u"0", 500, 440},      // an end of 0 cm-1 keeps the end
        {1, u"25000", u"25000", 400, 440},  // equal: the range stays
        {1, u"12500", u"20000", 800, 500}, {0, u"410", u"430", 410, 430},
        {0, u"abc", u"430", 400, 430},  // a box that is no number keeps its end
        {0, u"420", u"420", 400, 440},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.start).toStdString() + " " +
                     QString::fromUtf16(c.end).toStdString());
        XAxisMode = c.xAxisMode;
        LoadSlot(0);
        WithDialog(0, [&](Form4_1& d) {
            d.Text1->setText(QString::fromUtf16(c.start));
            d.Text5->setText(QString::fromUtf16(c.end));
            d.Command1->click();
        });
        EXPECT_FLOAT_EQ(SpectrumSlots[0].RangeLow, c.low);
        EXPECT_FLOAT_EQ(SpectrumSlots[0].RangeHigh, c.high);
    }
}

// Kind 2 gives every point z = x² × y × 1e-7; another kind leaves z; Cancel leaves both.
TEST_F(SpectrumProperties, FluorescenceKindRecomputesZ) {
    struct Case {
        int16_t kindBefore;
        int kindItem;
        bool ok;
        int16_t kindAfter;
        bool zComputed;
    };
    const Case cases[] = {
        {1, 1, true, 2, true}, {2, 0, true, 1, false}, {1, 1, false, 1, false}, {1, 3, true, 4, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kindItem * 10 + c.ok);
        SpectrumRecord& r = LoadSlot(0);
        r.DataKind = c.kindBefore;
        r.Points[1] = {500.0f, 2.0f, 7.0f};
        const PointArray before = r.Points;
        WithDialog(0, [&](Form4_1& d) {
            d.Combo1->setCurrentIndex(c.kindItem);
            (c.ok ? d.Command1 : d.Command2)->click();
        });
        EXPECT_EQ(SpectrumSlots[0].DataKind, c.kindAfter);
        const PointArray& after = SpectrumSlots[0].Points;
        ASSERT_EQ(after.size(), before.size());
        for (size_t k = 0; k < after.size(); ++k) {
            const SpectrumPoint& p = before[k];
            EXPECT_EQ(after[k].X, p.X);
            EXPECT_EQ(after[k].Y, p.Y);
            EXPECT_FLOAT_EQ(after[k].Z, c.zComputed ? p.X * p.X * p.Y * 1e-7f : p.Z);
        }
        if (c.zComputed) {
            EXPECT_FLOAT_EQ(after[1].Z, 0.05f);  // x 500, y 2
        }
    }
}

TEST_F(SpectrumProperties, OkWritesTheOperationAndTheLine) {
    LoadSlot(0);
    LoadSlot(4);
    WithDialog(4, [](Form4_1& d) {
        d.Combo1_1->setCurrentIndex(8);           // "D / "
        EXPECT_EQ(d.Combo2->currentIndex(), -1);  // and no reference chosen
        d.Text2->setText(QStringLiteral("0.25"));
        d.Text4->setText(QStringLiteral("-1.5"));
        d.Check->setChecked(false);
        d.Label16->setText(QStringLiteral("一点鎖線-2;0.7"));
        d.Command1->click();
    });
    const SpectrumRecord& r = SpectrumSlots[4];
    EXPECT_EQ(DialogString, QStringLiteral("1"));
    EXPECT_EQ(r.Operation, 3);
    EXPECT_EQ(r.Derivative, 1);
    EXPECT_EQ(r.RefSlot, 0);  // the slot's own reference entry, never -1
    EXPECT_EQ(r.RefFactor, 0.25f);
    EXPECT_EQ(r.DisplayOffset, -1.5f);
    EXPECT_EQ(r.Shown, 0);
    EXPECT_EQ(r.LineStyle, 8);
    EXPECT_EQ(r.LineWidth, 7);

    WithDialog(4, [](Form4_1& d) {
        EXPECT_EQ(d.Combo2->currentIndex(), 0);  // "File"
        d.Combo2->setCurrentIndex(1);
        d.Command1->click();
    });
    EXPECT_EQ(SpectrumSlots[4].RefSlot, 1);
}

// An operation file loaded from the dialog and then Cancel: the slot's reference slot, operation
// and factor and its reference entry's path, count and points are as before, and the display rows
// are computed from them again.
TEST_F(SpectrumProperties, CancelTakesBackALoadedOperationFile) {
    LQ_SKIP_WITHOUT_TESTDATA();
    SpectrumRecord& r = LoadSlot(0);
    r.Operation = kOpRatio;
    r.RefSlot = 0;
    r.RefFactor = 0.5f;
    SpectrumRecord& ref = SubtractSpectra[0];
    ref.FilePath = QStringLiteral("/refs/old.txt");
    ref.Points = {{400, 2, 2}, {420, 4, 4}, {440, 8, 8}};
    ref.PointCount = 3;
    ref.Loaded = 1;
    ComputeDisplayData(0);
    const SpectrumRecord slotBefore = SpectrumSlots[0];
    const SpectrumRecord refBefore = SubtractSpectra[0];

    const QString file = lqtest::TestDataPath(QStringLiteral("jasco-jws/uvvis_abs.jws"));
    WithDialog(0, [&](Form4_1& d) {
        NextOpen(file);
        d.Command6->click();
        EXPECT_EQ(d.Label->text(), QStringLiteral("uvvis_abs.jws"));
        EXPECT_EQ(d.Label->toolTip(), file);
        EXPECT_EQ(d.Text2->text(), QStringLiteral("1"));
        EXPECT_EQ(SubtractSpectra[0].FilePath, file);
        EXPECT_GT(SubtractSpectra[0].PointCount, 3);
        EXPECT_EQ(SpectrumSlots[0].Operation, kOpDifference);
        d.Command2->click();
    });
    EXPECT_EQ(UnscriptedModalCount(), 0);
    EXPECT_EQ(DialogString, QStringLiteral("0"));
    const SpectrumRecord& slot = SpectrumSlots[0];
    EXPECT_EQ(slot.RefSlot, slotBefore.RefSlot);
    EXPECT_EQ(slot.Operation, slotBefore.Operation);
    EXPECT_EQ(slot.RefFactor, slotBefore.RefFactor);
    const SpectrumRecord& back = SubtractSpectra[0];
    EXPECT_EQ(back.FilePath, refBefore.FilePath);
    EXPECT_EQ(back.PointCount, refBefore.PointCount);
    ASSERT_EQ(back.Points.size(), refBefore.Points.size());
    for (size_t k = 0; k < back.Points.size(); ++k) {
        EXPECT_EQ(back.Points[k].X, refBefore.Points[k].X);
        EXPECT_EQ(back.Points[k].Y, refBefore.Points[k].Y);
        EXPECT_EQ(back.Points[k].Z, refBefore.Points[k].Z);
    }
    ASSERT_EQ(slot.DisplayData.Count, slotBefore.DisplayData.Count);
    for (int32_t k = 0; k < slot.DisplayData.Count; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(DisplayRow(slot, 0)[k].X, DisplayRow(slotBefore, 0)[k].X);
        EXPECT_EQ(DisplayRow(slot, 0)[k].Y, DisplayRow(slotBefore, 0)[k].Y);
    }
    EXPECT_TRUE(form->Option1[0]->isChecked());
}

TEST_F(SpectrumProperties, OnlyLoadedSlotsOpenAndTheListCellsOpenThem) {
    AddMainFormInstaller(&ConnectDialogCommands);
    form->m201_Click(5);  // not loaded: nothing opens
    EXPECT_EQ(UnscriptedModalCount(), 0);
    LoadSlot(5);
    std::vector<int16_t> opened;
    for (int way = 0; way < 3; ++way) {
        Next<Form4_1>([&opened](Form4_1& d) {
            opened.push_back(d.EditedSlot);
            d.Command2->click();
        });
        if (way == 0) emit form->LabelClicked(5);
        if (way == 1) emit form->LabelDblClicked(5);
        if (way == 2) form->m201[5]->trigger();
    }
    EXPECT_EQ(opened, (std::vector<int16_t>{5, 5, 5}));
}

// "D Non" or a smoothing chosen in the dialog shows on the plot in every display: in cm-1 and in
// transmittance the trace stands where cursor 1's read-out says, as in nm absorbance. The cursor
// stands where the trace runs flat: at the derivative's crest, or at the smoothed wave's crest.
TEST_F(SpectrumProperties, ProcessedTraceStandsAtTheReadOutInEveryDisplay) {
    struct Case {
        const char* name;
        int operation;  // index of Combo1_1: 0 "Non", 5 "D Non"
        const char16_t* smoothing;
        int16_t xAxisMode, yAxisMode;
        float yMin, yMax;
        float cursor;  // nm
    };
    const Case cases[] = {
        {"D Non, nm absorbance", 5, u"1", 0, 0, -0.01f, 0.01f, 551},
        {"D Non, cm-1 absorbance", 5, u"1", 1, 0, -0.01f, 0.01f, 551},
        {"D Non, nm transmittance", 5, u"1", 0, 1, -0.01f, 0.01f, 551},
        {"smoothing 15, nm transmittance", 0, u"15", 0, 1, 0, 100, 614},
        {"smoothing 15, cm-1 transmittance", 0, u"15", 1, 1, 0, 100, 614},
        {"smoothing 15, cm-1 absorbance", 0, u"15", 1, 0, 0, 1, 614},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // 300 .. 700 nm, a slow wave with a point-to-point zigzag that a smoothing irons out.
        SpectrumRecord& r = LoadSlot(0, 401);
        for (int i = 0; i < 401; ++i) {
            const float x = 300.0f + static_cast<float>(i);
            const float y = 0.5f + 0.3f * std::sin((x - 300) / 40) + (i % 2 ? 0.15f : -0.15f);
            r.Points[i] = {x, y, y};
        }
        r.RangeLow = 300;
        r.RangeHigh = 700;
        r.Color = 0x0000FF;
        ComputeDisplayData(0);  // the rows of the new points, as a load leaves them
        WithDialog(0, [&](Form4_1& d) {
            d.Combo1_1->setCurrentIndex(c.operation);
            d.Text3->setText(QString::fromUtf16(c.smoothing));
            d.Command1->click();
        });
        XAxisMode = c.xAxisMode;
        YAxisMode = c.yAxisMode;
        XAxisLeftNm = 300;
        XAxisRightNm = 700;
        XAxisLeftWavenumber = 33000;
        XAxisRightWavenumber = 14500;
        AxisBreakWavenumber = 0;
        YRangeMin = YRangeMinMode1 = c.yMin;
        YRangeMax = YRangeMaxMode1 = c.yMax;
        Cursor1X = c.cursor;
        form->RepaintPlot();

        const double readOut = form->Label4[2]->text().section(QLatin1Char('='), 1).toDouble();
        const double shown = c.yAxisMode == 0 || c.operation == 5 ? readOut : std::pow(10.0, 2 - readOut);
        const PlotPixelFrame& f = form->PlotFrame;
        const double expected = (shown - c.yMin) * f.SignedHeight / (c.yMax - c.yMin) + f.YOrigin;
        // Beside the cursor line, every pixel of the trace lies within a few pixels of that height.
        const QImage& plot = form->Picture1->Image();
        const int column = static_cast<int>(Cursor1Pixel) + 2;
        int inked = 0;
        for (int y = f.Top; y <= f.Bottom; ++y) {
            if (plot.pixel(column, y) != qRgb(255, 0, 0)) continue;
            ++inked;
            EXPECT_NEAR(y, expected, 5) << "read-out " << readOut;
        }
        EXPECT_GT(inked, 0);
    }
}

// The comment preview lays a comment out as the print does: blanks, "?" and characters the code
// page lacks before a raised or lowered run, held to the print's layout, scaled.
TEST_F(SpectrumProperties, CommentPreviewIsThePrintScaled) {
    SpectrumRecord& r = LoadSlot(0, 5, QStringLiteral("/data/sample.jws"));
    lqtest::ForEachScriptLine(CommentFont, [&](const lqtest::ScriptLine& line) {
        QImage without, with;
        double ratio = 0;
        r.Comment = line.MarkupWithout();
        WithDialog(0, [&](Form4_1& d) {
            without = d.Picture1->Image().copy();
            d.Command2->click();
        });
        r.Comment = line.MarkupWith();
        WithDialog(0, [&](Form4_1& d) {
            with = d.Picture1->Image().copy();
            ratio = lqtest::PreviewRatio(d.Picture1->Dc());
            d.Command2->click();
        });
        lqtest::ExpectAsPrinted(lqtest::InkOfScriptRun(without, with),
                                lqtest::PrintedScriptRun(line.MarkupWithout(), line.MarkupWith(),
                                                         lqtest::MarkupPrint(CommentFont, 10)),
                                ratio, 10);
    });
}

}  // namespace
