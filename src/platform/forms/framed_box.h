#pragma once
// A picture box with a border, as the print settings dialogs use for colour swatches and
// axis-name previews. BorderStyle 1 draws a thin raised-looking frame round the box; 0 draws
// none (a flat box), which a colour swatch shows while the colour dialog is open.

#include <cstdint>

#include "platform/forms/picture_box.h"

namespace lq {

class FramedBox : public PictureBox {
    Q_OBJECT

public:
    using PictureBox::PictureBox;

    int16_t BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(int16_t style);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int16_t borderStyle_ = 1;
};

}  // namespace lq
