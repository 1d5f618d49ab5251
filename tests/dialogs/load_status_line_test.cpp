// The red status line of the main window (Label5) says why a file was refused until a later load
// succeeds: every load road, from the menus, from drops and the recent-file list, and from the
// dialogs that load a reference, empties it when its file is read, so no later successful load
// goes on showing an old refusal.

#include <QLabel>
#include <QTemporaryDir>
#include <functional>

#include "core/settings_state.h"
#include "core/state.h"
#include "dialogs/dialog_commands.h"
#include "dialogs/operations_table.h"
#include "dialogs/spectrum_properties.h"
#include "loadsave/ascii_read_options.h"
#include "loadsave/load_save_commands.h"
#include "loadsave/workspace_file.h"
#include "spectrum_dialogs_fixture.h"
#include "test_support.h"
#include "typing.h"

using namespace lq;

namespace {

const QString kRefused = QStringLiteral("ファイルが違います");

class LoadStatusLine : public lqtest::SpectrumDialogTest {
protected:
    void SetUp() override {
        SpectrumDialogTest::SetUp();
        ConnectCommands();
        lqtest::ActivateWindowOf(form);
        ASSERT_TRUE(dir_.isValid());
    }

    QString Path(const char* name) const { return dir_.filePath(QString::fromLatin1(name)); }

    // A file refused by its content, loaded into slot 5: its reason stands on the status line.
    void RefuseAFile() {
        const QString refused = Path("refused.irs");
        lqtest::PutFile(refused, "not an infrared file");
        NextOpen(refused);
        form->m110_Click(5);
        ASSERT_EQ(form->Label5->text(), kRefused);
        ASSERT_EQ(SpectrumSlots[5].Loaded, 0);
    }

    QTemporaryDir dir_;
};

}  // namespace

TEST_F(LoadStatusLine, EverySuccessfulLoadClearsAnEarlierRefusal) {
    LQ_SKIP_WITHOUT_TESTDATA();
    const QString spectrum = lqtest::TestDataPath(QStringLiteral("jasco-jws/uvvis_abs.jws"));
    const QString table = Path("table.csv");
    lqtest::PutFile(table, "400, 1.5, 2.5\r\n410, 1.5, 2.5\r\n420, 1.5, 2.5\r\n");
    const QString workspace = Path("work.lqf");
    // A range that shows every file's spectrum, so that no load has to bring its spectrum into sight.
    YRangeMin = 0;
    YRangeMax = 10;
    LoadSlot(0);
    ASSERT_EQ(WriteDataLQF(workspace), 0);
    const auto tableOptionsOk = [this] { Next<Form100>([](Form100& f) { lqtest::ClickOn(f.Command1); }); };

    const struct {
        const char* road;
        std::function<void()> load;  // queues its dialogs' scripts and loads a file that reads
    } roads[] = {
        {"a spectrum from its menu (m110)",
         [&] {
             NextOpen(spectrum);
             form->m110[3]->trigger();
         }},
        {"a spectrum dropped on a row", [&] { form->Label2_OLEDragDrop(3, {spectrum}); }},
        {"the workspace from its menu (m15)",
         [&] {
             NextAnswer(1);  // all current data is replaced
             NextOpen(workspace);
             form->m15->trigger();
         }},
        {"a workspace dropped on the plot",
         [&] {
             NextAnswer(1);
             form->Picture1_OLEDragDrop({workspace});
         }},
        {"a workspace from the recent-file list",
         [&] {
             RecentFiles[0] = workspace;
             NextAnswer(1);
             form->RecentFile_Click(1);
         }},
        {"a table from the batch load (m12)",
         [&] {
             NextAnswer(1);
             NextOpen(table);
             tableOptionsOk();
             form->m12->trigger();
         }},
        {"a table from the recent-file list",
         [&] {
             RecentFiles[0] = table;
             NextAnswer(1);
             tableOptionsOk();
             form->RecentFile_Click(1);
         }},
        {"a reference from its menu (m111)",
         [&] {
             NextOpen(spectrum);
             form->m111[0]->trigger();
         }},
        {"a reference from the all-spectra table",
         [&] {
             Next<Form4>([&](Form4& g) {
                 NextOpen(spectrum);
                 lqtest::DoubleClickOn(g.Label[0]);
                 EXPECT_EQ(g.Label[0]->text(), QStringLiteral("uvvis_abs.jws"));
                 NextAnswer(1);
                 lqtest::ClickOn(g.Command1);
             });
             form->m200->trigger();
         }},
        {"a reference from the spectrum's properties",
         [&] {
             Next<Form4_1>([&](Form4_1& d) {
                 NextOpen(spectrum);
                 lqtest::ClickOn(d.Command6);
                 EXPECT_EQ(d.Label->text(), QStringLiteral("uvvis_abs.jws"));
                 lqtest::ClickOn(d.Command1);
             });
             form->m201[0]->trigger();
         }},
    };
    for (const auto& r : roads) {
        SCOPED_TRACE(r.road);
        LoadSlot(0);
        RefuseAFile();
        r.load();
        EXPECT_EQ(PendingModalScripts(), 0);
        EXPECT_EQ(UnscriptedModalCount(), 0);
        EXPECT_EQ(SpectrumSlots[0].Loaded, 1);
        EXPECT_EQ(form->Label5->text(), QString()) << "still " << form->Label5->text().toStdString();
        ClearModalScripts();
    }
}
