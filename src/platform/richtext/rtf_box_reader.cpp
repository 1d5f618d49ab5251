// The rich-text box's RTF reader: groups keep their formatting, bytes are decoded by their run's
// character set, destinations the box does not show are passed over.

#include <QColor>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <map>

#include "platform/drawing/fonts.h"
#include "platform/richtext/rtf_box_codec.h"

namespace lq {
namespace {

using FontEntry = RichTextBox::FontEntry;

// Sizes are held to 500 points (1000 half-points).
constexpr int64_t kLargestHalfPoints = 1000;
constexpr int64_t kNumberCap = int64_t{1} << 40;

enum class Dest { Body, FontTable, ColourTable, Skip };

// The formatting a group carries.
struct GroupState {
    int64_t Font = -1;  // RTF font number; -1: the default font
    int32_t HalfPoints = 0;
    bool Bold = false, Italic = false, Underline = false, Strike = false;
    int64_t Colour = 0;  // colour table index (entry 0 is usually the automatic colour)
    int Vertical = 0;    // 1 raised, -1 lowered
    int32_t Offset = 0;  // half-points
    int64_t UnicodeSkip = 1;
    Dest Where = Dest::Body;
};

// Destinations whose text is not shown.
bool IsSkippedDestination(QStringView word) {
    static const QStringView kWords[] = {
        u"stylesheet",
        u"info",
        u"pict",
        u"object",
        u"fldinst",
        u"header",
        u"headerl",
        u"headerr",
        u"headerf",
        u"footer",
        u"footerl",
        u"footerr",
        u"footerf",
        u"footnote",
        u"listtable",
        u"listoverridetable",
        u"rsidtbl",
        u"generator",
        u"xmlnstbl",
        u"themedata",
        u"colorschememapping",
        u"latentstyles",
        u"datastore",
        u"falt",
        u"panose",
        u"nonshppict",
        u"shppict",
        u"annotation",
        u"atnid",
        u"atnauthor",
        u"bkmkstart",
        u"bkmkend",
        u"filetbl",
        u"revtbl",
    };
    return std::find(std::begin(kWords), std::end(kWords), word) != std::end(kWords);
}

class BoxReader {
public:
    BoxReader(const QString& rtf, QTextDocument& doc, const QFont& boxFont)
        : s_(rtf), doc_(doc), boxFont_(boxFont), cursor_(&doc) {}

    BoxRtfTables Read();

private:
    void ControlWord(qsizetype& i);
    void ControlSymbol(QChar c, qsizetype& i);
    void Byte(uint8_t b);
    void Char(QChar c);
    void Flush();
    void EndFontEntry();
    QTextCharFormat FormatOf(const GroupState& g) const;
    FontEntry FontOf(int64_t number) const;

    const QString& s_;
    QTextDocument& doc_;
    const QFont& boxFont_;
    QTextCursor cursor_;
    std::vector<GroupState> stack_;
    GroupState g_;
    BoxRtfTables tables_;
    std::map<int64_t, FontEntry> fontsByNumber_;
    std::vector<int64_t> fontOrder_;
    int64_t defaultFont_ = -1;
    std::vector<int32_t> colourTable_;  // in RTF order; -1: automatic
    // The font table entry being read.
    int64_t entryNumber_ = -1;
    int32_t entryCharset_ = -1;
    QString entryName_;
    QByteArray entryBytes_;
    // The colour table entry being read.
    int64_t rgb_[3] = {0, 0, 0};
    bool anyPart_ = false;
    // Text read but not yet put into the document, all in the format of g_.
    QString pendingText_;
    QByteArray pendingBytes_;
    int64_t skipChars_ = 0;
    bool baseFontSeen_ = false, baseSizeSeen_ = false, baseColourSeen_ = false;
};

int64_t ReadNumber(const QString& s, qsizetype& i, bool& any) {
    bool negative = false;
    if (i < s.size() && s[i] == u'-') {
        negative = true;
        ++i;
    }
    int64_t v = 0;
    any = false;
    while (i < s.size() && s[i] >= u'0' && s[i] <= u'9') {
        v = std::min(kNumberCap, v * 10 + (s[i].unicode() - u'0'));
        ++i;
        any = true;
    }
    return negative ? -v : v;
}

int HexDigit(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9') return u - u'0';
    if (u >= u'a' && u <= u'f') return u - u'a' + 10;
    if (u >= u'A' && u <= u'F') return u - u'A' + 10;
    return -1;
}

BoxRtfTables BoxReader::Read() {
    doc_.clear();
    cursor_ = QTextCursor(&doc_);
    const qsizetype n = s_.size();
    qsizetype i = 0;
    // The outermost "{\rtf" group: its "{" is not a group of the text.
    if (s_.startsWith(u'{')) i = 1;
    while (i < n) {
        const QChar c = s_[i];
        if (c == u'{') {
            Flush();
            skipChars_ = 0;
            stack_.push_back(g_);
            ++i;
            continue;
        }
        if (c == u'}') {
            Flush();
            skipChars_ = 0;
            if (g_.Where == Dest::FontTable) EndFontEntry();
            if (stack_.empty()) break;  // the end of the RTF
            g_ = stack_.back();
            stack_.pop_back();
            ++i;
            continue;
        }
        if (c == u'\\') {
            if (i + 1 >= n) break;
            const QChar d = s_[i + 1];
            if (d.isLetter() && d.unicode() < 0x80) {
                ++i;
                ControlWord(i);
            } else {
                i += 2;
                ControlSymbol(d, i);
            }
            continue;
        }
        ++i;
        if (c.unicode() < 0x20) continue;  // line ends and other control characters
        if (c.unicode() < 0x80)
            Byte(static_cast<uint8_t>(c.unicode()));
        else
            Char(c);
    }
    Flush();
    // The "\par" after the last text ends that paragraph; it opens no further one.
    if (doc_.blockCount() > 1 && doc_.lastBlock().length() <= 1) {
        QTextCursor end(&doc_);
        end.movePosition(QTextCursor::End);
        end.deletePreviousChar();
    }

    for (const int64_t number : fontOrder_) {
        const FontEntry e = fontsByNumber_.at(number);
        if (std::find(tables_.Fonts.begin(), tables_.Fonts.end(), e) == tables_.Fonts.end())
            tables_.Fonts.push_back(e);
    }
    for (const int32_t c : colourTable_) {
        if (c >= 0 && std::find(tables_.Colours.begin(), tables_.Colours.end(), c) == tables_.Colours.end())
            tables_.Colours.push_back(c);
    }
    return tables_;
}

void BoxReader::ControlWord(qsizetype& i) {
    const qsizetype start = i;
    while (i < s_.size() && s_[i].unicode() < 0x80 && s_[i].isLetter()) ++i;
    const QStringView word = QStringView(s_).mid(start, i - start);
    bool has = false;
    const int64_t v = ReadNumber(s_, i, has);
    if (i < s_.size() && s_[i] == u' ') ++i;

    if (word == u"u") {
        if (g_.Where == Dest::Body && has) {
            Char(QChar(static_cast<char16_t>(v < 0 ? v + 65536 : v)));
            skipChars_ = std::max<int64_t>(0, g_.UnicodeSkip);
        }
        return;
    }
    Flush();
    skipChars_ = 0;
    if (word == u"uc") {
        if (has) g_.UnicodeSkip = v;
        return;
    }
    if (g_.Where == Dest::Skip) return;
    if (word == u"fonttbl") {
        g_.Where = Dest::FontTable;
        return;
    }
    if (word == u"colortbl") {
        g_.Where = Dest::ColourTable;
        return;
    }
    if (IsSkippedDestination(word)) {
        g_.Where = Dest::Skip;
        return;
    }
    if (g_.Where == Dest::FontTable) {
        if (word == u"f" && has) {
            EndFontEntry();
            entryNumber_ = v;
        } else if (word == u"fcharset" && has) {
            entryCharset_ = static_cast<int32_t>(std::clamp<int64_t>(v, 0, 255));
        }
        return;
    }
    if (g_.Where == Dest::ColourTable) {
        const int part = word == u"red" ? 0 : word == u"green" ? 1 : word == u"blue" ? 2 : -1;
        if (part >= 0 && has) {
            rgb_[part] = std::clamp<int64_t>(v, 0, 255);
            anyPart_ = true;
        }
        return;
    }

    const bool on = !has || v != 0;
    if (word == u"par" || word == u"line") {
        cursor_.insertBlock();
    } else if (word == u"tab") {
        Char(u'\t');
    } else if (word == u"deff") {
        if (has) defaultFont_ = v;
    } else if (word == u"plain") {
        g_.Font = -1;
        g_.HalfPoints = 0;
        g_.Bold = g_.Italic = g_.Underline = g_.Strike = false;
        g_.Colour = 0;
        g_.Vertical = 0;
        g_.Offset = 0;
    } else if (word == u"f") {
        if (has && fontsByNumber_.count(v)) {
            g_.Font = v;
            if (!baseFontSeen_) {
                baseFontSeen_ = true;
                const FontEntry e = fontsByNumber_.at(v);
                std::vector<FontEntry> ordered;
                for (const int64_t k : fontOrder_) {
                    const FontEntry f = fontsByNumber_.at(k);
                    if (std::find(ordered.begin(), ordered.end(), f) == ordered.end()) ordered.push_back(f);
                }
                tables_.BaseFont =
                    static_cast<int32_t>(std::find(ordered.begin(), ordered.end(), e) - ordered.begin());
            }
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
        g_.Offset = on && has ? static_cast<int32_t>(std::min(v, kLargestHalfPoints)) : 0;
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

void BoxReader::ControlSymbol(QChar c, qsizetype& i) {
    if (c == u'\'') {
        const int hi = i < s_.size() ? HexDigit(s_[i]) : -1;
        const int lo = i + 1 < s_.size() ? HexDigit(s_[i + 1]) : -1;
        if (hi < 0 || lo < 0) {
            i = std::min(i + 2, s_.size());
            return;
        }
        i += 2;
        Byte(static_cast<uint8_t>(hi * 16 + lo));
        return;
    }
    if (c == u'\\' || c == u'{' || c == u'}') {
        Byte(static_cast<uint8_t>(c.unicode()));
        return;
    }
    if (c == u'~') {
        Char(u' ');
        return;
    }
    if (c == u'_') {
        Char(u'-');
        return;
    }
    Flush();
    skipChars_ = 0;
    if (c == u'*') {
        g_.Where = Dest::Skip;
    } else if ((c == u'\r' || c == u'\n') && g_.Where == Dest::Body) {
        cursor_.insertBlock();
    }
}

void BoxReader::Byte(uint8_t b) {
    if (skipChars_ > 0) {
        --skipChars_;
        return;
    }
    switch (g_.Where) {
        case Dest::Body:
            pendingBytes_.append(static_cast<char>(b));
            break;
        case Dest::FontTable:
            if (b == ';')
                EndFontEntry();
            else
                entryBytes_.append(static_cast<char>(b));
            break;
        case Dest::ColourTable:
            if (b == ';') {
                colourTable_.push_back(
                    anyPart_ ? static_cast<int32_t>(rgb_[0] + rgb_[1] * 256 + rgb_[2] * 65536) : -1);
                rgb_[0] = rgb_[1] = rgb_[2] = 0;
                anyPart_ = false;
            }
            break;
        case Dest::Skip:
            break;
    }
}

void BoxReader::Char(QChar c) {
    if (skipChars_ > 0) {
        --skipChars_;
        return;
    }
    if (g_.Where == Dest::FontTable) {
        entryName_ +=
            TextOfBytes(entryBytes_, entryCharset_ == 0 ? kAnsiCharset : kShiftJisCharset, QString());
        entryBytes_.clear();
        entryName_.append(c);
        return;
    }
    if (g_.Where != Dest::Body) return;
    const FontEntry f = FontOf(g_.Font);
    pendingText_ += TextOfBytes(pendingBytes_, f.Charset, f.Face);
    pendingBytes_.clear();
    pendingText_.append(c);
}

void BoxReader::Flush() {
    if (pendingBytes_.isEmpty() && pendingText_.isEmpty()) return;
    const FontEntry f = FontOf(g_.Font);
    pendingText_ += TextOfBytes(pendingBytes_, f.Charset, f.Face);
    pendingBytes_.clear();
    cursor_.insertText(pendingText_, FormatOf(g_));
    pendingText_.clear();
}

void BoxReader::EndFontEntry() {
    if (entryNumber_ >= 0) {
        QString name =
            entryName_ +
            TextOfBytes(entryBytes_, entryCharset_ == 0 ? kAnsiCharset : kShiftJisCharset, QString());
        name = name.trimmed().left(64);
        FontEntry e;
        e.Face = name.isEmpty() ? boxFont_.family() : name;
        e.Charset = entryCharset_ >= 0 ? static_cast<int16_t>(entryCharset_) : CharsetOfFace(e.Face);
        if (!fontsByNumber_.count(entryNumber_)) fontOrder_.push_back(entryNumber_);
        fontsByNumber_[entryNumber_] = e;
    }
    entryNumber_ = -1;
    entryCharset_ = -1;
    entryName_.clear();
    entryBytes_.clear();
}

FontEntry BoxReader::FontOf(int64_t number) const {
    auto it = fontsByNumber_.find(number);
    if (it == fontsByNumber_.end()) it = fontsByNumber_.find(defaultFont_);
    if (it == fontsByNumber_.end() && !fontOrder_.empty()) it = fontsByNumber_.find(fontOrder_.front());
    if (it != fontsByNumber_.end()) return it->second;
    return {boxFont_.family(), CharsetOfFace(boxFont_.family())};
}

QTextCharFormat BoxReader::FormatOf(const GroupState& g) const {
    const FontEntry f = FontOf(g.Font);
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
