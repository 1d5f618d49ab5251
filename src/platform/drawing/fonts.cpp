#include "platform/drawing/fonts.h"

#include <QFontDatabase>
#include <QHash>
#include <QList>
#include <QSet>
#include <QStringList>
#include <algorithm>
#include <array>
#include <future>
#include <optional>

#include <fontconfig/fontconfig.h>

#include "base/text/cp932.h"
#include "platform/drawing/code_pages.h"

namespace lq {
namespace {

struct FaceMapping {
    const char16_t* windowsName;
    const char* installedFamily;
};

// The Windows faces the program's texts and files name, with the installed face that stands in.
constexpr FaceMapping kFaceMappings[] = {
    {u"ＭＳ 明朝", "IPAMincho"},
    {u"ＭＳ Ｐ明朝", "IPAPMincho"},
    {u"ＭＳ ゴシック", "IPAGothic"},
    {u"ＭＳ Ｐゴシック", "IPAPGothic"},
    {u"Arial", "Liberation Sans"},
    {u"Times New Roman", "Liberation Serif"},
    {u"Courier New", "Liberation Mono"},
    // The Symbol font's codes are turned into Unicode Greek and math characters, drawn in a
    // serif face like the one the codes were made for.
    {u"Symbol", "Liberation Serif"},
};

const FaceMapping* FindMapping(const QString& face) {
    for (const FaceMapping& m : kFaceMappings)
        if (face.compare(QString::fromUtf16(m.windowsName), Qt::CaseInsensitive) == 0) return &m;
    return nullptr;
}

}  // namespace

void InstallFontSubstitutions() {
    static bool done = false;
    if (done) return;
    done = true;
    for (const FaceMapping& m : kFaceMappings)
        QFont::insertSubstitution(QString::fromUtf16(m.windowsName), QString::fromLatin1(m.installedFamily));
}

QString PhysicalFamilyOf(const QString& face) {
    if (const FaceMapping* m = FindMapping(face)) return QString::fromLatin1(m->installedFamily);
    return face;
}

bool IsMappedFaceName(const QString& face) { return FindMapping(face) != nullptr; }

QFont FontOfFace(const QString& face, double pointSize) {
    InstallFontSubstitutions();
    QFont f(face);  // the substitution picks the installed face; family() keeps the name given
    if (pointSize > 0) f.setPointSizeF(pointSize);
    return f;
}

}  // namespace lq

namespace lq {
namespace {

// Symbol font codes 20h .. FEh (the Greek letters, math signs and bracket pieces).
constexpr char16_t kSymbolChars[0xFF - 0x20] = {
    // 20 .. 2F
    u' ', u'!', u'\u2200', u'#', u'\u2203', u'%', u'&', u'\u220B', u'(', u')', u'\u2217', u'+', u',',
    u'\u2212', u'.', u'/',
    // 30 .. 3F
    u'0', u'1', u'2', u'3', u'4', u'5', u'6', u'7', u'8', u'9', u':', u';', u'<', u'=', u'>', u'?',
    // 40 .. 4F
    u'\u2245', u'\u0391', u'\u0392', u'\u03A7', u'\u0394', u'\u0395', u'\u03A6', u'\u0393', u'\u0397',
    u'\u0399', u'\u03D1', u'\u039A', u'\u039B', u'\u039C', u'\u039D', u'\u039F',
    // 50 .. 5F
    u'\u03A0', u'\u0398', u'\u03A1', u'\u03A3', u'\u03A4', u'\u03A5', u'\u03C2', u'\u03A9', u'\u039E',
    u'\u03A8', u'\u0396', u'[', u'\u2234', u']', u'\u22A5', u'_',
    // 60 .. 6F
    u'\u203E', u'\u03B1', u'\u03B2', u'\u03C7', u'\u03B4', u'\u03B5', u'\u03C6', u'\u03B3', u'\u03B7',
    u'\u03B9', u'\u03D5', u'\u03BA', u'\u03BB', u'\u03BC', u'\u03BD', u'\u03BF',
    // 70 .. 7F
    u'\u03C0', u'\u03B8', u'\u03C1', u'\u03C3', u'\u03C4', u'\u03C5', u'\u03D6', u'\u03C9', u'\u03BE',
    u'\u03C8', u'\u03B6', u'{', u'|', u'}', u'\u223C', u' ',
    // 80 .. 9F: no characters
    u' ', u' ', u' ', u' ', u' ', u' ', u' ', u' ', u' ', u' ', u' ', u' ', u' ', u' ', u' ', u' ',
    u' ', u' ', u' ', u' ', u' ', u' ', u' ', u' ', u' ', u' ', u' ', u' ', u' ', u' ', u' ', u' ',
    // A0 .. AF
    u'\u20AC', u'\u03D2', u'\u2032', u'\u2264', u'\u2044', u'\u221E', u'\u0192', u'\u2663', u'\u2666',
    u'\u2665', u'\u2660', u'\u2194', u'\u2190', u'\u2191', u'\u2192', u'\u2193',
    // B0 .. BF
    u'\u00B0', u'\u00B1', u'\u2033', u'\u2265', u'\u00D7', u'\u221D', u'\u2202', u'\u2022', u'\u00F7',
    u'\u2260', u'\u2261', u'\u2248', u'\u2026', u'\u23D0', u'\u23AF', u'\u21B5',
    // C0 .. CF
    u'\u2135', u'\u2111', u'\u211C', u'\u2118', u'\u2297', u'\u2295', u'\u2205', u'\u2229', u'\u222A',
    u'\u2283', u'\u2287', u'\u2284', u'\u2282', u'\u2286', u'\u2208', u'\u2209',
    // D0 .. DF
    u'\u2220', u'\u2207', u'\u00AE', u'\u00A9', u'\u2122', u'\u220F', u'\u221A', u'\u22C5', u'\u00AC',
    u'\u2227', u'\u2228', u'\u21D4', u'\u21D0', u'\u21D1', u'\u21D2', u'\u21D3',
    // E0 .. EF
    u'\u25CA', u'\u27E8', u'\u00AE', u'\u00A9', u'\u2122', u'\u2211', u'\u239B', u'\u239C', u'\u239D',
    u'\u23A1', u'\u23A2', u'\u23A3', u'\u23A7', u'\u23A8', u'\u23A9', u'\u23AA',
    // F0 .. FE
    u' ', u'\u27E9', u'\u222B', u'\u2320', u'\u23AE', u'\u2321', u'\u239E', u'\u239F', u'\u23A0',
    u'\u23A4', u'\u23A5', u'\u23A6', u'\u23AB', u'\u23AC', u'\u23AD',
};

// Code page 1252 at 80h .. 9Fh (the rest of the page is Latin-1).
constexpr char16_t kWestern80[32] = {
    u'\u20AC', u' ', u'\u201A', u'\u0192', u'\u201E', u'\u2026', u'\u2020', u'\u2021',
    u'\u02C6', u'\u2030', u'\u0160', u'\u2039', u'\u0152', u' ', u'\u017D', u' ',
    u' ', u'\u2018', u'\u2019', u'\u201C', u'\u201D', u'\u2022', u'\u2013', u'\u2014',
    u'\u02DC', u'\u2122', u'\u0161', u'\u203A', u'\u0153', u' ', u'\u017E', u'\u0178',
};

const QString& SymbolFace() {
    static const QString s = QStringLiteral("Symbol");
    return s;
}

// Fontconfig's generic names are aliases, not fonts.
bool IsGenericAlias(const QString& family) {
    return family == QLatin1String("Sans Serif") || family == QLatin1String("Serif") ||
           family == QLatin1String("Monospace");
}

// "Nimbus Sans [urw]" -> "Nimbus Sans".
QString WithoutFoundry(const QString& family) {
    const qsizetype bracket = family.indexOf(QLatin1String(" ["));
    return bracket > 0 && family.endsWith(QLatin1Char(']')) ? family.left(bracket) : family;
}

// Every name of each installed family, in every language, as fontconfig gives them. A family
// may be named in several languages ("IPAMincho" and "IPA明朝"): Qt lists it under the name of
// the user's language and knows the others only as aliases, so the font database alone would
// take "IPAMincho" for a face that is not installed under a Japanese locale.
class FamilyNames {
public:
    FamilyNames() {
        FcPattern* any = FcPatternCreate();
        FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, FC_FAMILYLANG, nullptr);
        FcFontSet* fonts = FcFontList(nullptr, any, objects);
        for (int i = 0; fonts && i < fonts->nfont; ++i) Add(fonts->fonts[i]);
        if (fonts) FcFontSetDestroy(fonts);
        FcObjectSetDestroy(objects);
        FcPatternDestroy(any);
    }

    // The one name of the family that `name` names in any language: its English name where it
    // has one, else the first of its names in alphabetical order, so the same in every locale.
    // Empty when no installed family has that name.
    QString ListedName(const QString& name) const {
        const auto found = familyOf_.constFind(name.toUpper());
        return found == familyOf_.constEnd() ? QString() : listed_[*found];
    }

private:
    // One font's family names, each with its language. A second name in a language already
    // given names a subfamily (a width or weight that is a family of its own, as Qt lists it),
    // not the same family.
    void Add(FcPattern* font) {
        QStringList names;
        QString english;
        QSet<QString> languages;
        FcChar8* value = nullptr;
        for (int k = 0; FcPatternGetString(font, FC_FAMILY, k, &value) == FcResultMatch; ++k) {
            const QString name = QString::fromUtf8(reinterpret_cast<const char*>(value));
            FcChar8* lang = nullptr;
            const QString language = FcPatternGetString(font, FC_FAMILYLANG, k, &lang) == FcResultMatch
                                         ? QString::fromUtf8(reinterpret_cast<const char*>(lang))
                                         : QString();
            if (languages.contains(language)) continue;
            languages.insert(language);
            names.append(name);
            if (english.isEmpty() && (language == QLatin1String("en") || language.startsWith(QLatin1String("en-"))))
                english = name;
        }
        if (names.isEmpty()) return;
        // A family comes once for each of its styles; all of them name it alike.
        qsizetype family = -1;
        for (const QString& name : names)
            if (const auto found = familyOf_.constFind(name.toUpper()); found != familyOf_.constEnd()) {
                family = *found;
                break;
            }
        if (family < 0) {
            family = listed_.size();
            listed_.append(QString());
        }
        for (const QString& name : names) familyOf_.insert(name.toUpper(), family);
        QString& listed = listed_[family];
        if (!english.isEmpty())
            listed = english;
        else
            for (const QString& name : names)
                if (listed.isEmpty() || name.compare(listed, Qt::CaseInsensitive) < 0) listed = name;
    }

    QHash<QString, qsizetype> familyOf_;  // each name, upper-cased -> its family
    QStringList listed_;                  // the listed name of each family
};

const FamilyNames& InstalledFamilyNames() {
    static const FamilyNames names;  // the font list is read once, as the font database is
    return names;
}

// The table ScreenFonts gives, from the font database and fontconfig alone (both serve any
// thread).
std::vector<ScreenFont> ScreenFontTable() {
    std::vector<ScreenFont> fonts;
    auto add = [&fonts](const QString& name, int16_t charset) {
        for (const ScreenFont& f : fonts)
            if (f.Name.compare(name, Qt::CaseInsensitive) == 0) return;
        fonts.push_back({name, charset});
    };
    auto listedCharset = [&fonts](const QString& family) -> std::optional<int16_t> {
        const QString name = ScreenFontName(family);
        for (const ScreenFont& f : fonts)
            if (f.Name.compare(name, Qt::CaseInsensitive) == 0) return f.Charset;
        return std::nullopt;
    };
    for (const QString& listed : QFontDatabase::families()) {
        if (QFontDatabase::isPrivateFamily(listed) || IsGenericAlias(listed)) continue;
        // The writing systems under the name the font database lists, the family under its
        // name of every locale.
        const QList<QFontDatabase::WritingSystem> ws = QFontDatabase::writingSystems(listed);
        int16_t charset = kAnsiCharset;
        if (ws.contains(QFontDatabase::Japanese))
            charset = kShiftJisCharset;
        else if (ws.contains(QFontDatabase::Symbol) && !ws.contains(QFontDatabase::Latin))
            charset = kSymbolCharset;
        add(ScreenFontName(WithoutFoundry(listed)), charset);
    }
    for (const FaceMapping& m : kFaceMappings) {
        const QString name = QString::fromUtf16(m.windowsName);
        if (name == SymbolFace()) {
            add(name, kSymbolCharset);  // drawn through its codes in any face that has Greek
            continue;
        }
        const QString family = QString::fromLatin1(m.installedFamily);
        // A face of the list is installed; only a face missing from it needs the database's
        // look-up, which also follows the system's aliases.
        if (const std::optional<int16_t> charset = listedCharset(family)) {
            add(name, *charset);
            continue;
        }
        if (!QFontDatabase::hasFamily(family)) continue;
        const bool japanese = QFontDatabase::writingSystems(family).contains(QFontDatabase::Japanese);
        add(name, japanese ? kShiftJisCharset : kAnsiCharset);
    }
    std::stable_sort(fonts.begin(), fonts.end(), [](const ScreenFont& a, const ScreenFont& b) {
        return a.Name.compare(b.Name, Qt::CaseInsensitive) < 0;
    });
    return fonts;
}

// The table PrepareFonts started, until ScreenFonts takes it.
std::future<std::vector<ScreenFont>>& PreparedTable() {
    static std::future<std::vector<ScreenFont>> prepared;
    return prepared;
}

}  // namespace

void PrepareFonts() {
    std::future<std::vector<ScreenFont>>& prepared = PreparedTable();
    if (prepared.valid()) return;
    InstallFontSubstitutions();  // here: the worker only reads the substitutions
    prepared = std::async(std::launch::async, &ScreenFontTable);
}

QString ScreenFontName(const QString& face) {
    const QString listed = InstalledFamilyNames().ListedName(face);
    return listed.isEmpty() ? face : listed;
}

std::vector<ScreenFont> ScreenFonts() {
    InstallFontSubstitutions();
    std::future<std::vector<ScreenFont>>& prepared = PreparedTable();
    if (prepared.valid()) return prepared.get();  // the worker has ended when this returns
    return ScreenFontTable();
}

QChar SymbolCharOfCode(uint8_t code) {
    if (code < 0x20 || code == 0xFF) return QLatin1Char(' ');
    return QChar(kSymbolChars[code - 0x20]);
}

int SymbolCodeOfChar(QChar c) {
    if (c == QLatin1Char(' ')) return 0x20;
    // The sans-serif copies of ®, © and ™ (E2h .. E4h) come after the serif ones and are not
    // chosen.
    for (int code = 0x21; code <= 0xFE; ++code)
        if (kSymbolChars[code - 0x20] == c.unicode()) return code;
    return -1;
}

QByteArray SymbolCodesOf(const QString& text) {
    QByteArray codes;
    codes.reserve(text.size());
    for (const QChar c : text) {
        if (c.unicode() <= 0xFF) {
            codes.append(static_cast<char>(c.unicode()));
        } else if (const int code = SymbolCodeOfChar(c); code >= 0) {
            codes.append(static_cast<char>(code));
        } else {
            codes.append(EncodeCodePage(QString(c), 932));
        }
    }
    return codes;
}

QChar WesternCharOfCode(uint8_t code) {
    if (code >= 0x80 && code <= 0x9F) return QChar(kWestern80[code - 0x80]);
    // Text drawing shows the soft hyphen as a hyphen (axis numbers use it as their minus sign);
    // Qt would treat it as an invisible break hint.
    if (code == 0xAD) return QChar(u'-');
    return QChar(static_cast<char16_t>(code));
}

int WesternCodeOfChar(QChar c) {
    // The lower code wins where two bytes show the same character.
    static const auto codes = [] {
        std::array<int16_t, 0x10000> t;
        t.fill(-1);
        for (int code = 0xFF; code >= 0; --code)
            t[WesternCharOfCode(static_cast<uint8_t>(code)).unicode()] = static_cast<int16_t>(code);
        return t;
    }();
    return codes[c.unicode()];
}

namespace {

// A character set and code page in which CharsetRunsOf looks for a character.
struct Way {
    int16_t Charset;
    int CodePage;
    const QString* Face;  // the face that shows these codes; null: the font's own
};

// The run of one character in the first way that has it; else, for a character that other systems'
// Shift-JIS tables read from a code where code page 932 reads its look-alike (the wave dash "〜" for
// "～"), that code, as the saves write it; none when neither.
std::optional<CharsetRun> WayOfChar(QChar c, const std::vector<Way>& order) {
    for (const Way& w : order)
        if (QByteArray code = CodeOfCharIn(w.CodePage, c); !code.isEmpty())
            return CharsetRun{code, w.Charset, w.Face ? *w.Face : QString()};
    for (const cp932::OtherSystemsForm& f : cp932::kOtherSystemsForms)
        if (f.other == c.unicode()) return CharsetRun{CodeOfCharIn(932, QChar(f.own)), kShiftJisCharset, {}};
    return std::nullopt;
}

}  // namespace

std::vector<CharsetRun> CharsetRunsOf(const QString& text, int16_t charset) {
    const int own = CodePageOfCharset(charset);
    // The whole text in one code page: the font's, else the Japanese one, else the Western one.
    const Way wholes[] = {{charset, own, nullptr}, {kShiftJisCharset, 932, nullptr}, {kAnsiCharset, 1252, nullptr}};
    for (const Way& w : wholes)
        if (CodePageHolds(w.CodePage, text)) return {{EncodeCodePage(text, w.CodePage), w.Charset, {}}};

    // Character by character, each in the first of these code pages that has it.
    std::vector<Way> order(std::begin(wholes), std::end(wholes));
    order.push_back({kSymbolCharset, kSymbolFaceCodePage, &SymbolFace()});
    for (const CharsetCodePage& r : CharsetCodePages()) order.push_back({r.Charset, r.CodePage, nullptr});
    std::vector<CharsetRun> runs;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        CharsetRun one{QByteArray(1, '?'), charset, {}};
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            ++i;  // no code page has a character beyond U+FFFF: one "?" for the pair
        } else if (const std::optional<CharsetRun> way = WayOfChar(c, order)) {
            one = *way;
        } else if (c.category() == QChar::Other_Format) {
            continue;  // a joiner or a direction mark, which shows nothing
        } else if (c.category() == QChar::Separator_Space) {
            one.Bytes = QByteArray(1, ' ');  // an em space, an en space: a blank
        }
        if (!runs.empty() && runs.back().Charset == one.Charset && runs.back().Face == one.Face)
            runs.back().Bytes += one.Bytes;
        else
            runs.push_back(one);
    }
    return runs;
}

LogicalFont InRun(LogicalFont font, const CharsetRun& run) {
    font.Charset = run.Charset;
    if (!run.Face.isEmpty()) font.FaceName = run.Face;
    return font;
}

bool IsSymbolFace(const QString& face) {
    return face.compare(SymbolFace(), Qt::CaseInsensitive) == 0;
}

QString TextOfBytes(const QByteArray& bytes, int16_t charset, const QString& face) {
    return DecodeCodePage(bytes, CodePageOfFont(face, charset));
}

QString DrawingFamilyOf(const QString& face, int16_t charset) {
    if (const FaceMapping* m = FindMapping(face)) return QString::fromLatin1(m->installedFamily);
    if (!face.isEmpty() && QFontDatabase::hasFamily(face)) return face;
    // An unknown face: a face of its character set; the codes of a symbol set are single bytes, shown
    // as the Western characters of their numbers.
    if (charset == kAnsiCharset || charset == kSymbolCharset) return PhysicalFamilyOf(QStringLiteral("Arial"));
    return PhysicalFamilyOf(QStringLiteral("ＭＳ Ｐゴシック"));
}

}  // namespace lq
