/*
 * Converts between twips and pixels for the place and size of a widget, and sets fonts and palette
 * colours. Each setter changes one property and keeps the others.
 */
#include "platform/forms/control_geometry.h"

#include <QColor>
#include <QLabel>
#include <QPalette>
#include <QWidget>
#include <algorithm>

#include "platform/drawing/surface.h"
#include "platform/forms/ui.h"

namespace lq {

double TwipLeft(const QWidget* w) { return PixelsToTwips(w->x()); }
double TwipTop(const QWidget* w) { return PixelsToTwips(w->y()); }
double TwipWidth(const QWidget* w) { return PixelsToTwips(w->width()); }
double TwipHeight(const QWidget* w) { return PixelsToTwips(w->height()); }

void SetTwipLeft(QWidget* w, double twips) { w->move(TwipsToPixels(twips), w->y()); }

void SetTwipTop(QWidget* w, double twips) { w->move(w->x(), TwipsToPixels(twips)); }

void SetTwipWidth(QWidget* w, double twips) {
    // Only negative sizes are refused. A width of 0 resizes the control to zero pixels.
    if (twips < 0) return;
    w->resize(TwipsToPixels(twips), w->height());
}

void SetTwipHeight(QWidget* w, double twips) {
    if (twips < 0) return;
    w->resize(w->width(), TwipsToPixels(twips));
}

void SetTwipGeometry(QWidget* w, double left, double top, double width, double height) {
    SetTwipLeft(w, left);
    SetTwipTop(w, top);
    // A refused width or height in SetTwipGeometry leaves that side as it was, while the control
    // still moves.
    SetTwipWidth(w, width);
    SetTwipHeight(w, height);
}

void SetFontSize(QWidget* w, double points) {
    // Written as !(points > 0) so that NaN is refused along with zero and negative sizes.
    if (!(points > 0)) return;
    QFont f = w->font();
    f.setPointSizeF(points);
    w->setFont(f);
}

void SetForeColor(QWidget* w, int32_t rgb) {
    QPalette p = w->palette();
    const QColor c = ColorOfRgb(rgb);
    // Three roles cover the text of labels, buttons and text boxes. ForeColorOf reads back only
    // WindowText.
    p.setColor(QPalette::WindowText, c);
    p.setColor(QPalette::ButtonText, c);
    p.setColor(QPalette::Text, c);
    w->setPalette(p);
}

void SetBackColor(QWidget* w, int32_t rgb) {
    QPalette p = w->palette();
    const QColor c = ColorOfRgb(rgb);
    p.setColor(QPalette::Window, c);
    p.setColor(QPalette::Button, c);
    w->setPalette(p);
    // Without this the widget would not fill its background with the Window colour just set.
    w->setAutoFillBackground(true);
}

int32_t ForeColorOf(const QWidget* w) { return RgbOfColor(w->palette().color(QPalette::WindowText)); }

int32_t BackColorOf(const QWidget* w) { return RgbOfColor(w->palette().color(QPalette::Window)); }

int32_t SwatchTextColor(int32_t rgb) {
    // 0x808080 gives 128 × 3 = 384, so the text is white. 0x808081 gives 385, so it is black.
    const int sum = (rgb & 0xFF) + ((rgb >> 8) & 0xFF) + ((rgb >> 16) & 0xFF);
    return sum <= 384 ? 0xFFFFFF : 0x000000;
}

void FitLabelToText(QLabel* label) {
    // An empty label keeps the height of one line.
    const QSize hint = label->sizeHint();
    label->resize(hint.width(), std::max(hint.height(), label->fontMetrics().height()));
}

}  // namespace lq
