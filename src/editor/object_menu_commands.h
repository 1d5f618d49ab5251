#pragma once
// The items of the page editor's object pop-up menus. The property items open the selected
// object's property dialog inside one undo step, which stays only when the dialog changed the
// object; the changed attributes then become the defaults of new objects of that kind. The order
// items move the object's painting-order entry to the top or the bottom as one undo step. One set
// per window, owned by the window; it connects itself to the items of ObjectMenusOf(form).

#include <QObject>
#include <cstdint>

namespace lq {

class Form8;

class ObjectMenuCommands : public QObject {
    Q_OBJECT

public:
    explicit ObjectMenuCommands(Form8& form);

    // Property items: picture, circle, rectangle, arrow, text.
    void f811_Click();
    void f821_Click();
    void f831_Click();
    void f841_Click();
    void f851_Click();

    // Moves the painting-order entry of the object of entry kind `kind` (1 picture .. 6 parameter
    // block) with index `index` to the top or the bottom; any index for the parameter block, and
    // only while it is shown. Nothing, and no step, when there is no entry to move.
    void MoveToTop(int32_t kind, int32_t index);
    void MoveToBottom(int32_t kind, int32_t index);

private:
    void MoveToEnd(int32_t kind, int32_t index, bool top);
    void RepaintObjects();
    Form8& f_;
};

}  // namespace lq
