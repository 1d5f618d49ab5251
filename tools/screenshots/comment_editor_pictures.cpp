// Pictures of the two comment editors opened from the main window, for a person to look at: the
// markup editor with the special-character picker, the rich-text editor, and the comment boxes
// afterwards.

#include <gtest/gtest.h>

#include <QColorDialog>
#include <QCoreApplication>
#include <QPushButton>

#include "core/settings_state.h"
#include "core/state.h"
#include "markup/character_picker.h"
#include "markup/format_tool_bar.h"
#include "markup/markup_editor.h"
#include "markup/rich_text_editor.h"
#include "pictures.h"
#include "platform/forms/modal.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/tool_bar.h"
#include "platform/forms/ui.h"
#include "platform/richtext/rich_text_box.h"
#include "view/main_window.h"

using namespace lq;
using lqshots::PicturePath;

namespace {

// Each dialog script is queued just before the click that opens its modal dialog, and runs on that
// dialog; a nested script is queued the same way before the click inside it. A picture is saved at
// each stage.
TEST(CommentEditorPictures, BothEditors) {
    InitProgramState();
    InitDefaultSettings();
    ClearModalScripts();
    UV_Form1* form = &MainForm();
    // Slot 0 is only marked loaded and given a path; no file is read.
    SpectrumSlots[0].Loaded = 1;
    SpectrumSlots[0].FilePath = QStringLiteral("/data/a.spc");
    form->show();
    form->resize(1100, 700);
    DoEvents();
    SpectrumSlots[0].Comment = QStringLiteral("\\< Absorbance of a in H2O at 25, 1600 cm-1\\>");
    CommonComment = QStringLiteral("\\< Sample b in red, 10 mg/L\\>");

    // Selects the first `text` in the box.
    const auto select = [](RichTextBox* box, const QString& text, int skip = 0) {
        // The first match is found, moved on by `skip`, and shortened by `skip`. For " a " with
        // skip 1 this selects "a ", which the caller cuts to the single "a". If the text is
        // absent, indexOf gives -1, so the start becomes skip - 1.
        const int at = static_cast<int>(box->Text().indexOf(text)) + skip;
        box->SetSelStart(at);
        box->SetSelLength(static_cast<int>(text.size()) - skip);
    };
    QueueModalScript([&](QDialog& d) {
        auto& f = dynamic_cast<Form105&>(d);
        f.show();
        select(f.RichTextBox1, QStringLiteral("Absorbance"));
        f.Toolbar2->ClickButton(kButtonItalic);
        select(f.RichTextBox1, QStringLiteral(" a "), 1);
        f.RichTextBox1->SetSelLength(1);
        f.Toolbar2->ClickButton(kButtonGreek);
        select(f.RichTextBox1, QStringLiteral("H2"), 1);
        f.Toolbar2->ClickButton(kButtonSubscript);
        select(f.RichTextBox1, QStringLiteral("-1"));
        f.Toolbar2->ClickButton(kButtonSuperscript);
        select(f.RichTextBox1, QStringLiteral("25"));
        // Moves the selection start two characters on, to just after "25", before the
        // special-character picker opens.
        f.RichTextBox1->SetSelStart(f.RichTextBox1->SelStart() + 2);
        QueueModalScript([](QDialog& p) {
            auto& picker = dynamic_cast<Form105_X&>(p);
            // The picker saves its own picture and closes with Command1, before control returns to
            // the editor script.
            picker.Label1_Click(4);
            picker.grab().save(PicturePath(QStringLiteral("character_picker.png")));
            picker.Command1->click();
        });
        f.Toolbar2->ClickButton(kButtonSpecial);
        // Lets the editor repaint after the picker closes, so the grab shows the edits.
        DoEvents();
        f.grab().save(PicturePath(QStringLiteral("markup_editor.png")));
        f.Command1->click();
    });
    form->Command2->click();

    QueueModalScript([&](QDialog& d) {
        auto& f = dynamic_cast<Form106RTF&>(d);
        f.show();
        select(f.RichTextBox1, QStringLiteral("Sample"));
        f.Toolbar2->ClickButton(kButtonItalic);
        select(f.RichTextBox1, QStringLiteral(" b "), 1);
        f.RichTextBox1->SetSelLength(1);
        f.Toolbar2->ClickButton(kButtonGreek);
        select(f.RichTextBox1, QStringLiteral("red"));
        // Command15 opens a QColorDialog; this script sets the colour and accepts it without user
        // input.
        QueueModalScript([](QDialog& c) {
            auto& dialog = dynamic_cast<QColorDialog&>(c);
            dialog.setCurrentColor(QColor(220, 0, 0));
            dialog.accept();
        });
        f.Command15->click();
        select(f.RichTextBox1, QStringLiteral("mg"));
        f.Toolbar2->ClickButton(kButtonBold);
        DoEvents();
        f.grab().save(PicturePath(QStringLiteral("rich_text_editor.png")));
        f.Command1->click();
    });
    form->Command3->click();
    DoEvents();
    // The two comment boxes are saved on their own, as well as the whole window.
    form->Picture3->Image().save(PicturePath(QStringLiteral("Picture3.png")));
    form->Picture5->Image().save(PicturePath(QStringLiteral("Picture5.png")));
    form->grab().save(PicturePath(QStringLiteral("comment_main_window.png")));
    ClearModalScripts();
    // The main form is unloaded, and its deferred deletes are delivered so it is really destroyed.
    // State and settings are then reset for the tests after this one.
    UnloadMainForm();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    InitProgramState();
    InitDefaultSettings();
}

}  // namespace
