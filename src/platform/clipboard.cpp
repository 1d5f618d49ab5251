/*
 * Moves text and images between the program and the system clipboard through QClipboard. Text goes
 * out as plain text plus, when RTF is given, the same bytes under both "text/rtf" and a private
 * type. On reading, OwnRtf accepts only the private type, so other programs' RTF is ignored.
 * PlainText normalizes line ends and drops control characters.
 */
#include "platform/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

namespace lq {

QString Clipboard::OwnRtfType() {
    return QStringLiteral("application/x-lumaquill-rtf");
}

QMimeData* Clipboard::TextData(const QString& plain, const QString& rtf) {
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

void Clipboard::SetText(const QString& plain, const QString& rtf) {
    QGuiApplication::clipboard()->setMimeData(TextData(plain, rtf));
}

QString Clipboard::GetText() {
    return PlainText(QGuiApplication::clipboard()->mimeData());
}

bool Clipboard::SetImage(const QImage& image) {
    // A null image leaves the clipboard untouched and reports failure.
    if (image.isNull()) return false;
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setImage(image);
    return true;
}

QImage Clipboard::GetImage() {
    return QGuiApplication::clipboard()->image();
}

QString Clipboard::OwnRtf(const QMimeData* data) {
    if (data == nullptr || !data->hasFormat(OwnRtfType())) return QString();
    const QString rtf = QString::fromLatin1(data->data(OwnRtfType()));
    // A payload that does not begin like an RTF document is treated as absent.
    return rtf.startsWith(QStringLiteral("{\\rtf")) ? rtf : QString();
}

QString Clipboard::PlainText(const QMimeData* data) {
    if (data == nullptr || !data->hasText()) return QString();
    QString text = data->text();
    // CRLF is replaced first so it becomes one newline rather than two; "a\r\nb\rc" becomes
    // "a\nb\nc".
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        // Unicode line and paragraph separators become newlines. Tab and newline are kept although
        // they are controls, while other control characters and U+FFFC are dropped.
        if (c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            out.append(u'\n');
        else if (c == u'\t' || c == u'\n' ||
                 (c.category() != QChar::Other_Control && c != QChar::ObjectReplacementCharacter))
            out.append(c);
    }
    return out;
}

}  // namespace lq
