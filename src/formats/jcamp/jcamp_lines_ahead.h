#pragma once
// The lines of a large "(X++(Y..Y))" table read ahead by worker threads while the table's reader
// takes them one after the other: lines of plain numbers, each read as NextDigitLines reads the
// usual line, or compressed lines. What a compressed line's tokens make depends on nothing before
// it (JcampCompressedTable::ReadLoneLine); only whether its first ordinate is the Y check, and the
// room left, do, which the reader settles as it takes each line (TakeLoneLine). So the bytes from
// the table on are cut into pieces, and each worker reads the lines that start in one piece at a
// time into one of a few slots, which the reader hands back as it passes on: no more than those
// pieces' values are held at once, however large the file. A line no worker read (one of another
// kind, or one that a piece's start cut) the reader reads itself; a line read ahead is found by
// where it starts, and is what the reader's own reading there would give.
//
// The workers read the file's bytes and write their slots, nothing else: the reader's state and the
// program's stay with the reader's thread.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <thread>
#include <vector>

#include "base/text/number_scan.h"
#include "formats/jcamp/jcamp_table.h"
#include "formats/reading/text_lines.h"

namespace lq {

class JcampLinesAhead {
public:
    enum class Lines { kDigits, kCompressed };
    // Reads ahead the lines of the kind that start in [from, end), the bytes up to `end` readable:
    // lines of plain numbers of fewer values than `most` (the room of a line), or compressed lines
    // of numbers written with `sign`, of no more than `most` ordinates. `workers` threads (one at
    // the least), each reading pieces of `pieceBytes`.
    JcampLinesAhead(Lines lines, const char* from, const char* end, DecimalSign sign, size_t most,
                    int workers, size_t pieceBytes);
    // Stops the workers and waits for them.
    ~JcampLinesAhead();
    JcampLinesAhead(const JcampLinesAhead&) = delete;
    JcampLinesAhead& operator=(const JcampLinesAhead&) = delete;

    Lines Kind() const { return lines_; }

    // A line read ahead: its bytes, and its values (a line of plain numbers: its abscissa first,
    // read.count of them in all) or what its tokens make (a compressed line: its ordinates).
    struct Line {
        std::string_view bytes;
        JcampLoneLine read;
        const double* values = nullptr;
    };
    // The line read ahead that starts at `start`; false where none was (a line of another kind, or
    // not in [from, end)). The lines are asked for in the order they lie in; asking for a line hands
    // back the slots of the pieces before it. Waits for the worker of the line's piece.
    bool Find(const char* start, Line& line);

    // The workers for reading a table of `bytes` ahead on this machine: 0 where the table is too
    // small to be worth them or no vector form reads the lines, else HelperThreads(). (A worker
    // takes about as long for a line as the reader takes for it, the values then passing from one
    // core to the other: one beside the reader gains a little, three keep ahead of it.)
    static int WorkersFor(size_t bytes);
    // The bytes of a piece, and the slots for each worker: a worker can read pieces ahead while
    // the reader takes the one before, and a worker held up for a while does not hold up the rest.
    static constexpr size_t kPieceBytes = size_t{64} << 10;
    static constexpr int kSlotsPerWorker = 3;

private:
    struct Read {
        const char* start;
        size_t size;
        size_t from;  // its first value in the piece's list
        JcampLoneLine read;
    };
    // Each slot, and each of what the threads share, in cache lines of its own, so that what one
    // thread writes does not take from another the line it reads.
    struct alignas(64) Slot {
        std::atomic<int64_t> piece{-1};  // the piece it holds, once read
        std::vector<Read> lines;
        JcampOrdinates values;
    };
    void Work(DecimalSign sign);
    // Where the lines of a piece start (after the line that a piece's start cuts), and where the
    // piece ends: a line that starts there or later is the next piece's.
    const char* PieceStart(int64_t piece) const;
    const char* PieceEnd(int64_t piece) const;
    // Moves `file` past the line at its position (one the reader reads itself). False where that
    // line is the next piece's, or none is left.
    bool PassOtherLine(LineFile& file, int64_t piece) const;
    // The lines of a piece, found in `file` (the bytes from the table on) as the reader finds them.
    void ReadCompressedPiece(LineFile& file, JcampCompressedTable& table, int64_t piece, Slot& slot) const;
    void ReadDigitPiece(LineFile& file, std::vector<double>& rows, int64_t piece, Slot& slot) const;
    // Waits until `value` is at least `least`, or the workers are stopped. False where stopped.
    bool WaitFor(const std::atomic<int64_t>& value, int64_t least) const;

    const Lines lines_;
    const char* const from_;
    const char* const end_;
    const size_t most_;
    const size_t pieceBytes_;
    const int64_t pieces_;
    std::vector<std::unique_ptr<Slot>> slots_;
    alignas(64) std::atomic<int64_t> next_{0};      // the next piece for a worker
    alignas(64) std::atomic<int64_t> released_{0};  // the pieces the reader has passed on from
    alignas(64) std::atomic<bool> stop_{false};
    // The reader's piece, read, its bytes and its slot, and the line in it asked for last.
    alignas(64) int64_t current_ = -1;
    const char* currentFrom_ = nullptr;
    const char* currentTo_ = nullptr;
    const Slot* currentSlot_ = nullptr;
    size_t cursor_ = 0;
    std::vector<std::thread> workers_;
};

}  // namespace lq
