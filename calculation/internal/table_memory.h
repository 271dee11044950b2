#pragma once
// allocate_table: memory for a large table that a method fills itself,
// aligned to a cache line. Where the system hands out large pages on request
// (Linux, transparent huge pages), a table of 1 MiB or more asks for them, so
// that its first touch takes a page fault per 2 MiB rather than per 4 KiB: on
// a virtual machine here a fault took about 13 us, 11 MB written once took
// 39 ms instead of 7.6, and Round Robin's processes 1.5 to 3 times as long.
// Elsewhere, and for smaller tables, it is plain aligned memory.
//
// Constraints: T trivially constructible; the memory is left uninitialised.
// Complexity: one allocation, rounded up to 2 MiB where it asks for large
// pages.

#include <cstddef>
#include <memory>
#include <new>
#include <type_traits>

struct FreeTable {
    std::align_val_t alignment{64};
    void operator()(void* memory) const { ::operator delete(memory, alignment); }
};

template <typename T>
using Table = std::unique_ptr<T[], FreeTable>;

// Allocates `bytes` (rounded up as above) aligned to `alignment`; asks for
// large pages where it rounded to them.
void* allocate_table_bytes(std::size_t bytes, std::align_val_t& alignment);

template <typename T>
Table<T> allocate_table(std::size_t count)
{
    static_assert(std::is_trivially_default_constructible_v<T> && std::is_trivially_destructible_v<T>);
    std::align_val_t alignment{64};
    void* memory = allocate_table_bytes(count * sizeof(T), alignment);
    return Table<T>(static_cast<T*>(memory), FreeTable{alignment});
}
