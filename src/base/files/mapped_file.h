#pragma once
// A large text file as a reader walks it: its bytes mapped into memory read-only, so that the disk
// gives only the pages the reader reaches (a reader that stops early never reads the rest of a
// file of a gigabyte) and no copy of the file is made; the pages a reader is done with can be
// handed back as it goes. Where the system maps none (a pipe, a file
// of /proc, an empty file) the file is read whole instead.

#include <QByteArray>
#include <QString>
#include <cstddef>

namespace lq {

class MappedFile {
public:
    MappedFile() = default;
    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    // Maps (or reads) the file at `path`. Returns 0 or an error number (files.h); after an error
    // the file holds no bytes. Past a mapped file's last page lies a page that cannot be read.
    int Open(const QString& path);
    // The file's bytes, valid while this lives; a copy of the array shares them and must not
    // outlive this.
    const QByteArray& Bytes() const { return bytes_; }
    // Hands back the pages that lie wholly within `length` bytes from `at`, which the reader is done
    // with: they no longer count in the program's memory, and a later read of them reads the file
    // again. Nothing for a file that was read whole.
    void Forget(qsizetype at, qsizetype length);

private:
    void Close();

    QByteArray bytes_;
    void* map_ = nullptr;
    size_t mapped_ = 0;    // the file's length
    size_t reserved_ = 0;  // the address room of the map: its pages and the one after them
};

}  // namespace lq
