#pragma once
// Places, sizes, fonts and colours of controls as forms set them: lengths in twips relative to the
// parent (15 twips a pixel), font sizes in points, colours as RGB with red in the low byte.

#include <cstdint>

class QLabel;
class QWidget;

namespace lq {

double TwipLeft(const QWidget* w);
double TwipTop(const QWidget* w);
double TwipWidth(const QWidget* w);
double TwipHeight(const QWidget* w);

// Each edge is rounded to whole pixels on its own, halves to even. Negative sizes are refused
// (the control keeps its size), as the forms framework refuses them.
void SetTwipLeft(QWidget* w, double twips);
void SetTwipTop(QWidget* w, double twips);
void SetTwipWidth(QWidget* w, double twips);
void SetTwipHeight(QWidget* w, double twips);
void SetTwipGeometry(QWidget* w, double left, double top, double width, double height);

// Sets the font size in points; a size of 0 or below is refused and the font stays.
void SetFontSize(QWidget* w, double points);

// Text colour and background colour. Setting a background makes the control opaque.
void SetForeColor(QWidget* w, int32_t rgb);
void SetBackColor(QWidget* w, int32_t rgb);
int32_t ForeColorOf(const QWidget* w);
int32_t BackColorOf(const QWidget* w);

// The text colour on a colour swatch (a colour cell or sample): white when R + G + B is 384 or
// less, else black.
int32_t SwatchTextColor(int32_t rgb);

// Fits a label to its text and font, as a label with automatic size does.
void FitLabelToText(QLabel* label);

}  // namespace lq
