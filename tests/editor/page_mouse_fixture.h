#pragma once
// The page editor shown offscreen at a fixed size, with the editor's handlers installed, for the
// tests of the mouse gestures on the page: gestures are scripted through the handlers
// (Press/Move/Release with the button state, the modifier state and the point in Picture1's
// pixels) and the state is read back as data. "Ctrl down now" comes from the key-state hook.

#include <gtest/gtest.h>

#include <QApplication>
#include <memory>

#include "editor/editor_shell.h"
#include "editor/object_menus.h"
#include "editor/page_mouse.h"
#include "editor_window_fixture.h"
#include "page/model/state.h"
#include "page/window/page_editor_window.h"
#include "platform/forms/key_state.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/pointer.h"

namespace lq::testing_page_mouse {

class PageMouseTest : public testing_editor::EditorWindowTest {
protected:
    void SetUp() override {
        EditorWindowTest::SetUp();
        SetKeyDownNowHook([this](HeldKey k) { return k == HeldKey::Control && ctrlDown; });
        Open();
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
};

}  // namespace lq::testing_page_mouse
