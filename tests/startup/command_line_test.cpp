// The file named on the command line: how its name is taken from the command line and which
// program mode it asks for.

#include "formats/reading/state.h"
#include "modal_scripts.h"
#include "startup_fixture.h"

using namespace lq;
using namespace startuptest;

namespace {

// CommandLineOf joins every argument after the program name with one space, so a program name
// alone gives an empty string, and a path split into "/data/a" and "b.jws" comes back whole as
// "/data/a b.jws".
TEST(CommandLine, ArgumentsAfterTheProgramNameMakeTheCommandLine) {
    EXPECT_EQ(CommandLineOf({QStringLiteral("/opt/lumaquill")}), QString());
    EXPECT_EQ(CommandLineOf({QStringLiteral("lq"), QStringLiteral("/data/a b.jws")}), QStringLiteral("/data/a b.jws"));
    EXPECT_EQ(CommandLineOf({QStringLiteral("lq"), QStringLiteral("/data/a"), QStringLiteral("b.jws")}),
              QStringLiteral("/data/a b.jws"));
}

// Going by the cases, the line is trimmed first, and a result shorter than three characters gives
// no file: "ab" gives nothing, while "a.x" is kept. A leading quote is then dropped along with the
// character at the end, so "\"x\"" gives "x" but "\"\"" gives nothing.
TEST(CommandLine, TheFileNameIsTrimmedAndUnquoted) {
    struct Case {
        const char* line;
        const char* file;
    };
    const Case cases[] = {
        {"", ""},
        {"ab", ""},                     // fewer than three characters: no file
        {"  ab  ", ""},
        {"a.x", "a.x"},
        {"  /d/a.jws  ", "/d/a.jws"},
        {"\"/d/my data/a.jws\"", "/d/my data/a.jws"},
        {"\"/d/a.jws", "/d/a.jws"},     // no closing quote: the last character stays
        {"\"/d/a.jws\"  ", "/d/a.jws"},
        {"\"\"", ""},
        {"\"x\"", "x"},
        {"/d/a\".jws\"", "/d/a\".jws\""},  // only a leading quote starts a quoted name
    };
    // Streaming c.line after the check names the failing input line in the report.
    for (const Case& c : cases)
        EXPECT_EQ(CommandLineFile(QString::fromUtf8(c.line)), QString::fromUtf8(c.file)) << c.line;
}

class FileKind : public RunTest {};

// The four .spc files differ only in their 64-byte headers, so their kind comes from the bytes.
// All other cases share one text body, so their kind comes from the extension alone, and an
// upper-case extension such as "SPC" or "MDW" counts the same as a lower-case one.
TEST_F(FileKind, ByExtensionAndByTheFilesOwnBytes) {
    QByteArray uv2400(64, '\0');
    uv2400[0] = 0x01;
    QByteArray rf5300(64, '\0');
    rf5300[1] = static_cast<char>(0xE0);
    rf5300.replace(2, 6, "RF-530");
    QByteArray rf551(64, '\0');
    rf551[0] = 0x01;
    rf551[1] = static_cast<char>(0xF0);
    rf551.replace(2, 6, "RF-551");
    QByteArray uv2200(64, '\x7F');  // a model without a reader of its own
    // This is the one body every non-.spc case writes, so any difference between those cases comes
    // from the name.
    const QByteArray text("400 0.5\r\n410 0.6\r\n");

    struct Case {
        QString name;
        QByteArray bytes;
        int16_t kind;
    };
    const Case cases[] = {
        {QStringLiteral("a.spc"), uv2400, kModeAbsorption},
        {QStringLiteral("a.SPC"), rf5300, kModeFluorescence},
        {QStringLiteral("b.spc"), rf551, kModeFluorescence},
        {QStringLiteral("c.spc"), uv2200, kModeUndecided},
        {QStringLiteral("a.irs"), text, kModeAbsorption},
        {QStringLiteral("a.MDW"), text, kModeAbsorption},
        {QStringLiteral("a.lfp"), text, kModeAbsorption},
        {QStringLiteral("a.txt"), text, kModeUndecided},
        {QStringLiteral("a.asc"), text, kModeUndecided},
        {QStringLiteral("a.dat"), text, kModeUndecided},
        {QStringLiteral("a.csv"), text, kModeUndecided},
        {QStringLiteral("a.spa"), text, kModeUndecided},
        {QStringLiteral("a.jdx"), text, kModeUndecided},
        {QStringLiteral("a.dx"), text, kModeUndecided},
        {QStringLiteral("a.lqf"), text, kModeNone},  // named like a workspace, but is none
        {QStringLiteral("a.xyz"), text, kModeNone},
        {QStringLiteral("noextension"), text, kModeNone},
    };
    // Each case writes its own file into the fixture's folder, and the kind is asked of that path.
    for (const Case& c : cases) {
        const QString path = WriteFile(folder, c.name, c.bytes);
        EXPECT_EQ(CommandLineFileKind(path), c.kind) << c.name.toStdString();
    }
    // No case opens a message box here: a readable file of any kind, known or not, is decided
    // without asking the user.
    EXPECT_EQ(UnscriptedModalCount(), 0);
    EXPECT_TRUE(FileBuffer.isEmpty());  // the peeks keep no file
}

TEST_F(FileKind, RealInstrumentFiles) {
    LQ_SKIP_WITHOUT_TESTDATA();
    struct Case {
        const char* file;
        int16_t kind;
    };
    const Case cases[] = {
        {"shimadzu-spc/ShimadzuDemo.spc", kModeAbsorption},
        {"jasco-jws/uvvis_abs.jws", kModeAbsorption},
        {"jasco-jws/sample_fluorescence.jws", kModeAbsorption},  // every JASCO layout asks for absorption
        {"jasco-jws/legacy_trans_512.jws", kModeAbsorption},
        {"jasco-jws/2022_05_14-1.jwb", kModeNone},
        {"jasco-jws/uvvis_abs.txt", kModeUndecided},
        {"spa/spectre.SPA", kModeUndecided},
        {"jcamp-dx/TESTSPEC.DX", kModeUndecided},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CommandLineFileKind(lqtest::TestDataPath(QString::fromUtf8(c.file))), c.kind) << c.file;
    EXPECT_EQ(UnscriptedModalCount(), 0);
}

// A .jwsv file of 600 'x' bytes matches no JASCO layout and gives undecided, not none.
TEST_F(FileKind, AJascoFileOfNoKnownLayoutIsNeutral) {
    EXPECT_EQ(CommandLineFileKind(WriteFile(folder, QStringLiteral("x.jwsv"), QByteArray(600, 'x'))),
              kModeUndecided);
}

TEST_F(FileKind, AMissingOrEmptyFileIsReportedOnceAndNotOpened) {
    struct Case {
        const char* what;
        QString path;
    };
    const Case cases[] = {
        {"missing .spc", folder + QStringLiteral("/gone.spc")},
        {"missing .lqf", folder + QStringLiteral("/gone.lqf")},
        {"empty .jws", WriteFile(folder, QStringLiteral("empty.jws"), QByteArray())},
        {"empty .txt", WriteFile(folder, QStringLiteral("empty.txt"), QByteArray())},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The count is reset for each case, so the check at the end of the loop covers only this
        // path.
        lq::ResetUnscriptedModalCount();
        QStringList texts;
        // One scripted answer is queued per case: it records the message text and clicks Command1.
        // A second box would find no script and raise UnscriptedModalCount.
        lq::QueueModalScript([&texts](QDialog& d) {
            texts << lqtest::As<FormMsg>(d).MsgText;
            lqtest::As<FormMsg>(d).Command1->click();
        });
        EXPECT_EQ(CommandLineFileKind(c.path), kModeNone);
        ASSERT_EQ(texts.size(), 1);
        // The text ends with this marker for a missing .spc or an empty .txt as well as for a .lqf
        // path.
        EXPECT_TRUE(texts[0].endsWith(QStringLiteral("(at Read Mode LQF)"))) << texts[0].toStdString();
        EXPECT_EQ(UnscriptedModalCount(), 0);  // no second box
    }
}

}  // namespace
