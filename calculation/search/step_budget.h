#pragma once
// StepBudget: a number of counted steps fixed from the input before a method
// starts, for methods whose cost can't be foreseen from the input. The method
// spends it as it goes and gives up once it is spent, so that the same input
// stops at the same point on every run and every machine, never by a clock.
//
// Complexity: O(1) per call.

#include <cstdint>

class StepBudget {
public:
    explicit StepBudget(std::uint64_t steps)
        : left_(steps)
    {
    }

    // Takes `steps` from what is left; false, and nothing left, once it is spent.
    bool spend(std::uint64_t steps)
    {
        if (steps > left_) {
            left_ = 0;
            return false;
        }
        left_ -= steps;
        return true;
    }

    std::uint64_t left() const { return left_; }

private:
    std::uint64_t left_;
};
