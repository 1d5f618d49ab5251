/*
 * Tests the plot window's two read-out cursors: the labels showing each cursor's wavelength,
 * wavenumber, ordinate and their difference, holding positions to the shown range, drawing lines
 * that vanish when drawn twice, and moving cursors by mouse, arrow keys and real Qt events. Each
 * test drives the form's handlers directly and checks the cursor globals, the label texts and
 * pixels of the rendered plot. Slot 0 is filled by PutLinearSlot, which these expectations show
 * reads 0 at 300 nm and rises by 0.001 per nanometre.
 */
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>

#include "platform/drawing/input_codes.h"
#include "plot_window_fixture.h"
#include "view/read_out_cursors.h"

using namespace lq;
using lqtest::PutLinearSlot;
using lqtest::PutRamp;

namespace {

// Fixture over the shared plot window; the tests show that Label4 holds cursor 1's wavelength,
// wavenumber and ordinate, and that Label6 holds the same for cursor 2, with the difference at
// index 3.
class PlotCursors : public lqtest::PlotWindow {
protected:
    QString L4(int i) const { return form->Label4[i]->text(); }
    QString L6(int i) const { return form->Label6[i]->text(); }
};

}  // namespace

TEST_F(PlotCursors, ReadOutsOfBothCursorsAndTheirDifference) {
    PutLinearSlot(0);
    // 500 nm on the linear slot: 0.001 × (500 − 300) = 0.2, and 1e7 / 500 = 20000 cm-1.
    form->SetCursor1(500, CurrentCursorColor);
    EXPECT_EQ(L4(0), QStringLiteral("波長=500.0 nm"));
    EXPECT_EQ(L4(1), QStringLiteral("波数=20000.0 cm-1"));
    EXPECT_EQ(L4(2), QStringLiteral("Abs.=0.2"));
    EXPECT_EQ(L6(3), QStringLiteral("Abs.(1-2)= 0"));  // cursor 2 still at 200 nm, left of the data

    // 1e7 / 412.5 = 24242.42 cm-1 and 0.001 × 112.5 = 0.1125, so the difference is 0.2 − 0.1125 =
    // 0.0875.
    form->SetCursor2(412.5f, CursorColor2);
    EXPECT_EQ(L6(0), QStringLiteral("波長(2)=412.5 nm"));
    EXPECT_EQ(L6(1), QStringLiteral("波数(2)=24242.42 cm-1"));
    EXPECT_EQ(L6(2), QStringLiteral("Abs.(2)=0.1125"));
    EXPECT_EQ(L6(3), QStringLiteral("Abs.(1-2)=0.0875"));  // always cursor 1 minus cursor 2

    // At 350 nm the slot reads 0.05, so the difference is 0.05 − 0.1125.
    form->SetCursor1(350, CurrentCursorColor);
    EXPECT_EQ(L6(3), QStringLiteral("Abs.(1-2)=-0.0625"));

    // Outside the data a cursor reads 0, and so does the difference while the other one does.
    form->SetCursor1(250, CurrentCursorColor);
    EXPECT_EQ(L4(2), QStringLiteral("Abs.= 0"));
    // A cursor left of the data counts as 0, and cursor 2 still reads 0.1125, giving 0 − 0.1125.
    EXPECT_EQ(L6(3), QStringLiteral("Abs.(1-2)=-0.1125"));
    form->SetCursor2(300, CursorColor2);  // exactly on the first point: no difference
    EXPECT_EQ(L6(2), QStringLiteral("Abs.(2)=0.0"));
    EXPECT_EQ(L6(3), QStringLiteral("Abs.(1-2)= 0"));
}

TEST_F(PlotCursors, FluorescenceReadsIntensityPerWavenumberInWavenumberMode) {
    SpectrumKind = kModeFluorescence;
    PutLinearSlot(0);
    SpectrumSlots[0].DataKind = kKindFluorescence;
    // Cursor 2 at 400 nm reads 0.1 and stays there for the wavenumber-mode check below.
    form->SetCursor2(400, CursorColor2);
    form->SetCursor1(500, CurrentCursorColor);
    EXPECT_EQ(L4(2), QStringLiteral("Int.=0.2"));
    EXPECT_EQ(L6(3), QStringLiteral("Int.(1-2)=0.1"));

    XAxisMode = 1;  // 15000 .. 33000 cm-1
    // The cursor is set again so that its read-outs are formed in the new axis mode.
    form->SetCursor1(500, CurrentCursorColor);
    EXPECT_EQ(L4(2), QStringLiteral("Int.=0.005"));        // 0.2 x 500^2 x 1e-7
    EXPECT_EQ(L6(3), QStringLiteral("Int.(1-2)=0.0025"));  // (0.2 - 0.1) x 500^2 x 1e-7
}

TEST_F(PlotCursors, PositionsAreHeldToTheShownRange) {
    // 100 nm lies left of the 200..700 nm view, so the position is held at 200 and the line sits
    // on the frame's left edge.
    form->SetCursor1(100, CurrentCursorColor);
    EXPECT_EQ(Cursor1X, 200);
    EXPECT_EQ(Cursor1Pixel, form->PlotFrame.Left);
    EXPECT_EQ(L4(0), QStringLiteral("波長=200.0 nm"));
    form->SetCursor2(5000, CursorColor2);
    EXPECT_EQ(Cursor2X, 700);
    EXPECT_EQ(Cursor2Pixel, form->PlotFrame.Right);
}

TEST_F(PlotCursors, EachLineIsOnThePlotExactlyOnce) {
    PutLinearSlot(0);
    form->RepaintPlot();
    form->SetCursor1(600, CurrentCursorColor);
    // In the interior the line shows as OnWhite of its colour, but on the black frame line it
    // shows as the plain colour, because the line is combined with whatever lies under it.
    const int column = static_cast<int>(Cursor1Pixel);
    EXPECT_EQ(PlotPixel(column, MidY()), OnWhite(CursorColor1));
    EXPECT_EQ(PlotPixel(column, form->PlotFrame.Top + 1), OnWhite(CursorColor1));
    EXPECT_EQ(PlotPixel(column, form->PlotFrame.Top), CursorColor1);  // over the black frame line

    // Drawn twice the line is gone: the image is bit for bit as before.
    const QImage before = Plot().copy();
    // The line is already drawn by SetCursor1, so this first call removes it and leaves the white
    // background.
    form->DrawCursorLine(Cursor1Pixel, CurrentCursorColor);
    EXPECT_EQ(PlotPixel(column, MidY()), 0xFFFFFF);
    form->DrawCursorLine(Cursor1Pixel, CurrentCursorColor);
    EXPECT_EQ(Plot(), before);

    // Moving a cursor away and back leaves nothing behind.
    form->SetCursor1(450, CurrentCursorColor);
    form->SetCursor2(650, CursorColor2);
    EXPECT_NE(Plot(), before);
    form->SetCursor1(600, CurrentCursorColor);
    form->SetCursor2(200, CursorColor2);
    EXPECT_EQ(Plot(), before);
}

TEST_F(PlotCursors, MouseButtonsMoveTheCursorsInsideTheFrame) {
    const PlotPixelFrame f = form->PlotFrame;
    const float column = f.Left + 0.75f * f.Width;
    // The x that the mouse column maps to, so the cursor position can be compared exactly.
    const float x = *PositionAtColumn(column, f);

    form->Picture1_MouseDown(kLeftButton, 0, column, static_cast<float>(MidY()));
    EXPECT_EQ(Cursor1X, x);
    EXPECT_EQ(Cursor1Pixel, column);
    // A press inside the frame records that a release is awaited.
    EXPECT_EQ(form->PlotMouseDown, 1);

    // A move with the right button drags cursor 2; the frame edge counts as inside, so the cursor
    // goes to the 200 nm end.
    form->Picture1_MouseMove(kRightButton, 0, static_cast<float>(f.Left),
                             static_cast<float>(f.Bottom));  // the edge is inside
    EXPECT_EQ(Cursor2X, 200);
    EXPECT_EQ(Cursor2Pixel, f.Left);

    // Both buttons, or a point outside the frame, move nothing, but a release will be awaited.
    form->PlotMouseDown = 0;
    form->Picture1_MouseMove(kLeftButton | kRightButton, 0, static_cast<float>(f.Left + 10),
                             static_cast<float>(MidY()));
    form->Picture1_MouseDown(kLeftButton, 0, static_cast<float>(f.Right + 1), static_cast<float>(MidY()));
    form->Picture1_MouseDown(kLeftButton, 0, column - 50, static_cast<float>(f.Top - 1));
    EXPECT_EQ(Cursor1X, x);
    EXPECT_EQ(Cursor2X, 200);
    EXPECT_EQ(form->PlotMouseDown, 1);

    // While the plot repaints the mouse is ignored altogether.
    form->PlotMouseDown = 0;
    // While PlotPainting is set the press neither moves the cursor nor sets PlotMouseDown.
    form->PlotPainting = 1;
    form->Picture1_MouseDown(kLeftButton, 0, column - 50, static_cast<float>(MidY()));
    EXPECT_EQ(Cursor1X, x);
    EXPECT_EQ(form->PlotMouseDown, 0);
    form->PlotPainting = 0;
}

TEST_F(PlotCursors, ArrowKeysStepTheCursors) {
    form->SetCursor1(500, CurrentCursorColor);
    form->SetCursor2(400, CursorColor2);
    // Each arrow key steps cursor 1 by 0.1 nm, and the labels follow.
    form->Form_KeyDown(kKeyRight, 0);
    EXPECT_FLOAT_EQ(Cursor1X, 500.1f);
    EXPECT_EQ(L4(0), QStringLiteral("波長=500.1 nm"));
    form->Form_KeyDown(kKeyLeft, 0);
    form->Form_KeyDown(kKeyLeft, 0);
    EXPECT_FLOAT_EQ(Cursor1X, 499.9f);
    // Shift, Ctrl or Alt: cursor 2.
    form->Form_KeyDown(kKeyRight, kShiftMask);
    form->Form_KeyDown(kKeyRight, kCtrlMask);
    form->Form_KeyDown(kKeyRight, kAltMask);
    EXPECT_FLOAT_EQ(Cursor2X, 400.3f);
    EXPECT_FLOAT_EQ(Cursor1X, 499.9f);

    // At the end of the range the key does nothing.
    form->SetCursor1(200, CurrentCursorColor);
    form->Form_KeyDown(kKeyLeft, 0);
    EXPECT_EQ(Cursor1X, 200);
}

TEST_F(PlotCursors, UpAndDownStepThroughTheSlotsAndWrap) {
    ShowActive();
    PutLinearSlot(0);
    // Slot 24 gets 401 points from 300 nm, all at 0.75, so its read-out at 500 nm is 0.75.
    PutRamp(24, 401, 300, 1, [](int) { return 0.75; });
    form->SetCursor1(500, CurrentCursorColor);
    // Up from slot 0 wraps round to slot 24 and checks that slot's radio button.
    form->Form_KeyDown(kKeyUp, 0);
    EXPECT_EQ(SelectedSpectrum, 24);
    EXPECT_TRUE(form->Option1[24]->isChecked());
    EXPECT_EQ(L4(2), QStringLiteral("Abs.=0.75"));  // the read-outs follow the slot
    // Down moves on to the next slot, so from 24 it wraps to 0 and from 0 goes to 1.
    form->Form_KeyDown(kKeyDown, 0);
    EXPECT_EQ(SelectedSpectrum, 0);
    EXPECT_EQ(L4(2), QStringLiteral("Abs.=0.2"));
    form->Form_KeyDown(kKeyDown, 0);  // an empty slot is selected alike
    EXPECT_EQ(SelectedSpectrum, 1);
    EXPECT_EQ(L4(2), QStringLiteral("Abs.= 0"));

    // After every key the plot has the focus.
    form->Command1->setFocus();
    // Space moves no cursor, yet the handler still gives the focus back to the plot.
    form->Form_KeyDown(kKeySpace, 0);
    EXPECT_EQ(QApplication::focusWidget(), form->Picture1);
}

TEST_F(PlotCursors, EscAndAClickOnTheWindowLeaveBaselineMode) {
    PutLinearSlot(0);
    form->RepaintPlot();
    form->SetCursor1(500, CurrentCursorColor);
    const QImage normal = Plot().copy();
    for (int way = 0; way < 2; ++way) {
        SCOPED_TRACE(way);
        // The menu click puts the current cursor into baseline colour and redraws its line in that
        // colour.
        form->m31_Click(0);
        ASSERT_EQ(CurrentCursorColor, CursorBaseLineColor);
        EXPECT_EQ(PlotPixel(static_cast<int>(Cursor1Pixel), MidY()), OnWhite(CursorBaseLineColor));
        // Both ways of leaving must restore cursor 1's colour, clear Label15 and give back the
        // image taken before baseline mode.
        if (way == 0)
            form->Form_KeyDown(kKeyEscape, 0);
        else
            form->Form_MouseDown(kLeftButton, 0, 10, 10);
        EXPECT_EQ(CurrentCursorColor, CursorColor1);
        EXPECT_TRUE(form->Label15->text().isEmpty());
        EXPECT_EQ(Plot(), normal);
    }
    // Esc without baseline mode leaves the line as it was.
    form->Form_KeyDown(kKeyEscape, 0);
    EXPECT_EQ(Plot(), normal);
}

TEST_F(PlotCursors, EventsOfThePlotReachTheHandlers) {
    ShowActive();
    form->Picture1->setFocus();
    // Pending events are processed so that the focus change takes effect before the key is sent.
    DoEvents();
    form->SetCursor1(500, CurrentCursorColor);
    QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    QCoreApplication::sendEvent(form->Picture1, &right);
    EXPECT_FLOAT_EQ(Cursor1X, 500.1f);

    const PlotPixelFrame f = form->PlotFrame;
    const QPointF at(f.Left + f.Width / 4, MidY());
    // A real right-button press a quarter of the way across the frame must reach the plot's
    // mouse-down handler, which places cursor 2 on that exact column.
    QMouseEvent press(QEvent::MouseButtonPress, at, form->Picture1->mapToGlobal(at), Qt::RightButton,
                      Qt::RightButton, Qt::NoModifier);
    QCoreApplication::sendEvent(form->Picture1, &press);
    EXPECT_EQ(Cursor2Pixel, static_cast<float>(at.x()));
    EXPECT_EQ(form->PlotMouseDown, 1);
    // The release carries no buttons held, and its handler clears PlotMouseDown.
    QMouseEvent release(QEvent::MouseButtonRelease, at, form->Picture1->mapToGlobal(at), Qt::RightButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(form->Picture1, &release);
    EXPECT_EQ(form->PlotMouseDown, 0);
}
