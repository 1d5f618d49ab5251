#include "formats/jcamp/jcamp_lines_ahead.h"

#include <immintrin.h>

#include <algorithm>
#include <array>
#include <chrono>

#include "base/lanes/loop_parts.h"
#include "base/lanes/wide_vectors.h"

namespace lq {
namespace {

// How many lines ahead of the one asked for the reader fetches the values of.
constexpr size_t kFetchAhead = 2;

}  // namespace

int JcampLinesAhead::WorkersFor(size_t bytes) {
    // A table of a few pieces reads in less time than the workers take to start.
    if (bytes < 4 * kPieceBytes || !HasByteVectors512()) return 0;
    return HelperThreads();
}

JcampLinesAhead::JcampLinesAhead(Lines lines, const char* from, const char* end, DecimalSign sign,
                                 size_t most, int workers, size_t pieceBytes)
    : lines_(lines),
      from_(from),
      end_(end),
      most_(most),
      pieceBytes_(std::max<size_t>(pieceBytes, 1)),
      pieces_(end > from
                  ? static_cast<int64_t>((static_cast<size_t>(end - from) + pieceBytes_ - 1) / pieceBytes_)
                  : 0) {
    workers = std::max(workers, 1);
    for (int s = 0; s < kSlotsPerWorker * workers; ++s) {
        // Room for the usual piece, made here: the heap of this thread keeps what one read frees
        // for the next, where the workers' threads, new for each table, would fault in new pages.
        auto slot = std::make_unique<Slot>();
        slot->values.reserve(pieceBytes_ / 2);
        slot->lines.reserve(pieceBytes_ / 32);
        slots_.push_back(std::move(slot));
    }
    // The workers read lines only in 512-bit vectors: without them the reader reads every line.
    if (!HasByteVectors512()) {
        stop_ = true;
        return;
    }
    // Room for every thread first, so that adding one fails only where its thread cannot start: a
    // running thread dropped as a failed constructor unwinds would end the program.
    workers_.reserve(static_cast<size_t>(workers));
    try {
        for (int w = 0; w < workers; ++w) workers_.emplace_back(&JcampLinesAhead::Work, this, sign);
    } catch (...) {
        // No thread to be had (none left, or no memory for its start): those started read every
        // piece, and with none the reader reads every line itself.
        if (workers_.empty()) stop_ = true;
    }
}

JcampLinesAhead::~JcampLinesAhead() {
    stop_ = true;
    // A worker waiting for a slot sees the stop and ends.
    for (auto& w : workers_) w.join();
}

bool JcampLinesAhead::WaitFor(const std::atomic<int64_t>& value, int64_t least) const {
    // The waits are spun, then polled: a thread that sleeps until it is woken costs the thread that
    // wakes it a system call, which on a virtual machine takes as long as a worker takes for a
    // hundred lines, and the reader, which every worker waits for, would make one for each piece.
    constexpr int kSpins = 1 << 12;
    for (int spins = 0;; ++spins) {
        if (value.load(std::memory_order_acquire) >= least) return true;
        if (stop_.load(std::memory_order_relaxed)) return false;
        if (spins < kSpins)
            _mm_pause();
        else
            std::this_thread::sleep_for(std::chrono::microseconds(20));
    }
}

void JcampLinesAhead::Work(DecimalSign sign) {
    JcampCompressedTable table(sign);
    LineFile file(QByteArray::fromRawData(from_, end_ - from_));
    std::vector<double> rows;
    const auto slotCount = static_cast<int64_t>(slots_.size());
    for (;;) {
        const int64_t piece = next_.fetch_add(1);
        if (piece >= pieces_) return;
        // The slot's piece before, as many pieces back as there are slots, is to be read (the
        // reader may pass over a piece before its worker is done with it) and handed back first.
        Slot& slot = *slots_[static_cast<size_t>(piece % slotCount)];
        if (!WaitFor(slot.piece, piece - slotCount) || !WaitFor(released_, piece - slotCount + 1)) return;
        slot.lines.clear();
        try {
            if (lines_ == Lines::kCompressed)
                ReadCompressedPiece(file, table, piece, slot);
            else
                ReadDigitPiece(file, rows, piece, slot);
        } catch (const std::bad_alloc&) {
            // The lines read before stand; the reader reads the rest.
        }
        slot.piece.store(piece, std::memory_order_release);
    }
}

const char* JcampLinesAhead::PieceStart(int64_t piece) const {
    const char* p = from_ + static_cast<size_t>(piece) * pieceBytes_;
    const char* const stop = std::min(p + pieceBytes_, end_);
    // A line that starts in the piece before and runs into this one is that piece's. (After a
    // control byte a line may start: where that byte is a TAB inside a line, the worker reads the
    // rest of that line as a line, which no line the reader takes starts with.)
    if (piece > 0 && static_cast<uint8_t>(p[-1]) >= 0x20)
        while (p < stop && !EndsLine(static_cast<uint8_t>(*p))) ++p;
    return p;
}

const char* JcampLinesAhead::PieceEnd(int64_t piece) const {
    return std::min(from_ + static_cast<size_t>(piece + 1) * pieceBytes_, end_);
}

bool JcampLinesAhead::PassOtherLine(LineFile& file, int64_t piece) const {
    qsizetype at = LineStart(from_, file.Size(), file.Position());
    if (from_ + at >= PieceEnd(piece)) return false;
    NextRawLine(file.Bytes(), at);
    return file.Advance(at - file.Position());
}

void JcampLinesAhead::ReadCompressedPiece(LineFile& file, JcampCompressedTable& table, int64_t piece,
                                          Slot& slot) const {
    const char* const stop = PieceEnd(piece);
    file.Rewind();
    file.Advance(PieceStart(piece) - from_);
    // The lines found as the reader finds them; ReadLoneLine reads those that end 64 bytes before
    // the file's end or earlier.
    size_t used = 0;
    while (!stop_.load(std::memory_order_relaxed)) {
        std::string_view line;
        const AsciiLine got = NextAsciiLine(file, line);
        if (got == AsciiLine::kEnd) return;
        if (got == AsciiLine::kOther) {
            if (!PassOtherLine(file, piece)) return;
            continue;
        }
        if (line.data() >= stop) return;
        JcampLoneLine read;
        if (table.ReadLoneLine(line, end_, most_, slot.values, used, read)) {
            slot.lines.push_back({.start = line.data(), .size = line.size(), .from = used, .read = read});
            used += read.count;
        }
    }
}

void JcampLinesAhead::ReadDigitPiece(LineFile& file, std::vector<double>& rows, int64_t piece,
                                     Slot& slot) const {
    const char* const stop = PieceEnd(piece);
    file.Rewind();
    file.Advance(PieceStart(piece) - from_);
    // The usual lines a walk at a time, into rows of their own, then one after the other into the
    // slot's list.
    constexpr size_t kLines = 32;
    rows.resize(kLines * most_);
    std::array<std::string_view, kLines> bytes;
    std::array<size_t, kLines> counts{};
    size_t used = 0;
    while (!stop_.load(std::memory_order_relaxed)) {
        const size_t read = NextDigitLines(file, {.values = rows.data(),
                                                  .room = most_,
                                                  .lines = kLines,
                                                  .bytes = bytes.data(),
                                                  .counts = counts.data()});
        for (size_t i = 0; i < read; ++i) {
            if (bytes[i].data() >= stop) return;
            slot.values.resize(used + counts[i]);
            std::copy_n(rows.data() + i * most_, counts[i], slot.values.data() + used);
            slot.lines.push_back({.start = bytes[i].data(),
                                  .size = bytes[i].size(),
                                  .from = used,
                                  .read = {.count = counts[i]}});
            used += counts[i];
        }
        if (read == kLines) continue;
        if (!PassOtherLine(file, piece)) return;
    }
}

bool JcampLinesAhead::Find(const char* start, Line& line) {
    // Most lines lie in the piece of the line before, read already.
    if (start < currentFrom_ || start >= currentTo_) {
        if (start < from_ || start >= end_) return false;
        const auto piece = static_cast<int64_t>(static_cast<size_t>(start - from_) / pieceBytes_);
        if (piece < current_) return false;
        // The pieces before are done with: their slots are handed back.
        current_ = piece;
        cursor_ = 0;
        released_.store(piece, std::memory_order_release);
        currentSlot_ = slots_[static_cast<size_t>(piece % static_cast<int64_t>(slots_.size()))].get();
        currentFrom_ = currentTo_ = nullptr;
        if (!WaitFor(currentSlot_->piece, piece)) return false;
        currentFrom_ = from_ + static_cast<size_t>(piece) * pieceBytes_;
        currentTo_ = currentFrom_ + std::min(pieceBytes_, static_cast<size_t>(end_ - currentFrom_));
    }
    const Slot& slot = *currentSlot_;
    const std::vector<Read>& lines = slot.lines;
    while (cursor_ < lines.size() && lines[cursor_].start < start) ++cursor_;
    if (cursor_ == lines.size() || lines[cursor_].start != start) return false;
    const Read& r = lines[cursor_];
    line = {
        .bytes = std::string_view(r.start, r.size), .read = r.read, .values = slot.values.data() + r.from};
    // The values of a line a little further on, which a worker's core holds, fetched while the
    // reader takes the lines before it.
    if (cursor_ + kFetchAhead < lines.size()) {
        const Read& next = lines[cursor_ + kFetchAhead];
        const double* const values = slot.values.data() + next.from;
        for (size_t k = 0; k < next.read.count; k += 8)
            _mm_prefetch(reinterpret_cast<const char*>(values + k), _MM_HINT_T0);
    }
    return true;
}

}  // namespace lq
