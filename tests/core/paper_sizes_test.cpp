#include "core/paper_sizes.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace lq;

TEST(PaperSizes, DimensionsByCodeOrientationAndUnit) {
    struct Case {
        int16_t code, orientation, unit;
        const char* name;
        float height, width;
    } cases[] = {
        {8, kLandscape, 0, "A3", 297, 420},
        {9, kLandscape, 0, "A4", 210, 297},
        {9, kPortrait, 0, "A4", 297, 210},
        {10, kLandscape, 0, "A4(small)", 210, 297},
        {11, kPortrait, 0, "A5", 210, 148},
        {12, kLandscape, 0, "B4", 250, 354},
        {13, kLandscape, 0, "B5", 182, 257},
        {101, kLandscape, 1, "A4 Half", 5.87f, 8.3f},
        {102, kPortrait, 0, "A4 Full", 175, 123.8f},
        {0, kPortrait, 0, "A4", 297, 210},  // unknown codes are A4
        {999, kLandscape, 0, "A4", 210, 297},
        {9, 0, 1, "A4", 21, 29.7f},         // any orientation but portrait lies down
        {9, kPortrait, 2, "A4", 297, 210},  // any unit but 1 is millimetres
    };
    for (const Case& c : cases) {
        float height = -1, width = -1;
        EXPECT_EQ(PaperDimensions(c.code, c.orientation, height, width, c.unit), QString::fromUtf8(c.name))
            << c.code;
        EXPECT_FLOAT_EQ(height, c.height) << c.code << "/" << c.orientation << "/" << c.unit;
        EXPECT_FLOAT_EQ(width, c.width) << c.code << "/" << c.orientation << "/" << c.unit;
    }
}

TEST(PaperSizes, Captions) {
    struct Case {
        int16_t code, orientation, layout, unit;
        const char* caption;
    } cases[] = {
        {9, kLandscape, 0, 0, "A4: 横: 297x210 mm"},
        {9, kPortrait, 1, 0, "A4: 縦\r210x297 mm"},
        {101, kLandscape, 0, 1, "A4 Half: 横: 8.3x5.87 cm"},
        {102, kPortrait, 0, 0, "A4 Full: 縦: 123.8x175 mm"},
        {13, kLandscape, 0, 2, "B5: 横: 257x182"},  // no unit text
        {77, kPortrait, 0, 0, "A4: 縦: 210x297 mm"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PaperCaption(c.code, c.orientation, c.layout, c.unit), QString::fromUtf8(c.caption));
}

TEST(PaperSizes, TheWidestLineReachesEveryPaperWholeFromAnyPoint) {
    // Half the widest line is at least the diagonal of each paper, and no more than a tenth of a
    // millimetre beyond the largest one's (A3).
    const double half = WidestPageLineTenths() / 20.0;
    for (const int16_t code :
         {kPaperA3, kPaperA4, kPaperA4Small, kPaperA5, kPaperB4, kPaperB5, kPaperA4Half, kPaperA4Full}) {
        for (const int16_t orientation : {kPortrait, kLandscape}) {
            float height = 0, width = 0;
            PaperDimensions(code, orientation, height, width, 0);
            EXPECT_GE(half, std::hypot(double(height), double(width))) << code;
        }
    }
    EXPECT_LT(half - 0.05, std::hypot(297.0, 420.0));
}
