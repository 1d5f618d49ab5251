// The axis names of the print settings dialog: the eight preset buttons with their question, and
// the user-standard dialogs Form31 and Form32 (their previews, "確定", and "キャンセル" with its
// question), with pictures of the axis tab and of both dialogs.

#include <gtest/gtest.h>

#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <functional>
#include <memory>
#include <vector>

#include "core/message_box.h"
#include "modal_scripts.h"
#include "platform/forms/beep.h"
#include "platform/forms/framed_box.h"
#include "platform/forms/ui.h"
#include "print_dialog_fixture.h"
#include "printing/tab_pages.h"
#include "printing/user_axis_names.h"
#include "test_support.h"

using namespace lq;
using lqtest::PrintSettingsDialog;

namespace {

struct Asked {
    QString text;
    int32_t style;
    QString caption;
};

// The next modal dialog is a message box, answered Yes or No; what it asked is recorded.
void NextAnswer(bool yes, std::shared_ptr<std::vector<Asked>> asked) {
    QueueModalScript([yes, asked](QDialog& d) {
        auto* box = qobject_cast<FormMsg*>(&d);
        ASSERT_NE(box, nullptr) << "expected a message box, got " << d.windowTitle().toStdString();
        asked->push_back({box->MsgText, box->MsgCode, box->MsgCaption});
        (yes ? box->Command1 : box->Command2)->click();
    });
}

// The next modal dialog is of type T; `script` works in it.
template <class T>
void Next(std::function<void(T&)> script) {
    lqtest::NextModal<T>(script);
}

constexpr int kPreviews[] = {0, 1, 2, 3, 20, 21, 22};

void MarkPreviews(Form7_1& f) {
    for (int i : kPreviews) f.Picture4[i]->Dc().FillRect(f.Picture4[i]->rect(), 0x00FF00);
}

bool Untouched(const PictureBox* box) {
    return (box->Image().pixel(0, 0) & 0xFFFFFF) == 0x00FF00u;
}

std::array<QString, 4> YNames() {
    const PrintSettingsWorkingCopy& c = PrintSettingsCopy;
    return {c.YLabelA, c.YLabelT, c.YLabelF, c.YLabelLF};
}
std::array<QString, 3> XNames() {
    const PrintSettingsWorkingCopy& c = PrintSettingsCopy;
    return {c.XLabelL, c.XLabelN, c.XLabelM};
}

QString L(const char* text) {
    return QString::fromUtf8(text);
}

class AxisNames : public PrintSettingsDialog {
protected:
    void SetUp() override {
        PrintSettingsDialog::SetUp();
        ResetUnscriptedModalCount();
        // User standards that differ from every other set.
        UserStdYLabelA = L("\\< u1 A");
        UserStdYLabelT = L("\\< u1 T");
        UserStdYLabelF = L("\\< u1 F");
        UserStdYLabelLF = L("\\< u1 LF");
        UserStdYLabelA1 = L("\\< u2 A");
        UserStdYLabelT1 = L("\\< u2 T");
        UserStdYLabelF1 = L("\\< u2 F");
        UserStdYLabelLF1 = L("\\< u2 LF");
        UserStdXLabelL = L("\\< u1 L");
        UserStdXLabelN = L("\\< u1 N");
        UserStdXLabelM = L("\\< u1 M");
        UserStdXLabelLW = L("\\< u2 L");
        UserStdXLabelNW = L("\\< u2 N");
        UserStdXLabelMW = L("\\< u2 M");
    }

    std::shared_ptr<std::vector<Asked>> asked = std::make_shared<std::vector<Asked>>();
};

// ---- Preset buttons ----

TEST_F(AxisNames, PresetButtonsAskFirstAndOnYesReplaceTheNamesOfTheirAxis) {
    struct Case {
        const char* button;
        QPushButton* (*get)(Form7_1&);
        bool yAxis;
        std::vector<QString> names;
        const char* question;
    };
    const Case cases[] = {
        {"Command7",
         [](Form7_1& f) { return f.Command7; },
         true,
         {L("\\< Absorbance"), L("\\< Transmittance(%)"), L("\\< Fluorescence Intensity"),
          L("\\< Log(Intensity)")},
         "縦軸表記を標準に設定します"},
        // Not the defaults "\< Abs." and "\< Log(Int.)".
        {"Command18",
         [](Form7_1& f) { return f.Command18; },
         true,
         {L("\\< Abs"), L("\\< T(%)"), L("\\< Fl. Int."), L("\\< Log(Int)")},
         "縦軸表記を標準に設定します"},
        {"Command9",
         [](Form7_1& f) { return f.Command9; },
         true,
         {L("\\< u1 A"), L("\\< u1 T"), L("\\< u1 F"), L("\\< u1 LF")},
         "縦軸表記をUser標準に設定します"},
        {"Command21",
         [](Form7_1& f) { return f.Command21; },
         true,
         {L("\\< u2 A"), L("\\< u2 T"), L("\\< u2 F"), L("\\< u2 LF")},
         "縦軸表記をUser標準に設定します"},
        {"Command13",
         [](Form7_1& f) { return f.Command13; },
         false,
         {L("\\< Wavelength(nm)"), L("\\< Wavenumber(cm\\+1 -1\\+0 )"), L("\\< Wavelength(\\g1 m\\g0 m)")},
         "横軸表記を標準に設定します"},
        {"Command19",
         [](Form7_1& f) { return f.Command19; },
         false,
         {L("\\< \\g1 l\\g0 /nm"), L("\\< \\g1 n\\g0 /cm\\+1 -1\\+0 "), L("\\< \\g1 l\\g0 /\\g1 m\\g0 m")},
         "横軸表記を標準に設定します"},
        {"Command8",
         [](Form7_1& f) { return f.Command8; },
         false,
         {L("\\< u1 L"), L("\\< u1 N"), L("\\< u1 M")},
         "横軸表記をUser標準に設定します"},
        {"Command20",
         [](Form7_1& f) { return f.Command20; },
         false,
         {L("\\< u2 L"), L("\\< u2 N"), L("\\< u2 M")},
         "横軸表記をUser標準に設定します"},
    };
    Form7_1 f;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.button);
        PrintSettingsCopy.YLabelA = PrintSettingsCopy.YLabelT = PrintSettingsCopy.YLabelF =
            PrintSettingsCopy.YLabelLF = L("\\< before y");
        PrintSettingsCopy.XLabelL = PrintSettingsCopy.XLabelN = PrintSettingsCopy.XLabelM = L("\\< before x");
        const PrintSettingsWorkingCopy before = PrintSettingsCopy;
        MarkPreviews(f);

        // No: nothing changes, nothing is redrawn.
        asked->clear();
        int32_t beeps = BeepCount();
        NextAnswer(false, asked);
        k.get(f)->click();
        EXPECT_EQ(BeepCount() - beeps, 1);
        ASSERT_EQ(asked->size(), 1u);
        EXPECT_EQ((*asked)[0].text, L(k.question));
        EXPECT_EQ((*asked)[0].style, 52);
        EXPECT_EQ((*asked)[0].caption, L("確認"));
        EXPECT_TRUE(PrintSettingsCopy == before);
        for (int i : kPreviews) EXPECT_TRUE(Untouched(f.Picture4[i])) << i;

        // Yes: this axis's names are the set's, and only its previews are redrawn.
        beeps = BeepCount();
        NextAnswer(true, asked);
        k.get(f)->click();
        EXPECT_EQ(BeepCount() - beeps, 1);
        ASSERT_EQ(asked->size(), 2u);
        EXPECT_EQ((*asked)[1].text, L(k.question));
        PrintSettingsWorkingCopy want = before;
        if (k.yAxis) {
            want.YLabelA = k.names[0], want.YLabelT = k.names[1], want.YLabelF = k.names[2];
            want.YLabelLF = k.names[3];
        } else {
            want.XLabelL = k.names[0], want.XLabelN = k.names[1], want.XLabelM = k.names[2];
        }
        EXPECT_TRUE(PrintSettingsCopy == want);
        const auto y = YNames();
        const auto x = XNames();
        EXPECT_EQ(
            k.yAxis ? std::vector<QString>(y.begin(), y.end()) : std::vector<QString>(x.begin(), x.end()),
            k.names);
        for (int i : kPreviews) EXPECT_EQ(Untouched(f.Picture4[i]), k.yAxis != (i < 20)) << i;
    }
}

// The x "標準(Long)に戻す" answered Yes: the three x previews show the long titles; the picture of
// the axis tab is kept for a person to look at.
TEST_F(AxisNames, LongXNamesShowInThePreviews) {
    const QString dir = lqtest::KeptPicturePath(QStringLiteral("print_settings"));
    QDir().mkpath(dir);
    Form7_1 f;
    f.show();
    f.SSTab1->SetTab(1);
    DoEvents();
    const QImage shortWavenumber = f.Picture4[21]->Image().copy();
    NextAnswer(true, asked);
    f.Command13->click();
    DoEvents();
    ASSERT_TRUE(f.grab().save(QDir(dir).filePath(QStringLiteral("tab1_long_x_names.png"))));
    const char* titles[] = {"\\< Wavelength(nm)", "\\< Wavenumber(cm\\+1 -1\\+0 )",
                            "\\< Wavelength(\\g1 m\\g0 m)"};
    for (int i = 0; i < 3; ++i) {
        FramedBox want;
        want.resize(f.Picture4[20 + i]->size());
        DrawAxisNamePreview(&want, L(titles[i]), PrintSettingsCopy.PrintFontXLabel);
        EXPECT_EQ(f.Picture4[20 + i]->Image(), want.Image()) << i;
    }
    // The -1 is raised: the title differs from the same text written on the line.
    FramedBox plain;
    plain.resize(f.Picture4[21]->size());
    DrawAxisNamePreview(&plain, L("\\< Wavenumber(cm-1)"), PrintSettingsCopy.PrintFontXLabel);
    EXPECT_NE(f.Picture4[21]->Image(), plain.Image());
    EXPECT_NE(f.Picture4[21]->Image(), shortWavenumber);
    // The three previews, four times enlarged, for a person to look at.
    const QImage& first = f.Picture4[20]->Image();
    QImage three(first.width(), first.height() * 3, QImage::Format_RGB32);
    for (int i = 0; i < 3; ++i)
        for (int y = 0; y < first.height(); ++y)
            for (int x = 0; x < first.width(); ++x)
                three.setPixel(x, i * first.height() + y, f.Picture4[20 + i]->Image().pixel(x, y));
    ASSERT_TRUE(
        three.scaled(three.size() * 4).save(QDir(dir).filePath(QStringLiteral("long_x_names_x4.png"))));
}

// ---- Form31 and Form32 ----

TEST_F(AxisNames, UserStandardDialogsShowTheSettingsInTheCommittedTitleFonts) {
    PrintFontYLabel.Name = L("Times New Roman");
    PrintFontXLabel.Name = L("Courier New");
    struct Case {
        const char* name;
        std::function<std::unique_ptr<UserAxisNamesDialog>()> make;
        std::vector<int> rows;
        std::vector<QString*> settings;
        const FontRecord* font;
        std::array<const char*, 3> titles;  // form, frame 0, frame 1
    };
    const Case cases[] = {
        {"Form31",
         [] { return std::make_unique<Form31>(); },
         {0, 1, 2, 3, 10, 11, 12, 13},
         {&UserStdYLabelA, &UserStdYLabelT, &UserStdYLabelF, &UserStdYLabelLF, &UserStdYLabelA1,
          &UserStdYLabelT1, &UserStdYLabelF1, &UserStdYLabelLF1},
         &PrintFontYLabel,
         {"User設定の標準縦軸名称を作成", "縦軸表示(User-1)", "縦軸表示(User-2)"}},
        {"Form32",
         [] { return std::make_unique<Form32>(); },
         {0, 1, 2, 10, 11, 12},
         {&UserStdXLabelL, &UserStdXLabelN, &UserStdXLabelM, &UserStdXLabelLW, &UserStdXLabelNW,
          &UserStdXLabelMW},
         &PrintFontXLabel,
         {"User設定の標準横軸名称を作成", "横軸表示(User-1)", "横軸表示(User-2)"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // The print settings dialog's working copy has another title font: it is not used.
        PrintSettingsCopy.PrintFontYLabel.Name = PrintSettingsCopy.PrintFontXLabel.Name = L("Arial");
        const std::unique_ptr<UserAxisNamesDialog> d = k.make();
        EXPECT_EQ(d->windowTitle(), L(k.titles[0]));
        EXPECT_EQ(d->Frame1[0]->title(), L(k.titles[1]));
        EXPECT_EQ(d->Frame1[1]->title(), L(k.titles[2]));
        EXPECT_FALSE(d->windowFlags() & Qt::WindowCloseButtonHint);
        for (size_t r = 0; r < k.rows.size(); ++r) {
            const int i = k.rows[r];
            SCOPED_TRACE(i);
            EXPECT_EQ(d->Names[i], *k.settings[r]);
            EXPECT_EQ(d->Picture1[i]->parentWidget(), d->Frame1[i < 10 ? 0 : 1]);
            FramedBox want;
            want.resize(d->Picture1[i]->size());
            DrawAxisNamePreview(&want, *k.settings[r], *k.font);
            EXPECT_EQ(d->Picture1[i]->Image(), want.Image());
            FramedBox other;
            other.resize(d->Picture1[i]->size());
            DrawAxisNamePreview(&other, *k.settings[r], PrintSettingsCopy.PrintFontYLabel);
            EXPECT_NE(d->Picture1[i]->Image(), other.Image());
        }
    }
}

TEST_F(AxisNames, CancelClosesAtOnceWithoutChangesAndAsksAfterOne) {
    const QString before = UserStdYLabelF1;
    // Right after opening: closed without a question.
    Next<Form31>([](Form31& d) { d.Command2->click(); });
    {
        Form31 d;
        ShowModal(d);
    }
    EXPECT_EQ(ShownModalTitles(), QStringList{L("User設定の標準縦軸名称を作成")});
    EXPECT_EQ(PendingModalScripts(), 0);

    // After a change: No keeps the dialog open with the change, Yes closes and discards it.
    bool openAfterNo = false;
    QString keptAfterNo;
    const int32_t beeps = BeepCount();
    Next<Form31>([&](Form31& d) {
        d.Names[12] = L("\\< changed");
        NextAnswer(false, asked);
        d.Command2->click();
        openAfterNo = d.isVisible();
        keptAfterNo = d.Names[12];
        NextAnswer(true, asked);
        d.Command2->click();
    });
    {
        Form31 d;
        ShowModal(d);
    }
    EXPECT_TRUE(openAfterNo);
    EXPECT_EQ(BeepCount() - beeps, 2);  // a beep before each question
    EXPECT_EQ(keptAfterNo, L("\\< changed"));
    ASSERT_EQ(asked->size(), 2u);
    for (const Asked& a : *asked) {
        EXPECT_EQ(a.text, L("変更されています。破棄しますか"));
        EXPECT_EQ(a.style, 52);
        EXPECT_EQ(a.caption, L("確認"));
    }
    EXPECT_EQ(UserStdYLabelF1, before);

    // A name changed and changed back counts as no change.
    asked->clear();
    Next<Form32>([&](Form32& d) {
        d.Names[1] = L("\\< other");
        d.Names[1] = UserStdXLabelN;
        d.Command2->click();
    });
    {
        Form32 d;
        ShowModal(d);
    }
    EXPECT_TRUE(asked->empty());
}

// "確定" writes the user standards at once; the print settings dialog's names change only through
// a user-standard button, and cancelling it keeps the new user standards.
TEST_F(AxisNames, ConfirmedUserStandardsReachTheNamesOnlyThroughTheirButtons) {
    const QString yBefore = YLabelA;
    const QString xBefore = XLabelN;
    Run([&](Form7_1& f) {
        Next<Form31>([](Form31& d) {
            d.Names[0] = L("\\< new A");
            d.Names[13] = L("\\< new LF1");
            d.Command1->click();
        });
        f.Command11->click();
        EXPECT_EQ(UserStdYLabelA, L("\\< new A"));
        EXPECT_EQ(UserStdYLabelLF1, L("\\< new LF1"));
        EXPECT_EQ(UserStdYLabelT, L("\\< u1 T"));
        EXPECT_EQ(PrintSettingsCopy.YLabelA, yBefore);

        NextAnswer(true, asked);
        f.Command9->click();
        EXPECT_EQ(PrintSettingsCopy.YLabelA, L("\\< new A"));
        NextAnswer(true, asked);
        f.Command21->click();
        EXPECT_EQ(PrintSettingsCopy.YLabelLF, L("\\< new LF1"));

        Next<Form32>([](Form32& d) {
            d.Names[1] = L("\\< new N");
            d.Command1->click();
        });
        f.Command12->click();
        EXPECT_EQ(PrintSettingsCopy.XLabelN, xBefore);
        f.Command2->click();
    });
    EXPECT_EQ(MainForm().Tag, L("0"));
    EXPECT_EQ(UserStdXLabelN, L("\\< new N"));
    EXPECT_EQ(UserStdYLabelA, L("\\< new A"));
    EXPECT_EQ(YLabelA, yBefore);
    EXPECT_EQ(XLabelN, xBefore);
}

TEST_F(AxisNames, PicturesOfForm31AndForm32) {
    InitDefaultSettings();  // the user standards as a new user has them
    const QString dir = lqtest::KeptPicturePath(QStringLiteral("print_settings"));
    QDir().mkpath(dir);
    Form31 y;
    Form32 x;
    for (UserAxisNamesDialog* d :
         {static_cast<UserAxisNamesDialog*>(&y), static_cast<UserAxisNamesDialog*>(&x)}) {
        SCOPED_TRACE(d->objectName().toStdString());
        d->show();
        DoEvents();
        // Every caption fits its label, and every control lies inside the form.
        for (const UserAxisNameRow& r : d->Rows()) {
            EXPECT_LE(d->RowCaption[r.index]->sizeHint().width(), d->RowCaption[r.index]->width() + 1);
            EXPECT_LE(d->Picture1[r.index]->geometry().right(), d->Frame1[0]->width());
        }
        EXPECT_LE(d->Command2->geometry().bottom(), d->height());
        EXPECT_LE(d->Frame1[1]->geometry().bottom(), d->Command1->geometry().top());
        ASSERT_TRUE(d->grab().save(QDir(dir).filePath(d->objectName() + QStringLiteral(".png"))));
    }
}

}  // namespace
