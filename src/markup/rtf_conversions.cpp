/*
 * Converts between the program's markup and RTF. RtfToMarkup reads an RTF document and finds its
 * base size and base face, then MarkupWriter walks the body's tokens once, turning control words
 * into markup codes while it tracks the current face, the current size and whether text has been
 * written. AssembleMarkupRtf goes the other way: AssembleBody walks the markup with
 * NextMarkupToken and builds the body together with the font and colour entries it uses, and the
 * caller wraps them in a header. MarkupToRtf passes that RTF through a hidden rich text box and
 * returns what the box writes back. ScaleRtfSizes rewrites only the size and raise/lower words of
 * a body and copies everything else.
 */
#include "markup/rtf_conversions.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/text/rounding.h"
#include "core/font_services.h"
#include "core/state.h"
#include "markup/markup_codes.h"
#include "markup/markup_conversions.h"
#include "markup/markup_tokens.h"
#include "markup/rtf_reading.h"
#include "platform/richtext/rich_text_box.h"

namespace lq {
namespace {

using markup::HexFromDigits;
using markup::HexText;
using markup::SizeFromDigits;
using markup::SizeText;
using TokenKind = markup::MarkupToken::Kind;

// Half-points written for a size in points; sizes are held to what a font record may have.
int32_t HalfPoints(double points) {
    // NaN survives the clamp and becomes 0. Otherwise 10.5 points gives 21 and 10.25 gives 20.5,
    // which rounds half to even to 20.
    const double v = std::clamp(2 * points, 0.0, 2 * rtf::kLargestRtfSize);
    return static_cast<int32_t>(RoundHalfEven(std::isnan(v) ? 0.0 : v));
}

// The size in points of an "\fs" parameter, held to the largest size.
double PointsOfHalfPoints(int64_t halfPoints) {
    // "\fs21" gives 10.5. Only the top is capped, so a negative parameter stays negative and
    // callers reject it with their v > 0 tests.
    return std::min(static_cast<double>(halfPoints) / 2, rtf::kLargestRtfSize);
}

QString RtfColor(int32_t value) {
    // The low byte is red, the next green, the next blue: 0x0000FF gives "\red255\green0\blue0".
    const auto v = static_cast<uint32_t>(value);
    return QStringLiteral("\\red%1\\green%2\\blue%3")
        .arg(v & 0xFF)
        .arg((v >> 8) & 0xFF)
        .arg((v >> 16) & 0xFF);
}

// The body of RtfToMarkup: one pass over the tokens of the body.
class MarkupWriter {
public:
    // `baseName` is the face of the base font RtfToMarkup reports: the markup starts in it, and
    // its "\f0" goes back to it.
    MarkupWriter(const rtf::Document& rtf, const rtf::RtfTables& tables, const QString& baseName,
                 float baseSize)
        : d_(rtf), t_(tables), baseName_(baseName), baseSize_(baseSize) {
        // Both start at the base, so leading text in the base face writes no "\f" code, and an
        // "\fs" equal to the base size writes nothing.
        currentFont_ = baseName;
        currentSize_ = baseSize;
    }

    QString Run();

private:
    void Apply(const rtf::Token& w);
    // Before text: the switch to the font the token stands in, when it is not the current one.
    void TextComes(const rtf::Token& t);

    const rtf::Document& d_;
    const rtf::RtfTables& t_;
    const QString baseName_;
    const float baseSize_;
    QString currentFont_;
    double currentSize_ = 0;
    // Stays false until a character that counts as text is written; until then a switch to colour
    // 0 writes no "\c0".
    bool textWritten_ = false;
    QString out_;
};

QString MarkupWriter::Run() {
    const auto n = static_cast<qsizetype>(d_.Tokens.size());
    // Starts after the tables, so their entries are never read as text.
    qsizetype i = t_.BodyStart;
    while (i < n) {
        const rtf::Token& t = d_.Tokens[static_cast<size_t>(i)];
        ++i;
        switch (t.Type) {
            case rtf::Token::Kind::Open:
                // A hidden group continues at the token named by After, so the tokens in between
                // are never read.
                if (t.Hidden) i = t.After;
                break;
            case rtf::Token::Kind::Close:
                break;
            case rtf::Token::Kind::Text:
                if (t.Hidden) break;  // hidden text is not shown
                TextComes(t);
                // A backslash is doubled because a single one would begin a markup code.
                if (t.Char == u'\\')
                    out_.append(QStringLiteral("\\\\"));
                else
                    out_.append(t.Char);
                // Characters written through an escape that stands for a character of its own
                // (a brace, a backslash, one above ASCII) are no text written for "\c0".
                if (!t.Escaped || (t.Char.unicode() < 0x80 && t.Char != u'{' && t.Char != u'}' && t.Char != u'\\'))
                    textWritten_ = true;
                break;
            case rtf::Token::Kind::Symbol:
                // A non-breaking hyphen and space are text; an optional hyphen shows only where a
                // line breaks, which a markup line never does there.
                if (t.Hidden) break;
                // Only these two symbols write anything; any other symbol is dropped.
                if (t.Char == u'_') {
                    TextComes(t);
                    out_.append(u'-');
                } else if (t.Char == u'~') {
                    TextComes(t);
                    out_.append(u' ');
                }
                break;
            case rtf::Token::Kind::Word:
                Apply(t);
                break;
        }
    }
    return out_;
}

void MarkupWriter::Apply(const rtf::Token& w) {
    const QStringView word = w.Word;
    const bool off = w.HasNumber && w.Number == 0;
    const bool zeroOrNone = !w.HasNumber || w.Number == 0;
    if (word == u"tab")
        out_ += QStringLiteral("\\tb ");
    else if (word == u"i")
        out_ += off ? QStringLiteral("\\i0 ") : QStringLiteral("\\i1 ");
    else if (word == u"b")
        out_ += off ? QStringLiteral("\\b0 ") : QStringLiteral("\\b1 ");
    else if (word == u"ul")
        out_ += off ? QStringLiteral("\\u0 ") : QStringLiteral("\\u1 ");
    else if (word == u"ulnone")
        out_ += QStringLiteral("\\u0 ");
    else if (word == u"strike")
        out_ += off ? QStringLiteral("\\s0 ") : QStringLiteral("\\s1 ");
    else if (word == u"sub")
        out_ += QStringLiteral("\\-1 ");
    else if (word == u"super")
        out_ += QStringLiteral("\\+1 ");
    else if (word == u"nosupersub")
        out_ += QStringLiteral("\\+0 ");
    else if (word == u"up")
        out_ += zeroOrNone ? QStringLiteral("\\+0 ") : QStringLiteral("\\+1 ");
    else if (word == u"dn")
        out_ += zeroOrNone ? QStringLiteral("\\-0 ") : QStringLiteral("\\-1 ");
    else if (word == u"par")
        out_ += QStringLiteral("\\cr ");
    else if (word == u"pard") {
        // A "\pard" before any output writes nothing. Later ones reset every style, the face, the
        // size and the colour, and the tracked face returns to the base.
        if (out_.isEmpty()) return;
        out_ += QStringLiteral("\\i0 \\b0 \\u0 \\s0 \\f0 \\p0 \\c0 \\+0 ");
        currentFont_ = baseName_;
    } else if (word == u"fs") {
        const double v = PointsOfHalfPoints(w.Number);
        // Sizes of zero or less, or equal to the current size, write nothing. With a base of 10,
        // "\fs20" gives "\p0 " and "\fs24" gives "\p:" with the text of 12.
        if (!(v > 0) || v == currentSize_) return;
        if (v == baseSize_)
            out_ += QStringLiteral("\\p0 ");
        else
            out_ += QStringLiteral("\\p:") + SizeText(v) + QStringLiteral(": ");
        currentSize_ = v;
    } else if (word == u"cf") {
        // A missing number or an index outside the colour table is ignored.
        if (!w.HasNumber || w.Number < 0 || w.Number >= static_cast<int64_t>(t_.Colors.size())) return;
        const int32_t c = t_.Colors[static_cast<size_t>(w.Number)];
        // Before any text the markup is still in its starting colour, so a switch to 0 would
        // change nothing.
        if (c == 0) {
            if (textWritten_) out_ += QStringLiteral("\\c0 ");
        } else {
            out_ += QStringLiteral("\\c:") + HexText(static_cast<uint32_t>(c)) + QStringLiteral(": ");
        }
    }
}

void MarkupWriter::TextComes(const rtf::Token& t) {
    // A negative font number, or one missing from the table, counts as the base face.
    const rtf::FontEntry* e = t.Font >= 0 ? t_.Font(t.Font) : nullptr;
    const QString& name = e ? e->Name : baseName_;
    if (name == currentFont_) return;
    if (name == baseName_)
        out_ += QStringLiteral("\\f0 ");
    else if (IsSymbolFace(name))
        out_ += QStringLiteral("\\g1 ");
    else
        out_ += QStringLiteral("\\f:") + name + QStringLiteral(": ");
    currentFont_ = name;
}

// The assembly of MarkupToRtf: the body and the entries its codes add to the two tables.
struct RtfAssembly {
    std::vector<rtf::FontEntry> Fonts;
    std::vector<int32_t> Colors;  // entries 1, 2, ...
    QString Body;
};

RtfAssembly AssembleBody(const QString& markup, const FontRecord& font, int32_t colour) {
    RtfAssembly a;
    // Fixes the table layout the codes rely on: font 0 is the caller's face, font 1 the Greek
    // face, and colour entry 1 the caller's colour, so "\f0"/"\g0", "\g1" and "\c0" map to "\f0",
    // "\f1" and "\cf1".
    a.Fonts.push_back({font.Name, font.Charset});
    a.Fonts.push_back({GreekFontName, kSymbolCharset});
    a.Colors.push_back(colour);
    // The raise or drop in half-points is 0.6 of the size in points: 10 points gives 6, and 12
    // gives 7.2, which rounds to 7.
    const QString offset = QString::number(static_cast<int32_t>(RoundHalfEven(font.Size * 0.6)));
    const QString baseSize = QString::number(HalfPoints(font.Size));
    FontRecord named;  // one record for every "\f:" code; its charset carries over
    named.Size = 0;
    QString& body = a.Body;
    const qsizetype n = markup.size();
    qsizetype i = 0;
    while (i < n) {
        const markup::MarkupToken t = markup::NextMarkupToken(markup, i);
        i = t.End;
        // Nothing after the end mark is converted. Start marks and a trailing lone backslash fall
        // through to the Code test below and write nothing.
        if (t.Is(TokenKind::EndMark)) break;
        if (t.Is(TokenKind::Text)) {
            for (const QChar c : t.Run) {
                // Braces are escaped because in RTF they open and close groups.
                if (c == u'{' || c == u'}') body.append(u'\\');
                body.append(c);
            }
            continue;
        }
        if (t.Is(TokenKind::Character)) {
            // An escape whose hex gave no character writes nothing.
            if (t.Char) {
                if (*t.Char == u'\\' || *t.Char == u'{' || *t.Char == u'}') body.append(u'\\');
                body.append(*t.Char);
            }
            continue;
        }
        if (!t.Is(TokenKind::Code)) continue;
        const QStringView code = t.Code;
        const QString& argument = t.Argument;

        if (code == u"i1")
            body += QStringLiteral("\\i ");
        else if (code == u"i0")
            body += QStringLiteral("\\i0 ");
        else if (code == u"b1")
            body += QStringLiteral("\\b ");
        else if (code == u"b0")
            body += QStringLiteral("\\b0 ");
        else if (code == u"u1")
            body += QStringLiteral("\\ul ");
        else if (code == u"u0")
            body += QStringLiteral("\\ulnone ");
        else if (code == u"s1")
            body += QStringLiteral("\\strike ");
        else if (code == u"s0")
            body += QStringLiteral("\\strike0 ");
        else if (code == u"+1")
            body += QStringLiteral("\\up") + offset + u' ';
        else if (code == u"+0")
            body += QStringLiteral("\\up0 ");
        else if (code == u"-1")
            body += QStringLiteral("\\dn") + offset + u' ';
        else if (code == u"-0")
            body += QStringLiteral("\\dn0 ");
        else if (code == u"g1")
            body += QStringLiteral("\\f1 ");
        else if (code == u"g0" || code == u"f0")
            body += QStringLiteral("\\f0 ");
        else if (code == u"f:") {
            const QString name = argument.trimmed();
            if (!name.isEmpty()) {
                named.Name = name;
                ValidateFontRecord(named);
                // The index is the table size before the push, so each "\f:" adds a new entry even
                // for a repeated name: two "\f:A:" codes give "\f2" and "\f3".
                body += QStringLiteral("\\f%1 ").arg(a.Fonts.size());
                a.Fonts.push_back({named.Name, named.Charset});
            }
        } else if (code == u"p:") {
            if (const auto size = SizeFromDigits(argument)) {
                const int32_t half = HalfPoints(*size);
                // A size that rounds to zero half-points is dropped.
                if (half > 0) body += QStringLiteral("\\fs%1 ").arg(half);
            }
        } else if (code == u"p0") {
            body += QStringLiteral("\\fs") + baseSize + u' ';
        } else if (code == u"c:") {
            const auto v = HexFromDigits(argument);
            // Colours of zero or less are dropped. The index is the size after the push because
            // Colors[0] is table entry 1, so the first added colour is "\cf2".
            if (v && markup::ColorFromHex(*v) > 0) {
                a.Colors.push_back(markup::ColorFromHex(*v));
                body += QStringLiteral("\\cf%1 ").arg(a.Colors.size());
            }
        } else if (code == u"c0") {
            // Returns to entry 1, the caller's colour.
            body += QStringLiteral("\\cf1 ");
        } else if (code == u"tb") {
            body += QStringLiteral("\\tab ");
        } else if (code == u"cr") {
            body += QStringLiteral("\\par ");
        }
    }
    return a;
}

}  // namespace

QString RtfToMarkup(const QString& rtf, FontRecord& font, int32_t /*colour*/) {
    // Text that is not RTF comes back unchanged, and the font record is left untouched.
    if (!rtf::IsRtf(rtf)) return rtf;
    const rtf::Document doc = rtf::Read(rtf);
    rtf::RtfTables tables = rtf::ReadRtfTables(doc, font, 0);

    // The base size: the body's first "\fs".
    font.Size = 10;
    // Only the first "\fs" is read: the loop stops there even when its value is not positive, and
    // 10 then stays the base size.
    for (size_t k = static_cast<size_t>(tables.BodyStart); k < doc.Tokens.size(); ++k) {
        if (!doc.Tokens[k].IsWord(u"fs")) continue;
        const double v = PointsOfHalfPoints(doc.Tokens[k].Number);
        if (v > 0) font.Size = static_cast<float>(v);
        break;
    }

    // The markup's base font, which the record reports: the default entry (the caller's font
    // without one). A default entry in the Symbol face, whose text is Greek, leaves that to the
    // first other entry; without another the caller's font stands in for it and the whole text is
    // Greek.
    rtf::FontEntry base{font.Name, font.Charset};
    bool wholeGreek = false;
    const int64_t byDefault = tables.DefaultFont;
    // Without a default entry in the table, the caller's font stays the base.
    if (rtf::FontEntry* e = tables.Font(byDefault)) {
        base = *e;
        if (IsSymbolFace(e->Name)) {
            // The other entry of the lowest number.
            const rtf::Font* other = nullptr;
            for (const rtf::Font& f : doc.Fonts)
                if (f.Number != byDefault && (!other || f.Number < other->Number)) other = &f;
            base = other ? *tables.Font(other->Number) : rtf::FontEntry{font.Name, font.Charset};
            if (!other) {
                *e = base;
                wholeGreek = true;
            }
        }
    }

    MarkupWriter writer(doc, tables, base.Name, font.Size);
    QString body = writer.Run();
    while (body.endsWith(u' ')) body.chop(1);
    if (body.size() > 3 && body.endsWith(QStringLiteral("\\cr"))) body.chop(3);

    QString out = wholeGreek ? QStringLiteral("\\< \\g1 ") + body + QStringLiteral("\\g0 ")
                             : QStringLiteral("\\< ") + body;
    out += QStringLiteral("\\>");
    // The record reports the base face and character set; its size was set above.
    font.Name = base.Name;
    font.Charset = base.Charset;
    return out;
}

QString AssembleMarkupRtf(const QString& markup, const FontRecord& font, int32_t colour) {
    // Empty markup gives an empty string, with no header.
    if (markup.isEmpty()) return {};
    // The markup is first taken through BracketToMarkup before its tokens are read.
    const RtfAssembly a = AssembleBody(BracketToMarkup(markup), font, colour);
    QString rtf = QStringLiteral("{\\rtf1{\\fonttbl");
    for (size_t k = 0; k < a.Fonts.size(); ++k)
        rtf += QStringLiteral("{\\f%1\\fnil\\fcharset%2 %3;}")
                   .arg(k)
                   .arg(a.Fonts[k].Charset)
                   .arg(a.Fonts[k].Name);
    rtf += QStringLiteral("}{\\colortbl ");
    // Each colour follows a semicolon, so the table's first, empty entry comes before them and
    // Colors[0] becomes entry 1.
    for (const int32_t c : a.Colors) rtf += u';' + RtfColor(c);
    // The body starts in colour 1, font 0 and the base size in half-points.
    rtf += QStringLiteral(";}\\viewkind\\uc14\\pard\\cf1\\f0\\fs%1 ").arg(HalfPoints(font.Size));
    rtf += a.Body;
    rtf += QStringLiteral("\\par }");
    return rtf;
}

QString MarkupToRtf(const QString& markup, const FontRecord& font, int32_t colour) {
    if (markup.isEmpty()) return {};
    RichTextBox& box = HiddenRichTextBox();
    // The hidden box reads the assembled RTF and writes its own form of it, which is what callers
    // receive.
    box.SetTextRTF(AssembleMarkupRtf(markup, font, colour));
    return box.TextRTF();
}

QString ScaleRtfSizes(const QString& rtf, float factor) {
    if (!rtf::IsRtf(rtf)) return rtf;
    const rtf::Document doc = rtf::Read(rtf);
    // The body begins after whichever of the font and colour tables ends later.
    const qsizetype bodyStart = rtf::BodyStartFrom(doc, std::max(doc.FontTableEnd, doc.ColourTableEnd));
    const auto n = static_cast<qsizetype>(doc.Tokens.size());
    // Everything before the body is copied as it is.
    const qsizetype header = bodyStart < n ? doc.Tokens[static_cast<size_t>(bodyStart)].At : rtf.size();

    // Half-points times the factor, rounded half to even, held between 4 and the largest size.
    // "\fs20" at 1.5 gives 30, at 0.1 gives 4, and NaN gives 4.
    const auto scaled = [factor](int64_t halfPoints) {
        const double v = static_cast<double>(halfPoints) * static_cast<double>(factor);
        return static_cast<int32_t>(
            RoundHalfEven(std::clamp(std::isnan(v) ? 0.0 : v, 4.0, 2 * rtf::kLargestRtfSize)));
    };
    // The size in force starts as the body's first "\fs", scaled.
    int32_t current = 20;
    if (header > 0) {
        for (qsizetype k = bodyStart; k < n; ++k) {
            const rtf::Token& t = doc.Tokens[static_cast<size_t>(k)];
            if (!t.IsWord(u"fs")) continue;
            if (t.HasNumber && t.Number >= 0) current = scaled(t.Number);
            break;
        }
    }
    const auto offset = [&current] {
        // Raises and drops are 0.3 of the current half-points, the same as 0.6 of the points: 30
        // half-points gives 9.
        return QString::number(static_cast<int32_t>(RoundHalfEven(current * 0.3)));
    };

    QString out = rtf.left(header);
    out.reserve(rtf.size() + rtf.size() / 4);
    qsizetype copied = header;  // the RTF is copied up to here
    // Each word of the body that names a size or a raised or lowered run is written anew; the
    // blank that ends it, and everything else, is copied.
    const auto rewrite = [&](const rtf::Token& t, const QString& with) {
        // Copies the text between the last rewritten word and this one, so tokens must come in
        // increasing order of position.
        out += QStringView(rtf).mid(copied, t.At - copied);
        out += with;
        copied = t.End;
    };
    for (qsizetype k = bodyStart; k < n; ++k) {
        const rtf::Token& t = doc.Tokens[static_cast<size_t>(k)];
        if (!t.Is(rtf::Token::Kind::Word)) continue;
        const QStringView word = t.Word;
        if (word == u"fs") {
            if (t.HasNumber && t.Number >= 0) {
                current = scaled(t.Number);
                rewrite(t, QStringLiteral("\\fs%1").arg(current));
            } else {
                // An "\fs" with no number or a negative one is removed.
                rewrite(t, QString());
            }
        } else if (word == u"up" || word == u"dn") {
            const bool level = t.HasNumber && t.Number == 0;
            rewrite(t, QStringLiteral("\\") + word.toString() + (level ? QStringLiteral("0") : offset()));
        } else if (word == u"super") {
            rewrite(t, QStringLiteral("\\up") + offset());
        } else if (word == u"sub") {
            rewrite(t, QStringLiteral("\\dn") + offset());
        } else if (word == u"nosupersub") {
            // Both directions are reset, since "\nosupersub" ends either kind of shifted run.
            rewrite(t, QStringLiteral("\\dn0\\up0"));
        }
    }
    // Copies whatever follows the last rewritten word.
    out += QStringView(rtf).mid(copied);
    return out;
}

}  // namespace lq
