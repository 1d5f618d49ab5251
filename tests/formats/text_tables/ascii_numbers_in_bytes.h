#pragma once
// The numbers of a file's lines that look like rows, counted from its bytes alone by the forms
// writers use, without the reader: what the tests of the ASCII table reader check the numbers
// placed and said by a read against.

#include <gtest/gtest.h>

#include <QByteArray>
#include <cstdint>

#include "formats/text_tables/table_reading.h"

namespace lqtest {

// The numbers of the file's lines that look like rows, but an end line (a line of zeros after
// such a line that no such line follows) and the lines before a writer's mark that heads the rows.
int64_t NumbersInRowLikeLines(const QByteArray& bytes);

// Whether every number of the file's row-like lines, counted from its bytes, is placed in a
// spectrum or said by `reading`, the file's reading as a whole (ReadTableFile); where not, the
// message gives both counts, the reading's notes and refusal, and the file.
testing::AssertionResult EveryNumberPlacedOrSaid(const QByteArray& bytes, const lq::TableReading& reading);

}  // namespace lqtest
