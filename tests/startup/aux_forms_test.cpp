// The hidden auxiliary form, the splash and the printer list.

#include <QLabel>
#include <QProgressBar>
#include <QPrinter>
#include <set>

#include "core/aux_form.h"
#include "core/version.h"
#include "platform/forms/control_geometry.h"
#include "platform/printer/printer.h"
#include "platform/richtext/rich_text_box.h"
#include "startup/splash.h"
#include "startup_fixture.h"

using namespace lq;

namespace {

// The same form is returned by both accessors; each of the holders is distinct, carries its index
// in an "Index" property, and is white, disabled and auto-sized.
TEST(AuxForm, HoldsFiftyOneWhiteDisabledPictureHoldersAndIsNeverShown) {
    Form1& form = AuxForm();
    EXPECT_EQ(AuxFormIfLoaded(), &form);
    EXPECT_EQ(form.SysInfo1.OSPlatform, 2);
    std::set<PictureHolder*> distinct;
    for (int i = 0; i < kPictureHolderCount; ++i) {
        PictureHolder* holder = form.Picture40[i];
        ASSERT_NE(holder, nullptr) << i;
        distinct.insert(holder);
        EXPECT_EQ(holder->property("Index").toInt(), i);
        EXPECT_EQ(holder->BackColor(), 0xFFFFFF);
        EXPECT_FALSE(holder->isEnabled());
        EXPECT_TRUE(holder->AutoSize);
    }
    EXPECT_EQ(distinct.size(), static_cast<size_t>(kPictureHolderCount));
    EXPECT_FALSE(form.isVisible());
    // Its hidden rich-text box is the one RTF is normalised through.
    ASSERT_NE(form.RichTextBox1, nullptr);
    EXPECT_EQ(&HiddenRichTextBox(), form.RichTextBox1);
    EXPECT_FALSE(form.RichTextBox1->isVisible());

    // After unloading, the accessor reports no form.
    UnloadAuxForm();
    EXPECT_EQ(AuxFormIfLoaded(), nullptr);
    // Runs the pending deferred deletes, so the unloaded form is gone before the next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(Splash, ShowsTheVersionAndABarThatStartsAgainAfterAHundred) {
    EXPECT_EQ(VersionText(), QStringLiteral("Ver. ") + QString::number(kVersionMajor) + QStringLiteral(". ") +
                                 QString::number(kVersionMinor) + QStringLiteral(". ") +
                                 QString::number(kVersionRevision));
    ShowSplash();
    Form00* splash = SplashIfLoaded();
    ASSERT_NE(splash, nullptr);
    EXPECT_TRUE(splash->isVisible());
    EXPECT_EQ(splash->windowTitle(), QStringLiteral("\"吸収・蛍光\"スペクトル"));
    EXPECT_EQ(splash->Label1->text(), QStringLiteral("しばらくお待ち下さい"));
    EXPECT_EQ(splash->Label2->text(), VersionText());
    EXPECT_EQ(BackColorOf(splash), 0x000080);

    // One hundred ticks fill the bar; the next tick resets both the counter and the bar to 0.
    for (int i = 0; i < 100; ++i) splash->Timer1_Timer();
    EXPECT_EQ(splash->ProgressBar1->value(), 100);
    splash->Timer1_Timer();
    EXPECT_EQ(splash->Counter(), 0);
    EXPECT_EQ(splash->ProgressBar1->value(), 0);

    UnloadSplash();
    EXPECT_EQ(SplashIfLoaded(), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(PrinterObject, ListsTheInstalledPrintersAndPdfLast) {
    const std::vector<PrinterEntry> list = PrinterList();
    ASSERT_FALSE(list.empty());
    EXPECT_EQ(list.back().DeviceName, QStringLiteral("PDF"));

    const QString before = Printer().DeviceName();
    EXPECT_FALSE(before.isEmpty());
    // An unknown name fails and leaves the current selection unchanged.
    EXPECT_FALSE(Printer().SelectByName(QStringLiteral("no such printer")));
    EXPECT_EQ(Printer().DeviceName(), before);
    EXPECT_TRUE(Printer().SelectByName(QStringLiteral("PDF")));
    EXPECT_EQ(Printer().DeviceName(), QStringLiteral("PDF"));
    EXPECT_EQ(Printer().Device().outputFormat(), QPrinter::PdfFormat);
    // Restores the printer selected at the start, so later tests see it again.
    Printer().SelectByName(before);
}

}  // namespace
