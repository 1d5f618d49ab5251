// Characters a researcher types, through the files that are code page 932 text: the settings file
// the exit writes, a workspace file ("*全データの保存(*.LQF)"), a print-settings file ("設定の保存"),
// and a spectrum's comment in an ASCII table of one spectrum or of several ("表示ｽﾍﾟｸﾄﾙの個別保存
// (ASCII)", "一括保存（ASCIIデータ）") and in a JCAMP-DX file's title. Each road stores a text
// holding the characters and reads the file back: a character the code page lacks comes back as its
// look-alike where it has one, the code page's own form where other systems read the same code as
// it; any other comes back as "?", after the save named it and its place and the user chose to go
// on. Going back from that warning writes nothing (and keeps the program running at the exit).

#include <QAction>
#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QPushButton>
#include <QRadioButton>
#include <functional>
#include <vector>

#include "base/text/cp932.h"
#include "core/settings_state.h"
#include "loadsave/batch_save_dialog.h"
#include "loadsave/save_unit_dialog.h"
#include "loadsave/workspace_file.h"
#include "printing/print_set_file.h"
#include "printing/print_settings_dialog.h"
#include "printing/state.h"
#include "startup_fixture.h"
#include "typing.h"
#include "view/main_window.h"

using namespace lq;
using namespace startuptest;

namespace {

// A character as typed or pasted, and as the file gives it back ("?" for one the save warns of).
struct Character {
    const char* name;
    const char* typed;
    const char* read;
};
const Character kCharacters[] = {
    {"micro sign", "\u00B5", "\u03BC"},
    {"A with ring", "\u00C5", "\u212B"},
    {"middle dot", "\u00B7", "\u30FB"},
    {"no-break space", "5\u00A0M", "5 M"},
    {"yen sign", "\u00A5", "\uFFE5"},
    {"ohm sign", "\u2126", "\u03A9"},
    {"mathematical italic lambda", "\U0001D706", "\u03BB"},
    {"A and a combining ring", "A\u030A", "\u212B"},
    {"katakana and a combining voiced mark", "\u30C6\u3099", "\u30C7"},
    {"degree Celsius, plus-minus and lambda, held", "\u2103\u00B1\u03BB", "\u2103\u00B1\u03BB"},
    {"wave dash", "\u301C", "\uFF5E"},
    {"double vertical line", "\u2016", "\u2225"},
    {"minus sign", "\u2212", "\uFF0D"},
    {"em dash", "\u2014", "\u2015"},
    {"cent, pound and not signs", "\u00A2\u00A3\u00AC", "\uFFE0\uFFE1\uFFE2"},
    {"overline", "\u203E", "\uFFE3"},
    {"e acute", "\u00E9", "?"},
    {"superscript two", "\u00B2", "?"},
    {"emoji", "\U0001F600", "?"},
};

// The text of a road: every character between bars, as markup.
QString TypedText() {
    QStringList pieces;
    for (const Character& c : kCharacters) pieces << QString::fromUtf8(c.typed);
    return QStringLiteral("\\< ") + pieces.join(QLatin1Char('|')) + QStringLiteral("\\>");
}

// How the warning names a character the file cannot hold.
QString NamedLost(const Character& c) {
    return QString::fromUtf8(c.typed) + QStringLiteral(" (U+") +
           QString::number(QString::fromUtf8(c.typed).toUcs4().front(), 16)
               .toUpper()
               .rightJustified(4, u'0') +
           QLatin1Char(')');
}

class KeptCharacters : public RunTest {
protected:
    void SetUp() override {
        RunTest::SetUp();
        LQ_SKIP_WITHOUT_TESTDATA();
        Start();
    }
    void TearDown() override {
        PrintSettingsCopy = PrintSettingsWorkingCopy{};
        RunTest::TearDown();
    }

    // A run of the user SUZUKI, absorption mode, with a spectrum from the command line in slot 1.
    void Start() {
        CommandLine = lqtest::TestDataPath(QStringLiteral("jasco-jws/uvvis_abs.jws"));
        ChooseUser(QStringLiteral("SUZUKI"), kModeAbsorption);
        Main();
        ASSERT_FALSE(RunEnded);
        ASSERT_EQ(SpectrumSlots[0].Loaded, 1);
    }

    // The warning's answer, by a click on its button: OK goes on, Cancel goes back. Its caption and
    // text go to `seen`.
    void AnswerWarning(bool goOn, QString* seen) {
        QueueModalScript([goOn, seen](QDialog& d) {
            auto* box = qobject_cast<FormMsg*>(&d);
            ASSERT_NE(box, nullptr) << "expected the warning, got " << d.windowTitle().toStdString();
            *seen = box->MsgCaption + QLatin1Char('|') + box->MsgText;
            lqtest::ClickThroughWindow(goOn ? box->Command1 : box->Command2);
        });
    }

    // The file dialog that comes next chooses `path`.
    static void ChooseFile(const QString& path) {
        QueueModalScript([path](QDialog& d) {
            auto* f = qobject_cast<QFileDialog*>(&d);
            ASSERT_NE(f, nullptr) << "expected a file dialog, got " << d.windowTitle().toStdString();
            f->setOption(QFileDialog::DontConfirmOverwrite, true);
            f->selectFile(path);
            QMetaObject::invokeMethod(f, "accept", Qt::DirectConnection);
        });
    }

    // The x unit dialog that comes next answers "波長(nm)" and OK.
    static void ChooseNm() {
        QueueModalScript([](QDialog& d) {
            auto* f = qobject_cast<Form101*>(&d);
            ASSERT_NE(f, nullptr) << "expected the unit dialog, got " << d.windowTitle().toStdString();
            lqtest::ClickThroughWindow(f->Option1);
            lqtest::ClickThroughWindow(f->Command1);
        });
    }

    // The batch save's form that comes next saves slot 1 alone.
    static void SaveSlotOneAlone() {
        QueueModalScript([](QDialog& d) {
            auto* f = qobject_cast<Form13*>(&d);
            ASSERT_NE(f, nullptr) << "expected the batch save form, got " << d.windowTitle().toStdString();
            ASSERT_TRUE(f->Check1[0]->isChecked());
            lqtest::ClickThroughWindow(f->Command1);
        });
    }

    // The line of a file that opens with `head`, without it, as code page 932 text.
    static QString LineAfter(const QString& path, const QByteArray& head) {
        for (const QByteArray& line : lqtest::FileBytes(path).split('\n'))
            if (line.startsWith(head)) return cp932::Decode(line.mid(head.size()).chopped(1));
        return QString();
    }

    // A road of a text into a file.
    struct Road {
        const char* name;
        QString place;                            // as the warning names it
        std::function<void(const QString&)> put;  // where the user's edit leaves the text
        // The save as the user starts it. `warned`: the warning comes, and `goOn` answers it; what
        // it said goes to `seen`.
        std::function<void(bool warned, bool goOn, QString* seen)> save;
        QString file;                   // the file the save writes
        std::function<QString()> read;  // the text from the file, read back
        bool dropsControls = false;     // its lines leave control characters out
    };

    std::vector<Road> Roads() {
        const QString workspace = folder + QStringLiteral("/work.lqf");
        const QString settings = folder + QStringLiteral("/LQSYSSUZUKI.ini");
        const QString printSet = folder + QStringLiteral("/lab.prset");
        const auto saveWorkspace = [this, workspace](bool warned, bool goOn, QString* seen) {
            if (warned) AnswerWarning(goOn, seen);
            if (!warned || goOn) ChooseFile(workspace);
            MainForm().m16->trigger();
        };
        const auto readWorkspace = [workspace](QString& target) {
            target.clear();
            EXPECT_EQ(ReadDataLQF(workspace), 0);
            return target;
        };
        const QString ascii = folder + QStringLiteral("/one.csv");
        const QString batch = folder + QStringLiteral("/all.csv");
        const QString jcamp = folder + QStringLiteral("/one.jdx");
        // The comment's line of an ASCII table of slot 1: after the end line, or after the line
        // that closes the grid of a batch table.
        const auto commentAfter = [](const QString& path, const QByteArray& endLine) {
            const QList<QByteArray> lines = lqtest::FileBytes(path).split('\n');
            const qsizetype end = lines.indexOf(endLine + '\r');
            return end >= 0 && end + 1 < lines.size() ? cp932::Decode(lines[end + 1].chopped(1)) : QString();
        };
        const auto putComment = [](const QString& t) { SpectrumSlots[0].Comment = t; };
        // A save of a spectrum into `path`: the forms before the warning (`before`), the command
        // (`start`), then the file and the x unit.
        const auto saveSpectrum = [this](const QString& path, std::function<void()> before,
                                         std::function<void()> start) {
            return [this, path, before, start](bool warned, bool goOn, QString* seen) {
                before();
                if (warned) AnswerWarning(goOn, seen);
                if (!warned || goOn) {
                    ChooseFile(path);
                    ChooseNm();
                }
                start();
            };
        };
        return {
            {"spectrum comment, workspace file", QStringLiteral("ｽﾍﾟｸﾄﾙ No. 1 のコメント"),
             [](const QString& t) { SpectrumSlots[0].Comment = t; }, saveWorkspace, workspace,
             [readWorkspace] { return readWorkspace(SpectrumSlots[0].Comment); }},
            {"common comment, workspace file", QStringLiteral("共通コメント"),
             [](const QString& t) { CommonComment = t; }, saveWorkspace, workspace,
             [readWorkspace] { return readWorkspace(CommonComment); }},
            {"axis name, workspace file", QStringLiteral("横軸表示 λ/nm"),
             [](const QString& t) { XLabelL = t; }, saveWorkspace, workspace,
             [readWorkspace] { return readWorkspace(XLabelL); }},
            {"axis name, print-settings file", QStringLiteral("縦軸表示 Abs."),
             [](const QString& t) { YLabelA = t; },
             [this, printSet](bool warned, bool goOn, QString* seen) {
                 PrintSetDir = folder;
                 PrintSetFile = QStringLiteral("lab.prset");
                 Form7_1 dialog(&MainForm());
                 if (warned) AnswerWarning(goOn, seen);
                 if (!warned || goOn) ChooseFile(printSet);
                 lqtest::ClickThroughWindow(dialog.Command14);
             },
             printSet,
             [printSet] {
                 PrintSettingsWorkingCopy copy;
                 EXPECT_EQ(ReadPrintSet(printSet, copy), 0);
                 return copy.YLabelA;
             },
             true},
            {"spectrum comment, ASCII file of one spectrum", QStringLiteral("ｽﾍﾟｸﾄﾙ No. 1 のコメント"),
             putComment,
             saveSpectrum(
                 ascii, [] {}, [] { MainForm().m113[0]->trigger(); }),
             ascii, [ascii, commentAfter] { return commentAfter(ascii, "0.0,  0.0"); }},
            {"spectrum comment, ASCII file of several spectra", QStringLiteral("ｽﾍﾟｸﾄﾙ No. 1 のコメント"),
             putComment, saveSpectrum(batch, &SaveSlotOneAlone, [] { MainForm().m13->trigger(); }), batch,
             [batch, commentAfter] { return commentAfter(batch, "0, 0"); }},
            {"spectrum comment, JCAMP-DX file's title", QStringLiteral("ｽﾍﾟｸﾄﾙ No. 1 のコメント"), putComment,
             saveSpectrum(
                 jcamp, [] {}, [] { MainForm().m114[0]->trigger(); }),
             jcamp,
             // The title is the comment as plain text: the markup's ends put back.
             [jcamp] {
                 return QStringLiteral("\\< ") + LineAfter(jcamp, "##TITLE=\t") + QStringLiteral("\\>");
             }},
            {"axis name, settings file at the exit", QStringLiteral("横軸表示 λ/nm"),
             [](const QString& t) { XLabelL = t; },
             [this](bool warned, bool goOn, QString* seen) {
                 AnswerMessage(1);  // "データの保存を確認してください。終了しますか？"
                 if (warned) AnswerWarning(goOn, seen);
                 MainForm().m71->trigger();
             },
             settings,
             [this] {
                 XLabelL.clear();
                 QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                 Start();
                 return XLabelL;
             },
             true},
        };
    }
};

TEST_F(KeptCharacters, EachRoadWritesTheLookAlikesAndWarnsOfTheRestBeforeWriting) {
    for (const Road& road : Roads()) {
        SCOPED_TRACE(road.name);
        if (RunEnded) {
            ASSERT_NO_FATAL_FAILURE(Start());
        }
        road.put(TypedText());
        QString seen;
        road.save(true, true, &seen);
        ASSERT_TRUE(QFileInfo::exists(road.file));

        EXPECT_TRUE(seen.startsWith(QStringLiteral("保存できない文字|"))) << seen.toStdString();
        EXPECT_TRUE(seen.contains(road.place + QStringLiteral(":"))) << seen.toStdString();
        for (const Character& c : kCharacters) {
            SCOPED_TRACE(c.name);
            const bool lost = QByteArray(c.read) == "?";
            EXPECT_EQ(seen.contains(NamedLost(c)), lost) << seen.toStdString();
            if (!lost) {
                EXPECT_FALSE(seen.contains(QString::fromUtf8(c.typed)));
            }
        }

        const QString read = road.read();
        ASSERT_TRUE(read.startsWith(QStringLiteral("\\< ")) && read.endsWith(QStringLiteral("\\>")))
            << read.toStdString();
        const QStringList pieces = read.mid(3, read.size() - 5).split(QLatin1Char('|'));
        ASSERT_EQ(pieces.size(), qsizetype(std::size(kCharacters))) << read.toStdString();
        for (size_t i = 0; i < std::size(kCharacters); ++i) {
            SCOPED_TRACE(kCharacters[i].name);
            EXPECT_EQ(pieces[qsizetype(i)].toStdString(), kCharacters[i].read);
        }
    }
}

// A lone lead byte (as a file's text keeps byte 82 that begins no character) beside a control
// character: where the file's line leaves the control character out, the byte would make a
// character with the first byte of "あ" after it, so it is written "?" and the save names it
// first; where the line keeps it, the file holds the byte itself and nothing is asked.
TEST_F(KeptCharacters, ALoneLeadByteBesideAControlCharacterIsCheckedAsWritten) {
    const QString typed = QStringLiteral("\\< a") + QChar(0xF782) + QChar(0x0001) + QStringLiteral("あb\\>");
    for (const Road& road : Roads()) {
        SCOPED_TRACE(road.name);
        if (RunEnded) {
            ASSERT_NO_FATAL_FAILURE(Start());
        }
        road.put(typed);
        QString seen;
        road.save(road.dropsControls, true, &seen);
        ASSERT_TRUE(QFileInfo::exists(road.file));
        const QByteArray bytes = lqtest::FileBytes(road.file);
        if (road.dropsControls) {
            EXPECT_TRUE(seen.contains(road.place + QStringLiteral(":  バイト 82"))) << seen.toStdString();
            EXPECT_TRUE(bytes.contains("a?\x82\xA0" "b"));
            EXPECT_EQ(road.read().toStdString(), "\\< a?あb\\>");
        } else {
            const qsizetype at = bytes.indexOf("a\x82");
            EXPECT_TRUE(bytes.contains("a\x82\x01\x82\xA0" "b")) << bytes.mid(at, 8).toHex(' ').toStdString();
        }
        EXPECT_EQ(UnscriptedModalCount(), 0);
    }
}

// Going back from the warning writes nothing: no file dialog, no file, and at the exit the program
// goes on running, also when the exit came from the window's close box. A text whose characters
// all have a form or a look-alike (the comment, and its axis name) is saved without a
// word and reads back with the look-alikes.
TEST_F(KeptCharacters, GoingBackWritesNothingAndLookAlikesAloneAskNothing) {
    for (const Road& road : Roads()) {
        SCOPED_TRACE(road.name);
        if (RunEnded) {
            ASSERT_NO_FATAL_FAILURE(Start());
        }
        const QByteArray before = lqtest::FileBytes(road.file);
        road.put(QString::fromUtf8("\\< 5 \u00B5M caf\u00E9\\>"));
        QString seen;
        road.save(true, false, &seen);
        EXPECT_TRUE(seen.contains(road.place + QStringLiteral(":  \u00E9 (U+00E9)"))) << seen.toStdString();
        EXPECT_EQ(lqtest::FileBytes(road.file), before);
        ASSERT_FALSE(RunEnded);
        EXPECT_TRUE(MainForm().isVisible());

        for (const auto& [typed, read] :
             {std::pair{"\\< 5 \u00B5M, 3 \u00C5, 25 \u2103, \u00B10.1, \u03BB 400\\>",
                        "\\< 5 \u03BCM, 3 \u212B, 25 \u2103, \u00B10.1, \u03BB 400\\>"},
              std::pair{"\\< Wavelength (\u00B5m)\\>", "\\< Wavelength (\u03BCm)\\>"}}) {
            if (RunEnded) {
                ASSERT_NO_FATAL_FAILURE(Start());
            }
            const QByteArray last = lqtest::FileBytes(road.file);
            road.put(QString::fromUtf8(typed));
            road.save(false, true, nullptr);
            EXPECT_NE(lqtest::FileBytes(road.file), last);
            EXPECT_EQ(road.read().toStdString(), read);
            EXPECT_EQ(UnscriptedModalCount(), 0);
        }
    }

    ASSERT_FALSE(RunEnded);
    const QString settings = folder + QStringLiteral("/LQSYSSUZUKI.ini");
    const QByteArray before = lqtest::FileBytes(settings);
    XLabelL = QString::fromUtf8("\\< \u00E9\\>");
    AnswerMessage(1);
    QString seen;
    AnswerWarning(false, &seen);
    int16_t cancel = 0;
    MainForm().Form_QueryUnload(cancel, 0);  // the close box
    EXPECT_EQ(cancel, 1);
    EXPECT_FALSE(RunEnded);
    EXPECT_EQ(lqtest::FileBytes(settings), before);
}

}  // namespace
