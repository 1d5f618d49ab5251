#include "ascii_numbers_in_bytes.h"

#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringDecoder>
#include <algorithm>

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

enum class Token { kNumber, kTwoNumbers, kMissing, kWord, kEmpty };

// The cells of a line apart by `sep`; a separator inside double quotes parts nothing.
QList<QByteArray> SplitOutsideQuotes(const QByteArray& line, char sep) {
    QList<QByteArray> cells(1);
    bool quoted = false;
    for (const char c : line) {
        if (c == '"') quoted = !quoted;
        if (c == sep && !quoted)
            cells.append(QByteArray());
        else
            cells.back() += c;
    }
    return cells;
}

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
        const int n = judge(SplitOutsideQuotes(line, sep));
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

}  // namespace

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

}  // namespace lqtest
