#include "formats/text_tables/column_titles.h"

#include <QRegularExpression>

#include "base/text/number_scan.h"
#include "formats/reading/axis_units.h"

namespace lq {
namespace {

// Words of the quantities an abscissa holds, in lower case; a word matches at the start of a word
// of the title ("Wavelengths", "S1 Wavelength").
const char16_t* const kQuantityWords[] = {
    u"wavelength", u"wave length", u"wavenumber", u"wave number", u"raman shift", u"lambda", u"λ",
    u"time",       u"delay",       u"波長",       u"波数",        u"ラマンシフト", u"時間",   u"遅延",
};

bool LetterOrDigit(QChar c) { return c.isLetterOrNumber(); }

// Whether `word` stands in `text` (lower case) at the start of one of its words.
bool HoldsWord(const QString& text, const QString& word) {
    for (qsizetype at = text.indexOf(word); at >= 0; at = text.indexOf(word, at + 1)) {
        const bool ascii = word[0].unicode() < 0x80;
        if (!ascii || at == 0 || !LetterOrDigit(text[at - 1])) return true;
    }
    return false;
}

// Whether a unit written in a title's brackets or after its "/" names an abscissa's quantity: a
// length, a wavenumber or a time.
bool IsXUnit(const QString& unit) {
    static const QRegularExpression kTime(QStringLiteral("^(s|sec|ms|us|µs|μs|ns|ps|fs|min)$"));
    const QString u = unit.trimmed();
    if (u.isEmpty()) return false;
    if (kTime.match(u.toLower()).hasMatch()) return true;
    const QByteArray bytes = u.toUtf8();
    const AxisUnit axis = UnitOfAxisLabel(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
    // A bare "A" or "m" is more often a sample's name than a unit.
    return (IsLengthUnit(axis) || IsWavenumberUnit(axis)) && u.size() > 1;
}

// Whether a whole title is the unit of an abscissa and nothing else ("nm", "cm-1", "ns").
bool IsBareXUnit(const QString& title) {
    static const QRegularExpression kUnit(QStringLiteral(
        "^(nm|nanomet(er|re)s?|µm|μm|um|microns?|cm\\^?-1|cm⁻¹|cm−1|1/cm|sec|ms|us|µs|μs|ns|ps|fs)$"));
    QString t = title.trimmed().toLower();
    t.remove(u' ');
    return kUnit.match(t).hasMatch();
}

// The title's unit: inside its first brackets (of any width), or after its last "/".
QString UnitPart(const QString& title) {
    static const QString kOpen = QStringLiteral("([{（［｛");
    static const QString kClose = QStringLiteral(")]}）］｝");
    for (qsizetype i = 0; i < title.size(); ++i) {
        const qsizetype bracket = kOpen.indexOf(title[i]);
        if (bracket < 0) continue;
        const qsizetype end = title.indexOf(kClose[bracket], i + 1);
        return title.mid(i + 1, end < 0 ? -1 : end - i - 1);
    }
    const qsizetype slash = std::max(title.lastIndexOf(u'/'), title.lastIndexOf(u'／'));
    return slash < 0 ? QString() : title.mid(slash + 1);
}

}  // namespace

bool NamesXQuantity(const QString& title) {
    const QString lower = title.trimmed().toLower();
    if (lower.isEmpty()) return false;
    for (const char16_t* word : kQuantityWords)
        if (HoldsWord(lower, QString::fromUtf16(word))) return true;
    return IsBareXUnit(lower) || IsXUnit(UnitPart(title));
}

std::vector<QString> NamesOfColumns(std::string_view line, const AsciiTable& table) {
    const std::vector<std::string_view> texts = CellTexts(line, table.style);
    std::vector<QString> names;
    if (texts.size() < 2) return names;
    for (size_t k = 1; k < texts.size(); ++k) {
        double v = 0;
        const std::string_view t = texts[k];
        if (t.empty() || ScanAsciiNumber(t, v, SignOf(DecimalPointOf(table.style) == ',' ? ',' : '.')) != t.size())
            return {};
        names.push_back(DecodeText(t, table.encoding));
    }
    return names;
}

}  // namespace lq
