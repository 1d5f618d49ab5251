#include "markup/rtf_reading.h"

#include <algorithm>
#include <utility>

#include "core/font_services.h"

namespace lq::rtf {
namespace {

using Kind = Token::Kind;

// The index of the first token from `from` for which `is` holds, or -1.
template <class Is>
qsizetype FindToken(const Document& d, qsizetype from, Is&& is) {
    for (auto k = static_cast<size_t>(std::max<qsizetype>(from, 0)); k < d.Tokens.size(); ++k)
        if (is(d.Tokens[k])) return static_cast<qsizetype>(k);
    return -1;
}

// Whether the group opened at token `k` begins with the word `word` (or, for "*", the symbol).
bool OpensWith(const Document& d, qsizetype k, QStringView word) {
    const auto next = static_cast<size_t>(k + 1);
    if (next >= d.Tokens.size()) return false;
    const Token& t = d.Tokens[next];
    if (word == u"*") return t.Is(Kind::Symbol) && t.Char == u'*';
    return t.IsWord(word);
}

// The index of the first shown text token other than a blank that stands in no hidden group, or -1.
qsizetype FirstShownText(const Document& d) {
    const auto n = static_cast<qsizetype>(d.Tokens.size());
    for (qsizetype k = 0; k < n;) {
        const Token& t = d.Tokens[static_cast<size_t>(k)];
        if (t.Is(Kind::Text) && t.Char != u' ' && !t.Hidden) return k;
        k = t.Is(Kind::Open) && t.Hidden ? std::max(t.After, k + 1) : k + 1;
    }
    return -1;
}

}  // namespace

bool IsRtf(const QString& text) {
    return text.startsWith(QStringLiteral("{\\rtf"));
}

qsizetype BodyStartFrom(const Document& rtf, qsizetype from, bool* atPard) {
    const auto isPard = [](const Token& t) { return t.IsWord(u"pard"); };
    qsizetype p = from;
    qsizetype pard = FindToken(rtf, p, isPard);
    // Takes the group at `open` when it stands before the next "\pard"; without a "\pard", only
    // when nothing but blanks stand between it and the current position.
    const auto take = [&](qsizetype open) {
        if (open < 0 || (pard >= 0 && open >= pard)) return false;
        if (pard < 0) {
            for (qsizetype k = p; k < open; ++k) {
                const Token& t = rtf.Tokens[static_cast<size_t>(k)];
                if (!t.Is(Kind::Text) || t.Char != u' ') return false;
            }
        }
        p = rtf.Tokens[static_cast<size_t>(open)].After;
        if (pard >= 0 && pard < p) pard = FindToken(rtf, p, isPard);
        return true;
    };
    const auto groupWith = [&](QStringView word) {
        return FindToken(rtf, p, [&](const Token& t) {
            return t.Is(Kind::Open) && OpensWith(rtf, &t - rtf.Tokens.data(), word);
        });
    };
    take(groupWith(u"info"));
    while (take(groupWith(u"*"))) {
    }
    if (const qsizetype view = FindToken(rtf, p, [](const Token& t) { return t.IsWord(u"viewkind"); });
        view >= 0) {
        p = view;
        if (pard >= 0 && pard < p) pard = FindToken(rtf, p, isPard);
    }
    if (pard >= 0) p = pard;
    if (atPard) *atPard = pard >= 0;
    return p;
}

const FontEntry* RtfTables::Font(int64_t number) const {
    const rtf::Font* f = Doc ? Doc->FontNumbered(number) : nullptr;
    return f ? &Fonts[static_cast<size_t>(f - Doc->Fonts.data())] : nullptr;
}

FontEntry* RtfTables::Font(int64_t number) {
    return const_cast<FontEntry*>(std::as_const(*this).Font(number));
}

RtfTables ReadRtfTables(const Document& rtf, const FontRecord& font, int32_t defaultColor) {
    RtfTables t;
    t.Doc = &rtf;
    t.HasFontTable = rtf.HasFontTable;
    // The entries by their numbers (a number written again keeps its last entry).
    for (const rtf::Font& f : rtf.Fonts) {
        FontEntry e{f.Face, f.Charset.value_or(kDefaultCharset)};
        if (e.Name.isEmpty()) {
            e = {font.Name, font.Charset};
        } else if (const int32_t installed = FontCharsetOf(e.Name); installed >= 0) {
            // The installed face's set: the one the face draws in.
            e.Charset = static_cast<int16_t>(installed);
        }
        t.Fonts.push_back(e);
    }
    if (const rtf::Font* f = rtf.DefaultFontEntry()) t.DefaultFont = f->Number;

    t.Colors.push_back(defaultColor);
    for (const Colour& c : rtf.Colours)
        if (c.Complete()) t.Colors.push_back(static_cast<int32_t>(c.Rgb()));

    // The body is searched for after the tables; where text stands before them (tables written
    // late), it begins with the RTF, whose groups no reader shows are passed over.
    const qsizetype bodySearch = std::max(rtf.FontTableEnd, rtf.ColourTableEnd);
    if (const qsizetype text = FirstShownText(rtf); text >= 0 && text < bodySearch) {
        t.BodyStart = std::min<qsizetype>(1, static_cast<qsizetype>(rtf.Tokens.size()));
        t.BodyAtPard = false;
        return t;
    }
    t.BodyStart = BodyStartFrom(rtf, bodySearch, &t.BodyAtPard);
    return t;
}

}  // namespace lq::rtf
