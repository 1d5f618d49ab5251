#pragma once
// The text of a copy as the program's text boxes put it on the clipboard and take it back: the
// plain text, RTF for other programs and the same RTF under the program's own type. Only the
// program's own type pastes with its formats. Text of other programs is taken as plain text: no
// HTML, pictures or tables, and no control characters but tabs and line breaks. The system
// clipboard itself is platform/forms/clipboard.h.

#include <QString>

class QMimeData;

namespace lq {

class ClipboardText {
public:
    // The mime type of the program's own RTF.
    static QString OwnRtfType();

    // The data of a copy: `plain` (line breaks as "\n") and, when not empty, `rtf`.
    static QMimeData* TextData(const QString& plain, const QString& rtf);

    // The program's own RTF in the data; empty when it holds none.
    static QString OwnRtf(const QMimeData* data);
    // The data's plain text with line breaks as "\n" and without control characters other than
    // tabs and line breaks; empty when it holds none.
    static QString PlainText(const QMimeData* data);
};

}  // namespace lq
