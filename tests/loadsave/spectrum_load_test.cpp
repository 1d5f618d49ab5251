// The single-spectrum load (m110) and the reference-spectrum load (m111), driven as a user drives
// them: through the menu command, the open dialog and the small dialogs, on real instrument files
// and on files made here.

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <cmath>
#include <cstring>
#include <functional>
#include <tuple>

#include "byte_image.h"
#include "core/settings_state.h"
#include "load_test_support.h"
#include "loadsave/ascii_read_options.h"
#include "loadsave/load_dispatch.h"
#include "loadsave/page_chooser.h"
#include "loadsave/spectrum_chooser.h"
#include "loadsave/state.h"
#include "platform/drawing/surface.h"
#include "platform/forms/beep.h"
#include "platform/forms/simple_combo.h"
#include "test_support.h"
#include "typing.h"
#include "view/display_rows.h"
#include "view/plot_frame.h"

using namespace lq;
using lqtest::ByteImage;
using lqtest::TestDataPath;

namespace {

const QString kWrongFile = QStringLiteral("ファイルが違います");

// An older JASCO multi-spectrum file: m spectra of n points from 400 nm in steps of 1 nm;
// spectrum k holds 10 k + i at point i. The entries' comments are "(k+1)Sample  A".
QByteArray JascoMulti(int16_t m, int32_t n) {
    ByteImage img(1856);
    img.PutBytes(0, {0x4C, 0x7E, 0x53, 0x20, 0x01, 0x00, 0x01, 0x83}).PutAscii(8, "SPECMAN");
    img.PutI16(130, m).PutI32(132, n).PutF64(136, 400).PutF64(144, 400 + (n - 1)).PutF64(152, 1);
    img.PutU8(160, 3).PutU8(164, 3);
    img.PutAscii(384, "Sample").PutAscii(448, "A");
    for (int k = 0; k < m; ++k)
        for (int i = 0; i < n; ++i) img.PutF32(1856 + 4 * (n * k + i), 10.0f * k + i);
    return img.Bytes();
}

// The bytes of a real file of the test data, the first `keep` of them when given.
QByteArray RealBytes(const char* relative, qsizetype keep = -1) {
    QFile f(TestDataPath(QString::fromLatin1(relative)));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << relative;
    return keep < 0 ? f.readAll() : f.readAll().left(keep);
}

// A transient-absorption file of `pages` pages; page p holds two points of height p.
QByteArray TransientFile(int pages) {
    QByteArray out = "##TRANSIENT ABSORPTION VER. 1.0\r\n##TITLE=Paged\r\n##TOTAL DATA= " +
                     QByteArray::number(pages) + "\r\n##NPOINTS= 2\r\n##DELAY= 10\r\n##DELAY INCREMENT= 5\r\n##XYDATA=\r\n";
    for (int p = 1; p <= pages; ++p)
        out += "##PAGE= " + QByteArray::number(p) + "\r\n400, " + QByteArray::number(p) + "\r\n410, " +
               QByteArray::number(p) + "\r\n";
    return out + "##XYDATA=END\r\n##END\r\n";
}

// An ASCII table of `columns` spectra over 400 .. 420 nm, each column named by its title: the
// spectrum in column k (from 1) holds k at every point.
QByteArray TitledTable(int columns) {
    QByteArray out = "nm";
    for (int k = 1; k <= columns; ++k) out += ",Sample " + QByteArray::number(k);
    out += "\r\n";
    for (int x = 400; x <= 420; x += 10) {
        out += QByteArray::number(x);
        for (int k = 1; k <= columns; ++k) out += "," + QByteArray::number(k);
        out += "\r\n";
    }
    return out;
}

class SpectrumLoad : public lqtest::LoadTest {
protected:
    void SetUp() override {
        LoadTest::SetUp();
        FileType = 1;
        InitDirectory.clear();
        LastLoadedPath.clear();
        PresetFileName.clear();
        CursorColor1 = 0x0000FF;
        CurrentCursorColor = 0x00FF00;  // baseline mode
        XAxisMode = 0;
        YAxisMode = 0;
        form->Label5->setText(QString());
        form->Label15->setText(QStringLiteral("BaseLine"));
        TransientDelays.fill(0);
    }
    void TearDown() override {
        FileType = 0;
        InitDirectory.clear();
        LastLoadedPath.clear();
        PresetFileName.clear();
        TransientDelays.fill(0);
        LoadTest::TearDown();
    }

    // Slot i as an earlier load left it, with display settings of its own.
    void Occupy(int16_t i, int32_t color) {
        SpectrumRecord r = lqtest::MadeSpectrum(5, 0.1f, QStringLiteral("old comment"));
        r.FilePath = QStringLiteral("/old/old.spc");
        r.Color = color;
        r.LineStyle = 2;
        r.LineWidth = 5;
        r.Derivative = 1;
        r.RawOffset = 0.5f;
        r.DisplayOffset = 0.25f;
        r.Magnification = 3;
        r.SmoothPoints = 5;
        r.BaseOffset = 2;
        r.Spare1 = 7;
        r.Spare2 = 8;
        r.SlitIn = 4;
        SpectrumSlots[i] = r;
        ComputeDisplayData(i);
        form->Label2[i]->setText(QStringLiteral("old.spc"));
        form->Label[i]->setText(QStringLiteral("3×"));
    }

    static void ExpectSameRecord(const SpectrumRecord& a, const SpectrumRecord& b) {
        ASSERT_EQ(a.Points.size(), b.Points.size());
        for (size_t i = 0; i < a.Points.size(); ++i) {
            EXPECT_EQ(a.Points[i].X, b.Points[i].X);
            EXPECT_EQ(a.Points[i].Y, b.Points[i].Y);
        }
        EXPECT_EQ(a.PointCount, b.PointCount);
        EXPECT_EQ(a.FilePath, b.FilePath);
        EXPECT_EQ(a.Comment, b.Comment);
        EXPECT_EQ(a.Loaded, b.Loaded);
        EXPECT_EQ(a.Shown, b.Shown);
        EXPECT_EQ(a.Color, b.Color);
        EXPECT_EQ(a.Magnification, b.Magnification);
        EXPECT_EQ(a.SmoothPoints, b.SmoothPoints);
        EXPECT_EQ(a.RefSlot, b.RefSlot);
        EXPECT_EQ(a.Operation, b.Operation);
        EXPECT_EQ(a.SlitIn, b.SlitIn);
        EXPECT_EQ(a.Spare1, b.Spare1);
        EXPECT_EQ(a.DisplayData.Count, b.DisplayData.Count);
        EXPECT_EQ(a.DisplayData.PrimaryIsPoints, b.DisplayData.PrimaryIsPoints);
        EXPECT_EQ(lqtest::DisplayRowBytes(a), lqtest::DisplayRowBytes(b));
    }

    bool SlotMenusChecked(int16_t i) {
        for (SlotMenu* m : form->SlotMenus())
            if (!(*m)[i]->isChecked()) return false;
        return true;
    }
};

// A single-spectrum file's reader fills the slot, which keeps its display settings; an entry of a
// multi-spectrum file (the older JASCO file here) takes the slot, which keeps only its colour.
TEST_F(SpectrumLoad, AReadFileTakesTheSlotWhichKeepsItsDisplaySettings) {
    LQ_SKIP_WITHOUT_TESTDATA();
    const struct {
        const char* file;
        int32_t points;
        bool keeps;  // the slot's line style and width, reference, operation, derivative, offsets
    } cases[] = {{"shimadzu-spc/ShimadzuDemo.spc", 611, true}, {"jasco-jws/uvvis_abs.jws", 61, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        Occupy(3, 0x00C000);
        SpectrumSlots[3].RefSlot = 2;
        SpectrumSlots[3].Operation = kOpSum;
        const QString path = TestDataPath(QString::fromLatin1(c.file));
        const QString name = QFileInfo(path).fileName();
        CurrentCursorColor = 0x00FF00;  // baseline mode
        form->Label15->setText(QStringLiteral("BaseLine"));
        const size_t opens = Opens().size();
        NextOpen(path, 2);
        form->m110_Click(3);

        ASSERT_EQ(Opens().size(), opens + 1);
        EXPECT_EQ(Opens().back().title, "ﾌｧｲﾙの読込(No.4)");
        const SpectrumRecord& s = SpectrumSlots[3];
        ASSERT_EQ(s.PointCount, c.points);
        EXPECT_EQ(s.FilePath, path);
        EXPECT_EQ(s.Loaded, 1);
        EXPECT_EQ(s.Shown, 1);
        EXPECT_EQ(s.Magnification, 1.0f);
        EXPECT_EQ(s.RefFactor, 1.0f);
        EXPECT_EQ(s.SmoothPoints, 0);
        EXPECT_EQ(s.BaseOffset, 0);
        EXPECT_EQ(s.DisplayData.Count, c.points);
        // What the slot keeps of its own: its colour always, the rest from a single reader only.
        const SpectrumRecord fresh;
        EXPECT_EQ(s.Color, 0x00C000);
        EXPECT_EQ(s.LineStyle, c.keeps ? 2 : fresh.LineStyle);
        EXPECT_EQ(s.LineWidth, c.keeps ? 5 : fresh.LineWidth);
        EXPECT_EQ(s.RefSlot, c.keeps ? 2 : fresh.RefSlot);
        EXPECT_EQ(s.Operation, c.keeps ? int16_t{kOpSum} : fresh.Operation);
        EXPECT_EQ(s.Derivative, c.keeps ? 1 : fresh.Derivative);
        EXPECT_EQ(s.RawOffset, c.keeps ? 0.5f : fresh.RawOffset);
        EXPECT_EQ(s.DisplayOffset, c.keeps ? 0.25f : fresh.DisplayOffset);
        // Nothing else of the old spectrum.
        EXPECT_EQ(s.Spare1, 0);
        EXPECT_EQ(s.Spare2, 0);
        EXPECT_NE(s.Comment, "old comment");

        EXPECT_EQ(form->Label[3]->text(), "1×");
        EXPECT_EQ(form->Label2[3]->text(), name);
        EXPECT_EQ(form->Label2[3]->toolTip(), path);
        EXPECT_TRUE(SlotMenusChecked(3));
        EXPECT_TRUE(form->Option1[3]->isChecked());
        EXPECT_EQ(SelectedSpectrum, 3);
        EXPECT_EQ(LastLoadedPath, path);
        EXPECT_EQ(InitDirectory, QFileInfo(path).absolutePath());
        EXPECT_EQ(FileType, 2);
        EXPECT_EQ(CurrentCursorColor, CursorColor1);  // baseline mode left
        EXPECT_TRUE(form->Label15->text().isEmpty());
        EXPECT_EQ(PresetFileName, "");
    }
}

TEST_F(SpectrumLoad, AFailedReadLeavesSlotModesAndRowAsTheyWere) {
    LQ_SKIP_WITHOUT_TESTDATA();
    const QString spectrum = TestDataPath("shimadzu-spc/ShimadzuDemo.spc");
    const struct {
        const char* what;
        QString path;
        int boxes;        // message boxes the read shows (answered with button `answer`)
        int answer;
        const char* status;  // the status line afterwards
    } cases[] = {
        {"unknown .SPC model", Write("unknown.spc", "ZZZZZZZZZZZZ"), 0, 1, "ファイルが違います"},
        {"unknown .JWS kind", Write("unknown.jws", QByteArray(64, 'Q')), 0, 1, "ファイルが違います"},
        {"refused by its content", Write("refused.irs", "not an infrared file"), 0, 1, "ファイルが違います"},
        {"refused UV-2400", Write("short.spc", QByteArray("\x01\x00\x00\x00", 4)), 0, 1,
         "ファイルが違います"},
        {"no UV-2200 signature", Write("plain.abc", "text"), 0, 1, "ファイルが違います"},
        {"no extension", Write("noext", "text"), 0, 1, "ファイルが違います"},
        {"kind question answered No", spectrum, 1, 2, ""},
        {"JCAMP-DX without a table", Write("empty.dx", "##TITLE=x\r\n##END=\r\n"), 0, 1,
         "ファイルが違います"},
    };
    for (const auto& c : cases) {
        SetUp();
        SpectrumKind = kModeFluorescence;  // the UV-visible file asks its kind question
        Occupy(2, 0x123456);
        form->Option1[2]->setChecked(true);
        form->Option1_Click(2);
        XAxisMode = 1;
        YAxisMode = 1;
        InitDirectory = QStringLiteral("/init");
        LastLoadedPath = QStringLiteral("/last/file.jws");
        const SpectrumRecord before = SpectrumSlots[2];
        NextOpen(c.path);
        for (int b = 0; b < c.boxes; ++b) NextBox(c.answer);
        form->m110_Click(2);

        SCOPED_TRACE(c.what);
        EXPECT_EQ(PendingModalScripts(), 0);
        ExpectSameRecord(SpectrumSlots[2], before);
        EXPECT_EQ(XAxisMode, 1);
        EXPECT_EQ(YAxisMode, 1);
        EXPECT_EQ(form->Label2[2]->text(), "old.spc");
        EXPECT_EQ(form->Label[2]->text(), "3×");
        EXPECT_FALSE(SlotMenusChecked(2));
        EXPECT_EQ(LastLoadedPath, "/last/file.jws");
        EXPECT_EQ(InitDirectory, "/init");
        EXPECT_EQ(form->Label5->text(), QString::fromUtf8(c.status));
        EXPECT_TRUE(MultiReadSpectra.empty());
    }
}

TEST_F(SpectrumLoad, AFileThatCannotBeReadIsReportedAndChangesNothing) {
    Occupy(0, 0x123456);
    const SpectrumRecord before = SpectrumSlots[0];
    PresetFileName = dir_.filePath(QStringLiteral("missing.spc"));
    NextBox();
    form->m110_Click(0);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].caption, "ディスク エラー");
    EXPECT_TRUE(Boxes()[0].text.endsWith(QStringLiteral("(at Read Mode SPC)")));
    ExpectSameRecord(SpectrumSlots[0], before);
    EXPECT_TRUE(PresetFileName.isEmpty());
}

// Files that no reader takes: every refusal is seen, as the red status text (with a beep) or as the
// reader's error box, never as silence.
TEST_F(SpectrumLoad, EveryRefusedFileIsSeen) {
    LQ_SKIP_WITHOUT_TESTDATA();
    QRandomGenerator random(44);
    QByteArray noise(700, '\0');
    for (char& c : noise) c = static_cast<char>(random.bounded(256));
    const QByteArray jws = RealBytes("jasco-jws/legacy_trans_512.jws", 36864);
    const struct {
        const char* what;
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"random .jws", "noise.jws", noise},
        {"random .spc", "noise.spc", noise},
        {"random .SPA", "noise.SPA", noise},
        {"random .irs", "noise.irs", noise},
        {"random .mdw", "noise.mdw", noise},
        {"random .lfp", "noise.lfp", noise},
        {"random .jdx", "noise.jdx", noise},
        {"random .csv", "noise.csv", noise},
        {"random, no extension", "noise", noise},
        {"an instrument's .jrs copy of a .jws file", "copy.jrs", jws},
        {"empty .spc", "empty.spc", QByteArray()},
        {"empty, unclaimed extension", "empty.abc", QByteArray()},
        {"cut compound .jws", "cut.jws", jws.left(1500)},
        {"cut older .jws", "cut_old.jws", RealBytes("jasco-jws/uvvis_abs.jws", 300)},
        {"cut UV-2500 .spc", "cut.spc", RealBytes("shimadzu-spc/ShimadzuDemo.spc", 3000)},
        {"cut .SPA", "cut.SPA", RealBytes("spa/spectre.SPA", 400)},
        {"cut .dx", "cut.dx", RealBytes("jcamp-dx/LABCALC.DX", 600)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        form->Label5->setText(QString());
        PresetFileName = Write(QString::fromLatin1(c.name), c.bytes);
        // An ASCII table asks for its unit first: OK.
        if (QString::fromLatin1(c.name).endsWith(".csv"))
            Next<Form100>([](Form100& f) { f.Command1->click(); });
        const int32_t beeps = BeepCount();
        form->m110_Click(0);
        const bool loaded = SpectrumSlots[0].Loaded == 1;
        const bool status = !form->Label5->text().isEmpty();
        EXPECT_TRUE(loaded || status || UnscriptedModalCount() > 0) << "refused in silence";
        if (status) {
            EXPECT_GT(BeepCount(), beeps) << "a status text without its beep";
        }
        TearDown();
    }
}

TEST_F(SpectrumLoad, HeadersThatNameNoSpectrumAreRefused) {
    LQ_SKIP_WITHOUT_TESTDATA();
    // spectre.SPA keeps the x unit of its spectrum header (at 560) at file offset 568: 2 is an
    // interferogram's data points. sample_fluorescence.jws keeps the x code of "DataInfo" at file
    // offset 2672: 0x20000103 is a time course.
    QByteArray interferogram = RealBytes("spa/spectre.SPA");
    ASSERT_EQ(interferogram.at(568), 1);
    interferogram[568] = 2;
    QByteArray timeCourse = RealBytes("jasco-jws/sample_fluorescence.jws");
    ASSERT_EQ(timeCourse.mid(2672, 4), QByteArray::fromHex("03010010"));
    timeCourse[2675] = 0x20;
    // An SPC file of the 0x4B layout with three sub-files.
    ByteImage subfiles(600);
    subfiles.PutBytes(0, {0x04, 0x4B, 4, 0x80}).PutI32(4, 3).PutF64(8, 4000).PutF64(16, 400).PutI32(24, 3).PutU8(28, 1);
    // One over arbitrary x units whose axis labels (flag 0x20, at 218) name a time.
    ByteImage timed(548);
    timed.PutBytes(0, {0x20, 0x4B, 0, 0x80}).PutI32(4, 1).PutF64(8, 5).PutF64(16, 5).PutI32(24, 1).PutU8(28, 0);
    timed.PutRaw(218, QByteArray("Time (s)\0Absorbance", 19));
    const struct {
        const char* what;
        const char* name;
        QByteArray bytes;
        QString status;
    } cases[] = {
        {"interferogram", "ifg.SPA", interferogram, kWrongFile},
        {"time course", "kinetics.jws", timeCourse, kWrongFile},
        {"several sub-files", "multi.spc", subfiles.Bytes(), kWrongFile},
        {"x labelled as a time", "timed.spc", timed.Bytes(),
         QStringLiteral("ファイルが違います（横軸「Time (s)」の単位が読めません）")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Occupy(0, 0x123456);
        const SpectrumRecord before = SpectrumSlots[0];
        form->Label5->setText(QString());
        PresetFileName = Write(QString::fromLatin1(c.name), c.bytes);
        const int32_t beeps = BeepCount();
        form->m110_Click(0);
        ExpectSameRecord(SpectrumSlots[0], before);
        EXPECT_EQ(form->Label5->text().toStdString(), c.status.toStdString());
        EXPECT_EQ(BeepCount(), beeps + 1);
        EXPECT_EQ(UnscriptedModalCount(), 0);
    }

    // The same layout over nm, 250 to 700, reads as it is: ascending, the ordinates in place. So
    // does one over arbitrary units whose x label says nm.
    ByteImage nm(544 + 4 * 10);
    nm.PutBytes(0, {0x00, 0x4B, 7, 0x80}).PutI32(4, 10).PutF64(8, 250).PutF64(16, 700).PutI32(24, 1).PutU8(28, 3);
    for (int i = 0; i < 10; ++i) nm.PutF32(544 + 4 * i, 0.1f * i);
    ByteImage labelledNm = nm;
    labelledNm.PutU8(0, 0x20).PutU8(28, 0).PutRaw(218, QByteArray("Wavelength (nm)\0Absorbance", 26));
    for (const auto& [name, bytes] : {std::pair{"uv.spc", nm.Bytes()}, std::pair{"labelled.spc", labelledNm.Bytes()}}) {
        SCOPED_TRACE(name);
        const QString path = Write(QString::fromLatin1(name), bytes);
        PresetFileName = path;
        form->m110_Click(0);
        const SpectrumRecord& r = SpectrumSlots[0];
        ASSERT_EQ(r.Loaded, 1);
        EXPECT_EQ(r.FilePath, path);
        ASSERT_EQ(r.PointCount, 10);
        for (int i : {0, 5, 9}) {
            EXPECT_FLOAT_EQ(r.Points[i].X, 250 + 50 * i) << i;
            EXPECT_FLOAT_EQ(r.Points[i].Y, 0.1f * i) << i;
        }
        EXPECT_EQ(r.WavenumberSource, 0);
    }
}

// What a reader passes over is said or chosen by the file's own structure: an SPC Raman spectrum
// loads without its anti-Stokes half, which has no wavelength, and the status line says so until
// the next load; a JCAMP-DX LINK file of a variance and a spectrum, its pairs "x y" apart by a
// blank, shows the spectrum.
TEST_F(SpectrumLoad, PointsAndBlocksLeftOutOfASpectrum) {
    // Raman shifts from 3996.8 to -3006 cm-1 in 7004 points (x type 13): 3007 at 0 cm-1 or below.
    ByteImage raman(544);
    raman.PutBytes(0, {0x00, 0x4B, 4, 0x80}).PutI32(4, 7004).PutF64(8, 3996.8).PutF64(16, -3006);
    raman.PutI32(24, 1).PutU8(28, 13);
    for (int i = 0; i < 7004; ++i) raman.PutF32(544 + 4 * i, 1.0f + i);
    form->Label5->setText(kWrongFile);
    const int32_t beeps = BeepCount();
    PresetFileName = Write("raman.spc", raman.Bytes());
    form->m110_Click(0);
    ASSERT_EQ(SpectrumSlots[0].Loaded, 1);
    ASSERT_EQ(SpectrumSlots[0].PointCount, 3997);
    EXPECT_FLOAT_EQ(SpectrumSlots[0].Points.front().X, static_cast<float>(1e7 / 3996.8));
    EXPECT_FLOAT_EQ(SpectrumSlots[0].Points.front().Y, 1.0f);
    // The points left out are said first; the range, which showed none of the spectrum, is made to
    // hold it, and that is said after them.
    EXPECT_TRUE(form->Label5->text().startsWith(QStringLiteral(
        "横軸が0 cm-1以下の3007点は波長にならないため読み込みませんでした。読み込んだスペクトルが範囲外")))
        << form->Label5->text().toStdString();
    EXPECT_EQ(BeepCount(), beeps);
    EXPECT_EQ(UnscriptedModalCount(), 0);

    QByteArray jcamp =
        "##TITLE= Sample 7\r\n##JCAMP-DX= 4.24\r\n##DATA TYPE= LINK\r\n##BLOCKS= 2\r\n"
        "##TITLE= Sample 7 variance\r\n##JCAMP-DX= 4.24\r\n##DATA TYPE= VARIANCE\r\n##BLOCK_ID= 2\r\n"
        "##XUNITS= NANOMETERS\r\n##NPOINTS= 911\r\n## XYDATA = (XY..XY)\r\n";
    for (int i = 0; i < 911; ++i) jcamp += QByteArray::number(190 + i) + " 0.000" + QByteArray::number(i % 10) + "\r\n";
    jcamp += "##END=\r\n##TITLE= Sample 7\r\n##JCAMP-DX= 4.24\r\n##DATA TYPE= UV-VISIBLE SPECTRUM\r\n"
             "##BLOCK_ID= 1\r\n##XUNITS= NANOMETERS\r\n##YUNITS= ABSORBANCE\r\n##XFACTOR= 1\r\n##YFACTOR= 1\r\n"
             "##FIRSTX= 190\r\n##LASTX= 1100\r\n##NPOINTS= 911\r\n## XYDATA = (XY..XY)\r\n";
    for (int i = 0; i < 911; ++i) jcamp += QByteArray::number(190 + i) + " " + QByteArray::number(-0.729730606079 + 0.001 * i, 'f', 12) + "\r\n";
    jcamp += "##END=\r\n##END=\r\n";
    XAxisLeftNm = 200;  // a range that shows the spectrum
    XAxisRightNm = 700;
    YRangeMin = -1;
    YRangeMax = 1;
    PresetFileName = Write("link.jdx", jcamp);
    form->m110_Click(0);
    const SpectrumRecord& s = SpectrumSlots[0];
    ASSERT_EQ(s.Loaded, 1);
    ASSERT_EQ(s.PointCount, 911);
    EXPECT_EQ(s.Comment, "SAMPLE 7");
    EXPECT_FLOAT_EQ(s.Points.front().X, 190);
    EXPECT_FLOAT_EQ(s.Points.front().Y, -0.729730606079f);
    EXPECT_FLOAT_EQ(s.Points.back().X, 1100);
    EXPECT_NEAR(s.Points.back().Y, 0.180269393921, 1e-6);
    EXPECT_EQ(s.DisplayData.Count, 911);
    EXPECT_EQ(form->Label5->text().toStdString(), "");
    EXPECT_EQ(UnscriptedModalCount(), 0);
}

TEST_F(SpectrumLoad, CancelledDialogChangesNothing) {
    Occupy(1, 0x123456);
    const SpectrumRecord before = SpectrumSlots[1];
    form->Label5->setText(kWrongFile);
    FileType = 4;
    NextOpenCancelled();
    form->m110_Click(1);
    ExpectSameRecord(SpectrumSlots[1], before);
    EXPECT_TRUE(form->Label5->text().isEmpty());
    EXPECT_EQ(FileType, 4);
    EXPECT_TRUE(LastLoadedPath.isEmpty());
}

TEST_F(SpectrumLoad, FirstDialogOffersThePatternThenTheLastFile) {
    LQ_SKIP_WITHOUT_TESTDATA();
    FileType = 11;
    InitDirectory = QFileInfo(TestDataPath("spa/spectre.SPA")).absolutePath();
    const QString path = TestDataPath("spa/spectre.SPA");
    NextOpen(path);
    form->m110_Click(0);
    ASSERT_EQ(SpectrumSlots[0].PointCount, 3734);
    NextOpenCancelled();
    form->m110_Click(1);
    ASSERT_EQ(Opens().size(), 2u);
    EXPECT_EQ(Opens()[0].filter, "Varian FT-IR(*.spa)");
    EXPECT_EQ(Opens()[0].directory, InitDirectory);
    EXPECT_TRUE(Opens()[0].fileName.isEmpty());
    EXPECT_EQ(Opens()[0].nameField, "*.spa");  // no name to propose: the pattern
    EXPECT_EQ(Opens()[1].fileName, path);
    EXPECT_EQ(Opens()[1].nameField, "spectre.SPA");
    EXPECT_EQ(Opens()[1].title, "ﾌｧｲﾙの読込(No.2)");
}

TEST_F(SpectrumLoad, APresetNameLoadsWithoutTheDialog) {
    LQ_SKIP_WITHOUT_TESTDATA();
    FileType = 7;
    PresetFileName = TestDataPath("jcamp-dx/LABCALC.DX");
    form->m110_Click(4);
    EXPECT_TRUE(Opens().empty());
    EXPECT_EQ(UnscriptedModalCount(), 0);
    EXPECT_EQ(SpectrumSlots[4].PointCount, 3435);
    EXPECT_EQ(SpectrumSlots[4].FilePath, TestDataPath("jcamp-dx/LABCALC.DX"));
    EXPECT_EQ(FileType, 7);
    EXPECT_TRUE(PresetFileName.isEmpty());
    EXPECT_EQ(InitDirectory, QFileInfo(TestDataPath("jcamp-dx/LABCALC.DX")).absolutePath());
}

TEST_F(SpectrumLoad, JwsvFilesAreReadAsJws) {
    LQ_SKIP_WITHOUT_TESTDATA();
    const QString path = CopyOf("jasco-jws/sample_fluorescence.jws", "batch.jwsv");
    PresetFileName = path;
    form->m110_Click(0);
    ASSERT_EQ(SpectrumSlots[0].PointCount, 301);
    EXPECT_EQ(form->Label2[0]->text(), "batch.jwsv");
    // The same bytes named .dxf go to the UV-2200 reader, which refuses them.
    PresetFileName = CopyOf("jasco-jws/sample_fluorescence.jws", "batch.dxf");
    form->m110_Click(1);
    EXPECT_EQ(SpectrumSlots[1].Loaded, 0);
    EXPECT_EQ(SpectrumSlots[1].PointCount, 0);
}

TEST_F(SpectrumLoad, AxisModesFollowTheFile) {
    LQ_SKIP_WITHOUT_TESTDATA();
    const struct {
        const char* file;
        int16_t x, y;  // modes afterwards, from 1 / 1 (or 0 / 0 for the wavenumber file)
    } cases[] = {
        {"shimadzu-spc/ShimadzuDemo.spc", 0, 0},
        {"jasco-jws/uvvis_abs.jws", 0, 0},
        {"jasco-jws/legacy_trans_512.jws", 1, 1},  // a compound document over wavenumbers
        {"jasco-jws/ftir_test.jws", 0, 0},  // an older multi-spectrum file: "IR" is the single reader's
    };
    for (const auto& c : cases) {
        const int16_t start = c.x == 0 ? 1 : 0;
        XAxisMode = start;
        YAxisMode = start;
        PresetFileName = TestDataPath(QString::fromLatin1(c.file));
        form->m110_Click(0);
        EXPECT_EQ(SpectrumSlots[0].FilePath, TestDataPath(QString::fromLatin1(c.file)));
        EXPECT_EQ(XAxisMode, c.x) << c.file;
        EXPECT_EQ(YAxisMode, c.y) << c.file;
    }
}

TEST_F(SpectrumLoad, ARamanFileShowsOnTheWavenumberAxisWithItsIntensities) {
    LQ_SKIP_WITHOUT_TESTDATA();
    // legacy_trans_512.jws with the unit code of its "DataInfo" (offset 48 of the stream, file
    // offset 3120) changed from wavenumber (0) to Raman shift (1).
    QFile real(TestDataPath("jasco-jws/legacy_trans_512.jws"));
    ASSERT_TRUE(real.open(QIODevice::ReadOnly));
    QByteArray bytes = real.readAll();
    ASSERT_EQ(bytes.at(3120), 0);
    bytes[3120] = 1;
    for (const auto& [file, x, y] : {std::tuple{Write("raman.jws", bytes), 1, 0},
                                     std::tuple{TestDataPath("jasco-jws/legacy_trans_512.jws"), 1, 1}}) {
        SCOPED_TRACE(file.toStdString());
        XAxisMode = 0;
        YAxisMode = 0;
        PresetFileName = file;
        form->m110_Click(0);
        ASSERT_EQ(SpectrumSlots[0].PointCount, 7573);
        EXPECT_EQ(XAxisMode, x);
        EXPECT_EQ(YAxisMode, y);
    }
}

// A load that switches the plot to the other abscissa or display row shows the spectrum it loaded:
// the range of the new mode spans its x and its values, so the trace is seen in the plot. A load
// that keeps the modes keeps the range.
TEST_F(SpectrumLoad, ALoadThatSwitchesTheAxisShowsWhatItLoaded) {
    LQ_SKIP_WITHOUT_TESTDATA();
    // legacy_trans_512.jws with the unit code of its "DataInfo" changed to Raman shift (as above).
    QFile real(TestDataPath("jasco-jws/legacy_trans_512.jws"));
    ASSERT_TRUE(real.open(QIODevice::ReadOnly));
    QByteArray raman = real.readAll();
    raman[3120] = 1;
    const QString ramanPath = Write("raman.jws", raman);
    // Pixels of the trace of slot 0 inside the plot frame.
    const auto traceSeen = [this] {
        const QImage& plot = form->Picture1->Image();
        const QRgb ink = ColorOfRgb(SpectrumSlots[0].Color).rgb();
        const PlotPixelFrame& f = form->PlotFrame;
        int seen = 0;
        for (int y = f.Top + 1; y < f.AxisY; ++y)
            for (int x = f.Left + 1; x < f.Right; ++x) seen += (plot.pixel(x, y) & 0xFFFFFF) == (ink & 0xFFFFFF);
        return seen;
    };
    const struct {
        const char* what;
        QString path;
        int16_t x, y;  // the modes afterwards
        float left, right;  // the x range of that abscissa afterwards
    } cases[] = {
        {"an IR JCAMP-DX file of 250 - 3700 cm-1", TestDataPath("jcamp-dx/LABCALC.DX"), 1, 1, 249.741f, 3699.742f},
        {"a Raman file", ramanPath, 1, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        InitDefaultSettings();
        SpectrumSlots[0].Color = 0x0000C0;
        form->resize(1000, 700);
        form->show();
        NextOpen(c.path);
        form->m110[0]->trigger();
        ASSERT_EQ(SpectrumSlots[0].Loaded, 1);
        EXPECT_EQ(XAxisMode, c.x);
        EXPECT_EQ(YAxisMode, c.y);
        // The range holds every point, the y range a twentieth more at each end.
        const SpectrumRecord& r = SpectrumSlots[0];
        float lo = 1e30f, hi = -1e30f;
        for (int32_t i = 0; i < DisplayRowPoints(r); ++i) {
            const SpectrumPoint& p = DisplayRow(r, c.y)[i];
            lo = std::min(lo, p.Z), hi = std::max(hi, p.Z);
        }
        const float wnLo = 1e7f / r.Points.back().X, wnHi = 1e7f / r.Points.front().X;
        EXPECT_NEAR(XAxisLeftWavenumber, wnLo, wnLo * 1e-4);
        EXPECT_NEAR(XAxisRightWavenumber, wnHi, wnHi * 1e-4);
        if (c.left > 0) {
            EXPECT_NEAR(XAxisLeftWavenumber, c.left, 0.1);
            EXPECT_NEAR(XAxisRightWavenumber, c.right, 0.1);
        }
        const float yMin = c.y ? YRangeMinMode1 : YRangeMin, yMax = c.y ? YRangeMaxMode1 : YRangeMax;
        EXPECT_NEAR(yMin, lo - (hi - lo) / 20, (hi - lo) * 1e-4);
        EXPECT_NEAR(yMax, hi + (hi - lo) / 20, (hi - lo) * 1e-4);
        EXPECT_GT(traceSeen(), 200);

        // The same file once more: the modes stay, and so does the range set by hand.
        XAxisLeftWavenumber = 1000;
        XAxisRightWavenumber = 2000;
        NextOpen(c.path);
        form->m110[1]->trigger();
        ASSERT_EQ(SpectrumSlots[1].Loaded, 1);
        EXPECT_EQ(XAxisLeftWavenumber, 1000);
        EXPECT_EQ(XAxisRightWavenumber, 2000);
    }
}

// A file that gives the plot's range itself (a Horiba ".mdw" file holds the wavenumber range it
// was shown in) keeps that range when its load switches the axis modes; the ordinate range then
// holds the values shown within it. Built here, so it runs without the real files.
TEST_F(SpectrumLoad, AnAxisSwitchKeepsTheRangeTheFileGives) {
    // Resolution code 3: 1024 points, about 7.7 cm-1 apart from 0 cm-1; transmittances of 20 to 80 %
    // between 400 and 4000 cm-1, and of 500 % above, which the file's range does not show.
    constexpr int n = 1024;
    constexpr double step = 8 / 1.03677952;
    ByteImage mdw(448 + 4 * n);
    mdw.PutAscii(0, "IR in its own range").PutI16(130, 3).PutF32(134, 400).PutF32(138, 4000);
    for (int i = 0; i < n; ++i)
        mdw.PutF32(448 + 4 * i, step * i > 4000 ? 500.0f : static_cast<float>(50 + 30 * std::sin(i / 20.0)));
    XAxisMode = 0;
    YAxisMode = 0;
    PresetFileName = Write("own range.mdw", mdw.Bytes());
    form->m110_Click(0);
    ASSERT_EQ(SpectrumSlots[0].Loaded, 1);
    EXPECT_EQ(XAxisMode, 1);
    EXPECT_EQ(YAxisMode, 1);
    EXPECT_EQ(XAxisLeftWavenumber, 4000);
    EXPECT_EQ(XAxisRightWavenumber, 400);
    const DisplayRowsView rows = DisplayRowsOf(SpectrumSlots[0]);
    float lo = 1e30f, hi = -1e30f;
    for (int32_t i = 0; i < rows.Count; ++i) {
        const float wavenumber = 1e7f / rows.At(i, DisplayTable::kPrimaryRow).X;
        if (wavenumber < 400 || wavenumber > 4000) continue;
        const float t = rows.At(i, DisplayTable::kSecondaryRow).Z;
        lo = std::min(lo, t), hi = std::max(hi, t);
    }
    ASSERT_LT(hi, 81);
    EXPECT_NEAR(YRangeMinMode1, lo - (hi - lo) / 20, 1e-3);
    EXPECT_NEAR(YRangeMaxMode1, hi + (hi - lo) / 20, 1e-3);
}

TEST_F(SpectrumLoad, ThirtySpectraOfferTheChooserWithTwentyFiveTicks) {
    const QString path = Write("thirty.jws", JascoMulti(30, 4));
    for (int16_t i : {2, 3, 4}) Occupy(i, 0x010101 * (i + 1));
    YRangeMax = 1000;  // the spectra are in sight: the range stays
    std::vector<int> ticked;
    QString destination;
    NextOpen(path);
    bool labelFits = false;
    Next<Form201>([&](Form201& f) {
        destination = f.Label4->text();
        labelFits = f.Label4->width() >= f.Label4->sizeHint().width();
        for (int i = 0; i < f.List1->count(); ++i)
            if (f.List1->item(i)->checkState() == Qt::Checked) ticked.push_back(i);
        f.Option2->click();
        f.List1->item(27)->setCheckState(Qt::Checked);  // the 26th tick is refused
        for (int i = 0; i < f.List1->count(); ++i)
            f.List1->item(i)->setCheckState(i == 1 || i == 4 ? Qt::Checked : Qt::Unchecked);
        f.Command1->click();
    });
    NextBox();
    form->m110_Click(2);

    EXPECT_EQ(destination, "入力先は No. 3 以降です");
    EXPECT_TRUE(labelFits);
    ASSERT_EQ(ticked.size(), 25u);
    EXPECT_EQ(ticked.back(), 24);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].text, "選択数は25までです");
    EXPECT_EQ(DialogString, "1,4");
    // Entry 1 in the chosen slot 2, entry 4 in the next free slot, 5, each with its slot's colour;
    // slots 3 and 4 keep the spectra of the other file.
    const int32_t freeColour = SpectrumSlots[5].Color;
    EXPECT_EQ(SpectrumSlots[2].Comment, "(2)Sample  A");
    EXPECT_EQ(SpectrumSlots[5].Comment, "(5)Sample  A");
    EXPECT_FLOAT_EQ(SpectrumSlots[5].Points[0].Y, 40);
    EXPECT_EQ(SpectrumSlots[2].Color, 0x030303);
    EXPECT_EQ(SpectrumSlots[5].Color, freeColour);
    for (int16_t i : {3, 4}) EXPECT_EQ(SpectrumSlots[i].Comment, "old comment");
    EXPECT_EQ(form->Label5->text().toStdString(),
              "スペクトル30個のうち2個を読み込みました。2番目を No. 3 に、5番目を No. 6 に入れました。"
              "1、3〜4、6〜30番目は選ばなかったため読み込みませんでした");
    for (int16_t i : {2, 5}) {
        EXPECT_EQ(SpectrumSlots[i].FilePath, path);
        EXPECT_EQ(SpectrumSlots[i].Loaded, 1);
        EXPECT_EQ(SpectrumSlots[i].DisplayData.Count, 4);
        EXPECT_EQ(form->Label2[i]->text(), "thirty.jws");
        EXPECT_TRUE(SlotMenusChecked(i));
    }
    EXPECT_EQ(SelectedSpectrum, 2);
    EXPECT_TRUE(MultiReadSpectra.empty());
    EXPECT_EQ(MultiReadCount, 0);
}

// From the last usable slot the chosen spectra go round to the first free slot from slot 0; a slot
// that holds a spectrum of another file is passed over.
TEST_F(SpectrumLoad, ChosenSpectraWrapRoundToTheFreeSlotsFromTheFirst) {
    const struct {
        std::vector<int16_t> occupied;
        int16_t second;  // the slot of the second chosen spectrum
        const char* status;
    } cases[] = {
        {{24},
         0,
         "スペクトル3個のうち2個を読み込みました。1番目を No. 25 に、3番目を No. 1 に入れました。"
         "2番目は選ばなかったため読み込みませんでした"},
        {{0, 24},
         1,
         "スペクトル3個のうち2個を読み込みました。1番目を No. 25 に、3番目を No. 2 に入れました。"
         "2番目は選ばなかったため読み込みませんでした"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.second);
        SetUp();
        for (const int16_t i : c.occupied) Occupy(i, 0x0000AA + i);
        const int32_t colour = SpectrumSlots[c.second].Color;
        PresetFileName = Write("three.jws", JascoMulti(3, 4));
        Next<Form201>([](Form201& f) {
            f.Option2->click();
            f.List1->item(1)->setCheckState(Qt::Unchecked);
            f.Command1->click();
        });
        form->m110_Click(24);
        EXPECT_EQ(SpectrumSlots[24].Comment, "(1)Sample  A");
        EXPECT_EQ(SpectrumSlots[c.second].Comment, "(3)Sample  A");
        EXPECT_EQ(SpectrumSlots[24].Color, 0x0000AA + 24);
        EXPECT_EQ(SpectrumSlots[c.second].Color, colour);
        if (c.second == 1) {
            EXPECT_EQ(SpectrumSlots[0].Comment, "old comment");
        }
        EXPECT_EQ(form->Label5->text(), QString::fromUtf8(c.status));
        EXPECT_EQ(SelectedSpectrum, 24);
    }
}

// A person's road: a table of 30 spectra goes into No. 4 with every spectrum the chooser ticks
// (25, as many as there are slots; the chooser lists all 30). Where slots hold spectra of other
// files, the load asks for those that do not fit the free slots: "はい" puts them in place of the
// spectra there, "いいえ" leaves them out, Cancel (and Esc) loads nothing. While the chooser and the
// question are open the status line is empty; afterwards it gives one count, which matches what
// went in, says where each went, and names every spectrum of the file that did not go in, with
// the reason. After Cancel it says nothing, as after a cancelled open dialog.
TEST_F(SpectrumLoad, TheStatusLineNamesWhereEachSpectrumWentAndEveryOneLeftOut) {
    const QString kUnchosen = QStringLiteral("26〜30番目は選ばなかったため読み込みませんでした");
    const auto yes = [](FormMsg&) { lqtest::KeyToFocus(Qt::Key_Y); };
    const auto no = [](FormMsg& box) { lqtest::ClickOn(box.Command2); };
    const std::vector<int16_t> allButNo4 = [] {
        std::vector<int16_t> v;
        for (int16_t i = 0; i < 25; ++i)
            if (i != 3) v.push_back(i);
        return v;
    }();
    // Columns 1 .. 22 in No. 4 .. 25 and 23 .. 25 round in No. 1 .. 3.
    const std::vector<int> allIn = {23, 24, 25, 1,  2,  3,  4,  5,  6,  7,  8,  9, 10,
                                    11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22};
    const struct {
        const char* what;
        std::vector<int16_t> occupied;         // slots that hold spectra of other files
        std::function<void(FormMsg&)> answer;  // none: no question is asked
        std::vector<int> columnOf;             // the table column in No. 1 .. 25 afterwards, 0: as before
        QString status;
    } cases[] = {
        {"all fit",
         {},
         {},
         allIn,
         "スペクトル30個のうち25個を読み込みました。1〜22番目を No. 4〜25 に、23〜25番目を No. 1〜3 "
         "に入れました。" +
             kUnchosen},
        {"some fit, はい",
         {0, 1, 2},
         yes,
         allIn,
         "スペクトル30個のうち25個を読み込みました。1〜22番目を No. 4〜25 に、23〜25番目を No. 1〜3 "
         "に入れました。"
         "No. 1〜3 のスペクトルは置き換えました。" +
             kUnchosen},
        {"some fit, いいえ",
         {0, 1, 2},
         no,
         {0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22},
         "スペクトル30個のうち22個を読み込みました。1〜22番目を No. 4〜25 に入れました。"
         "23〜25番目は入る番号がないため読み込みませんでした。" +
             kUnchosen},
        {"some fit, Cancel", {0, 1, 2}, [](FormMsg& box) { lqtest::ClickOn(box.Command3); }, {}, QString()},
        {"some fit, Esc", {0, 1, 2}, [](FormMsg&) { lqtest::KeyToFocus(Qt::Key_Escape); }, {}, QString()},
        {"none fit but the chosen slot, いいえ",
         allButNo4,
         no,
         {0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         "スペクトル30個のうち1個を読み込みました。1番目を No. 4 に入れました。"
         "2〜25番目は入る番号がないため読み込みませんでした。" +
             kUnchosen},
        {"none fit but the chosen slot, Esc",
         allButNo4,
         [](FormMsg&) { lqtest::KeyToFocus(Qt::Key_Escape); },
         {},
         QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        YRangeMax = 100;  // the spectra are in sight: the range stays
        for (const int16_t i : c.occupied) Occupy(i, 0x010101 * (i + 1));
        const QString path = Write("table.csv", TitledTable(30));
        int listed = 0, ticked = 0;
        QString question, statusInChooser = QStringLiteral("not shown"), statusAtQuestion;
        NextOpen(path);
        Next<Form100>([](Form100& f) { lqtest::ClickOn(f.Command1); });
        Next<Form201>([&](Form201& f) {
            statusInChooser = form->Label5->text();
            lqtest::ClickOn(f.Option2);
            listed = f.List1->count();
            for (int i = 0; i < listed; ++i) ticked += f.List1->item(i)->checkState() == Qt::Checked;
            lqtest::ClickOn(f.Command1);
        });
        if (c.answer)
            Next<FormMsg>([&](FormMsg& box) {
                question = box.MsgText;
                statusAtQuestion = form->Label5->text();
                lqtest::ActivateWindowOf(&box);
                c.answer(box);
            });
        form->m110[3]->trigger();

        EXPECT_EQ(PendingModalScripts(), 0);
        EXPECT_EQ(listed, 30);
        EXPECT_EQ(ticked, 25);
        EXPECT_EQ(statusInChooser, QString());
        EXPECT_EQ(statusAtQuestion, QString());
        if (c.answer) {
            EXPECT_TRUE(question.contains(QStringLiteral("いいえ："))) << question.toStdString();
            EXPECT_TRUE(question.contains(QStringLiteral("Cancel：何も読み込みません")))
                << question.toStdString();
        }
        for (int16_t i = 0; i < 25; ++i) {
            SCOPED_TRACE(i);
            const SpectrumRecord& r = SpectrumSlots[i];
            const bool occupied = std::find(c.occupied.begin(), c.occupied.end(), i) != c.occupied.end();
            const int column = c.columnOf.empty() ? 0 : c.columnOf[i];
            if (column == 0) {
                EXPECT_EQ(r.Loaded, occupied ? 1 : 0);
                if (occupied) {
                    EXPECT_EQ(r.FilePath, "/old/old.spc");
                }
                continue;
            }
            EXPECT_EQ(r.Comment, QStringLiteral("Sample %1").arg(column));
            ASSERT_EQ(r.PointCount, 3);
            EXPECT_FLOAT_EQ(r.Points[0].Y, float(column));
            EXPECT_EQ(r.FilePath, path);
            if (occupied) {
                EXPECT_EQ(r.Color, 0x010101 * (i + 1));  // the slot keeps its colour
            }
        }
        EXPECT_EQ(form->Label5->text().toStdString(), c.status.toStdString());
    }
}

// A 3-D table of 31 excitations from 200 to 500 nm: the chooser lists all 31, in one-entry mode
// too, with every slot free, so that 450 to 500 nm can be loaded; the count is said once the
// spectrum is in, not while the chooser is open.
TEST_F(SpectrumLoad, EveryExcitationOfATableCanBeChosen) {
    QByteArray table;
    for (int k = 0; k <= 30; ++k) table += "\t" + QByteArray::number(200 + 10 * k) + ".000";
    table += "\r\n";
    for (int x = 250; x <= 252; ++x) {
        table += QByteArray::number(x) + ".0";
        for (int k = 0; k <= 30; ++k) table += "\t" + QByteArray::number(k + 1);
        table += "\r\n";
    }
    QStringList listed;
    QString statusInChooser = QStringLiteral("not shown");
    YRangeMax = 100;  // the spectra are in sight: the range stays
    NextOpen(Write("eem.txt", table));
    Next<Form100>([](Form100& f) { lqtest::ClickOn(f.Command1); });
    Next<Form201>([&](Form201& f) {
        statusInChooser = form->Label5->text();
        for (int i = 0; i < f.Combo1->ListCount(); ++i) listed << f.Combo1->List(i);
        f.Combo1->SetListIndex(30);
        lqtest::ClickOn(f.Command1);
    });
    form->m110[0]->trigger();
    EXPECT_EQ(PendingModalScripts(), 0);
    ASSERT_EQ(listed.size(), 31);
    EXPECT_EQ(listed.front(), "1: 200.000");
    EXPECT_EQ(listed.back(), "31: 500.000");
    EXPECT_EQ(statusInChooser, QString());
    EXPECT_EQ(SpectrumSlots[0].Comment, "500.000");
    EXPECT_FLOAT_EQ(SpectrumSlots[0].Points[0].Y, 31);
    // Its excitations and its x down the rows both even grids: the way it is read is said too.
    EXPECT_EQ(form->Label5->text().toStdString(),
              "1行目と1列目のどちらも横軸になりうるため、1列目を横軸、1行目の数値を名前として、"
              "列ごとのスペクトルとして読みました。"
              "スペクトル31個のうち1個を読み込みました。31番目を No. 1 に入れました。"
              "1〜30番目は選ばなかったため読み込みませんでした");
}

// A slot that holds a spectrum of another file is passed over without a question; the same file
// loaded again takes its own slots back, also without one.
TEST_F(SpectrumLoad, OtherFilesSlotsArePassedOverAndTheSameFileTakesItsOwnBack) {
    Occupy(5, 0x123456);
    const QString path = Write("four.jws", JascoMulti(4, 4));
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        PresetFileName = path;
        Next<Form201>([](Form201& f) {
            lqtest::ClickOn(f.Option2);
            lqtest::ClickOn(f.Command1);
        });
        form->m110_Click(3);
        EXPECT_EQ(PendingModalScripts(), 0);
        EXPECT_EQ(UnscriptedModalCount(), 0);
        EXPECT_TRUE(Boxes().empty());
        const int16_t into[] = {3, 4, 6, 7};
        for (int k = 0; k < 4; ++k) EXPECT_EQ(SpectrumSlots[into[k]].Comment, QStringLiteral("(%1)Sample  A").arg(k + 1));
        EXPECT_EQ(SpectrumSlots[5].Comment, "old comment");
        EXPECT_EQ(form->Label5->text(), "1〜2番目を No. 4〜5 に、3〜4番目を No. 7〜8 に入れました");
    }
}

// The entries of a multi-spectrum file put into three slots at once: the rows of each slot filled
// and of each slot that takes one of them as reference are made once, and they are the rows a
// fresh making gives; the slots the load does not reach are not made again.
TEST_F(SpectrumLoad, AMultiSpectrumLoadMakesEachSlotsRowsOnce) {
    for (int16_t i : {2, 8, 9, 10}) Occupy(i, 0x010101 * (i + 1));
    const struct {
        int16_t slot;
        int16_t operation;
        int16_t reference;  // 1-based slot
    } referrers[] = {{8, kOpDifference, 3}, {9, kOpRatio, 5}, {10, kOpSum, 9}};
    for (const auto& r : referrers) {
        SpectrumSlots[r.slot].Operation = r.operation;
        SpectrumSlots[r.slot].RefSlot = r.reference;
        ComputeDisplayData(r.slot);
    }
    PresetFileName = Write("three.jws", JascoMulti(3, 4));
    Next<Form201>([](Form201& f) {
        f.Option2->click();
        f.Command1->click();
    });
    int made[kSlotCount] = {};
    SetRowsMadeHook([&made](int16_t slot) { ++made[slot]; });
    form->m110_Click(2);
    SetRowsMadeHook({});
    EXPECT_EQ(PendingModalScripts(), 0);
    for (int16_t i = 0; i < kSlotCount; ++i) {
        SCOPED_TRACE(i);
        // Slots 2 to 4 take the entries; 8 and 9 take slots 2 and 4 as reference; 10 takes 8.
        const bool reached = (i >= 2 && i <= 4) || i == 8 || i == 9;
        EXPECT_EQ(made[i], reached ? 1 : 0);
        const QByteArray shown = lqtest::DisplayRowBytes(i);
        ComputeDisplayData(i);
        EXPECT_EQ(shown, lqtest::DisplayRowBytes(i));
    }
    EXPECT_EQ(SpectrumSlots[4].Comment, "(3)Sample  A");
    EXPECT_EQ(SelectedSpectrum, 2);
}

// A cancelled chooser loads nothing, and the status line says nothing of the spectra the file
// gave (a table of more spectra than slots names how many it read).
TEST_F(SpectrumLoad, ACancelledChooserLoadsNothing) {
    const struct {
        const char* name;
        QByteArray bytes;
        bool asksTheTableOptions;
    } cases[] = {
        {"three.jws", JascoMulti(3, 4), false},
        {"table.csv", TitledTable(30), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Occupy(5, 0x123456);
        const SpectrumRecord before = SpectrumSlots[5];
        PresetFileName = Write(c.name, c.bytes);
        if (c.asksTheTableOptions) Next<Form100>([](Form100& f) { lqtest::ClickOn(f.Command1); });
        Next<Form201>([](Form201& f) { lqtest::ClickOn(f.Command2); });
        form->m110_Click(5);
        EXPECT_EQ(PendingModalScripts(), 0);
        ExpectSameRecord(SpectrumSlots[5], before);
        EXPECT_TRUE(MultiReadSpectra.empty());
        EXPECT_TRUE(PresetFileName.isEmpty());
        EXPECT_EQ(form->Label5->text(), QString());
    }
}

// The entry of a multi-spectrum file takes the slot, which keeps only its colour: the old slot's
// line style and width, reference, operation, derivative and offsets do not stay.
TEST_F(SpectrumLoad, OneSpectrumInAMultiFileNeedsNoChooser) {
    Occupy(6, 0x00C000);
    SpectrumSlots[6].RefSlot = 2;
    SpectrumSlots[6].Operation = kOpSum;
    PresetFileName = Write("one.jws", JascoMulti(1, 4));
    form->m110_Click(6);
    EXPECT_EQ(UnscriptedModalCount(), 0);
    const SpectrumRecord& s = SpectrumSlots[6];
    const SpectrumRecord fresh;
    EXPECT_EQ(s.PointCount, 4);
    EXPECT_EQ(s.Loaded, 1);
    EXPECT_EQ(s.Color, 0x00C000);
    EXPECT_EQ(s.LineStyle, fresh.LineStyle);
    EXPECT_EQ(s.LineWidth, fresh.LineWidth);
    EXPECT_EQ(s.RefSlot, fresh.RefSlot);
    EXPECT_EQ(s.Operation, fresh.Operation);
    EXPECT_EQ(s.Derivative, fresh.Derivative);
    EXPECT_EQ(s.RawOffset, fresh.RawOffset);
    EXPECT_EQ(s.DisplayOffset, fresh.DisplayOffset);
    EXPECT_EQ(s.DisplayData.Count, 4);
}

TEST_F(SpectrumLoad, AsciiTablesAskForTheirUnitFirst) {
    const QString path = Write("table.txt", "400 1 2\r\n410 3 4\r\n0 0 0\r\nfirst\r\nsecond\r\n");
    // Cancelled options: nothing read.
    PresetFileName = path;
    Next<QDialog>([](QDialog& d) { d.findChild<QPushButton*>(QStringLiteral("Command2"))->click(); });
    form->m110_Click(0);
    EXPECT_EQ(SpectrumSlots[0].Loaded, 0);
    // Wavenumbers: 25000 cm-1 is 400 nm; the second column chosen from the combo box.
    PresetFileName = Write("wn.csv", "25000, 1, 2\r\n20000, 3, 4\r\n0, 0, 0\r\nfirst\r\nsecond\r\n");
    Next<QDialog>([](QDialog& d) {
        d.findChild<QRadioButton*>(QStringLiteral("Option2"))->setChecked(true);
        d.findChild<QPushButton*>(QStringLiteral("Command1"))->click();
    });
    Next<Form201>([](Form201& f) {
        f.Combo1->SetListIndex(1);
        f.Command1->click();
    });
    form->m110_Click(0);
    ASSERT_EQ(SpectrumSlots[0].PointCount, 2);
    EXPECT_EQ(SpectrumSlots[0].Comment, "second");
    EXPECT_FLOAT_EQ(SpectrumSlots[0].Points[0].X, 400);
    EXPECT_FLOAT_EQ(SpectrumSlots[0].Points[0].Y, 2);
    EXPECT_FLOAT_EQ(SpectrumSlots[0].Points[1].X, 500);
    EXPECT_FLOAT_EQ(SpectrumSlots[0].Points[1].Y, 4);
    EXPECT_EQ(FileXUnit, 1);
}

TEST_F(SpectrumLoad, TransientFilesAskForTheirPage) {
    const QString path = Write("twelve.lfp", TransientFile(12));
    Occupy(1, 0x123456);
    const SpectrumRecord before = SpectrumSlots[1];
    QString range, box;
    PresetFileName = path;
    Next<Form14>([&](Form14& f) {
        range = f.Label1->text();
        box = f.Text1->text();
        f.Command2->click();
    });
    form->m110_Click(1);
    EXPECT_EQ(range, "データ番号(1-12)");
    EXPECT_EQ(box, " 1");
    EXPECT_EQ(form->Tag, "0");
    ExpectSameRecord(SpectrumSlots[1], before);

    PresetFileName = path;
    Next<Form14>([](Form14& f) {
        f.Text1->setText(QStringLiteral("3"));
        f.Command1->click();
    });
    XAxisMode = 1;
    form->m110_Click(1);
    ASSERT_EQ(SpectrumSlots[1].PointCount, 2);
    EXPECT_FLOAT_EQ(SpectrumSlots[1].Points[0].Y, 3);
    EXPECT_EQ(XAxisMode, 0);

    // One page: no chooser.
    PresetFileName = Write("one.lfp", TransientFile(1));
    form->m110_Click(2);
    EXPECT_EQ(UnscriptedModalCount(), 0);
    EXPECT_EQ(SpectrumSlots[2].PointCount, 2);
}

TEST_F(SpectrumLoad, MenuItemsKeepTheirChecksWhenNothingLoads) {
    NextOpenCancelled();
    form->m110[2]->trigger();
    EXPECT_FALSE(form->m110[2]->isChecked());
    EXPECT_EQ(Opens().size(), 1u);
}

TEST_F(SpectrumLoad, MenuItemsAndTheFileCellReachTheLoadCommands) {
    const auto doubleClick = [](QWidget* w) {
        const QPointF at(w->width() / 2.0, w->height() / 2.0);
        QMouseEvent press(QEvent::MouseButtonDblClick, at, w->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(w, &press);
    };
    struct Case {
        const char* what;
        std::function<void()> act;
        const char* title;
    };
    SpectrumSlots[5] = lqtest::MadeSpectrum(3);
    const Case cases[] = {
        {"load item", [&] { form->m110[3]->trigger(); }, "ﾌｧｲﾙの読込(No.4)"},
        {"reference item of a loaded slot", [&] { form->m111[5]->trigger(); }, "差ﾌｧｲﾙの読込(No.6)"},
        {"file cell double-click", [&] { doubleClick(form->Label2[1]); }, "ﾌｧｲﾙの読込(No.2)"},
        {"file cell double-click from code", [&] { form->Label2_DblClick(0); }, "ﾌｧｲﾙの読込(No.1)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const size_t before = Opens().size();
        NextOpenCancelled();
        c.act();
        ASSERT_EQ(Opens().size(), before + 1);
        EXPECT_EQ(Opens().back().title, QString::fromUtf8(c.title));
    }
    // Rows past the list open nothing.
    form->Label2_DblClick(kListRows);
    form->Label2_DblClick(-1);
    EXPECT_EQ(UnscriptedModalCount(), 0);
}

class ReferenceLoad : public SpectrumLoad {};

TEST_F(ReferenceLoad, AnEmptySlotShowsNoDialog) {
    form->m111_Click(3);
    EXPECT_EQ(form->Tag, "CANCEL");
    EXPECT_TRUE(Opens().empty());
    EXPECT_EQ(UnscriptedModalCount(), 0);
}

TEST_F(ReferenceLoad, TheSlotShowsItsDifferenceFromTheReference) {
    LQ_SKIP_WITHOUT_TESTDATA();
    const QString path = TestDataPath("jasco-jws/uvvis_abs.jws");
    PresetFileName = path;
    form->m110_Click(1);
    ASSERT_EQ(SpectrumSlots[1].PointCount, 61);
    XAxisMode = 1;
    YAxisMode = 1;
    InitDirectory = QStringLiteral("/init");
    LastLoadedPath = QStringLiteral("/last.jws");
    form->Option1[0]->setChecked(true);
    form->Option1_Click(0);

    NextOpen(path);
    form->m111_Click(1);
    ASSERT_EQ(Opens().size(), 1u);
    EXPECT_EQ(Opens()[0].title, "差ﾌｧｲﾙの読込(No.2)");
    EXPECT_EQ(form->Tag, "OK");
    EXPECT_EQ(SubtractSpectra[1].FilePath, path);
    EXPECT_EQ(SubtractSpectra[1].PointCount, 61);
    const SpectrumRecord& s = SpectrumSlots[1];
    EXPECT_EQ(s.RefSlot, 0);
    EXPECT_EQ(s.Operation, kOpDifference);
    EXPECT_EQ(s.RefFactor, 1.0f);
    // The spectrum minus itself.
    ASSERT_EQ(s.DisplayData.Count, 61);
    for (int i = 0; i < 61; ++i) EXPECT_NEAR(DisplayRow(s, 0)[i].Y, 0, 1e-6) << i;
    EXPECT_EQ(SelectedSpectrum, 1);
    EXPECT_EQ(XAxisMode, 1);
    EXPECT_EQ(YAxisMode, 1);
    EXPECT_EQ(InitDirectory, "/init");
    EXPECT_EQ(LastLoadedPath, "/last.jws");
}

// A reference changes neither the plot's axis modes nor its range, also where the reader of its
// file sets them for a spectrum it loads into a slot (a JCAMP-DX file its modes, a Horiba ".mdw"
// file the ordinate mode and its wavenumber range): the slot's spectrum stays where it was shown.
TEST_F(ReferenceLoad, TheAxisModesAndTheRangeStay) {
    ByteImage mdw(448 + 4 * 1024);
    mdw.PutAscii(0, "IR reference").PutI16(130, 3).PutF32(134, 400).PutF32(138, 4000);
    for (int i = 0; i < 1024; ++i) mdw.PutF32(448 + 4 * i, 50);
    QByteArray jcamp =
        "##TITLE= IR reference\r\n##JCAMP-DX= 4.24\r\n##DATA TYPE= INFRARED SPECTRUM\r\n##XUNITS= 1/CM\r\n"
        "##YUNITS= TRANSMITTANCE\r\n##XFACTOR= 1\r\n##YFACTOR= 1\r\n##FIRSTX= 400\r\n##LASTX= 4000\r\n"
        "##NPOINTS= 5\r\n##XYDATA= (XY..XY)\r\n400 50\r\n1300 60\r\n2200 70\r\n3100 80\r\n4000 90\r\n##END=\r\n";
    const struct {
        const char* what;
        QString path;
    } cases[] = {
        {"a Horiba .mdw file", Write("reference.mdw", mdw.Bytes())},
        {"an IR JCAMP-DX file", Write("reference.jdx", jcamp)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        Occupy(0, 0x123456);
        XAxisMode = 0;
        YAxisMode = 0;
        XAxisLeftNm = 300, XAxisRightNm = 700;
        XAxisLeftWavenumber = 15000, XAxisRightWavenumber = 33000;
        YRangeMin = -0.5f, YRangeMax = 2;
        YRangeMinMode1 = 0, YRangeMaxMode1 = 100;
        NextOpen(c.path);
        form->m111_Click(0);
        ASSERT_EQ(form->Tag, "OK");
        EXPECT_EQ(SubtractSpectra[0].FilePath, c.path);
        EXPECT_EQ(XAxisMode, 0);
        EXPECT_EQ(YAxisMode, 0);
        EXPECT_EQ(std::tuple(XAxisLeftNm, XAxisRightNm, XAxisLeftWavenumber, XAxisRightWavenumber),
                  std::tuple(300.0f, 700.0f, 15000.0f, 33000.0f));
        EXPECT_EQ(std::tuple(YRangeMin, YRangeMax, YRangeMinMode1, YRangeMaxMode1),
                  std::tuple(-0.5f, 2.0f, 0.0f, 100.0f));
    }
}

TEST_F(ReferenceLoad, FailedReadsBringTheDialogBack) {
    LQ_SKIP_WITHOUT_TESTDATA();
    PresetFileName = TestDataPath("jasco-jws/uvvis_abs.jws");
    form->m110_Click(0);
    SubtractSpectra[0] = lqtest::MadeSpectrum(3, 1.0f, QStringLiteral("old reference"));
    SubtractSpectra[0].FilePath = QStringLiteral("/old/ref.spc");
    FileType = 5;
    NextOpen(Write("x.abc", "nothing"));                // no reader claims it
    NextOpen(Write("unknown.spc", "ZZZZZZZZ"));         // no model
    NextOpenCancelled();
    form->m111_Click(0);
    ASSERT_EQ(Opens().size(), 3u);
    for (const auto& o : Opens()) EXPECT_EQ(o.filter, "ASCII(*.txt)");
    EXPECT_EQ(form->Tag, "CANCEL");
    EXPECT_EQ(SubtractSpectra[0].Comment, "old reference");
    EXPECT_EQ(SubtractSpectra[0].FilePath, "/old/ref.spc");
    EXPECT_EQ(SpectrumSlots[0].Operation, 0);
}

TEST_F(ReferenceLoad, AFileNoReaderTakesIsRefusedAloud) {
    LQ_SKIP_WITHOUT_TESTDATA();
    PresetFileName = TestDataPath("jasco-jws/uvvis_abs.jws");
    form->m110_Click(0);
    form->Label5->setText(QString());
    NextOpen(Write("copy.jrs", "a copy the instrument wrote"));
    NextOpenCancelled();
    form->m111_Click(0);
    EXPECT_EQ(Opens().size(), 2u);
    EXPECT_EQ(form->Label5->text(), kWrongFile);
}

TEST_F(ReferenceLoad, OneEntryOfAMultiFileBecomesTheReference) {
    LQ_SKIP_WITHOUT_TESTDATA();
    PresetFileName = TestDataPath("jasco-jws/uvvis_abs.jws");
    form->m110_Click(2);
    bool optionsHidden = false, comboShown = false;
    QString heading, destination;
    NextOpen(Write("four.jws", JascoMulti(4, 4)));
    Next<Form201>([&](Form201& f) {
        optionsHidden = f.Option1->isHidden() && f.Option2->isHidden();
        comboShown = !f.Frame2->isHidden() && f.Frame1->isHidden();
        heading = f.Label2->text();
        destination = f.Label4->text();
        f.Combo1->SetListIndex(3);
        f.Command1->click();
    });
    form->m111_Click(2);
    EXPECT_TRUE(optionsHidden);
    EXPECT_TRUE(comboShown);
    EXPECT_EQ(heading, "右から1つ選択して下さい");
    EXPECT_EQ(destination, "No. 3 の差データです");
    EXPECT_EQ(form->Tag, "OK");
    EXPECT_EQ(SubtractSpectra[2].Comment, "(4)Sample  A");
    EXPECT_EQ(SpectrumSlots[2].Operation, kOpDifference);
    EXPECT_TRUE(MultiReadSpectra.empty());
}

TEST_F(ReferenceLoad, ACancelledChoiceAfterAnAsciiTableEndsTheCommand) {
    LQ_SKIP_WITHOUT_TESTDATA();
    PresetFileName = TestDataPath("jasco-jws/uvvis_abs.jws");
    form->m110_Click(0);
    NextOpen(Write("two.txt", "400 1 2\r\n410 3 4\r\n0 0 0\r\na\r\nb\r\n"));
    Next<QDialog>([](QDialog& d) { d.findChild<QPushButton*>(QStringLiteral("Command1"))->click(); });
    Next<Form201>([](Form201& f) { f.Command2->click(); });
    form->m111_Click(0);
    EXPECT_EQ(Opens().size(), 1u);
    EXPECT_EQ(PendingModalScripts(), 0);
    EXPECT_EQ(form->Tag, "CANCEL");
    EXPECT_EQ(SpectrumSlots[0].Operation, 0);
}

}  // namespace
