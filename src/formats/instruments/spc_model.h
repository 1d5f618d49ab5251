#pragma once
// Tells the models of ".SPC" files apart by their first bytes.

#include <QString>
#include <cstdint>

namespace lq {

// Reads the file into FileBuffer (and leaves it there) and sets `model` to the model whose reader
// reads it: "V550", "UV2400", "RF5300", "RF551", "IR8300", "UV2500", "VARIAN-IR", or "" when it is
// none of them (a UV-2200 file among others). Returns 0; on a file that cannot be read (missing,
// unreadable, empty) the file-error box is shown with "at Read Mode SPC", `model` is "" and the
// result is -1.
int16_t ReadModeSPC(const QString& path, QString& model);

}  // namespace lq
