/*
 * Lays out a row of tool buttons and placeholders kept in buttons_ in the order they were added,
 * where index n is element n-1. A placeholder has no widget, only a width; a real button gets a
 * QToolButton whose click copies its checked state into the entry before ButtonClick is raised.
 * Each added button and each change of visibility re-runs LayOut, which places each widget at the
 * summed widths of the visible entries before it.
 */
#include "platform/forms/tool_bar.h"

#include <QToolButton>

#include "platform/forms/control_geometry.h"

namespace lq {

ToolBar::ToolBar(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Toolbar"));
}

int16_t ToolBar::AddButton(Style style, const QString& key, const QString& toolTip, const QIcon& icon,
                           double widthTwips) {
    Entry e;
    e.style = style;
    e.key = key;
    // The index is fixed when the button is added; entries are only appended, so the index stays
    // valid for the lambda below.
    const auto index = static_cast<int16_t>(buttons_.size() + 1);
    if (style == kPlaceholder) {
        e.width = widthTwips;
    } else {
        e.button = new QToolButton(this);
        e.button->setObjectName(key.isEmpty() ? QStringLiteral("Button%1").arg(index) : key);
        e.button->setAutoRaise(true);
        e.button->setIcon(icon);
        e.button->setToolTip(toolTip);
        e.button->setCheckable(style == kCheck);
        e.button->setFocusPolicy(Qt::NoFocus);
        connect(e.button, &QToolButton::clicked, this, [this, index] {
            Entry& entry = buttons_[static_cast<size_t>(index - 1)];
            // For a button that is not checkable, isChecked is false, so pressed stays false.
            entry.pressed = entry.button->isChecked();
            emit ButtonClick(index);
        });
    }
    buttons_.push_back(e);
    LayOut();
    return index;
}

const ToolBar::Entry* ToolBar::At(int16_t index) const {
    if (index < 1 || index > ButtonCount()) return nullptr;
    return &buttons_[static_cast<size_t>(index - 1)];
}

QString ToolBar::Key(int16_t index) const {
    const Entry* e = At(index);
    return e != nullptr ? e->key : QString();
}

bool ToolBar::Pressed(int16_t index) const {
    const Entry* e = At(index);
    return e != nullptr && e->pressed;
}

void ToolBar::SetPressed(int16_t index, bool pressed) {
    if (At(index) == nullptr) return;
    Entry& e = buttons_[static_cast<size_t>(index - 1)];
    e.pressed = pressed;
    // Other buttons keep only the flag, since their widget has no checked state to show.
    if (e.button != nullptr && e.button->isCheckable()) e.button->setChecked(pressed);
}

bool ToolBar::ButtonVisible(int16_t index) const {
    const Entry* e = At(index);
    return e != nullptr && e->visible;
}

void ToolBar::SetButtonVisible(int16_t index, bool visible) {
    if (At(index) == nullptr) return;
    buttons_[static_cast<size_t>(index - 1)].visible = visible;
    LayOut();
}

double ToolBar::ButtonLeft(int16_t index) const {
    double left = 0;
    // Example: a visible 360, a hidden 360, then a 720 placeholder give button 4 a left edge of
    // 1080; an index past the end sums all the visible entries.
    for (int16_t i = 1; i < index && i <= ButtonCount(); ++i) {
        const Entry& e = buttons_[static_cast<size_t>(i - 1)];
        if (e.visible) left += e.width;
    }
    return left;
}

double ToolBar::ButtonWidth(int16_t index) const {
    const Entry* e = At(index);
    return e != nullptr && e->visible ? e->width : 0;
}

QToolButton* ToolBar::Button(int16_t index) const {
    const Entry* e = At(index);
    return e != nullptr ? e->button : nullptr;
}

void ToolBar::ClickButton(int16_t index) {
    const Entry* e = At(index);
    if (e == nullptr || !e->visible) return;
    // A placeholder has no widget to click, so the signal is raised directly.
    if (e->button != nullptr)
        e->button->click();
    else
        emit ButtonClick(index);
}

void ToolBar::LayOut() {
    for (int16_t i = 1; i <= ButtonCount(); ++i) {
        const Entry& e = buttons_[static_cast<size_t>(i - 1)];
        if (e.button == nullptr) continue;
        e.button->setVisible(e.visible);
        // Each widget sits 30 twips below the top edge, a square of kButtonTwips, since only
        // placeholders take another width.
        SetTwipGeometry(e.button, ButtonLeft(i), 30, e.width, kButtonTwips);
    }
}

}  // namespace lq
