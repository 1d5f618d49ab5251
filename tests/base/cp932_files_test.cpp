#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QTemporaryDir>

#include "base/files/files.h"
#include "base/files/paths.h"
#include "base/text/cp932.h"

using namespace lq;

// Whether a text comes back from the code page as itself: a path that does not is never written as
// another one.
TEST(Cp932, HoldsOnlyTextsThatComeBackAsThemselves) {
    const struct {
        const char* text;
        bool held;
    } cases[] = {
        {"", true},
        {"C:\\データ\\波長.spc", true},
        {"/home/lab/ｽﾍﾟｸﾄﾙ/～a.csv", true},
        {"/home/lab/Übung/probe_é.csv", false},
        {"/home/lab/光谱/a.csv", false},
        {"/home/lab/😀.csv", false},
        {"/home/lab/〜.csv", false},  // U+301C: the code page's wave dash reads back as U+FF5E
        {"/home/lab/?.csv", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(cp932::Holds(QString::fromUtf8(c.text)), c.held);
    }
}

TEST(Cp932, EncodesTheWindowsFlavour) {
    const struct {
        const char* text;
        QByteArray bytes;
    } cases[] = {
        {"A\\", QByteArray("A\\")},
        {"～", QByteArray("\x81\x60")},
        {"あ", QByteArray("\x82\xA0")},
        {"ｽﾍﾟ", QByteArray("\xBD\xCD\xDF")},
        {"波長", QByteArray("\x94\x67\x92\xB7")},
        {"€", QByteArray("?")},
        {"😀x", QByteArray("?x")},
    };
    for (const auto& c : cases) {
        const QString s = QString::fromUtf8(c.text);
        EXPECT_EQ(cp932::Encode(s), c.bytes) << c.text;
        EXPECT_EQ(cp932::ByteLength(s), c.bytes.size()) << c.text;
    }
    EXPECT_EQ(cp932::Decode(QByteArray("\x81\x60\x5C\xB1")), QString::fromUtf8("～\\ｱ"));
    EXPECT_EQ(cp932::DisplayColumns(QString::fromUtf8("ab波長")), 6);
}

TEST(Cp932, LeadBytesAndBrokenInput) {
    EXPECT_TRUE(cp932::IsLeadByte(0x81));
    EXPECT_TRUE(cp932::IsLeadByte(0x9F));
    EXPECT_TRUE(cp932::IsLeadByte(0xE0));
    EXPECT_TRUE(cp932::IsLeadByte(0xFC));
    EXPECT_FALSE(cp932::IsLeadByte(0x80));
    EXPECT_FALSE(cp932::IsLeadByte(0xA0));
    EXPECT_FALSE(cp932::IsLeadByte(0xDF));
    EXPECT_FALSE(cp932::IsLeadByte(0xFD));
    // A lead byte at the very end does not read past the buffer.
    EXPECT_EQ(cp932::Decode(QByteArray("a\x82")), QString("a?"));
}

TEST(Cp932, RoundTripOfEveryMappedCharacter) {
    int mapped = 0;
    for (int u = 0x20; u < 0x10000; ++u) {
        if (u >= 0xD800 && u <= 0xDFFF) continue;
        const QString s(QChar(static_cast<char16_t>(u)));
        const QByteArray b = cp932::Encode(s);
        if (b == "?" && u != '?') continue;
        ++mapped;
        ASSERT_EQ(cp932::Decode(b), s) << std::hex << u;
    }
    EXPECT_GT(mapped, 7000);
}

// Every byte below 80 and every double-byte code reads as the system converter reads it on its
// own: a character, or nothing (U+FFFD) where a pair is unassigned; the katakana middle dot keeps
// its own code only.
TEST(Cp932, EveryPairDecodesAsTheConverterDecodesItAlone) {
    QStringDecoder dec("windows-31j", QStringConverter::Flag::Stateless);
    ASSERT_TRUE(dec.isValid());
    for (int b = 0; b < 0x80; ++b) {
        const char byte = static_cast<char>(b);
        const QString alone = dec.decode(QByteArrayView(&byte, 1));
        ASSERT_EQ(alone.size(), 1) << b;
        ASSERT_EQ(cp932::CharOfCode(static_cast<uint16_t>(b)), alone[0]) << b;
    }
    for (int lead = 0x81; lead <= 0xFC; ++lead) {
        if (!cp932::IsLeadByte(static_cast<uint8_t>(lead))) continue;
        for (int trail = 0x40; trail <= 0xFC; ++trail) {
            const char pair[2] = {static_cast<char>(lead), static_cast<char>(trail)};
            const QString alone = dec.decode(QByteArrayView(pair, 2));
            const bool one = alone.size() == 1 && alone[0].unicode() != 0xFFFD;
            char16_t want = one && alone[0].unicode() != 0x30FB ? alone[0].unicode() : char16_t{0xFFFD};
            if (lead == 0x81 && trail == 0x45) want = 0x30FB;
            const uint16_t code = static_cast<uint16_t>((lead << 8) | trail);
            ASSERT_EQ(cp932::CharOfCode(code).unicode(), want) << std::hex << code;
        }
    }
}

class FilesTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString Path(const QString& name) const { return dir.path() + "/" + name; }
};

TEST_F(FilesTest, TextLinesAreCp932WithCrLf) {
    TextFileWriter w(Path("a.ini"));
    w.WriteLine(QString::fromUtf8("共通"));
    w.WriteLine("x");
    ASSERT_EQ(w.Commit(), 0);
    QByteArray bytes;
    ASSERT_EQ(ReadWholeFile(Path("a.ini"), bytes), 0);
    EXPECT_EQ(bytes, QByteArray("\x8B\xA4\x92\xCA\r\nx\r\n"));
    QStringList lines;
    ASSERT_EQ(ReadTextLines(Path("a.ini"), lines), 0);
    EXPECT_EQ(lines, QStringList({QString::fromUtf8("共通"), "x"}));
    EXPECT_EQ(SplitTextLines("a\nb\r\nc"), QStringList({"a", "b", "c"}));
    EXPECT_EQ(SplitTextLines(""), QStringList());
}

// Every text file read as lines ends its lines the same way whatever wrote it: CR LF (Windows), LF
// (Unix), CR alone (old Macintosh editors), and a UTF-8 byte-order mark in front (editors that save
// "UTF-8 with BOM") is no part of the first line; behind a mark, text that is UTF-8 reads as UTF-8.
TEST(TextLines, EveryLineEndAndAByteOrderMarkSplitAlike) {
    const QStringList kAbc = {"a", "b", "c"};
    const QString kWave = QString::fromUtf8("波長");
    const struct {
        const char* name;
        QByteArray bytes;
        QStringList lines;
    } cases[] = {
        {"CR LF", "a\r\nb\r\nc\r\n", kAbc},
        {"LF", "a\nb\nc\n", kAbc},
        {"CR", "a\rb\rc\r", kAbc},
        {"mixed, last line unended", "a\rb\nc", kAbc},
        {"empty lines kept", "a\r\r\n\nb", {"a", "", "", "b"}},
        {"empty file", "", {}},
        {"mark, CR LF", "\xEF\xBB\xBF" "a\r\nb\r\nc\r\n", kAbc},
        {"mark, CR", "\xEF\xBB\xBF" "a\rb\rc", kAbc},
        {"mark alone", "\xEF\xBB\xBF", {}},
        {"mark, UTF-8 text", "\xEF\xBB\xBF" "\xE6\xB3\xA2\xE9\x95\xB7\r\n", {kWave}},
        {"mark, code page 932 text", "\xEF\xBB\xBF" "\x94\x67\x92\xB7\r\n", {kWave}},
        {"code page 932 text", "\x94\x67\x92\xB7\r", {kWave}},
        {"a mark inside a line is text", "a\xEF\xBB\xBF", {cp932::Decode(QByteArray("a\xEF\xBB\xBF"))}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SplitTextLines(c.bytes), c.lines);
    }
}

TEST_F(FilesTest, TextFilesLargerThanAnySettingsFileAreNotRead) {
    ASSERT_EQ(WriteWholeFile(Path("big.ini"), QByteArray(kMaxTextFileBytes + 1, '\n')), 0);
    QStringList lines = {"kept"};
    EXPECT_EQ(ReadTextLines(Path("big.ini"), lines), fileerr::kOutOfMemory);
    EXPECT_EQ(lines, QStringList({"kept"}));
    ASSERT_EQ(WriteWholeFile(Path("full.ini"), QByteArray(kMaxTextFileBytes, 'x')), 0);
    ASSERT_EQ(ReadTextLines(Path("full.ini"), lines), 0);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0].size(), kMaxTextFileBytes);
}

TEST_F(FilesTest, ErrorNumbers) {
    QByteArray bytes;
    EXPECT_EQ(ReadWholeFile(Path("missing.spc"), bytes), fileerr::kFileNotFound);
    EXPECT_EQ(ReadWholeFile(Path("nodir/missing.spc"), bytes), fileerr::kPathNotFound);
    EXPECT_EQ(ReadWholeFile(dir.path(), bytes), fileerr::kPathFileAccess);
    EXPECT_EQ(WriteWholeFile(Path("nodir/x.txt"), "x"), fileerr::kPathNotFound);
    if (geteuid() != 0) {
        QFile f(Path("locked"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.close();
        f.setPermissions(QFileDevice::WriteOwner);
        EXPECT_EQ(ReadWholeFile(Path("locked"), bytes), fileerr::kPermissionDenied);
    }
}

TEST_F(FilesTest, ReplacingWriteKeepsOldFileOnFailure) {
    ASSERT_EQ(WriteWholeFile(Path("s.ini"), "old"), 0);
    ASSERT_EQ(WriteWholeFile(Path("s.ini"), "new"), 0);
    QByteArray bytes;
    ASSERT_EQ(ReadWholeFile(Path("s.ini"), bytes), 0);
    EXPECT_EQ(bytes, "new");
    // Writing over a folder fails and leaves it alone; no temporary file stays behind.
    QDir(dir.path()).mkdir("sub");
    EXPECT_NE(WriteWholeFile(Path("sub"), "x"), 0);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"s.ini"}));
}

TEST_F(FilesTest, NamesAreFoundWhateverTheirCase) {
    ASSERT_EQ(WriteWholeFile(Path("lqsys.ini"), "x"), 0);
    EXPECT_EQ(FindFileNoCase(dir.path(), "LQSYS.INI"), Path("lqsys.ini"));
    EXPECT_EQ(FindFileNoCase(dir.path(), "Other.ini"), Path("Other.ini"));
}

TEST(Paths, ProgramFolderFollowsTheEnvironment) {
    const QByteArray old = qgetenv("LUMAQUILL_HOME");
    qputenv("LUMAQUILL_HOME", "/tmp/lq-home/");
    EXPECT_EQ(ProgramFolder(), "/tmp/lq-home");
    qputenv("LUMAQUILL_HOME", old);
    const QString tmp = PrivateTempFolder();
    EXPECT_TRUE(QDir(tmp).exists());
    EXPECT_EQ(PrivateTempFolder(), tmp);
}
