// The peak list window: the search between the cursors in each display mode, the list's texts, the
// range labels, the two boxes and the main window's command that opens it.

#include "dialogs/peak_list_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>
#include <vector>

#include "core/settings_state.h"
#include "core/state.h"
#include "dialogs/peak_search.h"
#include "dialogs/state.h"
#include "formats/kinds/file_kinds.h"
#include "formats/reading/state.h"
#include "loadsave/load_dispatch.h"
#include "peak_fixture.h"
#include "platform/drawing/input_codes.h"
#include "platform/forms/modal.h"
#include "platform/forms/ui.h"
#include "test_support.h"
#include "view/display_rows.h"
#include "view/main_window.h"

using namespace lq;

namespace {

// One list row as its three column texts; the defaulted == lets a whole expected list be checked
// with one EXPECT_EQ.
struct Row {
    QString number, position, height;
    bool operator==(const Row&) const = default;
};

// Reads ListView1's top-level items in display order, taking columns 0 to 2 as number, position
// and height, exactly as the window wrote them.
std::vector<Row> RowsOf(const Form10& form) {
    std::vector<Row> rows;
    for (int i = 0; i < form.ListView1->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = form.ListView1->topLevelItem(i);
        rows.push_back({item->text(0), item->text(1), item->text(2)});
    }
    return rows;
}

// Only the position column, with the leading blank the window writes, so " 402.0" and not "402.0".
QStringList PositionsOf(const Form10& form) {
    QStringList out;
    for (const Row& r : RowsOf(form)) out << r.position;
    return out;
}

class PeakWindow : public lqtest::PeakTest {
protected:
    // The cursors are given high to low: the expected labels "400.0" to "408.0nm" show that the
    // window orders them itself, and with 409 the range ends at point 8.
    void SetUp() override {
        Start(0);
        Cursor1X = 409;
        Cursor2X = 400;
    }
};

// Each case gives the threshold and noise levels and every row the list must then show, in order.
TEST_F(PeakWindow, ListsThePeaksAboveThresholdAndNoise) {
    struct Case {
        float threshold, noise;
        std::vector<Row> rows;
    };
    const Case cases[] = {
        {0.01f, 0.005f, {{"1", " 402.0", " 0.5"}, {"2", " 405.0", " 0.3"}, {"3", " 407.0", " 0.31"}}},
        // 405 falls only 0.01 to 406: not more than the noise, so 407 takes over as the candidate.
        {0.01f, 0.02f, {{"1", " 402.0", " 0.5"}, {"2", " 407.0", " 0.31"}}},
        // 405 and 407 are not above the threshold.
        {0.4f, 0.005f, {{"1", " 402.0", " 0.5"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "threshold " << c.threshold << ", noise " << c.noise);
        ThresholdLevel = c.threshold;
        NoiseLevel = c.noise;
        Form10 form;
        EXPECT_EQ(RowsOf(form), c.rows);
        EXPECT_EQ(form.Label2->text(), QStringLiteral("400.0"));
        EXPECT_EQ(form.Label4->text(), QStringLiteral("408.0nm"));
        EXPECT_EQ(PeakRangeStart, 0);
        EXPECT_EQ(PeakRangeEnd, 8);
        // PeakIndexList holds each listed peak's point index; with points 1 nm apart from 400, a
        // peak at 402.0 is at index 2.
        for (size_t r = 0; r < c.rows.size(); ++r)
            EXPECT_EQ(PeakIndexList[r], static_cast<int32_t>(c.rows[r].position.trimmed().toFloat() - 400));
    }
}

// A slot shown at a magnification holds row 0 apart from its points: the list reads that row's
// values at the points' x.
TEST_F(PeakWindow, ARowHeldApartFromThePointsListsItsOwnValues) {
    // Magnification 2 makes ComputeDisplayData keep row 0 apart from the points, which the
    // assertion checks; the listed heights are then doubled, 0.5 becoming 1.0 and 0.31 becoming
    // 0.62, while positions stay.
    SpectrumSlots[0].Magnification = 2;
    ComputeDisplayData(0);
    ASSERT_FALSE(SpectrumSlots[0].DisplayData.PrimaryIsPoints);
    ThresholdLevel = 0.01f;
    NoiseLevel = 0.005f;
    Form10 form;
    EXPECT_EQ(RowsOf(form),
              (std::vector<Row>{{"1", " 402.0", " 1.0"}, {"2", " 405.0", " 0.6"}, {"3", " 407.0", " 0.62"}}));
    EXPECT_EQ(form.Label2->text(), QStringLiteral("400.0"));
    EXPECT_EQ(form.Label4->text(), QStringLiteral("408.0nm"));
}

TEST_F(PeakWindow, TheBoxesSearchAgainAndKeepTheirValuesInTheModesSettings) {
    Form10 form;
    ASSERT_EQ(form.Text1->text(), QStringLiteral("0.01"));
    ASSERT_EQ(form.Text2->text(), QStringLiteral("0.005"));
    ASSERT_EQ(RowsOf(form).size(), 3u);

    form.Text1->setText(QStringLiteral("0.4"));
    form.Text1_KeyDown(kKeyReturn, 0);
    EXPECT_EQ(PositionsOf(form), QStringList{QStringLiteral(" 402.0")});
    EXPECT_FLOAT_EQ(ThresholdLevel, 0.4f);

    form.Text1->setText(QStringLiteral("0.01"));
    form.Text2->setText(QStringLiteral("0.02"));
    form.Text2_LostFocus();
    EXPECT_EQ(PositionsOf(form), (QStringList{QStringLiteral(" 402.0"), QStringLiteral(" 407.0")}));
    EXPECT_FLOAT_EQ(NoiseLevel, 0.02f);
    // The other modes' settings stay.
    EXPECT_FLOAT_EQ(ThresholdLevelT, 100);
    EXPECT_FLOAT_EQ(NoiseLevelF, 0.5f);
}

// "abc" and an empty text are not numbers: both boxes get their stored values back, the settings
// stay, and the search still lists three rows.
TEST_F(PeakWindow, ABoxHoldingNoNumberKeepsAndShowsTheStoredValue) {
    Form10 form;
    form.Text1->setText(QStringLiteral("abc"));
    form.Text2->setText(QString());
    form.Text1_LostFocus();
    EXPECT_EQ(form.Text1->text(), QStringLiteral("0.01"));
    EXPECT_EQ(form.Text2->text(), QStringLiteral("0.005"));
    EXPECT_FLOAT_EQ(ThresholdLevel, 0.01f);
    EXPECT_FLOAT_EQ(NoiseLevel, 0.005f);
    EXPECT_EQ(RowsOf(form).size(), 3u);
}

TEST_F(PeakWindow, EachDisplayModeHasItsSettingsUnitAndHeader) {
    // Each case pairs a vertical mode and a spectrum kind with the threshold setting the box
    // writes, its default box texts, its unit and the height column's header.
    struct Case {
        int16_t yMode, kind;
        float* threshold;
        QString box1, box2, unit, header;
    };
    const Case cases[] = {
        {0, kModeAbsorption, &ThresholdLevel, "0.01", "0.005", "Abs", "ピーク強度(Abs)"},
        {0, kModeFluorescence, &ThresholdLevelF, "1.0", "0.5", "Int", "ピーク強度(Int)"},
        {1, kModeAbsorption, &ThresholdLevelT, "100.0", "0.5", "%", "ピーク強度(%)"},
        {1, kModeFluorescence, &ThresholdLevelLF, "0.01", "0.005", "Log Int", "ピーク強度(Log Int)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "vertical mode " << c.yMode << ", program mode " << c.kind);
        // Defaults are restored per case so that the 7.5 written by one case does not become the
        // next case's starting value.
        InitDefaultSettings();
        Cursor1X = 400;
        Cursor2X = 409;
        YAxisMode = c.yMode;
        SpectrumKind = c.kind;
        Form10 form;
        EXPECT_EQ(form.Text1->text(), c.box1);
        EXPECT_EQ(form.Text2->text(), c.box2);
        EXPECT_EQ(form.Label5->text(), c.unit);
        EXPECT_EQ(form.ListView1->headerItem()->text(0), QStringLiteral("番号"));
        EXPECT_EQ(form.ListView1->headerItem()->text(1), QStringLiteral("ピーク位置(nm)"));
        EXPECT_EQ(form.ListView1->headerItem()->text(2), c.header);
        form.Text1->setText(QStringLiteral("7.5"));
        form.Text1_LostFocus();
        EXPECT_FLOAT_EQ(*c.threshold, 7.5f);
    }
}

TEST_F(PeakWindow, ATransmittancePlotListsTheDipsBelowTheThreshold) {
    // The heights are 100 × 10^-A: 0.5 gives 31.62, 0.3 gives 50.12, 0.31 gives 48.98.
    YAxisMode = 1;  // 100 x 10^-A: the bands are dips
    Form10 form;
    EXPECT_EQ(
        RowsOf(form),
        (std::vector<Row>{{"1", " 402.0", " 31.62"}, {"2", " 405.0", " 50.12"}, {"3", " 407.0", " 48.98"}}));
    // Dips must lie below 49, so 405.0 at 50.12 drops out and 402.0 and 407.0 stay.
    form.Text1->setText(QStringLiteral("49"));
    form.Text1_LostFocus();
    EXPECT_EQ(PositionsOf(form), (QStringList{QStringLiteral(" 402.0"), QStringLiteral(" 407.0")}));
}

TEST_F(PeakWindow, AWavenumberPlotListsWavenumbers) {
    XAxisMode = 1;
    Form10 form;
    EXPECT_EQ(form.ListView1->headerItem()->text(1), QStringLiteral("ピーク位置(cm-1)"));
    // Positions are 10^7 / nm: 402 gives 24875.622, 405 gives 24691.358, 407 gives 24570.025.
    EXPECT_EQ(PositionsOf(form), (QStringList{QStringLiteral(" 24875.622"), QStringLiteral(" 24691.358"),
                                              QStringLiteral(" 24570.025")}));
    // From the larger wavenumber (the start of the range in nm) to the smaller.
    EXPECT_EQ(form.Label2->text(), QStringLiteral("25000.0"));
    // 10^7 / 408 rounds to 24509.8.
    EXPECT_EQ(form.Label4->text(), QStringLiteral("24509.8cm-1"));
}

TEST_F(PeakWindow, TheRangeFollowsTheCursorsAndStaysWithinTheSpectrum) {
    struct Case {
        const char* what;
        float c1, c2;
        int32_t start, end;
        QString from, to;
        QStringList positions;
    };
    // A cursor outside the spectrum is held to its first or last point (300 to 400.0, 500 to
    // 410.0), and 404.5 starts at point 5, 405.0, the first point not before it; the messages give
    // the cursors low to high.
    const Case cases[] = {
        {"a cursor below the first point",
         300,
         409,
         0,
         8,
         "400.0",
         "408.0nm",
         {" 402.0", " 405.0", " 407.0"}},
        {"a cursor beyond the last point", 404.5f, 500, 5, 10, "405.0", "410.0nm", {" 407.0"}},
        // A window that opens on a range with no point of the spectrum, or one point, says why its
        // list is empty in place of a blank range.
        {"both beyond the last point",
         600,
         500,
         10,
         10,
         "カーソル間に点がありません（500.0〜600.0nm）",
         "",
         {}},
        {"one point between them",
         400.5f,
         401.5f,
         1,
         1,
         "カーソル間に点が1つだけです（400.5〜401.5nm）",
         "",
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Cursor1X = c.c1;
        Cursor2X = c.c2;
        // -7 is set first so that the checks prove the window wrote the range itself.
        PeakRangeStart = PeakRangeEnd = -7;
        Form10 form;
        EXPECT_EQ(PeakRangeStart, c.start);
        EXPECT_EQ(PeakRangeEnd, c.end);
        // Compared as std::string so that a mismatch prints the Japanese text readably.
        EXPECT_EQ(form.Label2->text().toStdString(), c.from.toStdString());
        EXPECT_EQ(form.Label4->text(), c.to);
        EXPECT_EQ(form.Label3->isVisibleTo(&form), !c.to.isEmpty());  // "～" only between two ends
        EXPECT_LE(form.Label2->geometry().right(), form.width());     // the whole text in the window
        EXPECT_EQ(PositionsOf(form), c.positions);
    }
}

// A search that has fewer than two points, or no width, between the cursors must leave the list,
// the labels and the stored threshold as they were.
TEST_F(PeakWindow, EqualCursorsOrARangeOfOnePointChangeNothing) {
    Form10 form;
    ASSERT_EQ(RowsOf(form).size(), 3u);
    const std::vector<Row> before = RowsOf(form);
    ThresholdLevel = 0.4f;

    struct Case {
        const char* what;
        float c1, c2;
        int32_t start, end;  // what the range holds afterwards
    };
    // Equal cursors keep the earlier range 0 to 8; a range of one point still stores its ends, 1
    // and 1.
    const Case cases[] = {
        {"equal cursors", 403, 403, 0, 8},
        {"one point between them", 400.5f, 401.5f, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Cursor1X = c.c1;
        Cursor2X = c.c2;
        // Were the search carried out, 0.3 would keep 402.0 and 407.0 and store 0.3, so an
        // unchanged list and threshold show that it stopped.
        form.Text1->setText(QStringLiteral("0.3"));  // a search would list two rows and store 0.3
        form.FindPeaks(0);
        EXPECT_EQ(RowsOf(form), before);
        EXPECT_EQ(form.Label2->text(), QStringLiteral("400.0"));
        EXPECT_EQ(form.Label4->text(), QStringLiteral("408.0nm"));
        EXPECT_EQ(PeakRangeStart, c.start);
        EXPECT_EQ(PeakRangeEnd, c.end);
        EXPECT_FLOAT_EQ(ThresholdLevel, 0.4f);
    }

    // Opened with equal cursors: an empty list, the range labels as designed.
    Cursor1X = Cursor2X = 403;
    // Opened on equal cursors, the range labels stay empty, unlike the messages shown for a range
    // with no point or one point.
    Form10 fresh;
    EXPECT_TRUE(RowsOf(fresh).empty());
    EXPECT_TRUE(fresh.Label2->text().isEmpty());
    EXPECT_TRUE(fresh.Label4->text().isEmpty());
}

TEST_F(PeakWindow, TheListIsAsWideAsItsColumnsAndFillsTheWindow) {
    Form10 form;
    const int columns =
        form.ListView1->columnWidth(0) + form.ListView1->columnWidth(1) + form.ListView1->columnWidth(2);
    // At 15 twips a pixel, 600 twips are 40 pixels; 2 pixels of slack allow for rounding.
    EXPECT_NEAR(form.ListView1->width(), columns + 40, 2);  // 600 twips more than the columns
    EXPECT_EQ(form.width(), form.ListView1->width());
    form.resize(500, 420);
    form.show();
    DoEvents();
    // Once shown and resized, the list sits 48 pixels below the top of Body and fills the rest of
    // it.
    EXPECT_EQ(form.ListView1->geometry(), QRect(0, 48, form.Body->width(), form.Body->height() - 48));
    EXPECT_EQ(form.Body->width(), 500);
}

TEST_F(PeakWindow, TheMenuCommandOpensTheWindowOnALoadedSlot) {
    UV_Form1& main = MainForm();
    // Slot 2 gets slot 0's data and a file path, so it counts as loaded; slot 3 is left unloaded.
    SpectrumSlots[2] = SpectrumSlots[0];
    SpectrumSlots[2].FilePath = QStringLiteral("C:\\data\\abc.spc");
    ComputeDisplayData(2);

    main.m61_Click(3);  // not loaded: nothing opens
    EXPECT_TRUE(ShownModalTitles().isEmpty());

    std::vector<Row> seen;
    bool printOffered = false;
    // The script records the rows and whether print is offered, then closes through m1, which must
    // hide the window.
    QueueModalScript([&](QDialog& d) {
        auto* form = qobject_cast<Form10*>(&d);
        ASSERT_NE(form, nullptr);
        seen = RowsOf(*form);
        printOffered = form->m2->isEnabled();
        form->m1->trigger();
        EXPECT_FALSE(form->isVisible());
    });
    main.m61_Click(2);
    EXPECT_EQ(PendingModalScripts(), 0);
    // The title numbers slots from 1, so slot 2 shows as "No.3", followed by the slot's file path.
    EXPECT_EQ(ShownModalTitles(), QStringList{QStringLiteral("No.3  File: C:\\data\\abc.spc")});
    EXPECT_EQ(PeakSpectrumIndex, 2);
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_TRUE(printOffered);
}

// Opened by the main window's command with the read-out cursors beyond the spectrum, the window
// says why its list is empty, as the user sees it on opening.
TEST_F(PeakWindow, OpenedBeyondTheSpectrumItSaysWhyTheListIsEmpty) {
    UV_Form1& main = MainForm();
    SpectrumSlots[2] = SpectrumSlots[0];
    SpectrumSlots[2].FilePath = QStringLiteral("C:\\data\\abc.spc");
    ComputeDisplayData(2);
    // Both cursors lie past the last point at 410 nm, so the window opens on an empty range, as in
    // the fourth case of the range test.
    Cursor1X = 600;
    Cursor2X = 500;

    QString from;
    bool dashShown = true;
    size_t rows = 99;
    QueueModalScript([&](QDialog& d) {
        auto* form = qobject_cast<Form10*>(&d);
        ASSERT_NE(form, nullptr);
        from = form->Label2->text();
        dashShown = form->Label3->isVisibleTo(form);
        rows = RowsOf(*form).size();
        form->m1->trigger();
    });
    main.m61_Click(2);
    EXPECT_EQ(PendingModalScripts(), 0);
    EXPECT_EQ(from, QStringLiteral("カーソル間に点がありません（500.0〜600.0nm）"));
    EXPECT_FALSE(dashShown);
    EXPECT_EQ(rows, 0u);
}

// A real fluorescence spectrum with the cursors at its ends: maxima inside the range, in
// ascending order. With LQ_PEAK_SCREENSHOTS set, the window is also saved there as a picture.
TEST_F(PeakWindow, FindsTheBandsOfARealFluorescenceSpectrum) {
    // The test is skipped when the test data is absent; a file read into the multi-spectrum buffer
    // gives its first entry.
    LQ_SKIP_WITHOUT_TESTDATA();
    const QString path = lqtest::TestDataPath(QStringLiteral("jasco-jws/sample_fluorescence.jws"));
    SpectrumRecord read;
    const FileRead result = ReadSpectrumFile(path, FileKindOfExtension(QStringLiteral(".JWS")), read);
    ASSERT_EQ(result.result, kReadDone);
    if (result.toBuffer) {
        ASSERT_GE(MultiReadEntries(), 1);
        read = MultiReadSpectra[0];
    }
    SpectrumSlots[0] = LoadedSpectrum(read, path);
    ComputeDisplayData(0);
    SpectrumKind = kModeFluorescence;
    const SpectrumRecord& s = SpectrumSlots[0];
    ASSERT_GT(DisplayPointCount(s), 10);
    Cursor1X = s.Points.front().X;
    // One past the last point's x, so that the last point lies inside the range.
    Cursor2X = s.Points[static_cast<size_t>(s.PointCount - 1)].X + 1;

    Form10 form;
    form.setWindowTitle(QStringLiteral("No.1  File: ") + path);
    const std::vector<Row> rows = RowsOf(form);
    ASSERT_FALSE(rows.empty());
    float previous = 0;
    // Positions must rise and lie between the cursors, and each height must exceed the
    // fluorescence threshold.
    for (const Row& r : rows) {
        const float x = r.position.toFloat();
        EXPECT_GT(x, previous);
        EXPECT_GE(x, Cursor1X);
        EXPECT_LE(x, Cursor2X);
        EXPECT_GT(r.height.toFloat(), ThresholdLevelF);
        previous = x;
    }

    const QString dir = qEnvironmentVariable("LQ_PEAK_SCREENSHOTS");
    // A picture is saved only when the environment variable names a folder.
    if (dir.isEmpty()) return;
    form.show();
    DoEvents();
    EXPECT_TRUE(form.grab().toImage().save(QDir(dir).filePath(QStringLiteral("peak_list_fluorescence.png"))));
}

}  // namespace
