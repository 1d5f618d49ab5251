/*
 * Converts between plot columns and x positions, reads interpolated values out of the selected
 * spectrum, and drives the main window's two cursors. Positions are in nm. Columns follow the
 * current axis: nm, wavenumber, or a wavenumber axis broken into two linear parts. Mouse presses
 * and drags pick a column and move cursor 1 (left button) or cursor 2 (right button). The arrow
 * keys step a cursor by a tenth of a nm, and Up/Down change the selected slot and rewrite both
 * read-outs. Cursor lines are drawn with an XOR pen, so a line is erased by drawing it again at
 * the same column in the same colour.
 */
#include "view/read_out_cursors.h"

#include <QLabel>
#include <QRadioButton>
#include <algorithm>
#include <cmath>

#include "base/text/number_text.h"
#include "base/text/rounding.h"
#include "core/settings_state.h"
#include "core/state.h"
#include "platform/drawing/input_codes.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/ui.h"
#include "view/display_rows.h"
#include "view/main_window.h"
#include "view/plot_axes.h"

namespace lq {
namespace {

int Sign(double v) {
    return v > 0 ? 1 : (v < 0 ? -1 : 0);
}

}  // namespace

// Interpolates linearly between the two points whose X values enclose x, and assumes the primary
// row's X values ascend. Example: points (400, 1.0) and (402, 2.0) with x = 401 give
// ((402-401)*1.0 - (400-401)*2.0)/2 = 1.5. When strictlyAboveFirst is set, x equal to the first X
// gives nothing.
std::optional<float> ReadOutValue(const SpectrumRecord& r, float x, bool strictlyAboveFirst) {
    const int32_t n = DisplayPointCount(r);
    if (r.Loaded != 1 || n == 0) return std::nullopt;
    const DisplayRowView row = DisplayRow(r, DisplayTable::kPrimaryRow);
    if (strictlyAboveFirst ? !(x > row[0].X) : !(x >= row[0].X)) return std::nullopt;

    int32_t i = 1;
    while (i < n && !(x <= row[i].X)) ++i;
    if (i >= n) return std::nullopt;  // right of the last point (or a spectrum of one point)
    // A match on the last point returns its Y without interpolating.
    if (i == n - 1) return row[n - 1].Y;
    const double x0 = row[i - 1].X;
    const double x1 = row[i].X;
    // Two points at the same X would divide by zero, so 0 is returned.
    if (x0 == x1) return 0.0f;
    float value = 0;
    ToSingle(((x1 - x) * row[i - 1].Y - (x0 - x) * row[i].Y) / (x1 - x0), value);
    return value;
}

std::optional<float> ArrowKeyTarget(float x, bool right) {
    // s is +1 when nm grow to the right on screen, so the Right key always moves the cursor
    // rightwards, also on a reversed axis.
    const int s = Sign(static_cast<double>(XAxisRightNm) - XAxisLeftNm);
    // Tenths of a nm counted in 32 bits, so the keys work at any wavelength.
    int32_t tenths = 0;
    // Example: x = 500.0 on a 400 to 700 nm axis with Right gives 5000 + 1 = 5001 tenths, so the
    // target is 500.1.
    if (!ToInt32(static_cast<double>(x) * 10 + (right ? s : -s), tenths)) return std::nullopt;
    auto c = static_cast<float>(tenths * 0.1);
    // Targets stay at 10 nm or more, the same floor CursorColumn uses, which keeps 1e7 / c
    // bounded.
    if (c < 10) c = 10;

    const double spanNm = static_cast<double>(XAxisRightNm) - XAxisLeftNm;
    const double spanWn = static_cast<double>(XAxisRightWavenumber) - XAxisLeftWavenumber;
    bool inside = false;
    if (XAxisMode == 0) {
        // The step is refused once it passes the edge it moves towards. Multiplying by the span
        // makes the test hold for either axis direction. Example: 700.1 moving right on 400 to 700
        // gives 0.1 * 300 > 0, so nothing is returned.
        inside = right ? (c - static_cast<double>(XAxisRightNm)) * spanNm <= 0
                       : (c - static_cast<double>(XAxisLeftNm)) * spanNm >= 0;
    } else {
        const double k = 1e7 / c;
        inside = right ? (k - XAxisRightWavenumber) * spanWn <= 0 : (k - XAxisLeftWavenumber) * spanWn >= 0;
    }
    if (!inside) return std::nullopt;
    return c;
}

namespace {

// Int(v + 0.5) + left: the cursor's rounding, half up. A value that cannot be a pixel gives 0.
float HalfUpColumn(double v, int32_t left) {
    // floor(v + 0.5) rounds halves up, so 2.5 gives 3 and -2.5 gives -2. A zero-width axis gives a
    // non-finite value, which yields 0.
    const double p = std::floor(v + 0.5);
    if (!std::isfinite(p) || std::fabs(p) > 1e9) return 0;
    return static_cast<float>(p + left);
}

// True when the shown wavenumber axis is broken: the break lies strictly inside the range.
bool ShownAxisBroken() {
    return AxisBreaks(XAxisLeftWavenumber, XAxisRightWavenumber, AxisBreakWavenumber);
}

// Width of the left part of the broken wavenumber axis, not rounded.
double ShownLeftPartWidth(const PlotPixelFrame& frame) {
    return BrokenAxisLeftWidth(static_cast<float>(frame.Width), XAxisLeftWavenumber, XAxisRightWavenumber,
                               AxisBreakWavenumber, DepressionRatio);
}

}  // namespace

// Maps a position to its column. A column past an edge is clamped to that edge, and X becomes the
// edge's own position so the read-out matches the line. Example: width 600, 400 to 700 nm, Left
// 50, x = 550 gives 600*150/300 = 300, so column 350.
CursorPlace CursorColumn(float x, const PlotPixelFrame& frame) {
    const double W = frame.Width;
    const auto left = static_cast<float>(frame.Left);
    const auto right = static_cast<float>(frame.Right);
    CursorPlace c{0, x};
    if (XAxisMode == 0) {
        const double L = XAxisLeftNm;
        const double R = XAxisRightNm;
        c.Pixel = HalfUpColumn(W * (x - L) / (R - L), frame.Left);
        if (c.Pixel > right) {
            c.Pixel = right;
            c.X = XAxisRightNm;
        } else if (c.Pixel < left) {
            c.Pixel = left;
            c.X = XAxisLeftNm;
        }
        return c;
    }

    // 1e7 / X turns nm into cm-1. Positions at or below 10 nm are read as 10.
    if (c.X <= 10) c.X = 10;
    const double k = 1e7 / c.X;
    const double lw = XAxisLeftWavenumber;
    const double rw = XAxisRightWavenumber;
    const double b = AxisBreakWavenumber;
    const auto toRight = [&] {
        if (c.Pixel > right) {
            c.Pixel = right;
            c.X = static_cast<float>(1e7 / rw);
        }
    };
    const auto toLeft = [&] {
        if (c.Pixel < left) {
            c.Pixel = left;
            c.X = static_cast<float>(1e7 / lw);
        }
    };
    if (ShownAxisBroken()) {
        const double v = ShownLeftPartWidth(frame);
        // The left part lies on lw's side of the break. With wavenumbers falling to the right (lw
        // > b), those are the values at or above b.
        const bool inLeftPart = lw > b ? k >= b : k <= b;
        if (inLeftPart) {
            // Each part is linear over its own width: the left part spans v columns, the right
            // part spans W - v.
            c.Pixel = HalfUpColumn((k - lw) * v / (b - lw), frame.Left);
            toLeft();
        } else {
            c.Pixel = HalfUpColumn(v + (W - v) * (k - b) / (rw - b), frame.Left);
            toRight();
        }
        return c;
    }
    c.Pixel = HalfUpColumn(W * (k - lw) / (rw - lw), frame.Left);
    // On an unbroken axis a column can only be past one edge, so only that edge's clamp runs.
    if (c.Pixel > right) {
        toRight();
    } else {
        toLeft();
    }
    return c;
}

// The inverse of CursorColumn. Wavenumber is linear in the column and is then turned back into nm.
// On a broken axis the dividing column is the left width rounded half to even, and columns up to
// it belong to the left part.
std::optional<float> PositionAtColumn(float p, const PlotPixelFrame& frame) {
    const double W = frame.Width;
    const double dp = static_cast<double>(p) - frame.Left;
    double x = 0;
    if (XAxisMode == 0) {
        x = XAxisLeftNm + dp * (static_cast<double>(XAxisRightNm) - XAxisLeftNm) / W;
    } else {
        const double lw = XAxisLeftWavenumber;
        const double rw = XAxisRightWavenumber;
        const double b = AxisBreakWavenumber;
        if (!ShownAxisBroken()) {
            x = 1e7 / (lw + dp * (rw - lw) / W);
        } else {
            const double d = RoundHalfEven(ShownLeftPartWidth(frame));
            x = dp <= d ? 1e7 / (lw + dp * (b - lw) / d) : 1e7 / (b + (dp - d) * (rw - b) / (W - d));
        }
    }
    float result = 0;
    if (!ToSingle(x, result)) return std::nullopt;
    return result;
}

// ---- The cursors on the main window ----

namespace {

QString ValuePrefix() {
    return SpectrumKind == kModeAbsorption ? QStringLiteral("Abs.") : QStringLiteral("Int.");
}

// A read-out value as shown: per wavenumber interval for fluorescence data in wavenumber mode.
QString ShownValue(float value, double x, bool perWavenumber) {
    // Scales a per-nm value by x² / 1e7, the nm per cm-1 at x. Example: value 1 at 500 nm shows
    // 0.025.
    if (perWavenumber)
        return FormatNumber(static_cast<double>(value) * x * x * 1e-7, QStringLiteral("#0.0#####"));
    return FormatSingle(value, QStringLiteral("#0.0#####"));
}

struct CursorLabels {
    QLabel* Position;
    QLabel* Wavenumber;
    QLabel* Value;
    const char* Suffix;  // "" for cursor 1, "(2)" for cursor 2
};

}  // namespace

// The XOR raster op makes a second draw of the same column in the same colour restore the pixels
// underneath.
void UV_Form1::DrawCursorLine(float Pixel, int32_t Color) {
    Surface& dc = Picture1->Dc();
    dc.SetRasterOp(RasterOp::XorPen);
    dc.SetPen(Pen{PenStyle::Solid, 1, Color});
    const int32_t column = ToInt32Or(Pixel, 0);
    dc.MoveTo(column, PlotFrame.Top);
    dc.LineTo(column, PlotFrame.Bottom);
}

void UV_Form1::SetCursor1Color(int32_t Color) {
    // The line is erased in the old colour before the new one is stored, because only the colour
    // it was drawn with can remove it.
    DrawCursorLine(Cursor1Pixel, CurrentCursorColor);
    CurrentCursorColor = Color;
    DrawCursorLine(Cursor1Pixel, CurrentCursorColor);
}

// Moves cursor 1 or 2 to x and rewrites its read-outs and the difference of the two.
static void MoveCursor(UV_Form1& form, bool second, float x, int32_t color) {
    float& pixel = second ? Cursor2Pixel : Cursor1Pixel;
    float& position = second ? Cursor2X : Cursor1X;
    const float other = second ? Cursor1X : Cursor2X;

    // Erased before pixel is overwritten, while the old column is still known.
    form.DrawCursorLine(pixel, color);  // the line where it stood goes
    const CursorPlace place = CursorColumn(x, form.PlotFrame);
    pixel = place.Pixel;
    x = place.X;
    form.DrawCursorLine(pixel, color);
    position = x;

    const CursorLabels labels = second ? CursorLabels{form.Label6[0], form.Label6[1], form.Label6[2], "(2)"}
                                       : CursorLabels{form.Label4[0], form.Label4[1], form.Label4[2], ""};
    const QString suffix = QString::fromLatin1(labels.Suffix);
    labels.Position->setText(QStringLiteral("波長") + suffix + QStringLiteral("=") +
                             FormatSingle(x, QStringLiteral("###0.0 ")) + QStringLiteral("nm"));
    if (x > 0)
        labels.Wavenumber->setText(QStringLiteral("波数") + suffix + QStringLiteral("=") +
                                   FormatSingle(static_cast<float>(1e7 / x), QStringLiteral("#####0.0# ")) +
                                   QStringLiteral("cm-1"));

    const bool validSlot = SelectedSpectrum >= 0 && SelectedSpectrum < kSlotCount;
    static const SpectrumRecord kNoSpectrum;
    // Without a valid selection the read-outs come from a default-constructed record.
    const SpectrumRecord& r = validSlot ? SpectrumSlots[SelectedSpectrum] : kNoSpectrum;
    const bool perWavenumber = r.DataKind == kKindFluorescence && XAxisMode == 1;
    const QString prefix = ValuePrefix();

    const std::optional<float> own = ReadOutValue(r, x);
    if (own)
        labels.Value->setText(prefix + suffix + QStringLiteral("=") + ShownValue(*own, x, perWavenumber));
    else
        labels.Value->setText(prefix + suffix + QStringLiteral("= 0"));

    // The difference, always cursor 1 minus cursor 2, while the other cursor stands inside the data.
    const std::optional<float> theirs = ReadOutValue(r, other, true);
    QLabel* difference = form.Label6[3];
    if (theirs) {
        const float r1 = second ? *theirs : own.value_or(0.0f);
        const float r2 = second ? own.value_or(0.0f) : *theirs;
        difference->setText(prefix + QStringLiteral("(1-2)=") + ShownValue(r1 - r2, x, perWavenumber));
    } else {
        difference->setText(prefix + QStringLiteral("(1-2)= 0"));
    }
}

void UV_Form1::SetCursor1(float x, int32_t color) {
    MoveCursor(*this, false, x, color);
}
void UV_Form1::SetCursor2(float x, int32_t color) {
    MoveCursor(*this, true, x, color);
}

// Ignored while the plot is painting. A press outside the frame does nothing beyond setting
// PlotMouseDown, because the sign product is positive only when X (or Y) lies beyond both edges on
// the same side.
void UV_Form1::Picture1_MouseDown(int16_t Button, int16_t /*Shift*/, float X, float Y) {
    if (PlotPainting == 1) return;
    PlotMouseDown = 1;
    const PlotPixelFrame& f = PlotFrame;
    const auto sgn = [](double v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); };
    if (sgn(X - f.Left) * sgn(X - f.Right) > 0 || sgn(Y - f.Top) * sgn(Y - f.Bottom) > 0) return;
    if (Button == kLeftButton) {
        if (const std::optional<float> x = PositionAtColumn(X, f)) SetCursor1(*x, CurrentCursorColor);
    } else if (Button == kRightButton && CurrentCursorColor == CursorColor1) {
        if (const std::optional<float> x = PositionAtColumn(X, f)) SetCursor2(*x, CursorColor2);
    }
}

void UV_Form1::Picture1_MouseMove(int16_t Button, int16_t Shift, float X, float Y) {
    SetBusyCursor(false);
    // A drag repeats the press, so a held button keeps moving its cursor.
    Picture1_MouseDown(Button, Shift, X, Y);
}

// Esc, and a press on the window outside its controls: baseline mode ends.
static void LeaveBaselineMode(UV_Form1& form) {
    // Restores cursor 1's normal colour, clears Label15, then rewrites cursor 1's read-outs at its
    // current position.
    form.SetCursor1Color(CursorColor1);
    form.Label15->setText(QString());
    form.SetCursor1(Cursor1X, CurrentCursorColor);
}

void UV_Form1::Form_KeyDown(int16_t KeyCode, int16_t Shift) {
    switch (KeyCode) {
        case kKeyEscape:
            LeaveBaselineMode(*this);
            break;
        case kKeyLeft:
        case kKeyRight: {
            // With Shift held the arrows move cursor 2.
            const bool second = Shift != 0;
            if (const std::optional<float> c =
                    ArrowKeyTarget(second ? Cursor2X : Cursor1X, KeyCode == kKeyRight)) {
                if (second)
                    SetCursor2(*c, CursorColor2);
                else
                    SetCursor1(*c, CurrentCursorColor);
            }
            break;
        }
        case kKeyUp:
        case kKeyDown: {
            // Selection wraps between slot 0 and the last editable slot, which is clamped into the
            // slot range.
            const int32_t last = std::clamp<int32_t>(MaxEditingSpectrum, 0, kSlotCount - 1);
            int32_t next = SelectedSpectrum + (KeyCode == kKeyUp ? -1 : 1);
            if (next < 0) next = last;
            if (next > last) next = 0;
            SelectedSpectrum = static_cast<int16_t>(next);
            Option1[SelectedSpectrum]->setChecked(true);
            RefreshCommentBox();
            // Both cursors are set again at their own positions so their read-outs come from the
            // newly selected slot. Each line is erased and redrawn at the same column.
            SetCursor1(Cursor1X, CurrentCursorColor);
            SetCursor2(Cursor2X, CursorColor2);
            break;
        }
        default:
            break;
    }
    // Focus returns to the plot after every key, so later keys keep reaching this handler.
    Picture1->setFocus(Qt::OtherFocusReason);
}

void UV_Form1::Form_MouseDown(int16_t /*Button*/, int16_t /*Shift*/, float /*X*/, float /*Y*/) {
    LeaveBaselineMode(*this);
    Picture1->setFocus(Qt::OtherFocusReason);
}

}  // namespace lq
