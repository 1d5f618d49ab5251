#include <gtest/gtest.h>

#include <QDir>
#include <optional>

#include "cfb_builder.h"
#include "formats/reading/state.h"
#include "formats/instruments/uv2500_reader.h"
#include "reader_test_support.h"
#include "test_support.h"

using namespace lq;
using namespace lqtest;
using cfbtest::CfbBuilder;

namespace {

QByteArray Doubles(int n, double first, double step) {
    ByteImage b;
    for (int i = 0; i < n; ++i) b.PutF64(8 * i, first + step * i);
    return b.Bytes();
}

// "DataSetHeaderInfo": a length byte, the set's name, and the date at 12.
QByteArray DataSetInfo(const char* name, double date) {
    return ByteImage(113).PutU8(0, static_cast<int>(strlen(name))).PutAscii(1, name).PutF64(12, date).Bytes();
}

struct Document {
    int n = 611;
    double firstX = 800, stepX = -1;
    QByteArray xData;  // "X Data.1", when not the grid of firstX and stepX
    const char* setName = "RawData";
    double date = 44061.700081018520;  // 2020/08/18 16:48:07
    bool header = true;
    std::optional<int32_t> headerCount;  // the count in the data header, when not n
    int sectorShift = 9;
    // A UV-2600 writes a peak list of 13,650 bytes and puts its sectors between those of the mini
    // stream, after a page text that pushes the data header into the mini stream's second sector.
    bool peakPickBetween = false;
};

QByteArray Build(const Document& d) {
    CfbBuilder b(d.sectorShift);
    b.Stream("Contents", QByteArray(4, '\x01')).Storage("DataStorage1");
    b.Stream("DataSetHeaderInfo", DataSetInfo(d.setName, d.date));
    if (d.peakPickBetween)
        b.Stream("PageTexts0", QByteArray(600, 'p')).Stream("PeakPickPAV", QByteArray(13650, 'k'));
    if (d.header) b.Stream("Data Header.1", ByteImage().PutI32(0, d.headerCount.value_or(d.n)).PutI32(4, 2).Bytes());
    b.Stream("X Data.1", d.xData.isEmpty() ? Doubles(d.n, d.firstX, d.stepX) : d.xData);
    b.Stream("Y Data.1", Doubles(d.n, 0.25, 0.001));
    b.Stream("Header Info", QByteArray(157, 'h'));
    return b.Layout(d.peakPickBetween ? "..DFDMSLS" : "..DFDMS").Build();
}

class UV2500Reader : public ReaderTest {};

}  // namespace

TEST_F(UV2500Reader, RealUV2450Document) {
    LQ_SKIP_WITHOUT_TESTDATA();
    const QString path = TestDataPath("shimadzu-spc/ShimadzuDemo.spc");
    SpectrumRecord rec = OldRecord();
    Cursor1X = 555;
    ASSERT_EQ(ReadDataUV2500(path, rec), 0);
    ASSERT_EQ(rec.PointCount, 611);
    ASSERT_EQ(rec.Points.size(), 611u);
    // Stored 800 -> 190 nm, read ascending.
    for (int i = 0; i < 611; ++i) ASSERT_FLOAT_EQ(rec.Points[i].X, 190.0f + i) << i;
    EXPECT_NEAR(rec.Points[610].Y, 0.0035248, 5e-7);  // y[0] of the file, at 800 nm
    EXPECT_NEAR(rec.Points[0].Y, 1.3397522, 5e-7);
    EXPECT_EQ(rec.Points[0].Z, rec.Points[0].Y);
    EXPECT_FLOAT_EQ(rec.RangeLow, 190);
    EXPECT_FLOAT_EQ(rec.RangeHigh, 800);
    EXPECT_EQ(rec.DateText, "2020/08/18  16:48:07");
    EXPECT_EQ(rec.Comment, "");
    EXPECT_EQ(rec.FilePath, path);
    EXPECT_EQ(rec.ScanSpeed, "不明");
    EXPECT_EQ(rec.Sensitivity, "不明");
    EXPECT_EQ(rec.Response, "不明");
    EXPECT_EQ(rec.ScanMode, -1);
    EXPECT_EQ(rec.DataKind, kKindAbsorption);  // nothing of the old fluorescence record stays
    EXPECT_EQ(rec.WavenumberSource, 0);
    EXPECT_EQ(rec.SlitIn, 0);
    EXPECT_EQ(rec.RefFactor, 1.0f);
    EXPECT_EQ(rec.Magnification, 1.0f);
    EXPECT_EQ(rec.Loaded, 1);
    EXPECT_EQ(rec.Shown, 1);
    EXPECT_EQ(rec.Color, 0x123456);
    EXPECT_EQ(Cursor1X, 555);  // this reader leaves cursor 1 alone
    EXPECT_TRUE(BoxCaptions().isEmpty());
}

TEST_F(UV2500Reader, SmallAndLargeArraysAndTheDate) {
    struct Case {
        int n;
        double firstX, stepX;
        const char* setName;
        QString date;
    };
    const Case cases[] = {
        {511, 700, -1, "RawData", "2020/08/18  16:48:07"},  // arrays from the small-stream image
        {512, 700, -1, "RAWDATA", "2020/08/18  16:48:07"},  // arrays from the cut-out streams
        {3, 200, 1, "Processed", "1899/12/30  00:00:00"},     // no raw data set: date 0
        {1, 500, 0, "RawData", "2020/08/18  16:48:07"},
        {40000, 200, 0.01, "RawData", "2020/08/18  16:48:07"},  // more points than a 16-bit index
    };
    for (const auto& c : cases) {
        Document d;
        d.n = c.n;
        d.firstX = c.firstX;
        d.stepX = c.stepX;
        d.setName = c.setName;
        SpectrumRecord rec;
        ASSERT_EQ(ReadDataUV2500(ByteImage::SaveBytes("uv2500.spc", Build(d)), rec), 0) << c.n;
        ASSERT_EQ(rec.PointCount, c.n);
        const double low = c.stepX < 0 ? c.firstX + c.stepX * (c.n - 1) : c.firstX;
        EXPECT_FLOAT_EQ(rec.Points.front().X, static_cast<float>(low)) << c.n;
        EXPECT_FLOAT_EQ(rec.RangeLow, static_cast<float>(low)) << c.n;
        EXPECT_FLOAT_EQ(rec.RangeHigh, rec.Points.back().X) << c.n;
        // y follows its x: the file's first value sits at the file's first x.
        const auto first = c.stepX < 0 ? rec.Points.back() : rec.Points.front();
        EXPECT_FLOAT_EQ(first.Y, 0.25f) << c.n;
        EXPECT_EQ(rec.DateText, c.date) << c.n;
    }
}

// The sector table's first sector moved outside the file: the document's chains cannot be followed.
QByteArray WithBrokenChains(QByteArray file) {
    file[76] = file[77] = '\x7F';
    return file;
}

TEST_F(UV2500Reader, SmallStreamsFollowTheDocumentsChains) {
    Document split;
    split.n = 1201;
    split.firstX = 900;
    split.stepX = -0.5;
    split.peakPickBetween = true;
    struct Case {
        const char* what;
        QByteArray bytes;
        int16_t result;
    };
    const Case cases[] = {
        {"mini stream split by a large stream", Build(split), 0},
        {"one-piece document, chains unreadable: the block scan", WithBrokenChains(Build(Document{})), 0},
        // Without chains the scan takes the peak list's sectors into the image and reads a wrong
        // point count, which the arrays do not hold.
        {"split document, chains unreadable", WithBrokenChains(Build(split)), -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WatchBoxes();
        SpectrumRecord rec;
        ASSERT_EQ(ReadDataUV2500(ByteImage::SaveBytes("uv2600.spc", c.bytes), rec), c.result);
        if (c.result != 0) {
            EXPECT_EQ(BoxCaptions(), QStringList{kDiskErrorCaption});
            continue;
        }
        EXPECT_TRUE(BoxCaptions().isEmpty());
        const int n = rec.PointCount;
        const bool splitDoc = n == 1201;
        const double low = splitDoc ? 300 : 190, step = splitDoc ? 0.5 : 1;
        ASSERT_EQ(rec.Points.size(), static_cast<size_t>(n));
        // Both ends and the middle: ascending x, each y where the file put it (0.25 at the first
        // stored x, the highest one).
        for (int i : {0, n / 2, n - 1}) {
            SCOPED_TRACE(i);
            EXPECT_FLOAT_EQ(rec.Points[i].X, static_cast<float>(low + step * i));
            EXPECT_FLOAT_EQ(rec.Points[i].Y, static_cast<float>(0.25 + 0.001 * (n - 1 - i)));
        }
        EXPECT_EQ(rec.DateText, "2020/08/18  16:48:07");
    }
}

TEST_F(UV2500Reader, FailuresAndTheirResults) {
    Document noHeader;
    noHeader.header = false;
    Document zeroCount;
    zeroCount.headerCount = 0;
    Document negativeCount;
    negativeCount.headerCount = -5;
    Document tooManyPoints;  // the header claims more points than the arrays hold
    tooManyPoints.headerCount = 700;
    Document smallTooMany;
    smallTooMany.n = 100;
    smallTooMany.headerCount = 400;
    Document bigSectors;
    bigSectors.sectorShift = 12;
    Document turningBack;  // x from 800 down to 501 nm, then up again from 502
    turningBack.xData = Doubles(300, 800, -1) + Doubles(311, 502, 1);

    struct Case {
        const char* what;
        QByteArray bytes;
        int16_t result;
        QStringList boxes;
        QString status;
    };
    const Case cases[] = {
        {"no data header", Build(noHeader), -1, {kDiskErrorCaption}, ""},
        {"point count 0", Build(zeroCount), 1, {}, ""},
        {"negative point count", Build(negativeCount), -1, {kDiskErrorCaption}, ""},
        {"count past the large arrays", Build(tooManyPoints), -1, {kDiskErrorCaption}, ""},
        {"count past the small arrays", Build(smallTooMany), -1, {kDiskErrorCaption}, ""},
        {"4096-byte sectors", Build(bigSectors), 1, {}, ""},
        {"x turning back", Build(turningBack), -1, {}, kXTurnsBackText},
        {"not a compound document", QByteArray("\x01\x00\x02\x03", 4) + QByteArray(600, 'x'), -1, {}, "ファイルが違います"},
        {"three bytes", QByteArray("\xD0\xCF\x11", 3), -1, {}, "ファイルが違います"},
        {"empty file", QByteArray(), -1, {kDiskErrorCaption}, ""},
    };
    for (const auto& c : cases) {
        WatchBoxes();
        ClearStatusText();
        SpectrumRecord rec;
        EXPECT_EQ(ReadDataUV2500(ByteImage::SaveBytes("bad.spc", c.bytes), rec), c.result) << c.what;
        EXPECT_EQ(BoxCaptions(), c.boxes) << c.what;
        EXPECT_EQ(StatusText(), c.status) << c.what;
    }
    WatchBoxes();
    SpectrumRecord rec;
    EXPECT_EQ(ReadDataUV2500(QDir(QDir::tempPath()).filePath("no such folder/no such file.spc"), rec), -1);
    ASSERT_EQ(BoxTexts().size(), 1);
    EXPECT_TRUE(BoxTexts()[0].endsWith("(at Read Data SPC UV2500)"));
}

TEST_F(UV2500Reader, KindQuestionInFluorescenceMode) {
    SpectrumKind = kModeFluorescence;
    const QString path = ByteImage::SaveBytes("uv2500.spc", Build(Document{}));
    WatchBoxes({2});  // No
    SpectrumRecord rec = OldRecord();
    EXPECT_EQ(ReadDataUV2500(path, rec), -1);
    EXPECT_EQ(BoxCaptions(), QStringList{"吸収スペクトルの読み込み"});
    EXPECT_EQ(rec.Comment, "old comment");
    EXPECT_EQ(rec.PointCount, 2);
    EXPECT_TRUE(FileBuffer.isEmpty());

    WatchBoxes({1});  // Yes
    EXPECT_EQ(ReadDataUV2500(path, rec), 0);
    EXPECT_EQ(rec.PointCount, 611);
}

TEST_F(UV2500Reader, UnrelatedCompoundDocumentsFail) {
    // An office document: its streams are none of the reader's.
    CfbBuilder word;
    word.Stream("WordDocument", QByteArray(6000, 'w')).Stream("1Table", QByteArray(900, 't'));
    word.Stream(QString(QChar(5)) + "SummaryInformation", QByteArray(300, 's')).Stream("CompObj", QByteArray(100, 'c'));
    CfbBuilder sheet;
    sheet.Stream("Workbook", QByteArray(2000, 'b')).Stream(QString(QChar(5)) + "DocumentSummaryInformation", QByteArray(200, 'd'));
    for (CfbBuilder* b : {&word, &sheet}) {
        WatchBoxes();
        SpectrumRecord rec;
        EXPECT_NE(ReadDataUV2500(ByteImage::SaveBytes("office.spc", b->Build()), rec), 0);
    }
    // A JASCO document is no UV-2500 file either.
    LQ_SKIP_WITHOUT_TESTDATA();
    SpectrumRecord rec;
    EXPECT_NE(ReadDataUV2500(TestDataPath("jasco-jws/sample_fluorescence.jws"), rec), 0);
}
