#pragma once
// The format tool bar of the markup editor and the rich-text editor, and what its buttons do to
// the selection of the editor's rich-text box.
//
// Buttons by index: 1 a placeholder under the form's OK and Cancel, 2 hidden, 3 italic, 4 bold,
// 5 underline, 6 Greek (the Symbol font), 7 strikethrough, 8 superscript, 9 subscript, 10 a
// placeholder, 11 a special character from the picker Form105_X. 2 .. 9 and 11 are check buttons.

#include <QIcon>
#include <QString>
#include <array>
#include <cstdint>

#include "platform/forms/control_builder.h"
#include "platform/forms/tool_bar.h"
#include "platform/richtext/rich_text_box.h"

class QPushButton;
class QWidget;

namespace lq {

enum : int16_t {
    kButtonItalic = 3,
    kButtonBold = 4,
    kButtonUnderline = 5,
    kButtonGreek = 6,
    kButtonStrike = 7,
    kButtonSuperscript = 8,
    kButtonSubscript = 9,
    kButtonSpecial = 11,
};

// Tool tips of buttons 3 .. 9 and 11, in that order.
using FormatToolTips = std::array<QString, 8>;

// Adds the eleven buttons; button 1 is `placeholderTwips` wide.
void AddFormatButtons(ToolBar& bar, double placeholderTwips, const FormatToolTips& tips);

// The frame at the tool bar's left end, over button 1, with the form's OK and Cancel (each 972
// twips wide and `buttonHeight` high, in `font`).
struct AnswerFrame {
    QWidget* Frame = nullptr;
    QPushButton* Ok = nullptr;
    QPushButton* Cancel = nullptr;
};
AnswerFrame PlaceAnswerFrame(ToolBar& bar, double width, const QString& cancelCaption, double buttonHeight,
                             const FaceAndSize& font);

// Connects the tool bar and the rich-text box of an editor form to its handlers of the same names.
template <class Form>
void ConnectFormatEditor(Form* form) {
    QObject::connect(form->Toolbar2, &ToolBar::ButtonClick, form,
                     [form](int16_t i) { form->Toolbar2_ButtonClick(i); });
    QObject::connect(form->RichTextBox1, &RichTextBox::Change, form, [form] { form->RichTextBox1_Change(); });
    QObject::connect(form->RichTextBox1, &RichTextBox::SelChange, form,
                     [form] { form->RichTextBox1_SelChange(); });
    QObject::connect(form->RichTextBox1, &RichTextBox::KeyDown, form,
                     [form](int16_t& code, int16_t shift) { form->RichTextBox1_KeyDown(code, shift); });
}

// What the format buttons do to a box's selection. Made once per opening of a form, so the
// remembered font starts empty.
class FormatActions {
public:
    FormatActions(ToolBar& bar, RichTextBox& box, QWidget* owner) : bar_(bar), box_(box), owner_(owner) {}

    // The ButtonClick of the tool bar.
    void ButtonClick(int16_t index);
    // Pressed state of buttons 3 .. 9 from the selection.
    void UpdateFormatButtons();
    // Asks the picker for a character and puts it in place of the selection.
    void InsertSpecialCharacter();
    // Greek (the Symbol font) on or off for the selection, or at the caret for what is typed
    // next: off when it is in Symbol, back to the remembered font (else the box's own); otherwise
    // on, remembering the font it had, unless the selection holds a backslash.
    void ToggleGreek();
    // Ctrl+E, Ctrl+L and Ctrl+R (with no other modifier) would align the paragraph: swallowed.
    static void SwallowAlignmentKeys(int16_t& KeyCode, int16_t Shift);

    // The font a selection had before Greek switched it to Symbol.
    QString RememberedFont;

private:
    ToolBar& bar_;
    RichTextBox& box_;
    QWidget* owner_;
};

// The character a picker answer inserts into text of a character set: one code of the font's
// single-byte encoding below 128 ("C-DEG" two characters), one Unicode character from 128 up.
// Empty for an unknown answer.
QString SpecialCharacterText(const QString& answer, int32_t charset, const QString& face);

}  // namespace lq
