// Compressed lines read in place, where the processor may read their letter tokens many bytes at
// a time: every line, usual or not, reads as the same line read from a copy of its own, line after
// line with what carries between them; lines read ahead by workers read as the same lines read in
// place; and whole files read alike in every vector width and with or without workers.

#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "bytes_before_guard.h"
#include "core/state.h"
#include "formats/jcamp/jcamp_lines_ahead.h"
#include "formats/jcamp/jcamp_reader.h"
#include "formats/jcamp/jcamp_table.h"
#include "formats/reading/text_lines.h"
#include "helper_threads.h"
#include "jcamp_test_support.h"
#include "random_digit_fields.h"
#include "vector_widths.h"

using namespace lq;
using lqtest::Dif;
using lqtest::Dup;
using lqtest::JcampReaderTest;
using lqtest::PointBits;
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
Given GivenOf(JcampLineResult result, std::span<const double> values, const JcampLine& out) {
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
            bits.push_back(PointBits(r));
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

// Files of random lines (of every kind, with every kind of line end, bytes of no line between
// them) cut into pieces of any size, from a byte on, and read ahead by one to three workers: every
// line read in place that a worker can read is found where the reader finds it, whichever piece it
// starts in, and taken as the table's next line it gives what reading it in place gives, with what
// carries on into the next line; a line not found, or not taken, is read in place.
TEST(JcampCompressedLineTest, LinesReadAheadReadAsInPlace) {
    QRandomGenerator rng(23);
    const std::string ends[] = {"\r\n", "\n", "\r", "\r\n\r\n", std::string(1, '\0'), "\n\x01\x02", "\r\n\t"};
    const size_t pieces[] = {1, 2, 7, 64, 65, 300, 4096};
    int found = 0;
    for (int round = 0; round < 120; ++round) {
        SCOPED_TRACE(round);
        // Each line after one whose last ordinate is known may open with its Y check.
        std::string text = "##XYDATA=(X++(Y..Y))\r\n";
        JcampCompressedTable writer;
        JcampOrdinates written;
        std::optional<double> last;
        for (int l = 0; l < 200; ++l) {
            bool usual = false;
            const std::string line = RandomLine(rng, last, usual);
            text += line + ends[rng.bounded(static_cast<int>(std::size(ends)))];
            const Given g = FromCopy(writer, line, 1000000, written);
            last = g.result == JcampLineResult::kRead && !written.empty()
                       ? std::optional<double>(written.back())
                       : std::nullopt;
        }
        LineFile file{QByteArray::fromStdString(text)};
        const char* const begin = file.Bytes().constData();
        const char* const end = begin + file.Size();
        const size_t piece = pieces[rng.bounded(static_cast<int>(std::size(pieces)))];
        const char* const from = begin + rng.bounded(40);
        JcampLinesAhead ahead(JcampLinesAhead::Lines::kCompressed, from, end, DecimalSign::kPoint, 1000000,
                              1 + rng.bounded(3), piece);
        JcampCompressedTable inPlace, taking, lone;
        JcampOrdinates valuesInPlace, valuesTaking, valuesLone;
        const char* before = nullptr;  // the last line found
        for (;;) {
            std::string_view line;
            const AsciiLine got = NextAsciiLine(file, line);
            if (got == AsciiLine::kEnd) break;
            if (got == AsciiLine::kOther) {
                // The reader asks for the line at every line start it comes to, where it reads the
                // line otherwise too (a byte of no line in it): none is found there.
                JcampLinesAhead::Line none;
                EXPECT_FALSE(ahead.Find(begin + file.Position(), none)) << file.Position();
                QString other;
                ReadLineBinary(other, file);
                continue;
            }
            SCOPED_TRACE(std::string(line));
            JcampLoneLine alone;
            const bool readable = lone.ReadLoneLine(line, end, 1000000, valuesLone, 0, alone);
            // Mostly room for the line, often just about as much as it makes (its Y check among
            // them or not), now and then none or a table already full.
            const int roll = rng.bounded(6);
            const int64_t room = roll == 0   ? static_cast<int64_t>(rng.bounded(20)) - 2
                                 : roll == 1 ? static_cast<int64_t>(alone.count) - rng.bounded(3)
                                             : 1000000;
            JcampLinesAhead::Line read;
            const bool isAhead = ahead.Find(line.data(), read);
            EXPECT_EQ(isAhead, readable && line.data() >= from);
            if (isAhead) {
                EXPECT_EQ(read.bytes, line);
            }
            found += isAhead;
            const Given expected = InPlace(inPlace, line, end, room, valuesInPlace);
            JcampLine out;
            std::span<const double> kept;
            if (isAhead && taking.TakeLoneLine(read.read, read.values, room, out, kept))
                EXPECT_EQ(GivenOf(JcampLineResult::kRead, kept, out), expected);
            else
                EXPECT_EQ(InPlace(taking, line, end, room, valuesTaking), expected);
            // A line before the last one asked for, whose slot the workers may have taken again, is
            // not found.
            JcampLinesAhead::Line again;
            if (before != nullptr) {
                EXPECT_FALSE(ahead.Find(before, again));
            }
            if (isAhead) before = line.data();
        }
    }
    // Most lines are of the usual kind, which the workers read.
    EXPECT_GT(found, 10000) << found;
}

// Files of random lines of plain numbers (fields of every length, with and without a ".", bytes of
// other kinds, lines of text, every line end, blank lines) cut into pieces of any size and read
// ahead by one to three workers: at each line the reader comes to, a line is found exactly where
// NextDigitLines reads one there, with the same bytes, count and values (as bits), whichever piece
// it starts in.
TEST(JcampDigitLinesAheadTest, ReadAsNextDigitLinesReadsThem) {
    std::mt19937 random(811);
    auto pick = [&random](unsigned n) { return static_cast<int>(random() % n); };
    const size_t pieces[] = {1, 2, 9, 64, 200, 4096};
    int found = 0;
    for (int round = 0; round < 150; ++round) {
        SCOPED_TRACE(round);
        std::string text;
        for (int l = 0; l < 300; ++l) {
            if (pick(25) == 0) text += pick(2) == 0 ? "##END=" : "$$ \x80 a comment";
            if (pick(6) == 0) text += std::string(static_cast<size_t>(pick(3)), "\t "[pick(2)]);
            const int fields = pick(10) == 0 ? pick(45) : 1 + pick(12);
            for (int f = 0; f < fields; ++f) {
                text += lqtest::RandomDigitField(pick, {10, 8, 2, 150, "-,;E\x80\x0b\x7f#"});
                if (f + 1 < fields || pick(10) == 0)
                    text += std::string(static_cast<size_t>(1 + pick(3)), " \t"[pick(2)]);
            }
            const char* const ends[] = {"\r\n", "\n", "\r", "\r\n\r\n", "\n\x01"};
            if (pick(30) == 0)
                text += '\0';
            else
                text += ends[pick(5)];
        }
        LineFile walk{QByteArray::fromStdString(text)};
        const char* const begin = walk.Bytes().constData();
        const char* const end = begin + walk.Size();
        const char* const from = begin + pick(40);
        const auto room = static_cast<size_t>(1 + pick(40));
        JcampLinesAhead ahead(JcampLinesAhead::Lines::kDigits, from, end, DecimalSign::kPoint, room,
                              1 + pick(3), pieces[pick(static_cast<unsigned>(std::size(pieces)))]);
        for (;;) {
            const qsizetype at = LineStart(begin, walk.Size(), walk.Position());
            if (at >= walk.Size()) break;
            LineFile next = walk;
            std::vector<double> values(room);
            std::string_view bytes;
            size_t count = 0;
            const size_t read = NextDigitLines(
                next, {.values = values.data(), .room = room, .lines = 1, .bytes = &bytes, .counts = &count});
            JcampLinesAhead::Line line;
            const bool isAhead = ahead.Find(begin + at, line);
            EXPECT_EQ(isAhead, read == 1 && begin + at >= from) << at;
            if (isAhead && read == 1) {
                EXPECT_EQ(line.bytes, bytes);
                ASSERT_EQ(line.read.count, count);
                for (size_t i = 0; i < count; ++i)
                    EXPECT_EQ(std::bit_cast<uint64_t>(line.values[i]), std::bit_cast<uint64_t>(values[i]))
                        << i;
            }
            found += isAhead;
            if (read == 1) {
                walk = next;
            } else {
                std::string_view skipped;
                if (NextAsciiLine(walk, skipped) == AsciiLine::kOther) {
                    QString other;
                    ReadLineBinary(other, walk);
                }
            }
        }
    }
    // Most lines are of the usual kind, which the workers read.
    EXPECT_GT(found, 10000) << found;
}

namespace {
// A table large enough for the workers (`lines`, with `changed` lines in place of theirs), its
// header naming `nPoints`, its lines ending in `ends`, then (unless `after` is given) its end and a
// thousand comment lines.
struct LargeTable {
    const char* name;
    QStringList lines;
    int nPoints;
    const char* ends = "\r\n";
    const char* header = "";  // header lines of its own, before the table's
    // What follows the table's last line, written in place of its line end; nullptr: the line end,
    // "##END=" and a thousand comment lines.
    const char* after = nullptr;
};
QStringList With(QStringList lines, std::initializer_list<std::pair<int, QString>> changed) {
    for (const auto& [at, line] : changed) lines[at] = line;
    return lines;
}

// The file of a large table (its XUNITS nm, DELTAX `deltaX`) read by the reader alone and with one
// to three workers reading ahead: the same return, points bit for bit and status line.
class JcampWorkersTest : public JcampReaderTest {
protected:
    void ExpectReadAlikeWithAndWithoutWorkers(const LargeTable& table, const QByteArray& deltaX) {
        SCOPED_TRACE(table.name);
        QByteArray text =
            "##TITLE= test spectrum\r\n##JCAMP-DX= 4.24\r\n##DATA TYPE= ULTRAVIOLET SPECTRUM\r\n"
            "##XUNITS= NANOMETERS\r\n##YUNITS= ABSORBANCE\r\n##XFACTOR= 1\r\n##YFACTOR= 0.001\r\n"
            "##DELTAX= " +
            deltaX + "\r\n##NPOINTS= " + QByteArray::number(table.nPoints) + "\r\n" + table.header +
            "##XYDATA= (X++(Y..Y))\r\n";
        text += table.lines.join(QLatin1String(table.ends)).toLatin1();
        if (table.after) {
            text += table.after;
        } else {
            text += table.ends;
            text += "##END=\r\n";
            for (int k = 0; k < 1000; ++k) text += "$$ more after the end\r\n";
        }
        ASSERT_GT(text.size(), 4 * static_cast<qsizetype>(JcampLinesAhead::kPieceBytes));
        const QString path = Write(text);
        std::vector<std::vector<uint32_t>> bits;
        std::vector<int16_t> results;
        QStringList statuses;
        for (const int count : {0, 1, 2, 3}) {
            const HeldHelperThreads hold(count);
            SetUp();
            SpectrumRecord r;
            results.push_back(ReadDataJCAMP(path, r));
            bits.push_back(PointBits(r));
            statuses << StatusText();
        }
        for (size_t k = 1; k < bits.size(); ++k) {
            EXPECT_EQ(results[k], results[0]) << k;
            EXPECT_EQ(bits[k], bits[0]) << k;
            EXPECT_EQ(statuses[static_cast<qsizetype>(k)], statuses[0]) << k;
        }
    }
};

}  // namespace

// Whole files of compressed tables large enough for the workers (some 400 KB), read by the reader
// alone and with one to three workers reading ahead: the same return, points bit for bit and status
// line, where the table reads whole and where it fails on a line far into it (the line named the
// same), ends long before the file, holds lines the workers leave to the reader among theirs, or
// runs past NPOINTS.
TEST_F(JcampWorkersTest, LargeCompressedTablesReadAlike) {
    const int n = 200000;
    const QStringList lines = lqtest::DifDupLines(
        n, [](int i) { return QString::number(100 + i); },
        [](int i) { return static_cast<int64_t>(std::sin(i * 0.001) * 50000) + (i % 11 == 0 ? 7 : 0); }, 28);
    // The abscissa of line k alone, and line k with `decimals` written after its abscissa's digits.
    auto abscissaOf = [&lines](int k) {
        qsizetype digits = 0;
        while (digits < lines[k].size() && lines[k][digits].isDigit()) ++digits;
        return lines[k].left(digits);
    };
    auto withAbscissa = [&lines, &abscissaOf](int k, const char* decimals) {
        const QString x = abscissaOf(k);
        return x + QLatin1String(decimals) + lines[k].mid(x.size());
    };
    QStringList noOrdinates = lines;
    noOrdinates.insert(1300, abscissaOf(1300));  // the next line's abscissa, before it
    noOrdinates.insert(1200, "$$ a comment");
    noOrdinates.insert(1101, "\t");
    noOrdinates.insert(1100, "   ");
    const LargeTable tables[] = {
        {"whole", lines, n},
        {"whole, LF", lines, n, "\n"},
        {"whole, CR", lines, n, "\r"},
        {"a Y check that disagrees", With(lines, {{3000, "3000 A1J2J3"}}), n},
        {"a token of no form", With(lines, {{3500, lines[3500] + "?"}}), n},
        {"the end long before the file's", With(lines, {{2000, "##END="}}), n},
        {"comments, blanks and a plain number",
         With(lines,
              {{100, lines[100] + " $$ 1,2"}, {200, "  " + lines[200] + "\t"}, {300, lines[300] + " 5"}}),
         n},
        {"a byte of no character", With(lines, {{3300, lines[3300] + QChar(0x00E9)}}), n},
        // Lines of no ordinate among the workers' lines.
        {"lines of blanks, of a comment alone, of an abscissa alone", noOrdinates, n},
        // The reader reads a line longer than two pieces itself, and takes the next from a piece
        // well past the one before.
        {"a line longer than two pieces", With(lines, {{1500, lines[1500] + " $$" + QString(150000, u'x')}}),
         n},
        {"past NPOINTS", lines, n - 5000},
        // NPOINTS at a line's last point, and one before it (a line of 28 points after its Y check,
        // the first of 29): the line that runs past it is kept in part.
        {"NPOINTS at the end of a line", lines, 29 + 28 * 3000},
        {"NPOINTS one point before the end of a line", lines, 29 + 28 * 3000 - 1},
        // Labelled lines of other kinds end the table too, where the reader comes to them.
        {"a label far into the table", With(lines, {{2700, "##$NOTE= a note"}, {2701, "##"}}), n},
        // The last lines lie where no worker reads them: the reader reads them itself, the last
        // one without its line end too.
        {"no end label, the last line without its line end", lines, n, "\r\n", "", ""},
        {"no end label, the last line with it", lines, n, "\n", "", "\n"},
        {"an end label without its line end", lines, n, "\r\n", "", "\r\n##END="},
        {"a Y check that disagrees in the last line", With(lines, {{int(lines.size()) - 1, "9 A1J2J3"}}), n,
         "\r\n", "", ""},
        // Numbers written with the decimal comma (said by FIRSTY), the workers reading them so: an
        // abscissa written with the point is no number of the file's, with the comma it is.
        {"decimal comma", With(lines, {{2500, withAbscissa(2500, ".5")}, {2600, withAbscissa(2600, ",0")}}),
         n, "\r\n", "##FIRSTY= 0,5\r\n"},
    };
    for (const LargeTable& table : tables) ExpectReadAlikeWithAndWithoutWorkers(table, "1");
}

// Whole files of tables of plain numbers large enough for the workers, read by the reader alone and
// with workers reading ahead: the same return, points and status line, where the table reads whole
// (lines of ten values, of one, and of more than a line's room) and where it fails on a cell far
// into it, turns compressed far into it, ends long before the file, holds comments and blanks and
// numbers of other forms, or runs past NPOINTS.
TEST_F(JcampWorkersTest, LargePlainTablesReadAlike) {
    auto lines = [](int n, int perLine) {
        QStringList table;
        for (int i = 0; i < n; i += perLine) {
            QString line = QString::number(200 + i * 0.5, 'f', 1);
            for (int k = i; k < std::min(n, i + perLine); ++k)
                line += " " + QString::number(150000 + k * 7919 % 900000);
            table << line;
        }
        return table;
    };
    const int n = 200000;
    const QStringList tens = lines(n, 10);
    const LargeTable tables[] = {
        {"ten a line", tens, n},
        {"ten a line, LF", tens, n, "\n"},
        {"one a line", lines(n / 4, 1), n / 4},
        {"forty a line", lines(n, 40), n},
        {"a cell of no number", With(tens, {{15000, tens[15000] + " 1x2"}}), n},
        {"a compressed line", With(tens, {{12000, "6200.0 A1J2J3"}}), n},
        {"the end long before the file's", With(tens, {{2000, "##END="}}), n},
        {"comments, blanks and other numbers",
         With(tens, {{100, tens[100] + " $$ 1,2"},
                     {200, "  " + tens[200] + "\t"},
                     {300, tens[300] + " 1E2"},
                     {400, tens[400] + " -5"}}),
         n},
        {"a line longer than two pieces", With(tens, {{1500, tens[1500] + " $$" + QString(150000, u'x')}}),
         n},
        {"past NPOINTS", tens, n - 5000},
        {"no end label, the last line without its line end", tens, n, "\r\n", "", ""},
        {"an end label without its line end", tens, n, "\n", "", "\n##END="},
    };
    for (const LargeTable& table : tables) ExpectReadAlikeWithAndWithoutWorkers(table, "0.5");
}
