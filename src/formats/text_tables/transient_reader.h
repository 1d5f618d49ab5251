#pragma once
// Transient-absorption files (".LFP"): one spectrum for each delay after the excitation pulse, kept
// as data pages. The tagged layout starts with "##TRANSIENT ABSORPTION VER. 1.0" and holds its
// pages as a text block or as binary blocks; the older layout holds seven header lines and one
// spectrum as comma-separated text.

#include <QString>
#include <cstdint>

#include "core/spectrum.h"

namespace lq {

// First line of the tagged layout.
inline const QString kTransientHeader = QStringLiteral("##TRANSIENT ABSORPTION VER. 1.0");

// Pre-pass over a tagged file: the page count, the first delay and the delay step, and the delay of
// every page in TransientDelays (page p at p - 1, at most 1001 pages; entries the file does not set
// are 0). Returns 0, 1 when the file is not of the tagged layout (nothing set), or -1 after the
// file-error box.
int16_t ReadModeTrans(const QString& path, int32_t& pages, float& firstDelay, float& delayIncrement);

// Reads data page `page` (from 1) into `record` as an absorption spectrum with "Delay=... ns" as its
// comment; the file's title and parameters go into CommonComment while slot 0 is the selected one.
// A file of the older layout is read as its one spectrum. Returns 0, 2 when the file has no such
// page, or -1 (status text for a file without a spectrum, the file-error box for a run-time failure).
int16_t ReadDataTrans(const QString& path, SpectrumRecord& record, int32_t page);

}  // namespace lq
