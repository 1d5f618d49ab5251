// The rich-text box's selection: its text, place and formats, the key, change and selection
// events, and cut, copy and paste through the system clipboard.

#include <QAction>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFragment>
#include <algorithm>
#include <cmath>

#include "base/text/line_ends.h"
#include "base/text/rounding.h"
#include "platform/drawing/code_pages.h"
#include "platform/drawing/fonts.h"
#include "platform/drawing/input_codes.h"
#include "platform/drawing/surface.h"
#include "platform/richtext/clipboard_text.h"
#include "platform/richtext/rich_text_box.h"
#include "platform/richtext/rtf_box_codec.h"

namespace lq {
namespace {

// A raised or lowered run's offset in twips (30 % of the size, as the writer writes it, when the
// run has none of its own).
int32_t OffsetTwips(const QTextCharFormat& f, const QFont& boxFont) {
    const auto align = f.verticalAlignment();
    if (align != QTextCharFormat::AlignSuperScript && align != QTextCharFormat::AlignSubScript) return 0;
    int32_t offset = f.intProperty(kRtfOffsetProperty);
    if (offset <= 0) {
        const double points =
            f.hasProperty(QTextFormat::FontPointSize) ? f.fontPointSize() : boxFont.pointSizeF();
        offset = static_cast<int32_t>(RoundHalfEven(points * 2 * 0.3)) * kTwipsPerHalfPoint;
    }
    return align == QTextCharFormat::AlignSuperScript ? offset : -offset;
}

int32_t ColourOf(const QTextCharFormat& f) {
    if (f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().style() != Qt::NoBrush)
        return RgbOfColor(f.foreground().color());
    return 0;
}

// The single byte a character has in a character set, or -1 (a look-alike's byte is not its own).
int SingleByteOf(QChar c, int16_t charset) {
    if (c.unicode() < 0x80) return c.unicode();
    const QByteArray code = CodeOfCharIn(CodePageOfCharset(charset), c);
    return code.size() == 1 ? static_cast<uint8_t>(code[0]) : -1;
}

// The text of a run moved from one face to another: into or out of the Symbol font each
// single-byte character keeps its code, so Latin letters show as Greek ones and back.
QString TextForFace(const QString& text, const QString& fromFace, int16_t fromCharset, const QString& toFace,
                    int16_t toCharset) {
    const bool fromSymbol = IsSymbolFace(fromFace);
    const bool toSymbol = IsSymbolFace(toFace);
    if (fromSymbol == toSymbol) return text;
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const int code = fromSymbol ? SymbolCodeOfChar(c) : SingleByteOf(c, fromCharset);
        if (code < 0 || c == QChar::ParagraphSeparator) {
            out.append(c);
            continue;
        }
        const QString shown = TextOfBytes(QByteArray(1, static_cast<char>(code)), toCharset, toFace);
        out.append(shown.isEmpty() ? QString(c) : shown);
    }
    return out;
}

// Whether the "Symbol" face shows `c` as itself: a character of its layout, or a line end, a tab or
// a paragraph break, which no face draws. Any other character (kana, kanji, Hangul) the face would
// show as the characters of its code page 932 bytes.
bool ShowsInSymbolFace(QChar c) {
    return c.unicode() < 0x20 || c == QChar::ParagraphSeparator || c == QChar::LineSeparator ||
           SymbolCodeOfChar(c) >= 0;
}

// The format of text that replaces a selection, as in every rich-text control: that of the
// selection's first character. (A cursor's own format is that of the character before its
// position, which is the selection's last when it was made forwards.) Without a selection, the
// cursor's format.
QTextCharFormat ReplacingFormat(const QTextCursor& cursor) {
    if (!cursor.hasSelection()) return cursor.charFormat();
    QTextCursor first(cursor.document());
    first.setPosition(cursor.selectionStart() + 1);
    return first.charFormat();
}

// The text a key types into a text box, as Qt's text boxes take it: a format character (a zero-width
// joiner or non-joiner, a direction mark) with any modifiers, since some keyboards give it with
// Ctrl+Shift; otherwise none for Ctrl or Ctrl+Shift with a key, which is a shortcut; else a
// printable or private-use character, a whole surrogate pair, or a tab where the tab key does not
// move the focus.
QString TypedText(const QKeyEvent& event, bool tabMovesFocus) {
    const QString text = event.text();
    if (text.isEmpty()) return {};
    const QChar c = text.front();
    if (c.category() == QChar::Other_Format) return text;
    const Qt::KeyboardModifiers m = event.modifiers();
    if (m == Qt::ControlModifier || m == (Qt::ControlModifier | Qt::ShiftModifier)) return {};
    const bool typed = c.isPrint() || c.category() == QChar::Other_PrivateUse ||
                       (c.isHighSurrogate() && text.size() > 1 && text.at(1).isLowSurrogate()) ||
                       (c == u'\t' && !tabMovesFocus);
    return typed ? text : QString();
}

}  // namespace

QString FaceOfFormat(const QTextCharFormat& format, const QFont& boxFont) {
    QString face = format.property(kRtfFaceProperty).toString();
    if (face.isEmpty()) {
        const QStringList families = format.fontFamilies().toStringList();
        face = families.isEmpty() ? boxFont.family() : families.front();
    }
    return face;
}

int16_t CharsetOfFormat(const QTextCharFormat& format, const QString& face) {
    return format.hasProperty(kRtfCharsetProperty)
               ? static_cast<int16_t>(format.intProperty(kRtfCharsetProperty))
               : CharsetOfFace(face);
}

QTextCharFormat RichTextBox::OutsideSymbolFace(QTextCharFormat format) const {
    // The face the text starts in, else another face of its table, else the box font's.
    std::vector<FontEntry> faces;
    if (tables_->BaseFont >= 0 && static_cast<size_t>(tables_->BaseFont) < tables_->Fonts.size())
        faces.push_back(tables_->Fonts[static_cast<size_t>(tables_->BaseFont)]);
    faces.insert(faces.end(), tables_->Fonts.begin(), tables_->Fonts.end());
    faces.push_back({font().family(), CharsetOfFace(font().family())});
    for (const FontEntry& f : faces) {
        if (IsSymbolFace(f.Face)) continue;
        format.setFontFamilies(QStringList{f.Face});
        format.setProperty(kRtfFaceProperty, f.Face);
        format.setProperty(kRtfCharsetProperty, static_cast<int>(f.Charset));
        break;
    }
    return format;
}

std::pair<QString, QTextCharFormat> RichTextBox::Entering(const QString& text,
                                                          const QTextCharFormat& format) const {
    if (!IsSymbolFace(FaceOfFormat(format, font()))) return {text, format};
    QString shown = text;
    for (QChar& c : shown)
        if (c.unicode() >= 0x20 && c.unicode() <= 0xFF && SymbolCodeOfChar(c) < 0)
            c = SymbolCharOfCode(static_cast<uint8_t>(c.unicode()));
    if (std::all_of(shown.begin(), shown.end(), ShowsInSymbolFace)) return {shown, format};
    return {text, OutsideSymbolFace(format)};
}

// ---- Text and place ----

QString RichTextBox::SelText() const {
    QString text = textCursor().selectedText();
    text.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
    return text;
}

void RichTextBox::SetSelText(const QString& text) {
    QTextCursor cursor = textCursor();
    const auto [shown, format] = Entering(WithLineFeeds(text), ReplacingFormat(cursor));
    cursor.insertText(shown, format);
    setTextCursor(cursor);
}

void RichTextBox::ReplaceSelection(const QString& text) {
    QTextCursor cursor = textCursor();
    const auto [shown, format] = Entering(text, ReplacingFormat(cursor));
    {
        // The box tells of the change once the caret has its format, so that a handler that starts
        // an emptied box again has the last word.
        const QSignalBlocker quiet(this);
        cursor.insertText(shown, format);  // one step to undo
        cursor.setCharFormat(format);      // for the text typed next
        setTextCursor(cursor);
    }
    ensureCursorVisible();
    emit Change();
    NoteSelection();
}

int32_t RichTextBox::SelStart() const {
    return textCursor().selectionStart();
}

void RichTextBox::SetSelStart(int32_t start) {
    QTextCursor cursor = textCursor();
    cursor.setPosition(std::clamp<int32_t>(start, 0, document()->characterCount() - 1));
    setTextCursor(cursor);
}

int32_t RichTextBox::SelLength() const {
    return textCursor().selectionEnd() - textCursor().selectionStart();
}

void RichTextBox::SetSelLength(int32_t length) {
    QTextCursor cursor = textCursor();
    const int start = cursor.selectionStart();
    cursor.setPosition(start);
    cursor.setPosition(std::clamp<int32_t>(start + std::max(length, 0), 0, document()->characterCount() - 1),
                       QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

// ---- Formats ----

std::vector<std::pair<QTextCharFormat, QString>> RichTextBox::SelFormats() const {
    const QTextCursor cursor = textCursor();
    if (!cursor.hasSelection()) return {{currentCharFormat(), QString()}};
    const int start = cursor.selectionStart();
    const int end = cursor.selectionEnd();
    std::vector<std::pair<QTextCharFormat, QString>> runs;
    for (QTextBlock block = document()->findBlock(start); block.isValid() && block.position() < end;
         block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            const int from = std::max(start, f.position());
            const int to = std::min(end, f.position() + f.length());
            if (from < to) runs.emplace_back(f.charFormat(), f.text().mid(from - f.position(), to - from));
        }
    }
    if (runs.empty()) runs.emplace_back(cursor.charFormat(), QString());
    return runs;
}

SelState RichTextBox::SelFlag(const std::function<bool(const QTextCharFormat&)>& on) const {
    int count = 0;
    int onCount = 0;
    for (const auto& [format, text] : SelFormats()) {
        ++count;
        if (on(format)) ++onCount;
    }
    return onCount == 0 ? SelState::Off : onCount == count ? SelState::On : SelState::Mixed;
}

void RichTextBox::MergeSelFormat(const QTextCharFormat& delta) {
    QTextCursor cursor = textCursor();
    if (cursor.hasSelection())
        cursor.mergeCharFormat(delta);
    else
        mergeCurrentCharFormat(delta);
}

QString RichTextBox::SelFontName() const {
    QString name;
    bool first = true;
    for (const auto& [format, text] : SelFormats()) {
        const QString face = FaceOfFormat(format, font());
        if (first) {
            name = face;
            first = false;
        } else if (face != name) {
            return QString();
        }
    }
    return name;
}

std::optional<float> RichTextBox::SelFontSize() const {
    std::optional<float> size;
    for (const auto& [format, text] : SelFormats()) {
        const auto points = static_cast<float>(
            format.hasProperty(QTextFormat::FontPointSize) ? format.fontPointSize() : font().pointSizeF());
        if (size && *size != points) return std::nullopt;
        size = points;
    }
    return size;
}

void RichTextBox::SetSelFontName(const QString& face) {
    if (face.isEmpty()) return;
    const int16_t charset = CharsetOfFace(face);
    QTextCharFormat delta;
    delta.setFontFamilies(QStringList{face});
    delta.setProperty(kRtfFaceProperty, face);
    delta.setProperty(kRtfCharsetProperty, static_cast<int>(charset));
    QTextCursor cursor = textCursor();
    if (!cursor.hasSelection()) {
        mergeCurrentCharFormat(delta);
        return;
    }
    // Each run is written again in the new face, its characters moved as the face shows them.
    const int start = cursor.selectionStart();
    const auto runs = SelFormats();
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    for (const auto& [format, text] : runs) {
        const QString from = FaceOfFormat(format, font());
        const QString moved = TextForFace(text, from, CharsetOfFormat(format, from), face, charset);
        QTextCharFormat to = format;
        to.merge(delta);
        // Into the Symbol face, what it would show as other characters (kana, kanji) keeps its face.
        const auto goes = [&](qsizetype k) { return !IsSymbolFace(face) || ShowsInSymbolFace(moved[k]); };
        for (qsizetype i = 0; i < text.size();) {
            qsizetype end = i + 1;
            while (end < text.size() && goes(end) == goes(i)) ++end;
            if (goes(i))
                cursor.insertText(moved.mid(i, end - i), to);
            else
                cursor.insertText(text.mid(i, end - i), format);
            i = end;
        }
    }
    cursor.endEditBlock();
    const int end = cursor.position();
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

SelState RichTextBox::SelBold() const {
    return SelFlag([](const QTextCharFormat& f) { return f.fontWeight() >= QFont::DemiBold; });
}
void RichTextBox::SetSelFontSize(float points) {
    if (!(points > 0)) return;
    QTextCharFormat delta;
    delta.setFontPointSize(points);
    MergeSelFormat(delta);
}

void RichTextBox::SetSelBold(bool on) {
    QTextCharFormat delta;
    delta.setFontWeight(on ? QFont::Bold : QFont::Normal);
    MergeSelFormat(delta);
}
SelState RichTextBox::SelItalic() const {
    return SelFlag([](const QTextCharFormat& f) { return f.fontItalic(); });
}
void RichTextBox::SetSelItalic(bool on) {
    QTextCharFormat delta;
    delta.setFontItalic(on);
    MergeSelFormat(delta);
}
SelState RichTextBox::SelUnderline() const {
    return SelFlag([](const QTextCharFormat& f) { return f.fontUnderline(); });
}
void RichTextBox::SetSelUnderline(bool on) {
    QTextCharFormat delta;
    delta.setFontUnderline(on);
    MergeSelFormat(delta);
}
SelState RichTextBox::SelStrikeThru() const {
    return SelFlag([](const QTextCharFormat& f) { return f.fontStrikeOut(); });
}
void RichTextBox::SetSelStrikeThru(bool on) {
    QTextCharFormat delta;
    delta.setFontStrikeOut(on);
    MergeSelFormat(delta);
}

std::optional<int32_t> RichTextBox::SelCharOffset() const {
    std::optional<int32_t> offset;
    for (const auto& [format, text] : SelFormats()) {
        const int32_t twips = OffsetTwips(format, font());
        if (offset && *offset != twips) return std::nullopt;
        offset = twips;
    }
    return offset.value_or(0);
}

void RichTextBox::SetSelCharOffset(int32_t twips) {
    // The box keeps the twips; an offset too small for the RTF's half-points is none.
    const bool level = RoundHalfEven(std::abs(twips) / double{kTwipsPerHalfPoint}) == 0;
    QTextCharFormat delta;
    delta.setVerticalAlignment(level       ? QTextCharFormat::AlignNormal
                               : twips > 0 ? QTextCharFormat::AlignSuperScript
                                           : QTextCharFormat::AlignSubScript);
    delta.setProperty(kRtfOffsetProperty, level ? 0 : std::abs(twips));
    MergeSelFormat(delta);
}

std::optional<int32_t> RichTextBox::SelColor() const {
    std::optional<int32_t> colour;
    for (const auto& [format, text] : SelFormats()) {
        const int32_t rgb = ColourOf(format);
        if (colour && *colour != rgb) return std::nullopt;
        colour = rgb;
    }
    return colour.value_or(0);
}

void RichTextBox::SetSelColor(int32_t rgb) {
    QTextCharFormat delta;
    delta.setForeground(ColorOfRgb(rgb));
    MergeSelFormat(delta);
}

// ---- Events ----

void RichTextBox::NoteSelection() {
    const QTextCursor cursor = textCursor();
    if (cursor.anchor() == lastAnchor_ && cursor.position() == lastPosition_) return;
    lastAnchor_ = cursor.anchor();
    lastPosition_ = cursor.position();
    emit SelChange();
}

void RichTextBox::keyPressEvent(QKeyEvent* event) {
    int16_t code = KeyCodeOf(*event);
    if (code != 0) {
        emit KeyDown(code, ShiftStateOf(event->modifiers()));
        if (code == 0) {
            event->accept();
            return;
        }
    }
    // Text typed over the selection, and a selection deleted or cut, leave the format of its first
    // character.
    if (textCursor().hasSelection() && !isReadOnly()) {
        if (event->matches(QKeySequence::Cut)) {
            copy();
            ReplaceSelection(QString());
            event->accept();
            return;
        }
        const QString typed = TypedText(*event, tabChangesFocus());
        if (!typed.isEmpty() || event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace) {
            ReplaceSelection(typed);
            event->accept();
            return;
        }
    }
    // Text typed at the caret, as the caret's run shows it.
    if (const QString typed = TypedText(*event, tabChangesFocus()); !typed.isEmpty() && !isReadOnly()) {
        const auto [shown, format] = Entering(typed, currentCharFormat());
        if (format != currentCharFormat()) setCurrentCharFormat(format);
        if (shown != typed) {
            QKeyEvent as(event->type(), event->key(), event->modifiers(), shown, event->isAutoRepeat(),
                         static_cast<ushort>(event->count()));
            QTextEdit::keyPressEvent(&as);
            event->setAccepted(as.isAccepted());
            return;
        }
    }
    QTextEdit::keyPressEvent(event);
}

void RichTextBox::inputMethodEvent(QInputMethodEvent* event) {
    // A text an input method commits over the selection replaces it as typed text does; one it
    // begins composing there first takes the selection away, leaving its first character's format.
    if (textCursor().hasSelection() && !isReadOnly()) {
        if (event->preeditString().isEmpty() && event->replacementLength() == 0 &&
            !event->commitString().isEmpty()) {
            ReplaceSelection(event->commitString());
            event->accept();
            return;
        }
        if (!event->preeditString().isEmpty()) ReplaceSelection(QString());
    }
    if (!event->commitString().isEmpty() && !isReadOnly()) {
        const auto [shown, format] = Entering(event->commitString(), currentCharFormat());
        if (format != currentCharFormat()) setCurrentCharFormat(format);
        event->setCommitString(shown, event->replacementStart(), event->replacementLength());
    }
    QTextEdit::inputMethodEvent(event);
}

void RichTextBox::mouseReleaseEvent(QMouseEvent* event) {
    QTextEdit::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton) emit Click();
}

void RichTextBox::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu(event->pos());
    if (!menu) return;
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The standard Cut and Delete remove the selection by themselves, leaving the caret the format
    // of its last character; here they go the way of the keys.
    for (QAction* action : menu->actions()) {
        const QString name = action->objectName();
        if (name != QLatin1String("edit-cut") && name != QLatin1String("edit-delete")) continue;
        disconnect(action, &QAction::triggered, nullptr, nullptr);
        const bool cut = name == QLatin1String("edit-cut");
        connect(action, &QAction::triggered, this, [this, cut] {
            if (!textCursor().hasSelection() || isReadOnly()) return;
            if (cut) copy();
            ReplaceSelection(QString());
        });
    }
    menu->popup(event->globalPos());
}

// ---- Clipboard ----

QMimeData* RichTextBox::createMimeDataFromSelection() const {
    const QTextCursor cursor = textCursor();
    QString plain = cursor.selectedText();
    plain.replace(QChar::ParagraphSeparator, u'\n');
    QTextDocument piece;
    piece.setDefaultFont(font());
    QTextCursor(&piece).insertFragment(cursor.selection());
    return ClipboardText::TextData(plain, WriteBoxRtf(piece, font(), BoxRtfTables{}));
}

bool RichTextBox::canInsertFromMimeData(const QMimeData* source) const {
    return source != nullptr && (source->hasText() || !ClipboardText::OwnRtf(source).isEmpty());
}

void RichTextBox::insertFromMimeData(const QMimeData* source) {
    QTextCursor cursor = textCursor();
    const QString rtf = ClipboardText::OwnRtf(source);
    if (!rtf.isEmpty()) {
        QTextDocument piece;
        ReadBoxRtf(rtf, piece, font());
        cursor.insertFragment(QTextDocumentFragment(&piece));
    } else {
        // Text of other programs takes the caret's format, over a selection its first character's.
        const auto [shown, format] = Entering(ClipboardText::PlainText(source), ReplacingFormat(cursor));
        cursor.insertText(shown, format);
    }
    setTextCursor(cursor);
    ensureCursorVisible();
}

}  // namespace lq
