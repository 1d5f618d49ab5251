#pragma once
// The end of the run as the floors below the start see it. The start installs what ending the run
// does (unloading every form, leaving the event loop); the main window's close calls EndRun
// without knowing the start.

namespace lq {

// True from the end of a run to the next start.
inline bool RunEnded = false;

using RunEndHook = void (*)();
// Installs what EndRun does; nullptr leaves only the flag.
void SetRunEndHook(RunEndHook hook);

// Ends the run: sets RunEnded and runs the hook the start installed.
void EndRun();

}  // namespace lq
