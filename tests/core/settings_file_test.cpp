#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QMap>
#include <QTemporaryDir>
#include <csignal>
#include <functional>
#include <string>
#include <sys/resource.h>

#include "base/files/files.h"
#include "base/text/cp932.h"
#include "base/text/stored_text.h"
#include "core/font_services.h"
#include "core/message_box.h"
#include "core/paper_sizes.h"
#include "core/path_utils.h"
#include "core/settings_file.h"
#include "core/settings_state.h"
#include "core/state.h"
#include "core/text_losses.h"
#include "modal_scripts.h"
#include "platform/forms/modal.h"

using namespace lq;

namespace {

// The settings as the start-up leaves them: the slots' appearance from the start allocation, then
// the start values and the defaults.
void ResetSettings() {
    for (SpectrumRecord& r : SpectrumSlots) r.Color = r.LineStyle = r.LineWidth = 0;
    InitProgramState();
    InitDefaultSettings();
}

QString KeyText(const SettingsKey& k) { return k.slot >= 0 ? NumberedKeyText(k) : k.key; }

QString ValueText(const int32_t* v) { return QString::number(*v); }
QString ValueText(const int16_t* v) { return QString::number(*v); }
QString ValueText(const float* v) { return QString::number(*v, 'g', 9); }
QString ValueText(const bool* v) { return *v ? "True" : "False"; }
QString ValueText(const QString* v) { return *v; }

// Every setting the file carries, by key, and the recent-file list.
QMap<QString, QString> Snapshot() {
    QMap<QString, QString> out;
    for (const SettingsKey& k : SettingsKeys()) {
        if (k.rule == ReadRule::RecentFile) continue;
        std::visit(
            [&](const auto* v) {
                if constexpr (std::is_arithmetic_v<std::remove_pointer_t<decltype(v)>>) {
                    if (k.kind == SettingKind::Boolean) {
                        out.insert(KeyText(k), *v != 0 ? "True" : "False");
                        return;
                    }
                }
                out.insert(KeyText(k), ValueText(v));
            },
            k.target);
    }
    for (int i = 0; i < kRecentFileCount; ++i) out.insert(QString("RecentFiles(%1)").arg(i), RecentFiles[i]);
    return out;
}

// The keys whose values differ, with both values, for a readable failure.
QStringList Differences(const QMap<QString, QString>& a, const QMap<QString, QString>& b) {
    QStringList out;
    for (auto it = a.cbegin(); it != a.cend(); ++it)
        if (b.value(it.key()) != it.value()) out << it.key() + ": " + it.value() + " / " + b.value(it.key());
    return out;
}

class SettingsFile : public ::testing::Test {
protected:
    void SetUp() override { ResetSettings(); }
    void TearDown() override {
        ResetSettings();
    }

    QString Path(const QString& name) const { return dir.path() + "/" + name; }

    QByteArray Bytes(const QString& path) const {
        QByteArray b;
        EXPECT_EQ(ReadWholeFile(path, b), 0);
        return b;
    }

    // A settings file of the marker and `lines`, in code page 932 with CR LF.
    QString FileOf(const QStringList& lines, const QString& marker = kSettingsMarker) {
        TextFileWriter w(Path("case.ini"));
        w.WriteLine(marker);
        for (const QString& l : lines) w.WriteLine(l);
        EXPECT_EQ(w.Commit(), 0);
        return Path("case.ini");
    }

    QTemporaryDir dir;
};

// ---- Writing ----

TEST_F(SettingsFile, DefaultsAreWrittenInTheirPrintForms) {
    ASSERT_EQ(WriteSettings(Path("LQSYS.INI")), 0);
    const QByteArray bytes = Bytes(Path("LQSYS.INI"));
    ASSERT_TRUE(bytes.startsWith("COLOR SET OF DISPLAY\r\nMAXIMUM EDITING SPC ; 24 \r\nSPECT COLOR-00      ;  0 \r\n"));
    const QString nameLine = "FONT NAME X-NUMBER  ; " + DefaultTextFont.Name;
    const QString charsetLine = QString("FONT CHRSET X-NUMBER; %1 ").arg(DefaultTextFont.Charset);
    const QStringList expected = {
        "SPECT COLOR-01      ;  16384 ",
        "SPECT COLOR-39      ;  0 ",
        "LINE STYLE-01       ; 1 ",
        "LINE WIDTH-25       ; 2 ",
        "LINE WIDTH-26       ; 0 ",
        "0-LINE COLOR        ; 12632319 ",
        // One font group as a whole, in order.
        nameLine + "\r\nFONT SIZE X-NUMBER  ; 15 \r\nFONT BOLD X-NUMBER  ; False\r\n"
                   "FONT ITALIC X-NUMBER; False\r\n" + charsetLine,
        QString("DISP CHRSET Y-NUMBER;  %1 ").arg(DefaultTextFont.Charset),
        "CURSOR COLOR-1      ; 16744192 ",
        "X-AXIS RIGHT(cm-1)  ; 33000 ",
        // A text without the blank its default ends in, which no line would give back.
        "X-LABEL N           ; \\< \\g1 n\\g0 /cm\\+1 -1\\+0",
        "Y-AXIS DISP MODE    ; 0 \r\nX-AXIS DISP MODE    ; 0 ",
        "TEXT EDITOR FONTSIZE; 12 ",
        "SUPER/SUB SIZE      ; 0.65 ",
        "TH LEVEL            ; 0.01 \r\nNOISE LEVEL         ; 0.005 ",
        "DEF PRINTER MODE    ;  0 ",
        "PRINT SET FILE      ; A4.prset",
    };
    for (const QString& e : expected)
        EXPECT_TRUE(bytes.contains("\r\n" + cp932::Encode(e) + "\r\n")) << e.toStdString();
    EXPECT_TRUE(bytes.endsWith("\r\nPAPER SIZE LIST     ; 9 \r\n"));

    // Every line ends in CR LF, and every line after the marker has its ";" in column 21.
    QList<QByteArray> lines = bytes.split('\n');
    ASSERT_EQ(lines.takeLast(), QByteArray());
    for (const QByteArray& l : lines) {
        ASSERT_TRUE(l.endsWith('\r')) << l.constData();
        EXPECT_FALSE(l.chopped(1).contains('\r')) << l.constData();
    }
    for (qsizetype i = 1; i < lines.size(); ++i) EXPECT_EQ(lines[i].indexOf(';'), 20) << lines[i].constData();
    // The numbered lines: 40 colours, 40 styles, 40 widths right after the slot count.
    for (int i = 0; i < 120; ++i) {
        const char* part[] = {"SPECT COLOR-", "LINE STYLE-", "LINE WIDTH-"};
        EXPECT_TRUE(lines[2 + i].startsWith(QString("%1%2").arg(part[i / 40]).arg(i % 40, 2, 10, QChar('0')).toLatin1()))
            << i;
    }
    // Keys that are only read are never written.
    for (const char* key : {"CURSOL COLOR-1", "PRINT SET DIR ", "\nX-LABEL LW", "\nY-LABEL A1", "RECENT FILE"})
        EXPECT_FALSE(bytes.contains(key)) << key;
}

TEST_F(SettingsFile, WriterTakesLongTitles) {
    WindowSize = 2;
    XAxisDispMode = 1;
    YAxisDispMode = 2;
    XLabelLW = "\\< long x";
    YLabelA1 = "\\< long a";
    RecentFiles[0] = "C:\\first.spc";
    RecentFiles[2] = "/home/u/third.spc";  // an empty entry between writes no line
    RecentFiles[10] = "never written";
    ASSERT_EQ(WriteSettings(Path("u.ini")), 0);
    EXPECT_EQ(XAxisDispMode, 0);
    EXPECT_EQ(YAxisDispMode, 0);
    EXPECT_EQ(XLabelL, "\\< long x");
    EXPECT_EQ(YLabelA, "\\< long a");
    const QByteArray bytes = Bytes(Path("u.ini"));
    EXPECT_TRUE(bytes.contains("\r\nWINDOW SIZE         ; 2 \r\n"));
    EXPECT_TRUE(bytes.contains("\r\nX-LABEL L           ; \\< long x\r\n"));
    EXPECT_TRUE(bytes.contains("\r\nY-LABEL A           ; \\< long a\r\n"));
    EXPECT_TRUE(bytes.contains("\r\nY-AXIS DISP MODE    ; 0 \r\nX-AXIS DISP MODE    ; 0 \r\n"));
    EXPECT_TRUE(bytes.endsWith("\r\nRECENT FILE         ; C:\\first.spc\r\n"
                               "RECENT FILE         ; /home/u/third.spc\r\n"));
}

// A text loses its control characters, so no value adds a line; a path or a printer's name that
// would come back as another name that way is left out instead.
TEST_F(SettingsFile, TextsWithControlCharactersCannotAddLines) {
    XLabelL = "\\< x\r\nMAXIMUM EDITING SPC ; 39";
    InitDirectory = "C:\\data\r\nMAXIMUM EDITING SPC ; 39";
    UserPrinter = QString::fromUtf8("プリンタ\t1\x01");
    ASSERT_EQ(WriteSettings(Path("u.ini")), 0);
    const QByteArray bytes = Bytes(Path("u.ini"));
    EXPECT_TRUE(bytes.contains("\r\nX-LABEL L           ; \\< xMAXIMUM EDITING SPC ; 39\r\n"));
    EXPECT_FALSE(bytes.contains("INIT DIR"));
    EXPECT_FALSE(bytes.contains("USER PRINTER"));
    ResetSettings();
    InitDirectory = UserPrinter = "before";
    ASSERT_EQ(ReadSettings(Path("u.ini")), 0);
    EXPECT_EQ(MaxEditingSpectrum, 24);
    EXPECT_EQ(XLabelL, "\\< xMAXIMUM EDITING SPC ; 39");
    EXPECT_EQ(InitDirectory, "before");
    EXPECT_EQ(UserPrinter, "before");
}

TEST_F(SettingsFile, FailedWriteIsReportedAndKeepsTheOldFile) {
    ASSERT_EQ(WriteWholeFile(Path("old.ini"), "old contents"), 0);
    QString shown;
    const auto capture = [&](QDialog& d) { shown = lqtest::As<FormMsg>(d).Label1->text(); };

    // A disk that fills up while the file is written: the old file stays as it was.
    QueueModalScript(capture);
    struct rlimit saved {};
    getrlimit(RLIMIT_FSIZE, &saved);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    small.rlim_cur = 2000;
    setrlimit(RLIMIT_FSIZE, &small);
    const int32_t result = WriteSettings(Path("old.ini"));
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(result, -1);
    EXPECT_TRUE(shown.endsWith("(at Write Ini)")) << shown.toStdString();
    EXPECT_EQ(Bytes(Path("old.ini")), "old contents");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"old.ini"}));

    // A folder that does not exist.
    shown.clear();
    QueueModalScript(capture);
    EXPECT_EQ(WriteSettings(Path("missing/u.ini")), -1);
    EXPECT_TRUE(shown.endsWith("(at Write Ini)")) << shown.toStdString();
}

// ---- Round trips ----

// Gives every key a value of its own that reading keeps as it stands.
void SetDistinctValues() {
    int i = 0;
    for (const SettingsKey& k : SettingsKeys()) {
        ++i;
        if (k.use == KeyUse::ReadOnly || k.key.endsWith("DISP MODE")) continue;
        if (k.rule == ReadRule::RecentFile) {
            for (int j = 0; j < 10; ++j) RecentFiles[j] = QString::fromUtf8("C:\\データ\\file%1.spc").arg(j);
            continue;
        }
        const bool fontName = k.key.contains(" NAME ") || k.key.endsWith("FONTNAME");
        std::visit(
            [&](auto* v) {
                using T = std::remove_pointer_t<decltype(v)>;
                if constexpr (std::is_same_v<T, QString>) {
                    *v = fontName ? WesternDefaultFont.Name : QString::fromUtf8("\\< 値;%1 \\i1 x").arg(i);
                } else if constexpr (std::is_same_v<T, bool>) {
                    *v = i % 2 == 0;
                } else if constexpr (std::is_same_v<T, float>) {
                    *v = 2.25f + static_cast<float>(i) / 8;
                } else if (k.kind == SettingKind::Boolean) {
                    *v = i % 2 == 0 ? -1 : 0;
                } else {
                    *v = static_cast<T>(100 + i);
                }
            },
            k.target);
    }
    MaxEditingSpectrum = 30;
    SuperSubSizeRatio = 0.5f;
    // Within what their dialogs offer, as reading holds them.
    GridStepX = 3;
    GridStepY = 7;
    DispLineWidthSpec = 17;
    DispLineWidthAxis = 13;
    PrintFontXLabel.Bold = FontFlag(true);
    DispFontXLabel.Bold = FontFlag(false);
}

TEST_F(SettingsFile, WriteThenReadGivesEverySettingBack) {
    SetDistinctValues();
    const QMap<QString, QString> before = Snapshot();
    ASSERT_EQ(WriteSettings(Path("u.ini")), 0);
    ResetSettings();
    ASSERT_EQ(ReadSettings(Path("u.ini")), 0);
    const QMap<QString, QString> after = Snapshot();

    int compared = 0;
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        const QString& key = it.key();
        QString expected = it.value();
        if (key.contains("CHRSET") || key.endsWith("FONTCHR")) continue;  // set again from the font
        if (key.startsWith("CURSOL") || key == "PRINT SET DIR") continue; // spellings of other keys
        if (key.startsWith("X-LABEL") && key.endsWith("W")) continue;     // read, never written
        if (key.startsWith("Y-LABEL") && key.endsWith("1")) continue;
        if (key == "TEXT EDITOR FONTUND") expected = "False";             // validation clears it
        // The screen axis fonts take face and styles from the print axis fonts.
        if (key.startsWith("DISP NAME") || key.startsWith("DISP BOLD") || key.startsWith("DISP ITALIC"))
            expected = before.value(QString(key).replace(0, 4, "FONT"));
        EXPECT_EQ(after.value(key), expected) << key.toStdString();
        ++compared;
    }
    EXPECT_GT(compared, 300);
    EXPECT_EQ(after.value("FONT BOLD X-LABEL"), "True");
    EXPECT_EQ(after.value("DISP BOLD X-LABEL"), "True");
}

TEST_F(SettingsFile, DefaultsComeBackExceptTrailingBlanks) {
    const QMap<QString, QString> before = Snapshot();
    ASSERT_EQ(WriteSettings(Path("u.ini")), 0);
    ASSERT_EQ(ReadSettings(Path("u.ini")), 0);
    QMap<QString, QString> after = Snapshot();
    EXPECT_EQ(XLabelN, "\\< \\g1 n\\g0 /cm\\+1 -1\\+0");
    EXPECT_EQ(UserStdXLabelN, "\\< \\g1 n\\g0 /cm\\+1 -1\\+0");
    after["X-LABEL N"] += " ";
    after["D_X-LABEL N"] += " ";
    const QStringList diff = Differences(after, before);
    EXPECT_TRUE(diff.isEmpty()) << diff.join("\n").toStdString();
}

// A run that reads the file and changes nothing writes the file it read, byte for byte: from the
// defaults (whose "X-LABEL N" ends in a blank, which no line gives back), texts with blanks at
// either end and control characters among them, and other values, once the read has validated
// those a read validates (the fonts).
TEST_F(SettingsFile, WritingWhatWasReadWritesTheSameFile) {
    const struct {
        const char* name;
        std::function<void()> set;
        bool settledAtOnce;  // nothing the first read validates
    } kCases[] = {
        {"defaults", [] {}, true},
        {"texts with blanks and control characters",
         [] {
             XLabelL = QStringLiteral("  \\< x \x01 ");
             YLabelA = QStringLiteral("\t\\< y");
         },
         true},
        {"distinct values", [] { SetDistinctValues(); }, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        ResetSettings();
        c.set();
        ASSERT_EQ(WriteSettings(Path("first.ini")), 0);
        QByteArray before = Bytes(Path("first.ini"));
        if (c.settledAtOnce) {
            EXPECT_TRUE(before.contains("\r\nX-LABEL L           ; \\< ")) << "written without its blanks";
        }
        const QString names[] = {"second.ini", "third.ini"};
        for (const QString& name : names) {
            ResetSettings();
            ASSERT_EQ(ReadSettings(Path(name == "second.ini" ? "first.ini" : "second.ini")), 0);
            ASSERT_EQ(WriteSettings(Path(name)), 0);
            if (name == "third.ini" || c.settledAtOnce) {
                EXPECT_EQ(Bytes(Path(name)), before) << name.toStdString();
            }
            before = Bytes(Path(name));
        }
    }
}

// The save's warning looks at the text as the line writes it: a lone lead byte (byte 82 as a file's
// text keeps it) before a control character that the line leaves out comes before "あ", with whose
// first byte it would make a character, so it is written "?" and named.
TEST_F(SettingsFile, TheWarningChecksTheTextAsWritten) {
    XLabelL = QChar(0xF782) + QStringLiteral("\x01あ");
    std::vector<TextLoss> losses = TextLosses(SettingsFileTexts());
    ASSERT_EQ(losses.size(), 1u);
    EXPECT_EQ(losses[0].place, QStringLiteral("横軸表示 λ/nm"));
    EXPECT_EQ(losses[0].characters, QStringList{QString(QChar(0xF782))});
    ASSERT_EQ(WriteSettings(Path("u.ini")), 0);
    EXPECT_TRUE(Bytes(Path("u.ini")).contains("\r\nX-LABEL L           ; ?\x82\xA0\r\n"));

    // Where the byte after it begins no character with it (a blank), nothing is lost.
    XLabelL = QChar(0xF782) + QStringLiteral("\x01 x");
    EXPECT_TRUE(TextLosses(SettingsFileTexts()).empty());
}

// ---- Reading ----

struct ReadCase {
    const char* name;
    QStringList lines;
    std::function<void()> check;
    int32_t result = 0;
    std::function<void()> setup = [] {};
};

TEST_F(SettingsFile, ReadingRules) {
    const ReadCase cases[] = {
        {"grid step rounds halves to even", {"GRID STEP X-DIREC   ; 2.5", "GRID STEP Y-DIREC   ; 3.5 "},
         [] { EXPECT_EQ(GridStepX, 2); EXPECT_EQ(GridStepY, 4); }},
        // A grid step of 32767 or a curve 32767 pixels wide makes each repaint take seconds.
        {"grid steps and screen line widths are held to what their dialogs offer",
         {"GRID STEP X-DIREC   ; 32767 ", "GRID STEP Y-DIREC   ; 7 ", "DISP LINEWIDTH SPEC ; 32767 ",
          "DISP LINEWIDTH AXIS ; 0 "},
         [] {
             EXPECT_EQ(GridStepX, kMostGridSteps);
             EXPECT_EQ(GridStepY, 7);
             EXPECT_EQ(DispLineWidthSpec, kMostScreenLineWidth);
             EXPECT_EQ(DispLineWidthAxis, 1);
         }},
        {"numbered keys in any case", {"spect color-05 ; 4660", "Line Width-7;9", "LINE STYLE- 03 ; 6"},
         [] {
             EXPECT_EQ(SpectrumSlots[5].Color, 4660);
             EXPECT_EQ(SpectrumSlots[7].LineWidth, 9);
             EXPECT_EQ(SpectrumSlots[3].LineStyle, 6);
         }},
        {"slot 40 and beyond is ignored, value unread", {"SPECT COLOR-40      ;  255 ", "SPECT COLOR-41 ; abc",
                                                          "LINE STYLE--1 ; 3"},
         [] {
             EXPECT_EQ(SpectrumSlots[40].Color, 0);
             EXPECT_EQ(SpectrumSlots[39].Color, 0);
         }},
        {"numbered key without a number", {"SPECT COLOR-        ; 255", "AXES COLOR          ; 77 "},
         [] { EXPECT_EQ(AxesColor, 77); }, -1},
        {"only the first ; splits", {"INIT DIR            ; C:\\a;b"}, [] { EXPECT_EQ(InitDirectory, "C:\\a;b"); }},
        {"super/sub ratio bounds", {"SUPER/SUB SIZE      ; 0.8 "}, [] { EXPECT_EQ(SuperSubSizeRatio, 0.65f); }},
        {"super/sub ratio lower bound", {"SUPER/SUB SIZE      ; 0.4 "}, [] { EXPECT_EQ(SuperSubSizeRatio, 0.65f); }},
        {"super/sub ratio inside", {"SUPER/SUB SIZE      ; 0.45 "}, [] { EXPECT_EQ(SuperSubSizeRatio, 0.45f); }},
        {"paper orientation 0", {"PAPER ORIENTATION   ; 0 "}, [] { EXPECT_EQ(PaperOrientation, 2); }},
        {"editor font size below 1", {"TEXT EDITOR FONTSIZE; 0.5 "}, [] { EXPECT_EQ(TextEditorFont.Size, 10.0f); }},
        {"picture line width at least 1", {"PICTUREED LINE WIDTH; -3 "}, [] { EXPECT_EQ(PictureEdLineWidth, 1); }},
        {"picture line width 0", {"PICTUREED LINE WIDTH; 0 "}, [] { EXPECT_EQ(PictureEdLineWidth, 1); }},
        {"colour checks", {"CIRCLEED COL        ; 16777216 ", "RECTED COL          ;-2147483633 ",
                           "PICTUREED LINE COLOR;-1 ", "LINE ARROW COLOR    ; 16711680 "},
         [] {
             EXPECT_EQ(CircleEdColor, 0);
             EXPECT_EQ(RectEdColor, -2147483633);
             EXPECT_EQ(PictureEdLineColor, 0xFFFFFF);
             EXPECT_EQ(LineArrowColor, 16711680);
         },
         0, [] { CircleEdColor = 5; }},
        {"fixed keys are case-sensitive", {"Grid Line Color     ; 255 "}, [] { EXPECT_EQ(GridLineColor, 0); }},
        {"a note before a TAB", {"Y-LABEL A           ; note\t\\< Abs2"}, [] { EXPECT_EQ(YLabelA, "\\< Abs2"); }},
        {"fixed columns without ;", {"AXES COLOR          255"}, [] { EXPECT_EQ(AxesColor, 255); }},
        {"texts up to the stored length are taken",
         {"Y-LABEL A           ; \\< " + QString(kMaxStoredTextLength - 3, 'a'),
          "RECENT FILE         ; " + QString(kMaxStoredTextLength, 'r')},
         [] {
             EXPECT_EQ(YLabelA.size(), kMaxStoredTextLength);
             EXPECT_EQ(RecentFiles[0], QString(kMaxStoredTextLength, 'r'));
         }},
        {"longer texts keep the values before",
         {"Y-LABEL A           ; \\< " + QString(kMaxStoredTextLength - 2, 'a'),
          "RECENT FILE         ; " + QString(kMaxStoredTextLength + 1, 'r'), "RECENT FILE         ; /b.spc",
          "FONT NAME X-LABEL   ; " + QString(100 * kMaxStoredTextLength, 'f'), "AXES COLOR          ; 9 "},
         [] {
             EXPECT_EQ(YLabelA, "\\< Abs.");
             EXPECT_EQ(RecentFiles[0], "/b.spc");
             EXPECT_EQ(PrintFontXLabel.Name, DefaultTextFont.Name);
             EXPECT_EQ(AxesColor, 9);
         },
         -1},
        {"a bad value skips only its line",
         {"GRID LINE COLOR     ; 7 ", "MAXIMUM EDITING SPC ; abc", "AXES COLOR          ; 9 "},
         [] {
             EXPECT_EQ(MaxEditingSpectrum, 24);
             EXPECT_EQ(GridLineColor, 7);
             EXPECT_EQ(AxesColor, 9);
         },
         -1},
        {"empty and out-of-range numbers fail",
         {"LINE ARROW STYLE    ;", "TEXT EDITOR FORMULA ; 40000 ", "FONT BOLD X-NUMBER  ; maybe", "PAPER SIZE ; 12"},
         [] {
             EXPECT_EQ(LineArrowStyle, 1);
             EXPECT_EQ(TextEditorFormula, 1);
             EXPECT_FALSE(PrintFontXNumber.Bold);
             EXPECT_EQ(PaperSize, 12);
         },
         -1},
        {"slot count is clamped", {"MAXIMUM EDITING SPC ; 2000 "}, [] { EXPECT_EQ(MaxEditingSpectrum, 39); }},
        {"slot count lower clamp", {"MAXIMUM EDITING SPC ;-5 "}, [] { EXPECT_EQ(MaxEditingSpectrum, 19); }},
        {"later line wins, older spelling too", {"PRINT SET DIRE      ; /a", "PRINT SET DIR       ; /b",
                                                 "CURSOL COLOR-1      ; 12 "},
         [] {
             EXPECT_EQ(PrintSetDir, "/b");
             EXPECT_EQ(CursorColor1, 12);
         }},
        {"file types keep the low 16 bits", {"FILE TYPE           ; 65537 ", "TXT EDIT FNTSIZEMODE; 40000 "},
         [] {
             EXPECT_EQ(FileType, 1);
             EXPECT_EQ(TextEditFontSizeMode, -25536);
         }},
        {"Booleans in any case or as numbers", {"FONT BOLD X-NUMBER  ; TRUE", "FONT ITALIC X-NUMBER; -1",
                                                "TEXT EDITOR FONTBOLD; 1"},
         [] {
             EXPECT_TRUE(PrintFontXNumber.Bold);
             EXPECT_TRUE(PrintFontXNumber.Italic);
             EXPECT_TRUE(TextEditorFont.Bold);
         }},
        {"titles are kept as written (the run turns them into markup)",
         {"X-LABEL L           ; abc", "Y-AXIS DISP MODE    ; 1 "},
         [] {
             EXPECT_EQ(XLabelL, "abc");
             EXPECT_EQ(YAxisDispMode, 1);
         }},
        {"screen axis fonts follow the print fonts",
         {"DISP SIZE X-LABEL   ; 33 ", "DISP ITALIC X-LABEL ; True", "FONT BOLD X-LABEL   ; True"},
         [] {
             EXPECT_EQ(DispFontXLabel.Size, 33.0f);
             EXPECT_FALSE(DispFontXLabel.Italic);
             EXPECT_TRUE(DispFontXLabel.Bold);
         }},
        {"cursors go back to the left end", {"X-AXIS LEFT(nm)     ; 321.5 "},
         [] {
             EXPECT_EQ(Cursor1X, 321.5f);
             EXPECT_EQ(Cursor2X, 321.5f);
             EXPECT_EQ(Cursor1Pixel, 0.0f);
         },
         0, [] { Cursor1X = 500; Cursor1Pixel = 17; }},
        {"blank and short lines are skipped", {"", "   ", "short", "MEMORI AUTO         ; 1 "},
         [] { EXPECT_EQ(TickAuto, 1); }},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        ResetSettings();
        c.setup();
        EXPECT_EQ(ReadSettings(FileOf(c.lines)), c.result);
        c.check();
    }
}

// Every width of the page a settings file carries, in tenths of a millimetre: the frame's, the
// ticks', the sample line's, each slot's trace and the new objects' lines and arrow heads, each
// held to 1 .. the widest line a page shows, whatever number its line holds; a trace of width 0
// keeps it.
TEST_F(SettingsFile, PageLineWidthsAreHeldToWhatAPageShows) {
    const int32_t widest = WidestPageLineTenths();
    const struct {
        const char* key;
        std::function<int32_t()> read;
        int32_t zero;  // what a width of 0 gives: a slot's trace keeps it, as the unused slots hold it
    } keys[] = {
        {"LINE WIDTH SAMPLE", [] { return LineWidthSample; }, 1},
        {"LINE WIDTH AXIS", [] { return LineWidthAxis; }, 1},
        {"MEMORI WIDTH", [] { return TickWidth; }, 1},
        {"LINE ARROW WIDTH", [] { return LineArrowWidth; }, 1},
        {"LINE ROOT WIDTH", [] { return LineRootWidth; }, 1},
        {"LINE WIDTH-00", [] { return SpectrumSlots[0].LineWidth; }, 0},
        {"LINE WIDTH-25", [] { return SpectrumSlots[25].LineWidth; }, 0},
        {"LINE WIDTH-39", [] { return SpectrumSlots[39].LineWidth; }, 0},
        {"CIRCLEED LINE WIDTH", [] { return CircleEdLineWidth; }, 1},
        {"RECTED LINE WIDTH", [] { return RectEdLineWidth; }, 1},
        {"PICTUREED LINE WIDTH", [] { return PictureEdLineWidth; }, 1},
    };
    const struct {
        const char* value;
        int32_t read;  // -1: what the key makes of 0
    } values[] = {{"-32768", 1}, {"-4", 1}, {"0", -1}, {"1", 1}, {"25", 25}, {"10289", widest},
                  {"10290", widest}, {"32767", widest}};
    for (const auto& k : keys) {
        for (const auto& v : values) {
            SCOPED_TRACE(std::string(k.key) + " " + v.value);
            ResetSettings();
            const QString line = QString::fromLatin1(k.key).leftJustified(20) + "; " + v.value;
            ASSERT_EQ(ReadSettings(FileOf({line})), 0);
            EXPECT_EQ(k.read(), v.read < 0 ? k.zero : v.read);
        }
    }
    // The Long widths of new shapes and pictures, as wide as a Long goes.
    ResetSettings();
    ASSERT_EQ(ReadSettings(FileOf({"CIRCLEED LINE WIDTH ; 2147483647 ", "PICTUREED LINE WIDTH;-2147483648 "})),
              0);
    EXPECT_EQ(CircleEdLineWidth, widest);
    EXPECT_EQ(PictureEdLineWidth, 1);
}

TEST_F(SettingsFile, MarkerAndMissingFiles) {
    // The marker line in lower case with blanks around it, and a comma that ends the first item.
    EXPECT_EQ(ReadSettings(FileOf({"AXES COLOR          ; 5 "}, "  color set of display , x")), 0);
    EXPECT_EQ(AxesColor, 5);

    // Another first line: nothing of the file is used, but fonts and cursors are still finished.
    ResetSettings();
    Cursor1X = 444;
    DispFontYLabel.Italic = true;
    RecentFiles[0] = "kept";
    EXPECT_EQ(ReadSettings(FileOf({"AXES COLOR          ; 5 "}, "Print Set Ver.2")), 0);
    EXPECT_EQ(AxesColor, 0);
    EXPECT_EQ(Cursor1X, 200.0f);
    EXPECT_FALSE(DispFontYLabel.Italic);
    EXPECT_EQ(RecentFiles[0], "kept");

    // No file, or an empty one: -1 and nothing changes.
    ResetSettings();
    Cursor1X = 444;
    RecentFiles[0] = "kept";
    EXPECT_EQ(ReadSettings(Path("none.ini")), -1);
    ASSERT_EQ(WriteWholeFile(Path("empty.ini"), ""), 0);
    EXPECT_EQ(ReadSettings(Path("empty.ini")), -1);
    EXPECT_EQ(Cursor1X, 444.0f);
    EXPECT_EQ(RecentFiles[0], "kept");
}

TEST_F(SettingsFile, RecentFilesKeepTenEntriesReadAndEmptyTheRest) {
    QStringList lines;
    for (int i = 1; i <= 11; ++i) {
        lines << QString("RECENT FILE         ; C:\\spectra\\run%1.spc").arg(i);
        if (i == 3) lines << "RECENT FILE         ; ";  // empty: skipped, does not count
    }
    ASSERT_EQ(ReadSettings(FileOf(lines)), 0);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(RecentFiles[i], QString("C:\\spectra\\run%1.spc").arg(i + 1));
    EXPECT_EQ(RecentFiles[10], "");

    ASSERT_EQ(ReadSettings(FileOf({"RECENT FILE         ; /one.spc"})), 0);
    EXPECT_EQ(RecentFiles[0], "/one.spc");
    for (int i = 1; i < kRecentFileCount; ++i) EXPECT_EQ(RecentFiles[i], "") << i;
}

// A file as the program writes it under Windows: code page 932 bytes, CR LF line ends, numbers
// in the forms that system prints (".65" without its leading zero among them).
TEST_F(SettingsFile, FileWrittenUnderWindowsReadsTheSame) {
    const QByteArray windows =
        "COLOR SET OF DISPLAY\r\n"
        "MAXIMUM EDITING SPC ; 29 \r\n"
        "SPECT COLOR-03      ;  65535 \r\n"
        "LINE STYLE-03       ; 4 \r\n"
        "LINE WIDTH-03       ; 3 \r\n"
        "GRID LINE COLOR     ; 8421504 \r\n"
        "FONT NAME X-LABEL   ; \x82\x6c\x82\x72 \x83\x53\x83\x56\x83\x62\x83\x4e\r\n"  // ＭＳ ゴシック
        "FONT SIZE X-LABEL   ; 20.5 \r\n"
        "FONT BOLD X-LABEL   ; True\r\n"
        "FONT ITALIC X-LABEL ; False\r\n"
        "FONT CHRSET X-LABEL ; 128 \r\n"
        "LENGTH X-AXIS       ; 152.5 \r\n"
        "CURSOR COLOR-2      ; 32768 \r\n"
        "X-AXIS LEFT(nm)     ; 190 \r\n"
        "X-LABEL N           ; \\< \\g1 n\\g0 /cm\\+1 -1\\+0 \r\n"
        "Y-LABEL A           ; \\< \x8b\x7a\x8c\xf5\x93\x78\r\n"  // 吸光度
        "D_X-LABEL N         ; \\< \\g1 n\\g0 /cm\\+1 -1\\+0 \r\n"
        "SUPER/SUB SIZE      ; .65 \r\n"
        "NOISE LEVEL         ; 5E-03 \r\n"
        "INIT DIR            ; C:\\\x83\x66\x81\x5b\x83\x5e\\\x94\x67\x92\xb7\r\n"  // C:\データ\波長
        "USER PRINTER        ; \x8b\xa4\x92\xca\x83\x76\x83\x8a\x83\x93\x83\x5e\r\n"  // 共通プリンタ
        "PAPER SIZE          ; 11 \r\n"
        "RECENT FILE         ; D:\\\x8e\xc0\x8c\xb1\\a.spc\r\n"  // D:\実験\a.spc
        "RECENT FILE         ; D:\\b.jws\r\n";
    ASSERT_EQ(WriteWholeFile(Path("LQSYSWIN.ini"), windows), 0);
    ASSERT_EQ(ReadSettings(Path("LQSYSWIN.ini")), 0);
    EXPECT_EQ(MaxEditingSpectrum, 29);
    EXPECT_EQ(SpectrumSlots[3].Color, 65535);
    EXPECT_EQ(PrintFontXLabel.Size, 20.5f);
    EXPECT_TRUE(PrintFontXLabel.Bold);
    EXPECT_EQ(YLabelA, QString::fromUtf8("\\< 吸光度"));
    EXPECT_EQ(SuperSubSizeRatio, 0.65f);
    EXPECT_EQ(NoiseLevel, 0.005f);
    EXPECT_EQ(InitDirectory, QString::fromUtf8("C:\\データ\\波長"));
    EXPECT_EQ(UserPrinter, QString::fromUtf8("共通プリンタ"));
    EXPECT_EQ(RecentFiles[0], QString::fromUtf8("D:\\実験\\a.spc"));
    EXPECT_EQ(RecentFiles[1], "D:\\b.jws");
    const QMap<QString, QString> fromWindows = Snapshot();

    // Our file of the same settings holds the same bytes for these lines (numbers in our print
    // forms, the font name as validated, titles without their trailing blank) and reads the same.
    ASSERT_EQ(WriteSettings(Path("ours.ini")), 0);
    const QByteArray ours = Bytes(Path("ours.ini"));
    for (const QByteArray& line : windows.split('\n')) {
        if (line.isEmpty() || line.contains("SUPER/SUB") || line.contains("NOISE LEVEL") ||
            line.contains("FONT NAME X-LABEL") || line.contains("CHRSET") || line.contains("LABEL N "))
            continue;
        EXPECT_TRUE(ours.contains(line + "\n")) << line.constData();
    }
    EXPECT_TRUE(ours.contains("\r\nSUPER/SUB SIZE      ; 0.65 \r\n"));
    EXPECT_TRUE(ours.contains("\r\nNOISE LEVEL         ; 0.005 \r\n"));
    ResetSettings();
    ASSERT_EQ(ReadSettings(Path("ours.ini")), 0);
    const QStringList diff = Differences(Snapshot(), fromWindows);
    EXPECT_TRUE(diff.isEmpty()) << diff.join("\n").toStdString();
}

}  // namespace
