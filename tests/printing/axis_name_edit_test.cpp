// Editing one axis name in the markup editor, from the print settings dialog and from the two
// user-standard dialogs: the editor's caption and font, what comes back, and the preview.

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <memory>

#include "core/message_box.h"
#include "core/state.h"
#include "markup/markup_editor.h"
#include "markup/rtf_conversions.h"
#include "modal_scripts.h"
#include "platform/forms/framed_box.h"
#include "platform/forms/ui.h"
#include "platform/richtext/rich_text_box.h"
#include "print_dialog_fixture.h"
#include "printing/tab_pages.h"
#include "printing/user_axis_names.h"
#include "typing.h"

using namespace lq;
using lqtest::PrintSettingsDialog;
using namespace lqtest;

namespace {

QString L(const char* text) {
    return QString::fromUtf8(text);
}

// What the markup editor was given when it opened.
struct Opened {
    QString caption;
    QString markup;  // DialogString
    QString face;    // the box's font
    float scratchSize = 0;
    QString text;  // the box's plain text
};

// The next modal dialog is the markup editor: what it was given is recorded, then its text is
// replaced by `rtf` and OK pressed; an empty `rtf` presses Cancel.
void NextEditor(Opened& opened, const QString& rtf) {
    QueueModalScript([&opened, rtf](QDialog& d) {
        auto* f = qobject_cast<Form105*>(&d);
        ASSERT_NE(f, nullptr) << "an unexpected dialog: " << d.windowTitle().toStdString();
        opened = {f->windowTitle(), DialogString, f->RichTextBox1->Font().family(), ScratchFont.Size,
                  f->RichTextBox1->Text()};
        if (rtf.isEmpty()) return f->Command2->click();
        f->RichTextBox1->SetTextRTF(rtf);
        f->Command1->click();
    });
}

// Text in Arial 12 points, then a run in Times New Roman at 20 points.
const QString kSizedRtf = QStringLiteral(
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}{\\f1\\fnil\\fcharset0 Times New Roman;}}"
    "\\pard\\f0\\fs24 Abs \\f1\\fs40 big\\par}");

FramedBox* Preview(Form7_1& f, int index) {
    return f.Picture4[index];
}

TEST_F(PrintSettingsDialog, EditingANameInTheMarkupEditor) {
    struct Case {
        int16_t index;
        const char* caption;
        QString PrintSettingsWorkingCopy::*name;
        bool yAxis;
    };
    const Case cases[] = {
        {0, "Absで表示のY軸名称", &PrintSettingsWorkingCopy::YLabelA, true},
        {1, "T(%)で表示のY軸名称", &PrintSettingsWorkingCopy::YLabelT, true},
        {2, "Int.で表示のY軸名称", &PrintSettingsWorkingCopy::YLabelF, true},
        {3, "log(Int.)で表示のY軸名称", &PrintSettingsWorkingCopy::YLabelLF, true},
        {20, "nmで表示のX軸名称", &PrintSettingsWorkingCopy::XLabelL, false},
        {21, "cm-1で表示のX軸名称", &PrintSettingsWorkingCopy::XLabelN, false},
        // The μm row's editor speaks of kHz.
        {22, "kHzで表示のX軸名称", &PrintSettingsWorkingCopy::XLabelM, false},
    };
    // The raw markup of the edited text carries size and font codes: the stored name must not.
    FontRecord probe;
    const QString raw = RtfToMarkup(kSizedRtf, probe, 0);
    ASSERT_TRUE(raw.contains(L("\\p:")) && raw.contains(L("\\f:"))) << raw.toStdString();

    Form7_1 f;
    PrintSettingsCopy.PrintFontYLabel.Name = L("Courier New");
    PrintSettingsCopy.PrintFontXLabel.Name = L("Times New Roman");
    PrintSettingsCopy.PrintFontYLabel.Size = 30;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.index);
        QString& name = PrintSettingsCopy.*k.name;
        name = L("\\< old name");
        const FontRecord font =
            k.yAxis ? PrintSettingsCopy.PrintFontYLabel : PrintSettingsCopy.PrintFontXLabel;
        DrawAxisNamePreview(Preview(f, k.index), name, font);
        const QImage before = Preview(f, k.index)->Image().copy();

        // Cancel: nothing changes.
        Opened opened;
        NextEditor(opened, QString());
        f.Command17[k.index]->click();
        EXPECT_EQ(opened.caption, L(k.caption));
        EXPECT_EQ(opened.markup, L("\\< old name"));
        EXPECT_EQ(opened.face, font.Name);
        EXPECT_EQ(opened.scratchSize, 12);
        EXPECT_EQ(opened.text, L("old name"));
        EXPECT_EQ(name, L("\\< old name"));
        EXPECT_EQ(Preview(f, k.index)->Image(), before);

        // OK after a change of size and font: the name keeps neither.
        NextEditor(opened, kSizedRtf);
        f.Command17[k.index]->click();
        EXPECT_TRUE(name.startsWith(L("\\< ")));
        EXPECT_TRUE(name.contains(L("Abs ")) && name.contains(L("big"))) << name.toStdString();
        EXPECT_FALSE(name.contains(L("\\p:")) || name.contains(L("\\p0")) || name.contains(L("\\f:")))
            << name.toStdString();
        // Shown at 10 points in the base font of the editor's text.
        FramedBox want;
        want.resize(Preview(f, k.index)->size());
        FontRecord base = font;
        base.Name = L("Arial");
        base.Charset = 0;
        base.Size = 10;
        DrawAxisNamePreview(&want, name, base);
        EXPECT_EQ(Preview(f, k.index)->Image(), want.Image());
    }
    // A click and a double-click on a preview edit its name too.
    for (auto signal : {&PictureBox::Click, &PictureBox::DblClick}) {
        Opened opened;
        NextEditor(opened, QString());
        emit(f.Picture4[21]->*signal)();
        EXPECT_EQ(opened.caption, L("cm-1で表示のX軸名称"));
    }
}

TEST_F(PrintSettingsDialog, EditingAUserStandardThenCancellingAsks) {
    struct Case {
        const char* name;
        std::function<std::unique_ptr<UserAxisNamesDialog>()> make;
        int16_t index;
        const char* caption;
        QString* setting;
    };
    const Case cases[] = {
        {"Form31 Abs. short", [] { return std::make_unique<Form31>(); }, 0, "Absで表示のY軸名称(short)",
         &UserStdYLabelA},
        {"Form31 Log(Intensity)", [] { return std::make_unique<Form31>(); }, 13,
         "log(Int.)で表示のY軸名称(Long)", &UserStdYLabelLF1},
        {"Form32 λ/μm", [] { return std::make_unique<Form32>(); }, 2, "kHzで表示のX軸名称(short)",
         &UserStdXLabelM},
        {"Form32 Wavenumber", [] { return std::make_unique<Form32>(); }, 11, "cm-1で表示のX軸名称(Long)",
         &UserStdXLabelNW},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const QString before = *k.setting;
        std::unique_ptr<UserAxisNamesDialog> d = k.make();
        Opened opened;
        NextEditor(opened, kSizedRtf);
        d->Command3[k.index]->click();
        EXPECT_EQ(opened.caption, L(k.caption));
        EXPECT_EQ(opened.markup, before);
        EXPECT_TRUE(d->Names[k.index].contains(L("big")));
        EXPECT_EQ(*k.setting, before) << "the settings change only on 確定";

        // Cancel asks now; Yes discards the edit.
        QString asked;
        QueueModalScript([&d](QDialog& self) {
            ASSERT_EQ(&self, d.get());
            d->Command2->click();
        });
        QueueModalScript([&asked](QDialog& box) {
            auto* m = qobject_cast<FormMsg*>(&box);
            ASSERT_NE(m, nullptr);
            asked = m->MsgText;
            m->Command1->click();
        });
        ShowModal(*d);
        EXPECT_EQ(asked, L("変更されています。破棄しますか"));
        EXPECT_EQ(*k.setting, before);
    }
}

// "User標準を作成" clicked in the print settings dialog, then a row's "変更" or its preview: the
// markup editor opens as a modal child of the user-standard dialog, as the active window; once it
// has closed, the user-standard dialog has the keys again and its "キャンセル" closes it.
TEST_F(PrintSettingsDialog, EditorsOpenAsModalChildrenOfTheDialogThatOpenedThem) {
    struct Case {
        const char* name;
        QPushButton* Form7_1::*opener;
        int16_t row;
        bool preview;  // a click on the row's preview instead of its button
    };
    const Case cases[] = {
        {"y names, 変更", &Form7_1::Command11, 1, false},
        {"x names, preview", &Form7_1::Command12, 11, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString before = UserStdYLabelT;
        Form7_1 settings;
        settings.SSTab1->SetTab(1);  // "印刷　座標軸名・Font等"
        QueueModalScript([&](QDialog&) {
            QueueModalScript([&](QDialog& user) {
                auto* dialog = qobject_cast<UserAxisNamesDialog*>(&user);
                ASSERT_NE(dialog, nullptr) << user.windowTitle().toStdString();
                UserAxisNamesDialog& names = *dialog;
                QueueModalScript([&](QDialog& editor) {
                    EXPECT_NE(qobject_cast<Form105*>(&editor), nullptr);
                    EXPECT_EQ(editor.parentWidget(), &user);
                    EXPECT_TRUE(editor.isModal());
                    EXPECT_EQ(QApplication::activeModalWidget(), &editor);
                    EXPECT_TRUE(QTest::qWaitForWindowActive(&editor));
                    ClickOn(lqtest::As<Form105>(editor).Command2);
                });
                if (c.preview)
                    ClickOn(names.Picture1[c.row]);
                else
                    ClickOn(names.Command3[c.row]);
                ASSERT_TRUE(QTest::qWaitForWindowActive(&user));
                ASSERT_NE(QApplication::focusWidget(), nullptr);
                EXPECT_EQ(QApplication::focusWidget()->window(), &user);
                ClickOn(names.Command2);
            });
            ClickOn(settings.*c.opener);
            ClickOn(settings.Command2);
        });
        ShowModal(settings);
        EXPECT_EQ(PendingModalScripts(), 0);
        EXPECT_EQ(UserStdYLabelT, before);
    }
}

}  // namespace
