#include "platform/painter_surface.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPaintEngine>
#include <QPrinter>
#include <QScreen>
#include <algorithm>
#include <cmath>

#include "platform/fonts.h"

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

// The pixels of a one-pixel line from `from` up to, but not including, `to`: one pixel for each
// step along the longer axis, the other coordinate rounded to the nearest pixel (halves away from
// the start). Drawn the same way whatever the direction.
template <class Plot>
void WalkLine(QPoint from, QPoint to, Plot&& plot) {
    const int dx = to.x() - from.x(), dy = to.y() - from.y();
    const int64_t adx = std::abs(dx), ady = std::abs(dy);
    const int sx = dx < 0 ? -1 : 1, sy = dy < 0 ? -1 : 1;
    if (adx >= ady) {
        for (int64_t i = 0; i < adx; ++i)
            plot(from.x() + static_cast<int>(sx * i), from.y() + static_cast<int>(sy * ((2 * i * ady + adx) / (2 * adx))));
    } else {
        for (int64_t i = 0; i < ady; ++i)
            plot(from.x() + static_cast<int>(sx * ((2 * i * adx + ady) / (2 * ady))), from.y() + static_cast<int>(sy * i));
    }
}

// The same pixels as WalkLine (and the end pixel too when includeEnd), as straight runs: calls
// run(x0, y0, x1, y1) for each piece of a row (y0 == y1) or of a column (x0 == x1), in drawing
// order. Costs one call per run, not per pixel.
template <class Run>
void WalkLineRuns(QPoint from, QPoint to, bool includeEnd, Run&& run) {
    const int64_t dx = int64_t{to.x()} - from.x(), dy = int64_t{to.y()} - from.y();
    const int64_t adx = std::abs(dx), ady = std::abs(dy);
    const int sx = dx < 0 ? -1 : 1, sy = dy < 0 ? -1 : 1;
    const bool xMajor = adx >= ady;
    const int64_t major = xMajor ? adx : ady;
    const int64_t minor = xMajor ? ady : adx;
    const int64_t count = major + (includeEnd ? 1 : 0);
    // Pixel i lies at minor offset (2 i minor + major) / (2 major), rounded down; offset k + 1
    // begins at the first i with i >= (2k + 1) major / (2 minor).
    int64_t start = 0;
    for (int64_t k = 0; start < count; ++k) {
        int64_t next = minor == 0 ? count : ((2 * k + 1) * major + 2 * minor - 1) / (2 * minor);
        next = std::min(next, count);
        if (next > start) {
            const auto a = static_cast<int>(start), b = static_cast<int>(next - 1), m = static_cast<int>(k);
            if (xMajor)
                run(from.x() + sx * a, from.y() + sy * m, from.x() + sx * b, from.y() + sy * m);
            else
                run(from.x() + sx * m, from.y() + sy * a, from.x() + sx * m, from.y() + sy * b);
        }
        start = next;
    }
}

// How a round pen `width` wide widens a straight run of a line's pixels, as blocks of rows: each
// rectangle's rows (offsets from the run) cover the run's columns from its first column + left to
// its last column + right (nothing where that is empty). The pen is a disc centred on the corner
// of each pixel of the run, and a pixel is covered when its centre lies in the disc swept along
// the run; the centres are sampled a hair below and right of the corner, which settles the pixels
// whose centres lie exactly on the rim as the raster engine settles them. The footprint is the
// same across as along, so the blocks read with rows and columns exchanged widen a column run.
QList<QRect> RoundFootprint(int width) {
    QList<QRect> blocks;
    constexpr double kBias = 1.0 / 64;
    const double r = width / 2.0;
    const int reach = width / 2 + 1;
    for (int dy = -reach; dy <= reach; ++dy) {
        const double e = dy + 0.5 - kBias;
        if (std::fabs(e) > r) continue;
        const double h = std::sqrt(r * r - e * e);
        const int left = static_cast<int>(std::ceil(-h - 0.5 + kBias));
        const int right = static_cast<int>(std::floor(h - 0.5 + kBias));
        QRect* last = blocks.isEmpty() ? nullptr : &blocks.last();
        if (last && last->bottom() == dy - 1 && last->left() == left && last->right() == right)
            last->setBottom(dy);
        else
            blocks.append(QRect(QPoint(left, dy), QPoint(right, dy)));
    }
    return blocks;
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
    QColor penColor = ColorOfRgb(s.CurrentPen.Color);
    QColor brushColor = ColorOfRgb(s.CurrentBrush.Color);
    if (s.Rop == RasterOp::Black) penColor = brushColor = Qt::black;
    if (s.Rop == RasterOp::White) penColor = brushColor = Qt::white;

    QPainter::CompositionMode mode;
    const bool rasterOp = CompositionOf(s.Rop, mode);
    if (rasterOp && !painter_->paintEngine()->hasFeature(QPaintEngine::RasterOpModes))
        mode = QPainter::CompositionMode_SourceOver;  // printers and PDF draw in copy mode
    painter_->setCompositionMode(mode);
    painter_->setRenderHint(QPainter::Antialiasing, false);
    painter_->setPen(QtPenOf(s.CurrentPen, penColor));
    painter_->setBrush(withBrush && s.CurrentBrush.Style == BrushStyle::Solid ? QBrush(brushColor) : QBrush());
    painter_->setBackgroundMode(s.Background == BackgroundMode::Opaque ? Qt::OpaqueMode : Qt::TransparentMode);
    painter_->setBackground(ColorOfRgb(s.BackgroundColor));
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
    if (width != footprintWidth_) {
        footprint_ = RoundFootprint(width);
        footprintWidth_ = width;
    }
    // The pen's round footprint swept along the centre line: each run of the line's pixels, widened
    // by the footprint, is a few rectangles. The ends and corners come out round.
    rects_.clear();
    auto sweep = [&](int x0, int y0, int x1, int y1) {
        const int xa = std::min(x0, x1), xb = std::max(x0, x1), ya = std::min(y0, y1), yb = std::max(y0, y1);
        for (const QRect& f : footprint_) {
            if (ya == yb) {
                if (xa + f.left() <= xb + f.right())
                    rects_.append(
                        QRect(QPoint(xa + f.left(), ya + f.top()), QPoint(xb + f.right(), ya + f.bottom())));
            } else if (ya + f.left() <= yb + f.right()) {
                rects_.append(
                    QRect(QPoint(xa + f.top(), ya + f.left()), QPoint(xa + f.bottom(), yb + f.right())));
            }
        }
    };
    if (points.size() == 1) sweep(points[0].x(), points[0].y(), points[0].x(), points[0].y());
    for (size_t i = 1; i < points.size(); ++i) WalkLineRuns(points[i - 1], points[i], true, sweep);
    const QColor color = painter_->pen().color();
    if (FillRectsIntoImage(color)) return;
    painter_->setPen(Qt::NoPen);
    painter_->setBrush(color);
    painter_->drawRects(rects_.constData(), static_cast<int>(rects_.size()));
}

bool PainterSurface::FillRectsIntoImage(const QColor& color) {
    // Only where the painter's fill would set each pixel to the colour as it is: an opaque colour
    // copied onto a 32-bit image with no transform, clipped to a rectangle.
    if (painter_->device()->devType() != QInternal::Image) return false;
    auto* image = static_cast<QImage*>(painter_->device());
    const QImage::Format format = image->format();
    if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32 &&
        format != QImage::Format_ARGB32_Premultiplied)
        return false;
    if (painter_->compositionMode() != QPainter::CompositionMode_SourceOver || color.alpha() != 255 ||
        painter_->opacity() != 1.0 || !painter_->deviceTransform().isIdentity())
        return false;
    QRect bounds = image->rect();
    if (State().Clip) bounds &= *State().Clip;
    if (bounds.isEmpty()) return true;
    const QRgb pixel = color.rgba();
    uchar* bits = image->bits();
    const qsizetype stride = image->bytesPerLine();
    for (const QRect& rect : rects_) {
        const QRect r = rect & bounds;
        if (r.isEmpty()) continue;
        for (int y = r.top(); y <= r.bottom(); ++y)
            std::fill_n(reinterpret_cast<QRgb*>(bits + y * stride) + r.left(), r.width(), pixel);
    }
    return true;
}

void PainterSurface::StrokeThin(std::span<const QPoint> points) {
    const DrawState& s = State();
    const QList<qreal> dashes = DashPattern(s.CurrentPen.Style);
    if (dashes.isEmpty()) {
        // A solid line: each run of pixels is one fill, with the pen's colour and raster operation.
        const QColor color = painter_->pen().color();
        for (size_t i = 1; i < points.size(); ++i)
            WalkLineRuns(points[i - 1], points[i], false, [&](int x0, int y0, int x1, int y1) {
                painter_->fillRect(QRect(QPoint(std::min(x0, x1), std::min(y0, y1)),
                                         QPoint(std::max(x0, x1), std::max(y0, y1))),
                                   color);
            });
        return;
    }
    int period = 0;
    for (qreal d : dashes) period += static_cast<int>(d);
    int phase = 0;
    QList<QPoint> ink, gaps;
    auto plot = [&](int x, int y) {
        bool on = true;
        if (period > 0) {
            int at = phase, k = 0;
            while (at >= dashes[k]) at -= static_cast<int>(dashes[k++]);
            on = k % 2 == 0;
            phase = (phase + 1) % period;
        }
        (on ? ink : gaps).append(QPoint(x, y));
    };
    for (size_t i = 1; i < points.size(); ++i) WalkLine(points[i - 1], points[i], plot);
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
    const QFont& qf = FontFor(font);
    const QString text = TextOfBytes(bytes, font.Charset, font.FaceName);
    const QFontMetricsF fm(qf);
    const DrawState& s = State();
    painter_->save();
    // Text is drawn in the text colour whatever the raster operation of pens and brushes.
    painter_->setCompositionMode(QPainter::CompositionMode_SourceOver);
    SetClip();
    painter_->translate(at);
    if (std::abs(font.Escapement) > kUprightEscapement) painter_->rotate(-font.Escapement / 10.0);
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
