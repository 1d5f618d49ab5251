#include "base/text/array_pages.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <system_error>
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

// The last huge-page boundary at or before `address`, and the first at or after it.
uintptr_t HugePageBoundaryTo(uintptr_t address) {
    return address & ~(uintptr_t{kHugePage} - 1);
}
uintptr_t HugePageBoundaryFrom(uintptr_t address) {
    return HugePageBoundaryTo(address + kHugePage - 1);
}

// The size of the machine's pages (4 KB on most, 16 or 64 KB on some).
uintptr_t PageBytes() {
    static const auto page = static_cast<uintptr_t>(::sysconf(_SC_PAGESIZE));
    return page;
}

// The start of the page that holds `address`.
uintptr_t PageStart(uintptr_t address) {
    return address & ~(PageBytes() - 1);
}

// The room made ready for the first read: 16 MB, the points or the display rows of up to 1,300,000
// points. One only: a second made after it was given back would be lent the same room, and making
// both before giving them back slows the start more than the second saves the first read.
constexpr size_t kFirstReadOwnBytes = size_t{16} << 20;

// Rooms given back, kept mapped for the next array they hold (their pages already faulted in), up
// to 128 MB in all, as the heap keeps what one file read frees for the next: the cells and the points
// of a table of four million rows of two columns (about 42 and 46 MB), so that reading a file of that
// size again maps no fresh page.
class KeptRooms {
public:
    // The shortest kept room that holds `length` bytes (whole huge pages), or nullptr. Its end past
    // the length stays kept as a room of its own (whole huge pages from a huge-page boundary on), its
    // pages faulted in as they were: handing them back would hold up the array's maker, the first
    // time by some tens of microseconds for the rooms ReadyMemoryForFirstRead made. Where none holds
    // it, the rooms kept are given back first, so that kept rooms never add to the most the program
    // holds.
    void* Lend(size_t length) {
        const std::lock_guard<std::mutex> lock(mutex_);
        auto best = kept_.end();
        for (auto r = kept_.begin(); r != kept_.end(); ++r)
            if (r->second >= length && (best == kept_.end() || r->second < best->second)) best = r;
        if (best == kept_.end()) {
            for (const auto& [room, bytes] : kept_) ::munmap(room, bytes);
            kept_.clear();
            keptBytes_ = 0;
            return nullptr;
        }
        void* const room = best->first;
        keptBytes_ -= length;
        if (best->second > length) {
            best->first = static_cast<char*>(room) + length;
            best->second -= length;
        } else {
            kept_.erase(best);
        }
        return room;
    }

    // Keeps the room of `length` bytes (whole huge pages), or gives it back where the most are kept.
    void Keep(void* room, size_t length) {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (keptBytes_ + length > kKeptBytes) {
            ::munmap(room, length);
            return;
        }
        kept_.emplace_back(room, length);
        keptBytes_ += length;
    }

private:
    static constexpr size_t kKeptBytes = size_t{128} << 20;
    std::mutex mutex_;
    std::vector<std::pair<void*, size_t>> kept_;
    size_t keptBytes_ = 0;
};

KeptRooms& Kept() {
    static auto* kept = new KeptRooms;  // never destroyed: arrays may be freed during the exit
    return *kept;
}

}  // namespace

void* OwnPagesRoom(size_t bytes) {
    const size_t length = WholeHugePages(bytes);
    if (void* kept = Kept().Lend(length)) return kept;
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
    if (room) Kept().Keep(room, WholeHugePages(bytes));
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
    const auto from = reinterpret_cast<uintptr_t>(room);
    std::free(room);
    // A room of its own for the first large array (the points of a file of about a million points),
    // kept as rooms given back are.
    void* const own = OwnPagesRoom(kFirstReadOwnBytes);
    FreeOwnPagesRoom(own, kFirstReadOwnBytes);
    std::thread([from, own, code = CodeMappings()] {
        // Advice only: a kernel that cannot populate leaves the pages to be faulted in when used.
        // The rooms may be taken meanwhile; populating leaves what is written as it is, and a part
        // no longer mapped is passed over.
        ::madvise(reinterpret_cast<void*>(PageStart(from)), kFirstReadHeapBytes, MADV_POPULATE_WRITE);
        if (own) ::madvise(own, WholeHugePages(kFirstReadOwnBytes), MADV_POPULATE_WRITE);
        for (const auto& [begin, end] : code)
            ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_READ);
    }).detach();
}

void FaultInAhead(void* data, size_t bytes, FillOrder order) {
    if (!data || bytes < kOwnPagesBytes) return;
    const uintptr_t from = PageStart(reinterpret_cast<uintptr_t>(data));
    const uintptr_t to = reinterpret_cast<uintptr_t>(data) + bytes;
    // Advice only, as in ReadyMemoryForFirstRead: populating leaves what is written as it is, so room
    // given back meanwhile (kept, lent to the next array, or mapped again for anything else) is at
    // most faulted in for nothing, and room unmapped makes the call fail. Where no thread can be
    // made, the caller faults the pages in itself, as it would without the worker.
    try {
        std::thread([from, to, order] {
            if (order == FillOrder::kSlowly) {
                ::madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE);
                return;
            }
            // From the end back, a huge page at a time, towards the filler coming from the start.
            for (uintptr_t end = to; end > from;) {
                const uintptr_t start = std::max(from, HugePageBoundaryTo(end - 1));
                if (::madvise(reinterpret_cast<void*>(start), end - start, MADV_POPULATE_WRITE) != 0) return;
                end = start;
            }
        }).detach();
    } catch (const std::system_error&) {
    }
}

void GiveBackPages(void* data, size_t used, size_t bytes) {
    const uintptr_t page = PageBytes();
    const auto start = reinterpret_cast<uintptr_t>(data);
    const uintptr_t first = (start + used + page - 1) / page * page;
    const uintptr_t last = (start + bytes) / page * page;
    if (!data || last <= first) return;
    ::madvise(reinterpret_cast<void*>(first), last - first, MADV_DONTNEED);
}

void AdviseHugePages(void* data, size_t bytes) {
    const auto start = reinterpret_cast<uintptr_t>(data);
    const uintptr_t first = HugePageBoundaryFrom(start);
    const uintptr_t last = HugePageBoundaryTo(start + bytes);
    if (!data || last <= first) return;
    // Advice only: where the kernel does not take it, the pages are ordinary ones.
    ::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
}

}  // namespace lq
