// The crew that shares out the search's sweeps: every chunk of every piece of
// work runs exactly once and has finished when share() returns, whether the
// chunks are few or many, quick or slow, and the members keep up or not.

#include "calculation/common/crew.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <new>
#include <thread>
#include <vector>

namespace {

TEST(Crew, RunsEveryChunkOnceAndWaitsForAll)
{
    for (const std::size_t threads : {1, 2, 3, 8}) {
        Crew crew(threads);
        EXPECT_GE(crew.threads(), 1u);
        EXPECT_LE(crew.threads(), threads);
        for (std::size_t task = 0; task < 300; ++task) {
            const std::size_t chunks = task % 37;
            std::vector<std::atomic<int>> runs(chunks);
            auto work = [&](std::size_t c) {
                if (task % 50 == 0) // now and then a slow chunk, so that others overtake it
                    std::this_thread::sleep_for(std::chrono::microseconds(200));
                runs[c].fetch_add(1);
            };
            crew.share(chunks, work);
            for (std::size_t c = 0; c < chunks; ++c)
                ASSERT_EQ(runs[c].load(), 1) << "chunk " << c << " of task " << task << " on " << threads;
        }
    }
}

TEST(Crew, ChunksRunSideBySide)
{
    // Two chunks that each wait for the other can only finish on two threads.
    Crew crew(2);
    if (crew.threads() < 2)
        GTEST_SKIP() << "the system gave no second thread";
    std::atomic<int> arrived{0};
    auto work = [&](std::size_t) {
        arrived.fetch_add(1);
        while (arrived.load() < 2)
            std::this_thread::yield();
    };
    crew.share(2, work);
    EXPECT_EQ(arrived.load(), 2);
}

TEST(Crew, HandsAChunksExceptionToTheOwnerAfterEveryChunkHasEnded)
{
    Crew crew(3);
    if (crew.threads() < 2)
        GTEST_SKIP() << "the system gave no second thread";
    std::atomic<int> ended{0};
    auto failing = [&](std::size_t c) {
        ended.fetch_add(1);
        if (c == 5)
            throw std::bad_alloc();
    };
    EXPECT_THROW(crew.share(40, failing), std::bad_alloc);
    EXPECT_EQ(ended.load(), 40);

    // The crew goes on with the next piece of work as before.
    ended = 0;
    auto counting = [&](std::size_t) { ended.fetch_add(1); };
    crew.share(40, counting);
    EXPECT_EQ(ended.load(), 40);
}

} // namespace
