#pragma once
// The memory a pass holds, by the kernel's count of the process's resident pages (file pages it
// maps included): the resident memory now, and its high-water mark (VmHWM), which the kernel keeps
// exactly at every change and which starts again from the resident memory on request.

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <string>

namespace lqbench {

// The memory the process holds, by the kernel's count of its resident pages.
inline int64_t ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    int64_t size = 0, resident = 0;
    statm >> size >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

// The most memory the process has held since it started or since RestartPeakResident.
inline int64_t PeakResidentBytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stoll(line.substr(6)) * 1024;  // in kB
    return 0;
}

// Starts the high-water mark again from the memory held now.
inline void RestartPeakResident() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

// The most memory held above what was held at the start, from construction to Stop.
class PeakWatch {
public:
    PeakWatch() {
        RestartPeakResident();
        base_ = ResidentBytes();
    }
    int64_t Stop() const { return std::max<int64_t>(0, PeakResidentBytes() - base_); }

private:
    int64_t base_ = 0;
};

}  // namespace lqbench
