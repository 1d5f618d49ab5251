/*
 * Builds the splash window and shows it while start-up runs. The constructor lays out the caption,
 * the version label and the progress bar in twips, and Form_Load starts Timer1. Each 100 ms tick
 * moves the bar one step. ShowSplash, SplashIfLoaded and UnloadSplash share one instance held in
 * g_splash.
 */
#include "startup/splash.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QScreen>
#include <QTimer>

#include "core/version.h"
#include "platform/forms/control_builder.h"
#include "platform/forms/control_geometry.h"
#include "platform/forms/ui.h"

namespace lq {
namespace {

// As a QPointer it reads null once the form is destroyed, so ShowSplash then builds a new one.
QPointer<Form00> g_splash;

// Outer size of the window in twips, frame and caption included.
constexpr double kWidthTwips = 5400;
constexpr double kHeightTwips = 2700;
constexpr int32_t kBackColor = 0x000080;  // dark red
constexpr int32_t kWhite = 0xFFFFFF;

}  // namespace

Form00::Form00(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("Form00"));
    setWindowTitle(QStringLiteral("\"吸収・蛍光\"スペクトル"));
    SetFixedOuterSize(this, kWidthTwips, kHeightTwips);
    SetBackColor(this, kBackColor);
    setCursor(Qt::WaitCursor);

    QFont caption = FormFont(18);
    caption.setBold(true);
    caption.setItalic(true);
    Label1 = NewLabel(this, "Label1", QStringLiteral("しばらくお待ち下さい"),
                      {0, 240, kWidthTwips - kFormFrameTwips, 600});
    Label1->setFont(caption);
    Label1->setAlignment(Qt::AlignCenter);
    SetForeColor(Label1, kWhite);

    Label2 = NewLabel(this, "Label2", QString(), {0, 960, kWidthTwips - kFormFrameTwips, 360},
                      {QStringLiteral("Arial"), 12});
    Label2->setAlignment(Qt::AlignCenter);
    SetForeColor(Label2, kWhite);

    ProgressBar1 =
        NewControl<QProgressBar>(this, "ProgressBar1", {360, 1560, kWidthTwips - kFormFrameTwips - 720, 300});
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setTextVisible(false);

    Timer1 = new QTimer(this);
    Timer1->setInterval(100);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });

    Form_Load();
}

void Form00::Form_Load() {
    Label2->setText(VersionText());
    ProgressBar1->setValue(0);
    Timer1->start();
}

void Form00::Timer1_Timer() {
    ++counter_;
    // The counter runs 1 .. 100 and then drops to 0 on the 101st tick, so one sweep takes 101
    // ticks, about 10.1 s.
    if (counter_ > 100) counter_ = 0;
    ProgressBar1->setValue(counter_);
}

void ShowSplash() {
    if (!g_splash) g_splash = new Form00();
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect s = screen->availableGeometry();
        // The window is centred on the primary screen's available area; with no primary screen it
        // keeps its position.
        g_splash->move(s.center() - g_splash->rect().center());
    }
    g_splash->show();
    g_splash->raise();
}

Form00* SplashIfLoaded() { return g_splash.data(); }

void UnloadSplash() {
    Form00* splash = g_splash.data();
    if (!splash) return;
    // g_splash is cleared first, so SplashIfLoaded returns nullptr at once. The timer is stopped
    // so no tick reaches a form that is waiting for deleteLater.
    g_splash.clear();
    splash->Timer1->stop();
    splash->hide();
    splash->deleteLater();
}

}  // namespace lq
