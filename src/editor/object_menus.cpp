/*
 * Builds the page editor's six object pop-up menus as children of the window and lets other code
 * find that set again. Each pop-up gets a property item and an order part with two move items,
 * added in a fixed order. Every menu, sub-menu and item takes its member name as its Qt object
 * name, so it can also be found by that name. ObjectMenusOf looks only among the window's direct
 * children, so the set must be constructed with the window as parent before it can be found.
 */
#include "editor/object_menus.h"

#include <QAction>
#include <QMenu>

#include "page/window/page_editor_window.h"

namespace lq {
namespace {

// The window is the menu's parent and deletes it with itself. The title is read as UTF-8 and the
// object name as Latin-1.
QMenu* NewPopUp(Form8& form, const char* name, const char* title) {
    auto* menu = new QMenu(QString::fromUtf8(title), &form);
    menu->setObjectName(QString::fromLatin1(name));
    return menu;
}

QAction* NewItem(QMenu* menu, const char* name, const char* caption) {
    QAction* a = menu->addAction(QString::fromUtf8(caption));
    a->setObjectName(QString::fromLatin1(name));
    return a;
}

// Both the sub-menu and its entry action in the parent menu get the same name, so a lookup by name
// finds either.
QMenu* NewSubMenu(QMenu* menu, const char* name, const char* caption) {
    QMenu* sub = menu->addMenu(QString::fromUtf8(caption));
    sub->setObjectName(QString::fromLatin1(name));
    sub->menuAction()->setObjectName(QString::fromLatin1(name));
    return sub;
}

}  // namespace

// Looks only at the window's direct children and returns the first ObjectMenus found, or null when
// there is none.
ObjectMenus* ObjectMenusOf(Form8& form) {
    return form.findChild<ObjectMenus*>(QString(), Qt::FindDirectChildrenOnly);
}

ObjectMenus::ObjectMenus(Form8& form) : QObject(&form) {
    f81 = NewPopUp(form, "f81", "PopUpImage");
    f811 = NewItem(f81, "f811", "プロパティの変更(イメージ)");
    f812 = NewSubMenu(f81, "f812", "順序(イメージ)");
    f8121 = NewItem(f812, "f8121", "イメージを最前面に移動");
    f8122 = NewItem(f812, "f8122", "イメージを最背面に移動");

    f82 = NewPopUp(form, "f82", "PopUpCircle");
    f821 = NewItem(f82, "f821", "プロパティの変更(円・楕円)");
    f822 = NewSubMenu(f82, "f822", "順序(円・楕円)");
    f8221 = NewItem(f822, "f8221", "最前面に移動");
    f8222 = NewItem(f822, "f8222", "最背面に移動");

    f83 = NewPopUp(form, "f83", "PopUpRect");
    f831 = NewItem(f83, "f831", "プロパティの変更(四角形)");
    f832 = NewSubMenu(f83, "f832", "順序(四角形)");
    f8321 = NewItem(f832, "f8321", "最前面に移動");
    f8322 = NewItem(f832, "f8322", "最背面に移動");

    f84 = NewPopUp(form, "f84", "PopUpLine");
    f841 = NewItem(f84, "f841", "プロパティの変更(矢印)");
    f842 = NewSubMenu(f84, "f842", "順序(矢印)");
    f8421 = NewItem(f842, "f8421", "矢印を最前面に移動");
    f8422 = NewItem(f842, "f8422", "矢印を最背面に移動");

    f85 = NewPopUp(form, "f85", "PopUpText");
    f851 = NewItem(f85, "f851", "プロパティの変更(文字)");
    f852 = NewSubMenu(f85, "f852", "順序(文字)");
    f8521 = NewItem(f852, "f8521", "文字を最前面に移動");
    f8522 = NewItem(f852, "f8522", "文字を最背面に移動");

    // The parameter block's menu: its property item and its order sub-menu's own entry are kept
    // hidden and disabled; the two order items sit in the menu itself.
    f86 = NewPopUp(form, "f86", "PopUpParameter");
    f861 = NewItem(f86, "f861", "プロパティの変更(パラメータ)");
    f862 = NewItem(f86, "f862", "順序(パラメータ)");
    for (QAction* hidden : {f861, f862}) {
        hidden->setVisible(false);
        hidden->setEnabled(false);
    }
    // These two order items are added to f86 itself, after the two hidden entries, rather than to
    // a sub-menu.
    f8621 = NewItem(f86, "f8621", "パラメータを最前面に移動");
    f8622 = NewItem(f86, "f8622", "パラメータを最背面に移動");
}

}  // namespace lq
