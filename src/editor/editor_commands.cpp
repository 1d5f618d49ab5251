/*
 * Sets the page editor hook so that each page editor window gets its command objects. The hook
 * builds them in a fixed order; EditorShell and EditCommands take the form as their QObject
 * parent, so the form owns them.
 */
#include "editor/editor_commands.h"

#include "editor/edit_commands.h"
#include "editor/editor_shell.h"
#include "editor/line_toolbar.h"
#include "editor/object_menu_commands.h"
#include "editor/object_menus.h"
#include "editor/page_mouse.h"
#include "editor/text_toolbar.h"
#include "page/window/page_editor_window.h"

namespace lq {

void ConnectEditorCommands(UV_Form1&) {
    PageEditorShellHook = [](Form8& form) {
        // EditorShell must come first: its constructor creates the PictureLoading whose load item
        // EditCommands puts its cut, copy and paste items above.
        new EditorShell(form);
        new EditCommands(form);
        new ObjectMenus(form);
        new ObjectMenuCommands(form);
        new LineToolbar(form);
        new TextToolbar(form);
        new PageMouse(form);
    };
}

}  // namespace lq
