#include "core/axis_numbers.h"

#include <gtest/gtest.h>

#include "core/state.h"

using namespace lq;

namespace {

class AxisNumbers : public ::testing::Test {
protected:
    void SetUp() override { saved_ = SymbolFontInstalled; }
    void TearDown() override { SymbolFontInstalled = saved_; }

private:
    int16_t saved_ = 0;
};

struct Case {
    float value;
    int32_t reference;
    int16_t mode;
    int16_t zeroExponent;
    const char* text;
};

void Check(const Case* begin, const Case* end, int16_t charset) {
    for (const Case* c = begin; c != end; ++c)
        EXPECT_EQ(FormatScaleNumber(c->value, charset, c->reference, c->mode, c->zeroExponent),
                  QString::fromUtf8(c->text))
            << c->value << " ref " << c->reference << " mode " << c->mode;
}

}  // namespace

TEST(DecimalExponents, Cases) {
    const std::pair<float, int32_t> cases[] = {
        {999.99f, 3},  {0.5f, -1},   {100, 2},     {-100, 2},  {0, 0},       {1, 0},
        {9.99999f, 1}, {0.001f, -3}, {0.002f, -3}, {25000, 4}, {-0.03f, -2}, {1e-30f, -30},
    };
    for (auto [value, exponent] : cases) EXPECT_EQ(DecimalExponent(value), exponent) << value;
}

TEST(DecimalExponents, NumberStyleOfAnAxis) {
    EXPECT_EQ(ScaleNumberStyle(25000, 4), kScalePowerOfTen);
    EXPECT_EQ(ScaleNumberStyle(25000, 3), kScalePlain);
    EXPECT_EQ(ScaleNumberStyle(9999, 4), kScalePlain);
    EXPECT_EQ(ScaleNumberStyle(0.001, -4), kScalePowerOfTen);
    EXPECT_EQ(ScaleNumberStyle(0.0011, -4), kScalePlain);
    EXPECT_EQ(ScaleNumberStyle(700, 2), kScalePlain);
}

TEST_F(AxisNumbers, WithTheSymbolFont) {
    SymbolFontInstalled = 1;
    const Case cases[] = {
        {25000, 3, 2, 0, "2.5\\g1 \\'b4:\\g0 10\\+1 4\\+0 "},
        {0.002f, -3, 2, 0, "2\\g1 \\'b4:\\g0 10\\+1 \\g1 -\\g0 3\\+0 "},
        {5, 0, 2, 0, "5\\g1 \\'b4:\\g0 10\\+1 0\\+0 "},
        {5, 0, 2, -1, "5"},                                                // exponent 0 dropped
        {0.002f, -3, 2, -1, "2\\g1 \\'b4:\\g0 10\\+1 \\g1 -\\g0 3\\+0 "},  // only 0 is dropped
        {-25000, 3, 2, 0, "\\g1 -\\g0 2.5\\g1 \\'b4:\\g0 10\\+1 4\\+0 "},
        {1.5e-5f, -6, 2, 0, "1.5\\g1 \\'b4:\\g0 10\\+1 \\g1 -\\g0 5\\+0 "},
        {40000, 4, 2, 0, "4\\g1 \\'b4:\\g0 10\\+1 4\\+0 "},
        {-0.5f, -1, 1, 0, "\\g1 -\\g0 0.5"},
        {1500, 2, 1, 0, "1500"},
        {12, 0, 1, 0, "12"},
        {7.5f, 0, 1, 0, "7.5"},
        {0.6f, -1, 1, 0, "0.6"},  // a single's own digits, not its binary tail
        {0.25f, -2, 1, 0, "0.25"},
        {0.2f, -2, 1, 0, "0.20"},
        {1.2f, -1, 0, 0, "1.2"},  // any mode but 2 is plain
        {4000, 3, 1, 0, "4000"},
        {0, 3, 2, 0, "0"},
        {-0.0f, -1, 1, 0, "0"},
    };
    Check(std::begin(cases), std::end(cases), 128);
}

TEST_F(AxisNumbers, MantissaDecimalsStopAtSixteen) {
    SymbolFontInstalled = 1;
    const QString text = FormatScaleNumber(1.25e30f, 0, 0, 2, 0);
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    const qsizetype sign = text.indexOf(QLatin1Char('\\'));
    ASSERT_GT(point, 0);
    EXPECT_EQ(sign - point - 1, 16) << text.toStdString();
    EXPECT_TRUE(text.startsWith(QStringLiteral("1.25000"))) << text.toStdString();
    EXPECT_TRUE(text.endsWith(QStringLiteral("10\\+1 30\\+0 "))) << text.toStdString();
}

TEST_F(AxisNumbers, WithoutTheSymbolFont) {
    SymbolFontInstalled = 0;
    const Case japanese[] = {
        {25000, 3, 2, 0, "2.5x10\\+1 4\\+0 "},
        {0.002f, -3, 2, 0, "2x10\\+1 -3\\+0 "},
        {-0.5f, -1, 1, 0, "-0.5"},
    };
    Check(std::begin(japanese), std::end(japanese), 128);

    // A western font: the times sign and a hyphen.
    const QString text = FormatScaleNumber(-0.002f, 0, -3, 2, 0);
    EXPECT_EQ(text, QStringLiteral("-2\u00D710\\+1 -3\\+0 "));
}
