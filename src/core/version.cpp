/*
 * Builds the version text from the three version constants, each formatted by FormatNumber with
 * its own pattern.
 */
#include "core/version.h"

#include "base/text/number_text.h"

namespace lq {

QString VersionText() {
    return QStringLiteral("Ver. ") + FormatNumber(kVersionMajor, QStringLiteral("###0. ")) +
           FormatNumber(kVersionMinor, QStringLiteral("###0. ")) +
           FormatNumber(kVersionRevision, QStringLiteral("#####0"));
}

}  // namespace lq
