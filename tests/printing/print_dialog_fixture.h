#pragma once
// The fixture of the print settings dialog's tests: the start values of the settings, a fake
// printer with 10 mm margins that knows A3, A4 and B5 only, and Run, which opens Form7_1
// modally with a script that must close it.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <functional>
#include <vector>

#include "core/settings_state.h"
#include "core/state.h"
#include "page/model/state.h"
#include "platform/forms/modal.h"
#include "platform/printer/printer.h"
#include "printing/print_settings_dialog.h"
#include "printing/state.h"
#include "view/main_window.h"

namespace lqtest {

using namespace lq;

inline const QString kFake = QStringLiteral("Fake");  // 10 mm margins; A3, A4 and B5 only

class PrintSettingsDialog : public ::testing::Test {
protected:
    void SetUp() override {
        Reset();
        PrinterEntry fake;
        fake.DeviceName = kFake;
        fake.PaperCodes = {8, 9, 13};
        fake.MarginMm = 10;
        SetPrinterTable(std::vector<PrinterEntry>{fake});
        ASSERT_TRUE(Printer().SelectByName(kFake));
        ClearModalScripts();
        MainForm().Tag = QStringLiteral("unset");
    }
    void TearDown() override {
        EXPECT_EQ(PendingModalScripts(), 0);
        ClearModalScripts();
        SetPrinterTable(std::nullopt);
        Printer().SelectByName(kPdfPrinterName);
        UnloadMainForm();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Reset();
    }
    static void Reset() {
        InitProgramState();
        InitDefaultSettings();
        // The defaults leave the looks of slots 26 .. 39 as they are: give them the look of the
        // first slots, whatever a new run or earlier tests left there, so that every test starts
        // from the same slots.
        for (int i = 26; i < kSlotCount; ++i) {
            SpectrumSlots[i].Color = SpectrumSlots[i - 26].Color;
            SpectrumSlots[i].LineStyle = SpectrumSlots[i - 26].LineStyle;
            SpectrumSlots[i].LineWidth = SpectrumSlots[i - 26].LineWidth;
        }
        MaxEditingSpectrum = 24;
        PrintSettingsCopy = PrintSettingsWorkingCopy{};
        PageZoom = 1.0f;
        ParameterShown = 0;
    }

    // Opens the dialog modally; `script` works in it and must answer with Command1 or Command2.
    static void Run(const std::function<void(Form7_1&)>& script) {
        QueueModalScript([script](QDialog& d) {
            auto* f = qobject_cast<Form7_1*>(&d);
            ASSERT_NE(f, nullptr) << d.windowTitle().toStdString();
            script(*f);
        });
        Form7_1 form(&MainForm());
        ShowModal(form);
    }
};

}  // namespace lqtest
