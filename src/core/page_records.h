#pragma once
// The page objects: texts, lines and arrows, circles and ellipses, rectangles and pictures, and the
// entries of the painting order. Positions are fractions of the plot frame (x from its left edge,
// y from its top edge); sizes of texts, circles and rectangles are in units of the frame's width;
// picture sizes are fractions of the page width; line widths and arrow heads are in tenths of a
// millimetre of the paper. Angles are in degrees, counter-clockwise on the page. The stores that
// hold them (page/model/state.h) have the limits below; the workspace file and the page painters both
// use these records.

#include <QString>
#include <cstdint>

#include "core/font_record.h"

namespace lq {

// Limits of the stores. Each count-based store keeps its objects packed in records 0 .. count - 1
// and has one record beyond its limit, so that the record at index count always exists.
inline constexpr int kMaxTexts = 200;
inline constexpr int kMaxArrows = 200;
inline constexpr int kMaxCircles = 500;
inline constexpr int kMaxRectangles = 500;
// Picture slots 1 .. 50 hold pictures; slots 0 and 51 never do. A picture keeps its slot for life.
inline constexpr int kMaxImageSlot = 50;
inline constexpr int kImageSlotTableSize = 52;
inline constexpr int kDrawOrderSize = 2001;  // entries 0 .. 2000

// One text object.
struct TextRecord {
    float X = 0;       // anchor: the corner that is top-left at angle 0; the text turns about it
    float Y = 0;
    float Width = 0;   // measured size of the laid-out text, frame-width units (the painter writes it)
    float Height = 0;
    float Angle = 0;   // degrees, normalised into 0 <= a < 360 by the page view
    int32_t Color = 0; // kept and stored with the text; the painter takes its colours from the RTF
    FontRecord Font;   // base font of the text
    int32_t Formula = 0;       // flag carried with the text (workspace file, undo, editor setting)
    QString Markup;            // the text in markup, made from the RTF when editing ends
    QString Rtf;               // the text as RTF: the form that is painted and edited
    int32_t FilePosition = 0;  // position of the text's block while a workspace file is written or read
};

// One line or arrow. Note the order: both x values come first.
struct ArrowRecord {
    float X1 = 0;
    float X2 = 0;
    float Y1 = 0;
    float Y2 = 0;
    int32_t LineColor = 0;     // the line, or the band's outline
    int32_t FillColor = 0;     // fill of bands of kinds 8 to 11
    int16_t HeadSize1 = 0;     // head length at end 1, tenths of a millimetre
    int16_t HeadSize2 = 0;     // head length at end 2
    int16_t LineWidth = 0;     // line or band width, tenths of a millimetre, at least 1
    int16_t ArrowKind = 0;     // 0..15: kind % 4 the heads (0 none, 1 end 2, 2 end 1, 3 both),
                               // kind / 4 the body (0 line, 1 filled band, 2 filled and outlined, 3 outlined)
    int16_t LineStyle = 0;     // 0..9, of a plain line
    int32_t OutlineWidth = 0;  // outline of bands, tenths of a millimetre, 0..20; 0 automatic
};

// One circle or ellipse, or one rectangle. For a circle the position is its centre and the sizes
// are half-axes; for a rectangle the position is its anchor corner (top-left at angle 0) and the
// sizes are its full sides.
struct ShapeRecord {
    float CenterX = 0;
    float CenterY = 0;
    float HalfWidth = 0;
    float HalfHeight = 0;
    float Angle = 0;           // degrees; circles are kept in -45..45, rectangles in -45..45 (45 excluded)
    int32_t LineColor = 0;
    int32_t NoOutline = 0;     // non-zero: no outline
    int32_t NoFill = 0;        // 0: filled (a shape without outline is filled in any case)
    int32_t FillColor = 0;
    int32_t LineWidth = 0;     // tenths of a millimetre, at least 1
    int32_t LineStyle = 0;     // 0..9
};

// One picture slot. A new record is a free slot.
struct ImageRecord {
    int32_t State = -1;        // below 0 free, 1 holds a picture
    float X = 0;               // top-left corner, frame fractions
    float Y = 0;
    float Width = 0.1f;        // fraction of the page width
    float Height = 0.1f;       // fraction of the page WIDTH, kept equal to Width * Aspect
    float Aspect = 1.0f;       // height / width of the picture
    int32_t BorderStyle = 0;   // line style 0..9
    int32_t BorderWidth = 1;   // tenths of a millimetre
    int32_t BorderColor = 0xFFFFFF;
    int32_t BorderShown = 0;   // 1: the border is drawn
};

// Kinds of the entries of the painting order.
enum : int32_t {
    kDrawEndMark = -1,
    kDrawDead = 0,
    kDrawPicture = 1,    // index: slot 1..50
    kDrawCircle = 2,     // index: 0-based into CircleObjects
    kDrawRectangle = 3,  // index: 0-based into RectangleObjects
    kDrawArrow = 4,      // index: 0-based into ArrowObjects
    kDrawText = 5,       // index: 0-based into TextObjects
    kDrawParameterBlock = 6,
};

struct DrawOrderEntry {
    int32_t Kind = 0;
    int32_t Index = 0;
};

}  // namespace lq
