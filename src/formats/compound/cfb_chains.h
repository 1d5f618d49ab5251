#pragma once
// A compound document read through its own sector chains: the header's sector table (with its
// extension sectors), the mini sector table and the mini stream that the root entry holds.
//
// The block scanner of compound_document.h guesses streams from the look of 128-byte blocks and
// assumes each stream lies in one piece. Real files break that: a writer may put the mini
// stream's sectors between the sectors of a large stream. A reader that needs exact streams asks
// this class first and keeps the scanner's results only where Ok() is false or a chain is broken.
//
// Every sector number, chain link and size taken from the file is checked against the file: a
// link outside a table or the file, a chain longer than the file has sectors (a loop), or a
// stream shorter than its stated size gives no result, never a read outside the buffer.

#include <QByteArray>
#include <cstdint>
#include <optional>
#include <vector>

namespace lq {

class CfbChains {
public:
    // Reads the header, the sector table, the mini sector table and the mini stream of `file`.
    explicit CfbChains(const QByteArray& file);

    // True when all four were read: streams can then be taken by their chains.
    bool Ok() const { return ok_; }

    // The `size` bytes of the stream that starts at `startSector`: in the mini stream when the
    // size is below the document's cutoff, else in regular sectors. Nothing when the chain is
    // broken or shorter than the size.
    std::optional<QByteArray> Stream(int64_t startSector, int64_t size) const;

    // The mini stream, in which a small stream with start sector m begins at byte m * 64 when its
    // mini sectors follow one another.
    const QByteArray& MiniStream() const { return mini_; }

private:
    // The sectors of the chain that starts at `start` in `table`, at most `limit` of them; nothing
    // when a link is outside the table or `limit`, or the chain does not end within `limit` links.
    static std::optional<std::vector<int32_t>> Chain(const std::vector<int32_t>& table, int64_t start,
                                                     int64_t limit);
    // The bytes of the regular sectors of a chain, `size` of them.
    std::optional<QByteArray> Gather(const std::vector<int32_t>& sectors, int64_t size) const;

    QByteArray file_;
    bool ok_ = false;
    int64_t sectorSize_ = 512;
    int64_t sectorCount_ = 0;  // sectors that begin inside the file
    int64_t cutoff_ = 4096;
    std::vector<int32_t> fat_;
    std::vector<int32_t> miniFat_;
    QByteArray mini_;
};

}  // namespace lq
