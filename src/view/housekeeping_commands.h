#pragma once
// The main window's housekeeping commands: deleting one spectrum (m112_Click) or all of them
// (m17_Click), the version box (m91_Click) and the user box (m92_Click), all methods of UV_Form1.
// This header holds what they share with tests.

#include <QString>
#include <cstdint>

namespace lq {

class UV_Form1;

// Empties slot i and its list row, its menu checks and the comment box. The points, the display
// rows, the other fields of the record and the slot's reference entry stay as they are.
void ClearSlot(UV_Form1& window, int16_t i);

// The text of the version box for the program file at `programFile`: "Lumaquill", the version
// text and the file's last-modified date ("2024/Mar/05"), one per line (carriage returns). A file
// whose date cannot be read gives the first two lines only.
QString VersionBoxText(const QString& programFile);

}  // namespace lq
