/*
 * Reads and sets a widget's position and size in twips by converting through PixelsToTwips and
 * TwipsToPixels. It also packs colors into integers with red in the low byte and sets fonts and
 * palette colors. Each setter changes one coordinate or dimension and keeps the others.
 */
#include "platform/control_geometry.h"

#include <QLabel>
#include <QPalette>
#include <QWidget>
#include <algorithm>

#include "platform/ui.h"

namespace lq {

// Red is taken from the low byte and blue from the third, so 0x123456 gives red 0x56, green 0x34
// and blue 0x12.
QColor ColorFromRgb(int32_t rgb) { return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF); }

int32_t RgbFromColor(const QColor& color) {
    // This is the inverse of ColorFromRgb; alpha is not kept.
    return static_cast<int32_t>(color.red() | (color.green() << 8) | (color.blue() << 16));
}

double TwipLeft(const QWidget* w) { return PixelsToTwips(w->x()); }
double TwipTop(const QWidget* w) { return PixelsToTwips(w->y()); }
double TwipWidth(const QWidget* w) { return PixelsToTwips(w->width()); }
double TwipHeight(const QWidget* w) { return PixelsToTwips(w->height()); }

void SetTwipLeft(QWidget* w, double twips) { w->move(TwipsToPixels(twips), w->y()); }

void SetTwipTop(QWidget* w, double twips) { w->move(w->x(), TwipsToPixels(twips)); }

void SetTwipWidth(QWidget* w, double twips) {
    // A negative value leaves the width as it is, while zero resizes it to zero pixels.
    if (twips < 0) return;
    w->resize(TwipsToPixels(twips), w->height());
}

void SetTwipHeight(QWidget* w, double twips) {
    if (twips < 0) return;
    w->resize(w->width(), TwipsToPixels(twips));
}

// A negative width or height leaves that dimension unchanged while the position still moves.
void SetTwipGeometry(QWidget* w, double left, double top, double width, double height) {
    SetTwipLeft(w, left);
    SetTwipTop(w, top);
    SetTwipWidth(w, width);
    SetTwipHeight(w, height);
}

void SetFontSize(QWidget* w, double points) {
    // Written as a negation so that zero, negative values and NaN are all ignored.
    if (!(points > 0)) return;
    QFont f = w->font();
    f.setPointSizeF(points);
    w->setFont(f);
}

void SetForeColor(QWidget* w, int32_t rgb) {
    QPalette p = w->palette();
    const QColor c = ColorFromRgb(rgb);
    // All three text roles are set so that labels, buttons and edit fields all show the color.
    p.setColor(QPalette::WindowText, c);
    p.setColor(QPalette::ButtonText, c);
    p.setColor(QPalette::Text, c);
    w->setPalette(p);
}

void SetBackColor(QWidget* w, int32_t rgb) {
    QPalette p = w->palette();
    const QColor c = ColorFromRgb(rgb);
    p.setColor(QPalette::Window, c);
    p.setColor(QPalette::Button, c);
    w->setPalette(p);
    // Without auto-fill, the Window color is not painted behind the widget.
    w->setAutoFillBackground(true);
}

// Only WindowText is read, the role SetForeColor sets first.
int32_t ForeColorOf(const QWidget* w) { return RgbFromColor(w->palette().color(QPalette::WindowText)); }

int32_t BackColorOf(const QWidget* w) { return RgbFromColor(w->palette().color(QPalette::Window)); }

void FitLabelToText(QLabel* label) {
    // An empty label keeps the height of one line.
    const QSize hint = label->sizeHint();
    // The max keeps the hint's height when it is taller than one line.
    label->resize(hint.width(), std::max(hint.height(), label->fontMetrics().height()));
}

}  // namespace lq
