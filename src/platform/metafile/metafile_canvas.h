#pragma once
// The playback device of the metafile player: the drawing state a metafile's records change
// (objects, colours, modes, mapping, position, path, clip), and the figures they draw, mapped
// from the file's logical units into the output rectangle on a Surface. The EMF and WMF record
// walkers (emf_records.cpp, wmf_records.cpp) read the records and call into it.

#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

#include "platform/drawing/surface.h"
#include "platform/metafile/metafile_player.h"

namespace lq::metafile {

// A bounds-checked view of some bytes: every read outside gives 0, and Has tells beforehand.
class Bytes {
public:
    Bytes() = default;
    Bytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    size_t Size() const { return size_; }
    const uint8_t* Data() const { return data_; }
    bool Has(uint64_t offset, uint64_t length) const { return offset <= size_ && length <= size_ - offset; }
    Bytes Sub(uint64_t offset, uint64_t length) const {
        return Has(offset, length) ? Bytes(data_ + offset, static_cast<size_t>(length)) : Bytes();
    }
    uint32_t U32(uint64_t o) const { return Has(o, 4) ? Read<uint32_t>(o) : 0; }
    int32_t I32(uint64_t o) const { return Has(o, 4) ? Read<int32_t>(o) : 0; }
    uint16_t U16(uint64_t o) const { return Has(o, 2) ? Read<uint16_t>(o) : 0; }
    int16_t I16(uint64_t o) const { return Has(o, 2) ? Read<int16_t>(o) : 0; }
    uint8_t U8(uint64_t o) const { return Has(o, 1) ? data_[o] : 0; }
    float F32(uint64_t o) const { return Has(o, 4) ? Read<float>(o) : 0.0f; }
    // A record structure of the file, copied out when the bytes hold all of it.
    template <typename T>
    bool Copy(uint64_t o, T& out) const {
        if (!Has(o, sizeof(T))) return false;
        std::memcpy(&out, data_ + o, sizeof(T));
        return true;
    }

private:
    template <typename T>
    T Read(uint64_t o) const {
        T v;
        std::memcpy(&v, data_ + o, sizeof(T));
        return v;
    }
    const uint8_t* data_ = nullptr;
    size_t size_ = 0;
};

// An affine map x' = x m11 + y m21 + dx, y' = x m12 + y m22 + dy (the files' XFORM order).
struct Xform {
    double m11 = 1, m12 = 0, m21 = 0, m22 = 1, dx = 0, dy = 0;
    QPointF Map(QPointF p) const { return {p.x() * m11 + p.y() * m21 + dx, p.x() * m12 + p.y() * m22 + dy}; }
    // First this, then `next`.
    Xform Then(const Xform& next) const;
};

struct PenObject {
    PenStyle Style = PenStyle::Solid;
    double Width = 0;  // logical units; 0 draws one unit of the output
    int32_t Color = 0;
};
struct BrushObject {
    BrushStyle Style = BrushStyle::Solid;
    int32_t Color = 0xFFFFFF;
};
struct FontObject {
    LogicalFont Font;  // Height in logical units
};

struct GdiObject {
    enum class Type { None, Pen, Brush, Font, Other } What = Type::None;
    PenObject Pen;
    BrushObject Brush;
    FontObject Font;
};

// Map modes as the files number them.
enum MapMode : int32_t {
    kMmText = 1,
    kMmLoMetric = 2,
    kMmHiMetric = 3,
    kMmLoEnglish = 4,
    kMmHiEnglish = 5,
    kMmTwips = 6,
    kMmIsotropic = 7,
    kMmAnisotropic = 8,
};

struct DcState {
    PenObject Pen;
    BrushObject Brush;
    FontObject Font;
    int32_t TextColor = 0;
    int32_t BkColor = 0xFFFFFF;
    BackgroundMode BkMode = BackgroundMode::Opaque;
    uint32_t TextAlign = 0;
    PolyFillMode FillMode = PolyFillMode::Alternate;
    RasterOp Rop = RasterOp::CopyPen;
    int32_t Map = kMmText;
    QPointF WindowOrg, ViewportOrg;
    QPointF WindowExt{1, 1}, ViewportExt{1, 1};
    Xform World;
    std::optional<QRect> Clip;  // output units
    bool ArcClockwise = false;
    QPointF Position;  // logical
};

class Canvas {
public:
    // Draws into `rect` on `surface`; the surface's state is put back when the canvas goes.
    Canvas(Surface& surface, const MetafileRect& rect);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // EMF: logical units go through the world transform and the map mode into the reference
    // device's pixels (`pixelsPerMm` of it), whose `frame` (hundredths of a millimetre) fills the
    // rectangle. Without a usable frame, `boundsPx` (reference pixels) fills it.
    void SetEmfDevice(QSizeF pixelsPerMm, const QRectF& frameHimetric, const QRectF& boundsPx);
    // WMF: the window fills the rectangle (`window` as a starting window, e.g. a placeable box).
    void SetWmfWindow(const QRectF& window);
    bool IsWmf() const { return wmf_; }

    DcState& State() { return st_; }
    void Save();
    void Restore(int32_t relative);

    // Object table of `size` entries.
    void SetObjectTableSize(size_t size);
    size_t ObjectTableSize() const { return objects_.size(); }
    void PutObject(size_t index, const GdiObject& object);
    // A new object in the lowest free entry (WMF); false when the table is full.
    bool AddObject(const GdiObject& object);
    void SelectObject(uint32_t index);  // also stock objects, 0x80000000 | n
    void DeleteObject(uint32_t index);

    // Figures, in logical units.
    void MoveTo(QPointF p);
    void LineTo(QPointF p);
    void Polyline(const std::vector<QPointF>& points);    // a figure of its own
    void PolylineTo(const std::vector<QPointF>& points);  // from the current position on
    void BezierTo(const std::vector<QPointF>& points);    // cubic pieces from the current position
    void Bezier(const std::vector<QPointF>& points);      // first point then cubic pieces
    void PolyPolygon(const std::vector<std::vector<QPointF>>& rings);
    void Rectangle(QPointF a, QPointF b);
    void Ellipse(QPointF a, QPointF b);
    // kind 0 arc, 1 chord, 2 pie; `to` also draws a line from the position to the arc's start
    // and moves the position to its end.
    void Arc(QPointF a, QPointF b, QPointF start, QPointF end, int kind, bool to = false);
    void Pixel(QPointF p, int32_t rgb);
    // Text at `at` by the text alignment; `opaqueRect` filled first with the background colour.
    void Text(QPointF at, const QString& text, const std::optional<QRectF>& opaqueRect);
    // A bitmap's `source` part stretched into the logical rectangle at `dest` of size `size`.
    void Image(QPointF dest, QPointF size, const QImage& image, const QRect& source);
    // A block filled by a raster operation without a source: the brush, black or white.
    void PatternBlock(QPointF dest, QPointF size, uint32_t rop);
    void IntersectClip(QPointF a, QPointF b);
    // A clip region's bounding box in the reference device's pixels: in place of the clip
    // (`intersect` false) or cutting it.
    void DeviceClip(const QRectF& boundsPx, bool intersect);
    void ResetClip();

    // Paths.
    void BeginPath();
    void EndPath() { inPath_ = false; }
    void AbortPath();
    void CloseFigure();
    void FillPath(bool fill, bool stroke);

private:
    QPointF ToOutput(QPointF logical) const;
    QPoint Device(QPointF logical) const;
    // Output units per logical unit along x and y (lengths of the mapped unit vectors).
    QPointF Scale() const;
    void Apply(bool pen, bool brush);
    void DrawOutput(const std::vector<QPointF>& out, bool closed, bool fill);
    void FillRings(const std::vector<std::vector<QPointF>>& rings);
    std::vector<QPointF> ArcPoints(QPointF a, QPointF b, QPointF start, QPointF end) const;

    Surface& surface_;
    MetafileRect rect_;
    DrawState entryState_;
    QPoint entryPosition_;
    bool wmf_ = false;
    QPointF pxPerMm_{1, 1};
    Xform base_;  // reference pixels (EMF) or window-mapped units (WMF) to output
    DcState st_;
    std::vector<DcState> saved_;
    std::vector<GdiObject> objects_;
    // The entries that may be free, as a heap with the lowest on top; an entry taken since it was
    // put here is passed over when it comes to the top.
    std::vector<uint32_t> freeEntries_;
    bool inPath_ = false;
    std::vector<std::vector<QPointF>> path_;  // output units
};

// The pen style of a pen record's style field (its low four bits); an unknown style draws solid.
PenStyle PenStyleOf(uint32_t style);
// The raster operation of a SETROP2 record's code; a code the canvas does not draw gives CopyPen.
RasterOp RopOf(uint32_t rop);

// A device-independent bitmap: `info` its header and colours, `bits` its pixels. A null image
// when the header does not fit the bytes or asks for an image larger than the player draws.
QImage DecodeDib(const Bytes& info, const Bytes& bits);

// A DIB packed as header, colour table and bits in one run of bytes (the old-style records').
QImage DecodePackedDib(const Bytes& dib);

// Headers: an EMF's header record, and an old-style header (type 1 or 2) at `offset`.
bool IsEmfHeader(const Bytes& file);
bool IsWmfHeader(const Bytes& file, size_t offset);
QSize EmfFrameSize(const Bytes& file);
// The first window extent an old-style file sets, from its records after the header at `offset`;
// 0 x 0 when it sets none.
QSize WmfWindowExtent(const Bytes& file, size_t offset);

// Whether the records after the header run, each within the bytes, up to the end record: false
// for a file cut short.
bool EmfRecordsWhole(const Bytes& file);
bool WmfRecordsWhole(const Bytes& file, size_t headerOffset);

// Records of each kind of file, played onto the canvas.
void PlayEmfRecords(const Bytes& file, Surface& surface, const MetafileRect& rect);
void PlayWmfRecords(const Bytes& file, size_t headerOffset, Surface& surface, const MetafileRect& rect);

}  // namespace lq::metafile
