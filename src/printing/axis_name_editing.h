#pragma once
// The axis names of the print settings: the four preset sets (standard long, standard short and
// the two user standards kept in the settings), the markup editor's caption of each name, and
// the edit of one name in the markup editor that the print settings dialog and the two
// user-standard dialogs share.
//
// Axis-name rows are numbered as in the print settings dialog: y names 0 .. 3 (absorbance,
// transmittance, fluorescence intensity, log of the intensity), x names 20 .. 22 (wavelength in
// nm, wavenumber in cm-1, wavelength in μm).

#include <QString>
#include <array>

#include "core/font_record.h"

class QWidget;

namespace lq {

class PictureBox;

enum class AxisNameSet { StandardLong, StandardShort, User1, User2 };

// The y names (rows 0 .. 3) and the x names (rows 20 .. 22) of a set; the user standards are read
// from the settings as they stand now.
std::array<QString, 4> YNamesOf(AxisNameSet set);
std::array<QString, 3> XNamesOf(AxisNameSet set);

// The markup editor's caption for row `index` (0 .. 3 or 20 .. 22): "Absで表示のY軸名称" ..;
// empty for another index.
QString AxisNameEditorCaption(int index);

// Edits `name` in the markup editor captioned `caption`, on `font` at 12 points. After OK the
// name becomes the editor's text without size codes and named fonts, and `preview` shows it in
// the base font of the editor's text (left in ScratchFont). After Cancel nothing changes.
// Returns true after OK.
bool EditAxisName(QWidget* owner, QString& name, const QString& caption, const FontRecord& font,
                  PictureBox* preview);

}  // namespace lq
