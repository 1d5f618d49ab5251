#pragma once
// What the JCAMP-DX reader tests share: a fixture that writes small files of header lines and
// table lines, and the real files of the test data by name.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

#include "core/spectrum.h"
#include "reader_test_support.h"
#include "test_support.h"

namespace lqtest {

class JcampReaderTest : public ReaderTest {
protected:
    QString Write(const QByteArray& bytes, const QString& name = "spectrum.jdx") {
        const QString path = dir_.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        return path;
    }

    // A small UV file around a table; the header lines are given without their line ends.
    QString WriteJcamp(const QStringList& header, const QStringList& table, const QString& tail = "##END=") {
        QByteArray text = "##TITLE= test spectrum\r\n##JCAMP-DX= 4.24\r\n";
        for (const QString& h : header) text += h.toLatin1() + "\r\n";
        for (const QString& t : table) text += t.toLatin1() + "\r\n";
        text += tail.toLatin1() + "\r\n";
        return Write(text);
    }

    bool ErrorBoxShown() const { return !BoxCaptions().isEmpty(); }

    QTemporaryDir dir_;
};

inline const QString kWrongFile = QStringLiteral("ファイルが違います");

// What may follow a table (WriteJcamp's tail): the end label alone, or with a long comment line
// after it, so that the table's lines lie far enough from the file's end for the reader's quick
// forms to read them.
inline const QString kTableTails[] = {"##END=", "##END=\r\n$$" + QString(120, u' ') + "end of the file"};

// The status text of a table shorter than its NPOINTS.
inline QString ShortTableStatus(int nPoints, int count) {
    return QStringLiteral("ファイルが違います（NPOINTSは%1点ですが、データ表は%2点です）").arg(nPoints).arg(count);
}

// Tokens of the compressed table forms: a value in SQZ form, a difference in DIF form, a repeat
// count in DUP form, each its first digit and its sign in one letter.
inline QString CompressedToken(int64_t v, const char* zero, const char* positive, const char* negative) {
    if (v == 0) return QString::fromLatin1(zero);
    QString digits = QString::number(v < 0 ? -v : v);
    digits[0] = QLatin1Char((v < 0 ? negative : positive)[digits[0].digitValue() - 1]);
    return digits;
}
inline QString Sqz(int64_t v) {
    return CompressedToken(v, "@", "ABCDEFGHI", "abcdefghi");
}
inline QString Dif(int64_t d) {
    return CompressedToken(d, "%", "JKLMNOPQR", "jklmnopqr");
}
inline QString Dup(int64_t count) {
    return CompressedToken(count, "", "STUVWXYZs", "");
}

// The lines of a table of `n` ordinates y(i) in DIF form with DUP for repeated differences, as the
// standard writes it: each line its point's abscissa printed as x(i), the point's ordinate in SQZ
// form, then up to `perLine` differences; each line after the first opens with the Y check (the
// last ordinate of the line before, at its abscissa). The tokens are apart by `gap`.
template <typename X, typename Y>
QStringList DifDupLines(int n, X x, Y y, int perLine, const QString& gap = QString()) {
    QStringList lines;
    for (int from = 0; from < n - 1 || (n == 1 && lines.isEmpty());) {
        const int to = std::min(n - 1, from + perLine);
        QStringList tokens = {x(from), Sqz(y(from))};
        for (int i = from + 1; i <= to;) {
            const int64_t d = y(i) - y(i - 1);
            int run = 1;
            while (i + run <= to && y(i + run) - y(i + run - 1) == d) ++run;
            tokens << Dif(d) + (run > 1 ? Dup(run) : QString());
            i += run;
        }
        lines << tokens.join(gap);
        if (to == from) break;
        from = to;
    }
    return lines;
}

// The bits of the points read, X, Y and Z of each: two reads give the same points where they match.
inline std::vector<uint32_t> PointBits(const lq::SpectrumRecord& r) {
    std::vector<uint32_t> bits;
    for (const lq::SpectrumPoint& p : r.Points)
        for (const float f : {p.X, p.Y, p.Z}) bits.push_back(std::bit_cast<uint32_t>(f));
    return bits;
}

// A file of the JCAMP-DX test data (the test skips first where the folder is missing).
inline QString RealJcampFile(const char* name) {
    const QString path = TestDataPath(QStringLiteral("jcamp-dx/") + QLatin1String(name));
    EXPECT_TRUE(QFile::exists(path)) << path.toStdString();
    return path;
}

}  // namespace lqtest
