#pragma once
// The numbers of a file's lines that look like rows, counted from its bytes alone by the forms
// writers use, without the reader: what the tests of the ASCII table reader check the numbers
// placed and said by a read against.

#include <QByteArray>
#include <cstdint>

namespace lqtest {

// The numbers of the file's lines that look like rows, but an end line (a line of zeros after
// such a line that no such line follows) and the lines before a writer's mark that heads the rows.
int64_t NumbersInRowLikeLines(const QByteArray& bytes);

}  // namespace lqtest
