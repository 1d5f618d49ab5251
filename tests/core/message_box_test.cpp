#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <functional>

#include "core/message_box.h"
#include "core/state.h"
#include "platform/forms/modal.h"
#include "platform/forms/ui.h"

using namespace lq;

namespace {

FormMsg& AsForm(QDialog& d) {
    auto* f = qobject_cast<FormMsg*>(&d);
    EXPECT_NE(f, nullptr);
    return *f;
}

void PressKey(QWidget* target, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &press);
}

QWidget* KeyTarget(QDialog& d) { return d.focusWidget() ? d.focusWidget() : &d; }

// Runs ShowMessage with a script that inspects the open box and then acts on it.
int16_t Show(const QString& text, int16_t style, const QString& caption, std::function<void(FormMsg&)> script) {
    QueueModalScript([script](QDialog& d) { script(AsForm(d)); });
    return ShowMessage(text, style, caption);
}

QStringList VisibleCaptions(FormMsg& f) {
    QStringList out;
    for (QPushButton* b : {f.Command1, f.Command2, f.Command3})
        if (b->isVisible()) out << b->text();
    return out;
}

}  // namespace

TEST(FormMsg, ButtonSetsCaptionsAndAnswers) {
    struct Case {
        int16_t style;
        QStringList captions;  // visible buttons, left to right
        std::vector<int16_t> answers;
    };
    const std::vector<Case> cases = {
        {0, {"OK"}, {1}},
        {1, {"OK", "キャンセル"}, {1, 2}},
        {2, {"中止(A)", "再試行(R)", "無視(I)"}, {3, 4, 5}},
        {3, {"はい(Y)", "いいえ(N)", "Cancel"}, {6, 7, 2}},
        {4, {"はい(Y)", "いいえ(N)"}, {6, 7}},
        {5, {"再試行(R)", "キャンセル"}, {4, 2}},
        {6, {"OK", "Cancel", "Ignore"}, {0, 0, 0}},    // an unknown set keeps the designed buttons
        {15, {"OK", "Cancel", "Ignore"}, {0, 0, 0}},
        {-1, {"OK", "Cancel", "Ignore"}, {0, 0, 0}},   // a negative code counts as unknown
        {289, {"OK", "キャンセル"}, {1, 2}},
    };
    for (const Case& c : cases) {
        for (size_t i = 0; i < c.answers.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "style " << c.style << " button " << i + 1);
            QStringList seen;
            const int16_t answer = Show("text", c.style, "cap", [&](FormMsg& f) {
                seen = VisibleCaptions(f);
                QPushButton* buttons[3] = {f.Command1, f.Command2, f.Command3};
                buttons[i]->click();
            });
            EXPECT_EQ(seen, c.captions);
            EXPECT_EQ(answer, c.answers[i]);
            EXPECT_EQ(DialogString, QString::number(c.answers[i]));
        }
    }
}

TEST(FormMsg, DefaultButtonTakesTheFocusAndEnterAnswersIt) {
    struct Case {
        int16_t style;
        int16_t onEnter;
    };
    const Case cases[] = {{289, 2}, {1, 1}, {0, 1}, {36, 6}, {256 + 4, 7}, {512 + 3, 2}, {512 + 2, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        const int16_t answer = Show("続けますか", c.style, "確認", [](FormMsg& f) { PressKey(KeyTarget(f), Qt::Key_Return); });
        EXPECT_EQ(answer, c.onEnter);
    }
    QWidget* focused = nullptr;
    Show("x", 289, "", [&](FormMsg& f) {
        focused = f.focusWidget();
        EXPECT_EQ(focused, f.Command2);
        f.Command1->click();
    });
    // Enter on another button that has the focus presses that one.
    const int16_t cancelled = Show("x", 1, "", [](FormMsg& f) {
        f.Command2->setFocus();
        PressKey(f.Command2, Qt::Key_Return);
    });
    EXPECT_EQ(cancelled, 2);
}

TEST(FormMsg, LetterKeysAndEscAnswerWhateverHasTheFocus) {
    struct Case {
        int16_t style;
        int key;
        int16_t answer;  // 0: the key means nothing, the box stays open
    };
    const Case cases[] = {
        {2, Qt::Key_A, 3}, {2, Qt::Key_I, 5}, {2, Qt::Key_R, 4}, {3, Qt::Key_Y, 6}, {3, Qt::Key_N, 7},
        {4, Qt::Key_Y, 6}, {4, Qt::Key_N, 7}, {5 + 256, Qt::Key_R, 4}, {0, Qt::Key_Y, 0}, {1, Qt::Key_N, 0},
        {4, Qt::Key_A, 0}, {3, Qt::Key_C, 0},
        // Esc: the set's cancel, else its "No", else its one button; an unknown set stays open.
        {0, Qt::Key_Escape, 1}, {1, Qt::Key_Escape, 2}, {289, Qt::Key_Escape, 2}, {2, Qt::Key_Escape, 3},
        {3, Qt::Key_Escape, 2}, {4 + 32, Qt::Key_Escape, 7}, {5, Qt::Key_Escape, 2}, {15, Qt::Key_Escape, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "style " << c.style << " key " << c.key);
        bool stillOpen = false;
        const int16_t answer = Show("x", c.style, "", [&](FormMsg& f) {
            PressKey(KeyTarget(f), c.key);
            stillOpen = f.isVisible();
            if (stillOpen) f.Command2->click();
        });
        if (c.answer != 0) {
            EXPECT_FALSE(stillOpen);
            EXPECT_EQ(answer, c.answer);
        } else {
            EXPECT_TRUE(stillOpen);
        }
    }
}

TEST(FormMsg, NoCloseBoxAndCloseRequestsAreRefused) {
    Show("x", 1, "", [](FormMsg& f) {
        EXPECT_FALSE(f.windowFlags() & Qt::WindowCloseButtonHint);
        EXPECT_FALSE(f.close());  // Alt+F4 and the system menu
        EXPECT_TRUE(f.isVisible());
        f.Command1->click();
    });
}

TEST(FormMsg, EmptyTextShowsTheReplyText) {
    struct Case {
        QString reply;
        QString shown;
        QStringList captions;
        int icon;
    };
    const Case cases[] = {
        {"前回の返事", "前回の返事", {"OK"}, 0},
        {"36\tよろしいですか", "よろしいですか", {"はい(Y)", "いいえ(N)"}, 2},
        {"abc\tcode is not a number", "code is not a number", {"OK"}, 0},
        {"\tleading tab", "\tleading tab", {"OK"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply.toStdString());
        DialogString = c.reply;
        QString shown, title;
        QStringList captions;
        int icon = 0;
        Show("", 4, "", [&](FormMsg& f) {
            shown = f.Label1->text();
            title = f.windowTitle();
            captions = VisibleCaptions(f);
            for (int i = 1; i <= 4; ++i)
                if (f.Image1[i]->isVisible()) icon = i;
            f.Command1->click();
        });
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(title, "メッセージ");
        EXPECT_EQ(captions, c.captions);
        EXPECT_EQ(icon, c.icon);
    }
}

TEST(FormMsg, IconsByStyle) {
    const std::pair<int16_t, int> cases[] = {{0, 0}, {16, 1}, {32, 2}, {48, 3}, {64, 4}, {80, 0}, {53, 3}, {289, 2}};
    for (const auto& [style, expected] : cases) {
        int icon = 0;
        Show("x", style, "t", [&](FormMsg& f) {
            for (int i = 1; i <= 4; ++i)
                if (f.Image1[i]->isVisible()) icon = i;
            f.Command1->click();
        });
        EXPECT_EQ(icon, expected) << "style " << style;
    }
}

TEST(FormMsg, SizeFollowsTextAndButtons) {
    const int oneLine = 900 + 630 + 420;
    struct Seen {
        int width = 0, height = 0, labelWidth = 0, labelHeight = 0, inner = 0;
        std::vector<int> lefts;
    };
    auto look = [](const QString& text, int16_t style) {
        Seen s;
        Show(text, style, "", [&](FormMsg& f) {
            s.width = f.WidthTwips();
            s.height = f.HeightTwips();
            s.labelWidth = f.Label1->width() * kTwipsPerPixel;
            s.labelHeight = f.Label1->height() * kTwipsPerPixel;
            s.inner = f.width();
            for (QPushButton* b : {f.Command1, f.Command2, f.Command3})
                if (b->isVisible()) s.lefts.push_back(b->x());
            EXPECT_EQ(f.Frame1->width(), f.width());
            EXPECT_EQ(f.Frame1->y(), TwipsToPixels(std::max(210 + s.labelHeight, 900)));
            f.Command1->click();
        });
        return s;
    };

    // A short text keeps the width of the buttons plus 450.
    const Seen two = look("短い", 1);
    EXPECT_EQ(two.width, 2880 + 450);
    EXPECT_EQ(two.height, oneLine);
    EXPECT_EQ(two.inner, TwipsToPixels(2880 + 450 - kFormFrameTwips));
    ASSERT_EQ(two.lefts.size(), 2u);
    EXPECT_EQ(two.lefts[0], TwipsToPixels((2880 + 450 - kFormFrameTwips - 2880) / 2.0));
    EXPECT_EQ(two.lefts[1], TwipsToPixels((2880 + 450 - kFormFrameTwips - 2880) / 2.0 + 1440));
    EXPECT_EQ(look("a", 0).width, 1440 + 450);
    EXPECT_EQ(look("a", 3).width, 4320 + 450);

    // A long line widens the box beyond what the buttons need.
    const Seen wide = look(QString(120, QChar(u'あ')), 0);
    EXPECT_EQ(wide.width, wide.labelWidth + 480 + 450);
    EXPECT_GT(wide.width, 1440 + 450);
    ASSERT_EQ(wide.lefts.size(), 1u);
    EXPECT_EQ(wide.lefts[0], TwipsToPixels((wide.width - kFormFrameTwips - 1440) / 2.0));

    // An unknown button set counts no button width: the text alone sizes the box.
    const Seen unknown = look("a", 7);
    EXPECT_EQ(unknown.width, unknown.labelWidth + 480 + 450);

    // Several lines make it taller; the strip never starts above 900 twips.
    const Seen tall = look("1行目\r2行目\r\n3行目\r4行目\r5行目", 0);
    EXPECT_GT(tall.labelHeight, 690);
    EXPECT_EQ(tall.height, 210 + tall.labelHeight + 630 + 420);
    EXPECT_GT(tall.height, oneLine);
}

TEST(FormMsg, AnswerClearsTheTextAndSetsTheReply) {
    FormMsg form;
    form.MsgText = "消えるテキスト";
    form.MsgCode = 4;
    QueueModalScript([](QDialog& d) { AsForm(d).Command2->click(); });
    ShowModal(form);
    EXPECT_TRUE(form.MsgText.isEmpty());
    EXPECT_EQ(DialogString, "7");
    EXPECT_EQ(form.windowTitle(), "メッセージ");
}

TEST(FormMsg, UnansweredBoxGivesTheReplyTextAsNumber) {
    // A box closed without an answer leaves DialogString as it was.
    DialogString = "OK";
    QueueModalScript([](QDialog&) {});
    EXPECT_EQ(ShowMessage("x", 0, ""), 0);
    DialogString = "6";
    QueueModalScript([](QDialog&) {});
    EXPECT_EQ(ShowMessage("x", 0, ""), 6);
}
