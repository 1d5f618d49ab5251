// The forms' shared parts: the answer-once protocol, the control builder and the lost-focus
// check of a box.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <algorithm>
#include <functional>
#include <optional>

#include "modal_scripts.h"
#include "platform/drawing/fonts.h"
#include "platform/forms/answer_dialog.h"
#include "platform/forms/control_builder.h"
#include "platform/forms/control_geometry.h"
#include "platform/forms/lost_focus.h"
#include "platform/forms/modal.h"
#include "platform/forms/ui.h"
#include "typing.h"

using namespace lq;

namespace {

// A form with an answer button; its channel and cancel answer are the test's.
class TestForm : public AnswerDialog {
public:
    TestForm(QString& channel, std::optional<QString> unanswered)
        : AnswerDialog(nullptr, channel, unanswered) {}
    using AnswerDialog::Answer;
    using AnswerDialog::AnswerAndStay;
};

TEST(AnswerDialog, AnswersOnceAndClosedWithoutAnAnswerGivesTheCancelAnswer) {
    struct Case {
        const char* what;
        std::optional<QString> unanswered;
        std::function<void(TestForm&)> act;  // runs while the form is up
        QString channel;                     // afterwards
        int result;
    };
    const Case cases[] = {
        {"an answer", QStringLiteral("CANCEL"), [](TestForm& f) { f.Answer("1,4"); }, "1,4",
         QDialog::Accepted},
        {"the first answer counts", QStringLiteral("CANCEL"),
         [](TestForm& f) {
             f.Answer("OK");
             f.Answer("later");
         },
         "OK", QDialog::Accepted},
        {"closed by the program", QStringLiteral("0"), [](TestForm& f) { f.done(QDialog::Rejected); }, "0",
         QDialog::Rejected},
        {"Esc", QStringLiteral("CANCEL"),
         [](TestForm& f) {
             QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
             QCoreApplication::sendEvent(&f, &esc);
         },
         "CANCEL", QDialog::Rejected},
        {"left open by the script", QStringLiteral("CANCEL"), [](TestForm&) {}, "CANCEL", QDialog::Rejected},
        {"no cancel answer keeps the channel", std::nullopt, [](TestForm& f) { f.done(QDialog::Rejected); },
         "before", QDialog::Rejected},
        {"an answer that stays open, then closed", QStringLiteral("CANCEL"),
         [](TestForm& f) {
             f.AnswerAndStay("CLOSE");
             EXPECT_TRUE(f.isVisible());
             f.done(QDialog::Rejected);
         },
         "CLOSE", QDialog::Rejected},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QString channel = QStringLiteral("before");
        TestForm form(channel, c.unanswered);
        QueueModalScript([&c](QDialog& d) { c.act(lqtest::As<TestForm>(d)); });
        EXPECT_EQ(ShowModal(form), c.result);
        EXPECT_EQ(channel, c.channel);
        EXPECT_TRUE(form.Answered());
    }
}

TEST(ControlBuilder, NamesFontsAndPlacesByTheDesignRectangle) {
    QWidget form;
    form.setFont(FontOfFace(QStringLiteral("Arial"), 12));

    QPushButton* b = NewButton(&form, "Command1", "OK", {765, 2700, 1155, 330},
                               {QStringLiteral("ＭＳ Ｐゴシック"), 11.25, true});
    EXPECT_EQ(b->objectName(), "Command1");
    EXPECT_EQ(b->text(), "OK");
    EXPECT_EQ(b->geometry(), QRect(51, 180, 77, 22));
    // Each figure to whole pixels on its own, halves to even.
    EXPECT_EQ(NewControl<QWidget>(&form, "Frame1", {112.5, 37.5, 22.5, 52.5})->geometry(), QRect(8, 2, 2, 4));
    EXPECT_EQ(b->font(), [] {
        QFont f = FontOfFace(QStringLiteral("ＭＳ Ｐゴシック"), 11.25);
        f.setBold(true);
        return f;
    }());

    // Without a face the control keeps its parent's font.
    QRadioButton* o = NewOption(&form, "Option1", QStringLiteral("波長(nm)"), {0, 0, 3240, 270});
    EXPECT_EQ(o->font(), form.font());
    EXPECT_EQ(o->size(), QSize(216, 18));

    // A size of 0 is the size of the text, in the control's own font.
    QLabel* l = NewLabel(&form, "Label1", QStringLiteral("データ番号(1-100)"), {195, 330},
                         {QStringLiteral("ＭＳ Ｐゴシック"), 9.75});
    EXPECT_EQ(l->pos(), QPoint(13, 22));
    EXPECT_EQ(l->size().width(), l->sizeHint().width());
    EXPECT_GE(l->height(), l->fontMetrics().height());
    QLabel* wide = NewLabel(&form, "Label2", QStringLiteral("データ番号(1-100)"), {0, 0},
                            {QStringLiteral("ＭＳ Ｐゴシック"), 19.5});
    EXPECT_GT(wide->width(), l->width());

    auto* edit = NewControl<QLineEdit>(&form, "Text1", {1785, 270, 870, 285});
    EXPECT_EQ(edit->objectName(), "Text1");
    EXPECT_EQ(edit->geometry(), QRect(119, 18, 58, 19));
    EXPECT_EQ(edit->parentWidget(), &form);
}

// A box the program fills shows the start of its text, whatever its width; what the user types
// keeps the cursor where the typing left it. The same for the box of an editable drop-down list
// when the program picks an item.
TEST(ControlBuilder, BoxesTheProgramFillsShowTheStartOfTheirText) {
    QWidget form;
    auto* edit = NewControl<QLineEdit>(&form, "Text1", {0, 0, 600, 300});
    auto* combo = NewControl<QComboBox>(&form, "Combo1", {0, 400, 600, 300});
    combo->setEditable(true);
    combo->addItems({QStringLiteral("short"), QStringLiteral("a long item that the box cannot show whole")});
    form.show();
    const QString number = QStringLiteral("333333.333333333");

    edit->setText(number);
    EXPECT_EQ(edit->cursorPosition(), 0);
    EXPECT_EQ(edit->text(), number);
    edit->setText(QStringLiteral("12"));
    EXPECT_EQ(edit->cursorPosition(), 0);

    edit->setFocus();
    edit->end(false);
    QTest::keyClicks(edit, QStringLiteral("34"));
    EXPECT_EQ(edit->text(), QStringLiteral("1234"));
    EXPECT_EQ(edit->cursorPosition(), 4);

    combo->setCurrentIndex(1);
    EXPECT_EQ(combo->lineEdit()->cursorPosition(), 0);
}

TEST(ControlBuilder, ChecksAndFramesAndButtonsThatNeverTurnDefault) {
    QDialog form;
    form.setFont(FormFont());
    EXPECT_EQ(form.font(), FontOfFace(kFormFace, 9));

    QGroupBox* frame = NewFrame(&form, "Frame4", QStringLiteral("枠の表示印刷"), {120, 3420, 3375, 780});
    QCheckBox* check = NewCheck(frame, "Check2", QStringLiteral("枠上辺"), {180, 345, 1350, 285});
    EXPECT_EQ(frame->title(), QStringLiteral("枠の表示印刷"));
    EXPECT_EQ(check->text(), QStringLiteral("枠上辺"));
    EXPECT_EQ(check->objectName(), "Check2");
    EXPECT_EQ(check->geometry(), QRect(12, 23, 90, 19));

    // A button that had the focus does not press itself on Enter in a box, even inside a frame.
    auto* box = NewControl<QLineEdit>(&form, "Text1", {120, 120, 900, 300});
    QPushButton* inFrame = NewButton(frame, "Command3", QStringLiteral("変更"), {1800, 300, 660, 330});
    QPushButton* ok = NewButton(&form, "Command1", QStringLiteral("OK"), {3615, 4440, 1575, 435});
    NoAutoDefaultButtons(&form);
    int clicks = 0;
    for (QPushButton* b : {inFrame, ok}) QObject::connect(b, &QPushButton::clicked, [&clicks] { ++clicks; });
    form.show();
    for (QPushButton* b : {inFrame, ok}) {
        b->setFocus();
        box->setFocus();
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(box, &enter);
    }
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(ok->isDefault());
}

// The rows of a button's picture that hold ink (pixels clearly darker than the face).
int InkRows(QWidget* w) {
    const QImage image = w->grab().toImage();
    int rows = 0;
    for (int y = 0; y < image.height(); ++y) {
        int dark = 0;
        for (int x = 3; x < image.width() - 3; ++x) dark += qGray(image.pixel(x, y)) < 110;
        rows += dark > 0 && y > 2 && y < image.height() - 3;
    }
    return rows;
}

TEST(ControlBuilder, ButtonCaptionTooWideForOneLineWraps) {
    QWidget form;
    QPushButton* wide = NewButton(&form, "Command1", QStringLiteral("画像をメタファイルで保存"), {0, 0, 4000, 600});
    QPushButton* narrow = NewButton(&form, "Command2", QStringLiteral("画像をメタファイルで保存"), {0, 0, 1200, 600});
    const int oneLine = InkRows(wide);
    ASSERT_GT(oneLine, 0);
    // Two lines of text hold ink in clearly more rows than one.
    EXPECT_GT(InkRows(narrow), oneLine + oneLine / 2);
    EXPECT_EQ(narrow->text(), QStringLiteral("画像をメタファイルで保存"));
}

TEST(LostFocus, CheckRunsWhenTheFocusMovesOnAndOnEnterWhenAsked) {
    struct Case {
        const char* what;
        QEvent::Type type;
        Qt::FocusReason reason;
        EnterChecks enter;
        int checks;
        int returnsSeenByBox;
    };
    const Case cases[] = {
        {"focus moved on by Tab", QEvent::FocusOut, Qt::TabFocusReason, EnterChecks::No, 1, 0},
        {"focus moved on by the mouse", QEvent::FocusOut, Qt::MouseFocusReason, EnterChecks::No, 1, 0},
        {"focus moved on by the program", QEvent::FocusOut, Qt::OtherFocusReason, EnterChecks::No, 1, 0},
        {"the window lost the focus", QEvent::FocusOut, Qt::ActiveWindowFocusReason, EnterChecks::No, 0, 0},
        {"a pop-up opened", QEvent::FocusOut, Qt::PopupFocusReason, EnterChecks::Yes, 0, 0},
        {"Enter, checked", QEvent::KeyPress, Qt::OtherFocusReason, EnterChecks::Yes, 1, 0},
        {"Enter, not checked", QEvent::KeyPress, Qt::OtherFocusReason, EnterChecks::No, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget form;
        auto* box = new QLineEdit(&form);
        int checks = 0;
        int returns = 0;
        QObject::connect(box, &QLineEdit::returnPressed, [&returns] { ++returns; });
        ConnectLostFocus(
            box, [&checks] { ++checks; }, c.enter);
        if (c.type == QEvent::FocusOut) {
            QFocusEvent out(QEvent::FocusOut, c.reason);
            QCoreApplication::sendEvent(box, &out);
        } else {
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QCoreApplication::sendEvent(box, &enter);
        }
        EXPECT_EQ(checks, c.checks);
        EXPECT_EQ(returns, c.returnsSeenByBox);
    }
}

// A box destroyed while it has the focus (as a form's boxes are when the form is destroyed) takes
// the focus away from itself: no leaving, so no check, which would call into a form being destroyed.
TEST(LostFocus, NoCheckWhenTheBoxWithTheFocusIsDestroyed) {
    QWidget form;
    auto* box = new QLineEdit(&form);
    int checks = 0;
    ConnectLostFocus(box, [&checks] { ++checks; });
    form.show();
    QApplication::setActiveWindow(&form);
    box->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), box);
    delete box;
    EXPECT_EQ(checks, 0);
}

}  // namespace

// A colour cell or swatch writes white on dark colours (R + G + B up to 384), else black.
TEST(SwatchTextColor, WhiteOnDarkSwatches) {
    struct Case {
        int32_t back, text;
    };
    const Case cases[] = {{0x000000, 0xFFFFFF},           {0x808080, 0xFFFFFF} /* 384 */,
                          {0x808081, 0x000000} /* 385 */, {0x0000FF, 0xFFFFFF},
                          {0xFFFFFF, 0x000000},           {0xC0C0C0, 0x000000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.back);
        EXPECT_EQ(SwatchTextColor(c.back), c.text);
    }
}

// A drop-down list opened with a click on its box's arrow is as wide as its longest item, so no
// name is cut; the box keeps its width, and the list starts under the box.
TEST(DropDownList, OpensAsWideAsItsLongestItem) {
    QStringList names;
    for (int i = 0; i < 30; ++i) names << QStringLiteral("Face %1").arg(i);
    names << QStringLiteral("Noto Sans Egyptian Hieroglyphs") << QStringLiteral("Noto Sans Anatolian Hieroglyphs");
    for (const bool editable : {true, false}) {
        SCOPED_TRACE(editable);
        QDialog dialog;
        dialog.resize(400, 200);
        auto* box = lq::NewControl<QComboBox>(&dialog, "Combo3", {300, 300, 2415, 315}, {lq::kFormFace, 9.75});
        box->setEditable(editable);
        box->addItems(names);
        const int boxWidth = box->width();
        int listWidth = 0, longest = 0, listLeft = -1;
        bool opened = false;
        lq::QueueModalScript([&](QDialog&) {
            lqtest::ClickOn(box, QPoint(box->width() - 5, box->height() / 2));
            QAbstractItemView* view = box->view();
            opened = view->isVisible();
            for (const QString& n : names) longest = std::max(longest, view->fontMetrics().horizontalAdvance(n));
            listWidth = view->viewport()->width();
            listLeft = view->window()->geometry().left();
            box->hidePopup();
            dialog.reject();
        });
        lq::ShowModal(dialog);
        EXPECT_TRUE(opened);
        EXPECT_GE(listWidth, longest);
        EXPECT_EQ(listLeft, box->mapToGlobal(QPoint(0, 0)).x());
        EXPECT_EQ(box->width(), boxWidth);
    }
}
