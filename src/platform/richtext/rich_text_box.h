#pragma once
// The rich-text box: a text box that holds formatted text (faces with their character sets,
// sizes, bold, italic, underline, strikethrough, colours, super- and subscripts, tabs, paragraphs)
// and reads and writes it as RTF, on a QTextEdit (Qt reads no RTF; the reader and the writer are
// our own).
//
// Its RTF: a font table with "\fcharset", a colour table, "\viewkind4\uc1\pard", then the runs
// with "\f", "\fs" (half-points), "\cf", "\b", "\i", "\ul", "\strike", "\up"/"\dn" (half-points)
// and "\tab", each paragraph ended by "\par". Characters are written as "\'xx" bytes of their
// run's character set: code page 932 for 128 and 1, code page 1252 for 0, each character its own
// code for 2, and the Symbol font's codes in the "Symbol" face, whatever its set (a Greek run's
// "α" is written "a" under the Symbol entry). A character its run's
// character set cannot write goes, in code page 932, to an entry of the same face with
// character set 128; one code page 932 cannot write either is written "?".
//
// The reader takes that form and the RTF of other programs: groups keep their formatting, "\'xx"
// bytes are decoded by their run's character set, "\u" characters are read, and destinations
// (pictures, objects, "{\*" groups, the info and style sheets) are passed over while a field's
// visible result is read as text. A group never closed or a text cut short ends the text.
//
// The selection (rich_text_selection.cpp): positions count characters, a paragraph break as one.
// Reading an attribute of a selection gives on, off or mixed; of an empty selection, the format
// text typed at the caret takes. Setting an attribute on an empty selection sets that format. Text
// typed, committed or pasted over a selection takes the format of its first character, and so does
// the caret after a selection is deleted or cut, with the keys or from the right-click menu. Text
// that enters a run of the "Symbol" face comes in as that face shows it, as the RTF stores it and
// every other surface draws it: a Latin letter typed there is its Greek letter ("X" is "Ξ"); a text
// with a character the face has no code for (kana, kanji, Hangul) stays out of the run, in the face
// the box's text starts in, and such characters keep their face when a selection is given the
// Symbol face.
// Change follows every change of the text or its formats, SelChange every move of the caret or
// the selection, KeyDown every key before the box acts on it (a code set to 0 swallows the key),
// Click every click of the left button in the text, whether the caret moved or not.
// Cut, copy and paste go through the system clipboard (platform/forms/clipboard.h): the program's own
// text pastes with its formats, anything else as plain text in the caret's format.

#include <QFont>
#include <QString>
#include <QTextCharFormat>
#include <QTextEdit>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace lq {

struct BoxRtfTables;

// An attribute over a selection.
enum class SelState { Off, On, Mixed };

class RichTextBox : public QTextEdit {
    Q_OBJECT

public:
    explicit RichTextBox(QWidget* parent = nullptr);
    ~RichTextBox() override;

    // The whole text as RTF. Setting it replaces the text and the box's font and colour tables;
    // text that is not RTF ("{\rtf" missing) is taken as plain text.
    QString TextRTF() const;
    void SetTextRTF(const QString& rtf);

    // The text without formatting, paragraphs ended by CR LF between them. Setting it replaces the
    // text with unformatted text in the box font.
    QString Text() const;
    void SetText(const QString& text);

    // The box font: the font of text that has no face or size of its own.
    QFont Font() const { return font(); }
    void SetFont(const QFont& f);

    // ---- The selection ----
    QString SelText() const;
    // Replaces the selection by `text` in the format of its first character (the caret's format when
    // nothing is selected); the caret goes after it.
    void SetSelText(const QString& text);
    int32_t SelStart() const;
    void SetSelStart(int32_t start);  // an empty selection there
    int32_t SelLength() const;
    void SetSelLength(int32_t length);  // from SelStart
    // The face of the whole selection; "" when it holds more than one.
    QString SelFontName() const;
    // Gives the selection that face, in the character set the face writes (a Symbol run keeps
    // its character codes, so its letters show as Greek, and back).
    void SetSelFontName(const QString& face);
    // The size in points of the whole selection (of the caret's format when it is empty); nullopt
    // when it holds more than one.
    std::optional<float> SelFontSize() const;
    void SetSelFontSize(float points);
    SelState SelBold() const;
    void SetSelBold(bool on);
    SelState SelItalic() const;
    void SetSelItalic(bool on);
    SelState SelUnderline() const;
    void SetSelUnderline(bool on);
    SelState SelStrikeThru() const;
    void SetSelStrikeThru(bool on);
    // Distance above the baseline in twips (negative below it); nullopt when it differs within the
    // selection. Stored in half-points, so a set value comes back to the nearest 10 twips.
    std::optional<int32_t> SelCharOffset() const;
    void SetSelCharOffset(int32_t twips);
    // RGB, red in the low byte; text without a colour of its own counts as black. nullopt when
    // mixed.
    std::optional<int32_t> SelColor() const;
    void SetSelColor(int32_t rgb);

    // A face and the character set its text is written in.
    struct FontEntry {
        QString Face;
        int16_t Charset = 0;
        bool operator==(const FontEntry&) const = default;
    };

signals:
    void Change();
    void SelChange();
    void KeyDown(int16_t& KeyCode, int16_t Shift);
    // A click of the left button in the text, after the caret has moved to it (if it moved).
    void Click();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // The standard menu of a text box, whose Cut and Delete take the selection away as the keys do.
    void contextMenuEvent(QContextMenuEvent* event) override;
    QMimeData* createMimeDataFromSelection() const override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    // Replaces the selection by `text` (typed, committed, or nothing for a deletion) in the format of
    // the selection's first character, which the caret keeps for the text typed next.
    void ReplaceSelection(const QString& text);
    // Text entering a run of `format`, and the format it comes in, as that run shows it, writes it
    // and every surface draws it. In the "Symbol" face a single-byte character the face has no code
    // for (a Latin letter) is that code, so "X" typed there is the face's "Ξ"; a text holding a
    // character the face would show as others (kana, kanji, Hangul) comes in as it came, in the face
    // the text starts in (OutsideSymbolFace). Other text comes in as it came, in `format`.
    std::pair<QString, QTextCharFormat> Entering(const QString& text, const QTextCharFormat& format) const;
    // `format` in the face the box's text starts in, else another face of its RTF's table, else the
    // box font's: the first of them that is not the Symbol face.
    QTextCharFormat OutsideSymbolFace(QTextCharFormat format) const;
    // Merges `delta` into the format of the selection, or of the text typed at the caret.
    void MergeSelFormat(const QTextCharFormat& delta);
    // Sends SelChange when the caret or the selection has moved since the last one.
    void NoteSelection();
    // The selection's runs' formats, or the caret's format; each with its text.
    std::vector<std::pair<QTextCharFormat, QString>> SelFormats() const;
    SelState SelFlag(const std::function<bool(const QTextCharFormat&)>& on) const;
    int lastAnchor_ = -1;  // the selection of the last SelChange
    int lastPosition_ = -1;

    // The tables of the RTF last set and the face, size and colour its body starts with; the
    // writer numbers these entries first, then the faces and colours added since.
    std::unique_ptr<BoxRtfTables> tables_;
};

// Properties a run's QTextCharFormat carries besides Qt's own.
inline constexpr int kRtfFaceProperty = 0x100000 + 1;     // QString: the face as the RTF names it
inline constexpr int kRtfCharsetProperty = 0x100000 + 2;  // int: its character set
inline constexpr int kRtfOffsetProperty = 0x100000 + 3;   // int: "\up"/"\dn" offset in twips
// The RTF writes the offset in half-points: 10 twips each.
inline constexpr int kTwipsPerHalfPoint = 10;

// The character set a face writes its text in when the RTF does not say, and the one a face chosen
// for a selection writes: the set the program's font table gives the face (SetFaceCharsetSource),
// else 2 for the Symbol font, 128 for a face that covers Japanese, else 0.
int16_t CharsetOfFace(const QString& face);
// Where CharsetOfFace learns the program's font table: a function that gives a face's character
// set, or -1 for a face the table does not list. The font services install it with the table.
void SetFaceCharsetSource(std::function<int32_t(const QString&)> source);

// The hidden box through which RTF is normalised. The form that owns one registers it (nullptr
// unregisters; a box that is deleted drops out by itself); without one, a hidden box of this
// module is made on first use.
void SetHiddenRichTextBox(RichTextBox* box);
RichTextBox& HiddenRichTextBox();

}  // namespace lq
