#pragma once
// The page editor window shown offscreen at a fixed size (900 x 700) with the editor's handlers
// installed, on an empty A4 portrait page at zoom 1. The program-wide editing state is set before
// each test and put back after it. The editor's test fixtures build on this one.

#include <gtest/gtest.h>

#include <memory>

#include "core/paper_sizes.h"
#include "core/settings_state.h"
#include "core/state.h"
#include "editor/editor_commands.h"
#include "editor/editor_shell.h"
#include "page/model/page_start.h"
#include "page/model/state.h"
#include "page/undo/undo_stack.h"
#include "page/window/page_editor_window.h"
#include "platform/forms/key_state.h"
#include "platform/forms/modal.h"
#include "platform/forms/pointer.h"
#include "view/main_window.h"

namespace lq::testing_editor {

class EditorWindowTest : public ::testing::Test {
protected:
    // The settings' defaults, an empty page and an idle editor.
    static void ResetEditorState() {
        InitDefaultSettings();
        InitPageStartValues();
        ClearUndo();
        ClearModalScripts();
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
    }

    void SetUp() override {
        ResetEditorState();
        ConnectEditorCommands(MainForm());
    }
    void TearDown() override {
        form.reset();
        SetKeyDownNowHook({});
        SetAppPointer(kPointerDefault);
        PageEditorResizeEnabled = 0;
        PageEditorShellHook = nullptr;
        ResetEditorState();
    }

    // A new window at the fixed size, laid out and repainted.
    void Open() {
        form.reset();
        form = std::make_unique<Form8>();
        form->resize(900, 700);
        PageEditorResizeEnabled = 1;
        form->show();
        form->LayoutPageEditor();
    }
    EditorShell& Shell() { return *ShellOf(*form); }

    std::unique_ptr<Form8> form;
};

}  // namespace lq::testing_editor
