#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>
#include <cmath>

#include "cfb_builder.h"
#include "core/state.h"
#include "formats/text_tables/ascii_reader.h"
#include "formats/compound/compound_document.h"
#include "formats/instruments/jasco_readers.h"
#include "formats/reading/state.h"
#include "platform/forms/beep.h"
#include "reader_test_support.h"
#include "test_support.h"

using namespace lq;
using namespace lqtest;
using cfbtest::CfbBuilder;
using cfbtest::Utf16Bytes;

namespace {

// Streams of the newer JASCO document, built byte by byte.
QByteArray PrefixedText(const QString& text) {
    if (text.isEmpty()) return ByteImage().PutI32(0, 0).Bytes();
    const QByteArray t = Utf16Bytes(text) + QByteArray(2, '\0');
    return ByteImage().PutI32(0, static_cast<int32_t>(t.size())).PutRaw(4, t).Bytes();
}

QByteArray SampleInfo(const QString& first, const QString& second) {
    return ByteImage().PutI32(0, 1).Bytes() + PrefixedText(first) + PrefixedText(second);
}

// "BASEINFO": header 1, a passed-over block of `skip` bytes, then the date.
QByteArray BaseInfo(double date, int skip = 10) {
    return ByteImage(25 + skip + 16).PutI32(0, 1).PutI32(21, skip).PutF64(25 + skip, date).Bytes();
}

// "DataInfo": the x code at 48 (a spectral axis, 0x10000100, with the unit `xUnit` in its low byte,
// unless `xCode` gives the whole code), the first channel's code at 52, the ordinate kind at 60.
QByteArray DataInfo(int32_t n, double firstX, double stepX, int32_t ordinateKind = 3, int xUnit = 3,
                    int32_t channels = 1, int32_t channelsAt12 = 0, int32_t xCode = 0, int32_t channelCode = 0) {
    return ByteImage(96)
        .PutI32(0, 3)
        .PutI32(4, channels)
        .PutI32(12, channelsAt12)
        .PutI32(20, n)
        .PutF64(24, firstX)
        .PutF64(32, firstX + stepX * (n - 1))
        .PutF64(40, stepX)
        .PutI32(48, xCode != 0 ? xCode : 0x10000100 | xUnit)
        .PutI32(52, channelCode)
        .PutI32(60, ordinateKind)
        .Bytes();
}

QByteArray YData(const std::vector<float>& ys) {
    ByteImage b;
    for (size_t i = 0; i < ys.size(); ++i) b.PutF32(static_cast<qsizetype>(4 * i), ys[i]);
    return b.Bytes();
}

std::vector<float> Ramp(int n, float first, float step) {
    std::vector<float> v(n);
    for (int i = 0; i < n; ++i) v[i] = first + step * i;
    return v;
}

// One measurement parameter record.
QByteArray Prop(int32_t id, int16_t type, const QByteArray& value) {
    return ByteImage().PutI32(0, id).PutI16(4, type).PutRaw(6, value).Bytes();
}
QByteArray TextProp(int32_t id, const QString& text, int padding = 0) {
    const QByteArray t = Utf16Bytes(text) + QByteArray(2 + padding, '\0');
    return Prop(id, 8, ByteImage().PutI32(0, static_cast<int32_t>(t.size())).PutRaw(4, t).Bytes());
}
QByteArray MeasParam(const QByteArray& records) { return ByteImage(12).PutI32(0, 1).Bytes() + records; }

double JulyFifteenth2019Noon() { return 43661.5; }

// A one-spectrum document: the streams in the order the instrument software lists them.
struct Single {
    int32_t n = 5;
    double firstX = 400, stepX = 1;
    std::vector<float> ys;
    int32_t ordinateKind = 3;
    int xUnit = 3;
    int32_t xCode = 0;                       // the whole x code, when not 0x10000100 | xUnit
    int32_t channelCode = 0;                 // at offset 52 of "DataInfo"
    int32_t channels = 1, channelsAt12 = 0;  // the counts at offsets 4 and 12 of "DataInfo"
    QByteArray xData;                        // an "X-Data" stream after "Y-Data", when not empty
    int sectorShift = 9;
    double date = JulyFifteenth2019Noon();
    QByteArray measParam = MeasParam(TextProp(7, "2.0 nm") + Prop(6, 3, ByteImage().PutI32(0, 400).Bytes()) +
                                     TextProp(9, "Medium"));
    QString first = "Sample", second = "A";
};

QByteArray Build(const Single& s) {
    const std::vector<float> ys = s.ys.empty() ? Ramp(s.n, 0.5f, 0.01f) : s.ys;
    CfbBuilder b(s.sectorShift);
    b.Stream("BaseInfo", BaseInfo(s.date)).Stream("UserInfo", QByteArray(76, '\0'));
    b.Stream("SampleInfo", SampleInfo(s.first, s.second))
        .Stream("DataInfo",
                DataInfo(s.n, s.firstX, s.stepX, s.ordinateKind, s.xUnit, s.channels, s.channelsAt12, s.xCode,
                         s.channelCode));
    b.Stream("Y-Data", YData(ys));
    if (!s.xData.isEmpty()) b.Stream("X-Data", s.xData);
    b.Stream("MeasInfo", QByteArray(8, '\x01')).Stream("MeasParam", s.measParam);
    b.Stream("Histories", QByteArray(8, '\0')).Storage("Results").Stream("BaseInfo", ByteImage(8).PutI32(0, 1).Bytes());
    return b.Layout("FDMSD").Build();
}

QByteArray ReadReal(const QString& relative) {
    QFile f(TestDataPath(relative));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class JwsNewReader : public ReaderTest {
protected:
    int16_t Read(const QByteArray& bytes) { return ReadDataJwsNew(ByteImage::SaveBytes("new.jws", bytes)); }
};

}  // namespace

TEST_F(JwsNewReader, RealInfraredTransmittanceFile) {
    LQ_SKIP_WITHOUT_TESTDATA();
    // The instrument software's own export: x in cm-1, y in %T.
    QFile csv(TestDataPath("jasco-jws/legacy_trans_512_pair.csv"));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    std::vector<double> xs, ts;
    bool inData = false;
    for (const QByteArray& line : csv.readAll().split('\n')) {
        const QList<QByteArray> cells = line.trimmed().split(',');
        bool isX = false, isY = false;
        const double x = cells.value(0).toDouble(&isX), t = cells.value(1).toDouble(&isY);
        if (inData && !(isX && isY)) break;  // the export's notes follow the data
        if (inData) {
            xs.push_back(x);
            ts.push_back(t);
        }
        if (line.startsWith("XYDATA")) inData = true;
    }
    ASSERT_EQ(xs.size(), 7573u);

    // The stored values, as the reader finds them in the cut-out "Y-DATA" stream.
    const QByteArray file = ReadReal("jasco-jws/legacy_trans_512.jws");
    const JwsLargeStreams cut = SplitJwsLargeStreams(file, file.size());
    const ByteView large(cut.Large);
    for (int i = 0; i < 7573; ++i) ASSERT_NEAR(ReadSingleLE(large, 4 * i), ts[i], 5e-5) << i;

    // Then the reader: absorbance 2 - log10(%T), x in nm, ascending.
    DialogString = "old";
    ASSERT_EQ(ReadDataJwsNew(TestDataPath("jasco-jws/legacy_trans_512.jws")), 0);
    ASSERT_EQ(MultiReadCount, 1);
    const SpectrumRecord& e = MultiReadSpectra.at(0);
    ASSERT_EQ(e.PointCount, 7573);
    ASSERT_EQ(e.Points.size(), 7573u);
    int saturated = 0;
    for (int i = 0; i < 7573; ++i) {
        const float stored = ReadSingleLE(large, 4 * i);
        const SpectrumPoint& p = e.Points[7572 - i];  // falling nm in the file, reversed
        ASSERT_NEAR(p.X, 1e7 / xs[i], 1e-6 * p.X) << i;
        // Bands that saturate store 0 %T: they read as absorbance 10, as the export reads.
        if (stored <= 0) ++saturated;
        ASSERT_FLOAT_EQ(p.Y, stored > 0 ? static_cast<float>(2 - std::log10(stored)) : 10.0f) << i;
        ASSERT_EQ(p.Z, p.Y);
    }
    EXPECT_GT(saturated, 0);
    EXPECT_NEAR(e.RangeLow, 1e7 / 7800.6488, 1e-3);
    EXPECT_NEAR(e.RangeHigh, 1e7 / 499.4729, 1e-1);
    EXPECT_EQ(e.WavenumberSource, 1);
    EXPECT_EQ(DialogString, "IR");
    EXPECT_EQ(e.DateText, "2021/02/25 13:50:40");  // the export's DATE and TIME
    EXPECT_EQ(e.DataKind, kKindAbsorption);
    EXPECT_EQ(e.ScanMode, -1);
    EXPECT_EQ(e.RefFactor, 1.0f);
    EXPECT_EQ(e.Loaded, 1);
    EXPECT_EQ(e.Shown, 1);
    EXPECT_EQ(e.Magnification, 1.0f);
    EXPECT_EQ(e.FilePath, TestDataPath("jasco-jws/legacy_trans_512.jws"));
}

TEST_F(JwsNewReader, TransmittanceFileReadsAsItsOwnTextExport) {
    LQ_SKIP_WITHOUT_TESTDATA();
    ASSERT_EQ(ReadDataJwsNew(TestDataPath("jasco-jws/legacy_trans_512.jws")), 0);
    const SpectrumRecord binary = MultiReadSpectra.at(0);
    FileXUnit = 1;         // the export's x is in cm-1
    FileSpectrumKind = 4;  // and its y in %T
    ASSERT_EQ(ReadDataAsciiMulti(TestDataPath("jasco-jws/legacy_trans_512_pair.csv")), 0);
    const SpectrumRecord& text = MultiReadSpectra.at(0);
    ASSERT_EQ(text.PointCount, binary.PointCount);
    for (int32_t i = 0; i < binary.PointCount; ++i) {
        ASSERT_NEAR(binary.Points[i].X, text.Points[i].X, 1e-6 * text.Points[i].X) << i;
        ASSERT_NEAR(binary.Points[i].Y, text.Points[i].Y, 1e-4) << i;
    }
}

TEST_F(JwsNewReader, RealFluorescenceFile) {
    LQ_SKIP_WITHOUT_TESTDATA();
    ASSERT_EQ(ReadDataJwsNew(TestDataPath("jasco-jws/sample_fluorescence.jws")), 0);
    ASSERT_EQ(MultiReadCount, 1);
    const SpectrumRecord& e = MultiReadSpectra.at(0);
    ASSERT_EQ(e.PointCount, 301);
    for (int i = 0; i < 301; ++i) ASSERT_FLOAT_EQ(e.Points[i].X, 400.0f + i) << i;
    EXPECT_EQ(e.Points[2].Y, 24.556852340698242f);
    EXPECT_EQ(e.Points[0].Y, 18.799175262451172f);
    // An emission channel: the intensity per nm as stored, per wavenumber in z.
    EXPECT_EQ(e.DataKind, kKindFluorescence);
    EXPECT_EQ(e.ScanMode, -1);
    for (int i : {0, 150, 300})
        EXPECT_FLOAT_EQ(e.Points[i].Z, static_cast<float>((400.0 + i) * (400.0 + i) * e.Points[i].Y * 1e-7)) << i;
    EXPECT_EQ(e.WavenumberSource, 0);
    EXPECT_EQ(DialogString, "");
    EXPECT_EQ(e.Comment, "photonic wire  ");
    EXPECT_EQ(e.DateText, "2018/11/24 00:43:00");
    EXPECT_EQ(e.ScanSpeed, "500 nm/min");
}

TEST_F(JwsNewReader, RealBatchOfEightChannels) {
    LQ_SKIP_WITHOUT_TESTDATA();
    ASSERT_EQ(ReadDataJwsNew(TestDataPath("jasco-jws/2022_05_14-1.jwb")), 0);
    ASSERT_EQ(MultiReadCount, 8);
    ASSERT_EQ(MultiReadSpectra.size(), 8u);
    const QByteArray file = ReadReal("jasco-jws/2022_05_14-1.jwb");
    const JwsLargeStreams cut = SplitJwsLargeStreams(file, file.size());
    const ByteView large(cut.Large);
    for (int c = 0; c < 8; ++c) {
        const SpectrumRecord& e = MultiReadSpectra[c];
        ASSERT_EQ(e.PointCount, 1001) << c;
        EXPECT_FLOAT_EQ(e.Points.front().X, 400) << c;
        EXPECT_FLOAT_EQ(e.Points.back().X, 900) << c;
        EXPECT_FLOAT_EQ(e.Points[500].X, 650) << c;
        // Channel after channel, each from 900 down to 400 nm.
        for (int i = 0; i < 1001; ++i) ASSERT_EQ(e.Points[1000 - i].Y, ReadSingleLE(large, 4 * (1001 * c + i))) << c << " " << i;
        EXPECT_EQ(e.Comment, QStringLiteral("(%1)  ").arg(c + 1));
        EXPECT_EQ(e.DateText, "2022/05/14 17:37:24");
        EXPECT_FLOAT_EQ(e.SlitIn, 1.0f);
        EXPECT_EQ(e.Response, "0.015 sec");
    }
    EXPECT_FLOAT_EQ(MultiReadSpectra[0].Points.back().Y, 0.0022243198f);
    EXPECT_FLOAT_EQ(MultiReadSpectra[7].Points.front().Y, 0.3464525640f);
}

TEST_F(JwsNewReader, ChannelsThatFillYData) {
    // Channel c, stored point i: 100 c + i / 8.
    auto channels = [](int n, int count) {
        std::vector<float> v;
        for (int c = 0; c < count; ++c)
            for (int i = 0; i < n; ++i) v.push_back(100.0f * c + i / 8.0f);
        return v;
    };
    struct Case {
        const char* what;
        int32_t at4, at12;
        int stored;    // channels written into "Y-Data"
        int expected;  // entries handed on
    };
    const Case cases[] = {
        {"CD file: 1 at 4, 3 at 12", 1, 3, 3, 3},
        {"batch: 8 at 4, 1 at 12", 8, 1, 8, 8},
        {"count at 4 larger than the stream", 3, 1, 1, 1},
        {"neither count fits: the one at 4", 1, 3, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Single s;
        s.n = 1201;
        s.firstX = 350;
        s.stepX = -0.125;
        s.channels = c.at4;
        s.channelsAt12 = c.at12;
        s.ys = channels(s.n, c.stored);
        ASSERT_EQ(Read(Build(s)), 0);
        ASSERT_EQ(MultiReadCount, c.expected);
        for (int k = 0; k < c.expected; ++k) {
            SCOPED_TRACE(k);
            const SpectrumRecord& e = MultiReadSpectra.at(k);
            ASSERT_EQ(e.PointCount, 1201);
            EXPECT_EQ(e.Comment,
                      (c.expected > 1 ? QStringLiteral("(%1)").arg(k + 1) : QString()) + "Sample  A");
            // Ascending from 200 nm; the stored order ran from 350 nm down.
            for (int i : {0, 600, 1200}) {
                EXPECT_FLOAT_EQ(e.Points[i].X, 200.0f + 0.125f * i) << i;
                EXPECT_FLOAT_EQ(e.Points[i].Y, 100.0f * k + (1200 - i) / 8.0f) << i;
            }
        }
    }
}

TEST_F(JwsNewReader, AbscissaeFromXData) {
    // A Raman file: x step 0, the Raman shifts (cm-1, unit code 1) as float32 in "X-Data", rising
    // faster towards the end.
    auto shift = [](int i) { return 545.6195f + 2.5f * i + 0.0005f * i * i; };
    std::vector<float> shifts;
    for (int i = 0; i < 1024; ++i) shifts.push_back(shift(i));
    struct Case {
        const char* what;
        int n;
        int xUnit;
        double stepX;
        int sectorShift;
        int xValues;  // written into "X-Data"
        bool fromXData;
        bool brokenChains = false;  // the sector table's first sector moved outside the file
    };
    const Case cases[] = {
        {"Raman shifts, 1024 values in regular sectors", 1024, 1, 0, 9, 1024, true},
        {"Raman shifts, 4096-byte sectors", 1024, 1, 0, 12, 1024, true},
        {"200 values in the mini stream, nm", 200, 3, 0, 9, 200, true},
        {"X-Data shorter than n: the step holds", 200, 3, 1, 9, 100, false},
        {"chains unreadable: large X-Data from its start sector on", 1024, 1, 0, 9, 1024, true, true},
        {"chains unreadable: small X-Data from the image", 200, 3, 0, 9, 200, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Single s;
        s.n = c.n;
        s.firstX = 545.6195;
        s.stepX = c.stepX;
        s.xUnit = c.xUnit;
        s.sectorShift = c.sectorShift;
        s.ys = Ramp(c.n, 10, 1);
        s.xData = YData(std::vector<float>(shifts.begin(), shifts.begin() + c.xValues));
        DialogString = "left over";
        QByteArray file = Build(s);
        if (c.brokenChains) file[76] = file[77] = '\x7F';
        ASSERT_EQ(Read(file), 0);
        ASSERT_EQ(MultiReadCount, 1);
        const SpectrumRecord& e = MultiReadSpectra[0];
        ASSERT_EQ(e.PointCount, c.n);
        const bool wavenumber = c.xUnit == 1;
        EXPECT_EQ(e.WavenumberSource, wavenumber ? 1 : 0);
        EXPECT_EQ(DialogString, wavenumber ? kRamanShiftAnswer : "");
        // Both ends and the middle; a wavenumber file comes out reversed into ascending nm.
        for (int k : {0, c.n / 2, c.n - 1}) {
            SCOPED_TRACE(k);
            const int i = wavenumber ? c.n - 1 - k : k;  // the point's place in the file
            const double stored = c.fromXData ? shift(i) : 545.6195 + c.stepX * i;
            EXPECT_FLOAT_EQ(e.Points[k].X,
                            wavenumber ? static_cast<float>(1e7 / stored) : static_cast<float>(stored));
            EXPECT_FLOAT_EQ(e.Points[k].Y, 10.0f + i);
        }
    }
}

// A Raman spectrum with its anti-Stokes half: shifts of 0 cm-1 and below have no wavelength, and
// every spectrum is held in nm. They are left out, on the even grid or from "X-Data", and the
// status line says how many and why; the rest reads in ascending nm.
TEST_F(JwsNewReader, RamanShiftsOfNoWavelengthAreLeftOutAndSaid) {
    // -300 to 600 cm-1 in steps of 100: -300 .. 0 (4 shifts) have no wavelength.
    std::vector<float> shifts;
    for (int i = 0; i < 10; ++i) shifts.push_back(-300.0f + 100.0f * i);
    const struct {
        const char* what;
        double stepX;
        QByteArray xData;
        int channels;
    } cases[] = {
        {"even grid", 100, {}, 1},
        {"shifts in X-Data", 0, YData(shifts), 1},
        {"two channels of one grid", 100, {}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        Single s;
        s.n = 10;
        s.firstX = -300;
        s.stepX = c.stepX;
        s.xUnit = 1;
        s.channels = c.channels;
        s.ys = Ramp(10 * c.channels, 1, 1);
        s.xData = c.xData;
        const int32_t beeps = BeepCount();
        ASSERT_EQ(Read(Build(s)), 0);
        ASSERT_EQ(MultiReadCount, c.channels);
        for (int k = 0; k < c.channels; ++k) {
            SCOPED_TRACE(k);
            const SpectrumRecord& e = MultiReadSpectra[static_cast<size_t>(k)];
            ASSERT_EQ(e.PointCount, 6);
            ASSERT_EQ(e.Points.size(), 6u);
            // 600 cm-1 (the file's last point) first, 100 cm-1 last.
            EXPECT_FLOAT_EQ(e.Points.front().X, static_cast<float>(1e7 / 600));
            EXPECT_FLOAT_EQ(e.Points.front().Y, 10.0f + 10 * k);
            EXPECT_FLOAT_EQ(e.Points.back().X, 1e5f);
            EXPECT_FLOAT_EQ(e.Points.back().Y, 5.0f + 10 * k);
            for (int i = 1; i < 6; ++i) ASSERT_LT(e.Points[i - 1].X, e.Points[i].X) << i;
            EXPECT_FLOAT_EQ(e.RangeLow, e.Points.front().X);
            EXPECT_FLOAT_EQ(e.RangeHigh, 1e5f);
        }
        EXPECT_EQ(DialogString, kRamanShiftAnswer);
        EXPECT_EQ(StatusText(), QStringLiteral("横軸が0 cm-1以下の4点は波長にならないため読み込みませんでした"));
        EXPECT_EQ(BeepCount(), beeps);
    }
    // No shift with a wavelength: nothing to show.
    SetUp();
    Single s;
    s.n = 4;
    s.firstX = -300;
    s.stepX = 100;
    s.xUnit = 1;
    EXPECT_EQ(Read(Build(s)), -1);
    EXPECT_EQ(MultiReadCount, 0);
    EXPECT_EQ(StatusText(), QStringLiteral("ファイルが違います"));
}

TEST_F(JwsNewReader, BuiltSingleSpectrum) {
    Single s;
    ASSERT_EQ(Read(Build(s)), 0);
    ASSERT_EQ(MultiReadCount, 1);
    const SpectrumRecord& e = MultiReadSpectra[0];
    ASSERT_EQ(e.PointCount, 5);
    EXPECT_FLOAT_EQ(e.Points[0].X, 400);
    EXPECT_FLOAT_EQ(e.Points[4].X, 404);
    EXPECT_FLOAT_EQ(e.Points[4].Y, 0.54f);
    EXPECT_EQ(e.Comment, "Sample  A");
    EXPECT_EQ(e.DateText, "2019/07/15 21:00:00");
    EXPECT_FLOAT_EQ(e.SlitIn, 2.0f);
    EXPECT_FLOAT_EQ(e.SlitOut, 2.0f);
    EXPECT_EQ(e.ScanSpeed, "400 nm/min");
    EXPECT_EQ(e.Response, "Medium");
    EXPECT_EQ(e.Sensitivity, "");
    EXPECT_EQ(e.RangeLow, 400);
    EXPECT_EQ(e.RangeHigh, 404);
    EXPECT_TRUE(BoxCaptions().isEmpty());
}

TEST_F(JwsNewReader, StreamValuesTable) {
    struct Case {
        const char* what;
        Single doc;
        std::vector<float> y;  // expected, ascending x
        QString date;
        QString comment;
    };
    std::vector<Case> cases;
    {
        Single s;
        s.n = 5;
        s.ordinateKind = 0;  // %T
        s.ys = {50, 100, 10, 0, -1};
        cases.push_back({"percent transmittance, 0 and below saturated", s, {0.30103f, 0, 1, 10, 10}, "2019/07/15 21:00:00", "Sample  A"});
    }
    {
        Single s;
        s.ordinateKind = 0x10000;  // only the low 16 bits count
        s.ys = {50, 100, 10, 0, -1};
        cases.push_back({"kind in the low 16 bits", s, {0.30103f, 0, 1, 10, 10}, "2019/07/15 21:00:00", "Sample  A"});
    }
    {
        Single s;
        s.date = 30000;
        s.first = "";
        cases.push_back({"early date, no first text", s, {}, "", "  A"});
    }
    {
        Single s;
        s.firstX = 700;
        s.stepX = -1;
        s.ys = {1, 2, 3, 4, 5};
        s.second = "";
        cases.push_back({"falling x", s, {5, 4, 3, 2, 1}, "2019/07/15 21:00:00", "Sample  "});
    }
    for (const auto& c : cases) {
        ASSERT_EQ(Read(Build(c.doc)), 0) << c.what;
        const SpectrumRecord& e = MultiReadSpectra.at(0);
        for (size_t i = 0; i < c.y.size(); ++i) EXPECT_NEAR(e.Points[i].Y, c.y[i], 1e-5) << c.what << " " << i;
        EXPECT_EQ(e.DateText, c.date) << c.what;
        EXPECT_EQ(e.Comment, c.comment) << c.what;
    }
}

TEST_F(JwsNewReader, OrdinatesWhereTheStreamIs) {
    // 1023 points (4092 bytes) live in the mini stream; 1024 (4096 bytes) and 1025 in regular
    // sectors, cut out of the file.
    for (int n : {1, 511, 1023, 1024, 1025, 3000}) {
        Single s;
        s.n = n;
        s.ys = Ramp(n, 1.0f, 0.5f);
        ASSERT_EQ(Read(Build(s)), 0) << n;
        const SpectrumRecord& e = MultiReadSpectra.at(0);
        ASSERT_EQ(e.PointCount, n);
        for (int i = 0; i < n; ++i) ASSERT_EQ(e.Points[i].Y, 1.0f + 0.5f * i) << n << " " << i;
    }
}

TEST_F(JwsNewReader, MeasurementParameters) {
    struct Case {
        const char* what;
        QByteArray records;
        float slit;
        QString speed, response;
    };
    const QByteArray speed = Prop(6, 2, ByteImage().PutI16(0, 250).Bytes());
    const Case cases[] = {
        {"all value types", Prop(1, 4, ByteImage().PutF32(0, 0.1f).Bytes()) + Prop(2, 5, ByteImage().PutF64(0, 2.5).Bytes()) +
                                Prop(3, 11, QByteArray(2, '\xFF')) + Prop(4, 99, {}) + speed + TextProp(9, "Fast"),
         0, "250 nm/min", "Fast"},
        {"text padded inside its length", TextProp(9, "Slow", 6) + speed, 0, "250 nm/min", "Slow"},
        {"bandwidth without a blank", TextProp(7, "1.5") + speed, 1.5f, "250 nm/min", ""},
        {"bandwidth that is no number", TextProp(7, "auto mode") + speed, 0, "250 nm/min", ""},
        {"response as a double", Prop(9, 5, ByteImage().PutF64(0, 0.25).Bytes()), 0, "", "0.25"},
        {"speed as a single", Prop(6, 4, ByteImage().PutF32(0, 0.1f).Bytes()), 0, "0.100000001490116 nm/min", ""},
        {"record cut by the stream end", speed + ByteImage().PutI32(0, 9).PutI16(4, 8).PutI32(6, 400).Bytes(), 0,
         "250 nm/min", ""},
    };
    for (const auto& c : cases) {
        Single s;
        s.measParam = MeasParam(c.records);
        ASSERT_EQ(Read(Build(s)), 0) << c.what;
        const SpectrumRecord& e = MultiReadSpectra.at(0);
        EXPECT_FLOAT_EQ(e.SlitIn, c.slit) << c.what;
        EXPECT_EQ(e.ScanSpeed, c.speed) << c.what;
        EXPECT_EQ(e.Response, c.response) << c.what;
    }
}

TEST_F(JwsNewReader, MeasParamSizeIsNotTrusted) {
    Single s;
    CfbBuilder b;
    const QByteArray doc = Build(s);
    // Find the "MeasParam" directory entry and make its size huge.
    QByteArray bytes = doc;
    const QByteArray name = Utf16Bytes("MeasParam");
    const qsizetype at = bytes.indexOf(name);
    ASSERT_GT(at, 0);
    ASSERT_EQ(at % 128, 0);
    bytes = ByteImage().PutRaw(0, bytes).PutI32(at + 120, 0x7FFFFFF0).Bytes();
    ASSERT_EQ(Read(bytes), 0);
    EXPECT_EQ(MultiReadSpectra.at(0).Response, "Medium");
}

TEST_F(JwsNewReader, Failures) {
    Single wrongHeader;
    QByteArray wrongInfo = Build(wrongHeader);
    {
        // Data header 4 instead of 3.
        const qsizetype at = wrongInfo.indexOf(DataInfo(5, 400, 1));
        ASSERT_GT(at, 0);
        wrongInfo[at] = 4;
    }
    Single noPoints;
    noPoints.n = 0;
    Single tooManyPoints;  // the data header claims more points than "Y-DATA" holds
    tooManyPoints.n = 2000;
    tooManyPoints.ys = Ramp(1500, 1, 1);
    Single turningBack;  // abscissae of "X-Data" that rise and fall again
    turningBack.stepX = 0;
    turningBack.xData = YData({400, 410, 420, 415, 430});

    CfbBuilder word;
    word.Stream("WordDocument", QByteArray(6000, 'w')).Stream("1Table", QByteArray(900, 't'));
    word.Stream(QString(QChar(5)) + "SummaryInformation", QByteArray(300, 's'));
    struct Case {
        const char* what;
        QByteArray bytes;
        QString status;
        QStringList boxes;
    };
    const Case cases[] = {
        {"data header not 3", wrongInfo, "", {}},
        {"no points", Build(noPoints), "ファイルが違います", {}},
        {"more points than stored", Build(tooManyPoints), "ファイルが違います", {}},
        {"x turning back", Build(turningBack), kXTurnsBackText, {}},
        {"office document", word.Build(), "ファイルが違います", {}},
        {"empty file", QByteArray(), "", {kDiskErrorCaption}},
        {"signature alone", QByteArray::fromHex("d0cf11e0"), "ファイルが違います", {}},
    };
    const auto check = [this](const Case& c) {
        WatchBoxes();
        ClearStatusText();
        EXPECT_EQ(Read(c.bytes), -1) << c.what;
        EXPECT_EQ(MultiReadCount, static_cast<int32_t>(MultiReadSpectra.size())) << c.what;
        EXPECT_EQ(MultiReadCount, 0) << c.what;
        EXPECT_EQ(StatusText(), c.status) << c.what;
        EXPECT_EQ(BoxCaptions(), c.boxes) << c.what;
    };
    for (const auto& c : cases) check(c);
    LQ_SKIP_WITHOUT_TESTDATA();
    for (const auto& c : {Case{"UV-2500 document", ReadReal("shimadzu-spc/ShimadzuDemo.spc"), "ファイルが違います", {}},
                          Case{"old JASCO file", ReadReal("jasco-jws/uvvis_abs.jws"), "ファイルが違います", {}}})
        check(c);
}

TEST_F(JwsNewReader, NoKindQuestion) {
    SpectrumKind = kModeFluorescence;
    ASSERT_EQ(Read(Build(Single{})), 0);
    EXPECT_TRUE(BoxCaptions().isEmpty());
}

namespace {

// A ".jwsv" document: a first stream whose bytes 4..7 give the count, then one storage
// "Spectrum-nn" a spectrum with its streams; a group is complete at its second "BaseInfo".
struct Group {
    Group(int number, bool sample = true, int32_t n = 4, double firstX = 400, std::vector<float> ys = {})
        : number(number), sample(sample), n(n), firstX(firstX), ys(std::move(ys)) {}
    int number;
    bool sample;
    int32_t n;
    double firstX;
    std::vector<float> ys;
};

QByteArray Multi(int32_t count, const std::vector<Group>& groups) {
    CfbBuilder b;
    b.Stream("Header", ByteImage(64).PutI32(0, 2).PutI32(4, count).Bytes());
    for (const Group& g : groups) {
        b.Storage(QStringLiteral("Spectrum-%1").arg(g.number, 2, 10, QLatin1Char('0')));
        if (g.sample) b.Stream("SampleInfo", SampleInfo(QStringLiteral("S%1").arg(g.number), "x"));
        b.Stream("DataInfo", DataInfo(g.n, g.firstX, 1));
        b.Stream("Y-Data", YData(g.ys.empty() ? Ramp(g.n, 100.0f * g.number, 1) : g.ys));
        b.Stream("BaseInfo", BaseInfo(JulyFifteenth2019Noon() + g.number)).Stream("BaseInfo", ByteImage(8).PutI32(0, 1).Bytes());
    }
    return b.Layout("FDMS").Build();
}

}  // namespace

TEST_F(JwsNewReader, MultiSpectrumGroups) {
    ASSERT_EQ(Read(Multi(3, {{1}, {2, false, 3, 500}, {3}})), 0);
    ASSERT_EQ(MultiReadCount, 3);
    ASSERT_EQ(MultiReadSpectra.size(), 3u);
    EXPECT_EQ(MultiReadSpectra[0].Comment, "S1  x");
    EXPECT_EQ(MultiReadSpectra[1].Comment, "S1  x");  // group 2 has no sample texts: group 1's stay
    EXPECT_EQ(MultiReadSpectra[2].Comment, "S3  x");
    EXPECT_EQ(MultiReadSpectra[0].PointCount, 4);
    EXPECT_EQ(MultiReadSpectra[1].PointCount, 3);
    EXPECT_FLOAT_EQ(MultiReadSpectra[1].Points[0].X, 500);
    EXPECT_FLOAT_EQ(MultiReadSpectra[1].Points[0].Y, 200);
    EXPECT_FLOAT_EQ(MultiReadSpectra[2].Points[3].Y, 303);
    EXPECT_EQ(MultiReadSpectra[0].DateText, "2019/07/16 21:00:00");
    EXPECT_EQ(MultiReadSpectra[2].DateText, "2019/07/18 21:00:00");
}

TEST_F(JwsNewReader, MultiSpectrumCounts) {
    struct Case {
        const char* what;
        QByteArray bytes;
        int32_t entries;
        float firstY;  // of the first entry, at its first x
    };
    const Case cases[] = {
        {"walk ends after the group numbered as the count", Multi(2, {{1}, {2}, {3}}), 2, 100},
        {"groups past the count find no room", Multi(2, {{1}, {3}, {4}, {5}}), 2, 100},
        {"count 0: one spectrum", Multi(0, {{1}, {2}}), 1, -1},
        {"count 100: one spectrum", Multi(100, {{1}, {2}}), 1, -1},
        {"fewer groups than the count", Multi(5, {{1}, {2}}), 2, 100},
        {"a group without points ends the walk", Multi(3, {{1}, {2, true, 0}, {3}}), 1, 100},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(Read(c.bytes), 0) << c.what;
        EXPECT_EQ(MultiReadCount, c.entries) << c.what;
        ASSERT_EQ(MultiReadSpectra.size(), static_cast<size_t>(c.entries)) << c.what;
        for (const auto& e : MultiReadSpectra) EXPECT_GT(e.PointCount, 0) << c.what;
        if (c.firstY >= 0) {
            EXPECT_FLOAT_EQ(MultiReadSpectra[0].Points[0].Y, c.firstY) << c.what;
        }
    }
}

TEST_F(JwsNewReader, MultiSpectrumDataBlockSearch) {
    // The first data block of a group is the first 64-byte block after the data header that looks
    // like data: a spectrum that starts with 0.0 is read from the block after it.
    std::vector<float> ys = Ramp(32, 1, 1);
    ys[0] = 0;
    ASSERT_EQ(Read(Multi(1, {{1, true, 16, 400, ys}})), 0);
    ASSERT_EQ(MultiReadCount, 1);
    EXPECT_FLOAT_EQ(MultiReadSpectra[0].Points[0].Y, 17);  // ys[16]
}

TEST_F(JwsNewReader, BigSectorDocuments) {
    struct Case {
        int n;
        const char* layout;  // where the large "Y-Data" stream goes
    };
    // 100 points from the mini stream at sector 3; 1025 from "Y-Data"'s own sectors, after the
    // mini stream (sector 4) or one sector further on.
    for (const Case& c : {Case{100, "FDMS"}, Case{1024, "FDMS"}, Case{1025, "FDMS"}, Case{1025, "FDMS."}}) {
        CfbBuilder b(12);
        b.Stream("BaseInfo", BaseInfo(JulyFifteenth2019Noon())).Stream("SampleInfo", SampleInfo("Big", "S"));
        b.Stream("DataInfo", DataInfo(c.n, 300, 0.5)).Stream("Y-Data", YData(Ramp(c.n, 2, 0.25f)));
        b.Stream("MeasParam", MeasParam(TextProp(7, "1.0 nm"))).Stream("BaseInfo", BaseInfo(40000));
        ASSERT_EQ(Read(b.Layout(c.layout).Build()), 0) << c.n << c.layout;
        ASSERT_EQ(MultiReadCount, 1);
        const SpectrumRecord& e = MultiReadSpectra[0];
        ASSERT_EQ(e.PointCount, c.n);
        for (int i = 0; i < c.n; ++i) ASSERT_EQ(e.Points[i].Y, 2 + 0.25f * i) << c.n << c.layout << " " << i;
        EXPECT_FLOAT_EQ(e.Points[c.n - 1].X, 300 + 0.5f * (c.n - 1));
        EXPECT_EQ(e.Comment, "Big  S");
        EXPECT_EQ(e.DateText, "2019/07/15 21:00:00");  // the first "BaseInfo" only
        EXPECT_FLOAT_EQ(e.SlitOut, 1.0f);
    }
}

TEST_F(JwsNewReader, OnlyWavelengthAndWavenumberAbscissae) {
    // The whole x code of "DataInfo" counts: a time course differs from a spectrum over nm only
    // above the low byte.
    struct Case {
        const char* what;
        int32_t xCode;
        bool read;
        int16_t wavenumberSource;
    };
    const Case cases[] = {
        {"nm", 0x10000103, true, 0},
        {"cm-1", 0x10000100, true, 1},
        {"Raman shift", 0x10000101, true, 1},
        {"time course", 0x20000103, false, 0},
        {"time course, low byte 0", 0x20000100, false, 0},
        {"spectral axis of another unit", 0x10000102, false, 0},
        {"unit alone", 0x00000003, false, 0},
    };
    for (const Case& c : cases) {
        for (const int shift : {9, 12}) {
            SCOPED_TRACE(std::string(c.what) + (shift == 9 ? ", 512-byte sectors" : ", 4096-byte sectors"));
            Single s;
            s.n = 201;
            s.firstX = 400;
            s.stepX = 10;
            s.xCode = c.xCode;
            s.sectorShift = shift;
            s.ys = Ramp(s.n, 1, 0.5f);
            const int32_t beeps = BeepCount();
            ClearStatusText();
            if (!c.read) {
                EXPECT_EQ(Read(Build(s)), -1);
                EXPECT_EQ(StatusText(), "ファイルが違います");
                EXPECT_EQ(BeepCount(), beeps + 1);
                EXPECT_EQ(MultiReadCount, 0);
                EXPECT_TRUE(MultiReadSpectra.empty());
                EXPECT_TRUE(BoxCaptions().isEmpty());
                continue;
            }
            ASSERT_EQ(Read(Build(s)), 0);
            ASSERT_EQ(MultiReadCount, 1);
            const SpectrumRecord& e = MultiReadSpectra[0];
            ASSERT_EQ(e.PointCount, 201);
            EXPECT_EQ(e.WavenumberSource, c.wavenumberSource);
            // Both ends and the middle; wavenumbers come out reversed into ascending nm.
            for (int k : {0, 100, 200}) {
                SCOPED_TRACE(k);
                const int i = c.wavenumberSource ? 200 - k : k;
                const double x = 400 + 10.0 * i;
                EXPECT_FLOAT_EQ(e.Points[k].X, c.wavenumberSource ? static_cast<float>(1e7 / x) : static_cast<float>(x));
                EXPECT_FLOAT_EQ(e.Points[k].Y, 1 + 0.5f * i);
            }
        }
    }
    // In a ".jwsv" document too: a group over time refuses the document.
    QByteArray multi = Multi(2, {{1}, {2}});
    const QByteArray info = DataInfo(4, 400, 1);
    const qsizetype second = multi.indexOf(info, multi.indexOf(info) + 1);
    ASSERT_GT(second, 0);
    multi = ByteImage().PutRaw(0, multi).PutI32(second + 48, 0x20000103).Bytes();
    ClearStatusText();
    EXPECT_EQ(Read(multi), -1);
    EXPECT_EQ(StatusText(), "ファイルが違います");
    EXPECT_EQ(MultiReadCount, 0);
}

TEST_F(JwsNewReader, FluorescenceChannel) {
    // Channel code 14 (at 52 of "DataInfo") is an intensity. Over wavelengths it is an emission: the
    // fluorescence kind, the intensity per nm as stored and per wavenumber in z. Over wavenumbers or
    // Raman shifts (a Raman spectrum) the intensities stay as stored, whatever offset 60 holds.
    struct Case {
        const char* what;
        int32_t channelCode, ordinateKind, channels;
        int xUnit;  // 3 nm, 0 cm-1, 1 Raman shift
        int16_t kind;
    };
    const Case cases[] = {
        {"one channel, its code repeated at 60", 14, 14, 1, 3, kKindFluorescence},
        {"two channels, their count at 60", 14, 2, 2, 3, kKindFluorescence},
        {"absorbance channel", 3, 3, 1, 3, kKindAbsorption},
        {"intensity over wavenumbers", 14, 14, 1, 0, kKindAbsorption},
        {"intensity over Raman shifts", 14, 14, 1, 1, kKindAbsorption},
        {"intensity over Raman shifts, 0 at 60", 14, 0, 1, 1, kKindAbsorption},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const bool wavelengths = c.xUnit == 3;
        Single s;
        s.n = 301;
        s.firstX = wavelengths ? 400 : 25000;
        s.stepX = wavelengths ? 1 : -50;
        s.xUnit = c.xUnit;
        s.channelCode = c.channelCode;
        s.ordinateKind = c.ordinateKind;
        s.channels = c.channels;
        for (int ch = 0; ch < c.channels; ++ch)
            for (int i = 0; i < s.n; ++i) s.ys.push_back(100.0f * (ch + 1) + i);
        ASSERT_EQ(Read(Build(s)), 0);
        ASSERT_EQ(MultiReadCount, c.channels);
        for (int ch = 0; ch < c.channels; ++ch) {
            const SpectrumRecord& e = MultiReadSpectra[ch];
            ASSERT_EQ(e.PointCount, 301);
            EXPECT_EQ(e.DataKind, c.kind);
            EXPECT_EQ(e.ScanMode, -1);
            for (int k : {0, 150, 300}) {
                SCOPED_TRACE(k);
                const float stored = 100.0f * (ch + 1) + k;  // 25000 cm-1 down to 10000: ascending nm
                const double x = wavelengths ? 400 + k : 1e7 / (25000 - 50.0 * k);
                ASSERT_FLOAT_EQ(e.Points[k].X, static_cast<float>(x));
                if (c.kind == kKindAbsorption) {
                    EXPECT_EQ(e.Points[k].Y, stored);
                    EXPECT_EQ(e.Points[k].Z, stored);
                } else {
                    EXPECT_EQ(e.Points[k].Y, stored);
                    EXPECT_FLOAT_EQ(e.Points[k].Z, static_cast<float>(x * x * stored * 1e-7));
                }
            }
        }
    }
}

TEST_F(JwsNewReader, RamanFileReadsAsItsOwnCsvExport) {
    // A Raman spectrum as the instrument writes it: Raman shifts in "X-Data" (step 0), counts in an
    // intensity channel, and the instrument software's CSV export of it (x in cm-1, y as stored).
    const std::vector<float> shifts = {1500.25f, 1550.5f, 1597.84f, 1620.125f, 1700.75f};
    const std::vector<float> counts = {120.25f, 340.5f, 756.5f, 512.0f, 98.75f};
    Single s;
    s.n = static_cast<int32_t>(shifts.size());
    s.firstX = shifts.front();
    s.stepX = 0;
    s.xUnit = 1;
    s.channelCode = 14;
    s.ordinateKind = 14;
    s.ys = counts;
    s.xData = YData(shifts);
    QByteArray csv =
        "TITLE,\r\nDATA TYPE,RAMAN SPECTRUM\r\nORIGIN,JASCO\r\nXUNITS,1/CM\r\nYUNITS,INTENSITY\r\n"
        "NPOINTS,5\r\nXYDATA\r\n";
    for (size_t i = 0; i < shifts.size(); ++i)
        csv += QByteArray::number(shifts[i], 'g', 9) + ',' + QByteArray::number(counts[i], 'g', 9) + "\r\n";

    ASSERT_EQ(Read(Build(s)), 0);
    ASSERT_EQ(MultiReadCount, 1);
    const SpectrumRecord binary = MultiReadSpectra[0];
    EXPECT_EQ(DialogString, kRamanShiftAnswer);
    EXPECT_EQ(binary.DataKind, kKindAbsorption);
    // 756.5 counts at 1597.84 cm-1 stay 756.5 (as fluorescence they became 193.14).
    ASSERT_EQ(binary.PointCount, 5);
    EXPECT_FLOAT_EQ(binary.Points[2].X, static_cast<float>(1e7 / 1597.84f));
    EXPECT_EQ(binary.Points[2].Y, 756.5f);
    EXPECT_EQ(binary.Points[2].Z, 756.5f);

    FileXUnit = 1;         // the export's x is in cm-1
    FileSpectrumKind = 1;  // and its y as stored
    ASSERT_EQ(ReadDataAsciiMulti(ByteImage::SaveBytes("raman.csv", csv)), 0);
    const SpectrumRecord& text = MultiReadSpectra.at(0);
    ASSERT_EQ(text.PointCount, binary.PointCount);
    for (int32_t i = 0; i < binary.PointCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(binary.Points[i].X, text.Points[i].X);
        EXPECT_EQ(binary.Points[i].Y, text.Points[i].Y);
        EXPECT_EQ(binary.Points[i].Z, text.Points[i].Z);
    }
}

// Parameter records of every value type, read with and without a choice of the ids made into text:
// the walk over them is the same either way (each record's end counted here from its bytes), and
// only the chosen ids get their text.
TEST(JwsTypedProperties, ChosenIdsAloneAreMadeIntoText) {
    struct Record {
        int32_t id;
        int16_t type;
        QByteArray value;  // the bytes after the id and the type
        QString text;      // its text
    };
    const QByteArray chars = Utf16Bytes(QStringLiteral("0.1 sec")) + QByteArray(2, '\0');
    const std::vector<Record> records = {
        {1, 2, ByteImage(2).PutI16(0, -7).Bytes(), "-7"},
        {2, 3, ByteImage(4).PutI32(0, 120000).Bytes(), "120000"},
        {3, 4, ByteImage(4).PutF32(0, 2.5f).Bytes(), "2.5"},
        {4, 5, ByteImage(8).PutF64(0, 400.25).Bytes(), "400.25"},
        {5, 7, ByteImage(8).PutF64(0, 43000.5).Bytes(), "43000.5"},
        {6, 8, ByteImage(4).PutI32(0, static_cast<int32_t>(chars.size())).Bytes() + chars, "0.1 sec"},
        {7, 11, ByteImage(2).PutI16(0, -1).Bytes(), ""},
        {8, 99, QByteArray(), ""},
    };
    QByteArray bytes;
    std::vector<int64_t> ends;
    for (const Record& r : records) {
        bytes += ByteImage(6).PutI32(0, r.id).PutI16(4, r.type).Bytes() + r.value;
        ends.push_back(bytes.size());
    }
    const ByteView view(bytes);
    const auto evenIds = [](int32_t id) { return id % 2 == 0; };
    for (const bool chosen : {false, true}) {
        SCOPED_TRACE(chosen ? "even ids chosen" : "every id");
        int64_t pos = 0;
        for (size_t k = 0; k < records.size(); ++k) {
            SCOPED_TRACE(records[k].id);
            int32_t id = 0;
            QString text = QStringLiteral("before");
            ASSERT_TRUE(ReadTypedProperty(view, pos, id, text, chosen ? +evenIds : nullptr));
            EXPECT_EQ(id, records[k].id);
            EXPECT_EQ(pos, ends[k]);
            EXPECT_EQ(text, !chosen || id % 2 == 0 ? records[k].text : QString());
        }
        // A record cut short is refused either way, its start kept.
        const ByteView cut(reinterpret_cast<const uint8_t*>(bytes.constData()), ends[4] - 1);
        pos = ends[3];
        int32_t id = 0;
        QString text;
        EXPECT_FALSE(ReadTypedProperty(cut, pos, id, text, chosen ? +evenIds : nullptr));
        EXPECT_EQ(pos, ends[3]);
    }
}
