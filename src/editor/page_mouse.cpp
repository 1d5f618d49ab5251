#include "editor/page_mouse.h"

#include <QLabel>

#include "editor/object_menus.h"
#include "page/page_editor_window.h"
#include "platform/picture_box.h"

namespace lq {

PageMouse* MouseOf(Form8& form) {
    return form.findChild<PageMouse*>(QString(), Qt::FindDirectChildrenOnly);
}

PageMouse::PageMouse(Form8& form) : QObject(&form), f_(form) {
    Label14 = new QLabel(form.Picture1);
    Label14->setObjectName(QStringLiteral("Label14"));
    Label14->setFrameShape(QFrame::Box);
    Label14->setAutoFillBackground(true);
    QPalette palette = Label14->palette();
    palette.setColor(QPalette::Window, QColor(0xFF, 0xFF, 0xC0));
    Label14->setPalette(palette);
    Label14->setAttribute(Qt::WA_TransparentForMouseEvents);
    Label14->hide();

    form.Picture1->setMouseTracking(true);
    connect(form.Picture1, &PictureBox::MouseDown, this, &PageMouse::Picture1_MouseDown);
    connect(form.Picture1, &PictureBox::MouseMove, this, &PageMouse::Picture1_MouseMove);
    connect(form.Picture1, &PictureBox::MouseUp, this, &PageMouse::Picture1_MouseUp);
}

void PageMouse::SetLabelCaption(const QString& caption) {
    Label14->setText(caption);
    Label14->adjustSize();
}

void PageMouse::MoveLabel(float x, float y) {
    Label14->move(qRound(x), qRound(y));
}

}  // namespace lq
