#pragma once
// Form8_Text, "文字列のプロパティ": one page text, its font shown read-only, a preview at a base
// size of 16 points, the rich-text editor on it at a base size of 12 points, and the markup source
// editor on it (its markup as plain characters, codes included). The opener writes
// "5, " and the text's index into DialogString and shows the form modally. OK stores the RTF, the
// markup made from it and the RTF's base font (plain: no style flags, colour 0) and answers "OK";
// Cancel answers "CANCEL" and drops the edits. The position, angle, colour field and formula flag
// are never touched. An index that names no text opens a form that edits nothing.

#include <QString>
#include <cstdint>

#include "core/font_record.h"
#include "platform/forms/answer_dialog.h"

class QGroupBox;
class QLabel;
class QPushButton;

namespace lq {

class PictureBox;

class Form8_Text : public AnswerDialog {
    Q_OBJECT

public:
    explicit Form8_Text(QWidget* parent = nullptr);

    int32_t Select_Text = 0;
    bool Editing() const { return editing_; }

    FontRecord TextDialogFont;     // the text's font as opened
    QString TextDialogRtf;         // the text's RTF, replaced by editing
    QString TextDialogMarkup;      // worked out again from TextDialogRtf
    FontRecord TextDialogNewFont;  // the font stored at OK
    float PreviewScale = 0;
    float PreviewWidth = 0;
    float PreviewHeight = 0;

    QGroupBox* Frame2 = nullptr;      // "Font"
    QLabel* Label10 = nullptr;        // name
    QLabel* Label11 = nullptr;        // size
    QLabel* Label12 = nullptr;        // style
    QPushButton* Command4 = nullptr;  // "文字列の編集(通常)"
    QPushButton* Command3 = nullptr;  // "文字列の編集(制御コード)"
    PictureBox* Picture1 = nullptr;   // the preview
    QPushButton* Command1 = nullptr;  // "OK"
    QPushButton* Command2 = nullptr;  // "Cancel"

    // Edits the text in the rich-text editor.
    void Command4_Click();
    // Edits the text's markup in the markup source editor Form105Ext.
    void Command3_Click();
    void Command1_Click();
    void Command2_Click();

private:
    void DrawPreview(const FontRecord& font);

    bool editing_ = false;
};

}  // namespace lq
