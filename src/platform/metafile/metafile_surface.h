#pragma once
// A Surface that records an enhanced metafile (EMF) in memory: the header with the picture's
// frame in hundredths of a millimetre and its description, the map mode MM_HIMETRIC (one logical
// unit is 0.01 mm, y growing upward) and a transparent background, then one record for each
// drawing call: pens, brushes and fonts as objects, lines and figures as vector records (lines
// drawn end to end as one polyline, several such chains in one state as one record), texts
// as EXTTEXTOUTW in UTF-16 (the characters the screen shows for the bytes, so Symbol codes come
// out as Greek), images as STRETCHDIBITS. Texts are measured with the screen's font engine at the
// same size, so a page lays out alike on the screen and in the file. A font's escapement is
// written as the file counts it, counter-clockwise as the picture is seen: a text turned upward
// on this surface (escapement -900, its y growing upward) reads upward in the file (+900).

#include <QByteArray>
#include <QRect>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/drawing/surface.h"

namespace lq {

class MetafileSurface : public Surface {
public:
    // `frame` is the picture's bounds in hundredths of a millimetre; `description` is written as
    // it stands (its NULs included) as the header's description.
    MetafileSurface(const QRect& frame, const QString& description);
    ~MetafileSurface() override;

    MetafileSurface(const MetafileSurface&) = delete;
    MetafileSurface& operator=(const MetafileSurface&) = delete;

    // The whole file: header, the records drawn so far and the end record. Empty when a record
    // could not be made.
    QByteArray FileBytes();
    bool Failed() const { return failed_; }
    uint32_t RecordCount() const { return records_ + 2; }

    // A device whose pixels are the logical units: 2540 per inch, as large as the frame.
    DeviceCaps Caps() const override;

protected:
    void DrawLine(QPoint from, QPoint to) override;
    void DrawPolyline(std::span<const QPoint> points) override;
    void DrawPolylineTo(QPoint from, std::span<const QPoint> points) override;
    void DrawPolygon(std::span<const QPoint> points) override;
    void DrawRectangle(const QRect& box) override;
    void DrawEllipse(const QRect& box) override;
    void DrawPixel(QPoint at, int32_t rgb) override;
    void DrawFill(const QRect& rect, int32_t rgb) override;
    void DrawText(QPoint at, const QByteArray& bytes, const LogicalFont& font) override;
    QSize MeasureText(const QByteArray& bytes, const LogicalFont& font) override;
    void DrawImage(const QRect& dest, const QImage& image, const QRect& source) override;

private:
    // Appends a record made by the library (freed here); a null record marks the file failed.
    void Append(char* record);
    // Brings the file's drawing state to `state` (pen, brush, modes, colours, clip).
    void Emit(const DrawState& state);
    void SelectFont(const LogicalFont& font);
    // Writes the lines gathered so far: one chain as a move and a line or a polyline, several
    // chains as one record of polylines.
    void FlushLines();
    // Writes a polyline, or a polygon when `closed`, of `points` in the current state: the 16-bit
    // record when every point fits, else the 32-bit one.
    void DrawPoints(std::span<const QPoint> points, bool closed);

    QRect frame_;
    QString description_;
    std::vector<char> body_;
    uint32_t records_ = 0;
    bool failed_ = false;
    // What the file's drawing state is now; none before the first figure.
    std::optional<DrawState> emitted_;
    std::optional<LogicalFont> emittedFont_;
    // Lines drawn in one state, not yet written, as chains of lines drawn end to end: each
    // chain's first start and every end, one chain after the other, and each chain's point count.
    std::vector<QPoint> lines_;
    std::vector<uint32_t> chains_;
};

}  // namespace lq
