#pragma once
// A small reader of JCAMP-DX "(X++(Y..Y))" tables, written for the tests apart from the program's
// own writer and reader: it decodes the standard's AFFN, PAC, SQZ, DIF and DUP forms, drops the
// ordinate that repeats the end of a line written in DIF form (the y check) and reports a check
// that does not match. Each data block of a file (a LINK file holds several) comes back on its own.

#include <QByteArray>
#include <QFile>
#include <QMap>
#include <QString>
#include <QStringList>
#include <cmath>
#include <cstdint>
#include <vector>

namespace lqtest {

struct JcampLine {
    double xField = 0;      // the line's abscissa field, as written
    size_t firstIndex = 0;  // index of its first ordinate in the block (after the check was dropped)
    bool hadCheck = false;  // its first value repeated the end of the line before
};

struct JcampBlock {
    QMap<QString, QString> records;  // label without "##" and "=", value trimmed
    std::vector<int64_t> ordinates;  // the integers of the table, in order
    std::vector<JcampLine> lines;
    int checkMismatches = 0;
    double Number(const QString& label) const { return records.value(label).trimmed().toDouble(); }
};

// How the decoder tells a y check from a new point when a line follows one that ended in DIF form.
enum class JcampChecks {
    AfterDifToken,  // a check when the line before ended with a DIF token (not with a DUP token)
    ByAbscissa,     // when it ended in DIF form (a DIF token, or a DUP token repeating one), a check
                    // unless the line's abscissa is that of the next point on the DELTAX grid (older
                    // files end lines in DIF form without the check)
    InDifForm,      // whenever it ended in DIF form, whatever the line's abscissa
};

namespace jcampdetail {

inline bool IsSqz(QChar c) {
    return c == QLatin1Char('@') || (c >= QLatin1Char('A') && c <= QLatin1Char('I')) ||
           (c >= QLatin1Char('a') && c <= QLatin1Char('i'));
}
inline bool IsDif(QChar c) {
    return c == QLatin1Char('%') || (c >= QLatin1Char('J') && c <= QLatin1Char('R')) ||
           (c >= QLatin1Char('j') && c <= QLatin1Char('r'));
}
inline bool IsDup(QChar c) {
    return (c >= QLatin1Char('S') && c <= QLatin1Char('Z')) || c == QLatin1Char('s');
}

// Value of a token's lead character: its digit with the sign it stands for.
inline int LeadValue(QChar c, int& sign) {
    const char16_t u = c.unicode();
    sign = 1;
    if (u == '@' || u == '%') return 0;
    if (u >= 'A' && u <= 'I') return u - 'A' + 1;
    if (u >= 'a' && u <= 'i') return sign = -1, u - 'a' + 1;
    if (u >= 'J' && u <= 'R') return u - 'J' + 1;
    if (u >= 'j' && u <= 'r') return sign = -1, u - 'j' + 1;
    if (u >= 'S' && u <= 'Z') return u - 'S' + 1;
    return 9;  // 's'
}

// A plain number at line[i] (sign, digits, point, exponent with its sign); advances i.
inline double ReadAffn(const QString& line, qsizetype& i) {
    const qsizetype start = i;
    if (i < line.size() && (line[i] == QLatin1Char('+') || line[i] == QLatin1Char('-'))) ++i;
    while (i < line.size() && (line[i].isDigit() || line[i] == QLatin1Char('.'))) ++i;
    if (i + 1 < line.size() && (line[i] == QLatin1Char('E') || line[i] == QLatin1Char('e')) &&
        (line[i + 1] == QLatin1Char('+') || line[i + 1] == QLatin1Char('-'))) {
        i += 2;
        while (i < line.size() && line[i].isDigit()) ++i;
    }
    return line.mid(start, i - start).toDouble();
}

}  // namespace jcampdetail

// Decodes every "(X++(Y..Y))" block of the text.
inline std::vector<JcampBlock> DecodeJcamp(const QByteArray& bytes, JcampChecks checks) {
    using namespace jcampdetail;
    std::vector<JcampBlock> blocks;
    JcampBlock current;
    bool inTable = false;
    bool lastWasDif = false;       // the line before ended in DIF form (a DIF token, or a DUP after one)
    bool lastWasDifToken = false;  // the line before ended with a DIF token
    int64_t lastValue = 0;
    const QStringList lines = QString::fromLatin1(bytes).split(QLatin1Char('\n'));
    for (QString line : lines) {
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        const QString trimmed = line.trimmed();
        if (trimmed.startsWith(QLatin1String("##"))) {
            const qsizetype eq = trimmed.indexOf(QLatin1Char('='));
            const QString label = trimmed.mid(2, eq < 0 ? -1 : eq - 2).trimmed().toUpper();
            const QString value = eq < 0 ? QString() : trimmed.mid(eq + 1).trimmed();
            if (inTable) {
                blocks.push_back(current);
                current = JcampBlock{};
                inTable = false;
            }
            if (label == QLatin1String("XYDATA") && value.startsWith(QLatin1String("(X++(Y..Y))"))) {
                inTable = true;
                lastWasDif = lastWasDifToken = false;
            }
            current.records.insert(label, value);
            continue;
        }
        if (!inTable || trimmed.isEmpty() || trimmed.startsWith(QLatin1String("$$"))) continue;

        qsizetype i = 0;
        while (i < line.size() && line[i] == QLatin1Char(' ')) ++i;
        JcampLine info;
        info.xField = ReadAffn(line, i);
        std::vector<int64_t> values;
        bool dif = false;  // the last token was a DIF (or a DUP repeating one)
        int64_t lastDelta = 0;
        const bool checkPending = (checks == JcampChecks::AfterDifToken ? lastWasDifToken : lastWasDif) &&
                                  !current.ordinates.empty();
        bool difToken = false;  // the last token was a DIF token
        while (i < line.size()) {
            const QChar c = line[i];
            if (c == QLatin1Char(' ') || c == QLatin1Char(',') || c == QLatin1Char('\t') ||
                c == QLatin1Char('?')) {
                ++i;
                continue;
            }
            int64_t number = 0;
            int sign = 1;
            const bool isToken = IsSqz(c) || IsDif(c) || IsDup(c);
            if (isToken) {
                number = LeadValue(c, sign);
                ++i;
                while (i < line.size() && line[i].isDigit())
                    number = number * 10 + (line[i++].unicode() - '0');
                number *= sign;
            } else {
                const qsizetype before = i;
                number = static_cast<int64_t>(std::llround(ReadAffn(line, i)));
                if (i == before) {  // a character of no form
                    ++i;
                    continue;
                }
            }
            difToken = IsDif(c);
            if (IsDup(c)) {
                if (values.empty()) continue;
                for (int64_t k = 1; k < number; ++k)
                    values.push_back(dif ? values.back() + lastDelta : values.back());
            } else if (IsDif(c)) {
                const int64_t base = values.empty() ? lastValue : values.back();
                values.push_back(base + number);
                lastDelta = number;
                dif = true;
            } else {
                values.push_back(number);
                dif = false;
            }
        }
        if (values.empty()) continue;
        if (checkPending) {
            // The first value repeats the end of the line before.
            const double factor = current.Number(QStringLiteral("XFACTOR"));
            const double delta = current.Number(QStringLiteral("DELTAX"));
            bool isCheck = true;
            if (checks == JcampChecks::ByAbscissa && !current.lines.empty() && delta != 0 && factor != 0) {
                const JcampLine& prev = current.lines.back();
                const double prevLastX =
                    prev.xField * factor +
                    delta * static_cast<double>(current.ordinates.size() - 1 - prev.firstIndex);
                isCheck = std::fabs(info.xField * factor - prevLastX) < std::fabs(delta) / 2;
            }
            if (isCheck) {
                if (values.front() != current.ordinates.back()) ++current.checkMismatches;
                values.erase(values.begin());
                info.hadCheck = true;
            }
        }
        info.firstIndex = current.ordinates.size() - (info.hadCheck ? 1 : 0);
        current.lines.push_back(info);
        current.ordinates.insert(current.ordinates.end(), values.begin(), values.end());
        lastValue = current.ordinates.empty() ? 0 : current.ordinates.back();
        lastWasDif = dif;
        lastWasDifToken = difToken;
    }
    if (inTable) blocks.push_back(current);
    return blocks;
}

inline std::vector<JcampBlock> DecodeJcampFile(const QString& path, JcampChecks checks) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return DecodeJcamp(f.readAll(), checks);
}

}  // namespace lqtest
