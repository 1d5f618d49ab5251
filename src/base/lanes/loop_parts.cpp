/*
 * Gives the helper-thread count for shared loops: a count held by HoldHelperThreads wins;
 * otherwise it is one per core beside the caller's, at most three, worked out once.
 */
#include "base/lanes/loop_parts.h"

#include <atomic>

namespace lq {
namespace {

std::atomic<int> gHeld{-1};

}  // namespace

int HelperThreads() {
    if (const int held = gHeld.load(); held >= 0) return held;
    static const int helpers = [] {
        const unsigned cores = std::thread::hardware_concurrency();
        // hardware_concurrency gives 0 where unknown, so 0 or 1 core gives no helpers; 8 cores
        // give min(3, 7) = 3.
        return cores <= 1 ? 0 : static_cast<int>(std::min(3u, cores - 1));
    }();
    return helpers;
}

int HoldHelperThreads(int helpers) {
    return gHeld.exchange(helpers);
}

}  // namespace lq
