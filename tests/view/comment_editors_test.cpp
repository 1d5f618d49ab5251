// The main window's two comment editors: the slot comment in the markup editor, the common comment
// in the rich-text editor, opened from the buttons and boxes under the plot.

#include <gtest/gtest.h>

#include <QColorDialog>
#include <QComboBox>
#include <QCoreApplication>
#include <QPushButton>

#include "core/settings_state.h"
#include "core/state.h"
#include "markup/character_picker.h"
#include "markup/format_tool_bar.h"
#include "markup/markup_editor.h"
#include "markup/rich_text_editor.h"
#include "modal_scripts.h"
#include "platform/forms/modal.h"
#include "platform/forms/ui.h"
#include "view/main_window.h"

using namespace lq;

namespace {

class CommentEditors : public ::testing::Test {
protected:
    void SetUp() override {
        InitProgramState();
        InitDefaultSettings();
        ClearModalScripts();
        ResetUnscriptedModalCount();
        form = &MainForm();
        SpectrumSlots[0].Loaded = 1;
        SpectrumSlots[0].FilePath = QStringLiteral("/data/a.spc");
    }
    void TearDown() override {
        ClearModalScripts();
        UnloadMainForm();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        InitProgramState();
        InitDefaultSettings();
    }
    // Selects the first `length` characters of an editor's box and makes them italic; then OK
    // (or Cancel).
    template <typename Form>
    static void NextItalic(int length, bool ok, QString* title = nullptr, QString* listed = nullptr) {
        QueueModalScript([=](QDialog& d) {
            auto& f = lqtest::As<Form>(d);
            if (title) *title = f.windowTitle();
            if constexpr (std::is_same_v<Form, Form106RTF>)
                if (listed) *listed = f.Combo3->currentText();
            f.RichTextBox1->SetSelStart(0);
            f.RichTextBox1->SetSelLength(length);
            f.Toolbar2->ClickButton(kButtonItalic);
            (ok ? f.Command1 : f.Command2)->click();
        });
    }

    UV_Form1* form = nullptr;
};

TEST_F(CommentEditors, SlotCommentLosesFontCodesCommonCommentKeepsThem) {
    const QString comment = QStringLiteral("\\< a\\f:Times New Roman: b\\p:14: c\\>");
    SpectrumSlots[0].Comment = comment;
    CommonComment = comment;
    CommentFont.Name = QStringLiteral("Arial");
    CommentFont.Charset = 0;

    QString slotTitle;
    NextItalic<Form105>(1, true, &slotTitle);
    form->Command2->click();
    EXPECT_EQ(slotTitle, QStringLiteral("1:  /data/a.spc　　コメント変更"));
    // A face is written where the text in it starts, after the codes that end the run before.
    EXPECT_EQ(SpectrumSlots[0].Comment.toStdString(), R"(\< \i1 a\i0 \f0 bc\>)");

    QString commonTitle;
    QString listed;
    NextItalic<Form106RTF>(1, true, &commonTitle, &listed);
    form->Command3->click();
    EXPECT_EQ(commonTitle, QStringLiteral("共通コメント変更"));
    // The font list shows the face at the caret, after the last character, not the base face.
    EXPECT_EQ(listed.toStdString(), "Times New Roman");
    EXPECT_EQ(CommonComment.toStdString(), R"(\< \i1 a\i0 \f:Times New Roman: bc\>)");
    EXPECT_EQ(PendingModalScripts(), 0);

    // Both boxes show the new comments.
    for (PictureBox* box : {form->Picture3, form->Picture5}) {
        bool ink = false;
        const QImage& image = box->Image();
        for (int y = 0; y < image.height() && !ink; ++y)
            for (int x = 0; x < image.width() && !ink; ++x) ink = qGray(image.pixel(x, y)) < 128;
        EXPECT_TRUE(ink) << box->objectName().toStdString();
    }
}

TEST_F(CommentEditors, CancelKeepsTheCommentsAndAnEmptySlotOpensNothing) {
    const QString comment = QStringLiteral("\\< x\\+1 2\\>");
    SpectrumSlots[0].Comment = comment;
    CommonComment = comment;
    form->RefreshCommentBox();
    const QImage before = form->Picture3->Image();
    NextItalic<Form105>(1, false);
    form->Picture3_DblClick();
    EXPECT_EQ(DialogString, "CANCEL");
    EXPECT_EQ(SpectrumSlots[0].Comment, comment);
    EXPECT_EQ(form->Picture3->Image(), before);
    NextItalic<Form106RTF>(1, false);
    form->Picture5_Click();
    EXPECT_EQ(CommonComment, comment);

    // An empty slot has no comment to edit; the common comment needs no spectrum.
    SpectrumSlots[0].Loaded = 0;
    const int shown = static_cast<int>(ShownModalTitles().size());
    form->Command2->click();
    EXPECT_EQ(static_cast<int>(ShownModalTitles().size()), shown);
    NextItalic<Form106RTF>(1, true);
    form->Command3->click();
    EXPECT_EQ(static_cast<int>(ShownModalTitles().size()), shown + 1);
    EXPECT_EQ(PendingModalScripts(), 0);
}

}  // namespace
