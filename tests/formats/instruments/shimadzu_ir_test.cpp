#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "formats/instruments/shimadzu_readers.h"
#include "reader_test_support.h"
#include "shimadzu_fixtures.h"

using namespace lq;
using namespace lqtest;

namespace {

struct IrReader {
    const char* name;
    int16_t (*read)(const QString&, SpectrumRecord&);
    bool irs;
};

class IrTest : public lqtest::ReaderTest, public ::testing::WithParamInterface<IrReader> {};

}  // namespace

TEST_P(IrTest, WavenumberFileComesOutInAscendingNm) {
    const IrReader& r = GetParam();
    std::vector<int32_t> raw(1801, RawOf(2.0));
    SpectrumRecord rec = OldRecord();
    ASSERT_EQ(r.read(IrImage(raw, 4000, -2).Save("wn.irs"), rec), 0);
    ASSERT_EQ(rec.PointCount, 1801);
    EXPECT_FLOAT_EQ(rec.Points[0].X, 2500.0f);
    EXPECT_FLOAT_EQ(rec.Points[1800].X, 25000.0f);
    for (int i = 1; i < 1801; ++i) ASSERT_GT(rec.Points[i].X, rec.Points[i - 1].X);
    EXPECT_EQ(rec.WavenumberSource, 1);
    EXPECT_FLOAT_EQ(rec.RangeLow, 2500.0f);
    EXPECT_FLOAT_EQ(rec.RangeHigh, 25000.0f);
    EXPECT_FLOAT_EQ(rec.Points[5].Y, static_cast<float>(-std::log10(0.5)));
    EXPECT_EQ(rec.Comment, QStringLiteral("ポリスチレン film"));
    EXPECT_EQ(rec.DataKind, kKindInfrared);
    EXPECT_EQ(rec.ScanMode, -1);
    EXPECT_EQ(rec.ScanSpeed, QStringLiteral("不明"));
    EXPECT_EQ(rec.DateText, QString());
    EXPECT_EQ(rec.RefFactor, 1.0f);
    EXPECT_EQ(Cursor1X, XAxisLeftNm);
}

TEST_P(IrTest, TransmittanceOrdinates) {
    const IrReader& r = GetParam();
    SpectrumRecord rec;
    ASSERT_EQ(r.read(IrImage({RawOf(4.0), RawOf(0.4), 0, -100, RawOf(0.04)}, 1000, 1, "nm").Save("t.spc"), rec), 0);
    const float expected[] = {0.0f, 1.0f, 5.0f, 5.0f, 2.0f};
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(rec.Points[i].Y, expected[i], 1e-6) << i;
        EXPECT_EQ(rec.Points[i].Z, rec.Points[i].Y);
        EXPECT_FLOAT_EQ(rec.Points[i].X, 1000.0f + i);  // "nm": no conversion
    }
    EXPECT_EQ(rec.WavenumberSource, 0);
    EXPECT_EQ(YAxisMode, r.irs ? 1 : 0);
}

TEST_P(IrTest, AbsorbanceOrdinatesKeepTheirValue) {
    const IrReader& r = GetParam();
    YAxisMode = 1;
    SpectrumRecord rec;
    ASSERT_EQ(r.read(IrImage({RawOf(0.75), 0, RawOf(-0.25)}, 1000, 1, "nm", "A ").Save("a.spc"), rec), 0);
    EXPECT_FLOAT_EQ(rec.Points[0].Y, 0.75f);
    EXPECT_FLOAT_EQ(rec.Points[1].Y, 0.0f);
    EXPECT_FLOAT_EQ(rec.Points[2].Y, -0.25f);
    EXPECT_EQ(YAxisMode, r.irs ? 0 : 1);  // only the ".IRS" reader sets the display
}

TEST_P(IrTest, CommonCommentOnlyFromIrsFilesInTheFirstSlot) {
    const IrReader& r = GetParam();
    const QString path = IrImage({1, 2}, 1000, 1, "nm", "A ", QStringLiteral("Title X")).Save("c.irs");
    SpectrumRecord rec;
    CommonComment = QStringLiteral("before");
    SelectedSpectrum = 1;
    ASSERT_EQ(r.read(path, rec), 0);
    EXPECT_EQ(CommonComment, QStringLiteral("before"));
    SelectedSpectrum = 0;
    ASSERT_EQ(r.read(path, rec), 0);
    EXPECT_EQ(CommonComment, r.irs ? QStringLiteral("Title X") : QStringLiteral("before"));
}

TEST_P(IrTest, LargeFiles) {
    const IrReader& r = GetParam();
    SpectrumRecord rec;
    ASSERT_EQ(r.read(IrImage(std::vector<int32_t>(40000, RawOf(1.0)), 1000, 0.5, "nm").Save("big.irs"), rec), 0);
    EXPECT_EQ(rec.PointCount, r.irs ? 40000 : 32767);  // the IR-8300 reader stops at 32767
    EXPECT_EQ(static_cast<int32_t>(rec.Points.size()), rec.PointCount);
    EXPECT_FLOAT_EQ(rec.RangeHigh, 1000.0f + 0.5f * (rec.PointCount - 1));
}

TEST_P(IrTest, RefusalsAndErrors) {
    const IrReader& r = GetParam();
    const ByteImage good = IrImage({1, 2, 3}, 1000, 1);
    ByteImage signature = good;
    signature.PutAscii(0, "WA");
    ByteImage t514 = good;
    t514.PutI32(322, 514);
    ByteImage tHuge = good;
    tHuge.PutI32(322, 0x7FFFFFF0);
    ByteImage titleOutside = good;
    titleOutside.PutI32(322, 512 + 4 * 3).Resize(512 + 12).PutI32(330, 600);
    const struct {
        const char* what;
        QByteArray bytes;
        QString status;
        bool errorBox;
    } cases[] = {
        {"signature", signature.Bytes(), QStringLiteral("ファイルが違います"), false},
        {"one byte", QByteArray("W"), QStringLiteral("ファイルが違います"), false},
        {"T of 514: no points", t514.Bytes(), QString(), true},
        {"count past the end", tHuge.Bytes(), QString(), true},
        {"title past the end", titleOutside.Bytes(), QString(), true},
        {"data one byte short", good.Bytes().left(512 + 11), QString(), true},
        {"header cut", good.Bytes().left(300), QString(), true},
        {"wavenumber grid through 0 cm-1", IrImage({1, 2, 3}, 2, -1).Bytes(), QString(), true},
    };
    for (const auto& c : cases) {
        ExpectRefusal(r.read, "bad.irs", c.bytes, c.status,
                      c.errorBox ? QStringList{kDiskErrorCaption} : QStringList{}, c.what);
        if (c.errorBox && !BoxTexts().isEmpty()) {
            EXPECT_TRUE(BoxTexts()[0].endsWith(r.irs ? QStringLiteral("(at Read Data IRS)")
                                                     : QStringLiteral("(at Read Data SPC IR8300)")));
        }
    }
}

// A read that fails half way through its points (a grid point at 0 cm-1 ten points before the
// end) gives them all up: the record keeps none, of this file or of the room's last array.
TEST_P(IrTest, ReadFailedHalfWayKeepsNoPoints) {
    const IrReader& r = GetParam();
    const int32_t n = r.irs ? 400000 : 32767;  // the IR-8300 file keeps 32767 points at most
    const std::vector<int32_t> raw(static_cast<size_t>(n), RawOf(50.0));
    ExpectReadFailedHalfWayKeepsNoPoints(r.read, IrImage(raw, n - 10, -1).Save("cut.irs"),
                                         static_cast<size_t>(n));
}

TEST_P(IrTest, FluorescenceModeAsksTheIrQuestion) {
    const IrReader& r = GetParam();
    SpectrumKind = kModeFluorescence;
    SpectrumRecord rec = OldRecord();
    EXPECT_EQ(r.read(IrImage({1, 2}, 1000, 1).Save("ask.irs"), rec), -1);
    EXPECT_EQ(BoxCaptions(), QStringList{QStringLiteral("IR/UVスペクトルの読み込み")});
    EXPECT_EQ(BoxTexts(), QStringList{QStringLiteral("IR/UVスペクトルですがそのまま読み込みますか？")});
    EXPECT_EQ(rec.Comment, QStringLiteral("old comment"));

    WatchBoxes({1});
    EXPECT_EQ(r.read(IrImage({1, 2}, 1000, 1).Save("yes.irs"), rec), 0);
    EXPECT_EQ(rec.PointCount, 2);
}

INSTANTIATE_TEST_SUITE_P(Readers, IrTest,
                         ::testing::Values(IrReader{"IRS", ReadDataIRS, true}, IrReader{"IR8300", ReadDataIR8300, false}),
                         [](const auto& info) { return std::string(info.param.name); });
