#include "page/view/page_view_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/text/rounding.h"
#include "core/paper_sizes.h"
#include "core/settings_state.h"
#include "page/model/angle_normalisation.h"
#include "page/model/state.h"
#include "page/view/hit_tests.h"
#include "page/view/selection_marks.h"

namespace lq {
namespace {

constexpr double kMinZoom = 0.5;

int32_t R(double v) {
    return ToInt32Or(v, 0);
}

// The frame's left, top, width and height in pixels, the frame of the object mapping.
struct FrameMap {
    double L, T, W, H;
};
FrameMap FrameOf(const PageViewState& view) {
    const PlotPixelFrame& f = view.FramePx;
    return {double(f.Left), double(f.Top), double(f.Width), double(f.YOrigin - f.Top)};
}

struct Turn {
    double s, c;
};
Turn TurnOf(float degrees) {
    const double a = degrees * std::numbers::pi / 180.0;
    return {std::sin(a), std::cos(a)};
}

// A rectangle or a text: corner 1 at the anchor, w along the turned baseline, h downward.
CornerDeviceBox CornerBox(double x, double y, double w, double h, Turn t) {
    CornerDeviceBox b;
    b.Corner1X = float(x);
    b.Corner1Y = float(y);
    b.Corner2X = float(x + h * t.s);
    b.Corner2Y = float(y + h * t.c);
    b.Corner3X = float(x + h * t.s + w * t.c);
    b.Corner3Y = float(y + h * t.c - w * t.s);
    b.Corner4X = float(x + w * t.c);
    b.Corner4Y = float(y - w * t.s);
    b.WidthLong = R(w);
    b.HeightLong = R(h);
    b.Sin = float(t.s);
    b.Cos = float(t.c);
    return b;
}

EllipseDeviceBox EllipseBox(const ShapeRecord& shape, const FrameMap& f) {
    const double w = shape.HalfWidth * f.W, h = shape.HalfHeight * f.W;
    const Turn t = TurnOf(shape.Angle);
    EllipseDeviceBox b;
    const double cx = f.L + f.W * shape.CenterX, cy = f.T + f.H * shape.CenterY;
    b.CenterX = float(cx);
    b.CenterY = float(cy);
    b.Corner1X = float(cx - w * t.c - h * t.s), b.Corner1Y = float(cy + w * t.s - h * t.c);
    b.Corner2X = float(cx - w * t.c + h * t.s), b.Corner2Y = float(cy + w * t.s + h * t.c);
    b.Corner3X = float(cx + w * t.c + h * t.s), b.Corner3Y = float(cy - w * t.s + h * t.c);
    b.Corner4X = float(cx + w * t.c - h * t.s), b.Corner4Y = float(cy - w * t.s - h * t.c);
    b.Ratio = w <= 0 ? 10000.0f : float(h / w);
    b.SemiAxis = float(w);
    b.WidthLong = R(2 * w);
    b.HeightLong = R(2 * h);
    b.Sin = float(t.s);
    b.Cos = float(t.c);
    return b;
}

ArrowDeviceBox ArrowBox(const ArrowRecord& arrow, const FrameMap& f, float pixelsPerMm) {
    ArrowDeviceBox b;
    b.X1 = float(f.L + f.W * arrow.X1);
    b.Y1 = float(f.T + f.H * arrow.Y1);
    b.X2 = float(f.L + f.W * arrow.X2);
    b.Y2 = float(f.T + f.H * arrow.Y2);
    b.Length = float(std::hypot(double(b.X1) - b.X2, double(b.Y1) - b.Y2));
    b.HalfWidth = std::max(5.0f, float(arrow.LineWidth * 0.1 * pixelsPerMm / 2));
    if (b.Length > 0) {
        b.DirX = float((double(b.X1) - b.X2) / b.Length);
        b.DirY = float((double(b.Y1) - b.Y2) / b.Length);
    } else {
        b.DirX = 1;
        b.DirY = 0;
    }
    return b;
}

ImageDeviceBox ImageBox(const ImageRecord& image, const FrameMap& f, double pageWidthPx) {
    ImageDeviceBox b;
    b.Left = float(R(f.L + f.W * image.X));
    b.Width = float(R(pageWidthPx * image.Width));
    b.Right = float(R(double(b.Left) + b.Width));
    b.Top = float(R(f.T + f.H * image.Y));
    b.Height = float(R(double(b.Width) * image.Aspect));
    b.Bottom = float(R(double(b.Top) + b.Height));
    return b;
}

template <class Box>
void MarkCorners(PageViewState& v, const Box& b) {
    v.MarkX1 = R(b.Corner1X), v.MarkY1 = R(b.Corner1Y);
    v.MarkX2 = R(b.Corner2X), v.MarkY2 = R(b.Corner2Y);
    v.MarkX3 = R(b.Corner3X), v.MarkY3 = R(b.Corner3Y);
    v.MarkX4 = R(b.Corner4X), v.MarkY4 = R(b.Corner4Y);
}

}  // namespace

void ClampPageZoom(PageViewState& view) {
    // A zoom window waiting to be placed keeps the zoom it was opened for.
    if (ZoomWindowMode == 1) return;
    if (PageZoom > view.MaxZoom)
        PageZoom = view.MaxZoom;
    else if (PageZoom < kMinZoom)
        PageZoom = float(kMinZoom);
    view.RequestedZoom = PageZoom;
}

void SizePageBox(PageViewState& view, float zoom, int16_t orientation) {
    const double width = double(view.ViewWidth) * zoom;
    view.PageWidthLong = R(width);
    view.PageHeightLong = R(orientation == kPortrait ? width * kPageSideRatio : width / kPageSideRatio);
}

ScrollBarSetting FitScrollBar(int32_t scrollMax, double viewLength, double pageLength, float& pageScroll) {
    ScrollBarSetting bar;
    bar.Max = scrollMax;
    const double visible = pageLength > 0 ? scrollMax * viewLength / pageLength : scrollMax;
    if (scrollMax > visible) {
        bar.Enabled = true;
        bar.LargeChange = R(visible);
        const double rest = 1.0 - double(bar.LargeChange) / scrollMax;
        double v = rest > 0 ? pageScroll * scrollMax / rest : 0;
        v = std::clamp(std::isfinite(v) ? v : 0.0, 0.0, double(scrollMax));
        bar.Value = R(v);
        pageScroll = float(double(bar.Value) / scrollMax * rest);
    } else {
        bar.LargeChange = scrollMax;
        pageScroll = 0;
    }
    return bar;
}

void ComputePageScales(PageViewState& v) {
    float paperHeight = 297, paperWidth = 210;
    PaperDimensions(PaperSize, PaperOrientation, paperHeight, paperWidth, 0);
    v.PixelsPerMmX = paperWidth > 0 ? v.PageWidthPx / paperWidth : 0;
    v.PixelsPerMmY = paperHeight > 0 ? v.PageHeightPx / paperHeight : 0;
    v.PixelsPerPoint = float(v.PixelsPerMmX * 25.4 / 72);

    PlotPixelFrame& f = v.FramePx;
    f.Left = R(ShiftXAxis * double(v.PixelsPerMmX));
    f.Right = R(f.Left + LengthXAxis * double(v.PixelsPerMmX));
    f.Width = f.Right - f.Left;
    f.Bottom = R(v.PageHeightPx - ShiftYAxis * double(v.PixelsPerMmY));
    f.AxisY = f.Bottom;
    f.Top = R(f.Bottom - LengthYAxis * double(v.PixelsPerMmY));
    f.YOrigin = f.Bottom;
    f.SignedHeight = f.Top - f.Bottom;

    ParameterPixelBox& p = v.ParamBoxPx;
    p.Left = float(f.Left + ParameterLeft * double(v.PixelsPerMmX));
    p.Right = float(p.Left + ParameterWidth * double(v.PixelsPerMmX));
    p.Width = float(ParameterWidth * double(v.PixelsPerMmX));
    p.Top = float(f.Bottom - ParameterTop * double(v.PixelsPerMmY));
    p.Bottom = float(p.Top + ParameterHeight * double(v.PixelsPerMmY));
    p.Height = float(ParameterHeight * double(v.PixelsPerMmY));
}

void BuildScreenBoxes(PageViewState& v) {
    const FrameMap f = FrameOf(v);
    v.ImageScreenBoxes.assign(kMaxImageSlot + 1, ImageDeviceBox{});
    for (int i = 1; i <= kMaxImageSlot; ++i)
        v.ImageScreenBoxes[i] = ImageBox(ImageObjects[i], f, v.PageWidthPx);

    const int32_t arrows = std::clamp(ArrowCount, 0, kMaxArrows);
    v.ArrowScreenBoxes.assign(size_t(arrows) + 1, ArrowDeviceBox{});
    for (int32_t i = 0; i <= arrows; ++i)
        v.ArrowScreenBoxes[i] = ArrowBox(ArrowObjects[i], f, v.PixelsPerMmX);

    NormalizePageAngles(f.H > 0 ? float(f.W / f.H) : 0.0f);

    const int32_t circles = std::clamp(CircleCount, 0, kMaxCircles);
    v.CircleScreenBoxes.assign(size_t(circles) + 1, EllipseDeviceBox{});
    for (int32_t i = 0; i <= circles; ++i) v.CircleScreenBoxes[i] = EllipseBox(CircleObjects[i], f);

    const int32_t rectangles = std::clamp(RectangleCount, 0, kMaxRectangles);
    v.RectangleScreenBoxes.assign(size_t(rectangles) + 1, CornerDeviceBox{});
    for (int32_t i = 0; i <= rectangles; ++i) {
        const ShapeRecord& r = RectangleObjects[i];
        v.RectangleScreenBoxes[i] = CornerBox(f.L + f.W * r.CenterX, f.T + f.H * r.CenterY, r.HalfWidth * f.W,
                                              r.HalfHeight * f.W, TurnOf(r.Angle));
    }

    const int32_t texts = std::clamp(TextCount, 0, kMaxTexts);
    v.TextScreenBoxes.assign(size_t(texts) + 1, CornerDeviceBox{});
    for (int32_t i = 0; i <= texts; ++i) {
        const TextRecord& t = TextObjects[i];
        v.TextScreenBoxes[i] =
            CornerBox(f.L + f.W * t.X, f.T + f.H * t.Y, t.Width * f.W, t.Height * f.W, TurnOf(t.Angle));
    }
}

void ComputePenWidths(PageViewState& v) {
    v.AxisPenWidth = PenWidthOfTenths(LineWidthAxis, v.PixelsPerMmX);
    v.BaseLinePenWidth = PenWidthOfTenths(BaseLineWidth, v.PixelsPerMmX);
    v.GridPenWidth = PenWidthOfTenths(GridWidth, v.PixelsPerMmX);
    v.TickPenWidth = PenWidthOfTenths(TickWidth, v.PixelsPerMmX);
}

std::array<int32_t, 8> ArrowBandCorners(const ArrowDeviceBox& a) {
    const double u = double(a.HalfWidth) * a.DirY, w = double(a.HalfWidth) * a.DirX;
    return {R(a.X1 - u), R(a.X1 + u), R(a.Y1 + w), R(a.Y1 - w),
            R(a.X2 + u), R(a.X2 - u), R(a.Y2 - w), R(a.Y2 + w)};
}

int16_t SelectionMarkGeometry(PageViewState& v) {
    if (EditorTool == 1 && SelectedText >= 0 && SelectedText <= TextCount &&
        SelectedText < int32_t(v.TextScreenBoxes.size())) {
        MarkCorners(v, v.TextScreenBoxes[SelectedText]);
        return kMarksText;
    }
    if (EditorTool == 2 && EditorAction == 2 && v.ArrowHandle == 3 && SelectedArrow >= 0 &&
        SelectedArrow < ArrowCount && SelectedArrow < int32_t(v.ArrowScreenBoxes.size())) {
        const ArrowDeviceBox& a = v.ArrowScreenBoxes[SelectedArrow];
        v.MarkX1 = R(a.X1), v.MarkY1 = R(a.Y1), v.MarkX2 = R(a.X2), v.MarkY2 = R(a.Y2);
        v.HandleBoxes = ArrowBandCorners(a);
        return kMarksArrow;
    }
    if (EditorTool == 3 && SelectedCircle >= 0 && SelectedCircle < CircleCount &&
        SelectedCircle < int32_t(v.CircleScreenBoxes.size())) {
        MarkCorners(v, v.CircleScreenBoxes[SelectedCircle]);
        return kMarksCircle;
    }
    if (EditorTool == 4 && SelectedRectangle >= 0 && SelectedRectangle < RectangleCount &&
        SelectedRectangle < int32_t(v.RectangleScreenBoxes.size())) {
        MarkCorners(v, v.RectangleScreenBoxes[SelectedRectangle]);
        return kMarksRectangle;
    }
    if (EditorTool == 10 && SelectedImage == kParameterBlockIndex) {
        const ParameterPixelBox& p = v.ParamBoxPx;
        v.DragBoxLeft = R(p.Left), v.DragBoxRight = R(p.Right), v.DragBoxWidth = R(p.Width);
        v.DragBoxTop = R(p.Top), v.DragBoxBottom = R(p.Bottom), v.DragBoxHeight = R(p.Height);
        return kMarksParameterBlock;
    }
    if (EditorTool == 10 && SelectedImage > 0 && SelectedImage < kParameterBlockIndex &&
        SelectedImage < int32_t(v.ImageScreenBoxes.size())) {
        const ImageDeviceBox& b = v.ImageScreenBoxes[SelectedImage];
        v.DragBoxLeft = R(b.Left), v.DragBoxTop = R(b.Top);
        v.DragBoxWidth = R(b.Width), v.DragBoxHeight = R(b.Height);
        v.DragBoxRight = v.DragBoxLeft + v.DragBoxWidth;
        v.DragBoxBottom = v.DragBoxTop + v.DragBoxHeight;
        return kMarksImage;
    }
    if (EditorTool == 20) {
        v.CopyBoxLeft = R(CopyRangeLeft * double(v.PageWidthPx));
        v.CopyBoxRight = R(CopyRangeRight * double(v.PageWidthPx));
        v.CopyBoxTop = R(CopyRangeTop * double(v.PageHeightPx));
        v.CopyBoxBottom = R(CopyRangeBottom * double(v.PageHeightPx));
        return kMarksCopyRange;
    }
    return kMarksNone;
}

void ZoomWindowGeometry(PageViewState& v, float pageZoom, double pictureLeftPx, double pictureTopPx) {
    const double z = v.RequestedZoom;
    if (!(z > 0)) return;
    const int32_t width = R(v.PageWidthPx / z), height = R(v.PageHeightPx / z);
    int32_t left, top;
    if (pageZoom < 1) {
        left = R((1 - 1 / z) * v.PageWidthPx / 2);
        top = R((1 - 1 / z) * v.PageHeightPx / 2);
    } else {
        left = R((v.ViewScaleWidth - v.PageWidthPx / z) / 2 - pictureLeftPx);
        top = R((v.ViewScaleHeight - v.PageHeightPx / z) / 2 - pictureTopPx);
    }
    v.ZoomBoxLeft = std::max(left, 0);
    v.ZoomBoxTop = std::max(top, 0);
    v.ZoomBoxRight = v.ZoomBoxLeft + width;
    v.ZoomBoxBottom = v.ZoomBoxTop + height;
    v.MarkWidth = width;
    v.MarkHeight = height;
}

}  // namespace lq
