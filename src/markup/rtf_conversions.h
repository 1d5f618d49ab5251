#pragma once
// Conversions between text markup and the RTF of the rich-text boxes and page texts, and the
// scaling of the sizes inside an RTF string.
//
// Only the RTF subset the program writes is understood (font and colour tables, "\f", "\fs",
// "\b", "\i", "\ul", "\strike", "\super"/"\sub"/"\up"/"\dn", "\cf", "\tab", "\par", "\pard" and
// the escapes); other words are passed over. A string that does not begin with "{\rtf" is not
// RTF.

#include <QString>
#include <cstdint>

#include "core/font_record.h"

namespace lq {

// RTF to markup ("\< " ... "\>"). `font` gives the base font; on return it holds the name and
// character set of the RTF's default font entry (the first other entry when that one is in the
// Symbol face), which the markup's "\f0" stands for, and the RTF's base size (its first "\fs" of
// the body, or 10). `colour` is accepted and has no effect. Input that is not RTF comes back unchanged and the
// record is left as it was.
QString RtfToMarkup(const QString& rtf, FontRecord& font, int32_t colour);

// Markup (or bracket or plain text) to RTF in the base font `font` (name, charset, size) with the
// default text colour `colour`, as the hidden rich-text box writes it. Empty gives empty.
QString MarkupToRtf(const QString& markup, const FontRecord& font, int32_t colour);

// The RTF MarkupToRtf assembles before the hidden box rewrites it in its own form.
QString AssembleMarkupRtf(const QString& markup, const FontRecord& font, int32_t colour);

// Every "\fs" size of the body times `factor` (rounded, at least 4 half-points), with "\super",
// "\sub", "\up" and "\dn" rewritten as offsets of 30 % of the size in force; the header (font
// table, colour table, info and "{\*" groups) is copied unchanged. Input that is not RTF comes
// back unchanged.
QString ScaleRtfSizes(const QString& rtf, float factor);

}  // namespace lq
