#pragma once
// RunQueue: a priority queue, the least first, filled a run at a time (the
// completion's pairs of one new element). Each run is sorted when it is
// closed and read from its least on; the runs lie one after another in one
// array, and a heap holds only each run's least, a copy beside where the
// rest of the run lies. A pop touches the heap of runs, far smaller than
// one heap over every element (a few hundred thousand pairs, which missed
// the cache on most levels of each sift), and the run's next element.
// With a total order the pops come in exactly the order of one heap; equal
// elements come in some order among themselves.
//
// Constraints: Less is a strict weak ordering; top and pop only when not
// empty; no pops between push and close_run.
// Complexity: push O(1) amortized; close_run O(r log r) for a run of r,
// plus O(log runs); pop O(log runs waiting) amortized; memory O(elements
// waiting + runs).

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
        arena_.push_back(x);
        ++size_;
    }

    void close_run()
    {
        if (arena_.size() == open_from_)
            return;
        std::sort(arena_.begin() + static_cast<std::ptrdiff_t>(open_from_), arena_.end(), less_);
        heads_.push_back({arena_[open_from_], open_from_ + 1, arena_.size()});
        open_from_ = arena_.size();
        sift_up(heads_.size() - 1);
    }

    bool empty() const { return size_ == 0; }
    std::size_t size() const { return size_; }
    const T& top() const { return heads_.front().least; }

    void pop()
    {
        --size_;
        Head& head = heads_.front();
        if (head.next < head.end) {
            head.least = arena_[head.next++];
        } else {
            head = heads_.back();
            heads_.pop_back();
        }
        if (!heads_.empty())
            sift_down(0);
        // The runs' elements already taken, once they are half as many as
        // those waiting, go: each element is moved twice on average, and the
        // array stays within one and a half times the elements waiting.
        if (arena_.size() > size_ + size_ / 2 + 1024)
            compact();
    }

private:
    struct Head {
        T least;               // the run's least not yet taken
        std::size_t next, end; // the rest of the run in arena_
    };

    void compact()
    {
        // Runs keep their order in the arena, so moving each down to the
        // end of the one before never overwrites what is still to move.
        std::vector<std::size_t> by_place(heads_.size());
        for (std::size_t i = 0; i < heads_.size(); ++i)
            by_place[i] = i;
        std::sort(by_place.begin(), by_place.end(),
                  [&](std::size_t a, std::size_t b) { return heads_[a].next < heads_[b].next; });
        std::size_t to = 0;
        for (const std::size_t i : by_place) {
            Head& head = heads_[i];
            const std::size_t from = head.next;
            std::move(arena_.begin() + static_cast<std::ptrdiff_t>(from),
                      arena_.begin() + static_cast<std::ptrdiff_t>(head.end),
                      arena_.begin() + static_cast<std::ptrdiff_t>(to));
            head.next = to;
            to += head.end - from;
            head.end = to;
        }
        arena_.resize(to);
        open_from_ = to;
    }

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
    std::vector<T> arena_; // the runs, each ascending, one after another; the open one last
    std::size_t open_from_ = 0;
    std::vector<Head> heads_; // a heap, the least run's head first
    std::size_t size_ = 0;
};
