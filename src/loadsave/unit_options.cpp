#include "loadsave/unit_options.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <algorithm>

#include "core/message_box.h"
#include "formats/reading/state.h"
#include "platform/forms/beep.h"
#include "platform/forms/control_builder.h"

namespace lq {

UnitOptions MakeUnitOptions(QWidget* form, double left, double top) {
    UnitOptions u;
    u.Frame = NewControl<QWidget>(form, "Frame1", {left, top});
    u.Nm = NewOption(u.Frame, "Option1", QStringLiteral("波長(nm)"), {0, 0});
    u.Wavenumber = NewOption(u.Frame, "Option2", QStringLiteral("波数(cm-1)"), {1665, 0});
    u.Frame->resize(u.Wavenumber->x() + u.Wavenumber->width(),
                    std::max(u.Nm->height(), u.Wavenumber->height()));
    // The group is exclusive on its own (the form's other options would otherwise join it).
    auto* group = new QButtonGroup(form);
    group->addButton(u.Nm);
    group->addButton(u.Wavenumber);
    u.Nm->setChecked(true);
    return u;
}

bool StoreChosenXUnit(const UnitOptions& units) {
    if (units.Nm->isChecked()) {
        FileXUnit = 0;
    } else if (units.Wavenumber->isChecked()) {
        FileXUnit = 1;
    } else {
        Beep();
        ShowMessage(QStringLiteral("波数か波長かを選択してください"), kStyleOk, QStringLiteral("選択エラー"));
        return false;
    }
    return true;
}

}  // namespace lq
