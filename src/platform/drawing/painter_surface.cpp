#include "platform/drawing/painter_surface.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPaintEngine>
#include <QPrinter>
#include <QScreen>
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/drawing/fonts.h"
#include "platform/drawing/line_steps.h"
#include "platform/drawing/pixel_rows.h"
#include "platform/drawing/wide_pen.h"

namespace lq {
namespace {

// A text turned by no more than a tenth of a degree is drawn upright: the tilt moves no glyph by
// a visible amount, and upright glyphs stay crisp.
constexpr int32_t kUprightEscapement = 1;

// Height of a font asked for with height 0.
constexpr int kDefaultPixelHeight = 16;
// Fonts above this pixel size are measured at it and their extents scaled.
constexpr int kLargestMeasuredPixels = 4096;

// Dash patterns of the one-pixel pen, in pixels (on, off, ...).
QList<qreal> DashPattern(PenStyle style) {
    switch (style) {
        case PenStyle::Dash:
            return {18, 6};
        case PenStyle::Dot:
            return {3, 3};
        case PenStyle::DashDot:
            return {9, 6, 3, 6};
        case PenStyle::DashDotDot:
            return {9, 3, 3, 3, 3, 3};
        default:
            return {};
    }
}

QPen QtPenOf(const Pen& pen, const QColor& color) {
    if (pen.Style == PenStyle::Null) return QPen(Qt::NoPen);
    if (pen.Width > 1) return QPen(color, pen.Width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    // The one-pixel pen leaves out the last pixel of an open line, as a device context does.
    QPen p(color, 1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    p.setCosmetic(true);
    const QList<qreal> dashes = DashPattern(pen.Style);
    if (!dashes.isEmpty()) p.setDashPattern(dashes);
    return p;
}

// The logical pixels that can show through the painter: the device's pixels taken back through
// its transform (with a pixel to spare for rounding), within the clip rectangle. Whatever lies
// outside is clipped away in any case.
PixelBox VisiblePixels(const QPainter& painter, const DrawState& state) {
    const QPaintDevice* device = painter.device();
    const double ratio = std::max(1.0, device->devicePixelRatio());
    QRectF area(0, 0, std::ceil(device->width() * ratio), std::ceil(device->height() * ratio));
    PixelBox box{0, 0, static_cast<int64_t>(area.width()) - 1, static_cast<int64_t>(area.height()) - 1};
    const QTransform& transform = painter.deviceTransform();
    if (!transform.isIdentity()) {
        bool invertible = false;
        const QTransform back = transform.inverted(&invertible);
        if (!invertible) return {};
        area = back.mapRect(area);
        // Beyond any coordinate a surface is given, whatever the transform.
        constexpr double kFar = 1LL << 40;
        const auto whole = [&](double v) { return static_cast<int64_t>(std::clamp(v, -kFar, kFar)); };
        box = PixelBox{whole(std::floor(area.left())), whole(std::floor(area.top())),
                       whole(std::ceil(area.right())), whole(std::ceil(area.bottom()))}
                  .Grown(1);
    }
    if (state.Clip) {
        const QRect& c = *state.Clip;
        box = {std::max<int64_t>(box.Left, c.left()), std::max<int64_t>(box.Top, c.top()),
               std::min<int64_t>(box.Right, c.right()), std::min<int64_t>(box.Bottom, c.bottom())};
    }
    return box;
}

bool CompositionOf(RasterOp op, QPainter::CompositionMode& mode) {
    switch (op) {
        case RasterOp::XorPen:
            mode = QPainter::RasterOp_SourceXorDestination;
            return true;
        case RasterOp::NotXorPen:
            mode = QPainter::RasterOp_NotSourceXorDestination;
            return true;
        case RasterOp::Not:
            mode = QPainter::RasterOp_NotDestination;
            return true;
        case RasterOp::MaskPen:
            mode = QPainter::RasterOp_SourceAndDestination;
            return true;
        case RasterOp::MergePen:
            mode = QPainter::RasterOp_SourceOrDestination;
            return true;
        case RasterOp::NotCopyPen:
            mode = QPainter::RasterOp_NotSource;
            return true;
        default:
            mode = QPainter::CompositionMode_SourceOver;
            return false;
    }
}

}  // namespace

DeviceCaps ScreenCaps(const QScreen* screen) {
    const QScreen* s = screen ? screen : QGuiApplication::primaryScreen();
    if (!s) return BitmapCaps(QSize(1600, 1200), 96);
    const QSize size = s->geometry().size();
    DeviceCaps caps = BitmapCaps(size, static_cast<int>(std::lround(s->logicalDotsPerInchX())));
    const int dpiY = static_cast<int>(std::lround(s->logicalDotsPerInchY()));
    if (dpiY > 0) {
        caps.LogPixelsY = dpiY;
        caps.VertSize = static_cast<int32_t>(std::lround(size.height() * 25.4 / dpiY));
    }
    return caps;
}

DeviceCaps ImageCaps(const QImage& image) {
    const int dpiX = static_cast<int>(std::lround(image.dotsPerMeterX() * 0.0254));
    const int dpiY = static_cast<int>(std::lround(image.dotsPerMeterY() * 0.0254));
    DeviceCaps caps = BitmapCaps(image.size(), dpiX > 0 ? dpiX : 96);
    if (dpiY > 0) {
        caps.LogPixelsY = dpiY;
        caps.VertSize = static_cast<int32_t>(std::lround(image.height() * 25.4 / dpiY));
    }
    return caps;
}

DeviceCaps PrinterCaps(const QPrinter& printer) {
    const int dpi = printer.resolution() > 0 ? printer.resolution() : 300;
    const QPageLayout layout = printer.pageLayout();
    const QRect paint = layout.paintRectPixels(dpi);
    const QRect full = layout.fullRectPixels(dpi);
    const QRectF paintMm = layout.paintRect(QPageLayout::Millimeter);
    DeviceCaps caps;
    caps.HorzRes = paint.width();
    caps.VertRes = paint.height();
    caps.HorzSize = static_cast<int32_t>(std::lround(paintMm.width()));
    caps.VertSize = static_cast<int32_t>(std::lround(paintMm.height()));
    caps.LogPixelsX = dpi;
    caps.LogPixelsY = dpi;
    caps.PhysicalWidth = full.width();
    caps.PhysicalHeight = full.height();
    caps.PhysicalOffsetX = paint.x() - full.x();
    caps.PhysicalOffsetY = paint.y() - full.y();
    return caps;
}

QFont QtFontOf(const LogicalFont& font) {
    QFont f(DrawingFamilyOf(font.FaceName, font.Charset));
    f.setKerning(false);
    f.setHintingPreference(QFont::PreferNoHinting);
    int pixels = kDefaultPixelHeight;
    if (font.Height < 0) {
        pixels = font.Height == INT32_MIN ? INT32_MAX : -font.Height;
    } else if (font.Height > 0) {
        // A cell height: the character height whose ascent and descent add up to it.
        QFont probe = f;
        probe.setPixelSize(1000);
        const QFontMetricsF m(probe);
        const double cell = m.ascent() + m.descent();
        pixels = cell > 0 ? static_cast<int>(std::lround(font.Height * 1000.0 / cell)) : font.Height;
    }
    f.setPixelSize(std::clamp(pixels, 1, 1 << 20));
    const int weight = font.Weight <= 0 ? 400 : std::clamp(font.Weight, 1, 1000);
    f.setWeight(static_cast<QFont::Weight>(weight));
    f.setItalic(font.Italic);
    f.setUnderline(font.Underline);
    f.setStrikeOut(font.StrikeOut);
    return f;
}

PainterSurface::PainterSurface(QImage& image) : PainterSurface(image, ImageCaps(image)) {}

PainterSurface::PainterSurface(QImage& image, const DeviceCaps& caps)
    : ownPainter_(std::make_unique<QPainter>(&image)), painter_(ownPainter_.get()), caps_(caps) {
    painter_->setRenderHint(QPainter::TextAntialiasing);
}

PainterSurface::PainterSurface(QPrinter& printer)
    : ownPainter_(std::make_unique<QPainter>()), painter_(ownPainter_.get()), caps_(PrinterCaps(printer)) {
    painter_->begin(&printer);
    painter_->setRenderHint(QPainter::TextAntialiasing);
}

PainterSurface::PainterSurface(QPainter& painter, const DeviceCaps& caps) : painter_(&painter), caps_(caps) {}

PainterSurface::~PainterSurface() { End(); }

void PainterSurface::End() {
    if (ownPainter_ && ownPainter_->isActive()) ownPainter_->end();
}

void PainterSurface::Drawn() {
    if (onDrawn_) onDrawn_();
}

void PainterSurface::SetClip() {
    if (State().Clip)
        painter_->setClipRect(*State().Clip);
    else
        painter_->setClipping(false);
}

bool PainterSurface::Prepare(bool withBrush) {
    if (!IsActive()) return false;
    const DrawState& s = State();
    if (s.Rop == RasterOp::Nop) return false;
    // The pens and brushes of the raster operations that paint black or white.
    auto colourOf = [&s](int32_t rgb) -> QColor {
        if (s.Rop == RasterOp::Black) return Qt::black;
        if (s.Rop == RasterOp::White) return Qt::white;
        return ColorOfRgb(rgb);
    };

    QPainter::CompositionMode mode;
    const bool rasterOp = CompositionOf(s.Rop, mode);
    if (rasterOp && !painter_->paintEngine()->hasFeature(QPaintEngine::RasterOpModes))
        mode = QPainter::CompositionMode_SourceOver;  // printers and PDF draw in copy mode
    // The painter ends up holding exactly what each setter below gives it, but a hint or a
    // background that it already holds is not set again, and the QPen is made afresh only when the
    // surface's pen or raster operation changes: setting a value the painter holds changes nothing
    // drawn, yet costs a pen's allocation, and marks the painter's state dirty so that the next
    // figure goes through the engine's whole state update (on PDF, hundreds of thousands of
    // dashes). The brush is always set afresh: a new solid brush has the printer engines write its
    // colour again before the figure, as they always have.
    painter_->setCompositionMode(mode);
    if (painter_->testRenderHint(QPainter::Antialiasing)) painter_->setRenderHint(QPainter::Antialiasing, false);
    if (!qtPenMade_ || s.CurrentPen != qtPenOf_ || s.Rop != qtPenRop_) {
        qtPen_ = QtPenOf(s.CurrentPen, colourOf(s.CurrentPen.Color));
        qtPenOf_ = s.CurrentPen;
        qtPenRop_ = s.Rop;
        qtPenMade_ = true;
    }
    painter_->setPen(qtPen_);
    painter_->setBrush(withBrush && s.CurrentBrush.Style == BrushStyle::Solid ? QBrush(colourOf(s.CurrentBrush.Color))
                                                                              : QBrush());
    painter_->setBackgroundMode(s.Background == BackgroundMode::Opaque ? Qt::OpaqueMode : Qt::TransparentMode);
    // A solid brush of one colour, untransformed, is the whole of what QBrush(colour) holds.
    const QColor background = ColorOfRgb(s.BackgroundColor);
    const QBrush& heldBackground = painter_->background();
    if (heldBackground.style() != Qt::SolidPattern || heldBackground.color() != background ||
        heldBackground.transform().type() != QTransform::TxNone)
        painter_->setBackground(background);
    SetClip();
    return true;
}

bool PainterSurface::DrawsThinLinesItself() const {
    const Pen& pen = State().CurrentPen;
    return pen.Width <= 1 && pen.Style != PenStyle::Null && painter_->paintEngine()->type() == QPaintEngine::Raster;
}

bool PainterSurface::FillsWideLinesItself() const {
    const DrawState& s = State();
    if (s.CurrentPen.Width <= 1 || s.CurrentPen.Style == PenStyle::Null) return false;
    if (painter_->paintEngine()->type() != QPaintEngine::Raster) return false;
    // Pixels covered twice must come out as once: only raster operations that give the same
    // result when repeated.
    switch (s.Rop) {
        case RasterOp::CopyPen:
        case RasterOp::Black:
        case RasterOp::White:
        case RasterOp::NotCopyPen:
        case RasterOp::MaskPen:
        case RasterOp::MergePen:
            return true;
        default:
            return false;
    }
}

void PainterSurface::FillWide(std::span<const QPoint> points) {
    const int width = State().CurrentPen.Width;
    if (!pen_ || pen_->Width() != width) pen_ = std::make_unique<RoundPen>(width);
    const QColor color = painter_->pen().color();
    QImage* const image = StraightFillTarget(color);
    // The pen's round footprint swept along the centre line: each run of the line's pixels, widened
    // by the footprint, gives a few spans. The ends and corners come out round. A centre further
    // from the visible pixels than the pen reaches covers none of them and is not walked. A small
    // pen's footprint is filled run by run straight into the image where it lies wholly inside it:
    // each run then fills its whole footprint, some (2 x reach)^2 pixels, where the sweep takes a
    // span for each of 2 x reach rows, so that pays only while the pen is small. Such a line (every
    // line of a plot's traces is one) goes to the fill before anything else is worked out for it.
    constexpr int64_t kStraightReach = 8;
    rects_.clear();
    const PixelBox visible = VisiblePixels(*painter_, State());
    if (!visible.IsEmpty() && !points.empty()) {
        const int64_t reach = pen_->Reach();
        const PixelBox centres = visible.Grown(reach);
        // A line whose centres all lie this far inside has its whole footprint on visible pixels.
        const PixelBox inner = visible.Grown(-reach);
        uchar* const bits = image && reach <= kStraightReach ? image->bits() : nullptr;
        const qsizetype stride = bits ? image->bytesPerLine() : 0;
        const QList<QRect>* const blocks = bits ? &pen_->Blocks() : nullptr;
        const QRgb pixel = color.rgba();
        std::optional<WideSweep> sweep;
        bool covered = false;
        // False once the pen covers every visible pixel from one centre: no line adds to that.
        auto add = [&](QPoint from, QPoint to) {
            if (bits && Holds(inner, from) && Holds(inner, to)) {
                FillFootprintRuns(bits, stride, *blocks, LineSteps(from, to, true, centres), pixel);
                return true;
            }
            const LineSteps line(from, to, true, centres);
            if (line.First() > line.Last()) return true;
            const int64_t i = line.StepNearest((visible.Left + visible.Right) / 2, (visible.Top + visible.Bottom) / 2);
            const int64_t k = line.AcrossAt(i);
            if (pen_->Covers(line.X(i, k), line.Y(i, k), visible, line.XMajor())) {
                covered = true;
                return false;
            }
            if (!sweep) {
                // The visible rows and columns the figure's points come within the pen's reach of.
                PixelBox near{points[0].x(), points[0].y(), points[0].x(), points[0].y()};
                for (const QPoint& p : points)
                    near = {std::min<int64_t>(near.Left, p.x()), std::min<int64_t>(near.Top, p.y()),
                            std::max<int64_t>(near.Right, p.x()), std::max<int64_t>(near.Bottom, p.y())};
                near = near.Grown(reach);
                near = {std::max(near.Left, visible.Left), std::max(near.Top, visible.Top),
                        std::min(near.Right, visible.Right), std::min(near.Bottom, visible.Bottom)};
                sweep.emplace(*pen_, visible, near);
            }
            sweep->Add(line);
            return true;
        };
        if (points.size() == 1) add(points[0], points[0]);
        // A wide pen's lines go far apart first, then those between them, and so on: the figure's
        // footprint is then nearly whole early, and the lines between add little that the sweep must
        // weigh. A narrow pen's footprints hardly overlap, and its lines go in order.
        const size_t lines = points.size() - 1;
        constexpr int64_t kOrderedReach = 64;
        if (reach <= kOrderedReach) {
            // Lines that follow one another along one column (or one row), as a plot's lines
            // within a pixel column do, go as one line from their least to their greatest end:
            // each covers a stretch of it, so their footprints make up its footprint.
            for (size_t i = 0; i < lines;) {
                size_t j = i + 1;
                QPoint from = points[i], to = points[j];
                const bool column = from.x() == to.x();
                if (column || from.y() == to.y()) {
                    const auto along = [column](QPoint p) { return column ? p.y() : p.x(); };
                    int lo = std::min(along(from), along(to)), hi = std::max(along(from), along(to));
                    for (; j < lines &&
                           (column ? points[j + 1].x() == from.x() : points[j + 1].y() == from.y());
                         ++j) {
                        lo = std::min(lo, along(points[j + 1]));
                        hi = std::max(hi, along(points[j + 1]));
                    }
                    if (j > i + 1) {
                        from = column ? QPoint(from.x(), lo) : QPoint(lo, from.y());
                        to = column ? QPoint(from.x(), hi) : QPoint(hi, from.y());
                    }
                }
                if (!add(from, to)) break;
                i = j;
            }
        } else {
            size_t stride = 1;
            while (stride * 4 <= lines) stride *= 2;
            bool more = true;
            for (size_t i = 0; more && i < lines; i += stride) more = add(points[i], points[i + 1]);
            for (size_t step = stride / 2; more && step >= 1; step /= 2)
                for (size_t i = step; more && i < lines; i += 2 * step) more = add(points[i], points[i + 1]);
        }
        if (sweep) wideSteps_ += sweep->Steps();
        if (covered) {
            const auto at = [](int64_t v) {
                constexpr int64_t kFar = int64_t{1} << 30;
                return static_cast<int>(std::clamp(v, -kFar, kFar));
            };
            rects_ = {QRect(QPoint(at(visible.Left), at(visible.Top)),
                            QPoint(at(visible.Right), at(visible.Bottom)))};
        } else if (sweep) {
            sweep->Finish(rects_);
        }
    }
    if (image) {
        FillRectsIntoImage(*image, color);
        return;
    }
    painter_->setPen(Qt::NoPen);
    painter_->setBrush(color);
    painter_->drawRects(rects_.constData(), static_cast<int>(rects_.size()));
}

QImage* PainterSurface::StraightFillTarget(const QColor& color) const {
    // Only where the painter's fill would set each pixel to the colour as it is: an opaque colour
    // copied onto a 32-bit image with no transform, clipped to a rectangle.
    if (painter_->device()->devType() != QInternal::Image) return nullptr;
    auto* image = static_cast<QImage*>(painter_->device());
    const QImage::Format format = image->format();
    if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32 &&
        format != QImage::Format_ARGB32_Premultiplied)
        return nullptr;
    if (painter_->compositionMode() != QPainter::CompositionMode_SourceOver || color.alpha() != 255 ||
        painter_->opacity() != 1.0 || !painter_->deviceTransform().isIdentity())
        return nullptr;
    return image;
}

void PainterSurface::FillRectsIntoImage(QImage& image, const QColor& color) {
    QRect bounds = image.rect();
    if (State().Clip) bounds &= *State().Clip;
    if (bounds.isEmpty()) return;
    const QRgb pixel = color.rgba();
    uchar* bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    for (const QRect& rect : rects_) {
        const QRect r = rect & bounds;
        if (r.isEmpty()) continue;
        // Rows as wide as the image that lie back to back are one row.
        if (qsizetype{r.width()} * qsizetype{sizeof(QRgb)} == stride) {
            FillPixels(reinterpret_cast<QRgb*>(bits + r.top() * stride), qsizetype{r.width()} * r.height(),
                       pixel);
            continue;
        }
        for (int y = r.top(); y <= r.bottom(); ++y)
            FillPixels(reinterpret_cast<QRgb*>(bits + y * stride) + r.left(), r.width(), pixel);
    }
}

void PainterSurface::StrokeThin(std::span<const QPoint> points) {
    const DrawState& s = State();
    // Only the steps of each line that fall on visible pixels are walked.
    const PixelBox visible = VisiblePixels(*painter_, s);
    if (visible.IsEmpty()) return;
    const QList<qreal> dashes = DashPattern(s.CurrentPen.Style);
    if (dashes.isEmpty()) {
        // A solid line: each run of pixels is one fill, with the pen's colour and raster operation.
        const QColor color = painter_->pen().color();
        for (size_t i = 1; i < points.size(); ++i)
            LineSteps(points[i - 1], points[i], false, visible).WalkRuns([&](int x0, int y0, int x1, int y1) {
                painter_->fillRect(QRect(QPoint(std::min(x0, x1), std::min(y0, y1)),
                                         QPoint(std::max(x0, x1), std::max(y0, y1))),
                                   color);
            });
        return;
    }
    int period = 0;
    for (qreal d : dashes) period += static_cast<int>(d);
    // The pattern runs on pixel by pixel through the polyline, over the steps left out too.
    int phase = 0;
    QList<QPoint> ink, gaps;
    auto plot = [&](int x, int y) {
        int at = phase, k = 0;
        while (at >= dashes[k]) at -= static_cast<int>(dashes[k++]);
        (k % 2 == 0 ? ink : gaps).append(QPoint(x, y));
        phase = (phase + 1) % period;
    };
    for (size_t i = 1; i < points.size(); ++i) {
        const LineSteps line(points[i - 1], points[i], false, visible);
        const int start = phase;
        if (line.First() <= line.Last()) {
            phase = static_cast<int>((start + line.First()) % period);
            line.Walk(plot);
        }
        phase = static_cast<int>((start + line.Count()) % period);
    }
    QPen dot = painter_->pen();
    dot.setWidth(1);
    dot.setCosmetic(true);
    dot.setStyle(Qt::SolidLine);
    dot.setCapStyle(Qt::SquareCap);
    painter_->setPen(dot);
    painter_->drawPoints(ink.constData(), static_cast<int>(ink.size()));
    if (!gaps.isEmpty() && s.Background == BackgroundMode::Opaque) {
        dot.setColor(ColorOfRgb(s.BackgroundColor));
        painter_->setPen(dot);
        painter_->drawPoints(gaps.constData(), static_cast<int>(gaps.size()));
    }
}

void PainterSurface::DrawLine(QPoint from, QPoint to) {
    if (from == to || !Prepare(false)) return;
    const QPoint ends[2] = {from, to};
    if (DrawsThinLinesItself())
        StrokeThin(ends);
    else if (FillsWideLinesItself())
        FillWide(ends);
    else
        painter_->drawLine(from, to);
    Drawn();
}

void PainterSurface::DrawPolyline(std::span<const QPoint> points) {
    if (!Prepare(false)) return;
    if (DrawsThinLinesItself())
        StrokeThin(points);
    else if (FillsWideLinesItself())
        FillWide(points);
    else
        painter_->drawPolyline(points.data(), static_cast<int>(points.size()));
    Drawn();
}

bool PainterSurface::JoinsLinesIntoOneFigure() const {
    const Pen& pen = State().CurrentPen;
    if (pen.Style == PenStyle::Null) return false;
    // A broken one-pixel pen starts its pattern afresh with each line: lines drawn one by one
    // keep that.
    const bool solid = pen.Width > 1 || DashPattern(pen.Style).isEmpty();
    if (painter_->paintEngine()->type() != QPaintEngine::Raster) return solid;
    // On bitmaps one figure has the pixels of its lines drawn one by one only where this surface
    // draws it itself: the one-pixel walk leaves out each line's last pixel as a line alone does,
    // and the wide sweep covers the union of the lines' footprints, as lines one by one do in the
    // raster operations it takes. The painter's own strokes join their lines differently.
    return DrawsThinLinesItself() ? solid : FillsWideLinesItself();
}

void PainterSurface::DrawPolylineTo(QPoint from, std::span<const QPoint> points) {
    if (!IsActive()) return;
    if (!JoinsLinesIntoOneFigure()) {
        Surface::DrawPolylineTo(from, points);
        return;
    }
    // A line of no length draws nothing, as DrawLine; a wide pen's footprint at its point is
    // covered by the neighbouring lines in any case.
    joined_.assign(1, from);
    for (const QPoint& p : points)
        if (p != joined_.back()) joined_.push_back(p);
    if (joined_.size() < 2) return;
    DrawPolyline(joined_);
}

void PainterSurface::DrawPolylineRuns(std::span<const QPoint> points, std::span<const uint32_t> ends) {
    // Where the painter strokes the figures itself (printers, PDF) without a clip, the painter is
    // set up once for all the runs: Prepare would set the same pen, brush, background and raster
    // operation again before each, which the painter takes as no change at all. Each run then
    // goes to the painter as DrawPolylineTo hands it over. Elsewhere (bitmaps, a clip that the
    // painter would be given again) each run is drawn on its own.
    if (!IsActive()) return;
    if (painter_->paintEngine()->type() == QPaintEngine::Raster || State().Clip ||
        !JoinsLinesIntoOneFigure()) {
        Surface::DrawPolylineRuns(points, ends);
        return;
    }
    if (!Prepare(false)) return;
    uint32_t begin = 0;
    for (const uint32_t end : ends) {
        // As DrawPolylineTo: a line of no length draws nothing. A run without one goes to the
        // painter as it stands.
        const std::span<const QPoint> run = points.subspan(begin, end - begin);
        begin = end;
        std::span<const QPoint> figure = run;
        if (std::adjacent_find(run.begin(), run.end()) != run.end()) {
            joined_.assign(1, run[0]);
            for (const QPoint& p : run.subspan(1))
                if (p != joined_.back()) joined_.push_back(p);
            figure = joined_;
        }
        if (figure.size() < 2) continue;
        painter_->drawPolyline(figure.data(), static_cast<int>(figure.size()));
        Drawn();
    }
}

void PainterSurface::DrawPolygon(std::span<const QPoint> points) {
    if (!Prepare(true)) return;
    const Qt::FillRule rule = State().FillMode == PolyFillMode::Winding ? Qt::WindingFill : Qt::OddEvenFill;
    painter_->drawPolygon(points.data(), static_cast<int>(points.size()), rule);
    Drawn();
}

void PainterSurface::DrawRectangle(const QRect& box) {
    if (box.width() < 1 || box.height() < 1 || !Prepare(true)) return;
    // With the one-pixel pen the outline covers the box exactly; without a pen the fill leaves
    // out one more column and row, as a device context's rectangle does.
    painter_->drawRect(QRect(box.x(), box.y(), box.width() - 1, box.height() - 1));
    Drawn();
}

void PainterSurface::DrawEllipse(const QRect& box) {
    if (box.width() < 1 || box.height() < 1 || !Prepare(true)) return;
    painter_->drawEllipse(QRectF(box.x(), box.y(), box.width() - 1, box.height() - 1));
    Drawn();
}

void PainterSurface::DrawPixel(QPoint at, int32_t rgb) {
    if (!IsActive()) return;
    painter_->setCompositionMode(QPainter::CompositionMode_SourceOver);
    SetClip();
    painter_->fillRect(QRect(at, QSize(1, 1)), ColorOfRgb(rgb));
    Drawn();
}

void PainterSurface::DrawFill(const QRect& rect, int32_t rgb) {
    if (!IsActive()) return;
    painter_->setCompositionMode(QPainter::CompositionMode_SourceOver);
    SetClip();
    painter_->fillRect(rect, ColorOfRgb(rgb));
    Drawn();
}

const QFont& PainterSurface::FontFor(const LogicalFont& font) {
    for (const std::optional<CachedFont>& c : fontCache_)
        if (c && c->Logical == font) return c->Font;
    std::optional<CachedFont>& slot = fontCache_[nextCacheSlot_];
    nextCacheSlot_ = (nextCacheSlot_ + 1) % fontCache_.size();
    slot = CachedFont{font, QtFontOf(font)};
    return slot->Font;
}

void PainterSurface::DrawText(QPoint at, const QByteArray& bytes, const LogicalFont& font) {
    if (!IsActive()) return;
    // A font that gives its measured height is drawn at ten times the size, shrunk to a tenth.
    LogicalFont asked = font;
    qreal shrink = 1;
    if (font.MeasuredHeight != 0) {
        asked.Height = font.MeasuredHeight;
        asked.MeasuredHeight = 0;
        shrink = 0.1;
    }
    const QFont& qf = FontFor(asked);
    const QString text = TextOfBytes(bytes, font.Charset, font.FaceName);
    const QFontMetricsF fm(qf);
    const DrawState& s = State();
    painter_->save();
    // Text is drawn in the text colour whatever the raster operation of pens and brushes.
    painter_->setCompositionMode(QPainter::CompositionMode_SourceOver);
    SetClip();
    painter_->translate(at);
    const int32_t turn = WithinOneTurn(font.Escapement);
    if (std::abs(turn) > kUprightEscapement) painter_->rotate(-turn / 10.0);
    if (shrink != 1) painter_->scale(shrink, shrink);
    if (s.Background == BackgroundMode::Opaque)
        painter_->fillRect(QRectF(0, 0, fm.horizontalAdvance(text), fm.ascent() + fm.descent()),
                           ColorOfRgb(s.BackgroundColor));
    painter_->setFont(qf);
    painter_->setPen(ColorOfRgb(s.TextColor));
    painter_->setBackgroundMode(Qt::TransparentMode);
    painter_->drawText(QPointF(0, fm.ascent()), text);
    painter_->restore();
    Drawn();
}

QSize PainterSurface::MeasureText(const QByteArray& bytes, const LogicalFont& font) {
    const QFont& qf = FontFor(font);
    const QString text = TextOfBytes(bytes, font.Charset, font.FaceName);
    // The font engines give no sound metrics for pixel sizes in the tens of thousands (heights go
    // negative, widths collapse), and the tenfold measuring font of a large text on a fine printer
    // is that large. Such a font is measured at a smaller size and the extent scaled up: without
    // hinting and kerning, advances grow in proportion to the size.
    const int pixels = qf.pixelSize();
    if (pixels > kLargestMeasuredPixels) {
        QFont smaller = qf;
        smaller.setPixelSize(kLargestMeasuredPixels);
        const QFontMetricsF fm(smaller);
        const double factor = static_cast<double>(pixels) / kLargestMeasuredPixels;
        return QSize(static_cast<int>(std::lround(fm.horizontalAdvance(text) * factor)),
                     static_cast<int>(std::lround((fm.ascent() + fm.descent()) * factor)));
    }
    const QFontMetricsF fm(qf);
    return QSize(static_cast<int>(std::lround(fm.horizontalAdvance(text))),
                 static_cast<int>(std::lround(fm.ascent() + fm.descent())));
}

void PainterSurface::DrawImage(const QRect& dest, const QImage& image, const QRect& source) {
    if (!IsActive()) return;
    painter_->save();
    painter_->setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter_->setRenderHint(QPainter::SmoothPixmapTransform);
    SetClip();
    painter_->drawImage(dest, image, source);
    painter_->restore();
    Drawn();
}

}  // namespace lq
