#pragma once
// A block of markup text set line by line inside an area, for the page painters and the printed
// peak lists.

#include <QString>
#include <cstdint>

#include "core/font_record.h"

namespace lq {

class Surface;

// An area of a surface: the y at which it begins and the y at which it ends in the writing
// direction, then the x of its left and right edges.
struct AreaRect {
    float Y1 = 0;
    float Y2 = 0;
    float X1 = 0;
    float X2 = 0;
};

// Sets `text` as lines that fit between the current x and area.X2, the first line at (x, y) and
// each further one a line height (1.1 x font size x scale) further in `direction` (1 down, -1 up),
// starting at area.X1 + indent. A line is drawn only where it meets `visible`; elsewhere it is only
// measured. Stops before a line that would pass area.Y2, when the width left is no wider than "12",
// or when the text is used up; markup codes open at a line break carry over to the next line.
// Widths are measured in the font magnified by `magnification` and divided by it again, for finer
// steps. The text colour is the font's. On return x is the end of the last line set; the result is
// the y of that line (or of the first one that did not fit).
float DrawWrappedMarkupBlock(Surface& surface, int16_t direction, const QString& text, float& x, float y,
                             const AreaRect& area, const AreaRect& visible, float indent,
                             const FontRecord& font, float scale, float magnification);

}  // namespace lq
