#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <algorithm>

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
    // A lead byte at the very end does not read past the buffer; it is kept as the byte it is.
    EXPECT_EQ(cp932::Decode(QByteArray("a\x82")), QString("a") + QChar(0xF782));
}

TEST(Cp932, RoundTripOfEveryHeldCharacter) {
    int mapped = 0;
    for (int u = 0x20; u < 0x10000; ++u) {
        if (u >= 0xD800 && u <= 0xDFFF) continue;
        const QString s(QChar(static_cast<char16_t>(u)));
        if (!cp932::Holds(s)) continue;
        ++mapped;
        ASSERT_EQ(cp932::Decode(cp932::Encode(s)), s) << std::hex << u;
    }
    EXPECT_GT(mapped, 7000);
}

// A character the code page lacks is written as the character of the code page that Unicode's
// normalisation makes it (a compatibility or canonical form: the micro sign is the Greek mu, the
// angstrom sign is Å), or as the special character the picker gives in a Japanese font for the one
// it gives in a Western font (the middle dot). A letter with combining marks counts as the letter
// they compose. Forms that look otherwise (raised, lowered, circled, fractions, small) and
// characters Unicode relates to nothing of the code page stay "?", and Unwritable names them.
TEST(Cp932, WritesTheLookAlikeOfACharacterTheCodePageLacks) {
    const struct {
        const char* name;
        const char* text;
        const char* written;  // the file's text read back
        QStringList lost;     // what Unwritable names
    } cases[] = {
        {"micro sign", "5 \u00B5M", "5 \u03BCM", {}},
        {"A with ring", "3 \u00C5", "3 \u212B", {}},
        {"middle dot", "a\u00B7b", "a\u30FBb", {}},
        {"no-break and thin spaces", "5\u00A0\u00B5M\u2009x", "5 \u03BCM x", {}},
        {"yen, cent and pound signs", "\u00A5\u00A2\u00A3", "\uFFE5\uFFE0\uFFE1", {}},
        {"ohm and kelvin signs", "\u2126 \u212A", "\u03A9 K", {}},
        {"Greek symbol forms", "\u03D5\u03D1", "\u03C6\u03B8", {}},
        {"script small l", "\u2113", "l", {}},
        {"mathematical italic mu and lambda", "\U0001D707\U0001D706", "\u03BC\u03BB", {}},
        {"Kangxi radical mountain", "\u2F2D", "\u5C71", {}},
        {"ideograph held as its compatibility form", "\u51DE", "\uFA15", {}},
        {"A and a combining ring", "A\u030A", "\u212B", {}},
        {"katakana and combining voiced marks", "\u30C6\u3099\u30FC\u30BF", "\u30C7\u30FC\u30BF", {}},
        {"a voiced mark with no composed form", "\u30A2\u3099", "\u30A2\uFF9E", {}},
        {"e acute", "caf\u00E9", "caf?", {QString::fromUtf8("\u00E9")}},
        {"e and a combining acute, as e acute", "cafe\u0301 \u00E9", "caf? ?", {QString::fromUtf8("\u00E9")}},
        {"x and a combining circumflex", "x\u0302", "x?", {QString::fromUtf8("x\u0302")}},
        {"superscript and subscript two",
         "cm\u00B2 H\u2082O",
         "cm? H?O",
         {QString::fromUtf8("\u00B2"), QString::fromUtf8("\u2082")}},
        {"vulgar fraction", "\u00BD", "?", {QString::fromUtf8("\u00BD")}},
        {"circled small a", "\u24D0", "?", {QString::fromUtf8("\u24D0")}},
        {"small comma", "\uFE50", "?", {QString::fromUtf8("\uFE50")}},
        {"euro sign", "\u20AC", "?", {QString::fromUtf8("\u20AC")}},
        {"emoji", "\U0001F600x\U0001F600", "?x?", {QString::fromUtf8("\U0001F600")}},
        {"held characters", "\u03BC\u212B\u30FB\u2103\u00B1", "\u03BC\u212B\u30FB\u2103\u00B1", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString text = QString::fromUtf8(c.text);
        const QByteArray bytes = cp932::Encode(text);
        EXPECT_EQ(cp932::Decode(bytes).toStdString(), c.written);
        EXPECT_EQ(cp932::ByteLength(text), bytes.size());
        EXPECT_EQ(cp932::Unwritable(text), c.lost);
    }
}

// The characters other systems' Shift-JIS tables read from a code of this code page that holds
// another character, which looks the same: each is written under that code, without a warning,
// and reads back as the code page's form (so a path holding it is not one the code page holds).
const struct {
    const char* name;
    const char* other;
    QByteArray code;
    const char* own;
} kOtherSystemsForms[] = {
    {"wave dash", "\u301C", "\x81\x60", "\uFF5E"},  {"double vertical line", "\u2016", "\x81\x61", "\u2225"},
    {"minus sign", "\u2212", "\x81\x7C", "\uFF0D"}, {"em dash", "\u2014", "\x81\x5C", "\u2015"},
    {"overline", "\u203E", "\x81\x50", "\uFFE3"},   {"cent sign", "\u00A2", "\x81\x91", "\uFFE0"},
    {"pound sign", "\u00A3", "\x81\x92", "\uFFE1"}, {"not sign", "\u00AC", "\x81\xCA", "\uFFE2"},
};

TEST(Cp932, WritesWhatOtherSystemsReadFromACodeUnderThatCode) {
    for (const auto& f : kOtherSystemsForms) {
        SCOPED_TRACE(f.name);
        const QString other = QString::fromUtf8(f.other);
        EXPECT_EQ(cp932::Encode(other), f.code);
        EXPECT_EQ(cp932::Decode(f.code).toStdString(), f.own);
        EXPECT_EQ(cp932::ByteLength(other), 2);
        EXPECT_TRUE(cp932::Unwritable(QStringLiteral("a") + other).isEmpty());
        EXPECT_FALSE(cp932::Holds(other));
        EXPECT_TRUE(cp932::Holds(QString::fromUtf8(f.own)));
    }
}

// What the look-alikes hold, over every character: each is written as one character of the code
// page that reads back as itself and is the same character once Unicode's compatibility
// normalisation has been applied to both, never a raised, lowered, circled, squared, small,
// vertical or fraction form of it; the exceptions are the middle dot, which the picker pairs with
// the katakana middle dot, and what other systems read from a code of the code page.
TEST(Cp932, EveryLookAlikeIsTheSameCharacterOnceNormalised) {
    int lookAlikes = 0;
    for (char32_t u = 0xA0; u < 0x110000; ++u) {
        if (u >= 0xD800 && u <= 0xDFFF) continue;
        const QString s = QString::fromUcs4(&u, 1);
        if (cp932::Holds(s)) continue;
        const QByteArray bytes = cp932::Encode(s);
        if (bytes == "?") {
            ASSERT_EQ(cp932::Unwritable(s), QStringList{s}) << std::hex << uint32_t(u);
            continue;
        }
        ++lookAlikes;
        ASSERT_TRUE(cp932::Unwritable(s).isEmpty()) << std::hex << uint32_t(u);
        const QString written = cp932::Decode(bytes);
        ASSERT_EQ(written.size(), 1) << std::hex << uint32_t(u);
        ASSERT_TRUE(cp932::Holds(written)) << std::hex << uint32_t(u);
        if (u == 0xB7) {
            EXPECT_EQ(written, QString(QChar(0x30FB)));
            continue;
        }
        const auto* other = std::find_if(std::begin(kOtherSystemsForms), std::end(kOtherSystemsForms),
                                         [&s](const auto& f) { return s == QString::fromUtf8(f.other); });
        if (other != std::end(kOtherSystemsForms)) {
            EXPECT_EQ(written.toStdString(), other->own);
            continue;
        }
        ASSERT_EQ(s.normalized(QString::NormalizationForm_KC),
                  written.normalized(QString::NormalizationForm_KC))
            << std::hex << uint32_t(u);
        for (const char32_t part : {u, char32_t(written[0].unicode())}) {
            const QChar::Decomposition tag = QChar::decompositionTag(part);
            ASSERT_TRUE(tag != QChar::Super && tag != QChar::Sub && tag != QChar::Circle &&
                        tag != QChar::Square && tag != QChar::Small && tag != QChar::Vertical &&
                        tag != QChar::Fraction)
                << std::hex << uint32_t(u);
        }
    }
    EXPECT_GT(lookAlikes, 1000);
}

// Bytes 00..7F read as the characters of the same code, control codes included (the system's
// converter swaps 1A, 1C and 7F about); A1..DF and every double-byte code read as the system
// converter reads them on their own: a character, or nothing (U+FFFD) where a pair is unassigned;
// the katakana middle dot keeps its own code only.
TEST(Cp932, EveryCodeReadsAsTheConverterReadsItAloneSaveTheControlCodes) {
    QStringDecoder dec("windows-31j", QStringConverter::Flag::Stateless);
    ASSERT_TRUE(dec.isValid());
    for (int b = 0; b < 0x80; ++b) ASSERT_EQ(cp932::CharOfCode(static_cast<uint16_t>(b)).unicode(), b) << b;
    for (int b = 0xA1; b <= 0xDF; ++b) {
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
