// The repaint of the page view (Form8::Picture1_Paint) and its zoom indicators.

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QScrollBar>
#include <QSlider>

#include "base/text/rounding.h"
#include "core/settings_state.h"
#include "core/state.h"
#include "page/model/draw_order_repair.h"
#include "page/model/state.h"
#include "page/paint/parameter_block.h"
#include "page/view/page_background_layer.h"
#include "page/view/page_object_layer.h"
#include "page/view/page_view_geometry.h"
#include "page/view/selection_marks.h"
#include "page/window/page_editor_window.h"
#include "platform/forms/control_geometry.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/tool_bar.h"

namespace lq {
namespace {

constexpr double kTwipsPerPixel = 15.0;

int32_t R(double v) {
    return ToInt32Or(v, 0);
}

void ApplyScrollBar(QScrollBar* bar, const ScrollBarSetting& s) {
    const QSignalBlocker block(bar);
    bar->setVisible(true);
    bar->setRange(0, s.Max);
    bar->setPageStep(s.LargeChange);
    bar->setValue(s.Value);
    bar->setEnabled(s.Enabled);
}

}  // namespace

void Form8::Picture1_Paint() {
    // 1. Flags; the page picture is cleared (its drawing goes).
    View.PaintBusy = 1;
    View.ZoomSyncBusy = 1;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Picture1->Cls();

    // 2.-3. Zoom and the room for the page.
    ClampPageZoom(View);
    View.ViewHeight = R(ScaleHeight() - TwipHeight(FlatScrollBar_H) - TwipHeight(Toolbar1));
    View.ViewWidth = R(ScaleWidth() - TwipWidth(FlatScrollBar_V) - TwipWidth(CMDFrame));
    // 4. The same room in pixels.
    View.ViewScaleWidth = std::max<int32_t>(0, int32_t(View.ViewWidth / kTwipsPerPixel));
    View.ViewScaleHeight = std::max<int32_t>(0, int32_t(View.ViewHeight / kTwipsPerPixel));

    // 5.-6. The page box at the zoom, and the page in pixels.
    SizePageBox(View, PageZoom, PaperOrientation);
    if (R(TwipWidth(Picture1)) != View.PageWidthLong || R(TwipHeight(Picture1)) != View.PageHeightLong) {
        SetTwipWidth(Picture1, View.PageWidthLong);
        SetTwipHeight(Picture1, View.PageHeightLong);
    }
    const QSize page(Picture1->ScaleWidth(), Picture1->ScaleHeight());
    View.PageRectPx = {0, float(page.height()), 0, float(page.width())};
    View.PageWidthPx = float(page.width());
    View.PageHeightPx = float(page.height());

    // 7.-8. Scroll bars and the page's place under them.
    View.ScrollMax = R(double(PageZoom) * 250);
    ApplyScrollBar(FlatScrollBar_V,
                   FitScrollBar(View.ScrollMax, View.ViewHeight, View.PageHeightLong, PageScrollY));
    ApplyScrollBar(FlatScrollBar_H,
                   FitScrollBar(View.ScrollMax, View.ViewWidth, View.PageWidthLong, PageScrollX));
    SetTwipTop(Picture1, TwipHeight(Toolbar1) - TwipHeight(Picture1) * PageScrollY);
    SetTwipLeft(Picture1, TwipWidth(CMDFrame) - TwipWidth(Picture1) * PageScrollX);

    // 9.-15. Scales, frame, parameter block, screen boxes, pens.
    ParameterShown = ParameterShownBySettings();
    ComputePageScales(View);
    BuildScreenBoxes(View);
    ComputePenWidths(View);

    // 16.-17. The background, unless only objects changed and the last one is complete.
    const bool reuse = View.ObjectsOnlyRepaint != 0 && View.BackgroundCached != 0 && Background->Size() == page;
    if (!reuse) {
        Background->Start(View, Picture1->Dc().Caps());
        View.BackgroundCached = 1;
    }

    // 18.-20. The page as this repaint finds it: the kept background, and over it the objects in
    // the painting order, bottom first. The picture box paints the part of the page that can be
    // seen now and every other part when it is first shown, each part from the background, the
    // objects and the geometry as they are here. Every part starts from the same drawing state
    // (copy mode, one-pixel solid pen, no clip but the part's), with the gaps of broken lines left
    // transparent, so no painter sees what the last one left. The painting of the part seen now
    // writes the texts' measured sizes into the stores and the screen boxes.
    View.ObjectsOnlyRepaint = 0;
    RepairDrawOrder();
    auto objects = std::make_shared<const PageObjectLayer>(PageObjectsOfStores());
    auto geometry = std::make_shared<const PageViewState>(View);
    Picture1->PaintOnDemand([this, background = Background, objects, geometry, first = true](
                                Surface& dc, const QRect& part) mutable {
        dc.SetBackgroundMode(BackgroundMode::Transparent);
        background->CopyPart(dc, part);
        PageObjectLayer layer = *objects;
        PageViewState view = *geometry;
        // A later part keeps neither the drawing state nor the measured sizes: it paints only what
        // reaches it.
        PaintPageViewObjects(dc, layer, view, first ? std::nullopt : std::optional<QRect>(part));
        if (!first) return;
        first = false;
        KeepMeasuredTextSizes(layer);
        View.TextScreenBoxes = view.TextScreenBoxes;
    });
    Surface& dc = Picture1->Dc();

    // 21. The marks of the current selection.
    View.MarksKind = kMarksNone;
    if (const int16_t kind = SelectionMarkGeometry(View); kind != kMarksNone) {
        View.MarksKind = kind;
        DrawSelectionMarks(dc, View, kind);
    }

    // 22. The zoom window: its box and both diagonals in XOR. Vertically it is placed from the page
    // box's top edge on the form, the tool bar's height not taken off.
    if (ZoomWindowMode == 1) {
        ZoomWindowGeometry(View, PageZoom, (TwipLeft(Picture1) - TwipWidth(CMDFrame)) / kTwipsPerPixel,
                           TwipTop(Picture1) / kTwipsPerPixel);
        DrawZoomWindow(dc, View);
    }

    // 23.-25. Show it, the zoom indicators, the flags off.
    Picture1->update();
    ShowZoomIndicators();
    View.ZoomSyncBusy = 0;
    View.PaintBusy = 0;
    QApplication::restoreOverrideCursor();
}

void Form8::ShowZoomIndicators() {
    Slider1->setValue(R(double(PageZoom) * 100));  // its handler sees ZoomSyncBusy and returns
    for (QAction* entry : f320)
        if (entry) entry->setChecked(false);
    int checked = kZoomEntryAny;
    for (int i = 0; i < kZoomEntryCount; ++i)
        if (PageZoom == kZoomEntryValues[i]) checked = i;
    f320[checked]->setChecked(true);
}

}  // namespace lq
