#pragma once
// Connects the load and save commands to the main window: the per-slot load items (m110, m111),
// the per-slot save items (m113, m114), the workspace load and save (m15, m16), the batch load and
// save (m12, m13), a file-name cell's double-click (Label2_DblClick), files dropped on a file-name
// cell or the plot, and the recent-file items. The start adds it as a main-window installer; the
// load tests add it too.

namespace lq {

class UV_Form1;

void ConnectLoadSaveCommands(UV_Form1& form);

}  // namespace lq
