#include <gtest/gtest.h>

#include <functional>

#include "formats/reading/date_text.h"
#include "formats/instruments/shimadzu_readers.h"
#include "reader_test_support.h"
#include "shimadzu_fixtures.h"

using namespace lq;
using namespace lqtest;

namespace {

class RfTest : public lqtest::ReaderTest, public ::testing::WithParamInterface<const RfModel*> {
protected:
    void SetUp() override {
        ReaderTest::SetUp();
        SpectrumKind = kModeFluorescence;
    }
};

std::vector<float> Counts(int n) {
    std::vector<float> v(n);
    for (int i = 0; i < n; ++i) v[i] = 10.0f + i;
    return v;
}

}  // namespace

TEST_P(RfTest, EmissionScan) {
    const RfModel& m = *GetParam();
    SpectrumRecord rec = OldRecord();
    const QString path = RfImage(m, Counts(401)).Save("em.spc");
    ASSERT_EQ(m.read(path, rec), 0);
    ASSERT_EQ(rec.PointCount, 401);
    EXPECT_FLOAT_EQ(rec.Points[0].X, 300.0f);
    EXPECT_FLOAT_EQ(rec.Points[400].X, 500.0f);
    EXPECT_FLOAT_EQ(rec.Points[200].X, 400.0f);
    EXPECT_FLOAT_EQ(rec.Points[200].Y, 210.0f);
    EXPECT_FLOAT_EQ(rec.Points[200].Z, 400.0f * 400.0f * 210.0f * 1e-7f);
    EXPECT_EQ(rec.ScanMode, 0);
    EXPECT_FLOAT_EQ(rec.FixedWavelength, 350.0f);
    EXPECT_EQ(rec.DataKind, kKindFluorescence);
    EXPECT_EQ(rec.WavenumberSource, 0);
    EXPECT_EQ(rec.ScanSpeed, QStringLiteral("FAST"));
    EXPECT_EQ(rec.Sensitivity, QStringLiteral("HIGH"));
    EXPECT_EQ(rec.Response, QStringLiteral("2S"));
    EXPECT_FLOAT_EQ(rec.SlitIn, 5.0f);
    EXPECT_FLOAT_EQ(rec.SlitOut, 3.0f);
    EXPECT_EQ(rec.Comment, QStringLiteral("ローダミン 6G"));
    if (&m == &kRF5300) {
        // (In the RF-551 layout the 8-byte time field runs into the point count at 209.)
        const int32_t march12 = DaySerial(QDate(QDate::currentDate().year(), 3, 12));
        EXPECT_EQ(rec.DateText, FormatDateSerial(march12, "yyyy/mmm/dd") + " 09:30:00");
    }
    EXPECT_FLOAT_EQ(rec.RangeLow, 300.0f);
    EXPECT_FLOAT_EQ(rec.RangeHigh, 500.0f);
    EXPECT_EQ(rec.RefFactor, 1.0f);
    EXPECT_EQ(rec.FilePath, path);
    EXPECT_TRUE(BoxCaptions().isEmpty());
}

TEST_P(RfTest, ExcitationScanTakesTheOtherFields) {
    const RfModel& m = *GetParam();
    SpectrumRecord rec;
    ASSERT_EQ(m.read(RfImage(m, {100, 100, 100}, 75.0f, "EX").Save("ex.spc"), rec), 0);
    EXPECT_EQ(rec.ScanMode, 1);
    EXPECT_FLOAT_EQ(rec.FixedWavelength, 600.0f);
    EXPECT_FLOAT_EQ(rec.Points[0].X, 250.0f);
    EXPECT_FLOAT_EQ(rec.Points[2].X, 400.0f);
    EXPECT_FLOAT_EQ(rec.Points[2].Z, 1.6f);  // 400² × 100 × 1e-7

    // Lower-case "ex" is an emission scan.
    ASSERT_EQ(m.read(RfImage(m, {1}, 1.0f, "ex").Save("ex2.spc"), rec), 0);
    EXPECT_EQ(rec.ScanMode, 0);
    EXPECT_FLOAT_EQ(rec.FixedWavelength, 350.0f);
}

TEST_P(RfTest, FallingScanIsReversedWithItsZ) {
    const RfModel& m = *GetParam();
    ByteImage img = RfImage(m, {1, 2, 3}, -100.0f);
    img.PutF32(79, 500.0f);
    SpectrumRecord rec;
    ASSERT_EQ(m.read(img.Save("down.spc"), rec), 0);
    EXPECT_FLOAT_EQ(rec.Points[0].X, 300.0f);
    EXPECT_FLOAT_EQ(rec.Points[0].Y, 3.0f);
    EXPECT_FLOAT_EQ(rec.Points[0].Z, 300.0f * 300.0f * 3.0f * 1e-7f);
    EXPECT_FLOAT_EQ(rec.Points[2].X, 500.0f);
    EXPECT_FLOAT_EQ(rec.Points[2].Z, 500.0f * 500.0f * 1.0f * 1e-7f);
}

TEST_P(RfTest, RefusalsAndErrors) {
    const RfModel& m = *GetParam();
    const ByteImage good = RfImage(m, {1, 2, 3});
    ByteImage wrongName = good;
    wrongName.PutAscii(2, "RF-540");
    ByteImage wrongStart = good;
    wrongStart.PutU8(1, 0xE1);
    ByteImage noPoints = good;
    noPoints.PutI16(m.count, 0);
    const struct {
        const char* what;
        QByteArray bytes;
        QString status;
        bool errorBox;
    } cases[] = {
        {"first bytes", wrongStart.Bytes(), QStringLiteral("ファイルが違います"), false},
        {"model name", wrongName.Bytes(), QStringLiteral("ファイルが違います "), false},
        {"one byte short", good.Truncated(1), QString(), true},
        {"no points", noPoints.Bytes(), QString(), true},
        {"header cut", good.Bytes().left(120), QString(), true},
    };
    for (const auto& c : cases) {
        ExpectRefusal(m.read, "bad.spc", c.bytes, c.status,
                      c.errorBox ? QStringList{kDiskErrorCaption} : QStringList{}, c.what);
        if (c.errorBox && !BoxTexts().isEmpty()) {
            EXPECT_TRUE(BoxTexts()[0].endsWith(&m == &kRF5300 ? QStringLiteral("(at Read Data RF5300)")
                                                              : QStringLiteral("(at Read Data SPCRF551)")));
        }
    }
}

TEST_P(RfTest, AbsorptionModeAsksTheFluorescenceQuestion) {
    const RfModel& m = *GetParam();
    SpectrumKind = kModeAbsorption;
    SpectrumRecord rec = OldRecord();
    EXPECT_EQ(m.read(RfImage(m, {1, 2}).Save("ask.spc"), rec), -1);
    EXPECT_EQ(BoxCaptions(), QStringList{QStringLiteral("蛍光スペクトルの読み込み")});
    EXPECT_EQ(rec.Comment, QStringLiteral("old comment"));
    EXPECT_EQ(rec.PointCount, 2);
}

INSTANTIATE_TEST_SUITE_P(Models, RfTest, ::testing::Values(&kRF5300, &kRF551),
                         [](const auto& info) { return info.param == &kRF5300 ? "RF5300" : "RF551"; });

using RfStartBytes = lqtest::ReaderTest;

TEST_F(RfStartBytes, WhichFirstBytesEachModelTakes) {
    SpectrumKind = kModeFluorescence;
    const struct {
        const RfModel* model;
        int b0;
        int b1;
        bool accepted;
    } cases[] = {
        {&kRF5300, 0x00, 0xE0, true}, {&kRF5300, 0x01, 0xE0, true},  {&kRF5300, 0x02, 0xE0, false},
        {&kRF551, 0x01, 0xF0, true},  {&kRF551, 0x00, 0xF0, false},  {&kRF551, 0x01, 0xE0, false},
    };
    for (const auto& c : cases) {
        ByteImage img = RfImage(*c.model, {1});
        img.PutU8(0, c.b0).PutU8(1, c.b1);
        SpectrumRecord rec;
        EXPECT_EQ(c.model->read(img.Save("start.spc"), rec), c.accepted ? 0 : -1) << c.model->name << " " << c.b0;
    }
}
