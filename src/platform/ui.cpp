/*
 * Converts twips to pixels, sizes fixed forms from outer twip figures, yields to Qt's event loop,
 * and tracks the program's busy pointer.
 */
#include "platform/ui.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QWidget>

#include "platform/rounding.h"

namespace lq {
namespace {
bool g_busy = false;
}

// Example: 112.5 twips is 7.5 pixels, which rounds to 8; 97.5 twips is 6.5, which rounds to 6.
int TwipsToPixels(double twips) { return static_cast<int>(RoundHalfEven(twips / kTwipsPerPixel)); }

void DoEvents() {
    if (QCoreApplication::instance()) QCoreApplication::processEvents();
}

void SetFixedOuterSize(QWidget* form, double widthTwips, double heightTwips) {
    form->setFixedSize(TwipsToPixels(widthTwips - kFormFrameTwips),
                       TwipsToPixels(heightTwips - kFormCaptionTwips - kFormFrameTwips));
}

void SetBusyCursor(bool busy) {
    // Repeats return early, so the one override pushed is undone by one restore.
    if (busy == g_busy) return;
    g_busy = busy;
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
    if (busy)
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    else
        QGuiApplication::restoreOverrideCursor();
}

bool BusyCursorShown() { return g_busy; }

}  // namespace lq
