#pragma once
// The unit of an abscissa as a file writes it in text: the x label of an SPC file ("Wavelength
// (nm)", "Raman Shift (cm-1)", "波長（nm）") or the XUNITS record of a JCAMP-DX file ("1/CM",
// "Wavenumber / cm-1"), and the wavelength in nm of an abscissa in that unit. The unit a label
// writes decides; the quantity it names ("Wavelength", "Wavenumber") only where it writes none.
//
// A label is read as the characters of its own encoding first (UTF-8, code page 932 or the Western
// code page 1252, told apart by its bytes), in their compatibility forms (full-width letters,
// digits, brackets and signs as the ASCII ones, "㎝" as "cm", the micro sign as the Greek mu, the
// angstrom sign as "Å", superscripts as the plain digits and signs), in lower case. Only then do
// the unit rules look at it, so that no byte of one character is taken for another.

#include <QString>
#include <string_view>

namespace lq {

enum class AxisUnit {
    kNone,       // the label names neither a unit nor a quantity
    kArbitrary,  // it names only arbitrary units ("a.u.", "ARBITRARY UNITS") or a placeholder that
                 // names no unit ("X UNITS")
    kOther,      // it names a unit or quantity of something else (a time, an energy, pixels), or
                 // writes a unit that is not understood
    // the lengths, shortest first
    kPicometre,
    kAngstrom,
    kNanometre,
    kMicrometre,
    kMillimetre,
    kCentimetre,
    kMetre,
    // their inverses, in the same order: the wavenumbers
    kPerPicometre,
    kPerAngstrom,
    kPerNanometre,
    kPerMicrometre,
    kPerMillimetre,
    kWavenumber,  // cm-1, also written 1/CM, CM_1, PER CM, KAYSER
    kPerMetre,
};

// The unit a label names, from its bytes (letters in any case, in any width): the unit it writes
// first (by its symbol or its words, singular or plural, in English or Japanese: nm, µm, um, µ,
// micron, Å, A, angstrom, pm, mm, cm, m, and their inverses: cm-1, cm - 1, 1/cm, 1/(cm), (cm)-1,
// /cm, cm^-1, cm<sup>-1</sup>, per cm, kayser, µm-1, ...; "1/CM-1", where both marks of the
// inverse stand, is the inverse once); where it writes one it is not understood as (another
// power, another quantity's unit, a mark of the inverse or a power it cannot tell): kOther; and
// where it writes none, the quantity it names, else kArbitrary or kNone. A lone letter ("A", "m",
// "s") gives way to a unit in brackets after it: "Scan A (nm)" is in nm, "Wavelength A" in Å. A
// "/" without "1" before a length is read as the words before it say: "/cm" and "Raman shift
// /cm" are per cm, "Wavelength / nm" is in nm, "Wavenumber / cm" and "Scan /cm" are kOther.
AxisUnit UnitOfAxisLabel(std::string_view label);
// The same for a label whose characters are read already (AxisLabelText, a title of a table).
AxisUnit UnitOfAxisText(const QString& label);

// Whether the unit is a length, or the inverse of one (a wavenumber).
bool IsLengthUnit(AxisUnit unit);
bool IsWavenumberUnit(AxisUnit unit);

// The wavelength in nm of the abscissa x in a length or wavenumber unit: a length scaled exactly
// (0 or below for a length of 0 or below), a wavenumber inverted (cm-1 as a single first, as the
// readers have always read it); NaN for a wavenumber of 0 or below, which has no wavelength.
float NanometresOf(double x, AxisUnit unit);

// The unit's symbol for the status line ("nm", "cm-1", "µm", "µm-1", ...).
QString UnitSymbol(AxisUnit unit);

// A label's text for the status line: its characters in the encoding its bytes are written in.
QString AxisLabelText(std::string_view label);

// The status text of a file refused because its abscissa's unit, as `label` writes it, cannot be
// read or converted into nm.
QString UnreadUnitText(std::string_view label);

}  // namespace lq
