/*
 * Builds the white bordered eliding labels and colours a cell's background and text. It also
 * returns a path's file name by running SplitPath and reading PathFileName, which stays set
 * afterwards for any other reader.
 */
#include "dialogs/spectrum_cells.h"

#include <QLabel>

#include "core/path_utils.h"
#include "core/state.h"
#include "dialogs/spectrum_rules.h"
#include "platform/forms/control_geometry.h"
#include "platform/forms/eliding_label.h"

namespace lq {

QLabel* BorderedLabel(QWidget* parent, const char* name, const TwipRect& rect, const QString& face) {
    QLabel* l = NewControl<ElidingLabel>(parent, name, rect, {face, 9});
    l->setFrameShape(QFrame::Box);
    l->setAutoFillBackground(true);
    SetBackColor(l, 0xFFFFFF);
    return l;
}

void SetColorCell(QLabel* cell, int32_t color) {
    SetBackColor(cell, color);
    SetForeColor(cell, SwatchTextColor(color));
}

QString FileNameOf(const QString& path) {
    SplitPath(path);
    return PathFileName;
}

}  // namespace lq
