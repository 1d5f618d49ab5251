#include "platform/metafile/metafile_surface.h"

#include <uemf.h>

#include <QFontMetricsF>
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/drawing/fonts.h"
#include "platform/drawing/painter_surface.h"

namespace lq {
namespace {

// Object table entries: 0 is unused, then the pen, the brush and the font.
constexpr uint32_t kPenHandle = 1;
constexpr uint32_t kBrushHandle = 2;
constexpr uint32_t kFontHandle = 3;
constexpr uint16_t kHandles = 4;

constexpr int32_t kHimetricPerInch = 2540;

U_COLORREF ColorRef(int32_t rgb) {
    return colorref3_set(uint8_t(rgb & 0xFF), uint8_t((rgb >> 8) & 0xFF), uint8_t((rgb >> 16) & 0xFF));
}

U_RECTL RectOf(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    U_RECTL r;
    r.left = left;
    r.top = top;
    r.right = right;
    r.bottom = bottom;
    return r;
}

U_POINTL PointOf(int32_t x, int32_t y) {
    U_POINTL p;
    p.x = x;
    p.y = y;
    return p;
}

// The bounds of some points, widened by half a pen on each side.
U_RECTL BoundsOf(std::span<const QPoint> points, int32_t penWidth) {
    if (points.empty()) return RectOf(0, 0, -1, -1);
    int64_t l = points[0].x(), r = l, t = points[0].y(), b = t;
    for (const QPoint& p : points) {
        l = std::min<int64_t>(l, p.x()), r = std::max<int64_t>(r, p.x());
        t = std::min<int64_t>(t, p.y()), b = std::max<int64_t>(b, p.y());
    }
    const int64_t half = std::max(penWidth, 1) / 2;
    auto c = [](int64_t v) { return int32_t(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); };
    return RectOf(c(l - half), c(t - half), c(r + half), c(b + half));
}

bool Fits16(std::span<const QPoint> points) {
    return std::all_of(points.begin(), points.end(), [](const QPoint& p) {
        return p.x() >= INT16_MIN && p.x() <= INT16_MAX && p.y() >= INT16_MIN && p.y() <= INT16_MAX;
    });
}

std::vector<U_POINTL> Points32(std::span<const QPoint> points) {
    std::vector<U_POINTL> out(points.size());
    for (size_t i = 0; i < points.size(); ++i) out[i] = PointOf(points[i].x(), points[i].y());
    return out;
}

std::vector<U_POINT16> Points16(std::span<const QPoint> points) {
    std::vector<U_POINT16> out(points.size());
    for (size_t i = 0; i < points.size(); ++i) {
        out[i].x = int16_t(points[i].x());
        out[i].y = int16_t(points[i].y());
    }
    return out;
}

std::vector<uint16_t> Utf16(const QString& text) {
    std::vector<uint16_t> out(size_t(text.size()) + 1, 0);
    for (qsizetype i = 0; i < text.size(); ++i) out[size_t(i)] = text[i].unicode();
    return out;
}

// The extent of a text in a font as the screen's font engine measures it: fonts larger than the
// engine measures soundly are measured smaller and the extent scaled.
QSizeF ScreenExtent(const QFont& font, const QString& text) {
    constexpr int kLargestMeasuredPixels = 4096;
    if (font.pixelSize() > kLargestMeasuredPixels) {
        QFont smaller = font;
        smaller.setPixelSize(kLargestMeasuredPixels);
        const QFontMetricsF fm(smaller);
        const double factor = double(font.pixelSize()) / kLargestMeasuredPixels;
        return {fm.horizontalAdvance(text) * factor, (fm.ascent() + fm.descent()) * factor};
    }
    const QFontMetricsF fm(font);
    return {fm.horizontalAdvance(text), fm.ascent() + fm.descent()};
}

}  // namespace

MetafileSurface::MetafileSurface(const QRect& frame, const QString& description)
    : frame_(frame), description_(description) {
    Append(U_EMRSETMAPMODE_set(U_MM_HIMETRIC));
    Append(U_EMRSETBKMODE_set(U_TRANSPARENT));
    DrawState start = State();
    start.Background = BackgroundMode::Transparent;
    SetState(start);
}

MetafileSurface::~MetafileSurface() = default;

DeviceCaps MetafileSurface::Caps() const {
    DeviceCaps caps =
        BitmapCaps(QSize(std::abs(frame_.width()), std::abs(frame_.height())), kHimetricPerInch);
    return caps;
}

void MetafileSurface::Append(char* record) {
    if (!record) {
        failed_ = true;
        return;
    }
    const auto* emr = reinterpret_cast<const U_EMR*>(record);
    body_.insert(body_.end(), record, record + emr->nSize);
    ++records_;
    std::free(record);
}

void MetafileSurface::Emit(const DrawState& s) {
    const bool first = !emitted_;
    const DrawState& was = first ? DrawState{} : *emitted_;
    if (first || !(was.CurrentPen == s.CurrentPen)) {
        if (!first) {
            Append(U_EMRSELECTOBJECT_set(U_BLACK_PEN));
            Append(U_EMRDELETEOBJECT_set(kPenHandle));
        }
        U_POINT width;
        width.x = std::max(s.CurrentPen.Width, 0);
        width.y = 0;
        Append(U_EMRCREATEPEN_set(
            kPenHandle, logpen_set(uint32_t(s.CurrentPen.Style), width, ColorRef(s.CurrentPen.Color))));
        Append(U_EMRSELECTOBJECT_set(kPenHandle));
    }
    if (first || !(was.CurrentBrush == s.CurrentBrush)) {
        if (!first) {
            Append(U_EMRSELECTOBJECT_set(U_WHITE_BRUSH));
            Append(U_EMRDELETEOBJECT_set(kBrushHandle));
        }
        const uint32_t style = s.CurrentBrush.Style == BrushStyle::Null ? U_BS_NULL : U_BS_SOLID;
        Append(U_EMRCREATEBRUSHINDIRECT_set(kBrushHandle,
                                            logbrush_set(style, ColorRef(s.CurrentBrush.Color), 0)));
        Append(U_EMRSELECTOBJECT_set(kBrushHandle));
    }
    if (first || was.Rop != s.Rop) Append(U_EMRSETROP2_set(uint32_t(s.Rop)));
    if (first || was.TextColor != s.TextColor) Append(U_EMRSETTEXTCOLOR_set(ColorRef(s.TextColor)));
    if (first || was.BackgroundColor != s.BackgroundColor)
        Append(U_EMRSETBKCOLOR_set(ColorRef(s.BackgroundColor)));
    if (first ? s.Background != BackgroundMode::Transparent : was.Background != s.Background)
        Append(U_EMRSETBKMODE_set(uint32_t(s.Background)));
    if (first || was.FillMode != s.FillMode) Append(U_EMRSETPOLYFILLMODE_set(uint32_t(s.FillMode)));
    if (first ? s.Clip.has_value() : was.Clip != s.Clip) {
        if (!first && was.Clip) {
            // Back to no clip: a region as large as any drawing, in place of the old one.
            U_RECTL all = RectOf(-(1 << 28), -(1 << 28), 1 << 28, 1 << 28);
            PU_RGNDATA region = rgndata_set(rgndataheader_set(1, all), &all);
            Append(region ? U_EMREXTSELECTCLIPRGN_set(U_RGN_COPY, region) : nullptr);
            std::free(region);
        }
        if (s.Clip) {
            const QRect& c = *s.Clip;
            Append(U_EMRINTERSECTCLIPRECT_set(
                RectOf(c.left(), c.top(), c.left() + c.width(), c.top() + c.height())));
        }
    }
    emitted_ = s;
}

void MetafileSurface::SelectFont(const LogicalFont& font) {
    if (emittedFont_ && *emittedFont_ == font) return;
    if (emittedFont_) {
        Append(U_EMRSELECTOBJECT_set(U_DEVICE_DEFAULT_FONT));
        Append(U_EMRDELETEOBJECT_set(kFontHandle));
    }
    // Symbol codes are written as the characters they show, in a face that has them.
    const bool symbol = IsSymbolFace(font.FaceName);
    const QString face = symbol ? DrawingFamilyOf(font.FaceName, font.Charset) : font.FaceName;
    std::vector<uint16_t> faceName = Utf16(face.left(31));
    const uint8_t charset = symbol ? 1 : uint8_t(font.Charset);
    // A file's escapement turns counter-clockwise as the picture is seen. A surface's turns from x
    // towards -y; here y grows upward, so that is the other way round as seen. (Less its whole
    // turns, so the negation cannot overflow.)
    const U_LOGFONT lf = logfont_set(font.Height, 0, -WithinOneTurn(font.Escapement),
                                     -WithinOneTurn(font.Orientation), font.Weight, font.Italic,
                                     font.Underline, font.StrikeOut, charset, 0, 0, 0, 0, faceName.data());
    Append(U_EMREXTCREATEFONTINDIRECTW_set(kFontHandle, reinterpret_cast<const char*>(&lf), nullptr));
    Append(U_EMRSELECTOBJECT_set(kFontHandle));
    emittedFont_ = font;
}

void MetafileSurface::DrawLine(QPoint from, QPoint to) {
    // Lines in one state are gathered: lines drawn end to end into one chain, the chains into
    // one record.
    const bool sameState = !lines_.empty() && State() == *emitted_;
    if (sameState && from == lines_.back()) {
        lines_.push_back(to);
        ++chains_.back();
        return;
    }
    if (!sameState) {
        FlushLines();
        Emit(State());
    }
    lines_.push_back(from);
    lines_.push_back(to);
    chains_.push_back(2);
}

void MetafileSurface::DrawPolylineTo(QPoint from, std::span<const QPoint> points) {
    if (points.empty()) return;
    DrawLine(from, points[0]);
    lines_.insert(lines_.end(), points.begin() + 1, points.end());
    chains_.back() += static_cast<uint32_t>(points.size() - 1);
}

void MetafileSurface::FlushLines() {
    if (lines_.empty()) return;
    const std::span<const QPoint> points(lines_);
    const U_RECTL bounds = BoundsOf(points, emitted_->CurrentPen.Width);
    if (chains_.size() > 1) {
        // Each chain is a polyline of its own; the current position is left alone, and every
        // figure that follows starts with a move of its own.
        const auto polys = static_cast<uint32_t>(chains_.size());
        const auto count = static_cast<uint32_t>(points.size());
        if (Fits16(points)) {
            const std::vector<U_POINT16> p = Points16(points);
            Append(U_EMRPOLYPOLYLINE16_set(bounds, polys, chains_.data(), count, p.data()));
        } else {
            const std::vector<U_POINTL> p = Points32(points);
            Append(U_EMRPOLYPOLYLINE_set(bounds, polys, chains_.data(), count, p.data()));
        }
    } else {
        Append(U_EMRMOVETOEX_set(PointOf(points[0].x(), points[0].y())));
        if (points.size() == 2) {
            Append(U_EMRLINETO_set(PointOf(points[1].x(), points[1].y())));
        } else {
            const std::span<const QPoint> rest = points.subspan(1);
            if (Fits16(rest)) {
                const std::vector<U_POINT16> p = Points16(rest);
                Append(U_EMRPOLYLINETO16_set(bounds, uint32_t(p.size()), p.data()));
            } else {
                const std::vector<U_POINTL> p = Points32(rest);
                Append(U_EMRPOLYLINETO_set(bounds, uint32_t(p.size()), p.data()));
            }
        }
    }
    lines_.clear();
    chains_.clear();
}

void MetafileSurface::DrawPoints(std::span<const QPoint> points, bool closed) {
    FlushLines();
    if (points.size() < 2) return;
    Emit(State());
    const U_RECTL bounds = BoundsOf(points, State().CurrentPen.Width);
    if (Fits16(points)) {
        const std::vector<U_POINT16> p = Points16(points);
        Append((closed ? U_EMRPOLYGON16_set : U_EMRPOLYLINE16_set)(bounds, uint32_t(p.size()), p.data()));
    } else {
        const std::vector<U_POINTL> p = Points32(points);
        Append((closed ? U_EMRPOLYGON_set : U_EMRPOLYLINE_set)(bounds, uint32_t(p.size()), p.data()));
    }
}

void MetafileSurface::DrawPolyline(std::span<const QPoint> points) {
    DrawPoints(points, false);
}

void MetafileSurface::DrawPolygon(std::span<const QPoint> points) {
    DrawPoints(points, true);
}

void MetafileSurface::DrawRectangle(const QRect& box) {
    FlushLines();
    Emit(State());
    Append(U_EMRRECTANGLE_set(
        RectOf(box.left(), box.top(), box.left() + box.width(), box.top() + box.height())));
}

void MetafileSurface::DrawEllipse(const QRect& box) {
    FlushLines();
    Emit(State());
    Append(
        U_EMRELLIPSE_set(RectOf(box.left(), box.top(), box.left() + box.width(), box.top() + box.height())));
}

void MetafileSurface::DrawPixel(QPoint at, int32_t rgb) {
    FlushLines();
    Emit(State());
    Append(U_EMRSETPIXELV_set(PointOf(at.x(), at.y()), ColorRef(rgb)));
}

void MetafileSurface::DrawFill(const QRect& rect, int32_t rgb) {
    FlushLines();
    // A fill is a rectangle without an outline in a brush of its colour; a rectangle drawn with
    // the null pen leaves out one more unit right and below, which the box gives back.
    DrawState fill = State();
    fill.CurrentPen = Pen{PenStyle::Null, 1, 0};
    fill.CurrentBrush = Brush{BrushStyle::Solid, rgb};
    fill.Rop = RasterOp::CopyPen;
    Emit(fill);
    Append(U_EMRRECTANGLE_set(
        RectOf(rect.left(), rect.top(), rect.left() + rect.width() + 1, rect.top() + rect.height() + 1)));
}

void MetafileSurface::DrawText(QPoint at, const QByteArray& bytes, const LogicalFont& font) {
    FlushLines();
    const QString text = TextOfBytes(bytes, font.Charset, font.FaceName);
    if (text.isEmpty()) return;
    Emit(State());
    SelectFont(font);
    // Each character's advance as the screen's engine places it, so readers lay the text out as
    // it was measured.
    const QFont qf = QtFontOf(font);
    std::vector<uint32_t> dx(size_t(text.size()), 0);
    double placed = 0;
    int32_t written = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        placed += ScreenExtent(qf, text.mid(i, 1)).width();
        const auto next = int32_t(std::lround(placed));
        dx[size_t(i)] = uint32_t(std::max(next - written, 0));
        written = next;
    }
    std::vector<uint16_t> chars = Utf16(text);
    char* emrText = emrtext_set(PointOf(at.x(), at.y()), uint32_t(text.size()), 2, chars.data(), U_ETO_NONE,
                                RectOf(0, 0, -1, -1), dx.data());
    if (!emrText) {
        failed_ = true;
        return;
    }
    const QSize extent = MeasureText(bytes, font);
    const U_RECTL bounds = RectOf(at.x(), at.y(), at.x() + extent.width(), at.y() + extent.height());
    Append(U_EMREXTTEXTOUTW_set(bounds, U_GM_COMPATIBLE, 0, 0, reinterpret_cast<PU_EMRTEXT>(emrText)));
    std::free(emrText);
}

QSize MetafileSurface::MeasureText(const QByteArray& bytes, const LogicalFont& font) {
    const QSizeF e = ScreenExtent(QtFontOf(font), TextOfBytes(bytes, font.Charset, font.FaceName));
    return QSize(int(std::lround(e.width())), int(std::lround(e.height())));
}

void MetafileSurface::DrawImage(const QRect& dest, const QImage& image, const QRect& source) {
    FlushLines();
    const QRect src = source.intersected(image.rect());
    if (src.isEmpty()) return;
    Emit(State());
    // A 24-bit bottom-up DIB of the source part, rows padded to four bytes.
    const QImage part = image.copy(src).convertToFormat(QImage::Format_RGB888);
    const int w = part.width(), h = part.height();
    const uint32_t stride = uint32_t((w * 3 + 3) & ~3);
    std::vector<char> px(size_t(stride) * size_t(h), 0);
    for (int y = 0; y < h; ++y) {
        const uchar* line = part.constScanLine(h - 1 - y);
        char* out = px.data() + size_t(y) * stride;
        for (int x = 0; x < w; ++x) {
            out[3 * x] = char(line[3 * x + 2]);
            out[3 * x + 1] = char(line[3 * x + 1]);
            out[3 * x + 2] = char(line[3 * x]);
        }
    }
    const U_BITMAPINFOHEADER header =
        bitmapinfoheader_set(w, h, 1, 24, U_BI_RGB, uint32_t(px.size()), 0, 0, 0, 0);
    PU_BITMAPINFO info = bitmapinfo_set(header, nullptr);
    if (!info) {
        failed_ = true;
        return;
    }
    const U_RECTL bounds = RectOf(
        std::min(dest.left(), dest.left() + dest.width()), std::min(dest.top(), dest.top() + dest.height()),
        std::max(dest.left(), dest.left() + dest.width()), std::max(dest.top(), dest.top() + dest.height()));
    Append(U_EMRSTRETCHDIBITS_set(bounds, PointOf(dest.left(), dest.top()),
                                  PointOf(dest.width(), dest.height()), PointOf(0, 0), PointOf(w, h),
                                  U_DIB_RGB_COLORS, U_SRCCOPY, info, uint32_t(px.size()), px.data()));
    std::free(info);
}

QByteArray MetafileSurface::FileBytes() {
    FlushLines();
    if (failed_) return {};
    // The reference device is a 96 per inch screen the size of the frame, so the bounds in its
    // pixels follow from the frame.
    constexpr double kPixelsPerHimetric = 96.0 / kHimetricPerInch;
    const auto px = [&](int v) { return int32_t(std::lround(v * kPixelsPerHimetric)); };
    const U_RECTL frame =
        RectOf(frame_.left(), frame_.top(), frame_.left() + frame_.width(), frame_.top() + frame_.height());
    const U_RECTL bounds = RectOf(px(frame.left), px(frame.top), px(frame.right), px(frame.bottom));
    U_SIZEL device, mm;
    device.cx = 1920;
    device.cy = 1080;
    mm.cx = int32_t(std::lround(1920 * 25.4 / 96));
    mm.cy = int32_t(std::lround(1080 * 25.4 / 96));
    std::vector<uint16_t> desc = Utf16(description_);
    char* header =
        U_EMRHEADER_set(bounds, frame, nullptr, uint32_t(description_.size()), desc.data(), device, mm, 0);
    if (!header) return {};
    auto* h = reinterpret_cast<U_EMRHEADER*>(header);
    // The end record: no palette entries.
    const uint32_t eof[5] = {U_EMR_EOF, 20, 0, 16, 20};
    h->nBytes = uint32_t(h->emr.nSize + body_.size() + sizeof(eof));
    h->nRecords = records_ + 2;
    h->nHandles = kHandles;
    h->nPalEntries = 0;
    QByteArray out;
    out.reserve(qsizetype(h->nBytes));
    out.append(header, qsizetype(h->emr.nSize));
    out.append(body_.data(), qsizetype(body_.size()));
    out.append(reinterpret_cast<const char*>(eof), sizeof(eof));
    std::free(header);
    return out;
}

}  // namespace lq
