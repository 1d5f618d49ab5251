#include "formats/reading/axis_units.h"

#include <QStringDecoder>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "base/text/cp932.h"
#include "base/text/single_math.h"

namespace lq {
namespace {

// ---- The label's characters

bool IsAsciiLetter(uint8_t b) {
    return (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z');
}

// Whether the label's bytes (which are no UTF-8) are the code page 932 text of a Japanese label
// rather than Western text in code page 1252: every byte is a character of the page's own (no
// user-defined character, no byte that is none), and one of them is a double-byte character that
// Western text does not make (a lead byte of the rows 81..9F, which are no letters in code page
// 1252: the kana, the symbols, the full-width forms and the first-level kanji; or a trail byte
// above 7F), or the bytes above 7F are half-width katakana words (runs of two or more, touching no
// Latin letter). A lone "Å", "µ" or "ö" of code page 1252 is a single half-width katakana byte in
// code page 932, and "é" before a letter a double-byte character: such labels read as Western.
bool ReadsAsCodePage932(std::string_view label) {
    const size_t n = label.size();
    auto byte = [&](size_t i) { return static_cast<uint8_t>(label[i]); };
    bool japanese = false;
    bool katakana = false;  // half-width katakana bytes seen
    bool westernLooking = false;  // a single one, or one that touches a Latin letter
    for (size_t i = 0; i < n; ++i) {
        const uint8_t b = byte(i);
        if (b < 0x80) continue;
        if (b >= 0xA1 && b <= 0xDF) {
            size_t end = i;
            while (end < n && byte(end) >= 0xA1 && byte(end) <= 0xDF) ++end;
            katakana = true;
            westernLooking = westernLooking || end - i < 2 || (i > 0 && IsAsciiLetter(byte(i - 1))) ||
                             (end < n && IsAsciiLetter(byte(end)));
            i = end - 1;
            continue;
        }
        if (!cp932::IsLeadByte(b) || b >= 0xF0 || i + 1 >= n) return false;  // no character, user-defined
        const uint8_t trail = byte(i + 1);
        if (!cp932::IsTrailByte(trail) || cp932::CharOfCode(static_cast<uint16_t>(b << 8 | trail)).unicode() == 0xFFFD)
            return false;
        japanese = japanese || b <= 0x9F || trail >= 0x80;
        ++i;
    }
    return japanese || (katakana && !westernLooking);
}

// The label's characters in the encoding its bytes are written in: UTF-8 where they are that
// (ASCII included), else code page 932 or code page 1252 (ReadsAsCodePage932).
QString LabelCharacters(std::string_view label) {
    const QByteArrayView bytes(label.data(), static_cast<qsizetype>(label.size()));
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    if (!utf8.hasError()) return text;
    if (ReadsAsCodePage932(label)) return cp932::Decode(label.data(), static_cast<qsizetype>(label.size()));
    QStringDecoder western("windows-1252", QStringDecoder::Flag::Stateless);
    return western(bytes);
}

// Where the tag that opens at s[at] ends (past its ">"), or -1: "<", "/" where `closing`, the
// name, then ">" or a blank and attributes up to ">".
qsizetype TagEnd(QStringView s, qsizetype at, bool closing, std::u16string_view name) {
    const qsizetype n = s.size();
    qsizetype i = at + 1;
    if (closing && (i >= n || s[i] != u'/')) return -1;
    if (closing) ++i;
    const auto length = static_cast<qsizetype>(name.size());
    if (i + length > n || s.sliced(i, length) != QStringView(name.data(), length)) return -1;
    i += length;
    if (i < n && s[i].isSpace()) {
        while (i < n && s[i] != u'>' && s[i] != u'<') ++i;
    }
    return i < n && s[i] == u'>' ? i + 1 : -1;
}

// Where the superscript's closing tag after s[from] ("</sup>", blanks before its ">" allowed)
// starts and ends, or {-1, -1}.
std::pair<qsizetype, qsizetype> SuperscriptClose(QStringView s, qsizetype from) {
    for (qsizetype at = s.indexOf(u"</sup", from); at >= 0; at = s.indexOf(u"</sup", at + 1)) {
        qsizetype i = at + 5;
        while (i < s.size() && s[i].isSpace()) ++i;
        if (i < s.size() && s[i] == u'>') return {at, i + 1};
    }
    return {-1, -1};
}

// The label without the markup that writers put around a power, in one walk over its characters:
// a superscript of HTML ("cm<sup>-1</sup>") as the power it writes ("cm^(-1)"), the other tags of
// type (italics, bold, subscripts, spans) left out, the minus sign as an entity ("&minus;",
// "&#8722;") as that sign, and TeX's math marks ("cm$^{-1}$") left out. What markup stays (a
// superscript that is not closed, one inside another) is not understood, and a unit it follows is
// not read as the plain unit.
QString WithoutMarkup(const QString& text) {
    static constexpr std::u16string_view kTypeTags[] = {u"sub",  u"i",    u"b",     u"em",  u"strong",
                                                        u"span", u"font", u"small", u"big", u"u"};
    static constexpr std::pair<std::u16string_view, char16_t> kEntities[] = {
        {u"&minus;", u'\u2212'}, {u"&#8722;", u'\u2212'}, {u"&#x2212;", u'\u2212'}, {u"&nbsp;", u' '}};
    const QStringView s(text);
    const qsizetype n = s.size();
    QString out;
    out.reserve(n);
    qsizetype supClose = -1, supEnd = -1;  // the closing tag of the superscript the walk is in
    for (qsizetype i = 0; i < n;) {
        const QChar c = s[i];
        if (i == supClose) {
            out += u')';
            i = supEnd;
            supClose = -1;
            continue;
        }
        if (c == u'$') {
            ++i;
            continue;
        }
        if (c == u'&') {
            const auto* entity = std::find_if(std::begin(kEntities), std::end(kEntities), [&](const auto& e) {
                return s.sliced(i).startsWith(
                    QStringView(e.first.data(), static_cast<qsizetype>(e.first.size())));
            });
            if (entity != std::end(kEntities)) {
                out += QChar(entity->second);
                i += static_cast<qsizetype>(entity->first.size());
                continue;
            }
        }
        if (c == u'<') {
            if (const qsizetype open = supClose < 0 ? TagEnd(s, i, false, u"sup") : -1; open > 0) {
                const auto [close, end] = SuperscriptClose(s, open);
                if (close >= 0) {
                    out += QLatin1String("^(");
                    i = open;
                    supClose = close;
                    supEnd = end;
                    continue;
                }
            }
            qsizetype tagEnd = -1;
            for (const std::u16string_view name : kTypeTags) {
                tagEnd = std::max(TagEnd(s, i, false, name), TagEnd(s, i, true, name));
                if (tagEnd > 0) break;
            }
            if (tagEnd > 0) {
                i = tagEnd;
                continue;
            }
        }
        out += c;
        ++i;
    }
    return out;
}

// The characters the unit rules read: the label's characters in their compatibility forms (NFKC:
// "ｃｍ－１" as "cm-1", "（" as "(", "㎚" as "nm", "µ" as "μ", the angstrom sign as "Å", "⁻¹"
// as "−1"), in lower case, without markup.
QString UnitCharacters(const QString& characters) {
    return WithoutMarkup(characters.normalized(QString::NormalizationForm_KC).toLower());
}

// ---- Units and quantities as labels write them

struct LabelTerm {
    std::u16string_view text;  // in UnitCharacters' forms
    AxisUnit unit;
    bool word = false;  // a word, also in the plural ("s" after it)
};
// Units by their symbols and their words, singular or plural, in either spelling, and in
// Japanese; micrometres also as "μ" (the micron's old symbol) and "mu m" ("mu" alone is not
// understood: it spells the millimicron too), angstroms as "a" and "å". A length with the power -1
// after it (PowerAfter) or "1/", "per", "reciprocal" or "inverse" before it is its inverse
// (InverseOf). Units of other quantities are listed too, so that a label that names one first (a
// time at a wavelength) is not read by the wavelength it also names. Where several terms stand at
// one place, the longest that stands as a whole is taken.
constexpr LabelTerm kLabelUnits[] = {
    {u"nm", AxisUnit::kNanometre},
    {u"nanometer", AxisUnit::kNanometre, true},
    {u"nanometre", AxisUnit::kNanometre, true},
    {u"ナノメートル", AxisUnit::kNanometre},
    {u"ナノメーター", AxisUnit::kNanometre},
    {u"um", AxisUnit::kMicrometre},
    {u"mu m", AxisUnit::kMicrometre},
    {u"mu", AxisUnit::kOther},  // the micron's and the millimicron's ASCII spelling alike
    {u"μm", AxisUnit::kMicrometre},
    {u"μ", AxisUnit::kMicrometre},
    {u"micron", AxisUnit::kMicrometre, true},
    {u"micrometer", AxisUnit::kMicrometre, true},
    {u"micrometre", AxisUnit::kMicrometre, true},
    {u"マイクロメートル", AxisUnit::kMicrometre},
    {u"マイクロメーター", AxisUnit::kMicrometre},
    {u"ミクロン", AxisUnit::kMicrometre},
    // the millimicron, the nanometre's old name
    {u"mμ", AxisUnit::kNanometre},
    {u"millimicron", AxisUnit::kNanometre, true},
    {u"pm", AxisUnit::kPicometre},
    {u"picometer", AxisUnit::kPicometre, true},
    {u"picometre", AxisUnit::kPicometre, true},
    {u"ピコメートル", AxisUnit::kPicometre},
    {u"mm", AxisUnit::kMillimetre},
    {u"millimeter", AxisUnit::kMillimetre, true},
    {u"millimetre", AxisUnit::kMillimetre, true},
    {u"ミリメートル", AxisUnit::kMillimetre},
    {u"a", AxisUnit::kAngstrom},
    {u"å", AxisUnit::kAngstrom},
    {u"angstrom", AxisUnit::kAngstrom, true},
    {u"angstroem", AxisUnit::kAngstrom, true},
    {u"angström", AxisUnit::kAngstrom, true},
    {u"ångstrom", AxisUnit::kAngstrom, true},
    {u"ångstroem", AxisUnit::kAngstrom, true},
    {u"ångström", AxisUnit::kAngstrom, true},
    {u"オングストローム", AxisUnit::kAngstrom},
    {u"cm", AxisUnit::kCentimetre},
    {u"centimeter", AxisUnit::kCentimetre, true},
    {u"centimetre", AxisUnit::kCentimetre, true},
    {u"センチメートル", AxisUnit::kCentimetre},
    {u"m", AxisUnit::kMetre},
    {u"meter", AxisUnit::kMetre, true},
    {u"metre", AxisUnit::kMetre, true},
    {u"メートル", AxisUnit::kMetre},
    // the kayser: the wavenumber's own name, 1 cm-1
    {u"kayser", AxisUnit::kWavenumber, true},
    {u"カイザー", AxisUnit::kWavenumber},
    // times
    {u"s", AxisUnit::kOther},
    {u"sec", AxisUnit::kOther, true},
    {u"second", AxisUnit::kOther, true},
    {u"ms", AxisUnit::kOther},
    {u"msec", AxisUnit::kOther},
    {u"us", AxisUnit::kOther},
    {u"μs", AxisUnit::kOther},
    {u"ns", AxisUnit::kOther},
    {u"ps", AxisUnit::kOther},
    {u"fs", AxisUnit::kOther},
    {u"min", AxisUnit::kOther, true},
    {u"minute", AxisUnit::kOther, true},
    {u"hr", AxisUnit::kOther, true},
    {u"hour", AxisUnit::kOther, true},
    {u"秒", AxisUnit::kOther},
    // energies
    {u"ev", AxisUnit::kOther},
    {u"mev", AxisUnit::kOther},
    {u"kev", AxisUnit::kOther},
    {u"電子ボルト", AxisUnit::kOther},
    // frequencies
    {u"hz", AxisUnit::kOther},
    {u"khz", AxisUnit::kOther},
    {u"mhz", AxisUnit::kOther},
    {u"ghz", AxisUnit::kOther},
    {u"thz", AxisUnit::kOther},
    {u"ヘルツ", AxisUnit::kOther},
    // pixels, chemical shifts, angles, masses over charges
    {u"px", AxisUnit::kOther},
    {u"pixel", AxisUnit::kOther, true},
    {u"ピクセル", AxisUnit::kOther},
    {u"ppm", AxisUnit::kOther},
    {u"degree", AxisUnit::kOther, true},
    {u"deg", AxisUnit::kOther},
    {u"m/z", AxisUnit::kOther},
};
// Quantities a label names, where it writes no unit: the one that starts first is taken ("周波数",
// a frequency, before the "波数", a wavenumber, inside it).
constexpr LabelTerm kLabelQuantities[] = {
    {u"wavelength", AxisUnit::kNanometre},
    {u"wave length", AxisUnit::kNanometre},
    {u"波長", AxisUnit::kNanometre},
    {u"wavenumber", AxisUnit::kWavenumber},
    {u"wave number", AxisUnit::kWavenumber},
    {u"raman shift", AxisUnit::kWavenumber},
    {u"波数", AxisUnit::kWavenumber},
    {u"ラマンシフト", AxisUnit::kWavenumber},
    // quantities of other units
    {u"time", AxisUnit::kOther},
    {u"energy", AxisUnit::kOther},
    {u"frequency", AxisUnit::kOther},
    {u"pixel", AxisUnit::kOther},
    {u"channel", AxisUnit::kOther},
    {u"時間", AxisUnit::kOther},
    {u"エネルギー", AxisUnit::kOther},
    {u"周波数", AxisUnit::kOther},
    {u"振動数", AxisUnit::kOther},
    {u"ピクセル", AxisUnit::kOther},
    {u"画素", AxisUnit::kOther},
    {u"チャンネル", AxisUnit::kOther},
};

bool StartsWith(QStringView s, qsizetype at, std::u16string_view text) {
    return at + static_cast<qsizetype>(text.size()) <= s.size() &&
           s.mid(at, static_cast<qsizetype>(text.size())) == QStringView(text.data(), static_cast<qsizetype>(text.size()));
}
bool IsBlank(QChar c) {
    return c == u' ' || c == u'\t';
}

// The inverse of a length: a wavenumber.
AxisUnit InverseOf(AxisUnit length) {
    switch (length) {
        case AxisUnit::kPicometre:
            return AxisUnit::kPerPicometre;
        case AxisUnit::kAngstrom:
            return AxisUnit::kPerAngstrom;
        case AxisUnit::kNanometre:
            return AxisUnit::kPerNanometre;
        case AxisUnit::kMicrometre:
            return AxisUnit::kPerMicrometre;
        case AxisUnit::kMillimetre:
            return AxisUnit::kPerMillimetre;
        case AxisUnit::kCentimetre:
            return AxisUnit::kWavenumber;
        case AxisUnit::kMetre:
            return AxisUnit::kPerMetre;
        default:
            return AxisUnit::kOther;
    }
}

// The minus of a power: "-" (the full-width minus of every encoding comes as this), the minus
// sign (the superscript minus comes as this), and "_" of writers that cannot write a sign
// ("CM_1").
bool IsMinus(QChar c) {
    return c == u'-' || c == u'\u2212' || c == u'_';
}
// Other signs and dashes that stand where a power's sign does: a power written with one of them
// is not understood. The hyphen, non-breaking hyphen, figure dash, en dash, em dash and bar, and
// the katakana prolonged sound mark that looks like a dash.
bool IsOtherSign(QChar c) {
    return c == u'+' || (c >= u'\u2010' && c <= u'\u2015') || c == u'\u30FC';
}
bool IsDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// What a length has written after it: no power, the power -1 (its inverse), or another power or
// one not understood.
enum class Power { kNone, kMinusOne, kOther };

// The power written after a length that ends at s[end], and `end` moved past it. A power is
// introduced by nothing, "^" or "**", with blanks before it and after the "^" or "**" allowed,
// and may stand in "{}" or "()"; -1 is a minus and a "1", blanks between them allowed ("cm - 1").
// A sign followed by a digit is a power, and so is a sign that touches the length unless a letter
// follows it (a hyphen: "nm-range"); so are digits that touch a length of more than one letter
// ("cm2"; after one letter they make a word: "A1"). Where no power is read, what stands after the
// length may still start one that is not understood (a "^", "**", markup, a sign that no letter
// follows): that is kOther, so that such a label is never read as the plain length.
Power PowerAfter(QStringView s, qsizetype& end, bool oneLetter) {
    const qsizetype n = s.size();
    auto skipBlanks = [&](qsizetype i) {
        while (i < n && IsBlank(s[i])) ++i;
        return i;
    };
    qsizetype i = skipBlanks(end);
    const qsizetype next = i;  // the first character after the length and its blanks
    const bool touching = i == end;
    bool introduced = false;
    if (i < n && (s[i] == u'^' || (s[i] == u'*' && i + 1 < n && s[i + 1] == u'*'))) {
        i = skipBlanks(i + (s[i] == u'^' ? 1 : 2));
        introduced = true;
    }
    QChar close;
    if (i < n && (s[i] == u'{' || s[i] == u'(')) {
        close = s[i] == u'{' ? u'}' : u')';
        i = skipBlanks(i + 1);
    }
    const QChar signChar = i < n && (IsMinus(s[i]) || IsOtherSign(s[i])) ? s[i] : QChar();
    const bool sign = !signChar.isNull();
    const bool minus = sign && IsMinus(signChar);
    if (sign) ++i;
    const qsizetype afterSign = i;
    if (sign && signChar != u'_') i = skipBlanks(i);
    const qsizetype digitsFrom = i;
    while (i < n && IsDigit(s[i])) ++i;
    const qsizetype digits = i - digitsFrom;
    if (digits == 0) i = afterSign;
    const bool one = digits == 1 && s[digitsFrom] == u'1';
    const bool fraction = digits > 0 && i + 1 < n && s[i] == u'.' && IsDigit(s[i + 1]);
    const bool bare = touching && close.isNull();
    bool marked = introduced;
    if (sign) marked = marked || digits > 0 || (bare && !(i < n && s[i].isLetter()));
    else marked = marked || (bare && digits > 0 && !oneLetter);
    // A "_" that no digit follows is no sign ("cm_x").
    if (!marked || (signChar == u'_' && digits == 0)) {
        // What starts a power or markup, or a sign that no letter follows ("cm -", "cm - )").
        const bool powerLike = next < n && (s[next] == u'^' || s[next] == u'*' || s[next] == u'<' ||
                                            s[next] == u'&' || s[next] == u'\\');
        const qsizetype afterNextSign = skipBlanks(next + 1);
        const bool loneSign = next < n && signChar != u'_' && (IsMinus(s[next]) || IsOtherSign(s[next])) &&
                              !(afterNextSign < n && s[afterNextSign].isLetter());
        return powerLike || loneSign ? Power::kOther : Power::kNone;
    }
    bool closed = close.isNull();
    if (!closed) {
        i = skipBlanks(i);
        closed = i < n && s[i] == close;
        if (closed) ++i;
    }
    end = i;
    return minus && one && !fraction && closed ? Power::kMinusOne : Power::kOther;
}

// The opening brackets of a written unit and their closing ones, ASCII and full-width alike (the
// full-width ones come as the ASCII ones in UnitCharacters' forms).
constexpr std::u16string_view kOpenBrackets = u"([{【〔";
constexpr std::u16string_view kCloseBrackets = u")]}】〕";
bool IsOpenBracket(QChar c) {
    return kOpenBrackets.find(c.unicode()) != std::u16string_view::npos;
}

// A label's characters in UnitCharacters' forms, with where each quantity's name stands in them:
// found in one walk when the label is read, and read by every rule that asks what its words name.
class LabelText {
public:
    explicit LabelText(QString text) : text_(std::move(text)) {
        for (qsizetype at = 0; at < text_.size(); ++at)
            for (const LabelTerm& t : kLabelQuantities)
                if (StartsWith(text_, at, t.text))
                    named_.push_back({at, at + static_cast<qsizetype>(t.text.size()), t.unit});
    }

    const QString& Text() const { return text_; }

    // The quantity that the characters from `from` up to `to` name: the name that starts first
    // among them ("周波数", a frequency, before the "波数" inside it), kNone where they name none.
    AxisUnit QuantityWithin(qsizetype from, qsizetype to) const {
        for (const Named& q : named_)
            if (q.at >= from && q.end <= to) return q.unit;
        return AxisUnit::kNone;
    }

private:
    struct Named {
        qsizetype at, end;
        AxisUnit unit;
    };
    QString text_;
    std::vector<Named> named_;  // by where they start; of two at one place, in kLabelQuantities' order
};

// What stands before a unit as the mark of its inverse.
enum class Mark {
    kNone,     // nothing, or a "/" that parts the quantity from its unit ("Wavelength / nm")
    kInverse,  // "1/", "per", "reciprocal", "inverse", or a "/" that means per
    kUnclear,  // a "/" that may part a quantity from its unit or mean per: the unit is not read
               // as itself unless the power -1 after it says the inverse either way
};

// The marks of the inverse before the unit that starts at s[at]: the same for every term that
// starts there, so found once for the place.
struct Marks {
    Mark length = Mark::kNone;   // before a length
    Mark inverse = Mark::kNone;  // before a unit that is itself an inverse (the kayser)
    qsizetype start = 0;         // where a mark of "1" or a word starts, else `at`
};

// The marks before the unit that starts at s[at], its opening bracket allowed between ("1/(cm)"),
// where s is the part of `label` from `from` on that units are sought in. "1/" (blanks around the
// "/" allowed) and the words "per", "reciprocal" and "inverse" before blanks mark the inverse. A
// "/" alone marks it where nothing stands before it (the part's start, a bracket, another "/":
// "/cm", "(/cm)"); after words it parts a quantity from its unit where the quantity is a
// wavelength, or where nothing names the quantity and the "/" stands alike to both sides
// ("Wellenlänge / nm", "a/nm"). After a wavenumber's name ("Raman shift /cm") a "/" that touches
// only the unit means per, and one written alike to both sides is unclear, as is one written
// otherwise after a quantity not named ("Scan /cm"). A unit that is itself an inverse (the kayser)
// takes a "/" without "1" after words as the one that parts it from the quantity, and one with
// nothing before it as unclear.
Marks MarksBefore(QStringView s, qsizetype at, const LabelText& label, qsizetype from) {
    auto blanksBefore = [&](qsizetype i) {
        while (i > 0 && IsBlank(s[i - 1])) --i;
        return i;
    };
    Marks marks{Mark::kNone, Mark::kNone, at};
    const qsizetype i = blanksBefore(at);
    qsizetype unit = at;  // where the unit starts, or its opening bracket
    if (i > 0 && IsOpenBracket(s[i - 1])) unit = i - 1;
    const qsizetype slash = blanksBefore(unit);  // where a "/" before the unit would end
    if (slash > 0 && s[slash - 1] == u'/') {
        const qsizetype beforeSlash = blanksBefore(slash - 1);
        if (beforeSlash > 0 && s[beforeSlash - 1] == u'1') return {Mark::kInverse, Mark::kInverse, beforeSlash - 1};
        // The "/" itself parts the unit from what stands before it: the start stays.
        const bool first =
            beforeSlash == 0 || IsOpenBracket(s[beforeSlash - 1]) || s[beforeSlash - 1] == u'/';
        marks.inverse = first ? Mark::kUnclear : Mark::kNone;
        const bool blankBefore = beforeSlash < slash - 1, blankAfter = slash < unit;
        const AxisUnit quantity = first ? AxisUnit::kNone : label.QuantityWithin(from, from + beforeSlash);
        if (first || (IsWavenumberUnit(quantity) && blankBefore && !blankAfter))
            marks.length = Mark::kInverse;
        else if (IsLengthUnit(quantity) || (quantity == AxisUnit::kNone && blankBefore == blankAfter))
            marks.length = Mark::kNone;
        else
            marks.length = Mark::kUnclear;
        return marks;
    }
    if (slash == unit) return marks;  // a word of the inverse is followed by blanks
    for (const std::u16string_view word : {u"per", u"reciprocal", u"inverse"}) {
        const auto wordAt = slash - static_cast<qsizetype>(word.size());
        if (wordAt < 0 || !StartsWith(s, wordAt, word) || (wordAt > 0 && s[wordAt - 1].isLetterOrNumber()))
            continue;
        return {Mark::kInverse, Mark::kInverse, wordAt};
    }
    return marks;
}

// The power written after a unit in brackets of its own ("(cm)-1", "[cm]^-1"), where the unit
// starts at s[at] and ends at s[end]: `start` and `end` are then moved to take the brackets and
// the power in. kNone, nothing moved, where the unit stands in no brackets of its own or no power
// follows them.
Power PowerAfterBrackets(QStringView s, qsizetype at, qsizetype& start, qsizetype& end) {
    if (at == 0 || end >= s.size()) return Power::kNone;
    const auto kind = kOpenBrackets.find(s[at - 1].unicode());
    if (kind == std::u16string_view::npos || s[end] != QChar(kCloseBrackets[kind])) return Power::kNone;
    qsizetype after = end + 1;
    const Power power = PowerAfter(s, after, false);
    if (power == Power::kNone || after == end + 1) return Power::kNone;
    start = at - 1;
    end = after;
    return power;
}

// Whether the character c, next to a term, makes the term part of a longer word: a letter or a
// digit does, and a "." after a one-letter term (an abbreviation: "a.u.").
bool Joins(QChar c, bool oneLetter, bool after) {
    return c.isLetterOrNumber() || (oneLetter && after && c == u'.');
}

// The unit of the first unit term that the label's characters from `from` up to `to` hold (the
// one that starts first) as a whole word: a length with the mark of its inverse around it as the
// inverse, and one with another power after it (or one not understood) as kOther. `loneEnd`,
// where given, receives where that term ends in the label when it is a lone letter (one
// character, no power, no mark of the inverse: "A", "m", "s", "μ"), else -1.
AxisUnit FirstUnit(const LabelText& text, qsizetype from, qsizetype to, qsizetype* loneEnd = nullptr) {
    const QStringView label = QStringView(text.Text()).sliced(from, to - from);
    if (loneEnd) *loneEnd = -1;
    for (qsizetype at = 0; at < label.size(); ++at) {
        AxisUnit found = AxisUnit::kNone;
        size_t longest = 0;
        qsizetype foundLoneEnd = -1;
        std::optional<Marks> marks;  // before this place, once a length or an inverse starts at it
        for (const LabelTerm& t : kLabelUnits) {
            if (!StartsWith(label, at, t.text)) continue;
            if (t.text.size() <= longest) continue;
            const bool oneCharacter = t.text.size() == 1;
            bool oneLetter = oneCharacter && t.text[0] < 0x80;
            bool lone = oneCharacter;
            qsizetype start = at;
            qsizetype end = at + static_cast<qsizetype>(t.text.size());
            if (t.word && end < label.size() && label[end] == u's') ++end;  // the plural
            AxisUnit unit = t.unit;
            if (IsLengthUnit(t.unit) || IsWavenumberUnit(t.unit)) {
                const bool inverseUnit = IsWavenumberUnit(t.unit);  // the kayser
                if (!marks) marks = MarksBefore(label, at, text, from);
                const Mark before = inverseUnit ? marks->inverse : marks->length;
                start = marks->start;
                Power after = PowerAfterBrackets(label, at, start, end);
                if (after == Power::kNone) after = PowerAfter(label, end, oneLetter);
                if (inverseUnit)
                    unit = before != Mark::kNone || after != Power::kNone ? AxisUnit::kOther : t.unit;
                else if (after == Power::kOther)
                    unit = AxisUnit::kOther;
                else if (before == Mark::kInverse ||
                         after == Power::kMinusOne)  // both marks say the one inverse
                    unit = InverseOf(t.unit);
                else if (before == Mark::kUnclear)
                    unit = AxisUnit::kOther;
                const bool plain = before == Mark::kNone && after == Power::kNone;
                oneLetter = oneLetter && plain;
                lone = lone && plain;
            }
            const bool joinedBefore = start > 0 && Joins(label[start - 1], oneLetter, false);
            const bool joinedAfter = end < label.size() && Joins(label[end], oneLetter, true);
            if (joinedBefore || joinedAfter) continue;
            found = unit;
            longest = t.text.size();
            foundLoneEnd = lone && end == at + 1 ? from + end : -1;
        }
        if (found != AxisUnit::kNone) {
            if (loneEnd) *loneEnd = foundLoneEnd;
            return found;
        }
    }
    return AxisUnit::kNone;
}

// Where the text inside the brackets that open at text[open] starts and ends (at the text's end
// where they do not close), without the white space at both ends.
std::pair<qsizetype, qsizetype> InsideBrackets(QStringView text, qsizetype open) {
    const auto kind = kOpenBrackets.find(text[open].unicode());
    const qsizetype close = text.indexOf(QChar(kCloseBrackets[kind]), open + 1);
    qsizetype from = open + 1, to = close < 0 ? text.size() : close;
    while (from < to && text[from].isSpace()) ++from;
    while (to > from && text[to - 1].isSpace()) --to;
    return {from, to};
}
// Where the first opening bracket at or after `from` stands, or -1.
qsizetype OpenBracketFrom(const QString& text, qsizetype from) {
    for (qsizetype i = from; i < text.size(); ++i)
        if (IsOpenBracket(text[i])) return i;
    return -1;
}

// The text a label writes where a unit stands: inside its first brackets, else after its first
// "/" or "," or " in "; empty where it has none of them.
QString WrittenUnitPart(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (IsOpenBracket(text[i])) {
            const auto [from, to] = InsideBrackets(text, i);
            return text.mid(from, to - from);
        }
        if (text[i] == u'/' || text[i] == u',') return text.mid(i + 1).trimmed();
    }
    const qsizetype in = text.indexOf(QLatin1String(" in "));
    return in < 0 ? QString() : text.mid(in + 4).trimmed();
}

// Whether a written unit says that the scale is arbitrary ("a.u.", "arb. units", "任意単位"), or
// is a writer's placeholder that names no unit ("X UNITS", "UNITS", "NONE").
bool IsArbitraryUnit(QString unit) {
    static constexpr QStringView kArbitrary[] = {
        u"au",        u"arb",           u"arbu",           u"arbunit", u"arbunits",
        u"arbitrary", u"arbitraryunit", u"arbitraryunits", u"任意",    u"任意単位",
        u"xunit",     u"xunits",        u"unit",           u"units",   u"none"};
    unit.remove(u' ');
    unit.remove(u'.');
    unit.remove(u'-');
    unit.remove(u'_');
    return std::find(std::begin(kArbitrary), std::end(kArbitrary), unit) != std::end(kArbitrary);
}

}  // namespace

AxisUnit UnitOfAxisLabel(std::string_view label) {
    return UnitOfAxisText(LabelCharacters(label));
}

AxisUnit UnitOfAxisText(const QString& label) {
    const LabelText read(UnitCharacters(label));
    const QString& text = read.Text();
    qsizetype loneEnd = -1;
    const AxisUnit unit = FirstUnit(read, 0, text.size(), &loneEnd);
    // A lone letter gives way to a unit in brackets after it: "Scan A (nm)" is in nm. It is the
    // label's unit where the brackets name none ("Scan A (sample 3)") or there are none.
    if (loneEnd >= 0) {
        const qsizetype open = OpenBracketFrom(text, loneEnd);
        if (open >= 0) {
            const auto [from, to] = InsideBrackets(text, open);
            const AxisUnit bracketed = FirstUnit(read, from, to);
            if (bracketed != AxisUnit::kNone) return bracketed;
        }
    }
    if (unit != AxisUnit::kNone) return unit;
    // A unit written but not understood is not passed over for the quantity's word.
    const QString written = WrittenUnitPart(text);
    const bool arbitrary = IsArbitraryUnit(written) || IsArbitraryUnit(text);
    if (!written.isEmpty() && !arbitrary) return AxisUnit::kOther;
    const AxisUnit quantity = read.QuantityWithin(0, text.size());
    if (quantity != AxisUnit::kNone) return quantity;
    return arbitrary ? AxisUnit::kArbitrary : AxisUnit::kNone;
}

bool IsLengthUnit(AxisUnit unit) {
    return unit >= AxisUnit::kPicometre && unit <= AxisUnit::kMetre;
}

bool IsWavenumberUnit(AxisUnit unit) {
    return unit >= AxisUnit::kPerPicometre && unit <= AxisUnit::kPerMetre;
}

float NanometresOf(double x, AxisUnit unit) {
    constexpr float kNoWavelength = std::numeric_limits<float>::quiet_NaN();
    switch (unit) {
        case AxisUnit::kWavenumber: {
            const auto wavenumber = static_cast<float>(x);
            return wavenumber > 0 ? WavenumberToNm(wavenumber) : kNoWavelength;
        }
        case AxisUnit::kPerPicometre:
        case AxisUnit::kPerAngstrom:
        case AxisUnit::kPerNanometre:
        case AxisUnit::kPerMicrometre:
        case AxisUnit::kPerMillimetre:
        case AxisUnit::kPerMetre: {
            // x per length L is a wavelength of L / x, L in nm.
            constexpr double kNanometresIn[] = {1e-3, 0.1, 1, 1e3, 1e6, 1e7, 1e9};
            const auto k = static_cast<int>(unit) - static_cast<int>(AxisUnit::kPerPicometre);
            return x > 0 ? static_cast<float>(kNanometresIn[k] / x) : kNoWavelength;
        }
        case AxisUnit::kPicometre:
            return static_cast<float>(x / 1000.0);
        case AxisUnit::kAngstrom:
            return static_cast<float>(x / 10.0);
        case AxisUnit::kMicrometre:
            return static_cast<float>(x * 1e3);
        case AxisUnit::kMillimetre:
            return static_cast<float>(x * 1e6);
        case AxisUnit::kCentimetre:
            return static_cast<float>(x * 1e7);
        case AxisUnit::kMetre:
            return static_cast<float>(x * 1e9);
        default:
            return static_cast<float>(x);
    }
}

QString UnitSymbol(AxisUnit unit) {
    switch (unit) {
        case AxisUnit::kPicometre:
            return QStringLiteral("pm");
        case AxisUnit::kAngstrom:
            return QStringLiteral("Å");
        case AxisUnit::kMicrometre:
            return QStringLiteral("µm");
        case AxisUnit::kMillimetre:
            return QStringLiteral("mm");
        case AxisUnit::kCentimetre:
            return QStringLiteral("cm");
        case AxisUnit::kMetre:
            return QStringLiteral("m");
        case AxisUnit::kPerPicometre:
            return QStringLiteral("pm-1");
        case AxisUnit::kPerAngstrom:
            return QStringLiteral("Å-1");
        case AxisUnit::kPerNanometre:
            return QStringLiteral("nm-1");
        case AxisUnit::kPerMicrometre:
            return QStringLiteral("µm-1");
        case AxisUnit::kPerMillimetre:
            return QStringLiteral("mm-1");
        case AxisUnit::kWavenumber:
            return QStringLiteral("cm-1");
        case AxisUnit::kPerMetre:
            return QStringLiteral("m-1");
        default:
            return QStringLiteral("nm");
    }
}

QString AxisLabelText(std::string_view label) {
    return LabelCharacters(label);
}

QString UnreadUnitText(std::string_view label) {
    return QStringLiteral("ファイルが違います（横軸「%1」の単位が読めません）").arg(AxisLabelText(label));
}

}  // namespace lq
