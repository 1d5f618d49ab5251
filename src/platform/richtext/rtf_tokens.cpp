#include "platform/richtext/rtf_tokens.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "platform/drawing/fonts.h"

namespace lq::rtf {
namespace {

constexpr int64_t kNumberCap = int64_t{1} << 40;
constexpr char16_t kNoChar = 0xFFFD;

bool IsAsciiLetter(QChar c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool IsDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

int HexValue(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9') return u - u'0';
    if (u >= u'a' && u <= u'f') return u - u'a' + 10;
    if (u >= u'A' && u <= u'F') return u - u'A' + 10;
    return -1;
}

bool IsLineEnd(QChar c) {
    return c == u'\r' || c == u'\n';
}

// The index of the first character from `at` that is no line end.
qsizetype PastLineEnds(const QString& s, qsizetype at) {
    while (at < s.size() && IsLineEnd(s[at])) ++at;
    return at;
}

// One "\'" escape whose first digit is at `at`: the first character always belongs to it, the
// second only when it is a hexadecimal digit. Line ends among them are no text and are passed
// over. The value is that of the leading hexadecimal digits.
int ReadHex(const QString& s, qsizetype at, qsizetype& next) {
    const qsizetype n = s.size();
    at = PastLineEnds(s, at);
    if (at >= n) {
        next = n;
        return 0;
    }
    const int first = HexValue(s[at]);
    next = at + 1;
    const qsizetype at2 = PastLineEnds(s, next);
    const int second = at2 < n ? HexValue(s[at2]) : -1;
    if (second >= 0) next = at2 + 1;
    if (first < 0) return 0;
    return second >= 0 ? first * 16 + second : first;
}

// The standard's special characters: each stands for a character of its own, or (0) for a mark
// that joins, parts or orders characters and shows nothing, which no reader keeps.
struct SpecialChar {
    QStringView Word;
    char16_t Char;
};
constexpr SpecialChar kSpecialChars[] = {
    {u"emdash", 0x2014},    {u"endash", 0x2013},    {u"emspace", 0x2003}, {u"enspace", 0x2002},
    {u"qmspace", 0x2005},   {u"bullet", 0x2022},    {u"lquote", 0x2018},  {u"rquote", 0x2019},
    {u"ldblquote", 0x201C}, {u"rdblquote", 0x201D}, {u"zwj", 0},          {u"zwnj", 0},
    {u"ltrmark", 0},        {u"rtlmark", 0},        {u"zwbo", 0},         {u"zwnbo", 0},
};

// The standard's breaks, as the word of the break every reader takes: a section, a page, a column,
// a line and a table row end the line as a paragraph does; a table cell ends as a tab does.
// Breaks a layout only reports ("\softline", "\softpage") are no breaks of the text.
QStringView BreakAs(QStringView word) {
    static constexpr QStringView kLineBreaks[] = {u"line", u"lbr", u"sect", u"page", u"column", u"row", u"nestrow"};
    for (const QStringView w : kLineBreaks)
        if (word == w) return u"par";
    if (word == u"cell" || word == u"nestcell") return u"tab";
    return word;
}

enum class Dest : uint8_t { Body, FontTable, ColourTable };

// What a group carries.
// The ranges of characters a writer of double-byte text names a font for.
enum Range : int8_t { kNoRange = -1, kLowRange = 0, kHighRange = 1, kDoubleRange = 2 };

struct Group {
    int64_t Font = -1;  // -1: the default font
    // The fonts of the ranges ("\loch", "\hich", "\dbch" with "\afN" or "\fN"): -1 none.
    std::array<int64_t, 3> RangeFonts{-1, -1, -1};
    Range TextRange = kNoRange;  // the last range word: the range text is in
    Range AfRange = kNoRange;    // the range an "\af" or "\f" names: none after "\rtlch"/"\ltrch"
    bool HiddenText = false;     // "\v": its text is hidden
    int64_t UnicodeSkip = 1;
    Dest Where = Dest::Body;
    qsizetype Open = -1;   // the index of its "{" token; -1 outside every group
    bool Hidden = false;   // inside a destination that its first token hides ("{\*", "{\panose", ...)
    bool Upr = false;      // a "\upr" group: its Unicode "{\*\ud" group stands for its other groups
    // The font text stands in, and its code page, found once for each change of the group's fonts
    // or of the tables (Reader::tables_): the entry's number (-1: none) and code page, for a byte
    // below 80h (and every token but text) and for one from 80h, which differ in a range's fonts.
    uint32_t Looked = 0;
    int32_t TextFont = -1;
    int TextCodePage = kSystemCodePage;
    int32_t HighFont = -1;
    int HighCodePage = kSystemCodePage;
};

class Reader {
public:
    explicit Reader(const QString& rtf) { d_.Rtf = rtf; }
    Document Read();

private:
    void ControlWord(qsizetype& i);
    void HexEscape(qsizetype& i);
    // A byte of the text (a plain ASCII character or an escape) in the code page of its font, or
    // of the character whose bytes it goes on with.
    void Byte(uint8_t b, qsizetype at, qsizetype end, bool escaped);
    // A character above ASCII written as itself (the RTF of a program that writes its code page's
    // characters raw, read as text).
    void Char(QChar c, qsizetype at);
    // Ends the bytes of a character begun: a word, a symbol or a character of its own comes.
    void EndBytes();
    // A character of the text; `font` is the font it began in when that is not the group's.
    void Emit(QChar c, qsizetype at, qsizetype end, bool escaped, bool symbolCode = false,
              std::optional<int32_t> font = std::nullopt);
    // A token in the font text stands in here; Pushed: in `font`.
    Token& Push(Token::Kind kind, qsizetype at, qsizetype end);
    Token& Pushed(Token::Kind kind, qsizetype at, qsizetype end, int32_t font);
    // Marks the group just opened as hidden when its first token says so.
    void FirstOfGroup(bool hidden);
    void HideGroup();
    void EndEntry();
    // Finds the font text stands in here, and its code page, where the group's font or the tables
    // changed since the group last looked (Group::TextFont, Group::TextCodePage).
    void Look() {
        if (g_.Looked != tables_) LookAgain();
    }
    void LookAgain();
    // The code page of text here: of a byte below 80h, or (high) of one from 80h or of a byte that
    // goes on with a character begun.
    int CodePageOfText(bool high) {
        if (g_.Where == Dest::FontTable) return entry_ >= 0 ? EntryCodePage() : d_.CodePage;
        Look();
        return high ? g_.HighCodePage : g_.TextCodePage;
    }
    // The font of a character here (for text from 80h: the high range's).
    int32_t FontOfText(bool high) {
        Look();
        return high ? g_.HighFont : g_.TextFont;
    }
    // The words of the ranges' fonts; false for any other word.
    bool RangeWord(QStringView word, bool has, int64_t v);
    int EntryCodePage() const;
    // The font table, the default font or the document's code page changed.
    void TablesChanged() { ++tables_; }
    void SetCodePage(int codePage) {
        d_.CodePage = codePage;
        TablesChanged();
    }

    Document d_;
    std::vector<Group> stack_;
    Group g_;
    int64_t skip_ = 0;  // characters still to pass over after a "\u" character
    uint32_t tables_ = 1;  // counts the changes of the tables, for Group::Looked
    // The "{" of each group of the innermost "\upr" group read so far, before its "{\*\ud".
    std::vector<qsizetype> uprOthers_;
    // The fonts in force at the end of the last of those groups, which the Unicode group's text
    // is in until it names its own.
    std::optional<Group> uprFonts_;
    // The bytes being read: their code page's reader, and where the character they make begins.
    std::optional<CodePageReader> bytes_;
    qsizetype bytesAt_ = 0;
    bool bytesEscaped_ = false;
    int32_t bytesFont_ = -1;
    // The font entry being read: -1 when none; the depth of the group it began in.
    int64_t entry_ = -1;
    size_t entryDepth_ = 0;
    std::optional<int16_t> entryCharset_;
    std::optional<int> entryCpg_;
    QString entryName_;
    bool nameEnded_ = false;
    Colour colour_;
};

Token& Reader::Pushed(Token::Kind kind, qsizetype at, qsizetype end, int32_t font) {
    Token& t = d_.Tokens.emplace_back();
    t.Type = kind;
    t.At = at;
    t.End = end;
    t.Font = font;
    return t;
}

Token& Reader::Push(Token::Kind kind, qsizetype at, qsizetype end) {
    if (g_.Where != Dest::Body) return Pushed(kind, at, end, -1);
    Look();
    return Pushed(kind, at, end, g_.TextFont);
}

void Reader::FirstOfGroup(bool hidden) {
    if (!hidden || g_.Open < 0 || static_cast<qsizetype>(d_.Tokens.size()) != g_.Open + 2) return;
    HideGroup();
    g_.Hidden = true;
}

void Reader::HideGroup() {
    if (g_.Open >= 0) d_.Tokens[static_cast<size_t>(g_.Open)].Hidden = true;
}

int Reader::EntryCodePage() const {
    if (entryCpg_ && HasCodePage(*entryCpg_)) return *entryCpg_;
    return CodePageOfCharset(entryCharset_.value_or(kDefaultCharset), d_.CodePage);
}

void Reader::LookAgain() {
    g_.Looked = tables_;
    const auto find = [this](int64_t number, int32_t& font, int& codePage) {
        const Font* f = d_.FontNumbered(number);
        if (!f) f = d_.FontNumbered(g_.Font);
        if (!f) f = d_.DefaultFontEntry();
        font = f ? static_cast<int32_t>(f->Number) : -1;
        codePage = f ? f->CodePage : d_.CodePage;
    };
    // A double-byte run is in its range's font whatever its bytes; a single-byte one in the low or
    // the high range's font by the byte.
    const auto& ranges = g_.RangeFonts;
    const bool doubleByte = g_.TextRange == kDoubleRange;
    const int64_t low = g_.TextRange == kNoRange ? -1 : ranges[doubleByte ? kDoubleRange : kLowRange];
    const int64_t high = g_.TextRange == kNoRange ? -1 : ranges[doubleByte ? kDoubleRange : kHighRange];
    find(low, g_.TextFont, g_.TextCodePage);
    find(high, g_.HighFont, g_.HighCodePage);
}

bool Reader::RangeWord(QStringView word, bool has, int64_t v) {
    if (word == u"loch" || word == u"hich" || word == u"dbch") {
        g_.TextRange = word == u"loch" ? kLowRange : word == u"hich" ? kHighRange : kDoubleRange;
        g_.AfRange = g_.TextRange;
    } else if (word == u"rtlch" || word == u"ltrch") {
        g_.AfRange = kNoRange;
    } else if (word == u"af" || word == u"f") {
        // A number without an entry changes nothing.
        if (!has || !d_.FontNumbered(v)) return true;
        if (word == u"f") g_.Font = v;
        if (g_.AfRange != kNoRange) g_.RangeFonts[static_cast<size_t>(g_.AfRange)] = v;
    } else if (word == u"plain") {
        g_.Font = -1;
        g_.RangeFonts = {-1, -1, -1};
        g_.TextRange = g_.AfRange = kNoRange;
    } else {
        return false;
    }
    g_.Looked = 0;
    return true;
}

void Reader::Emit(QChar c, qsizetype at, qsizetype end, bool escaped, bool symbolCode, std::optional<int32_t> font) {
    if (c.unicode() < 0x20 || c.unicode() == kNoChar) return;
    if (!font && g_.Where == Dest::Body) font = FontOfText(c.unicode() >= 0x80);
    if (g_.Where == Dest::FontTable && entry_ >= 0 && !g_.Hidden) {
        if (c == u';') nameEnded_ = true;
        if (!nameEnded_ && entryName_.size() < 4 * kMaxFontName) entryName_.append(c);
    } else if (g_.Where == Dest::ColourTable && c == u';') {
        d_.Colours.push_back(colour_);
        colour_ = Colour{};
    }
    Token& t = font ? Pushed(Token::Kind::Text, at, end, *font) : Push(Token::Kind::Text, at, end);
    t.Hidden = g_.HiddenText;
    t.Char = c;
    t.Escaped = escaped;
    t.SymbolCode = symbolCode;
}

void Reader::Byte(uint8_t b, qsizetype at, qsizetype end, bool escaped) {
    if (skip_ > 0) {
        --skip_;
        return;
    }
    // A character begun takes the byte where it stands in the code page the character began in,
    // in another group or font too; in another code page the character begun is dropped. Else the
    // byte begins a character in the code page of its own font.
    if (bytes_ && bytes_->Waiting() && bytes_->CodePage() != CodePageOfText(true)) bytes_->Drop();
    if (!bytes_ || !bytes_->Waiting()) {
        const bool high = b >= 0x80;
        const int codePage = CodePageOfText(high);
        const int32_t font = g_.Where == Dest::Body ? FontOfText(high) : -1;
        if (codePage == kSymbolFaceCodePage) return Emit(QChar(b), at, end, escaped, true, font);
        if (!bytes_ || bytes_->CodePage() != codePage) bytes_.emplace(codePage);
        bytesAt_ = at;
        bytesEscaped_ = escaped;
        bytesFont_ = font;
    }
    const QStringView chars = bytes_->Take(b);
    // More than one: a lead byte that made no character with this byte, then this byte alone.
    // Each is in the font whose code page read it.
    for (qsizetype k = 0; k < chars.size(); ++k) {
        const bool alone = k > 0 && k + 1 == chars.size();
        Emit(chars[k], alone ? at : bytesAt_, end, alone ? escaped : bytesEscaped_, false, bytesFont_);
    }
}

void Reader::Char(QChar c, qsizetype at) {
    if (skip_ > 0) {
        --skip_;
        return;
    }
    EndBytes();
    Emit(c, at, at + 1, false);
}

void Reader::EndBytes() {
    if (bytes_) bytes_->Drop();
}

void Reader::HexEscape(qsizetype& i) {
    const qsizetype at = i;
    qsizetype next = 0;
    const int v = ReadHex(d_.Rtf, i + 2, next);
    i = next;
    // In code page 932 the byte ECh alone stands for the character of code B5h.
    if (v == 0xEC && skip_ == 0 && !(bytes_ && bytes_->Waiting()) && CodePageOfText(true) == 932)
        return Emit(CharOfCodeIn(932, 0xB5), at, i, true);
    Byte(static_cast<uint8_t>(v), at, i, true);
}

void Reader::ControlWord(qsizetype& i) {
    const QString& s = d_.Rtf;
    const qsizetype n = s.size();
    const qsizetype at = i;
    qsizetype k = i + 1;
    while (k < n && IsAsciiLetter(s[k])) ++k;
    const QStringView word = QStringView(s).mid(i + 1, k - i - 1);
    bool has = false;
    int64_t v = 0;
    const bool negative = k + 1 < n && s[k] == u'-' && IsDigit(s[k + 1]);
    if (negative) ++k;
    while (k < n && IsDigit(s[k])) {
        v = std::min(kNumberCap, v * 10 + (s[k].unicode() - u'0'));
        ++k;
        has = true;
    }
    if (negative) v = -v;
    i = k < n && s[k] == u' ' ? k + 1 : k;

    EndBytes();
    for (const SpecialChar& special : kSpecialChars) {
        if (word != special.Word) continue;
        // A character of its own: one of those the fallback of a "\u" character holds.
        if (skip_ > 0) {
            --skip_;
            return;
        }
        if (special.Char != 0) Emit(QChar(special.Char), at, k, true);
        return;
    }
    skip_ = 0;
    if (word == u"u" && has) {
        Emit(QChar(static_cast<char16_t>(v < 0 ? v + 65536 : v)), at, k, true);
        skip_ = std::max<int64_t>(g_.UnicodeSkip, 0);
        return;
    }
    Token& t = Push(Token::Kind::Word, at, k);
    t.Word = BreakAs(word);
    t.HasNumber = has;
    t.Number = v;
    if (g_.Open >= 0 && static_cast<qsizetype>(d_.Tokens.size()) == g_.Open + 2) {
        const bool table = word == u"fonttbl" || word == u"colortbl";
        FirstOfGroup(!table && IsHiddenDestination(word));
    }

    if (word == u"upr") {
        g_.Upr = true;
        uprOthers_.clear();
        uprFonts_.reset();
    } else if (word == u"ud" && !stack_.empty() && stack_.back().Upr && g_.Open >= 0 &&
               static_cast<qsizetype>(d_.Tokens.size()) == g_.Open + 3 &&
               d_.Tokens[static_cast<size_t>(g_.Open + 1)].Is(Token::Kind::Symbol)) {
        // "{\upr{ANSI text}{\*\ud{Unicode text}}}": a reader of Unicode shows the second.
        g_.Hidden = false;
        d_.Tokens[static_cast<size_t>(g_.Open)].Hidden = false;
        for (const qsizetype other : uprOthers_)
            if (other != g_.Open) d_.Tokens[static_cast<size_t>(other)].Hidden = true;
        uprOthers_.clear();
        if (uprFonts_) {
            g_.Font = uprFonts_->Font;
            g_.RangeFonts = uprFonts_->RangeFonts;
            g_.TextRange = uprFonts_->TextRange;
            g_.AfRange = uprFonts_->AfRange;
            g_.Looked = 0;
            uprFonts_.reset();
        }
    }
    if (word == u"bin" && has) {
        // Binary data: that many characters after the blank, none of them RTF.
        i = std::min(n, i + std::max<int64_t>(v, 0));
    } else if (word == u"uc" && has) {
        g_.UnicodeSkip = v;
    } else if (word == u"fonttbl") {
        // The tables' groups are hidden wherever their word stands in them.
        g_.Where = Dest::FontTable;
        d_.HasFontTable = true;
        HideGroup();
    } else if (word == u"colortbl") {
        g_.Where = Dest::ColourTable;
        colour_ = Colour{};
        HideGroup();
    } else if (g_.Where == Dest::FontTable) {
        if (word == u"f" && has) {
            EndEntry();
            if (v >= 0) {
                entry_ = v;
                entryDepth_ = stack_.size();
            }
        } else if (word == u"fcharset" && has && entry_ >= 0) {
            entryCharset_ = static_cast<int16_t>(std::clamp<int64_t>(v, 0, 255));
        } else if (word == u"cpg" && has && entry_ >= 0) {
            entryCpg_ = static_cast<int>(std::clamp<int64_t>(v, 0, 65535));
        }
    } else if (g_.Where == Dest::ColourTable) {
        const int32_t part = static_cast<int32_t>(std::clamp<int64_t>(v, 0, 255));
        if (word == u"red" && has) colour_.Red = part, colour_.HasRed = true;
        if (word == u"green" && has) colour_.Green = part, colour_.HasGreen = true;
        if (word == u"blue" && has) colour_.Blue = part, colour_.HasBlue = true;
    } else if (word == u"v") {
        g_.HiddenText = !has || v != 0;
    } else if (RangeWord(word, has, v)) {
        if (word == u"plain") g_.HiddenText = false;
    } else if (word == u"deff" && has) {
        d_.DefaultFont = v;
        TablesChanged();
    } else if (word == u"ansi") {
        SetCodePage(1252);
    } else if (word == u"ansicpg" && has) {
        if (v > 0 && v < 65536 && HasCodePage(static_cast<int>(v))) SetCodePage(static_cast<int>(v));
    } else if (word == u"mac") {
        SetCodePage(10000);
    } else if (word == u"pc") {
        SetCodePage(437);
    } else if (word == u"pca") {
        SetCodePage(850);
    }
}

void Reader::EndEntry() {
    if (entry_ >= 0) {
        Font f;
        f.Number = entry_;
        f.Face = entryName_.trimmed().left(kMaxFontName).trimmed();
        f.Charset = entryCharset_;
        // The "Symbol" face shows its own layout whatever code page the entry names.
        f.CodePage = !IsSymbolFace(f.Face) && entryCpg_ && HasCodePage(*entryCpg_)
                         ? *entryCpg_
                         : CodePageOfFont(f.Face, entryCharset_.value_or(kDefaultCharset), d_.CodePage);
        const auto [k, added] = d_.FontIndex.try_emplace(entry_, static_cast<int32_t>(d_.Fonts.size()));
        if (added)
            d_.Fonts.push_back(f);
        else
            d_.Fonts[static_cast<size_t>(k->second)] = f;
        TablesChanged();
    }
    entry_ = -1;
    entryCharset_.reset();
    entryCpg_.reset();
    entryName_.clear();
    nameEnded_ = false;
}

Document Reader::Read() {
    const QString& s = d_.Rtf;
    const qsizetype n = s.size();
    // Every token takes one character at least; text takes one each, escapes and words more.
    d_.Tokens.reserve(static_cast<size_t>(n / 2));
    qsizetype i = 0;
    while (i < n) {
        const QChar c = s[i];
        if (c == u'{') {
            skip_ = 0;
            const bool inUpr = g_.Upr;
            stack_.push_back(g_);
            g_.Upr = false;
            g_.Open = static_cast<qsizetype>(d_.Tokens.size());
            if (inUpr) uprOthers_.push_back(g_.Open);
            Push(Token::Kind::Open, i, i + 1);
            ++i;
            continue;
        }
        if (c == u'}') {
            skip_ = 0;
            if (entry_ >= 0 && stack_.size() <= entryDepth_) EndEntry();
            Push(Token::Kind::Close, i, i + 1);
            const auto after = static_cast<qsizetype>(d_.Tokens.size());
            if (g_.Open >= 0) d_.Tokens[static_cast<size_t>(g_.Open)].After = after;
            if (g_.Where == Dest::FontTable && (stack_.empty() || stack_.back().Where != Dest::FontTable)) {
                EndEntry();
                d_.FontTableEnd = after;
            }
            if (g_.Where == Dest::ColourTable && (stack_.empty() || stack_.back().Where != Dest::ColourTable))
                d_.ColourTableEnd = after;
            if (!stack_.empty()) {
                if (stack_.back().Upr) uprFonts_ = g_;
                g_ = stack_.back();
                stack_.pop_back();
            }
            ++i;
            continue;
        }
        if (c == u'\\') {
            if (i + 1 >= n) break;
            const QChar d = s[i + 1];
            if (IsAsciiLetter(d)) {
                ControlWord(i);
            } else if (d == u'\'') {
                HexEscape(i);
            } else if (d == u'\\' || d == u'{' || d == u'}') {
                Byte(static_cast<uint8_t>(d.unicode()), i, i + 2, true);
                i += 2;
            } else if (IsLineEnd(d)) {
                // A backslash before a line end ends a paragraph.
                EndBytes();
                skip_ = 0;
                Token& t = Push(Token::Kind::Word, i, i + 2);
                t.Word = u"par";
                i += 2;
            } else if (skip_ > 0 && d != u'*') {
                // A control symbol is one of the characters the fallback of a "\u" character holds.
                EndBytes();
                --skip_;
                i += 2;
            } else {
                EndBytes();
                skip_ = 0;
                Token& t = Push(Token::Kind::Symbol, i, i + 2);
                t.Char = d;
                t.Hidden = g_.HiddenText && d != u'*';
                FirstOfGroup(d == u'*');
                i += 2;
            }
            continue;
        }
        // Line ends and other control characters are no text: they count for no skip and leave
        // a character begun waiting.
        if (c.unicode() >= 0x20 && c.unicode() < 0x80)
            Byte(static_cast<uint8_t>(c.unicode()), i, i + 1, false);
        else if (c.unicode() >= 0x80)
            Char(c, i);
        ++i;
    }
    EndEntry();
    // Groups never closed end with the string.
    const auto end = static_cast<qsizetype>(d_.Tokens.size());
    for (Group& open : stack_)
        if (open.Open >= 0 && d_.Tokens[static_cast<size_t>(open.Open)].After == 0)
            d_.Tokens[static_cast<size_t>(open.Open)].After = end;
    if (g_.Open >= 0 && d_.Tokens[static_cast<size_t>(g_.Open)].After == 0)
        d_.Tokens[static_cast<size_t>(g_.Open)].After = end;
    return std::move(d_);
}

}  // namespace

const Font* Document::FontNumbered(int64_t number) const {
    const auto k = FontIndex.find(number);
    return k != FontIndex.end() ? &Fonts[static_cast<size_t>(k->second)] : nullptr;
}

const Font* Document::DefaultFontEntry() const {
    if (const Font* f = FontNumbered(DefaultFont)) return f;
    return FontNumbered(0);
}

bool IsHiddenDestination(QStringView word) {
    static const QStringView kWords[] = {
        u"fonttbl",   u"colortbl",  u"stylesheet", u"info",      u"pict",
        u"object",    u"fldinst",   u"header",     u"headerl",   u"headerr",
        u"headerf",   u"footer",    u"footerl",    u"footerr",   u"footerf",
        u"footnote",  u"listtable", u"listoverridetable",       u"rsidtbl",
        u"generator", u"xmlnstbl",  u"themedata",  u"colorschememapping",
        u"latentstyles", u"datastore", u"falt",    u"panose",    u"nonshppict",
        u"shppict",   u"annotation", u"atnid",     u"atnauthor", u"bkmkstart",
        u"bkmkend",   u"filetbl",   u"revtbl",
    };
    return std::find(std::begin(kWords), std::end(kWords), word) != std::end(kWords);
}

Document Read(const QString& rtf) {
    return Reader(rtf).Read();
}

}  // namespace lq::rtf
