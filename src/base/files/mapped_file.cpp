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
    bytes_ = QByteArray();
    if (map_ != nullptr) ::munmap(map_, mapped_);
    map_ = nullptr;
    mapped_ = 0;
}

void MappedFile::Forget(qsizetype at, qsizetype length) {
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
        void* map = ::mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
        if (map != MAP_FAILED) {
            ::madvise(map, static_cast<size_t>(st.st_size), MADV_SEQUENTIAL);
            map_ = map;
            mapped_ = static_cast<size_t>(st.st_size);
            bytes_ =
                QByteArray::fromRawData(static_cast<const char*>(map), static_cast<qsizetype>(st.st_size));
        }
    }
    ::close(fd);
    if (map_ != nullptr) return fileerr::kNone;
    return ReadWholeFile(path, bytes_);
}

}  // namespace lq
