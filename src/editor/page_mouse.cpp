/*
 * Creates the per-window mouse handler object and its hover label Label14, and wires Picture1's
 * press, move and release signals to the handlers. It also sets Label14's text and position for
 * the other mouse files.
 */
#include "editor/page_mouse.h"

#include <QLabel>

#include "base/text/line_ends.h"
#include "base/text/rounding.h"
#include "editor/object_menus.h"
#include "page/window/page_editor_window.h"
#include "platform/forms/control_builder.h"
#include "platform/forms/control_geometry.h"
#include "platform/forms/floating_label.h"
#include "platform/forms/picture_box.h"

namespace lq {
namespace {

constexpr int32_t kLabelColor = 0xC0FFFF;  // pale yellow

}  // namespace

// Looks only at the window's direct children; returns null until a PageMouse has been constructed
// with the window as parent.
PageMouse* MouseOf(Form8& form) {
    return form.findChild<PageMouse*>(QString(), Qt::FindDirectChildrenOnly);
}

PageMouse::PageMouse(Form8& form) : QObject(&form), f_(form) {
    auto* label = NewControl<FloatingLabel>(form.Picture1, "Label14", {0, 0, 0, 0}, FaceAndSize{kFormFace, 9});
    label->SetBackColor(kLabelColor);
    Label14 = label;
    // Mouse events pass through the label, so a press or move over it still reaches the page
    // picture beneath.
    Label14->setAttribute(Qt::WA_TransparentForMouseEvents);
    Label14->hide();

    // Without tracking, moves would arrive only while a button is held; the hover help needs moves
    // with no button down.
    form.Picture1->setMouseTracking(true);
    connect(form.Picture1, &PictureBox::MouseDown, this, &PageMouse::Picture1_MouseDown);
    connect(form.Picture1, &PictureBox::MouseMove, this, &PageMouse::Picture1_MouseMove);
    connect(form.Picture1, &PictureBox::MouseUp, this, &PageMouse::Picture1_MouseUp);
}

void PageMouse::SetLabelCaption(const QString& caption) {
    // Sets the text first, then resizes the label to fit it.
    Label14->setText(WithLineFeeds(caption));
    FitLabelToText(Label14);
}

void PageMouse::MoveLabel(float x, float y) {
    // ToInt32 writes the rounded coordinates into left and top, which start at the label's current
    // position.
    int32_t left = Label14->x(), top = Label14->y();
    ToInt32(x, left);
    ToInt32(y, top);
    Label14->move(left, top);
}

}  // namespace lq
