#include <gtest/gtest.h>

#include <QDialog>
#include <QGuiApplication>
#include <QPushButton>

#include "platform/modal.h"
#include "platform/ui.h"

using namespace lq;

TEST(Modal, ScriptAnswersTheNextDialog) {
    QDialog dlg;
    dlg.setWindowTitle("t");
    auto* ok = new QPushButton("OK", &dlg);
    QObject::connect(ok, &QPushButton::clicked, &dlg, &QDialog::accept);
    QueueModalScript([](QDialog& d) { d.findChild<QPushButton*>()->click(); });
    EXPECT_EQ(ShowModal(dlg), QDialog::Accepted);
    EXPECT_EQ(PendingModalScripts(), 0);
}

TEST(Modal, UnscriptedDialogIsClosedInTestMode) {
    ResetUnscriptedModalCount();
    QDialog dlg;
    dlg.setWindowTitle("nobody answers");
    EXPECT_EQ(ShowModal(dlg), QDialog::Rejected);
    EXPECT_EQ(UnscriptedModalCount(), 1);
    EXPECT_EQ(ShownModalTitles().back(), "nobody answers");
    // A script that forgets to answer still lets the caller go on.
    QueueModalScript([](QDialog&) {});
    EXPECT_EQ(ShowModal(dlg), QDialog::Rejected);
    ResetUnscriptedModalCount();
}

TEST(Ui, TwipsAndBusyCursor) {
    EXPECT_EQ(TwipsToPixels(1440), 96);
    EXPECT_EQ(TwipsToPixels(405), 27);
    EXPECT_EQ(TwipsToPixels(22.5), 2);  // 1.5 -> 2
    SetBusyCursor(true);
    SetBusyCursor(true);
    EXPECT_TRUE(BusyCursorShown());
    SetBusyCursor(false);
    EXPECT_FALSE(BusyCursorShown());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    { BusyCursorScope scope; EXPECT_TRUE(BusyCursorShown()); }
    EXPECT_FALSE(BusyCursorShown());
}
