/*
 * Gathers small form helpers over Qt: twip-to-pixel conversion, fixed outer sizes, tab-order rules
 * and the busy pointer, whose state lives in one file-level flag.
 */
#include "platform/forms/ui.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QWidget>
#include <algorithm>

#include "base/text/rounding.h"

namespace lq {
namespace {
bool g_busy = false;

Qt::FocusPolicy WithoutTab(Qt::FocusPolicy policy) {
    // Clears only the tab bit, so StrongFocus becomes ClickFocus and WheelFocus keeps both click
    // and wheel.
    return static_cast<Qt::FocusPolicy>(policy & ~Qt::TabFocus);
}

// Sets a control's own focus rule; a part that hands its focus on keeps its rule.
void SetOwnFocusPolicy(QWidget* w, Qt::FocusPolicy policy) {
    if (!w->focusProxy()) w->setFocusPolicy(policy);
}
}

// Example: 100 twips is 6.67 pixels, giving 7; 22.5 twips is 1.5, giving 2; 37.5 twips is 2.5,
// also giving 2.
int TwipsToPixels(double twips) { return static_cast<int>(RoundHalfEven(twips / kTwipsPerPixel)); }

void DoEvents() {
    if (QCoreApplication::instance()) QCoreApplication::processEvents();
}

void SetFixedOuterSize(QWidget* form, double widthTwips, double heightTwips) {
    // Example: an outer size of 4890 by 3600 twips gives a client area of 4800/15 = 320 by 3180/15
    // = 212 pixels.
    form->setFixedSize(TwipsToPixels(widthTwips - kFormFrameTwips),
                       TwipsToPixels(heightTwips - kFormCaptionTwips - kFormFrameTwips));
}

void TakeOutOfTabOrder(QWidget* form) {
    for (QWidget* w : form->findChildren<QWidget*>()) SetOwnFocusPolicy(w, WithoutTab(w->focusPolicy()));
}

void GiveFocusOnlyTo(QWidget* form, std::initializer_list<const QWidget*> boxes) {
    for (QWidget* w : form->findChildren<QWidget*>()) {
        const bool inBox = std::any_of(boxes.begin(), boxes.end(),
                                       [w](const QWidget* b) { return b == w || b->isAncestorOf(w); });
        SetOwnFocusPolicy(w, inBox ? WithoutTab(w->focusPolicy()) : Qt::NoFocus);
    }
}

void SetBusyCursor(bool busy) {
    if (busy == g_busy) return;
    g_busy = busy;
    // The flag is already updated without a GUI application, so BusyCursorShown tracks the
    // requests even when no pointer is changed.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
    if (busy)
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    else
        QGuiApplication::restoreOverrideCursor();
}

bool BusyCursorShown() { return g_busy; }

}  // namespace lq
