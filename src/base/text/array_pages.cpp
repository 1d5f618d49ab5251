#include "base/text/array_pages.h"

#include <malloc.h>
#include <sys/mman.h>

#include <cstdint>

namespace lq {

void KeepFreedMemoryForReuse() {
    ::mallopt(M_MMAP_THRESHOLD, 32 << 20);
    ::mallopt(M_TRIM_THRESHOLD, 128 << 20);
}

namespace {

constexpr size_t kHugePage = size_t{2} << 20;

size_t WholeHugePages(size_t bytes) {
    return (bytes + kHugePage - 1) / kHugePage * kHugePage;
}

// The first huge-page boundary at or after `address`.
uintptr_t HugePageBoundaryFrom(uintptr_t address) {
    return (address + kHugePage - 1) & ~(uintptr_t{kHugePage} - 1);
}

}  // namespace

void* OwnPagesRoom(size_t bytes) {
    const size_t length = WholeHugePages(bytes);
    // A huge page more than the room, and the parts before its first boundary and after the room's
    // end given back.
    void* mapped =
        ::mmap(nullptr, length + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) return nullptr;
    const auto start = reinterpret_cast<uintptr_t>(mapped);
    const uintptr_t room = HugePageBoundaryFrom(start);
    if (room > start) ::munmap(mapped, room - start);
    const uintptr_t end = start + length + kHugePage;
    if (end > room + length) ::munmap(reinterpret_cast<void*>(room + length), end - (room + length));
    AdviseHugePages(reinterpret_cast<void*>(room), length);
    return reinterpret_cast<void*>(room);
}

void FreeOwnPagesRoom(void* room, size_t bytes) {
    if (room) ::munmap(room, WholeHugePages(bytes));
}

void AdviseHugePages(void* data, size_t bytes) {
    const auto start = reinterpret_cast<uintptr_t>(data);
    const uintptr_t first = HugePageBoundaryFrom(start);
    const uintptr_t last = (start + bytes) & ~(uintptr_t{kHugePage} - 1);
    if (!data || last <= first) return;
    // Advice only: where the kernel does not take it, the pages are ordinary ones.
    ::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
}

}  // namespace lq
