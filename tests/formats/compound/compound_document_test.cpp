#include <gtest/gtest.h>

#include <QFile>
#include <algorithm>
#include <cstring>
#include <functional>

#include "byte_image.h"
#include "cfb_builder.h"
#include "formats/compound/compound_document.h"
#include "test_support.h"

using namespace lq;
using cfbtest::CfbBuilder;
using cfbtest::Utf16Bytes;
using lqtest::ByteImage;

namespace {

QByteArray Pattern(int n, uint8_t seed) {
    QByteArray b(n, '\0');
    for (int i = 0; i < n; ++i) b[i] = static_cast<char>(0x41 + (seed + i) % 23);  // never 0, never FF
    return b;
}

int32_t Int32Of(const QByteArray& b, int64_t at) {
    int32_t v;
    std::memcpy(&v, b.constData() + at, 4);
    return v;
}

double DoubleOf(const QByteArray& b, int64_t at) {
    double v;
    std::memcpy(&v, b.constData() + at, 8);
    return v;
}

QByteArray ReadReal(const QString& relative) {
    QFile f(lqtest::TestDataPath(relative));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

const StreamEntry* Find(const CfbScan& scan, int32_t code) {
    const StreamEntry* found = nullptr;
    for (const auto& e : scan.Entries)
        if (e.NameCode == code) found = &e;
    return found;
}

// A block holding 32 int32 values.
QByteArray Int32Block(std::initializer_list<int32_t> head, int32_t fill) {
    ByteImage b;
    int at = 0;
    for (int32_t v : head) b.PutI32(at++ * 4, v);
    while (at < 32) b.PutI32(at++ * 4, fill);
    return b.Bytes();
}

QByteArray FreeEntryBlock() {
    QByteArray b(128, '\0');
    for (int i = 68; i < 80; ++i) b[i] = static_cast<char>(0xFF);
    return b;
}

}  // namespace

TEST(CfbClassify, KindsOfBlocks) {
    QByteArray named(128, '\0');
    named.replace(0, 16, Utf16Bytes("DataInfo"));
    QByteArray notQuiteFree = FreeEntryBlock();
    notQuiteFree[70] = 0;
    QByteArray utf16Text(128, '\0');
    utf16Text.replace(0, 12, Utf16Bytes("1.0 nm"));
    QByteArray high(128, '\0');
    high.replace(0, 4, Utf16Bytes(QString::fromUtf16(u"A\u3090")));  // second unit above U+00FF

    struct Case {
        const char* what;
        QByteArray block;
        int32_t kind;
        QString name;
    };
    const Case cases[] = {
        {"directory entry", named, kCfbDirectory, "DataInfo"},
        {"UTF-16 text in a stream looks like an entry", utf16Text, kCfbDirectory, "1.0 nm"},
        {"free entry", FreeEntryBlock(), kCfbDirectory, "NULL"},
        {"zeros that are not a free entry", notQuiteFree, kCfbZero, ""},
        {"all zero", QByteArray(128, '\0'), kCfbZero, ""},
        {"data", Int32Block({0x3F800000}, 0), kCfbData, ""},
        {"unit above U+00FF is data", high, kCfbData, ""},
        {"sector table", Int32Block({-3, 2, 3, -2}, -1), kCfbSectorTable, ""},
        {"one small byte then zeros is tested as a table", Int32Block({5, 7}, 8191), kCfbSectorTable, ""},
        {"sector 8192 is no table", Int32Block({-3, 8192}, -1), kCfbUnknown, ""},
        {"a zero value is no table", Int32Block({-1, 0}, -1), kCfbUnknown, ""},
        {"-16 is no table", Int32Block({-16}, -1), kCfbUnknown, ""},
    };
    for (const auto& c : cases) {
        QByteArray buf(256, '\x11');
        buf.replace(128, 128, c.block);
        const CfbBlock b = ClassifyCfbBlock(buf, 128);
        EXPECT_EQ(b.Kind, c.kind) << c.what;
        EXPECT_EQ(b.Name, c.name) << c.what;
    }
}

TEST(CfbClassify, BlockOverhangingTheBufferReadsZeros) {
    // Four bytes of a free-looking start and nothing more: the missing bytes count as 0, which is
    // not a free entry (the twelve 0xFF bytes are missing).
    const QByteArray buf(130, '\0');
    EXPECT_EQ(ClassifyCfbBlock(buf, 128).Kind, kCfbZero);
    EXPECT_EQ(ClassifyCfbBlock(buf, 4096).Kind, kCfbZero);
    EXPECT_EQ(ClassifyCfbBlock(buf, -128).Kind, kCfbZero);
    QByteArray named("N\0a\0m", 5);
    EXPECT_EQ(ClassifyCfbBlock(named, 0).Name, "Nam");
}

TEST(CfbNames, JascoTable) {
    struct Case {
        const char* name;
        int32_t code;
    };
    const Case cases[] = {
        {"Root Entry", 1},
        {"SampleInfo", 2},
        {"UserInfo", 3},
        {"BASEINFO", 4},
        {"DataInfo", 5},
        {"Y-Data", 6},
        {"MeasInfo", 7},
        {"ModuleInfo", 8},
        {"MeasParam", 9},
        {"Histories", 10},
        {"Results", 11},
        {"MicroImages", 12},
        {"ViewInfo", 13},
        {"Header", 14},
        {"NULL", 15},
        {"nullish", 15},
        {"Spectrum-00", 100},
        {"Spectrum-01", 101},
        {"SPECTRUM-12", 112},
        {"Spectrum-99x", 199},
        {"Spectrum-7", 107},
        {"Spectrum-", 100},
        {"X-Data", 16},
        {"Y Data", 0},
        {"MicroImageShapes", 0},
        {"", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(JwsNameCodeOf(QString::fromLatin1(c.name)), c.code) << c.name;
}

TEST(CfbNames, UV2500Table) {
    struct Case {
        const char* name;
        int32_t code;
    };
    const Case cases[] = {
        {"Root Entry", 1},     {"AreaCalcRegions", 3},  {"CLSID", 4},          {"Contents", 5},
        {"Data", 6},           {"Data Header.1", 9},    {"DataSetHeaderInfo", 15}, {"Header Info", 23},
        {"PeakPickAV", 32},    {"PeakPickPAV", 0},      {"Version", 35},       {"X Data.1", 36},
        {"Y DATA.1", 37},      {"X Data.2", 0},         {"NULL", 0},           {"SampleInfo", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(UV2500NameCodeOf(QString::fromLatin1(c.name)), c.code) << c.name;
}

TEST(CfbNames, LettersBeyondAsciiCountAsTheirCapitals) {
    // A name is looked up by its capitals, whatever letters it holds: the long s (U+017F) is a
    // small "s" whose capital is "S"; the dotless i (U+0131) has the capital "I"; a full-width
    // letter's capital is full-width, and the sharp s (U+00DF) becomes "SS", names of no entry.
    struct Case {
        const char16_t* name;
        int32_t jws, uv2500;
    };
    const Case cases[] = {
        {u"\u017Fpectrum-3", 103, 0}, {u"Content\u017F", 0, 5},   {u"Data\u0131nfo", 5, 0},
        {u"Root Entry", 1, 1},        {u"root entry", 1, 1},      {u"\uFF38-Data", 0, 0},
        {u"Mea\u00DFInfo", 0, 0},     {u"Sample\u0130nfo", 0, 0}, {u"y-data", 6, 0},
    };
    for (const auto& c : cases) {
        const QString name = QString::fromUtf16(c.name);
        EXPECT_EQ(JwsNameCodeOf(name), c.jws) << name.toStdString();
        EXPECT_EQ(UV2500NameCodeOf(name), c.uv2500) << name.toStdString();
    }
}

// A JASCO-like document: sector table, directory, mini sector table and mini stream from the
// start, as the instrument software writes them.
class JwsScan : public ::testing::Test {
protected:
    QByteArray small1 = Pattern(96, 1);
    QByteArray small2 = Pattern(30, 2);
};

TEST_F(JwsScan, EntriesAndImageMatchTheBuiltDocument) {
    CfbBuilder b;
    b.Stream("BaseInfo", small1).Stream("SampleInfo", small2).Stream("DataInfo", Pattern(200, 3));
    b.Stream("Unlisted", Pattern(64, 4)).Stream("Y-Data", Pattern(5000, 5)).Stream("MeasParam", Pattern(70, 6));
    b.Layout("FDMSD");
    const QByteArray file = b.Build();
    const CfbScan scan = ScanJwsDirectory(file, file.size());

    std::vector<int32_t> codes;
    for (const auto& e : scan.Entries) codes.push_back(e.NameCode);
    EXPECT_EQ(codes, (std::vector<int32_t>{1, 4, 2, 5, 6, 9, 15}));  // one free slot at the end
    EXPECT_EQ(scan.Entries[0].StartSector, 0);
    EXPECT_EQ(scan.Entries[0].StreamSize, 0);
    const StreamEntry* data = Find(scan, kJwsDataInfo);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->StartSector, b.StartSector("DataInfo"));
    EXPECT_EQ(data->StreamSize, 200);
    EXPECT_EQ(Find(scan, kJwsYData)->StreamSize, 5000);

    // Without a cutter the large stream stays in the image, but the small streams before it
    // are found at their mini sectors.
    EXPECT_EQ(scan.Image.size(), file.size());
    EXPECT_EQ(scan.Image.mid(b.StartSector("SampleInfo") * 64, 30), small2);
    EXPECT_EQ(scan.Image.mid(b.StartSector("DataInfo") * 64, 200), Pattern(200, 3));
}

TEST_F(JwsScan, YDataOf4096BytesIsCutAnd4095StaysInTheImage) {
    for (int size : {4095, 4096}) {
        CfbBuilder b;
        b.Stream("BaseInfo", small1).Stream("DataInfo", Pattern(96, 3)).Stream("Y-Data", Pattern(size, 9));
        b.Stream("MeasParam", Pattern(100, 6)).Layout("FDMSSS");
        const QByteArray file = b.Build();
        const JwsLargeStreams cut = SplitJwsLargeStreams(file, file.size());
        ASSERT_EQ(cut.Rest.size(), file.size());
        ASSERT_EQ(cut.Large.size(), file.size());
        const CfbScan scan = ScanJwsDirectory(cut.Rest, file.size());
        const StreamEntry* y = Find(scan, kJwsYData);
        ASSERT_NE(y, nullptr);
        if (size == 4096) {
            EXPECT_EQ(cut.Large.left(4096), Pattern(4096, 9));
            EXPECT_EQ(cut.Large.mid(4096, 512), QByteArray(512, '\0'));
            // The rest is the file without those 8 sectors, zero-filled at the end.
            EXPECT_EQ(cut.Rest.right(4096), QByteArray(4096, '\0'));
            EXPECT_EQ(cut.Rest.left(file.size() - 4096), file.left(b.SectorOffset(y->StartSector)) +
                                                             file.mid(b.SectorOffset(y->StartSector) + 4096));
        } else {
            EXPECT_EQ(cut.Large, QByteArray(file.size(), '\0'));
            EXPECT_EQ(cut.Rest, file);
            EXPECT_EQ(scan.Image.mid(y->StartSector * 64, size), Pattern(size, 9));
        }
        EXPECT_EQ(scan.Image.mid(b.StartSector("MeasParam") * 64, 100), Pattern(100, 6));
    }
}

TEST_F(JwsScan, LargeStreamsInTheOppositeOrderAreNotCut) {
    for (bool reversed : {false, true}) {
        CfbBuilder b;
        b.Stream("BaseInfo", small1).Stream("Y-Data", Pattern(4100, 7)).Stream("Y-Data", Pattern(6000, 8));
        if (reversed) b.ReverseLargeStreams();
        const QByteArray file = b.Layout("FDMS").Build();
        const JwsLargeStreams cut = SplitJwsLargeStreams(file, file.size());
        if (!reversed) {
            EXPECT_EQ(cut.Large.left(4100), Pattern(4100, 7));
            EXPECT_EQ(cut.Large.mid(4608, 6000), Pattern(6000, 8));  // each run starts at a 512 multiple
        } else {
            // The first listed stream lies after the second: it is cut, the second stays in place.
            EXPECT_EQ(cut.Large.left(4100), Pattern(4100, 7));
            EXPECT_EQ(cut.Large.mid(4608, 512), QByteArray(512, '\0'));
            EXPECT_TRUE(cut.Rest.contains(Pattern(6000, 8)));
        }
    }
}

TEST_F(JwsScan, TheCutterTakesTheEntryNamedYDataInAnyCase) {
    // The name is the low bytes of its units up to the first zero one, upper-cased; a block whose
    // first or second unit has a high byte is no entry at all.
    struct Case {
        QString name;
        bool cut;
    };
    const Case cases[] = {
        {"Y-Data", true},
        {"y-data", true},
        {QString::fromUtf8("Y-D\u0141ta"), true},   // U+0141: low byte "A"
        {QString::fromUtf8("\u0159-Data"), false},  // U+0159: low byte "Y", high byte 1
        {QString::fromUtf8("Y-D\u00E1ta"), false},  // an accented letter
        {"Y-Dat", false},
        {"Y-Data2", false},
        {"X-Data", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        CfbBuilder b;
        b.Stream("BaseInfo", small1).Stream(c.name, Pattern(4100, 7));
        const QByteArray file = b.Layout("FDMS").Build();
        const JwsLargeStreams cut = SplitJwsLargeStreams(file, file.size());
        EXPECT_EQ(cut.Large.left(4100) == Pattern(4100, 7), c.cut);
        EXPECT_EQ(cut.Rest == file, !c.cut);
    }
}

TEST_F(JwsScan, RunsFromDamagedEntriesAreClampedOrRefused) {
    CfbBuilder b;
    b.Stream("BaseInfo", small1).Stream("Y-Data", Pattern(4100, 7));
    const QByteArray good = b.Layout("FDMS").Build();
    const int64_t entry = b.EntryOffset("Y-Data");
    struct Case {
        const char* what;
        int32_t sector;
        int32_t size;
        bool cut;
    };
    const Case cases[] = {
        {"size far past the end", b.StartSector("Y-Data"), 0x7FFFFE00, true},
        {"size whose rounding overflows", b.StartSector("Y-Data"), 0x7FFFFFF0, false},
        {"start sector past the end", 100000, 4100, false},
        {"start sector that overflows", 0x7FFFFFFF, 4100, false},
        {"negative start sector", -5, 4100, false},
        {"negative size", b.StartSector("Y-Data"), -4100, false},
    };
    for (const auto& c : cases) {
        const QByteArray file = ByteImage(0).PutRaw(0, good).PutI32(entry + 116, c.sector).PutI32(entry + 120, c.size).Bytes();
        const JwsLargeStreams cut = SplitJwsLargeStreams(file, file.size());
        ASSERT_EQ(cut.Rest.size(), file.size()) << c.what;
        ASSERT_EQ(cut.Large.size(), file.size()) << c.what;
        const int64_t start = b.SectorOffset(b.StartSector("Y-Data"));
        if (c.cut) {
            // Everything from the run's start to the end of the file went to the large buffer.
            EXPECT_EQ(cut.Large.left(file.size() - start), file.mid(start)) << c.what;
            EXPECT_EQ(cut.Rest.left(start), file.left(start)) << c.what;
        } else {
            EXPECT_EQ(cut.Rest, file) << c.what;
        }
        const CfbScan scan = ScanJwsDirectory(cut.Rest, file.size());
        EXPECT_LE(scan.ImageLength, file.size());
    }
}

TEST_F(JwsScan, ShortFilesGiveNothing) {
    for (int len : {0, 4, 1023, 1024}) {
        const QByteArray file(len, '\x20');
        const CfbScan scan = ScanJwsDirectory(file, len);
        EXPECT_TRUE(scan.Entries.empty()) << len;
        EXPECT_EQ(scan.ImageLength, 0) << len;
        const CfbScan uv = ScanUV2500Directory(file, len);
        EXPECT_TRUE(uv.Entries.empty()) << len;
        EXPECT_EQ(uv.ImageLength, 0) << len;
        SplitJwsLargeStreams(file, len);
        SplitUV2500LargeStreams(file, len);
    }
}

TEST_F(JwsScan, StreamTextThatLooksLikeAnEntry) {
    // UTF-16 text at the start of a mini stream block is a "directory entry": in the second pass
    // it still goes into the image unless its name is in the table.
    const QByteArray text = Utf16Bytes("2.0 nm");
    const QByteArray nullText = Utf16Bytes("NULLABLE");
    CfbBuilder b;
    b.Stream("BaseInfo", Pattern(128, 1)).Stream("MeasParam", text + Pattern(116, 2));
    b.Stream("Header", nullText + Pattern(112, 3));
    const QByteArray file = b.Layout("FDMS").Build();
    const CfbScan scan = ScanJwsDirectory(file, file.size());
    EXPECT_EQ(scan.Image.mid(b.StartSector("MeasParam") * 64, 12), text);
    // The "NULLABLE" block was taken for an empty entry and dropped from the image.
    EXPECT_EQ(scan.Entries.back().NameCode, kJwsNull);
    EXPECT_NE(scan.Image.mid(b.StartSector("Header") * 64, 16), nullText);
}

TEST_F(JwsScan, EntriesOfUnusedStreamsStayOutOfTheImage) {
    // "MicroMeasInfo" is not in the table, but it is a directory entry: the small streams listed
    // after it must stay at their places in the image.
    CfbBuilder b;
    b.Stream("BaseInfo", small1).Stream("MicroMeasInfo", Pattern(8, 5)).Stream("DataInfo", Pattern(96, 3));
    b.Stream("Y-Data", Pattern(64, 4)).Stream("MicroImageShapes", Pattern(8, 6)).Stream("MeasParam", Pattern(200, 7));
    const QByteArray file = b.Layout("FDMSDSDSD").Build();
    const CfbScan scan = ScanJwsDirectory(file, file.size());
    for (const char* name : {"BaseInfo", "DataInfo", "Y-Data", "MeasParam"}) {
        const QByteArray stream = name == QString("BaseInfo") ? small1 : name == QString("DataInfo") ? Pattern(96, 3)
                                  : name == QString("Y-Data")  ? Pattern(64, 4) : Pattern(200, 7);
        EXPECT_EQ(scan.Image.mid(b.StartSector(name) * 64, stream.size()), stream) << name;
    }
}

// A UV-2500-like document: two unused sectors, the directory, the sector table, more directory,
// the mini sector table and then the mini stream.
class UV2500Scan : public ::testing::Test {
protected:
    static QByteArray Doubles(int n, double first, double step) {
        ByteImage b;
        for (int i = 0; i < n; ++i) b.PutF64(8 * i, first + step * i);
        return b.Bytes();
    }
    CfbBuilder Document(int n) {
        CfbBuilder b;
        const QByteArray header = ByteImage().PutI32(0, n).PutI32(4, 2).Bytes();
        b.Stream("Contents", Pattern(4, 1)).Storage("DataStorage1").Stream("Data Header.1", header);
        b.Stream("X Data.1", Doubles(n, 800, -1)).Stream("Y Data.1", Doubles(n, 0.5, 0.001));
        b.Stream("Header Info", Pattern(157, 2));
        b.Layout("..DFDMS");
        return b;
    }
};

TEST_F(UV2500Scan, SmallAndLargeStreamsAreFound) {
    for (int n : {511, 512}) {
        CfbBuilder b = Document(n);
        const QByteArray file = b.Build();
        const UV2500LargeStreams cut = SplitUV2500LargeStreams(file, file.size());
        const CfbScan scan = ScanUV2500Directory(cut.Rest, file.size());
        const StreamEntry* header = Find(scan, kUV2500DataHeader1);
        ASSERT_NE(header, nullptr) << n;
        EXPECT_EQ(Int32Of(scan.Image, header->StartSector * 64), n);
        EXPECT_EQ(scan.Image.mid(b.StartSector("Header Info") * 64, 157), Pattern(157, 2));
        const StreamEntry* x = Find(scan, kUV2500XData1);
        const StreamEntry* y = Find(scan, kUV2500YData1);
        ASSERT_TRUE(x && y);
        if (n == 512) {
            EXPECT_EQ(DoubleOf(cut.X, 0), 800.0);
            EXPECT_EQ(DoubleOf(cut.X, 8 * 511), 289.0);
            EXPECT_EQ(DoubleOf(cut.Y, 8 * 511), 0.5 + 0.511);
        } else {
            EXPECT_EQ(cut.X, QByteArray(file.size(), '\0'));
            EXPECT_EQ(DoubleOf(scan.Image, x->StartSector * 64 + 8 * 510), 290.0);
            EXPECT_EQ(DoubleOf(scan.Image, y->StartSector * 64), 0.5);
        }
    }
}

TEST_F(UV2500Scan, ACutOffBlockEndsThePass) {
    CfbBuilder b = Document(20);
    const QByteArray file = b.Build();
    const CfbScan whole = ScanUV2500Directory(file, file.size());
    // Cut inside the last directory sector: the entries before the cut stay.
    const int64_t cutAt = b.EntryOffset("Header Info") + 100;
    const QByteArray shortFile = file.left(cutAt);
    const CfbScan part = ScanUV2500Directory(shortFile, shortFile.size());
    EXPECT_EQ(part.Entries.size() + 1, whole.Entries.size());
    EXPECT_EQ(Find(part, 23), nullptr);
    // The buffer ending before the stated length ends the pass as well.
    const CfbScan shorter = ScanUV2500Directory(shortFile, file.size());
    EXPECT_EQ(shorter.Entries.size(), part.Entries.size());
}

TEST_F(UV2500Scan, SectorTableSkipsTheNextBlockUnread) {
    const QByteArray entry = Utf16Bytes("CLSID");
    const QByteArray file = ByteImage(4096)
                                .PutRaw(1024, Int32Block({-3, 2}, -1))
                                .PutRaw(1152, entry)  // skipped with the table
                                .PutRaw(1280, entry)  // found
                                .Bytes();
    const CfbScan scan = ScanUV2500Directory(file, file.size());
    ASSERT_EQ(scan.Entries.size(), 1u);
    EXPECT_EQ(scan.Entries[0].NameCode, 4);
    // Blocks at or before 2560 never go into the image: 2688 .. 3968 do (11 blocks).
    EXPECT_EQ(scan.ImageLength, 11 * 128);
}

TEST(CfbRealFiles, ShimadzuDocumentStreams) {
    LQ_SKIP_WITHOUT_TESTDATA();
    const QByteArray file = ReadReal("shimadzu-spc/ShimadzuDemo.spc");
    ASSERT_FALSE(file.isEmpty());
    const UV2500LargeStreams cut = SplitUV2500LargeStreams(file, file.size());
    const CfbScan scan = ScanUV2500Directory(cut.Rest, file.size());
    const StreamEntry* header = Find(scan, kUV2500DataHeader1);
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(Int32Of(scan.Image, header->StartSector * 64), 611);
    EXPECT_EQ(Find(scan, kUV2500XData1)->StreamSize, 611 * 8);
    EXPECT_DOUBLE_EQ(DoubleOf(cut.X, 0), 800.0);
    EXPECT_DOUBLE_EQ(DoubleOf(cut.X, 8 * 610), 190.0);
    EXPECT_NEAR(DoubleOf(cut.Y, 0), 0.0035248, 5e-8);
}

TEST(CfbRealFiles, JascoDocumentStreams) {
    LQ_SKIP_WITHOUT_TESTDATA();
    struct Case {
        const char* file;
        int32_t points;
    };
    for (const Case& c : {Case{"jasco-jws/legacy_trans_512.jws", 7573}, Case{"jasco-jws/sample_fluorescence.jws", 301},
                          Case{"jasco-jws/2022_05_14-1.jwb", 1001}}) {
        const QByteArray file = ReadReal(c.file);
        ASSERT_FALSE(file.isEmpty()) << c.file;
        const JwsLargeStreams cut = SplitJwsLargeStreams(file, file.size());
        const CfbScan scan = ScanJwsDirectory(cut.Rest, file.size());
        const StreamEntry* info = Find(scan, kJwsDataInfo);
        ASSERT_NE(info, nullptr) << c.file;
        EXPECT_EQ(Int32Of(scan.Image, info->StartSector * 64), 3) << c.file;
        EXPECT_EQ(Int32Of(scan.Image, info->StartSector * 64 + 20), c.points) << c.file;
        // The measurement parameters lie after entries of streams the table does not know.
        const StreamEntry* param = Find(scan, kJwsMeasParam);
        ASSERT_NE(param, nullptr) << c.file;
        EXPECT_EQ(Int32Of(scan.Image, param->StartSector * 64), 1) << c.file;
    }
}

// The image has the file's length and reads as zeros past what the scan put into it, whatever the
// memory it was made in held before: offsets taken from the entries may point anywhere below the
// file's length. Each scan is made just after a buffer of the same length full of 0xAB was freed.
TEST_F(JwsScan, TheImageIsZeroPastWhatTheScanPutIntoIt) {
    CfbBuilder b;
    b.Stream("BaseInfo", small1).Stream("DataInfo", Pattern(96, 3)).Stream("Y-Data", Pattern(5000, 9));
    const QByteArray file = b.Stream("MeasParam", Pattern(100, 6)).Layout("FDMSSS").Build();
    const JwsLargeStreams cut = SplitJwsLargeStreams(file, file.size());
    const QByteArray dirt(file.size(), '\xAB');
    struct Case {
        const char* what;
        std::function<CfbScan()> scan;
    };
    const Case cases[] = {
        {"JASCO scan of the file", [&] { return ScanJwsDirectory(file, file.size()); }},
        {"JASCO scan of the rest of the cut", [&] { return ScanJwsDirectory(cut.Rest, file.size()); }},
        {"UV-2500 scan of the file", [&] { return ScanUV2500Directory(file, file.size()); }},
        {"JASCO scan of a file of blanks", [&] { return ScanJwsDirectory(dirt, file.size()); }},
        {"UV-2500 scan of a cut-off file", [&] { return ScanUV2500Directory(file.left(3000), file.size()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        {
            QByteArray freed = dirt;
            freed.detach();
        }
        const CfbScan scan = c.scan();
        ASSERT_EQ(scan.Image.size(), file.size());
        ASSERT_GE(scan.ImageLength, 0);
        ASSERT_LE(scan.ImageLength, scan.Image.size());
        const qsizetype nonZero = std::count_if(scan.Image.begin() + scan.ImageLength, scan.Image.end(),
                                                [](char ch) { return ch != 0; });
        EXPECT_EQ(nonZero, 0);
    }
}
