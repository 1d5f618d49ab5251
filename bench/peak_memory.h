#pragma once
// The memory a pass holds, by the kernel's count of the process's resident pages (file pages it
// maps included), sampled every millisecond on a thread of its own while the pass runs.

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <thread>

namespace lqbench {

// The memory the process holds, by the kernel's count of its resident pages.
inline int64_t ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    int64_t size = 0, resident = 0;
    statm >> size >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

// The most memory held above what was held at the start, sampled every millisecond while a pass
// runs.
class PeakWatch {
public:
    PeakWatch()
        : base_(ResidentBytes()), thread_([this] {
              while (!stop_) {
                  peak_ = std::max<int64_t>(peak_, ResidentBytes() - base_);
                  std::this_thread::sleep_for(std::chrono::milliseconds(1));
              }
          }) {}
    ~PeakWatch() { Stop(); }
    int64_t Stop() {
        if (thread_.joinable()) {
            stop_ = true;
            thread_.join();
        }
        return std::max<int64_t>(peak_, ResidentBytes() - base_);
    }

private:
    const int64_t base_;
    std::atomic<bool> stop_{false};
    std::atomic<int64_t> peak_{0};
    std::thread thread_;
};

}  // namespace lqbench
