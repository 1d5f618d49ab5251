// The compound-document readers and the V-550, Varian IR, SPA and MDW readers on damaged files:
// real instrument files and built files cut short anywhere, with bytes (and, in compound
// documents, directory fields) overwritten at random (fixed seed). None may crash, hang, or hold
// more points than the file could carry.

#include <gtest/gtest.h>

#include <QFile>
#include <functional>
#include <random>

#include "cfb_builder.h"
#include "formats/state.h"
#include "formats/uv2500_reader.h"
#include "formats/v550_ir_readers.h"
#include "reader_test_support.h"
#include "test_support.h"
#include "v550_ir_fixtures.h"

using namespace lq;
using namespace lqtest;
using cfbtest::CfbBuilder;

namespace {

constexpr int kCasesPerKind = 250;

QByteArray ReadReal(const QString& relative) {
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

// A reader as the fuzz loop calls it: result, and the points it left.
struct FuzzTarget {
    const char* name;
    std::function<int16_t(const QString&, std::vector<SpectrumRecord>&)> read;
    QByteArray bytes;  // a file the reader accepts
    int bytesPerPoint;  // the least number of file bytes one point takes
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

std::vector<FuzzTarget> Targets() {
    return {
        SingleReader("UV2500 real", ReadDataUV2500, ReadReal("shimadzu-spc/ShimadzuDemo.spc"), 16),
        SingleReader("UV2500 small", ReadDataUV2500, UV2500Document(40), 16),
        SingleReader("UV2500 large", ReadDataUV2500, UV2500Document(700), 16),
        SingleReader("V550", ReadDataV550, V550(64, 400, 1).Bytes(), 16),
        SingleReader("Varian IR float", ReadDataVarianIR, Varian(64, 4000, 400).Bytes(), 4),
        SingleReader("Varian IR fixed", ReadDataVarianIR, Varian(64, 4000, 400, 3, 16).Bytes(), 4),
        SingleReader("SPA real", ReadDataSPA, ReadReal("spa/spectre.SPA"), 4),
        SingleReader("SPA", ReadDataSPA, Spa({{2, 600, 0}, {3, 700, 0}, {27, 640, 20}}, 64, 4000, 400).Bytes(), 4),
        SingleReader("MDW", ReadDataMDW, Mdw(5, 256).Bytes(), 4),
    };
}

class CompoundFuzz : public ReaderTest {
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
        if (result == 0) {
            ASSERT_FALSE(recs.empty());
        }
    }
};

TEST_F(CompoundFuzz, TruncatedFiles) {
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
}

TEST_F(CompoundFuzz, OverwrittenBytes) {
    std::mt19937 rng(77);
    for (const FuzzTarget& t : Targets()) {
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
}

TEST_F(CompoundFuzz, RandomBytesAfterTheSignature) {
    std::mt19937 rng(5);
    for (const FuzzTarget& t : Targets()) {
        for (int i = 0; i < 60; ++i) {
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
