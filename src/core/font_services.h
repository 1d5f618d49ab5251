#pragma once
// The services every subsystem uses on font records: the font tables learnt at start, tying a
// record to an installed font, the font dialog, and the two primitives through which all plain
// text is measured and drawn on a Surface.
//
// The program-wide font state (InstalledFonts, the default fonts, GreekFontName,
// TextExtentWidth/Height, the name tables) is declared in core/state.h.

#include <QString>
#include <cstdint>
#include <vector>

#include "core/font_record.h"
#include "platform/drawing/fonts.h"
#include "platform/drawing/surface.h"

class QLabel;
class QWidget;

namespace lq {

// Learns the screen fonts and their character sets, chooses the western, Japanese and default
// fonts and the font of Greek text, and fills ArrowStyleNames and LineStyleNames. Runs once at
// start, before the settings defaults are set.
void InitPrintTables();
// The same over a given font table (tests use tables without "Arial", "ＭＳ ゴシック" or "Symbol").
void InitPrintTablesFrom(const std::vector<ScreenFont>& fonts);

// Normalises a record read from a file or chosen by the user: an empty name gives
// DefaultTextFont whole; the size is held to 2 .. 500; an installed name (any letter case) keeps
// its spelling and takes the font's charset; an unknown one becomes the Japanese default font's
// name (charset 128 kept) or the western default font's name with charset 0. Underline and
// strikethrough are cleared.
void ValidateFontRecord(FontRecord& font);

// The charset of the installed font of that name (any letter case); -1 when the name is empty or
// not installed.
int32_t FontCharsetOf(const QString& name);

// The font dialog on `source`: the faces of InstalledFonts, four styles, sizes 2 .. 500 in tenths
// of a point, no effects. Returns 0 when a font was chosen:
// `target` gets its name, size, bold, italic and charset, and keeps its underline,
// strikethrough and colour. Returns 1 when the dialog was cancelled (target untouched). Source
// and target may be the same record; callers run ValidateFontRecord on it after a 0.
int16_t ChooseFontRecord(QWidget* owner, const FontRecord& source, FontRecord& target);

// Both routines below hand the surface every character of the text as itself: in the Symbol face
// the text is the face's codes (SymbolCodesOf); in any other font (one of character set 2 too,
// which draws its own glyphs for the codes) each character goes in the code page of the font's
// character set where that has it, else in another one (CharsetRunsOf), so Japanese in a Western
// face, "é" in a Japanese one and Hangul in either come out as typed. A text that no single code
// page holds is drawn as runs one after the other.

// The width of `text` in `font` on the surface, for a scale in device units per point; text
// weight 700 when bold, else `normalWeight`. Measured with a font ten times the size, so the
// extent comes in tenths of a unit. Sets TextExtentWidth and TextExtentHeight.
float MeasureTextExtent(Surface& dc, const QString& text, const FontRecord& font, float scale,
                        int32_t normalWeight);

// Draws `text` with the top-left corner of its first character cell at (x, y), the baseline
// turned counter-clockwise by `angle` degrees (an angle of 0 is drawn at a tenth of a degree).
// Uses the surface's text colour, background mode and text sizing: with TextSizing::Measured the
// font also gives the measuring font's height, so the glyphs cover the width measured for the
// text. Leaves the text's extent in TextExtentWidth and TextExtentHeight.
void DrawRotatedText(Surface& dc, int32_t x, int32_t y, const QString& text, const FontRecord& font, float angle,
                     float scale, int32_t normalWeight);

// The logical fonts the two routines above ask for.
LogicalFont MeasuringFontOf(const FontRecord& font, float scale, int32_t normalWeight);
LogicalFont DrawingFontOf(const FontRecord& font, float angle, float scale, int32_t normalWeight);

// Shows a record in the three labels of a font dialog: " " + name (tool tip: the name), the size
// in its general form ("10", "10.5"), and " Regular", " Bold", " Italic" or " Bold Italic".
void ShowFontInLabels(QLabel* nameLabel, QLabel* sizeLabel, QLabel* styleLabel, const FontRecord& font);

// The font dialog of a font settings form on a copy of `font`: a chosen font is normalised
// (ValidateFontRecord), becomes `font` and is shown in the three labels. False when the dialog
// was cancelled; `font` then stays as it was.
bool ChangeFontShownInLabels(QWidget* owner, FontRecord& font, QLabel* nameLabel, QLabel* sizeLabel,
                             QLabel* styleLabel);

// Fills a record from a control's font and its text colour.
void FontRecordFromControl(FontRecord& target, const QWidget* control);

// Copies a record field by field; the size only when `withSize` is true (non-zero).
void CopyFontRecord(const FontRecord& source, FontRecord& target, int16_t withSize);

}  // namespace lq
