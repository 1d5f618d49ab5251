// The single-slot save commands (m113 ASCII, m114 JCAMP-DX) and Form101, driven through the menu
// command, the save dialog and the small dialogs; their files checked line by line, through the
// ASCII reader and through a decoder of the JCAMP-DX compressed forms.

#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <cmath>

#include "core/primary_row.h"
#include "core/settings_state.h"
#include "jcamp_decoder.h"
#include "load_test_support.h"
#include "loadsave/save_unit_dialog.h"
#include "test_support.h"
#include "view/display_rows.h"

using namespace lq;
using lqtest::TestDataPath;

namespace {

class SpectrumSave : public lqtest::LoadTest {
protected:
    void SetUp() override {
        LoadTest::SetUp();
        FileType3 = 1;
        FileXUnit = 0;
        // The save dialog starts in the folder of the proposal: here, never the working folder.
        InitDirectory = dir_.path();
        PresetFileName.clear();
        form->Label5->setText(QStringLiteral("old status"));
    }
    void TearDown() override {
        FileType3 = 0;
        FileXUnit = 0;
        InitDirectory.clear();
        PresetFileName.clear();
        LoadTest::TearDown();
    }

    QString Path(const QString& name) const { return dir_.filePath(name); }

    // Slot i holds two points read from `stored`.
    void Fill(int16_t i, const QString& stored = QStringLiteral("/nowhere/a.SPC")) {
        SpectrumRecord r = lqtest::MadeSpectrum(2, 0.5f, QStringLiteral("C"));
        r.FilePath = stored;
        r.DateText = QStringLiteral("D");
        SpectrumSlots[i] = r;
        ComputeDisplayData(i);
    }

    // The next modal dialog is the save dialog: it is recorded and chooses `path`.
    void NextSave(const QString& path) { NextOpen(path); }
    // The next modal dialog is Form101: it is recorded (which option it opened on) and answered
    // with cm-1 or nm, OK or Cancel.
    void NextUnit(bool wavenumber, bool ok) {
        Next<Form101>([wavenumber, ok, opened = opened_](Form101& f) {
            opened->push_back(f.Option1->isChecked() && !f.Option2->isChecked());
            (wavenumber ? f.Option2 : f.Option1)->setChecked(true);
            (ok ? f.Command1 : f.Command2)->click();
        });
    }
    // For each Form101 shown, whether it opened on nm.
    const std::vector<bool>& UnitDialogsOpenedOnNm() const { return *opened_; }

    // The main window with slot 1 drawn in green over slot 0 on the nm axis from 190 to 800, saved
    // as `name` in `folder`.
    void SaveOverlayPicture(const QString& folder, const QString& name) {
        form->show();
        form->resize(1200, 800);
        SpectrumSlots[1].Color = 0x00C000;
        XAxisMode = 0;
        XAxisLeftNm = 190;
        XAxisRightNm = 800;
        YRangeMin = -0.1f;
        YRangeMax = 1.5f;
        form->RepaintPlot();
        QCoreApplication::processEvents();
        EXPECT_TRUE(form->grab().save(QDir(folder).filePath(name)));
    }

    static QByteArray Bytes(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir dir_;
    std::shared_ptr<std::vector<bool>> opened_ = std::make_shared<std::vector<bool>>();
};

}  // namespace

TEST_F(SpectrumSave, EmptySlotOpensNothing) {
    form->m113_Click(3);
    form->m114_Click(3);
    form->m113_Click(-1);
    form->m114_Click(45);
    EXPECT_EQ(UnscriptedModalCount(), 0);
    EXPECT_TRUE(Opens().empty());
    EXPECT_EQ(form->Label5->text(), "old status");
}

TEST_F(SpectrumSave, AsciiSaveWritesTheSlotInTheChosenUnit) {
    Fill(2);
    const QString path = Path(QStringLiteral("out.csv"));
    NextSave(path);
    NextUnit(true, true);
    form->m113_Click(2);
    EXPECT_EQ(UnscriptedModalCount(), 0);
    ASSERT_EQ(Opens().size(), 1u);
    EXPECT_EQ(Opens()[0].title, "ｽﾍﾟｸﾄﾙNo.3 の保存");
    EXPECT_EQ(FileXUnit, 1);
    EXPECT_EQ(Bytes(path), "25000.0, 0.5\r\n24390.24, 1.0\r\n0.0,  0.0\r\nC\r\nD\r\ncm-1\r\nABSORPTION\r\n");
    EXPECT_EQ(FileType3, 1);
    // Nothing else changes.
    EXPECT_EQ(InitDirectory, dir_.path());
    EXPECT_EQ(form->Label5->text(), "old status");
}

TEST_F(SpectrumSave, ExtensionsAcceptedByTheirFirstFourCharacters) {
    Fill(0);
    const struct {
        const char* name;
        bool jcamp;
        bool accepted;
    } cases[] = {
        {"a.ascii", false, true}, {"b.csv2", false, true}, {"c.txt", false, true}, {"d.DAT", false, true},
        {"e.jdx", false, false},  {"f.dx", true, true},    {"g.jdx", true, true},  {"h.JDXX", true, true},
        {"i.dxf", true, false},   {"j.txt", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = Path(QString::fromLatin1(c.name));
        NextSave(path);
        if (c.accepted) {
            NextUnit(false, true);
        } else {
            NextBox(2);  // Cancel ends the command
        }
        const size_t boxes = Boxes().size();
        c.jcamp ? form->m114_Click(0) : form->m113_Click(0);
        EXPECT_EQ(QFile::exists(path), c.accepted);
        EXPECT_EQ(Boxes().size(), boxes + (c.accepted ? 0 : 1));
    }
    EXPECT_EQ(UnscriptedModalCount(), 0);
}

TEST_F(SpectrumSave, RefusedNameGivesTheMessageAndRetryReopensTheDialog) {
    Fill(0);
    const QString good = Path(QStringLiteral("good.jdx"));
    NextSave(Path(QStringLiteral("a.txt")));
    NextBox(1);  // Retry
    NextSave(good);
    NextUnit(false, true);
    form->m114_Click(0);
    EXPECT_EQ(UnscriptedModalCount(), 0);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].caption, "ファイル名エラー");
    EXPECT_EQ(Boxes()[0].text, "ﾌｧｲﾙが不正です。または,\rﾌｧｲﾙ名の拡張子が適当でない");
    EXPECT_EQ(Opens().size(), 2u);
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("a.txt"))));
    EXPECT_TRUE(Bytes(good).startsWith("##TITLE=\tC\r\n##JCAMP-DX=\t5.00\r\n"));
}

TEST_F(SpectrumSave, Form101OpensOnNmEachTimeAndCancelReopensTheSaveDialog) {
    Fill(0);
    FileXUnit = 1;
    const QString path = Path(QStringLiteral("twice.csv"));
    NextSave(path);
    NextUnit(true, false);  // cm-1, then Cancel: the save dialog again
    NextSave(path);
    NextUnit(false, true);
    form->m113_Click(0);
    EXPECT_EQ(UnscriptedModalCount(), 0);
    EXPECT_EQ(Opens().size(), 2u);
    EXPECT_EQ(UnitDialogsOpenedOnNm(), (std::vector<bool>{true, true}));
    EXPECT_EQ(FileXUnit, 0);
    EXPECT_TRUE(Bytes(path).startsWith("400.0, 0.5\r\n"));

    // Cancelling the save dialog ends the command and clears the status line.
    NextOpenCancelled();
    form->m114_Click(0);
    EXPECT_TRUE(form->Label5->text().isEmpty());
}

TEST_F(SpectrumSave, Form101Answers) {
    const struct {
        const char* what;
        int option;  // 1 nm, 2 cm-1, 0 neither
        int button;  // 1 OK, 2 Cancel, 0 the form closed
        QString tag;
        int16_t unit;  // FileXUnit afterwards, from 7
        bool stillOpen;
    } cases[] = {
        {"nm", 1, 1, "OK", 0, false},
        {"cm-1", 2, 1, "OK", 1, false},
        {"cancel keeps the unit", 2, 2, "CANCEL", 7, false},
        {"closed without an answer", 2, 0, "CANCEL", 7, false},
        {"neither option", 0, 1, "", 7, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FileXUnit = 7;
        form->Tag.clear();
        Form101 f(form);
        EXPECT_EQ(f.windowTitle(), "ASCIIデータ(保存)の横軸（波長／波数）選択");
        EXPECT_TRUE(f.Option1->isChecked());
        if (c.option == 0) {
            f.findChild<QButtonGroup*>()->setExclusive(false);
            f.Option1->setAutoExclusive(false);
            f.Option1->setChecked(false);
            NextBox(1);
        }
        if (c.option == 2) f.Option2->setChecked(true);
        if (c.button == 1) f.Command1->click();
        if (c.button == 2) f.Command2->click();
        if (c.button == 0) f.reject();
        EXPECT_EQ(form->Tag, c.tag);
        EXPECT_EQ(FileXUnit, c.unit);
        EXPECT_EQ(f.Answered(), !c.stillOpen);
        if (c.stillOpen) {
            ASSERT_FALSE(Boxes().empty());
            EXPECT_EQ(Boxes().back().text, "波数か波長かを選択してください");
            EXPECT_EQ(Boxes().back().caption, "選択エラー");
        }
    }
}

TEST_F(SpectrumSave, ProposedNames) {
    QDir(dir_.path()).mkdir(QStringLiteral("data"));
    const QString here = Path(QStringLiteral("data/b.spc"));
    InitDirectory = dir_.path();
    const struct {
        const char* what;
        QString stored;
        int16_t fileType3;
        bool jcamp;
        QString offered;
        const char* filter;  // the start of the filter the dialog opened on
    } cases[] = {
        {"a folder that exists here is kept", here, 4, false, Path(QStringLiteral("data/b.csv")),
         "ASCII形式(*.csv)"},
        {"a folder from elsewhere: the base name in the last folder", QStringLiteral("C:\\data\\a.SPC"), 1,
         false, Path(QStringLiteral("a.asc")), "ASCII形式(*.asc)"},
        {"all files after a batch load: csv", here, 5, false, Path(QStringLiteral("data/b.csv")), "すべて"},
        {"JCAMP-DX always proposes jdx", here, 2, true, Path(QStringLiteral("data/b.jdx")), "すべて"},
        {"a filter index past the list opens on the first", here, 4, true, Path(QStringLiteral("data/b.jdx")),
         "JCAMP形式"},
        {"JCAMP-DX on its first filter", QStringLiteral("  C:\\x\\c.jws  "), 1, true,
         Path(QStringLiteral("c.jdx")), "JCAMP形式"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Fill(0, c.stored);
        FileType3 = c.fileType3;
        NextOpenCancelled();
        c.jcamp ? form->m114_Click(0) : form->m113_Click(0);
        ASSERT_FALSE(Opens().empty());
        EXPECT_EQ(Opens().back().fileName, c.offered);
        EXPECT_TRUE(Opens().back().filter.startsWith(QString::fromUtf8(c.filter)))
            << Opens().back().filter.toStdString();
    }
}

TEST_F(SpectrumSave, AnExistingFileIsKeptAsBackup) {
    Fill(0);
    const QString path = Path(QStringLiteral("kept.txt"));
    NextSave(path);
    // The file appears while Form101 is open, so the save dialog asks nothing about it.
    Next<Form101>([path](Form101& f) {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("before");
        old.close();
        f.Command1->click();
    });
    form->m113_Click(0);
    EXPECT_EQ(Bytes(Path(QStringLiteral("kept.$TXT"))), "before");
    EXPECT_TRUE(Bytes(path).startsWith("400.0, 0.5\r\n"));
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

// The decoder first proves itself on files written by others, then reads our files of real
// spectra back to every ordinate within one YFACTOR step.
TEST_F(SpectrumSave, JcampFilesOfRealSpectraDecodeToTheirOrdinates) {
    LQ_SKIP_WITHOUT_TESTDATA();
    {
        const auto blocks =
            lqtest::DecodeJcampFile(TestDataPath("jcamp-dx/SPECFILE.DX"), lqtest::JcampChecks::ByAbscissa);
        ASSERT_EQ(blocks.size(), 1u);
        // Its last line holds a 0 after the last point, at the last point's abscissa.
        EXPECT_GE(blocks[0].ordinates.size(), 1801u);
        EXPECT_LE(blocks[0].ordinates.size(), 1802u);
        EXPECT_LE(blocks[0].checkMismatches, 1);
        EXPECT_NEAR(blocks[0].ordinates[0] * blocks[0].Number("YFACTOR"), blocks[0].Number("FIRSTY"),
                    2 * blocks[0].Number("YFACTOR"));
        const auto parts =
            lqtest::DecodeJcampFile(TestDataPath("jcamp-dx/compound.jdx"), lqtest::JcampChecks::ByAbscissa);
        ASSERT_EQ(parts.size(), 5u);
        for (const lqtest::JcampBlock& b : parts) {
            EXPECT_EQ(b.ordinates.size(), static_cast<size_t>(b.Number("NPOINTS")));
            EXPECT_TRUE(b.ordinates.size() == 1976 || b.ordinates.size() == 3951);
            EXPECT_EQ(b.checkMismatches, 0);
            EXPECT_NEAR(b.ordinates[0] * b.Number("YFACTOR"), b.Number("FIRSTY"), b.Number("YFACTOR"));
        }
    }

    const struct {
        const char* file;
        bool wavenumber;
        int16_t kind;
    } cases[] = {
        {"shimadzu-spc/ShimadzuDemo.spc", false, kKindAbsorption},
        {"jasco-jws/ftir_test.jws", true, kKindInfrared},
        {"jasco-jws/sample_fluorescence.jws", false, kKindFluorescence},
        {"jasco-jws/sample_fluorescence.jws", true, kKindFluorescence},
    };
    int16_t slot = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + (c.wavenumber ? " in cm-1" : " in nm"));
        PresetFileName = TestDataPath(QString::fromLatin1(c.file));
        form->m110_Click(slot);
        const SpectrumRecord& s = SpectrumSlots[slot];
        ASSERT_EQ(s.Loaded, 1);
        if (c.kind == kKindFluorescence) SpectrumSlots[slot].DataKind = kKindFluorescence;
        const QString path = Path(QStringLiteral("real%1.jdx").arg(slot));
        NextSave(path);
        NextUnit(c.wavenumber, true);
        form->m114_Click(slot);
        ASSERT_TRUE(QFile::exists(path));

        const auto blocks = lqtest::DecodeJcampFile(path, lqtest::JcampChecks::InDifForm);
        ASSERT_EQ(blocks.size(), 1u);
        const lqtest::JcampBlock& b = blocks[0];
        EXPECT_EQ(b.checkMismatches, 0);
        const int32_t n = DisplayPointCount(s);
        ASSERT_EQ(b.ordinates.size(), static_cast<size_t>(n));
        EXPECT_EQ(b.Number("NPOINTS"), n);
        const double yFactor = b.Number("YFACTOR");
        const DisplayRowView row = DisplayRow(s, DisplayTable::kPrimaryRow);
        for (int32_t i = 0; i < n; ++i) {
            const double x = row[i].X;
            const double y = c.wavenumber && c.kind == kKindFluorescence ? x * x * row[i].Y * 1e-7 : row[i].Y;
            ASSERT_NEAR(b.ordinates[static_cast<size_t>(i)] * yFactor, y, yFactor) << i;
        }
        for (const lqtest::JcampLine& l : b.lines) {
            const double x = row[l.firstIndex].X;
            EXPECT_NEAR(l.xField * b.Number("XFACTOR"), c.wavenumber ? 1e7 / x : x,
                        1e-5 * (c.wavenumber ? 1e7 / x : x));
        }
        EXPECT_EQ(b.records.value("XUNITS"), c.wavenumber ? "1/CM" : "NM");
        ++slot;
    }
    EXPECT_EQ(UnscriptedModalCount(), 0);
}

// Every real spectrum of the test data, saved as JCAMP-DX in nm and in cm-1 and loaded again into
// another slot through the load command: every ordinate within one step of the written YFACTOR,
// every abscissa where it was (within a hundredth of the written step, for wavenumbers of a
// spectrum even in nm). The picture goes to the folder LQ_LOAD_SCREENSHOTS names, when it is set.
TEST_F(SpectrumSave, JcampFilesOfEveryRealSpectrumLoadBack) {
    LQ_SKIP_WITHOUT_TESTDATA();
    const char* files[] = {
        "shimadzu-spc/ShimadzuDemo.spc",   "jasco-jws/uvvis_abs.jws",       "jasco-jws/ftir_test.jws",
        "jasco-jws/legacy_trans_512.jws",  "jasco-jws/sample_fluorescence.jws", "spa/spectre.SPA",
        "jcamp-dx/LABCALC.DX",             "jcamp-dx/blckpac1.jdx",         "jcamp-dx/PE1800.DX",
        "jcamp-dx/SPECFILE.DX",            "jcamp-dx/pacdec1.jdx",          "jcamp-dx/compound.jdx",
        "jasco-jws/uvvis_abs.txt",         "jasco-jws/legacy_trans_512_pair.csv",
    };
    int round = 0;
    for (const char* file : files) {
        for (const bool wavenumber : {false, true}) {
            SCOPED_TRACE(std::string(file) + (wavenumber ? " in cm-1" : " in nm"));
            TearDown();
            SetUp();
            // The text export as designed (nm, UV absorption), the CSV export as wavenumbers and
            // transmittance in %.
            PresetFileName = TestDataPath(QString::fromLatin1(file));
            if (PresetFileName.endsWith(QLatin1String(".txt")))
                Next<QDialog>(
                    [](QDialog& d) { d.findChild<QPushButton*>(QStringLiteral("Command1"))->click(); });
            if (PresetFileName.endsWith(QLatin1String(".csv")))
                Next<QDialog>([](QDialog& d) {
                    d.findChild<QRadioButton*>(QStringLiteral("Option2"))->setChecked(true);
                    d.findChild<QRadioButton*>(QStringLiteral("Option6"))->setChecked(true);
                    d.findChild<QPushButton*>(QStringLiteral("Command1"))->click();
                });
            form->m110_Click(0);
            ASSERT_EQ(SpectrumSlots[0].Loaded, 1);
            const bool fluorescence = QString::fromLatin1(file).contains(QLatin1String("fluorescence"));
            if (fluorescence) {
                SpectrumSlots[0].DataKind = kKindFluorescence;
                ComputeDisplayData(0);
            }
            const QString path = Path(QStringLiteral("again%1.jdx").arg(++round));
            NextSave(path);
            NextUnit(wavenumber, true);
            form->m114_Click(0);
            ASSERT_TRUE(QFile::exists(path));
            const auto blocks = lqtest::DecodeJcampFile(path, lqtest::JcampChecks::InDifForm);
            ASSERT_EQ(blocks.size(), 1u);
            const double yFactor = blocks[0].Number("YFACTOR");
            const double xStep = std::fabs(blocks[0].Number("DELTAX"));

            PresetFileName = path;
            form->m110_Click(1);
            ASSERT_EQ(SpectrumSlots[1].Loaded, 1);
            EXPECT_EQ(UnscriptedModalCount(), 0);
            const SpectrumRecord& a = SpectrumSlots[0];
            const SpectrumRecord& b = SpectrumSlots[1];
            ASSERT_EQ(b.PointCount, DisplayPointCount(a));
            for (int32_t i = 0; i < b.PointCount; ++i) {
                const SpectrumPoint p = DisplayRow(a, DisplayTable::kPrimaryRow)[i];
                const SpectrumPoint& q = b.Points[static_cast<size_t>(i)];
                if (wavenumber)
                    ASSERT_NEAR(1e7 / q.X, 1e7 / p.X, 0.01 * xStep + 1e-6 * 1e7 / p.X) << i;
                else
                    ASSERT_NEAR(q.X, p.X, 0.01 * xStep + 1e-6 * p.X) << i;
                if (fluorescence && wavenumber)
                    ASSERT_NEAR(q.Z, static_cast<double>(p.X) * p.X * p.Y * 1e-7, yFactor) << i;
                else
                    ASSERT_NEAR(q.Y, p.Y, yFactor) << i;
            }
        }
    }

    // As a user: a UV spectrum saved in cm-1 and loaded again lies on the first one.
    const QString folder = qEnvironmentVariable("LQ_LOAD_SCREENSHOTS");
    if (folder.isEmpty()) return;
    TearDown();
    SetUp();
    PresetFileName = TestDataPath("shimadzu-spc/ShimadzuDemo.spc");
    form->m110_Click(0);
    const QString path = Path(QStringLiteral("demo.jdx"));
    NextSave(path);
    NextUnit(true, true);
    form->m114_Click(0);
    PresetFileName = path;
    form->m110_Click(1);
    SaveOverlayPicture(folder, QStringLiteral("save_jcamp_cm1_reloaded.png"));
}

// As a user: a spectrum saved as ASCII in cm-1 and loaded again (as cm-1) into another slot lies on
// the first one. The picture goes to the folder LQ_LOAD_SCREENSHOTS names, when it is set.
TEST_F(SpectrumSave, SavedInWavenumbersAndLoadedAgainTheTracesCoincide) {
    LQ_SKIP_WITHOUT_TESTDATA();
    PresetFileName = TestDataPath("shimadzu-spc/ShimadzuDemo.spc");
    form->m110_Click(0);
    ASSERT_EQ(SpectrumSlots[0].Loaded, 1);
    const QString path = Path(QStringLiteral("demo.csv"));
    FileType3 = 4;
    NextSave(path);
    NextUnit(true, true);
    form->m113_Click(0);
    ASSERT_TRUE(QFile::exists(path));

    NextOpen(path);
    Next<QDialog>([](QDialog& d) {
        d.findChild<QRadioButton*>(QStringLiteral("Option2"))->setChecked(true);  // cm-1
        d.findChild<QPushButton*>(QStringLiteral("Command1"))->click();
    });
    form->m110_Click(1);
    EXPECT_EQ(UnscriptedModalCount(), 0);
    const SpectrumRecord& a = SpectrumSlots[0];
    const SpectrumRecord& b = SpectrumSlots[1];
    ASSERT_EQ(b.Loaded, 1);
    ASSERT_EQ(DisplayPointCount(b), DisplayPointCount(a));
    for (int32_t i = 0; i < DisplayPointCount(a); ++i) {
        const SpectrumPoint p = DisplayRow(a, DisplayTable::kPrimaryRow)[i];
        const SpectrumPoint q = DisplayRow(b, DisplayTable::kPrimaryRow)[i];
        // Two decimals of cm-1 are a few thousandths of a nm; five decimals of absorbance.
        ASSERT_NEAR(q.X, p.X, 0.005 * p.X * p.X / 1e7 + 1e-4) << i;
        ASSERT_NEAR(q.Y, p.Y, 6e-6) << i;
    }

    const QString folder = qEnvironmentVariable("LQ_LOAD_SCREENSHOTS");
    if (folder.isEmpty()) return;
    SaveOverlayPicture(folder, QStringLiteral("save_ascii_cm1_reloaded.png"));
}
