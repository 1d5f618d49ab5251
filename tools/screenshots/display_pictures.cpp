// Pictures of the display dialogs for a person to look at: the display range dialog in both
// program modes, the screen fonts and baseline point count dialogs, the spectrum operations table,
// and the spectrum information of a real fluorescence file with the cursors on its two bands
// (beside the main window).

#include <QDir>
#include <QFileDialog>
#include <QPixmap>

#include "dialogs/baseline_points.h"
#include "dialogs/display_range.h"
#include "dialogs/operations_table.h"
#include "dialogs/screen_fonts.h"
#include "dialogs/spectrum_info.h"
#include "display_dialogs_fixture.h"
#include "pictures.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/ui.h"
#include "test_support.h"
#include "view/display_rows.h"

using namespace lq;

namespace {

class DisplayScreenshots : public lqtest::DisplayDialogTest {
protected:
    void Save(QWidget& w, const QString& name) {
        w.grab().toImage().save(lqshots::PicturePath(name + QStringLiteral(".png")));
    }
};

TEST_F(DisplayScreenshots, DisplayRangeInBothModes) {
    Next<Form2>([this](Form2& d) {
        Save(d, QStringLiteral("form2_absorption"));
        d.Command2->click();
    });
    form->m21_Click();

    SpectrumKind = kModeFluorescence;
    SetYRangesForKind(kModeFluorescence);
    XAxisMode = 1;
    YAxisMode = 1;
    GridDisplayOn = 1;
    GridLineColor = 0x00C0FF;
    Next<Form2>([this](Form2& d) {
        Save(d, QStringLiteral("form2_fluorescence"));
        d.Command2->click();
    });
    form->m21_Click();
}

TEST_F(DisplayScreenshots, ScreenFonts) {
    Next<Form3>([this](Form3& d) {
        Save(d, QStringLiteral("form3"));
        d.Command2->click();
    });
    form->m24_Click();
}

TEST_F(DisplayScreenshots, BaselinePointCount) {
    Next<Form9>([this](Form9& d) {
        Save(d, QStringLiteral("form9"));
        d.Command2->click();
    });
    form->m32_Click();
}

TEST_F(DisplayScreenshots, OperationsTable) {
    Next<Form4>([this](Form4& d) {
        DoEvents();
        Save(d, QStringLiteral("form4"));
    });
    form->m200_Click();
}

TEST_F(DisplayScreenshots, SpectrumInformationOfARealFluorescenceFile) {
    LQ_SKIP_WITHOUT_TESTDATA();
    SpectrumKind = kModeFluorescence;
    SetYRangesForKind(kModeFluorescence);
    const QString file = lqtest::TestDataPath(QStringLiteral("jasco-jws/sample_fluorescence.jws"));
    Next<QFileDialog>([file](QFileDialog& d) {
        d.selectFile(file);
        QMetaObject::invokeMethod(&d, "accept", Qt::DirectConnection);
    });
    form->m110_Click(0);
    const SpectrumRecord& r = SpectrumSlots[0];
    ASSERT_EQ(r.Loaded, 1);
    const int32_t n = DisplayRowPoints(r);
    ASSERT_GT(n, 2);

    // The plot over the data, cursor 1 on the highest band and cursor 2 on the highest point past
    // the valley after it (the second band).
    const DisplayRowView row = DisplayRow(r, DisplayTable::kPrimaryRow);
    int32_t top = 0;
    float lo = row[0].Y;
    for (int32_t i = 0; i < n; ++i) {
        if (row[i].Y > row[top].Y) top = i;
        lo = std::min(lo, row[i].Y);
    }
    int32_t valley = top;
    for (int32_t i = top; i < n; ++i)
        if (row[i].Y < row[valley].Y && row[i].X < row[top].X + 100) valley = i;
    int32_t second = valley;
    for (int32_t i = valley; i < n; ++i)
        if (row[i].Y > row[second].Y) second = i;
    const int32_t a = top, b = second;
    XAxisMode = 0;
    YAxisMode = 0;
    XAxisLeftNm = row[0].X;
    XAxisRightNm = row[n - 1].X;
    YRangeMin = lo;
    YRangeMax = row[top].Y * 1.1f;
    form->show();
    form->resize(1100, 700);
    DoEvents();
    form->RepaintPlot();
    form->SetCursor1(row[a].X, CurrentCursorColor);
    form->SetCursor2(row[b].X, CursorColor2);
    DoEvents();
    Save(*form, QStringLiteral("main_fluorescence"));

    form->m51_Click(0);
    const auto open = form->findChildren<Form6*>();
    ASSERT_FALSE(open.isEmpty());
    Form6* info = open.last();
    DoEvents();
    Save(*info, QStringLiteral("form6_fluorescence"));
    info->CloseInfo();
}

}  // namespace
