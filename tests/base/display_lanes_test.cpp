#include "base/lanes/display_lanes.h"

#include <gtest/gtest.h>
#include <immintrin.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "base/lanes/point_fields.h"
#include "base/lanes/point_triples.h"
#include "base/text/rounding.h"
#include "base/text/single_math.h"
#include "vector_widths.h"

using namespace lq;

namespace {

uint32_t Bits(float v) {
    return std::bit_cast<uint32_t>(v);
}

// Values that put the display rows' steps to the test: zeros and signs, the ends of the single
// range, values that are not numbers, absorbances around the ends of the power's range, and
// ordinary values; the rest drawn at random around them (seeded, so every run sees the same).
std::vector<float> EdgeAndRandomValues(size_t count, uint32_t seed) {
    const float inf = std::numeric_limits<float>::infinity();
    std::vector<float> v = {0.0f,      -0.0f, 1.0f,   -1.0f,   2.0f,     -36.0f, -36.000004f, 39.0f,
                            39.00001f, 40.0f, -37.0f, 3.4e38f, -3.4e38f, 1e-45f, -1e-45f,     1.2e-38f,
                            inf,       -inf,  NAN,    -NAN,    0.30103f, 1e-7f,  65504.0f,    7.0f / 3};
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> ordinary(-3.0f, 5.0f);
    std::uniform_int_distribution<size_t> pick(0, 99);
    while (v.size() < count) {
        const size_t k = pick(rng);
        v.push_back(k < v.size() && k < 24 ? v[k] : k < 30 ? ordinary(rng) * 1e20f : ordinary(rng));
    }
    return v;
}

// The derivative's sums of one point, its window ys[i - b .. i + b] added in window order.
float OnePointSlope(const std::vector<float>& ys, int32_t i, int32_t b, double divisor) {
    double sum = 0, weighted = 0;
    for (int32_t k = 0; k <= 2 * b; ++k) {
        sum += ys[static_cast<size_t>(i - b + k)];
        weighted += static_cast<double>(k) * ys[static_cast<size_t>(i - b + k)];
    }
    return SingleOrZero((12.0 * weighted - 6.0 * (2 * b) * sum) / divisor);
}

// The largest span of binary exponents for which a derivative's sums over windows of m points,
// with whole coefficients adding up to at most c, stay exact in double.
int ExactSpan(uint32_t c) {
    return 29 - static_cast<int>(std::bit_width(c));
}

// Values whose binary exponents span exactly `span`, for windows of 2b + 1 points: the largest
// single of exponent `span` but for a pair around every 40th point c, 1 at c - t and 1 + 2^-23 at
// c + t, where c + t is an odd place of the window (t = 1 for even b, else 2). The window of c then
// has a tiny slope (1 + 2^-23 - 1, times t) while its weighted sum is odd and near the top of the
// double's digits: 12.0 * W rounds once that sum needs one more digit than a double has.
std::vector<float> ValuesSpanning(int32_t n, int span, int32_t b) {
    std::vector<float> v(static_cast<size_t>(n), std::ldexp(2.0f - 0x1p-23f, span));
    const int32_t t = b % 2 == 0 ? 1 : 2;
    for (int32_t c = 20; c + t < n; c += 40) {
        v[static_cast<size_t>(c - t)] = 1.0f;
        v[static_cast<size_t>(c + t)] = 1.0f + 0x1p-23f;
    }
    return v;
}

}  // namespace

// Each point of the transmittance row is TransmittanceOf of its Y and Z, bit for bit, in every
// lane of a group of four and in the rest.
TEST(DisplayLanes, TransmittanceRowIsTheOnePointForm) {
    const std::vector<float> values = EdgeAndRandomValues(4099, 7);
    for (const size_t length : {size_t{0}, size_t{1}, size_t{3}, size_t{4}, size_t{5}, values.size()}) {
        for (size_t start = 0; start < 4 && start + length <= values.size(); ++start) {
            SCOPED_TRACE(testing::Message() << "length " << length << " start " << start);
            std::vector<float> row0, py(length, 5.0f), pz(length, 5.0f);
            std::vector<float> ys, zs, ty(length), tz(length);
            for (size_t i = 0; i < length; ++i) {
                const float y = values[start + i];
                const float z = i % 3 == 0 ? y : values[values.size() - 1 - i];
                row0.insert(row0.end(), {static_cast<float>(i), y, z});
                ys.push_back(y);
                zs.push_back(z);
            }
            FillTransmittanceRow(row0.data(), py.data(), pz.data(), static_cast<int32_t>(length));
            TransmittanceOfValues(ys.data(), zs.data(), ty.data(), tz.data(), static_cast<int32_t>(length));
            for (size_t i = 0; i < length; ++i) {
                const float wantY = TransmittanceOf(ys[i]);
                const float wantZ = zs[i] == ys[i] ? wantY : TransmittanceOf(zs[i]);
                ASSERT_EQ(Bits(py[i]), Bits(wantY)) << i;
                ASSERT_EQ(Bits(pz[i]), Bits(wantZ)) << i;
                ASSERT_EQ(Bits(ty[i]), Bits(wantY)) << i;
                ASSERT_EQ(Bits(tz[i]), Bits(wantZ)) << i;
            }
        }
    }
}

// The whole windows of the derivative give each point the sums of its window added in window
// order, bit for bit: for narrow and wide windows on both sides of where the direct sums give way
// to the sliding sums (and to the sums in order), values whose exponents lie close together and
// far apart (throughout, or in a few windows among smooth ones), spans at the limit of exact
// direct sums and of exact sliding sums and one above each, signed zeros (a window whose
// differences are all -0 - +0 gives +0), values that do not fit (they give 0, whatever the target
// held) or are not numbers; in each vector form the processor has.
TEST(DisplayLanes, DerivativeWindowsAreTheOnePointSums) {
    enum Fill { kSmooth, kSpanDirect, kSpanSlide, kSignedZeros };
    const struct {
        const char* name;
        Fill fill;
        float scale;       // of the smooth part (it crosses zero at 314)
        int32_t edgeFrom;  // edge values among them from this point on, every 37th ..
        int32_t edgeTo;    // .. below this one
        int above;         // how far the span of ValuesSpanning lies above the limit
    } kinds[] = {{"smooth", kSmooth, 1.0f, 0, 0, 0},
                 {"tiny", kSmooth, 1e-30f, 0, 0, 0},
                 {"with edge values", kSmooth, 1.0f, 0, 1000, 0},
                 {"with edge values in a few windows", kSmooth, 1.0f, 300, 420, 0},
                 {"span at the limit of the direct sums", kSpanDirect, 0, 0, 0, 0},
                 {"span one above the limit of the direct sums", kSpanDirect, 0, 0, 0, 1},
                 {"span at the limit of the sliding sums", kSpanSlide, 0, 0, 0, 0},
                 {"span one above the limit of the sliding sums", kSpanSlide, 0, 0, 0, 1},
                 {"+0 then -0", kSignedZeros, 0, 0, 0, 0}};
    for (const int bits : VectorWidths())
        for (const auto& kind : kinds)
            for (const int32_t b : {1, 2, 5, 6, 7, 8, 12, 14, 15, 32, 33, 100}) {
                SCOPED_TRACE(testing::Message() << kind.name << " b " << b << ", " << bits << "-bit vectors");
                const int32_t n = 1000;
                const int32_t m = 2 * b + 1;
                const auto um = static_cast<uint32_t>(m);
                const int directSpan = ExactSpan(3 * um * (um - 1) / 2);
                const int slideSpan = ExactSpan(um * (um + 1) / 2 + 16 * um);
                std::vector<float> ys(static_cast<size_t>(n));
                const std::vector<float> edge = EdgeAndRandomValues(static_cast<size_t>(n), 11 + b);
                switch (kind.fill) {
                    case kSmooth:
                        for (int32_t i = 0; i < n; ++i)
                            ys[static_cast<size_t>(i)] =
                                i >= kind.edgeFrom && i < kind.edgeTo && i % 37 == 5
                                    ? edge[static_cast<size_t>(i)]
                                    : kind.scale * std::sin(static_cast<float>(i) * 0.01f);
                        break;
                    case kSpanDirect:
                        ys = ValuesSpanning(n, directSpan + kind.above, b);
                        break;
                    case kSpanSlide:
                        ys = ValuesSpanning(n, slideSpan + kind.above, b);
                        break;
                    case kSignedZeros:
                        for (int32_t i = 0; i < n; ++i) ys[static_cast<size_t>(i)] = i < 400 ? 0.0f : -0.0f;
                        break;
                }
                const double divisor = static_cast<double>(static_cast<float>(int64_t{m - 1} * m * (m + 1)));
                std::vector<float> work(static_cast<size_t>(n), 42.0f);
                const VectorWidth width(bits);
                const int32_t end = DerivativeWholeWindows(ys.data(), work.data(), b, n, b, divisor);
                ASSERT_LE(end, n - b);
                ASSERT_GT(end, n - b - 64);
                for (int32_t i = b; i < end; ++i)
                    ASSERT_EQ(Bits(work[static_cast<size_t>(i)]), Bits(OnePointSlope(ys, i, b, divisor)))
                        << i;
            }
}

// A spectrum's own points scaled sixteen at a time: y and z of each point done are SingleOrZero of
// (Y - o) k and (Z - o) k, bit for bit; the value arrays keep their bits past the points done;
// `differ` tells whether a point done has a z whose bits differ from its y's. Points with Z the same
// as Y or not, starts off a multiple of sixteen, offsets and factors that push values past the single
// range; ys and zs each given or not; in each vector width the processor has (the form leaves the
// points to the 256-bit form where it has no 512-bit vectors).
TEST(DisplayLanes, ScaledRawPointsAreTheOnePointForm) {
    const int32_t n = 1003;
    const std::vector<float> values = EdgeAndRandomValues(3 * static_cast<size_t>(n), 41);
    const std::vector<float> before = EdgeAndRandomValues(3 * static_cast<size_t>(n), 43);
    for (const int bits : WideVectorWidths())
        for (const bool zAsY : {true, false})
            for (const int32_t from : {0, 1, 7})
                for (const int outputs : {0, 2, 4, 6})  // ys 2, zs 4
                    for (const auto& [o, k] :
                         {std::pair{0.0, 1.0}, {0.125, -1.25}, {-3.0, 1e30}, {1e38, 1e-300}}) {
                        SCOPED_TRACE(testing::Message()
                                     << "Z as Y " << zAsY << " from " << from << " outputs " << outputs
                                     << " o " << o << " k " << k << ", " << bits << "-bit vectors");
                        std::vector<float> raw = values;
                        if (zAsY)
                            for (int32_t j = 0; j < n; ++j)
                                raw[3 * static_cast<size_t>(j) + 2] = raw[3 * static_cast<size_t>(j) + 1];
                        std::vector<float> ys(before.begin(), before.begin() + n),
                            zs(before.begin() + n, before.begin() + 2 * n);
                        bool differ = false;
                        const VectorWidth width(bits);
                        const int32_t done = ScaleRawPointFields(
                            raw.data(), from, n, o, k, outputs & 2 ? ys.data() : nullptr,
                            outputs & 4 ? zs.data() : nullptr, differ);
                        ASSERT_GE(done, from);
                        ASSERT_LE(done, n);
                        if (bits == 512) {
                            ASSERT_GT(done, n - 16);
                        }
                        bool wantDiffer = false;
                        for (int32_t j = 0; j < n; ++j) {
                            const size_t at = 3 * static_cast<size_t>(j);
                            const bool put = j >= from && j < done;
                            const float y = SingleOrZero((static_cast<double>(raw[at + 1]) - o) * k);
                            const float z = SingleOrZero((static_cast<double>(raw[at + 2]) - o) * k);
                            if (put && Bits(y) != Bits(z)) wantDiffer = true;
                            ASSERT_EQ(Bits(ys[static_cast<size_t>(j)]),
                                      Bits(put && (outputs & 2) ? y : before[static_cast<size_t>(j)]))
                                << "point " << j;
                            ASSERT_EQ(Bits(zs[static_cast<size_t>(j)]),
                                      Bits(put && (outputs & 4) ? z : before[static_cast<size_t>(n + j)]))
                                << "point " << j;
                        }
                        EXPECT_EQ(differ, wantDiffer);
                    }
}

// Eight points loaded field by field hold each point's x, y and z in its own lane, and stored
// back give the same bytes: from every start within a group of eight, on values that are not
// numbers too (whose bits must pass unchanged).
__attribute__((target("avx2"))) static void LoadAndStoreEight(const float* from, float* to, float* fields) {
    const PointLanes8 p = LoadPointLanes8(from);
    _mm256_storeu_ps(fields, p.x);
    _mm256_storeu_ps(fields + 8, p.y);
    _mm256_storeu_ps(fields + 16, p.z);
    StorePointLanes8(to, p.x, p.y, p.z);
}

TEST(DisplayLanes, EightPointsFieldByFieldAreThePoints) {
    if (!HasWideVectors()) GTEST_SKIP() << "no 256-bit vectors";
    const std::vector<float> values = EdgeAndRandomValues(24 + 8 * 3, 37);
    for (size_t start = 0; start < 8; ++start) {
        SCOPED_TRACE(testing::Message() << "start " << start);
        const float* from = values.data() + 3 * start;
        std::vector<float> to(24, 5.0f), fields(24);
        LoadAndStoreEight(from, to.data(), fields.data());
        for (size_t j = 0; j < 8; ++j)
            for (size_t f = 0; f < 3; ++f) {
                ASSERT_EQ(Bits(fields[8 * f + j]), Bits(from[3 * j + f])) << "point " << j << " field " << f;
                ASSERT_EQ(Bits(to[3 * j + f]), Bits(from[3 * j + f])) << "point " << j << " field " << f;
            }
    }
}
