#pragma once
// The program's version numbers and the text that shows them.

#include <QString>

namespace lq {

inline constexpr int kVersionMajor = 0;
inline constexpr int kVersionMinor = 1;
inline constexpr int kVersionRevision = 0;

// "Ver. " and the three numbers, the first two each followed by a point and a blank:
// "Ver. 2. 5. 13" for version 2.5.13.
QString VersionText();

}  // namespace lq
