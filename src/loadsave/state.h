#pragma once
// Program-wide state of the load and save commands.

#include <QString>

namespace lq {

// Full path of the last file the single-spectrum load read successfully; offered by its open
// dialog. Lives for the run only.
inline QString LastLoadedPath;

// The file chosen in the last batch ASCII save; the next one proposes its name. Lives for the run
// only.
inline QString BatchSavePath;

}  // namespace lq
