#pragma once
// The page editor's text tool bar on Toolbar2, as it acts on the selection of the in-place text
// editor RichTextBox1: Combo3 its font name, Combo4 (a choice, or Enter in the box) its size, at
// most 500 points, Command15 a colour chosen in the colour dialog, which the swatch Picture4 also
// keeps. Nothing happens to the text while none is selected. After a choice in either list the
// keys go back to the text, where the caret or the selection was. Label50 applies the swatch (the
// window's own handler). One per window, owned by the window.

#include <QObject>

#include "platform/forms/common_dialog.h"

namespace lq {

class Form8;

class TextToolbar : public QObject {
    Q_OBJECT

public:
    explicit TextToolbar(Form8& form);

    CommonDialog CMDialog1;  // the colour dialog of Command15

    void Combo3_Click();
    void Combo4_Click();
    void Command15_Click();

private:
    bool HasSelectedText() const;
    // The keys go back to the text box after a choice in a list.
    void BackToText();
    Form8& f_;
};

// The text tool bar of a loaded window (null before the installer ran).
TextToolbar* TextToolbarOf(Form8& form);

}  // namespace lq
