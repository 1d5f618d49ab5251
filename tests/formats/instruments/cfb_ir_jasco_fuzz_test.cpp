// The compound-document readers (UV-2500, newer JASCO), the older JASCO readers with their sniffer,
// and the V-550, Varian IR, SPA and MDW readers on damaged files:
// real instrument files and built files cut short anywhere, with bytes (and, in compound
// documents, directory fields) overwritten at random (fixed seed). None may crash, hang, or hold
// more points than the file could carry.

#include <gtest/gtest.h>

#include <QFile>
#include <functional>
#include <random>

#include "cfb_builder.h"
#include "formats/instruments/jasco_readers.h"
#include "formats/reading/state.h"
#include "formats/instruments/uv2500_reader.h"
#include "formats/instruments/v550_ir_readers.h"
#include "reader_test_support.h"
#include "test_support.h"
#include "v550_ir_fixtures.h"

using namespace lq;
using namespace lqtest;
using cfbtest::CfbBuilder;

namespace {

constexpr int kCasesPerKind = 150;

// A real file's bytes; empty without the folder of real files, whose targets are then left out.
QByteArray ReadReal(const QString& relative) {
    if (!HasTestData()) return {};
    QFile f(TestDataPath(relative));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray Doubles(int n, double first, double step) {
    ByteImage b;
    for (int i = 0; i < n; ++i) b.PutF64(8 * i, first + step * i);
    return b.Bytes();
}

QByteArray UV2500Document(int n) {
    CfbBuilder b;
    b.Stream("DataSetHeaderInfo", ByteImage(40).PutU8(0, 7).PutAscii(1, "RawData").PutF64(12, 40000.5).Bytes());
    b.Stream("Data Header.1", ByteImage().PutI32(0, n).Bytes());
    b.Stream("X Data.1", Doubles(n, 200, 1)).Stream("Y Data.1", Doubles(n, 0.1, 0.01));
    return b.Layout("..DFDMS").Build();
}

// A small newer JASCO document with `n` points, and an older multi-spectrum file.
QByteArray JwsNewDocument(int n) {
    ByteImage data(96);
    data.PutI32(0, 3).PutI32(4, 1).PutI32(20, n).PutF64(24, 400).PutF64(40, 1).PutI32(48, 0x10000103);
    ByteImage ys;
    for (int i = 0; i < n; ++i) ys.PutF32(4 * i, 1.0f + i);
    ByteImage base(60);
    base.PutI32(0, 1).PutI32(21, 4).PutF64(29, 43000.5);
    ByteImage param(40);
    param.PutI32(0, 1).PutI32(12, 6).PutI16(16, 3).PutI32(18, 200).PutI32(22, 7).PutI16(26, 8).PutI32(28, 8);
    param.PutRaw(32, cfbtest::Utf16Bytes("2 n"));
    CfbBuilder b;
    b.Stream("BaseInfo", base.Bytes()).Stream("SampleInfo", ByteImage(12).PutI32(0, 1).Bytes());
    b.Stream("DataInfo", data.Bytes()).Stream("Y-Data", ys.Bytes()).Stream("MeasParam", param.Bytes());
    return b.Layout("FDMSD").Build();
}

QByteArray JwsOldMulti(int16_t m, int32_t n) {
    ByteImage img(1856);
    img.PutBytes(0, {0x4C, 0x7E, 0x53, 0x20, 0x01, 0x00, 0x01, 0x83}).PutAscii(8, "SPECMAN");
    img.PutI16(130, m).PutI32(132, n).PutF64(136, 400).PutF64(152, 1).PutU8(160, 3).PutU8(164, 0);
    img.PutAscii(852, "2 nm").PutAscii(932, "350 nm");
    for (int i = 0; i < m * n; ++i) img.PutF32(1856 + 4 * i, 10.0f + i);
    return img.Bytes();
}

QByteArray JwsOldSingle(int32_t n) {
    QByteArray b = JwsOldMulti(1, 0);
    ByteImage img(1784);
    img.PutRaw(0, b.left(1784)).PutU8(7, 0x82).PutI32(132, n).PutU8(160, 0).PutF64(136, 4000).PutF64(152, -2);
    for (int i = 0; i < n; ++i) img.PutF32(1784 + 4 * i, 1.0f + i);
    return img.Bytes();
}

QByteArray JwsCd(int32_t n) {
    ByteImage img(640);
    img.PutBytes(0, {0x4C, 0x7E, 0x53}).PutAscii(16, "9078 J-WIN").PutI32(212, n).PutF64(252, 400).PutF64(260, 200);
    for (int i = 0; i < n; ++i) img.PutF32(640 + 4 * i, 0.5f);
    return img.Bytes();
}

// A reader as the fuzz loop calls it: result, and the points it left.
struct FuzzTarget {
    const char* name;
    std::function<int16_t(const QString&, std::vector<SpectrumRecord>&)> read;
    QByteArray bytes;  // a file the reader accepts
    int bytesPerPoint;  // the least number of file bytes one point takes
    bool givesSpectra = true;  // false for a sniffer
};

FuzzTarget SingleReader(const char* name, int16_t (*reader)(const QString&, SpectrumRecord&), QByteArray bytes,
                        int bytesPerPoint) {
    return {name,
            [reader](const QString& path, std::vector<SpectrumRecord>& out) {
                out.assign(1, SpectrumRecord{});
                return reader(path, out[0]);
            },
            std::move(bytes), bytesPerPoint};
}

FuzzTarget MultiReader(const char* name, int16_t (*reader)(const QString&), QByteArray bytes) {
    return {name, [reader](const QString& path, std::vector<SpectrumRecord>&) { return reader(path); }, std::move(bytes), 4};
}

std::vector<FuzzTarget> Targets() {
    std::vector<FuzzTarget> targets = {
        SingleReader("UV2500 real", ReadDataUV2500, ReadReal("shimadzu-spc/ShimadzuDemo.spc"), 16),
        SingleReader("UV2500 small", ReadDataUV2500, UV2500Document(40), 16),
        SingleReader("UV2500 large", ReadDataUV2500, UV2500Document(700), 16),
        SingleReader("V550", ReadDataV550, V550(64, 400, 1).Bytes(), 16),
        SingleReader("Varian IR float", ReadDataVarianIR, Varian(64, 4000, 400).Bytes(), 4),
        SingleReader("Varian IR fixed", ReadDataVarianIR, Varian(64, 4000, 400, 16).Bytes(), 4),
        SingleReader("SPA real", ReadDataSPA, ReadReal("spa/spectre.SPA"), 4),
        SingleReader("SPA", ReadDataSPA, Spa({{2, 600, 0}, {3, 700, 0}, {27, 640, 20}}, 64, 4000, 400).Bytes(), 4),
        SingleReader("MDW", ReadDataMDW, Mdw(5, 256).Bytes(), 4),
        MultiReader("JWS new legacy", ReadDataJwsNew, ReadReal("jasco-jws/legacy_trans_512.jws")),
        MultiReader("JWS new fluorescence", ReadDataJwsNew, ReadReal("jasco-jws/sample_fluorescence.jws")),
        MultiReader("JWS new batch", ReadDataJwsNew, ReadReal("jasco-jws/2022_05_14-1.jwb")),
        MultiReader("JWS new small", ReadDataJwsNew, JwsNewDocument(50)),
        MultiReader("JWS new large", ReadDataJwsNew, JwsNewDocument(1500)),
        MultiReader("JWS old N real", ReadDataJwsOldN, ReadReal("jasco-jws/uvvis_abs.jws")),
        MultiReader("JWS old N", ReadDataJwsOldN, JwsOldMulti(3, 40)),
        SingleReader("JWS old", ReadDataJwsOld, JwsOldSingle(60), 4),
        SingleReader("JWS CD", ReadDataJwsCD, JwsCd(60), 4),
        {"ReadModeJWS",
         [](const QString& path, std::vector<SpectrumRecord>&) {
             QString model;
             return ReadModeJWS(path, model);
         },
         JwsOldMulti(2, 10), 4, false},
    };
    if (!HasTestData()) std::erase_if(targets, [](const FuzzTarget& t) { return t.bytes.isEmpty(); });
    return targets;
}

class CfbIrJascoFuzz : public ReaderTest {
protected:
    void SetUp() override {
        ReaderTest::SetUp();
        SpectrumKind = kModeUndecided;
    }

    void Check(const FuzzTarget& t, const QByteArray& bytes, const char* kind, int index) {
        std::vector<SpectrumRecord> recs;
        MultiReadSpectra.clear();
        MultiReadCount = 0;
        const int16_t result = t.read(ByteImage::SaveBytes(QStringLiteral("fuzz.bin"), bytes), recs);
        SCOPED_TRACE(testing::Message() << t.name << " " << kind << " #" << index << " size " << bytes.size());
        ASSERT_TRUE(result == 0 || result == 1 || result == -1) << result;
        ASSERT_LE(FileBuffer.size(), bytes.size());
        // A multi-spectrum reader counts exactly the entries it built.
        ASSERT_EQ(MultiReadCount, static_cast<int32_t>(MultiReadSpectra.size()));
        recs.insert(recs.end(), MultiReadSpectra.begin(), MultiReadSpectra.end());
        for (const auto& r : recs) {
            ASSERT_LE(static_cast<qsizetype>(r.Points.capacity()) * t.bytesPerPoint, bytes.size());
            if (result == 0) {
                ASSERT_GE(r.PointCount, 1);
                ASSERT_EQ(static_cast<int32_t>(r.Points.size()), r.PointCount);
            }
        }
        if (result == 0 && t.givesSpectra) {
            ASSERT_FALSE(recs.empty());
        }
    }
};

TEST_F(CfbIrJascoFuzz, TruncatedFiles) {
    std::mt19937 rng(2024);
    for (const FuzzTarget& t : Targets()) {
        ASSERT_FALSE(t.bytes.isEmpty()) << t.name;
        for (int i = 0; i < kCasesPerKind; ++i) {
            const qsizetype len = i < 40 ? i * 13 : std::uniform_int_distribution<qsizetype>(0, t.bytes.size() - 1)(rng);
            WatchBoxes();
            Check(t, t.bytes.left(len), "truncated", i);
            if (HasFatalFailure()) return;
        }
    }
    LQ_SKIP_WITHOUT_TESTDATA();  // the built files were cut; the real ones need their folder
}

TEST_F(CfbIrJascoFuzz, OverwrittenBytes) {
    std::mt19937 rng(77);
    for (const FuzzTarget& t : Targets()) {
        ASSERT_FALSE(t.bytes.isEmpty()) << t.name;
        for (int i = 0; i < kCasesPerKind; ++i) {
            QByteArray bytes = t.bytes;
            std::uniform_int_distribution<qsizetype> at(0, bytes.size() - 1);
            const int count = 1 + static_cast<int>(rng() % 24);
            for (int k = 0; k < count; ++k) {
                qsizetype p = at(rng);
                // Half of the hits go to directory-entry fields (start sector and size), where a
                // damaged value decides which runs are cut and where streams are looked for.
                if (k % 2 == 0) p = (p / 128) * 128 + 116 + static_cast<qsizetype>(rng() % 8);
                if (p < bytes.size()) bytes[p] = static_cast<char>(rng());
            }
            WatchBoxes();
            Check(t, bytes, "overwritten", i);
            if (HasFatalFailure()) return;
        }
    }
    LQ_SKIP_WITHOUT_TESTDATA();  // the built files were damaged; the real ones need their folder
}

TEST_F(CfbIrJascoFuzz, RandomBytesAfterTheSignature) {
    std::mt19937 rng(5);
    for (const FuzzTarget& t : Targets()) {
        for (int i = 0; i < 40; ++i) {
            QByteArray bytes(static_cast<qsizetype>(512 * (1 + rng() % 24)), '\0');
            for (auto& c : bytes) c = static_cast<char>(rng());
            bytes.replace(0, 8, QByteArray::fromHex("d0cf11e0a1b11ae1"));
            WatchBoxes();
            Check(t, bytes, "random", i);
            if (HasFatalFailure()) return;
        }
    }
}

}  // namespace
