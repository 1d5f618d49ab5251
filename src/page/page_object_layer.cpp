/*
 * Paints one entry of the painting order onto the page view. PaintPageViewEntry checks the entry's
 * index and paints the parameter block itself. It hands texts, circles, rectangles, arrows and
 * pictures to a local painter, which draws them from the screen boxes of the last layout. An entry
 * of unknown kind, or with an index out of range, paints nothing.
 */
#include "page/page_object_layer.h"

#include <QPoint>
#include <array>

#include "core/settings_state.h"
#include "page/parameter_block.h"
#include "page/state.h"
#include "platform/rounding.h"
#include "platform/surface.h"

namespace lq {
namespace {

// STAND-IN until the object painters are on main: texts, circles, rectangles, arrows and
// pictures are shown as the outline of their screen box in SelectionColor. This one function is
// what changes when the painters come: each case calls its painter instead.
void PaintObjectStandIn(Surface& dc, const DrawOrderEntry& entry, const PageViewState& view) {
    const auto p = [](float x, float y) { return QPoint(ToInt32Or(x, 0), ToInt32Or(y, 0)); };
    // The pen is set on every call because the circle and arrow cases switch it to the object's
    // line colour.
    const auto outline = [&](std::array<QPoint, 5> closed) {
        dc.SetPen({PenStyle::Solid, 1, SelectionColor});
        dc.Polyline(closed);
    };
    // Generic, so it serves any box with the fields Corner1X .. Corner4Y: the circle, rectangle
    // and text boxes alike.
    const auto corners = [&](const auto& b) {
        outline({p(b.Corner1X, b.Corner1Y), p(b.Corner2X, b.Corner2Y), p(b.Corner3X, b.Corner3Y),
                 p(b.Corner4X, b.Corner4Y), p(b.Corner1X, b.Corner1Y)});
    };
    const int32_t k = entry.Index;
    switch (entry.Kind) {
        case kDrawPicture:
            // A picture slot whose State is below 0 is not in use and gets no outline.
            if (ImageObjects[k].State >= 0) {
                const ImageDeviceBox& b = view.ImageScreenBoxes[k];
                outline({p(b.Left, b.Top), p(b.Right, b.Top), p(b.Right, b.Bottom), p(b.Left, b.Bottom),
                         p(b.Left, b.Top)});
            }
            break;
        case kDrawCircle: {
            const EllipseDeviceBox& b = view.CircleScreenBoxes[k];
            corners(b);
            dc.SetPen({PenStyle::Solid, 1, CircleObjects[k].LineColor});
            dc.SetBrush({BrushStyle::Null, 0});
            // The ellipse is drawn only when the box's Sin is 0; otherwise only the corner outline
            // shows. Corner1 and Corner3 are the opposite corners, with the right and bottom
            // widened by one pixel.
            if (b.Sin == 0)
                dc.Ellipse(ToInt32Or(b.Corner1X, 0), ToInt32Or(b.Corner1Y, 0), ToInt32Or(b.Corner3X, 0) + 1,
                           ToInt32Or(b.Corner3Y, 0) + 1);
            break;
        }
        case kDrawRectangle:
            corners(view.RectangleScreenBoxes[k]);
            break;
        // A single line between the two ends, with no heads.
        case kDrawArrow: {
            const ArrowDeviceBox& b = view.ArrowScreenBoxes[k];
            dc.SetPen({PenStyle::Solid, 1, ArrowObjects[k].LineColor});
            const std::array<QPoint, 2> line{p(b.X1, b.Y1), p(b.X2, b.Y2)};
            dc.Polyline(line);
            break;
        }
        case kDrawText:
            corners(view.TextScreenBoxes[k]);
            break;
        default:
            break;
    }
}

}  // namespace

void PaintPageViewEntry(Surface& dc, const DrawOrderEntry& entry, PageViewState& view) {
    const ClipRect clip = view.PageClip();
    const int32_t k = entry.Index;
    switch (entry.Kind) {
        case kDrawPicture:
            // Pictures are numbered from slot 1, the other kinds from 0 up to their store's count.
            // Each index must also fit the matching screen-box table, so the local painter reads
            // no box out of range.
            if (k < 1 || k > kMaxImageSlot || k >= int32_t(view.ImageScreenBoxes.size())) return;
            break;
        case kDrawCircle:
            if (k < 0 || k >= CircleCount || k >= int32_t(view.CircleScreenBoxes.size())) return;
            break;
        case kDrawRectangle:
            if (k < 0 || k >= RectangleCount || k >= int32_t(view.RectangleScreenBoxes.size())) return;
            break;
        case kDrawArrow:
            if (k < 0 || k >= ArrowCount || k >= int32_t(view.ArrowScreenBoxes.size())) return;
            break;
        case kDrawText:
            if (k < 0 || k >= TextCount || k >= int32_t(view.TextScreenBoxes.size())) return;
            break;
        case kDrawParameterBlock:
            // The block paints only while ParameterShown is 1; either way the entry returns here
            // and never reaches the local painter.
            if (ParameterShown == 1) {
                const ParameterPixelBox& b = view.ParamBoxPx;
                const ImageDeviceBox box{b.Top, b.Bottom, b.Left, b.Right, b.Width, b.Height};
                DrawParameterBlock(dc, 1, view.PixelsPerMmX, box, clip, view.PixelsPerPoint, SelectionColor);
            }
            return;
        default:
            return;
    }
    PaintObjectStandIn(dc, entry, view);
}

}  // namespace lq
