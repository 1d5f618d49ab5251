// The tool bar: buttons by index, check buttons that stay pressed, placeholders, hidden buttons.

#include "platform/forms/tool_bar.h"

#include <gtest/gtest.h>

#include <QToolButton>

using namespace lq;

TEST(ToolBar, ButtonsByIndexWithPressedStateAndPlace) {
    ToolBar bar;
    EXPECT_EQ(bar.AddButton(ToolBar::kPlaceholder, {}, {}, {}, 2800), 1);
    EXPECT_EQ(bar.AddButton(ToolBar::kCheck, QStringLiteral("HIDDEN"), {}, {}), 2);
    EXPECT_EQ(bar.AddButton(ToolBar::kCheck, QStringLiteral("ITALIC"), QStringLiteral("tip"), {}), 3);
    EXPECT_EQ(bar.AddButton(ToolBar::kDefault, QStringLiteral("PLAIN"), {}, {}), 4);
    bar.SetButtonVisible(2, false);
    std::vector<int16_t> clicks;
    QObject::connect(&bar, &ToolBar::ButtonClick, [&](int16_t i) { clicks.push_back(i); });

    // Hidden buttons take no space.
    EXPECT_EQ(bar.ButtonLeft(3), 2800);
    EXPECT_EQ(bar.ButtonWidth(2), 0);
    EXPECT_EQ(bar.ButtonLeft(4), 2800 + ToolBar::kButtonTwips);
    EXPECT_EQ(bar.Button(3)->toolTip(), QStringLiteral("tip"));
    EXPECT_EQ(bar.Key(3), QStringLiteral("ITALIC"));

    bar.ClickButton(3);
    EXPECT_TRUE(bar.Pressed(3));
    bar.ClickButton(3);
    EXPECT_FALSE(bar.Pressed(3));
    bar.ClickButton(4);
    EXPECT_FALSE(bar.Pressed(4));  // a plain button does not stay pressed
    bar.ClickButton(1);            // a placeholder reports its click too
    bar.ClickButton(2);            // a hidden button cannot be clicked
    bar.ClickButton(9);
    EXPECT_EQ(clicks, (std::vector<int16_t>{3, 3, 4, 1}));

    bar.SetPressed(3, true);
    EXPECT_TRUE(bar.Pressed(3));
    EXPECT_TRUE(bar.Button(3)->isChecked());
    EXPECT_EQ(clicks.size(), 4u);  // setting the state is no click
    EXPECT_FALSE(bar.Pressed(0));
    EXPECT_EQ(bar.Button(1), nullptr);
}
