// The rich-text box's RTF reader: the text of the RTF as the one reader of RTF reads it
// (rtf_tokens.h), each run in the face of its font as that reader names it and in the rest of the
// formatting of its group; destinations no reader shows are passed over.

#include <QColor>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <map>
#include <tuple>

#include "platform/drawing/fonts.h"
#include "platform/richtext/rtf_box_codec.h"
#include "platform/richtext/rtf_tokens.h"

namespace lq {
namespace {

using FontEntry = RichTextBox::FontEntry;
using Kind = rtf::Token::Kind;

// Sizes are held to 500 points (1000 half-points).
constexpr int64_t kLargestHalfPoints = 1000;

// The formatting a group carries, but the font, which each token names.
struct GroupState {
    int32_t HalfPoints = 0;
    bool Bold = false, Italic = false, Underline = false, Strike = false;
    int64_t Colour = 0;  // colour table index (entry 0 is usually the automatic colour)
    int Vertical = 0;    // 1 raised, -1 lowered
    int32_t Offset = 0;  // half-points

    auto Key(int64_t font) const {
        return std::make_tuple(font, HalfPoints, Bold, Italic, Underline, Strike, Colour, Vertical, Offset);
    }
};

class BoxReader {
public:
    BoxReader(const QString& rtf, QTextDocument& doc, const QFont& boxFont)
        : d_(rtf::Read(rtf)), doc_(doc), boxFont_(boxFont), cursor_(&doc) {}

    BoxRtfTables Read();

private:
    void ControlWord(const rtf::Token& t);
    // A character in the font numbered `font` (-1: none of the table's).
    void Char(QChar c, int64_t font);
    void Flush();
    // A character of hidden text (none: nothing), kept where the text stands.
    void Hidden(QChar c);
    QTextCharFormat FormatOf(const GroupState& g, int64_t font) const;
    // FormatOf, made once for each format the text takes: the document then finds it among its
    // formats without comparing it anew (a format shared keeps its hash).
    const QTextCharFormat& SharedFormat(const GroupState& g, int64_t font);
    // The entry of a font number; the default entry's, else the box font's face, for -1.
    FontEntry FontOf(int64_t number) const;
    // The face and character set of a font table entry, each looked up once.
    const FontEntry& EntryOf(const rtf::Font& f) const { return entries_[static_cast<size_t>(&f - d_.Fonts.data())]; }

    const rtf::Document d_;
    QTextDocument& doc_;
    const QFont& boxFont_;
    QTextCursor cursor_;
    std::vector<GroupState> stack_;
    GroupState g_;
    BoxRtfTables tables_;
    std::vector<FontEntry> entries_;    // of each entry of d_.Fonts
    std::vector<int32_t> colourTable_;  // in RTF order; -1: automatic
    // Text read but not yet put into the document, all in the format of g_ and in one font.
    QString pendingText_;
    int64_t pendingFont_ = -1;
    std::map<decltype(GroupState{}.Key(0)), QTextCharFormat> formats_;  // SharedFormat's
    bool baseFontSeen_ = false, baseSizeSeen_ = false, baseColourSeen_ = false;
};

BoxRtfTables BoxReader::Read() {
    doc_.clear();
    cursor_ = QTextCursor(&doc_);
    // One edit: the document is laid out once, when the text is in, not again for each run.
    cursor_.beginEditBlock();
    for (const rtf::Font& f : d_.Fonts) {
        FontEntry e;
        e.Face = f.Face.isEmpty() ? boxFont_.family() : f.Face;
        e.Charset = f.Charset ? *f.Charset : CharsetOfFace(e.Face);
        entries_.push_back(e);
        if (std::find(tables_.Fonts.begin(), tables_.Fonts.end(), e) == tables_.Fonts.end())
            tables_.Fonts.push_back(e);
    }
    for (const rtf::Colour& c : d_.Colours) colourTable_.push_back(c.Any() ? c.Rgb() : -1);

    const std::vector<rtf::Token>& tokens = d_.Tokens;
    const size_t n = tokens.size();
    size_t depth = 0;
    for (size_t i = 0; i < n; ++i) {
        const rtf::Token& t = tokens[i];
        switch (t.Type) {
            case Kind::Open:
                Flush();
                if (t.Hidden) {
                    i = static_cast<size_t>(t.After) - 1;  // the group, its "}" included
                    break;
                }
                stack_.push_back(g_);
                ++depth;
                break;
            case Kind::Close:
                Flush();
                // The "}" of the outermost group ends the RTF.
                if (depth <= 1) i = n;
                if (depth > 0) --depth;
                if (!stack_.empty()) {
                    g_ = stack_.back();
                    stack_.pop_back();
                }
                break;
            case Kind::Word:
                ControlWord(t);
                break;
            case Kind::Symbol:
                if (t.Hidden)
                    Hidden(t.Char == u'_' ? u'-' : t.Char == u'~' ? u' ' : QChar());
                else if (t.Char == u'~')
                    Char(u' ', t.Font);
                else if (t.Char == u'_')
                    Char(u'-', t.Font);
                else
                    Flush();
                break;
            case Kind::Text:
                if (t.Hidden)
                    Hidden(t.SymbolCode ? SymbolCharOfCode(static_cast<uint8_t>(t.Char.unicode())) : t.Char);
                else
                    Char(t.SymbolCode ? SymbolCharOfCode(static_cast<uint8_t>(t.Char.unicode())) : t.Char,
                         t.Font);
                break;
        }
    }
    Flush();
    // The "\par" after the last text ends that paragraph; it opens no further one.
    if (doc_.blockCount() > 1 && doc_.lastBlock().length() <= 1) {
        QTextCursor end(&doc_);
        end.movePosition(QTextCursor::End);
        end.deletePreviousChar();
    }
    cursor_.endEditBlock();
    for (const int32_t c : colourTable_) {
        if (c >= 0 && std::find(tables_.Colours.begin(), tables_.Colours.end(), c) == tables_.Colours.end())
            tables_.Colours.push_back(c);
    }
    return tables_;
}

void BoxReader::ControlWord(const rtf::Token& t) {
    Flush();
    const QStringView word = t.Word;
    const bool has = t.HasNumber;
    const int64_t v = t.Number;
    const bool on = !has || v != 0;
    if (word == u"par" || word == u"line") {
        cursor_.insertBlock();
    } else if (word == u"tab") {
        Char(u'\t', t.Font);
    } else if (word == u"plain") {
        g_ = GroupState{};
    } else if (word == u"f") {
        const rtf::Font* f = has ? d_.FontNumbered(v) : nullptr;
        if (f && !baseFontSeen_) {
            baseFontSeen_ = true;
            const FontEntry e = EntryOf(*f);
            tables_.BaseFont = static_cast<int32_t>(std::find(tables_.Fonts.begin(), tables_.Fonts.end(), e) -
                                                    tables_.Fonts.begin());
        }
    } else if (word == u"fs") {
        if (has && v > 0) {
            g_.HalfPoints = static_cast<int32_t>(std::min(v, kLargestHalfPoints));
            if (!baseSizeSeen_) {
                baseSizeSeen_ = true;
                tables_.BaseHalfPoints = g_.HalfPoints;
            }
        }
    } else if (word == u"b") {
        g_.Bold = on;
    } else if (word == u"i") {
        g_.Italic = on;
    } else if (word == u"ul") {
        g_.Underline = on;
    } else if (word == u"ulnone") {
        g_.Underline = false;
    } else if (word == u"strike") {
        g_.Strike = on;
    } else if (word == u"up" || word == u"dn") {
        g_.Vertical = on ? (word == u"up" ? 1 : -1) : 0;
        g_.Offset = on && has ? static_cast<int32_t>(std::clamp<int64_t>(v, 0, kLargestHalfPoints)) : 0;
    } else if (word == u"super" || word == u"sub") {
        g_.Vertical = word == u"super" ? 1 : -1;
        g_.Offset = 0;
    } else if (word == u"nosupersub") {
        g_.Vertical = 0;
        g_.Offset = 0;
    } else if (word == u"cf") {
        if (has && v >= 0 && v < static_cast<int64_t>(colourTable_.size())) {
            g_.Colour = v;
            if (!baseColourSeen_) {
                baseColourSeen_ = true;
                tables_.BaseColour = colourTable_[static_cast<size_t>(v)];
            }
        }
    }
}

void BoxReader::Char(QChar c, int64_t font) {
    if (font != pendingFont_) Flush();
    pendingFont_ = font;
    pendingText_.append(c);
}

void BoxReader::Hidden(QChar c) {
    Flush();
    if (c.isNull()) return;
    std::vector<BoxHiddenText>& hidden = tables_.Hidden;
    if (hidden.empty() || hidden.back().At.position() != cursor_.position()) {
        // The text typed or read in where it stands comes after it.
        hidden.push_back({QTextCursor(&doc_), QString()});
        hidden.back().At.setPosition(cursor_.position());
        hidden.back().At.setKeepPositionOnInsert(true);
    }
    hidden.back().Text.append(c);
}

void BoxReader::Flush() {
    if (pendingText_.isEmpty()) return;
    cursor_.insertText(pendingText_, SharedFormat(g_, pendingFont_));
    pendingText_.clear();
}

FontEntry BoxReader::FontOf(int64_t number) const {
    // A number without an entry: text read before the font table, in its default font.
    if (const rtf::Font* f = d_.FontNumbered(number)) return EntryOf(*f);
    if (const rtf::Font* f = d_.DefaultFontEntry()) return EntryOf(*f);
    return {boxFont_.family(), CharsetOfFace(boxFont_.family())};
}

const QTextCharFormat& BoxReader::SharedFormat(const GroupState& g, int64_t font) {
    const auto key = g.Key(font);
    const auto found = formats_.find(key);
    if (found != formats_.end()) return found->second;
    return formats_.emplace(key, FormatOf(g, font)).first->second;
}

QTextCharFormat BoxReader::FormatOf(const GroupState& g, int64_t font) const {
    const FontEntry f = FontOf(font);
    QTextCharFormat format;
    format.setFontFamilies(QStringList{f.Face});
    format.setProperty(kRtfFaceProperty, f.Face);
    format.setProperty(kRtfCharsetProperty, static_cast<int>(f.Charset));
    const double points = g.HalfPoints > 0 ? g.HalfPoints / 2.0 : boxFont_.pointSizeF();
    if (points > 0) format.setFontPointSize(points);
    format.setFontWeight(g.Bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(g.Italic);
    format.setFontUnderline(g.Underline);
    format.setFontStrikeOut(g.Strike);
    if (g.Colour >= 0 && g.Colour < static_cast<int64_t>(colourTable_.size())) {
        const int32_t rgb = colourTable_[static_cast<size_t>(g.Colour)];
        if (rgb >= 0) format.setForeground(QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF));
    }
    if (g.Vertical != 0) {
        format.setVerticalAlignment(g.Vertical > 0 ? QTextCharFormat::AlignSuperScript
                                                   : QTextCharFormat::AlignSubScript);
        format.setProperty(kRtfOffsetProperty, g.Offset * kTwipsPerHalfPoint);
    }
    return format;
}

}  // namespace

BoxRtfTables ReadBoxRtf(const QString& rtf, QTextDocument& doc, const QFont& boxFont) {
    // Setting the whole text is no step to undo.
    const bool undo = doc.isUndoRedoEnabled();
    doc.setUndoRedoEnabled(false);
    BoxReader reader(rtf, doc, boxFont);
    BoxRtfTables tables = reader.Read();
    doc.setUndoRedoEnabled(undo);
    return tables;
}

}  // namespace lq
