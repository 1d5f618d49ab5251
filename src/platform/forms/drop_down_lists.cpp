#include "platform/forms/drop_down_lists.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QScreen>
#include <QScrollBar>
#include <algorithm>

namespace lq {
namespace {

class FitOnShow : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Show) return false;
        auto* popup = qobject_cast<QWidget*>(watched);
        // A combo box's list is a window of its own whose parent is the box.
        if (!popup || !popup->isWindow()) return false;
        if (auto* box = qobject_cast<QComboBox*>(popup->parentWidget())) FitDropDownList(*box, *popup);
        return false;
    }
};

}  // namespace

void FitDropDownList(QComboBox& box, QWidget& popup) {
    QAbstractItemView* view = box.view();
    if (!view || box.count() == 0) return;
    // The items, the view's frame, what the list puts around the view, and a scroll bar where the
    // list does not show every item.
    int need = view->sizeHintForColumn(0) + 2 * view->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) +
               std::max(0, popup.width() - view->width());
    if (box.count() > box.maxVisibleItems()) need += view->verticalScrollBar()->sizeHint().width();
    if (need <= popup.width()) return;
    QRect r = popup.geometry();
    r.setWidth(need);
    if (const QScreen* screen = box.screen()) {
        const QRect area = screen->availableGeometry();
        r.setWidth(std::min(r.width(), area.width()));
        if (r.right() > area.right()) r.moveRight(area.right());
        if (r.left() < area.left()) r.moveLeft(area.left());
    }
    popup.setGeometry(r);
}

void InstallDropDownListsFitTheirItems() {
    static bool installed = false;
    if (installed || !qApp) return;
    installed = true;
    qApp->installEventFilter(new FitOnShow(qApp));
}

}  // namespace lq
