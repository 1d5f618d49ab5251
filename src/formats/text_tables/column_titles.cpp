#include "formats/text_tables/column_titles.h"

#include <QRegularExpression>

#include "formats/reading/axis_units.h"

namespace lq {
namespace {

// Words of the quantities an abscissa holds, in lower case; a word matches at the start of a word
// of the title ("Wavelengths", "S1 Wavelength").
const char16_t* const kQuantityWords[] = {
    u"wavelength", u"wave length", u"wavenumber", u"wave number", u"raman shift",  u"lambda", u"λ",
    u"time",       u"delay",       u"波長",       u"波数",        u"ラマンシフト", u"時間",   u"遅延",
};

bool LetterOrDigit(QChar c) {
    return c.isLetterOrNumber();
}

// Whether `word` stands in `text` (lower case) as one of its words, or its plural: "Wavelengths",
// "S1 Wavelength", "Time(ns)"; not "TimeStamp", a word of its own.
bool HoldsWord(const QString& text, const QString& word) {
    for (qsizetype at = text.indexOf(word); at >= 0; at = text.indexOf(word, at + 1)) {
        const bool ascii = word[0].unicode() < 0x80;
        if (!ascii) return true;
        if (at > 0 && LetterOrDigit(text[at - 1])) continue;
        qsizetype end = at + word.size();
        if (end < text.size() && text[end] == u's') ++end;
        if (end >= text.size() || !text[end].isLetter()) return true;
    }
    return false;
}

// The length or wavenumber a unit text names, as the unit reader reads it; kNone for any other
// and for a bare "A" or "m", more often a sample's name than a unit ("Å" is a unit).
AxisUnit LengthUnitOf(const QString& unit) {
    const QString u = unit.trimmed();
    if (u.isEmpty() || (u.size() == 1 && u[0].unicode() < 0x80)) return AxisUnit::kNone;
    const AxisUnit axis = UnitOfAxisText(u);
    return IsLengthUnit(axis) || IsWavenumberUnit(axis) ? axis : AxisUnit::kNone;
}

// Whether a unit written in a title's brackets or after its "/" names an abscissa's quantity: a
// length, a wavenumber or a time.
bool IsXUnit(const QString& unit) {
    static const QRegularExpression kTime(QStringLiteral("^(s|sec|ms|us|µs|μs|ns|ps|fs|min)$"));
    const QString u = unit.trimmed();
    if (u.isEmpty()) return false;
    if (kTime.match(u.toLower()).hasMatch()) return true;
    return LengthUnitOf(u) != AxisUnit::kNone;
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

AxisUnit UnitOfTitle(const QString& title) {
    const QString part = UnitPart(title);
    if (!part.trimmed().isEmpty()) return LengthUnitOf(part);
    return IsBareXUnit(title) ? LengthUnitOf(title) : AxisUnit::kNone;
}

AxisUnit UnitOverColumn(const AsciiTable& table, int c) {
    for (const TitlesLine& line : table.titles) {
        if (line.size() < 2 || static_cast<size_t>(c) >= line.size()) continue;
        const AxisUnit unit = UnitOfTitle(line.Text(static_cast<size_t>(c)));
        if (unit != AxisUnit::kNone) return unit;
    }
    return AxisUnit::kNone;
}

std::vector<QString> NamesOfColumns(const TitlesLine& line) {
    std::vector<QString> names;
    // Two names at least: a name and one value ("Pixels,1024", "Smoothing-->,0") names nothing.
    if (line.size() < 3) return names;
    for (size_t k = 1; k < line.size(); ++k) {
        if (!line.numbers[k]) return {};
        names.push_back(line.texts[k]);
    }
    return names;
}

const TitlesLine* ColumnTitles(const AsciiTable& table, const TableLayout& layout) {
    if (table.titles.empty()) return nullptr;
    // The y columns in the order the spectra first name them (each scan names them again).
    std::vector<int> yColumns;
    std::vector<bool> named(static_cast<size_t>(table.width), false);
    for (const XColumnSpectra& spectra : layout.xColumns) {
        if (spectra.Spectra() == 0) continue;
        for (const int y : spectra.yColumns) {
            const auto k = static_cast<size_t>(y);
            if (k >= named.size()) named.resize(k + 1, false);
            if (named[k]) continue;
            named[k] = true;
            yColumns.push_back(y);
        }
    }
    if (yColumns.size() < 2)
        return nullptr;  // the title of one column names its quantity ("Abs."), not a sample
    const int x = layout.FirstXColumn();
    for (const TitlesLine& line : table.titles) {
        const std::vector<std::string_view>& texts = line.cells;
        // Words apart by blanks line up with the columns only where every column has one.
        if (table.style.separator == CellSeparator::kBlanks &&
            texts.size() != static_cast<size_t>(table.width))
            continue;
        // A titles line names the x column by a word ("nm"), where a line of numbers or a
        // keyword line has a number or nothing there, and no column before it by a number (a
        // sentence that starts with a count, over a column that counts the rows).
        if (static_cast<size_t>(x) >= texts.size() || texts[static_cast<size_t>(x)].empty() ||
            std::any_of(line.numbers.begin(), line.numbers.begin() + x + 1, [](bool n) { return n; }))
            continue;
        const auto text = [&line](int c) { return line.Text(static_cast<size_t>(c)); };
        const QString head = text(x);
        QString first;
        bool wordy = false, oneText = true, headAgain = false;
        for (const int y : yColumns) {
            const QString title = text(y);
            if (title.isEmpty()) continue;
            if (first.isEmpty()) first = title;
            oneText = oneText && title == first;
            wordy = wordy || !line.numbers[static_cast<size_t>(y)];
            headAgain = headAgain || title.compare(head, Qt::CaseInsensitive) == 0;
        }
        if (wordy && !oneText && !headAgain) return &line;
    }
    return nullptr;
}

}  // namespace lq
