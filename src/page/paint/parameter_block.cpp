#include "page/paint/parameter_block.h"

#include <algorithm>
#include <cmath>

#include "base/text/number_text.h"
#include "base/text/rounding.h"
#include "core/path_utils.h"
#include "core/settings_state.h"
#include "core/state.h"
#include "markup/markup_conversions.h"
#include "markup/markup_renderer.h"
#include "markup/wrapped_markup_block.h"
#include "platform/drawing/surface.h"
#include "view/main_window.h"
#include "view/styled_lines.h"

namespace lq {
namespace {

constexpr int32_t kNormalWeight = 400;
constexpr float kMeasuringFactor = 10;
// The block's text keeps this far from the paper's right edge, about what a printer leaves
// unprinted there, so that it ends as far inside the paper on every printer and in a PDF.
constexpr float kPaperMarginMm = 5;

// The text of the reference part of an entry: operator, factor and the reference's file.
QString ReferencePart(int16_t slot, const QString& before, const PathShortener& path) {
    const SpectrumRecord& r = SpectrumSlots[slot];
    QString file;
    if (r.RefSlot == 0) {
        file = SubtractSpectra[slot].FilePath;
    } else if (r.RefSlot >= 1 && r.RefSlot <= MaxEditingSpectrum + 1 && r.RefSlot <= kSlotCount &&
               SpectrumSlots[r.RefSlot - 1].Loaded != 0) {
        file = SpectrumSlots[r.RefSlot - 1].FilePath;
    } else {
        return {};
    }
    QString op;
    switch (r.Operation) {
        case kOpRatio:
            op = QStringLiteral("  / ");
            break;
        case kOpProduct:
            op = QStringLiteral(" ×");
            break;
        case kOpSum:
            op = QStringLiteral("+ ");
            break;
        default:
            op = QStringLiteral("  - ");
            break;
    }
    const QString head = op + QStringLiteral("(") + FormatSingle(r.RefFactor, QStringLiteral("##0.0##")).trimmed() +
                         QStringLiteral(")");
    return head + (path ? path(file, before + head) : file);
}

// The markup of one spectrum entry: its text, then (with PrintComment) a blank and its comment.
QString EntryMarkup(int16_t slot, int16_t charset, const PathShortener& path) {
    QString markup = PlainToMarkup(ParameterEntryText(slot, path), charset);
    if (PrintComment == 1) {
        const int end = markup.indexOf(QStringLiteral("\\>"));
        if (end > 0) markup.truncate(end);
        markup += QStringLiteral(" ") + SpectrumSlots[slot].Comment;
    }
    return PlainToMarkup(markup, charset);
}

}  // namespace

QString ParameterWorkspacePath() {
    const UV_Form1* w = MainFormIfLoaded();
    return w ? w->windowTitle().mid(11).trimmed() : QString();
}

QString ParameterEntryText(int16_t slot, const PathShortener& path) {
    if (slot < 0 || slot >= kSlotCount) return {};
    const SpectrumRecord& r = SpectrumSlots[slot];
    QString text;
    if (PrintFileName == 1 || PrintComment == 1 || PrintExpandValue == 1 || PrintColorLine == 1) {
        if (PrintNo == 0) text = FormatNumber(slot + 1, QStringLiteral("##")) + QStringLiteral(": ");
        if (PrintExpandValue == 1)
            text +=
                FormatSingle(r.Magnification, QStringLiteral("(##0.0##)")).trimmed() + QStringLiteral(" ");
    }
    if (PrintFileName == 1) {
        QString scan;
        const QString nm = FormatSingle(r.FixedWavelength, QStringLiteral("###0.0")) + QStringLiteral(" nm");
        if (r.ScanMode == 0)
            scan = QStringLiteral("Exd. at ") + nm;
        else if (r.ScanMode == 1)
            scan = QStringLiteral("Obs.Em. at ") + nm;
        text += (path ? path(r.FilePath, text) : r.FilePath) + QStringLiteral(" ") + scan;
        if (PrintDiffFile == 1 && r.Operation > 0) text += ReferencePart(slot, text, path) + QStringLiteral("  ");
    }
    return text;
}

void DrawParameterBlock(Surface& dc, YDirection direction, float unitsPerMm, const ImageDeviceBox& box,
                        const ClipRect& clip, float unitsPerPoint, int32_t guideColor, float paperRight) {
    const float d = direction < 0 ? -1.0f : 1.0f;
    const int16_t dir = direction < 0 ? int16_t{-1} : int16_t{1};

    // The part of the box inside the clip.
    AreaRect visible;
    visible.X1 = std::max(box.Left, clip.Left);
    visible.X2 = std::min(box.Right, clip.Right);
    visible.Y1 = (box.Top - clip.Top) * d < 0 ? clip.Top : box.Top;
    visible.Y2 = (box.Bottom - clip.Bottom) * d <= 0 ? box.Bottom : clip.Bottom;
    if (!(visible.X1 < visible.X2 && (visible.Y1 - visible.Y2) * d < 0)) return;

    const Pen saved = dc.State().CurrentPen;
    if (guideColor != 0) {
        int32_t l = 0, t = 0, r = 0, b = 0;
        if (ToInt32(box.Left, l) && ToInt32(box.Top, t) && ToInt32(box.Right, r) && ToInt32(box.Bottom, b)) {
            dc.SetPen(Pen{PenStyle::DashDot, 1, guideColor});
            dc.MoveTo(l, t);
            dc.LineTo(r, t);
            dc.LineTo(r, b);
            dc.LineTo(l, b);
            dc.LineTo(l, t);
        }
    }

    FontRecord font = CommentFont;
    font.Color = PrintMode == 0 ? ParameterColor : 0;
    FontRecord measuring = font;
    measuring.Size = font.Size * kMeasuringFactor;
    const float lh = CommentFont.Size * unitsPerPoint / 0.9f;
    const float w3 = MarkupTextWidth(dc, QStringLiteral("123"), measuring, unitsPerPoint, 0, kNormalWeight) /
                     kMeasuringFactor;
    const float w6 =
        MarkupTextWidth(dc, QStringLiteral("123456"), measuring, unitsPerPoint, 0, kNormalWeight) /
        kMeasuringFactor;
    const int16_t charset = font.Charset;
    dc.SetBackgroundMode(BackgroundMode::Transparent);

    float y = box.Top + d * 0.3f * lh;
    const float x0 = box.Left + 0.3f * lh;
    const float headerIndent = x0 - box.Left + w3;
    // Lines end 0.3 line heights inside the box, and where the box reaches near or past the
    // paper's right edge, the edge's margin inside it.
    const AreaRect layout{box.Top, box.Bottom, box.Left,
                          std::min(box.Right - 0.3f * lh, paperRight - kPaperMarginMm * unitsPerMm)};
    float x = x0;
    // A path stays on one line: on the line where it starts, after the item's text before it (from
    // the pen position), where its file name fits there, else on a later line of the item, which
    // starts at the indent.
    const auto width = [&](const QString& text) {
        return MarkupTextWidth(dc, PlainToMarkup(text, charset), measuring, unitsPerPoint, 0, kNormalWeight) /
               kMeasuringFactor;
    };
    const auto shortener = [&](float indent) -> PathShortener {
        const float later = layout.X2 - (layout.X1 + indent);
        const float start = x;
        return [&width, &layout, later, start](const QString& path, const QString& before) {
            const float here = layout.X2 - start - width(before);
            const QString shortest = ShortenedPath(path, [](const QString&) { return false; });
            const bool fitsHere = width(shortest) <= here;
            const float room = fitsHere ? here : later;
            const QString shortened = ShortenedPath(path, [&](const QString& p) { return width(p) <= room; });
            // A path for a later line starts it, so that no line breaks inside it.
            return fitsHere ? shortened : QLatin1Char('\n') + shortened;
        };
    };

    auto write = [&](const QString& markup, float indent) {
        const float last = DrawWrappedMarkupBlock(dc, dir, markup, x, y, layout, visible, indent, font,
                                                  unitsPerPoint, kMeasuringFactor);
        y = last + d * lh;
    };

    if (PrintGlobalFile == 1) {
        x = x0;
        const QString label = QStringLiteral("File: ");
        write(PlainToMarkup(label + shortener(headerIndent)(ParameterWorkspacePath(), label), charset), headerIndent);
    }
    if (PrintGlobalComment == 1) {
        x = x0;
        write(PlainToMarkup(QStringLiteral("Comment: ") + CommonComment.trimmed(), charset), headerIndent);
    }

    const int32_t lastSlot = std::min<int32_t>(MaxEditingSpectrum, kSlotCount - 1);
    for (int32_t i = 0; i <= lastSlot; ++i) {
        const auto j = static_cast<int16_t>(PrintNoDirection != 0 ? lastSlot - i : i);
        if (d * (y - box.Bottom) + lh > 0) break;  // no room for another line
        const SpectrumRecord& r = SpectrumSlots[j];
        if (r.Loaded * r.Shown == 0) continue;

        x = x0;
        float indent = w6;
        if (PrintColorLine == 1 && PrintMode != 1) {
            // The line sample in front of the entry, half a line down.
            const float sampleEnd = x0 + SampleLength * unitsPerMm;
            const float ys = y + d * lh / 2;
            if ((ys - clip.Top) * (ys - clip.Bottom) <= 0 &&
                (x0 - clip.Right) * (sampleEnd - clip.Left) <= 0) {
                int32_t sx = 0, sy = 0;
                if (ToInt32(x0, sx) && ToInt32(ys, sy)) {
                    const int32_t width = ToInt32Or(LineWidthSample * 0.1 * unitsPerMm, 1);
                    dc.SetPen(Pen{PenStyle::Solid, width, PrintMode == 0 ? r.Color : 0});
                    const int16_t style = PrintMode == 0 ? int16_t{0} : r.LineStyle;
                    double phase = 0;
                    dc.MoveTo(sx, sy);
                    DrawStyledSegment(dc, sampleEnd, ys, style, sampleEnd - x0, phase);
                }
            }
            x = sampleEnd + 0.5f * lh;
            indent = sampleEnd - box.Left + w3;
        }
        write(EntryMarkup(j, charset, shortener(indent)), indent);
    }
    dc.SetPen(saved);
}

int16_t ParameterShownBySettings() {
    for (const int16_t flag : {PrintGlobalFile, PrintFileName, PrintNo, PrintExpandValue, PrintColorLine,
                               PrintDiffFile, PrintDiffFactor, PrintGlobalComment, PrintComment})
        if (flag == 1) return 1;
    return 0;
}

}  // namespace lq
