#pragma once
// Bytes placed to end where a page that cannot be read starts, as a mapped file's bytes end where
// its last page ends: a read past them stops the test.

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstring>
#include <string_view>

namespace lq {

class BytesBeforeAGuard {
public:
    // Room for `room` bytes at the least (whole pages) before the guard page.
    explicit BytesBeforeAGuard(size_t room = 1) {
        const auto page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
        room_ = (room + page - 1) / page * page;
        void* const map =
            mmap(nullptr, room_ + page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        EXPECT_NE(map, MAP_FAILED);
        base_ = static_cast<char*>(map);
        EXPECT_EQ(mprotect(base_ + room_, page, PROT_NONE), 0);
        mapped_ = room_ + page;
    }
    ~BytesBeforeAGuard() { munmap(base_, mapped_); }
    BytesBeforeAGuard(const BytesBeforeAGuard&) = delete;
    BytesBeforeAGuard& operator=(const BytesBeforeAGuard&) = delete;

    // `bytes` copied to end at the guard; where the copy starts.
    const char* Place(std::string_view bytes) {
        EXPECT_LE(bytes.size(), room_);
        char* const at = base_ + room_ - bytes.size();
        std::memcpy(at, bytes.data(), bytes.size());
        return at;
    }
    // The first byte that cannot be read.
    const char* End() const { return base_ + room_; }

private:
    size_t room_ = 0, mapped_ = 0;
    char* base_ = nullptr;
};

}  // namespace lq
