#pragma once
// A page with one object of each kind, apart from one another, for the mouse tests: a rectangle
// and a circle near the top of the plot frame, a picture at the left, an arrow in the middle, a
// text and the parameter block at the right. Points on them (bodies, handles, edges) are read from
// the screen boxes of the last repaint, so they hold at any window size.

#include <QPointF>

#include "base/text/rounding.h"
#include "core/page_records.h"
#include "markup/rtf_conversions.h"
#include "page/model/draw_order.h"
#include "page/view/hit_tests.h"
#include "page_mouse_fixture.h"

namespace lq::testing_page_mouse {

// The nearest whole pixel, halves to even, as the handlers round.
inline int N(double v) {
    return static_cast<int>(RoundHalfEven(v));
}

enum class At {
    RectBody,
    RectResize,
    RectRotate,
    CircleBody,
    CircleResize,
    CircleRotate,
    ArrowBody,
    ArrowEnd2,
    TextBody,
    TextResize,
    TextRotate,
    ImageBody,
    ImageCorner,
    ParamBody,
    ParamLeft,
    ParamTopRight,
    FrameLeft,
    FrameBottomRight,
    FrameInside,
    Outside,
};

class PageScene : public PageMouseTest {
protected:
    void SetUp() override {
        PageMouseTest::SetUp();
        OpenScene();
    }
    // A new window over the scene, repainted, with nothing selected and the default pointer.
    void OpenScene() {
        EditorTool = EditorAction = 0;
        SelectedText = SelectedArrow = SelectedCircle = SelectedRectangle = SelectedImage = -1;
        ZoomWindowMode = 0;
        PageZoom = 1;
        PageScrollX = PageScrollY = 0;
        ctrlDown = false;
        PlaceObjects();
        Open();
        Repaint();
        SetAppPointer(kPointerDefault);
    }
    static void PlaceObjects() {
        InitPageStartValues();
        RectangleCount = 1;
        RectangleObjects[0] = {0.20f, 0.20f, 0.08f, 0.05f, 0, 0x0000FF, 0, 1, 0xFFFFFF, 3, 0};
        CircleCount = 1;
        CircleObjects[0] = {0.75f, 0.20f, 0.08f, 0.05f, 0, 0xFF0000, 0, 1, 0xFFFFFF, 3, 0};
        ArrowCount = 1;
        ArrowRecord& a = ArrowObjects[0];
        a = ArrowRecord{};
        a.X1 = 0.30f, a.Y1 = 0.70f, a.X2 = 0.50f, a.Y2 = 0.50f;
        a.LineWidth = 5, a.HeadSize1 = 25, a.HeadSize2 = 35, a.ArrowKind = 3, a.LineStyle = 2;
        a.LineColor = 0x00A000;
        TextCount = 1;
        TextRecord& t = TextObjects[0];
        t = TextRecord{};
        t.X = 0.60f, t.Y = 0.50f;
        t.Font = {QStringLiteral("Arial"), 12, 0, 0, 0, 0, 0, 0};
        t.Markup = QStringLiteral("Abcdef");
        t.Rtf = MarkupToRtf(t.Markup, t.Font, 0);
        ImageRecord& image = ImageObjects[1];
        image.State = 1;
        image.X = 0.10f, image.Y = 0.45f, image.Width = 0.15f, image.Aspect = 0.5f, image.Height = 0.075f;
        WorkspacePictureCount = 1;
        BuildDefaultDrawOrder();
        PrintNo = 1;  // the parameter block is shown
        ParameterLeft = 0.55f * LengthXAxis;
        ParameterWidth = 0.3f * LengthXAxis;
        ParameterTop = 0.3f * LengthYAxis;
        ParameterHeight = 0.15f * LengthYAxis;
    }

    // A point on or in an object, in whole pixels.
    QPointF Point(At at) {
        const QPointF p = ExactPoint(at);
        return {RoundHalfEven(p.x()), RoundHalfEven(p.y())};
    }
    QPointF ExactPoint(At at) {
        const PageViewState& v = View();
        const CornerDeviceBox& r = v.RectangleScreenBoxes.at(0);
        const EllipseDeviceBox& c = v.CircleScreenBoxes.at(0);
        const ArrowDeviceBox& a = v.ArrowScreenBoxes.at(0);
        const CornerDeviceBox& t = v.TextScreenBoxes.at(0);
        const ImageDeviceBox& i = v.ImageScreenBoxes.at(1);
        const ParameterPixelBox& p = v.ParamBoxPx;
        const PlotPixelFrame& f = v.FramePx;
        switch (at) {
            case At::RectBody:
                return {(r.Corner1X + r.Corner3X) / 2, (r.Corner1Y + r.Corner3Y) / 2};
            case At::RectResize:
                return {r.Corner3X, r.Corner3Y};
            case At::RectRotate:
                return {r.Corner4X, r.Corner4Y};
            case At::CircleBody:
                return {c.CenterX, c.CenterY};
            case At::CircleResize:
                return {c.Corner3X, c.Corner3Y};
            case At::CircleRotate:
                return {c.Corner4X, c.Corner4Y};
            case At::ArrowBody:
                return {(a.X1 + a.X2) / 2, (a.Y1 + a.Y2) / 2};
            case At::ArrowEnd2:
                return {a.X2, a.Y2};
            case At::TextBody:
                return {(t.Corner1X + t.Corner3X) / 2, (t.Corner1Y + t.Corner3Y) / 2};
            case At::TextResize:
                return {t.Corner3X, t.Corner3Y};
            case At::TextRotate:
                return {t.Corner4X, t.Corner4Y};
            case At::ImageBody:
                return {(i.Left + i.Right) / 2, (i.Top + i.Bottom) / 2};
            case At::ImageCorner:
                return {i.Right, i.Bottom};
            case At::ParamBody:
                return {(p.Left + p.Right) / 2, (p.Top + p.Bottom) / 2};
            case At::ParamLeft:
                return {p.Left, (p.Top + p.Bottom) / 2};
            case At::ParamTopRight:
                return {p.Right, p.Top};
            case At::FrameLeft:
                return {double(f.Left), f.Top + 0.35 * (f.Bottom - f.Top)};
            case At::FrameBottomRight:
                return {double(f.Right), double(f.Bottom)};
            case At::FrameInside:
                return {f.Left + 0.45 * f.Width, f.Top + 0.3 * (f.Bottom - f.Top)};
            case At::Outside:
                return {5, 5};
        }
        return {};
    }
    // What HitTestPage finds at a point: kind and handle.
    std::pair<int32_t, int32_t> HitAt(QPointF p) {
        int32_t index = -1, handle = 0;
        const int32_t kind = HitTestPage(View(), float(p.x()), float(p.y()), index, handle);
        return {kind, handle};
    }
    void Press(At at, int16_t button = 1, int16_t shift = 0) {
        const QPointF p = Point(at);
        PageMouseTest::Press(float(p.x()), float(p.y()), button, shift);
    }
};

}  // namespace lq::testing_page_mouse
