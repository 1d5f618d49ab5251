// The walker of old-style metafile records. Parameters are 16-bit words, most of them in reverse
// order; each record's size is checked against the file and each parameter against the record.

#include <uwmf.h>

#include <QString>
#include <algorithm>

#include "base/text/cp932.h"
#include "platform/metafile/metafile_canvas.h"

namespace lq::metafile {
namespace {

// A header is at least nine words. IsWmfHeader requires these bytes before it reads the type, the
// header size, the file size at +6 and the object count at +10.
constexpr uint64_t kHeaderBytes = 18;
// Either bit means an 8-byte rectangle follows the four leading ExtTextOut parameters.
constexpr uint16_t kEtoOpaque = 0x2;
constexpr uint16_t kEtoClipped = 0x4;

// A record: its words, the function's low byte (the record type) and the parameters from byte 6.
struct Record {
    Bytes r;
    uint16_t function = 0;
    // Counts only the bytes after the 6-byte head (the size dword and the function word). Every
    // case of PlayRecord calls this before it uses any parameter.
    bool Has(uint64_t paramBytes) const { return r.Size() >= 6 + paramBytes; }
    int16_t P(int i) const { return r.I16(6 + 2 * static_cast<uint64_t>(i)); }
    uint16_t U(int i) const { return r.U16(6 + 2 * static_cast<uint64_t>(i)); }
    // Two parameter words read as one 32-bit value, with the top byte dropped.
    uint32_t Color(int i) const { return r.U32(6 + 2 * static_cast<uint64_t>(i)) & 0xFFFFFF; }
};

// Reads straight from the record's data pointer, so the caller must already have checked that at +
// length lies within r. Charsets 128 and 1 decode as code page 932; any other is taken as Latin-1.
QString TextOf(const Bytes& r, uint64_t at, uint64_t length, int16_t charset) {
    const char* data = reinterpret_cast<const char*>(r.Data() + at);
    if (charset == 128 || charset == 1) return cp932::Decode(data, static_cast<qsizetype>(length));
    return QString::fromLatin1(data, static_cast<qsizetype>(length));
}

// Records the table does not model still take a slot, so the indices in later select and delete
// records keep pointing at the right objects.
GdiObject Placeholder() {
    GdiObject o;
    o.What = GdiObject::Type::Other;
    return o;
}

void Blit(Canvas& dc, const Record& rec, int first, bool stretch, bool withUsage) {
    // Parameters before the bitmap: raster operation, [usage], [source size], source origin,
    // destination size and origin; the bitmap follows.
    const Bytes& r = rec.r;
    // The high byte of the function word gives the size of a record with no bitmap. For example, a
    // high byte of 9 gives 12 words, so a record of exactly 24 bytes is taken as bitmapless,
    // unless it carries a usage word.
    const uint64_t words = (rec.function >> 8) + 3;  // a record of this size carries no bitmap
    const bool noBitmap = r.Size() == words * 2 && !withUsage;
    // The raster operation is two words; it is read as one dword at byte 6 further down.
    int i = first + 2;  // after the raster operation
    if (withUsage) ++i;
    int srcH = 0, srcW = 0;
    if (stretch) {
        srcH = rec.P(i++);
        srcW = rec.P(i++);
    }
    const int ySrc = rec.P(i++);
    const int xSrc = rec.P(i++);
    if (noBitmap) ++i;  // reserved
    const int destH = rec.P(i++);
    const int destW = rec.P(i++);
    const int yDest = rec.P(i++);
    const int xDest = rec.P(i++);
    // The parameters were read before this check, but none is used unless all of them lie within
    // the record.
    if (!rec.Has(2 * static_cast<uint64_t>(i))) return;
    const uint32_t rop = r.U32(6);
    if (noBitmap) {
        dc.PatternBlock(QPointF(xDest, yDest), QPointF(destW, destH), rop);
        return;
    }
    const uint64_t at = 6 + 2 * static_cast<uint64_t>(i);
    // The packed DIB runs from just after the last parameter to the end of the record.
    const Bytes dib = r.Sub(at, r.Size() - at);
    const QImage image = DecodePackedDib(dib);
    if (image.isNull()) return;
    if (!stretch) {
        srcW = destW;
        srcH = destH;
    }
    QRect source(xSrc, ySrc, srcW, srcH);
    // In a bottom-up DIB (positive height, info header of 40 bytes or more), source rows count
    // from the bottom. For an image 100 high with ySrc 10 and srcH 20, the top becomes 70.
    if (dib.I32(8) > 0 && dib.U32(0) >= 40) source.moveTop(image.height() - ySrc - srcH);
    dc.Image(QPointF(xDest, yDest), QPointF(destW, destH), image, source);
}

// Dispatches on the low byte of the function word. A record too short for its parameters is
// ignored without a sign. Points are mostly stored y before x, so P(1), P(0) builds (x, y).
void PlayRecord(Canvas& dc, const Record& rec) {
    DcState& st = dc.State();
    const Bytes& r = rec.r;
    switch (rec.function & 0xFF) {
        case U_WMR_SETBKCOLOR:
            if (rec.Has(4)) st.BkColor = static_cast<int32_t>(rec.Color(0));
            return;
        case U_WMR_SETBKMODE:
            // Mode 1 is transparent; any other value is opaque.
            if (rec.Has(2)) st.BkMode = rec.U(0) == 1 ? BackgroundMode::Transparent : BackgroundMode::Opaque;
            return;
        case U_WMR_SETROP2:
            if (rec.Has(2)) {
                st.Rop = RopOf(rec.U(0));
            }
            return;
        case U_WMR_SETPOLYFILLMODE:
            // Only 2 selects winding; any other value gives alternate.
            if (rec.Has(2)) st.FillMode = rec.U(0) == 2 ? PolyFillMode::Winding : PolyFillMode::Alternate;
            return;
        case U_WMR_SETTEXTCOLOR:
            if (rec.Has(4)) st.TextColor = static_cast<int32_t>(rec.Color(0));
            return;
        case U_WMR_SETTEXTALIGN:
            if (rec.Has(2)) st.TextAlign = rec.U(0);
            return;
        case U_WMR_SETWINDOWORG:
            if (rec.Has(4)) st.WindowOrg = QPointF(rec.P(1), rec.P(0));
            return;
        case U_WMR_SETWINDOWEXT:
            if (rec.Has(4)) st.WindowExt = QPointF(rec.P(1), rec.P(0));
            return;
        case U_WMR_OFFSETWINDOWORG:
            if (rec.Has(4)) st.WindowOrg += QPointF(rec.P(1), rec.P(0));
            return;
        case U_WMR_SCALEWINDOWEXT:
            // The words are reversed: x is scaled by P(3)/P(2) and y by P(1)/P(0), and a zero
            // divisor skips the record. An extent of 1000 x 500 with xNum 3, xDenom 4, yNum 1,
            // yDenom 2 becomes 750 x 250.
            if (rec.Has(8) && rec.P(0) != 0 && rec.P(2) != 0)
                st.WindowExt =
                    QPointF(st.WindowExt.x() * rec.P(3) / rec.P(2), st.WindowExt.y() * rec.P(1) / rec.P(0));
            return;
        case U_WMR_SAVEDC:
            dc.Save();
            return;
        case U_WMR_RESTOREDC:
            if (rec.Has(2)) dc.Restore(rec.P(0));
            return;
        case U_WMR_MOVETO:
            if (rec.Has(4)) dc.MoveTo(QPointF(rec.P(1), rec.P(0)));
            return;
        case U_WMR_LINETO:
            if (rec.Has(4)) dc.LineTo(QPointF(rec.P(1), rec.P(0)));
            return;
        case U_WMR_POLYLINE:
        case U_WMR_POLYGON: {
            if (!rec.Has(2)) return;
            // The points follow the count as x, y pairs, in forward order here.
            const int count = rec.P(0);
            if (count < 0 || !rec.Has(2 + 4 * static_cast<uint64_t>(count))) return;
            std::vector<QPointF> pts;
            pts.reserve(static_cast<size_t>(count));
            for (int i = 0; i < count; ++i) pts.push_back(QPointF(rec.P(1 + 2 * i), rec.P(2 + 2 * i)));
            // A polygon goes through PolyPolygon as a single ring.
            if ((rec.function & 0xFF) == U_WMR_POLYGON)
                dc.PolyPolygon({pts});
            else
                dc.Polyline(pts);
            return;
        }
        case U_WMR_POLYPOLYGON: {
            if (!rec.Has(2)) return;
            // The ring counts take the words that follow; all points come after every count.
            const int polys = rec.U(0);
            if (!rec.Has(2 + 2 * static_cast<uint64_t>(polys))) return;
            std::vector<std::vector<QPointF>> rings;
            int at = 1 + polys;  // the first point's word
            for (int k = 0; k < polys; ++k) {
                const int n = rec.P(1 + k);
                // The end of each ring is checked before it is read. With rings of 3 and 4 points,
                // the first spans words 3 to 8, at becomes 9, and the second needs 2 * (9 + 8) =
                // 34 parameter bytes. A failed check drops the whole record, rings already read
                // included.
                if (n < 0 || !rec.Has(2 * (static_cast<uint64_t>(at) + 2 * static_cast<uint64_t>(n)))) return;
                rings.emplace_back();
                for (int i = 0; i < n; ++i)
                    rings.back().push_back(QPointF(rec.P(at + 2 * i), rec.P(at + 2 * i + 1)));
                at += 2 * n;
            }
            dc.PolyPolygon(rings);
            return;
        }
        case U_WMR_RECTANGLE:
        case U_WMR_ELLIPSE: {
            if (!rec.Has(8)) return;
            // The corners are stored last-first: P(3), P(2) is left, top and P(1), P(0) is right,
            // bottom.
            const QPointF a(rec.P(3), rec.P(2));
            const QPointF b(rec.P(1), rec.P(0));
            if ((rec.function & 0xFF) == U_WMR_ELLIPSE)
                dc.Ellipse(a, b);
            else
                dc.Rectangle(a, b);
            return;
        }
        case U_WMR_ROUNDRECT:
            // The corner size in P(1), P(0) is not read, so the box is drawn with square corners.
            if (rec.Has(12)) dc.Rectangle(QPointF(rec.P(5), rec.P(4)), QPointF(rec.P(3), rec.P(2)));
            return;
        case U_WMR_ARC:
        case U_WMR_CHORD:
        case U_WMR_PIE: {
            if (!rec.Has(16)) return;
            // 0 is an open arc, 1 a chord and 2 a pie.
            const int kind = (rec.function & 0xFF) == U_WMR_CHORD ? 1
                             : (rec.function & 0xFF) == U_WMR_PIE ? 2
                                                                  : 0;
            // Every pair is built from reversed words: the box's first corner, its second corner,
            // then the start point and the end point.
            dc.Arc(QPointF(rec.P(7), rec.P(6)), QPointF(rec.P(5), rec.P(4)), QPointF(rec.P(3), rec.P(2)),
                   QPointF(rec.P(1), rec.P(0)), kind);
            return;
        }
        case U_WMR_SETPIXEL:
            // The colour takes words 0 and 1; y and x follow it.
            if (rec.Has(8)) dc.Pixel(QPointF(rec.P(3), rec.P(2)), static_cast<int32_t>(rec.Color(0)));
            return;
        case U_WMR_TEXTOUT: {
            if (!rec.Has(2)) return;
            const int length = rec.P(0);
            if (length < 0) return;
            // The string is padded to an even byte count and y, x follow it. For length 5, padded
            // is 6: y is at byte 14, x at 16, and the record needs 18 bytes.
            const uint64_t padded = (static_cast<uint64_t>(length) + 1) & ~uint64_t{1};
            if (!rec.Has(2 + padded + 4)) return;
            const QString text = TextOf(r, 8, static_cast<uint64_t>(length), st.Font.Font.Charset);
            const int16_t y = r.I16(8 + padded);
            const int16_t x = r.I16(10 + padded);
            dc.Text(QPointF(x, y), text, std::nullopt);
            return;
        }
        case U_WMR_EXTTEXTOUT: {
            if (!rec.Has(8)) return;
            // Four words come first (y, x, count, options), so optional data starts at byte 14.
            const QPointF at(rec.P(1), rec.P(0));
            const int count = rec.P(2);
            const uint16_t options = rec.U(3);
            uint64_t offset = 14;
            std::optional<QRectF> opaque;
            // The rectangle is present for either option but used only when opaque; a clip-only
            // rectangle is skipped.
            if (options & (kEtoOpaque | kEtoClipped)) {
                if (!r.Has(offset, 8)) return;
                if (options & kEtoOpaque)
                    opaque = QRectF(QPointF(r.I16(offset), r.I16(offset + 2)),
                                    QPointF(r.I16(offset + 4), r.I16(offset + 6)));
                offset += 8;
            }
            // Only the string itself is checked and read; any spacing words after it are ignored.
            if (count < 0 || !r.Has(offset, static_cast<uint64_t>(count))) return;
            dc.Text(at, TextOf(r, offset, static_cast<uint64_t>(count), st.Font.Font.Charset), opaque);
            return;
        }
        case U_WMR_CREATEPENINDIRECT: {
            if (!rec.Has(10)) return;
            GdiObject o;
            o.What = GdiObject::Type::Pen;
            // The width is the absolute value of the first word of the width point; the word after
            // it is skipped, and the colour is words 3 and 4.
            o.Pen = PenObject{PenStyleOf(rec.U(0)), static_cast<double>(std::abs(rec.P(1))),
                              static_cast<int32_t>(rec.Color(3))};
            dc.AddObject(o);
            return;
        }
        case U_WMR_CREATEBRUSHINDIRECT: {
            if (!rec.Has(8)) return;
            GdiObject o;
            o.What = GdiObject::Type::Brush;
            // Style 1 gives a null brush; every other style is drawn solid in the colour from
            // words 1 and 2.
            o.Brush = BrushObject{rec.U(0) == 1 ? BrushStyle::Null : BrushStyle::Solid,
                                  static_cast<int32_t>(rec.Color(1))};
            dc.AddObject(o);
            return;
        }
        case U_WMR_CREATEFONTINDIRECT: {
            // 18 parameter bytes reach byte 23, which covers the four flag bytes at 16 to 19.
            if (!rec.Has(18)) return;
            GdiObject o;
            o.What = GdiObject::Type::Font;
            LogicalFont& f = o.Font.Font;
            f.Height = rec.P(0);
            f.Escapement = rec.P(2);
            f.Orientation = rec.P(3);
            f.Weight = rec.P(4);
            f.Italic = r.U8(16) != 0;
            f.Underline = r.U8(17) != 0;
            f.StrikeOut = r.U8(18) != 0;
            f.Charset = r.U8(19);
            // The face name begins at byte 24. It stops at a NUL, at 32 bytes, or at the end of
            // the record, whichever comes first.
            uint64_t n = 0;
            while (n < 32 && r.Has(24 + n, 1) && r.U8(24 + n) != 0) ++n;
            f.FaceName = TextOf(r, 24, n, f.Charset);
            dc.AddObject(o);
            return;
        }
        case U_WMR_DIBCREATEPATTERNBRUSH: {
            // A pattern is drawn as its mean colour.
            GdiObject o;
            o.What = GdiObject::Type::Brush;
            o.Brush.Style = BrushStyle::Null;
            // The style and usage words come first, so the DIB starts at byte 10. A missing or
            // undecodable pattern leaves a null brush, which still fills a table slot.
            if (rec.Has(4)) {
                const QImage pattern = DecodePackedDib(r.Sub(10, r.Size() - 10));
                if (!pattern.isNull()) {
                    const QRgb mean =
                        pattern.scaled(1, 1, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).pixel(0, 0);
                    // Packed with red in the low byte, the same layout Color yields.
                    o.Brush = BrushObject{BrushStyle::Solid,
                                          qRed(mean) | (qGreen(mean) << 8) | (qBlue(mean) << 16)};
                }
            }
            dc.AddObject(o);
            return;
        }
        case U_WMR_CREATEPALETTE:
        case U_WMR_CREATEPATTERNBRUSH:
        case U_WMR_CREATEREGION:
            dc.AddObject(Placeholder());  // these take an entry of the table too
            return;
        case U_WMR_SELECTOBJECT:
            if (rec.Has(2)) dc.SelectObject(rec.U(0));
            return;
        case U_WMR_DELETEOBJECT:
            if (rec.Has(2)) dc.DeleteObject(rec.U(0));
            return;
        case U_WMR_INTERSECTCLIPRECT:
            if (rec.Has(8)) dc.IntersectClip(QPointF(rec.P(3), rec.P(2)), QPointF(rec.P(1), rec.P(0)));
            return;
        case U_WMR_DIBBITBLT:
            // All three kinds start their parameters at index 0; they differ only in the source
            // size and the usage word.
            Blit(dc, rec, 0, false, false);
            return;
        case U_WMR_DIBSTRETCHBLT:
            Blit(dc, rec, 0, true, false);
            return;
        case U_WMR_STRETCHDIB:
            Blit(dc, rec, 0, true, true);
            return;
        default:
            return;
    }
}

}  // namespace

bool IsWmfHeader(const Bytes& file, size_t offset) {
    if (!file.Has(offset, kHeaderBytes)) return false;
    const uint16_t type = file.U16(offset);
    const uint16_t headerWords = file.U16(offset + 2);
    // The type must be 1 or 2, and the header, at least nine words as its own size word gives it,
    // must lie within the file.
    return (type == 1 || type == 2) && headerWords >= 9 && file.Has(offset, 2 * uint64_t{headerWords});
}

// Walks the records after the header at `offset`, as far as the header's size and the bytes
// both reach; `visit` returns false to stop.
template <typename Visit>
void WalkWmf(const Bytes& file, size_t offset, Visit visit) {
    if (!IsWmfHeader(file, offset)) return;
    // The file size at +6 counts words. Records stop at whichever comes first, that size or the
    // real end of the bytes.
    const uint64_t declared = 2 * uint64_t{file.U32(offset + 6)};
    const uint64_t end = std::min<uint64_t>(file.Size(), offset + declared);
    uint64_t at = offset + 2 * uint64_t{file.U16(offset + 2)};
    while (at < end && end - at >= 6) {
        const uint64_t size = 2 * uint64_t{file.U32(at)};
        // A record under three words, or one running past the end, stops the walk.
        if (size < 6 || size > end - at) break;
        Record rec{file.Sub(at, size), file.U16(at + 4)};
        // Function 0 marks the end record, which is not passed to visit.
        if (rec.function == 0 || !visit(rec)) break;
        at += size;
    }
}

// Ignores the declared size and needs the end record, with every record before it wholly within
// the bytes. A file cut short returns false.
bool WmfRecordsWhole(const Bytes& file, size_t offset) {
    if (!IsWmfHeader(file, offset)) return false;
    const uint64_t end = file.Size();
    uint64_t at = offset + 2 * uint64_t{file.U16(offset + 2)};
    while (at < end && end - at >= 6) {
        const uint64_t size = 2 * uint64_t{file.U32(at)};
        if (size < 6 || size > end - at) return false;
        if (file.U16(at + 4) == 0) return true;
        at += size;
    }
    return false;
}

QSize WmfWindowExtent(const Bytes& file, size_t offset) {
    QSize extent(0, 0);  // not QSize(), whose -1 x -1 would be taken for a window
    WalkWmf(file, offset, [&](const Record& rec) {
        if ((rec.function & 0xFF) != U_WMR_SETWINDOWEXT || !rec.Has(4)) return true;
        // The words are reversed, so P(1) is the width. The walk stops at the first such record,
        // and the result stays 0 x 0 if there is none.
        extent = QSize(rec.P(1), rec.P(0));
        return false;
    });
    return extent;
}

void PlayWmfRecords(const Bytes& file, size_t offset, Surface& surface, const MetafileRect& rect) {
    if (!IsWmfHeader(file, offset)) return;
    Canvas dc(surface, rect);
    // The starting window: a placeable file's box, else the window the records set first, else
    // one logical unit to a unit of the rectangle.
    QRectF window(0, 0, rect.Right - rect.Left, rect.Bottom - rect.Top);
    // An offset of 22 or more is taken to mean a leading header whose box is the signed words at
    // bytes 6 to 12 of the file. A box with no width or height keeps the default.
    if (offset >= 22) {
        const int16_t l = file.I16(6), t = file.I16(8), r = file.I16(10), b = file.I16(12);
        if (r != l && b != t) window = QRectF(QPointF(l, t), QPointF(r, b));
    } else {
        const QSize ext = WmfWindowExtent(file, offset);
        // Only a zero side is rejected; negative extents pass through.
        if (ext.width() != 0 && ext.height() != 0) window = QRectF(0, 0, ext.width(), ext.height());
    }
    dc.SetWmfWindow(window);
    // The table size has to be set before playback, because each create record takes the next
    // slot.
    dc.SetObjectTableSize(file.U16(offset + 10));
    WalkWmf(file, offset, [&](const Record& rec) {
        PlayRecord(dc, rec);
        return true;
    });
}

}  // namespace lq::metafile
