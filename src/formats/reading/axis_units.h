#pragma once
// The unit of an abscissa as a file writes it in text: the x label of an SPC file ("Wavelength
// (nm)", "Raman Shift (cm-1)", "波長（nm）") or the XUNITS record of a JCAMP-DX file ("1/CM",
// "Wavenumber / cm-1"), and the wavelength in nm of an abscissa in that unit. The unit a label
// writes decides; the quantity it names ("Wavelength", "Wavenumber") only where it writes none.

#include <QString>
#include <string_view>

namespace lq {

enum class AxisUnit {
    kNone,   // the label names neither a unit nor a quantity
    kOther,  // it names a unit or quantity of something else (a time, an energy, pixels), or writes
             // a unit that is not understood
    // the lengths, shortest first
    kPicometre,
    kAngstrom,
    kNanometre,
    kMicrometre,
    kMillimetre,
    kCentimetre,
    kMetre,
    kWavenumber,  // cm-1
    kPerMetre,    // m-1
};

// The unit a label names, from its bytes (ASCII, Latin-1, UTF-8 or code page 932; letters in any
// case): the unit it writes first (by its symbol or its words, singular or plural: nm, µm, um, µ,
// micron, Å, A, pm, mm, cm, m, cm-1, 1/cm, m-1, ...), where it writes one it is not understood
// as: kOther; and where it writes none (or arbitrary units, "a.u."), the quantity it names.
AxisUnit UnitOfAxisLabel(std::string_view label);

// Whether the unit is a length, or the inverse of one (a wavenumber).
bool IsLengthUnit(AxisUnit unit);
bool IsWavenumberUnit(AxisUnit unit);

// The wavelength in nm of the abscissa x in a length or wavenumber unit: a length scaled exactly
// (0 or below for a length of 0 or below), a wavenumber inverted (cm-1 as a single first, as the
// readers have always read it); NaN for a wavenumber of 0 or below, which has no wavelength.
float NanometresOf(double x, AxisUnit unit);

// The unit's symbol for the status line ("nm", "cm-1", "µm", ...).
QString UnitSymbol(AxisUnit unit);

// A label's text for the status line: its bytes as UTF-8 where they are that, else as code page 932.
QString AxisLabelText(std::string_view label);

}  // namespace lq
