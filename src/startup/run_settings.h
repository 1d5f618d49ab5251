#pragma once
// The settings file as the run reads and writes it: what a read means for the windows (the main
// window's recent-file menu, the axis titles in markup) and what the exit writes (the main
// window's state with the settings).

#include <QString>
#include <cstdint>

class QWidget;

namespace lq {

// Reads the settings file at `path` (ReadSettings). When its lines were applied, the recent-file
// menu of a loaded main window shows the recent files as "&1. " .. "&9. " and "10. " followed by
// the shortened path (the separator shows once there is an entry and otherwise keeps its
// visibility), and every axis title passes through BracketToMarkup, after which the long titles
// replace the short ones where a title mode asks for them. Returns what ReadSettings returns.
int32_t ReadRunSettings(const QString& path);

// The state code of the setting WINDOW SIZE for a window: 0 normal, 1 minimised, 2 maximised.
int16_t WindowStateCode(const QWidget& window);

// Writes the settings file at `path` (WriteSettings), the main window's state, when it is
// loaded, in WindowSize first.
int32_t WriteRunSettings(const QString& path);

}  // namespace lq
