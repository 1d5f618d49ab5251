#pragma once
// Drawing and measuring RTF on any Surface: the page texts, the rich-text editor's preview and the
// help text on the markup codes.
//
// The text is laid out in its own coordinates (x along the line from 0, y downward from the top
// edge) and each run's top left cell corner is mapped to (x0 + c*x + s*top, y0 - (s*x - c*top)*dir),
// c and s the cosine and sine of the angle. A line is 1.1 times its largest "\fs" size high (the
// base font's size at least); super- and subscripts are drawn at SuperSubSizeRatio of the size;
// tab stops are 3.8 times the base size apart, 100 to a line. Lines break only at "\par" and past
// a width of a million device units.

#include <QString>
#include <cstdint>

#include "core/font_record.h"
#include "platform/drawing/surface.h"
#include "platform/richtext/rtf_tokens.h"

namespace lq {

// Draws (dir > 0: y grows downward on the device; dir < 0: upward, the rotation mirrored) or only
// measures (dir 0) `rtf` with the top left corner of the text at (x0, y0), turned by `angle`
// degrees counter-clockwise, at `scale` device units per point. `font` gives the base font
// (name, size, charset); colours come from the RTF, black by default. `mode` is 0. On return
// `width` is the widest line and `height` the bottom of the line holding the last text. Input that
// is not RTF, or has no font table, draws nothing and leaves width and height as they were.
void DrawRtfText(Surface& dc, int16_t dir, int16_t mode, const QString& rtf, float x0, float y0, float angle,
                 float& width, float& height, const FontRecord& font, float scale);

// The height of the line of a read RTF that begins at token `start`: 1.1 times the scale times the
// largest of the font's size and the "\fs" sizes up to the paragraph's "\par". 0 when start is not
// before the last token.
float RtfLineHeight(const rtf::Document& rtf, qsizetype start, const FontRecord& font, float scale);

}  // namespace lq
