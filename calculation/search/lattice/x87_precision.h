#pragma once
// X87Precision: while it lives, the x87 unit rounds long double arithmetic to
// the given precision; the one before comes back when it ends. Linux starts
// a program's threads at 64 bits, Windows at 53: arithmetic in long double
// that must come out alike on every build sets its precision. Where the
// build has no x87 unit (or isn't GCC or Clang), it does nothing.
//
// Complexity: a store and two loads of the control word, each a few dozen
// cycles.

#include <cstdint>

class X87Precision {
public:
    // The precision control field of the control word (bits 8 and 9).
    enum class Bits : std::uint16_t { double_precision = 0x200, extended = 0x300 };

    explicit X87Precision(Bits bits)
    {
#if defined(__GNUC__) && (defined(__i386__) || defined(__x86_64__))
        asm volatile("fnstcw %0" : "=m"(saved_) : : "memory");
        const auto wanted = static_cast<std::uint16_t>((saved_ & ~precision_field) | static_cast<std::uint16_t>(bits));
        asm volatile("fldcw %0" : : "m"(wanted) : "memory");
#else
        static_cast<void>(bits);
#endif
    }

    ~X87Precision()
    {
#if defined(__GNUC__) && (defined(__i386__) || defined(__x86_64__))
        asm volatile("fldcw %0" : : "m"(saved_) : "memory");
#endif
    }

    X87Precision(const X87Precision&) = delete;
    X87Precision& operator=(const X87Precision&) = delete;

private:
    static constexpr std::uint16_t precision_field = 0x300;
    std::uint16_t saved_ = 0;
};
