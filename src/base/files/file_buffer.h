#pragma once
// A buffer for a large file that is read whole again and again (a workspace file of hundreds of
// megabytes, re-read after each change): it keeps its pages from one read to the next, so that a
// read of a file about as long as the one before writes into memory the program has, instead of
// fresh memory that the kernel must clear page by page first.
//
// Between reads the pages are handed back as free when needed (MADV_FREE): the kernel takes them
// whenever memory runs short, without asking, and a page it took comes back cleared at the next
// read. So the buffer never holds memory the system wants, and the program holds no more than the
// workspace it shows once memory gets short. A read of a file much shorter than the room gives the
// room back and makes room of the file's size.

#include <QString>
#include <cstddef>
#include <cstdint>

namespace lq {

class FileBuffer {
public:
    FileBuffer() = default;
    ~FileBuffer();
    FileBuffer(const FileBuffer&) = delete;
    FileBuffer& operator=(const FileBuffer&) = delete;

    // Reads the whole file at `path` into the buffer. 0 or an error number (files.h); after an
    // error the buffer holds nothing.
    int Read(const QString& path);
    const uint8_t* Data() const { return reinterpret_cast<const uint8_t*>(room_); }
    int64_t Size() const { return size_; }

    // Ends a read: the content is gone, the pages stay for the next read while the system can
    // spare them.
    void Release();

private:
    // Room for at least n bytes, the first `keep` bytes kept; nullptr when there is none.
    char* Room(size_t n, size_t keep);
    void Unmap();

    char* room_ = nullptr;
    size_t capacity_ = 0;
    int64_t size_ = 0;
};

}  // namespace lq
