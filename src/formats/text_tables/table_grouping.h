#pragma once
// Thousands grouped in the columns of a table whose decimal sign its cells leave open: a cell
// with one "," or "." between one to three digits and three more ("41,000", "1.250") is a
// grouped whole number or a number with three decimals. The table's decimal sign, once a cell
// shows it, tells every such cell; where none does, each column tells from its other numbers.

#include <cstdint>
#include <vector>

#include "formats/text_tables/ascii_table.h"

namespace lq {

// A cell of a table read with its mark as the decimal sign, waiting to be told otherwise.
struct OpenMarkNote {
    uint32_t row = 0;
    uint32_t column = 0;
    char mark = 0;  // ',' or '.'
};

// Reads the noted cells of `table` as their table tells:
// - where its decimal sign is decided, a cell whose mark is the other one groups its thousands;
// - else a column tells a mark by its numbers written without it: one of four whole digits or
//   more says it is the decimal sign (a grouping writes it in every such number), numbers all below
//   1000 say it groups; one mark's telling makes the other one the other sign;
// - a "." that nothing tells is the decimal point (as everywhere); a "," that nothing tells, or
//   columns that tell a mark both ways, cannot be read: untoldColumn and untoldMark say where.
void SettleOpenMarks(AsciiTable& table, const std::vector<OpenMarkNote>& notes);

}  // namespace lq
