#pragma once
// Readers of the JASCO V-550 ".SPC" record file, the Varian IR ".SPC" file, the Varian FT-IR
// ".SPA" file and the Horiba FT-IR ".MDW" file. Each takes a path and a record, returns 0 with the
// spectrum in the record (x in nm, ascending), or -1 (the caller restores the record).

#include <QString>
#include <cstdint>

#include "core/spectrum.h"

namespace lq {

// V-550 record file (big-endian, "CAPTAIN-7 CLASS RECORD 1.0"): absorbance over nm. The date is
// the file's last-modified time; the title also becomes the common comment when the first slot is
// selected.
int16_t ReadDataV550(const QString& path, SpectrumRecord& rec);

// Varian IR ".SPC" (the SPC layout of version byte 0x4B, its second byte): one sub-file of float or
// fixed-point ordinates over an even grid in cm-1, micrometres or nm (or, over arbitrary units,
// in the unit its x label names), read as nm. Points whose x is no wavelength (0 cm-1 and below)
// are left out, and the status line says how many. A file of several sub-files, with an x array
// of its own, of 16-bit ordinates or with another x unit is refused with the status text and a
// beep; the text names an x label that names no unit the reader reads.
int16_t ReadDataVarianIR(const QString& path, SpectrumRecord& rec);

// ".SPA" "Spectral Data File": header, data and title found through the key directory at 288.
// Refuses, with the status text and a beep, a file without the header text, without points, or
// whose spectrum header does not give its x in cm-1 (an interferogram's is in data points). Sets
// FileXUnit to wavenumber and FileSpectrumKind to 1.
int16_t ReadDataSPA(const QString& path, SpectrumRecord& rec);

// ".MDW" file: transmittance in % on a fixed wavenumber grid set by the resolution code, read as
// absorbance. Switches the display to transmittance, takes the file's wavenumber range for the
// plot and, when the first slot is selected, its title as the common comment.
int16_t ReadDataMDW(const QString& path, SpectrumRecord& rec);

}  // namespace lq
