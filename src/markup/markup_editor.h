#pragma once
// Form105: the markup editor. The opener sets the caption, fills ScratchFont (the text's font at
// 12 points), gives RichTextBox1 the font's name and character set and the text as RTF
// (MarkupToRtf), and shows it modally. It answers "CANCEL" or the box's whole RTF in
// DialogString; the opener turns the RTF back into markup. Under the box a preview draws the text
// as the markup renderer will, its base size at 10 points.

#include <QString>

#include "markup/editor_dialog.h"
#include "markup/format_tool_bar.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/tool_bar.h"
#include "platform/richtext/rich_text_box.h"

class QLabel;
class QPushButton;
class QWidget;

namespace lq {

class Form105 : public EditorDialog {
    Q_OBJECT

public:
    explicit Form105(QWidget* parent = nullptr);

    ToolBar* Toolbar2 = nullptr;
    QWidget* Frame1 = nullptr;        // over button 1: OK and Cancel
    QPushButton* Command1 = nullptr;  // "OK"
    QPushButton* Command2 = nullptr;  // "Cancel"
    QWidget* Frame5 = nullptr;        // right of button 11
    QLabel* Label12 = nullptr;        // "Set Format at selected text"
    RichTextBox* RichTextBox1 = nullptr;
    QLabel* Label1 = nullptr;        // "Actual Expression"
    PictureBox* Picture1 = nullptr;  // the preview

    void Form_Load();
    void Command1_Click();
    void Command2_Click();
    void Toolbar2_ButtonClick(int16_t Index);
    void UpdateFormatButtons() { actions_.UpdateFormatButtons(); }
    void RichTextBox1_Change();
    void RichTextBox1_SelChange() { UpdateFormatButtons(); }
    void RichTextBox1_KeyDown(int16_t& KeyCode, int16_t Shift) {
        FormatActions::SwallowAlignmentKeys(KeyCode, Shift);
    }

    // The font Greek switched from.
    QString& RememberedFont() { return actions_.RememberedFont; }

private:
    FormatActions actions_;
};

}  // namespace lq
