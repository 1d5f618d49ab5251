/*
 * Builds and reads the clipboard data of the text boxes. TextData puts the plain text and, when
 * given, the same RTF bytes under both "text/rtf" and the program's own type. OwnRtf takes back
 * only the own type, and only when it starts with "{\rtf". PlainText turns any text into "\n" line
 * breaks without control characters.
 */
#include "platform/richtext/clipboard_text.h"

#include <QMimeData>

#include "base/text/line_ends.h"

namespace lq {

QString ClipboardText::OwnRtfType() {
    return QStringLiteral("application/x-lumaquill-rtf");
}

QMimeData* ClipboardText::TextData(const QString& plain, const QString& rtf) {
    auto* data = new QMimeData;
    data->setText(plain);
    if (!rtf.isEmpty()) {
        // The RTF is 7-bit: every other character is written as an escape.
        const QByteArray bytes = rtf.toLatin1();
        data->setData(QStringLiteral("text/rtf"), bytes);
        data->setData(OwnRtfType(), bytes);
    }
    return data;
}

QString ClipboardText::OwnRtf(const QMimeData* data) {
    if (data == nullptr || !data->hasFormat(OwnRtfType())) return QString();
    const QString rtf = QString::fromLatin1(data->data(OwnRtfType()));
    return rtf.startsWith(QStringLiteral("{\\rtf")) ? rtf : QString();
}

QString ClipboardText::PlainText(const QMimeData* data) {
    if (data == nullptr || !data->hasText()) return QString();
    const QString text = WithLineFeeds(data->text());
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        // Unicode line and paragraph separators become "\n". Tabs and line feeds stay, while other
        // control characters and U+FFFC are dropped.
        if (c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            out.append(u'\n');
        else if (c == u'\t' || c == u'\n' ||
                 (c.category() != QChar::Other_Control && c != QChar::ObjectReplacementCharacter))
            out.append(c);
    }
    return out;
}

}  // namespace lq
