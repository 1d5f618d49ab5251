/*
 * Implements FileBuffer's reads over one anonymous private mapping that is sized in 2 MB steps and
 * kept from one read to the next. Read passes ReadWholeFileInto a callback into Room, which reuses
 * the mapping, grows it with mremap while keeping what was read, or swaps it for a fresh one.
 * Release marks the pages MADV_FREE, and Unmap, called by the destructor, gives the mapping back.
 */
#include "base/files/file_buffer.h"

#include <sys/mman.h>

#include "base/files/files.h"
#include "base/text/array_pages.h"

namespace lq {
namespace {

constexpr size_t kHugePage = size_t{2} << 20;

size_t RoundedUp(size_t n) {
    // Rounds up to a whole number of 2 MB pages: 3 MB gives 4 MB, 2 MB stays 2 MB, and 0 gives 0.
    return (n + kHugePage - 1) / kHugePage * kHugePage;
}

}  // namespace

FileBuffer::~FileBuffer() {
    Unmap();
}

void FileBuffer::Unmap() {
    if (room_) ::munmap(room_, capacity_);
    room_ = nullptr;
    capacity_ = 0;
    size_ = 0;
}

char* FileBuffer::Room(size_t n, size_t keep) {
    const size_t want = RoundedUp(n);
    // The mapping is reused when it fits and either bytes must be kept or the request fills at
    // least half of it. With 8 MB mapped, a file needing 4 MB reuses it, but one needing 2 MB (2 <
    // 4) gets a new 2 MB mapping.
    if (room_ && want <= capacity_ && (keep > 0 || want >= capacity_ / 2)) return room_;
    if (room_ && keep > 0) {
        // A file that turned out longer than its length said: the room grows with its content.
        void* moved = ::mremap(room_, capacity_, want, MREMAP_MAYMOVE);
        if (moved == MAP_FAILED) return nullptr;
        room_ = static_cast<char*>(moved);
        capacity_ = want;
        AdviseHugePages(room_, capacity_);
        return room_;
    }
    // Unmap also zeroes size_; Read sets it again once the read ends.
    Unmap();
    void* fresh = ::mmap(nullptr, want, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (fresh == MAP_FAILED) return nullptr;
    room_ = static_cast<char*>(fresh);
    capacity_ = want;
    AdviseHugePages(room_, capacity_);
    return room_;
}

int FileBuffer::Read(const QString& path) {
    size_ = 0;
    qsizetype size = 0;
    const auto room = [this](qsizetype n, qsizetype keep) {
        return Room(static_cast<size_t>(n), static_cast<size_t>(keep));
    };
    const int err = ReadWholeFileInto(path, room, size);
    // A failed read leaves the size at 0, even if bytes were already copied into the room.
    size_ = err == 0 ? size : 0;
    return err;
}

void FileBuffer::Release() {
    size_ = 0;
    // Advice only: a kernel without MADV_FREE keeps the pages as they are.
    if (room_) ::madvise(room_, capacity_, MADV_FREE);
}

}  // namespace lq
