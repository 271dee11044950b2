#include "calculation/common/table_memory.h"

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace {

constexpr std::size_t large_page = std::size_t{2} << 20;
constexpr std::size_t cache_line = 64;

#if defined(__linux__) && defined(MADV_HUGEPAGE)
constexpr bool asks_for_large_pages = true;
// Only advice: where the system has no large pages to give, the table gets
// small ones as before.
void ask_for_large_pages(void* memory, std::size_t bytes)
{
    madvise(memory, bytes, MADV_HUGEPAGE);
}
#else
constexpr bool asks_for_large_pages = false;
void ask_for_large_pages(void*, std::size_t) {}
#endif

bool is_large(std::size_t bytes)
{
    return asks_for_large_pages && bytes >= large_page / 2;
}

} // namespace

std::align_val_t table_alignment(std::size_t bytes)
{
    return std::align_val_t{is_large(bytes) ? large_page : cache_line};
}

void* allocate_table_bytes(std::size_t bytes)
{
    if (!is_large(bytes))
        return ::operator new(bytes, table_alignment(bytes));
    const std::size_t rounded = (bytes + large_page - 1) / large_page * large_page;
    void* memory = ::operator new(rounded, table_alignment(bytes));
    ask_for_large_pages(memory, rounded);
    return memory;
}
