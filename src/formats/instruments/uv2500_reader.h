#pragma once
// The UV-2500 ".SPC" file: a compound document. Its streams are taken by the document's own sector
// chains; where those cannot be followed, they are found with the block scanner.

#include <QByteArray>
#include <QString>
#include <cstdint>

#include "core/spectrum.h"

namespace lq {

// Reads the absorption spectrum of a UV-2500 ".SPC" file. 0 success; -1 wrong signature, a
// refused kind question, or a document whose streams do not hold the points its header gives (the
// file-error box with "at Read Data SPC UV2500"); 1 a point count of 0 or 4096-byte sectors
// (nothing shown). The load commands treat every result but 0 as a failure.
int16_t ReadDataUV2500(const QString& path, SpectrumRecord& rec);

// The work of ReadDataUV2500 on the file's bytes: cuts the large streams out, replaces FileBuffer
// by the rest, scans the directory, reads the streams it needs by their chains (or, failing that,
// from the scan) and fills the record. 0 success, 1 no points or 4096-byte
// sectors, -1 streams that do not hold the points (or no point count at all).
int32_t ExtractUV2500Spectrum(const QString& path, int32_t fileLen, const QByteArray& buffer, SpectrumRecord& rec);

}  // namespace lq
