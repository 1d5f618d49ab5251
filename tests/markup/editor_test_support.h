#pragma once
// What the editor tests share: font records as the program validates them, the markup and rich-text
// editors opened on a comment as the comment editors open them, and QString in failure messages.

#include <gtest/gtest.h>

#include <QString>
#include <functional>
#include <ostream>

#include "core/font_record.h"
#include "core/font_services.h"
#include "core/state.h"
#include "markup/markup_conversions.h"
#include "markup/rtf_conversions.h"
#include "modal_scripts.h"
#include "platform/drawing/fonts.h"
#include "platform/forms/modal.h"
#include "platform/richtext/rich_text_box.h"
#include "typing.h"

inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace lqtest {

// A validated font record of a face and size.
inline lq::FontRecord ValidFont(const QString& name, float size) {
    lq::FontRecord f;
    f.Name = name;
    f.Size = size;
    lq::ValidateFontRecord(f);
    return f;
}

// Fills an editor (Form105, Form106RTF) with `markup` in `font` at 12 points, as the comment editors
// open a comment: ScratchFont holds that font, the box shows it.
template <class Editor>
void FillWithComment(Editor& form, const QString& markup, const lq::FontRecord& font) {
    lq::ScratchFont = font;
    lq::ScratchFont.Size = 12;
    form.setWindowTitle(QStringLiteral("1:  test　　コメント変更"));
    form.RichTextBox1->SetFont(lq::FontOfFace(lq::ScratchFont.Name, 12));
    form.RichTextBox1->SetTextRTF(lq::MarkupToRtf(markup, lq::ScratchFont, 0));
}

// Opens an editor filled as above, runs `script` on it once it shows, and returns the markup it
// answered with, without size and font codes ("CANCEL" when it was cancelled).
template <class Editor>
QString EditComment(const QString& markup, const lq::FontRecord& font, const std::function<void(Editor&)>& script) {
    Editor form;
    FillWithComment(form, markup, font);
    NextModal<Editor>(script);
    lq::ShowModal(form);
    EXPECT_EQ(lq::PendingModalScripts(), 0) << "the editor's script never ran";
    if (lq::DialogString == QLatin1String("CANCEL")) return lq::DialogString;
    lq::FontRecord base = lq::ScratchFont;
    return lq::StripSizeAndFontCodes(lq::RtfToMarkup(lq::DialogString, base, 0));
}

}  // namespace lqtest
