#pragma once
// The plain lines of JCAMP-DX tables, read from their bytes in place: the values of a line of
// free-format numbers, the x, y pairs of an "(XY..XY)" line, and what tells a line of plain
// numbers from one in the compressed forms. A file whose own numbers are written with a decimal
// comma ("##FIRSTX= 176,36") has its tables read with the decimal comma: a "," between two digits
// is then inside its number ("176,36, 32822,795" is the pair 176.36, 32822.795).

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "base/text/number_scan.h"
#include "core/spectrum.h"

namespace lq {

// The line without its "$$" comment.
std::string_view WithoutJcampComment(std::string_view line);
// The bytes without the blanks and TABs at both ends, which part no value from the line's ends.
std::string_view TrimJcampBlanks(std::string_view s);
// Whether the line holds a "," between two digits: a decimal comma, or a comma between two values
// written without a blank.
bool HoldsCommaBetweenDigits(std::string_view line);

// Half the unit of the last digit printed of the number that starts the line (after blanks and
// TABs): 0.5 for "400", 0.05 for "400.5" (and for "400,5" with the decimal comma), 5 for
// "4.0E+2". The exponent is read as the compressed table reads a line's abscissa: "E" or "e" with
// a sign and digits. 0 where no number starts the line.
double HalfUnitOfFirstNumber(std::string_view line, DecimalSign sign);

// The values of one line of free-format numbers, one after the other: numbers apart by blanks
// and TABs, or by one mark ("," or ";") with blanks around it. With the decimal comma a "," between
// two digits belongs to its number.
class JcampLineValues {
public:
    JcampLineValues(std::string_view line, DecimalSign sign);

    // Whether no value is left (only blanks).
    bool AtEnd() const { return at_ >= line_.size(); }
    // Reads the next value, and the mark after it into `mark` (',' or ';', ' ' for none). False
    // when the field there is not a number, or is missing (a mark right after a mark, or a mark
    // first): Field() then views it (empty for a missing one).
    bool Next(double& value, char& mark);
    std::string_view Field() const { return field_; }
    // Whether a "," between two digits parted two values (a decimal comma, where the line is read
    // with the point).
    bool CommaBetweenDigits() const { return commaBetweenDigits_; }

private:
    void SkipBlanks();
    // Whether the character at i parts two values: a blank, a TAB, ";", or a "," that is no
    // decimal comma.
    bool IsMarkAt(size_t i) const;

    std::string_view line_;
    DecimalSign sign_;
    size_t at_ = 0;
    std::string_view field_;
    bool commaBetweenDigits_ = false;
};

// Appends the x, y pairs of one "(XY..XY)" line to `points`, each value times its factor, and
// each point no further than `limit` points in all (the rest are read and passed over, their count
// added to `passedOver`). The line
// holds whole pairs, one or more: x and y apart by blanks or a ",", pairs also by a ";" (with the
// decimal comma ";" stands where "," does, between any two values). False for a value that is not
// a number or is missing, a ";" inside a pair, or an x without its y; `failed` then views the value
// that is no number (empty for one missing, and for a pair not whole). `commaBetweenDigits` is set
// where a "," between two digits parted two values.
bool ReadJcampPairLine(std::string_view line, DecimalSign sign, double xFactor, double yFactor, size_t limit,
                       PointArray& points, int64_t& passedOver, bool& commaBetweenDigits,
                       std::string_view& failed);

// True when a token that is not a number holds the characters of the compressed table forms:
// the SQZ, DIF and DUP letters, "@", "%", or a sign inside it that does not start an exponent (PAC).
bool LooksCompressed(std::string_view token);

// A table line with its touching values apart: in the plain forms a sign after a digit starts the
// next value ("125075-122650" is two values). Signs after an exponent letter stay. The line itself
// when no sign touches a digit, else the line with a blank before each such sign, in `apart`.
std::string_view ApartAtSigns(std::string_view line, std::string& apart);
// The place in `line` of the byte at `inApart` of the line ApartAtSigns made of it (of a blank it
// put before a sign, the sign's).
size_t PlaceBeforeApart(std::string_view line, size_t inApart);

}  // namespace lq
