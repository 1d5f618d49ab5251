#include "platform/forms/picture_box.h"

#include <QMouseEvent>
#include <QPainter>
#include <vector>

#include "platform/drawing/drawing_calls.h"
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

// Most drawing calls kept for the parts not painted yet; past it the box paints them all.
constexpr size_t kMostKeptCalls = 2000;

}  // namespace

// The surface of a box painted on demand. Each drawing call goes into the image at once, and
// while some part of the image is not painted yet it is also kept, with the drawing state it was
// made in, to be drawn again over each part when that part is painted. A figure drawn in a raster
// operation that undoes itself when repeated (XOR, its negation, NOT), drawn again with nothing
// but such figures in between, takes the first one away instead of being kept: marks drawn and
// erased over and over keep no drawing.
class PictureBox::DrawingLog : public CallTakingSurface {
public:
    explicit DrawingLog(const PictureBox& box) : box_(box) {}

    void Clear() { calls_.clear(); }

    // Draws the kept calls again, in order, within `part`.
    void Replay(const QRect& part) {
        for (const DrawCall& call : calls_) {
            DrawState state = call.State;
            state.Clip = state.Clip ? state.Clip->intersected(part) : part;
            if (!state.Clip->isEmpty()) DrawCallAgain(Target(), call, state);
        }
    }

    DeviceCaps Caps() const override { return Target().Caps(); }

protected:
    QSize MeasureText(const QByteArray& bytes, const LogicalFont& font) override {
        return Target().TextExtent(bytes, font);
    }

    void Take(DrawCall call) override {
        DrawCallAgain(Target(), call, call.State);
        if (box_.pending_.isEmpty()) return;  // every part is painted: nothing to draw again
        if (UndoesItself(call)) {
            // Figures of such operations change each pixel by a value of their own, so they may be
            // drawn in any order: the same figure drawn again cancels the first.
            for (auto kept = calls_.rbegin(); kept != calls_.rend() && UndoesItself(*kept); ++kept) {
                if (SameFigure(*kept, call)) {
                    calls_.erase(std::next(kept).base());
                    return;
                }
            }
        }
        calls_.push_back(std::move(call));
        if (calls_.size() > kMostKeptCalls) box_.PaintPending(box_.image_.rect());
    }

private:
    // The box's image's surface, renewed with the image.
    PainterSurface& Target() const { return *box_.surface_; }

    // Figures whose pixels repeated come back as they were: drawing one twice draws nothing.
    static bool UndoesItself(const DrawCall& call) {
        switch (call.What) {
            case DrawKind::Pixel:
            case DrawKind::Fill:
            case DrawKind::Text:
            case DrawKind::Image:
                return false;  // drawn over the destination whatever the raster operation
            default:
                break;
        }
        const RasterOp op = call.State.Rop;
        return op == RasterOp::XorPen || op == RasterOp::NotXorPen || op == RasterOp::Not;
    }
    static bool SameFigure(const DrawCall& a, const DrawCall& b) {
        return a.What == b.What && a.State == b.State && a.Points == b.Points && a.Ends == b.Ends && a.Box == b.Box;
    }

    const PictureBox& box_;
    std::vector<DrawCall> calls_;
};

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::ClickFocus);
    FitImage();
}

PictureBox::~PictureBox() = default;

Surface& PictureBox::Drawing() const {
    if (log_) return *log_;
    return *surface_;
}

Surface& PictureBox::Dc() {
    FitImage();
    return Drawing();
}

const QImage& PictureBox::Image() const {
    FitImage();
    PaintPending(image_.rect());
    return image_;
}

int PictureBox::ScaleWidth() const {
    FitImage();
    return image_.width();
}

int PictureBox::ScaleHeight() const {
    FitImage();
    return image_.height();
}

QRect PictureBox::VisiblePart() const {
    const QWidget* parent = parentWidget();
    if (!parent) return rect();
    return rect() & QRect(mapFromParent(QPoint(0, 0)), parent->size());
}

void PictureBox::FitImage() const {
    const QSize size = this->size().expandedTo(QSize(1, 1));
    if (surface_ && image_.size() == size) return;
    // A box painted on demand and cleared since has nothing to keep: its new image is the back
    // colour, painted as it is needed. Anything else keeps what is drawn, all of it painted first.
    const bool blank = log_ && blank_;
    if (log_ && !blank) PaintPending(image_.rect());
    DrawState state;
    // Texts on the screen are drawn at the sizes the layouts measure them at (a few pixels a point
    // make whole-pixel glyphs end off the measured width), so their runs lie as on the print.
    state.Sizing = TextSizing::Measured;
    QPoint position;
    if (surface_) {
        state = Drawing().State();
        position = Drawing().CurrentPosition();
        surface_->End();
    }
    QImage fresh(size, QImage::Format_RGB32);
    if (blank) {
        pending_ = QRegion(fresh.rect());
    } else {
        fresh.fill(ColorOfRgb(backColor_));
        if (!image_.isNull()) {
            QPainter p(&fresh);
            p.drawImage(0, 0, image_);
        }
    }
    image_ = std::move(fresh);
    surface_ = std::make_unique<PainterSurface>(image_, ScreenCaps(screen()));
    // Drawing from outside shows at the next paint event; the box's own painting of a part is
    // shown by the paint event that asks for it, or has not been shown yet.
    PictureBox* self = const_cast<PictureBox*>(this);
    surface_->SetOnDrawn([self] {
        if (self->paintingPart_) return;
        self->blank_ = false;
        self->update();
    });
    if (log_) return;
    surface_->SetState(state);
    surface_->MoveTo(position.x(), position.y());
}

void PictureBox::PaintPending(const QRect& area, bool keepState) const {
    if (!log_) return;
    const QRegion need = pending_.intersected(area & image_.rect());
    if (need.isEmpty() && !keepState) return;
    const QRect part = need.boundingRect();
    // The part is painted straight on the image's surface, whose own state is only ever that of
    // the call it draws; the box's surface keeps its state, or takes the one the painting leaves.
    PainterSurface& dc = *surface_;
    paintingPart_ = true;
    DrawState fresh;
    if (part != image_.rect()) fresh.Clip = part;  // the whole image needs no clip
    dc.SetState(fresh);
    dc.MoveTo(log_->CurrentPosition().x(), log_->CurrentPosition().y());
    if (partPainter_)
        partPainter_(dc, part);
    else
        dc.FillRect(part, backColor_);
    if (keepState) {
        DrawState left = dc.State();
        left.Clip = log_->State().Clip;
        log_->SetState(left);
        log_->MoveTo(dc.CurrentPosition().x(), dc.CurrentPosition().y());
    }
    if (!part.isEmpty()) log_->Replay(part);
    pending_ -= part;
    if (pending_.isEmpty()) log_->Clear();
    paintingPart_ = false;
}

void PictureBox::PaintOnDemand(PartPainter paint) {
    FitImage();
    if (!log_) {
        log_ = std::make_unique<DrawingLog>(*this);
        log_->SetState(surface_->State());
        log_->MoveTo(surface_->CurrentPosition().x(), surface_->CurrentPosition().y());
    }
    partPainter_ = std::move(paint);
    blank_ = false;
    log_->Clear();
    pending_ = QRegion(image_.rect());
    PaintPending(VisiblePart(), true);
    update();
}

void PictureBox::Cls() {
    FitImage();
    if (log_) {
        partPainter_ = nullptr;
        log_->Clear();
        pending_ = QRegion(image_.rect());
        blank_ = true;
        log_->MoveTo(0, 0);
        update();
        return;
    }
    surface_->FillRect(image_.rect(), backColor_);
    surface_->MoveTo(0, 0);
}

void PictureBox::SetBackColor(int32_t rgb) {
    backColor_ = rgb;
    Cls();
}

void PictureBox::paintEvent(QPaintEvent* event) {
    FitImage();
    const QRect asked = event->rect();
    if (pending_.intersects(asked)) {
        // A part shown for the first time (the box moved under its parent) is painted with some of
        // what lies around it, so that a box dragged a little at a time is not painted at each step.
        // A jump that brings half the window or more into sight (a page step of a scroll bar) is
        // painted as it is: the next jump goes as far, beyond what a margin holds.
        const QRect seenPart = VisiblePart();
        const QRect missing = pending_.intersected(asked).boundingRect();
        const QSize seen = seenPart.size() / 4;
        if (2 * int64_t{missing.width()} * missing.height() >= int64_t{seenPart.width()} * seenPart.height())
            PaintPending(asked);
        else
            PaintPending(asked.adjusted(-seen.width(), -seen.height(), seen.width(), seen.height()));
    }
    QPainter p(this);
    p.drawImage(asked, image_, asked);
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
