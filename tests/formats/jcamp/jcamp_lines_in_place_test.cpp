// Compressed lines read in place, where the processor may read their letter tokens many bytes at
// a time: every line, usual or not, reads as the same line read from a copy of its own, line after
// line with what carries between them; and whole files read alike in every vector width.

#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "bytes_before_guard.h"
#include "core/state.h"
#include "formats/jcamp/jcamp_reader.h"
#include "formats/jcamp/jcamp_table.h"
#include "jcamp_test_support.h"
#include "vector_widths.h"

using namespace lq;
using lqtest::Dif;
using lqtest::Dup;
using lqtest::JcampReaderTest;
using lqtest::Sqz;

namespace {

// A random compressed line: an abscissa, then tokens of every form, mostly of up to eight digits
// and touching one another as writers put them, with now and then what the usual line does not
// hold (blanks, TABs, long digit runs, repeat counts of any size, a fraction, a sign, a comma, a
// character of no form, a comment), from a few bytes to several hundred. After a line that made
// ordinates, the first token is often the Y check (`last`, the line's last ordinate), or off it.
// `usual`: whether the line holds the usual tokens only.
std::string RandomLine(QRandomGenerator& rng, std::optional<double> last, bool& usual) {
    const char* abscissae[] = {"400", "  12", "643632.9", "7", "1E+2", "-5", "123456789012345", ""};
    std::string line = abscissae[rng.bounded(static_cast<int>(std::size(abscissae)))];
    line += rng.bounded(3) == 0 ? "" : " ";
    auto digits = [&rng](int count) {
        std::string d;
        for (int k = 0; k < count; ++k) d += static_cast<char>('0' + rng.bounded(10));
        return d;
    };
    // A token: a letter of its form, then digits (at most seven but now and then).
    usual = rng.bounded(4) > 0;
    const char* rare[] = {" ", "\t", "  ", ".5", "-", "+3", ",", "7,5", "?", " $$ c", "5", "\x80"};
    bool opened = false;  // by a value
    if (last && rng.bounded(8) > 0) {
        const bool off = rng.bounded(10) == 0;
        const double check = *last + (off ? 1 : 0);
        if (check == std::floor(check) && std::fabs(check) < 1e14) {
            line += Sqz(static_cast<int64_t>(check)).toStdString();
            opened = true;
        }
    }
    // The usual line opens with a value and repeats no repeat count; the others mix the forms freely.
    const char* const values = "@ABCDEFGHIabcdefghi";
    const char* const differences = "%JKLMNOPQRjklmnopqr";
    const char* const repeats = "STUVWXYZs";
    bool repeated = false;
    const int tokens = rng.bounded(rng.bounded(8) == 0 ? 150 : 40);
    for (int t = 0; t < tokens; ++t) {
        if (!usual && rng.bounded(6) == 0) {
            line += rare[rng.bounded(static_cast<int>(std::size(rare)))];
            continue;
        }
        const int form = usual && !opened ? 0 : rng.bounded(10);
        const char* const from = form == 0 ? values : form < 7 || (usual && repeated) ? differences : repeats;
        line += from[rng.bounded(static_cast<int>(std::strlen(from)))];
        opened = true;
        repeated = from == repeats;
        // Repeat counts of one or two digits mostly, some of up to six (a loop of their own).
        const int roll = rng.bounded(40);
        const int most = repeated    ? (roll < 3 ? 6 : 2)
                         : roll == 0 ? 8 + rng.bounded(usual ? 6 : 9)
                         : roll < 3  ? 8
                                     : 3;
        line += digits(rng.bounded(most + 1));
    }
    return line;
}

// The bits of what a line gave, to compare.
struct Given {
    JcampLineResult result;
    std::vector<uint64_t> values;
    uint64_t abscissa, check, previous;
    bool checked;
    int64_t passedOver;
    std::string failed;
    bool operator==(const Given&) const = default;
};
Given GivenOf(JcampLineResult result, const JcampOrdinates& values, const JcampLine& out) {
    Given g{result,
            {},
            std::bit_cast<uint64_t>(out.abscissa),
            std::bit_cast<uint64_t>(out.check),
            std::bit_cast<uint64_t>(out.previous),
            out.checked,
            out.passedOver,
            std::string(out.failed)};
    for (const double v : values) g.values.push_back(std::bit_cast<uint64_t>(v));
    return g;
}

// What the table gives for a line read from a copy of its own, and read in place with the bytes
// up to `readableEnd` readable after it; its ordinates in `values`.
Given FromCopy(JcampCompressedTable& table, std::string_view line, int64_t room, JcampOrdinates& values) {
    JcampLine out;
    const JcampLineResult result = table.Line(line, room, values, out);
    return GivenOf(result, values, out);
}
Given InPlace(JcampCompressedTable& table, std::string_view line, const char* readableEnd, int64_t room,
              JcampOrdinates& values) {
    JcampLine out;
    const JcampLineResult result = table.LineInPlace(line, readableEnd, room, values, out);
    return GivenOf(result, values, out);
}

}  // namespace

// Lines read in place with 64 bytes or more readable after them (random bytes, which must not
// count), with 1 to 64 (the line's end and what follows it, right before a page that cannot be
// read), read as from a copy: the same result, ordinates, abscissa, check, count passed
// over and failing token, and the same carried on into the next line.
TEST(JcampCompressedLineTest, LinesReadInPlaceAsFromACopy) {
    QRandomGenerator rng(7);
    BytesBeforeAGuard guarded;
    int usualLines = 0;
    for (int round = 0; round < 400; ++round) {
        SCOPED_TRACE(round);
        JcampCompressedTable inPlace, padless, atTheEdge, copied;
        JcampOrdinates valuesInPlace, valuesPadless, valuesAtTheEdge, valuesCopied;
        std::optional<double> last;
        for (int l = 0; l < 12; ++l) {
            bool usual = false;
            const std::string line = RandomLine(rng, last, usual);
            SCOPED_TRACE(line);
            // Mostly room for the line, now and then less, none or a table already full.
            const int64_t room = rng.bounded(5) == 0 ? static_cast<int64_t>(rng.bounded(20)) - 2 : 1000000;
            std::string buffer = line + "\r\n";
            const char* const filler = "0123456789JKs@%\r\n ";
            for (int k = 0; k < 64 + rng.bounded(64); ++k) buffer += filler[rng.bounded(18)];
            const std::string_view view(buffer.data(), line.size());
            const Given fromCopy = FromCopy(copied, view, room, valuesCopied);
            EXPECT_EQ(InPlace(inPlace, view, buffer.data() + buffer.size(), room, valuesInPlace), fromCopy);
            const std::string_view padlessLine(guarded.Place(line + "\r"), line.size());
            EXPECT_EQ(InPlace(padless, padlessLine, guarded.End(), room, valuesPadless), fromCopy);
            const std::string_view edgeLine(
                guarded.Place(buffer.substr(0, line.size() + 1 + rng.bounded(64))), line.size());
            EXPECT_EQ(InPlace(atTheEdge, edgeLine, guarded.End(), room, valuesAtTheEdge), fromCopy);
            usualLines += usual && fromCopy.result == JcampLineResult::kRead && !fromCopy.values.empty();
            last = valuesCopied.empty() ? std::nullopt : std::optional<double>(valuesCopied.back());
            if (fromCopy.result != JcampLineResult::kRead) break;  // the reader stops at a failed line
        }
    }
    // Most lines are of the usual kind, which the processor's wide reading takes.
    EXPECT_GT(usualLines, 400) << usualLines;
}

// Each kind of token at every place around the ends of the 64-byte pieces a line is read in: a
// token cut by a piece's end, the longest token read at once and one longer, two repeat counts in
// a row, a value, a repeat, a character of no form and a plain number, after a run of one-byte
// differences that moves them along one byte at a time, and a last token of two bytes or of one;
// 62 to 64 bytes after the line readable and no more.
TEST(JcampCompressedLineTest, TokensAtEveryPlaceAroundThePiecesOfALine) {
    const std::string pieces[] = {"TU",
                                  "T",
                                  "J1234567",
                                  "J12345678",
                                  "A5",
                                  "a5",
                                  "?",
                                  " 5",
                                  "S9999",
                                  "Z",
                                  "%",
                                  "s",
                                  "J" + std::string(70, '1')};
    BytesBeforeAGuard guarded;
    for (const std::string& piece : pieces) {
        for (int shift = 0; shift < 140 * 6; ++shift) {
            const std::string line = "100 A1" + std::string(static_cast<size_t>(shift / 6), 'J') + piece +
                                     (shift % 2 ? "j" : "j5");
            const size_t readable = 62 + static_cast<size_t>(shift % 3);
            SCOPED_TRACE(line + " " + std::to_string(readable));
            // The bytes readable after the line, then a page that cannot be read.
            const std::string buffer = line + "\r" + std::string(readable - 1, 'J');
            const std::string_view view(guarded.Place(buffer), line.size());
            JcampCompressedTable inPlace, copied;
            JcampOrdinates valuesInPlace, valuesCopied;
            const Given fromCopy = FromCopy(copied, view, 1000000, valuesCopied);
            EXPECT_EQ(InPlace(inPlace, view, guarded.End(), 1000000, valuesInPlace), fromCopy);
        }
    }
}

// Whole files of compressed tables, as this program and other writers write them, read alike in
// every vector width the processor has: the same points, bit for bit, and the same status line.
TEST_F(JcampReaderTest, CompressedTablesReadAlikeInEveryVectorWidth) {
    QRandomGenerator rng(11);
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        const int n = 200 + rng.bounded(3000);
        const int perLine = 5 + rng.bounded(40);
        const QString gap = rng.bounded(3) == 0 ? QStringLiteral(" ") : QString();
        const int64_t scale = int64_t{1} << rng.bounded(26);
        const QStringList table = lqtest::DifDupLines(
            n, [](int i) { return QString::number(100 + i); },
            [&](int i) {
                return static_cast<int64_t>(std::sin(i * 0.01) * scale) + (i % 7 == 0 ? 3 : 0) * (i % 3);
            },
            perLine, gap);
        const QString path =
            WriteJcamp({"##DATA TYPE= ULTRAVIOLET SPECTRUM", "##XUNITS= NANOMETERS", "##YUNITS= ABSORBANCE",
                        "##XFACTOR= 1", "##YFACTOR= 0.001", "##DELTAX= 1", "##NPOINTS= " + QString::number(n),
                        "##XYDATA= (X++(Y..Y))"},
                       table);
        std::vector<std::vector<uint32_t>> bits;
        QStringList statuses;
        for (const int width : VectorWidths()) {
            const VectorWidth hold(width);
            SetUp();
            SpectrumRecord r;
            ASSERT_EQ(ReadDataJCAMP(path, r), 0) << width;
            ASSERT_EQ(r.PointCount, n);
            std::vector<uint32_t> b;
            for (const SpectrumPoint& p : r.Points)
                for (const float f : {p.X, p.Y, p.Z}) b.push_back(std::bit_cast<uint32_t>(f));
            bits.push_back(std::move(b));
            statuses << StatusText();
        }
        for (size_t k = 1; k < bits.size(); ++k) {
            EXPECT_EQ(bits[k], bits[0]) << k;
            EXPECT_EQ(statuses[static_cast<qsizetype>(k)], statuses[0]);
        }
    }
}

// A repeat count of any size costs no memory beyond the room: read in place or from a copy, a
// line's list of ordinates holds no more than the room and eight for each byte of the line, and
// the line reads as from a copy; so do lines that make the most ordinates for their bytes without
// long repeats (each read by a table of its own, whose list is sized for it alone).
TEST(JcampCompressedLineTest, LongRepeatsTakeNoMoreThanTheRoom) {
    std::string denseValues = "100 ", denseDifferences = "100 A";
    for (int k = 0; k < 60; ++k) {
        denseValues += "AW";
        denseDifferences += "JW";
    }
    const std::string lines[] = {
        "100 AS9999999", "100 AS999999", "100 A1JS9999999", "100 @JS9999999JS9999999",
        "100 AZ",        "100 A1 Y S",   denseValues,       denseDifferences};
    BytesBeforeAGuard guarded;
    for (const std::string& line : lines) {
        for (const int64_t room : {1, 3, 1000}) {
            SCOPED_TRACE(line + " " + std::to_string(room));
            const std::string_view view(guarded.Place(line + "\r" + std::string(63, ' ')), line.size());
            JcampCompressedTable inPlace, copied;
            JcampOrdinates valuesInPlace, valuesCopied;
            const Given fromCopy = FromCopy(copied, view, room, valuesCopied);
            EXPECT_EQ(InPlace(inPlace, view, guarded.End(), room, valuesInPlace), fromCopy);
            const size_t most = static_cast<size_t>(room) + 8 * line.size() + 8;
            EXPECT_LE(valuesInPlace.capacity(), most);
            EXPECT_LE(valuesCopied.capacity(), most);
        }
    }
}

// A line far longer than a table's lines (a megabyte of differences) reads as from a copy and holds
// no more room for its ordinates than a read from a copy does: about one for each of its bytes.
TEST(JcampCompressedLineTest, AVeryLongLineTakesRoomAsItsBytes) {
    std::string line = "100 A1";
    while (line.size() < (size_t{1} << 20)) line += "J1";
    const std::string buffer = line + "\r" + std::string(64, ' ');
    const std::string_view view(buffer.data(), line.size());
    JcampCompressedTable inPlace, copied;
    JcampOrdinates valuesInPlace, valuesCopied;
    const Given fromCopy = FromCopy(copied, view, 1 << 22, valuesCopied);
    EXPECT_EQ(InPlace(inPlace, view, buffer.data() + buffer.size(), 1 << 22, valuesInPlace), fromCopy);
    EXPECT_LE(valuesInPlace.capacity(), line.size() + 8);
}
