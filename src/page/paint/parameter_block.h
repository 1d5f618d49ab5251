#pragma once
// The parameter block of the page: the text block that says what the plot shows. It lists, as the
// print settings switch them on, the workspace file, the common comment, and for every shown
// spectrum a line sample, its number, its magnification, its file with the fixed wavelength of a
// fluorescence scan and the reference of its operation, and its comment. Entries wrap inside the
// block's box, and 5 mm inside the paper where the box reaches near or past its right edge, at a
// blank, after a path's separator or beside a wide character where the line has one, and stop at
// the box's bottom; in either y direction they run down from the box's top. A file path too long
// for a line of the block is shortened in its middle with "…" in place of whole folders, its file
// name kept whole.

#include <QString>
#include <cstdint>
#include <functional>
#include <limits>

#include "page/paint/painter_conventions.h"

namespace lq {

class Surface;

// Draws the block into `box` (device units; only Top, Bottom, Left and Right are read) on any
// surface. `unitsPerMm` and `unitsPerPoint` are the surface's scales. A non-zero `guideColor`
// outlines the box with a dash-dot guide in that colour. Nothing at all is drawn when the box
// does not meet the clip. `paperRight` is the paper's right edge in device units: the text stays
// 5 mm left of it, wherever the box ends. Changes no setting and no record; leaves the background
// transparent.
void DrawParameterBlock(Surface& dc, YDirection direction, float unitsPerMm, const ImageDeviceBox& box,
                        const ClipRect& clip, float unitsPerPoint, int32_t guideColor,
                        float paperRight = std::numeric_limits<float>::infinity());

// 1 when any parameter line is printed (PrintNo counts with its value 1, no numbers), else 0:
// what ParameterShown becomes when the editor opens, repaints or takes new print settings.
int16_t ParameterShownBySettings();

// The text of one spectrum entry before its comment: number, magnification, file, scan text and
// reference, as the switches give them, each file path as `path` gives it back from the path and
// the entry's text before it (exposed for the tests).
using PathShortener = std::function<QString(const QString& path, const QString& before)>;
QString ParameterEntryText(int16_t slot, const PathShortener& path = {});

// The workspace path the block's "File: " line shows: the main window's caption from its twelfth
// character on, trimmed (empty without a main window).
QString ParameterWorkspacePath();

}  // namespace lq
