#pragma once
// allocate_table, TableAllocator: memory for a large table that a method
// fills itself, aligned to a cache line. Where the system hands out large
// pages on request (Linux, transparent huge pages), a table of 1 MiB or more
// asks for them, so that its first touch takes a page fault per 2 MiB rather
// than per 4 KiB: on a virtual machine here a fault took about 13 us, 11 MB
// written once took 39 ms instead of 7.6, and Round Robin's processes 1.5 to
// 3 times as long. Elsewhere, and for smaller tables, it is plain aligned
// memory.
//
// Constraints: T trivially constructible; allocate_table leaves the memory
// uninitialised.
// Complexity: one allocation, rounded up to 2 MiB where it asks for large
// pages.

#include <cstddef>
#include <memory>
#include <new>
#include <type_traits>

// The alignment a table of `bytes` gets: a large page's where it asks for
// them, a cache line's otherwise.
std::align_val_t table_alignment(std::size_t bytes);

// Memory for `bytes`, aligned to table_alignment(bytes); free it with
// ::operator delete(memory, table_alignment(bytes)).
void* allocate_table_bytes(std::size_t bytes);

struct FreeTable {
    std::align_val_t alignment{64};
    void operator()(void* memory) const { ::operator delete(memory, alignment); }
};

template <typename T>
using Table = std::unique_ptr<T[], FreeTable>;

template <typename T>
Table<T> allocate_table(std::size_t count)
{
    static_assert(std::is_trivially_default_constructible_v<T> && std::is_trivially_destructible_v<T>);
    const std::size_t bytes = count * sizeof(T);
    return Table<T>(static_cast<T*>(allocate_table_bytes(bytes)), FreeTable{table_alignment(bytes)});
}

// The same memory for tables that grow, as a std::vector's allocator.
template <typename T>
struct TableAllocator {
    static_assert(std::is_trivially_destructible_v<T>);
    using value_type = T;

    TableAllocator() = default;
    template <typename U>
    TableAllocator(const TableAllocator<U>&) noexcept
    {
    }

    T* allocate(std::size_t count) { return static_cast<T*>(allocate_table_bytes(count * sizeof(T))); }
    void deallocate(T* memory, std::size_t count) { ::operator delete(memory, table_alignment(count * sizeof(T))); }

    template <typename U>
    bool operator==(const TableAllocator<U>&) const noexcept
    {
        return true;
    }
};
