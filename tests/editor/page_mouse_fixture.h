#pragma once
// The page editor shown offscreen at a fixed size, with the editor's handlers installed, for the
// tests of the mouse gestures on the page: gestures are scripted through the handlers
// (Press/Move/Release with the button state, the modifier state and the point in Picture1's
// pixels) and the state is read back as data. "Ctrl down now" comes from the key-state hook.

#include <gtest/gtest.h>

#include <QApplication>
#include <memory>

#include "core/paper_sizes.h"
#include "core/settings_state.h"
#include "core/state.h"
#include "editor/editor_commands.h"
#include "editor/editor_shell.h"
#include "editor/object_menus.h"
#include "editor/page_mouse.h"
#include "page/page_editor_window.h"
#include "page/page_start.h"
#include "page/state.h"
#include "page/undo_stack.h"
#include "platform/key_state.h"
#include "platform/picture_box.h"
#include "platform/pointer.h"
#include "view/main_window.h"

namespace lq::testing_page_mouse {

class PageMouseTest : public ::testing::Test {
protected:
    void SetUp() override {
        InitDefaultSettings();
        InitPageStartValues();
        OsPlatform = 2;
        PaperSize = 9;
        PaperOrientation = kPortrait;
        PageZoom = 1;
        PageScrollX = PageScrollY = 0;
        ZoomWindowMode = 0;
        PageDragFrameColor = 0x00FF00;
        TextEditorFont = {QStringLiteral("Arial"), 12, 0, 0, 0, 0, 0, 0};
        TextCount = ArrowCount = CircleCount = RectangleCount = 0;
        EditorTool = EditorAction = 0;
        SelectedText = SelectedArrow = SelectedCircle = SelectedRectangle = SelectedImage = -1;
        ConnectEditorCommands(MainForm());
        SetKeyDownNowHook([this](HeldKey k) { return k == HeldKey::Control && ctrlDown; });
        Open();
    }
    void TearDown() override {
        form.reset();
        SetKeyDownNowHook({});
        SetAppPointer(kPointerDefault);
        ClearUndo();
        TextCount = ArrowCount = CircleCount = RectangleCount = 0;
        EditorTool = EditorAction = 0;
        SelectedText = SelectedArrow = SelectedCircle = SelectedRectangle = SelectedImage = -1;
        ZoomWindowMode = 0;
        PageEditorResizeEnabled = 0;
        PageEditorShellHook = nullptr;
        InitDefaultSettings();
        InitPageStartValues();
    }
    // A new window at a fixed size, laid out and repainted.
    void Open() {
        form.reset();
        form = std::make_unique<Form8>();
        form->resize(900, 700);
        PageEditorResizeEnabled = 1;
        form->show();
        form->LayoutPageEditor();
    }
    // Repaints the page so that the screen boxes hold the objects now in the stores.
    void Repaint() {
        form->View.ObjectsOnlyRepaint = 0;
        form->Picture1_Paint();
    }
    PageMouse& Mouse() { return *MouseOf(*form); }
    ObjectMenus& Menus() { return *ObjectMenusOf(*form); }
    PageViewState& View() { return form->View; }
    const QImage& PageImage() { return form->Picture1->Image(); }

    void Press(float x, float y, int16_t button = 1, int16_t shift = 0) {
        Mouse().Picture1_MouseDown(button, shift, x, y);
    }
    void Move(float x, float y, int16_t button = 1, int16_t shift = 0) {
        Mouse().Picture1_MouseMove(button, shift, x, y);
    }
    void Release(float x, float y, int16_t button = 1, int16_t shift = 0) {
        Mouse().Picture1_MouseUp(button, shift, x, y);
    }

    bool ctrlDown = false;
    std::unique_ptr<Form8> form;
};

}  // namespace lq::testing_page_mouse
