#pragma once
// Cells shared by the spectrum operations table and the spectrum properties dialog: the bordered
// white labels that show file names and labels, the colour cells, and the file-name part of a path.

#include <QString>
#include <cstdint>

#include "platform/forms/control_builder.h"

class QLabel;
class QWidget;

namespace lq {

// A bordered label on white, in `face` at 9 points; a value longer than the cell is shown cut in its
// middle (ElidingLabel).
QLabel* BorderedLabel(QWidget* parent, const char* name, const TwipRect& rect, const QString& face);
// A colour cell: back colour `color`, white or black text by the contrast rule.
void SetColorCell(QLabel* cell, int32_t color);
// The file-name part of a path (through the shared path splitter, which it leaves set).
QString FileNameOf(const QString& path);

}  // namespace lq
