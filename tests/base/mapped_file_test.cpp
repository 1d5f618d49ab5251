// A mapped file whose pages the reader hands back as it goes still reads as the file: ranges
// handed back on and off page boundaries, at the ends and past the end, read again the same.

#include "base/files/mapped_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>
#include <random>
#include <vector>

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

// A file whose length is a whole number of pages: its bytes read whole, and a read of the byte after
// them stops the program, whatever else it has mapped, so that a reader that reads past a file's
// end cannot go unseen.
TEST(MappedFileDeathTest, TheByteAfterAFileOfWholePagesCannotBeRead) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    QTemporaryDir dir;
    const auto page = static_cast<qsizetype>(sysconf(_SC_PAGESIZE));
    for (const qsizetype length : {page, 3 * page}) {
        const QByteArray bytes(length, 'x');
        const QString path = dir.filePath(QStringLiteral("pages%1.txt").arg(length));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        // Other maps made after it, which the system may place right after its pages.
        std::vector<std::unique_ptr<MappedFile>> others;
        MappedFile file;
        ASSERT_EQ(file.Open(path), 0);
        for (int i = 0; i < 8; ++i) {
            others.push_back(std::make_unique<MappedFile>());
            ASSERT_EQ(others.back()->Open(path), 0);
        }
        ASSERT_TRUE(file.Bytes() == bytes);
        const char* const end = file.Bytes().constData() + length;
        EXPECT_DEATH(
            {
                const volatile char* p = end;
                std::printf("%d", *p);
            },
            "");
    }
}
