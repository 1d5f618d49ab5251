#pragma once
// Form105Ext: the markup source editor, in which a page text's markup is edited as plain
// characters, codes included. The opener sets the caption, MarkupEditorFont (the text's font) and
// Text1's text, and shows it modally; it answers "CANCEL" or Text1's text unchanged in
// DialogString. Under the text a preview draws it as the page will (through RTF), its base size at
// 12 points and cut off at the preview's edge. Command3 opens the help viewer on the markup codes.

#include <QString>

#include "markup/editor_dialog.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/tool_bar.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace lq {

class Form105Ext : public EditorDialog {
    Q_OBJECT

public:
    explicit Form105Ext(QWidget* parent = nullptr);

    ToolBar* Toolbar2 = nullptr;  // no visible buttons
    QWidget* Frame1 = nullptr;
    QPushButton* Command1 = nullptr;  // "OK"
    QPushButton* Command2 = nullptr;  // "Cancel"
    QPushButton* Command3 = nullptr;  // "制御コードの表示"
    QWidget* Frame5 = nullptr;        // its label is hidden in this form
    QPlainTextEdit* Text1 = nullptr;  // the markup
    QLabel* Label1 = nullptr;         // "Actual Expression"
    PictureBox* Picture1 = nullptr;   // the preview

    void Form_Load();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Text1_Change();
};

}  // namespace lq
