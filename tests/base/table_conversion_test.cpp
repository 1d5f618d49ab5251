#include "base/lanes/table_conversion.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "base/lanes/wide_vectors.h"
#include "base/text/single_math.h"
#include "helper_threads.h"
#include "vector_widths.h"

using namespace lq;

namespace {

struct Point {
    float X, Y, Z;
};
static_assert(sizeof(Point) == 3 * sizeof(float));

bool Convert(std::vector<Point>& pts, const TableConversion& c, bool& finite) {
    return ConvertTablePoints(pts.empty() ? nullptr : &pts.front().X, pts.size(), c, finite);
}

// Transmittances from 0.5 on whose quick decimal logarithm of t / full lies too near a value halfway
// between two singles to decide the single: the lanes hand them to the one-point form.
std::vector<float> UnsettledTransmittances(double full, size_t count) {
    std::vector<float> v;
    for (float t = 0.5f; v.size() < count; t = std::nextafter(t, INFINITY)) {
        float settled = 0;
        if (!single_math::Settled(single_math::QuickLn(t / full) * 0.43429448190325182765, settled))
            v.push_back(t);
    }
    return v;
}

// Singles that put every step of the conversions to the test: zeros and signs, the ends of the
// ranges, values that are not numbers, transmittances around 1 and 100, and wavenumbers of all sizes.
std::vector<float> EdgeValues() {
    const float inf = std::numeric_limits<float>::infinity();
    std::vector<float> v = {0.0f,  -0.0f, -1.0f,   1.0f,     100.0f,   99.99999f, 100.00001f, 1.0000001f,
                            0.5f,  2.0f,  200.0f,  1e-3f,    1e-30f,   1e-45f,    1.2e-38f,   3.4e38f,
                            inf,   -inf,  NAN,     -NAN,     4000.0f,  400.0f,    1e7f,       0.971056f,
                            12.5f, 1e-7f, 65504.f, 7.0f / 3, 1.0f / 3, 3.0e-39f,  -1e-45f,    2.5e5f};
    // A sweep through the whole range of positive singles, and transmittances in steps.
    for (uint32_t bits = 1; bits < 0x7f800000u; bits += 0x00a3d71bu) v.push_back(std::bit_cast<float>(bits));
    for (int i = 0; i <= 2000; ++i) v.push_back(static_cast<float>(i) * 0.0517f);
    for (const double full : {1.0, 100.0})
        for (const float t : UnsettledTransmittances(full, 6)) v.insert(v.begin() + 40, t);
    return v;
}

}  // namespace

// Every point ends as the one-point forms give it, bit for bit, in each width of vectors the
// processor runs, whatever the run's length (whole groups of eight or four and the rest), and a
// wavenumber at or below 0, or a value that ends infinite, wherever it stands, is reported.
TEST(TableConversion, ConvertsEachPointAsTheOnePointForms) {
    const std::vector<float> values = EdgeValues();
    for (const int bits : VectorWidths())
        for (const bool wavenumbers : {false, true})
            for (const bool transmittance : {false, true})
                for (const double full : {1.0, 100.0})
                    for (const size_t length : {size_t{0}, size_t{1}, size_t{3}, size_t{4}, size_t{7},
                                                size_t{8}, size_t{13}, values.size()}) {
                        const VectorWidth width(bits);
                        SCOPED_TRACE(testing::Message()
                                     << "bits " << bits << " wavenumbers " << wavenumbers << " transmittance "
                                     << transmittance << " full " << full << " length " << length);
                        // Each run starts at a different offset, so that each value meets every lane.
                        for (size_t start = 0; start < 8 && start + length <= values.size(); ++start) {
                            std::vector<Point> pts;
                            for (size_t i = 0; i < length; ++i) {
                                const float y = values[start + i];
                                pts.push_back({values[values.size() - 1 - start - i], y, y});
                            }
                            const std::vector<Point> before = pts;
                            const TableConversion c{wavenumbers, transmittance, full, 10.0f};
                            bool finite = false;
                            const bool positive = Convert(pts, c, finite);
                            bool allPositive = true, allFinite = true;
                            for (size_t i = 0; i < length; ++i) {
                                Point want = before[i];
                                if (wavenumbers) {
                                    allPositive = allPositive && want.X > 0;
                                    want.X = WavenumberToNm(want.X);
                                }
                                if (transmittance)
                                    want.Y = want.Z = AbsorbanceFromTransmittance(want.Y, full, 10.0f);
                                allFinite = allFinite && std::isfinite(want.X) && std::isfinite(want.Y);
                                ASSERT_EQ(std::bit_cast<uint32_t>(pts[i].X), std::bit_cast<uint32_t>(want.X))
                                    << i;
                                ASSERT_EQ(std::bit_cast<uint32_t>(pts[i].Y), std::bit_cast<uint32_t>(want.Y))
                                    << i;
                                ASSERT_EQ(std::bit_cast<uint32_t>(pts[i].Z), std::bit_cast<uint32_t>(want.Z))
                                    << i;
                            }
                            EXPECT_EQ(positive, allPositive);
                            if (allPositive) {
                                EXPECT_EQ(finite, allFinite);
                            }
                        }
                    }
}

// One bad point among good ones, in each lane of a group of eight or four and in the rest, in
// each width of vectors.
TEST(TableConversion, ReportsOneBadPointWhereverItStands) {
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        float x, y;
        bool positive, finite;
    } cases[] = {
        {0.0f, 0.5f, false, true},  {-0.0f, 0.5f, false, true},  {-1.0f, 0.5f, false, true},
        {NAN, 0.5f, false, true},   {1e-45f, 0.5f, true, false}, {1000.0f, inf, true, false},
        {1000.0f, NAN, true, true},  // not a number is no transmittance above 0: it becomes 10
    };
    for (const int bits : VectorWidths())
        for (const auto& c : cases)
            for (size_t at = 0; at < 17; ++at) {
                const VectorWidth width(bits);
                SCOPED_TRACE(testing::Message()
                             << "bits " << bits << " x " << c.x << " y " << c.y << " at " << at);
                std::vector<Point> pts(17, Point{1000.0f, 0.5f, 0.5f});
                pts[at] = {c.x, c.y, c.y};
                bool finite = false;
                EXPECT_EQ(Convert(pts, {true, true, 1.0, 10.0f}, finite), c.positive);
                if (c.positive) {
                    EXPECT_EQ(finite, c.finite);
                }
            }
}

// The evenly spaced abscissae are each point's x = i * step + first as the one-point form gives it,
// bit for bit, in each width of vectors, over runs that cross 0 and runs of every length; Y and Z
// stay as they were.
TEST(TableConversion, FillsEvenAbscissaeAsTheOnePointForm) {
    const struct {
        double first, step;
    } grids[] = {
        {499.47293819772955, 0.9642334714241884},  // a wavenumber grid upwards
        {4000.0, -0.482117},                       // downwards, to below 0
        {-3.3, 0.7},                               // from below 0 upwards
        {190.0, 0.1},                              // a wavelength grid
        {1e-300, 1e-301},                          // wavenumbers so small that 1e7 / x is infinite
        {0.0, 0.0},
    };
    for (const int bits : VectorWidths())
        for (const bool wavenumbers : {false, true})
            for (const auto& g : grids)
                for (const size_t length : {size_t{0}, size_t{1}, size_t{3}, size_t{4}, size_t{7}, size_t{8},
                                            size_t{13}, size_t{16}, size_t{9001}}) {
                    const VectorWidth width(bits);
                    SCOPED_TRACE(testing::Message()
                                 << "bits " << bits << " wavenumbers " << wavenumbers << " first " << g.first
                                 << " step " << g.step << " length " << length);
                    std::vector<Point> pts(length);
                    for (size_t i = 0; i < length; ++i) pts[i] = {-7.0f, static_cast<float>(i), 0.5f};
                    FillEvenAbscissae(pts.empty() ? nullptr : &pts.front().X, length, g.first, g.step,
                                      wavenumbers);
                    for (size_t i = 0; i < length; ++i) {
                        const double x = static_cast<double>(i) * g.step + g.first;
                        const float want = wavenumbers && x > 0 ? WavenumberToNm(x) : static_cast<float>(x);
                        ASSERT_EQ(std::bit_cast<uint32_t>(pts[i].X), std::bit_cast<uint32_t>(want)) << i;
                        ASSERT_EQ(pts[i].Y, static_cast<float>(i)) << i;
                        ASSERT_EQ(pts[i].Z, 0.5f) << i;
                    }
                }
}

// Tables of millions of points, their abscissae worked out in parts by threads side by side (one to
// three beside the caller's): each x as the one-point form gives it, where the parts meet too.
TEST(TableConversion, FillsTheEvenAbscissaeOfLargeTablesInParts) {
    const size_t length = (size_t{1} << 20) + 13;
    for (const int helpers : {1, 2, 3})
        for (const bool wavenumbers : {false, true}) {
            SCOPED_TRACE(testing::Message() << "helpers " << helpers << " wavenumbers " << wavenumbers);
            std::vector<Point> pts(length, {-7.0f, 1.0f, 0.5f});
            {
                const HeldHelperThreads hold(helpers);
                FillEvenAbscissae(&pts.front().X, length, 4000.0, -0.00371, wavenumbers);
            }
            for (size_t i = 0; i < length; ++i) {
                const double x = static_cast<double>(i) * -0.00371 + 4000.0;
                const float want = wavenumbers && x > 0 ? WavenumberToNm(x) : static_cast<float>(x);
                ASSERT_EQ(std::bit_cast<uint32_t>(pts[i].X), std::bit_cast<uint32_t>(want)) << i;
                ASSERT_EQ(pts[i].Y, 1.0f) << i;
            }
        }
}
