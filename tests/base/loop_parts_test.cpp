// Loops shared among threads: every value of the loop in exactly one part, the parts in whole
// groups of values, with any count of helper threads and for any count of values.

#include "base/lanes/loop_parts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <utility>
#include <vector>

#include "helper_threads.h"

using namespace lq;

TEST(InParts, EveryValueInOnePartOfWholeGroups) {
    for (const int helpers : {0, 1, 2, 3})
        for (const size_t group : {size_t{1}, size_t{8}})
            for (const size_t n :
                 {size_t{0}, size_t{1}, size_t{7}, size_t{99}, size_t{100}, size_t{101}, size_t{1003}}) {
                SCOPED_TRACE(testing::Message() << "helpers " << helpers << " group " << group << " n " << n);
                const int before = HoldHelperThreads(helpers);
                const auto seen = std::make_unique<std::atomic<int>[]>(n + 1);
                std::atomic<int> parts{0};
                bool aligned = true;
                InParts(n, 100, group, [&](size_t from, size_t to) {
                    ++parts;
                    if (from % group != 0) aligned = false;
                    for (size_t i = from; i < to; ++i) ++seen[i];
                });
                HoldHelperThreads(before);
                for (size_t i = 0; i < n; ++i) ASSERT_EQ(seen[i].load(), 1) << i;
                EXPECT_TRUE(aligned);
                // Fewer values than `least` take the caller's thread alone.
                if (n < 100) {
                    EXPECT_EQ(parts.load(), 1);
                }
            }
}

// Every count of values up to a few groups per thread, shared from the first value on (`least` 0) and
// from a hundred: the parts lie in [0, n), none empty, each of whole groups but the one that ends at
// n, no two of them overlap and together they are [0, n); no more of them than the threads, and as
// many as whole shares of n fill.
TEST(InParts, PartsCoverEveryCountExactly) {
    for (const int helpers : {0, 1, 2, 3})
        for (const size_t group : {size_t{1}, size_t{3}, size_t{8}})
            for (const size_t least : {size_t{0}, size_t{100}})
                for (size_t n = 0; n <= 140; ++n) {
                    SCOPED_TRACE(testing::Message() << "helpers " << helpers << " group " << group
                                                    << " least " << least << " n " << n);
                    const HeldHelperThreads hold(helpers);
                    std::mutex m;
                    std::vector<std::pair<size_t, size_t>> parts;
                    InParts(n, least, group, [&](size_t from, size_t to) {
                        const std::lock_guard lock(m);
                        parts.emplace_back(from, to);
                    });
                    std::sort(parts.begin(), parts.end());
                    const size_t threads = n >= least ? static_cast<size_t>(helpers) + 1 : 1;
                    ASSERT_LE(parts.size(), threads);
                    size_t next = 0;
                    for (const auto& [from, to] : parts) {
                        ASSERT_EQ(from, next);
                        ASSERT_LE(to, n);
                        if (n > 0) {
                            ASSERT_LT(from, to);
                        }
                        if (to != n) {
                            ASSERT_EQ((to - from) % group, 0u) << from << " " << to;
                        }
                        next = to;
                    }
                    ASSERT_EQ(next, n);
                    // An even share each: the largest part no more than a group over n / threads.
                    for (const auto& [from, to] : parts) ASSERT_LT(to - from, n / threads + group + 1);
                }
}

// A part that throws: the exception reaches the caller once every other part is done and every
// thread has ended, whichever thread's part threw (the caller's is the first).
TEST(InParts, AnExceptionOfAPartReachesTheCallerOnceEveryThreadHasEnded) {
    const size_t n = 4000;
    for (const int helpers : {1, 2, 3})
        for (int thrower = 0; thrower <= helpers; ++thrower) {
            SCOPED_TRACE(testing::Message() << "helpers " << helpers << " part " << thrower);
            const HeldHelperThreads hold(helpers);
            const auto seen = std::make_unique<std::atomic<int>[]>(n);
            std::atomic<int> running{0};
            const size_t share = (n + static_cast<size_t>(helpers)) / (static_cast<size_t>(helpers) + 1);
            const size_t throwFrom = static_cast<size_t>(thrower) * ((share + 7) / 8 * 8);
            try {
                InParts(n, 100, 8, [&](size_t from, size_t to) {
                    ++running;
                    if (from == throwFrom) {
                        --running;
                        throw std::runtime_error("part failed");
                    }
                    for (size_t i = from; i < to; ++i) ++seen[i];
                    --running;
                });
                ADD_FAILURE() << "no exception";
            } catch (const std::runtime_error& e) {
                EXPECT_STREQ(e.what(), "part failed");
            }
            EXPECT_EQ(running.load(), 0);
            size_t done = 0;
            for (size_t i = 0; i < n; ++i) {
                ASSERT_LE(seen[i].load(), 1) << i;
                done += static_cast<size_t>(seen[i].load());
            }
            // Every value but those of the part that threw.
            EXPECT_LT(done, n);
            EXPECT_GE(done, n - (share + 7) / 8 * 8);
        }
}
