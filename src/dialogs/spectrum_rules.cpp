/*
 * Builds the operation and line labels from fixed text tables and reads them back. A label is the
 * table text, then the number after its first ";". The readers find the derivative, operation and
 * style by searching for substrings, and parse only that number. The chooser lists come from the
 * same tables, so an item's position is the value stored in the record.
 */
#include "dialogs/spectrum_rules.h"

#include <array>

#include "base/text/cp932.h"
#include "base/text/number_text.h"
#include "base/text/rounding.h"

namespace lq {
namespace {

// Indexed by derivative order x 5 + operation code, in the same order as kOperationChoices; the
// ";" lets a reference number follow, e.g. index 1 x 5 + 2 = 7 gives "D + ;".
const std::array<const char16_t*, kOperationItems> kOperationTexts = {
    u"Non",   u"-   ;", u"+   ;",  u"/   ;", u"*   ;", u"D Non", u"D - ;", u"D + ;",
    u"D / ;", u"D * ;", u"DD Non", u"DD -;", u"DD +;", u"DD /;", u"DD *;"};

const std::array<const char16_t*, kOperationItems> kOperationChoices = {
    u"Non",  u"-   ", u"+   ",   u"/   ", u"*   ", u"D Non", u"D - ", u"D + ",
    u"D / ", u"D * ", u"DD Non", u"DD -", u"DD +", u"DD /",  u"DD *"};

const std::array<const char16_t*, kLineStyles> kStyleNames = {
    u"実線",       u"点線-1",     u"鎖線-1", u"鎖線-2",     u"鎖線-3",
    u"一点鎖線-1", u"二点鎖線-1", u"点線-2", u"一点鎖線-2", u"二点鎖線-2"};

// Item i stands for width i + 1 tenths, which is why LineChoicesOfLabel subtracts 1.
const std::array<const char16_t*, kLineWidths> kWidthItems = {u"0.1", u"0.2", u"0.3",  u"0.4", u"0.5",
                                                              u"0.6", u"0.7", u"0.8 ", u"0.9", u"1.0"};

// Style names are padded to this many bytes of code page 932.
constexpr int kStyleNameBytes = 10;

// Names tested in this order: a compound name before the plain name it contains.
struct NamedStyle {
    const char16_t* name;
    int16_t style;
};
// For example "一点鎖線-1" contains "鎖線-1", so testing "鎖線-1" first would answer 2 instead of 5.
const std::array<NamedStyle, 9> kStyleSearch = {{{u"点線-1", 1},
                                                 {u"一点鎖線-1", 5},
                                                 {u"二点鎖線-1", 6},
                                                 {u"点線-2", 7},
                                                 {u"一点鎖線-2", 8},
                                                 {u"二点鎖線-2", 9},
                                                 {u"鎖線-1", 2},
                                                 {u"鎖線-2", 3},
                                                 {u"鎖線-3", 4}}};

QString PaddedStyleName(int style) {
    QString name = QString::fromUtf16(kStyleNames[static_cast<size_t>(style)]);
    // Counted in code page 932 bytes, where each Japanese character takes two: "実線" is 4 bytes and
    // gets 6 spaces, while "一点鎖線-1" is already 10 and gets none.
    const int pad = kStyleNameBytes - cp932::ByteLength(name);
    if (pad > 0) name += QString(pad, QLatin1Char(' '));
    return name;
}

// 1-based position of the first ";", 0 when there is none.
int SemicolonPosition(const QString& label) {
    // indexOf gives -1 when there is no ";", which the + 1 turns into 0.
    return static_cast<int>(label.indexOf(QLatin1Char(';'))) + 1;
}

bool HasReferenceNumber(const QString& label) {
    // A ";" in first place does not count, and a label whose reference is " File" carries no
    // number to parse.
    return SemicolonPosition(label) > 1 && !label.contains(QLatin1String("File"));
}

int16_t DerivativeOfLabel(const QString& label) {
    // "DD" is tested first because it also contains "D".
    if (label.contains(QLatin1String("DD"))) return 2;
    if (label.contains(QLatin1Char('D'))) return 1;
    return 0;
}

int16_t OperationOfLabel(const QString& label) {
    if (label.contains(QLatin1Char('-'))) return 1;
    if (label.contains(QLatin1Char('+'))) return 2;
    if (label.contains(QLatin1Char('/'))) return 3;
    if (label.contains(QLatin1Char('*'))) return 4;
    return 0;
}

// The width after ";" in tenths of a millimetre, unclamped; false when it is no number.
bool WidthTenths(const QString& label, int16_t& tenths) {
    float mm = 0;
    if (!ParseSingle(label.mid(SemicolonPosition(label)), mm)) return false;
    // "0.2" becomes 2.0 and then 2; false also when ToInt16 cannot convert the product.
    return ToInt16(static_cast<double>(mm * 10.0f), tenths);
}

}  // namespace

QString OperationLabelTexts(int index) {
    // An index out of range falls back to 0, "Non".
    if (index < 0 || index >= kOperationItems) index = 0;
    return QString::fromUtf16(kOperationTexts[static_cast<size_t>(index)]);
}

QString LineLabelTexts(int style) {
    if (style < 0 || style >= kLineStyles) style = 0;
    return PaddedStyleName(style) + QLatin1Char(';');
}

QString OperationLabel(int16_t derivative, int16_t operation, int16_t refSlot) {
    QString text = OperationLabelTexts(derivative * 5 + operation);
    // Derivative 1, operation 2 and slot 3 give "D + ;3"; a slot of 0 or less gives "D + ; File".
    if (operation != 0) text += refSlot <= 0 ? QStringLiteral(" File") : IntegerText(refSlot);
    return text;
}

QString LineLabel(int16_t style, int16_t width) {
    // Width 2 gives "0.2"; any width below 1 prints as " 0.1".
    const QString mm = width < 1 ? QStringLiteral(" 0.1") : FormatNumber(width * 0.1, QStringLiteral("#0.0"));
    return LineLabelTexts(style) + mm;
}

bool ReadOperationLabel(const QString& label, OperationFields& out) {
    OperationFields f;
    // A failed parse returns before `out` is written, so the caller keeps its fields.
    if (HasReferenceNumber(label) && !ParseInt16(label.mid(SemicolonPosition(label)), f.RefSlot))
        return false;
    f.Derivative = DerivativeOfLabel(label);
    f.Operation = OperationOfLabel(label);
    out = f;
    return true;
}

bool ReadLineLabel(const QString& label, LineFields& out) {
    LineFields f;
    if (SemicolonPosition(label) > 1) {
        int16_t tenths = 0;
        if (!WidthTenths(label, tenths)) return false;
        // The width is clamped to 1 .. 10, e.g. "…;1.5" reads 15 and stores 10.
        f.Width = tenths < 1 ? 1 : (tenths > kLineWidths ? kLineWidths : tenths);
    }
    // Without a number after ";" the width stays at its default of 1.
    f.Style = LineStyleOfLabel(label);
    out = f;
    return true;
}

int16_t LineStyleOfLabel(const QString& label) {
    for (const NamedStyle& s : kStyleSearch)
        if (label.contains(QString::fromUtf16(s.name))) return s.style;
    return 0;
}

QStringList OperationItems() {
    QStringList items;
    for (const char16_t* t : kOperationChoices) items << QString::fromUtf16(t);
    return items;
}

QStringList ReferenceItems() {
    QStringList items{QStringLiteral("File")};
    for (int n = 1; n <= 40; ++n) items << IntegerText(n);
    return items;
}

QStringList LineStyleItems() {
    QStringList items;
    for (int s = 0; s < kLineStyles; ++s) items << PaddedStyleName(s);
    return items;
}

QStringList LineWidthItems() {
    QStringList items;
    for (const char16_t* t : kWidthItems) items << QString::fromUtf16(t);
    return items;
}

void OperationChoicesOfLabel(const QString& label, int& operation, int& reference) {
    if (!HasReferenceNumber(label)) {
        reference = 0;
    } else {
        int16_t n = 0;
        // A reference that does not parse leaves `reference` as the caller set it.
        if (ParseInt16(label.mid(SemicolonPosition(label)), n)) reference = n;
    }
    operation = DerivativeOfLabel(label) * 5 + OperationOfLabel(label);
}

void LineChoicesOfLabel(const QString& label, int& style, int& width) {
    if (SemicolonPosition(label) <= 1) {
        width = 0;
    } else {
        int16_t tenths = 0;
        // Not clamped: tenths 2 selects item 1 ("0.2"), and a value outside 0 .. 9 matches no
        // item.
        if (WidthTenths(label, tenths)) width = tenths - 1;
    }
    style = LineStyleOfLabel(label);
}

}  // namespace lq
