// Nothing in silence, counted from the file: the numbers of every line of a file that looks like a
// row are counted here from its bytes alone, without the reader, and each must be placed in a
// spectrum or said on the status line by the read (numbers placed + numbers said). Tried on tables
// of every class the reader knows, on the tables of every writer profile and on random pieces of
// tables.

#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringList>

#include "ascii_reader_support.h"
#include "ascii_table_profiles.h"
#include "core/state.h"
#include "formats/reading/state.h"
#include "formats/text_tables/ascii_reader.h"

using namespace lq;

namespace {

using AsciiNumbersCounted = lqtest::AsciiReaderTest;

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

enum class Token { kNumber, kTwoNumbers, kMissing, kWord, kEmpty };

// What a cell's text is, by the forms writers use.
Token KindOf(QByteArray t) {
    t = t.trimmed();
    if (t.size() >= 2 && t.startsWith('"') && t.endsWith('"')) t = t.mid(1, t.size() - 2).trimmed();
    if (t.isEmpty()) return Token::kEmpty;
    static const QRegularExpression plain(R"(^[+-]?(\d+([.,]\d*)?|[.,]\d+)([eEdD][+-]?\d+)?\s*(%|nm)?$)");
    static const QRegularExpression grouped(
        "^[+-]?\\d{1,3}(([ '.,]|\xC2\xA0|\xA0|\xE2\x80\xAF)\\d{3})+([.,]\\d+)?$");
    static const QRegularExpression parenthesised(R"(^\(\d+(\.\d*)?\)$)");
    static const QRegularExpression touching(R"(^\d+\.\d+-\d*\.\d+$)");
    static const QRegularExpression missing(
        R"(^([+-]?(nan|inf|infinity)|-+|\*+|#n/a|n/a|na|null|#.+[!?]|[+-]?1\.#(qnan|ind|inf)0*|[+-]?nan\(.*\))$)",
        QRegularExpression::CaseInsensitiveOption);
    const QString s = QString::fromLatin1(t);
    if (plain.match(s).hasMatch() || grouped.match(s).hasMatch() || parenthesised.match(s).hasMatch())
        return Token::kNumber;
    if (touching.match(s).hasMatch()) return Token::kTwoNumbers;
    if (missing.match(s).hasMatch()) return Token::kMissing;
    return Token::kWord;
}

// The numbers of a line that looks like a row, or -1 where it does not: its first cell a number,
// two cells written at least, and more numbers than words (words that write a missing value are
// no words). The cells are apart by the first of TAB, ";" and "," that the line holds where that
// makes it look like a row, else by blanks; separators at its end close no cell.
int NumbersOfRowLikeLine(QByteArray line) {
    // Separators at the end of a line close no cell.
    while (!line.isEmpty() &&
           (static_cast<unsigned char>(line.back()) <= ' ' || line.back() == ',' || line.back() == ';'))
        line.chop(1);
    auto judge = [](const QList<QByteArray>& cells) {
        int numbers = 0, words = 0, written = 0;
        bool first = true, firstNumber = false;
        for (const QByteArray& c : cells) {
            const Token k = KindOf(c);
            if (k == Token::kEmpty) continue;
            if (first) firstNumber = k == Token::kNumber || k == Token::kTwoNumbers;
            first = false;
            ++written;
            numbers += k == Token::kNumber ? 1 : k == Token::kTwoNumbers ? 2 : 0;
            words += k == Token::kWord ? 1 : 0;
            written += k == Token::kTwoNumbers ? 1 : 0;
        }
        return firstNumber && written >= 2 && numbers > words && (words == 0 || numbers >= 2) ? numbers : -1;
    };
    for (const char sep : {'\t', ';', ','}) {
        if (!line.contains(sep)) continue;
        const int n = judge(line.split(sep));
        if (n >= 0) return n;
    }
    QByteArray blanks = line;
    for (char& c : blanks)
        if (c == '\t' || c == ';' || c == ',') c = ' ';
    return judge(blanks.simplified().split(' '));
}

// Whether the line is a writer's mark of the start of its rows: the lines before the first one
// are its header, whatever they hold.
bool IsMark(const QByteArray& line) {
    const QByteArray t = line.trimmed().toUpper();
    const QByteArray field =
        t.left(t.indexOf(' ') < 0 ? t.size() : t.indexOf(' ')).split(',')[0].split(';')[0];
    return t.startsWith(">>>>>BEGIN") || field == "#DATA" || field == "XYDATA";
}

// The numbers of the file's lines that look like rows, but an end line (a line of zeros that no
// such line follows) and the lines before a writer's mark.
int64_t NumbersInRowLikeLines(const QByteArray& bytes) {
    QByteArray text = Text(bytes);
    text.replace("\r\n", "\n");
    text.replace('\r', '\n');
    text.replace("\xEF\xBB\xBF", "");
    const QList<QByteArray> lines = text.split('\n');
    int64_t total = 0;
    qsizetype start = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (!IsMark(lines[i])) continue;
        start = i + 1;
        break;
    }
    for (qsizetype i = start; i < lines.size(); ++i) {
        const int n = NumbersOfRowLikeLine(lines[i]);
        if (n < 0) continue;
        static const QRegularExpression zeros(R"(^[\s,;0.+"-]*$)");
        if (zeros.match(QString::fromLatin1(lines[i])).hasMatch()) {
            qsizetype next = i + 1;
            while (next < lines.size() && lines[next].trimmed().isEmpty()) ++next;
            if (next == lines.size() || NumbersOfRowLikeLine(lines[next]) < 0) continue;
        }
        total += n;
    }
    return total;
}

}  // namespace

// Tables of each class: numbers counted from the bytes are placed or said.
TEST_F(AsciiNumbersCounted, EveryNumberOfARowIsPlacedOrSaid) {
    const QByteArray cases[] = {
        "Wavelength,A,B\r\n400,0.1,1\r\n410,NA,2\r\n420,0.3,n.d.\r\n430,#DIV/0!,4\r\n",
        "400\t0.1\t1\r\n410\t0.2\t2\r\n# lamp changed\r\n420\t0.3\t3\r\n430\t0.4\t4\r\n",
        "400 1\r\n410 2\r\nnote\r\n420 3\r\n",
        "1\xA0"
        "000,5;0,1\r\n1\xA0"
        "001,5;0,2\r\n1\xA0"
        "002,5;0,3\r\n",
        "3'998.0  0.5\r\n3'999.0  0.6\r\n4'000.0  0.7\r\n",
        "400,(0.25)\r\n410,0.5\r\n420,(1.5)\r\n",
        "  510.0  0.125\r\n  511.0-0.250\r\n  512.0-0.375\r\n",
        "20, 1\r\n10, 2\r\n0.0, 0.0\r\nmy comment\r\n",
        "20, 1\r\n10, 2\r\n0.0, 0.0\r\n-10, 3\r\n-20, 4\r\n",
        "Wavelength [nm]\tWavenumbers "
        "[1/cm]\tIntensity\r\n400\t25000.00\t1\r\n410\t24390.24\t2\r\n420\t23809.52\t3\r\n",
        "400,0.1,,500,0.5\r\n402,0.2,,502,0.6\r\n404,0.3,,504,0.7\r\n406,0.4,,506,0.8\r\n",
        "TimeStamp\tnm\tS1\r\n1\t250.0\t5\r\n2\t250.5\t6\r\n3\t251.0\t7\r\n4\t251.5\t8\r\n",
        "100,5\r\n400.5,0.25\r\n401.5,0.5\r\n402.5,0.75\r\n",
        "Title\r\n2020 12 14\r\n#DATA\r\n400 0.5\r\n410 0.6\r\n420 0.7\r\n",
        "400 1\r\n410 2\r\n420 3\r\n\r\n\r\nPhoton units\r\n500 5\r\n510 6\r\n",
        "400,0.5,OK\r\n410,0.6,OK\r\n420,0.7,BAD\r\n",
        "400 nm,50.0%\r\n410 nm,60.0%\r\n420 nm,70.0%\r\n",
        "400,0.1,1\r\n,0.2,2\r\n410,0.3,3\r\n",
        "0,400,410,420\r\n-1.0,0.001,0.002,0.003\r\n-0.5,0.004,0.005,0.006\r\n0.1,1,2,3\r\n1,4,5,6\r\n10,7,8,"
        "9\r\n",
        "Ex/Em\t300\t310\t320\r\n250\t1\t2\t3\r\n260\t4\t5\t6\r\n270\t7\t8\t9\r\n",
    };
    for (const QByteArray& bytes : cases) {
        SCOPED_TRACE(bytes.toStdString());
        bool parameterFailed = false;
        const TableReading r = ReadTableFile(bytes, MaxEditingSpectrum + 1, parameterFailed);
        EXPECT_EQ(NumbersInRowLikeLines(bytes), r.numbers.placed + r.numbers.said)
            << r.notes.join(u'。').toStdString() << r.refusal.toStdString();
    }
}

// The tables of every writer profile, and random pieces of tables.
TEST_F(AsciiNumbersCounted, ProfilesAndRandomPieces) {
    QRandomGenerator rng(98);
    for (int round = 0; round < 400; ++round) {
        const lqtest::TableProfile profile = lqtest::RandomProfile(rng);
        const lqtest::MadeTable table = lqtest::MakeTable(profile, rng.generate(), MaxEditingSpectrum + 1);
        SCOPED_TRACE(profile.Describe());
        bool parameterFailed = false;
        const TableReading r = ReadTableFile(table.bytes, MaxEditingSpectrum + 1, parameterFailed);
        ASSERT_EQ(NumbersInRowLikeLines(table.bytes), r.numbers.placed + r.numbers.said)
            << round << "\n"
            << table.bytes.toStdString();
    }
}

// Random tables: rows of x and one to three values in one style, with missing values and words
// among the values (where a row holds two values at least), comment and text lines and blank lines
// between the rows, a titles line above them and an end line and comments after them.
TEST_F(AsciiNumbersCounted, RandomTables) {
    const char* separators[] = {",", ", ", "\t", ";", " ", "   "};
    const char* missing[] = {"NaN", "--", "NA", "#DIV/0!", "null"};
    const char* words[] = {"n.d.", "sat", "<LOD", "OK"};
    const char* between[] = {"# lamp changed", "second part", "", "  "};
    QRandomGenerator rng(9898);
    for (int round = 0; round < 1000; ++round) {
        const QByteArray sep = separators[rng.bounded(static_cast<int>(std::size(separators)))];
        const int values = 1 + rng.bounded(3);
        QByteArray bytes = rng.bounded(2) ? "nm" + sep + "A" + sep + "B\r\n" : QByteArray();
        double x = 300 + rng.bounded(200);
        const double step = (1 + rng.bounded(4)) * (rng.bounded(4) == 0 ? -1 : 1);
        const int rows = 2 + rng.bounded(30);
        for (int r = 0; r < rows; ++r) {
            QByteArray line = QByteArray::number(x, 'f', 1);
            // A word among two values or more, the others numbers; else values or missing ones.
            const bool word = values >= 2 && rng.bounded(12) == 0;
            for (int v = 0; v < values; ++v) {
                QByteArray cell = QByteArray::number(rng.bounded(10000) / 1000.0, 'f', 3);
                if (word && v == 0)
                    cell = words[rng.bounded(static_cast<int>(std::size(words)))];
                else if (!word && rng.bounded(12) == 0)
                    cell = missing[rng.bounded(static_cast<int>(std::size(missing)))];
                line += sep + cell;
            }
            bytes += line + "\r\n";
            // A line between rows once two rows have set the way x steps.
            if (r >= 1 && r + 1 < rows && rng.bounded(15) == 0)
                bytes += QByteArray(between[rng.bounded(static_cast<int>(std::size(between)))]) + "\r\n";
            x += step;
        }
        if (rng.bounded(2)) bytes += "0" + sep + "0\r\ncomment\r\n";
        bool parameterFailed = false;
        const TableReading r = ReadTableFile(bytes, MaxEditingSpectrum + 1, parameterFailed);
        ASSERT_EQ(NumbersInRowLikeLines(bytes), r.numbers.placed + r.numbers.said)
            << round << "\n"
            << bytes.toStdString() << "\n"
            << r.notes.join(u'。').toStdString();
    }
}
