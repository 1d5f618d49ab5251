#include <QLabel>
#include <cmath>

#include "plot_window_fixture.h"

using namespace lq;
using lqtest::PutLinearSlot;
using lqtest::PutRamp;

namespace {

class PlotRepaint : public lqtest::PlotWindow {};

}  // namespace

TEST_F(PlotRepaint, InjectedSlotShowsItsTraceBothCursorsAndTheReadOuts) {
    PutLinearSlot(0);
    SpectrumSlots[0].Color = 0x00C000;
    Cursor2X = 400;
    form->RepaintPlot();
    form->SetCursor1(500, CurrentCursorColor);

    EXPECT_EQ(form->Label4[0]->text(), QStringLiteral("波長=500.0 nm"));
    EXPECT_EQ(form->Label4[1]->text(), QStringLiteral("波数=20000.0 cm-1"));
    EXPECT_EQ(form->Label6[0]->text(), QStringLiteral("波長(2)=400.0 nm"));
    EXPECT_GT(CountColour(0x00C000), 400);  // a trace two pixels wide over 400 of 800 nm columns
    EXPECT_EQ(PlotPixel(static_cast<int>(Cursor1Pixel), form->PlotFrame.Top + 5), OnWhite(CursorColor1));
    EXPECT_EQ(PlotPixel(static_cast<int>(Cursor2Pixel), form->PlotFrame.Top + 5), OnWhite(CursorColor2));
    EXPECT_EQ(form->PlotPainting, 0);

    // The axes: both axis lines, and tick numbers under the horizontal one.
    const PlotPixelFrame& frame = form->PlotFrame;
    EXPECT_EQ(PlotPixel(frame.Left, MidY()), AxesColor);
    EXPECT_EQ(PlotPixel((frame.Left + frame.Right) / 3, frame.AxisY), AxesColor);
    int numberInk = 0;
    for (int y = frame.AxisY + 2; y < Plot().height(); ++y)
        for (int x = frame.Left; x < frame.Right; ++x)
            if (PlotPixel(x, y) != 0xFFFFFF) ++numberInk;
    EXPECT_GT(numberInk, 100);

    // The trace stands where the values say: 0.2 at 500 nm.
    const PlotPixelFrame& f = form->PlotFrame;
    const int column = static_cast<int>(Cursor1Pixel) + 3;
    const int row = static_cast<int>(std::lrint(f.YOrigin + 0.203 * f.SignedHeight));
    bool found = false;
    for (int dy = -3; dy <= 3; ++dy) found = found || PlotPixel(column, row + dy) == 0x00C000;
    EXPECT_TRUE(found);
}

TEST_F(PlotRepaint, RepaintingLeavesEachCursorOnceAtItsNewPlace) {
    PutLinearSlot(0);
    form->RepaintPlot();
    form->SetCursor1(500, CurrentCursorColor);
    form->SetCursor2(600, CursorColor2);
    const QImage once = Plot().copy();
    form->RepaintPlot();
    EXPECT_EQ(Plot(), once);

    // A new frame width moves the lines with the frame.
    form->LayOut(15000, 9000);
    EXPECT_EQ(Cursor1X, 500);
    EXPECT_EQ(PlotPixel(static_cast<int>(Cursor1Pixel), MidY()), OnWhite(CursorColor1));
    int cursorColumns = 0;
    for (int x = 0; x < Plot().width(); ++x)
        if (PlotPixel(x, form->PlotFrame.Top + 1) == OnWhite(CursorColor1)) ++cursorColumns;
    EXPECT_EQ(cursorColumns, 1);
}

TEST_F(PlotRepaint, OnlyLoadedAndShownSlotsAreDrawnLaterOnesOnTop) {
    PutLinearSlot(0);
    PutLinearSlot(1);
    SpectrumSlots[0].Color = 0x00C000;
    SpectrumSlots[1].Color = 0xC00000;
    form->RepaintPlot();
    EXPECT_EQ(CountColour(0x00C000), 0);  // the same curve in slot 1 covers it
    EXPECT_GT(CountColour(0xC00000), 400);

    SpectrumSlots[1].Shown = 0;  // not drawn, but still read out
    SelectedSpectrum = 1;
    Cursor1X = 500;
    form->RepaintPlot();
    EXPECT_EQ(CountColour(0xC00000), 0);
    EXPECT_GT(CountColour(0x00C000), 400);
    EXPECT_EQ(form->Label4[2]->text(), QStringLiteral("Abs.=0.2"));

    // Slots above the usable ones are not drawn; the selection is held to the usable slots.
    PutLinearSlot(30);
    SpectrumSlots[30].Color = 0x0000C0;
    SelectedSpectrum = 30;
    form->RepaintPlot();
    EXPECT_EQ(CountColour(0x0000C0), 0);
    EXPECT_EQ(SelectedSpectrum, MaxEditingSpectrum);
}
