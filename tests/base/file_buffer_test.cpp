// The kept file buffer: reads of files of other lengths one after the other (longer, much shorter,
// empty, about as long), each released before the next, give what ReadWholeFile gives; a failed
// read leaves it empty and the next read works.

#include "base/files/file_buffer.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <random>

#include "base/files/files.h"

using namespace lq;

namespace {

TEST(FileBuffer, ReadsOfOtherLengthsGiveTheWholeFile) {
    QTemporaryDir dir;
    std::mt19937 random(7);
    FileBuffer buffer;
    for (const qsizetype length : {qsizetype{5} << 20, qsizetype{10}, qsizetype{0}, qsizetype{9} << 20,
                                   (qsizetype{4} << 20) + 3, qsizetype{70000}}) {
        SCOPED_TRACE(length);
        QByteArray bytes(length, Qt::Uninitialized);
        for (char& c : bytes) c = static_cast<char>(random());
        const QString path = dir.filePath(QStringLiteral("f%1").arg(length));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();

        ASSERT_EQ(buffer.Read(path), 0);
        ASSERT_EQ(buffer.Size(), length);
        QByteArray whole;
        ASSERT_EQ(ReadWholeFile(path, whole), 0);
        EXPECT_TRUE(whole == bytes);
        EXPECT_TRUE(QByteArray(reinterpret_cast<const char*>(buffer.Data()), buffer.Size()) == bytes);
        buffer.Release();
        EXPECT_EQ(buffer.Size(), 0);
    }
    EXPECT_EQ(buffer.Read(dir.filePath(QStringLiteral("missing"))), fileerr::kFileNotFound);
    EXPECT_EQ(buffer.Size(), 0);
    EXPECT_EQ(buffer.Read(dir.path()), fileerr::kPathFileAccess);
    ASSERT_EQ(buffer.Read(dir.filePath(QStringLiteral("f10"))), 0);
    EXPECT_EQ(buffer.Size(), 10);
}

}  // namespace
