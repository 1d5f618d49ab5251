#pragma once
// Every form of the program, each opened as a person opens it: from its menu item, button or load
// road, with a spectrum in the first slot. A road runs a step while its form is shown and closes
// it afterwards. The forms stand on many floors, so the list lives with the program, whose
// library holds them all.

#include <gtest/gtest.h>

#include <QDialog>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "modal_scripts.h"

class QPushButton;
namespace lq {
class Form7_1;
}

namespace lqtest {

// What runs while a form is shown; it gets the form's window.
using Inside = std::function<void(QWidget& window)>;

// Queues `steps` for the modal dialogs the program opens next, one each, in order.
void NextDialogs(std::initializer_list<Inside> steps);

// In the print settings, a click on the tab `tab` (0 to 4), then on `button` of that tab.
void ClickOnTab(lq::Form7_1& f, int tab, QPushButton* lq::Form7_1::*button = nullptr);

// The page count with which the data-page chooser's road prepares it: no sample file holds several
// data pages, so the road makes the chooser as the load makes it for a file of that many.
inline constexpr int32_t kDesignedDataChooserPages = 12;
inline int32_t DataChooserPages = kDesignedDataChooserPages;

struct FormRoad {
    const char* name;  // the form, and what is shown of it where one form shows several faces
    // Opens the form as the program does and runs `inside` while it is shown.
    std::function<void(const Inside& inside)> open;
};

// One road to each face of every form a person sees: each tab page, each kind of property dialog,
// the page editor's tool bars and panels. The hidden auxiliary form is never shown and is not
// among them.
const std::vector<FormRoad>& EveryForm();
// The road of the form of that name (a test failure and the main window's road when none).
const FormRoad& FormNamed(std::string_view name);

// The program as the forms' roads need it: the commands connected to the main window as the
// start connects them, and a spectrum file loaded into the first slot; all of it undone after
// each test.
class ProgramForms : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    static void Reset();
};

}  // namespace lqtest
