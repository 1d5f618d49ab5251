// The page editor's zoom and scrolling: the zoom menu and its "任意" dialog, the zoom window that
// waits to be placed, keeping the view's centre, the zoom slider and the two scroll bars.

#include <QAction>
#include <QLineEdit>
#include <QScrollBar>
#include <QSlider>

#include "base/text/rounding.h"
#include "core/settings_state.h"
#include "core/state.h"
#include "editor/editor_shell.h"
#include "page/model/state.h"
#include "page/view/selection_marks.h"
#include "page/window/page_editor_window.h"
#include "page/window/zoom_ratio_dialog.h"
#include "platform/forms/control_geometry.h"
#include "platform/forms/modal.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/tool_bar.h"
#include "platform/forms/ui.h"
#include "platform/forms/up_down.h"

namespace lq {
namespace {

int32_t Round32(double v) {
    return ToInt32Or(v, 0);
}

}  // namespace

float SliderZoom(int value) {
    if (value < 55) return 0.5f;
    return static_cast<float>(((value + 10) / 20) * 0.2);
}

void EditorShell::f320_Click(int index) {
    Form8& f = f_;
    if (index >= 0 && index < kZoomEntryCount) {
        f.View.RequestedZoom = kZoomEntryValues[static_cast<size_t>(index)];
    } else if (index == kZoomEntryAny) {
        Form81 dialog(&f);
        dialog.Text1->setText(QString::number(double(PageZoom) * 100));
        dialog.UpDown1->Max = Round32(double(f.View.MaxZoom) * 100);
        ShowModal(dialog);
        if (DialogString == QStringLiteral("0")) return;
        bool ok = false;
        const float answer = DialogString.toFloat(&ok);
        if (ok) f.View.RequestedZoom = answer;
        f.View.RequestedZoom = std::clamp(f.View.RequestedZoom, 0.5f, f.View.MaxZoom);
    } else {
        return;
    }
    ApplyRequestedZoom();
}

void EditorShell::DrawZoomWindow() {
    lq::DrawZoomWindow(f_.Picture1->Dc(), f_.View);
    f_.Picture1->update();
}

void EditorShell::ApplyRequestedZoom() {
    Form8& f = f_;
    PageViewState& v = f.View;
    if (ZoomWindowMode == 1) DrawZoomWindow();
    ZoomWindowMode = 0;
    const float n = v.RequestedZoom;
    KeepViewCentre(n);
    if (n > 1 && n > PageZoom) {
        ZoomWindowMode = 1;
        v.MarkWidth = Round32(v.PageWidthPx / n);
        v.ZoomBoxRight = v.ZoomBoxLeft + v.MarkWidth;
        v.MarkHeight = Round32(v.PageHeightPx / n);
        v.ZoomBoxBottom = v.ZoomBoxTop + v.MarkHeight;
        DrawZoomWindow();
    } else if (n != PageZoom) {
        PageZoom = n;
        f.Picture1_Paint();
    }
}

void EditorShell::KeepViewCentre(float newZoom) {
    Form8& f = f_;
    PageViewState& v = f.View;
    const float n = newZoom, z = PageZoom;
    if (n == z) return;
    if (n <= 1) {
        PageScrollX = 0;
        PageScrollY = 0;
    } else if (n >= z) {
        if (z >= 1) {
            // Across, the page box's offset from the left of the room for the page; down, its top
            // edge on the form (the tool bar's height not taken off), as the repaint places the
            // zoom window.
            const double dx = (TwipLeft(f.Picture1) - TwipWidth(f.CMDFrame)) / kTwipsPerPixel;
            const double dy = TwipTop(f.Picture1) / kTwipsPerPixel;
            v.ZoomBoxLeft = std::max(Round32((v.ViewScaleWidth - v.PageWidthPx / n) / 2 - dx), 0);
            v.ZoomBoxTop = std::max(Round32((v.ViewScaleHeight - v.PageHeightPx / n) / 2 - dy), 0);
            if (v.PageWidthPx > 0) PageScrollX = v.ZoomBoxLeft / v.PageWidthPx;
            if (v.PageHeightPx > 0) PageScrollY = v.ZoomBoxTop / v.PageHeightPx;
        } else {
            v.ZoomBoxLeft = std::max(Round32((1 - 1 / n) * v.PageWidthPx / 2), 0);
            v.ZoomBoxTop = std::max(Round32((1 - 1 / n) * v.PageHeightPx / 2), 0);
        }
    } else if (v.ScrollMax > 0) {
        const double grow = (z / n - 1) / 2 / v.ScrollMax;
        PageScrollX = static_cast<float>(PageScrollX - f.FlatScrollBar_H->pageStep() * grow);
        PageScrollY = static_cast<float>(PageScrollY - f.FlatScrollBar_V->pageStep() * grow);
    }
}

void EditorShell::Slider1_Change() {
    Form8& f = f_;
    PageViewState& v = f.View;
    // The repaint's own writing of the slider, and the write-back below, are no zoom requests.
    if (v.ZoomSyncBusy != 0) return;
    f.Slider1->setEnabled(false);
    DoEvents();
    v.ZoomSyncBusy = 1;
    v.RequestedZoom = std::min(SliderZoom(f.Slider1->value()), v.MaxZoom);
    if (v.RequestedZoom != PageZoom) KeepViewCentre(v.RequestedZoom);
    f.Slider1->setValue(Round32(double(v.RequestedZoom) * 100));
    if (v.RequestedZoom != PageZoom) {
        PageZoom = v.RequestedZoom;
        ZoomWindowMode = 0;
        f.Picture1_Paint();
    }
    v.ZoomSyncBusy = 0;
    f.Picture1->setFocus();
    f.Slider1->setEnabled(true);
    DoEvents();
}

void EditorShell::Slider1_Click() {
    f_.Picture1->setFocus();
}

namespace {

// The share of the page left of (above) the view for a bar's value.
float ScrollFraction(const QScrollBar& bar, int32_t scrollMax) {
    if (scrollMax <= 0) return 0;
    return static_cast<float>((1 - double(bar.pageStep()) / scrollMax) * (double(bar.value()) / scrollMax));
}

}  // namespace

void EditorShell::FlatScrollBar_H_Change() {
    Form8& f = f_;
    PageScrollX = ScrollFraction(*f.FlatScrollBar_H, f.View.ScrollMax);
    SetTwipLeft(f.Picture1, TwipWidth(f.CMDFrame) - TwipWidth(f.Picture1) * PageScrollX);
}

void EditorShell::FlatScrollBar_V_Change() {
    Form8& f = f_;
    PageScrollY = ScrollFraction(*f.FlatScrollBar_V, f.View.ScrollMax);
    SetTwipTop(f.Picture1, TwipHeight(f.Toolbar1) - TwipHeight(f.Picture1) * PageScrollY);
}

}  // namespace lq
