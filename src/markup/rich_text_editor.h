#pragma once
// Form106RTF: the rich-text editor, for texts whose fonts and colours the user may choose (the
// common comment, the page texts). It has the markup editor's format tool bar, a font list, a
// text colour with its swatch, and a preview drawn by the RTF renderer with the base size at 12
// points; the preview grows with the text and the window's height follows it.
//
// The opener sets the caption, ScratchFont (the text's base font), RichTextBox1's font name and
// character set, the RTF, the window icon and Combo3's text, and shows it modally. It answers
// "CANCEL" or the box's whole RTF in DialogString. TextSelectColor takes the swatch's colour on
// every way out.
//
// The font list shows the face at the caret when the window opens, after every move of the caret
// and after every click in the text; a face chosen in it gives the keys back to the text, where
// the caret or the selection was.

#include <QString>

#include "markup/editor_dialog.h"
#include "markup/format_tool_bar.h"
#include "platform/forms/common_dialog.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/tool_bar.h"
#include "platform/richtext/rich_text_box.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace lq {

class Form106RTF : public EditorDialog {
    Q_OBJECT

public:
    explicit Form106RTF(QWidget* parent = nullptr);

    ToolBar* Toolbar2 = nullptr;
    QWidget* Frame1 = nullptr;         // over button 1
    QPushButton* Command1 = nullptr;   // "OK"
    QPushButton* Command2 = nullptr;   // "ｷｬﾝｾﾙ"
    QLabel* Label3 = nullptr;          // "Font"
    QComboBox* Combo3 = nullptr;       // the installed fonts, sorted
    QLabel* Label50 = nullptr;         // "  A  ": applies the swatch's colour
    PictureBox* Picture4 = nullptr;    // the colour swatch
    QPushButton* Command15 = nullptr;  // chooses a colour in the colour dialog
    QWidget* Frame5 = nullptr;         // right of button 11
    QLabel* Label12 = nullptr;         // "選択範囲の書式を設定します。"
    RichTextBox* RichTextBox1 = nullptr;
    QLabel* Label2_1 = nullptr;      // the label above the preview
    PictureBox* Picture1 = nullptr;  // the preview
    CommonDialog CMDialog1;          // the colour dialog

    void Form_Load();
    void Command1_Click();
    void Command2_Click();
    // Writes TextSelectColor; runs on every way out.
    void Form_QueryUnload();
    void done(int result) override;
    void Toolbar2_ButtonClick(int16_t Index) { actions_.ButtonClick(Index); }
    void UpdateFormatButtons() { actions_.UpdateFormatButtons(); }
    void Combo3_Click();
    void Command15_Click();
    void Picture4_Click();
    void Label50_Click() { Picture4_Click(); }
    void RichTextBox1_SelChange();
    // A click in the text: the font list shows the face at the caret, also where the caret stayed.
    void RichTextBox1_Click() { ShowFaceAtCaret(); }
    void RichTextBox1_Change();
    void RichTextBox1_KeyDown(int16_t& KeyCode, int16_t Shift) {
        FormatActions::SwallowAlignmentKeys(KeyCode, Shift);
    }

    QString& RememberedFont() { return actions_.RememberedFont; }
    // The outer height of the window in twips, as the preview sets it.
    int32_t WindowHeightTwips() const { return windowHeight_; }

protected:
    // The list shows the face at the caret as the window opens, whatever the opener put in it.
    void showEvent(QShowEvent* event) override;

private:
    void SetWindowHeight(double twips);
    // The font list takes the face of the selection or of the caret when the text has one.
    void ShowFaceAtCaret();

    FormatActions actions_;
    bool resetting_ = false;  // the reset of an empty box is running
    int32_t windowHeight_ = 6900;
};

}  // namespace lq
