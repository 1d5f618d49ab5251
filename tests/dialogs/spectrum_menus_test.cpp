// The operations table and the properties dialog reached through the main window's menus, with
// two real files loaded: a setting changed in the grid shows in the list and on the plot. With
// LQ_DISPLAY_SCREENSHOTS naming a folder, pictures of the grid, the properties dialog and the main
// window are saved there for a person to look at.

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/state.h"
#include "dialogs/dialog_commands.h"
#include "dialogs/operations_table.h"
#include "dialogs/spectrum_properties.h"
#include "loadsave/load_save_commands.h"
#include "platform/forms/picture_box.h"
#include "spectrum_dialogs_fixture.h"
#include "test_support.h"

using namespace lq;

namespace {

class SpectrumMenus : public lqtest::SpectrumDialogTest {
protected:
    void SetUp() override {
        SpectrumDialogTest::SetUp();
        ConnectCommands();
        dir_ = qEnvironmentVariable("LQ_DISPLAY_SCREENSHOTS");
        if (!dir_.isEmpty()) QDir().mkpath(dir_);
        form->show();
    }
    void Save(QWidget& w, const QString& name) {
        if (dir_.isEmpty()) return;
        const QString path = QDir(dir_).filePath(name + QStringLiteral(".png"));
        EXPECT_TRUE(w.grab().toImage().save(path)) << path.toStdString();
    }
    void LoadThroughMenu(int slot, const char* file) {
        NextOpen(lqtest::TestDataPath(QString::fromLatin1(file)));
        form->m110[static_cast<size_t>(slot)]->trigger();
        ASSERT_EQ(SpectrumSlots[static_cast<size_t>(slot)].Loaded, 1) << file;
    }
    QString dir_;
};

TEST_F(SpectrumMenus, GridChangeShowsInListAndPlot) {
    LQ_SKIP_WITHOUT_TESTDATA();
    LoadThroughMenu(0, "jasco-jws/uvvis_abs.jws");
    LoadThroughMenu(1, "shimadzu-spc/ShimadzuDemo.spc");
    EXPECT_EQ(UnscriptedModalCount(), 0);
    form->RepaintPlot();
    const QImage plotBefore = form->Picture1->Image().copy();

    bool ran = false;
    Next<Form4>([&](Form4& g) {
        ran = true;
        EXPECT_EQ(g.RowCount(), 25);
        EXPECT_EQ(g.Label2[1]->text(), QStringLiteral("ShimadzuDemo.spc"));
        g.Text[1]->setText(QStringLiteral("2"));
        g.Text3[1]->setText(QStringLiteral("11"));
        Save(g, QStringLiteral("form4_25_rows"));
        NextAnswer(1);
        g.Command1->click();
    });
    form->m200->trigger();
    ASSERT_TRUE(ran);
    EXPECT_EQ(form->Tag, QStringLiteral("1"));
    EXPECT_EQ(SpectrumSlots[1].Magnification, 2.0f);
    EXPECT_EQ(SpectrumSlots[1].SmoothPoints, 11);
    EXPECT_EQ(form->Label[1]->text(), QStringLiteral("2×"));
    EXPECT_EQ(form->Label[0]->text(), QStringLiteral("1×"));
    EXPECT_NE(form->Picture1->Image(), plotBefore);  // the plot was drawn again with the new settings
    Save(*form, QStringLiteral("main_after_grid"));

    ran = false;
    Next<Form4_1>([&](Form4_1& d) {
        ran = true;
        EXPECT_EQ(d.Text6->text(), QStringLiteral("2"));
        EXPECT_EQ(d.Text3->text(), QStringLiteral("11"));
        Save(d, QStringLiteral("form4_1"));
        d.Command2->click();
    });
    form->m201[1]->trigger();
    EXPECT_TRUE(ran);
    EXPECT_EQ(UnscriptedModalCount(), 0);
}

}  // namespace
