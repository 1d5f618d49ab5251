#include <gtest/gtest.h>

#include <QFileInfo>
#include <limits>
#include <vector>

#include "core/file_error.h"
#include "formats/reading/date_text.h"
#include "formats/instruments/shimadzu_readers.h"
#include "reader_test_support.h"
#include "shimadzu_fixtures.h"

using namespace lq;
using namespace lqtest;

namespace {

using Uv2200Test = lqtest::ReaderTest;
using Uv2400Test = lqtest::ReaderTest;

}  // namespace

TEST_F(Uv2200Test, FallingScanComesBackAscending) {
    const ByteImage img = Uv2200(Ramp(601, 0.0f, 0.001f), 80000, 20000);
    const QString path = img.Save("scan.dat");
    SpectrumRecord rec = OldRecord();
    Cursor1X = 555;
    Cursor1Pixel = 12;
    ASSERT_EQ(ReadDataUV2200(path, rec), 0);
    ASSERT_EQ(rec.PointCount, 601);
    ASSERT_EQ(rec.Points.size(), 601u);
    for (int i = 0; i < 601; ++i) ASSERT_FLOAT_EQ(rec.Points[i].X, 200.0f + i) << i;
    // The file's first value belongs to 800 nm, so after the reversal it is the last point.
    EXPECT_FLOAT_EQ(rec.Points[600].Y, 0.0f);
    EXPECT_FLOAT_EQ(rec.Points[0].Y, 0.6f);
    EXPECT_EQ(rec.Points[0].Z, rec.Points[0].Y);
    EXPECT_FLOAT_EQ(rec.RangeLow, 200);
    EXPECT_FLOAT_EQ(rec.RangeHigh, 800);
    EXPECT_EQ(rec.Comment, QStringLiteral("サンプル A"));
    EXPECT_EQ(rec.DateText, FileModifiedText(path));
    EXPECT_EQ(rec.DataKind, kKindAbsorption);
    EXPECT_EQ(rec.ScanMode, -1);
    EXPECT_EQ(rec.WavenumberSource, 0);
    EXPECT_EQ(rec.ScanSpeed, QStringLiteral("不明"));
    EXPECT_EQ(rec.Sensitivity, QStringLiteral("不明"));
    EXPECT_EQ(rec.Response, QStringLiteral("不明"));
    EXPECT_EQ(rec.SlitIn, 0);  // nothing of the old spectrum survives
    EXPECT_EQ(rec.FixedWavelength, 0);
    EXPECT_EQ(rec.RefFactor, 1.0f);
    EXPECT_EQ(rec.FilePath, path);
    EXPECT_EQ(rec.Color, 0x123456);  // the load command's fields stay
    EXPECT_EQ(Cursor1X, XAxisLeftNm);
    EXPECT_EQ(Cursor1Pixel, 0);
    EXPECT_TRUE(BoxCaptions().isEmpty());
}

TEST_F(Uv2200Test, RefusalsAndTheirTexts) {
    const ByteImage good = Uv2200(Ramp(11, 0, 0.1f), 30000, 20000);
    ByteImage badSignature = good;
    badSignature.PutU8(3, 0xDF);
    ByteImage noPoints = good;
    noPoints.PutI32(kD, 0, BE);
    ByteImage negativeCount = good;
    negativeCount.PutI32(kD, -40, BE);
    ByteImage pastEnd = good;
    pastEnd.PutI32(kD, 4000, BE);  // 1000 points in a file that holds 11
    ByteImage badDataOffset = good;
    badDataOffset.PutI32(8, 1 << 30, BE);
    const struct {
        const char* what;
        QByteArray bytes;
        QString status;
        bool errorBox;
    } cases[] = {
        {"empty file", QByteArray(), QStringLiteral("ファイルが違います"), false},
        {"three bytes", QByteArray("\xAB\xAD\xC0", 3), QStringLiteral("ファイルが違います"), false},
        {"signature", badSignature.Bytes(), QStringLiteral("ファイルが違います"), false},
        {"length field one byte short", good.Truncated(1), QStringLiteral("ファイルの変換が違います"), false},
        {"no points", noPoints.Bytes(), QStringLiteral("データエラー"), false},
        {"negative count", negativeCount.Bytes(), QStringLiteral("データエラー"), false},
        {"count past the end", pastEnd.Bytes(), QString(), true},
        {"data offset past the end", badDataOffset.Bytes(), QString(), true},
    };
    for (const auto& c : cases) {
        ClearStatusText();
        WatchBoxes();
        SpectrumRecord rec;
        EXPECT_EQ(ReadDataUV2200(ByteImage::SaveBytes("refused.dat", c.bytes), rec), -1) << c.what;
        EXPECT_EQ(StatusText(), c.status) << c.what;
        EXPECT_EQ(BoxCaptions(), c.errorBox ? QStringList{kDiskErrorCaption} : QStringList{}) << c.what;
    }
}

TEST_F(Uv2200Test, OnePointAndLargeFiles) {
    SpectrumRecord rec;
    ASSERT_EQ(ReadDataUV2200(Uv2200({0.25f}, 50000, 50000).Save("one.dat"), rec), 0);
    ASSERT_EQ(rec.PointCount, 1);
    EXPECT_FLOAT_EQ(rec.Points[0].X, 500.0f);  // no step, no division by zero
    EXPECT_EQ(rec.RangeLow, rec.RangeHigh);

    // More than 32767 points read whole.
    ASSERT_EQ(ReadDataUV2200(Uv2200(Ramp(40001, 0, 1e-5f), 60000, 20000).Save("big.dat"), rec), 0);
    ASSERT_EQ(rec.PointCount, 40001);
    EXPECT_FLOAT_EQ(rec.Points[0].X, 200.0f);
    EXPECT_FLOAT_EQ(rec.Points[0].Y, 0.4f);
    EXPECT_FLOAT_EQ(rec.Points[40000].X, 600.0f);
    EXPECT_FLOAT_EQ(rec.RangeHigh, 600.0f);
}

TEST_F(Uv2400Test, TransmittanceBecomesAbsorbance) {
    for (int kind : {1, 4}) {
        SpectrumRecord rec;
        ASSERT_EQ(ReadDataUV2400(Uv2400(kind, {10, 0, -3, 100, 1}).Save("t.spc"), rec), 0);
        ASSERT_EQ(rec.PointCount, 5);
        const float expected[] = {1.0f, 5.0f, 5.0f, 0.0f, 2.0f};
        for (int i = 0; i < 5; ++i) {
            EXPECT_FLOAT_EQ(rec.Points[i].Y, expected[i]) << kind << " " << i;
            EXPECT_EQ(rec.Points[i].Z, rec.Points[i].Y);
            EXPECT_FLOAT_EQ(rec.Points[i].X, 200.0f + 25.0f * i);
        }
    }
}

TEST_F(Uv2400Test, AbsorbanceFileAndItsTexts) {
    SpectrumRecord rec = OldRecord();
    const QString path = Uv2400(2, {0.5f, -0.25f, 1.5f}, 400, 300).Save("a.spc");
    ASSERT_EQ(ReadDataUV2400(path, rec), 0);
    ASSERT_EQ(rec.PointCount, 3);
    // 400 -> 300 nm is reversed into ascending order.
    EXPECT_FLOAT_EQ(rec.Points[0].X, 300);
    EXPECT_FLOAT_EQ(rec.Points[0].Y, 1.5f);
    EXPECT_FLOAT_EQ(rec.Points[2].X, 400);
    EXPECT_FLOAT_EQ(rec.Points[2].Y, 0.5f);
    for (const SpectrumPoint& p : rec.Points) EXPECT_EQ(p.Z, p.Y);
    EXPECT_FLOAT_EQ(rec.RangeLow, 300);
    EXPECT_FLOAT_EQ(rec.RangeHigh, 400);
    EXPECT_EQ(rec.Comment, QStringLiteral("試料 No.1"));
    EXPECT_EQ(rec.ScanSpeed, QStringLiteral("中速"));
    EXPECT_FLOAT_EQ(rec.SlitIn, 1.0f);
    EXPECT_EQ(rec.SlitOut, 0);
    EXPECT_EQ(rec.Sensitivity, QStringLiteral("不明"));
    EXPECT_EQ(rec.Response, QStringLiteral("不明"));
    const int32_t march12 = DaySerial(QDate(QDate::currentDate().year(), 3, 12));
    EXPECT_EQ(rec.DateText, FormatDateSerial(march12, "yyyy/mmm/dd") + " 13:45:10");
    EXPECT_EQ(ParsedDate, march12);
    EXPECT_EQ(rec.DataKind, kKindAbsorption);
    EXPECT_EQ(rec.ScanMode, -1);
    EXPECT_EQ(rec.WavenumberSource, 0);
    EXPECT_EQ(rec.FixedWavelength, 0);
    EXPECT_EQ(rec.FilePath, path);
}

TEST_F(Uv2400Test, SpeedAndSlitCodes) {
    const struct {
        int speed;
        int slit;
        const char* speedText;
        float slitIn;
    } cases[] = {
        {1, 0, "高速", 0.1f}, {3, 4, "低速", 0.8f}, {4, 8, "超低速", 5.0f}, {0, 9, "不明", 0.0f}, {255, 255, "不明", 0.0f},
    };
    for (const auto& c : cases) {
        ByteImage img = Uv2400(2, {1});
        img.PutU8(4, c.speed).PutU8(6, c.slit);
        SpectrumRecord rec;
        ASSERT_EQ(ReadDataUV2400(img.Save("codes.spc"), rec), 0);
        EXPECT_EQ(rec.ScanSpeed, QString::fromUtf8(c.speedText)) << c.speed;
        EXPECT_FLOAT_EQ(rec.SlitIn, c.slitIn) << c.slit;
    }
}

TEST_F(Uv2400Test, UnreadableDateIsDayZero) {
    ByteImage img = Uv2400(2, {1});
    img.PutAscii(100, "ab?cd").PutAscii(109, "xx");
    SpectrumRecord rec;
    ASSERT_EQ(ReadDataUV2400(img.Save("date.spc"), rec), 0);
    EXPECT_EQ(rec.DateText, QStringLiteral("1899/Dec/30 00:00:00"));
}

TEST_F(Uv2400Test, RefusalsAndErrors) {
    const ByteImage good = Uv2400(2, {1, 2, 3});
    ByteImage kind3 = good;
    kind3.PutU8(2, 3);
    ByteImage signature = good;
    signature.PutU8(1, 0x01);
    ByteImage noPoints = good;
    noPoints.PutI16(118, 0);
    ByteImage negative = good;
    negative.PutI16(118, -5);
    // First and last x that make no grid: no number, or no finite one (the step then none).
    auto ends = [&](float first, float last) { return Uv2400(2, {1, 2, 3}, first, last).Bytes(); };
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float kInf = std::numeric_limits<float>::infinity();
    const struct {
        const char* what;
        QByteArray bytes;
        QString status;
        bool errorBox;
    } cases[] = {
        {"ordinate kind 3", kind3.Bytes(), QStringLiteral("ファイルが違います"), false},
        {"signature", signature.Bytes(), QStringLiteral("ファイルが違います"), false},
        {"one byte", QByteArray("\x01", 1), QStringLiteral("ファイルが違います"), false},
        {"one byte short", good.Truncated(1), QString(), true},
        {"header only", good.Bytes().left(100), QString(), true},
        {"no points", noPoints.Bytes(), QString(), true},
        {"negative count", negative.Bytes(), QString(), true},
        {"empty file", QByteArray(), QString(), true},
        {"first x no number", ends(kNaN, 300), QString(), true},
        {"last x no number", ends(200, kNaN), QString(), true},
        {"first x infinite", ends(kInf, 300), QString(), true},
        {"last x infinite, falling", ends(200, -kInf), QString(), true},
        {"both ends infinite", ends(-kInf, kInf), QString(), true},
    };
    for (const auto& c : cases) {
        ExpectRefusal(ReadDataUV2400, "bad.spc", c.bytes, c.status,
                      c.errorBox ? QStringList{kDiskErrorCaption} : QStringList{}, c.what);
    }
    WatchBoxes();
    SpectrumRecord rec;
    EXPECT_EQ(ReadDataUV2400(QStringLiteral("/nonexistent/folder/x.spc"), rec), -1);
    ASSERT_EQ(BoxCaptions(), QStringList{kDiskErrorCaption});
    EXPECT_EQ(BoxTexts()[0], QStringLiteral("指定したパスが存在しません(at Read Data UV2400)"));

    // A file cut short names the end of the file, and the reader, in its box.
    WatchBoxes();
    EXPECT_EQ(ReadDataUV2400(ByteImage::SaveBytes("short.spc", good.Truncated(1)), rec), -1);
    ASSERT_EQ(BoxTexts().size(), 1);
    EXPECT_TRUE(BoxTexts()[0].startsWith(FileErrorText(62)));
    EXPECT_TRUE(BoxTexts()[0].endsWith(QStringLiteral("(at Read Data UV2400)")));
}

TEST_F(Uv2400Test, FluorescenceModeAsksAndNoLeavesTheRecord) {
    SpectrumKind = kModeFluorescence;
    SpectrumRecord rec = OldRecord();
    const SpectrumRecord before = rec;
    EXPECT_EQ(ReadDataUV2400(Uv2400(2, {1, 2}).Save("ask.spc"), rec), -1);  // the unanswered box is a No
    EXPECT_EQ(BoxCaptions(), QStringList{QStringLiteral("吸収スペクトルの読み込み")});
    EXPECT_EQ(rec.PointCount, before.PointCount);
    EXPECT_EQ(rec.Comment, before.Comment);
    EXPECT_EQ(rec.Points.size(), before.Points.size());
    EXPECT_TRUE(FileBuffer.isEmpty());
    EXPECT_EQ(StatusText(), QString());
    EXPECT_EQ(BoxTexts(), QStringList{QStringLiteral("吸収スペクトルですがそのまま読み込みますか？")});
}

TEST_F(Uv2400Test, FluorescenceModeAnsweredYesReads) {
    SpectrumKind = kModeFluorescence;
    WatchBoxes({1});  // Yes
    SpectrumRecord rec;
    EXPECT_EQ(ReadDataUV2400(Uv2400(2, {1, 2}).Save("yes.spc"), rec), 0);
    EXPECT_EQ(BoxCaptions(), QStringList{QStringLiteral("吸収スペクトルの読み込み")});
    EXPECT_EQ(rec.PointCount, 2);
    EXPECT_EQ(SpectrumKind, kModeFluorescence);  // the mode is the load command's business

    WatchBoxes({2});  // No
    SpectrumRecord untouched = OldRecord();
    EXPECT_EQ(ReadDataUV2400(Uv2400(2, {1, 2}).Save("no.spc"), untouched), -1);
    EXPECT_EQ(untouched.Comment, QStringLiteral("old comment"));
    EXPECT_EQ(BoxCaptions().size(), 1);
}
