#include "platform/forms/picture_box.h"

#include <QMouseEvent>
#include <QPainter>

#include "platform/drawing/input_codes.h"
#include "platform/forms/ui.h"

namespace lq {
namespace {

int16_t ButtonsOf(Qt::MouseButtons b) {
    int16_t v = 0;
    if (b & Qt::LeftButton) v |= 1;
    if (b & Qt::RightButton) v |= 2;
    if (b & Qt::MiddleButton) v |= 4;
    return v;
}

}  // namespace

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::ClickFocus);
    FitImage();
}

PictureBox::~PictureBox() = default;

Surface& PictureBox::Dc() {
    FitImage();
    return *surface_;
}

const QImage& PictureBox::Image() const {
    FitImage();
    return image_;
}

void PictureBox::FitImage() const {
    const QSize size = this->size().expandedTo(QSize(1, 1));
    if (surface_ && image_.size() == size) return;
    DrawState state;
    // Texts on the screen are drawn at the sizes the layouts measure them at (a few pixels a point
    // make whole-pixel glyphs end off the measured width), so their runs lie as on the print.
    state.Sizing = TextSizing::Measured;
    QPoint position;
    if (surface_) {
        state = surface_->State();
        position = surface_->CurrentPosition();
        surface_->End();
    }
    QImage fresh(size, QImage::Format_RGB32);
    fresh.fill(ColorOfRgb(backColor_));
    if (!image_.isNull()) {
        QPainter p(&fresh);
        p.drawImage(0, 0, image_);
    }
    image_ = std::move(fresh);
    surface_ = std::make_unique<PainterSurface>(image_, ScreenCaps(screen()));
    surface_->SetState(state);
    surface_->MoveTo(position.x(), position.y());
    PictureBox* self = const_cast<PictureBox*>(this);
    surface_->SetOnDrawn([self] { self->update(); });
}

void PictureBox::Cls() {
    FitImage();
    surface_->FillRect(image_.rect(), backColor_);
    surface_->MoveTo(0, 0);
}

void PictureBox::SetBackColor(int32_t rgb) {
    backColor_ = rgb;
    Cls();
}

void PictureBox::paintEvent(QPaintEvent* event) {
    FitImage();
    QPainter p(this);
    p.drawImage(event->rect(), image_, event->rect());
}

void PictureBox::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    FitImage();
    emit Resize();
}

void PictureBox::mousePressEvent(QMouseEvent* event) {
    emit MouseDown(ButtonsOf(event->button()), ShiftStateOf(event->modifiers()), static_cast<float>(event->position().x()),
                   static_cast<float>(event->position().y()));
}

void PictureBox::mouseMoveEvent(QMouseEvent* event) {
    emit MouseMove(ButtonsOf(event->buttons()), ShiftStateOf(event->modifiers()), static_cast<float>(event->position().x()),
                   static_cast<float>(event->position().y()));
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event) {
    emit MouseUp(ButtonsOf(event->button()), ShiftStateOf(event->modifiers()), static_cast<float>(event->position().x()),
                 static_cast<float>(event->position().y()));
    if (releaseEndsDoubleClick_) {
        releaseEndsDoubleClick_ = false;
        return;
    }
    if (rect().contains(event->position().toPoint())) emit Click();
}

// The second press of a double-click raises DblClick in place of MouseDown, and its release
// raises MouseUp alone: press, release, Click, DblClick, release.
void PictureBox::mouseDoubleClickEvent(QMouseEvent*) {
    releaseEndsDoubleClick_ = true;
    emit DblClick();
}

void PictureBox::keyPressEvent(QKeyEvent* event) {
    emit KeyDown(KeyCodeOf(*event), ShiftStateOf(event->modifiers()));
    QWidget::keyPressEvent(event);
}

}  // namespace lq
