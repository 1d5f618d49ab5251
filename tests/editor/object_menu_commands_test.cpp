// The items of the object pop-up menus, driven through the menu a right press opens: the property
// dialogs inside one undo step that stays only for a change, the defaults they leave, and the
// moves to the top and the bottom of the painting order with their undo.

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <functional>
#include <string>
#include <vector>

#include "core/message_box.h"
#include "core/paper_sizes.h"
#include "core/settings_state.h"
#include "modal_scripts.h"
#include "page/properties/arrow_dialog.h"
#include "page/properties/picture_dialog.h"
#include "page/properties/shape_dialog.h"
#include "page/properties/text_dialog.h"
#include "page_scene.h"
#include "platform/forms/framed_box.h"
#include "platform/forms/modal.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/pointer.h"
#include "typing.h"

using namespace lq;
using lq::testing_page_mouse::At;
using lq::testing_page_mouse::PageScene;

namespace {

class MenuItems : public PageScene {
protected:
    void SetUp() override {
        PageScene::SetUp();
        ClearModalScripts();
        SetModalTestMode(true);
        ParameterShown = 1;
        Repaint();
    }
    void TearDown() override {
        ClearModalScripts();
        PageScene::TearDown();
    }
    // A right press on the object at `at` opens `menu`; then its item is chosen.
    void Choose(At at, QMenu* ObjectMenus::*menu, QAction* ObjectMenus::*item) {
        Press(at, 2);
        ASSERT_EQ(Mouse().LastPopUp, Menus().*menu);
        (Menus().*menu)->hide();
        (Menus().*item)->trigger();
    }
    // The next modal dialog, of type Dialog, gets `script`; `title` receives its caption.
    template <class Dialog>
    static void Script(std::function<void(Dialog&)> script, QString* title = nullptr) {
        lqtest::NextModal<Dialog>([script, title](Dialog& d) {
            if (title) *title = d.windowTitle();
            script(d);
        });
    }
    static std::vector<std::pair<int32_t, int32_t>> Order() {
        std::vector<std::pair<int32_t, int32_t>> order;
        for (int32_t k = 0; k < DrawOrderCount; ++k)
            order.emplace_back(DrawOrder[static_cast<size_t>(k)].Kind,
                               DrawOrder[static_cast<size_t>(k)].Index);
        return order;
    }
};

TEST_F(MenuItems, PropertyDialogWithoutAChangeLeavesTheUndoStackAsItWas) {
    ArrowObjects[0].HeadSize2 = ArrowObjects[0].HeadSize1;  // the arrow dialog's OK writes both heads
    CircleObjects[0].HalfHeight = 0.04f;  // a ratio of 0.5, which the dialog's box gives back exactly
    struct Case {
        const char* name;
        At at;
        QMenu* ObjectMenus::*menu;
        QAction* ObjectMenus::*item;
        std::function<void()> script;
        const char* title;
    };
    const Case cases[] = {
        {"picture cancel", At::ImageBody, &ObjectMenus::f81, &ObjectMenus::f811,
         [] { Script<Form8_Picture>([](Form8_Picture& d) { d.Command2->click(); }); }, "イメージ等の変更"},
        {"circle OK unchanged", At::CircleBody, &ObjectMenus::f82, &ObjectMenus::f821,
         [] { Script<Form8_Circle>([](Form8_Circle& d) { d.Command1->click(); }); }, "円・楕円の変更"},
        {"rectangle cancel", At::RectBody, &ObjectMenus::f83, &ObjectMenus::f831,
         [] {
             Script<Form8_Circle>([](Form8_Circle& d) {
                 EXPECT_EQ(d.Label2->text(), QStringLiteral("縦/横比"));
                 d.Command2->click();
             });
         },
         "四角形の変更"},
        {"arrow OK unchanged", At::ArrowBody, &ObjectMenus::f84, &ObjectMenus::f841,
         [] { Script<Form8_Arrow>([](Form8_Arrow& d) { d.Command1->click(); }); }, "矢印のプロパティ"},
        {"text cancel", At::TextBody, &ObjectMenus::f85, &ObjectMenus::f851,
         [] { Script<Form8_Text>([](Form8_Text& d) { d.Command2->click(); }); }, "文字列のプロパティ"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An earlier step, so that the caption has something to show.
        BeginUndoStep(kUndoLineAdded);
        form->UpdateUndoMenu();
        const QString caption = form->f33->text();
        const int16_t steps = UndoCount;
        const int32_t circleFill = CircleEdFillColor;
        c.script();
        Choose(c.at, c.menu, c.item);
        EXPECT_EQ(PendingModalScripts(), 0);
        EXPECT_EQ(ShownModalTitles().last(), QString::fromUtf8(c.title));
        EXPECT_EQ(UndoCount, steps);
        EXPECT_EQ(NewestUndo().Kind, kUndoLineAdded);
        EXPECT_EQ(form->f33->text(), caption);
        EXPECT_EQ(CircleEdFillColor, circleFill);
    }
}

TEST_F(MenuItems, UnchangedDialogOnAFullStackKeepsTheOldestStep) {
    for (int i = 0; i < kUndoStackLimit; ++i) BeginUndoStep(i == 0 ? kUndoTextAdded : kUndoLineAdded);
    const std::vector<UndoRecord> before = UndoStack;
    Script<Form8_Circle>([](Form8_Circle& d) { d.Command2->click(); });
    Choose(At::CircleBody, &ObjectMenus::f82, &ObjectMenus::f821);
    ASSERT_EQ(UndoCount, kUndoStackLimit);
    EXPECT_EQ(UndoStack.back().Kind, kUndoTextAdded);
    EXPECT_EQ(UndoStack.size(), before.size());
}

TEST_F(MenuItems, ChangedShapesBecomeTheDefaultsOfNewShapes) {
    CircleEdFillColor = 0xFFFFFF;
    Script<Form8_Circle>([](Form8_Circle& d) {
        d.Picture1->SetBackColor(0x00FFFF);  // the fill colour only
        d.Command1->click();
    });
    Choose(At::CircleBody, &ObjectMenus::f82, &ObjectMenus::f821);
    EXPECT_EQ(CircleObjects[0].FillColor, 0x00FFFF);
    EXPECT_EQ(UndoCount, 1);
    EXPECT_EQ(NewestUndo().Kind, kUndoCircleChanged);
    EXPECT_EQ(NewestUndo().Lng[6], 0xFFFFFF);
    EXPECT_EQ(form->f33->text(), QStringLiteral("取消(円・楕円の変更)"));
    // Remembered as a setting; the other defaults are the circle's own.
    EXPECT_EQ(CircleEdFillColor, 0x00FFFF);
    EXPECT_EQ(CircleEdColor, 0xFF0000);
    EXPECT_EQ(CircleEdLineWidth, 3);
    EXPECT_EQ(CircleEdFill, 1);
    EXPECT_EQ(form->Picture2->BackColor(), 0xFF0000);

    Script<Form8_Circle>([](Form8_Circle& d) {
        d.Text2->setText(QStringLiteral("1.2"));
        d.Picture2->SetBackColor(0x404040);
        d.Command1->click();
    });
    Choose(At::RectBody, &ObjectMenus::f83, &ObjectMenus::f831);
    EXPECT_EQ(RectangleObjects[0].LineWidth, 12);
    EXPECT_EQ(NewestUndo().Kind, kUndoRectangleChanged);
    EXPECT_EQ(RectEdLineWidth, 12);
    EXPECT_EQ(RectEdColor, 0x404040);
    EXPECT_EQ(RectEdFillColor, 0xFFFFFF);
    EXPECT_EQ(form->Picture2->BackColor(), 0x404040);

    Script<Form8_Picture>([](Form8_Picture& d) {
        d.Check2->setChecked(true);
        d.Command1->click();
    });
    Choose(At::ImageBody, &ObjectMenus::f81, &ObjectMenus::f811);
    EXPECT_EQ(NewestUndo().Kind, kUndoBorderChanged);
    EXPECT_EQ(PictureEdDispOn, 1);
    EXPECT_EQ(UndoCount, 3);

    // Undo gives the rectangle's width back.
    form->UndoLastStep();
    form->UndoLastStep();
    EXPECT_EQ(RectangleObjects[0].LineWidth, 3);
}

TEST_F(MenuItems, WidthsTypedWiderThanAPageShowsAreRefusedWithTheirRange) {
    // A width typed beyond the widest line a page shows (1028.9 mm) gets the range's message, and
    // the box gets the focus back with its text selected, so the next keys replace it. What the
    // page shows is taken.
    ASSERT_EQ(WidestPageLineTenths(), 10289);
    struct Case {
        const char* name;
        At at;
        QMenu* ObjectMenus::*menu;
        QAction* ObjectMenus::*item;
        std::function<QLineEdit*(QDialog&)> box;
        const char* message;
        std::function<int32_t()> width;
    };
    const auto circleBox = [](QDialog& d) { return lqtest::As<Form8_Circle>(d).Text2; };
    const auto circleOk = [](QDialog& d) -> QWidget* { return lqtest::As<Form8_Circle>(d).Command1; };
    const auto pictureOk = [](QDialog& d) -> QWidget* { return lqtest::As<Form8_Picture>(d).Command1; };
    const Case cases[] = {
        {"circle", At::CircleBody, &ObjectMenus::f82, &ObjectMenus::f821, circleBox,
         "「線幅」には 0.1 ～ 1028.9 mm の数値を入力してください。",
         [] { return CircleObjects[0].LineWidth; }},
        {"rectangle", At::RectBody, &ObjectMenus::f83, &ObjectMenus::f831, circleBox,
         "「線幅」には 0.1 ～ 1028.9 mm の数値を入力してください。",
         [] { return RectangleObjects[0].LineWidth; }},
        {"picture", At::ImageBody, &ObjectMenus::f81, &ObjectMenus::f811,
         [](QDialog& d) { return lqtest::As<Form8_Picture>(d).Text2; },
         "「縁線幅」には 0.1 ～ 1028.9 mm の数値を入力してください。",
         [] { return ImageObjects[1].BorderWidth; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int32_t before = c.width();
        std::vector<std::string> messages, refusedWidths;
        std::vector<bool> boxSelected;
        const bool picture = c.at == At::ImageBody;
        QueueModalScript([&](QDialog& d) {
            QLineEdit* box = c.box(d);
            QWidget* ok = picture ? pictureOk(d) : circleOk(d);
            lqtest::ActivateWindowOf(&d);
            lqtest::TypeOver(box, QStringLiteral("10000000"));
            for (const char* typed : {"1029", "1028.95", "1028.9"}) {
                // Each refused width: one message, its box selected for the next keys.
                QueueModalScript([&messages, &d](QDialog& m) {
                    auto& box = lqtest::As<FormMsg>(m);
                    EXPECT_EQ(box.MsgCaption, d.windowTitle());
                    messages.push_back(box.MsgText.toStdString());
                    lqtest::ClickOn(box.Command1);
                });
                lqtest::ClickOn(ok);
                EXPECT_TRUE(d.isVisible());
                refusedWidths.push_back(box->text().toStdString());
                boxSelected.push_back(QApplication::focusWidget() == box &&
                                      box->selectedText() == box->text());
                lqtest::TypeToFocus(QString::fromUtf8(typed));
            }
            // "1028.9" is taken.
            lqtest::ClickOn(ok);
        });
        Choose(c.at, c.menu, c.item);
        EXPECT_EQ(PendingModalScripts(), 0);
        EXPECT_EQ(messages, std::vector<std::string>(3, c.message));
        EXPECT_EQ(refusedWidths, (std::vector<std::string>{"10000000", "1029", "1028.95"}));
        EXPECT_EQ(boxSelected, std::vector<bool>(3, true));
        EXPECT_NE(c.width(), before);
        EXPECT_EQ(c.width(), 10289);
    }
}

TEST_F(MenuItems, ArrowDialogSetsTheLineToolBar) {
    int16_t pointerInDialog = -1;
    Script<Form8_Arrow>([&pointerInDialog](Form8_Arrow& d) {
        pointerInDialog = AppPointer();
        d.Text2->setText(QStringLiteral("1.5"));
        d.Text3->setText(QStringLiteral("4"));
        d.ImageCombo1->setCurrentIndex(6);
        d.Combo2->setCurrentIndex(1);
        d.Picture2->SetBackColor(0x0000FF);
        d.Command1->click();
    });
    Press(At::ArrowBody, 2);
    ASSERT_EQ(Mouse().LastPopUp, Menus().f84);
    Menus().f84->hide();
    SetAppPointer(kPointerMove);  // the pointer a move over the page left
    Menus().f841->trigger();
    EXPECT_EQ(pointerInDialog, kPointerDefault);
    EXPECT_EQ(ArrowObjects[0].LineWidth, 15);
    EXPECT_EQ(NewestUndo().Kind, kUndoLineStyleChanged);
    EXPECT_EQ(form->f33->text(), QStringLiteral("取消(線種の変更)"));
    EXPECT_EQ(form->Text2->text(), QStringLiteral("1.5"));
    EXPECT_EQ(form->Text3->text(), QStringLiteral("4.0"));
    EXPECT_EQ(form->ImageCombo1->currentIndex(), 6);
    EXPECT_EQ(form->Combo2->currentIndex(), 1);
    EXPECT_EQ(form->Picture2->BackColor(), 0x0000FF);
    EXPECT_EQ(LineArrowStyle, 6);
    EXPECT_EQ(View().ToolbarUpdating, 0);
}

TEST_F(MenuItems, MovesInThePaintingOrderAndTheirUndo) {
    struct Case {
        const char* name;
        At at;
        QMenu* ObjectMenus::*menu;
        QAction* ObjectMenus::*item;
        DrawOrderEntry entry;
        bool top;
    };
    const Case cases[] = {
        {"arrow to the top", At::ArrowBody, &ObjectMenus::f84, &ObjectMenus::f8421, {kDrawArrow, 0}, true},
        {"text to the bottom", At::TextBody, &ObjectMenus::f85, &ObjectMenus::f8522, {kDrawText, 0}, false},
        {"picture to the top",
         At::ImageBody,
         &ObjectMenus::f81,
         &ObjectMenus::f8121,
         {kDrawPicture, 1},
         true},
        {"circle to the bottom",
         At::CircleBody,
         &ObjectMenus::f82,
         &ObjectMenus::f8222,
         {kDrawCircle, 0},
         false},
        {"rectangle to the top",
         At::RectBody,
         &ObjectMenus::f83,
         &ObjectMenus::f8321,
         {kDrawRectangle, 0},
         true},
        {"parameters to the bottom",
         At::ParamBody,
         &ObjectMenus::f86,
         &ObjectMenus::f8622,
         {kDrawParameterBlock, 0},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto before = Order();
        ASSERT_EQ(before.back().first, kDrawParameterBlock);
        int32_t from = -1;
        for (size_t k = 0; k < before.size(); ++k)
            if (before[k].first == c.entry.Kind &&
                (c.entry.Kind == kDrawParameterBlock || before[k].second == c.entry.Index))
                from = static_cast<int32_t>(k);
        ASSERT_GE(from, 0);
        Choose(c.at, c.menu, c.item);
        const auto after = Order();
        const auto& moved = c.top ? after.back() : after.front();
        EXPECT_EQ(moved.first, c.entry.Kind);
        if (c.top) {
            EXPECT_EQ(after[after.size() - 2].first, kDrawParameterBlock);  // above the block
        }
        EXPECT_EQ(UndoCount, 1);
        EXPECT_EQ(NewestUndo().Kind, c.top ? kUndoBroughtToFront : kUndoSentToBack);
        EXPECT_EQ(NewestUndo().Lng[1], from);
        EXPECT_EQ(form->f33->text(),
                  c.top ? QStringLiteral("取消(前面に移動)") : QStringLiteral("取消(背面に移動)"));
        form->UndoLastStep();
        EXPECT_EQ(Order(), before);
        EXPECT_EQ(UndoCount, 0);
    }
}

TEST_F(MenuItems, NothingToMoveRecordsNothing) {
    // The parameter block lies on top and the picture at the bottom of the default order.
    ASSERT_EQ(DrawOrder[0].Kind, kDrawPicture);
    const auto before = Order();
    Choose(At::ParamBody, &ObjectMenus::f86, &ObjectMenus::f8621);
    Choose(At::ImageBody, &ObjectMenus::f81, &ObjectMenus::f8122);
    EXPECT_EQ(Order(), before);
    EXPECT_EQ(UndoCount, 0);
    EXPECT_FALSE(form->f33->isEnabled());

    // The parameter items do nothing while the block is not shown.
    ParameterShown = 0;
    Menus().f8622->trigger();
    EXPECT_EQ(Order(), before);
    EXPECT_EQ(UndoCount, 0);
}

}  // namespace
