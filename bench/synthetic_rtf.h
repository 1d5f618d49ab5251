#pragma once
// Synthetic RTF for the benchmarks of the rich-text box and the RTF readers.

#include <QString>

namespace lqbench {

// The RTF of `n` characters in runs of 40 that go through `fonts` fonts, as a word processor writes
// text of mixed faces (one font: plain text).
inline QString MixedFontsRtf(int n, int fonts) {
    QString rtf = QStringLiteral("{\\rtf1\\ansi\\ansicpg932\\deff0{\\fonttbl");
    for (int f = 0; f < fonts; ++f) rtf += QStringLiteral("{\\f%1\\fnil\\fcharset0 Face %1;}").arg(f);
    rtf += QStringLiteral("}\\viewkind4\\uc1\\pard\\f0\\fs20 ");
    for (int i = 0; i < n; ++i) {
        if (i % 40 == 0) rtf += QStringLiteral("\\f%1 ").arg(i / 40 % fonts);
        rtf += QChar(u'a' + i % 26);
    }
    return rtf + QStringLiteral("\\par }");
}

}  // namespace lqbench
