// The editors of the two comment boxes under the plot: the selected slot's comment in the markup
// editor (Form105), the common comment in the rich-text editor (Form106RTF). Both open on the
// comment font at 12 points; an edited slot comment loses its size and font codes, the common
// comment only its size codes.

#include <QComboBox>

#include "base/text/number_text.h"
#include "core/settings_state.h"
#include "core/state.h"
#include "markup/markup_conversions.h"
#include "markup/markup_editor.h"
#include "markup/rich_text_editor.h"
#include "markup/rtf_conversions.h"
#include "platform/drawing/fonts.h"
#include "platform/forms/modal.h"
#include "view/main_window.h"

namespace lq {
namespace {

// The comment font at 12 points, handed to the editors in ScratchFont.
void PrepareScratchFont() {
    ScratchFont = CommentFont;
    ScratchFont.Size = 12;
}

}  // namespace

void UV_Form1::EditSlotComment() {
    if (SelectedSpectrum < 0 || SelectedSpectrum >= kListRows) return;
    SpectrumRecord& slot = SpectrumSlots[SelectedSpectrum];
    Form105 form(this);
    form.setWindowTitle(IntegerText(SelectedSpectrum + 1) + QStringLiteral(":  ") + slot.FilePath +
                        QStringLiteral("　　コメント変更"));
    PrepareScratchFont();
    DialogString = slot.Comment;
    form.RichTextBox1->SetFont(FontOfFace(ScratchFont.Name, ScratchFont.Size));
    form.RichTextBox1->SetTextRTF(MarkupToRtf(DialogString, ScratchFont, 0));
    form.setWindowIcon(windowIcon());
    ShowModal(form);
    if (DialogString == QLatin1String("CANCEL")) return;
    slot.Comment = StripSizeAndFontCodes(RtfToMarkup(DialogString, ScratchFont, 0));
    DrawCommentBox(Picture3, slot.Comment, ScratchFont, 4);
}

void UV_Form1::EditCommonComment() {
    Form106RTF form(this);
    form.setWindowTitle(QStringLiteral("共通コメント変更"));
    PrepareScratchFont();
    DialogString = CommonComment;
    form.RichTextBox1->SetFont(FontOfFace(ScratchFont.Name, ScratchFont.Size));
    form.RichTextBox1->SetTextRTF(MarkupToRtf(CommonComment, ScratchFont, 0));
    form.setWindowIcon(windowIcon());
    form.Combo3->setCurrentText(ScratchFont.Name);
    ShowModal(form);
    if (DialogString == QLatin1String("CANCEL")) return;
    CommonComment = StripSizeCodes(RtfToMarkup(DialogString, ScratchFont, 0));
    DrawCommentBox(Picture5, CommonComment, ScratchFont, 4);
}

}  // namespace lq
