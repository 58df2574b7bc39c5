#include "platform/TableAllocator.h"
#include "platform/AddressChecker.h"

#include <cstdlib>
#include <mutex>
#include <sys/mman.h>
#include <vector>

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

// Under the address sanitizer every big block goes back to the system at
// once, so that a table read after it was freed is still caught.
constexpr bool kKeepTables = !kAddressChecked;

// Big blocks freed, kept for the next table of the same size. The allocator
// keeps the small blocks a freed store held for the next store's records,
// but a block of megabytes goes back to the system, and the next table of
// that size is mapped afresh: every one of its huge pages is cleared by the
// system at its first touch, then cleared again by the table itself. A
// store of 20,000 orders paid that for each of its three key tables on
// every login after the first, where one of 1,000 (tables of 64 KB, from
// the heap) paid nothing. Bounded by the bytes kept; any thread may free
// a table another made, hence the lock (taken only for blocks of at least a
// huge page, each of which then costs tens of thousands of slot writes).
class TKeptTables
{
public:
    void *Take(std::size_t rounded)
    {
        const std::lock_guard<std::mutex> hold(m_lock);
        for (size_t i = 0; i < m_blocks.size(); ++i)
            if (m_blocks[i].bytes == rounded) {
                void *block = m_blocks[i].block;
                m_blocks[i] = m_blocks.back();
                m_blocks.pop_back();
                m_keptBytes -= rounded;
                return block;
            }
        return nullptr;
    }
    // False when there is no room: the caller frees the block.
    bool Keep(void *block, std::size_t rounded)
    {
        const std::lock_guard<std::mutex> hold(m_lock);
        if (m_keptBytes + rounded > kMaxBytes)
            return false;
        m_blocks.push_back({block, rounded});
        m_keptBytes += rounded;
        return true;
    }
private:
    struct Kept {
        void *block;
        std::size_t bytes;
    };
    // The three key tables of a store of some 40,000 orders, and then some.
    static constexpr std::size_t kMaxBytes = std::size_t(32) << 20;
    std::mutex m_lock;
    std::vector<Kept> m_blocks;
    std::size_t m_keptBytes = 0;
};

TKeptTables &Kept()
{
    // Never destroyed: a table freed by a static object at the program's
    // end must still find it.
    static TKeptTables *const kept = new TKeptTables;
    return *kept;
}

} // namespace

void *AllocateTable(std::size_t bytes, std::size_t align)
{
    if (!Huge(bytes))
        return ::operator new(bytes, std::align_val_t(align));
    const std::size_t rounded = RoundedUp(bytes);
    if constexpr (kKeepTables)
        if (void *block = Kept().Take(rounded))
            return block;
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
    if constexpr (kKeepTables) {
        try {
            if (Kept().Keep(block, RoundedUp(bytes)))
                return;
        } catch (...) {
            // No room to note it (or no lock): it goes back as usual.
        }
    }
    std::free(block);
}

} // namespace platform
