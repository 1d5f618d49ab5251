// The walker of enhanced metafile records: each record's fixed part and every count and offset
// it gives are checked against the record's own bytes, and each record against the file, before
// anything is read.

#include <uemf.h>

#include <QString>
#include <algorithm>
#include <cmath>

#include "base/text/cp932.h"
#include "platform/metafile/metafile_canvas.h"

namespace lq::metafile {
namespace {

// IsEmfHeader compares this with the dword at offset 40 of the header record.
constexpr uint32_t kEmfSignature = 0x464D4520;  // " EMF"
constexpr uint32_t kEtoOpaque = 0x2;
constexpr uint32_t kEtoNoRect = 0x100;
// Every header field PlayEmfRecords reads lies below this; the last is the height at 84.
constexpr uint32_t kHeaderFixed = 88;  // up to the reference device's millimetres

// Two signed 32-bit values, x then y; Point16 reads two signed 16-bit values in the same order.
QPointF PointL(const Bytes& r, uint64_t o) {
    return QPointF(r.I32(o), r.I32(o + 4));
}
QPointF Point16(const Bytes& r, uint64_t o) {
    return QPointF(r.I16(o), r.I16(o + 2));
}

// `count` points of `size` bytes from offset `at`; false when the record does not hold them.
bool Points(const Bytes& r, uint64_t at, uint64_t count, bool small, std::vector<QPointF>& out) {
    const uint64_t size = small ? 4 : 8;
    // The second test keeps the reservation below bounded by the record's size. Example: a 16-bit
    // polyline of 3 points needs 12 bytes from 28, with points read at 28, 32 and 36.
    if (!r.Has(at, count * size) || count > r.Size()) return false;
    out.clear();
    out.reserve(static_cast<size_t>(count));
    for (uint64_t i = 0; i < count; ++i)
        out.push_back(small ? Point16(r, at + i * 4) : PointL(r, at + i * 8));
    return true;
}

// A bitmap a record carries at offsets from its start.
QImage RecordDib(const Bytes& r, uint64_t offInfo, uint64_t cbInfo, uint64_t offBits, uint64_t cbBits) {
    // The header and the bits must both lie inside the record. Otherwise the result is a null
    // image, which the callers treat as no bitmap.
    if (!r.Has(offInfo, cbInfo) || !r.Has(offBits, cbBits)) return {};
    return DecodeDib(r.Sub(offInfo, cbInfo), r.Sub(offBits, cbBits));
}

// The source rectangle a record gives, held to sizes any bitmap may have; counted from the
// bottom row for a bottom-up bitmap of the stretch and set records.
QRect SourceRect(QPointF origin, QPointF size, const QImage& image, bool fromBottom) {
    // Clamping to ±2^20 keeps the sums below within int.
    const auto held = [](double v) { return static_cast<int>(std::clamp(v, -1048576.0, 1048576.0)); };
    const int x = held(origin.x()), y = held(origin.y()), w = held(size.x()), h = held(size.y());
    // Example, bottom-up: image height 100, y 10, h 20 gives a top row of 70.
    return QRect(x, fromBottom ? image.height() - y - h : y, w, h);
}

// Reads at most `units` UTF-16 units and stops at the first zero. A name that fills all of them
// has no terminator and is taken whole.
QString FaceName(const Bytes& r, uint64_t at, int units) {
    QString face;
    for (int i = 0; i < units; ++i) {
        const uint16_t c = r.U16(at + 2 * static_cast<uint64_t>(i));
        if (c == 0) break;
        face.append(QChar(c));
    }
    return face;
}

// `r` is one record's bytes, with offsets counted from its type field. Each case reads fields only
// after checking that the size covers them, and otherwise drops the record. The setting records
// write the canvas's current state `st` directly, and later points are mapped with it.
void PlayRecord(Canvas& dc, const Bytes& r, uint32_t type) {
    DcState& st = dc.State();
    const uint64_t size = r.Size();
    std::vector<QPointF> pts;
    switch (type) {
        case U_EMR_POLYBEZIER:
        case U_EMR_POLYGON:
        case U_EMR_POLYLINE:
        case U_EMR_POLYBEZIERTO:
        case U_EMR_POLYLINETO:
        case U_EMR_POLYBEZIER16:
        case U_EMR_POLYGON16:
        case U_EMR_POLYLINE16:
        case U_EMR_POLYBEZIERTO16:
        case U_EMR_POLYLINETO16: {
            // The 16-bit polygon records come after all the 32-bit ones, so one comparison tells
            // them apart.
            const bool small = type >= U_EMR_POLYBEZIER16;
            // The point count sits at 24, after the bounds rectangle, and the points start at 28.
            if (!Points(r, 28, r.U32(24), small, pts)) return;
            // Both runs of record types are in the same order, so subtracting the gap maps each
            // 16-bit type onto its 32-bit twin.
            switch (small ? type - (U_EMR_POLYBEZIER16 - U_EMR_POLYBEZIER) : type) {
                case U_EMR_POLYBEZIER:
                    dc.Bezier(pts);
                    break;
                case U_EMR_POLYGON:
                    dc.PolyPolygon({pts});
                    break;
                case U_EMR_POLYLINE:
                    dc.Polyline(pts);
                    break;
                case U_EMR_POLYBEZIERTO:
                    dc.BezierTo(pts);
                    break;
                // Only POLYLINETO and POLYLINETO16 reach this branch.
                default:
                    dc.PolylineTo(pts);
                    break;
            }
            return;
        }
        case U_EMR_POLYPOLYLINE:
        case U_EMR_POLYPOLYGON:
        case U_EMR_POLYPOLYLINE16:
        case U_EMR_POLYPOLYGON16: {
            const bool small = type == U_EMR_POLYPOLYLINE16 || type == U_EMR_POLYPOLYGON16;
            const uint64_t polys = r.U32(24);
            const uint64_t count = r.U32(28);
            // The table of per-polygon counts starts at 32, and the points follow it.
            if (!r.Has(32, polys * 4) || polys > size) return;
            if (!Points(r, 32 + polys * 4, count, small, pts)) return;
            std::vector<std::vector<QPointF>> rings;
            uint64_t used = 0;
            for (uint64_t i = 0; i < polys; ++i) {
                const uint64_t n = r.U32(32 + i * 4);
                // Because used never exceeds count, this subtraction cannot wrap. Example: count
                // 5, used 3, n 3 gives 3 > 2, and the whole record is dropped, earlier rings
                // included.
                if (n > count - used) return;  // more points than the record holds
                rings.emplace_back(pts.begin() + static_cast<ptrdiff_t>(used),
                                   pts.begin() + static_cast<ptrdiff_t>(used + n));
                used += n;
            }
            if (type == U_EMR_POLYPOLYGON || type == U_EMR_POLYPOLYGON16) {
                dc.PolyPolygon(rings);
            } else {
                for (const auto& ring : rings) dc.Polyline(ring);
            }
            return;
        }
        case U_EMR_SETWINDOWEXTEX:
            // This only replaces the state; ToOutput reads it for every later point.
            if (size >= 16) st.WindowExt = PointL(r, 8);
            return;
        case U_EMR_SETWINDOWORGEX:
            if (size >= 16) st.WindowOrg = PointL(r, 8);
            return;
        case U_EMR_SETVIEWPORTEXTEX:
            if (size >= 16) st.ViewportExt = PointL(r, 8);
            return;
        case U_EMR_SETVIEWPORTORGEX:
            if (size >= 16) st.ViewportOrg = PointL(r, 8);
            return;
        case U_EMR_SCALEVIEWPORTEXTEX:
        case U_EMR_SCALEWINDOWEXTEX: {
            // A zero denominator drops the record.
            if (size < 24 || r.I32(12) == 0 || r.I32(20) == 0) return;
            QPointF& ext = type == U_EMR_SCALEWINDOWEXTEX ? st.WindowExt : st.ViewportExt;
            // Example: extent (1000, 500), x scaled by 1/2 and y by 3/1, gives (500, 1500).
            ext = QPointF(ext.x() * r.I32(8) / r.I32(12), ext.y() * r.I32(16) / r.I32(20));
            return;
        }
        case U_EMR_SETPIXELV:
            // Masking to 24 bits drops the colour's high byte, here and in every colour below.
            if (size >= 20) dc.Pixel(PointL(r, 8), static_cast<int32_t>(r.U32(16) & 0xFFFFFF));
            return;
        case U_EMR_SETMAPMODE:
            if (size >= 12) st.Map = r.I32(8);
            return;
        case U_EMR_SETBKMODE:
            // Only 1 selects transparent; any other value is opaque. Likewise, only 2 selects
            // winding below.
            if (size >= 12) st.BkMode = r.U32(8) == 1 ? BackgroundMode::Transparent : BackgroundMode::Opaque;
            return;
        case U_EMR_SETPOLYFILLMODE:
            if (size >= 12) st.FillMode = r.U32(8) == 2 ? PolyFillMode::Winding : PolyFillMode::Alternate;
            return;
        case U_EMR_SETROP2:
            if (size >= 12) st.Rop = RopOf(r.U32(8));
            return;
        case U_EMR_SETTEXTALIGN:
            if (size >= 12) st.TextAlign = r.U32(8);
            return;
        case U_EMR_SETTEXTCOLOR:
            if (size >= 12) st.TextColor = static_cast<int32_t>(r.U32(8) & 0xFFFFFF);
            return;
        case U_EMR_SETBKCOLOR:
            if (size >= 12) st.BkColor = static_cast<int32_t>(r.U32(8) & 0xFFFFFF);
            return;
        case U_EMR_MOVETOEX:
            if (size >= 16) dc.MoveTo(PointL(r, 8));
            return;
        case U_EMR_LINETO:
            if (size >= 16) dc.LineTo(PointL(r, 8));
            return;
        case U_EMR_INTERSECTCLIPRECT:
            if (size >= 24) dc.IntersectClip(PointL(r, 8), PointL(r, 16));
            return;
        case U_EMR_EXTSELECTCLIPRGN: {
            // The region's bounding box, in the reference device's pixels, for a copy or an
            // intersection; no region with a copy resets the clip.
            if (size < 16) return;
            const uint64_t cbRgn = r.U32(8);
            const uint32_t mode = r.U32(12);
            if (cbRgn == 0) {
                if (mode == 5) dc.ResetClip();
                return;
            }
            // The region data starts at 16, and its bounding rectangle lies 16 bytes into it, so
            // it needs at least 32 bytes. Only the copy and intersect modes are played.
            if ((mode != 1 && mode != 5) || cbRgn < 32 || !r.Has(16, cbRgn)) return;
            dc.DeviceClip(QRectF(PointL(r, 32), PointL(r, 40)), mode == 1);
            return;
        }
        case U_EMR_SAVEDC:
            dc.Save();
            return;
        case U_EMR_RESTOREDC:
            if (size >= 12) dc.Restore(r.I32(8));
            return;
        case U_EMR_SETWORLDTRANSFORM:
        case U_EMR_MODIFYWORLDTRANSFORM: {
            if (size < 32) return;
            const Xform x{r.F32(8), r.F32(12), r.F32(16), r.F32(20), r.F32(24), r.F32(28)};
            // MODIFYWORLDTRANSFORM without a mode field gets 0, which matches no branch, so the
            // transform is left as it was.
            const uint32_t mode = type == U_EMR_SETWORLDTRANSFORM ? 4 : (size >= 36 ? r.U32(32) : 0);
            if (mode == 1)
                st.World = Xform{};
            else if (mode == 2)
                st.World = x.Then(st.World);
            else if (mode == 3)
                st.World = st.World.Then(x);
            else if (mode == 4)
                st.World = x;
            return;
        }
        case U_EMR_SELECTOBJECT:
            if (size >= 12) dc.SelectObject(r.U32(8));
            return;
        case U_EMR_DELETEOBJECT:
            if (size >= 12) dc.DeleteObject(r.U32(8));
            return;
        case U_EMR_CREATEPEN: {
            if (size < 28) return;
            GdiObject o;
            o.What = GdiObject::Type::Pen;
            // Style at 12 and width at 16; the second width value at 20 is skipped, and the colour
            // is at 24.
            o.Pen = PenObject{PenStyleOf(r.U32(12)), static_cast<double>(r.I32(16)),
                              static_cast<int32_t>(r.U32(24) & 0xFFFFFF)};
            dc.PutObject(r.U32(8), o);
            return;
        }
        case U_EMR_EXTCREATEPEN: {
            if (size < 44) return;
            const uint32_t style = r.U32(28);
            GdiObject o;
            o.What = GdiObject::Type::Pen;
            // A cosmetic pen gets width 0, which Apply draws one pixel wide. A pen whose brush
            // style at 36 is 1 draws nothing.
            const bool geometric = (style & 0xF0000) == 0x10000;
            o.Pen = PenObject{r.U32(36) == 1 ? PenStyle::Null : PenStyleOf(style),
                              geometric ? static_cast<double>(r.U32(32)) : 0.0,
                              static_cast<int32_t>(r.U32(40) & 0xFFFFFF)};
            dc.PutObject(r.U32(8), o);
            return;
        }
        case U_EMR_CREATEBRUSHINDIRECT: {
            if (size < 24) return;
            GdiObject o;
            o.What = GdiObject::Type::Brush;
            // Style 1 gives no brush; every other style, hatched ones included, is drawn solid.
            o.Brush = BrushObject{r.U32(12) == 1 ? BrushStyle::Null : BrushStyle::Solid,
                                  static_cast<int32_t>(r.U32(16) & 0xFFFFFF)};
            dc.PutObject(r.U32(8), o);
            return;
        }
        case U_EMR_CREATEMONOBRUSH:
        case U_EMR_CREATEDIBPATTERNBRUSHPT: {
            // A pattern is drawn as its mean colour.
            if (size < 32) return;
            const QImage pattern = RecordDib(r, r.U32(16), r.U32(20), r.U32(24), r.U32(28));
            GdiObject o;
            o.What = GdiObject::Type::Brush;
            o.Brush.Style = pattern.isNull() ? BrushStyle::Null : BrushStyle::Solid;
            if (!pattern.isNull()) {
                const QRgb mean =
                    pattern.scaled(1, 1, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).pixel(0, 0);
                // The mean is packed with red in the low byte, the same layout as the colours the
                // records give.
                o.Brush.Color = qRed(mean) | (qGreen(mean) << 8) | (qBlue(mean) << 16);
            }
            dc.PutObject(r.U32(8), o);
            return;
        }
        case U_EMR_EXTCREATEFONTINDIRECTW: {
            // The font's handle is at 8 and its 92-byte logical font follows at 12. The face name
            // is 32 UTF-16 units at 40.
            if (size < 12 + 92) return;
            GdiObject o;
            o.What = GdiObject::Type::Font;
            LogicalFont& f = o.Font.Font;
            f.Height = r.I32(12);
            f.Escapement = r.I32(20);
            f.Orientation = r.I32(24);
            f.Weight = r.I32(28);
            f.Italic = r.U8(32) != 0;
            f.Underline = r.U8(33) != 0;
            f.StrikeOut = r.U8(34) != 0;
            f.Charset = r.U8(35);
            f.FaceName = FaceName(r, 40, 32);
            dc.PutObject(r.U32(8), o);
            return;
        }
        case U_EMR_ANGLEARC: {
            if (size < 28) return;
            const QPointF c = PointL(r, 8);
            const double radius = r.U32(16);
            const double a0 = r.F32(20);
            const double sweep = r.F32(24);
            // Written with negation so that NaN angles fail too.
            if (!(std::abs(sweep) <= 3600) || !(std::abs(a0) <= 1e6)) return;
            // One step per 5 degrees, and never fewer than 2. Example: a sweep of 90 gives 18
            // steps and 19 points.
            const int steps = std::max(2, static_cast<int>(std::abs(sweep) / 5));
            for (int i = 0; i <= steps; ++i) {
                const double t = (a0 + sweep * i / steps) * 3.14159265358979323846 / 180;
                // Subtracting the sine makes positive angles turn counter-clockwise on a surface
                // whose y grows downward.
                pts.push_back(QPointF(c.x() + radius * std::cos(t), c.y() - radius * std::sin(t)));
            }
            // PolylineTo starts from the current position, so a line joins it to the arc's first
            // point.
            dc.PolylineTo(pts);
            return;
        }
        case U_EMR_ELLIPSE:
            if (size >= 24) dc.Ellipse(PointL(r, 8), PointL(r, 16));
            return;
        case U_EMR_RECTANGLE:
        case U_EMR_ROUNDRECT:
            // A rounded rectangle is drawn with square corners; its corner size is not read.
            if (size >= 24) dc.Rectangle(PointL(r, 8), PointL(r, 16));
            return;
        case U_EMR_ARC:
        case U_EMR_CHORD:
        case U_EMR_PIE:
        case U_EMR_ARCTO:
            // Kind 1 closes the arc as a chord and kind 2 as a pie. ARCTO continues from the
            // current position.
            if (size >= 40)
                dc.Arc(PointL(r, 8), PointL(r, 16), PointL(r, 24), PointL(r, 32),
                       type == U_EMR_CHORD ? 1
                       : type == U_EMR_PIE ? 2
                                           : 0,
                       type == U_EMR_ARCTO);
            return;
        case U_EMR_SETARCDIRECTION:
            if (size >= 12) st.ArcClockwise = r.U32(8) == 2;
            return;
        case U_EMR_BEGINPATH:
            dc.BeginPath();
            return;
        case U_EMR_ENDPATH:
            dc.EndPath();
            return;
        case U_EMR_CLOSEFIGURE:
            dc.CloseFigure();
            return;
        case U_EMR_FILLPATH:
            dc.FillPath(true, false);
            return;
        case U_EMR_STROKEANDFILLPATH:
            dc.FillPath(true, true);
            return;
        case U_EMR_STROKEPATH:
            dc.FillPath(false, true);
            return;
        case U_EMR_ABORTPATH:
        // Selecting the path as a clip only ends and drops the path; the clip stays as it was.
        case U_EMR_SELECTCLIPPATH:
            dc.AbortPath();
            return;
        case U_EMR_BITBLT:
        case U_EMR_STRETCHBLT: {
            if (size < 100) return;
            const QPointF dest = PointL(r, 24);
            const QPointF cDest = PointL(r, 32);
            const uint32_t rop = r.U32(40);
            // A zero-sized source bitmap means the record only fills the destination by its raster
            // operation.
            if (r.U32(88) == 0) {
                dc.PatternBlock(dest, cDest, rop);
                return;
            }
            const QImage image = RecordDib(r, r.U32(84), r.U32(88), r.U32(92), r.U32(96));
            const QPointF src = PointL(r, 44);
            // BITBLT copies at the destination's size, and so does a STRETCHBLT too short to carry
            // the source size at 100.
            const QPointF cSrc = type == U_EMR_STRETCHBLT ? (size >= 108 ? PointL(r, 100) : cDest) : cDest;
            dc.Image(dest, cDest, image, SourceRect(src, cSrc, image, false));
            return;
        }
        case U_EMR_STRETCHDIBITS:
        case U_EMR_SETDIBITSTODEVICE: {
            if (size < 76) return;
            const QPointF dest = PointL(r, 24);
            const QPointF src = PointL(r, 32);
            const QPointF cSrc = PointL(r, 40);
            // The destination size of STRETCHDIBITS is at 72; SETDIBITSTODEVICE draws at the
            // source size.
            const QPointF cDest = type == U_EMR_STRETCHDIBITS ? (size >= 80 ? PointL(r, 72) : cSrc) : cSrc;
            const QImage image = RecordDib(r, r.U32(48), r.U32(52), r.U32(56), r.U32(60));
            if (image.isNull()) return;
            // A non-null image means the bitmap header lay inside the record. The signed value 8
            // bytes into it, when above zero, counts the source rows from the bottom.
            dc.Image(dest, cDest, image, SourceRect(src, cSrc, image, r.I32(r.U32(48) + 8) > 0));
            return;
        }
        case U_EMR_EXTTEXTOUTA:
        case U_EMR_EXTTEXTOUTW: {
            if (size < 76) return;
            // Reference point at 36, character count at 44, string offset at 48, options at 52,
            // and the rectangle at 56 to 71.
            const QPointF at = PointL(r, 36);
            const uint64_t chars = r.U32(44);
            const uint64_t offString = r.U32(48);
            const uint32_t options = r.U32(52);
            const bool wide = type == U_EMR_EXTTEXTOUTW;
            // The string must lie inside the record, at two bytes a character for the wide record.
            if (!r.Has(offString, chars * (wide ? 2 : 1))) return;
            QString text;
            if (wide) {
                for (uint64_t i = 0; i < chars; ++i) text.append(QChar(r.U16(offString + 2 * i)));
            } else if (st.Font.Font.Charset == 128 || st.Font.Font.Charset == 1) {
                text = cp932::Decode(reinterpret_cast<const char*>(r.Data() + offString),
                                     static_cast<qsizetype>(chars));
            } else {
                text = QString::fromLatin1(reinterpret_cast<const char*>(r.Data() + offString),
                                           static_cast<qsizetype>(chars));
            }
            std::optional<QRectF> opaque;
            // Text fills this rectangle with the background colour even when the string is empty.
            if ((options & kEtoOpaque) && !(options & kEtoNoRect)) {
                const QPointF a = PointL(r, 56);
                const QPointF b = PointL(r, 64);
                opaque = QRectF(a, b);
            }
            dc.Text(at, text, opaque);
            return;
        }
        default:
            return;  // comments (EMF+ among them) and records the player does not draw
    }
}

}  // namespace

bool IsEmfHeader(const Bytes& file) {
    // The header's declared size must be at least the fixed part, a multiple of 4 and inside the
    // file. The records start at that size.
    return file.Has(0, kHeaderFixed) && file.U32(0) == U_EMR_HEADER && file.U32(40) == kEmfSignature &&
           file.U32(4) >= kHeaderFixed && file.U32(4) % 4 == 0 && file.Has(0, file.U32(4));
}

QSize EmfFrameSize(const Bytes& file) {
    if (!IsEmfHeader(file)) return {};
    // The frame is at 24 to 39. Subtracting in 64 bits keeps a span such as INT32_MAX less -1 from
    // overflowing, and the check below rejects it.
    const int64_t w = static_cast<int64_t>(file.I32(32)) - file.I32(24);
    const int64_t h = static_cast<int64_t>(file.I32(36)) - file.I32(28);
    if (w <= 0 || h <= 0 || w > INT32_MAX || h > INT32_MAX) return {};
    return QSize(static_cast<int>(w), static_cast<int>(h));
}

bool EmfRecordsWhole(const Bytes& file) {
    if (!IsEmfHeader(file)) return false;
    uint64_t offset = file.U32(4);
    const uint64_t end = file.Size();
    // Each step adds a size no larger than end - offset, so offset never passes end and this
    // subtraction cannot wrap.
    while (end - offset >= 8) {
        const uint64_t size = file.U32(offset + 4);
        if (size < 8 || size % 4 != 0 || size > end - offset) return false;
        // The records count as whole only when the walk reaches an EOF record. A file that runs
        // out before one gives false.
        if (file.U32(offset) == U_EMR_EOF) return true;
        offset += size;
    }
    return false;
}

void PlayEmfRecords(const Bytes& file, Surface& surface, const MetafileRect& rect) {
    if (!IsEmfHeader(file)) return;
    Canvas dc(surface, rect);
    // The bounds are in the reference device's pixels and the frame in hundredths of a millimetre.
    // SetEmfDevice fits one of them to the target rectangle.
    const QRectF bounds(QPointF(file.I32(8), file.I32(12)), QPointF(file.I32(16), file.I32(20)));
    const QRectF frame(QPointF(file.I32(24), file.I32(28)), QPointF(file.I32(32), file.I32(36)));
    const double devW = file.I32(72), devH = file.I32(76), mmW = file.I32(80), mmH = file.I32(84);
    // A missing or non-positive device size falls back to 96 pixels an inch, about 3.78 pixels a
    // millimetre.
    const QSizeF pxPerMm(devW > 0 && mmW > 0 ? devW / mmW : 96 / 25.4,
                         devH > 0 && mmH > 0 ? devH / mmH : 96 / 25.4);
    dc.SetEmfDevice(pxPerMm, frame, bounds);
    // The handle count at 56 sizes the object table once, before any record creates an object.
    dc.SetObjectTableSize(file.U16(56));

    uint64_t offset = file.U32(4);
    const uint64_t end = file.Size();
    while (end - offset >= 8) {
        const uint32_t type = file.U32(offset);
        const uint64_t size = file.U32(offset + 4);
        // A broken record stops the walk. What was drawn before it stays, and the Canvas
        // destructor still restores the surface.
        if (size < 8 || size % 4 != 0 || size > end - offset) break;
        if (type == U_EMR_EOF) break;
        // Sub hands over the record alone, so the offsets in PlayRecord count from the record's
        // start.
        PlayRecord(dc, file.Sub(offset, size), type);
        offset += size;
    }
}

}  // namespace lq::metafile
