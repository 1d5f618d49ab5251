#pragma once
// Paths cut into extension, folder and file name, long paths shortened for menu captions and for
// the room a page or a file has, and the
// right-hand end of a text in display columns (a character of two bytes in code page 932 takes
// two columns, every other character one).
//
// Both "\" and "/" separate path components, so Windows paths kept in stored files split as
// well as this platform's own.

#include <QString>
#include <cstdint>
#include <functional>

namespace lq {

// Cuts `path` at its last separator into `folder` (no trailing separator; "C:" for a file in a
// drive root) and `fileName` (the whole path when it has no separator), and finds the extension:
// the rightmost "." of the last component, up to the end, with its dot. The last character is
// never looked at, so a path ending in "." has no extension from that dot; a path shorter than
// three characters gives nothing at all. `extension` receives the extension upper-cased; the
// result is the extension exactly as it stands. `upper` = 1 upper-cases the file name.
QString SplitPath(const QString& path, QString& extension, QString& folder, QString& fileName,
                  int16_t upper = 0);

// The same into the shared PathExtension, PathFolder and PathFileName.
QString SplitPath(const QString& path, int16_t upper = 0);

// A path shortened to `width` display columns for a menu caption: "C:\...\folder\name",
// "C:\...\name", or the path's right end after "..."; unchanged when it fits. Leaves the shared
// PathExtension, PathFolder and PathFileName changed.
QString ShortenPath(const QString& path, int32_t width);

// `path` as it fits where `fits` says: whole when it fits, else with whole names of the middle of
// its folder replaced by "…" (as many of the folder's first and last names kept as fit, the first
// ones one more where their count is odd), its file name whole even when that alone does not fit.
QString ShortenedPath(const QString& path, const std::function<bool(const QString&)>& fits);

// The longest right-hand end of `text` that fits in `columns` display columns (a two-column
// character that would pass the limit ends it).
QString RightByColumns(const QString& text, int32_t columns);

}  // namespace lq
