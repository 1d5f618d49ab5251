// Text typed in every road that stores a text, in Western and Japanese faces: what each road
// stores reads back as the characters typed, and the characters drawn from it (its previews, the
// page, the comment boxes, the axis titles) are those characters too. The roads stand on many
// floors, so the table lives with the program.

#include "typing.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <algorithm>
#include <functional>
#include <initializer_list>

#include "core/font_services.h"
#include "every_form.h"
#include "test_support.h"
#include "core/page_records.h"
#include "core/settings_state.h"
#include "core/state.h"
#include "editor/editor_commands.h"
#include "editor/object_menus.h"
#include "markup/markup_conversions.h"
#include "markup/markup_editor.h"
#include "markup/markup_renderer.h"
#include "markup/markup_source_editor.h"
#include "markup/rich_text_editor.h"
#include "markup/rtf_conversions.h"
#include "markup/rtf_renderer.h"
#include "page/model/draw_order.h"
#include "page/model/page_start.h"
#include "page/model/state.h"
#include "page/properties/text_dialog.h"
#include "page/undo/undo_stack.h"
#include "page/window/page_editor_hooks.h"
#include "page/window/page_editor_open.h"
#include "page/window/page_editor_window.h"
#include "platform/drawing/recording_surface.h"
#include "platform/forms/modal.h"
#include "platform/forms/tool_bar.h"
#include "platform/richtext/rich_text_box.h"
#include "printing/print_settings_dialog.h"
#include "printing/user_axis_names.h"
#include "view/main_window.h"

using namespace lq;

using lqtest::As;
using lqtest::Inside;
using lqtest::NextDialogs;

namespace {

FontRecord FontOf(const QString& face) {
    FontRecord f;
    f.Name = face;
    f.Size = 12;
    ValidateFontRecord(f);
    return f;
}

// Chooses an entry of a drop-down list as a person does: a click on the list's arrow, then a click
// on the entry in the list that opens.
void ChooseInList(QComboBox* list, const QString& entry) {
    const int index = list->findText(entry);
    ASSERT_GE(index, 0) << entry.toStdString();
    lqtest::ClickOn(list, QPoint(list->width() - 6, list->height() / 2));
    QAbstractItemView* view = list->view();
    ASSERT_TRUE(view->isVisible()) << "the list did not open";
    // The arrow keys walk the open list to the entry, and Enter takes it.
    for (int row = view->currentIndex().row(); row < index; ++row) lqtest::KeyToFocus(Qt::Key_Down);
    for (int row = view->currentIndex().row(); row > index; --row) lqtest::KeyToFocus(Qt::Key_Up);
    lqtest::KeyToFocus(Qt::Key_Return);
    EXPECT_FALSE(view->isVisible());
    EXPECT_EQ(list->currentText(), entry);
}

// One text as a road keeps it: markup (drawn by the markup renderer) or RTF (by the RTF
// renderer), with the font it is drawn in.
struct Kept {
    const char* what;
    QString text;
    bool rtf = false;
    FontRecord font;
};

// The characters the text calls of a surface show, in the order drawn.
QString Drawn(const Kept& k) {
    RecordingSurface surface;
    float width = 0, height = 0;
    FontRecord font = k.font;
    if (k.rtf) {
        DrawRtfText(surface, 1, 0, k.text, 4, 0, 0, width, height, font, 1);
    } else {
        QString text = k.text;
        DrawMarkupText(surface, 1, text, 4, 0, 0, 0, kMarkupAllLines, width, height, 0, font, 1, 400);
    }
    QString drawn;
    for (const RecordingSurface::Call& c : surface.CallsOf(RecordingSurface::Kind::Text)) drawn += c.Text;
    return drawn;
}

// The characters a kept text reads back as: its markup's plain text (a text kept in bracket
// notation read as the program reads it); an RTF's as the markup read from it gives them and as a
// rich-text box reads them.
std::vector<std::pair<const char*, QString>> ReadBack(const Kept& k) {
    if (!k.rtf) return {{"markup", MarkupToPlain(BracketToMarkup(k.text))}};
    FontRecord font = k.font;
    RichTextBox box;
    box.SetTextRTF(k.text);
    return {{"the markup of the RTF", MarkupToPlain(RtfToMarkup(k.text, font, 0))},
            {"the RTF in a rich-text box", box.Text()}};
}

// The kept texts of a page text.
void KeepPageText(std::vector<Kept>& kept) {
    const TextRecord& t = TextObjects[0];
    kept.push_back({"the page text", t.Rtf, true, t.Font});
    kept.push_back({"the page text's markup", t.Markup, false, t.Font});
}

// A page with one text in `face` and nothing else.
void PageWithText(const QString& face) {
    InitPageStartValues();
    TextCount = 1;
    TextRecord& t = TextObjects[0];
    t = TextRecord{};
    t.X = 0.60f, t.Y = 0.50f;
    t.Font = FontOf(face);
    t.Markup = QStringLiteral("x");
    t.Rtf = MarkupToRtf(t.Markup, t.Font, 0);
    BuildDefaultDrawOrder();
}

void InPageEditor(const std::function<void(Form8&)>& step, std::initializer_list<Inside> then = {}) {
    NextDialogs({[step](QWidget& w) { step(As<Form8>(w)); }});
    NextDialogs(then);
    OpenPageEditor(MainForm());
}

// Opens the page text's property dialog from its pop-up menu; `edit` runs in the editor that
// `button` of the dialog opens, then the dialog answers OK.
void EditPageText(QPushButton* Form8_Text::*button, const Inside& edit) {
    InPageEditor(
        [](Form8& f) {
            SelectedText = 0;
            ObjectMenusOf(f)->f851->trigger();
        },
        {[button](QWidget& w) {
             auto& dialog = As<Form8_Text>(w);
             lqtest::ClickOn((dialog.*button));
             lqtest::ClickOn(dialog.Command1);
         },
         edit});
}

// In the rich-text editor: the text typed, selected, and given the face from the font list. The
// preview draws the box's RTF.
Inside RichTextEditing(const QString& face, const QString& text, std::vector<Kept>& kept) {
    return [face, text, &kept](QWidget& w) {
        auto& f = As<Form106RTF>(w);
        lqtest::TypeOver(f.RichTextBox1, text);
        lqtest::KeyToFocus(Qt::Key_A, Qt::ControlModifier);
        ChooseInList(f.Combo3, face);
        FontRecord record = ScratchFont;
        const QString rtf = f.RichTextBox1->TextRTF();
        // The chosen face writes its text in its own character set.
        if (std::all_of(face.begin(), face.end(), [](QChar c) { return c.unicode() < 0x80; })) {
            EXPECT_TRUE(rtf.contains(QStringLiteral("\\fcharset%1 %2;").arg(FontCharsetOf(face)).arg(face)))
                << rtf.toStdString();
        }
        RtfToMarkup(rtf, record, 0);
        kept.push_back({"the editor's preview", rtf, true, record});
        lqtest::ClickOn(f.Command1);
    };
}

// In the markup editor: the text typed. The preview draws the markup of the box's RTF.
Inside MarkupEditing(const QString& text, std::vector<Kept>& kept) {
    return [text, &kept](QWidget& w) {
        auto& f = As<Form105>(w);
        lqtest::TypeOver(f.RichTextBox1, text);
        FontRecord record = ScratchFont;
        const QString markup = StripSizeAndFontCodes(RtfToMarkup(f.RichTextBox1->TextRTF(), record, 0));
        kept.push_back({"the editor's preview", markup, false, record});
        lqtest::ClickOn(f.Command1);
    };
}

// A road: types `text` in `face` the way a person does and gives back what was kept, the previews
// seen on the way included.
struct Road {
    const char* name;
    std::function<std::vector<Kept>(const QString& face, const QString& text)> enter;
};

const Road kRoads[] = {
    {"page text typed in place",
     [](const QString& face, const QString& text) {
         std::vector<Kept> kept;
         InitPageStartValues();
         BuildDefaultDrawOrder();
         TextEditorFont = FontOf(face);  // the text bar shows it
         InPageEditor([&](Form8& f) {
             f.Toolbar1->ClickButton(1);  // the text tool
             lqtest::ClickThroughWindow(f.Picture1);
             lqtest::TypeToFocus(text);
             lqtest::KeyToFocus(Qt::Key_Return, Qt::ShiftModifier);
         });
         EXPECT_EQ(TextCount, 1);
         if (TextCount == 1) KeepPageText(kept);
         return kept;
     }},
    {"page text: 文字列の編集(通常)",
     [](const QString& face, const QString& text) {
         std::vector<Kept> kept;
         PageWithText(QStringLiteral("ＭＳ ゴシック"));
         EditPageText(&Form8_Text::Command4, RichTextEditing(face, text, kept));
         KeepPageText(kept);
         return kept;
     }},
    {"page text: 文字列の編集(制御コード)",
     [](const QString& face, const QString& text) {
         std::vector<Kept> kept;
         PageWithText(face);
         EditPageText(&Form8_Text::Command3, [&](QWidget& w) {
             auto& f = As<Form105Ext>(w);
             // The editor of codes takes a backslash as the start of one: a person types a
             // backslash of the text as two.
             lqtest::TypeOver(f.Text1, QString(text).replace(u'\\', QStringLiteral("\\\\")));
             const QString rtf = MarkupToRtf(f.Text1->toPlainText(), MarkupEditorFont, 0);
             kept.push_back({"the editor's preview", rtf, true, MarkupEditorFont});
             lqtest::ClickOn(f.Command1);
         });
         KeepPageText(kept);
         return kept;
     }},
    {"spectrum comment",
     [](const QString& face, const QString& text) {
         std::vector<Kept> kept;
         CommentFont = FontOf(face);
         NextDialogs({MarkupEditing(text, kept)});
         MainForm().EditSlotComment();
         kept.push_back({"the comment", SpectrumSlots[0].Comment, false, CommentFont});
         return kept;
     }},
    {"common comment",
     [](const QString& face, const QString& text) {
         std::vector<Kept> kept;
         NextDialogs({RichTextEditing(face, text, kept)});
         MainForm().EditCommonComment();
         kept.push_back({"the comment", CommonComment, false, CommentFont});
         return kept;
     }},
    {"axis name of a user standard",
     [](const QString& face, const QString& text) {
         std::vector<Kept> kept;
         PrintFontYLabel = FontOf(face);
         NextDialogs({[](QWidget& w) {
                          auto& f = As<Form7_1>(w);
                          lqtest::ClickOnTab(f, 1, &Form7_1::Command11);  // the axes' tab
                          lqtest::ClickOn(f.Command2);
                      },
                      [](QWidget& w) {
                          auto& f = As<Form31>(w);
                          lqtest::ClickOn(f.Command3[0]);
                          lqtest::ClickOn(f.Command1);
                      },
                      MarkupEditing(text, kept)});
         MainForm().m23_Click();
         kept.push_back({"the user standard", UserStdYLabelA, false, PrintFontYLabel});
         return kept;
     }},
    {"axis name of the print settings",
     [](const QString& face, const QString& text) {
         std::vector<Kept> kept;
         PrintFontYLabel = FontOf(face);
         NextDialogs({[](QWidget& w) {
                          auto& f = As<Form7_1>(w);
                          lqtest::ClickOnTab(f, 1);  // the axes' tab
                          lqtest::ClickOn(f.Command17[0]);
                          lqtest::ClickOn(f.Command1);
                      },
                      MarkupEditing(text, kept)});
         MainForm().m23_Click();
         kept.push_back({"the axis name", YLabelA, false, PrintFontYLabel});
         return kept;
     }},
};

const char16_t* const kFaces[] = {u"Arial", u"Times New Roman", u"Courier New", u"ＭＳ 明朝",
                                  u"ＭＳ Ｐゴシック"};

const char16_t* const kTexts[] = {
    u"吸光度",
    u"Résolution",
    u"℃ µ Å",
    u"Abs 1.5",
    u"第2行 Résolution ℃ µ Å test",
};

// One text of each character set, braces and backslashes among its characters, and a face the
// font table lists in that set. The faces of the sets this machine has no face for are names the
// table lists (FacesOfEverySet); their text is drawn by whatever face has the script.
struct SetText {
    const char16_t* face;
    const char16_t* text;
};

const SetText kSetTexts[] = {
    {u"Arial", u"é€ {a\\b} é}é"},
    {u"ＭＳ 明朝", u"吸}吸 {光\\度}"},
    {u"Hangul Face", u"한글 {갂\\}"},
    {u"Johab Face", u"한글 伽}"},
    {u"GB Face", u"中文语 {}"},
    {u"Big5 Face", u"中文語\\"},
    {u"Greek Face", u"αβγΆ {}"},
    {u"Turkish Face", u"ğış\\"},
    {u"Vietnamese Face", u"đơ₫ {x}"},
    {u"Hebrew Face", u"שלום }"},
    {u"Arabic Face", u"سلام {"},
    {u"Baltic Face", u"ąčė \\"},
    {u"Cyrillic Face", u"Привет {мир}"},
    {u"Thai Face", u"ไทย {}"},
    {u"Central European Face", u"ščř }"},
    {u"OEM Face", u"╔░ {\\}"},
    {u"Mac Face", u"Ä• {}"},
};

// The screen fonts with a face of each character set that has none among them.
std::vector<ScreenFont> FacesOfEverySet() {
    std::vector<ScreenFont> fonts = ScreenFonts();
    const std::pair<const char16_t*, int16_t> added[] = {
        {u"Hangul Face", 129},   {u"Johab Face", 130},  {u"GB Face", 134},      {u"Big5 Face", 136},
        {u"Greek Face", 161},    {u"Turkish Face", 162}, {u"Vietnamese Face", 163},
        {u"Hebrew Face", 177},   {u"Arabic Face", 178}, {u"Baltic Face", 186},  {u"Cyrillic Face", 204},
        {u"Thai Face", 222},     {u"Central European Face", 238},               {u"OEM Face", 255},
        {u"Mac Face", 77},
    };
    for (const auto& [name, charset] : added) fonts.push_back({QString::fromUtf16(name), charset});
    return fonts;
}

// The program's forms as their roads need them, but with no file loaded: each case starts anew.
class TypedTextRoads : public lqtest::ProgramForms {
protected:
    void SetUp() override { Reset(); }
    // The program as it stands when a person starts a road: the main window with one spectrum.
    static void Start() {
        Reset();
        ConnectEditorCommands(MainForm());
        SpectrumSlots[0].Loaded = 1;
        SpectrumSlots[0].FilePath = QStringLiteral("/data/a.spc");
        SelectedSpectrum = 0;
    }
    // Types `text` in `face` along `road`: what it keeps reads back and draws as typed.
    static void Check(const Road& road, const QString& face, const QString& text) {
        SCOPED_TRACE(std::string(road.name) + " / " + face.toStdString() + " / " + text.toStdString());
        Start();
        const std::vector<Kept> kept = road.enter(face, text);
        EXPECT_EQ(PendingModalScripts(), 0);
        ASSERT_FALSE(kept.empty());
        for (const Kept& k : kept) {
            for (const auto& [how, back] : ReadBack(k))
                EXPECT_EQ(back.toStdString(), text.toStdString())
                    << k.what << ", read back as " << how << ": " << k.text.toStdString();
            EXPECT_EQ(Drawn(k).toStdString(), text.toStdString()) << k.what << " drawn: " << k.text.toStdString();
        }
        UnloadMainForm();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

TEST_F(TypedTextRoads, WhatIsStoredReadsBackAndDrawsAsTyped) {
    for (const Road& road : kRoads)
        for (const char16_t* face : kFaces)
            for (const char16_t* typed : kTexts) Check(road, QString::fromUtf16(face), QString::fromUtf16(typed));
}

// Each set's text in a face of its set, in a Western face and in a Japanese one.
TEST_F(TypedTextRoads, TextsOfEveryCharacterSetWithBracesAndBackslashes) {
    lqtest::ScopedFontTable fonts(FacesOfEverySet());
    for (const Road& road : kRoads) {
        for (const SetText& t : kSetTexts) {
            QStringList faces{QString::fromUtf16(t.face), QStringLiteral("Arial"), QStringLiteral("ＭＳ 明朝")};
            faces.removeDuplicates();
            for (const QString& face : faces) Check(road, face, QString::fromUtf16(t.text));
        }
    }
}

}  // namespace

namespace {

// Clicks the text of a rich-text box just after the character at `position`, as a person clicks
// into a word: the caret lands there.
void ClickAfterCharacter(RichTextBox* box, int position) {
    QTextCursor at(box->document());
    at.setPosition(position);
    const QRect caret = box->cursorRect(at);
    lqtest::ClickOn(box->viewport(), QPoint(caret.left() - 1, caret.center().y()));
}

// The rich-text editor on a text of two faces: the font list shows the face at the caret from the
// start and after every click, also a click where the caret already stands; a face chosen for the
// selection hands the keys back to the text, where the selection was.
Inside FontListAndCaret(QString& typedBack) {
    return [&typedBack](QWidget& w) {
        auto& f = As<Form106RTF>(w);
        RichTextBox* box = f.RichTextBox1;
        lqtest::ActivateWindowOf(box);
        ASSERT_EQ(box->Text().toStdString(), "abcdef");
        const QString atStart = box->textCursor().position() <= 3 ? QStringLiteral("Arial")
                                                                   : QStringLiteral("Courier New");
        EXPECT_EQ(f.Combo3->currentText().toStdString(), atStart.toStdString()) << "on opening";

        ClickAfterCharacter(box, 5);
        EXPECT_EQ(box->textCursor().position(), 5);
        EXPECT_EQ(f.Combo3->currentText().toStdString(), "Courier New");
        ClickAfterCharacter(box, 2);
        EXPECT_EQ(box->textCursor().position(), 2);
        EXPECT_EQ(f.Combo3->currentText().toStdString(), "Arial");

        // A face chosen with nothing selected is only shown; the keys go back to the text, and a
        // click where the caret stands shows the caret's face again.
        ChooseInList(f.Combo3, QStringLiteral("Times New Roman"));
        EXPECT_EQ(QApplication::focusWidget(), box) << lqtest::WidgetName(QApplication::focusWidget()).toStdString();
        EXPECT_EQ(box->textCursor().position(), 2);
        ClickAfterCharacter(box, 2);
        EXPECT_EQ(f.Combo3->currentText().toStdString(), "Arial");

        // The whole text in another face: the selection stays, and typing replaces it.
        lqtest::KeyToFocus(Qt::Key_A, Qt::ControlModifier);
        ChooseInList(f.Combo3, QStringLiteral("Courier New"));
        EXPECT_EQ(QApplication::focusWidget(), box) << lqtest::WidgetName(QApplication::focusWidget()).toStdString();
        EXPECT_EQ(box->SelText().toStdString(), "abcdef");
        lqtest::TypeToFocus(QStringLiteral("XY"));
        EXPECT_EQ(f.Combo3->currentText().toStdString(), "Courier New");
        EXPECT_EQ(box->Text().toStdString(), "XY");
        EXPECT_EQ(box->SelFontName().toStdString(), "Courier New");
        typedBack = box->Text();
        lqtest::ClickOn(f.Command1);
    };
}

const char16_t* const kTwoFaces = uR"(\< \f:Arial: abc\f:Courier New: def\>)";

TEST_F(TypedTextRoads, FontListShowsTheFaceAtTheCaretAndGivesTheKeysBack) {
    {
        SCOPED_TRACE("common comment");
        Start();
        CommentFont = FontOf(QStringLiteral("ＭＳ ゴシック"));
        CommonComment = QString::fromUtf16(kTwoFaces);
        QString typed;
        NextDialogs({FontListAndCaret(typed)});
        MainForm().EditCommonComment();
        EXPECT_EQ(typed.toStdString(), "XY");
        EXPECT_EQ(MarkupToPlain(CommonComment).toStdString(), "XY");
        UnloadMainForm();
    }
    {
        SCOPED_TRACE("page text: 文字列の編集(通常)");
        Start();
        PageWithText(QStringLiteral("ＭＳ ゴシック"));
        TextRecord& t = TextObjects[0];
        t.Markup = QString::fromUtf16(kTwoFaces);
        t.Rtf = MarkupToRtf(t.Markup, t.Font, 0);
        QString typed;
        EditPageText(&Form8_Text::Command4, FontListAndCaret(typed));
        EXPECT_EQ(typed.toStdString(), "XY");
        EXPECT_EQ(MarkupToPlain(TextObjects[0].Markup).toStdString(), "XY");
        UnloadMainForm();
    }
    {
        // The page editor's own text box: its font and size lists give the keys back as well.
        SCOPED_TRACE("page text typed in place");
        Start();
        InitPageStartValues();
        BuildDefaultDrawOrder();
        TextEditorFont = FontOf(QStringLiteral("Arial"));
        InPageEditor([](Form8& f) {
            f.Toolbar1->ClickButton(1);  // the text tool
            lqtest::ClickThroughWindow(f.Picture1);
            lqtest::TypeToFocus(QStringLiteral("abc"));
            // A face chosen with nothing selected is only shown until a click in the text.
            ChooseInList(f.Combo3, QStringLiteral("Times New Roman"));
            EXPECT_EQ(QApplication::focusWidget(), f.RichTextBox1)
                << lqtest::WidgetName(QApplication::focusWidget()).toStdString();
            ClickAfterCharacter(f.RichTextBox1, 3);
            EXPECT_EQ(f.Combo3->currentText().toStdString(), "Arial");
            lqtest::KeyToFocus(Qt::Key_A, Qt::ControlModifier);
            ChooseInList(f.Combo3, QStringLiteral("Courier New"));
            EXPECT_EQ(QApplication::focusWidget(), f.RichTextBox1)
                << lqtest::WidgetName(QApplication::focusWidget()).toStdString();
            EXPECT_EQ(f.RichTextBox1->SelFontName().toStdString(), "Courier New");
            ChooseInList(f.Combo4, QStringLiteral("20"));
            EXPECT_EQ(QApplication::focusWidget(), f.RichTextBox1)
                << lqtest::WidgetName(QApplication::focusWidget()).toStdString();
            EXPECT_EQ(f.RichTextBox1->SelFontSize(), 20.0f);
            lqtest::TypeToFocus(QStringLiteral("XY"));
            EXPECT_EQ(f.RichTextBox1->Text().toStdString(), "XY");
            lqtest::KeyToFocus(Qt::Key_Return, Qt::ShiftModifier);
        });
        ASSERT_EQ(TextCount, 1);
        EXPECT_EQ(MarkupToPlain(TextObjects[0].Markup).toStdString(), "XY");
        UnloadMainForm();
    }
}

}  // namespace
