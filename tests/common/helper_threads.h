#pragma once
// A hold on the threads beside the caller's that work of many values takes, so that a test runs
// that work both alone and shared on any machine.

#include "base/lanes/loop_parts.h"

namespace lq {

// Holds HelperThreads() to `count` while it lives.
class HeldHelperThreads {
public:
    explicit HeldHelperThreads(int count) : before_(HoldHelperThreads(count)) {}
    ~HeldHelperThreads() { HoldHelperThreads(before_); }
    HeldHelperThreads(const HeldHelperThreads&) = delete;
    HeldHelperThreads& operator=(const HeldHelperThreads&) = delete;

private:
    int before_;
};

}  // namespace lq
