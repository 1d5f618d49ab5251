#pragma once
// The memory pages of large arrays that are filled straight after they are made: spectrum points,
// display rows, whole files and file images. The first touch of a fresh 4 KB page costs far more
// than writing it (the kernel clears and maps each one); an array of megabytes asks the kernel for
// huge pages before anything touches it, an array that already has room of about the right size
// keeps it, and memory freed by one file read stays with the program for the next.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

namespace lq {

// How the allocator keeps freed memory, set once at the start of a run: up to 128 MB freed at the
// top of the heap stays with the program, and blocks smaller than 32 MB come from the heap, so
// that the buffers one file read frees serve the next read where they are, instead of going back
// to the system and being faulted in again.
void KeepFreedMemoryForReuse();

// Makes ready at the start of a run what the first file read would otherwise wait for: room at the
// top of the heap for the arrays of a file of about a million points (kFirstReadHeapBytes), rooms
// of their own for its points and display rows (kept as OwnPagesRoom's rooms given back are), and
// the pages of the program's code and of its libraries' code mapped, so that the first read
// touches no page the kernel has to clear or map first. The pages are faulted in by a worker while
// the start goes on; the room stays with the program as freed memory does (KeepFreedMemoryForReuse,
// called first). Once a run; later calls do nothing.
void ReadyMemoryForFirstRead();
inline constexpr size_t kFirstReadHeapBytes = size_t{24} << 20;

// Asks the kernel to back the whole huge pages within [data, data + bytes) with huge pages when
// they are first touched. Nothing for a range that holds no whole huge page, or on a system that
// offers none.
void AdviseHugePages(void* data, size_t bytes);

// How the caller fills an array from its start: slower than the kernel clears fresh pages (a
// reader writing what it decodes), or about as fast (a copy, a file read into it).
enum class FillOrder { kSlowly, kQuickly };

// Has a worker fault in the pages of [data, data + bytes) while the caller goes on to fill them
// from the start: the kernel clears each fresh page before it is first written, which for an
// array of tens of megabytes takes as long as filling it. The worker goes from the start on ahead
// of a slow filler, and from the end back towards a quick one, which it could not get ahead of;
// the caller's writes fault in the pages the worker has not reached (the fault is taken once, by
// whichever comes first). Nothing for less than kOwnPagesBytes, nor on a system that offers no
// such advice.
void FaultInAhead(void* data, size_t bytes, FillOrder order);

// Room of its own for a large array: whole huge pages mapped for it alone, from a huge-page
// boundary on, advised for huge pages, so that its first touch faults in huge pages from its first
// byte to its last (room inside the heap shares its first and last huge page with its neighbours,
// and those are faulted in 4 KB at a time). nullptr when the system gives none.
void* OwnPagesRoom(size_t bytes);
// Gives back room from OwnPagesRoom(bytes). Up to 128 MB of rooms given back stay mapped, their
// pages faulted in, and OwnPagesRoom lends the shortest that holds the next room asked for (its end
// past that length kept as a room of its own), as the heap keeps what one file read frees for the
// next; where none holds it, the rooms kept are given back before a new one is mapped.
void FreeOwnPagesRoom(void* room, size_t bytes);
// Arrays of this many bytes and more get room of their own.
inline constexpr size_t kOwnPagesBytes = size_t{4} << 20;

// Hands back the memory pages that lie wholly within [data + used, data + bytes) of room from
// OwnPagesRoom, or of a file mapped private: they no longer count in the program's memory, and read
// as zeros (room) or as the file again (a map) when touched again.
void GiveBackPages(void* data, size_t used, size_t bytes);

// The allocator of large arrays of plain values (spectrum points): an array of kOwnPagesBytes and
// more gets room of its own (OwnPagesRoom), whole huge pages from its first byte to its last, so
// that a walk over it streams as fast as memory does however long the program has run; a smaller
// one comes from the heap.
template <typename T>
struct OwnPagesWhenLarge : std::allocator<T> {
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);
    template <typename U>
    struct rebind {
        using other = OwnPagesWhenLarge<U>;
    };
    OwnPagesWhenLarge() = default;
    template <typename U>
    OwnPagesWhenLarge(const OwnPagesWhenLarge<U>&) noexcept {}

    T* allocate(size_t n) {
        if (n > SIZE_MAX / sizeof(T)) throw std::bad_array_new_length();
        if (n * sizeof(T) < kOwnPagesBytes) return std::allocator<T>::allocate(n);
        if (void* room = OwnPagesRoom(n * sizeof(T))) return static_cast<T*>(room);
        throw std::bad_alloc();
    }
    void deallocate(T* p, size_t n) noexcept {
        if (n * sizeof(T) < kOwnPagesBytes)
            std::allocator<T>::deallocate(p, n);
        else
            FreeOwnPagesRoom(p, n * sizeof(T));
    }
};

namespace array_pages_detail {
// Set while ResizeUnwritten sizes an array: the elements it adds are left unwritten.
inline thread_local bool tLeaveAddedUnwritten = false;
}  // namespace array_pages_detail

// When an allocator of AddedElements leaves the elements a resize adds as the memory holds them.
enum class LeftUnwritten { kAlways, kWhenAsked };

// The allocator of arrays of plain values whose maker writes the elements a resize adds, on its
// own (kAlways) or where it asks (kWhenAsked): those elements are left as the memory holds them,
// instead of each being written first, so that sizing an array in fresh memory touches none of its
// pages and the fill is the one write. Elements given a value (assign, push_back, insert, a resize
// with a value) get it as usual. The values need no constructor to be run: the room the allocator
// hands out holds them as it is. A large array gets room of its own, as with OwnPagesWhenLarge.
template <typename T, LeftUnwritten kLeft>
struct AddedElements : OwnPagesWhenLarge<T> {
    template <typename U>
    struct rebind {
        using other = AddedElements<U, kLeft>;
    };
    AddedElements() = default;
    template <typename U>
    AddedElements(const AddedElements<U, kLeft>&) noexcept {}

    template <typename U>
    void construct(U* p) noexcept(std::is_nothrow_default_constructible_v<U>) {
        if (kLeft == LeftUnwritten::kWhenAsked && !array_pages_detail::tLeaveAddedUnwritten)
            ::new (static_cast<void*>(p)) U();
    }
    template <typename U, typename... Args>
    void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
};

// Arrays that their maker fills whole after sizing them (the display rows): no resize writes the
// elements it adds.
template <typename T>
using UnwrittenOnResize = AddedElements<T, LeftUnwritten::kAlways>;

// Arrays that some makers fill whole and others only in part (the points of a spectrum): a resize
// or a sized construction writes each element it adds (zeros), as usual, so that a maker that
// writes a part hands out nothing else; a maker that writes every element before anything reads it
// sizes the array with ResizeUnwritten or ResizeLargeArrayUnwritten instead, which write none.
template <typename T>
using UnwrittenWhenAsked = AddedElements<T, LeftUnwritten::kWhenAsked>;

// Gives `v` room for n elements. The room `v` has is kept when it holds n elements and no more
// than twice n; otherwise it is given back first (with the elements), and room for exactly n is
// made and advised for huge pages before any element is written.
template <typename T, typename A>
void ReserveLargeArray(std::vector<T, A>& v, size_t n) {
    if (v.capacity() >= n && v.capacity() / 2 <= n) return;
    std::vector<T, A>().swap(v);
    v.reserve(n);
    AdviseHugePages(v.data(), n * sizeof(T));
}

// Hands back the room of `v` past its elements where it is room of its own (an array of
// kOwnPagesBytes and more, OwnPagesWhenLarge): the pages there no longer count in the program's
// memory (the array shrunk, its end no longer needed). Nothing for a smaller array, in the heap.
template <typename T, typename A>
void GiveBackRoomPastEnd(std::vector<T, A>& v) {
    static_assert(std::is_base_of_v<OwnPagesWhenLarge<T>, A>);
    if (v.capacity() * sizeof(T) >= kOwnPagesBytes)
        GiveBackPages(v.data(), v.size() * sizeof(T), v.capacity() * sizeof(T));
}

// Gives `v` n elements in room as ReserveLargeArray makes it, each to be written by the caller
// (their values are unspecified; with UnwrittenOnResize the resize itself writes none of them).
template <typename T, typename A>
void ResizeLargeArray(std::vector<T, A>& v, size_t n) {
    ReserveLargeArray(v, n);
    v.resize(n);
}

// Gives `v` n elements, the ones it had kept (a growing array moves as std::vector moves), without
// writing the ones it adds: for a caller that writes every one of them before anything reads them,
// on each of its paths, a failing one too (an element left unwritten holds whatever its memory
// held, the points of an earlier file among them). Elsewhere, resize.
template <typename T>
void ResizeUnwritten(std::vector<T, UnwrittenWhenAsked<T>>& v, size_t n) {
    struct Unwritten {
        Unwritten() { array_pages_detail::tLeaveAddedUnwritten = true; }
        ~Unwritten() { array_pages_detail::tLeaveAddedUnwritten = false; }
    } unwritten;
    v.resize(n);
}

// ResizeUnwritten in room as ReserveLargeArray makes it (for an array filled from its start: its
// elements may be given back first). Elsewhere, ResizeLargeArray.
template <typename T>
void ResizeLargeArrayUnwritten(std::vector<T, UnwrittenWhenAsked<T>>& v, size_t n) {
    ReserveLargeArray(v, n);
    ResizeUnwritten(v, n);
}

}  // namespace lq
