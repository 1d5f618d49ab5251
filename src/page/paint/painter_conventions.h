#pragma once
// What every page painter takes besides its surface: the direction of the device's y axis, the
// part of the surface it may touch, and the device boxes into which the caller maps each object's
// record. The painters know nothing of zoom, scrolling or paper; the page view, the print run and
// the region export differ only in what they pass here.

#include <cstdint>

#include "view/plot_frame.h"

namespace lq {

// 1 when device y grows downward (page view, bitmaps, printer), -1 when it grows upward (metafile
// in 0.01 mm). Only the sign counts: a negative value is upward, zero downward.
using YDirection = int16_t;

// The part of the surface a painter may touch, in device units. With y growing downward Top is
// the smaller y bound and Bottom the larger; with y growing upward it is the other way round.
struct ClipRect {
    float Top = 0;
    float Bottom = 0;
    float Left = 0;
    float Right = 0;
};

// The smaller and the larger y bound of the clip.
float ClipLowY(const ClipRect& clip, YDirection direction);
float ClipHighY(const ClipRect& clip, YDirection direction);

// True when y lies within the clip's vertical band (both ends included).
bool InClipBandY(const ClipRect& clip, float y);
// True when x lies within the clip's horizontal range (both ends included).
bool InClipRangeX(const ClipRect& clip, float x);

// A box of the surface: a picture, the parameter block. Corners (Left, Top), (Right, Top),
// (Right, Bottom), (Left, Bottom); Width and Height are the stretch size of a picture.
struct ImageDeviceBox {
    float Top = 0;
    float Bottom = 0;
    float Left = 0;
    float Right = 0;
    float Width = 0;
    float Height = 0;
};

// A circle or ellipse: its centre and its turned bounding box, corners in order round the box.
struct EllipseDeviceBox {
    float CenterX = 0;
    float CenterY = 0;
    float Corner1X = 0, Corner1Y = 0;
    float Corner2X = 0, Corner2Y = 0;
    float Corner3X = 0, Corner3Y = 0;
    float Corner4X = 0, Corner4Y = 0;
    float Ratio = 0;     // signed half height (times the y direction) / half width; 10000 when w <= 0
    float SemiAxis = 0;  // the half width
    int32_t WidthLong = 0;
    int32_t HeightLong = 0;
    float Sin = 0;
    float Cos = 0;
};

// A rectangle or a text. Corner 1 is the anchor (top-left at angle 0), corner 2 one height along
// the turned downward direction, corner 3 opposite the anchor, corner 4 one width along the
// turned rightward direction.
struct CornerDeviceBox {
    float Corner1X = 0, Corner1Y = 0;
    float Corner2X = 0, Corner2Y = 0;
    float Corner3X = 0, Corner3Y = 0;
    float Corner4X = 0, Corner4Y = 0;
    int32_t WidthLong = 0;
    int32_t HeightLong = 0;
    float Sin = 0;
    float Cos = 0;
};

// A line or arrow: its ends, their distance, the half width of its hit band, and the unit vector
// from end 2 towards end 1 (DirX 1, DirY 0 for ends that coincide).
struct ArrowDeviceBox {
    float X1 = 0;
    float Y1 = 0;
    float X2 = 0;
    float Y2 = 0;
    float Length = 0;
    float HalfWidth = 0;
    float DirY = 0;
    float DirX = 0;
};

// The plot frame cut to the clip: Left and Right within the clip's x range, Top and Bottom moved
// to the clip's y bounds where the frame passes them. `bottomEdge` is the frame's edge that is
// cut as the bottom (AxisY for the horizontal axis, Bottom otherwise).
struct VisibleFrame {
    float Left = 0;
    float Right = 0;
    float Top = 0;
    float Bottom = 0;
};
VisibleFrame VisibleFrameOf(const PlotPixelFrame& frame, int32_t bottomEdge, const ClipRect& clip,
                            YDirection direction);

// A pen width of w tenths of a millimetre in device units: at least 1.
int32_t PenWidthOfTenths(double tenths, double unitsPerMm);

}  // namespace lq
