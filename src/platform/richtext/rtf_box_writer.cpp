// The rich-text box's RTF writer: the tables, then each run's changes of format and its
// characters as bytes of its character set's code page ("\u" codes for those it cannot hold).

#include <QColor>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <optional>

#include "base/text/rounding.h"
#include "platform/drawing/code_pages.h"
#include "platform/drawing/fonts.h"
#include "platform/drawing/surface.h"
#include "platform/richtext/rtf_box_codec.h"

namespace lq {
namespace {

using FontEntry = RichTextBox::FontEntry;

// The format of one run as the writer sees it.
struct RunFormat {
    size_t Font = 0;  // font table index
    int32_t HalfPoints = 20;
    bool Bold = false, Italic = false, Underline = false, Strike = false;
    int32_t Colour = 0;  // colour table index; 0 automatic
    int Vertical = 0;
    int32_t Offset = 0;
    bool operator==(const RunFormat&) const = default;
};

// A run: characters of one format as bytes, or a tab. Bytes are the run's character set's; a
// character it cannot hold is kept by its UTF-16 code in `Unicode`, keyed by the byte position
// where it stands.
struct Piece {
    RunFormat Format;
    QByteArray Bytes;
    bool Tab = false;
    int CodePage = 1252;  // of its bytes; in a double-byte one a lead byte and its trail are escapes
    std::vector<std::pair<qsizetype, char16_t>> Unicode;
    QString Hidden;  // hidden text, written as it stands in its own group, in no run's format
};

class BoxWriter {
public:
    BoxWriter(const QFont& boxFont, const BoxRtfTables& tables)
        : boxFont_(boxFont), fonts_(tables.Fonts), colours_(tables.Colours) {
        if (fonts_.empty()) fonts_.push_back({boxFont.family(), CharsetOfFace(boxFont.family())});
        base_.Font = tables.BaseFont >= 0 && static_cast<size_t>(tables.BaseFont) < fonts_.size()
                         ? static_cast<size_t>(tables.BaseFont)
                         : 0;
        base_.HalfPoints =
            tables.BaseHalfPoints > 0 ? tables.BaseHalfPoints : HalfPointsOf(boxFont.pointSizeF());
        base_.Colour = tables.BaseColour >= 0 ? ColourIndex(tables.BaseColour) : 0;
    }

    QString Write(const QTextDocument& doc, const std::vector<BoxHiddenText>& hidden);

private:
    static int32_t HalfPointsOf(double points) {
        if (!(points > 0)) return 20;
        return static_cast<int32_t>(RoundHalfEven(std::min(points, 500.0) * 2));
    }
    size_t FontIndex(const FontEntry& e) {
        const auto it = std::find(fonts_.begin(), fonts_.end(), e);
        if (it != fonts_.end()) return static_cast<size_t>(it - fonts_.begin());
        fonts_.push_back(e);
        return fonts_.size() - 1;
    }
    int32_t ColourIndex(int32_t rgb) {
        const auto it = std::find(colours_.begin(), colours_.end(), rgb);
        if (it != colours_.end()) return static_cast<int32_t>(it - colours_.begin()) + 1;
        colours_.push_back(rgb);
        return static_cast<int32_t>(colours_.size());
    }
    RunFormat FormatOf(const QTextCharFormat& f, FontEntry& font);
    // The bytes of a character in a code page, or none when the code page has no code that the
    // RTF reader reads back as that character (it reads a lead byte alone, and a byte that is no
    // character, as nothing).
    QByteArray CodeOf(int codePage, QChar c);
    void AddText(std::vector<Piece>& pieces, const QString& text, const QTextCharFormat& f);
    static QString Escaped(const Piece& p);
    static QString HiddenGroup(const QString& text);
    QString NameOf(const FontEntry& e);
    static QString Changes(const RunFormat& from, const RunFormat& to);

    const QFont& boxFont_;
    std::vector<FontEntry> fonts_;
    std::vector<int32_t> colours_;
    RunFormat base_;
    std::optional<CodePageReader> reader_;  // reads back what CodeOf writes
};

RunFormat BoxWriter::FormatOf(const QTextCharFormat& f, FontEntry& font) {
    RunFormat r;
    font.Face = FaceOfFormat(f, boxFont_);
    font.Charset = CharsetOfFormat(f, font.Face);
    r.Font = FontIndex(font);
    r.HalfPoints =
        HalfPointsOf(f.hasProperty(QTextFormat::FontPointSize) ? f.fontPointSize() : boxFont_.pointSizeF());
    r.Bold = f.fontWeight() >= QFont::DemiBold;
    r.Italic = f.fontItalic();
    r.Underline = f.fontUnderline();
    r.Strike = f.fontStrikeOut();
    if (f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().style() != Qt::NoBrush)
        r.Colour = ColourIndex(RgbOfColor(f.foreground().color()));
    const auto align = f.verticalAlignment();
    if (align == QTextCharFormat::AlignSuperScript || align == QTextCharFormat::AlignSubScript) {
        r.Vertical = align == QTextCharFormat::AlignSuperScript ? 1 : -1;
        const int32_t twips = f.intProperty(kRtfOffsetProperty);
        r.Offset = twips > 0 ? static_cast<int32_t>(RoundHalfEven(twips / double{kTwipsPerHalfPoint})) : 0;
        if (r.Offset <= 0) r.Offset = static_cast<int32_t>(RoundHalfEven(r.HalfPoints * 0.3));
    }
    return r;
}

QByteArray BoxWriter::CodeOf(int codePage, QChar c) {
    QByteArray code = CodeOfCharIn(codePage, c);
    if (code.isEmpty()) return code;
    if (!reader_ || reader_->CodePage() != codePage) reader_.emplace(codePage);
    reader_->Drop();
    QStringView back;
    for (const char b : code) back = reader_->Take(static_cast<uint8_t>(b));
    if (reader_->Waiting() || back.size() != 1 || back[0] != c) code.clear();
    return code;
}

void BoxWriter::AddText(std::vector<Piece>& pieces, const QString& text, const QTextCharFormat& f) {
    FontEntry font;
    const RunFormat format = FormatOf(f, font);
    const int codePage = CodePageOfFont(font.Face, font.Charset);
    // A character the run's code page cannot write goes, in code page 932, to the face's entry of
    // character set 128.
    RunFormat fallback = format;
    bool fallbackMade = false;
    const auto piece = [&pieces](const RunFormat& r, int inCodePage) -> Piece& {
        if (pieces.empty() || pieces.back().Tab || !pieces.back().Hidden.isEmpty() ||
            !(pieces.back().Format == r) || pieces.back().CodePage != inCodePage)
            pieces.push_back({r, {}, false, inCodePage, {}, {}});
        return pieces.back();
    };
    // A character that neither code page holds (as "é" in a Japanese face) goes by its UTF-16 code.
    const auto byCode = [](Piece& p, QChar c) { p.Unicode.push_back({p.Bytes.size(), c.unicode()}); };
    for (const QChar c : text) {
        if (c == u'\t') {
            pieces.push_back({format, {}, true, codePage, {}, {}});
            continue;
        }
        if (c.unicode() < 0x20 || c == QChar::ObjectReplacementCharacter || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator)
            continue;
        if (const QByteArray code = CodeOf(codePage, c); !code.isEmpty()) {
            piece(format, codePage).Bytes.append(code);
        } else if (const QByteArray japanese = codePage != kSymbolFaceCodePage && codePage != 932
                                                   ? CodeOf(932, c)
                                                   : QByteArray();
                   !japanese.isEmpty()) {
            if (!fallbackMade) {
                fallback.Font = FontIndex({font.Face, kShiftJisCharset});
                fallbackMade = true;
            }
            piece(fallback, 932).Bytes.append(japanese);
        } else {
            byCode(piece(format, codePage), c);
        }
    }
}

QString BoxWriter::Escaped(const Piece& p) {
    const QByteArray& bytes = p.Bytes;
    QString out;
    out.reserve(bytes.size() * 2);
    const auto hex = [&out](uint8_t b) {
        out += QStringLiteral("\\'") + QStringLiteral("%1").arg(b, 2, 16, QLatin1Char('0'));
    };
    // "\u" and the code as a signed 16-bit number, then "?" for readers that do not know it (the
    // header's "\uc1").
    auto code = p.Unicode.begin();
    const auto codesAt = [&](qsizetype at) {
        for (; code != p.Unicode.end() && code->first == at; ++code)
            out += QStringLiteral("\\u%1?").arg(static_cast<int16_t>(code->second));
    };
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        codesAt(i);
        const auto b = static_cast<uint8_t>(bytes[i]);
        if (IsLeadByteOf(p.CodePage, b) && i + 1 < bytes.size()) {
            hex(b);
            hex(static_cast<uint8_t>(bytes[++i]));
        } else if (b == '\\' || b == '{' || b == '}') {
            out.append(u'\\');
            out.append(QChar(b));
        } else if (b >= 0x20 && b < 0x7F) {
            out.append(QChar(b));
        } else {
            hex(b);
        }
    }
    codesAt(bytes.size());
    return out;
}

QString BoxWriter::HiddenGroup(const QString& text) {
    QString out = QStringLiteral("{\\v ");
    for (const QChar c : text) {
        if (c == u'\\' || c == u'{' || c == u'}')
            out += u'\\' + QString(c);
        else if (c.unicode() >= 0x20 && c.unicode() < 0x7F)
            out += c;
        else
            out += QStringLiteral("\\u%1?").arg(static_cast<int16_t>(c.unicode()));
    }
    return out + u'}';
}

QString BoxWriter::NameOf(const FontEntry& e) {
    // The name in its entry's code page (a Symbol entry's in the Western one, as its name is no
    // codes); what that cannot write goes by its UTF-16 code.
    Piece p;
    p.CodePage = e.Charset == kSymbolCharset ? 1252 : CodePageOfCharset(e.Charset);
    for (const QChar c : e.Face) {
        if (c == u';') continue;
        if (const QByteArray code = CodeOf(p.CodePage, c); !code.isEmpty())
            p.Bytes.append(code);
        else
            p.Unicode.push_back({p.Bytes.size(), c.unicode()});
    }
    return Escaped(p);
}

QString BoxWriter::Changes(const RunFormat& from, const RunFormat& to) {
    QString out;
    if (from.Colour != to.Colour) out += QStringLiteral("\\cf%1").arg(to.Colour);
    if (from.Font != to.Font) out += QStringLiteral("\\f%1").arg(to.Font);
    if (from.HalfPoints != to.HalfPoints) out += QStringLiteral("\\fs%1").arg(to.HalfPoints);
    if (from.Bold != to.Bold) out += to.Bold ? QStringLiteral("\\b") : QStringLiteral("\\b0");
    if (from.Italic != to.Italic) out += to.Italic ? QStringLiteral("\\i") : QStringLiteral("\\i0");
    if (from.Underline != to.Underline)
        out += to.Underline ? QStringLiteral("\\ul") : QStringLiteral("\\ulnone");
    if (from.Strike != to.Strike) out += to.Strike ? QStringLiteral("\\strike") : QStringLiteral("\\strike0");
    if (from.Vertical != to.Vertical || from.Offset != to.Offset) {
        if (to.Vertical > 0)
            out += QStringLiteral("\\up%1").arg(to.Offset);
        else if (to.Vertical < 0)
            out += QStringLiteral("\\dn%1").arg(to.Offset);
        else
            out += from.Vertical > 0 ? QStringLiteral("\\up0") : QStringLiteral("\\dn0");
    }
    return out;
}

QString BoxWriter::Write(const QTextDocument& doc, const std::vector<BoxHiddenText>& hiddenTexts) {
    // The hidden texts by the position of the character they stand before.
    std::map<int, QString> hidden;
    for (const BoxHiddenText& h : hiddenTexts)
        if (h.At.document() == &doc) hidden[h.At.position()] += h.Text;
    auto next = hidden.begin();
    // First the runs, which add the faces and colours the tables do not hold yet.
    std::vector<std::vector<Piece>> blocks;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        std::vector<Piece>& pieces = blocks.emplace_back();
        // The hidden texts before `end`, each where it stands in the run from `from` on.
        const auto hiddenBefore = [&](int end, const std::function<void(int)>& upTo) {
            for (; next != hidden.end() && next->first < end; ++next) {
                upTo(next->first);
                pieces.push_back({base_, {}, false, 0, {}, next->second});
            }
        };
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid()) continue;
            const QString text = fragment.text();
            const int from = fragment.position();
            qsizetype done = 0;
            hiddenBefore(from + static_cast<int>(text.size()), [&](int at) {
                const qsizetype cut = std::max<qsizetype>(at - from, done);
                AddText(pieces, text.mid(done, cut - done), fragment.charFormat());
                done = cut;
            });
            AddText(pieces, text.mid(done), fragment.charFormat());
        }
        hiddenBefore(block.position() + block.length(), [](int) {});
    }

    QString out = QStringLiteral("{\\rtf1\\ansi\\ansicpg932\\deff0{\\fonttbl");
    for (size_t k = 0; k < fonts_.size(); ++k)
        out += QStringLiteral("{\\f%1\\fnil\\fcharset%2 %3;}")
                   .arg(k)
                   .arg(fonts_[k].Charset)
                   .arg(NameOf(fonts_[k]));
    out += QStringLiteral("}\r\n{\\colortbl ;");
    for (const int32_t c : colours_) {
        const auto v = static_cast<uint32_t>(c);
        out += QStringLiteral("\\red%1\\green%2\\blue%3;")
                   .arg(v & 0xFF)
                   .arg((v >> 8) & 0xFF)
                   .arg((v >> 16) & 0xFF);
    }
    out += QStringLiteral("}\r\n\\viewkind4\\uc1\\pard");
    out += QStringLiteral("\\cf%1\\f%2\\fs%3 ").arg(base_.Colour).arg(base_.Font).arg(base_.HalfPoints);
    RunFormat current = base_;
    for (const std::vector<Piece>& pieces : blocks) {
        for (const Piece& p : pieces) {
            if (!p.Hidden.isEmpty()) {
                out += HiddenGroup(p.Hidden);
                continue;
            }
            const QString changes = Changes(current, p.Format);
            if (!changes.isEmpty()) out += changes + u' ';
            current = p.Format;
            out += p.Tab ? QStringLiteral("\\tab ") : Escaped(p);
        }
        out += QStringLiteral("\\par\r\n");
    }
    out += u'}';
    return out;
}

}  // namespace

QString WriteBoxRtf(const QTextDocument& doc, const QFont& boxFont, const BoxRtfTables& tables) {
    BoxWriter writer(boxFont, tables);
    return writer.Write(doc, tables.Hidden);
}

}  // namespace lq
