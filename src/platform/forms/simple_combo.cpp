/*
 * Builds a combo whose list stays visible, from a line edit stacked over a list widget, and keeps
 * the two in step. Typing in the edit selects the list item of exactly the same text, or clears
 * the selection; choosing a row copies its text into the edit. The syncing_ flag stops one
 * direction's handler from re-entering the other, and QSignalBlocker guards the list while items
 * are added, cleared or matched, so those changes raise no Click.
 */
#include "platform/forms/simple_combo.h"

#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>
#include <algorithm>

#include "platform/forms/control_builder.h"

namespace lq {

SimpleCombo::SimpleCombo(QWidget* parent) : QWidget(parent) {
    edit_ = new QLineEdit(this);
    edit_->setObjectName(QStringLiteral("Edit"));
    ShowStartOfFilledText(edit_);
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("List"));
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    setFocusProxy(edit_);

    connect(edit_, &QLineEdit::textChanged, this, [this](const QString& text) {
        // While the list handler writes the edit, this handler is skipped, so the chosen text is
        // not matched again and Change fires only once.
        if (syncing_) return;
        SelectMatching(text);
        emit Change();
    });
    connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
        // Row -1 comes when the current row is cleared; it leaves the edit text as it is.
        if (syncing_ || row < 0) return;
        syncing_ = true;
        edit_->setText(list_->item(row)->text());
        syncing_ = false;
        emit Change();
        emit Click();
    });
}

void SimpleCombo::AddItem(const QString& text) {
    const QSignalBlocker block(list_);
    list_->addItem(text);
}

void SimpleCombo::Clear() {
    const QSignalBlocker block(list_);
    list_->clear();
    edit_->clear();
}

int SimpleCombo::ListCount() const { return list_->count(); }

QString SimpleCombo::List(int index) const {
    const QListWidgetItem* item = list_->item(index);
    return item ? item->text() : QString();
}

int SimpleCombo::ListIndex() const {
    const QListWidgetItem* item = list_->currentItem();
    // A current item that is no longer selected, as after clearSelection, counts as no selection.
    return item && item->isSelected() ? list_->row(item) : -1;
}

void SimpleCombo::SetListIndex(int index) {
    if (index < 0 || index >= list_->count()) {
        const QSignalBlocker block(list_);
        list_->setCurrentRow(-1);
        list_->clearSelection();
        return;
    }
    // Not blocked, so it goes through the row handler: the item's text goes into the edit, and
    // Change and Click fire as for a user's choice.
    list_->setCurrentRow(index);
    list_->item(index)->setSelected(true);
}

QString SimpleCombo::Text() const { return edit_->text(); }

void SimpleCombo::SetText(const QString& text) { edit_->setText(text); }

void SimpleCombo::SelectMatching(const QString& text) {
    const QSignalBlocker block(list_);
    const QList<QListWidgetItem*> found = list_->findItems(text, Qt::MatchExactly);
    if (found.isEmpty()) {
        list_->setCurrentRow(-1);
        list_->clearSelection();
        return;
    }
    list_->setCurrentItem(found.first());
    found.first()->setSelected(true);
    list_->scrollToItem(found.first());
}

void SimpleCombo::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int editHeight = edit_->sizeHint().height();
    edit_->setGeometry(0, 0, width(), editHeight);
    // The list takes the height left below the edit, or zero if the widget is shorter than the
    // edit.
    list_->setGeometry(0, editHeight, width(), std::max(0, height() - editHeight));
}

}  // namespace lq
