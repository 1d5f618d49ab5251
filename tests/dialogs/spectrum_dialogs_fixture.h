#pragma once
// What the tests of the spectrum operations table and the spectrum properties dialog share: the
// main window of the display dialog tests, made spectra in slots, message boxes answered with a
// chosen button, and the open dialog choosing a file.

#include <QFileDialog>
#include <QMetaObject>

#include "dialogs/dialog_commands.h"
#include "display_dialogs_fixture.h"
#include "loadsave/load_save_commands.h"
#include "view/display_rows.h"

namespace lqtest {

class SpectrumDialogTest : public DisplayDialogTest {
protected:
    // The main window as a person opens the dialogs and loads files from it: with its load, save
    // and dialog commands, and large enough to show the whole slot list.
    void ConnectCommands() {
        lq::AddMainFormInstaller(&lq::ConnectLoadSaveCommands);
        lq::AddMainFormInstaller(&lq::ConnectDialogCommands);
        form->resize(1100, 760);
    }

    // Slot `i` loaded and shown with `points` points from 400 nm in steps of 10 nm, y = index + 1.
    static lq::SpectrumRecord& LoadSlot(int i, int points = 5,
                                        const QString& path = QStringLiteral("/data/a.txt")) {
        lq::SpectrumRecord& r = lq::SpectrumSlots[static_cast<size_t>(i)];
        r.Points.clear();
        for (int k = 0; k < points; ++k) {
            const float y = static_cast<float>(k + 1);
            r.Points.push_back({400.0f + 10.0f * static_cast<float>(k), y, y});
        }
        r.PointCount = points;
        r.DataKind = lq::kKindAbsorption;
        r.FilePath = path;
        r.Loaded = 1;
        r.Shown = 1;
        r.Magnification = 1;
        r.SmoothPoints = 1;
        r.LineWidth = 1;
        r.RangeLow = 400;
        r.RangeHigh = 400.0f + 10.0f * static_cast<float>(points - 1);
        lq::ComputeDisplayData(static_cast<int16_t>(i));
        return r;
    }

    // The next modal dialog is a message box, answered with button 1 (OK, Yes) or 2 (No); its
    // text is recorded.
    void NextAnswer(int button) {
        lq::QueueModalScript([texts = texts_, button](QDialog& d) {
            auto* box = qobject_cast<lq::FormMsg*>(&d);
            ASSERT_NE(box, nullptr) << "expected a message box, got " << d.windowTitle().toStdString();
            texts->push_back(box->MsgText);
            (button == 2 ? box->Command2 : box->Command1)->click();
        });
    }
    const std::vector<QString>& Answered() const { return *texts_; }

    // The next modal dialog is the open dialog, and it chooses `path`.
    void NextOpen(const QString& path) {
        Next<QFileDialog>([path](QFileDialog& d) {
            d.selectFile(path);
            QMetaObject::invokeMethod(&d, "accept", Qt::DirectConnection);
        });
    }

private:
    std::shared_ptr<std::vector<QString>> texts_ = std::make_shared<std::vector<QString>>();
};

}  // namespace lqtest
