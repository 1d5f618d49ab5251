// A mapped file whose pages the reader hands back as it goes still reads as the file: ranges
// handed back on and off page boundaries, at the ends and past the end, read again the same.

#include "base/files/mapped_file.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <random>

using namespace lq;

namespace {

TEST(MappedFile, PagesHandedBackReadAgainAsTheFile) {
    QTemporaryDir dir;
    const qsizetype length = (qsizetype{3} << 20) + 4321;
    QByteArray bytes(length, Qt::Uninitialized);
    std::mt19937 random(11);
    for (char& c : bytes) c = static_cast<char>(random());
    const QString path = dir.filePath(QStringLiteral("f.bin"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();

    MappedFile file;
    ASSERT_EQ(file.Open(path), 0);
    ASSERT_TRUE(file.Bytes() == bytes);
    struct Range {
        qsizetype at, length;
    };
    for (const Range r :
         {Range{0, 4096}, Range{100, 1 << 20}, Range{(1 << 20) + 7, 3}, Range{length - 5000, 5000},
          Range{length - 10, 1 << 20}, Range{length + 10, 100}, Range{-5, 100}, Range{0, length}}) {
        file.Forget(r.at, r.length);
        ASSERT_TRUE(file.Bytes() == bytes) << r.at << " " << r.length;
    }
}

}  // namespace
