/*
 * Implements the box's whole-text accessors, its font, the character-set lookup and the hidden
 * box. Both text setters rebuild the document with signals blocked, then send one Change and let
 * NoteSelection decide on SelChange. CharsetOfFace asks the installed font-table source first.
 */
#include "base/text/line_ends.h"
#include "platform/richtext/rich_text_box.h"

#include <QFontDatabase>
#include <QPointer>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QTextDocument>

#include "platform/drawing/fonts.h"
#include "platform/richtext/rtf_box_codec.h"

namespace lq {
namespace {

// QPointer makes a deleted box read as null, so HiddenRichTextBox falls back to g_own, which is
// made again only if it was deleted.
QPointer<RichTextBox> g_registered;
QPointer<RichTextBox> g_own;

}  // namespace

RichTextBox::RichTextBox(QWidget* parent) : QTextEdit(parent), tables_(std::make_unique<BoxRtfTables>()) {
    setObjectName(QStringLiteral("RichTextBox"));
    setAcceptRichText(false);
    InstallFontSubstitutions();
    connect(this, &QTextEdit::textChanged, this, &RichTextBox::Change);
    // An edit may move the caret without a cursor signal (text removed around it).
    connect(this, &QTextEdit::textChanged, this, &RichTextBox::NoteSelection);
    connect(this, &QTextEdit::cursorPositionChanged, this, &RichTextBox::NoteSelection);
    connect(this, &QTextEdit::selectionChanged, this, &RichTextBox::NoteSelection);
}

RichTextBox::~RichTextBox() = default;

QString RichTextBox::TextRTF() const {
    return WriteBoxRtf(*document(), font(), *tables_);
}

void RichTextBox::SetTextRTF(const QString& rtf) {
    // Text without the "{\rtf" start goes through SetText, which also clears the hidden-text
    // table.
    if (!rtf.startsWith(QStringLiteral("{\\rtf"))) {
        SetText(rtf);
        return;
    }
    {
        // One Change for the whole text, sent once the tables are in place.
        const QSignalBlocker quiet(this);
        *tables_ = ReadBoxRtf(rtf, *document(), font());
    }
    emit Change();
    NoteSelection();
}

QString RichTextBox::Text() const {
    QString text = document()->toPlainText();
    // Qt's plain text ends paragraphs with "\n", so "a" then "b" reads back as "a\r\nb".
    text.replace(u'\n', QStringLiteral("\r\n"));
    return text;
}

void RichTextBox::SetText(const QString& text) {
    const QString plain = WithLineFeeds(text);
    tables_->Hidden.clear();  // a plain text has none
    QSignalBlocker quiet(this);
    const bool undo = document()->isUndoRedoEnabled();
    // With undo off, the clear and the inserts leave no undo steps; the earlier setting is
    // restored afterwards.
    document()->setUndoRedoEnabled(false);
    document()->clear();
    QTextCursor cursor(document());
    QTextCharFormat format;
    format.setFont(font());
    // Each line becomes one block, so an empty text leaves a single empty block.
    const QStringList lines = plain.split(u'\n');
    for (qsizetype k = 0; k < lines.size(); ++k) {
        if (k > 0) cursor.insertBlock();
        cursor.insertText(lines[k], format);
    }
    document()->setUndoRedoEnabled(undo);
    quiet.unblock();
    emit Change();
    NoteSelection();
}

void RichTextBox::SetFont(const QFont& f) {
    setFont(f);
    // The document's default font also changes, so text without a font of its own follows the box
    // font.
    document()->setDefaultFont(f);
}

std::function<int32_t(const QString&)>& FaceCharsetSource() {
    static std::function<int32_t(const QString&)> source;
    return source;
}

void SetFaceCharsetSource(std::function<int32_t(const QString&)> source) {
    FaceCharsetSource() = std::move(source);
}

int16_t CharsetOfFace(const QString& face) {
    if (const auto& source = FaceCharsetSource(); source) {
        // A listed set (0 or more) wins; -1 falls through to the Symbol check (2), then to
        // Japanese coverage (128), else 0.
        if (const int32_t listed = source(face); listed >= 0) return static_cast<int16_t>(listed);
    }
    if (IsSymbolFace(face)) return kSymbolCharset;
    const QString family = PhysicalFamilyOf(face);
    if (QFontDatabase::hasFamily(family) &&
        QFontDatabase::writingSystems(family).contains(QFontDatabase::Japanese))
        return kShiftJisCharset;
    return kAnsiCharset;
}

void SetHiddenRichTextBox(RichTextBox* box) {
    g_registered = box;
}

RichTextBox& HiddenRichTextBox() {
    if (g_registered) return *g_registered;
    if (!g_own) {
        g_own = new RichTextBox();
        g_own->hide();
    }
    return *g_own;
}

}  // namespace lq
