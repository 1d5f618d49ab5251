#pragma once
// The drawing surface every painter draws on: the screen's picture boxes, bitmaps, the printer
// and metafiles. Painters take a Surface& and never know what is behind it.
//
// Coordinates are whole logical units (pixels of the device), y growing downward. The surface
// keeps a drawing state like a device context: the pen, the brush, the raster operation, the text
// and background colours, the background mode, the polygon fill mode, the clip rectangle and the
// current position. Each setter returns what it replaces, so a painter can put back what it
// found. Figures follow the device-context rules:
// - LineTo and Polyline leave out the last pixel of the line, so lines joined end to end
//   (and drawn with XOR) touch each pixel once;
// - Rectangle and Ellipse take the bounding box with its right and bottom edges left out;
// - text is handed over as code page 932 bytes with a LogicalFont; the font's character set
//   says how each byte is shown (see LogicalFont).

#include <QByteArray>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <cstdint>
#include <optional>
#include <span>

class QColor;

namespace lq {

// Colours are RGB values with red in the low byte.
QColor ColorOfRgb(int32_t rgb);
int32_t RgbOfColor(const QColor& color);

// Pen styles, numbered as the drawing styles of the forms framework and the device context.
enum class PenStyle : int16_t {
    Solid = 0,
    Dash = 1,
    Dot = 2,
    DashDot = 3,
    DashDotDot = 4,
    Null = 5,
    InsideFrame = 6,
};

// A pen: `Width` in logical units (0 and 1 give the one-pixel pen). Broken styles apply to the
// one-pixel pen only; wider pens draw them solid, as device contexts do. Wide pens have round
// ends and joins.
struct Pen {
    PenStyle Style = PenStyle::Solid;
    int32_t Width = 1;
    int32_t Color = 0;
    bool operator==(const Pen&) const = default;
};

enum class BrushStyle : int16_t { Solid = 0, Null = 1 };

struct Brush {
    BrushStyle Style = BrushStyle::Solid;
    int32_t Color = 0xFFFFFF;
    bool operator==(const Brush&) const = default;
};

// Raster operations of pens and fills, numbered as the draw modes (copy pen = 13, XOR pen = 7).
enum class RasterOp : int16_t {
    Black = 1,
    NotCopyPen = 4,
    Not = 6,      // inverts the destination
    XorPen = 7,
    MaskPen = 9,
    NotXorPen = 10,
    Nop = 11,
    CopyPen = 13,
    MergePen = 15,
    White = 16,
};

enum class BackgroundMode : int16_t { Transparent = 1, Opaque = 2 };

// How the glyphs of a text are sized. As on a device context, a font is drawn a whole number of
// units high; but text layouts measure a run with a font ten times the size, to a tenth of a unit,
// and go on after the width measured. Where a unit is large against the size (a few pixels a
// point, as on a page shown on the screen), the whole-unit glyphs of a long run then end some
// units before or after the place where the next run begins. Measured: the text's font also gives
// the height it was measured at (LogicalFont::MeasuredHeight), and the glyphs are drawn at that
// height, so that each run covers the width it was measured to have, as on a finer device.
enum class TextSizing : int16_t { WholeUnits = 0, Measured = 1 };
enum class PolyFillMode : int16_t { Alternate = 1, Winding = 2 };

// A font as a device context is asked for it.
struct LogicalFont {
    int32_t Height = 0;       // < 0: character height; > 0: cell height; 0: a default size
    int32_t Escapement = 0;   // tenths of a degree, counter-clockwise
    int32_t Orientation = 0;  // as Escapement (the glyphs turn with the baseline)
    int32_t Weight = 400;     // 100 .. 900; 0 counts as 400
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;
    // How the text bytes are shown (TextOfBytes, fonts.h): by the code page of the character set
    // (932 for 128, 1 and every set without one of its own; 1252 for 0; each byte its own code
    // for 2), and in the "Symbol" face, whatever its character set, as the Symbol font's layout
    // (Greek letters and math signs).
    int16_t Charset = 0;
    QString FaceName;
    // With TextSizing::Measured: the height, in tenths of a unit, of the font the text was
    // measured with (negative, as Height: a character height); the glyphs are drawn at a tenth of
    // it. 0: Height alone counts.
    int32_t MeasuredHeight = 0;
    bool operator==(const LogicalFont&) const = default;
};

// A turn of a font (Escapement, Orientation) less its whole turns of 3600 tenths: the same
// direction, and a value whose magnitude and negation stay in range whatever a file held.
inline int32_t WithinOneTurn(int32_t tenths) { return tenths % 3600; }

// Device capabilities.
struct DeviceCaps {
    int32_t HorzRes = 0;         // drawable width in pixels
    int32_t VertRes = 0;         // drawable height in pixels
    int32_t HorzSize = 0;        // drawable width in millimetres
    int32_t VertSize = 0;        // drawable height in millimetres
    int32_t LogPixelsX = 96;     // pixels per inch across
    int32_t LogPixelsY = 96;     // pixels per inch down
    int32_t PhysicalWidth = 0;   // printers: the whole paper in pixels (else HorzRes)
    int32_t PhysicalHeight = 0;
    int32_t PhysicalOffsetX = 0; // printers: the unprintable margin left of and above the
    int32_t PhysicalOffsetY = 0; // drawable area, in pixels
    bool operator==(const DeviceCaps&) const = default;
};

// Caps of a bitmap of `size` pixels at `dpi` (sizes in millimetres follow from them).
DeviceCaps BitmapCaps(QSize size, int dpi);

// Everything a surface keeps between drawing calls, apart from the current position.
struct DrawState {
    Pen CurrentPen;
    Brush CurrentBrush;
    RasterOp Rop = RasterOp::CopyPen;
    int32_t TextColor = 0;
    int32_t BackgroundColor = 0xFFFFFF;
    BackgroundMode Background = BackgroundMode::Opaque;
    PolyFillMode FillMode = PolyFillMode::Alternate;
    TextSizing Sizing = TextSizing::WholeUnits;
    std::optional<QRect> Clip;  // pixels inside it are drawn; none: the whole device
    bool operator==(const DrawState&) const = default;
};

class Surface {
public:
    virtual ~Surface() = default;

    // Drawing state.
    Pen SetPen(const Pen& pen);
    Brush SetBrush(const Brush& brush);
    RasterOp SetRasterOp(RasterOp op);
    int32_t SetTextColor(int32_t rgb);
    int32_t SetBackgroundColor(int32_t rgb);
    BackgroundMode SetBackgroundMode(BackgroundMode mode);
    TextSizing SetTextSizing(TextSizing sizing);
    PolyFillMode SetPolyFillMode(PolyFillMode mode);
    // Clips to left .. right - 1, top .. bottom - 1; ClearClip draws everywhere again.
    void SetClipRect(int32_t left, int32_t top, int32_t right, int32_t bottom);
    void ClearClip();
    const DrawState& State() const { return state_; }
    void SetState(const DrawState& state) { state_ = state; }

    // Lines from the current position.
    QPoint MoveTo(int32_t x, int32_t y);  // returns the previous position
    QPoint CurrentPosition() const { return position_; }
    void LineTo(int32_t x, int32_t y);
    // Lines from the current position through each point in turn, in one call: the pixels of a
    // LineTo for each point, and the current position ends at the last point. A surface draws
    // them as one figure where that gives the same pixels (or, on a vector device, the same look).
    void PolylineTo(std::span<const QPoint> points);
    // Runs of lines in one call: run i is points[ends[i - 1] .. ends[i]) (from 0 for the first),
    // drawn as a MoveTo to its first point and a PolylineTo through the rest, in the same pen;
    // the current position ends at the last point.
    void PolylineRuns(std::span<const QPoint> points, std::span<const uint32_t> ends);

    // Figures in the current pen (and brush for the closed ones); the current position stays.
    void Polyline(std::span<const QPoint> points);
    void Polygon(std::span<const QPoint> points);
    void Rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom);
    void Ellipse(int32_t left, int32_t top, int32_t right, int32_t bottom);
    void SetPixel(int32_t x, int32_t y, int32_t rgb);
    // Fills a rectangle (right and bottom edges left out) with a colour, whatever the pen,
    // brush and raster operation.
    void FillRect(const QRect& rect, int32_t rgb);

    // Text: (x, y) is the top-left corner of the first character cell, the baseline turned by the
    // font's escapement around it. Drawn in the text colour; in the opaque background mode the
    // cells are first filled with the background colour.
    void TextOut(int32_t x, int32_t y, const QByteArray& bytes, const LogicalFont& font);
    // Width and height of the text's cells, in logical units.
    QSize TextExtent(const QByteArray& bytes, const LogicalFont& font);

    // Draws the `source` part of an image (all of it when empty) stretched into `dest`, smoothed.
    void StretchImage(const QRect& dest, const QImage& image, const QRect& source = QRect());

    virtual DeviceCaps Caps() const = 0;

protected:
    // The back ends. Each draws with State() as it stands at the call.
    virtual void DrawLine(QPoint from, QPoint to) = 0;
    // Lines from `from` through `points`; by default a DrawLine for each.
    virtual void DrawPolylineTo(QPoint from, std::span<const QPoint> points);
    // Runs of lines (PolylineRuns); by default a DrawPolylineTo for each.
    virtual void DrawPolylineRuns(std::span<const QPoint> points, std::span<const uint32_t> ends);
    virtual void DrawPolyline(std::span<const QPoint> points) = 0;
    virtual void DrawPolygon(std::span<const QPoint> points) = 0;
    virtual void DrawRectangle(const QRect& box) = 0;  // box as given: right/bottom left out
    virtual void DrawEllipse(const QRect& box) = 0;
    virtual void DrawPixel(QPoint at, int32_t rgb) = 0;
    virtual void DrawFill(const QRect& rect, int32_t rgb) = 0;
    virtual void DrawText(QPoint at, const QByteArray& bytes, const LogicalFont& font) = 0;
    virtual QSize MeasureText(const QByteArray& bytes, const LogicalFont& font) = 0;
    virtual void DrawImage(const QRect& dest, const QImage& image, const QRect& source) = 0;

private:
    DrawState state_;
    QPoint position_;
};

}  // namespace lq
