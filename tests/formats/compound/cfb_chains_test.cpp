#include "formats/compound/cfb_chains.h"

#include <gtest/gtest.h>

#include <QFile>

#include "byte_image.h"
#include "cfb_builder.h"
#include "test_support.h"

using namespace lq;
using cfbtest::CfbBuilder;
using lqtest::ByteImage;

namespace {

QByteArray Pattern(int n, uint8_t seed) {
    QByteArray b(n, '\0');
    for (int i = 0; i < n; ++i) b[i] = static_cast<char>(1 + (seed + i) % 251);
    return b;
}

struct Doc {
    CfbBuilder b;
    QByteArray file;
};

// Two small streams that need three mini stream sectors between them, and two large streams.
Doc Build(const QString& layout, bool reverseLarge = false) {
    Doc d;
    d.b.Stream("first", Pattern(700, 1)).Stream("big", Pattern(13650, 2)).Stream("second", Pattern(900, 3));
    d.b.Stream("bigger", Pattern(9608, 4)).Stream("last", Pattern(8, 5));
    if (reverseLarge) d.b.ReverseLargeStreams();
    d.file = d.b.Layout(layout).Build();
    return d;
}

QByteArray With32(QByteArray file, qsizetype at, int32_t v) {
    for (int k = 0; k < 4; ++k)
        file[at + k] = static_cast<char>((static_cast<uint32_t>(v) >> (8 * k)) & 0xFF);
    return file;
}

int32_t SizeOf(const QString& name) {
    if (name == "first") return 700;
    if (name == "big") return 13650;
    if (name == "second") return 900;
    if (name == "bigger") return 9608;
    return 8;
}

}  // namespace

TEST(CfbChains, StreamsWhereverTheirSectorsLie) {
    struct Case {
        const char* layout;
        bool reverseLarge;
    };
    const Case cases[] = {
        {"FDMSSSSL", false},    // everything in one piece
        {"FDMSLSLSS", false},   // mini stream sectors between and after the large streams
        {"L.FSDLSMS.S", true},  // large streams first, free sectors, tables spread out
    };
    const char* names[] = {"first", "big", "second", "bigger", "last"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        Doc d = Build(c.layout, c.reverseLarge);
        const CfbChains doc(d.file);
        ASSERT_TRUE(doc.Ok());
        for (int k = 0; k < 5; ++k) {
            SCOPED_TRACE(names[k]);
            const auto s = doc.Stream(d.b.StartSector(names[k]), SizeOf(names[k]));
            ASSERT_TRUE(s.has_value());
            EXPECT_EQ(*s, Pattern(SizeOf(names[k]), static_cast<uint8_t>(k + 1)));
        }
    }
}

TEST(CfbChains, BrokenDocumentsGiveNoStreams) {
    Doc d = Build("FDMSLSLSS");
    Doc tail = Build("FDMSSSSL");             // the large streams last
    const int64_t fat = d.b.SectorOffset(0);  // the sector table is the first sector
    const int32_t big = d.b.StartSector("big");
    struct Case {
        const char* what;
        const Doc& doc;
        QByteArray file;
        bool ok;           // whether the document's tables can be read
        const char* name;  // the stream that can then not be read
    };
    const Case cases[] = {
        {"cut inside the header", d, d.file.left(300), false, ""},
        {"sector table outside the file", d, With32(d.file, 76, 5000), false, ""},
        {"sector count past the file", d, With32(d.file, 44, 1 << 30), false, ""},
        {"no sector table", d, With32(d.file, 44, 0), false, ""},
        {"odd sector size", d, With32(d.file, 30, 0x0006000A), false, ""},
        {"root size past its chain", d, With32(d.file, d.b.SectorOffset(1) + 120, 1 << 30), false, ""},
        {"cut inside the mini stream", d, d.file.left(d.b.SectorOffset(big) + 100), false, ""},
        {"loop in a large stream", d, With32(d.file, fat + 4 * (big + 1), big), true, "big"},
        {"link outside the table", d, With32(d.file, fat + 4 * big, 0x7FFFFFF0), true, "big"},
        {"cut inside a large stream", tail,
         tail.file.left(tail.b.SectorOffset(tail.b.StartSector("bigger")) + 100), true, "bigger"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CfbChains doc(c.file);
        EXPECT_EQ(doc.Ok(), c.ok);
        if (!c.ok) {
            EXPECT_FALSE(doc.Stream(0, 8).has_value());
            continue;
        }
        EXPECT_FALSE(doc.Stream(c.doc.b.StartSector(c.name), SizeOf(c.name)).has_value());
        // The small streams still read.
        EXPECT_EQ(doc.Stream(c.doc.b.StartSector("last"), 8), Pattern(8, 5));
    }
    // A size larger than the chain or than the file, or negative, gives nothing.
    const CfbChains doc(d.file);
    EXPECT_FALSE(doc.Stream(d.b.StartSector("last"), 200).has_value());
    EXPECT_FALSE(doc.Stream(d.b.StartSector("big"), 13650 + 1024).has_value());
    EXPECT_FALSE(doc.Stream(d.b.StartSector("big"), -1).has_value());
    EXPECT_FALSE(doc.Stream(-7, 100).has_value());
}

TEST(CfbChains, RealDocumentsFollowTheirChains) {
    LQ_SKIP_WITHOUT_TESTDATA();
    QFile f(lqtest::TestDataPath("shimadzu-spc/ShimadzuDemo.spc"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const CfbChains doc(f.readAll());
    ASSERT_TRUE(doc.Ok());
    // Its mini stream lies in sectors 6, 9, 16, 18, 19 and 40; "Data Header.1" at mini sector 37
    // holds the point count.
    EXPECT_EQ(doc.MiniStream().size(), 2624);
    const auto header = doc.Stream(37, 8);
    ASSERT_TRUE(header.has_value());
    EXPECT_EQ(header->at(0), char(611 & 0xFF));
    EXPECT_EQ(header->at(1), char(611 >> 8));
}
