/*
 * Holds the hook installed by the start and runs it after setting RunEnded.
 */
#include "core/run_end.h"

namespace lq {
namespace {

RunEndHook g_hook = nullptr;

}  // namespace

void SetRunEndHook(RunEndHook hook) {
    g_hook = hook;
}

void EndRun() {
    RunEnded = true;
    if (g_hook) g_hook();
}

}  // namespace lq
