// Every Shimadzu reader and the ".SPC" sniffer on damaged files: cut short at every kind of
// length, with bytes overwritten in the header and the data, and made of random bytes after a
// valid signature. None may crash, hang, or hold more points than the file could carry.

#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "formats/instruments/shimadzu_readers.h"
#include "formats/instruments/spc_model.h"
#include "reader_test_support.h"
#include "shimadzu_fixtures.h"

using namespace lq;
using namespace lqtest;

namespace {

constexpr int kCasesPerKind = 300;

struct FuzzTarget {
    const char* name;
    std::function<int16_t(const QString&, SpectrumRecord&)> read;
    ByteImage image;  // a file the reader accepts
};

std::vector<FuzzTarget> Targets() {
    std::vector<float> values(64);
    for (int i = 0; i < 64; ++i) values[i] = 0.01f * i;
    std::vector<int32_t> raw(64);
    for (int i = 0; i < 64; ++i) raw[i] = RawOf(0.05 * i);
    return {
        {"UV2200", ReadDataUV2200, Uv2200(values, 80000, 20000)},
        {"UV2400", ReadDataUV2400, Uv2400(1, values)},
        {"RF5300", ReadDataRF5300, RfImage(kRF5300, values)},
        {"RF551", ReadDataRF551, RfImage(kRF551, values, -0.5f, "EX")},
        {"IRS", ReadDataIRS, IrImage(raw, 4000, -2)},
        {"IR8300", ReadDataIR8300, IrImage(raw, 400, 1, "nm", "A ")},
        {"ReadModeSPC",
         [](const QString& path, SpectrumRecord&) {
             QString model;
             return ReadModeSPC(path, model);
         },
         Uv2400(2, values)},
    };
}

class ShimadzuFuzz : public ReaderTest {
protected:
    void SetUp() override {
        ReaderTest::SetUp();
        SpectrumKind = kModeUndecided;  // no kind question
    }

    // Reads one damaged file and checks what any reader must hold to.
    void Check(const FuzzTarget& t, const QByteArray& bytes, const char* kind, int index) {
        SpectrumRecord rec;
        const int16_t result = t.read(ByteImage::SaveBytes(QStringLiteral("fuzz.bin"), bytes), rec);
        SCOPED_TRACE(testing::Message() << t.name << " " << kind << " #" << index << " size " << bytes.size());
        ASSERT_TRUE(result == 0 || result == -1) << result;
        ASSERT_LE(FileBuffer.size(), bytes.size());
        // Every point stands for at least four bytes of the file.
        ASSERT_LE(static_cast<qsizetype>(rec.Points.capacity()) * 4, bytes.size());
        if (result == 0 && QString(t.name) != QLatin1String("ReadModeSPC")) {
            ASSERT_GE(rec.PointCount, 1);
            ASSERT_EQ(static_cast<int32_t>(rec.Points.size()), rec.PointCount);
        }
    }
};

TEST_F(ShimadzuFuzz, TruncatedFiles) {
    std::mt19937 rng(1234);
    for (const FuzzTarget& t : Targets()) {
        const QByteArray whole = t.image.Bytes();
        for (int i = 0; i < kCasesPerKind; ++i) {
            // Every short length first, then lengths anywhere up to one byte short.
            const qsizetype len = i < 64 ? i : std::uniform_int_distribution<qsizetype>(0, whole.size() - 1)(rng);
            Check(t, whole.left(len), "truncated", i);
            if (HasFatalFailure()) return;
        }
    }
}

TEST_F(ShimadzuFuzz, OverwrittenBytes) {
    std::mt19937 rng(5678);
    for (const FuzzTarget& t : Targets()) {
        const QByteArray whole = t.image.Bytes();
        for (int i = 0; i < kCasesPerKind; ++i) {
            QByteArray bytes = whole;
            const int hits = std::uniform_int_distribution<int>(1, 12)(rng);
            for (int h = 0; h < hits; ++h) {
                // Mostly the header, where offsets and counts live; keep the first two bytes.
                const qsizetype end = std::min<qsizetype>(bytes.size(), h % 3 == 0 ? bytes.size() : 520);
                const qsizetype at = std::uniform_int_distribution<qsizetype>(2, end - 1)(rng);
                bytes[at] = static_cast<char>(std::uniform_int_distribution<int>(0, 255)(rng));
            }
            Check(t, bytes, "overwritten", i);
            if (HasFatalFailure()) return;
        }
    }
}

TEST_F(ShimadzuFuzz, RandomBytesAfterTheSignature) {
    std::mt19937 rng(91011);
    for (const FuzzTarget& t : Targets()) {
        const QByteArray signature = t.image.Bytes().left(t.image.Bytes().startsWith("\xAB\xAD") ? 4 : 8);
        for (int i = 0; i < kCasesPerKind; ++i) {
            QByteArray bytes = signature;
            const int len = std::uniform_int_distribution<int>(0, 1500)(rng);
            for (int k = 0; k < len; ++k) bytes.append(static_cast<char>(rng() & 0xFF));
            if (i % 2 == 0 && bytes.startsWith("\xAB\xAD") && bytes.size() >= 36) {
                // Half of the UV-2200 files get a length field that matches and offsets inside the
                // file, so that the reader gets as far as the data block.
                auto putBE = [&bytes](int at, uint32_t v) {
                    for (int k = 0; k < 4; ++k) bytes[at + k] = static_cast<char>(v >> (24 - 8 * k));
                };
                const auto size = static_cast<uint32_t>(bytes.size());
                putBE(4, size);
                putBE(8, rng() % size);
                putBE(24, rng() % size);
                putBE(32, rng() % size);
            }
            Check(t, bytes, "random", i);
            if (HasFatalFailure()) return;
        }
    }
}

}  // namespace
