/*
 * Checks the steps instrument readers share at their end, and the sniffing of .SPC files.
 * PostProcessPoints puts the points in rising x, sets the range from the ends and reports whether
 * x runs one way. FinishSpectrum runs it, then the tail steps chosen in a ReaderTail, and refuses
 * turning points with a status text and a beep. AbscissaOrder watches the same order while points
 * are written, and LeaveOutPointsWithoutWavelength drops points of no wavelength first. The rest
 * covers clearing a record, conversions, the shared file buffer, the kind question, the rejection
 * and error tails, and ReadModeSPC naming a model from a file's first bytes.
 */
#include <gtest/gtest.h>

#include <QFileInfo>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "core/file_error.h"
#include "formats/reading/reader_contract.h"
#include "formats/instruments/spc_model.h"
#include "platform/forms/beep.h"
#include "platform/forms/ui.h"
#include "reader_test_support.h"
#include "test_support.h"

using namespace lq;
using lqtest::ByteImage;
using lqtest::kDiskErrorCaption;

namespace {
using ReaderContract = lqtest::ReaderTest;
using SpcModel = lqtest::ReaderTest;
}  // namespace

// A falling run is reversed whole, so each point keeps its own y and z (x 200 comes first with z
// 3). The range is read from the first and last x, and RefFactor is reset to 1.
TEST_F(ReaderContract, PostProcessingOrdersThePoints) {
    SpectrumRecord rec;
    rec.Points = {{800, 1, 1}, {500, 2, 2}, {200, 3, 3}};
    rec.PointCount = 3;
    EXPECT_TRUE(PostProcessPoints(rec));
    EXPECT_EQ(rec.Points[0].X, 200);
    EXPECT_EQ(rec.Points[0].Z, 3);
    EXPECT_EQ(rec.Points[2].X, 800);
    EXPECT_EQ(rec.RangeLow, 200);
    EXPECT_EQ(rec.RangeHigh, 800);
    EXPECT_EQ(rec.RefFactor, 1.0f);

    // Only the ends decide: a file whose first x is below its last is kept as it is.
    rec.Points = {{100, 0, 0}, {900, 0, 0}, {300, 0, 0}};
    // The range is still set from the ends, 100 and 300, though the middle 900 lies outside it.
    EXPECT_FALSE(PostProcessPoints(rec));  // its x turns back
    EXPECT_EQ(rec.Points[1].X, 900);
    EXPECT_EQ(rec.RangeLow, 100);
    EXPECT_EQ(rec.RangeHigh, 300);

    // A single point is one way, and its x is both ends of the range.
    rec.Points = {{450, 7, 7}};
    rec.PointCount = 1;
    EXPECT_TRUE(PostProcessPoints(rec));
    EXPECT_EQ(rec.RangeLow, 450);
    EXPECT_EQ(rec.RangeHigh, 450);

    rec.Points.clear();
    rec.PointCount = 0;
    // RefFactor is set to 3 first so that its reset to 1 shows even with no points.
    rec.RefFactor = 3;
    EXPECT_TRUE(PostProcessPoints(rec));  // nothing to order, no read outside the points
    EXPECT_EQ(rec.RefFactor, 1.0f);
}

// Each ReaderTail field switches one step: texts set to kUnknownText, scan mode -1, cursor back to
// the axis's left edge, and the path when one is given. A default tail does all of these except
// the path.
TEST_F(ReaderContract, TheCommonTailDoesItsStepsAndPostProcesses) {
    const QString path = QStringLiteral("/new/file.spc");
    struct Case {
        const char* what;
        ReaderTail tail;
        bool unknownTexts, noScanMode, resetCursor, setsPath;
    };
    const Case cases[] = {
        {"every step", {}, true, true, true, false},
        {"with the path", {.path = &path}, true, true, true, true},
        {"texts and scan mode from the file", {.unknownTexts = false, .noScanMode = false}, false, false, true, false},
        {"cursor left where it is", {.resetCursor = false, .path = &path}, true, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Axis and cursor hold different values so a reset shows: it moves Cursor1X to XAxisLeftNm
        // (250) and Cursor1Pixel to 0.
        XAxisLeftNm = 250;
        Cursor1X = 600;
        Cursor1Pixel = 40;
        // OldRecord brings the old texts, scan mode 1 and path that any step left undone must
        // keep.
        SpectrumRecord rec = OldRecord();
        rec.Points = {{700, 1, 1}, {300, 2, 2}};
        rec.PointCount = 2;
        // Falling points are one way, so the tail returns 0 and has reversed them to 300, 700.
        EXPECT_EQ(FinishSpectrum(rec, c.tail), 0);
        EXPECT_EQ(rec.Points[0].X, 300);
        EXPECT_EQ(rec.RangeLow, 300);
        EXPECT_EQ(rec.RangeHigh, 700);
        EXPECT_EQ(rec.RefFactor, 1.0f);
        EXPECT_EQ(rec.ScanSpeed, c.unknownTexts ? kUnknownText : QStringLiteral("old speed"));
        EXPECT_EQ(rec.Sensitivity, c.unknownTexts ? kUnknownText : QStringLiteral("old sensitivity"));
        EXPECT_EQ(rec.Response, c.unknownTexts ? kUnknownText : QStringLiteral("old response"));
        EXPECT_EQ(rec.ScanMode, c.noScanMode ? -1 : 1);
        EXPECT_EQ(rec.FilePath, c.setsPath ? path : QStringLiteral("/old/path.spc"));
        EXPECT_EQ(Cursor1X, c.resetCursor ? 250.0f : 600.0f);
        EXPECT_EQ(Cursor1Pixel, c.resetCursor ? 0.0f : 40.0f);
    }
}

// Points whose x turns back are no one spectrum: whatever the reader, its common end refuses them
// with a status text that says so, before any other step of its tail.
TEST_F(ReaderContract, PointsWhoseXTurnsBackAreRefused) {
    // The cases show a NaN x is passed over by the order: it breaks nothing among rising x, yet
    // 250 after 300 and a NaN still turns back.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        const char* what;
        std::vector<float> x;  // in the file's order
        bool oneWay;
    } cases[] = {
        {"rising", {200, 300, 400}, true},
        {"falling", {800, 500, 200}, true},
        {"equal x side by side", {200, 200, 300, 300, 300}, true},
        {"all equal", {400, 400, 400}, true},
        {"one point", {400}, true},
        {"an x of no number among rising ones", {200, nan, 300}, true},
        {"rising, then falling", {200, 300, 250, 400}, false},
        {"falling, then rising", {800, 500, 600, 200}, false},
        {"a step back at the end", {200, 300, 400, 399.9f, 500}, false},
        {"back below the first", {200, 300, 100, 600}, false},
        {"back behind an x of no number", {200, 300, nan, 250, 400}, false},
        {"back and forth", {100, 500, 101, 501, 102, 502}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto n = static_cast<int32_t>(c.x.size());
        // Builds a fresh record for each of the two checks, since PostProcessPoints may reorder
        // the points.
        auto filled = [&] {
            SpectrumRecord rec = OldRecord();
            rec.Points.clear();
            for (int32_t i = 0; i < n; ++i) rec.Points.push_back({c.x[static_cast<size_t>(i)], float(i), float(i)});
            rec.PointCount = n;
            return rec;
        };
        SpectrumRecord rec = filled();
        EXPECT_EQ(PostProcessPoints(rec), c.oneWay);
        // The order as a reader watches it while it writes the points says the same.
        AbscissaOrder order;
        // The x values are fed one by one in file order, as a reader does while it writes the
        // points.
        for (const float x : c.x) order.Add(x);
        EXPECT_EQ(order.OneWay(), c.oneWay);

        XAxisLeftNm = 250;
        Cursor1X = 600;
        ClearStatusText();
        const int32_t beeps = BeepCount();
        rec = filled();
        const QString path = QStringLiteral("/new/file.spc");
        // A refused record returns -1, sets kXTurnsBackText and beeps once. It keeps the old
        // cursor and path because the refusal comes before those steps.
        EXPECT_EQ(FinishSpectrum(rec, {.path = &path}), c.oneWay ? 0 : -1);
        EXPECT_EQ(StatusText(), c.oneWay ? QString() : kXTurnsBackText);
        EXPECT_EQ(BeepCount(), beeps + (c.oneWay ? 0 : 1));
        EXPECT_EQ(Cursor1X, c.oneWay ? 250.0f : 600.0f);
        EXPECT_EQ(rec.FilePath, c.oneWay ? path : QStringLiteral("/old/path.spc"));
    }
}

// Seeded runs of abscissae, some stepping (each the one before plus a step), some of no
// wavelength (0 or below, no number), some turning back: the order a reader watches as it writes
// them, point by point or a stepping run at a time, is what the tail's own walk finds once the
// points without a wavelength are left out.
TEST_F(ReaderContract, TheWatchedOrderIsTheWalksOrder) {
    // The seed fixes all 3000 rounds, so a failure repeats under the same round number.
    std::mt19937 random(83);
    auto pick = [&random](unsigned n) { return static_cast<int>(random() % n); };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (int round = 0; round < 3000; ++round) {
        SCOPED_TRACE(round);
        PointArray points;
        AbscissaOrder byPoint, byRun;
        // The start lies between -40 and 159, so some runs begin at 0 or below, where points have
        // no wavelength.
        float x = static_cast<float>(pick(200) - 40);
        const int runs = 1 + pick(6);
        for (int r = 0; r < runs; ++r) {
            // A run steps one way from where it starts: near where the last ended, or elsewhere.
            if (r > 0) x = pick(4) == 0 ? static_cast<float>(pick(400) - 100) : x + static_cast<float>(pick(9) - 2);
            // About one run in five steps down, and a step can be 0, which gives equal x side by
            // side.
            const double step = pick(5) == 0 ? -(pick(30) * 0.37) : pick(30) * 0.37;
            const size_t from = points.size();
            const int count = 1 + pick(12);
            for (int k = 0; k < count; ++k) {
                if (k > 0) x = static_cast<float>(static_cast<double>(x) + step);
                // About one point in 60 gets a NaN x.
                points.push_back({pick(60) == 0 ? nan : x, 0, 0});
            }
            for (size_t k = from; k < points.size(); ++k) byPoint.Add(points[k].X);
            // A run with a point of no number in it is no stepping run.
            bool stepping = true;
            for (size_t k = from; k < points.size(); ++k) stepping = stepping && !std::isnan(points[k].X);
            // byRun must end in the same state as byPoint, whichever way each run was fed.
            if (stepping)
                byRun.AddSteps(points.data() + from, points.size() - from);
            else
                for (size_t k = from; k < points.size(); ++k) byRun.Add(points[k].X);
        }
        SpectrumRecord rec;
        rec.Points = points;
        // Points of no wavelength are removed first and PointCount is set to what remains, so the
        // walk sees what the watchers order. Whether any were removed must match
        // AnyWithoutWavelength on both watchers.
        const int64_t leftOut = LeaveOutPointsWithoutWavelength(rec.Points);
        rec.PointCount = static_cast<int32_t>(rec.Points.size());
        const bool oneWay = PostProcessPoints(rec);
        EXPECT_EQ(byPoint.OneWay(), oneWay);
        EXPECT_EQ(byRun.OneWay(), oneWay);
        EXPECT_EQ(byPoint.AnyWithoutWavelength(), leftOut > 0);
        EXPECT_EQ(byRun.AnyWithoutWavelength(), leftOut > 0);
    }
}

// ClearReaderFields empties what a reader fills (points, texts, scan mode -1, RefFactor 1). It
// keeps the display settings, load flags and file path that OldRecord and the lines above set.
TEST_F(ReaderContract, ClearingKeepsTheLoadCommandsFields) {
    SpectrumRecord rec = OldRecord();
    rec.Loaded = 1;
    rec.Shown = 1;
    rec.LineStyle = 3;
    ClearReaderFields(rec);
    EXPECT_TRUE(rec.Points.empty());
    EXPECT_EQ(rec.PointCount, 0);
    EXPECT_EQ(rec.ScanMode, -1);
    EXPECT_EQ(rec.DataKind, 0);
    EXPECT_EQ(rec.WavenumberSource, 0);
    EXPECT_TRUE(rec.Comment.isEmpty());
    EXPECT_TRUE(rec.DateText.isEmpty());
    EXPECT_TRUE(rec.ScanSpeed.isEmpty());
    EXPECT_EQ(rec.SlitIn, 0);
    EXPECT_EQ(rec.FixedWavelength, 0);
    EXPECT_EQ(rec.RefFactor, 1.0f);
    EXPECT_EQ(rec.Color, 0x123456);
    EXPECT_EQ(rec.Magnification, 3);
    EXPECT_EQ(rec.Loaded, 1);
    EXPECT_EQ(rec.Shown, 1);
    EXPECT_EQ(rec.LineStyle, 3);
    EXPECT_EQ(rec.FilePath, QStringLiteral("/old/path.spc"));
}

// Absorbance is -log10(t / full): 10 of 100 gives 1, 0.4 of 4 gives 1, and 200 of 100 gives a
// negative value. A transmittance of 0 or below gives atZero instead.
TEST_F(ReaderContract, TransmittanceAndWavenumberConversions) {
    const struct {
        double t, full;
        float atZero, expected;
    } cases[] = {
        {10, 100, 5, 1.0f}, {100, 100, 5, 0.0f}, {1, 100, 5, 2.0f}, {0, 100, 5, 5.0f},
        {-1, 100, 10, 10.0f}, {0.4, 4, 5, 1.0f}, {200, 100, 5, static_cast<float>(-std::log10(2.0))},
    };
    for (const auto& c : cases) EXPECT_FLOAT_EQ(AbsorbanceFromTransmittance(c.t, c.full, c.atZero), c.expected) << c.t;
    // Nanometres are 1e7 divided by the wavenumber in cm⁻¹, so 4000 gives 2500.
    EXPECT_FLOAT_EQ(WavenumberToNm(4000), 2500.0f);
    EXPECT_FLOAT_EQ(WavenumberToNm(400), 25000.0f);
}

// LoadFileBuffer reads the whole file into the shared FileBuffer and returns 0, and
// ReleaseFileBuffer empties it.
TEST_F(ReaderContract, FileBuffer) {
    const QString path = ByteImage().PutAscii(0, "abc").Save("three.bin");
    EXPECT_EQ(LoadFileBuffer(path), 0);
    EXPECT_EQ(FileBuffer, QByteArray("abc"));
    EXPECT_EQ(FileBufferView().Size(), 3);
    ReleaseFileBuffer();
    EXPECT_TRUE(FileBuffer.isEmpty());

    const QString empty = ByteImage::SaveBytes("empty.bin", QByteArray());
    // An empty file is a data error unless the second argument allows it.
    EXPECT_EQ(LoadFileBuffer(empty), kFileDataError);
    EXPECT_EQ(LoadFileBuffer(empty, true), 0);
    // A missing file returns the file-not-found code and leaves the buffer empty.
    EXPECT_EQ(LoadFileBuffer(QFileInfo(path).absolutePath() + "/missing.bin"), fileerr::kFileNotFound);
    EXPECT_TRUE(FileBuffer.isEmpty());
}

// ConfirmSpectrumKind asks only when SpectrumKind is the other mode. That is fluorescence for the
// absorption and infrared questions, and absorption for the fluorescence one. Undecided and none
// ask nothing.
TEST_F(ReaderContract, KindQuestionIsAskedOnlyInTheOtherMode) {
    const struct {
        KindQuestion question;
        int16_t mode;
        const char* caption;  // nullptr: no question
    } cases[] = {
        {KindQuestion::Absorption, kModeAbsorption, nullptr},
        {KindQuestion::Absorption, kModeUndecided, nullptr},
        {KindQuestion::Absorption, kModeFluorescence, "吸収スペクトルの読み込み"},
        {KindQuestion::Infrared, kModeAbsorption, nullptr},
        {KindQuestion::Infrared, kModeFluorescence, "IR/UVスペクトルの読み込み"},
        {KindQuestion::Fluorescence, kModeFluorescence, nullptr},
        {KindQuestion::Fluorescence, kModeNone, nullptr},
        {KindQuestion::Fluorescence, kModeAbsorption, "蛍光スペクトルの読み込み"},
    };
    for (const auto& c : cases) {
        WatchBoxes();
        SpectrumKind = c.mode;
        FileBuffer = QByteArray("data");
        // The busy cursor is shown first so each case sees whether the answer turned it back to
        // normal.
        SetBusyCursor(true);
        const bool goOn = ConfirmSpectrumKind(c.question);
        if (c.caption) {
            // Unanswered (closed) counts as No: the buffer goes, the pointer is normal.
            EXPECT_FALSE(goOn);
            EXPECT_EQ(BoxCaptions(), QStringList{QString::fromUtf8(c.caption)});
            EXPECT_TRUE(FileBuffer.isEmpty());
            EXPECT_FALSE(BusyCursorShown());
        } else {
            EXPECT_TRUE(goOn);
            EXPECT_TRUE(BoxCaptions().isEmpty());
            EXPECT_EQ(FileBuffer, QByteArray("data"));
            EXPECT_TRUE(BusyCursorShown());
        }
        SetBusyCursor(false);
    }
}

// RejectFile sets the status text, hides the busy cursor, shows no box and returns -1. Passing
// kWrongModelText changes the status text, as the second check shows.
TEST_F(ReaderContract, RejectionAndErrorTail) {
    SetBusyCursor(true);
    EXPECT_EQ(RejectFile(), -1);
    EXPECT_EQ(StatusText(), QStringLiteral("ファイルが違います"));
    EXPECT_FALSE(BusyCursorShown());
    EXPECT_EQ(RejectFile(kWrongModelText), -1);
    EXPECT_EQ(StatusText(), QStringLiteral("ファイルが違います "));
    EXPECT_TRUE(BoxCaptions().isEmpty());

    SetBusyCursor(true);
    // ReaderErrorTail shows one disk-error box for the code and its location text, hides the busy
    // cursor and returns -1.
    EXPECT_EQ(ReaderErrorTail(fileerr::kFileNotFound, QStringLiteral("at Read Data UV2400")), -1);
    EXPECT_FALSE(BusyCursorShown());
    EXPECT_EQ(BoxCaptions(), QStringList{kDiskErrorCaption});
}

// ReadModeSPC loads the file into FileBuffer and returns 0 for any file it can read. It names a
// model from the leading bytes, and near misses such as a cut-short or changed signature must
// leave the name empty.
TEST_F(SpcModel, FirstBytesNameTheModel) {
    const struct {
        QByteArray bytes;
        const char* model;
    } cases[] = {
        {QByteArray("#!CAPTAIN-7 CLASS RECORD 1.0 and more"), "V550"},
        {QByteArray("#!CAPTAIN-7 CLASS RECORD 2.0 and more"), ""},
        {QByteArray("#!CAPTAIN-7"), ""},
        {QByteArray::fromHex("0100"), "UV2400"},
        {QByteArray::fromHex("0100E0F0ABCDEF"), "UV2400"},
        {QByteArray::fromHex("00E0") + "RF-530" + QByteArray(20, '\0'), "RF5300"},
        {QByteArray::fromHex("01E0") + "RF-530", "RF5300"},
        {QByteArray::fromHex("01E0") + "RF-551", ""},
        {QByteArray::fromHex("01F0") + "RF-551", "RF551"},
        {QByteArray::fromHex("00F0") + "RF-551", ""},
        {QByteArray::fromHex("01F0") + "RF-530", ""},
        {QByteArray("WU...."), "IR8300"},
        {QByteArray("WI"), "IR8300"},
        {QByteArray::fromHex("5749"), "IR8300"},
        {QByteArray("WA"), ""},
        {QByteArray::fromHex("D0CF11E0A1B11AE1"), "UV2500"},
        {QByteArray::fromHex("D0CF11"), ""},
        {QByteArray::fromHex("004B"), "VARIAN-IR"},
        {QByteArray::fromHex("204B"), "VARIAN-IR"},  // the flags byte: its reader reads the layout
        {QByteArray::fromHex("804B"), "VARIAN-IR"},
        {QByteArray::fromHex("004C"), ""},
        {QByteArray::fromHex("ABADC0DE00001000"), ""},  // a UV-2200 file is not loaded as ".SPC"
        {QByteArray::fromHex("01"), ""},
    };
    for (const auto& c : cases) {
        // The name starts as stale so that an empty result proves it was overwritten.
        QString model = QStringLiteral("stale");
        EXPECT_EQ(ReadModeSPC(ByteImage::SaveBytes("sniff.spc", c.bytes), model), 0) << c.bytes.toHex().constData();
        EXPECT_EQ(model, QString::fromLatin1(c.model)) << c.bytes.toHex().constData();
        EXPECT_EQ(FileBuffer, c.bytes);  // left loaded
    }
    EXPECT_TRUE(BoxCaptions().isEmpty());
    EXPECT_FALSE(BusyCursorShown());
}

// A missing path and an empty file each return -1 with an empty model and one disk-error box whose
// text ends in the caller's location.
TEST_F(SpcModel, UnreadableFiles) {
    for (const QString& path : {QStringLiteral("/nonexistent/sniff.spc"), ByteImage::SaveBytes("none.spc", {})}) {
        WatchBoxes();
        QString model = QStringLiteral("stale");
        EXPECT_EQ(ReadModeSPC(path, model), -1) << path.toStdString();
        EXPECT_EQ(model, QString());
        ASSERT_EQ(BoxCaptions(), QStringList{kDiskErrorCaption});
        EXPECT_TRUE(BoxTexts()[0].endsWith(QStringLiteral("(at Read Mode SPC)")));
    }
    // After the loop the boxes are those of the empty file, the last path, so its text is
    // FileErrorText(62) followed by the location.
    EXPECT_EQ(BoxTexts()[0], FileErrorText(62) + QStringLiteral("(at Read Mode SPC)"));  // the empty file
}

TEST_F(SpcModel, MissingFileSaysFileNotFound) {
    QString model = QStringLiteral("stale");
    EXPECT_EQ(ReadModeSPC(QFileInfo(ByteImage::SaveBytes("x.spc", "x")).absolutePath() + "/gone.spc", model), -1);
    EXPECT_EQ(model, QString());
    EXPECT_EQ(BoxTexts(), QStringList{QStringLiteral("ファイルが見つかりません(at Read Mode SPC)")});
}

// Runs only with the test data present; that real file must name UV2500 and load 21504 bytes into
// FileBuffer.
TEST_F(SpcModel, RealUv2450CompoundDocument) {
    LQ_SKIP_WITHOUT_TESTDATA();
    const QString path = lqtest::TestDataPath("shimadzu-spc/ShimadzuDemo.spc");
    QString model;
    ASSERT_EQ(ReadModeSPC(path, model), 0);
    EXPECT_EQ(model, QStringLiteral("UV2500"));
    EXPECT_EQ(FileBuffer.size(), 21504);
}
