#pragma once
// The working copy of the print settings without its dialog: filling it from the program-wide
// settings and the slots, holding it to its ranges, and committing it back.

#include <cstdint>

#include "page/paint/parameter_block.h"  // ParameterShownBySettings
#include "printing/state.h"

namespace lq {

// Copies every program-wide print setting, and the colour and width of slots 0 .. 39, into the
// copy; PrintParameter keeps its value. The integer widths become floats.
void CopyPrintSettingsIn(PrintSettingsWorkingCopy& copy);

// Holds the copy's widths, lengths and positions to their ranges (a value that is not a number
// takes the lower bound) and normalises its five fonts. Flags, colours, titles and the paper are
// left as they are.
void ClampPrintDialog(PrintSettingsWorkingCopy& copy);

// Writes the copy into the program-wide settings and the slots: the print fonts (and their
// face, style, colour and charset into the four screen axis fonts, which keep their sizes), the
// titles, tick directions, slot colours and widths, colours, the float widths rounded half to
// even, the frame and the parameter box, the flags and the paper. Then PageZoom becomes 1 and
// ParameterShown follows the parameter-line settings. The copy is not clamped again here.
void CommitPrintSettings(const PrintSettingsWorkingCopy& copy);

}  // namespace lq
