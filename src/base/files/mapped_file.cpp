/*
 * Maps a file read-only into an address range reserved one page longer than the file, so the page
 * after its end cannot be read, and reads the file whole instead when it is not a nonempty regular
 * file or cannot be mapped. Bytes() wraps the mapping without a copy, Forget hands pages back, and
 * Close, run first by Open and by the destructor, unmaps the whole reserved range.
 */
#include "base/files/mapped_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cstdint>

#include "base/files/files.h"
#include "base/text/array_pages.h"

namespace lq {

MappedFile::~MappedFile() {
    Close();
}

void MappedFile::Close() {
    // Cleared before the unmap so the array no longer points into memory that is about to go.
    bytes_ = QByteArray();
    if (map_ != nullptr) ::munmap(map_, reserved_);
    map_ = nullptr;
    mapped_ = reserved_ = 0;
}

void MappedFile::Forget(qsizetype at, qsizetype length) {
    // Nothing for a read-whole file, an empty length or a start past the end; the length is cut at
    // the end, e.g. mapped_ 10000, at 8000, length 5000 gives 2000 bytes.
    if (map_ == nullptr || at < 0 || length <= 0 || static_cast<size_t>(at) >= mapped_) return;
    GiveBackPages(static_cast<char*>(map_) + at, 0,
                  std::min(static_cast<size_t>(length), mapped_ - static_cast<size_t>(at)));
}

int MappedFile::Open(const QString& path) {
    Close();
    if (path.isEmpty()) return fileerr::kBadFileName;
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return ErrorNumberFromErrno(errno, path);
    struct stat st {};
    const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0;
    if (regular) {
        // The file's pages and one after them that cannot be read: a read past the file's last page
        // stops there, and never reads whatever else the program has mapped after it.
        const auto length = static_cast<size_t>(st.st_size);
        const auto page = static_cast<size_t>(::sysconf(_SC_PAGESIZE));
        // Whole pages of the file plus one: length 5000 with 4096-byte pages gives 8192 + 4096 =
        // 12288.
        const size_t reserved = (length + page - 1) / page * page + page;
        void* const room =
            ::mmap(nullptr, reserved, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        // The file is mapped with MAP_FIXED over the start of the inaccessible range, so its
        // remainder stays unreadable.
        void* const map =
            room == MAP_FAILED ? MAP_FAILED : ::mmap(room, length, PROT_READ, MAP_PRIVATE | MAP_FIXED, fd, 0);
        if (map != MAP_FAILED) {
            ::madvise(map, length, MADV_SEQUENTIAL);
            map_ = map;
            mapped_ = length;
            reserved_ = reserved;
            bytes_ = QByteArray::fromRawData(static_cast<const char*>(map), static_cast<qsizetype>(length));
        } else if (room != MAP_FAILED) {
            ::munmap(room, reserved);
        }
    }
    ::close(fd);
    if (map_ != nullptr) return fileerr::kNone;
    // Reached for a file that is not a nonempty regular file or whose mapping failed.
    return ReadWholeFile(path, bytes_);
}

}  // namespace lq
