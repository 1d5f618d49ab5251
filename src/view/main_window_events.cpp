// How the main window's controls raise their handlers: keys previewed by the window, clicks and
// double-clicks of the list's cells, presses on the window itself, and files dropped on the list
// and the plot. The picture boxes raise their own mouse events.

#include <QDropEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QRadioButton>
#include <QUrl>

#include "platform/drawing/input_codes.h"
#include "platform/forms/ui.h"
#include "view/main_window.h"

namespace lq {
namespace {

template <typename Array>
int16_t IndexIn(const Array& controls, const QObject* w) {
    for (size_t i = 0; i < controls.size(); ++i)
        if (controls[i] == w) return static_cast<int16_t>(i);
    return -1;
}

QStringList DroppedFiles(const QMimeData* data) {
    QStringList files;
    if (!data || !data->hasUrls()) return files;
    for (const QUrl& url : data->urls())
        if (url.isLocalFile()) files << url.toLocalFile();
    return files;
}

int16_t ButtonCode(Qt::MouseButton button) { return ButtonStateOf(Qt::MouseButtons(button)); }

}  // namespace

// Every control of the window reports to the window first.
void UV_Form1::WatchControls() {
    QWidget* central = centralWidget();
    central->installEventFilter(this);
    for (QWidget* w : central->findChildren<QWidget*>()) w->installEventFilter(this);
}

bool UV_Form1::eventFilter(QObject* watched, QEvent* event) {
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w) return QMainWindow::eventFilter(watched, event);

    switch (event->type()) {
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        const int16_t code = KeyCodeOf(*key);
        const int16_t shift = ShiftStateOf(key->modifiers());
        const int16_t row = IndexIn(Option1, w);
        if (row >= 0) {
            // A row button hands every key to the window and acts on none itself, so the
            // arrow keys never move the selection between row buttons.
            Option1_KeyDown(row, code, shift);
            return true;
        }
        // Only the control with the focus previews; the copies passed on to its parents do not.
        if (w != focusWidget()) return false;
        Form_KeyDown(code, shift);
        return false;
    }
    case QEvent::FocusIn: {
        const int16_t row = IndexIn(Option1, w);
        if (row >= 0) Option1_GotFocus(row);
        return false;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        return HandleMouse(w, event);
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        return HandleDrop(w, event);
    case QEvent::LayoutRequest:
        // A label with automatic size has had its text changed.
        if (w == centralWidget()) FitAutoSizeLabels();
        return false;
    case QEvent::Show:
        // Texts written while the window was hidden (the first layout and repaint run as it is
        // being shown) raise no layout request.
        if (w == centralWidget()) FitAutoSizeLabels();
        return false;
    default:
        return false;
    }
}

void UV_Form1::keyPressEvent(QKeyEvent* event) {
    // Keys reach the window itself only when none of its controls has the focus.
    QWidget* focus = focusWidget();
    if (focus && focus != this) {
        QMainWindow::keyPressEvent(event);
        return;
    }
    Form_KeyDown(KeyCodeOf(*event), ShiftStateOf(event->modifiers()));
}

bool UV_Form1::HandleMouse(QWidget* w, QEvent* event) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    const QEvent::Type type = event->type();
    const int16_t shift = ShiftStateOf(mouse->modifiers());

    if (w == centralWidget()) {
        // A press on the window itself, not on one of its controls.
        if (type == QEvent::MouseButtonPress && !w->childAt(mouse->position().toPoint()))
            Form_MouseDown(ButtonCode(mouse->button()), shift, static_cast<float>(PixelsToTwips(mouse->position().x())),
                           static_cast<float>(PixelsToTwips(mouse->position().y())));
        return false;
    }

    const int16_t row = IndexIn(Option1, w);
    if (row >= 0) {
        if (type == QEvent::MouseButtonDblClick) {
            Option1_DblClick(row);
            return true;
        }
        return false;  // the button's own press and release raise its Click
    }

    // The list's cells: Click on the release of the left button over the cell, DblClick on the
    // second press; the release after a double-click is no click.
    const int16_t file = IndexIn(Label2, w);
    const int16_t magnification = IndexIn(Label, w);
    if (file < 0 && magnification < 0) return false;
    if (mouse->button() != Qt::LeftButton && type != QEvent::MouseMove) return true;

    if (type == QEvent::MouseButtonDblClick) {
        swallowRelease_ = true;
        if (file >= 0) emit Label2DblClicked(file);
        if (magnification >= 0) emit LabelDblClicked(magnification);
    } else if (type == QEvent::MouseButtonRelease) {
        if (swallowRelease_) {
            swallowRelease_ = false;
        } else if (w->rect().contains(mouse->position().toPoint())) {
            if (file >= 0) Label2_Click(file);
            if (magnification >= 0) emit LabelClicked(magnification);
        }
    } else if (type == QEvent::MouseButtonPress) {
        swallowRelease_ = false;
    }
    return true;
}

bool UV_Form1::HandleDrop(QWidget* w, QEvent* event) {
    const int16_t row = IndexIn(Label2, w);
    if (row < 0 && w != Picture1) return false;
    auto* drop = static_cast<QDropEvent*>(event);
    const QStringList files = DroppedFiles(drop->mimeData());
    if (files.isEmpty()) {
        event->ignore();
        return true;
    }
    // Every drag of files over a row or the plot is answered with the copy effect.
    if (drop->possibleActions() & Qt::CopyAction) {
        drop->setDropAction(Qt::CopyAction);
        drop->accept();
    } else {
        drop->acceptProposedAction();
    }
    if (event->type() == QEvent::Drop) {
        if (row >= 0)
            emit Label2FilesDropped(row, files);
        else
            emit Picture1FilesDropped(files);
    }
    return true;
}

}  // namespace lq
