#pragma once
// How long a text taken from a stored file may be. Every text the program keeps in its files
// (axis titles, font names, folders and file names, printer names, comments) is typed into a short
// field or chosen in a dialog; a value longer than this bound is none of them, and a reader leaves
// its setting as it was rather than take it (or cut it into another text).

#include <QString>

namespace lq {

// Characters (UTF-16 units) of the longest text value a reader takes from a stored file. It holds
// any path the system can open (4,095 bytes) and far more than any title or name typed.
inline constexpr qsizetype kMaxStoredTextLength = 4096;

// Whether a text read from a file is within kMaxStoredTextLength.
inline bool IsStorableTextLength(const QString& text) { return text.size() <= kMaxStoredTextLength; }

}  // namespace lq
