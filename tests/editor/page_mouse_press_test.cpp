// The mouse press on the page: what the press makes of the tool, the zoom window, the button, the
// keys and what lies under the pointer; the text tool's editor, the copy range, the zoom window,
// the pop-up menus; the marks it leaves drawn are those its kind and geometry name.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include "editor/edit_commands.h"
#include "page/view/page_view_geometry.h"
#include "page/view/selection_marks.h"
#include "page_scene.h"
#include "platform/forms/tool_bar.h"
#include "platform/richtext/rich_text_box.h"

using namespace lq;
using namespace lq::testing_page_mouse;

namespace {

// Drives the page's press handler through the fixture's Press call and checks what each press
// leaves: tool, action, zoom window mode, the five selection indices, MarksKind, the application
// pointer, the caption label, the open pop-up menu and the page image. Sel bundles the selection
// indices so a case can set them before a press and compare them after, and the named constants
// are the selections the cases use. Table cases reopen the scene and copy the clean repaint first,
// so ExpectMarksMatchRecord can erase the marks by the drag record and demand that image back. The
// open menu is found by which of six QMenus is visible.
struct Sel {
    int32_t text, arrow, circle, rect, image;
};
// −1 in every slot: nothing is selected.
constexpr Sel kNone{-1, -1, -1, -1, -1};
// Text index 1 is the slot after the scene's one text, which a new text takes.
constexpr Sel kText0{0, -1, -1, -1, -1}, kText1{1, -1, -1, -1, -1}, kArrow0{-1, 0, -1, -1, -1};
constexpr Sel kCircle0{-1, -1, 0, -1, -1}, kRect0{-1, -1, -1, 0, -1}, kImage1{-1, -1, -1, -1, 1};
// The parameter block and the plot frame are selected through the picture index, with 51 and 52.
constexpr Sel kParam{-1, -1, -1, -1, 51}, kFrame{-1, -1, -1, -1, 52};
constexpr Sel kAll{0, 0, 0, 0, 1}, kShapes{-1, -1, 0, 0, -1};  // the circle and rectangle stay
// The value the pointer is set to before each press; a case that expects it shows the press set no
// pointer.
constexpr int16_t kUnchanged = 7;                              // the pointer set before each press

// Helpers to set and compare the five selection indices, to find the open menu, and to check the
// marks against the record.
class PressTest : public PageScene {
protected:
    // All five indices are written, so none is left over from an earlier case.
    void Select(const Sel& s) {
        SelectedText = s.text, SelectedArrow = s.arrow, SelectedCircle = s.circle;
        SelectedRectangle = s.rect, SelectedImage = s.image;
    }
    // Each index is compared on its own, so a failure names the one that differs.
    void ExpectSelection(const Sel& s) {
        EXPECT_EQ(SelectedText, s.text);
        EXPECT_EQ(SelectedArrow, s.arrow);
        EXPECT_EQ(SelectedCircle, s.circle);
        EXPECT_EQ(SelectedRectangle, s.rect);
        EXPECT_EQ(SelectedImage, s.image);
    }
    // The menu the press opened: 81 .. 86, 0 for none.
    int OpenMenu() {
        // n counts along with the list, so a menu's place in it gives its number. A second visible
        // menu fails, and the visible one must be the pop-up the mouse handler recorded last.
        ObjectMenus& m = Menus();
        int open = 0;
        int n = 81;
        for (QMenu* menu : {m.f81, m.f82, m.f83, m.f84, m.f85, m.f86}) {
            if (menu->isVisible()) {
                EXPECT_EQ(open, 0) << "two menus open";
                open = n;
                EXPECT_EQ(Mouse().LastPopUp, menu);
            }
            ++n;
        }
        return open;
    }
    // The marks on the page are exactly those MarksKind names at the drag record: drawing them
    // once more brings back the page of the last repaint.
    void ExpectMarksMatchRecord(const QImage& repainted) {
        // If the page holds any figure other than the one the record names, the image stays
        // different.
        EraseSelectionMarks(form->Picture1->Dc(), View());
        EXPECT_TRUE(PageImage() == repainted);
    }
};

TEST_F(PressTest, LeftRightAndMiddlePresses) {
    // Key codes add up: 1 Shift, 2 Ctrl, 4 Alt. Button 1 is left, 2 right and 4 middle. Ctrl or
    // Alt alone pans even over an object, while Ctrl+Alt and Ctrl+Shift press like no key at all.
    // A placing tool keeps its tool and selects nothing over another kind of object; the text tool
    // opens text 1 over anything but a text.
    const struct {
        const char* name;
        int16_t tool, action;
        Sel before;
        int16_t button, shift;
        At at;
        int16_t toolAfter, actionAfter, zoomAfter;
        Sel after;
        int16_t marks, pointer;
        const char* caption;  // nullptr: not looked at
        int menu;
    } cases[] = {
        // clang-format off
        // name                                         tool act before  btn key at                  tool act zoom after  marks pointer     caption              menu
        {"rectangle body",                                0, 0, kNone,   1, 0, At::RectBody,         4, 2, 0, kRect0,   6, 5,          nullptr, 0},
        {"Ctrl pans over an object",                      0, 0, kNone,   1, 2, At::RectBody,         0, 0, 2, kNone,    0, 5,          nullptr, 0},
        {"Alt pans over an object",                       0, 0, kNone,   1, 4, At::CircleBody,       0, 0, 2, kNone,    0, 5,          nullptr, 0},
        {"Ctrl+Alt is a plain press",                     0, 0, kNone,   1, 6, At::RectBody,         4, 2, 0, kRect0,   6, 5,          nullptr, 0},
        {"Ctrl+Shift is a plain press",                   0, 0, kNone,   1, 3, At::CircleBody,       3, 2, 0, kCircle0, 4, 5,          nullptr, 0},
        {"circle tool creates over a rectangle",          3, 1, kNone,   1, 0, At::RectBody,         3, 1, 0, kNone,    0, kUnchanged, nullptr, 0},
        {"rectangle tool creates over a circle",          4, 1, kNone,   1, 0, At::CircleBody,       4, 1, 0, kNone,    0, kUnchanged, nullptr, 0},
        {"line tool creates over a text",                 2, 1, kNone,   1, 0, At::TextBody,         2, 1, 0, kNone,    0, kUnchanged, nullptr, 0},
        {"text tool on a picture opens a new text",       1, 1, kNone,   1, 0, At::ImageBody,        1, 1, 0, kText1,   1, kUnchanged, nullptr, 0},
        {"text tool on a text edits it",                  1, 1, kNone,   1, 0, At::TextBody,         1, 1, 0, kText0,   1, kUnchanged, nullptr, 0},
        {"selected text's resize handle",                 1, 2, kText0,  1, 0, At::TextResize,       1, 3, 0, kText0,   1, 8,          "12 point", 0},
        {"selected text's rotate handle",                 0, 0, kText0,  1, 0, At::TextRotate,       1, 4, 0, kText0,   1, 99,         nullptr, 0},
        {"selected circle's resize handle",               3, 2, kCircle0, 1, 0, At::CircleResize,    3, 3, 0, kCircle0, 4, 8,          nullptr, 0},
        {"selected circle's rotate handle",               0, 0, kCircle0, 1, 0, At::CircleRotate,    3, 4, 0, kCircle0, 4, 99,         nullptr, 0},
        {"selected rectangle's resize handle",            0, 0, kRect0,  1, 0, At::RectResize,       4, 3, 0, kRect0,   6, 8,          nullptr, 0},
        {"selected rectangle's rotate handle",            0, 0, kRect0,  1, 0, At::RectRotate,       4, 4, 0, kRect0,   6, 99,         nullptr, 0},
        {"arrow body",                                    0, 0, kNone,   1, 0, At::ArrowBody,        2, 2, 0, kArrow0,  2, 5,          nullptr, 0},
        {"selected arrow's end",                          0, 0, kArrow0, 1, 0, At::ArrowEnd2,        2, 2, 0, kArrow0,  2, kUnchanged, nullptr, 0},
        {"picture body",                                  0, 0, kNone,   1, 0, At::ImageBody,       10, 5, 0, kImage1, 10, 5,          nullptr, 0},
        {"selected picture's corner",                     0, 0, kImage1, 1, 0, At::ImageCorner,     10, 8, 0, kImage1, 10, 8,          nullptr, 0},
        {"parameter block inside",                        0, 0, kNone,   1, 0, At::ParamBody,       10, 0, 0, kParam,  100, 5,          "パラメータを移動します", 0},
        {"parameter block edge",                          0, 0, kNone,   1, 0, At::ParamLeft,       11, 11, 0, kParam, 100, 9,          "パラメータの大きさを変更します", 0},
        {"Shift on a parameter block edge moves it",      0, 0, kNone,   1, 1, At::ParamLeft,       10, 0, 0, kParam,  100, 5,          "パラメータを移動します", 0},
        {"parameter block corner",                        0, 0, kNone,   1, 0, At::ParamTopRight,   11, 16, 0, kParam, 100, 6,          nullptr, 0},
        {"plot frame edge",                               0, 0, kNone,   1, 0, At::FrameLeft,       11, 11, 0, kFrame, 101, 9,          "枠の大きさを変更します", 0},
        {"plot frame corner",                             0, 0, kNone,   1, 0, At::FrameBottomRight, 11, 15, 0, kFrame, 101, 8,         nullptr, 0},
        {"Shift on the plot frame moves everything",      0, 0, kNone,   1, 1, At::FrameBottomRight, 11, 0, 0, kFrame, 101, 5,          "表示してある物全体を移動します", 0},
        {"empty spot pans and ends the selection",       10, 5, kAll,    1, 0, At::FrameInside,      0, 0, 2, kShapes,  0, 5,          nullptr, 0},
        {"outside the frame keeps a circle's tool",       3, 2, kCircle0, 1, 0, At::Outside,         3, 2, 2, kCircle0, 0, 5,          nullptr, 0},
        {"outside, text tool editing a text",             1, 2, kText0,  1, 0, At::Outside,          0, 0, 2, kNone,    0, 5,          nullptr, 0},
        {"right on a rectangle",                          0, 0, kNone,   2, 0, At::RectBody,         0, 0, 0, kRect0,   0, 0,          nullptr, 83},
        {"right on the parameter block selects nothing",  0, 0, kNone,   2, 0, At::ParamBody,        0, 0, 0, kNone,    0, 0,          nullptr, 86},
        {"right on a picture with tool 10",              10, 5, kNone,   2, 0, At::ImageBody,       10, 5, 0, kImage1,  0, 0,          nullptr, 81},
        {"right on a circle while placing circles",       3, 1, kNone,   2, 0, At::CircleBody,       3, 1, 0, kCircle0, 0, 0,          nullptr, 82},
        {"right on an arrow with the arrow tool",         2, 2, kArrow0, 2, 0, At::ArrowBody,        0, 2, 0, kArrow0,  0, 0,          nullptr, 84},
        {"right beside an arrow with the arrow tool",     2, 2, kArrow0, 2, 0, At::RectBody,         0, 2, 0, kNone,    0, 0,          nullptr, 0},
        {"right on a text with the text tool",            1, 2, kText0,  2, 0, At::TextBody,         0, 2, 0, kText0,   0, 0,          nullptr, 85},
        {"right on the plot frame",                       0, 0, kNone,   2, 0, At::FrameLeft,        0, 0, 0, kNone,    0, 0,          nullptr, 0},
        {"right with tool 11 does nothing more",         11, 11, kNone,  2, 0, At::RectBody,        11, 11, 0, kNone,   0, 0,          nullptr, 0},
        {"middle button",                                 0, 0, kNone,   4, 0, At::RectBody,         0, 0, 0, kNone,    0, kUnchanged, nullptr, 0},
        // clang-format on
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OpenScene();
        // The reference is copied before the tool is set, so it holds the page without any marks.
        const QImage repainted = PageImage().copy();
        EditorTool = c.tool;
        EditorAction = c.action;
        Select(c.before);
        // Cases that expect kUnchanged prove the press set no pointer.
        SetAppPointer(kUnchanged);
        Press(c.at, c.button, c.shift);

        // Every press, right and middle ones too, marks a press as active.
        EXPECT_EQ(View().PressActive, 1);
        EXPECT_EQ(EditorTool, c.toolAfter);
        EXPECT_EQ(EditorAction, c.actionAfter);
        EXPECT_EQ(ZoomWindowMode, c.zoomAfter);
        ExpectSelection(c.after);
        EXPECT_EQ(View().MarksKind, c.marks);
        EXPECT_EQ(AppPointer(), c.pointer);
        if (c.caption) {
            EXPECT_EQ(Mouse().Label14->text(), QString::fromUtf8(c.caption));
        }
        EXPECT_EQ(OpenMenu(), c.menu);
        // A left press that grabbed an object or box (tool 10 or 11 afterwards, or any marks),
        // started no pan, and did not come from the text tool. For example, "rectangle body" ends
        // with tool 4 and marks 6 from tool 0, so it counts.
        const bool grabbed = (c.toolAfter == 10 || c.toolAfter == 11 || c.marks >= 1) && c.button == 1 &&
                             c.zoomAfter == 0 && c.tool != 1;
        // Of toolbar buttons 1 to 7 only button 6 shows pressed.
        if (grabbed) {
            // Any object pressed shows the select button pressed, and only it.
            for (int16_t i = 1; i <= 7; ++i) EXPECT_EQ(form->Toolbar1->Pressed(i), i == 6) << i;
        }
        // The middle button only moves the label, 8 pixels below the press point.
        if (c.button == 4) {
            EXPECT_EQ(Mouse().Label14->pos(), Point(c.at).toPoint() + QPoint(0, 8));
        }
        ExpectMarksMatchRecord(repainted);
    }
}

// The press leaves the geometry the drag and the release start from.
TEST_F(PressTest, DragRecordOfTheGrabbedObject) {
    // The press point is kept to check the grab offset against it.
    const QPointF body = Point(At::RectBody);
    Press(At::RectBody);
    const CornerDeviceBox& r = View().RectangleScreenBoxes[0];
    // Points 1 and 3 come from corners 1 and 3 of the rectangle's screen box; the grab is measured
    // from point 1, and a body press records handle 5.
    EXPECT_EQ(View().MarkX1, N(r.Corner1X));
    EXPECT_EQ(View().MarkY3, N(r.Corner3Y));
    EXPECT_EQ(View().MarkWidth, r.WidthLong);
    EXPECT_EQ(View().GrabX, N(body.x() - View().MarkX1));
    EXPECT_EQ(View().GrabY, N(body.y() - View().MarkY1));
    EXPECT_EQ(View().RectangleHandle, 5);

    OpenScene();
    // The repaint rebuilds the screen boxes with the new angle before the press reads them.
    RectangleObjects[0].Angle = 30;
    Repaint();
    Press(At::RectBody);
    // 30 degrees × π/180 ≈ 0.5236 radians.
    EXPECT_NEAR(View().SelectedAngleRad, 30 * 0.0174532925199433, 1e-6);

    // The arrow's body: its ends, its extent, the grab offset from its start, the band round it
    // and the line tool bar loaded from it without the bar's own handlers taking it as a change.
    OpenScene();
    // The value starts at 1, so if the lambda never runs the check below fails.
    int16_t updatingSeen = 1;
    // Records the updating flag at the moment Text2 changes, while the press loads the tool bar.
    QObject::connect(form->Text2, &QLineEdit::textChanged,
                     [&] { updatingSeen = form->View.ToolbarUpdating; });
    const QPointF mid = Point(At::ArrowBody);
    Press(At::ArrowBody);
    const ArrowDeviceBox& a = View().ArrowScreenBoxes[0];
    // A press on the arrow's body records handle 3.
    EXPECT_EQ(View().ArrowHandle, 3);
    EXPECT_EQ(View().MarkX2, N(a.X2));
    EXPECT_EQ(View().MarkWidth, View().MarkX2 - View().MarkX1);
    EXPECT_EQ(View().MarkHeight, View().MarkY2 - View().MarkY1);
    EXPECT_EQ(View().GrabOffsetX, N(mid.x() - View().MarkX1));
    // The handle boxes are the band's corners, and its first two corners differ, so the band has
    // width.
    EXPECT_EQ(View().HandleBoxes, ArrowBandCorners(a));
    EXPECT_NE(View().HandleBoxes[0], View().HandleBoxes[1]);  // a band, not a line
    // The widths are shown in units and stored in tenths: "2.5" goes with 25 and "0.5" with 5.
    EXPECT_EQ(form->Text3->text(), QStringLiteral("2.5"));
    EXPECT_EQ(form->Text2->text(), QStringLiteral("0.5"));
    EXPECT_EQ(LineArrowWidth, 25);
    EXPECT_EQ(LineRootWidth, 5);
    EXPECT_EQ(form->Picture2->BackColor(), 0x00A000);
    EXPECT_EQ(form->ImageCombo1->currentIndex(), 3);
    EXPECT_EQ(form->Combo2->currentIndex(), 2);
    // The flag was −1 while the bar was loaded and is back to 0 afterwards.
    EXPECT_EQ(updatingSeen, -1);
    EXPECT_EQ(View().ToolbarUpdating, 0);

    // A style outside the list shows entry 0.
    OpenScene();
    // 42 lies outside the style list's entries.
    ArrowObjects[0].LineStyle = 42;
    Press(At::ArrowBody);
    EXPECT_EQ(form->Combo2->currentIndex(), 0);

    // The plot frame moved with Shift: its box, size and grab offsets.
    OpenScene();
    const QPointF corner = Point(At::FrameBottomRight);
    // Shift (code 1) on a frame corner moves everything.
    Press(At::FrameBottomRight, 1, 1);
    const PlotPixelFrame& f = View().FramePx;
    EXPECT_EQ(View().DragBoxLeft, f.Left);
    EXPECT_EQ(View().DragBoxBottom, f.Bottom);
    EXPECT_EQ(View().DragBoxWidth, f.Right - f.Left);
    EXPECT_EQ(View().DragBoxHeight, f.Bottom - f.Top);
    // The grab offset is measured from the frame's left edge.
    EXPECT_EQ(View().GrabOffsetX, N(corner.x()) - f.Left);
    EXPECT_TRUE(Mouse().Label14->isVisible());
}

// The pan's start, and Ctrl or Alt over a shown zoom window.
TEST_F(PressTest, ZoomWindowPresses) {
    // Reopens the scene with the zoom window shown at zoom 2; the assertion checks the box has
    // width.
    const auto showZoomWindow = [&] {
        OpenScene();
        ZoomWindowMode = 1;
        PageZoom = 2;
        Repaint();
        ASSERT_LT(View().ZoomBoxLeft, View().ZoomBoxRight);
    };
    // A press exactly on the border grabs it; one pixel outside does nothing.
    const struct {
        // dx and dy are measured from the box's top-left corner, and a grab must record them as
        // its offsets.
        const char* name;
        int dx, dy;  // from the top-left corner of the box
        bool grabbed;
    } cases[] = {{"top-left corner", 0, 0, true},
                 {"left border", 0, 10, true},
                 {"left of it", -1, 10, false},
                 {"above it", 10, -1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        showZoomWindow();
        // The circle tool stays through the press; only a grab changes the action, to 1001.
        EditorTool = 3;
        EditorAction = 2;
        // The label is shown first, so a grab that hides it shows.
        Mouse().Label14->show();
        SetAppPointer(kUnchanged);
        const float x = float(View().ZoomBoxLeft + c.dx), y = float(View().ZoomBoxTop + c.dy);
        PageMouseTest::Press(x, y);
        EXPECT_EQ(EditorAction, c.grabbed ? 1001 : 2);
        EXPECT_EQ(EditorTool, 3);
        EXPECT_EQ(ZoomWindowMode, 1);
        EXPECT_EQ(AppPointer(), c.grabbed ? kPointerMove : kUnchanged);
        EXPECT_EQ(Mouse().Label14->isVisible(), !c.grabbed);
        if (c.grabbed) {
            EXPECT_EQ(View().GrabOffsetX, c.dx);
            EXPECT_EQ(View().GrabOffsetY, c.dy);
        }
    }

    // Ctrl takes the zoom window away and pans.
    showZoomWindow();
    const QImage withWindow = PageImage().copy();
    // A Ctrl press (code 2) at a fractional point records the pan's start rounded: 20.4 gives 20
    // and 30.6 gives 31.
    PageMouseTest::Press(20.4f, 30.6f, 1, 2);
    EXPECT_EQ(ZoomWindowMode, 2);
    EXPECT_EQ(View().PanStartX, 20);
    EXPECT_EQ(View().PanStartY, 31);
    // The window has been erased from the page; drawing it once more in XOR brings back the image
    // with the window.
    EXPECT_FALSE(PageImage() == withWindow);
    DrawZoomWindow(form->Picture1->Dc(), View());
    EXPECT_TRUE(PageImage() == withWindow);

    // While panning, a press starts nothing else.
    EditorTool = 0;
    // The pan is still on (mode 2), so a press over the rectangle selects nothing and leaves no
    // marks.
    PageMouseTest::Press(Point(At::RectBody).x(), Point(At::RectBody).y());
    EXPECT_EQ(SelectedRectangle, -1);
    EXPECT_EQ(View().MarksKind, 0);
}

TEST_F(PressTest, NewAndEditedTextsInTheEditor) {
    // A new text: the placeholder at the press, a square outline one em wide, the editor open.
    EditorTool = 1;
    // With action 1 the text tool places a new text at the press.
    EditorAction = 1;
    const QPointF p = Point(At::FrameInside);
    PageMouseTest::Press(float(p.x()), float(p.y()));
    const PageViewState& v = View();
    // The placeholder sits in the slot after the scene's one text.
    const TextRecord& t = TextObjects[1];
    EXPECT_EQ(TextCount, 1);  // the text is appended when it is committed
    EXPECT_EQ(SelectedText, 1);
    // Its x is stored as a fraction of the frame width, measured from the frame's left edge.
    EXPECT_NEAR(t.X, (p.x() - v.FramePx.Left) / v.FramePx.Width, 1e-6);
    // One em is 12 points in pixels; both the width and the height are stored as fractions of the
    // frame's width.
    const double em = 12.0 * v.PixelsPerPoint;
    EXPECT_NEAR(t.Width, em / v.FramePx.Width, 1e-6);
    EXPECT_NEAR(t.Height, em / v.FramePx.Width, 1e-6);
    EXPECT_EQ(v.MarkX3 - v.MarkX1, N(em));
    EXPECT_EQ(v.MarkY2 - v.MarkY1, N(em));
    // The new text is grabbed at point 1 itself.
    EXPECT_EQ(v.GrabX, 0);
    EXPECT_TRUE(form->RichTextBox1->isVisible());
    EXPECT_TRUE(form->Toolbar2->isVisible());
    // Ctrl+V, Ctrl+X and Ctrl+C go to the text box, not to the picture items.
    EditCommands& edit = *EditCommandsOf(*form);
    // While the editor is open, the three picture items of the edit menu are disabled.
    for (QAction* item : {edit.f34, edit.f35, edit.f36}) EXPECT_FALSE(item->isEnabled());

    // A right press throws the typing away and keeps the tool ready for a new text.
    QTest::keyClicks(form->RichTextBox1, QStringLiteral("gone"));
    // The typed text must not survive the right press.
    Press(At::FrameInside, 2);
    EXPECT_EQ(EditorTool, 1);
    EXPECT_EQ(EditorAction, 1);
    EXPECT_EQ(SelectedText, -1);
    EXPECT_FALSE(form->RichTextBox1->isVisible());
    EXPECT_FALSE(form->Toolbar2->isVisible());
    EXPECT_TRUE(form->RichTextBox1->Text().isEmpty());
    // Nothing was committed, so the count is still the scene's one text.
    EXPECT_EQ(TextCount, 1);
    EXPECT_EQ(OpenMenu(), 0);
    for (QAction* item : {edit.f34, edit.f35, edit.f36}) EXPECT_TRUE(item->isEnabled());

    // An existing text: its settings become the editor's, its outline and grab point are read.
    OpenScene();
    // The text's settings are changed and repainted, so the press reads the new values.
    TextObjects[0].Angle = 90;
    TextObjects[0].Color = 0x123456;
    TextObjects[0].Formula = 1;
    Repaint();
    EditorTool = 1;
    EditorAction = 1;
    const QPointF body = Point(At::TextBody);
    Press(At::TextBody);
    EXPECT_EQ(SelectedText, 0);
    EXPECT_EQ(TextEditorColor, 0x123456);
    EXPECT_EQ(TextEditorFormula, 1);
    EXPECT_FLOAT_EQ(EditTextAngle, 90);
    // 90 degrees is π/2 ≈ 1.5707963 radians.
    EXPECT_NEAR(View().SelectedAngleRad, 1.5707963, 1e-6);
    EXPECT_EQ(View().MarkWidth, View().TextScreenBoxes[0].WidthLong);
    EXPECT_EQ(View().GrabX, N(body.x()) - View().MarkX1);
    // The editor is loaded with the text's content.
    EXPECT_TRUE(form->RichTextBox1->Text().startsWith(QStringLiteral("Abcdef")));

    // At 200 texts the text tool picks and moves texts instead.
    OpenScene();
    // At the limit the text tool cannot add a text, so a press on a text selects it for moving.
    TextCount = kMaxTexts;
    EditorTool = 1;
    EditorAction = 1;
    Press(At::TextBody);
    EXPECT_EQ(EditorAction, 2);
    EXPECT_EQ(SelectedText, 0);
    EXPECT_FALSE(form->RichTextBox1->isVisible());
    // The count goes back to the scene's one text.
    TextCount = 1;
}

TEST_F(PressTest, ArrowToolRemembersCtrl) {
    for (const bool ctrl : {false, true}) {
        SCOPED_TRACE(ctrl);
        OpenScene();
        EditorTool = 2;
        EditorAction = 1;
        // The Ctrl state is read at the press and kept in the view for the rest of the drag.
        ctrlDown = ctrl;
        // A fractional press: 100.6 gives 101 and 200.4 gives 200; both ends of the new arrow
        // start there.
        PageMouseTest::Press(100.6f, 200.4f);
        EXPECT_EQ(View().CtrlAtPress, ctrl ? 1 : 0);
        EXPECT_EQ(View().CreatingNew, 1);
        EXPECT_EQ(View().MarkX1, 101);
        EXPECT_EQ(View().MarkX2, 101);
        EXPECT_EQ(View().MarkY1, 200);
    }
}

// The copy-range tool: the edge or corner the hover found, Shift, or a new range.
TEST_F(PressTest, CopyRangePresses) {
    // The press at (300, 400) lies outside the range, and edges are not reordered: "left edge"
    // puts the left at 300, past the right at 200. Shift (code 1, or 5 with Alt) on a handle turns
    // it into 9, a move of the whole range, with offsets 300 − 100 = 200 and 400 − 150 = 250.
    // Shift with no handle starts a new range.
    const struct {
        const char* name;
        int16_t handle, shift;
        int16_t handleAfter;
        int32_t left, right, top, bottom;  // after a press at (300, 400) on the range 100..200, 150..250
        const char* caption;
        bool shown;
    } cases[] = {
        {"left edge", 1, 0, 1, 300, 200, 150, 250, "", false},
        {"bottom edge", 4, 0, 4, 100, 200, 150, 400, "", false},
        {"bottom-right corner", 5, 0, 5, 100, 300, 150, 400, "", false},
        {"top-right corner", 6, 0, 6, 100, 300, 400, 250, "", false},
        {"bottom-left corner", 7, 0, 7, 300, 200, 150, 400, "", false},
        {"top-left corner", 8, 0, 8, 300, 200, 400, 250, "", false},
        {"new range", 0, 0, 0, 300, 300, 400, 400, "Copy範囲：0x0 mm\n0×0 dot", false},
        {"Shift on an edge moves the whole range", 2, 1, 9, 100, 200, 150, 250, "Copy範囲を移動します", true},
        {"Shift+Alt on a corner moves it", 6, 5, 9, 100, 200, 150, 250, "Copy範囲を移動します", true},
        {"Shift elsewhere starts a new range", 0, 1, 0, 300, 300, 400, 400, "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OpenScene();
        const QImage repainted = PageImage().copy();
        EditorTool = 20;
        View().CopyBoxLeft = 100, View().CopyBoxRight = 200;
        View().CopyBoxTop = 150, View().CopyBoxBottom = 250;
        View().CopyRangeHandle = c.handle;
        // The caption is emptied, so any text afterwards is the press's own; a new range writes
        // its 0 × 0 read-out but leaves it hidden.
        Mouse().SetLabelCaption(QString());
        SetAppPointer(kUnchanged);
        PageMouseTest::Press(300, 400, 1, c.shift);
        EXPECT_EQ(EditorTool, 20);
        EXPECT_EQ(View().CopyRangeHandle, c.handleAfter);
        EXPECT_EQ(View().CopyBoxLeft, c.left);
        EXPECT_EQ(View().CopyBoxRight, c.right);
        EXPECT_EQ(View().CopyBoxTop, c.top);
        EXPECT_EQ(View().CopyBoxBottom, c.bottom);
        EXPECT_EQ(Mouse().Label14->text(), QString::fromUtf8(c.caption));
        EXPECT_EQ(Mouse().Label14->isVisible(), c.shown);
        // Only the move of the whole range sets a pointer.
        EXPECT_EQ(AppPointer(), c.handleAfter == 9 ? kPointerMove : kUnchanged);
        // Every copy-range press leaves the copy-range marks, which must match the record.
        EXPECT_EQ(View().MarksKind, kMarksCopyRange);
        if (c.handleAfter == 9) {
            EXPECT_EQ(View().DragBoxWidth, 100);
            EXPECT_EQ(View().DragBoxHeight, 100);
            EXPECT_EQ(View().GrabOffsetX, 200);
            EXPECT_EQ(View().GrabOffsetY, 250);
        }
        ExpectMarksMatchRecord(repainted);
    }
}

// A press while the page repaints moves the label and enables the picture items of the edit
// menu, and does nothing else.
TEST_F(PressTest, PressDuringRepaintOnlyMovesTheLabelAndEnablesThePictureItems) {
    EditCommands& edit = *EditCommandsOf(*form);
    // The page is marked as repainting for the whole test.
    View().PaintBusy = 1;
    // Set once: both presses below must leave it unchanged.
    SetAppPointer(kUnchanged);
    for (const int16_t button : {1, 2}) {
        SCOPED_TRACE(button);
        Press(At::RectBody, button);
        EXPECT_EQ(View().PressActive, 1);
        // The only visible effect is the label moving 8 pixels below the press point.
        EXPECT_EQ(Mouse().Label14->pos(), Point(At::RectBody).toPoint() + QPoint(0, 8));
        EXPECT_EQ(SelectedRectangle, -1);
        EXPECT_EQ(EditorTool, 0);
        EXPECT_EQ(ZoomWindowMode, 0);
        EXPECT_EQ(AppPointer(), kUnchanged);
        EXPECT_EQ(OpenMenu(), 0);
    }
    // Every press, the middle button's too, gives the picture items back.
    for (const int16_t button : {0, 1, 2, 4}) {
        // Button code 0 is included: any press enables the items again, whatever the button.
        SCOPED_TRACE(button);
        // The items are disabled first, so enabling them is the press's own doing.
        for (QAction* item : {edit.f34, edit.f35, edit.f36}) item->setEnabled(false);
        Press(At::FrameInside, button);
        for (QAction* item : {edit.f34, edit.f35, edit.f36}) EXPECT_TRUE(item->isEnabled());
    }
    // The busy flag is cleared at the end.
    View().PaintBusy = 0;
}

}  // namespace
