#pragma once
// The page editor's six hidden pop-up menus, one per kind of page object: the picture, the
// circle, the rectangle, the arrow, the text and the parameter block. A right press on an object
// opens its menu; every item is a member here so that the item handlers can be connected to it.
// One set per window, owned by the window.

#include <QObject>

class QAction;
class QMenu;

namespace lq {

class Form8;

class ObjectMenus : public QObject {
    Q_OBJECT

public:
    explicit ObjectMenus(Form8& form);

    QMenu* f81 = nullptr;  // "PopUpImage"
    QAction* f811 = nullptr;
    QMenu* f812 = nullptr;
    QAction* f8121 = nullptr;
    QAction* f8122 = nullptr;

    QMenu* f82 = nullptr;  // "PopUpCircle"
    QAction* f821 = nullptr;
    QMenu* f822 = nullptr;
    QAction* f8221 = nullptr;
    QAction* f8222 = nullptr;

    QMenu* f83 = nullptr;  // "PopUpRect"
    QAction* f831 = nullptr;
    QMenu* f832 = nullptr;
    QAction* f8321 = nullptr;
    QAction* f8322 = nullptr;

    QMenu* f84 = nullptr;  // "PopUpLine"
    QAction* f841 = nullptr;
    QMenu* f842 = nullptr;
    QAction* f8421 = nullptr;
    QAction* f8422 = nullptr;

    QMenu* f85 = nullptr;  // "PopUpText"
    QAction* f851 = nullptr;
    QMenu* f852 = nullptr;
    QAction* f8521 = nullptr;
    QAction* f8522 = nullptr;

    QMenu* f86 = nullptr;     // "PopUpParameter"
    QAction* f861 = nullptr;  // hidden and disabled, no handler
    QAction* f862 = nullptr;  // hidden and disabled, no handler
    QAction* f8621 = nullptr;
    QAction* f8622 = nullptr;
};

// The menus of a loaded window (null before the installer ran).
ObjectMenus* ObjectMenusOf(Form8& form);

}  // namespace lq
