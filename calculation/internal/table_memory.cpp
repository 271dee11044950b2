#include "calculation/internal/table_memory.h"

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace {

constexpr std::size_t large_page = std::size_t{2} << 20;

} // namespace

void* allocate_table_bytes(std::size_t bytes, std::align_val_t& alignment)
{
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    if (bytes >= large_page / 2) {
        alignment = std::align_val_t{large_page};
        const std::size_t rounded = (bytes + large_page - 1) / large_page * large_page;
        void* memory = ::operator new(rounded, alignment);
        // Only advice: where the system has no large pages to give, the
        // table gets small ones as before.
        madvise(memory, rounded, MADV_HUGEPAGE);
        return memory;
    }
#endif
    return ::operator new(bytes, alignment);
}
