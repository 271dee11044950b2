#pragma once
// FourAryHeap: a priority queue with the least element (by operator<) on
// top, kept as a heap of four children a node. Half the depth of a binary
// heap, and each node's children side by side (one or two cache lines for
// small elements): a queue far larger than the caches, as the completion's
// waiting pairs are, takes fewer cache misses a push or pop than
// std::priority_queue.
//
// Constraints: T copyable, operator< a strict weak order; of equal elements
// any may come first.
// Complexity: push O(log n) comparisons, pop O(4 log_4 n); memory O(n).

#include <algorithm>
#include <cstddef>
#include <vector>

template <typename T>
class FourAryHeap {
public:
    bool empty() const { return items_.empty(); }
    std::size_t size() const { return items_.size(); }
    const T& top() const { return items_.front(); }

    void push(const T& item)
    {
        std::size_t at = items_.size();
        items_.push_back(item);
        while (at > 0 && item < items_[(at - 1) / 4]) {
            items_[at] = items_[(at - 1) / 4];
            at = (at - 1) / 4;
        }
        items_[at] = item;
    }

    void pop()
    {
        const T last = items_.back();
        items_.pop_back();
        const std::size_t n = items_.size();
        if (n == 0)
            return;
        std::size_t at = 0;
        for (std::size_t first = 1; first < n; first = 4 * at + 1) {
            std::size_t least = first;
            for (std::size_t c = first + 1; c < std::min(first + 4, n); ++c)
                if (items_[c] < items_[least])
                    least = c;
            if (!(items_[least] < last))
                break;
            items_[at] = items_[least];
            at = least;
        }
        items_[at] = last;
    }

private:
    std::vector<T> items_;
};
