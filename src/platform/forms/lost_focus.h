#pragma once
// A box's check when it is left: a form's number box that checks (and may correct) itself when the
// focus moves from it to another control. Qt widgets have no lost-focus signal of their own.

#include <functional>

class QWidget;

namespace lq {

enum class EnterChecks { No, Yes };

// Calls `check` when the focus leaves `box` for another control; the window losing the focus or a
// pop-up opening is no leaving. With EnterChecks::Yes, Enter in the box calls `check` too and goes
// no further (it neither leaves the box nor presses a button). The forwarding lives as long as
// the box.
void ConnectLostFocus(QWidget* box, std::function<void()> check, EnterChecks enter = EnterChecks::No);

}  // namespace lq
