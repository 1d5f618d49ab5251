// Patterns of digit places and a point alone are formatted on a short road; it must give what the
// general pattern road gives (the same pattern with an empty second section takes that road).

#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <cmath>

#include "base/text/number_text.h"

using namespace lq;

TEST(PlainPatterns, SameTextAsTheGeneralRoad) {
    const char* patterns[] = {"###0.0#", "####0.0####", "0", "#", "0.000", ".00", "#.##", "000.0", "0."};
    std::vector<double> values = {0,         0.5,   -0.5,  400,    400.25,   400.256,  24390.2439,
                                  0.1234567, -1e-9, 9.995, 99.995, 0.00005,  0.000049, 12345.678912,
                                  -0.004,    1e29,  -7e28, 1e-30,  999999.5, 0.95};
    QRandomGenerator random(11);
    for (int i = 0; i < 2000; ++i) {
        const double magnitude = std::pow(10.0, random.bounded(14.0) - 7.0);
        values.push_back((random.bounded(2) ? -1 : 1) * magnitude * random.generateDouble());
    }
    for (const char* pattern : patterns) {
        const QString plain = QString::fromLatin1(pattern);
        const QString general = plain + QLatin1Char(';');
        for (const double v : values) {
            for (const int digits : {kSingleDigits, kDoubleDigits}) {
                SCOPED_TRACE(std::string(pattern) + " " + std::to_string(v) + " " + std::to_string(digits));
                ASSERT_EQ(FormatNumber(v, plain, digits), FormatNumber(v, general, digits));
            }
        }
    }
    EXPECT_EQ(FormatSingle(24390.244f, QStringLiteral("###0.0#")), "24390.24");
    EXPECT_EQ(FormatSingle(0.1234567f, QStringLiteral("####0.0####")), "0.12346");
    EXPECT_EQ(FormatSingle(-0.5f, QStringLiteral("####0.0####")), "-0.5");
}
