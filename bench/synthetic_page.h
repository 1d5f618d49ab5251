#pragma once
// A synthetic A4 page for the page benchmarks: shown band spectra (synthetic_bands.h) over
// 200 .. 700 nm with the grid, and rectangles, ellipses, arrows and texts in equal numbers spread
// over the frame, in painting order.

#include <algorithm>
#include <cstdint>

#include "bench_app.h"
#include "core/paper_sizes.h"
#include "core/settings_state.h"
#include "core/state.h"
#include "page/model/draw_order.h"
#include "page/model/draw_order_repair.h"
#include "page/model/page_start.h"
#include "page/model/state.h"
#include "page/window/page_editor_window.h"
#include "platform/forms/modal.h"
#include "synthetic_bands.h"
#include "view/display_rows.h"

namespace lqbench {

// `traces` spectra of `points` points each and `objects` page objects, on A4 in `orientation`.
inline void PutSyntheticPage(int traces, int objects, int points, int16_t orientation = lq::kPortrait) {
    StartApp();
    lq::InitProgramState();
    lq::InitDefaultSettings();
    lq::PaperSize = lq::kPaperA4;
    lq::PaperOrientation = orientation;
    lq::SpectrumKind = lq::kModeAbsorption;
    lq::SetYRangesForKind(lq::kModeAbsorption);
    lq::XAxisMode = 0;
    lq::XAxisLeftNm = 200;
    lq::XAxisRightNm = 700;
    lq::YRangeMin = 0;
    lq::YRangeMax = 1;
    lq::GridDisplayOn = 1;
    lq::MaxEditingSpectrum = static_cast<int16_t>(traces - 1);
    for (int s = 0; s < traces; ++s) {
        lq::SpectrumRecord& r = lq::SpectrumSlots[s];
        r = lq::SpectrumRecord{};
        r.Color = 0x1000 * s;
        PutBandSpectrum(s, points, 300.0f + 8.0f * float(s));
    }
    const int each = objects / 4;
    lq::RectangleCount = lq::CircleCount = lq::ArrowCount = lq::TextCount = each;
    lq::DrawOrderCount = 0;
    for (int k = 0; k < each; ++k) {
        const float fx = 0.05f + 0.9f * float(k) / float(each), fy = 0.1f + 0.8f * float(k % 7) / 7.0f;
        lq::ShapeRecord shape;
        shape.CenterX = fx, shape.CenterY = fy, shape.HalfWidth = 0.05f, shape.HalfHeight = 0.03f;
        shape.Angle = float(k * 7 % 90 - 45), shape.LineWidth = 3, shape.FillColor = 0xC0C0FF;
        lq::RectangleObjects[k] = shape;
        lq::CircleObjects[k] = shape;
        lq::ArrowRecord arrow;
        arrow.X1 = fx, arrow.Y1 = fy, arrow.X2 = fx + 0.1f, arrow.Y2 = fy - 0.1f, arrow.LineWidth = 5;
        arrow.ArrowKind = 1, arrow.HeadSize2 = 30;
        lq::ArrowObjects[k] = arrow;
        lq::TextRecord text;
        text.X = fx, text.Y = fy, text.Width = 0.1f, text.Height = 0.03f;
        text.Rtf = R"({\rtf1\ansi\deff0{\fonttbl{\f0 Arial;}}\f0\fs24 Peak 12\par})";
        lq::TextObjects[k] = text;
        for (int32_t kind : {lq::kDrawRectangle, lq::kDrawCircle, lq::kDrawArrow, lq::kDrawText})
            lq::DrawOrder[size_t(lq::DrawOrderCount++)] = {kind, k};
    }
}

// The page stores with the given counts spread over the frame, in the default painting order; the
// first `pictures` slots are marked in use with empty holders.
inline void PutPageObjects(int texts, int arrows, int circles, int rectangles, int pictures) {
    const auto at = [](int i, int n) { return 0.05f + 0.9f * float(i) / float(std::max(1, n)); };
    lq::TextCount = texts;
    for (int i = 0; i <= texts; ++i) {
        lq::TextRecord& t = lq::TextObjects[i];
        t = lq::TextRecord{};
        t.X = at(i, texts), t.Y = at((i * 7) % std::max(1, texts), texts), t.Width = 0.1f, t.Height = 0.03f;
        t.Angle = float(i % 4) * 30;
    }
    lq::ArrowCount = arrows;
    for (int i = 0; i < arrows; ++i) {
        lq::ArrowRecord& a = lq::ArrowObjects[i];
        a = lq::ArrowRecord{};
        a.X1 = at(i, arrows), a.Y1 = 0.2f, a.X2 = at(i, arrows) + 0.05f, a.Y2 = 0.6f, a.LineWidth = 5;
    }
    // Shape i of count, spread over the page and turned by a few degrees more than the one before.
    auto shape = [&at](int i, int count, int rowStep, float width, int32_t color) {
        return lq::ShapeRecord{at(i, count),
                               at((i * rowStep) % count, count),
                               width,
                               0.02f,
                               float(i % 90) - 45,
                               color,
                               0,
                               1,
                               0xFFFFFF,
                               3,
                               0};
    };
    lq::CircleCount = circles;
    for (int i = 0; i < circles; ++i) lq::CircleObjects[i] = shape(i, circles, 13, 0.03f, 0xFF);
    lq::RectangleCount = rectangles;
    for (int i = 0; i < rectangles; ++i) lq::RectangleObjects[i] = shape(i, rectangles, 17, 0.04f, 0xFF00);
    for (int slot = 1; slot <= lq::kMaxImageSlot; ++slot) {
        lq::ImageObjects[slot] = lq::ImageRecord{};
        if (slot <= pictures) {
            lq::ImageObjects[slot].State = 1;
            lq::ImageObjects[slot].X = at(slot, pictures);
            lq::ImageObjects[slot].Y = 0.5f;
        }
    }
    lq::WorkspacePictureCount = pictures;
    lq::BuildDefaultDrawOrder();
}

// Lays out the page editor `form` at 1280 x 960 and `zoom` over the stores as they were filled
// directly: the painting order is brought in line once, before any timing, and no message box
// waits for a user.
inline void LayOutPageEditor(lq::Form8& form, float zoom) {
    lq::SetModalTestMode(true);
    lq::RepairDrawOrder();
    lq::PageZoom = zoom;
    form.resize(1280, 960);
    lq::PageEditorResizeEnabled = 1;
    form.LayoutPageEditor();
}

// Empties the page stores and gives the page its start values, after LayOutPageEditor.
inline void ClearPage() {
    lq::PageEditorResizeEnabled = 0;
    PutPageObjects(0, 0, 0, 0, 0);
    lq::WorkspacePictureCount = 0;
    lq::InitPageStartValues();
}

}  // namespace lqbench
