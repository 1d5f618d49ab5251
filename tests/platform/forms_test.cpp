// The forms' shared parts: the answer-once protocol and the control builder.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <functional>
#include <optional>

#include "platform/answer_dialog.h"
#include "platform/control_builder.h"
#include "platform/fonts.h"
#include "platform/modal.h"
#include "platform/ui.h"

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
        QueueModalScript([&c](QDialog& d) { c.act(static_cast<TestForm&>(d)); });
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

}  // namespace
