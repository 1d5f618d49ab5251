#include "dialogs/peak_list_pages.h"

#include <algorithm>
#include <cmath>

#include "base/text/number_text.h"
#include "base/text/rounding.h"
#include "core/message_box.h"
#include "core/state.h"
#include "dialogs/state.h"
#include "markup/markup_conversions.h"
#include "markup/markup_renderer.h"
#include "markup/wrapped_markup_block.h"
#include "platform/drawing/surface.h"
#include "view/display_rows.h"

namespace lq {
namespace {

constexpr int32_t kNormalWeight = 400;
constexpr float kMeasuringFactor = 10;  // widths are measured in a font ten times larger, then divided
const QString kRangeFormat = QStringLiteral("#######0.0#");

// A number format of a column and the decimal part of a sample value in it.
struct ColumnFormat {
    QString Format;
    QString Sample;
};

// The format for values whose largest magnitude is `largest`: five decimals below `firstBound`,
// one fewer for each further power of ten, none from 100000 x firstBound on.
ColumnFormat FormatForLargest(float largest, float firstBound) {
    static const ColumnFormat kFormats[] = {
        {QStringLiteral("###0.00000"), QStringLiteral(".12345")},
        {QStringLiteral("###0.0000"), QStringLiteral(".1234")},
        {QStringLiteral("###0.000"), QStringLiteral(".123")},
        {QStringLiteral("###0.00"), QStringLiteral(".12")},
        {QStringLiteral("###0.0"), QStringLiteral(".1")},
    };
    float bound = firstBound;
    for (const ColumnFormat& f : kFormats) {
        if (largest < bound) return f;
        bound *= 10;
    }
    return {QStringLiteral("#####0"), QString()};
}

// The digits before the decimal point: up to the first ".", or all of the text when it has none
// or begins with one.
QString IntegerPart(const QString& s) {
    const qsizetype dot = s.indexOf(QLatin1Char('.'));
    return dot > 0 ? s.left(dot) : s;
}

float ReadBack(const QString& text) {
    float v = 0;
    ParseSingle(text, v);
    return v;
}

// x (nm) of a display point of the slot, 0 for a point the slot does not have.
float PointX(const SpectrumRecord& s, int32_t index) {
    if (index < 0 || index >= DisplayPointCount(s)) return 0;
    return DisplayRow(s, DisplayTable::kPrimaryRow)[index].X;
}

double Wavenumber(float x) {
    return x > 0 ? 1e7 / static_cast<double>(x) : 0.0;
}

QString SearchRegionLine(const SpectrumRecord& s) {
    const float first = PointX(s, PeakRangeStart);
    const float last = PointX(s, PeakRangeEnd);
    QString line = QStringLiteral("\\< Search Region: ");
    if (XAxisMode == 0)
        return line + FormatSingle(first, kRangeFormat) + QStringLiteral(" - ") +
               FormatSingle(last, QStringLiteral("#######0.0# nm"));
    return line + FormatNumber(Wavenumber(first), kRangeFormat) + QStringLiteral(" - ") +
           FormatNumber(Wavenumber(last), kRangeFormat) + QStringLiteral(" cm\\+1 -1\\+0 ");
}

QString HeightTitle() {
    if (YAxisMode == 0)
        return SpectrumKind == kModeAbsorption ? QStringLiteral("\\< Height(Abs)")
                                               : QStringLiteral("\\< Height(Int)");
    return SpectrumKind == kModeAbsorption ? QStringLiteral("\\< Height(%)")
                                           : QStringLiteral("\\< Height(Log Int)");
}

}  // namespace

int16_t DrawPeakListPages(Surface& first, const std::vector<PeakListRow>& rows, FontRecord& font,
                          float pageWidth, float pageHeight, float scaleA, float scaleB, int16_t preview,
                          const NextPeakListPage& nextPage) {
    Surface* dc = &first;
    if (preview == 0) {
        const DeviceCaps caps = dc->Caps();
        pageWidth = static_cast<float>(caps.HorzRes);
        pageHeight = static_cast<float>(caps.VertRes);
        scaleB = static_cast<float>(caps.LogPixelsX) / 2.54f;
        scaleA = static_cast<float>(caps.LogPixelsY) / 2.54f;
    }
    font.Color = 0;

    const float pixelsPerPoint = scaleA * 2.54f / 72;
    const float lineHeight = pixelsPerPoint * font.Size * 1.05f;
    // The pitch at which the text block sets a line: a row is drawn only when this much of it lies
    // above the page bottom.
    const float rowPitch = pixelsPerPoint * font.Size * 1.1f;
    const AreaRect page{0, pageHeight, 0, pageWidth};
    const float leftMargin = 2 * scaleA;
    const float topMargin = 1 * scaleB;

    if (rows.empty()) return 1;

    FontRecord measuring = font;
    measuring.Size = font.Size * kMeasuringFactor;
    auto width = [&](const QString& text) {
        return MarkupTextWidth(*dc, text, measuring, pixelsPerPoint, 0, kNormalWeight) / kMeasuringFactor;
    };
    auto rounded = [](float v) { return static_cast<float>(RoundHalfEven(v)); };

    float x0 = leftMargin;
    float y = topMargin;
    const float width123 = width(QStringLiteral("123"));
    float indent = rounded(x0 + width123);
    // Draws a text as a block starting at (x, y); the y of its last line comes back.
    auto draw = [&](const QString& text, float x) {
        return DrawWrappedMarkupBlock(*dc, 1, text, x, y, page, page, indent, font, pixelsPerPoint,
                                      kMeasuringFactor);
    };

    float maxHeight = 1e-7f;
    float maxPosition = 1e-7f;
    std::vector<float> positions, heights;
    positions.reserve(rows.size());
    heights.reserve(rows.size());
    for (const PeakListRow& row : rows) {
        positions.push_back(ReadBack(row.Position));
        heights.push_back(ReadBack(row.Height));
        maxHeight = std::max(maxHeight, std::fabs(heights.back()));
        maxPosition = std::max(maxPosition, std::fabs(positions.back()));
    }

    const QString titleNumber = QStringLiteral("No.");
    const QString titlePosition = XAxisMode == 0 ? QStringLiteral("\\< Wavelength(nm)")
                                                 : QStringLiteral("\\< Wavenumber(cm\\+1 -1") +
                                                       QStringLiteral("\\+0 ") + QStringLiteral(")");
    const QString titleHeight = HeightTitle();
    const float w0 = rounded(width(titleNumber));
    const float w1 = rounded(width(titlePosition));
    const float w2 = rounded(width(titleHeight));

    // The header.
    static const SpectrumRecord kNoSpectrum;
    const SpectrumRecord& s = PeakSpectrumIndex >= 0 && PeakSpectrumIndex < kSlotCount
                                  ? SpectrumSlots[PeakSpectrumIndex]
                                  : kNoSpectrum;
    y = draw(QStringLiteral("\\< Data No.= ") + IntegerText(PeakSpectrumIndex + 1), x0) + lineHeight;
    y = draw(PlainToMarkup(QStringLiteral("File:  ") + s.FilePath, font.Charset), x0) + 1.2f * lineHeight;
    y = draw(PlainToMarkup(QStringLiteral("\\< Comment:  ") + s.Comment, font.Charset), x0) +
        1.2f * lineHeight;
    y = draw(SearchRegionLine(s), x0) + lineHeight;
    float blockTop = y;
    bool blockAtPageTop = false;  // the block starts at the top margin of a page without a header

    const float colW0 = rounded(std::max(w0, width(QStringLiteral("12345"))));
    const float colW1 = rounded(std::max(w1, width(QStringLiteral("1234567890123456"))));
    const float colW2 = rounded(std::max(w2, width(QStringLiteral("12345678901234567"))));
    const float blockWidth = rounded(colW0 + colW1 + colW2);
    const float blockGap = width(QStringLiteral("12345"));

    const ColumnFormat heightFormat = FormatForLargest(maxHeight, 1);
    const ColumnFormat positionFormat = FormatForLargest(maxPosition, 10);
    const float heightFrac = colW2 - (heightFormat.Sample.isEmpty() ? 0 : width(heightFormat.Sample));
    const float positionFrac = colW1 - (positionFormat.Sample.isEmpty() ? 0 : width(positionFormat.Sample));

    int16_t pageBreaks = 0;
    bool titlesDrawn = false;
    float c0 = x0, c1 = x0, c2 = x0;
    for (size_t i = 0; i < rows.size();) {
        // The row and, in a new block, the column titles above it must lie above the page bottom.
        const float rowTop = titlesDrawn ? y : y + 1.5f * lineHeight;
        const bool fits = y + lineHeight <= pageHeight && (rowTop - pageHeight) + rowPitch <= 0;
        if (fits) {
            if (!titlesDrawn) {
                float cx = x0;
                c0 = cx;
                cx += colW0;
                draw(titleNumber, cx - w0);
                c1 = cx;
                cx += colW1;
                draw(titlePosition, cx - w1);
                c2 = cx;
                cx += colW2;
                draw(titleHeight, cx - w2);
                titlesDrawn = true;
                y += 1.5f * lineHeight;
            }
            const QString number = QStringLiteral("\\< ") + IntegerText(static_cast<long long>(i) + 1);
            draw(number, c0 + colW0 - width(number));
            const QString p = FormatSingle(positions[i], positionFormat.Format);
            draw(QStringLiteral("\\< ") + p, c1 + positionFrac - width(IntegerPart(p)));
            const QString h = FormatSingle(heights[i], heightFormat.Format);
            y = draw(QStringLiteral("\\< ") + h, c2 + heightFrac - width(IntegerPart(h))) + lineHeight;
            ++i;
            continue;
        }
        if (!titlesDrawn && blockAtPageTop) {
            // Not even an empty page holds this row: further pages would not either.
            ShowMessage(QStringLiteral("Fontが大きすぎて、リストを用紙に配置出来ません"), kStyleExclamation,
                        QStringLiteral("印刷エラー"));
            return static_cast<int16_t>(pageBreaks + 1);
        }
        x0 += blockWidth + blockGap;
        if (x0 + blockWidth > pageWidth) {
            x0 = leftMargin;
            Surface* next = nextPage ? nextPage(static_cast<int16_t>(pageBreaks + 1)) : nullptr;
            if (next == nullptr) return static_cast<int16_t>(pageBreaks + 1);
            ++pageBreaks;
            dc = next;
            blockTop = topMargin;
            blockAtPageTop = true;
        }
        y = blockTop;
        titlesDrawn = false;
        indent = rounded(x0 + width123);
    }
    return static_cast<int16_t>(pageBreaks + 1);
}

}  // namespace lq
