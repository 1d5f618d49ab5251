// Loops shared among threads: every value of the loop in exactly one part, the parts in whole
// groups of values, with any count of helper threads and for any count of values.

#include "base/lanes/loop_parts.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <memory>
#include <vector>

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
