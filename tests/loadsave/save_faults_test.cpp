// The save roads of the main window in the fault table (tests/common/save_fault_table.h): one slot
// as ASCII (m113) and as JCAMP-DX (m114), the batch ASCII save (m13) and the workspace save (m16),
// each through its command over a file with an earlier backup, with a fault and a kill at each
// step of the save. A failed workspace save brings its save dialog back and leaves the caption and
// the recent-file list as they were. Each road into a folder that takes no file says so.

#include <gtest/gtest.h>

#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <functional>

#include "core/recent_file_captions.h"
#include "core/settings_state.h"
#include "formats/text_tables/ascii_writers.h"
#include "formats/jcamp/jcamp_writer.h"
#include "load_test_support.h"
#include "loadsave/batch_save_dialog.h"
#include "loadsave/save_unit_dialog.h"
#include "loadsave/state.h"
#include "platform/forms/ui.h"
#include "save_fault_table.h"
#include "view/display_rows.h"
#include "workspace_test_support.h"

using namespace lq;

namespace {

class SaveFaults : public lqtest::WorkspaceTest {
protected:
    void SetUp() override {
        WorkspaceTest::SetUp();
        FileType3 = 1;
        FileXUnit = 0;
        InitDirectory = dir_.path();
        BatchSavePath.clear();
        BatchSelection.fill(0);
        for (int16_t i : {0, 1}) {
            SpectrumRecord r = lqtest::MadeSpectrum(5, 1.0f + i, QStringLiteral("slot %1").arg(i));
            r.FilePath = QStringLiteral("/data/slot%1.spc").arg(i);
            SpectrumSlots[i] = r;
            ComputeDisplayData(i);
        }
        XAxisLeftNm = 300;
        XAxisRightNm = 600;
    }
    void TearDown() override {
        FileType3 = 0;
        FileXUnit = 0;
        InitDirectory.clear();
        BatchSavePath.clear();
        BatchSelection.fill(0);
        WorkspaceTest::TearDown();
    }

    // The save dialog chooses `path`, an existing file, as the user confirms it.
    void NextSaveOver(const QString& path) {
        Next<QFileDialog>([path](QFileDialog& d) {
            d.selectFile(path);
            d.QDialog::accept();
        });
    }
    void NextUnit() {
        Next<Form101>([](Form101& f) { f.Command1->click(); });
    }
};

}  // namespace

TEST_F(SaveFaults, MainWindowSaveRoads) {
    const QString ascii = dir_.filePath(QStringLiteral("slot.csv"));
    const QString jcamp = dir_.filePath(QStringLiteral("slot.jdx"));
    const QString batch = dir_.filePath(QStringLiteral("batch.csv"));
    const QString work = dir_.filePath(QStringLiteral("work.lqf"));
    const QString caption = form->windowTitle();
    // The ASCII roads: their dialogs (the save dialog, Form101 on nm), then the writer; their only
    // word is the box of a failure.
    const auto asciiRoad = [this](const QString& path, std::function<void()> form13,
                                  std::function<void()> command) {
        return [this, path, form13, command]() {
            if (form13) form13();
            NextSaveOver(path);
            NextUnit();
            lqtest::SaveFaultTable::AnswerRest();
            command();
            return lqtest::kNoReport;
        };
    };
    const auto gridOf400To440 = [this] {
        Next<Form13>([](Form13& f) {
            f.Text1->setText(QStringLiteral("400"));
            f.Text2->setText(QStringLiteral("440"));
            f.Text3->setText(QStringLiteral("10"));
            f.Command1->click();
        });
    };
    lqtest::SaveFaultTable table;
    const lqtest::SaveRoad roads[] = {
        {"ASCII (m113)", ascii, "old ascii", true, asciiRoad(ascii, {}, [this] { form->m113_Click(0); })},
        {"JCAMP-DX (m114)", jcamp, "old jcamp", true, asciiRoad(jcamp, {}, [this] { form->m114_Click(1); })},
        {"batch ASCII (m13)", batch, "old batch", true,
         asciiRoad(batch, gridOf400To440, [this] { form->m13_Click(); })},
        {"workspace (m16)", work, "old workspace", true,
         [&] {
             form->setWindowTitle(caption);
             RecentFiles[0].clear();
             NextSaveOver(work);
             lqtest::SaveFaultTable::AnswerRest();  // a failure brings the save dialog back: cancelled
             form->m16_Click();
             // Saved: the caption and the recent-file list name the file.
             const bool captioned = form->windowTitle().endsWith(work);
             EXPECT_EQ(captioned, RecentFiles[0] == work);
             return std::optional<bool>(captioned);
         }},
    };
    for (const lqtest::SaveRoad& road : roads) table.Run(road);
}

// A save into a folder that is there but takes no new file (/proc answers "no such file", /sys
// "permission denied") says on every save road that the file cannot be written, never that it is
// not found; the workspace save's dialog comes back for another name.
TEST_F(SaveFaults, AFolderThatTakesNoFileCannotBeWrittenOnEverySaveRoad) {
    const auto cancelSave = [this] { Next<QFileDialog>([](QFileDialog& d) { d.reject(); }); };
    const struct {
        const char* road;
        const char* file;
        QString context;
        std::function<void()> run;  // with the save dialog's and the message box's scripts queued
    } roads[] = {
        {"ASCII (m113)", "slot.csv", kAsciiWriterContext,
         [this] {
             NextUnit();
             NextBox();
             form->m113_Click(0);
         }},
        {"JCAMP-DX (m114)", "slot.jdx", kJcampWriterContext,
         [this] {
             NextUnit();
             NextBox();
             form->m114_Click(1);
         }},
        {"batch ASCII (m13)", "batch.csv", kAsciiBatchWriterContext,
         [this] {
             NextUnit();
             NextBox();
             form->m13_Click();
         }},
        {"workspace (m16)", "work.lqf", QStringLiteral("at Write Data LQF"),
         [this, cancelSave] {
             NextBox();
             cancelSave();
             form->m16_Click();
         }},
    };
    for (const char* folder : {"/proc", "/sys"}) {
        for (const auto& r : roads) {
            SCOPED_TRACE(std::string(folder) + " " + r.road);
            const QString path = QString::fromLatin1(folder) + QLatin1Char('/') + QString::fromLatin1(r.file);
            const size_t seen = Boxes().size();
            if (std::string(r.road).rfind("batch", 0) == 0) {
                Next<Form13>([](Form13& f) {
                    f.Text1->setText(QStringLiteral("400"));
                    f.Text2->setText(QStringLiteral("440"));
                    f.Text3->setText(QStringLiteral("10"));
                    f.Command1->click();
                });
            }
            NextSaveOver(path);
            r.run();
            EXPECT_EQ(PendingModalScripts(), 0);
            ClearModalScripts();
            ASSERT_EQ(Boxes().size(), seen + 1);
            EXPECT_EQ(Boxes().back().caption, QStringLiteral("ディスク エラー"));
            EXPECT_EQ(Boxes().back().text,
                      QStringLiteral("書き込みできません(") + r.context + QLatin1Char(')'));
            EXPECT_FALSE(QFileInfo::exists(path));
        }
    }
    EXPECT_EQ(UnscriptedModalCount(), 0);
}
