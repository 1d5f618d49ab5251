// The room of large arrays (base/text/array_pages.h): arrays with the allocator that leaves their
// elements unwritten on resize keep every value they are given through growth, copies and moves,
// on either side of the size from which they get room of their own, and that room starts on a huge
// page boundary.

#include "base/text/array_pages.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdint>
#include <vector>

using namespace lq;

namespace {

struct Triple {
    float x, y, z;
};
using Triples = std::vector<Triple, UnwrittenOnResize<Triple>>;

constexpr size_t kHugePage = size_t{2} << 20;

Triple ValueAt(size_t i) {
    return {static_cast<float>(i), static_cast<float>(i) * 0.5f, -static_cast<float>(i)};
}

template <typename A>
bool Holds(const std::vector<Triple, A>& v, size_t n) {
    if (v.size() != n) return false;
    for (size_t i = 0; i < n; ++i) {
        const Triple e = ValueAt(i);
        if (v[i].x != e.x || v[i].y != e.y || v[i].z != e.z) return false;
    }
    return true;
}

// Asks for room for more than is ever kept, never writing it: no kept room fits it, so all are
// given back, and it is given back itself. A test of kept rooms starts from none this way.
void GiveBackEveryKeptRoom() {
    Triples huge;
    huge.reserve((size_t{256} << 20) / sizeof(Triple));
}

}  // namespace

TEST(ArrayPages, LargeArraysKeepTheirValuesInRoomOfTheirOwn) {
    const size_t own = kOwnPagesBytes / sizeof(Triple) + 1;
    for (const size_t n : {size_t{0}, size_t{1}, own - 2, own, own + 12345, 3 * own}) {
        SCOPED_TRACE(n);
        Triples v;
        ResizeLargeArray(v, n);
        for (size_t i = 0; i < n; ++i) v[i] = ValueAt(i);
        EXPECT_TRUE(Holds(v, n));
        if (n * sizeof(Triple) >= kOwnPagesBytes) {
            EXPECT_EQ(reinterpret_cast<uintptr_t>(v.data()) % kHugePage, 0u);
        }

        // Grown past its room: the values move along; the new elements take what they are given.
        const size_t more = n + own / 2 + 7;
        v.reserve(more);
        for (size_t i = n; i < more; ++i) v.push_back(ValueAt(i));
        EXPECT_TRUE(Holds(v, more));

        const Triples copy = v;
        EXPECT_TRUE(Holds(copy, more));
        Triples moved = std::move(v);
        EXPECT_TRUE(Holds(moved, more));

        // Values given on resize are written; room kept by ResizeLargeArray keeps the values there.
        moved.resize(more + 3, Triple{1, 2, 3});
        EXPECT_EQ(moved[more + 2].z, 3.0f);
        ResizeLargeArray(moved, more);
        EXPECT_TRUE(Holds(moved, more));
    }
}

// Room given back is lent again, pages and all, to the next array it holds: one of its length, then
// a shorter one.
TEST(ArrayPages, RoomGivenBackServesTheNextArrayThatFitsIt) {
    const size_t own = kOwnPagesBytes / sizeof(Triple) + 1;
    GiveBackEveryKeptRoom();
    const Triple* first = nullptr;
    {
        Triples v;
        ResizeLargeArray(v, 3 * own);
        for (size_t i = 0; i < v.size(); ++i) v[i] = ValueAt(i);
        first = v.data();
    }
    for (const size_t n : {3 * own, 2 * own}) {
        SCOPED_TRACE(n);
        Triples v;
        ResizeLargeArray(v, n);
        EXPECT_EQ(v.data(), first);
        for (size_t i = 0; i < n; ++i) v[i] = ValueAt(i);
        EXPECT_TRUE(Holds(v, n));
    }
}

// A shorter array lent a room given back leaves the room's end past its last huge page kept: the
// next array that fits there is lent it, and both hold the values they are given.
TEST(ArrayPages, EndOfARoomPastAShorterArrayServesTheNextArray) {
    const size_t own = kOwnPagesBytes / sizeof(Triple) + 1;
    const auto wholeHugePages = [](size_t n) {
        return (n * sizeof(Triple) + kHugePage - 1) / kHugePage * kHugePage;
    };
    ASSERT_GE(wholeHugePages(4 * own) - wholeHugePages(2 * own), wholeHugePages(own));
    GiveBackEveryKeptRoom();
    const char* first = nullptr;
    {
        Triples v;
        ResizeLargeArray(v, 4 * own);
        first = reinterpret_cast<const char*>(v.data());
    }
    Triples shorter;
    ResizeLargeArray(shorter, 2 * own);
    EXPECT_EQ(reinterpret_cast<const char*>(shorter.data()), first);
    Triples next;
    ResizeLargeArray(next, own);
    EXPECT_EQ(reinterpret_cast<const char*>(next.data()), first + wholeHugePages(2 * own));
    for (size_t i = 0; i < shorter.size(); ++i) shorter[i] = ValueAt(i);
    for (size_t i = 0; i < next.size(); ++i) next[i] = ValueAt(i);
    EXPECT_TRUE(Holds(shorter, 2 * own));
    EXPECT_TRUE(Holds(next, own));
}

// The arrays of one large read (the cells and the points of a table of four million rows of two
// columns, 42 and 46 MB), given back together, are both lent again to the next read of that size,
// so that it maps no fresh page: neither is given back for the other.
TEST(ArrayPages, RoomsOfOneLargeReadServeTheNextReadOfItsSize) {
    using Cells = std::vector<float, UnwrittenOnResize<float>>;
    const size_t cells = (size_t{42} << 20) / sizeof(float);
    const size_t points = (size_t{46} << 20) / sizeof(Triple);
    GiveBackEveryKeptRoom();
    const float* cellsAt = nullptr;
    const Triple* pointsAt = nullptr;
    for (int read = 0; read < 2; ++read) {
        SCOPED_TRACE(read);
        Cells c;
        ResizeLargeArray(c, cells);
        Triples p;
        ResizeLargeArray(p, points);
        if (read == 1) {
            EXPECT_EQ(c.data(), cellsAt);
            EXPECT_EQ(p.data(), pointsAt);
        }
        cellsAt = c.data();
        pointsAt = p.data();
    }
}

// A room given back is kept for the next arrays it holds: an array that takes it (of its length,
// or shorter) holds the values it is given, never what the room held before.
TEST(ArrayPages, RoomGivenBackHoldsNothingOfItsLastArray) {
    using Points = std::vector<Triple, OwnPagesWhenLarge<Triple>>;
    const size_t n = kOwnPagesBytes / sizeof(Triple) * 3 + 1;
    for (const size_t m : {n, n, n - kOwnPagesBytes / sizeof(Triple), n / 3 + 5}) {
        { Points held(n, Triple{7, 7, 7}); }
        Points fresh(m);
        size_t nonZero = 0;
        for (const Triple& t : fresh) nonZero += t.x != 0 || t.y != 0 || t.z != 0;
        EXPECT_EQ(nonZero, 0u);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(fresh.data()) % kHugePage, 0u);
        fresh.assign(m, Triple{1, 2, 3});
    }
}

// An array shrunk hands back the room past its end: its elements keep their values, and so does
// the rest of the page its last one shares with the room past it; the whole pages after that read
// as zeros when it grows over them again (a resize that writes nothing), and so were handed back.
// An array in the heap, below the size of room of its own, is left as it is.
TEST(ArrayPages, RoomPastTheEndOfAShrunkArrayIsHandedBack) {
    const size_t own = kOwnPagesBytes / sizeof(Triple) + 1;
    for (const size_t n : {own + 4096, own / 2}) {
        SCOPED_TRACE(n);
        Triples v;
        ResizeLargeArray(v, n);
        for (size_t i = 0; i < n; ++i) v[i] = ValueAt(i);
        const size_t kept = n / 3 + 1;  // its end inside a page
        v.resize(kept);
        GiveBackRoomPastEnd(v);
        EXPECT_TRUE(Holds(v, kept));
        v.resize(n);
        // The bytes handed back, from the array's start (room of its own starts on a page), in pages of
        // the system's size (4 KB on most machines, 16 or 64 KB on some).
        const bool ownRoom = n * sizeof(Triple) >= kOwnPagesBytes;
        const auto page = static_cast<size_t>(::sysconf(_SC_PAGESIZE));
        const size_t from = ownRoom ? (kept * sizeof(Triple) + page - 1) / page * page : n * sizeof(Triple);
        const size_t to = ownRoom ? n * sizeof(Triple) / page * page : n * sizeof(Triple);
        size_t wrong = 0, zeros = 0;
        for (size_t i = kept; i < n; ++i) {
            const size_t begin = i * sizeof(Triple), end = begin + sizeof(Triple);
            const Triple want = begin >= from && end <= to ? Triple{0, 0, 0} : ValueAt(i);
            if (begin < from && end > from) continue;  // partly on each side
            if (begin < to && end > to) continue;
            wrong += v[i].x != want.x || v[i].y != want.y || v[i].z != want.z ? 1 : 0;
            zeros += want.x == 0 && i > 0 ? 1 : 0;
        }
        EXPECT_EQ(wrong, 0u);
        EXPECT_EQ(zeros > 0, ownRoom);
    }
}

// An array whose allocator leaves elements unwritten only when asked: sized as usual (resize, a
// sized construction) it gives each element it adds zeros, in room that held other values too and
// right after an array was sized unwritten there; sized unwritten it keeps the values it had, as it
// grows, and takes the ones it is then given. Room of its own and room in the heap.
TEST(ArrayPages, OnlyAnArraySizedUnwrittenIsLeftUnwritten) {
    using Points = std::vector<Triple, UnwrittenWhenAsked<Triple>>;
    const size_t own = kOwnPagesBytes / sizeof(Triple) + 1;
    auto zeros = [](const Points& v, size_t n) {
        size_t nonZero = 0;
        for (const Triple& t : v) nonZero += t.x != 0 || t.y != 0 || t.z != 0;
        return v.size() == n && nonZero == 0;
    };
    for (const size_t n : {3 * own, own, size_t{1000}}) {
        SCOPED_TRACE(n);
        { const Points held(n, Triple{7, 7, 7}); }
        {
            Points unwritten;
            ResizeLargeArrayUnwritten(unwritten, n / 2);
            for (size_t i = 0; i < n / 2; ++i) unwritten[i] = ValueAt(i);
            ResizeUnwritten(unwritten, n);
            for (size_t i = n / 2; i < n; ++i) unwritten[i] = ValueAt(i);
            EXPECT_TRUE(Holds(unwritten, n));
        }
        Points sized;
        ResizeLargeArray(sized, n);
        EXPECT_TRUE(zeros(sized, n));
        sized.assign(n, Triple{7, 7, 7});
        sized.clear();
        sized.resize(n);
        EXPECT_TRUE(zeros(sized, n));
        sized = {};
        EXPECT_TRUE(zeros(Points(n), n));
    }
}
