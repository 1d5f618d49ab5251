#pragma once
// Readers of Shimadzu spectrum files: UV-visible (UV-2200, UV-2400), fluorescence (RF-5300,
// RF-551) and infrared (".IRS" and the IR-8300 ".SPC"). Each takes a path and a record, returns 0
// with the spectrum in the record, or -1 (the caller restores the record).

#include <QString>
#include <cstdint>

#include "core/spectrum.h"

namespace lq {

// UV-2200 data file (big-endian, signature AB AD C0 DE), under any extension no other reader
// claims: a file without the signature is refused with the status text. Absorption; the date is the file's
// last-modified time.
int16_t ReadDataUV2200(const QString& path, SpectrumRecord& rec);

// UV-2400 ".SPC" (starts 01 00): absorbance, or transmittance in % converted to absorbance.
int16_t ReadDataUV2400(const QString& path, SpectrumRecord& rec);

// RF-5300 ".SPC" (starts 00 E0 or 01 E0, "RF-530" at 2) and RF-551 ".SPC" (starts 01 F0, "RF-551"
// at 2): an excitation or emission scan with its fixed wavelength; z = x² × y × 1e-7.
int16_t ReadDataRF5300(const QString& path, SpectrumRecord& rec);
int16_t ReadDataRF551(const QString& path, SpectrumRecord& rec);

// Shimadzu IR file (starts "WU" or "WI"): ".IRS" files, and ".SPC" files of the IR-8300 (at most
// 32767 points). A wavenumber abscissa is converted to nm, a "%T" ordinate to absorbance. The
// ".IRS" reader also switches the display to transmittance for a "%T" file (YAxisMode) and puts
// the title into the common comment when the first slot is selected.
int16_t ReadDataIRS(const QString& path, SpectrumRecord& rec);
int16_t ReadDataIR8300(const QString& path, SpectrumRecord& rec);

}  // namespace lq
