/*
 * Renders the copy range, given as fractions of the paper, into a metafile or a bitmap, and builds
 * the same geometry for a device whose scales are given. Each target gets an ExportGeometry
 * holding units per millimetre and per point, a y direction and an origin. The direction is -1 for
 * the metafile's upward hundredths of a millimetre and 1 for pixels. The origin puts the range's
 * top-left corner at the start of the clip rectangle. BuildBoxes turns the plot frame and the
 * shared object records into device boxes, and DrawExportLayers then draws the axes, the traces
 * and the objects in DrawOrder onto any Surface.
 */
#include "page/export/region_export.h"

#include <QFileInfo>
#include <cmath>

#include "base/files/files.h"
#include "base/text/rounding.h"
#include "core/paper_sizes.h"
#include "core/settings_state.h"
#include "core/state.h"
#include "page/model/state.h"
#include "page/paint/arrow_painter.h"
#include "page/paint/object_painters.h"
#include "page/paint/page_axes.h"
#include "page/paint/page_traces.h"
#include "page/paint/parameter_block.h"
#include "platform/drawing/painter_surface.h"
#include "platform/metafile/metafile_surface.h"

namespace lq {
namespace {

// Degrees to radians (pi / 180).
constexpr double kDegrees = 0.0174532925199433;

int32_t R(double v) {
    return ToInt32Or(v, 0);
}

struct Paper {
    double Width = 0;   // horizontal side, mm
    double Height = 0;  // vertical side, mm
};
// PaperDimensions fills the height before the width; they are swapped here into Paper's
// width-first order.
Paper CurrentPaper() {
    float h = 0, w = 0;
    PaperDimensions(PaperSize, PaperOrientation, h, w, 0);
    return {w, h};
}

// The plot frame, the parameter box, the object boxes and the pens from the scales and origin.
void BuildBoxes(ExportGeometry& g, const Paper& paper) {
    const double D = g.Direction, ux = g.UnitsPerMmX, uy = g.UnitsPerMmY;
    PlotPixelFrame& f = g.Frame;
    f.Left = R(g.OriginX + ShiftXAxis * ux);
    f.Right = R(f.Left + LengthXAxis * ux);
    f.Width = f.Right - f.Left;
    // The axis line lies ShiftYAxis millimetres above the paper's bottom edge. With D = 1, uy =
    // 10, a paper height of 200, a shift of 20 and OriginY 0, YOrigin is 1800; a LengthYAxis of
    // 100 then puts Top at 800, making SignedHeight -1000.
    f.YOrigin = R(g.OriginY + D * uy * (paper.Height - ShiftYAxis));
    f.Top = R(f.YOrigin - D * uy * LengthYAxis);
    f.SignedHeight = f.Top - f.YOrigin;
    // AxisY and Bottom both lie on the axis line.
    f.AxisY = f.YOrigin;
    f.Bottom = f.YOrigin;

    ImageDeviceBox& p = g.ParameterBox;
    p.Left = float(f.Left + ParameterLeft * ux);
    p.Width = float(ParameterWidth * ux);
    p.Right = p.Left + p.Width;
    // The parameter box's top and height are millimetres measured from the axis line, signed by D,
    // so the same record places it on both targets.
    p.Top = float(f.YOrigin - D * uy * ParameterTop);
    p.Height = float(D * uy * ParameterHeight);
    p.Bottom = p.Top + p.Height;

    // Object positions are fractions of the plot frame: py(0) is Top, py(1) is Top - SignedHeight
    // (the axis line), and px(0.5) is the frame's middle.
    const auto px = [&](double fx) { return f.Left + fx * f.Width; };
    const auto py = [&](double fy) { return f.Top - fy * f.SignedHeight; };

    // Image slots run from 1 to kMaxImageSlot. An image's width is a fraction of the whole page
    // width, not of the frame, and its height follows from Aspect, carrying D's sign.
    for (int k = 1; k <= kMaxImageSlot; ++k) {
        const ImageRecord& r = ImageObjects[k];
        ImageDeviceBox& b = g.Images[k];
        b.Left = float(px(r.X));
        b.Top = float(py(r.Y));
        b.Width = float(g.PageWidthUnits * r.Width);
        b.Right = b.Left + b.Width;
        b.Height = float(D * b.Width * r.Aspect);
        b.Bottom = b.Top + b.Height;
    }

    // Counts are clamped to 0..max + 1, so the box vectors never outgrow the record arrays;
    // DrawExportObjects checks each index against these sizes.
    g.Arrows.assign(size_t(std::clamp(ArrowCount, 0, kMaxArrows + 1)), {});
    for (size_t k = 0; k < g.Arrows.size(); ++k) {
        const ArrowRecord& r = ArrowObjects[k];
        ArrowDeviceBox& b = g.Arrows[k];
        b.X1 = float(px(r.X1)), b.Y1 = float(py(r.Y1));
        b.X2 = float(px(r.X2)), b.Y2 = float(py(r.Y2));
        const double length = std::hypot(double(b.X1) - b.X2, double(b.Y1) - b.Y2);
        b.Length = float(length);
        // The direction is a unit vector from the second end to the first; a zero-length arrow
        // gets (1, 0) instead of a division by zero.
        b.DirX = length > 0 ? float((double(b.X1) - b.X2) / length) : 1.0f;
        b.DirY = length > 0 ? float((double(b.Y1) - b.Y2) / length) : 0.0f;
    }

    g.Circles.assign(size_t(std::clamp(CircleCount, 0, kMaxCircles + 1)), {});
    for (size_t k = 0; k < g.Circles.size(); ++k) {
        const ShapeRecord& r = CircleObjects[k];
        EllipseDeviceBox& b = g.Circles[k];
        const double t = D * r.Angle * kDegrees, s = std::sin(t), c = std::cos(t);
        const double cx = px(r.CenterX), cy = py(r.CenterY);
        // Both half-axes are scaled by the frame width, so a circle with equal halves stays round
        // whatever the frame's height; bb carries D's sign.
        const double a = r.HalfWidth * f.Width, bb = D * r.HalfHeight * f.Width;
        b.CenterX = float(cx), b.CenterY = float(cy);
        // These are the corners of the rotated bounding box: at angle 0 (s = 0, c = 1) they are
        // (cx-a, cy-bb), (cx-a, cy+bb), (cx+a, cy+bb) and (cx+a, cy-bb).
        b.Corner1X = float(cx - a * c - bb * s), b.Corner1Y = float(cy + a * s - bb * c);
        b.Corner2X = float(cx - a * c + bb * s), b.Corner2Y = float(cy + a * s + bb * c);
        b.Corner3X = float(cx + a * c + bb * s), b.Corner3Y = float(cy - a * s + bb * c);
        b.Corner4X = float(cx + a * c - bb * s), b.Corner4Y = float(cy - a * s - bb * c);
        // A zero or negative width gives a ratio of 10000 instead of a division by zero.
        b.Ratio = a <= 0 ? 10000.0f : float(bb / a);
        b.SemiAxis = float(a);
        b.WidthLong = R(2 * a);
        b.HeightLong = R(2 * bb);
        b.Sin = float(s), b.Cos = float(c);
    }

    // The height side runs along (s, c) and the width side along (c, -s) from (x0, y0); angle 0
    // gives (x0, y0), (x0, y0+h), (x0+w, y0+h) and (x0+w, y0). Text boxes get no integer sizes.
    const auto corners = [&](double x0, double y0, double w, double h, double angle, bool sized) {
        const double t = D * angle * kDegrees, s = std::sin(t), c = std::cos(t);
        CornerDeviceBox b;
        b.Corner1X = float(x0), b.Corner1Y = float(y0);
        b.Corner2X = float(x0 + h * s), b.Corner2Y = float(y0 + h * c);
        b.Corner3X = float(x0 + h * s + w * c), b.Corner3Y = float(y0 + h * c - w * s);
        b.Corner4X = float(x0 + w * c), b.Corner4Y = float(y0 - w * s);
        if (sized) b.WidthLong = R(w), b.HeightLong = R(h);
        b.Sin = float(s), b.Cos = float(c);
        return b;
    };
    g.Rectangles.assign(size_t(std::clamp(RectangleCount, 0, kMaxRectangles + 1)), {});
    for (size_t k = 0; k < g.Rectangles.size(); ++k) {
        const ShapeRecord& r = RectangleObjects[k];
        g.Rectangles[k] = corners(px(r.CenterX), py(r.CenterY), r.HalfWidth * f.Width,
                                  D * r.HalfHeight * f.Width, r.Angle, true);
    }
    g.Texts.assign(size_t(std::clamp(TextCount, 0, kMaxTexts + 1)), {});
    for (size_t k = 0; k < g.Texts.size(); ++k) {
        const TextRecord& r = TextObjects[k];
        g.Texts[k] = corners(px(r.X), py(r.Y), r.Width * f.Width, D * r.Height * f.Width, r.Angle, false);
    }

    // Line widths are converted with the units per millimetre of this target.
    g.AxisPen = PenWidthOfTenths(LineWidthAxis, ux);
    g.BaseLinePen = PenWidthOfTenths(BaseLineWidth, ux);
    g.GridPen = PenWidthOfTenths(GridWidth, ux);
    g.TickPen = PenWidthOfTenths(TickWidth, ux);
}

}  // namespace

ExportGeometry MetafileExportGeometry(const PageRange& range) {
    const Paper paper = CurrentPaper();
    ExportGeometry g;
    // Metafile units are hundredths of a millimetre, so a point (25.4 / 72 mm) is 2540 / 72 units.
    g.Direction = -1;
    g.PageWidthUnits = 100 * paper.Width;
    g.PageHeightUnits = 100 * paper.Height;
    g.UnitsPerMmX = 100;
    g.UnitsPerMmY = 100;
    g.UnitsPerPoint = 2540.0 / 72;
    g.WidthScale = 10;
    // The origin moves the range's corner to 0: a 200 mm wide paper with Left 0.25 gives OriginX
    // -5000, and with D = -1 a point Top x height below the paper's top lands at y 0.
    g.OriginX = R(-100 * paper.Width * range.Left);
    g.OriginY = R(100 * paper.Height * range.Top);
    // The clip rectangle is Y1 0, Y2 minus the range's height (y runs up), X1 0 and X2 the range's
    // width; a range of 0.25..0.75 on 200 mm gives an X2 of 10000.
    g.Clip = {0, float(-(range.Bottom - range.Top) * 100 * paper.Height), 0,
              float((range.Right - range.Left) * 100 * paper.Width)};
    BuildBoxes(g, paper);
    return g;
}

ExportGeometry BitmapExportGeometry(const PageRange& range, int32_t width, int32_t height) {
    const Paper paper = CurrentPaper();
    ExportGeometry g;
    g.Direction = 1;
    // The page is scaled so that the range fills the bitmap: 1000 pixels for a range of 0.25..0.75
    // makes the page 2000 pixels wide, which is 10 pixels per millimetre on 200 mm paper, with
    // OriginX -500.
    g.PageWidthUnits = width / double(range.Right - range.Left);
    g.PageHeightUnits = height / double(range.Bottom - range.Top);
    g.UnitsPerMmX = g.PageWidthUnits / paper.Width;
    g.UnitsPerMmY = g.PageHeightUnits / paper.Height;
    g.UnitsPerPoint = g.UnitsPerMmX * 25.4 / 72;
    // WidthScale is the number of units per 0.1 mm, 10 in the metafile.
    g.WidthScale = g.UnitsPerMmX * 0.1;
    g.OriginX = R(-g.PageWidthUnits * range.Left);
    g.OriginY = R(-g.PageHeightUnits * range.Top);
    g.Clip = {0, float(height), 0, float(width)};
    BuildBoxes(g, paper);
    return g;
}

ExportGeometry DeviceExportGeometry(double unitsPerMmX, double unitsPerMmY, double unitsPerPoint,
                                    int32_t width, int32_t height) {
    const Paper paper = CurrentPaper();
    ExportGeometry g;
    g.Direction = 1;
    g.PageWidthUnits = paper.Width * unitsPerMmX;
    // The page height here is the device height, and OriginX and OriginY keep the values
    // ExportGeometry starts with.
    g.PageHeightUnits = height;
    g.UnitsPerMmX = unitsPerMmX;
    g.UnitsPerMmY = unitsPerMmY;
    g.UnitsPerPoint = unitsPerPoint;
    g.WidthScale = unitsPerMmX * 0.1;
    g.Clip = {0, float(height), 0, float(width)};
    // The device's bottom edge stands for the paper's, whatever paper the device holds.
    BuildBoxes(g, {paper.Width, unitsPerMmY > 0 ? height / unitsPerMmY : paper.Height});
    return g;
}

QRect MetafileExportFrame(const PageRange& range) {
    const Paper paper = CurrentPaper();
    // Both sides are in hundredths of a millimetre; fabs keeps the height positive when Bottom is
    // less than Top.
    return QRect(0, 0, R((range.Right - range.Left) * paper.Width * 100),
                 R(std::fabs((range.Bottom - range.Top) * paper.Height * 100)));
}

QString MetafileExportDescription(const QString& path) {
    // The description uses the metafile layout of two NUL-terminated strings, the application text
    // and the path, closed by a second NUL.
    return "UV and Fluorescence Spectra (" + SettingsFileName + ")" + QChar(0) + path + QChar(0) + QChar(0);
}

void DrawExportLayers(Surface& dc, const ExportGeometry& g, bool metafile, bool parameterShown) {
    // The objects are drawn last, so they lie over the axes and the traces.
    DrawExportXAxis(dc, g);
    DrawExportYAxes(dc, g);
    DrawTraceLayer(dc, g.Direction, g.Frame, g.Clip, float(g.UnitsPerMmX));
    DrawExportObjects(dc, g, metafile, parameterShown);
}

void DrawExportXAxis(Surface& dc, const ExportGeometry& g) {
    // A PrintMode other than 0 draws the axes and the labels with colour value 0 instead of the
    // configured colours.
    const int32_t axes = PrintMode == 0 ? AxesColor : 0;
    const int32_t labels = PrintMode == 0 ? LabelColor : 0;
    const float left = XAxisMode != 0 ? XAxisLeftWavenumber : XAxisLeftNm;
    const float right = XAxisMode != 0 ? XAxisRightWavenumber : XAxisRightNm;
    DrawXAxis(dc, g.Direction, left, right, AxisBreakWavenumber, g.Frame, g.Clip, axes, labels,
              float(g.UnitsPerPoint), g.AxisPen, g.TickPen, g.GridPen, float(g.UnitsPerMmX));
}

void DrawExportYAxes(Surface& dc, const ExportGeometry& g) {
    const int32_t axes = PrintMode == 0 ? AxesColor : 0;
    const int32_t labels = PrintMode == 0 ? LabelColor : 0;
    const PageYRange y = CurrentPageYRange();
    DrawYAxes(dc, g.Direction, y.Minimum, y.Maximum, g.Frame, g.Clip, y.Title, axes, labels,
              float(g.UnitsPerPoint), g.AxisPen, g.TickPen, g.BaseLinePen, g.GridPen, float(g.UnitsPerMmX));
}

void DrawExportObjects(Surface& dc, const ExportGeometry& g, bool metafile, bool parameterShown) {
    const YDirection D = g.Direction;
    const float ux = float(g.UnitsPerMmX), up = float(g.UnitsPerPoint), us = float(g.WidthScale);
    // The walk stops at DrawOrderCount, at the table's size or at the first end mark, whichever
    // comes first; entries whose index is outside the built boxes are skipped.
    for (int32_t i = 0; i < DrawOrderCount && i < kDrawOrderSize; ++i) {
        const DrawOrderEntry& e = DrawOrder[size_t(i)];
        if (e.Kind == kDrawEndMark) break;
        const int32_t k = e.Index;
        switch (e.Kind) {
            case kDrawPicture:
                if (k < 1 || k > kMaxImageSlot) break;
                // The metafile uses the device variant of the image painter, and the bitmap uses
                // the ordinary one.
                if (metafile)
                    DrawImageObjectOnDevice(dc, D, ImageObjects[k], SlotPicture(k), g.Images[k], g.Clip, us,
                                            PrintMode, 0);
                else
                    DrawImageObject(dc, D, ImageObjects[k], SlotPicture(k), g.Images[k], g.Clip, us,
                                    PrintMode, 0);
                break;
            case kDrawCircle:
                if (k >= 0 && k < int32_t(g.Circles.size()))
                    DrawCircleObject(dc, D, CircleObjects[k], g.Circles[k], g.Clip, us, PrintMode, 0);
                break;
            case kDrawRectangle:
                if (k >= 0 && k < int32_t(g.Rectangles.size()))
                    DrawRectangleObject(dc, D, RectangleObjects[k], g.Rectangles[k], g.Clip, us, PrintMode,
                                        0);
                break;
            case kDrawArrow:
                if (k >= 0 && k < int32_t(g.Arrows.size()))
                    DrawArrowObject(dc, D, ArrowObjects[k], g.Arrows[k], g.Clip, us, PrintMode);
                break;
            case kDrawText:
                if (k >= 0 && k < int32_t(g.Texts.size())) {
                    // The painter writes back only in the page view; copies keep the records as
                    // they are all the same.
                    TextRecord text = TextObjects[k];
                    CornerDeviceBox box = g.Texts[k];
                    DrawTextObject(dc, D, text, box, g.Clip, up, PrintMode, 0, 0);
                }
                break;
            case kDrawParameterBlock:
                // The last argument is the page's right edge in device units.
                if (parameterShown)
                    DrawParameterBlock(dc, D, ux, g.ParameterBox, g.Clip, up, 0, float(g.OriginX + g.PageWidthUnits));
                break;
            default:
                break;
        }
    }
}

int RenderRangeToMetafile(const PageRange& range, const QString& path, const QString& describedPath,
                          bool parameterShown) {
    const ExportGeometry g = MetafileExportGeometry(range);
    MetafileSurface dc(MetafileExportFrame(range),
                       MetafileExportDescription(describedPath.isEmpty() ? path : describedPath));
    DrawExportLayers(dc, g, true, parameterShown);
    const QByteArray bytes = dc.FileBytes();
    // An empty byte array from the surface is reported as a device I/O error; otherwise
    // WriteWholeFile's result is returned, with 0 for success.
    if (bytes.isEmpty()) return fileerr::kDeviceIO;
    return WriteWholeFile(path, bytes);
}

QImage RenderRangeToBitmap(const PageRange& range, int32_t width, int32_t height, bool parameterShown) {
    // A size below 1 or a failed allocation gives a null image, which ExportBitmapFile reports as
    // out of memory.
    if (width < 1 || height < 1) return {};
    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull()) return {};
    image.fill(Qt::white);
    // An empty range yields a white image with nothing drawn, which keeps BitmapExportGeometry
    // from dividing by a zero range side.
    if (range.Left == range.Right || range.Top == range.Bottom) return image;
    const ExportGeometry g = BitmapExportGeometry(range, width, height);
    PainterSurface dc(image, ImageCaps(image));
    // Texts are drawn at the sizes they are measured at, as the page view draws them: at the few
    // pixels a point of a bitmap has, a run drawn at its own size comes out wider than it was
    // measured (its glyphs' advances rounded up) and covers the blank before the next run.
    dc.SetTextSizing(TextSizing::Measured);
    DrawExportLayers(dc, g, false, parameterShown);
    // The surface is ended before the image is returned.
    dc.End();
    return image;
}

PageRange CurrentCopyRange() {
    return {CopyRangeLeft, CopyRangeRight, CopyRangeTop, CopyRangeBottom};
}

int RenderClipToMetafile(const QString& path, const QString& describedPath) {
    // The metafile uses ParameterShown as it stands; only the bitmap path refreshes it.
    return RenderRangeToMetafile(CurrentCopyRange(), path, describedPath, ParameterShown == 1);
}

QImage RenderClipToBitmap(int32_t width, int32_t height) {
    const PageRange range = CurrentCopyRange();
    if (range.Left == range.Right || range.Top == range.Bottom)
        return RenderRangeToBitmap(range, width, height, false);
    // This writes the global ParameterShown from the settings, so later metafile exports see the
    // new value; an empty range leaves it untouched.
    ParameterShown = ParameterShownBySettings();
    return RenderRangeToBitmap(range, width, height, ParameterShown == 1);
}

}  // namespace lq
