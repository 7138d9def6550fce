// The start-up synthesis hands its clips out through Parallel::For: every job runs exactly once,
// whatever the number of jobs beside the number of workers.
#include "engine/audio/Parallel.h"

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

TEST(Parallel, EveryJobRunsExactlyOnceForAnyCount) {
    ASSERT_GE(Parallel::Workers(), 1);
    for (const std::size_t count : {std::size_t{0}, std::size_t{1}, std::size_t{3}, std::size_t{257}}) {
        std::vector<std::atomic<int>> runs(count);
        Parallel::For(count, [&runs](std::size_t i) { ++runs[i]; });
        for (std::size_t i = 0; i < count; ++i) EXPECT_EQ(runs[i].load(), 1) << "job " << i << " of " << count;
    }
}
