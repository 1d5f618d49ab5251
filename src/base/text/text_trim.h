#pragma once
// Trimming as the program's texts are trimmed: blanks (" ") only, never TABs or line ends.

#include <QString>

namespace lq {

// The text without blanks at both ends.
QString TrimBlanks(const QString& s);

}  // namespace lq
