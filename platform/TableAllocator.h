#pragma once
// Memory for tables read at random positions, such as the key index of a
// keyed list of tens of thousands of keys (TKeyIndex). A table of a few
// megabytes spans hundreds of pages, and a lookup at a random slot then
// mostly misses the processor's page translations too, each a walk of the
// page tables before the slot itself is even asked for. A block of at
// least a huge page is aligned to one and marked for huge pages where the
// system offers them (one translation covers 2 MB, and the first touch maps
// the whole of it at once); smaller blocks come from the heap as usual.
#include <cstddef>
#include <new>

namespace platform {

// A block of bytes aligned to align (a power of two); bytes of at least
// kHugePageBytes are aligned to that instead. Throws std::bad_alloc.
void *AllocateTable(std::size_t bytes, std::size_t align);
// Frees a block AllocateTable gave for the same bytes and align.
void FreeTable(void *block, std::size_t bytes, std::size_t align) noexcept;

inline constexpr std::size_t kHugePageBytes = std::size_t(2) << 20;

// The allocator of a std::vector that holds such a table.
template <class T>
struct TTableAllocator {
    using value_type = T;
    TTableAllocator() = default;
    template <class U>
    TTableAllocator(const TTableAllocator<U> &) noexcept
    {
    }
    T *allocate(std::size_t n) { return static_cast<T *>(AllocateTable(n * sizeof(T), alignof(T))); }
    void deallocate(T *block, std::size_t n) noexcept { FreeTable(block, n * sizeof(T), alignof(T)); }
    template <class U>
    bool operator==(const TTableAllocator<U> &) const noexcept
    {
        return true;
    }
};

} // namespace platform
