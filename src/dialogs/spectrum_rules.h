#pragma once
// The texts and rules that the spectrum operations table and the spectrum properties dialog share:
// the operation label ("-   ;3", "D Non", "DD *; File"), the line label ("実線      ;0.2"), the items
// of the operation and line choosers, the text colour of a colour cell, and the readers that turn
// a label back into record fields. A reader returns false when the number after ";" is no number;
// the fields are then left for the caller to keep.

#include <QString>
#include <QStringList>
#include <cstdint>

namespace lq {

inline constexpr int kOperationItems = 15;  // derivative order x 5 + operation code, 0 .. 14
inline constexpr int kLineStyles = 10;      // line styles 0 .. 9
inline constexpr int kLineWidths = 10;      // line widths 1 .. 10 (tenths of a millimetre)

// The operation label's text for derivative order x 5 + operation code; any other index gives "Non".
QString OperationLabelTexts(int index);
// The line label's text for a line style, the style name padded to 10 bytes and ";"; any other
// style gives the text of style 0.
QString LineLabelTexts(int style);

// The operation label of a record: the text, then its reference when the operation is not 0.
QString OperationLabel(int16_t derivative, int16_t operation, int16_t refSlot);
// The line label of a record: the text, then the width in millimetres (" 0.1" below 1).
QString LineLabel(int16_t style, int16_t width);

struct OperationFields {
    int16_t RefSlot = 0;
    int16_t Derivative = 0;
    int16_t Operation = 0;
};
// Reads an operation label back; false when a reference after ";" is no 16-bit integer.
bool ReadOperationLabel(const QString& label, OperationFields& out);

struct LineFields {
    int16_t Width = 1;
    int16_t Style = 0;
};
// Reads a line label back; false when the width after ";" is no number.
bool ReadLineLabel(const QString& label, LineFields& out);
// The line style named in a label (0, the solid line, when none is).
int16_t LineStyleOfLabel(const QString& label);

// Chooser lists: the operation items, the reference items ("File", "1" .. "40"), the style
// names and the width items.
QStringList OperationItems();
QStringList ReferenceItems();
QStringList LineStyleItems();
QStringList LineWidthItems();

// The operation chooser's selections preset from an operation label; a reference that does not
// read as a number leaves `reference` as it was.
void OperationChoicesOfLabel(const QString& label, int& operation, int& reference);
// The line chooser's selections preset from a line label: width item (may fall outside the
// list, for no selection) and style item. A width that does not read leaves `width` as it was.
void LineChoicesOfLabel(const QString& label, int& style, int& width);

}  // namespace lq
