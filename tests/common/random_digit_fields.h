#pragma once
// Random fields of the lines of a table of plain numbers, for tests of the readers of such lines.

#include <cstring>
#include <string>

namespace lqtest {

// How a random field of a table line is made: 1 .. shortest digits, one time in longOneIn 1 .. 20;
// one time in dotOneIn a digit turned into a ".", one time in strayOneIn one into a byte of `strays`.
struct FieldOdds {
    unsigned longOneIn, shortest, dotOneIn, strayOneIn;
    const char* strays;
};
// A random field by the odds, `pick(n)` a random number below n.
template <typename Pick>
std::string RandomDigitField(Pick& pick, const FieldOdds& odds) {
    const int length = 1 + (pick(odds.longOneIn) == 0 ? pick(20) : pick(odds.shortest));
    std::string field;
    for (int i = 0; i < length; ++i) field += static_cast<char>('0' + pick(10));
    if (pick(odds.dotOneIn) == 0) field[static_cast<size_t>(pick(length))] = '.';
    if (pick(odds.strayOneIn) == 0)
        field[static_cast<size_t>(pick(length))] =
            odds.strays[pick(static_cast<unsigned>(std::strlen(odds.strays)))];
    return field;
}

}  // namespace lqtest
