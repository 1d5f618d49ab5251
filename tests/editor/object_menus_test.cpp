// The object pop-up menus: every item is there, under its menu, with its caption.

#include <QAction>
#include <QMenu>

#include "page_mouse_fixture.h"

using namespace lq;
using lq::testing_page_mouse::PageMouseTest;

namespace {

using ObjectMenusTest = PageMouseTest;

TEST_F(ObjectMenusTest, EveryItemSitsInItsMenuWithItsCaption) {
    ObjectMenus& m = Menus();
    const struct {
        QMenu* menu;
        QAction* item;
        const char* caption;
    } items[] = {
        {m.f81, m.f811, "プロパティの変更(イメージ)"},
        {m.f81, m.f812->menuAction(), "順序(イメージ)"},
        {m.f812, m.f8121, "イメージを最前面に移動"},
        {m.f812, m.f8122, "イメージを最背面に移動"},
        {m.f82, m.f821, "プロパティの変更(円・楕円)"},
        {m.f82, m.f822->menuAction(), "順序(円・楕円)"},
        {m.f822, m.f8221, "最前面に移動"},
        {m.f822, m.f8222, "最背面に移動"},
        {m.f83, m.f831, "プロパティの変更(四角形)"},
        {m.f83, m.f832->menuAction(), "順序(四角形)"},
        {m.f832, m.f8321, "最前面に移動"},
        {m.f832, m.f8322, "最背面に移動"},
        {m.f84, m.f841, "プロパティの変更(矢印)"},
        {m.f84, m.f842->menuAction(), "順序(矢印)"},
        {m.f842, m.f8421, "矢印を最前面に移動"},
        {m.f842, m.f8422, "矢印を最背面に移動"},
        {m.f85, m.f851, "プロパティの変更(文字)"},
        {m.f85, m.f852->menuAction(), "順序(文字)"},
        {m.f852, m.f8521, "文字を最前面に移動"},
        {m.f852, m.f8522, "文字を最背面に移動"},
        {m.f86, m.f861, "プロパティの変更(パラメータ)"},
        {m.f86, m.f862, "順序(パラメータ)"},
        {m.f86, m.f8621, "パラメータを最前面に移動"},
        {m.f86, m.f8622, "パラメータを最背面に移動"},
    };
    for (const auto& c : items) {
        SCOPED_TRACE(c.caption);
        ASSERT_NE(c.item, nullptr);
        EXPECT_EQ(c.item->text(), QString::fromUtf8(c.caption));
        EXPECT_TRUE(c.menu->actions().contains(c.item));
    }
    for (QMenu* menu : {m.f81, m.f82, m.f83, m.f84, m.f85, m.f86}) EXPECT_FALSE(menu->isVisible());
    EXPECT_FALSE(m.f861->isVisible());
    EXPECT_FALSE(m.f861->isEnabled());
    EXPECT_FALSE(m.f862->isVisible());
    EXPECT_FALSE(m.f862->isEnabled());
    EXPECT_TRUE(m.f8621->isVisible());
    EXPECT_TRUE(m.f8621->isEnabled());
}

}  // namespace
