#pragma once
// The x-unit choice of the ASCII read and save forms: a borderless frame holding the options
// "波長(nm)" (FileXUnit 0) and "波数(cm-1)" (FileXUnit 1), exclusive on their own, nm chosen.

class QRadioButton;
class QWidget;

namespace lq {

struct UnitOptions {
    QWidget* Frame = nullptr;
    QRadioButton* Nm = nullptr;
    QRadioButton* Wavenumber = nullptr;
};

// Makes Frame1 with Option1 and Option2 on `form`, the frame at (left, top) in twips.
UnitOptions MakeUnitOptions(QWidget* form, double left, double top);

// Writes FileXUnit from the chosen option. With neither chosen it beeps, says so and returns false.
bool StoreChosenXUnit(const UnitOptions& units);

}  // namespace lq
