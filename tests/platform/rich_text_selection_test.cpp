// The rich-text box's selection (text, place, formats, the Symbol font's Greek), its key and
// selection events, and cut, copy and paste through the clipboard.

#include <gtest/gtest.h>

#include <QClipboard>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QProcess>

#include "platform/forms/clipboard.h"
#include "platform/richtext/clipboard_text.h"
#include "platform/richtext/rich_text_box.h"
#include "test_support.h"

using namespace lq;

namespace {

// "ab" plain, "cd" italic and raised, "ef" lowered and red, "gh" in Symbol (shown as "γη").
const QString kRtf = QStringLiteral(
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}{\\f1\\fnil\\fcharset2 Symbol;}}"
    "{\\colortbl ;\\red255\\green0\\blue0;}"
    "\\pard\\f0\\fs24 ab\\i\\up6 cd\\i0\\up0\\dn4\\cf1 ef\\cf0\\dn0\\f1 gh\\f0\\par}");

// Sets the start before the length, so the length is counted from the new start; the cases below
// then read both values back.
void Select(RichTextBox& box, int start, int length) {
    box.SetSelStart(start);
    box.SetSelLength(length);
}

// Each case reads a selection's italic state as On, Off or Mixed. Offset, colour and face read as
// nullopt or empty when the characters in the range disagree.
TEST(RichTextSelection, AttributesOfASelectionAreOnOffOrMixed) {
    RichTextBox box;
    box.SetFont(QFont(QStringLiteral("Arial"), 12));
    box.SetTextRTF(kRtf);
    ASSERT_EQ(box.Text(), QStringLiteral("abcdefγη"));
    struct Case {
        int start, length;
        QString text;
        SelState italic;
        std::optional<int32_t> offset;  // twips
        // The colour table's 255,0,0 reads as 0x0000FF, so red sits in the low byte; \cf0 reads as
        // 0.
        std::optional<int32_t> colour;
        QString face;
    };
    // "bc" spans upright and raised-italic characters, so italic is Mixed and offset is nullopt.
    // "def" also spans two colours. "fγ" spans Arial and Symbol, so the face is empty.
    const Case cases[] = {
        {0, 2, "ab", SelState::Off, 0, 0, "Arial"},
        {2, 2, "cd", SelState::On, 60, 0, "Arial"},
        {1, 2, "bc", SelState::Mixed, std::nullopt, 0, "Arial"},
        {4, 2, "ef", SelState::Off, -40, 0x0000FF, "Arial"},
        {3, 3, "def", SelState::Mixed, std::nullopt, std::nullopt, "Arial"},
        {6, 2, "γη", SelState::Off, 0, 0, "Symbol"},
        {5, 2, "fγ", SelState::Off, std::nullopt, std::nullopt, ""},
        // An empty selection reads the format typed at the caret: after "c", italic and raised.
        {3, 0, "", SelState::On, 60, 0, "Arial"},
    };
    for (const Case& c : cases) {
        // Labels a failing case with its text and start.
        SCOPED_TRACE(c.text.toStdString() + " at " + std::to_string(c.start));
        Select(box, c.start, c.length);
        EXPECT_EQ(box.SelStart(), c.start);
        EXPECT_EQ(box.SelLength(), c.length);
        EXPECT_EQ(box.SelText(), c.text);
        EXPECT_EQ(box.SelItalic(), c.italic);
        EXPECT_EQ(box.SelCharOffset(), c.offset);
        EXPECT_EQ(box.SelColor(), c.colour);
        EXPECT_EQ(box.SelFontName(), c.face);
    }
}

TEST(RichTextSelection, SettingAFormatChangesTheSelectionOnly) {
    RichTextBox box;
    box.SetFont(QFont(QStringLiteral("Arial"), 12));
    box.SetTextRTF(kRtf);
    Select(box, 1, 2);  // "bc": b upright, c italic
    box.SetSelItalic(true);
    box.SetSelBold(true);
    // -72 twips is 3.6 points, which is 7.2 half-points; the RTF below holds it as \dn7.
    box.SetSelCharOffset(-72);
    // 0x00A000 is not in the colour table, so writing adds it as entry 2 and the run gets \cf2.
    box.SetSelColor(0x00A000);
    EXPECT_EQ(box.SelItalic(), SelState::On);
    EXPECT_EQ(box.SelBold(), SelState::On);
    EXPECT_EQ(box.SelCharOffset(), -72);  // the twips, though the RTF holds half-points
    EXPECT_EQ(box.SelColor(), 0x00A000);
    const QString rtf = box.TextRTF();
    // After "bc" the RTF turns off colour and bold and goes back to d's raise. It writes no \i0
    // because d is italic too.
    EXPECT_TRUE(rtf.contains(QStringLiteral("a\\cf2\\b\\i\\dn7 bc\\cf0\\b0\\up6 d"))) << rtf.toStdString();
    box.SetSelCharOffset(0);
    EXPECT_EQ(box.SelCharOffset(), 0);
    // Out of range places are held to the text.
    box.SetSelStart(100);
    EXPECT_EQ(box.SelStart(), 8);
    box.SetSelLength(-3);
    EXPECT_EQ(box.SelLength(), 0);
}

TEST(RichTextSelection, SymbolFontShowsTheSameCodesAsGreek) {
    RichTextBox box;
    box.SetFont(QFont(QStringLiteral("Arial"), 12));
    // SetText takes the text as plain text, so "\b" is a backslash and a letter, not an RTF
    // control word.
    box.SetText(QStringLiteral("a\\b mu"));
    Select(box, 0, 1);
    // The characters keep their codes, and the Symbol face shows them as Greek: "a" reads as "α".
    // Going back to another face brings the Latin letters back.
    box.SetSelFontName(QStringLiteral("Symbol"));
    EXPECT_EQ(box.Text(), QStringLiteral("α\\b mu"));
    EXPECT_EQ(box.SelText(), QStringLiteral("α"));
    EXPECT_EQ(box.SelFontName(), QStringLiteral("Symbol"));
    // Writing adds a character set 2 entry for the face.
    EXPECT_TRUE(box.TextRTF().contains(QStringLiteral("\\fcharset2 Symbol;"))) << box.TextRTF().toStdString();
    Select(box, 4, 2);
    box.SetSelFontName(QStringLiteral("Symbol"));
    EXPECT_EQ(box.Text(), QStringLiteral("α\\b μυ"));
    box.SetSelFontName(QStringLiteral("Times New Roman"));
    EXPECT_EQ(box.Text(), QStringLiteral("α\\b mu"));
    EXPECT_EQ(box.SelFontName(), QStringLiteral("Times New Roman"));
}

TEST(RichTextSelection, SelTextReplacesTheSelectionInItsFormat) {
    RichTextBox box;
    box.SetTextRTF(kRtf);
    Select(box, 2, 2);  // "cd", italic
    // The inserted text takes the replaced selection's italic format. "\r\n" stays as two
    // characters in Text().
    box.SetSelText(QStringLiteral("X\r\nY"));
    EXPECT_EQ(box.Text(), QStringLiteral("abX\r\nYefγη"));
    Select(box, 2, 1);
    EXPECT_EQ(box.SelItalic(), SelState::On);
    EXPECT_EQ(box.SelLength(), 1);
}

TEST(RichTextSelection, EventsFollowChangesMovesAndKeys) {
    RichTextBox box;
    int changes = 0;
    int moves = 0;
    QObject::connect(&box, &RichTextBox::Change, [&] { ++changes; });
    QObject::connect(&box, &RichTextBox::SelChange, [&] { ++moves; });
    QObject::connect(&box, &RichTextBox::KeyDown, [](int16_t& code, int16_t shift) {
        if (code == 'E' && shift == 2) code = 0;  // swallow Ctrl+E
    });
    box.SetText(QStringLiteral("abc"));
    // At least one Change, since setting the text may raise more than one.
    EXPECT_GE(changes, 1);
    const int movesBefore = moves;
    Select(box, 1, 1);
    EXPECT_GT(moves, movesBefore);
    const int changesBefore = changes;
    box.SetSelBold(true);
    EXPECT_GT(changes, changesBefore);

    // sendEvent delivers the key at once, so the box has handled it before the next line runs.
    const auto press = [&box](int key, Qt::KeyboardModifiers mods, const QString& text) {
        QKeyEvent event(QEvent::KeyPress, key, mods, text);
        QCoreApplication::sendEvent(&box, &event);
    };
    // The caret goes to the end, so the typed letter is appended.
    box.SetSelStart(3);
    // The KeyDown handler clears the code for Ctrl+E, so only "x" reaches the text.
    press(Qt::Key_E, Qt::ControlModifier, QString());
    press(Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    EXPECT_EQ(box.Text(), QStringLiteral("abcx"));
}

// ---- Clipboard ----

TEST(RichTextClipboard, CopyAndPasteBetweenBoxesKeepsTheFormats) {
    RichTextBox from;
    from.SetFont(QFont(QStringLiteral("Arial"), 12));
    from.SetTextRTF(kRtf);
    Select(from, 2, 4);  // "cdef": italic and raised, then lowered and red
    from.copy();
    // Copy puts plain text, a text/rtf entry and the box's own RTF on the clipboard, and OwnRtf
    // finds that RTF.
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->text(), QStringLiteral("cdef"));
    EXPECT_TRUE(data->hasFormat(QStringLiteral("text/rtf")));
    EXPECT_FALSE(ClipboardText::OwnRtf(data).isEmpty());

    RichTextBox to;
    to.SetFont(QFont(QStringLiteral("Arial"), 12));
    to.SetText(QStringLiteral("[]"));
    to.SetSelStart(1);
    // The paste goes through the box's own RTF, so the raise, italic and red checked below come
    // back in the second box.
    to.paste();
    EXPECT_EQ(to.Text(), QStringLiteral("[cdef]"));
    Select(to, 1, 2);
    EXPECT_EQ(to.SelItalic(), SelState::On);
    EXPECT_EQ(to.SelCharOffset(), 60);
    Select(to, 3, 2);
    EXPECT_EQ(to.SelColor(), 0x0000FF);
    EXPECT_EQ(to.SelCharOffset(), -40);
    // The "[" before the pasted text stays upright, so the pasted formats do not spread to their
    // neighbours.
    Select(to, 0, 1);
    EXPECT_EQ(to.SelItalic(), SelState::Off);

    // Cut takes the text away and leaves it on the clipboard.
    Select(to, 1, 4);
    to.cut();
    EXPECT_EQ(to.Text(), QStringLiteral("[]"));
    EXPECT_EQ(Clipboard::GetText(), QStringLiteral("cdef"));
}

TEST(RichTextClipboard, TextOfOtherProgramsPastesPlainInTheCaretFormat) {
    RichTextBox box;
    box.SetFont(QFont(QStringLiteral("Arial"), 12));
    box.SetTextRTF(kRtf);
    // setMimeData hands this object to the clipboard, which then owns it.
    auto* data = new QMimeData;
    data->setText(QStringLiteral("p\r\nq\x01\tr\u2029s"));
    data->setHtml(QStringLiteral("<b>p</b><table><tr><td>q</td></tr></table><img src='x.png'>"));
    // RTF from another program is ignored: the pasted text below is not bold.
    data->setData(QStringLiteral("text/rtf"), "{\\rtf1 {\\b bold}}");
    QGuiApplication::clipboard()->setMimeData(data);
    Select(box, 3, 0);  // after "c": italic, raised
    box.paste();
    // The control character \x01 is dropped, and U+2029 becomes "\r\n".
    EXPECT_EQ(box.Text(), QStringLiteral("abcp\r\nq\tr\r\nsdefγη"));
    Select(box, 3, 1);
    EXPECT_EQ(box.SelItalic(), SelState::On);
    EXPECT_EQ(box.SelBold(), SelState::Off);
    EXPECT_EQ(box.SelCharOffset(), 60);
}

// Under an X display (the suites named "...OnDisplay" run under Xvfb, as ctest's platform_display):
// another program reads the text copied in a box, and its text pastes as plain text.
TEST(RichTextClipboardOnDisplay, SystemClipboardIsSharedWithOtherPrograms) {
    // xclip reads and writes the X clipboard, so the test is skipped on any other platform.
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs an X display";
    const QString xclip = lqtest::ToolPath(QStringLiteral("xclip"), "xclip");
    ASSERT_FALSE(xclip.isEmpty());
    // Runs xclip while this program keeps answering the clipboard's requests.
    const auto run = [&xclip](const QStringList& args, const QByteArray& input) {
        QProcess p;
        p.start(xclip, args);
        p.write(input);
        p.closeWriteChannel();
        QElapsedTimer t;
        t.start();
        // Waits in 20 ms slices between event passes, so the clipboard requests xclip makes are
        // answered while it runs. The loop gives up after 10 seconds.
        while (p.state() != QProcess::NotRunning && t.elapsed() < 10000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            p.waitForFinished(20);
        }
        return p.readAllStandardOutput();
    };
    RichTextBox box;
    box.SetTextRTF(kRtf);
    Select(box, 0, 6);
    box.copy();
    // xclip -o prints the clipboard, which holds the plain text of the six selected characters.
    EXPECT_EQ(QString::fromUtf8(run({"-o", "-selection", "clipboard"}, {})), QStringLiteral("abcdef"));
    // xclip -i takes the clipboard over, and the text reaches this program only through its event
    // loop.
    run({"-i", "-selection", "clipboard"}, QStringLiteral("外の\ttext").toUtf8());
    QElapsedTimer t;
    t.start();
    // Polls for up to 5 seconds until the text from xclip is seen here.
    while (Clipboard::GetText() != QStringLiteral("外の\ttext") && t.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    Select(box, 2, 0);
    box.paste();
    EXPECT_EQ(box.Text(), QStringLiteral("ab外の\ttextcdefγη"));
    Select(box, 2, 3);
    // The caret after "b" is upright and not raised, so the pasted text takes that format.
    EXPECT_EQ(box.SelItalic(), SelState::Off);
    EXPECT_EQ(box.SelCharOffset(), 0);
}

}  // namespace

TEST(RichTextClipboard, BitmapsGoOnTheClipboardAtTheirSize) {
    // The odd 37 by 21 size shows that the width and height come back unchanged.
    QImage image(37, 21, QImage::Format_RGB32);
    image.fill(QColor(10, 200, 30));
    ASSERT_TRUE(Clipboard::SetImage(image));
    const QImage back = Clipboard::GetImage();
    EXPECT_EQ(back.size(), QSize(37, 21));
    EXPECT_EQ(QColor(back.pixel(5, 5)), QColor(10, 200, 30));
    // A null image is refused.
    EXPECT_FALSE(Clipboard::SetImage(QImage()));
    Clipboard::SetText("text again");
    // Once text replaces the bitmap, the clipboard holds no image.
    EXPECT_TRUE(Clipboard::GetImage().isNull());
}
