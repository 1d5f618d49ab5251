/*
 * Carries a metafile's device-context state onto a Surface. A logical point is mapped by the world
 * transform (EMF only), then by the window and viewport or a metric map mode, then by a base
 * transform that fits the picture to the target rectangle, and is finally rounded to whole output
 * pixels. SetEmfDevice or SetWmfWindow sets that base transform, so one of them must come before
 * any drawing. Each drawing call first has Apply turn the current pen, brush, colours and clip
 * into the surface's state, starting from the state the surface had when the canvas was made; the
 * destructor puts that state and the position back. Objects live in a table whose lowest free
 * entry is reused, saved states live on a stack, and a path collects figures already in output
 * coordinates until it is filled or stroked. Bitmaps are decoded by wrapping them as a BMP file
 * for the image reader.
 */
#include "platform/metafile/metafile_canvas.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QImageReader>
#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <numeric>

#include "base/text/cp932.h"
#include "base/text/rounding.h"
#include "platform/drawing/fonts.h"
#include "platform/drawing/painter_surface.h"

namespace lq::metafile {
namespace {

// Saves past this depth are dropped.
constexpr size_t kMostSavedStates = 4096;
// A full ellipse gets 72 points; an arc gets its share, 18 steps for a quarter turn.
constexpr int kArcStepsPerTurn = 72;
constexpr int kBezierSteps = 16;
// 16 Mi pixels: 4096 by 4096 is the largest square that passes.
constexpr int64_t kLargestDibPixels = int64_t{16} * 1024 * 1024;
// A run-length coded bitmap spells out at most this many pixels per byte of its bits.
constexpr int64_t kMostPixelsPerCodedByte = 256;
// Passed to QImageReader as its allocation limit, in megabytes.
constexpr int kDecodeLimitMb = 64;
// Pens and fonts larger than any picture needs are drawn at these sizes.
constexpr double kWidestPen = 4096;
constexpr double kTallestFont = 8192;
// 2^28 keeps rounded coordinates well inside int32, with room for the ±1 OutputBox applies.
constexpr double kOutputLimit = 1 << 28;

int32_t Whole(double v) {
    // Only NaN compares unequal to itself, and it maps to 0.
    if (!(v == v)) return 0;
    return static_cast<int32_t>(RoundHalfEven(std::clamp(v, -kOutputLimit, kOutputLimit)));
}
QPoint WholePoint(QPointF p) {
    return QPoint(Whole(p.x()), Whole(p.y()));
}

// The rectangle of two output corners, with right and bottom left out as the files mean them.
QRect OutputBox(QPointF a, QPointF b) {
    // The corners may come in any order. Example: (10,10) and (20,5) give left 10, top 5, right 19
    // and bottom 9, so the box is 10 wide and 5 high.
    const QPoint p = WholePoint(a);
    const QPoint q = WholePoint(b);
    return QRect(QPoint(std::min(p.x(), q.x()), std::min(p.y(), q.y())),
                 QPoint(std::max(p.x(), q.x()) - 1, std::max(p.y(), q.y()) - 1));
}

// `n` is the stock number with the high bit already cleared. Numbers 10 to 17 give a default
// logical font. Any number not handled gives an object of no type, which SelectObject ignores.
GdiObject StockObject(uint32_t n) {
    GdiObject o;
    const auto brush = [&](BrushStyle style, int32_t color) {
        o.What = GdiObject::Type::Brush;
        o.Brush = BrushObject{style, color};
    };
    const auto pen = [&](PenStyle style, int32_t color) {
        o.What = GdiObject::Type::Pen;
        o.Pen = PenObject{style, 0, color};
    };
    switch (n) {
        case 0:
            brush(BrushStyle::Solid, 0xFFFFFF);
            break;
        case 1:
            brush(BrushStyle::Solid, 0xC0C0C0);
            break;
        case 2:
            brush(BrushStyle::Solid, 0x808080);
            break;
        case 3:
            brush(BrushStyle::Solid, 0x404040);
            break;
        case 4:
            brush(BrushStyle::Solid, 0x000000);
            break;
        case 5:
            brush(BrushStyle::Null, 0);
            break;
        case 6:
            pen(PenStyle::Solid, 0xFFFFFF);
            break;
        case 7:
            pen(PenStyle::Solid, 0x000000);
            break;
        case 8:
            pen(PenStyle::Null, 0);
            break;
        case 18:
            brush(BrushStyle::Solid, 0xFFFFFF);
            break;
        case 19:
            pen(PenStyle::Solid, 0x000000);
            break;
        default:
            if (n >= 10 && n <= 17) {
                o.What = GdiObject::Type::Font;
                o.Font.Font = LogicalFont{};
            }
            break;
    }
    return o;
}

}  // namespace

// The product with translation as a third row: mapping a row-vector point by the result equals
// mapping it by this and then by n.
Xform Xform::Then(const Xform& n) const {
    Xform r;
    r.m11 = m11 * n.m11 + m12 * n.m21;
    r.m12 = m11 * n.m12 + m12 * n.m22;
    r.m21 = m21 * n.m11 + m22 * n.m21;
    r.m22 = m21 * n.m12 + m22 * n.m22;
    r.dx = dx * n.m11 + dy * n.m21 + n.dx;
    r.dy = dx * n.m12 + dy * n.m22 + n.dy;
    return r;
}

// The surface's state and position are captured here for the destructor. Until SelectObject, the
// pen is solid black of width 0 and the brush solid white.
Canvas::Canvas(Surface& surface, const MetafileRect& rect)
    : surface_(surface),
      rect_(rect),
      entryState_(surface.State()),
      entryPosition_(surface.CurrentPosition()) {
    st_.Pen = PenObject{PenStyle::Solid, 0, 0};
    st_.Brush = BrushObject{BrushStyle::Solid, 0xFFFFFF};
}

Canvas::~Canvas() {
    surface_.SetState(entryState_);
    surface_.MoveTo(entryPosition_.x(), entryPosition_.y());
}

void Canvas::SetEmfDevice(QSizeF pixelsPerMm, const QRectF& frame, const QRectF& boundsPx) {
    wmf_ = false;
    pxPerMm_ = QPointF(pixelsPerMm.width(), pixelsPerMm.height());
    const double w = rect_.Right - rect_.Left;
    const double h = rect_.Bottom - rect_.Top;
    base_ = Xform{};
    // The frame is in hundredths of a millimetre, so frame.width() * pxPerMm / 100 is its width in
    // reference pixels, scaled to w. Example: a 10000-wide frame, 3.78 px/mm and w 378 give m11 =
    // 1.
    if (frame.width() > 0 && frame.height() > 0) {
        base_.m11 = 100.0 / pxPerMm_.x() * w / frame.width();
        base_.m22 = 100.0 / pxPerMm_.y() * h / frame.height();
        base_.dx = rect_.Left - frame.left() * w / frame.width();
        base_.dy = rect_.Top - frame.top() * h / frame.height();
    } else if (boundsPx.width() > 0 && boundsPx.height() > 0) {
        base_.m11 = w / boundsPx.width();
        base_.m22 = h / boundsPx.height();
        base_.dx = rect_.Left - boundsPx.left() * base_.m11;
        base_.dy = rect_.Top - boundsPx.top() * base_.m22;
    } else {
        base_.m11 = base_.m22 = 0;
        base_.dx = rect_.Left;
        base_.dy = rect_.Top;
    }
}

// The placeable window is mapped onto the target's size through the anisotropic mode. The world
// transform is not used for these files.
void Canvas::SetWmfWindow(const QRectF& window) {
    wmf_ = true;
    st_.Map = kMmAnisotropic;
    st_.WindowOrg = window.topLeft();
    st_.WindowExt = QPointF(window.width(), window.height());
    st_.ViewportOrg = QPointF(0, 0);
    st_.ViewportExt = QPointF(rect_.Right - rect_.Left, rect_.Bottom - rect_.Top);
    base_ = Xform{};
    base_.dx = rect_.Left;
    base_.dy = rect_.Top;
}

QPointF Canvas::ToOutput(QPointF logical) const {
    const QPointF page = wmf_ ? logical : st_.World.Map(logical);
    const double wx = page.x() - st_.WindowOrg.x();
    const double wy = page.y() - st_.WindowOrg.y();
    QPointF dev;
    double mmPerUnit = 0;
    // A WMF is always mapped as anisotropic, whatever map mode a record set.
    switch (wmf_ ? kMmAnisotropic : st_.Map) {
        case kMmLoMetric:
            mmPerUnit = 0.1;
            break;
        case kMmHiMetric:
            mmPerUnit = 0.01;
            break;
        case kMmLoEnglish:
            mmPerUnit = 0.254;
            break;
        case kMmHiEnglish:
            mmPerUnit = 0.0254;
            break;
        case kMmTwips:
            mmPerUnit = 25.4 / 1440;
            break;
        case kMmIsotropic:
        case kMmAnisotropic: {
            // A zero window extent gives scale 1 rather than dividing by zero.
            double sx = st_.WindowExt.x() != 0 ? st_.ViewportExt.x() / st_.WindowExt.x() : 1;
            double sy = st_.WindowExt.y() != 0 ? st_.ViewportExt.y() / st_.WindowExt.y() : 1;
            // The isotropic mode uses the smaller scale magnitude on both axes and keeps each
            // axis's sign.
            if (!wmf_ && st_.Map == kMmIsotropic) {
                const double m = std::min(std::fabs(sx), std::fabs(sy));
                sx = std::copysign(m, sx);
                sy = std::copysign(m, sy);
            }
            dev = QPointF(wx * sx + st_.ViewportOrg.x(), wy * sy + st_.ViewportOrg.y());
            return base_.Map(dev);
        }
        // MM_TEXT, and any unknown mode, maps one logical unit to one reference pixel.
        default:
            dev = QPointF(wx + st_.ViewportOrg.x(), wy + st_.ViewportOrg.y());
            return base_.Map(dev);
    }
    // The metric modes turn y upward by negating it. Example, LOMETRIC: 10 units are 1 mm, about
    // 3.78 px at 96 dpi.
    dev = QPointF(wx * mmPerUnit * pxPerMm_.x() + st_.ViewportOrg.x(),
                  -wy * mmPerUnit * pxPerMm_.y() + st_.ViewportOrg.y());
    return base_.Map(dev);
}

QPoint Canvas::Device(QPointF logical) const {
    return WholePoint(ToOutput(logical));
}

// The output lengths of one logical step along x and along y, rotation included. Pen widths and
// font heights are scaled by them.
QPointF Canvas::Scale() const {
    const QPointF o = ToOutput(QPointF(0, 0));
    const QPointF x = ToOutput(QPointF(1, 0)) - o;
    const QPointF y = ToOutput(QPointF(0, 1)) - o;
    return QPointF(std::hypot(x.x(), x.y()), std::hypot(y.x(), y.y()));
}

// Starting each time from the entry state leaves anything the metafile does not set as the surface
// had it.
void Canvas::Apply(bool pen, bool brush) {
    DrawState ds = entryState_;
    if (pen) {
        const QPointF s = Scale();
        const double w = st_.Pen.Width * (s.x() + s.y()) / 2;
        // The pen width is the mean of the two scales times the logical width, clamped to the
        // range from 1 to kWidestPen.
        ds.CurrentPen = Pen{st_.Pen.Style, std::max(1, Whole(std::min(w, kWidestPen))), st_.Pen.Color};
    } else {
        ds.CurrentPen = Pen{PenStyle::Null, 1, 0};
    }
    ds.CurrentBrush = brush ? Brush{st_.Brush.Style, st_.Brush.Color} : Brush{BrushStyle::Null, 0};
    ds.Rop = st_.Rop;
    ds.FillMode = st_.FillMode;
    ds.TextColor = st_.TextColor;
    ds.BackgroundColor = st_.BkColor;
    ds.Background = st_.BkMode;
    // The clip is intersected with the surface's own clip, so the picture never draws outside it.
    if (st_.Clip) ds.Clip = entryState_.Clip ? entryState_.Clip->intersected(*st_.Clip) : *st_.Clip;
    surface_.SetState(ds);
}

void Canvas::Save() {
    if (saved_.size() < kMostSavedStates) saved_.push_back(st_);
}

// A negative value counts back from the newest save: -1 restores the last save and pops it. A
// positive n restores the nth save from the bottom and drops it and every save after it. Example:
// with 3 saved, Restore(2) restores saved_[1] and leaves 1. Zero or out-of-range values do
// nothing.
void Canvas::Restore(int32_t relative) {
    if (saved_.empty()) return;
    size_t keep;
    if (relative < 0) {
        const size_t back = static_cast<size_t>(-static_cast<int64_t>(relative));
        if (back > saved_.size()) return;
        keep = saved_.size() - back;
    } else {
        if (relative == 0 || static_cast<size_t>(relative) > saved_.size()) return;
        keep = static_cast<size_t>(relative) - 1;
    }
    st_ = saved_[keep];
    saved_.resize(keep);
}

// Every entry starts empty and free.
void Canvas::SetObjectTableSize(size_t size) {
    objects_.assign(size, GdiObject{});
    // Ascending, which is already a heap with the lowest on top.
    freeEntries_.resize(size);
    std::iota(freeEntries_.begin(), freeEntries_.end(), uint32_t{0});
}

void Canvas::PutObject(size_t index, const GdiObject& object) {
    if (index >= objects_.size()) return;
    // Only replacing an object with none returns its index to the heap. Storing over a free entry
    // leaves that index in the heap, and AddObject discards it there.
    const bool freed = objects_[index].What != GdiObject::Type::None && object.What == GdiObject::Type::None;
    objects_[index] = object;
    if (freed) {
        freeEntries_.push_back(static_cast<uint32_t>(index));
        std::push_heap(freeEntries_.begin(), freeEntries_.end(), std::greater<>());
    }
}

// Takes the lowest free index, first discarding indices that have since been filled by PutObject.
// It returns false when no entry is free. An object of no type succeeds without using an entry.
bool Canvas::AddObject(const GdiObject& object) {
    const auto dropLowest = [this] {
        std::pop_heap(freeEntries_.begin(), freeEntries_.end(), std::greater<>());
        freeEntries_.pop_back();
    };
    while (!freeEntries_.empty() && objects_[freeEntries_.front()].What != GdiObject::Type::None)
        dropLowest();
    if (freeEntries_.empty()) return false;
    if (object.What == GdiObject::Type::None) return true;  // the entry stays free
    objects_[freeEntries_.front()] = object;
    dropLowest();
    return true;
}

void Canvas::SelectObject(uint32_t index) {
    GdiObject o;
    // The high bit selects a stock object. An index beyond the table, or a deleted entry, has no
    // type and changes nothing.
    if (index & 0x80000000u) {
        o = StockObject(index & 0x7FFFFFFFu);
    } else if (index < objects_.size()) {
        o = objects_[index];
    }
    switch (o.What) {
        case GdiObject::Type::Pen:
            st_.Pen = o.Pen;
            break;
        case GdiObject::Type::Brush:
            st_.Brush = o.Brush;
            break;
        case GdiObject::Type::Font:
            st_.Font = o.Font;
            break;
        default:
            break;
    }
}

void Canvas::DeleteObject(uint32_t index) {
    PutObject(index, GdiObject{});
}

void Canvas::DrawOutput(const std::vector<QPointF>& out, bool closed, bool fill) {
    if (out.empty()) return;
    if (inPath_) {
        path_.push_back(out);
        // Inside a path the points, already output coordinates, become a figure, and a closed one
        // repeats its first point.
        if (closed) path_.back().push_back(out.front());
        return;
    }
    std::vector<QPoint> points;
    points.reserve(out.size() + 1);
    for (QPointF p : out) points.push_back(WholePoint(p));
    // A closed, filled shape is one polygon drawn with both pen and brush. Anything else is a
    // pen-only polyline, where a closed shape repeats its first point.
    if (closed && fill) {
        Apply(true, true);
        surface_.Polygon(points);
        return;
    }
    if (closed) points.push_back(points.front());
    Apply(true, false);
    surface_.Polyline(points);
}

void Canvas::MoveTo(QPointF p) {
    st_.Position = p;
    // Inside a path, a move starts a new figure.
    if (inPath_) path_.push_back({ToOutput(p)});
}

void Canvas::LineTo(QPointF p) {
    PolylineTo({p});
}

void Canvas::Polyline(const std::vector<QPointF>& points) {
    std::vector<QPointF> out;
    out.reserve(points.size());
    for (QPointF p : points) out.push_back(ToOutput(p));
    DrawOutput(out, false, false);
}

void Canvas::PolylineTo(const std::vector<QPointF>& points) {
    if (points.empty()) return;
    if (inPath_) {
        // A line with no figure open yet starts one at the current position.
        if (path_.empty()) path_.push_back({ToOutput(st_.Position)});
        for (QPointF p : points) path_.back().push_back(ToOutput(p));
    } else {
        std::vector<QPointF> out{ToOutput(st_.Position)};
        for (QPointF p : points) out.push_back(ToOutput(p));
        DrawOutput(out, false, false);
    }
    // The current position is kept in logical units for the next *To call.
    st_.Position = points.back();
}

namespace {
// Cubic pieces from `start` through `points` (three per piece), flattened.
std::vector<QPointF> Flatten(QPointF start, const std::vector<QPointF>& points, size_t first) {
    // Each piece starts at t = 1/16, so its start point is not repeated. Points left over after
    // the last whole group of three are ignored. Example: 7 points from index 1 make pieces 1 to 3
    // and 4 to 6, giving 32 points.
    std::vector<QPointF> line;
    QPointF p0 = start;
    for (size_t i = first; i + 2 < points.size(); i += 3) {
        const QPointF p1 = points[i], p2 = points[i + 1], p3 = points[i + 2];
        for (int k = 1; k <= kBezierSteps; ++k) {
            const double t = static_cast<double>(k) / kBezierSteps;
            const double u = 1 - t;
            line.push_back(u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3);
        }
        p0 = p3;
    }
    return line;
}
}  // namespace

void Canvas::BezierTo(const std::vector<QPointF>& points) {
    PolylineTo(Flatten(st_.Position, points, 0));
}

void Canvas::Bezier(const std::vector<QPointF>& points) {
    if (points.empty()) return;
    std::vector<QPointF> line{points[0]};
    // The first point is the start of the curve, and pieces follow it in threes.
    const std::vector<QPointF> rest = Flatten(points[0], points, 1);
    line.insert(line.end(), rest.begin(), rest.end());
    Polyline(line);
}

void Canvas::FillRings(const std::vector<std::vector<QPointF>>& rings) {
    std::vector<std::vector<QPointF>> out;
    for (const auto& ring : rings) {
        // Rings of fewer than two points are skipped.
        if (ring.size() < 2) continue;
        out.emplace_back();
        for (QPointF p : ring) out.back().push_back(ToOutput(p));
    }
    if (out.empty()) return;
    if (inPath_) {
        for (auto& ring : out) {
            ring.push_back(ring.front());
            path_.push_back(std::move(ring));
        }
        return;
    }
    if (out.size() == 1) {
        DrawOutput(out[0], true, true);
        return;
    }
    // One figure for the fill, each ring joined to the first ring's first point and back, so the
    // joins cancel out; then the rings' outlines.
    std::vector<QPoint> joined;
    const QPoint anchor = WholePoint(out[0][0]);
    for (const auto& ring : out) {
        for (QPointF p : ring) joined.push_back(WholePoint(p));
        joined.push_back(WholePoint(ring[0]));
        joined.push_back(anchor);
    }
    // The fill has no pen, so the joins are never stroked; the pen then draws each ring's outline.
    Apply(false, true);
    surface_.Polygon(joined);
    for (const auto& ring : out) DrawOutput(ring, true, false);
}

void Canvas::PolyPolygon(const std::vector<std::vector<QPointF>>& rings) {
    FillRings(rings);
}

void Canvas::Rectangle(QPointF a, QPointF b) {
    FillRings({{a, QPointF(b.x(), a.y()), b, QPointF(a.x(), b.y())}});
}

void Canvas::Ellipse(QPointF a, QPointF b) {
    const QPointF o = ToOutput(QPointF(0, 0));
    const QPointF x = ToOutput(QPointF(1, 0)) - o;
    const QPointF y = ToOutput(QPointF(0, 1)) - o;
    // When the mapping has no rotation or shear, the surface draws the ellipse in its box. The +1
    // below undoes OutputBox's inclusive right and bottom. Otherwise the ellipse becomes a
    // 72-point ring mapped point by point.
    if (!inPath_ && std::fabs(x.y()) < 1e-9 && std::fabs(y.x()) < 1e-9) {
        const QRect box = OutputBox(ToOutput(a), ToOutput(b));
        Apply(true, true);
        surface_.Ellipse(box.left(), box.top(), box.right() + 1, box.bottom() + 1);
        return;
    }
    const QPointF c = (a + b) / 2;
    const double rx = (b.x() - a.x()) / 2;
    const double ry = (b.y() - a.y()) / 2;
    std::vector<QPointF> ring;
    for (int i = 0; i < kArcStepsPerTurn; ++i) {
        const double t = 2 * std::numbers::pi * i / kArcStepsPerTurn;
        ring.push_back(QPointF(c.x() + rx * std::cos(t), c.y() + ry * std::sin(t)));
    }
    FillRings({ring});
}

std::vector<QPointF> Canvas::ArcPoints(QPointF a, QPointF b, QPointF start, QPointF end) const {
    const QPointF c = (a + b) / 2;
    const double rx = std::fabs(b.x() - a.x()) / 2;
    const double ry = std::fabs(b.y() - a.y()) / 2;
    if (rx == 0 || ry == 0) return {};
    // Angles counter-clockwise as seen with y downward.
    const auto angle = [&](QPointF p) { return std::atan2(-(p.y() - c.y()) / ry, (p.x() - c.x()) / rx); };
    // Dividing by the radii places each angle on the ellipse's ray through the given point.
    double t0 = angle(start);
    double t1 = angle(end);
    const double turn = 2 * std::numbers::pi;
    // The loops push the end strictly past the start, so equal start and end points give a full
    // turn of 72 steps. A half turn gives 36.
    if (st_.ArcClockwise) {
        while (t1 >= t0) t1 -= turn;
    } else {
        while (t1 <= t0) t1 += turn;
    }
    const int steps = std::max(2, static_cast<int>(std::ceil(std::fabs(t1 - t0) / turn * kArcStepsPerTurn)));
    std::vector<QPointF> points;
    for (int i = 0; i <= steps; ++i) {
        const double t = t0 + (t1 - t0) * i / steps;
        points.push_back(QPointF(c.x() + rx * std::cos(t), c.y() - ry * std::sin(t)));
    }
    return points;
}

void Canvas::Arc(QPointF a, QPointF b, QPointF start, QPointF end, int kind, bool to) {
    std::vector<QPointF> points = ArcPoints(a, b, start, end);
    if (points.empty()) return;
    if (to) {
        PolylineTo(points);
        return;
    }
    if (kind == 0) {
        Polyline(points);
        return;
    }
    // A pie closes through the centre, and a chord closes straight back to its first point.
    if (kind == 2) points.push_back((a + b) / 2);
    FillRings({points});
}

void Canvas::Pixel(QPointF p, int32_t rgb) {
    if (inPath_) return;
    Apply(false, false);
    const QPoint d = Device(p);
    surface_.SetPixel(d.x(), d.y(), rgb);
}

void Canvas::Text(QPointF at, const QString& text, const std::optional<QRectF>& opaqueRect) {
    if (inPath_) return;
    Apply(false, false);
    if (opaqueRect) {
        surface_.FillRect(OutputBox(ToOutput(opaqueRect->topLeft()), ToOutput(opaqueRect->bottomRight())),
                          st_.BkColor);
    }
    if (text.isEmpty()) return;
    LogicalFont font = st_.Font.Font;
    const QPointF s = Scale();
    // The height follows the y scale, clamped to ±kTallestFont.
    font.Height = Whole(std::clamp(font.Height * s.y(), -kTallestFont, kTallestFont));
    // The bytes the surface takes: the codes as they stand for the Symbol face and for any face of
    // the symbol set (the low byte: such a face's characters are stored as themselves or in the
    // private-use row U+F0xx), else each character in a character set that has it, so every
    // character of the file comes back.
    std::vector<CharsetRun> runs;
    if (IsSymbolFace(font.FaceName) || font.Charset == kSymbolCharset) {
        QByteArray bytes;
        for (QChar ch : text) bytes.append(static_cast<char>(ch.unicode() & 0xFF));
        runs.push_back({bytes, font.Charset, {}});
    } else {
        runs = CharsetRunsOf(text);
    }
    const auto fontOf = [&font](const CharsetRun& run) { return InRun(font, run); };
    std::vector<int> widths;
    QSize extent(0, 0);
    for (const CharsetRun& run : runs) {
        const QSize e = surface_.TextExtent(run.Bytes, fontOf(run));
        widths.push_back(e.width());
        extent = QSize(extent.width() + e.width(), std::max(extent.height(), e.height()));
    }
    const QFontMetricsF metrics(QtFontOf(fontOf(runs.front())));
    // The ascent is the first run's ascent share of its line height, applied to the measured
    // height. It places the baseline when aligning on it.
    const double ascent = metrics.height() > 0 ? extent.height() * metrics.ascent() / metrics.height() : 0;

    // TextAlign bits: 1 uses and updates the current position, 2 aligns right, 6 centres, 8 aligns
    // the bottom and 24 the baseline. Example: a width of 100 centred gives along = -50.
    const bool updateCp = (st_.TextAlign & 1) != 0;
    const QPointF ref = ToOutput(updateCp ? st_.Position : at);
    double along = 0;
    if ((st_.TextAlign & 6) == 6)
        along = -extent.width() / 2.0;
    else if (st_.TextAlign & 2)
        along = -extent.width();
    double down = 0;
    if ((st_.TextAlign & 24) == 24)
        down = -ascent;
    else if (st_.TextAlign & 8)
        down = -extent.height();
    // The escapement turns counter-clockwise as the picture is seen; a file's turn is taken less
    // its whole turns. On a surface whose y grows upward (the picture kept upright by a rectangle
    // whose top lies below its bottom) the directions follow, and the surface counts the turn the
    // other way.
    font.Escapement = WithinOneTurn(font.Escapement);
    font.Orientation = WithinOneTurn(font.Orientation);
    // The escapement is in tenths of a degree. Example: 900 gives π/2, so on a y-down surface
    // alongDir is (0, -1), straight up.
    const double a = font.Escapement * std::numbers::pi / 1800.0;
    const double ySign = rect_.Top > rect_.Bottom ? -1 : 1;
    const QPointF alongDir(std::cos(a), -ySign * std::sin(a));
    const QPointF downDir(std::sin(a), ySign * std::cos(a));
    if (ySign < 0) {
        font.Escapement = -font.Escapement;
        font.Orientation = -font.Orientation;
    }
    // Each run starts where the previous run's measured width ends, along the turned direction.
    const QPointF start = ref + along * alongDir + down * downDir;
    double advance = 0;
    for (size_t i = 0; i < runs.size(); ++i) {
        const QPoint topLeft = WholePoint(start + advance * alongDir);
        surface_.TextOut(topLeft.x(), topLeft.y(), runs[i].Bytes, fontOf(runs[i]));
        advance += widths[i];
    }
    // The width is in output pixels, so dividing by the x scale gives logical units.
    if (updateCp && s.x() > 0) {
        // The position moves on by the text's width along x, in logical units.
        st_.Position.rx() += extent.width() / s.x();
    }
}

void Canvas::Image(QPointF dest, QPointF size, const QImage& image, const QRect& source) {
    if (inPath_ || image.isNull()) return;
    const QPointF p = ToOutput(dest);
    const QPointF q = ToOutput(dest + size);
    // An invalid source rectangle takes the whole image. A valid one is cut to the image.
    QRect src = source.isValid() ? source.intersected(image.rect()) : image.rect();
    if (src.isEmpty()) return;
    QImage picture = image;
    // A negative destination size on an axis draws a mirrored copy of the source along that axis.
    if (q.x() < p.x() || q.y() < p.y()) {
        picture = image.copy(src).mirrored(q.x() < p.x(), q.y() < p.y());
        src = picture.rect();
    }
    const QRect box = OutputBox(p, q);
    if (box.isEmpty()) return;
    Apply(false, false);
    surface_.StretchImage(box, picture, src);
}

void Canvas::PatternBlock(QPointF dest, QPointF size, uint32_t rop) {
    if (inPath_) return;
    int32_t color;
    // Only these three raster operations are drawn: the brush, black or white. Any other draws
    // nothing.
    switch (rop) {
        case 0x00F00021:  // the brush
            if (st_.Brush.Style != BrushStyle::Solid) return;
            color = st_.Brush.Color;
            break;
        case 0x00000042:
            color = 0;
            break;
        case 0x00FF0062:
            color = 0xFFFFFF;
            break;
        default:
            return;
    }
    Apply(false, false);
    surface_.FillRect(OutputBox(ToOutput(dest), ToOutput(dest + size)), color);
}

// The clip stays a single output rectangle and only narrows.
void Canvas::IntersectClip(QPointF a, QPointF b) {
    const QRect box = OutputBox(ToOutput(a), ToOutput(b));
    st_.Clip = st_.Clip ? st_.Clip->intersected(box) : box;
}

// The bounds are in reference pixels, so only the base transform maps them. A copy replaces the
// clip, and an intersection narrows it.
void Canvas::DeviceClip(const QRectF& boundsPx, bool intersect) {
    const QRect box = OutputBox(base_.Map(boundsPx.topLeft()), base_.Map(boundsPx.bottomRight()));
    st_.Clip = intersect && st_.Clip ? st_.Clip->intersected(box) : box;
}

void Canvas::ResetClip() {
    st_.Clip.reset();
}

void Canvas::BeginPath() {
    path_.clear();
    inPath_ = true;
}

void Canvas::AbortPath() {
    path_.clear();
    inPath_ = false;
}

void Canvas::CloseFigure() {
    if (inPath_ && !path_.empty() && !path_.back().empty()) path_.back().push_back(path_.back().front());
}

void Canvas::FillPath(bool fill, bool stroke) {
    inPath_ = false;
    std::vector<std::vector<QPointF>> figures;
    figures.swap(path_);
    // The figures are filled as one polygon joined to the first figure's first point, as in
    // FillRings. Each figure is then stroked open, since closed ones already repeat their first
    // point.
    if (fill) {
        std::vector<QPoint> joined;
        QPoint anchor;
        bool first = true;
        for (const auto& f : figures) {
            if (f.size() < 2) continue;
            if (first) anchor = WholePoint(f[0]);
            first = false;
            for (QPointF p : f) joined.push_back(WholePoint(p));
            joined.push_back(WholePoint(f[0]));
            joined.push_back(anchor);
        }
        if (!joined.empty()) {
            Apply(false, true);
            surface_.Polygon(joined);
        }
    }
    if (stroke) {
        for (const auto& f : figures) DrawOutput(f, false, false);
    }
}

namespace {
// Bytes of a DIB's header, colour masks and colour table; 0 when the header is not one.
uint64_t DibInfoSize(const Bytes& info) {
    // Example: a 40-byte header at 8 bits with no colour count gives 40 + 4 × 256 = 1064.
    const uint32_t headerSize = info.U32(0);
    if (headerSize < 12 || !info.Has(0, headerSize)) return 0;
    // The core header has 3-byte colour entries.
    if (headerSize == 12) {
        const uint32_t bitCount = info.U16(10);
        return headerSize + (bitCount <= 8 ? 3 * (uint64_t{1} << bitCount) : 0);
    }
    if (headerSize < 40) return 0;
    const uint32_t bitCount = info.U16(14);
    const uint32_t compression = info.U32(16);
    const uint64_t colorsUsed = info.U32(32);
    // Colour masks follow only a 40-byte header with compression 3.
    const uint64_t masks = (headerSize == 40 && compression == 3) ? 12 : 0;
    uint64_t colours = colorsUsed != 0 ? colorsUsed : (bitCount <= 8 ? (uint64_t{1} << bitCount) : 0);
    if (bitCount <= 8) colours = std::min<uint64_t>(colours, uint64_t{1} << bitCount);
    return headerSize + masks + 4 * colours;
}
}  // namespace

QImage DecodePackedDib(const Bytes& dib) {
    const uint64_t infoSize = DibInfoSize(dib);
    // The bits are everything after the header and table.
    if (infoSize == 0 || !dib.Has(0, infoSize)) return {};
    return DecodeDib(dib.Sub(0, infoSize), dib.Sub(infoSize, dib.Size() - infoSize));
}

PenStyle PenStyleOf(uint32_t style) {
    // Only the low four bits choose the style.
    switch (style & 0xF) {
        case 1:
            return PenStyle::Dash;
        case 2:
            return PenStyle::Dot;
        case 3:
            return PenStyle::DashDot;
        case 4:
            return PenStyle::DashDotDot;
        case 5:
            return PenStyle::Null;
        default:
            return PenStyle::Solid;
    }
}

// These codes pass through as their own enum values; every other code draws as CopyPen.
RasterOp RopOf(uint32_t rop) {
    switch (rop) {
        case 1:
        case 4:
        case 6:
        case 7:
        case 9:
        case 10:
        case 11:
        case 13:
        case 15:
        case 16:
            return static_cast<RasterOp>(rop);
        default:
            return RasterOp::CopyPen;
    }
}

QImage DecodeDib(const Bytes& info, const Bytes& bits) {
    const uint32_t headerSize = info.U32(0);
    if (headerSize < 12 || !info.Has(0, headerSize)) return {};
    int64_t width, height;
    uint32_t bitCount, compression = 0, colorsUsed = 0;
    uint64_t colourBytes = 4;
    if (headerSize == 12) {  // the core header
        width = info.U16(4);
        height = info.I16(6);
        bitCount = info.U16(10);
        colourBytes = 3;
    } else {
        if (headerSize < 40) return {};
        width = info.I32(4);
        height = info.I32(8);
        bitCount = info.U16(14);
        compression = info.U32(16);
        colorsUsed = info.U32(32);
    }
    const int64_t rows = height < 0 ? -height : height;
    // Example: 4096 × 4096 passes, and 4097 × 4096 does not.
    if (width <= 0 || rows <= 0 || width > 32767 || rows > 32767 || width * rows > kLargestDibPixels)
        return {};
    if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 16 && bitCount != 24 && bitCount != 32)
        return {};
    uint64_t masks = (headerSize == 40 && compression == 3) ? 12 : 0;
    uint64_t colours = colorsUsed != 0 ? colorsUsed : (bitCount <= 8 ? (1u << bitCount) : 0);
    if (bitCount <= 8) colours = std::min<uint64_t>(colours, 1u << bitCount);
    // A table that runs past the header's bytes is cut to what is there.
    const uint64_t room = info.Size() - headerSize;
    if (masks > room) return {};
    // Example: 8 bits, a 40-byte header and 400 bytes of info give 360 / 4 = 90 colours.
    colours = std::min<uint64_t>(colours, (room - masks) / colourBytes);
    if (bitCount <= 8 && colours == 0) return {};

    if (compression == 4 || compression == 5) {  // an embedded JPEG or PNG
        QByteArray data(reinterpret_cast<const char*>(bits.Data()), static_cast<qsizetype>(bits.Size()));
        QBuffer buffer(&data);
        QImageReader reader(&buffer);
        reader.setAllocationLimit(kDecodeLimitMb);
        return reader.read();
    }
    if (compression == 0 || compression == 3) {
        // Rows are padded to 4 bytes. Example: width 10 at 24 bits is 30 bytes, stored as 32.
        const uint64_t stride = ((static_cast<uint64_t>(width) * bitCount + 31) / 32) * 4;
        if (stride * static_cast<uint64_t>(rows) > bits.Size()) return {};
    } else if (compression == 1 || compression == 2) {
        // Run-length bits can only be bounded by their length.
        if (width * rows > kMostPixelsPerCodedByte * static_cast<int64_t>(bits.Size())) return {};
    } else {
        return {};
    }
    // A BMP file around the header, its table and the bits, for the image reader.
    const uint64_t headerPart = headerSize + masks + colours * colourBytes;
    QByteArray file;
    file.reserve(static_cast<qsizetype>(14 + headerPart + bits.Size()));
    const auto put32 = [&file](uint32_t v) {
        for (int i = 0; i < 4; ++i) file.append(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    // The 14-byte BMP file header: magic, total size, a reserved dword and the offset of the bits.
    file.append("BM", 2);
    put32(static_cast<uint32_t>(14 + headerPart + bits.Size()));
    put32(0);
    put32(static_cast<uint32_t>(14 + headerPart));
    file.append(reinterpret_cast<const char*>(info.Data()), static_cast<qsizetype>(headerPart));
    if (headerSize >= 40) {
        // The header says how many colours the table holds, as cut above.
        const uint32_t used = static_cast<uint32_t>(colours);
        // Offset 32 of the copied header is its colour count, rewritten to the cut table.
        std::memcpy(file.data() + 14 + 32, &used, 4);
    }
    file.append(reinterpret_cast<const char*>(bits.Data()), static_cast<qsizetype>(bits.Size()));
    QBuffer buffer(&file);
    QImageReader reader(&buffer, "BMP");
    reader.setAllocationLimit(kDecodeLimitMb);
    return reader.read();
}

}  // namespace lq::metafile
