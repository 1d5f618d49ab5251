#pragma once
// Clicks on a label: a label of a form that acts when it is clicked or double-clicked (the font
// labels of the font settings dialogs). Qt labels have no click signals of their own.

#include <functional>

class QLabel;

namespace lq {

// Calls `click` when the left mouse button is released over the label and `doubleClick` on a
// double-click; neither press goes on to the label. The forwarding lives as long as the label.
void ConnectLabelClicks(QLabel* label, std::function<void()> click, std::function<void()> doubleClick);

}  // namespace lq
