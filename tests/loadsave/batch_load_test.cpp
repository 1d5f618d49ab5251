// The batch load (m12), driven as a user drives it: the overwrite question, the open dialog or a
// preset path, the read options, on tables made here and on real instrument files.

#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <vector>

#include "byte_image.h"
#include "cfb_builder.h"
#include "core/settings_state.h"
#include "load_test_support.h"
#include "loadsave/ascii_read_options.h"
#include "platform/forms/picture_box.h"
#include "test_support.h"
#include "typing.h"

using namespace lq;
using lqtest::TestDataPath;

namespace {

const QString kQuestionCaption = QStringLiteral("ｽﾍﾟｸﾄﾙの一括読み込み");
const QString kFailureCaption = QStringLiteral("ファイル名エラー");

// An ASCII table of `spectra` columns over 400, 410, 420 nm; column k (from 1) holds k + 0.5 at
// every point.
QByteArray Table(int spectra) {
    QByteArray out;
    for (int x = 400; x <= 420; x += 10) {
        out += QByteArray::number(x);
        for (int k = 1; k <= spectra; ++k) out += ", " + QByteArray::number(k + 0.5);
        out += "\r\n";
    }
    out += "0";
    for (int k = 1; k <= spectra; ++k) out += ", 0";
    out += "\r\n";
    for (int k = 1; k <= spectra; ++k) out += "spectrum " + QByteArray::number(k) + "\r\n";
    return out;
}

// A JASCO compound document of `channels` spectra over 400, 410, 420 nm; channel k (from 1)
// holds k + 0.5 at every point, like column k of Table.
QByteArray JwsvDocument(int32_t channels) {
    using lqtest::ByteImage;
    constexpr int32_t n = 3;
    auto text = [](const QString& t) {
        const QByteArray bytes = cfbtest::Utf16Bytes(t) + QByteArray(2, '\0');
        return ByteImage().PutI32(0, static_cast<int32_t>(bytes.size())).PutRaw(4, bytes).Bytes();
    };
    const QByteArray dataInfo = ByteImage(96)
                                    .PutI32(0, 3)
                                    .PutI32(4, channels)
                                    .PutI32(20, n)
                                    .PutF64(24, 400)
                                    .PutF64(32, 420)
                                    .PutF64(40, 10)
                                    .PutI32(48, 0x10000103)
                                    .PutI32(60, 3)
                                    .Bytes();
    ByteImage ys;
    for (int32_t c = 0; c < channels; ++c)
        for (int32_t i = 0; i < n; ++i) ys.PutF32(4 * (n * c + i), static_cast<float>(c + 1.5));
    cfbtest::CfbBuilder b;
    b.Stream("BaseInfo", ByteImage(51).PutI32(0, 1).PutI32(21, 10).PutF64(35, 43661.5).Bytes())
        .Stream("UserInfo", QByteArray(76, '\0'))
        .Stream("SampleInfo", ByteImage().PutI32(0, 1).Bytes() + text("Sample") + text("A"))
        .Stream("DataInfo", dataInfo)
        .Stream("Y-Data", ys.Bytes())
        .Stream("MeasInfo", QByteArray(8, '\x01'))
        .Stream("MeasParam", ByteImage(12).PutI32(0, 1).Bytes());
    return b.Layout("FDMSD").Build();
}

class BatchLoad : public lqtest::LoadTest {
protected:
    void SetUp() override {
        LoadTest::SetUp();
        FileType3 = 1;
        FileXUnit = 0;
        InitDirectory.clear();
        PresetFileName.clear();
        RecentFiles.fill(QString());
        form->setWindowTitle(QStringLiteral(" UV/RF/IR"));
    }
    void TearDown() override {
        FileType3 = 0;
        FileXUnit = 0;
        InitDirectory.clear();
        PresetFileName.clear();
        RecentFiles.fill(QString());
        LoadTest::TearDown();
    }

    // Slots 0 .. count - 1 hold spectra of an earlier load, each with display settings of its own.
    void Occupy(int count) {
        for (int16_t i = 0; i < count; ++i) {
            SpectrumRecord r = lqtest::MadeSpectrum(5, 100.0f, QStringLiteral("old"));
            r.FilePath = QStringLiteral("/old/old%1.spc").arg(i);
            r.Color = 0x010101 * (i + 1);
            r.LineStyle = 2;
            r.LineWidth = 4;
            r.Operation = kOpSum;
            r.RawOffset = 0.5f;
            r.DisplayOffset = 0.25f;
            r.RefFactor = 3;
            SpectrumSlots[i] = r;
            form->Label2[i]->setText(QStringLiteral("old.spc"));
        }
    }
};

// The dialogs of one run, in the order they come up.
enum Step {
    kAskOk,          // the overwrite question, answered OK
    kOpen,           // the open dialog chooses the case's file
    kOptionsOk,      // Form100, OK
    kOptionsCancel,  // Form100, Cancel
    kFailureCancel,  // the failure message, Cancel
};

TEST_F(BatchLoad, FillsTheSlotsFromZeroAndEmptiesTheRest) {
    LQ_SKIP_WITHOUT_TESTDATA();
    constexpr int kUnchanged = -1;
    constexpr int kEmpty = 0;
    // Expected content of slots 0 .. 24: the table column it holds, empty, or as it was.
    auto columns = [](std::initializer_list<std::pair<int, int>> runs, int rest) {
        std::vector<int> v;
        for (auto [first, count] : runs)
            for (int k = 0; k < count; ++k) v.push_back(first + k);
        while (v.size() < 25) v.push_back(rest);
        return v;
    };
    const struct Case {
        const char* what;
        QString path;
        int occupied;  // slots 0 .. occupied - 1 loaded before
        bool preset;   // the path comes in PresetFileName
        std::vector<Step> steps;
        std::vector<int> content;
        int16_t fileType3;             // FileType3 afterwards
        const char* status = nullptr;  // the status line afterwards, where it says something
    } cases[] = {
        {"no loaded slot asks nothing",
         Write("three.csv", Table(3)),
         0,
         false,
         {kOpen, kOptionsOk},
         columns({{1, 3}}, kEmpty),
         1},
        {"30 spectra in 25 slots: the first 25, and the rest said left out",
         Write("thirty.jwsv", JwsvDocument(30)),
         25,
         false,
         {kAskOk, kOpen},
         columns({{1, 25}}, kEmpty),
         1,
         "スペクトル30個のうち25個を読み込みました。1〜25番目を No. 1〜25 "
         "に入れました。26〜30番目は入る番号がないため読み込みませんでした"},
        {"a table wider than the slots fills them once",
         Write("wide.txt", Table(30)),
         25,
         true,
         {kAskOk, kOptionsOk},
         columns({{1, 25}}, kEmpty),
         2,
         "スペクトル30個のうち25個を読み込みました。1〜25番目を No. 1〜25 "
         "に入れました。26〜30番目は入る番号がないため読み込みませんでした"},
        {"fewer spectra empty the slots above",
         Write("few.dat", Table(2)),
         10,
         true,
         {kAskOk, kOptionsOk},
         columns({{1, 2}}, kEmpty),
         3},
        {"Form100 cancelled changes nothing",
         Write("cancel.asc", Table(3)),
         4,
         false,
         {kAskOk, kOpen, kOptionsCancel},
         columns({}, kUnchanged),
         1},
        {"a table without a spectrum changes nothing",
         Write("empty.csv", "title\r\n"),
         4,
         true,
         {kAskOk, kOptionsOk, kFailureCancel},
         columns({}, kUnchanged),
         4},
        {"a jwsv file that is no compound document",
         CopyOf("jasco-jws/uvvis_abs.jws", "flat.jwsv"),
         0,
         true,
         {kFailureCancel},
         columns({}, kUnchanged),
         5},
        {"a batch file of another extension",
         TestDataPath("jasco-jws/2022_05_14-1.jwb"),
         3,
         false,
         {kAskOk, kOpen, kFailureCancel},
         columns({}, kUnchanged),
         1},
        {"data.csvx passes as .CSV",
         Write("data.csvx", Table(1)),
         0,
         true,
         {kOptionsOk},
         columns({{1, 1}}, kEmpty),
         4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        YRangeMax = 100;  // the tables' values are in sight: the range stays
        Occupy(c.occupied);
        std::vector<SpectrumRecord> before(SpectrumSlots.begin(), SpectrumSlots.begin() + 25);
        if (c.preset) PresetFileName = c.path;
        const size_t boxesBefore = Boxes().size();
        QStringList boxes;
        for (Step step : c.steps) {
            switch (step) {
                case kAskOk:
                    NextBox(1);
                    boxes << kQuestionCaption;
                    break;
                case kOpen:
                    NextOpen(c.path);
                    break;
                case kOptionsOk:
                    Next<Form100>([](Form100& f) { f.Command1->click(); });
                    break;
                case kOptionsCancel:
                    Next<Form100>([](Form100& f) { f.Command2->click(); });
                    break;
                case kFailureCancel:
                    NextBox(2);
                    boxes << kFailureCaption;
                    break;
            }
        }
        form->m12_Click();

        EXPECT_EQ(PendingModalScripts(), 0);
        EXPECT_EQ(UnscriptedModalCount(), 0);
        QStringList shown;
        for (size_t b = boxesBefore; b < Boxes().size(); ++b) shown << Boxes()[b].caption;
        EXPECT_EQ(shown, boxes);
        EXPECT_EQ(FileType3, c.fileType3);
        if (c.status) {
            EXPECT_EQ(form->Label5->text().toStdString(), std::string(c.status));
        }
        const bool loaded = c.content.front() > 0;
        for (int16_t i = 0; i < 25; ++i) {
            SCOPED_TRACE(i);
            const SpectrumRecord& s = SpectrumSlots[i];
            const int want = c.content[static_cast<size_t>(i)];
            if (want == kUnchanged) {
                EXPECT_EQ(s.Loaded, before[static_cast<size_t>(i)].Loaded);
                EXPECT_EQ(s.FilePath, before[static_cast<size_t>(i)].FilePath);
                EXPECT_EQ(s.PointCount, before[static_cast<size_t>(i)].PointCount);
            } else if (want == kEmpty) {
                EXPECT_EQ(s.Loaded, 0);
                EXPECT_EQ(s.Shown, 0);
                EXPECT_EQ(s.PointCount, 0);
                EXPECT_TRUE(s.FilePath.isEmpty());
                EXPECT_TRUE(form->Label2[i]->text().isEmpty());
                EXPECT_FALSE(form->m110[i]->isChecked());
            } else {
                ASSERT_EQ(s.PointCount, 3);
                EXPECT_FLOAT_EQ(s.Points[0].Y, want + 0.5f);
                EXPECT_EQ(s.Loaded, 1);
                EXPECT_EQ(s.Shown, 1);
                EXPECT_EQ(s.RefFactor, 1.0f);
                EXPECT_EQ(s.Operation, kOpNone);
                EXPECT_EQ(s.RawOffset, 0);
                EXPECT_EQ(s.DisplayOffset, 0);
                EXPECT_EQ(s.Magnification, 1.0f);
                EXPECT_EQ(s.DisplayData.Count, 3);
                EXPECT_EQ(s.FilePath, c.path);
                // The slot keeps only its own colour; the line style and width are the entry's.
                EXPECT_EQ(s.Color, before[static_cast<size_t>(i)].Color);
                EXPECT_EQ(s.LineStyle, SpectrumRecord{}.LineStyle);
                EXPECT_EQ(s.LineWidth, SpectrumRecord{}.LineWidth);
                EXPECT_EQ(form->Label2[i]->text(), QFileInfo(c.path).fileName());
                EXPECT_EQ(form->Label2[i]->toolTip(), c.path);
                EXPECT_EQ(form->Label[i]->text(), "1×");
                for (SlotMenu* m : form->SlotMenus()) EXPECT_TRUE((*m)[i]->isChecked());
            }
        }
        EXPECT_EQ(form->windowTitle(), loaded ? "DA/VA/VA   " + c.path : QStringLiteral(" UV/RF/IR"));
        EXPECT_EQ(RecentFiles[0], loaded ? c.path : QString());
        EXPECT_EQ(InitDirectory, loaded ? QFileInfo(c.path).absolutePath() : QString());
        if (loaded) {
            EXPECT_EQ(SelectedSpectrum, 0);
        }
        EXPECT_EQ(MultiReadCount, 0);
        EXPECT_TRUE(MultiReadSpectra.empty());
    }
}

// The load ends with the first row selected in everything that shows the selection: its row
// button alone is checked, SelectedSpectrum is 0, and the comment box and the cursor read-out show
// slot 0, just as a click on that row shows them.
TEST_F(BatchLoad, EndsWithTheFirstRowSelected) {
    for (const int16_t before : {int16_t{0}, int16_t{7}}) {
        SCOPED_TRACE(before);
        SetUp();
        InitDefaultSettings();  // the comment font and the plot's frame
        form->LayOut(12000, 9000);
        XAxisLeftNm = 405;  // where the read puts cursor 1, inside the table's 400 .. 420 nm
        XAxisRightNm = 440;
        SelectedSpectrum = before;
        NextOpen(Write("three.csv", Table(3)));
        Next<Form100>([](Form100& f) { f.Command1->click(); });
        form->m12_Click();
        ASSERT_EQ(SpectrumSlots[2].Loaded, 1);

        EXPECT_EQ(SelectedSpectrum, 0);
        for (int16_t i = 0; i < 25; ++i) EXPECT_EQ(form->Option1[i]->isChecked(), i == 0) << i;
        const QImage comment = form->Picture3->Image();
        const QString readOut = form->Label4[2]->text();
        EXPECT_TRUE(readOut.endsWith(QStringLiteral("=1.5"))) << readOut.toStdString();  // slot 0's value

        // Another row, then the first again: what a click on the first row shows is what the load
        // left.
        form->Option1[2]->click();
        EXPECT_EQ(SelectedSpectrum, 2);
        EXPECT_NE(form->Picture3->Image(), comment);
        EXPECT_NE(form->Label4[2]->text(), readOut);
        form->Option1[0]->click();
        EXPECT_EQ(SelectedSpectrum, 0);
        EXPECT_TRUE(form->Option1[0]->isChecked());
        EXPECT_EQ(form->Picture3->Image(), comment);
        EXPECT_EQ(form->Label4[2]->text(), readOut);
    }
}

TEST_F(BatchLoad, RealFilesFillSlotZeroAndNameTheCaption) {
    LQ_SKIP_WITHOUT_TESTDATA();
    const struct {
        const char* what;
        QString path;
        bool asksOptions;
        int32_t points;
        float firstX;  // nm
    } cases[] = {
        // The instrument software's CSV export of an FT-IR file, read per wavenumber.
        {"ASCII table in cm-1", TestDataPath("jasco-jws/legacy_trans_512_pair.csv"), true, 7573,
         static_cast<float>(1e7 / 7800.6488)},
        {"jwsv compound document", CopyOf("jasco-jws/sample_fluorescence.jws", "fluor.jwsv"), false, 301,
         400},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        FileXUnit = 1;  // the read options open on cm-1
        const size_t boxesBefore = Boxes().size();
        const size_t opensBefore = Opens().size();
        NextOpen(c.path, c.asksOptions ? 4 : 5);
        bool openedOnWavenumbers = false;
        if (c.asksOptions)
            Next<Form100>([&openedOnWavenumbers](Form100& f) {
                openedOnWavenumbers = f.Option2->isChecked();
                f.Command1->click();
            });
        form->m12_Click();

        EXPECT_EQ(PendingModalScripts(), 0);
        EXPECT_EQ(Boxes().size(), boxesBefore);
        if (c.asksOptions) {
            EXPECT_TRUE(openedOnWavenumbers);
        }
        const SpectrumRecord& s = SpectrumSlots[0];
        ASSERT_EQ(s.PointCount, c.points);
        EXPECT_NEAR(s.Points.front().X, c.firstX, 0.01);
        EXPECT_EQ(s.Loaded, 1);
        EXPECT_EQ(SpectrumSlots[1].Loaded, 0);
        EXPECT_EQ(form->windowTitle(), "DA/VA/VA   " + c.path);
        EXPECT_EQ(RecentFiles[0], c.path);
        ASSERT_EQ(Opens().size(), opensBefore + 1);
        EXPECT_EQ(Opens().back().title, kQuestionCaption);
    }
}

// Exports of other software through the batch load: x,y column pairs fill a slot each with their
// own x, decimal commas read as decimal signs, rows after the writer's mark; spectra beyond the
// slots are left out, and the status label says so.
TEST_F(BatchLoad, ExportsOfOtherSoftware) {
    const struct {
        const char* what;
        const char* name;
        QByteArray file;
        std::vector<std::vector<std::pair<float, float>>> filled;  // per slot: (x, y) of its first and its last point
        QString status = {};
    } cases[] = {
        {"fluorescence CSV of x,y pairs",
         "pairs.csv",
         "Sample A,,Sample B,,Sample C,\r\nWavelength (nm),Abs,Wavelength (nm),Abs,Wavelength (nm),Abs\r\n"
         "450,1.75,450,6.5,460,0.5\r\n451,1.5,451,6.25,461,0.25\r\n452,1.25,,,462,0.125\r\n",
         {{{450, 1.75f}, {452, 1.25f}}, {{450, 6.5f}, {451, 6.25f}}, {{460, 0.5f}, {462, 0.125f}}}},
        {"CSV with decimal commas",
         "locale.csv",
         "LOCALE;3082\r\nXUNITS;NANOMETERS\r\nXYDATA\r\n320,0000;0,411157\r\n319,0000;0,420001\r\n",
         {{{319, 0.420001f}, {320, 0.411157f}}}},
        {"instrument ASCII with #DATA",
         "7SOLVO.ASC",
         "PE UV       SUBTECH     SPECTRUM    ASCII       PEDS        4.00        -1\r\n  "
         "-1\r\n7SOLVO.ASC\r\n"
         "#GR\r\n1.0\r\n2.00 2.00\r\n-1.000000\r\n#DATA\r\n192.000000\t0.75\r\n190.000000\t0.5\r\n",
         {{{190, 0.5f}, {192, 0.75f}}}},
        {"titles that repeat without standing before y columns",
         "triples.csv",
         "nm,a,b,nm\r\n400,1,2,400\r\n410,3,4,410\r\n",
         {{{400, 1}, {410, 3}}, {{400, 2}, {410, 4}}, {{400, 400}, {410, 410}}}},
        {"more spectra than slots", "wide.csv",
         "400" + QByteArray(", 1").repeated(30) + "\r\n410" + QByteArray(", 2").repeated(30) + "\r\n",
         std::vector<std::vector<std::pair<float, float>>>(5, {{400, 1}, {410, 2}}),
         QStringLiteral("スペクトル30個のうち25個を読み込みました。1〜25番目を No. 1〜25 "
                        "に入れました。26〜30番目は入る番号がないため読み込みませんでした")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        XAxisLeftNm = 100;  // every table's spectra are in sight: the range stays
        PresetFileName = Write(QString::fromLatin1(c.name), c.file);
        Next<Form100>([](Form100& f) { lqtest::ClickOn(f.Command1); });
        if (c.filled.empty()) NextBox(2);  // the failure message, cancelled
        form->m12_Click();
        EXPECT_EQ(PendingModalScripts(), 0);
        EXPECT_EQ(form->Label5->text().toStdString(), c.status.toStdString());
        for (int16_t i = 0; i < 5; ++i) {
            SCOPED_TRACE(i);
            const SpectrumRecord& s = SpectrumSlots[i];
            if (static_cast<size_t>(i) >= c.filled.size()) {
                EXPECT_EQ(s.Loaded, 0);
                continue;
            }
            const auto& ends = c.filled[static_cast<size_t>(i)];
            ASSERT_EQ(s.Loaded, 1);
            ASSERT_GE(s.PointCount, 2);
            EXPECT_FLOAT_EQ(s.Points.front().X, ends[0].first);
            EXPECT_FLOAT_EQ(s.Points.front().Y, ends[0].second);
            EXPECT_FLOAT_EQ(s.Points[static_cast<size_t>(s.PointCount - 1)].X, ends[1].first);
            EXPECT_FLOAT_EQ(s.Points[static_cast<size_t>(s.PointCount - 1)].Y, ends[1].second);
        }
    }
}

TEST_F(BatchLoad, TheOpenDialogOffersTheBatchFiltersAndItsCancelEndsTheCommand) {
    const struct {
        int16_t fileType3;
        const char* filter;
    } cases[] = {
        {1, "ASCII形式(*.asc)"},
        {4, "ASCII形式(*.csv)"},
        {5, "JASCO形式(*.jwsv)"},
        {6, "すべてのファイル"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fileType3);
        SetUp();
        Occupy(2);
        FileType3 = c.fileType3;
        form->Label5->setText(QStringLiteral("ファイルが違います"));
        NextBox(1);
        NextOpenCancelled();
        const size_t opensBefore = Opens().size();
        form->m12_Click();
        ASSERT_EQ(Opens().size(), opensBefore + 1);
        EXPECT_EQ(Opens().back().filter, c.filter);
        EXPECT_TRUE(form->Label5->text().isEmpty());
        EXPECT_EQ(SpectrumSlots[0].Loaded, 1);
        EXPECT_EQ(SpectrumSlots[1].FilePath, "/old/old1.spc");
    }
}

TEST_F(BatchLoad, TheQuestionRefusedOrARetryOfAPresetPath) {
    // Refused: nothing is read.
    Occupy(1);
    PresetFileName = Write("a.csv", Table(2));
    NextBox(2);
    form->m12_Click();
    EXPECT_EQ(PendingModalScripts(), 0);
    EXPECT_EQ(SpectrumSlots[0].FilePath, "/old/old0.spc");

    // A failed preset read is retried on the same file: the second read finds the table.
    SetUp();
    const QString path = Write("later.csv", "nothing yet\r\n");
    PresetFileName = path;
    Next<Form100>([](Form100& f) { f.Command1->click(); });
    lq::QueueModalScript([this, path](QDialog& d) {
        auto* box = qobject_cast<FormMsg*>(&d);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->MsgCaption, kFailureCaption);
        Write("later.csv", Table(2));
        box->Command1->click();  // Retry
    });
    Next<Form100>([](Form100& f) { f.Command1->click(); });
    form->m12_Click();
    EXPECT_EQ(PendingModalScripts(), 0);
    EXPECT_EQ(SpectrumSlots[0].PointCount, 3);
    EXPECT_EQ(SpectrumSlots[1].PointCount, 3);
    EXPECT_EQ(SpectrumSlots[1].FilePath, path);
}

}  // namespace
