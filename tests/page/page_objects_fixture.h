#pragma once
// A page with one object of each drawn kind (two rectangles, a circle, a line and a text frame, in
// the default painting order), and the page put back as it was at start.

#include "core/settings_state.h"
#include "core/state.h"
#include "page/model/page_start.h"
#include "page/model/state.h"

namespace lqtest {

inline void SomeObjects() {
    using namespace lq;
    RectangleCount = 2;
    RectangleObjects[0] = {0.10f, 0.10f, 0.25f, 0.12f, 0, 0x0000FF, 0, 1, 0xFFFFFF, 3, 0};
    RectangleObjects[1] = {0.55f, 0.55f, 0.20f, 0.15f, 20, 0x008000, 0, 1, 0xFFFFFF, 3, 0};
    CircleCount = 1;
    CircleObjects[0] = {0.70f, 0.25f, 0.10f, 0.06f, 0, 0xFF0000, 0, 1, 0xFFFFFF, 3, 0};
    ArrowCount = 1;
    ArrowObjects[0].X1 = 0.3f, ArrowObjects[0].Y1 = 0.7f, ArrowObjects[0].X2 = 0.5f,
    ArrowObjects[0].Y2 = 0.45f;
    ArrowObjects[0].LineWidth = 5;
    TextCount = 1;
    TextObjects[0].X = 0.05f, TextObjects[0].Y = 0.85f, TextObjects[0].Width = 0.3f,
    TextObjects[0].Height = 0.05f;
    InitPageStartValues();  // the default order, with an entry for every object
}

// No spectra, no objects, nothing selected, no tool, 100 % unscrolled, the default settings and
// painting order.
inline void ClearPage() {
    using namespace lq;
    for (int i = 0; i < kSlotCount; ++i) SpectrumSlots[i] = SpectrumRecord{};
    TextCount = ArrowCount = CircleCount = RectangleCount = 0;
    EditorTool = EditorAction = 0;
    SelectedText = SelectedArrow = SelectedCircle = SelectedRectangle = SelectedImage = -1;
    PageZoom = 1;
    PageScrollX = PageScrollY = 0;
    PageEditorResizeEnabled = 0;
    InitDefaultSettings();
    InitPageStartValues();
}

}  // namespace lqtest
