#pragma once
// The data lines of a JCAMP-DX "(X++(Y..Y))" table in the compressed forms, in any mix: plain
// numbers (AFFN, separated by blanks, TABs or commas), PAC numbers (a sign starts the next value),
// SQZ values (the first digit and the sign in one letter: "@", "A".."I", "a".."i"), DIF
// differences to the ordinate before ("%", "J".."R", "j".."r") and DUP repeat counts ("S".."Z",
// "s": the token before, a value or a difference, taken that many times in all).
//
// A line that ends in DIF form (a DIF token, or a DUP token repeating one) is followed by a line
// whose first ordinate repeats its last one: that Y check is compared and dropped. After a DUP
// token that repeats a difference, some writers (this program's before it wrote the check there)
// go on with the next point: a first ordinate that is not the last one is then that point.
//
// One pass over each line's bytes, read where they are when the line end follows them, else from a
// copy that ends in a NUL. Where the processor reads text in 512-bit vectors and 64 bytes past the
// line are readable, the usual line is read in a pass of its own (LetterTokens512) and any other
// line by that one pass. Nothing is allocated but that copy, the lists of a line's tokens (kept
// from line to line) and the caller's list of values, which takes no more than the room the caller
// gives and eight more for each byte of a line of at most 8192 bytes, so that a repeat count of any
// size costs no time and no memory beyond them.
// Last, the points of an "(X++(Y..Y))" line, plain or compressed, from its ordinates.

#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/text/array_pages.h"
#include "base/text/number_scan.h"
#include "core/spectrum.h"

namespace lq {

// The ordinates of one compressed line: sized ahead of the values written into it, which a resize
// leaves unwritten.
using JcampOrdinates = std::vector<double, UnwrittenOnResize<double>>;

// What a compressed data line gave.
enum class JcampLineResult {
    kRead,
    kMalformed,       // a character of no form, a DIF or DUP token with nothing before it in the
                      // line, a DUP after a DUP, a number of too many digits, no abscissa
    kCheckDisagrees,  // the Y check after a DIF token is not the last ordinate of the line before
};

// a + b for counts of ordinates (neither below 0), held at the largest count where repeat counts
// pass it.
inline int64_t CountSum(int64_t a, int64_t b) {
    return b > std::numeric_limits<int64_t>::max() - a ? std::numeric_limits<int64_t>::max() : a + b;
}

struct JcampLine {
    double abscissa = 0;     // the line's abscissa field, as written
    bool checked = false;    // its first ordinate was the Y check, dropped
    int64_t passedOver = 0;  // ordinates past the room, not made (the Y check not among them)
    // Of a line that failed: the token not read (kMalformed; the line's start where it has no
    // abscissa), or the check and the last ordinate of the line before (kCheckDisagrees).
    std::string_view failed;
    double check = 0, previous = 0;
};

// How a line's last ordinate came: of a value (or a repeat of one), of a difference, or of a
// repeat of a difference.
enum class JcampLineEnding : uint8_t { kValue, kDifference, kRepeatedDifference };

// A compressed line read on its own (JcampCompressedTable::ReadLoneLine), as it reads whatever the
// lines before it: its abscissa and every ordinate its tokens make, the first token's value first,
// which the line before decides to be a point or the Y check.
struct JcampLoneLine {
    double abscissa = 0;
    size_t count = 0;  // the ordinates made (0 for a line of no token)
    int64_t last = 0;  // the last of them, and how it came
    JcampLineEnding ending = JcampLineEnding::kValue;
};

// The table's lines, one after the other: it keeps what carries from one line to the next. In a
// file whose numbers are written with the decimal comma a "," between two digits is inside its
// number ("400,5A01", "A01,5"), and any other "," parts two tokens as a blank does.
class JcampCompressedTable {
public:
    explicit JcampCompressedTable(DecimalSign sign = DecimalSign::kPoint);

    // Decodes one data line (without its comment; blanks and TABs at either end are allowed). Its first
    // `room` ordinates after the check go to `values` (sized to their count); the others are passed over,
    // however many its repeat counts ask for. A line read while the table has no room left is
    // surplus: its check is not compared.
    JcampLineResult Line(std::string_view line, int64_t room, JcampOrdinates& values, JcampLine& out);
    // Line, for a line read in place in its file: the bytes after it up to `readableEnd` are
    // readable, and the first of them ends the line (a NUL, CR or LF), so that its bytes are read
    // where they are.
    JcampLineResult LineInPlace(std::string_view line, const char* readableEnd, int64_t room,
                                JcampOrdinates& values, JcampLine& out);

    // Whether a line held a "," between two digits that parted two values (a decimal comma, where
    // the table is read with the point).
    bool CommaBetweenDigits() const { return commaBetweenDigits_; }

    // A line read as LineInPlace reads the usual line, but with nothing of the lines before it, so
    // that lines can be read ahead, by other threads, before the table comes to them: its ordinates,
    // each as LineInPlace would make it, go into `values` from `at` on (the list grows as needed);
    // no more than `mostMade` of them. False, `values` grown but `lone` as it was, for any other
    // line (where the processor reads text in 512-bit vectors, 64 bytes past the line are
    // readable up to `readableEnd`, and it holds only letter tokens). Changes nothing of the table.
    bool ReadLoneLine(std::string_view line, const char* readableEnd, size_t mostMade, JcampOrdinates& values,
                      size_t at, JcampLoneLine& lone);
    // Takes a line read on its own (`lone`, its ordinates from `ordinates` on) as the table's next
    // line, exactly as LineInPlace would have read it: `kept` views the ordinates it keeps (the Y
    // check left out). False, with nothing of the table or of `out` changed, where LineInPlace
    // would have read it otherwise (the check disagrees, no room, more ordinates than `room`): the
    // line is then read by LineInPlace or Line.
    bool TakeLoneLine(const JcampLoneLine& lone, const double* ordinates, int64_t room, JcampLine& out,
                      std::span<const double>& kept);

private:
    using Ending = JcampLineEnding;
    // Line on the line's bytes `c` (those of `line`, or a copy), which are followed by a byte that
    // is no digit, no decimal sign and no letter of a form.
    JcampLineResult Decode(std::string_view line, const char* c, int64_t room, JcampOrdinates& values,
                           JcampLine& out);
    // Decode for the usual compressed line (of at most 8192 bytes), 64 bytes past whose end are
    // readable: after its abscissa, only letter tokens of at most seven digits, apart by blanks or
    // TABs or by nothing, that read without failing and fit the room. The tokens of 64 bytes at a
    // time are found and their digits read together in 512-bit vectors, what each token makes is
    // worked out eight tokens at a time, and the ordinates are then written token by token.
    // False, with nothing of the table or of `out` changed, for any other line, which Decode reads.
    bool LetterTokens512(std::string_view line, int64_t room, JcampOrdinates& values, JcampLine& out);
    struct LetterTokens;
    // For LetterTokens512 and ReadLoneLine: the tokens of the line after its abscissa (from `from`)
    // into tokens_, and their count; kNoTokens where the line holds anything else.
    size_t ReadLetterTokens(std::string_view line, size_t from);
    static constexpr size_t kNoTokens = SIZE_MAX;
    // For LetterTokens512, of tokens 1 .. `tokens` - 1 of a line (in lt.forms and lt.values), eight
    // at a time: the ordinates each makes (the other lists of lt).
    static void WhatTokensMake(LetterTokens& lt, size_t tokens);
    // The ordinates of tokens 1 .. `tokens` - 1 (ReadLetterTokens) after the last ordinate `y` (made
    // of token 0), written into values[at + made ..] with `made` and `y` carried on: the list grows
    // for a long repeat. False where they would be more than `most` (counting `made`).
    bool MakeOrdinates(size_t tokens, size_t most, JcampOrdinates& values, size_t at, size_t& made,
                       int64_t& y);
    // How a line of `tokens` tokens (ReadLetterTokens, one at the least) ends.
    Ending EndingOf(size_t tokens) const;
    // What a line's first ordinate v is, after the lines before: a point, or the Y check (the last
    // ordinate of the line before, written again), or a check that disagrees with it.
    enum class First { kPoint, kCheck, kCheckDisagrees };
    First FirstOrdinate(double v) const;

    DecimalSign sign_;
    Ending ending_ = Ending::kValue;  // how the last line's last ordinate came
    double last_ = 0;                 // that ordinate
    bool commaBetweenDigits_ = false;
    bool wide_ = false;  // the processor reads text in 512-bit vectors, for LetterTokens512
    std::string bytes_;  // of the line being read
    // The tokens of a line, for LetterTokens512: each one's form and value, and from them, for
    // each after the first, the ordinates it makes: `times` of them, base + add × k for k = 1 ..
    // times, where base is a value's own (`bases`, 0 for the others) or the last ordinate (`keep`:
    // all ones for the others, 0 for a value), and add is a difference's value, a repeat's step
    // (what the token before it added: a difference, or a value's 0) or a value's 0.
    struct LetterTokens {
        std::vector<uint8_t> forms;
        std::vector<int64_t> values;
        std::vector<int64_t> bases, keep;
        std::vector<double> adds;
        std::vector<int64_t> times, sums;  // and add × times
    };
    LetterTokens tokens_;
};

// The abscissa of point k of a "(X++(Y..Y))" line: origin + (first + k) × step, worked out in double
// and rounded once to float. Every writer of a line's x uses it, so that points moved later lie
// bit for bit where they would have been written.
inline float LineAbscissa(double origin, double first, size_t k, double step) {
    return static_cast<float>(origin + (first + static_cast<double>(k)) * step);
}

// WriteLinePoints two points at a time (for a short line), and four or eight at a time where the
// processor has 256-bit or 512-bit vectors (for a long line, where the set-up pays).
bool WriteShortLinePoints(SpectrumPoint* points, const double* ordinates, size_t count, double origin,
                          double first, double step, double yFactor);
bool WriteLongLinePoints(SpectrumPoint* points, const double* ordinates, size_t count, double origin,
                         double first, double step, double yFactor);

// Writes the `count` points of one "(X++(Y..Y))" line from its ordinates: point k at x = LineAbscissa
// (two, four or eight at a time in the same arithmetic) and y = ordinates[k] × yFactor, each worked
// out in double and rounded once to float, Z a copy of Y. Returns whether every y is a finite float.
inline bool WriteLinePoints(SpectrumPoint* points, const double* ordinates, size_t count, double origin,
                            double first, double step, double yFactor) {
    return count >= 16 ? WriteLongLinePoints(points, ordinates, count, origin, first, step, yFactor)
                       : WriteShortLinePoints(points, ordinates, count, origin, first, step, yFactor);
}

}  // namespace lq
