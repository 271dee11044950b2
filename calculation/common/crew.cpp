#include "calculation/common/crew.h"

#include <system_error>

Crew::Crew(std::size_t threads)
{
    members_.reserve(threads > 1 ? threads - 1 : 0);
    try {
        while (members_.size() + 1 < threads)
            members_.emplace_back([this] { serve(); });
    } catch (const std::system_error&) {
        // No further thread to be had: the crew works with those it has.
    }
}

Crew::~Crew()
{
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    members_.clear(); // joins them
}

void Crew::serve()
{
    std::uint32_t seen = 0;
    for (;;) {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [&] { return stopping_ || task_number_ != seen; });
        if (stopping_)
            return;
        seen = task_number_;
        const Task task = task_;
        lock.unlock();
        work_on(seen, task);
    }
}

void Crew::work_on(std::uint32_t number, Task task)
{
    std::uint64_t next = next_.load();
    for (;;) {
        if (next >> 32 != number || (next & 0xFFFFFFFF) >= task.chunks)
            return; // a later task, or nothing left to claim
        if (!next_.compare_exchange_weak(next, next + 1))
            continue;
        try {
            task.call(task.work, next & 0xFFFFFFFF);
        } catch (...) {
            const std::lock_guard lock(mutex_);
            if (!failure_)
                failure_ = std::current_exception();
        }
        if (done_.fetch_add(1) + 1 == task.chunks) {
            const std::lock_guard lock(mutex_);
            finished_.notify_all();
        }
        next = next_.load();
    }
}
