#pragma once
// Crew: a few threads that share out the independent chunks of one piece of
// work after another with the thread that owns the crew. They start with the
// crew and are joined when it ends, so nothing outlives the calculation that
// made it; between pieces of work they sleep.
//
// A chunk goes to whichever thread claims it first, the owner included: a
// member that the system doesn't run for a while (a busy machine) delays a
// piece of work by at most the chunk it has claimed, never by one it hasn't.
// Where the system gives fewer threads than asked for, the crew is smaller.
// A chunk's exception reaches the owner: share() rethrows the first one once
// every chunk of that piece of work has ended.
//
// Constraints: share() only from the owning thread, one piece of work at a
// time, fewer than 2^32 pieces of work per crew and chunks per piece.
// Complexity: a lock and a wake-up per piece of work, an atomic step per chunk.

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

// Threads a calculation uses at the most, whatever the machine has: its
// passes are bound by memory bandwidth long before that.
inline constexpr unsigned max_calculation_threads = 8;

// The processor's threads, between 1 and max_calculation_threads.
inline unsigned default_calculation_threads()
{
    return std::clamp(std::thread::hardware_concurrency(), 1u, max_calculation_threads);
}

class Crew {
public:
    // Up to threads - 1 members beside the owner.
    explicit Crew(std::size_t threads);
    ~Crew();
    Crew(const Crew&) = delete;
    Crew& operator=(const Crew&) = delete;

    // Threads working on each piece of work, the owner included.
    std::size_t threads() const { return members_.size() + 1; }

    // Calls work(c) once for every c in [0, chunks) and returns when all
    // calls have returned. The calls run at the same time on different threads.
    template <typename Work>
    void share(std::size_t chunks, Work& work)
    {
        if (members_.empty() || chunks <= 1) {
            for (std::size_t c = 0; c < chunks; ++c)
                work(c);
            return;
        }
        const Task task{[](void* w, std::size_t c) { (*static_cast<Work*>(w))(c); }, &work, chunks};
        std::uint32_t number;
        {
            const std::lock_guard lock(mutex_);
            number = ++task_number_;
            task_ = task;
            done_.store(0);
            next_.store(std::uint64_t{number} << 32);
            failure_ = nullptr;
        }
        wake_.notify_all();
        work_on(number, task);
        std::unique_lock lock(mutex_);
        finished_.wait(lock, [&] { return done_.load() == chunks; });
        if (failure_)
            std::rethrow_exception(std::exchange(failure_, nullptr));
    }

private:
    struct Task {
        void (*call)(void* work, std::size_t chunk) = nullptr;
        void* work = nullptr;
        std::size_t chunks = 0;
    };

    void serve();
    void work_on(std::uint32_t number, Task task);

    std::mutex mutex_;
    std::condition_variable wake_, finished_;
    bool stopping_ = false;
    std::uint32_t task_number_ = 0;
    Task task_;
    // The task's number in the upper half, the next chunk to claim in the lower:
    // a member still holding an earlier task can't claim a chunk of this one.
    std::atomic<std::uint64_t> next_{0};
    std::atomic<std::size_t> done_{0};
    std::exception_ptr failure_; // the first chunk's exception of this piece of work, under mutex_
    std::vector<std::jthread> members_;
};
