/*
 * Wires the form's text tool bar controls to the in-place rich text box through signal connections
 * made in the constructor. Each handler reads its control and applies the value only to a
 * selection of at least one character. The two list handlers then hand focus back to the text box,
 * whatever they applied.
 */
#include "editor/text_toolbar.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <cmath>

#include "base/text/number_text.h"
#include "page/properties/property_forms.h"
#include "page/window/page_editor_window.h"
#include "platform/forms/picture_box.h"
#include "platform/richtext/rich_text_box.h"

namespace lq {
namespace {

// The cap that Combo4_Click writes back into Combo4 as "500".
constexpr float kMaxTextSize = 500;

}  // namespace

TextToolbar* TextToolbarOf(Form8& form) {
    return form.findChild<TextToolbar*>(QString(), Qt::FindDirectChildrenOnly);
}

// Combo4 is connected twice: activated covers a choice from the list, and returnPressed covers
// Enter typed into its line edit, which exists only when the combo is editable.
TextToolbar::TextToolbar(Form8& form) : QObject(&form), f_(form) {
    connect(form.Combo3, &QComboBox::activated, this, [this] { Combo3_Click(); });
    connect(form.Combo4, &QComboBox::activated, this, [this] { Combo4_Click(); });
    if (QLineEdit* edit = form.Combo4->lineEdit())
        connect(edit, &QLineEdit::returnPressed, this, [this] { Combo4_Click(); });
    connect(form.Command15, &QPushButton::clicked, this, [this] { Command15_Click(); });
}

bool TextToolbar::HasSelectedText() const {
    // A missing text box counts as no selection, so every handler can call this before touching
    // RichTextBox1.
    return f_.RichTextBox1 && f_.RichTextBox1->SelLength() > 0;
}

void TextToolbar::Combo3_Click() {
    const QString name = f_.Combo3->currentText().trimmed();
    if (!name.isEmpty() && HasSelectedText()) f_.RichTextBox1->SetSelFontName(name);
    BackToText();
}

void TextToolbar::BackToText() {
    // As in a word processor, typing goes on in the text, where the caret or the selection was.
    if (f_.RichTextBox1 && f_.RichTextBox1->isVisible()) f_.RichTextBox1->setFocus(Qt::OtherFocusReason);
}

void TextToolbar::Combo4_Click() {
    float size = 0;
    // Text that is no number, or NaN, gives 0; so do negative sizes later, through size > 0. Such
    // input changes no text but still returns focus. For example, "600" is shown as "500" and 500
    // is applied.
    if (!ParseSingle(f_.Combo4->currentText().trimmed(), size) || std::isnan(size)) size = 0;
    if (size > kMaxTextSize) {
        f_.Combo4->setCurrentText(QStringLiteral("500"));
        size = kMaxTextSize;
    }
    if (HasSelectedText() && size > 0) f_.RichTextBox1->SetSelFontSize(size);
    BackToText();
}

void TextToolbar::Command15_Click() {
    // The swatch's colour is the dialog's starting colour. A cancelled dialog leaves both swatch
    // and text as they were; otherwise the swatch changes even with no text selected.
    int32_t color = f_.Picture4->BackColor();
    if (!ChooseColor(&f_, CMDialog1, color)) return;
    f_.Picture4->SetBackColor(color);
    if (HasSelectedText()) f_.RichTextBox1->SetSelColor(color);
}

}  // namespace lq
