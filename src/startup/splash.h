#pragma once
// The splash window shown while the program builds its tables at start: the program's version and
// a progress bar that moves whenever the start-up yields to the event loop.

#include <QWidget>
#include <cstdint>

class QLabel;
class QProgressBar;
class QTimer;

namespace lq {

class Form00 : public QWidget {
    Q_OBJECT

public:
    explicit Form00(QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;  // "しばらくお待ち下さい"
    QLabel* Label2 = nullptr;  // the version
    QProgressBar* ProgressBar1 = nullptr;
    QTimer* Timer1 = nullptr;

    void Form_Load();
    // One step of the bar: 0 .. 100, then from 0 again.
    void Timer1_Timer();
    int16_t Counter() const { return counter_; }

private:
    int16_t counter_ = 0;
};

// Shows the splash, modeless and centred on the screen, loading it when needed.
void ShowSplash();
// The splash while it is loaded, else nullptr.
Form00* SplashIfLoaded();
void UnloadSplash();

}  // namespace lq
