#pragma once
// The metafile player: draws the records of an enhanced metafile (EMF) or of an old-style one
// (WMF of type 1 or 2, bare or behind a placeable header) onto any Surface, mapped into a
// rectangle. It plays what pictures from drawing and office programs commonly hold: map modes,
// window and viewport, world transform, save and restore, pens, brushes, fonts and stock objects,
// lines, polylines, polygons and polypolygons in both point sizes, rectangles, ellipses, arcs,
// text, bitmap blits and simple paths. Other records, and EMF+ comments, are skipped.
//
// Every size, offset and count a file gives is checked against its bytes before use: a damaged
// file draws what is sound, or is refused, never read past its end.

#include <QByteArray>
#include <QSize>
#include <cstdint>

namespace lq {

class Surface;

// Where a metafile is drawn, in the surface's units. The picture's top edge goes to Top and its
// left edge to Left, so a rectangle with Top greater than Bottom keeps the picture upright on a
// surface whose y grows upward.
struct MetafileRect {
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Right = 0;
    int32_t Bottom = 0;
};

enum class MetafileKind { None, Emf, Wmf, PlaceableWmf };

// The kind of metafile the bytes hold, by their header; None when they hold none the player reads.
MetafileKind SniffMetafile(const QByteArray& bytes);

// Whether `bytes` hold a metafile the player reads whole: a header it reads and records that run,
// each within the bytes, up to the end record. False for a file cut short.
bool MetafileIsWhole(const QByteArray& bytes);

// Plays the metafile in `bytes` into `rect` on `surface`. 0 when it was played (a damaged file
// draws what is sound of it), 1 when the bytes are not a metafile the player reads. The
// surface's drawing state is put back afterwards.
int16_t PlayMetafileFile(const QByteArray& bytes, Surface& surface, const MetafileRect& rect);

// The picture's size in hundredths of a millimetre by its header: an EMF's frame, a placeable
// WMF's box at its units per inch, a bare WMF's window at 96 units per inch. Empty when the
// header tells none.
QSize MetafileSizeHimetric(const QByteArray& bytes);

}  // namespace lq
