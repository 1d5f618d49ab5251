// Pictures of the main window after real instrument files were loaded through the load command, for
// a person to look at: one per file, and one with three formats on one plot (also saved as a
// workspace); and the unit dialog of the save command.

#include <gtest/gtest.h>

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <cmath>

#include "core/settings_state.h"
#include "load_test_support.h"
#include "loadsave/save_unit_dialog.h"
#include "loadsave/state.h"
#include "pictures.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/ui.h"
#include "test_support.h"
#include "view/display_rows.h"

using namespace lq;
using lqtest::TestDataPath;

namespace {

class LoadScreenshots : public lqtest::LoadTest {
protected:
    void SetUp() override {
        LoadTest::SetUp();
        Fresh();
    }
    void TearDown() override {
        InitDefaultSettings();
        LoadTest::TearDown();
    }
    // A fresh window with the default settings, as after start-up in absorption mode.
    void Fresh() {
        InitProgramState();
        InitDefaultSettings();
        SpectrumKind = kModeAbsorption;
        SetYRangesForKind(kModeAbsorption);
        CurrentCursorColor = CursorColor1;
        LastLoadedPath.clear();
        UnloadMainForm();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        form = &MainForm();
        for (int i = 0; i < kListRows; ++i) form->ShowRowLoaded(static_cast<int16_t>(i));
        form->show();
        form->resize(1200, 800);
        DoEvents();
    }
    // Loads a real file into a slot through the open dialog. The text export of the UV-visible
    // file is read as designed (nm, UV absorption), the CSV export of the IR file as wavenumbers
    // and transmittance in %.
    void Load(int16_t slot, const QString& real) {
        NextOpen(TestDataPath(real));
        if (real.endsWith(QLatin1String(".txt")))
            Next<QDialog>([](QDialog& d) { d.findChild<QPushButton*>(QStringLiteral("Command1"))->click(); });
        if (real.endsWith(QLatin1String(".csv")))
            Next<QDialog>([](QDialog& d) {
                d.findChild<QRadioButton*>(QStringLiteral("Option2"))->setChecked(true);
                d.findChild<QRadioButton*>(QStringLiteral("Option6"))->setChecked(true);
                d.findChild<QPushButton*>(QStringLiteral("Command1"))->click();
            });
        form->m110_Click(slot);
    }
    // The plot's ranges set to the slot's data, as a user sets them in the display range dialog.
    void FitRangeToSlot(int16_t slot) {
        const SpectrumRecord& s = SpectrumSlots[slot];
        if (DisplayRowPoints(s) < 1) return;
        XAxisLeftNm = s.RangeLow;
        XAxisRightNm = s.RangeHigh;
        XAxisLeftWavenumber = 1e7f / s.RangeLow;
        XAxisRightWavenumber = 1e7f / s.RangeHigh;
        float lo = 1e30f, hi = -1e30f;
        for (int32_t i = 0; i < DisplayRowPoints(s); ++i) {
            const float y = DisplayRow(s, YAxisMode)[i].Y;
            if (!std::isfinite(y)) continue;
            lo = std::min(lo, y);
            hi = std::max(hi, y);
        }
        const float margin = (hi - lo) * 0.05f + 1e-6f;
        (YAxisMode == 0 ? YRangeMin : YRangeMinMode1) = lo - margin;
        (YAxisMode == 0 ? YRangeMax : YRangeMaxMode1) = hi + margin;
    }
    void Save(const QString& name) {
        form->RepaintPlot();
        DoEvents();
        form->grab().save(lqshots::PicturePath(name));
    }
};

TEST_F(LoadScreenshots, EachRealFile) {
    LQ_SKIP_WITHOUT_TESTDATA();
    const char* files[] = {
        "shimadzu-spc/ShimadzuDemo.spc", "jasco-jws/uvvis_abs.jws",    "jasco-jws/ftir_test.jws",
        "jasco-jws/legacy_trans_512.jws", "jasco-jws/sample_fluorescence.jws", "spa/spectre.SPA",
        "jcamp-dx/LABCALC.DX",            "jcamp-dx/blckpac1.jdx",      "jcamp-dx/PE1800.DX",
        "jcamp-dx/SPECFILE.DX",           "jcamp-dx/pacdec1.jdx",       "jcamp-dx/compound.jdx",
        "jcamp-dx/TESTSPEC.DX",           "jcamp-dx/BRUKAFFN.DX",       "jasco-jws/uvvis_abs.txt",
        "jasco-jws/legacy_trans_512_pair.csv", "jasco-jws/2022_05_14-1.jwb",
    };
    for (const char* file : files) {
        Fresh();
        const QString name = QString::fromLatin1(file);
        Load(0, name);
        FitRangeToSlot(0);
        Save(QStringLiteral("load_%1.png").arg(QFileInfo(name).fileName()));
        RecordProperty(file, QStringLiteral("%1 points, axis modes %2 %3, status \"%4\"")
                                 .arg(SpectrumSlots[0].PointCount)
                                 .arg(XAxisMode)
                                 .arg(YAxisMode)
                                 .arg(form->Label5->text())
                                 .toStdString());
    }
}

TEST_F(LoadScreenshots, ThreeFormatsOnOnePlot) {
    LQ_SKIP_WITHOUT_TESTDATA();
    Load(0, "shimadzu-spc/ShimadzuDemo.spc");
    Load(1, "jcamp-dx/blckpac1.jdx");
    Load(2, "jasco-jws/uvvis_abs.jws");
    SpectrumSlots[2].Magnification = 1000;  // its absorbances are near zero
    ComputeDisplayData(2);
    form->Label[2]->setText(QStringLiteral("1000×"));
    XAxisMode = 0;
    XAxisLeftNm = 190;
    XAxisRightNm = 800;
    YRangeMin = -0.2f;
    YRangeMax = 1.5f;
    Save(QStringLiteral("load_three_formats.png"));
    // Saved as a workspace through the save command, for a later start.
    const QString workspace = lqshots::PicturePath(QStringLiteral("three_formats.lqf"));
    QFile::remove(workspace);
    Next<QFileDialog>([workspace](QFileDialog& d) {
        d.selectFile(workspace);
        d.QDialog::accept();
    });
    form->m16->trigger();
}

// The unit dialog of the single-spectrum save.
TEST_F(LoadScreenshots, SaveUnitDialog) {
    Form101 f(form);
    f.show();
    QCoreApplication::processEvents();
    f.grab().save(lqshots::PicturePath(QStringLiteral("form101.png")));
}

}  // namespace
