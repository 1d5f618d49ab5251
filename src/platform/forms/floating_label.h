#pragma once
// A label that floats over a picture box and follows the pointer (the page editor's note beside
// the pointer), in a back colour of its own with a border.
//
// It fills its background in its own paint rather than have the window system fill it. The window
// system moves a child it takes for opaque by copying its pixels, and then (Qt 6.4) repaints the
// picture box under it without the widgets that lie over the box: a page scrolled under the tool
// bar, the command column and the scroll bars was painted over them at each step of a drag, and
// stayed there after it. A label the window system takes for transparent is moved by repainting
// the window where it was and where it goes, every widget in its place.

#include <QColor>
#include <QLabel>
#include <cstdint>

namespace lq {

class FloatingLabel : public QLabel {
    Q_OBJECT

public:
    explicit FloatingLabel(QWidget* parent = nullptr);

    void SetBackColor(int32_t rgb);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor back_ = Qt::white;
};

}  // namespace lq
