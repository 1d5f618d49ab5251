#pragma once
// A Surface that draws with a QPainter: into a QImage (bitmaps, a picture box's backing image),
// onto a QPrinter, or through a painter someone else has begun.

#include <QFont>
#include <QList>
#include <QRect>
#include <QPainter>
#include <array>
#include <functional>
#include <optional>
#include <memory>
#include <vector>

#include "platform/drawing/surface.h"

class QPrinter;
class QScreen;

namespace lq {

class RoundPen;

// Caps of a screen: its size in pixels, its logical pixels per inch, and millimetres that follow
// from the two. The primary screen when none is given.
DeviceCaps ScreenCaps(const QScreen* screen = nullptr);
// Caps of an image: its size and its dots per metre.
DeviceCaps ImageCaps(const QImage& image);
// Caps of a printer: the printable area in device pixels and millimetres, the paper and the
// margins in device pixels, the resolution.
DeviceCaps PrinterCaps(const QPrinter& printer);

// The QFont a logical font asks for, with its pixel size (the height's absolute value, or the
// size whose cell has the given height), weight, styles and the installed family that draws its
// face. Kerning and hinting are off, so a text measures the same piece by piece and whole and at
// every size.
QFont QtFontOf(const LogicalFont& font);

class PainterSurface : public Surface {
public:
    // Draws into `image` (kept alive by the caller), with the image's caps or the ones given
    // (a picture box's image reports the screen's).
    explicit PainterSurface(QImage& image);
    PainterSurface(QImage& image, const DeviceCaps& caps);
    // Begins painting on the printer; further pages through QPrinter::newPage().
    explicit PainterSurface(QPrinter& printer);
    // Draws through a painter that is already active (not ended here).
    PainterSurface(QPainter& painter, const DeviceCaps& caps);
    ~PainterSurface() override;

    PainterSurface(const PainterSurface&) = delete;
    PainterSurface& operator=(const PainterSurface&) = delete;

    bool IsActive() const { return painter_ && painter_->isActive(); }
    QPainter& Painter() { return *painter_; }
    // Ends a painter begun here (the image or the printer is complete afterwards).
    void End();

    // Called after each drawing call (a picture box repaints its widget).
    void SetOnDrawn(std::function<void()> onDrawn) { onDrawn_ = std::move(onDrawn); }

    DeviceCaps Caps() const override { return caps_; }

    // The steps the wide pen's sweep has taken on this surface: each row (or column) of a line it
    // looked at, and each run of a line it weighed there. What a wide line costs, for tests.
    int64_t WidePenSteps() const { return wideSteps_; }

protected:
    void DrawLine(QPoint from, QPoint to) override;
    void DrawPolyline(std::span<const QPoint> points) override;
    void DrawPolylineTo(QPoint from, std::span<const QPoint> points) override;
    void DrawPolylineRuns(std::span<const QPoint> points, std::span<const uint32_t> ends) override;
    void DrawPolygon(std::span<const QPoint> points) override;
    void DrawRectangle(const QRect& box) override;
    void DrawEllipse(const QRect& box) override;
    void DrawPixel(QPoint at, int32_t rgb) override;
    void DrawFill(const QRect& rect, int32_t rgb) override;
    void DrawText(QPoint at, const QByteArray& bytes, const LogicalFont& font) override;
    QSize MeasureText(const QByteArray& bytes, const LogicalFont& font) override;
    void DrawImage(const QRect& dest, const QImage& image, const QRect& source) override;

private:
    // Sets the painter up for a figure: pen, brush, raster operation and clip. False when the
    // raster operation draws nothing.
    bool Prepare(bool withBrush);
    void Drawn();
    // One-pixel pens on bitmaps are drawn pixel by pixel, so each segment leaves out its last
    // pixel whichever way it runs, and a broken style runs on through a polyline's corners.
    bool DrawsThinLinesItself() const;
    void StrokeThin(std::span<const QPoint> points);
    // Wide solid pens on bitmaps, in raster operations that may cover a pixel twice, are drawn as
    // the pen's round footprint swept along the lines, the spans of each row gathered over all the
    // lines of the figure and cut to the visible pixels, so a figure costs about the pixels it
    // covers there, however wide the pen.
    bool FillsWideLinesItself() const;
    void FillWide(std::span<const QPoint> points);
    // The image being painted, where filling it straight gives the painter's pixels for a fill in
    // `color`; else none, and fills are left to the painter.
    QImage* StraightFillTarget(const QColor& color) const;
    // Fills rects_ straight into that image, within its clip.
    void FillRectsIntoImage(QImage& image, const QColor& color);
    void SetClip();
    const QFont& FontFor(const LogicalFont& font);

    // Whether lines joined end to end may go to the painter as one figure: on bitmaps where the
    // pixels are those of the lines one by one, on other devices where the pen looks the same.
    bool JoinsLinesIntoOneFigure() const;

    // The QPen of the surface's pen `qtPenOf_` in the raster operation `qtPenRop_`, made when
    // Prepare last needed a different one.
    QPen qtPen_;
    Pen qtPenOf_;
    RasterOp qtPenRop_ = RasterOp::CopyPen;
    bool qtPenMade_ = false;

    // The points of the lines being drawn as one figure.
    std::vector<QPoint> joined_;
    // The last wide pen, and the rectangles of the line being filled.
    std::unique_ptr<RoundPen> pen_;
    QList<QRect> rects_;
    int64_t wideSteps_ = 0;

    std::unique_ptr<QPainter> ownPainter_;
    QPainter* painter_ = nullptr;
    DeviceCaps caps_;
    std::function<void()> onDrawn_;
    // The last fonts asked for, kept across the calls of a text layout (which measures with one
    // font and draws with another).
    struct CachedFont {
        LogicalFont Logical;
        QFont Font;
    };
    std::array<std::optional<CachedFont>, 4> fontCache_;
    size_t nextCacheSlot_ = 0;
};

}  // namespace lq
