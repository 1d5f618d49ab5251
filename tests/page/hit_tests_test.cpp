// The hit tests on screen boxes a test sets: one small page with two texts (one turned by 90
// degrees), two overlapping rectangles, a circle, a line and an arrow of length 0, a picture in
// use and a freed one with a stale box, the parameter block and the plot frame.

#include "page/view/hit_tests.h"

#include <gtest/gtest.h>

#include <cmath>

#include "page/model/page_start.h"
#include "page/model/state.h"
#include "page/view/page_view_state.h"

using namespace lq;

namespace {

// Builds a box from its anchor, corner 1, with a width w along (cos, -sin) and a height h along
// (sin, cos); corner 3 is corner 2 moved by the width. TurnedBox(100, 100, 80, 20, 0, 1) gives
// corners (100, 100), (100, 120), (180, 120) and (180, 100). With sin 1 and cos 0, TurnedBox(100,
// 300, 60, 20, 1, 0) covers x 100..120 and y 240..300, which lies above its anchor.
CornerDeviceBox TurnedBox(float x, float y, int32_t w, int32_t h, float sin, float cos) {
    CornerDeviceBox b;
    b.Corner1X = x;
    b.Corner1Y = y;
    b.Corner2X = x + h * sin;
    b.Corner2Y = y + h * cos;
    b.Corner4X = x + w * cos;
    b.Corner4Y = y - w * sin;
    b.Corner3X = b.Corner2X + w * cos;
    b.Corner3Y = b.Corner2Y - w * sin;
    b.WidthLong = w;
    b.HeightLong = h;
    b.Sin = sin;
    b.Cos = cos;
    return b;
}

// Length is the distance between the ends and the half width is fixed at 5. The unit direction
// points from end 2 back to end 1, so Line(500, 300, 600, 300) gets length 100 and direction (-1,
// 0). An arrow of length 0 takes direction (1, 0) instead of dividing by zero.
ArrowDeviceBox Line(float x1, float y1, float x2, float y2) {
    ArrowDeviceBox a{x1, y1, x2, y2};
    a.Length = std::hypot(x1 - x2, y1 - y2);
    a.HalfWidth = 5;
    a.DirX = a.Length > 0 ? (x1 - x2) / a.Length : 1;
    a.DirY = a.Length > 0 ? (y1 - y2) / a.Length : 0;
    return a;
}

class HitTests : public testing::Test {
protected:
    void SetUp() override {
        // The page cases put the frame's edges at x 50 and 750 and at y 40 and 540, and the
        // parameter block at x 100..200, y 400..460.
        view.FramePx = {50, 750, 700, 540, 40, -500, 540, 540};
        view.ParamBoxPx = {400, 460, 100, 200, 100, 60};

        // Each box list holds one default box past its count.
        TextCount = 2;
        view.TextScreenBoxes = {TurnedBox(100, 100, 80, 20, 0, 1), TurnedBox(100, 300, 60, 20, 1, 0),
                                CornerDeviceBox{}};
        // Rectangle 0 covers x 300..400, y 100..150 and rectangle 1 covers x 380..480, y 130..180,
        // so they overlap over x 380..400, y 130..150.
        RectangleCount = 2;
        view.RectangleScreenBoxes = {TurnedBox(300, 100, 100, 50, 0, 1), TurnedBox(380, 130, 100, 50, 0, 1),
                                     CornerDeviceBox{}};
        // The ellipse's box spans x 250..350 and y 275..325 around the centre (300, 300).
        CircleCount = 1;
        EllipseDeviceBox circle;
        circle.CenterX = 300;
        circle.CenterY = 300;
        circle.Corner1X = 250, circle.Corner1Y = 275;
        circle.Corner2X = 250, circle.Corner2Y = 325;
        circle.Corner3X = 350, circle.Corner3Y = 325;
        circle.Corner4X = 350, circle.Corner4Y = 275;
        circle.WidthLong = 100;
        circle.HeightLong = 50;
        circle.Cos = 1;
        view.CircleScreenBoxes = {circle, EllipseDeviceBox{}};
        ArrowCount = 2;
        // Arrow 0 runs level from (500, 300) to (600, 300); both ends of arrow 1 are at (500,
        // 400).
        view.ArrowScreenBoxes = {Line(500, 300, 600, 300), Line(500, 400, 500, 400), ArrowDeviceBox{}};

        // Picture boxes are indexed by slot rather than by a count, so the list is sized to the
        // highest slot. The cases place picture 3 at x 600..680, y 100..160 and picture 4 at y
        // 200..260.
        view.ImageScreenBoxes.assign(kMaxImageSlot + 1, ImageDeviceBox{});
        view.ImageScreenBoxes[3] = {100, 160, 600, 680, 80, 60};
        view.ImageScreenBoxes[4] = {200, 260, 600, 680, 80, 60};
        // Slot 3 is in use; slot 4 is freed yet keeps its box, and the page test expects that box
        // to be ignored.
        ImageObjects[3].State = 1;
        ImageObjects[4].State = -1;

        // Later entries are drawn over earlier ones, so rectangle 1 is the one hit where it
        // overlaps rectangle 0; picture entries carry slot numbers.
        const DrawOrderEntry order[] = {{kDrawText, 1},      {kDrawCircle, 0},  {kDrawRectangle, 0},
                                        {kDrawRectangle, 1}, {kDrawArrow, 0},   {kDrawArrow, 1},
                                        {kDrawPicture, 3},   {kDrawPicture, 4}, {kDrawParameterBlock, 0},
                                        {kDrawText, 0}};
        DrawOrderCount = 0;
        for (const DrawOrderEntry& e : order) DrawOrder[DrawOrderCount++] = e;
        // The end mark closes the list that the hit test walks.
        DrawOrder[DrawOrderCount] = {kDrawEndMark, 0};

        // Text 0, rectangle 0, arrow 0 and picture 3 are selected and so show handles, while no
        // circle is; ParameterShown lets the parameter block be hit.
        SelectedText = 0;
        SelectedRectangle = 0;
        SelectedArrow = 0;
        SelectedCircle = -1;
        SelectedImage = 3;
        ParameterShown = 1;
    }
    // The counts and selections live outside the fixture, so they are put back before the next
    // test.
    void TearDown() override {
        TextCount = ArrowCount = CircleCount = RectangleCount = 0;
        SelectedText = SelectedRectangle = SelectedArrow = SelectedCircle = SelectedImage = -1;
        ParameterShown = 0;
        InitPageStartValues();
    }

    PageViewState view;
};

// Each case gives a point and the kind, index and code HitTestPage must return. Code 5 marks a
// body, 8 and 9 the resize and rotate corners of a selected box, and 1, 2 and 3 an arrow's ends
// and body; index 52 is the plot frame.
TEST_F(HitTests, PageTableOfPoints) {
    struct Case {
        const char* what;
        float x, y;
        int32_t result, index, code;
    };
    // The first three cases bound the handle zone: 3.5 px past corner 3 hits the handle, while 4
    // px misses both the handle and the body. A circle's box corner counts even though it lies
    // outside the ellipse, and a line is hit only strictly within its half width.
    const Case cases[] = {
        {"3.5 px right of and below the selected text's corner 3", 183.5f, 123.5f, kHitText, 0, 8},
        {"4 px left of and above corner 3: the body decides", 176, 116, kHitText, 0, 5},
        {"4 px right of and below corner 3: nothing but the frame", 184, 124, kHitFrameInside, 52, 5},
        {"text turned by 90 degrees reads upward", 110, 270, kHitText, 1, 5},
        {"under the turned text's anchor: outside it", 110, 305, kHitFrameInside, 52, 5},
        {"inside both rectangles: the top one", 390, 140, kHitRectangle, 1, 5},
        {"selected rectangle's resize corner under the other's body", 400, 150, kHitRectangle, 1, 5},
        {"selected rectangle's rotate corner, uncovered", 403.5f, 103.5f, kHitRectangle, 0, 9},
        {"selected rectangle's body", 310, 110, kHitRectangle, 0, 5},
        {"corner of a circle's box, outside the ellipse", 252, 277, kHitCircle, 0, 5},
        {"on the line within its half width", 550, 304.9f, kHitArrow, 0, 3},
        {"exactly at the half width", 550, 305, kHitFrameInside, 52, 5},
        {"beyond the line's second end", 620, 300, kHitFrameInside, 52, 5},
        {"the selected line's first end", 502, 302, kHitArrow, 0, 1},
        {"the selected line's second end", 598, 298, kHitArrow, 0, 2},
        {"an arrow of length 0, not selected", 500, 400, kHitFrameInside, 52, 5},
        {"selected picture's body", 640, 130, kHitImage, 3, 5},
        {"selected picture's bottom-right handle, outside its box", 681, 161, kHitImage, 3, 8},
        {"freed picture with a stale box", 640, 230, kHitFrameInside, 52, 5},
        {"parameter block, 2 px inside its top-left", 102, 402, kHitParameterBlock, 51, 18},
        {"parameter block, middle of the bottom edge, 3.5 px above it", 150, 456.5f, kHitParameterBlock, 51,
         14},
        {"parameter block, left column 3.5 px above the bottom", 102, 456.5f, kHitParameterBlock, 51, 11},
        {"parameter block, left column 2 px above the bottom", 102, 458, kHitParameterBlock, 51, 17},
        {"parameter block, right column 2 px above the bottom", 198, 458, kHitParameterBlock, 51, 15},
        {"parameter block, 3 px outside its right edge", 203, 430, kHitParameterBlock, 51, 12},
        {"parameter block, inside", 150, 430, kHitParameterBlock, 51, 5},
        {"2 px outside the frame's left edge halfway down", 48, 290, kHitFrameEdge, 52, 11},
        {"10 px inside the frame's left edge", 60, 290, kHitFrameInside, 52, 5},
        {"10 px outside the frame", 40, 290, kHitNothing, -1, 0},
        {"frame's top-left corner", 52, 42, kHitFrameEdge, 52, 18},
        {"frame's bottom-right corner", 748, 538, kHitFrameEdge, 52, 15},
        {"frame's bottom edge", 400, 542, kHitFrameEdge, 52, 14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starting index and code at 99 proves that HitTestPage writes both even on a miss, where
        // it sets -1 and 0.
        int32_t index = 99, code = 99;
        EXPECT_EQ(HitTestPage(view, c.x, c.y, index, code), c.result);
        EXPECT_EQ(index, c.index);
        EXPECT_EQ(code, c.code);
    }
}

TEST_F(HitTests, HiddenParameterBlockFallsThrough) {
    // With the block hidden, its top-left point (102, 402) falls through to the inside of the
    // frame.
    ParameterShown = 0;
    int32_t index = 0, code = 0;
    EXPECT_EQ(HitTestPage(view, 102, 402, index, code), kHitFrameInside);
    EXPECT_EQ(index, kPlotFrameIndex);
    EXPECT_EQ(code, 5);
}

TEST_F(HitTests, OneKindTests) {
    using Test = void (*)(const PageViewState&, float, float, int32_t&, int32_t&);
    struct Case {
        const char* what;
        Test test;
        float x, y;
        int32_t index, code;  // code 77: left as it was
    };
    // On a miss a tester writes -1 to index and leaves code alone. The text tester rounds the
    // position along the text, so a point 80.4 px along a text 80 wide still hits; the rectangle
    // tester does not round, so x 400.4 misses a rectangle ending at 400.
    const Case cases[] = {
        {"text resize handle", &HitTestText, 183.5f, 123.5f, 0, 8},
        {"text handle at 4 px, no body there", &HitTestText, 184, 124, -1, 77},
        {"text body at 4 px from the handle", &HitTestText, 176, 116, 0, 5},
        {"text rounds u: 80.4 px along a text 80 wide hits", &HitTestText, 180.4f, 110, 0, 5},
        {"text rotate handle", &HitTestText, 181, 99, 0, 9},
        {"rectangle: the top one of two", &HitTestRectangle, 390, 140, 1, 5},
        {"rectangle: a handle under the top one's body", &HitTestRectangle, 400, 150, 1, 5},
        {"rectangle: compares unrounded", &HitTestRectangle, 400.4f, 110, -1, 77},
        {"circle: box corner", &HitTestCircle, 251, 276, 0, 5},
        {"circle: outside the box", &HitTestCircle, 249, 276, -1, 77},
        {"arrow: body", &HitTestArrow, 510, 296, 0, 3},
        {"arrow: level with an end is not the body", &HitTestArrow, 600, 304, -1, 77},
        {"arrow of length 0 has no body", &HitTestArrow, 500, 401, -1, 77},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Index 99 shows that a miss writes -1, and code 77 shows that code is left unchanged.
        int32_t index = 99, code = 77;
        c.test(view, c.x, c.y, index, code);
        EXPECT_EQ(index, c.index);
        EXPECT_EQ(code, c.code);
    }
}

TEST_F(HitTests, PageComparesTextBodiesUnrounded) {
    // HitTestPage compares text bodies unrounded, so the point that HitTestText hits at 80.4 px
    // along text 0 misses here.
    int32_t index = 0, code = 0;
    EXPECT_EQ(HitTestPage(view, 180.4f, 110, index, code), kHitFrameInside);
}

TEST_F(HitTests, ZeroLengthArrowHitThroughItsHandles) {
    // Once selected, the arrow of length 0 is found through its end 1 handle 1 px away, although
    // its body cannot be hit.
    SelectedArrow = 1;
    int32_t index = 0, code = 0;
    HitTestArrow(view, 501, 401, index, code);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(code, 1);
}

TEST_F(HitTests, SelectionPassedAsIndexReadsMinusOne) {
    // Here the global selection is passed as the index out parameter. The test expects the handle
    // at (183.5, 123.5) to be missed, with SelectedText left at -1 and code untouched, while a
    // body hit still reports text 0.
    int32_t code = 0;
    HitTestText(view, 183.5f, 123.5f, SelectedText, code);  // the handle, outside the body
    EXPECT_EQ(SelectedText, -1);
    EXPECT_EQ(code, 0);
    SelectedText = 0;
    HitTestText(view, 150, 110, SelectedText, code);
    EXPECT_EQ(SelectedText, 0);
    EXPECT_EQ(code, 5);
}

TEST_F(HitTests, ObjectsWithoutScreenBoxAreNotHit) {
    // A third rectangle added since the last repaint: counted and ordered, but without a box.
    RectangleCount = 3;
    // Only two boxes remain, so the third rectangle's draw-order entry has no box to test against.
    view.RectangleScreenBoxes.resize(2);
    // SetUp rebuilds the order for each test, so extending it here needs no undoing.
    DrawOrder[DrawOrderCount++] = {kDrawRectangle, 2};
    DrawOrder[DrawOrderCount] = {kDrawEndMark, 0};
    int32_t index = 0, code = 0;
    EXPECT_EQ(HitTestPage(view, 390, 140, index, code), kHitRectangle);
    EXPECT_EQ(index, 1);
    // An entry whose index lies beyond its store's count.
    RectangleCount = 1;
    // With a count of 1, rectangle 1's entry is skipped, and the point (390, 140) falls to
    // rectangle 0, which also contains it.
    HitTestRectangle(view, 390, 140, index, code);
    EXPECT_EQ(index, 0);
}

}  // namespace
