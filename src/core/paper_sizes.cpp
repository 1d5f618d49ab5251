#include "core/paper_sizes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "base/text/number_text.h"

namespace lq {
namespace {

struct Paper {
    int16_t code;
    const char* name;
    float shortSide;  // mm
    float longSide;   // mm
};

constexpr std::array<Paper, 8> kPapers{{
    {kPaperA3, "A3", 297, 420},
    {kPaperA4, "A4", 210, 297},
    {kPaperA4Small, "A4(small)", 210, 297},
    {kPaperA5, "A5", 148, 210},
    {kPaperB4, "B4", 250, 354},
    {kPaperB5, "B5", 182, 257},
    {kPaperA4Half, "A4 Half", 58.7f, 83},
    {kPaperA4Full, "A4 Full", 123.8f, 175},
}};

const Paper& PaperOf(int16_t code) {
    for (const Paper& p : kPapers)
        if (p.code == code) return p;
    return kPapers[1];  // A4
}

}  // namespace

QString PaperDimensions(int16_t code, int16_t orientation, float& height, float& width, int16_t unit) {
    const Paper& paper = PaperOf(code);
    height = paper.shortSide;
    width = paper.longSide;
    if (orientation == kPortrait) std::swap(height, width);
    if (unit == 1) {
        height /= 10;
        width /= 10;
    }
    return QString::fromLatin1(paper.name);
}

int32_t WidestPageLineTenths() {
    static const int32_t widest = [] {
        double diagonal = 0;
        for (const Paper& p : kPapers)
            diagonal = std::max(diagonal, std::hypot(double(p.shortSide), double(p.longSide)));
        return static_cast<int32_t>(std::ceil(2 * diagonal * 10));
    }();
    return widest;
}

int32_t HeldPageLineWidth(int64_t tenths) {
    return static_cast<int32_t>(std::clamp<int64_t>(tenths, 1, WidestPageLineTenths()));
}

int32_t HeldPageLineWidthOrZero(int64_t tenths) {
    return tenths == 0 ? 0 : HeldPageLineWidth(tenths);
}

QString PaperCaption(int16_t code, int16_t orientation, int16_t layout, int16_t unit) {
    float height = 0;
    float width = 0;
    QString caption = PaperDimensions(code, orientation, height, width, unit);
    caption += QStringLiteral(": ");
    caption += orientation == kPortrait ? QStringLiteral("縦") : QStringLiteral("横");
    caption += layout == 1 ? QStringLiteral("\r") : QStringLiteral(": ");
    caption += SingleText(width) + QLatin1Char('x') + SingleText(height);
    if (unit == 0)
        caption += QStringLiteral(" mm");
    else if (unit == 1)
        caption += QStringLiteral(" cm");
    return caption;
}

}  // namespace lq
