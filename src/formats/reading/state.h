#pragma once
// Program-wide state of the file formats: the buffer the binary readers decode from, the buffer of
// the multi-spectrum readers, what the last text file said about its units, and what the batch
// ASCII writer is to write.

#include <QByteArray>
#include <array>
#include <cstdint>
#include <vector>

#include "core/spectrum.h"
#include "core/state.h"

namespace lq {

// The whole file a binary reader or sniffer is working on.
inline QByteArray FileBuffer;

// Spectra of a multi-spectrum file, before the load commands copy the chosen ones into slots.
inline std::vector<SpectrumRecord> MultiReadSpectra;
inline int32_t MultiReadCount = 0;

// Abscissa unit of the text file about to be read or written: 0 nm, 1 cm-1.
inline int16_t FileXUnit = 0;
// Kind of ordinate of the text file about to be read, or last read: 1 UV-visible absorption,
// 2 emission, 3 IR absorbance, 4 IR transmittance in percent; 0 before any.
inline int16_t FileSpectrumKind = 0;

// Delay in ns of each data page of the transient-absorption file pre-read last (page p at p - 1).
inline std::array<float, 1001> TransientDelays{};

// Answers of the batch ASCII save dialog, read by the batch ASCII writer: per slot 1 when it is
// ticked, and the grid's low end, high end and step in nm. They keep their last values.
inline std::array<int16_t, kSlotCount> BatchSelection{};
inline float BatchSaveStart = 0;
inline float BatchSaveEnd = 0;
inline float BatchSaveStep = 0;

// Outputs of ParseDateTimeText: day serial since 1899-12-30 and fraction of a day.
inline int32_t ParsedDate = 0;
inline float ParsedTime = 0;

// Two values that only the workspace file carries: 0 until a workspace file sets them, written
// back unchanged.
inline int32_t WorkspaceReserved1 = 0;
inline int32_t WorkspaceReserved2 = 0;

}  // namespace lq
