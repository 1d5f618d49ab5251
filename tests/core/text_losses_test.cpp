// The warning before a save writes characters code page 932 cannot hold: which places it names,
// what it says of them, and its answers.

#include "core/text_losses.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTextLayout>
#include <functional>

#include "base/text/cp932.h"
#include "core/message_box.h"
#include "modal_scripts.h"
#include "platform/forms/modal.h"
#include "typing.h"

using namespace lq;

namespace {

// Each place once, in order, with the characters of every text stored there; texts whose
// characters all have a form or a look-alike are not named.
TEST(TextLosses, NameEachPlaceOnceWithTheCharactersItsTextsLose) {
    const std::vector<TextLoss> losses = TextLosses({
        {"縦軸数字 フォント", "Noto Sans"},
        {"ｽﾍﾟｸﾄﾙ No. 1 のコメント",
         QString::fromUtf8("\\< 5 \u00B5M, 3 \u00C5 \u00B7 caf\u00E9 \U0001F600 \u00E9")},
        {"縦軸数字 フォント", QString::fromUtf8("Fira \u00C9")},
        {"共通コメント", QString::fromUtf8("\\< cm\u00B2")},
        {"縦軸数字 フォント", QString::fromUtf8("Fira \u00C9 \u00E9")},
    });
    ASSERT_EQ(losses.size(), 3u);
    EXPECT_EQ(losses[0].place, QString::fromUtf8("ｽﾍﾟｸﾄﾙ No. 1 のコメント"));
    EXPECT_EQ(losses[0].characters,
              QStringList({QString::fromUtf8("\u00E9"), QString::fromUtf8("\U0001F600")}));
    EXPECT_EQ(losses[1].place, QString::fromUtf8("縦軸数字 フォント"));
    EXPECT_EQ(losses[1].characters, QStringList({QString::fromUtf8("\u00C9"), QString::fromUtf8("\u00E9")}));
    EXPECT_EQ(losses[2].place, QString::fromUtf8("共通コメント"));
    EXPECT_EQ(losses[2].characters, QStringList{QString::fromUtf8("\u00B2")});
}

// A Western file's "é" read as a lone lead byte is kept while a blank follows it; with the blank
// deleted it would make a kanji with the "a" after it, so the save names it first.
TEST(TextLosses, NameALoneLeadByteThatWouldJoinTheCharacterAfterIt) {
    const QString read = cp932::Decode(QByteArray("Caf\xE9 au"));
    ASSERT_EQ(read, QStringLiteral("Caf") + QChar(0xF7E9) + QStringLiteral(" au"));
    EXPECT_TRUE(TextLosses({{"共通コメント", read}}).empty());
    QString edited = read;
    edited.remove(4, 1);
    const std::vector<TextLoss> losses = TextLosses({{"共通コメント", edited}});
    ASSERT_EQ(losses.size(), 1u);
    EXPECT_EQ(losses[0].characters, QStringList{QString(QChar(0xF7E9))});
    EXPECT_EQ(cp932::Decode(cp932::Encode(edited)), QStringLiteral("Caf?au"));
    // The warning names it by its byte: its character is a private one that no face draws.
    const QString message = TextLossMessage("f", losses);
    EXPECT_TRUE(message.contains(QStringLiteral("共通コメント:  バイト E9"))) << message.toStdString();
    EXPECT_FALSE(message.contains(QChar(0xF7E9)));
}

// The message names the file, each place with its characters and their codes on a line of its own
// (a letter with a combining mark with both codes), ten places at most and then how many more, eight
// characters of a place at most and then "…", and says what OK and Cancel do.
TEST(TextLosses, TheMessageNamesTheFilePlacesAndCharacters) {
    EXPECT_EQ(
        TextLossMessage("全データファイル(*.LQF)",
                        {{"共通コメント", {QString::fromUtf8("\u00E9"), QString::fromUtf8("\U0001F600")}},
                         {"縦軸表示 Abs.", {QString::fromUtf8("x\u0302")}}}),
        QString::fromUtf8("全データファイル(*.LQF)に保存できない文字があります。\r"
                          "次の文字は「?」として保存されます。\r"
                          "\r　共通コメント:  \u00E9 (U+00E9)  \U0001F600 (U+1F600)"
                          "\r　縦軸表示 Abs.:  x\u0302 (U+0078 U+0302)"
                          "\r\rOKで「?」のまま保存し、キャンセルで戻ります。"));

    std::vector<TextLoss> many;
    QStringList nine;
    for (char32_t c = 0x00E0; c < 0x00E9; ++c) nine << QString::fromUcs4(&c, 1);
    for (int i = 1; i <= kLossLinesShown + 3; ++i)
        many.push_back({QStringLiteral("ｽﾍﾟｸﾄﾙ No. %1 のコメント").arg(i), nine});
    const QString text = TextLossMessage("f", many);
    EXPECT_TRUE(text.contains(QStringLiteral("No. %1 の").arg(kLossLinesShown)));
    EXPECT_FALSE(text.contains(QStringLiteral("No. %1 の").arg(kLossLinesShown + 1)));
    EXPECT_TRUE(text.contains(QString::fromUtf8("\r　ほか 3 か所\r")));
    EXPECT_TRUE(text.contains(QString::fromUtf8("\u00E7 (U+00E7)  …\r")));
    EXPECT_FALSE(text.contains(QString::fromUtf8("\u00E8")));
}

// No loss: no box. A loss: the box, whose OK goes on and whose Cancel, the default button that Enter
// presses, goes back.
TEST(TextLosses, TheWarningAsksOnlyWhenCharactersAreLost) {
    ResetUnscriptedModalCount();
    EXPECT_TRUE(
        ConfirmTextLosses("f", {{"共通コメント", QString::fromUtf8("\\< 5 \u00B5M \u00B7 3 \u00C5")}}));
    EXPECT_EQ(UnscriptedModalCount(), 0);

    const std::vector<StoredText> lost = {{"共通コメント", QString::fromUtf8("\\< caf\u00E9")}};
    const struct {
        const char* name;
        std::function<void(FormMsg&)> answer;
        bool goOn;
    } cases[] = {
        {"OK", [](FormMsg& box) { box.Command1->click(); }, true},
        {"Cancel", [](FormMsg& box) { box.Command2->click(); }, false},
        {"Enter",
         [](FormMsg& box) {
             lqtest::ActivateWindowOf(&box);
             lqtest::KeyToFocus(Qt::Key_Return);
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QString caption;
        QueueModalScript([&c, &caption](QDialog& d) {
            auto& box = lqtest::As<FormMsg>(d);
            caption = box.MsgCaption;
            c.answer(box);
        });
        EXPECT_EQ(ConfirmTextLosses("f", lost), c.goOn);
        EXPECT_EQ(caption, QString::fromUtf8("保存できない文字"));
        EXPECT_EQ(PendingModalScripts(), 0);
    }
}

// The box draws each character it names, whatever script it is of, with a face that holds it: no
// character of its text comes out as the empty box of a face that lacks it.
TEST(TextLosses, TheWarningDrawsEveryCharacterItNames) {
    const struct {
        const char* name;
        const char* character;
    } cases[] = {
        {"Hangul", "\uD55C"},          {"Hangul jamo", "\u1100"},      {"simplified Chinese", "\u6C49"},
        {"traditional Chinese", "\u8AAA"}, {"Latin with accent", "\u00E9"}, {"superscript", "\u00B2"},
        {"Cyrillic beyond code page 932", "\u0454"}, {"Greek with tonos", "\u03AC"},
        {"emoji", "\U0001F600"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString character = QString::fromUtf8(c.character);
        ASSERT_FALSE(cp932::Unwritable(character).isEmpty());
        QString label;
        QFont font;
        QueueModalScript([&](QDialog& d) {
            auto& box = lqtest::As<FormMsg>(d);
            label = box.Label1->text();
            font = box.Label1->font();
            box.Command2->click();
        });
        EXPECT_FALSE(ConfirmTextLosses("f", {{"共通コメント", QStringLiteral("a") + character}}));
        const qsizetype at = label.indexOf(character);
        ASSERT_GE(at, 0) << label.toStdString();
        QTextLayout layout(label.mid(at, character.size()), font);
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        const QList<QGlyphRun> runs = layout.glyphRuns();
        ASSERT_FALSE(runs.isEmpty());
        for (const QGlyphRun& run : runs)
            for (const quint32 glyph : run.glyphIndexes())
                EXPECT_NE(glyph, 0u) << "drawn as the missing glyph of " << run.rawFont().familyName().toStdString();
    }
}

}  // namespace
