#pragma once
// Drawing and measuring text markup on any Surface.
//
// A call lays the text out in its own coordinates (x along the line from the origin, y downward,
// each line with a line bottom) and maps each run to the device when it draws it: the run's top
// left cell corner goes to (x0 + c*x + s*top, y0 - (s*x - c*top)*dir), with c and s the cosine
// and sine of the angle. A line is 1.1 times the size high; super- and subscripts are drawn at
// SuperSubSizeRatio of the size, a superscript raised, a subscript resting on the line bottom.
// Tab stops are 3.8 times the base size apart, 100 to a line.

#include <QString>
#include <cstdint>

#include "core/font_record.h"
#include "platform/drawing/surface.h"

namespace lq {

// Layout modes of DrawMarkupText.
enum : int16_t {
    kMarkupAllLines = 0,    // lay out every line (no wrapping)
    kMarkupWrap = -1,       // wrap at the width and go on
    kMarkupFirstLine = -2,  // lay out the first line only and hand the rest back in `text`
};

// Draws (dir > 0: y grows downward on the device; dir < 0: upward, the rotation mirrored) or only
// measures (dir 0) a markup, bracket or plain text with its origin at (x0, y0), turned by `angle`
// degrees counter-clockwise, in `colour` (also what "\c0" goes back to) and the base font `font`
// (whose colour field is set to `colour`) at `scale` device units per point; runs that are not
// bold use `weight`.
// `width`: the wrap width on entry in the wrapping modes; on return the widest line (or the wrap
// width when a line had to be broken). `height`: on return the bottom of the last line. Lines
// after the first begin at x = `indent`.
// In kMarkupFirstLine mode the result is the first line, and `text` receives the rest as markup
// that restores the font, colour, styles, script and size in force at the break (empty when
// nothing visible is left); in the other modes the result is empty and `text` is unchanged. An
// empty text draws nothing and leaves width and height as they were.
QString DrawMarkupText(Surface& dc, int16_t dir, QString& text, float x0, float y0, float angle,
                       int32_t colour, int16_t mode, float& width, float& height, float indent,
                       FontRecord& font, float scale, int32_t weight);

// Width of a markup, bracket or plain text, character by character: of the first line when
// `allLines` is 0, else of all lines added up. The codes are read as DrawMarkupText reads them, so
// each character is measured in the font and size it is drawn in; tabs and colours add nothing.
float MarkupTextWidth(Surface& dc, const QString& text, const FontRecord& font, float scale,
                      int16_t allLines, int32_t weight);

// Height of the line of a markup text that begins at `start` (1-based): 1.1 times the largest size
// on it (the font's size included) times the scale.
float MarkupLineHeight(const QString& text, int32_t start, const FontRecord& font, float scale);

}  // namespace lq
