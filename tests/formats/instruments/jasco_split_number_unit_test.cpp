#include <gtest/gtest.h>

#include "formats/instruments/jasco_readers.h"

using namespace lq;

TEST(SplitNumberUnit, NumberAndUnitTexts) {
    struct Case {
        const char* text;
        const char* number;
        const char* unit;
    };
    const Case cases[] = {
        {"350 nm", "350", "nm"},
        {"5nm", "5", "nm"},
        {"1,000 nm/min", "1000", "nm/min"},
        {"1.2.5 nm", "1.25", "nm"},
        {"12", "12", ""},
        {"nm 5", "", "nm"},
        {"", "", ""},
        {"-2.5 mm", "-2.5", "mm"},
        {"1-2+3 x", "1-23", "x"},  // the first sign is kept wherever it stands
        {"350   nm  extra", "350", "nm"},
        {"350\tnm", "350", ""},     // a unit after a tab is not taken
        {"350 \tnm", "350", ""},
        {"10 nm\tx", "10", "nm"},
        {"2.0 nm", "2.0", "nm"},
        {"10/20 nm", "1020", "nm"},
        {"  350 nm", "", "350"},     // a leading blank ends the number at once
        {"350 ", "350", ""},
        {"５ nm", "", "５"},          // a full-width digit is above "9"
    };
    for (const auto& c : cases) {
        QString number = "old", unit = "old";
        SplitNumberUnit(QString::fromUtf8(c.text), number, unit);
        EXPECT_EQ(number, QString::fromUtf8(c.number)) << c.text;
        EXPECT_EQ(unit, QString::fromUtf8(c.unit)) << c.text;
    }
}
