// Pictures of the main window for a person to look at: empty and with a spectrum and both
// comments, at three sizes, and with two spectra, both cursors and a broken
// wavenumber axis.

#include <QLabel>
#include <cmath>

#include "pictures.h"
#include "plot_window_fixture.h"

using namespace lq;
using lqshots::PicturePath;
using lqtest::PutRamp;

namespace {

class MainWindowPictures : public lqtest::PlotWindow {};

// The window empty; with a spectrum in the first row, read-outs and both comments; and so at
// three window sizes.
TEST_F(MainWindowPictures, EmptyAndFilled) {
    SpectrumKind = kModeAbsorption;  // as after start-up in absorption mode
    SetYRangesForKind(kModeAbsorption);
    ShowActive();
    form->grab().save(PicturePath("main_window.png"));

    // And with a spectrum in the first row, read-outs and both comments, beside the first file.
    SpectrumSlots[0].Loaded = 1;
    SpectrumSlots[0].Shown = 1;
    SpectrumSlots[0].Comment = QStringLiteral(
        "\\<Rhodamine 6G in ethanol, 1.0\\g1 \\'b4:\\g0 10\\+1 -5\\+0  M, \\g1 l\\g0 \\-1 ex\\-0  = 530 "
        "nm\\>");
    form->Label2[0]->setText(QStringLiteral("rhodamine_6g.spc"));
    form->Label[0]->setText(QStringLiteral("1×"));
    form->SetFileCellColor(0, 0x0000FF);
    form->ShowRowLoaded(0);
    form->Label4[0]->setText(QStringLiteral("波長=500.0 nm"));
    form->Label4[1]->setText(QStringLiteral("波数=20000.0 cm-1"));
    form->Label4[2]->setText(QStringLiteral("Abs.=0.123456"));
    form->Label6[0]->setText(QStringLiteral("波長(2)=200.0 nm"));
    form->Label6[1]->setText(QStringLiteral("波数(2)=50000.0 cm-1"));
    form->Label6[2]->setText(QStringLiteral("Abs.(2)= 0"));
    form->Label6[3]->setText(QStringLiteral("Abs.(1-2)=0.123456"));
    form->Label15->setText(QStringLiteral("No.(1)Base補正(ﾏｳｽ 左:ｾｯﾄ 右:解除)"));
    form->Label5->setText(QStringLiteral("ファイルが違います"));
    form->RefreshCommentBox();
    form->DrawCommentBox(
        form->Picture5,
        QStringLiteral("\\<\\b1 測定日\\b0  2024/05/01  \\c:FF: \\i1 25 \\'818B:C\\i0 \\c0 \\>"), CommentFont,
        0);
    DoEvents();
    form->grab().save(PicturePath("main_window_filled.png"));

    // The same window at a few other sizes, with all 40 rows at the largest.
    const struct {
        int width, height, lastSlot;
    } sizes[] = {{640, 480, 24}, {1024, 768, 24}, {1600, 1000, 39}};
    for (const auto& size : sizes) {
        MaxEditingSpectrum = static_cast<int16_t>(size.lastSlot);
        form->resize(size.width, size.height);
        DoEvents();
        form->grab().save(
            PicturePath(QStringLiteral("main_window_%1x%2.png").arg(size.width).arg(size.height)));
    }
}

double Band(double x, double centre, double width, double height) {
    const double d = (x - centre) / width;
    return height * std::exp(-d * d);
}

// The window with two spectra and both cursors, and the plot on a broken wavenumber axis.
TEST_F(MainWindowPictures, CursorsAndABrokenAxis) {
    PutRamp(0, 2001, 250, 0.25f, [](int i) {
        const double x = 250 + 0.25 * i;
        return Band(x, 450, 30, 0.55) + Band(x, 520, 18, 0.35) + 0.05;
    });
    PutRamp(1, 2001, 250, 0.25f, [](int i) {
        const double x = 250 + 0.25 * i;
        return Band(x, 380, 25, 0.7) + Band(x, 600, 60, 0.2) + 0.02 * std::sin(x / 3);
    });
    SpectrumSlots[0].Comment = QStringLiteral("\\<Rhodamine 6G in ethanol");
    CommonComment = QStringLiteral("\\<Two dyes, 1 cm cell");
    for (int16_t i : {0, 1}) {
        form->Label2[i]->setText(i == 0 ? QStringLiteral("r6g.spc") : QStringLiteral("coumarin.spc"));
        form->SetFileCellColor(i, SpectrumSlots[i].Color);
        form->ShowRowLoaded(i);
    }
    Cursor1X = 450;
    Cursor2X = 380;
    form->show();
    form->resize(1200, 800);
    DoEvents();
    form->RepaintPlot();
    DoEvents();
    form->grab().save(PicturePath("plot_window.png"));

    XAxisMode = 1;
    XAxisLeftWavenumber = 4000;
    XAxisRightWavenumber = 400;
    PutRamp(2, 3601, 2500, 6.25f, [](int i) {
        const double k = 1e7 / (2500 + 6.25 * i);
        return Band(k, 2950, 40, 0.6) + Band(k, 1720, 20, 0.9) + Band(k, 1100, 60, 0.5) + 0.05;
    });
    for (int16_t i : {0, 1}) SpectrumSlots[i].Shown = 0;
    SelectedSpectrum = 2;
    Cursor1X = 1e7f / 1720;
    Cursor2X = 1e7f / 2950;
    form->RepaintPlot();
    form->Picture1->Image().save(PicturePath("plot_broken_axis.png"));
}

}  // namespace
