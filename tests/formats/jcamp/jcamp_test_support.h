#pragma once
// What the JCAMP-DX reader tests share: a fixture that writes small files of header lines and
// table lines, and the real files of the test data by name.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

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

// A file of the JCAMP-DX test data (the test skips first where the folder is missing).
inline QString RealJcampFile(const char* name) {
    const QString path = TestDataPath(QStringLiteral("jcamp-dx/") + QLatin1String(name));
    EXPECT_TRUE(QFile::exists(path)) << path.toStdString();
    return path;
}

}  // namespace lqtest
