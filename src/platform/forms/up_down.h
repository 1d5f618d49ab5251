#pragma once
// An up-down control: two arrow buttons beside a number box (its buddy). Each click steps Value by
// Increment within Min .. Max and writes the new value into the buddy; the step starts from the
// number the buddy shows, so a typed number is stepped on from.

#include <QWidget>
#include <cstdint>

class QLineEdit;
class QToolButton;

namespace lq {

class UpDown : public QWidget {
    Q_OBJECT

public:
    explicit UpDown(QWidget* parent = nullptr);

    int32_t Value() const { return value_; }
    void SetValue(int32_t value);
    int32_t Min = 0;
    int32_t Max = 10;
    int32_t Increment = 1;

    // The number box the arrows step.
    void SetBuddy(QLineEdit* buddy) { buddy_ = buddy; }

    // One click on the up (+1) or down (-1) arrow.
    void Step(int direction);

    QToolButton* UpButton() const { return up_; }
    QToolButton* DownButton() const { return down_; }

signals:
    void Change();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QToolButton* up_ = nullptr;
    QToolButton* down_ = nullptr;
    QLineEdit* buddy_ = nullptr;
    int32_t value_ = 0;
};

}  // namespace lq
