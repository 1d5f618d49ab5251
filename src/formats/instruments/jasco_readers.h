#pragma once
// JASCO ".JWS" files: the sniffer that names their kind, the readers of the three older flat
// layouts (one spectrum, several spectra on one abscissa, circular dichroism) and the reader of the
// newer compound documents (".JWS", ".jwsv").

#include <QByteArray>
#include <QString>
#include <cstdint>

#include "core/spectrum.h"
#include "formats/reading/byte_decoders.h"

namespace lq {

// Names the kind of a ".JWS" file: "JWS OLD", "JWS OLD N", "JWS CD", "JWS NEW" or "" (none of
// them, which is no failure). 0, or -1 when the file cannot be read. Leaves FileBuffer loaded.
int16_t ReadModeJWS(const QString& path, QString& model);

// Older single-spectrum file. Leaves "IR" in DialogString for a wavenumber file.
int16_t ReadDataJwsOld(const QString& path, SpectrumRecord& record);
// Older multi-spectrum file: fills MultiReadSpectra and MultiReadCount.
int16_t ReadDataJwsOldN(const QString& path);
// Older circular-dichroism file.
int16_t ReadDataJwsCD(const QString& path, SpectrumRecord& record);

// Newer compound-document file: fills MultiReadSpectra and MultiReadCount with the spectra it
// holds. 0, or -1 (wrong signature, a data header of another kind, no spectrum with points, an
// abscissa that is neither a wavelength nor a wavenumber, such as a time course, or a file that
// cannot be read). Leaves "IR" in DialogString when the abscissa was a wavenumber, and
// kRamanShiftAnswer when it was a Raman shift. Abscissae come from "X-Data" when the file has that
// stream with a value a point. An intensity channel over wavelengths is an emission: spectra of
// the fluorescence kind. Over wavenumbers or Raman shifts its intensities are kept as stored.
// Points of 0 cm-1 and below (the anti-Stokes side of a Raman spectrum) have no wavelength: they
// are left out, and the status line says how many.
int16_t ReadDataJwsNew(const QString& path);
// The answer of a Raman file: the load command shows it on the wavenumber axis, as an infrared
// file, but its ordinate as the intensity it is (no transmittance row).
inline const QString kRamanShiftAnswer = QStringLiteral("RAMAN");
// The work of ReadDataJwsNew on the file's `fileLen` bytes; in documents with 512-byte sectors it
// replaces FileBuffer by the rest of the file after the large streams are cut out.
// `ramanShift`, when given, tells whether the abscissae were Raman shifts.
int32_t ExtractJwsNewSpectra(const QString& path, int32_t fileLen, const QByteArray& buffer,
                             bool* ramanShift = nullptr);

// Decodes one typed measurement parameter at `pos` (id, value type, value) as text and moves
// `pos` past it. False, with `pos` unchanged, when the record runs past the end of the view. With
// `wanted`, only a parameter whose id it holds for is made into text; the others' text is empty (a
// number's text costs many times the walk over its record).
bool ReadTypedProperty(const ByteView& view, int64_t& pos, int32_t& id, QString& text,
                       bool (*wanted)(int32_t id) = nullptr);

// Takes a text such as "350 nm" apart into the number text ("350") and the unit ("nm"). Digits,
// the first sign and the first point before the first blank, tab or letter make the number;
// every other character there (such as ",") is dropped.
void SplitNumberUnit(const QString& text, QString& number, QString& unit);

}  // namespace lq
