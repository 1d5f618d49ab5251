#pragma once
// A combo box whose list is always shown: an edit line over a list. Choosing an item in the list
// puts its text into the edit line; typing the text of an item selects that item.

#include <QString>
#include <QWidget>

class QLineEdit;
class QListWidget;

namespace lq {

class SimpleCombo : public QWidget {
    Q_OBJECT

public:
    explicit SimpleCombo(QWidget* parent = nullptr);

    void AddItem(const QString& text);
    void Clear();
    int ListCount() const;
    QString List(int index) const;

    // The selected item, -1 when none.
    int ListIndex() const;
    // Selects an item (its text goes into the edit line); -1 clears the selection.
    void SetListIndex(int index);

    // The edit line's text. Setting it selects the item of the same text, if any.
    QString Text() const;
    void SetText(const QString& text);

    QLineEdit* Edit() const { return edit_; }
    QListWidget* ListBox() const { return list_; }

signals:
    // The edit line's text changed (typed or set).
    void Change();
    // An item was chosen in the list.
    void Click();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void SelectMatching(const QString& text);

    QLineEdit* edit_ = nullptr;
    QListWidget* list_ = nullptr;
    bool syncing_ = false;
};

}  // namespace lq
