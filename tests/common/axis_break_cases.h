#pragma once
// Broken wavenumber axes (break at 2000) and the numbers each must show, for the tests of the
// screen's axes and the page's: the break is numbered once, by the left side where its ticks reach
// it, else by the right side.

#include <QStringList>
#include <vector>

namespace lqtest {

struct AxisBreakNumbers {
    const char* name;
    float left, right;
    QStringList numbers;  // from left to right
};

inline std::vector<AxisBreakNumbers> AxisBreakNumberCases() {
    return {
        {"the left side reaches the break", 4000, 400, {"4000", "3000", "2000", "1600", "1200", "800", "400"}},
        {"the left side stops short of it", 12000, 400, {"10000", "5000", "2000", "1600", "1200", "800", "400"}},
        {"ascending, the left side reaches it", 400, 12000, {"400", "800", "1200", "1600", "2000", "5000", "10000"}},
    };
}

}  // namespace lqtest
