#include "platform/TableAllocator.h"

#include <cstdlib>
#include <sys/mman.h>

namespace platform {

namespace {

bool Huge(std::size_t bytes)
{
    return bytes >= kHugePageBytes;
}

std::size_t RoundedUp(std::size_t bytes)
{
    return (bytes + kHugePageBytes - 1) & ~(kHugePageBytes - 1);
}

} // namespace

void *AllocateTable(std::size_t bytes, std::size_t align)
{
    if (!Huge(bytes))
        return ::operator new(bytes, std::align_val_t(align));
    const std::size_t rounded = RoundedUp(bytes);
    void *block = std::aligned_alloc(kHugePageBytes, rounded);
    if (!block)
        throw std::bad_alloc();
    // Only advice: where huge pages are off the table works as it is.
    (void)madvise(block, rounded, MADV_HUGEPAGE);
    return block;
}

void FreeTable(void *block, std::size_t bytes, std::size_t align) noexcept
{
    if (!block)
        return;
    if (!Huge(bytes)) {
        ::operator delete(block, std::align_val_t(align));
        return;
    }
    std::free(block);
}

} // namespace platform
