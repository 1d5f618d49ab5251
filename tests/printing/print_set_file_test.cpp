// Print-settings files without the dialog: the written lines byte for byte against a golden file,
// the number forms, the reading rules as one table of small files, a file built byte by byte as
// Windows writes it, the error paths, and a round trip of a copy whose every member differs.

#include "printing/print_set_file.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/text/stored_text.h"
#include "core/file_error.h"
#include "core/font_services.h"
#include "core/message_box.h"
#include "core/settings_state.h"
#include "core/state.h"
#include "platform/forms/modal.h"
#include "printing/print_settings_copy.h"
#include "test_support.h"

using namespace lq;

namespace {

// The face every charset 128 font falls back to when its name is not installed. It is also the
// face that the Windows-made file's name bytes must read as.
const QString kGothic = QStringLiteral("ＭＳ ゴシック");

// Installed faces: "Arial" and "ＭＳ ゴシック" are the western and the Japanese default.
std::vector<ScreenFont> FontTable() {
    // Faces with their charsets. The fallback case expects a missing face of charset 2 to end on
    // Arial with charset 0, although Symbol of charset 2 is installed. It also expects "fake
    // serif" to match "Fake Serif" whatever its case.
    return {{QStringLiteral("Arial"), 0},
            {kGothic, 128},
            {QStringLiteral("Symbol"), 2},
            {QStringLiteral("Fake Serif"), 0},
            {QStringLiteral("Fake Mincho"), 128}};
}

// "KEY" padded to the file's key column.
QByteArray Key(const char* key) {
    // Keys fill one column width in every written line. The golden lines show it: "Y LENGTH" is 8
    // letters, followed by 23 blanks before the semicolon. Only keys shorter than
    // kPrintSetKeyWidth are passed here.
    QByteArray k(key);
    return k + QByteArray(kPrintSetKeyWidth - k.size(), ' ');
}

// The bytes 0 .. 255 in order.
QByteArray EveryByte() {
    // The result holds NUL, CR, LF and the semicolon among the rest, so the reader's line ends
    // also cut a "line" of it into several lines.
    QByteArray bytes;
    for (int b = 0; b < 256; ++b) bytes.append(static_cast<char>(b));
    return bytes;
}

// Each test gets a fresh temporary folder, the five-face font table and the default program state.
// NextBox queues a script for the next modal message box, and Boxes collects what each such box
// said. TearDown fails a test that left a queued script unused or opened a modal dialog with no
// script.
class PrintSetFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The table stays installed for the whole test and is dropped in TearDown before the state
        // is reset again.
        fonts_ = std::make_unique<lqtest::ScopedFontTable>(FontTable());
        // The defaults leave the looks of slots 26 .. 39 as they are: start them as a new run does,
        // whatever earlier tests of this program left there.
        for (int i = 26; i < kSlotCount; ++i) {
            // A default-built record carries the start colour, style and width that each slot gets
            // in a fresh run.
            const SpectrumRecord fresh;
            SpectrumSlots[i].Color = fresh.Color;
            SpectrumSlots[i].LineStyle = fresh.LineStyle;
            SpectrumSlots[i].LineWidth = fresh.LineWidth;
        }
        // The state comes first, then the defaults built on it. The modal queue and the unscripted
        // count are cleared so that a test starts with none pending.
        InitProgramState();
        InitDefaultSettings();
        ClearModalScripts();
        ResetUnscriptedModalCount();
    }
    void TearDown() override {
        // Every message box a test announced with NextBox must have appeared, and no modal dialog
        // may have opened without a script.
        EXPECT_EQ(PendingModalScripts(), 0);
        EXPECT_EQ(UnscriptedModalCount(), 0);
        ClearModalScripts();
        fonts_.reset();
        // The state is reset once more so that the globals a test changed do not reach the tests
        // that run after it.
        InitProgramState();
        InitDefaultSettings();
    }

    // The copy as the dialog holds it right after opening on the default settings.
    static PrintSettingsWorkingCopy Defaults() {
        // Copying in and clamping, as the dialog does on opening, makes the expected copy and the
        // copy read into start from the same values in every reading case.
        PrintSettingsWorkingCopy c;
        CopyPrintSettingsIn(c);
        ClampPrintDialog(c);
        return c;
    }

    QString Path(const QString& name) const { return dir_.filePath(name); }

    // The ASSERT returns from Put on a failed open, which fails the test and leaves the file as it
    // was.
    void Put(const QString& name, const QByteArray& bytes) const {
        QFile f(Path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    static QByteArray Bytes(const QString& path) {
        QFile f(path);
        // A file that cannot be opened gives empty bytes, so a failed write shows as a mismatch
        // against the expected bytes.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // The lines our writer makes of `c`, to compare two copies line by line.
    std::vector<std::string> Lines(const PrintSettingsWorkingCopy& c) const {
        // One name serves each call: ExpectSame writes and reads one copy before it writes the
        // other. The split keeps each CR and gives an empty last entry after the final LF.
        const QString path = Path(QStringLiteral("lines.prset"));
        EXPECT_EQ(WritePrintSet(path, c), 0);
        std::vector<std::string> out;
        for (const QByteArray& line : Bytes(path).split('\n')) out.push_back(line.toStdString());
        return out;
    }
    // Lines are compared first so that a failure names the key that differs. operator== then also
    // covers the members that never reach the file.
    void ExpectSame(const PrintSettingsWorkingCopy& got, const PrintSettingsWorkingCopy& want) const {
        const std::vector<std::string> a = Lines(got);
        const std::vector<std::string> b = Lines(want);
        ASSERT_EQ(a.size(), b.size());
        for (size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i], b[i]) << "line " << i + 1;
        EXPECT_TRUE(got == want);  // the members the file does not carry as well
    }

    // The next modal dialog is a message box: its caption and text are recorded, OK pressed.
    void NextBox() {
        // The list is shared with the lambda because the script runs later, inside the modal call
        // of the code under test, not inside NextBox.
        QueueModalScript([boxes = boxes_](QDialog& d) {
            auto* box = qobject_cast<FormMsg*>(&d);
            ASSERT_NE(box, nullptr) << "expected a message box, got " << d.windowTitle().toStdString();
            // Each box is stored as "caption|text", the form the tests match with startsWith,
            // endsWith and equality.
            boxes->push_back(box->MsgCaption + QLatin1Char('|') + box->MsgText);
            box->Command1->click();
        });
    }
    const QStringList& Boxes() const { return *boxes_; }

    // The folder is removed with its files when the fixture is destroyed, and Path puts every file
    // of a test here.
    QTemporaryDir dir_;
    std::unique_ptr<lqtest::ScopedFontTable> fonts_;
    std::shared_ptr<QStringList> boxes_ = std::make_shared<QStringList>();
};

// ---- Writing ----

TEST_F(PrintSetFileTest, TheDefaultsGiveTheGoldenFileByteForByte) {
    const QString path = Path(QStringLiteral("A4.prset"));
    ASSERT_EQ(WritePrintSet(path, Defaults()), 0);
    const QByteArray bytes = Bytes(path);

    QList<QByteArray> lines = bytes.split('\n');
    ASSERT_EQ(lines.size(), 153);  // 152 lines, each ended by CR LF
    // Dropping the empty tail leaves only the real lines for the CR check.
    EXPECT_TRUE(lines.takeLast().isEmpty());
    for (const QByteArray& line : lines) EXPECT_TRUE(line.endsWith('\r')) << line.constData();
    EXPECT_EQ(lines[0], "Print Set Ver.2\r");
    // A number is written with a blank in the sign's place in front and a blank after it. The FONT
    // COMMENT NAME line below shows that a text follows "; " with nothing behind it.
    EXPECT_EQ(lines[1], "PRINT GROBAL FILE NAME" + QByteArray(9, ' ') + "; 1 \r");
    EXPECT_EQ(lines[17], "Y LENGTH" + QByteArray(23, ' ') + "; 120 \r");
    // The default comment face is written as the same bytes that the Windows-made file test calls
    // `gothic`, not as UTF-8.
    EXPECT_EQ(lines[27], "FONT COMMENT NAME" + QByteArray(14, ' ') +
                             "; \x82\x6c\x82\x72 \x83\x53\x83\x56\x83\x62\x83\x4e\r");
    // SetUp does not fix slot 0's colour, so the expected value is taken from SpectrumSlots[0]
    // itself.
    EXPECT_EQ(lines[59],
              "COLOR-00" + QByteArray(23, ' ') + "; " + QByteArray::number(SpectrumSlots[0].Color) + " \r");
    EXPECT_EQ(lines[151], Key("DIRECTION Y SCALE") + "; 0 \r");

    // Besides these spot checks, the whole file must equal the stored fixture.
    EXPECT_EQ(bytes, Bytes(lqtest::FixturePath(QStringLiteral("print_set/defaults.prset"))));
}

// The cases show the rules. A blank or a minus takes the sign place, and a blank follows. No zero
// goes before the point. At most seven significant digits are kept, so 1234567.8 becomes 1234568
// and 3.14159274 becomes 3.141593. A value as small as 1e-5 takes an exponent of two digits.
TEST_F(PrintSetFileTest, NumbersAreWrittenInTheirShortestFormWithoutALeadingZero) {
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {120, " 120 "},
        {0, " 0 "},
        {0.5f, " .5 "},
        {-0.5f, "-.5 "},
        {0.65f, " .65 "},
        {-20, "-20 "},
        {1.5f, " 1.5 "},
        {0.1f, " .1 "},
        {1234567.8f, " 1234568 "},
        {3.14159274f, " 3.141593 "},
        {1e-5f, " 1E-05 "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(PrintSetNumber(c.value), QString::fromLatin1(c.text));
    }
}

// The title holds CR, LF and 0x01, which could otherwise break the file into a line that the
// reader takes as PRINT MODE ; 2.
TEST_F(PrintSetFileTest, TextsLoseTheirControlCharactersSoNoValueAddsALine) {
    PrintSettingsWorkingCopy c = Defaults();
    c.YLabelA = QStringLiteral("\\< A\r\nPRINT MODE ; 2 \x01");
    c.CommentFont.Name = QStringLiteral("Arial\n");
    const QString path = Path(QStringLiteral("control.prset"));
    ASSERT_EQ(WritePrintSet(path, c), 0);
    const QList<QByteArray> lines = Bytes(path).split('\n');
    // There are still 153 pieces, so the CR LF inside the title added no line.
    ASSERT_EQ(lines.size(), 153);
    // The blank before the dropped 0x01 stays in the written title.
    EXPECT_EQ(lines[52], Key("Y LABEL ABS") + "; \\< APRINT MODE ; 2 \r");
    EXPECT_EQ(lines[27], Key("FONT COMMENT NAME") + "; Arial\r");

    PrintSettingsWorkingCopy back = Defaults();
    // This is set away from c's value, so only the file's own PRINT MODE line can give it back;
    // the value inside the title must not be read.
    back.PrintMode = 1;
    ASSERT_EQ(ReadPrintSet(path, back), 0);
    EXPECT_EQ(back.PrintMode, c.PrintMode);
    // Reading drops the trailing blank that the written title kept.
    EXPECT_EQ(back.YLabelA, QStringLiteral("\\< APRINT MODE ; 2"));
}

TEST_F(PrintSetFileTest, AFileThatCannotBeWrittenGivesTheErrorBox) {
    // The failed open must raise exactly one message box, which the script answers.
    NextBox();
    EXPECT_EQ(WritePrintSet(Path(QStringLiteral("no/such/folder/A4.prset")), Defaults()), -1);
    ASSERT_EQ(Boxes().size(), 1);
    EXPECT_TRUE(Boxes()[0].startsWith(QStringLiteral("ディスク エラー|")));
    EXPECT_TRUE(Boxes()[0].endsWith(QStringLiteral("(at Write Print Set)")));
}

// ---- Reading ----

TEST_F(PrintSetFileTest, ReadingRules) {
    using Change = std::function<void(PrintSettingsWorkingCopy&)>;
    const QByteArray header = "Print Set Ver.2\r\n";
    // `expected` is applied to Defaults() to give the copy the read must produce. A refused case
    // expects -1 and exactly one file-error box.
    const struct Case {
        const char* name;
        QByteArray file;
        Change expected;  // what reading changes in the default copy
        bool refused = false;  // no line sets a member: the file-error box, and nothing changes
    } cases[] = {
        {"a first line that is no header is read all the same", "Settings\r\nPRINT MODE ; 2 \r\n",
         [](auto& c) { c.PrintMode = 2; }},
        {"a file that starts with a key loses it", "PRINT MODE ; 2 \r\nPRINT GRID ; 1 \r\n",
         [](auto& c) { c.GridDisplayOn = 1; }},
        {"what follows a comma in the first line is a line", "Print Set Ver.2,PRINT MODE;1\r\n",
         [](auto& c) { c.PrintMode = 1; }},
        {"a key straight before the semicolon", header + "PRINT MODE;2\r\n",
         [](auto& c) { c.PrintMode = 2; }},
        {"fixed keys match case included", header + "print mode ; 2 \r\nPrint Grid ; 1 \r\n", [](auto&) {}, true},
        {"numbered keys match in any case", header + "color-07 ; 255 \r\nLine Width-02 ; 7 \r\n",
         [](auto& c) {
             // Lowercase "color-07" fills SpectrumColors[7], and mixed-case "Line Width-02" fills
             // SpectrumWidths[2].
             c.SpectrumColors[7] = 255;
             c.SpectrumWidths[2] = 7;
         }},
        {"a one-digit slot number", header + "COLOR-5 ; 255 \r\n",
         [](auto& c) { c.SpectrumColors[5] = 255; }},
        {"slot numbers outside 0 .. 39 are ignored",
         header + "COLOR-40 ; 255 \r\nCOLOR--1 ; 255 \r\nLINE WIDTH-99999 ; 3 \r\nCOLOR- ; 255 \r\n",
         [](auto&) {}, true},
        {"a paper orientation of 0 becomes 2", header + "PAPER ORIENTAION ; 1 \r\nPAPER ORIENTAION ; 0 \r\n",
         [](auto& c) { c.PaperOrientation = 2; }},
        {"a later line wins", header + "PRINT MODE ; 1 \r\nPRINT MODE ; 2 \r\n",
         [](auto& c) { c.PrintMode = 2; }},
        {"values are held to their ranges afterwards",
         header + "LINE WIDTH-03 ; 0 \r\nLINE WIDTH-04 ; 35 \r\nX LENGTH ; 500 \r\nSQUARE WIDTH ; .5 \r\n",
         [](auto& c) {
             // Widths are held to 1 .. 20, so 0 becomes 1 and 35 becomes 20. X LENGTH 500 becomes
             // 400, and SQUARE WIDTH .5 fills LineWidthAxis with 1.
             c.SpectrumWidths[3] = 1;
             c.SpectrumWidths[4] = 20;
             c.LengthXAxis = 400;
             c.LineWidthAxis = 1;
         }},
        {"whole numbers are rounded half to even", header + "PRINT MODE ; 2.5 \r\nPAPER SIZE ; 12.5 \r\n",
         [](auto& c) {
             // 2.5 rounds to 2 and 12.5 rounds to 12, their even neighbours.
             c.PrintMode = 2;
             c.PaperSize = 12;
         }},
        {"numbers that do not fit or are no numbers leave the member",
         header + "PAPER SIZE ; 70000 \r\nY LENGTH ; abc \r\nPRINT MODE ; \r\nGRID COLOR ; 70000 \r\n"
                  "FONT COMMENT BOLD ; yes \r\n",
         [](auto& c) { c.GridLineColor = 70000; }},
        {"a tab hides a note before the value", header + "GRID COLOR;\t255\r\n0-LINE COLOR; red\t16 \r\n",
         [](auto& c) {
             // "GRID COLOR;\t255" reads 255. In "red\t16 " the word before the tab is skipped and
             // 16 is read.
             c.GridLineColor = 255;
             c.ZeroLineColor = 16;
         }},
        {"a line without a semicolon is read in fixed columns",
         header + "PRINT MODE" + QByteArray(20, ' ') + "2    \r\nPRINT GRID" + QByteArray(10, ' ') + "1\r\n",
         [](auto& c) { c.PrintMode = 2; }},
        {"Booleans read True, False or a number",
         header + Key("FONT COMMENT BOLD") + ";True\r\n" + Key("FONT COMMENT ITALIC") + "; 1 \r\n" +
             Key("FONT Y-AXIS BOLD") + "; False\r\n",
         [](auto& c) {
             // "True" and "1" both store -1, and "False" stores 0. FONT Y-AXIS BOLD fills
             // PrintFontYNumber.
             c.CommentFont.Bold = -1;
             c.CommentFont.Italic = -1;
             c.PrintFontYNumber.Bold = 0;
         }},
        {"the font keys are named crosswise",
         header + "FONT Y-AXIS SIZE ; 11 \r\nFONT X-AXIS SIZE ; 12 \r\nFONT Y-NUMBER SIZE ; 13 \r\n"
                  "FONT X-NUMBER SIZE ; 14 \r\nFONT COMMENT SIZE ; 8.5 \r\n",
         [](auto& c) {
             // Y-AXIS keys fill the y number font, X-AXIS the x number font, Y-NUMBER the y label
             // font and X-NUMBER the x label font. The 8.5 shows that sizes keep their fraction.
             c.PrintFontYNumber.Size = 11;
             c.PrintFontXNumber.Size = 12;
             c.PrintFontYLabel.Size = 13;
             c.PrintFontXLabel.Size = 14;
             c.CommentFont.Size = 8.5f;
         }},
        {"a font that is not installed becomes the default of its charset",
         header + "FONT COMMENT NAME ; Nowhere\r\nFONT COMMENT CHARSET ; 128 \r\n"
                  "FONT Y-AXIS NAME ; Nowhere\r\nFONT Y-AXIS CHARSET ; 128 \r\n"
                  "FONT X-AXIS NAME ; Nowhere\r\nFONT X-AXIS CHARSET ; 2 \r\nFONT X-AXIS SIZE ; 1000 \r\n"
                  "FONT Y-NUMBER NAME ; fake serif\r\nFONT Y-NUMBER CHARSET ; 128 \r\n",
         [](auto& c) {
             // Nowhere with charset 128 becomes kGothic. Nowhere with charset 2 gets Arial and
             // charset 0, and its size of 1000 is held at 500. The installed "fake serif" keeps
             // the file's spelling, but the installed face's charset 0 replaces 128.
             c.CommentFont.Name = kGothic;
             c.CommentFont.Charset = 128;
             c.PrintFontYNumber.Name = kGothic;
             c.PrintFontXNumber.Name = QStringLiteral("Arial");
             c.PrintFontXNumber.Charset = 0;
             c.PrintFontXNumber.Size = 500;
             c.PrintFontYLabel.Name = QStringLiteral("fake serif");
             c.PrintFontYLabel.Charset = 0;
         }},
        {"plain titles become markup (with its end mark), markup stays",
         header + "Y LABEL ABS ; Absorbance\r\nY LABEL T% ; \\< Abs.\r\nX LABEL 3 ; \r\n",
         [](auto& c) {
             // A plain title gains "\\< " in front and "\\>" behind. One that already starts with
             // "\\< " is kept as written, and an empty value clears XLabelM.
             c.YLabelA = QStringLiteral("\\< Absorbance\\>");
             c.YLabelT = QStringLiteral("\\< Abs.");
             c.XLabelM.clear();
         }},
        {"a title written with a trailing blank comes back without it",
         header + Key("X LABEL 2") + "; \\< \\g1 n\\g0 /cm\\+1 -1\\+0 \r\n",
         [](auto& c) { c.XLabelN = QStringLiteral("\\< \\g1 n\\g0 /cm\\+1 -1\\+0"); }},
        {"long y titles replace the short ones when their mode asks",
         header + "Y LABEL ABS LONG ; Absorbance\r\nY AXIS MODE ; 1 \r\nX LABEL 1-1 ; nm\r\n",
         [](auto& c) {
             // With Y AXIS MODE 1 the long y titles replace all four short ones, so the three that
             // the file lacks become empty. X LABEL 1-1 changes nothing here, since the file sets
             // no X AXIS MODE.
             c.YLabelA = QStringLiteral("\\< Absorbance\\>");
             c.YLabelT.clear();
             c.YLabelF.clear();
             c.YLabelLF.clear();
         }},
        {"long x titles replace the short ones when their mode asks",
         header + "X AXIS MODE ; 2 \r\nX LABEL 1-1 ; \\< Wavelength/nm\r\nX LABEL 3-1 ; um\r\n",
         [](auto& c) {
             // With X AXIS MODE 2, X LABEL 1-1 fills XLabelL and XLabelN is cleared for want of a
             // 2-1 line. The "um" from 3-1 gains the markup.
             c.XLabelL = QStringLiteral("\\< Wavelength/nm");
             c.XLabelN.clear();
             c.XLabelM = QStringLiteral("\\< um\\>");
         }},
        {"a file of LF line ends", "Print Set Ver.2\nPRINT MODE ; 2 \nPRINT GRID ; 1 \n",
         [](auto& c) {
             // LF alone ends each line.
             c.PrintMode = 2;
             c.GridDisplayOn = 1;
         }},
        {"a file of CR line ends", "Print Set Ver.2\rPRINT MODE ; 2 \rPRINT GRID ; 1 \r",
         [](auto& c) {
             // CR alone ends each line.
             c.PrintMode = 2;
             c.GridDisplayOn = 1;
         }},
        {"a byte-order mark before the header", "\xEF\xBB\xBF" + header + "PRINT MODE ; 2 \r\n",
         [](auto& c) { c.PrintMode = 2; }},
        {"a byte-order mark before a key", "\xEF\xBB\xBF" "Print Set Ver.2,PRINT MODE ; 2 \n",
         [](auto& c) { c.PrintMode = 2; }},
        {"a file cut short takes the lines it holds",
         header + "PRINT MODE ; 2 \r\nY LABEL ABS ; \\< Ab\r\nX LENGTH ; 1",
         [](auto& c) {
             // The last line has no line end and is read all the same.
             c.PrintMode = 2;
             c.YLabelA = QStringLiteral("\\< Ab");
             c.LengthXAxis = 1;
         }},
        {"a title at the longest text is taken",
         header + "Y LABEL ABS ; \\< " + QByteArray(kMaxStoredTextLength - 3, 'a') + "\r\n",
         [](auto& c) { c.YLabelA = "\\< " + QString(kMaxStoredTextLength - 3, 'a'); }},
        {"longer texts leave their members",
         header + "Y LABEL ABS ; \\< " + QByteArray(kMaxStoredTextLength - 2, 'a') + "\r\nFONT COMMENT NAME ; " +
             QByteArray(100 * kMaxStoredTextLength, 'f') + "\r\nPRINT MODE ; 2 \r\n",
         [](auto& c) { c.PrintMode = 2; }},
        {"a title too long is no line of the group", header + "X LABEL 1 ; " + QByteArray(50000, 'x') + "\r\n",
         [](auto&) {}, true},
        {"only a header line", "Print Set Ver.2", [](auto&) {}, true},
        {"a line of every byte value changes nothing", header + EveryByte() + "\r\n", [](auto&) {}, true},
        {"another program's file", "[Print]\r\nmode=2\r\ngrid=1\r\n", [](auto&) {}, true},
        {"the header cut short", "Print Se", [](auto&) {}, true},
    };
    // Each case writes over the same file, reads it into a fresh default copy and compares the
    // result with the defaults as changed by `expected`.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Put(QStringLiteral("case.prset"), k.file);
        PrintSettingsWorkingCopy want = Defaults();
        k.expected(want);
        PrintSettingsWorkingCopy got = Defaults();
        // The count is taken first because boxes_ keeps every box of the whole loop.
        const qsizetype boxes = Boxes().size();
        // A refused read opens one box, so its script must be queued before the read.
        if (k.refused) NextBox();
        EXPECT_EQ(ReadPrintSet(Path(QStringLiteral("case.prset")), got), k.refused ? -1 : 0);
        ExpectSame(got, want);
        ASSERT_EQ(Boxes().size(), boxes + (k.refused ? 1 : 0));
        if (k.refused) {
            // The refused text is fixed: the caption, the text of kNoPrintSetLines, and then the
            // place where it happened.
            EXPECT_EQ(Boxes().back(), QStringLiteral("ディスク エラー|") + FileErrorText(kNoPrintSetLines) +
                                          QStringLiteral("(at Read Print Set)"));
        }
    }
}

TEST_F(PrintSetFileTest, AFileThatCannotBeReadGivesTheErrorBoxAndChangesNothing) {
    Put(QStringLiteral("empty.prset"), QByteArray());
    // Three unreadable paths are tried: an empty file, a file that does not exist, and the folder
    // itself.
    const QString paths[] = {Path(QStringLiteral("empty.prset")), Path(QStringLiteral("missing.prset")),
                             dir_.path()};
    for (const QString& path : paths) {
        SCOPED_TRACE(path.toStdString());
        NextBox();
        PrintSettingsWorkingCopy c = Defaults();
        c.YLabelA = QStringLiteral("Absorbance");  // what the reader would have turned into markup
        // This face is not installed, so a successful read would replace it.
        c.CommentFont.Name = QStringLiteral("Nowhere");
        const PrintSettingsWorkingCopy before = c;
        EXPECT_EQ(ReadPrintSet(path, c), -1);
        // A failed read leaves even these members untouched, so no normalising runs after a
        // failure.
        EXPECT_TRUE(c == before);
    }
    // One box appears for each path.
    ASSERT_EQ(Boxes().size(), 3);
    for (const QString& box : Boxes()) {
        EXPECT_TRUE(box.startsWith(QStringLiteral("ディスク エラー|")));
        EXPECT_TRUE(box.endsWith(QStringLiteral("(at Read Print Set)")));
    }
}

// A file as Windows writes it: code page 932 bytes, CR LF, a Japanese font and title.
TEST_F(PrintSetFileTest, AFileMadeOnWindowsReadsAndWritesAsOursDoes) {
    const QByteArray gothic = QByteArray::fromHex("826c827220835383568362834e");  // ＭＳ ゴシック
    const QByteArray absorbance = QByteArray::fromHex("8b7a8cf59378");            // 吸光度
    // Each line is kept so that it can be found again, byte for byte, in the file written
    // afterwards.
    const QList<QByteArray> lines = {
        Key("FONT Y-NUMBER NAME") + "; " + gothic,
        Key("FONT Y-NUMBER SIZE") + "; 10.5 ",
        Key("FONT Y-NUMBER BOLD") + ";True",
        Key("FONT Y-NUMBER CHARSET") + "; 128 ",
        Key("Y LABEL ABS") + "; \\< " + absorbance,
        Key("PARAMETER TOP") + ";-.5 ",
        Key("COLOR-03") + "; 16711680 ",
    };
    QByteArray file = "Print Set Ver.2\r\n";
    for (const QByteArray& line : lines) file += line + "\r\n";
    Put(QStringLiteral("windows.prset"), file);

    PrintSettingsWorkingCopy c = Defaults();
    // Y-NUMBER keys fill PrintFontYLabel. Starting it on Arial shows that the face comes from the
    // file.
    c.PrintFontYLabel.Name = QStringLiteral("Arial");
    ASSERT_EQ(ReadPrintSet(Path(QStringLiteral("windows.prset")), c), 0);
    // The name bytes must come back as the installed kGothic, so no fallback applies.
    EXPECT_EQ(c.PrintFontYLabel.Name, kGothic);
    EXPECT_EQ(c.PrintFontYLabel.Size, 10.5f);
    // "True" stores -1.
    EXPECT_EQ(c.PrintFontYLabel.Bold, -1);
    EXPECT_EQ(c.PrintFontYLabel.Charset, 128);
    EXPECT_EQ(c.YLabelA, QStringLiteral("\\< 吸光度"));
    // "-.5 " reads as -0.5.
    EXPECT_EQ(c.ParameterTop, -0.5f);
    // 16711680 is 0xFF0000.
    EXPECT_EQ(c.SpectrumColors[3], 0xFF0000);

    // Written again, each of those lines comes out byte for byte.
    const QString ours = Path(QStringLiteral("ours.prset"));
    ASSERT_EQ(WritePrintSet(ours, c), 0);
    const QByteArray written = Bytes(ours);
    // Each line is found between CR LFs. This shows the same key width, the same number and
    // Boolean forms and the same text bytes as the Windows-made file.
    for (const QByteArray& line : lines)
        EXPECT_TRUE(written.contains("\r\n" + line + "\r\n")) << line.constData();
}

TEST_F(PrintSetFileTest, WritingAndReadingBackGivesTheCopyAgain) {
    // Every member the file carries is set away from its default, so a key that is dropped or read
    // into the wrong member shows up.
    PrintSettingsWorkingCopy c = Defaults();
    c.PrintGlobalFile = 0;
    c.PrintColorLine = 1;
    c.PrintComment = 0;
    c.PrintDiffFile = 0;
    c.PrintFileName = 0;
    c.PrintExpandValue = 0;
    c.PrintGlobalComment = 0;
    c.PrintNo = 1;
    c.PrintTextLine = 1;
    c.FrameUpper = 0;
    c.FrameRight = 0;
    c.GridDisplayOn = 1;
    c.PrintMode = 2;
    c.PaperOrientation = 1;
    c.PrintNoDirection = 1;
    c.PrintParameter = -7;
    c.LengthYAxis = 101.25f;
    c.LengthXAxis = 202.5f;
    c.ShiftXAxis = 0.75f;
    c.ShiftYAxis = 14;
    c.SampleLength = 0.5f;
    c.ParameterTop = -15.5f;
    c.ParameterLeft = -0.25f;
    c.ParameterWidth = 33;
    c.ParameterHeight = 44;
    c.PaperSize = 101;
    FontRecord* fonts[] = {&c.PrintFontYNumber, &c.PrintFontXNumber, &c.PrintFontYLabel, &c.PrintFontXLabel,
                           &c.CommentFont};
    // Odd rows get kGothic with 128 and even rows get Fake Serif with 0; both are installed with
    // those charsets, so the reader keeps them. Sizes run from 8.5 to 12.5, bold falls on rows 1
    // and 4, and italic on rows 3 and 4.
    for (int i = 0; i < 5; ++i) {
        fonts[i]->Name = i % 2 ? kGothic : QStringLiteral("Fake Serif");
        fonts[i]->Charset = i % 2 ? 128 : 0;
        fonts[i]->Size = 8.5f + static_cast<float>(i);
        fonts[i]->Bold = i == 1 || i == 4 ? -1 : 0;
        fonts[i]->Italic = i >= 3 ? -1 : 0;
    }
    c.YLabelA = QStringLiteral("\\< 吸光度");
    c.YLabelT = QStringLiteral("\\< t");
    c.YLabelF = QStringLiteral("\\< f");
    // The semicolon inside this title must not end the value.
    c.YLabelLF = QStringLiteral("\\< lf; log");
    c.XLabelL = QStringLiteral("\\< l");
    // The tab is dropped on writing, and want below expects that.
    c.XLabelN = QStringLiteral("\\< n\tcm");
    c.XLabelM = QStringLiteral("\\< m");
    c.TickDirectionY = 1;
    c.TickDirectionX = 1;
    for (int i = 0; i < kPrintSlots; ++i) {
        // Slot i gets 0x010203 times (i + 1), up to 0x285078 for slot 39, so every colour differs.
        // The widths cycle through 1 .. 20 and stay inside the range the reader holds them to.
        c.SpectrumColors[i] = 0x010203 * (i + 1);
        c.SpectrumWidths[i] = static_cast<int16_t>(1 + i % 20);
    }
    c.GridLineColor = 0x111111;
    c.ZeroLineColor = 0x222222;
    c.AxesColor = 0x333333;
    c.LabelColor = 0x444444;
    c.LineWidthAxis = 3;
    // The value 5.5 checks that a fraction of the base line width survives the trip.
    c.BaseLineWidth = 5.5f;
    c.GridWidth = 6;
    c.TickWidth = 7;
    c.TickHeightMajor = 0.5f;
    c.TickHeightMinor = 9;
    c.TickAuto = 1;

    const QString path = Path(QStringLiteral("trip.prset"));
    ASSERT_EQ(WritePrintSet(path, c), 0);

    // Read over the defaults: what the file does not carry keeps the reader's values.
    PrintSettingsWorkingCopy back = Defaults();
    // These members are not in the file, so they must keep the values set here.
    back.LineWidthSample = 13;
    back.PrintImageMode = 1;
    back.PrintSpare1 = 5;
    back.PrintSpare2 = 6;
    ASSERT_EQ(ReadPrintSet(path, back), 0);
    PrintSettingsWorkingCopy want = c;
    want.LineWidthSample = 13;
    want.PrintImageMode = 1;
    want.PrintSpare1 = 5;
    want.PrintSpare2 = 6;
    // Control characters, the tab among them, are not written.
    want.XLabelN = QStringLiteral("\\< ncm");
    // The line comparison covers the file, and operator== covers the four members set above.
    ExpectSame(back, want);
}

}  // namespace
