#pragma once
// A tool bar: buttons addressed by index from 1, laid out from the left, each with a key, a tool
// tip, an icon and a style. A check button stays pressed when clicked and comes up at the next
// click; a placeholder is an empty space of its own width over which a form lays other controls;
// a hidden button takes no space. A click raises ButtonClick with the button's index, after a
// check button has changed its pressed state.

#include <QIcon>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <vector>

class QToolButton;

namespace lq {

class ToolBar : public QWidget {
    Q_OBJECT

public:
    enum Style : int16_t { kDefault = 0, kCheck = 1, kPlaceholder = 4 };

    explicit ToolBar(QWidget* parent = nullptr);

    // Adds the next button and returns its index. `widthTwips` is a placeholder's width; other
    // buttons are one size.
    int16_t AddButton(Style style, const QString& key, const QString& toolTip, const QIcon& icon,
                      double widthTwips = 0);
    int16_t ButtonCount() const { return static_cast<int16_t>(buttons_.size()); }

    // Index 1 .. ButtonCount(); other indexes read as nothing and set nothing.
    QString Key(int16_t index) const;
    bool Pressed(int16_t index) const;
    void SetPressed(int16_t index, bool pressed);
    bool ButtonVisible(int16_t index) const;
    void SetButtonVisible(int16_t index, bool visible);
    // Left edge and width in twips, in the tool bar's coordinates.
    double ButtonLeft(int16_t index) const;
    double ButtonWidth(int16_t index) const;
    // The widget of a button; nullptr for a placeholder or an index out of range.
    QToolButton* Button(int16_t index) const;

    // A click on the button, as the user makes it.
    void ClickButton(int16_t index);

    // Size of every button that is not a placeholder, in twips.
    static constexpr double kButtonTwips = 360;

signals:
    void ButtonClick(int16_t Index);

private:
    struct Entry {
        Style style = kDefault;
        QString key;
        QToolButton* button = nullptr;  // nullptr for a placeholder
        double width = kButtonTwips;
        bool visible = true;
        bool pressed = false;
    };
    const Entry* At(int16_t index) const;
    void LayOut();

    std::vector<Entry> buttons_;
};

}  // namespace lq
