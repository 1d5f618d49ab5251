#pragma once
// What the peak list tests share: a fresh state in absorption mode with a small spectrum in a slot,
// modal dialogs answered only by the scripts a test queues, and QStrings shown as text on failure.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QString>
#include <ostream>
#include <vector>

#include "../view/spectrum_fixture.h"
#include "core/settings_state.h"
#include "core/state.h"
#include "dialogs/state.h"
#include "platform/forms/modal.h"
#include "view/main_window.h"

inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace lqtest {

// x 400 .. 410 nm in steps of 1: a band at 402, two close maxima at 405 and 407.
inline const std::vector<float> kPeakX{400, 401, 402, 403, 404, 405, 406, 407, 408, 409, 410};
inline const std::vector<float> kPeakY{0, 0.2f, 0.5f, 0.2f, 0, 0.3f, 0.29f, 0.31f, 0, 0, 0};

class PeakTest : public ::testing::Test {
protected:
    // The spectrum above in `slot`, the slot the peak list shows.
    void Start(int16_t slot) {
        lq::InitProgramState();
        lq::InitDefaultSettings();
        lq::SpectrumKind = lq::kModeAbsorption;
        lq::XAxisMode = 0;
        lq::YAxisMode = 0;
        lq::ClearModalScripts();
        lq::ResetUnscriptedModalCount();
        PutSpectrum(slot, kPeakX, kPeakY);
        lq::PeakSpectrumIndex = slot;
    }
    void TearDown() override {
        lq::ClearModalScripts();
        lq::UnloadMainForm();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        lq::InitProgramState();
        lq::InitDefaultSettings();
    }
};

}  // namespace lqtest
