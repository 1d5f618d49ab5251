/*
 * Fills an area with wrapped markup lines, one line per pass. Each pass uses DrawMarkupText in
 * kMarkupFirstLine mode at the magnified size to find the first line that fits; that call hands
 * the remaining text back in `rest`. The line is then drawn at (x, y) with kMarkupAllLines, or
 * only measured when it misses `visible`. Lines step by 1.1 times the font size times the scale in
 * `direction`, and each line after the first starts at the area's left edge plus the indent.
 */
#include "markup/wrapped_markup_block.h"

#include "markup/markup_renderer.h"
#include "platform/drawing/surface.h"

namespace lq {
namespace {

int Sign(double v) {
    return v > 0 ? 1 : (v < 0 ? -1 : 0);
}

constexpr int32_t kNormalWeight = 400;

}  // namespace

float DrawWrappedMarkupBlock(Surface& surface, int16_t direction, const QString& text, float& x, float y,
                             const AreaRect& area, const AreaRect& visible, float indent,
                             const FontRecord& font, float scale, float magnification) {
    // A zero magnification draws nothing and avoids the divisions below.
    if (magnification == 0) return y;
    FontRecord measuring = font;
    measuring.Size = font.Size * magnification;
    const float h = scale * font.Size * 1.1f;
    const float minimum =
        MarkupTextWidth(surface, QStringLiteral("12"), measuring, scale, 0, kNormalWeight) / magnification;

    QString rest = text;
    float a = 0;
    for (;;) {
        // Stops when the next line's far edge would pass area.Y2 in the direction of travel.
        if ((y - area.Y2) * direction + h > 0) break;
        a = area.X2 - x;
        if (a <= minimum) break;

        // The first line that fits, the rest of the text handed back.
        float width = a * magnification;
        float height = 0;
        const QString before = rest;
        const QString line = DrawMarkupText(surface, 0, rest, 0, 0, 0, font.Color, kMarkupFirstLine, width,
                                            height, indent, measuring, scale, kNormalWeight);
        float w = MarkupTextWidth(surface, line, measuring, scale, 0, kNormalWeight) / magnification;
        if (w > a) w = a;

        // Overlap test by sign products: with x 10, w 20 and visible 0 .. 100, Sign(30) *
        // Sign(-90) = -1, so the line counts as seen.
        const bool seen = Sign(x + w - visible.X1) * Sign(x - visible.X2) <= 0 &&
                          Sign(y - visible.Y2) * Sign(y + direction * h - visible.Y1) <= 0;
        QString drawn = line;
        FontRecord lineFont = font;
        height = 0;
        DrawMarkupText(surface, seen ? direction : int16_t{0}, drawn, x, y, 0, font.Color, kMarkupAllLines, a,
                       height, 0, lineFont, scale, kNormalWeight);

        if (rest.isEmpty() || rest == QStringLiteral(" ")) break;
        // Nothing of the text fitted the line: it would not fit the next one either.
        if (rest == before || (w <= 0 && rest.size() >= before.size())) break;
        y += direction * h;
        x = area.X1 + indent;
    }
    x += a;
    return y;
}

}  // namespace lq
