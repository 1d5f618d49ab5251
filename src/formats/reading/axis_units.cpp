#include "formats/reading/axis_units.h"

#include <QStringDecoder>
#include <QStringList>
#include <cmath>
#include <limits>
#include <string>

#include "base/text/cp932.h"
#include "base/text/single_math.h"

namespace lq {
namespace {

struct LabelTerm {
    std::string_view text;  // ASCII letters in lower case
    AxisUnit unit;
    bool word = false;  // a word, also in the plural ("s" after it)
};
// Units as labels write them: by their symbols and their words, singular or plural, in either
// spelling; micrometres also with the micro sign (Latin-1, UTF-8) or the Greek mu (UTF-8, code
// page 932), with or without the "m" (the micron's old symbol), and as "mu m" ("mu" alone is
// not understood: it spells the millimicron too), angstroms with the A ring
// (Latin-1, UTF-8, code page 932) or the angstrom sign (UTF-8). A length with the power -1 after
// it (PowerAfter) or "1/" before it is its inverse (InverseOf). Units of other
// quantities are listed too, so that a label that names one first (a time at a wavelength) is not
// read by the wavelength it also names. Where two terms start alike, the longer comes first.
constexpr LabelTerm kLabelUnits[] = {
    {"nm", AxisUnit::kNanometre},
    {"nanometer", AxisUnit::kNanometre, true},
    {"nanometre", AxisUnit::kNanometre, true},
    {"um", AxisUnit::kMicrometre},
    {"mu m", AxisUnit::kMicrometre},
    {"mu", AxisUnit::kOther},  // the micron's and the millimicron's ASCII spelling alike
    {"\xB5m", AxisUnit::kMicrometre},
    {"\xB5", AxisUnit::kMicrometre},
    {"\xC2\xB5m", AxisUnit::kMicrometre},
    {"\xC2\xB5", AxisUnit::kMicrometre},
    {"\xCE\xBCm", AxisUnit::kMicrometre},
    {"\xCE\xBC", AxisUnit::kMicrometre},
    {"\x83\xCAm", AxisUnit::kMicrometre},
    {"\x83\xCA", AxisUnit::kMicrometre},
    {"micron", AxisUnit::kMicrometre, true},
    {"micrometer", AxisUnit::kMicrometre, true},
    {"micrometre", AxisUnit::kMicrometre, true},
    // the millimicron, the nanometre's old name
    {"m\xB5", AxisUnit::kNanometre},
    {"m\xC2\xB5", AxisUnit::kNanometre},
    {"m\xCE\xBC", AxisUnit::kNanometre},
    {"m\x83\xCA", AxisUnit::kNanometre},
    {"millimicron", AxisUnit::kNanometre, true},
    {"pm", AxisUnit::kPicometre},
    {"picometer", AxisUnit::kPicometre, true},
    {"picometre", AxisUnit::kPicometre, true},
    {"mm", AxisUnit::kMillimetre},
    {"millimeter", AxisUnit::kMillimetre, true},
    {"millimetre", AxisUnit::kMillimetre, true},
    {"a", AxisUnit::kAngstrom},
    {"\xC5", AxisUnit::kAngstrom},
    {"\xC3\x85", AxisUnit::kAngstrom},
    {"\xE2\x84\xAB", AxisUnit::kAngstrom},
    {"\x81\xF0", AxisUnit::kAngstrom},
    {"angstrom", AxisUnit::kAngstrom, true},
    {"\xC5ngstr\xF6m", AxisUnit::kAngstrom, true},
    {"\xE5ngstr\xF6m", AxisUnit::kAngstrom, true},
    {"\xC3\x85ngstr\xC3\xB6m", AxisUnit::kAngstrom, true},
    {"\xC3\xA5ngstr\xC3\xB6m", AxisUnit::kAngstrom, true},
    {"\xC5ngstr\xD6m", AxisUnit::kAngstrom, true},          // in capitals, of which only the
    {"\xC3\x85ngstr\xC3\x96m", AxisUnit::kAngstrom, true},  // ASCII letters are lowered
    {"cm", AxisUnit::kCentimetre},
    {"centimeter", AxisUnit::kCentimetre, true},
    {"centimetre", AxisUnit::kCentimetre, true},
    {"m", AxisUnit::kMetre},
    {"meter", AxisUnit::kMetre, true},
    {"metre", AxisUnit::kMetre, true},
    // times
    {"s", AxisUnit::kOther},
    {"sec", AxisUnit::kOther, true},
    {"second", AxisUnit::kOther, true},
    {"ms", AxisUnit::kOther},
    {"msec", AxisUnit::kOther},
    {"us", AxisUnit::kOther},
    {"ns", AxisUnit::kOther},
    {"ps", AxisUnit::kOther},
    {"fs", AxisUnit::kOther},
    {"min", AxisUnit::kOther, true},
    {"minute", AxisUnit::kOther, true},
    {"hr", AxisUnit::kOther, true},
    {"hour", AxisUnit::kOther, true},
    // energies
    {"ev", AxisUnit::kOther},
    {"mev", AxisUnit::kOther},
    {"kev", AxisUnit::kOther},
    // frequencies
    {"hz", AxisUnit::kOther},
    {"khz", AxisUnit::kOther},
    {"mhz", AxisUnit::kOther},
    {"ghz", AxisUnit::kOther},
    {"thz", AxisUnit::kOther},
    // pixels
    {"px", AxisUnit::kOther},
    {"pixel", AxisUnit::kOther, true},
};
// Quantities a label names, where it writes no unit.
constexpr LabelTerm kLabelQuantities[] = {
    {"wavelength", AxisUnit::kNanometre},
    {"wave length", AxisUnit::kNanometre},
    {"wavenumber", AxisUnit::kWavenumber},
    {"wave number", AxisUnit::kWavenumber},
    {"raman shift", AxisUnit::kWavenumber},
    // quantities of other units
    {"time", AxisUnit::kOther},
    {"energy", AxisUnit::kOther},
    {"frequency", AxisUnit::kOther},
    {"pixel", AxisUnit::kOther},
    {"channel", AxisUnit::kOther},
};

bool IsAsciiLetterOrDigit(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}
bool IsAscii(char c) {
    return (static_cast<uint8_t>(c) & 0x80) == 0;
}

// Whether byte `b`, next to the edge byte `edge` of a term, makes the term part of a longer word:
// an ASCII letter or digit does. A byte of another character does where the edge is one too (the
// two may be one character), and next to a one-letter term (a double-byte character's byte that
// looks like that letter). A "." after a one-letter term makes it an abbreviation ("a.u.").
bool Joins(char b, char edge, bool oneLetter, bool after) {
    if (IsAsciiLetterOrDigit(b)) return true;
    if (!IsAscii(b)) return !IsAscii(edge) || oneLetter;
    return oneLetter && after && b == '.';
}

// The inverse of a length: cm-1 (wavenumbers) and m-1; the inverse of another length is not read.
AxisUnit InverseOf(AxisUnit length) {
    if (length == AxisUnit::kCentimetre) return AxisUnit::kWavenumber;
    if (length == AxisUnit::kMetre) return AxisUnit::kPerMetre;
    return AxisUnit::kOther;
}

// A character of a written power, as bytes of any of the label's encodings.
struct PowerChar {
    std::string_view text;
    bool superscript = false;
};
// The minus of a power: "-", U+2212, the superscript minus, the full-width minus (UTF-8 and code
// page 932).
constexpr PowerChar kMinusSigns[] = {
    {"-"}, {"\xE2\x88\x92"}, {"\xE2\x81\xBB", true}, {"\xEF\xBC\x8D"}, {"\x81\x7C"},
};
// Other signs and dashes that stand where a power's sign does: a power written with one of them
// is not understood.
constexpr PowerChar kOtherSigns[] = {
    {"+"},
    {"\xE2\x81\xBA", true},  // superscript plus
    {"\xEF\xBC\x8B"},        // full-width plus
    {"\x81\x7B"},             // full-width plus, code page 932
    {"\xE2\x80\x90"}, {"\xE2\x80\x91"}, {"\xE2\x80\x92"}, {"\xE2\x80\x93"}, {"\xE2\x80\x94"},
    {"\xE2\x80\x95"},                      // hyphen, non-breaking hyphen, figure dash, en dash, em dash, bar
    {"\x81\x5D"}, {"\x81\x5C"},           // hyphen and dash, code page 932
};
// The one of a power: "1" and the superscript one (UTF-8, Latin-1).
constexpr PowerChar kOnes[] = {{"1"}, {"\xC2\xB9", true}, {"\xB9", true}};
// The other digits a power may be written with: superscripts (UTF-8, Latin-1).
constexpr PowerChar kOtherSuperscriptDigits[] = {
    {"\xC2\xB2", true}, {"\xC2\xB3", true}, {"\xB2", true}, {"\xB3", true}, {"\xE2\x81\xB0", true},
    {"\xE2\x81\xB4", true}, {"\xE2\x81\xB5", true}, {"\xE2\x81\xB6", true}, {"\xE2\x81\xB7", true},
    {"\xE2\x81\xB8", true}, {"\xE2\x81\xB9", true},
};

// The length of the character of `chars` at s[i] (0 for none), and whether it is a superscript.
template <size_t N>
size_t PowerCharAt(std::string_view s, size_t i, const PowerChar (&chars)[N], bool* superscript = nullptr) {
    for (const PowerChar& c : chars) {
        if (s.compare(i, c.text.size(), c.text) != 0) continue;
        if (superscript) *superscript = c.superscript;
        return c.text.size();
    }
    return 0;
}

// What a length has written after it: no power, the power -1 (its inverse), or another power or
// one not understood.
enum class Power { kNone, kMinusOne, kOther };

// The power written after a length that ends at s[end], and `end` moved past it. A power is
// introduced by nothing, "^" or "**", with blanks before it and after the "^" or "**" allowed,
// and may stand in "{}" or "()"; -1 is a minus ("-", U+2212, the superscript or the full-width
// minus) and a one ("1", the superscript one). A sign followed by a digit is a power, and so is a
// sign that touches the length unless a letter follows it (a hyphen: "nm-range"); so is a
// superscript digit or sign that touches it.
Power PowerAfter(std::string_view s, size_t& end) {
    const size_t n = s.size();
    auto skipBlanks = [&](size_t i) {
        while (i < n && s[i] == ' ') ++i;
        return i;
    };
    size_t i = skipBlanks(end);
    const bool touching = i == end;
    bool introduced = false;
    if (s.compare(i, 1, "^") == 0 || s.compare(i, 2, "**") == 0) {
        i = skipBlanks(i + (s[i] == '^' ? 1 : 2));
        introduced = true;
    }
    char close = 0;
    if (i < n && (s[i] == '{' || s[i] == '(')) {
        close = s[i] == '{' ? '}' : ')';
        i = skipBlanks(i + 1);
    }
    bool superscript = false;
    size_t sign = PowerCharAt(s, i, kMinusSigns, &superscript);
    const bool minus = sign > 0;
    if (!minus) sign = PowerCharAt(s, i, kOtherSigns, &superscript);
    bool marked = introduced || (touching && close == 0 && superscript);
    i += sign;
    size_t digits = 0;
    bool one = true;
    for (;;) {
        bool sup = false;
        if (const size_t len = PowerCharAt(s, i, kOnes, &sup)) {
            i += len;
        } else if (const size_t other = PowerCharAt(s, i, kOtherSuperscriptDigits, &sup);
                   other > 0 || (i < n && s[i] >= '0' && s[i] <= '9')) {
            i += other > 0 ? other : 1;
            one = false;
        } else {
            break;
        }
        ++digits;
        if (touching && close == 0 && sign == 0 && sup) marked = true;
    }
    const bool fraction = digits > 0 && i + 1 < n && s[i] == '.' && s[i + 1] >= '0' && s[i + 1] <= '9';
    if (sign > 0) {
        const bool letterAfter = i < n && IsAscii(s[i]) && IsAsciiLetterOrDigit(s[i]);
        marked = marked || digits > 0 || (i < n && !IsAscii(s[i])) || (touching && close == 0 && !letterAfter);
    }
    if (!marked) return Power::kNone;
    bool closed = close == 0;
    if (close != 0) {
        i = skipBlanks(i);
        closed = i < n && s[i] == close;
        if (closed) ++i;
    }
    end = i;
    return minus && digits == 1 && one && !fraction && closed ? Power::kMinusOne : Power::kOther;
}

// Whether "1/" stands before the length that starts at s[at], with blanks around the "/" allowed;
// `start` is then moved to its "1".
bool InverseBefore(std::string_view s, size_t at, size_t& start) {
    size_t i = at;
    while (i > 0 && s[i - 1] == ' ') --i;
    if (i == 0 || s[i - 1] != '/') return false;
    --i;
    while (i > 0 && s[i - 1] == ' ') --i;
    if (i == 0 || s[i - 1] != '1') return false;
    start = i - 1;
    return true;
}

// The unit of the first term of `terms` that the lower-cased label holds (the one that starts
// first); a unit only where it stands as a whole word, when `whole`, and then a length with the
// mark of its inverse around it as the inverse, and one with another power after it as kOther.
template <size_t N>
AxisUnit FirstTermUnit(std::string_view label, const LabelTerm (&terms)[N], bool whole) {
    for (size_t at = 0; at < label.size(); ++at) {
        for (const LabelTerm& t : terms) {
            if (label.compare(at, t.text.size(), t.text) != 0) continue;
            if (!whole) return t.unit;
            bool oneLetter = t.text.size() == 1 && IsAsciiLetterOrDigit(t.text[0]);
            size_t start = at;
            size_t end = at + t.text.size();
            if (t.word && end < label.size() && label[end] == 's') ++end;  // the plural
            AxisUnit unit = t.unit;
            if (IsLengthUnit(t.unit)) {
                const bool before = InverseBefore(label, at, start);
                const Power after = PowerAfter(label, end);
                if (after == Power::kOther || (before && after == Power::kMinusOne))
                    unit = AxisUnit::kOther;
                else if (before || after == Power::kMinusOne)
                    unit = InverseOf(t.unit);
                oneLetter = oneLetter && !before && after == Power::kNone;
            }
            const bool joinedBefore = start > 0 && Joins(label[start - 1], label[start], oneLetter, false);
            const bool joinedAfter = end < label.size() && Joins(label[end], label[end - 1], oneLetter, true);
            if (!joinedBefore && !joinedAfter) return unit;
        }
    }
    return AxisUnit::kNone;
}

// Whether the label's bytes are UTF-8 text, and its text (UTF-8, else code page 932) in `text`.
bool DecodeLabel(std::string_view label, QString& text) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    text = utf8(QByteArrayView(label.data(), static_cast<qsizetype>(label.size())));
    if (!utf8.hasError()) return true;
    text = cp932::Decode(label.data(), static_cast<qsizetype>(label.size()));
    return false;
}

// The label read as code page 932 characters: each full-width blank, bracket, slash or comma made
// two blanks, which part words as their ASCII forms do, and each other ASCII trail byte of a
// double-byte character (the "A" of 83 41) made a byte of no letter, so that it neither is nor
// joins a unit. Empty for a label that is UTF-8, no code page 932 text, or has no such character.
std::string AsCodePageCharacters(std::string_view label, bool utf8) {
    // Second bytes, after 81, of the full-width blank, "，", "／", "（", "）", "［", "］", "｛", "｝".
    static constexpr std::string_view kPunctuation = "\x40\x43\x5E\x69\x6A\x6D\x6E\x6F\x70";
    if (utf8) return {};
    std::string out(label);
    bool changed = false;
    for (size_t i = 0; i < out.size(); ++i) {
        if (!cp932::IsLeadByte(static_cast<uint8_t>(out[i]))) continue;
        if (i + 1 == out.size() || !cp932::IsTrailByte(static_cast<uint8_t>(out[i + 1]))) return {};
        if (out[i] == '\x81' && kPunctuation.find(out[i + 1]) != std::string_view::npos) {
            out[i] = out[i + 1] = ' ';
            changed = true;
        } else if (IsAscii(out[i + 1])) {
            out[i + 1] = static_cast<char>(0x80);
            changed = true;
        }
        ++i;
    }
    return changed ? out : std::string();
}

// The text a label writes where a unit stands: inside its first brackets (of any width), else
// after its first "/" or "," or " in "; empty where it has none of them.
QString WrittenUnitPart(const QString& text) {
    static const QString kOpen = QStringLiteral("([{（［｛");
    static const QString kClose = QStringLiteral(")]}）］｝");
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype bracket = kOpen.indexOf(text[i]);
        if (bracket >= 0) {
            const qsizetype end = text.indexOf(kClose[bracket], i + 1);
            return text.mid(i + 1, end < 0 ? -1 : end - i - 1).trimmed();
        }
        if (text[i] == u'/' || text[i] == u'／' || text[i] == u',' || text[i] == u'，')
            return text.mid(i + 1).trimmed();
    }
    const qsizetype in = text.indexOf(QLatin1String(" in "), 0, Qt::CaseInsensitive);
    return in < 0 ? QString() : text.mid(in + 4).trimmed();
}

// Whether a written unit says that the scale is arbitrary ("a.u.", "arb. units"): no unit.
bool IsArbitraryUnit(const QString& unit) {
    static const QStringList kArbitrary = {"au",      "arb",       "arbu",          "arbunit",
                                           "arbunits", "arbitrary", "arbitraryunit", "arbitraryunits"};
    QString key = unit.toLower();
    key.remove(u' ');
    key.remove(u'.');
    return kArbitrary.contains(key);
}

}  // namespace

AxisUnit UnitOfAxisLabel(std::string_view label) {
    auto lowerCase = [](std::string text) {
        for (char& c : text)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        return text;
    };
    const std::string lower = lowerCase(std::string(label));
    QString text;
    const bool utf8 = DecodeLabel(label, text);
    AxisUnit unit = FirstTermUnit(lower, kLabelUnits, true);
    if (unit == AxisUnit::kNone) {
        const std::string japanese = lowerCase(AsCodePageCharacters(label, utf8));
        if (!japanese.empty()) unit = FirstTermUnit(japanese, kLabelUnits, true);
    }
    if (unit != AxisUnit::kNone) return unit;
    // A unit written but not understood is not passed over for the quantity's word.
    const QString written = WrittenUnitPart(text);
    if (!written.isEmpty() && !IsArbitraryUnit(written)) return AxisUnit::kOther;
    return FirstTermUnit(lower, kLabelQuantities, false);
}

bool IsLengthUnit(AxisUnit unit) {
    return unit >= AxisUnit::kPicometre && unit <= AxisUnit::kMetre;
}

bool IsWavenumberUnit(AxisUnit unit) {
    return unit == AxisUnit::kWavenumber || unit == AxisUnit::kPerMetre;
}

float NanometresOf(double x, AxisUnit unit) {
    constexpr float kNoWavelength = std::numeric_limits<float>::quiet_NaN();
    switch (unit) {
        case AxisUnit::kWavenumber: {
            const auto wavenumber = static_cast<float>(x);
            return wavenumber > 0 ? WavenumberToNm(wavenumber) : kNoWavelength;
        }
        case AxisUnit::kPerMetre:
            return x > 0 ? static_cast<float>(1e9 / x) : kNoWavelength;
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
        case AxisUnit::kWavenumber:
            return QStringLiteral("cm-1");
        case AxisUnit::kPerMetre:
            return QStringLiteral("m-1");
        default:
            return QStringLiteral("nm");
    }
}

QString AxisLabelText(std::string_view label) {
    QString text;
    DecodeLabel(label, text);
    return text;
}

}  // namespace lq
