#pragma once
// RunQueue: a priority queue, the least first, filled a run at a time (the
// completion's pairs of one new element). Each run is sorted when it is
// closed and read from its least on; a heap holds only each run's least,
// a copy beside the run's number. A pop touches the heap's top levels and
// the run's next element, where one heap over every element (a few hundred
// thousand pairs) missed the cache on most levels of each sift.
// With a total order the pops come in exactly the order of one heap; equal
// elements come in some order among themselves.
//
// Constraints: Less is a strict weak ordering; top and pop only when not
// empty; no pops between push and close_run.
// Complexity: push O(1) amortized; close_run O(r log r) for a run of r,
// plus O(log runs); pop O(log runs waiting); memory O(elements waiting +
// runs).

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

template <typename T, typename Less = std::less<T>>
class RunQueue {
public:
    // Into the run being made; counted in size() at once.
    void push(const T& x)
    {
        open_.push_back(x);
        ++size_;
    }

    void close_run()
    {
        if (open_.empty())
            return;
        // The least last, taken with pop_back.
        std::sort(open_.begin(), open_.end(), [&](const T& a, const T& b) { return less_(b, a); });
        std::uint32_t slot;
        if (free_slots_.empty()) {
            slot = static_cast<std::uint32_t>(runs_.size());
            runs_.emplace_back();
        } else {
            slot = free_slots_.back();
            free_slots_.pop_back();
        }
        runs_[slot].assign(open_.begin(), open_.end()); // exactly its size: freed when read
        open_.clear();
        heads_.push_back({runs_[slot].back(), slot});
        sift_up(heads_.size() - 1);
    }

    bool empty() const { return size_ == 0; }
    std::size_t size() const { return size_; }
    const T& top() const { return heads_.front().least; }

    void pop()
    {
        --size_;
        Head& head = heads_.front();
        std::vector<T>& run = runs_[head.run];
        run.pop_back();
        if (run.empty()) {
            std::vector<T>().swap(run);
            free_slots_.push_back(head.run);
            head = heads_.back();
            heads_.pop_back();
        } else {
            head.least = run.back();
        }
        if (!heads_.empty())
            sift_down(0);
    }

private:
    struct Head {
        T least; // runs_[run].back()
        std::uint32_t run;
    };

    void sift_up(std::size_t at)
    {
        const Head moving = heads_[at];
        while (at > 0) {
            const std::size_t parent = (at - 1) / 2;
            if (!less_(moving.least, heads_[parent].least))
                break;
            heads_[at] = heads_[parent];
            at = parent;
        }
        heads_[at] = moving;
    }

    void sift_down(std::size_t at)
    {
        const Head moving = heads_[at];
        const std::size_t n = heads_.size();
        for (;;) {
            std::size_t child = 2 * at + 1;
            if (child >= n)
                break;
            if (child + 1 < n && less_(heads_[child + 1].least, heads_[child].least))
                ++child;
            if (!less_(heads_[child].least, moving.least))
                break;
            heads_[at] = heads_[child];
            at = child;
        }
        heads_[at] = moving;
    }

    Less less_{};
    std::vector<std::vector<T>> runs_; // by slot, each descending
    std::vector<std::uint32_t> free_slots_;
    std::vector<Head> heads_; // a heap, the least run's head first
    std::vector<T> open_;
    std::size_t size_ = 0;
};
