#pragma once
// The main window laid out at a fixed size, with the default settings, for the tests of the plot,
// its cursors and its baseline mode.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QImage>

#include "core/settings_state.h"
#include "core/state.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/ui.h"
#include "spectrum_fixture.h"
#include "view/main_window.h"

namespace lqtest {

class PlotWindow : public ::testing::Test {
protected:
    void SetUp() override {
        lq::InitProgramState();
        lq::InitDefaultSettings();
        lq::SpectrumKind = lq::kModeAbsorption;
        lq::SetYRangesForKind(lq::kModeAbsorption);
        lq::CurrentCursorColor = lq::CursorColor1;
        form = &lq::MainForm();
        form->LayOut(12000, 9000);
    }
    void TearDown() override {
        lq::UnloadMainForm();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        lq::InitProgramState();
        lq::InitDefaultSettings();
    }

    void ShowActive() {
        form->show();
        form->activateWindow();
        QApplication::setActiveWindow(form);
        lq::DoEvents();
    }

    const QImage& Plot() const { return form->Picture1->Image(); }

    // Colour (RGB, red in the low byte) of a pixel of the plot.
    int32_t PlotPixel(int x, int y) const {
        const QRgb p = Plot().pixel(x, y);
        return qRed(p) | (qGreen(p) << 8) | (qBlue(p) << 16);
    }

    // A cursor line of this colour on the white plot.
    static int32_t OnWhite(int32_t color) { return 0xFFFFFF ^ color; }

    // Pixels of the plot in one colour.
    int CountColour(int32_t rgb) const {
        int n = 0;
        const QImage& img = Plot();
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (PlotPixel(x, y) == rgb) ++n;
        return n;
    }

    int MidY() const { return (form->PlotFrame.Top + form->PlotFrame.Bottom) / 2; }

    lq::UV_Form1* form = nullptr;
};

// Slot `slot` with x = 300 .. 700 nm in steps of 1 and y = (x - 300) / 1000, so 0.2 at 500 nm.
inline void PutLinearSlot(int16_t slot, float magnification = 1) {
    PutRamp(
        slot, 401, 300, 1, [](int i) { return i / 1000.0; }, magnification);
}

}  // namespace lqtest
