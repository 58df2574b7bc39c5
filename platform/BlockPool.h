#pragma once
// Blocks of one size for records a store holds by the tens of thousands
// (orders, sub-orders, trades), carved from chunks of a huge page each.
//
// A store of 20,000 orders asks the heap for some 60,000 blocks of one to
// two kilobytes at a login's replay. The heap serves such blocks from its
// bins of freed blocks, which it walks and merges through the blocks'
// neighbours (each a wait on memory once the bins hold a freed store), and
// it hands the memory of a freed store back to the system, so that the next
// store maps and clears every page of it again. A pool of one block size
// does neither: a block comes from its chunk's list of freed blocks or the
// chunk's untouched end, in a few instructions; a chunk lies on one huge
// page (one translation covers it, where the heap's pages took hundreds);
// blocks given out one after another sit side by side, as a replay reads
// them again; and a chunk whose blocks are all freed is kept for the next
// store, up to a bound.
//
// Under the address checker the records come from the heap instead (each
// block its own, and caught when used after it was freed).
#include "platform/AddressChecker.h"

#include <atomic>
#include <cstddef>
#include <mutex>
#include <new>

namespace platform {

class TBlockPool
{
public:
    // Blocks of at least blockBytes (rounded up: to 16 bytes, or to a cache
    // line for blocks of 512 bytes and more), keeping at most keptBytes of
    // chunks with no block in use (and always one such chunk, so that a
    // block taken and freed again and again does not map a chunk each time).
    // Blocks must fit a chunk many times over: at most kLargestBlock bytes.
    TBlockPool(std::size_t blockBytes, std::size_t keptBytes);
    // Every chunk goes back to the system: no block may be in use then.
    ~TBlockPool();
    TBlockPool(const TBlockPool &) = delete;
    TBlockPool &operator=(const TBlockPool &) = delete;

    // A block of BlockBytes(), aligned to 16 bytes. Throws std::bad_alloc.
    void *Allocate();
    // A block Allocate gave; any thread may free it.
    void Free(void *block) noexcept;

    std::size_t BlockBytes() const { return m_blockBytes; }
    // Chunks the pool holds, in use or kept.
    std::size_t Chunks() const;
    // Chunks kept with no block in use.
    std::size_t KeptChunks() const;
    // Bytes of the blocks in use in every pool of the process, as the heap
    // counts the bytes of its blocks in use.
    static std::size_t BytesInUse() { return s_bytesInUse.load(std::memory_order_relaxed); }

    static constexpr std::size_t kChunkBytes = std::size_t(2) << 20;
    static constexpr std::size_t kLargestBlock = 16384;

private:
    struct Chunk;
    Chunk *NewChunk();
    void Retire(Chunk *chunk) noexcept;
    void Link(Chunk *chunk) noexcept;
    void Unlink(Chunk *chunk) noexcept;

    const std::size_t m_blockBytes;
    const std::size_t m_keptChunks;
    mutable std::mutex m_lock;
    Chunk *m_room = nullptr;  // chunks with a block to give, the one given from last first
    Chunk *m_empty = nullptr; // kept chunks with no block in use
    std::size_t m_emptyCount = 0;
    std::size_t m_chunkCount = 0;
    static inline std::atomic<std::size_t> s_bytesInUse{0};
};

// The operators new and delete of a record class T: blocks of exactly
// sizeof(T) come from T's pool (never freed: records outlive any static
// order), any other size (a class derived from T that inherits the
// operators) from the heap; under the address checker every block does.
// T defines its operators out of line, in the one library that holds its
// code, so that every library and program reaches the same pool.
template <class T>
struct TPooledRecord {
    static void *Allocate(std::size_t bytes)
    {
        if (kAddressChecked || bytes != sizeof(T))
            return ::operator new(bytes);
        return Pool().Allocate();
    }
    static void Free(void *block, std::size_t bytes) noexcept
    {
        if (kAddressChecked || bytes != sizeof(T))
            ::operator delete(block);
        else
            Pool().Free(block);
    }

private:
    static_assert(alignof(T) <= 16);
    // The records of a store of some 30,000 orders, kept after it went for
    // the store of the next login.
    static constexpr std::size_t kKeptBytes = std::size_t(48) << 20;
    static TBlockPool &Pool()
    {
        static TBlockPool *const pool = new TBlockPool(sizeof(T), kKeptBytes);
        return *pool;
    }
};

} // namespace platform
