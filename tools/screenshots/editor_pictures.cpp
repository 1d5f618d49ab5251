// Pictures of the page editor for a person to look at: the editor at 50 % and 250 % with the zoom
// window, the text tool with its format bar and menus, both tool bars while a text is typed, and
// drags of the page (a rectangle turned, a new ellipse, the label over an object).

#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include "editor/editor_shell.h"
#include "page_scene.h"
#include "pictures.h"
#include "platform/forms/tool_bar.h"
#include "platform/richtext/rich_text_box.h"

using namespace lq;
using lq::testing_page_mouse::At;
using lq::testing_page_mouse::PageScene;
using lqshots::PicturePath;

namespace {

using EditorPictures = lq::testing_page_mouse::PageMouseTest;

// The editor at 50 %, and at 250 % with the zoom window of 400 % on it; the text tool with a text
// being typed, its format bar, and the edit and view menu open.
TEST_F(EditorPictures, ZoomsTextToolAndMenus) {
    form->f320[0]->trigger();
    form->grab().save(PicturePath("editor_50.png"));
    form->f320[8]->trigger();  // 250 % from 50 %: the zoom window first
    form->grab().save(PicturePath("editor_250_window.png"));
    ZoomWindowMode = 0;
    PageZoom = 2.5f;
    form->LayoutPageEditor();
    form->f320[10]->trigger();
    form->grab().save(PicturePath("editor_250.png"));
    ZoomWindowMode = 0;
    PageZoom = 1;
    form->LayoutPageEditor();
    Shell().Toolbar1_ButtonClick(1);  // the text tool
    form->OpenTextEditor(300, 200);
    QTest::keyClicks(form->RichTextBox1, QStringLiteral("Abs"));
    form->grab().save(PicturePath("editor_text_tool.png"));
    form->Toolbar2->grab().save(PicturePath("editor_toolbar2.png"));
    form->f3->popup(form->mapToGlobal(QPoint(40, 20)));
    form->f32->popup(form->f3->mapToGlobal(QPoint(form->f3->width(), 0)));
    form->f3->grab().save(PicturePath("editor_menu_f3.png"));
    form->f32->grab().save(PicturePath("editor_menu_f32.png"));
    form->f32->hide();
    form->f3->hide();
    form->MenuBar->grab().save(PicturePath("editor_menu_bar.png"));
}

class ScenePictures : public PageScene {
protected:
    void Move(QPointF p) { PageMouseTest::Move(float(p.x()), float(p.y())); }
};

// Both tool bars while a text is typed, part of it selected.
TEST_F(ScenePictures, ToolBarsWhileTyping) {
    form->Toolbar1->ClickButton(1);
    const QPointF at = Point(At::FrameInside);
    PageMouseTest::Press(float(at.x()), float(at.y()));
    PageMouseTest::Release(float(at.x()), float(at.y()));
    form->RichTextBox1->SetText(QStringLiteral("Spectrum"));
    form->resize(1200, 800);
    form->LayoutPageEditor();
    form->RichTextBox1->SetSelStart(0);
    form->RichTextBox1->SetSelLength(8);
    form->grab().save(PicturePath("editor_tool_bars.png"));
}

// A rectangle being turned, a new ellipse being drawn, and the label over a rectangle.
TEST_F(ScenePictures, Drags) {
    RectangleObjects[0].HalfWidth = 0.16f;
    RectangleObjects[0].HalfHeight = 0.1f;
    Repaint();
    EditorTool = 4;
    EditorAction = 2;
    SelectedRectangle = 0;
    const QPointF turn = Point(At::RectRotate);
    Press(At::RectRotate);
    for (const QPointF& step : {QPointF(-10, -30), QPointF(-25, -70), QPointF(-40, -110)}) Move(turn + step);
    form->Picture1->grab().save(PicturePath("rectangle_turned.png"));

    OpenScene();
    EditorTool = 3;
    EditorAction = 1;
    const QPointF from = Point(At::FrameInside);
    Press(At::FrameInside);
    for (const QPointF& step : {QPointF(9, 6), QPointF(21, 13), QPointF(34, 25)}) Move(from + step * 4);
    form->Picture1->grab().save(PicturePath("new_ellipse.png"));

    OpenScene();
    PageMouseTest::Move(float(Point(At::RectBody).x()), float(Point(At::RectBody).y()), 0);
    form->Picture1->grab().save(PicturePath("hover_label.png"));
}

}  // namespace
