#include "ascii_numbers_in_bytes.h"

#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringDecoder>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <utility>
#include <vector>

namespace lqtest {
namespace {

// The text of the bytes: UTF-16 (with its mark or without, told by its NUL bytes) as UTF-8, a
// UTF-8 mark left out; other bytes as they are.
QByteArray Text(const QByteArray& bytes) {
    int odd = 0, even = 0;
    for (qsizetype i = 0; i < std::min<qsizetype>(bytes.size(), 2048); ++i)
        (i % 2 ? odd : even) += bytes[i] == 0;
    const bool markLe = bytes.startsWith("\xFF\xFE"), markBe = bytes.startsWith("\xFE\xFF");
    if (markLe || markBe ||
        (bytes.size() >= 8 && (odd == 0) != (even == 0) && odd + even >= bytes.size() / 8)) {
        QStringDecoder decode(markLe || (!markBe && odd > even) ? QStringDecoder::Utf16LE
                                                                : QStringDecoder::Utf16BE);
        return QString(decode(bytes)).toUtf8();
    }
    return bytes;
}

// Blanks, TABs and other control bytes, "," and ";": what a blank line holds, and what closes no
// cell at a line's end.
bool IsSeparator(char c) {
    return static_cast<unsigned char>(c) <= ' ' || c == ',' || c == ';';
}

enum class Token { kNumber, kTwoNumbers, kMissing, kWord, kEmpty };

// A cell's kind and the decimal sign its number shows ('.' or ','; 0 where it shows none for
// certain: no mark, or one "," or "." between one to three digits and three more, which may group
// thousands as well).
struct Cell {
    Token kind = Token::kWord;
    char decimal = 0;
    char group = 0;  // the mark that groups its thousands, where it groups them
};

// What a cell's text is, by the forms writers use ("%", "nm" or "cm-1" after a number is its unit):
// a plain number (a decimal comma between digits, a decimal point also before or after them), a
// number with its thousands grouped (a first group of one to three digits not starting with 0,
// then groups of three after one and the same mark, then at most a decimal part after the other of
// "." and ","), a negative number in parentheses, two numbers of fixed-width columns where a minus
// sign touches the first, a missing value, or a word.
Cell KindOf(QByteArray t) {
    t = t.trimmed();
    if (t.size() >= 2 && t.startsWith('"') && t.endsWith('"')) t = t.mid(1, t.size() - 2).trimmed();
    if (t.isEmpty()) return {Token::kEmpty};
    // The no-break spaces of UTF-8 (also the narrow one) as the one byte of code page 1252.
    t.replace("\xC2\xA0", "\xA0");
    t.replace("\xE2\x80\xAF", "\xA0");
    static const QRegularExpression plain(R"(^[+-]?(\d+(\.\d*|,\d+)?|\.\d+)([eEdD][+-]?\d+)?$)");
    static const QRegularExpression grouped(
        QStringLiteral(u"^[+-]?[1-9]\\d{0,2}(?<g>[ '.,\u00A0])\\d{3}(\\k<g>\\d{3})*(?<d>[.,]\\d+)?$"));
    static const QRegularExpression open(R"(^[+-]?[1-9]\d{0,2}[.,]\d{3}$)");
    static const QRegularExpression parenthesised(R"(^\(\d+(\.\d*|,\d+)?\)$)");
    static const QRegularExpression touching(R"(^[+-]?\d*\.\d+([eEdD][+-]?\d+)?-\d*\.\d+([eEdD][+-]?\d+)?$)");
    static const QRegularExpression missing(
        R"(^([+-]?(nan|inf|infinity)|-+|\*+|#n/a|n/a|na|null|#.+[!?]|[+-]?1\.#(qnan|ind|inf)0*|[+-]?nan\(.*\))$)",
        QRegularExpression::CaseInsensitiveOption);
    QString s = QString::fromLatin1(t);
    // A unit after a number, apart or not ("400 nm", "45.2%", "1 234,5 nm").
    static const QRegularExpression unit(R"([\d.,]\s*(%|nm|cm-1)$)",
                                         QRegularExpression::CaseInsensitiveOption);
    if (const QRegularExpressionMatch m = unit.match(s); m.hasMatch()) s = s.left(m.capturedStart() + 1);
    auto shown = [&s]() -> char {
        if (open.match(s).hasMatch()) return 0;
        return s.contains(u'.') ? '.' : s.contains(u',') ? ',' : 0;
    };
    if (plain.match(s).hasMatch()) return {Token::kNumber, shown()};
    if (const QRegularExpressionMatch m = grouped.match(s); m.hasMatch()) {
        const QString d = m.captured(u"d");
        const auto g = static_cast<char>(m.captured(u"g").front().unicode());
        if (d.isEmpty()) return {Token::kNumber, 0, g};
        if (d.front() != m.captured(u"g").front())
            return {Token::kNumber, static_cast<char>(d.front().unicode()), g};
    }
    if (parenthesised.match(s).hasMatch()) return {Token::kNumber, shown()};
    if (touching.match(s).hasMatch()) return {Token::kTwoNumbers, '.'};
    if (missing.match(s).hasMatch()) return {Token::kMissing};
    return {Token::kWord};
}

// The end of a quoted cell that opens at line[i]: the byte after its closing quote (a doubled
// quote inside is a quote of its text), or the line's end where it is never closed.
qsizetype QuotedEnd(const QByteArray& line, qsizetype i) {
    for (qsizetype q = i + 1; q < line.size(); ++q) {
        if (line[q] != '"') continue;
        if (q + 1 < line.size() && line[q + 1] == '"') {
            ++q;
            continue;
        }
        return q + 1;
    }
    return line.size();
}

// The cells of a line apart by `sep`; a cell that opens with a double quote runs to its closing
// quote, never closed to the line's end, and separators inside the quotes part nothing.
QList<QByteArray> DelimitedCells(const QByteArray& line, char sep) {
    QList<QByteArray> cells;
    qsizetype i = 0;
    for (;;) {
        const qsizetype from = i;
        while (i < line.size() && line[i] != sep && static_cast<unsigned char>(line[i]) <= ' ') ++i;
        if (i < line.size() && line[i] == '"') i = QuotedEnd(line, i);
        const qsizetype at = line.indexOf(sep, i);
        cells << line.mid(from, (at < 0 ? line.size() : at) - from);
        if (at < 0) return cells;
        i = at + 1;
    }
}

// Whether the word is a number whose "," group its thousands ("38,000", "1,234.5").
bool CommaGrouped(const QString& word) {
    static const QRegularExpression grouped(R"(^[+-]?[1-9]\d{0,2}(,\d{3})+(\.\d+)?$)");
    return grouped.match(word).hasMatch();
}

// The cells of a line of a table of blanks, none of them empty: words apart by blanks, TABs,
// control bytes and ";";
// "," parts a word into cells but where it groups the thousands of the whole word, "," at its end
// aside ("38,000", "1,234.5"); a cell that opens with a double quote runs to its closing quote
// (never closed, to the line's end) and on up to the next of those separators or ","; a unit after
// a number ("400 nm", "45.2 %") is no cell of its own.
QList<QByteArray> BlankCells(const QByteArray& line, QList<bool>* betweenBlanks = nullptr) {
    auto parts = [](char c) { return static_cast<unsigned char>(c) <= ' ' || c == ';'; };
    QList<QByteArray> cells;
    QList<bool> blanks;
    const qsizetype n = line.size();
    qsizetype i = 0;
    for (;;) {
        while (i < n && parts(line[i])) ++i;
        if (i == n) break;
        // Whether the cell from `from` up to `to` stands between blanks, TABs or the line's ends.
        auto between = [&](qsizetype from, qsizetype to) {
            blanks << ((from == 0 || static_cast<unsigned char>(line[from - 1]) <= ' ') &&
                       (to == n || static_cast<unsigned char>(line[to]) <= ' '));
        };
        if (line[i] == '"') {
            qsizetype q = QuotedEnd(line, i);
            while (q < n && !parts(line[q]) && line[q] != ',') ++q;
            cells << line.mid(i, q - i);
            between(i, q);
            i = q;
            continue;
        }
        qsizetype q = i;
        while (q < n && !parts(line[q])) ++q;
        // A quote after a "," opens a cell of its own.
        const qsizetype quote = line.indexOf(",\"", i);
        const bool quoted = quote >= 0 && quote < q;
        if (quoted) q = quote;
        const QByteArray word = line.mid(i, q - i);
        const qsizetype from = i;
        i = quoted ? q + 1 : q;
        QByteArray number = word;
        while (number.endsWith(',')) number.chop(1);
        if (!quoted && CommaGrouped(QString::fromLatin1(number))) {
            cells << number;
            between(from, q);
            continue;
        }
        for (const QByteArray& piece : word.split(',')) {
            if (piece.isEmpty()) continue;
            cells << piece;
            if (word.contains(','))
                blanks << false;
            else
                between(from, q);
        }
    }
    static const QRegularExpression unit(R"(^(%|nm|cm-1)$)", QRegularExpression::CaseInsensitiveOption);
    for (qsizetype k = 1; k < cells.size(); ++k)
        if (unit.match(QString::fromLatin1(cells[k])).hasMatch() &&
            KindOf(cells[k - 1]).kind == Token::kNumber) {
            cells.removeAt(k);
            blanks.removeAt(k--);
        }
    if (betweenBlanks) *betweenBlanks = blanks;
    return cells;
}

// What a line holds in one split of its cells ('\t', ';', ',' or ' ' for blanks, BlankCells):
// a row of numbers alone (every cell written a number or a missing value, one number and two
// written cells at least, the numbers written with one decimal sign), a row with words among its
// numbers (its first cell a number, two numbers at least and more numbers than words; words that
// write a missing value are no words), or a row among rows (its first cell a number, and a cell
// written after it). In a table of blanks "." is the decimal sign: a number that shows "," as its
// own, or groups its thousands by ".", is a word there, and an empty cell in quotes writes a
// missing value. Two numbers that a minus sign touches are fixed-width columns, written with
// blanks: in the other splits they are a word. Separators at the end of a line close no cell.
struct RowLike {
    int numbers = -1;  // -1: no row in any split
    char split = 0;
    bool alone = false;      // a row of numbers alone
    bool withWords = false;  // a row with words among its numbers
    bool amongRows = false;
    // Its first cell written a number at or below 0, or above 0; that number where written
    // plainly. A first cell empty or written a number beyond a single's range (an empty cell: no
    // x) is neither.
    bool atOrBelow = false;
    bool above = false;
    double x = NAN;
    int cells = 0;  // its cells, empty ones too (two for two numbers a minus sign touches)
    int reach = 0;  // its cells up to the last that writes a number or a missing value
    int numbered = 0;  // its cells up to the last that writes a number

    // A row of any of the three kinds.
    bool Any() const { return alone || withWords || amongRows; }
};

// Whether a word writes a number in exponent form too small for a single, which holds it as 0
// ("1e-404", "1e-440nm"; a unit after it aside).
bool ZeroAsSingle(const QByteArray& word) {
    static const QRegularExpression tiny(R"(^[+-]?(\d+\.?\d*|\.\d+)[eE][+-]?\d+\s*(%|nm|cm-1)?$)",
                                         QRegularExpression::CaseInsensitiveOption);
    const QByteArray t = word.trimmed();
    return tiny.match(QString::fromLatin1(t)).hasMatch() &&
           static_cast<float>(std::strtod(t.constData(), nullptr)) == 0;
}

// Whether a cell writes a number plainly whose nearest single is an infinity ("1e41", "-3.5E+40").
bool BeyondSingle(const QByteArray& cell) {
    QByteArray t = cell.trimmed();
    t.replace(',', '.');
    static const QRegularExpression exponent(R"(^[+-]?(\d+\.?\d*|\.\d+)[eEdD][+-]?\d+$)");
    if (!exponent.match(QString::fromLatin1(t)).hasMatch()) return false;
    for (char& ch : t)
        if (ch == 'd' || ch == 'D') ch = 'e';
    return std::isinf(static_cast<float>(std::strtod(t.constData(), nullptr)));
}

QByteArray WithoutTrailingSeparators(QByteArray line) {
    while (!line.isEmpty() && IsSeparator(line.back())) line.chop(1);
    return line;
}

RowLike InSplit(const QByteArray& line, char split) {
    const bool blanks = split == ' ';
    QList<bool> betweenBlanks;
    const QList<QByteArray> cells = blanks ? BlankCells(line, &betweenBlanks) : DelimitedCells(line, split);
    auto kind = [&](qsizetype i) {
        const QByteArray& c = cells[i];
        const Cell k = KindOf(c);
        if (blanks && c.trimmed() == "\"\"") return Cell{Token::kMissing};  // no cell is empty there
        if (blanks ? k.decimal == ',' || k.group == '.' : k.kind == Token::kTwoNumbers)
            return Cell{Token::kWord};
        // Fixed-width columns are written with blanks: not beside "," or ";" ("4,.0-.5").
        if (k.kind == Token::kTwoNumbers && !betweenBlanks[i]) return Cell{Token::kWord};
        return k;
    };
    auto isNumber = [](const Cell& k) { return k.kind == Token::kNumber || k.kind == Token::kTwoNumbers; };
    RowLike row;
    row.split = split;
    int numbers = 0, words = 0, written = 0;
    bool point = false, comma = false, firstNumber = false;
    int touching = 0;
    char sign = 0;  // the decimal sign the first number that shows one shows
    for (qsizetype i = 0; i < cells.size(); ++i) {
        const QByteArray& c = cells[i];
        Cell k = kind(i);
        // A number that shows the other decimal sign is a word (".5;0,5": "0,5" no number).
        if (isNumber(k) && k.decimal != 0) {
            if (sign == 0) sign = k.decimal;
            if (k.decimal != sign) k = Cell{Token::kWord};
        }
        if (i == 0) firstNumber = isNumber(k);
        if (k.kind == Token::kEmpty) continue;
        touching += k.kind == Token::kTwoNumbers ? 1 : 0;
        if (k.kind != Token::kWord) row.reach = static_cast<int>(i) + 1 + touching;
        if (isNumber(k)) row.numbered = static_cast<int>(i) + 1 + touching;
        if (i == 0 && isNumber(k) && !BeyondSingle(c)) {
            static const QRegularExpression positive(R"(^\s*"?\+?[0.,]*[1-9])");
            row.above = positive.match(QString::fromLatin1(c)).hasMatch() && !ZeroAsSingle(c);
            row.atOrBelow = !row.above;
            bool plain = false;
            const double v = QString::fromLatin1(c).trimmed().replace(u',', u'.').toDouble(&plain);
            if (plain) row.x = v;
        }
        written += k.kind == Token::kTwoNumbers ? 2 : 1;
        numbers += k.kind == Token::kNumber ? 1 : k.kind == Token::kTwoNumbers ? 2 : 0;
        words += k.kind == Token::kWord ? 1 : 0;
        point = point || k.decimal == '.';
        comma = comma || k.decimal == ',';
    }
    row.numbers = numbers;
    row.cells = static_cast<int>(cells.size()) + touching;
    row.alone = words == 0 && numbers >= 1 && written >= 2 && !(point && comma);
    row.withWords = words > 0 && firstNumber && numbers >= 2 && numbers > words;
    row.amongRows = firstNumber && written >= 2;
    return row;
}

// The line without the bytes that are no character (80, A0, FD, FE, FF) among the blanks and
// control bytes before its first cell: a row is what it is without them. Not such a byte after the
// first other byte (inside a cell, or before a letter's line: text).
QByteArray WithoutBytesBeforeCells(QByteArray line) {
    for (qsizetype i = 0; i < line.size();) {
        const auto b = static_cast<unsigned char>(line[i]);
        if (b == 0x80 || b == 0xA0 || b >= 0xFD)
            line.remove(i, 1);
        else if (b <= ' ')
            ++i;
        else
            break;
    }
    return line;
}

// The splits tried before blanks, in turn.
constexpr char kEarlierSplits[] = {'\t', ';', ','};

// Whether every "," of the line groups the thousands of a number between blanks or TABs
// ("4,000.0 N 0").
bool CommasGroupThousandsOnly(const QByteArray& line) {
    static const QRegularExpression apart(R"([ \t]+)");
    const QStringList words = QString::fromLatin1(line).split(apart, Qt::SkipEmptyParts);
    return words.size() >= 2 && std::all_of(words.begin(), words.end(), [](const QString& w) {
               return !w.contains(u',') || CommaGrouped(w);
           });
}

// The line as a row: parted by the first of TAB, ";" and "," that the line holds where that makes
// it a row of numbers alone, else by blanks where that does; where none does, by the first of them
// that makes it a row with words.
RowLike RowLikeLine(const QByteArray& text) {
    const QByteArray line = WithoutTrailingSeparators(WithoutBytesBeforeCells(text));
    std::vector<RowLike> splits;
    for (const char sep : kEarlierSplits)
        if (line.contains(sep)) splits.push_back(InSplit(line, sep));
    splits.push_back(InSplit(line, ' '));
    for (const RowLike& row : splits)
        if (row.alone) return row;
    // Blanks make no row with words of a line that a split tried before them parts with a number
    // first: it is written in that split ("502,0;NA;BAD"). Not "," where every "," groups the
    // thousands of a number between blanks ("4,000.0 N 0": 4000, a word and 0).
    bool earlierX = false;
    for (const RowLike& row : splits) {
        if (row.withWords && !(row.split == ' ' && earlierX)) return row;
        earlierX = earlierX || (row.amongRows && !(row.split == ',' && CommasGroupThousandsOnly(line)));
    }
    return {};
}

// Whether the line holds nothing but separators: a blank line.
bool IsBlank(const QByteArray& line) {
    return std::all_of(line.begin(), line.end(), IsSeparator);
}

// Whether line i, a row with words, is the first row of a table: the next line (blank lines aside)
// parted alike into as many cells, its first cell a number that a single holds.
bool FirstWithWords(const QList<QByteArray>& lines, qsizetype i, const RowLike& row) {
    if (!row.withWords) return false;
    qsizetype j = i + 1;
    while (j < lines.size() && IsBlank(lines[j])) ++j;
    if (j == lines.size()) return false;
    const RowLike after = InSplit(WithoutTrailingSeparators(lines[j]), row.split);
    return after.amongRows && (after.above || after.atOrBelow) && after.cells == row.cells;
}

// Whether the line is a writer's mark of the start of its rows.
bool IsMark(const QByteArray& line) {
    const QByteArray t = line.trimmed().toUpper();
    qsizetype end = 0;
    while (end < t.size() && static_cast<unsigned char>(t[end]) > ' ' && t[end] != ',' && t[end] != ';')
        ++end;
    const QByteArray field = t.left(end);
    return t.startsWith(">>>>>BEGIN") || field == "#DATA" || field == "XYDATA";
}

}  // namespace

int64_t NumbersInRowLikeLines(const QByteArray& bytes) {
    QByteArray text = Text(bytes);
    text.replace("\r\n", "\n");
    text.replace('\r', '\n');
    // A NUL byte ends a line, as CR and LF do, wherever a text line of the program is read.
    text.replace('\0', '\n');
    // A UTF-8 byte-order mark at the start of a line is no part of it.
    QList<QByteArray> lines = text.split('\n');
    for (QByteArray& line : lines)
        if (line.startsWith("\xEF\xBB\xBF")) line.remove(0, 3);
    // The lines before the first writer's mark are its header, whatever they hold; unless the rows
    // of a table end before it: two lines that look like rows and part their cells alike, one after
    // the other (blank lines between them aside), the first from a number above 0, of numbers alone
    // or with words where the next line is parted alike into as many cells, its first cell a
    // number; none from one at or below 0 and none that writes numbers in more cells than the first
    // (words beyond them aside); then a line that does not go on with them.
    qsizetype start = 0;
    int rows = 0;
    RowLike first;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (IsBlank(lines[i])) continue;
        if (IsMark(lines[i])) {
            start = i + 1;
            break;
        }
        const RowLike row = RowLikeLine(lines[i]);
        if (rows > 0 && row.numbers >= 0 && !row.atOrBelow && row.split == first.split &&
            (row.alone || row.reach <= first.cells)) {
            ++rows;
            continue;
        }
        if (rows >= 2) break;
        rows = row.numbers >= 0 && row.above && (row.alone || FirstWithWords(lines, i, row)) ? 1 : 0;
        first = row;
    }
    // Whether line i is a line of zeros.
    // Whether line i is a line of zeros: written in zeros, signs, points, quotes and separators
    // only, or its words apart by blanks, "," and ";" each of them so (a unit after it aside), a
    // number too small for a single, which holds it as 0 ("1e-404 0"), a missing value after the
    // first, which holds no number ("0,NA"; one first is an x missing: "NA 0" is a row), or a unit
    // alone.
    static const QRegularExpression zerosLine(R"(^[\s,;0.+"-]*$)");
    auto zeros = [&lines](qsizetype i) {
        const QString line = QString::fromLatin1(WithoutBytesBeforeCells(lines[i]));
        if (zerosLine.match(line).hasMatch()) return true;
        static const QRegularExpression apart(R"([\s,;]+)");
        static const QRegularExpression unit(R"((%|nm|cm-1)$)", QRegularExpression::CaseInsensitiveOption);
        const QStringList words = line.split(apart, Qt::SkipEmptyParts);
        for (qsizetype k = 0; k < words.size(); ++k) {
            const QString& w = words[k];
            if (!(zerosLine.match(QString(w).remove(unit)).hasMatch() || ZeroAsSingle(w.toLatin1()) ||
                  (k > 0 && KindOf(w.toLatin1()).kind == Token::kMissing)))
                return false;
        }
        return !words.isEmpty();
    };
    // Each line as a row; then a line among rows where the rows around it step on through its x
    // (a row with as many words as numbers or more, "410;n.d.;OK" in a ";" table): the row before
    // it (and the one before that, where it is a row parted alike) and the row after it (over at
    // most three lines that are no rows), parted as it is, x steps one way through them, each step
    // within three times the one before it, or on into it before a line of zeros (an end line);
    // no number of the line beyond the cells of the row before it (words and missing values may
    // stand there); a row after it at or below 0 one of numbers alone ("0,N" ends the rows).
    std::vector<RowLike> decided(static_cast<size_t>(lines.size()));
    for (qsizetype i = start; i < lines.size(); ++i) decided[static_cast<size_t>(i)] = RowLikeLine(lines[i]);
    // The next line that is not blank; the last row before a line, lines that are no rows aside
    // (the rows pass over them).
    auto next = [&](qsizetype i) {
        for (++i; i < lines.size(); ++i)
            if (!IsBlank(lines[i])) return i;
        return qsizetype{-1};
    };
    auto rowBefore = [&](qsizetype i) {
        for (--i; i >= start; --i)
            if (decided[static_cast<size_t>(i)].numbers >= 0) return i;
        return qsizetype{-1};
    };
    // Line i parted as `row` is.
    auto partedAs = [&lines](qsizetype i, const RowLike& row) {
        return InSplit(WithoutTrailingSeparators(lines[i]), row.split);
    };
    auto stepsOn = [](double x1, double x2, double x) {
        const double last = x2 - x1, step = x - x2;
        return last != 0 && (last > 0) == (step > 0) && std::abs(step) <= 3 * std::abs(last) &&
               std::abs(step) * 3 >= std::abs(last);
    };
    for (qsizetype i = start; i < lines.size(); ++i) {
        if (IsBlank(lines[i])) continue;
        const qsizetype b1 = rowBefore(i), a1 = next(i);
        if (b1 < 0 || a1 < 0) continue;
        const RowLike& before = decided[static_cast<size_t>(b1)];
        const qsizetype b2 = rowBefore(b1);
        const RowLike before2 = b2 >= 0 ? decided[static_cast<size_t>(b2)] : RowLike{};
        const bool second = before2.numbers < 0 || before2.split != before.split;
        // Lines are passed over only after two rows.
        if (second && next(b1) != i) continue;
        const RowLike x = partedAs(i, before);
        if (!x.amongRows || !x.above || x.numbered > before.cells) continue;
        // Among rows of blanks, not a line that a split before them parts with a number first.
        const QByteArray trimmed = WithoutTrailingSeparators(lines[i]);
        if (before.split == ' ' &&
            std::any_of(std::begin(kEarlierSplits), std::end(kEarlierSplits),
                        [&](char sep) { return trimmed.contains(sep) && InSplit(trimmed, sep).amongRows; }))
            continue;
        // The row after it, over at most three lines that are no rows in any split.
        RowLike after = partedAs(a1, before);
        qsizetype j = a1;
        for (int passed = 0; !after.Any() && decided[static_cast<size_t>(j)].numbers < 0 &&
                             !IsMark(lines[j]) && passed++ < 3 && (j = next(j)) >= 0;)
            after = partedAs(j, before);
        // The row after it is written in the rows' split: a row of another split ("0,5" after rows
        // of blanks) goes on with none of them.
        if (j >= 0 && decided[static_cast<size_t>(j)].numbers >= 0 &&
            decided[static_cast<size_t>(j)].split != before.split)
            after = {};
        const bool into = !second && stepsOn(before2.x, before.x, x.x);
        if ((after.Any() && (!after.atOrBelow || after.alone) && (second || into) &&
             stepsOn(before.x, x.x, after.x)) ||
            (into && zeros(a1)))
            decided[static_cast<size_t>(i)] = x;
    }
    // An end line ends rows: a line of zeros after a row from a number above 0 (of numbers alone,
    // or the first of a table of rows with words), that no row-like line follows. One before any
    // such row ("0,- / 2 / 1<TAB>0") is a row at 0 before the table.
    int64_t total = 0;
    bool afterRow = false;
    for (qsizetype i = start; i < lines.size(); ++i) {
        const RowLike& row = decided[static_cast<size_t>(i)];
        if (row.numbers < 0) continue;
        const bool end = afterRow && zeros(i) && (next(i) < 0 || RowLikeLine(lines[next(i)]).numbers < 0);
        afterRow = afterRow || (row.above && (row.alone || FirstWithWords(lines, i, row)));
        if (end) continue;
        total += row.numbers;
    }
    return total;
}

testing::AssertionResult EveryNumberPlacedOrSaid(const QByteArray& bytes, const lq::TableReading& reading) {
    const int64_t counted = NumbersInRowLikeLines(bytes);
    const lq::TableNumbers& n = reading.numbers;
    if (counted == n.placed + n.said) return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << counted << " numbers counted from the bytes, " << n.placed << " placed + " << n.said
           << " said (" << n.read << " read)\nnotes: " << reading.notes.join(u'。').toStdString()
           << "\nrefusal: " << reading.refusal.toStdString() << "\nfile:\n"
           << bytes.toStdString();
}

}  // namespace lqtest
