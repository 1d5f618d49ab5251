#include "view/baseline.h"

#include <QLabel>
#include <QRadioButton>
#include <algorithm>

#include "base/text/rounding.h"
#include "core/settings_state.h"
#include "core/state.h"
#include "platform/drawing/input_codes.h"
#include "platform/forms/picture_box.h"
#include "view/display_rows.h"
#include "view/main_window.h"

namespace lq {
namespace {

// Means of the display and raw values of points s .. e.
BaselineMeans WindowMeans(const DisplayRowView& row, const SpectrumPoint* raw, int32_t s, int32_t e) {
    double d = 0;
    double r = 0;
    for (int32_t k = s; k <= e; ++k) {
        d += row[k].Y;
        r += raw[k].Y;
    }
    const double count = e - s + 1;
    BaselineMeans m;
    ToSingle(d / count, m.Display);
    ToSingle(r / count, m.Raw);
    return m;
}

}  // namespace

BaselineMeans BaselineMeansAt(const SpectrumRecord& r, float x, int32_t averagingPoints) {
    const int32_t n = std::min(DisplayPointCount(r), r.UsablePoints());
    if (n == 0) return {};
    const int32_t ap = std::max<int32_t>(averagingPoints, 1);
    const DisplayRowView row = DisplayRow(r, DisplayTable::kPrimaryRow);
    const SpectrumPoint* raw = r.Points.data();

    if (x == row[0].X) return WindowMeans(row, raw, 0, std::min(ap, n) - 1);
    if (!(x > row[0].X)) return {};

    int32_t i = 1;
    while (i < n && !(x <= row[i].X)) ++i;
    if (i >= n) return {};  // right of the last point

    if (ap == 1) {
        if (i == n - 1) return {row[n - 1].Y, raw[n - 1].Y};
        const double x0 = row[i - 1].X;
        const double x1 = row[i].X;
        if (x0 == x1) return {};
        BaselineMeans m;
        ToSingle(((x1 - x) * row[i - 1].Y - (x0 - x) * row[i].Y) / (x1 - x0), m.Display);
        ToSingle(((x1 - x) * raw[i - 1].Y - (x0 - x) * raw[i].Y) / (x1 - x0), m.Raw);
        return m;
    }

    // A window of ap points around i, moved back inside the data at either end.
    auto s = static_cast<int32_t>(RoundHalfEven(i - ap / 2.0));
    int32_t e = s + ap - 1;
    if (e > n - 1) {
        e = n - 1;
        s = e - ap + 1;
    }
    if (s < 0) {
        s = 0;
        e = std::min(ap - 1, n - 1);
    }
    return WindowMeans(row, raw, s, e);
}

}  // namespace lq

// ---- Baseline mode on the main window ----

namespace lq {

void UV_Form1::m31_Click(int16_t Index) {
    if (Index < 0 || Index >= kSlotCount || SpectrumSlots[Index].Loaded != 1) return;
    SelectedSpectrum = Index;
    SetCursor1Color(CursorBaseLineColor);
    Label15->setText(QStringLiteral("No.(") + QString::number(Index + 1) +
                     QStringLiteral(")Base補正(ﾏｳｽ 左:ｾｯﾄ 右:解除)"));
    SetCursor1(Cursor1X, CurrentCursorColor);
    Option1[Index]->setChecked(true);
    Picture1->setFocus(Qt::OtherFocusReason);
}

void UV_Form1::Picture1_MouseUp(int16_t Button, int16_t /*Shift*/, float /*X*/, float /*Y*/) {
    if (PlotMouseDown != 1) return;
    PlotMouseDown = 0;
    if (CurrentCursorColor != CursorBaseLineColor) return;
    if (Button == kRightButton) {
        if (SelectedSpectrum >= 0 && SelectedSpectrum < kSlotCount) {
            SpectrumSlots[SelectedSpectrum].BaseOffset = 0;
            SpectrumSlots[SelectedSpectrum].RawOffset = 0;
            ComputeDisplayDataWithReferrers(SelectedSpectrum);
        }
        CurrentCursorColor = CursorColor1;
        Label15->setText(QString());
        RepaintPlot();
    } else if (Button == kLeftButton) {
        BaseMove();
    }
}

void UV_Form1::BaseMove() {
    const int16_t slot = SelectedSpectrum;
    if (slot >= 0 && slot < kSlotCount) {
        SpectrumRecord& r = SpectrumSlots[slot];
        // Every correction starts from the uncorrected values, so corrections never add up.
        r.BaseOffset = 0;
        r.RawOffset = 0;
        ComputeDisplayData(slot);
        const BaselineMeans means = BaselineMeansAt(r, Cursor1X, AveragingPoints);
        r.BaseOffset = means.Display;
        r.RawOffset = means.Raw;
        ComputeDisplayDataWithReferrers(slot);
    }
    CurrentCursorColor = CursorColor1;
    Label15->setText(QString());
    RepaintPlot();
}

}  // namespace lq
