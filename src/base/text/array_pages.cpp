#include "base/text/array_pages.h"

#include <malloc.h>
#include <sys/mman.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace lq {

void KeepFreedMemoryForReuse() {
    ::mallopt(M_MMAP_THRESHOLD, 32 << 20);
    ::mallopt(M_TRIM_THRESHOLD, 128 << 20);
}

namespace {

constexpr size_t kHugePage = size_t{2} << 20;

// The executable mappings of files in this process (the program's code and its libraries').
std::vector<std::pair<uintptr_t, uintptr_t>> CodeMappings() {
    std::vector<std::pair<uintptr_t, uintptr_t>> code;
    FILE* maps = std::fopen("/proc/self/maps", "re");
    if (!maps) return code;
    char line[512];
    while (std::fgets(line, sizeof line, maps)) {
        unsigned long from = 0, to = 0;
        char perms[5] = {};
        unsigned long offset = 0, inode = 0;
        char device[16] = {};
        if (std::sscanf(line, "%lx-%lx %4s %lx %15s %lu", &from, &to, perms, &offset, device, &inode) == 6 &&
            perms[2] == 'x' && inode != 0)
            code.emplace_back(from, to);
    }
    std::fclose(maps);
    return code;
}

size_t WholeHugePages(size_t bytes) {
    return (bytes + kHugePage - 1) / kHugePage * kHugePage;
}

// The first huge-page boundary at or after `address`.
uintptr_t HugePageBoundaryFrom(uintptr_t address) {
    return (address + kHugePage - 1) & ~(uintptr_t{kHugePage} - 1);
}

}  // namespace

namespace {

// Rooms given back, kept for the next room of the same length (the arrays of a file read again,
// or of another of the same size), up to kKeptRoomBytes in all, so that the next array writes into
// pages the program has instead of fresh ones the kernel must clear first.
constexpr size_t kKeptRoomBytes = size_t{64} << 20;
// The rooms made ready for the first read: two of 16 MB, each the points or the display rows of up
// to 1,300,000 points.
constexpr int kFirstReadOwnRooms = 2;
constexpr size_t kFirstReadOwnBytes = size_t{16} << 20;
struct KeptRooms {
    std::mutex mutex;
    std::vector<std::pair<void*, size_t>> rooms;  // room, length
    size_t bytes = 0;
};
KeptRooms& Kept() {
    static KeptRooms kept;
    return kept;
}

}  // namespace

void* OwnPagesRoom(size_t bytes) {
    const size_t length = WholeHugePages(bytes);
    {
        KeptRooms& kept = Kept();
        const std::lock_guard<std::mutex> lock(kept.mutex);
        // The shortest room kept that holds the length; what it has past the length goes back.
        size_t best = kept.rooms.size();
        for (size_t k = 0; k < kept.rooms.size(); ++k)
            if (kept.rooms[k].second >= length &&
                (best == kept.rooms.size() || kept.rooms[k].second < kept.rooms[best].second))
                best = k;
        if (best < kept.rooms.size()) {
            const auto [room, held] = kept.rooms[best];
            kept.rooms.erase(kept.rooms.begin() + static_cast<ptrdiff_t>(best));
            kept.bytes -= held;
            if (held > length) ::munmap(static_cast<char*>(room) + length, held - length);
            return room;
        }
    }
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
    if (!room) return;
    const size_t length = WholeHugePages(bytes);
    {
        KeptRooms& kept = Kept();
        const std::lock_guard<std::mutex> lock(kept.mutex);
        if (kept.bytes + length <= kKeptRoomBytes) {
            kept.rooms.emplace_back(room, length);
            kept.bytes += length;
            return;
        }
    }
    ::munmap(room, length);
}

void ReadyMemoryForFirstRead() {
    static bool done = false;
    if (done) return;
    done = true;
    // The room is made by the allocator's own growth of the heap and freed at once: it stays at the
    // heap's top, below the trim threshold, for the first arrays to take.
    void* room = std::malloc(kFirstReadHeapBytes);
    if (!room) return;
    AdviseHugePages(room, kFirstReadHeapBytes);
    std::free(room);
    const auto from = reinterpret_cast<uintptr_t>(room);
    // Rooms of their own for the first large arrays (the points and the display rows of a file of
    // about a million points), kept as rooms given back are.
    std::vector<void*> own;
    for (int k = 0; k < kFirstReadOwnRooms; ++k)
        if (void* r = OwnPagesRoom(kFirstReadOwnBytes)) {
            own.push_back(r);
            FreeOwnPagesRoom(r, kFirstReadOwnBytes);
        }
    std::thread([from, own, code = CodeMappings()] {
        // Advice only: a kernel that cannot populate leaves the pages to be faulted in when used.
        // The rooms may be taken (and a kept room's end given back) meanwhile; populating leaves
        // what is written as it is, and a part no longer mapped is passed over.
        ::madvise(reinterpret_cast<void*>(from & ~uintptr_t{4095}), kFirstReadHeapBytes, MADV_POPULATE_WRITE);
        for (void* r : own) ::madvise(r, WholeHugePages(kFirstReadOwnBytes), MADV_POPULATE_WRITE);
        for (const auto& [begin, end] : code)
            ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_READ);
    }).detach();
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
