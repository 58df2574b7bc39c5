#include "platform/BlockPool.h"
#include "platform/TableAllocator.h"

#include <cstdint>

namespace platform {

// A chunk's own part, at its start; its blocks follow from the first cache
// line after it. Chunks are aligned to their size, so a block finds its
// chunk by its address alone.
struct TBlockPool::Chunk {
    Chunk *prev = nullptr; // in the list of chunks with room, or of kept ones
    Chunk *next = nullptr;
    void *freed = nullptr; // blocks given back, each holding the next
    char *fresh = nullptr; // the first block never given
    char *end = nullptr;   // past the last whole block
    std::size_t live = 0;  // blocks in use
    bool listed = false;   // in the list of chunks with room
};

namespace {

constexpr std::size_t kHeader = (sizeof(void *) * 8 + 63) & ~std::size_t(63);

std::size_t Rounded(std::size_t bytes)
{
    if (bytes < sizeof(void *))
        bytes = sizeof(void *);
    const std::size_t to = bytes >= 512 ? 64 : 16;
    return (bytes + to - 1) & ~(to - 1);
}

} // namespace

TBlockPool::TBlockPool(std::size_t blockBytes, std::size_t keptBytes)
    : m_blockBytes(Rounded(blockBytes)), m_keptChunks(keptBytes / kChunkBytes)
{
    static_assert(sizeof(Chunk) <= kHeader);
    if (m_blockBytes > kLargestBlock)
        throw std::bad_alloc();
}

TBlockPool::~TBlockPool()
{
    for (Chunk *list : {m_room, m_empty})
        while (list) {
            Chunk *next = list->next;
            FreeTable(list, kChunkBytes, kChunkBytes);
            list = next;
        }
    // Full chunks are in no list: blocks still in use there are lost with
    // the pool, which owns them.
}

void *TBlockPool::Allocate()
{
    const std::lock_guard<std::mutex> hold(m_lock);
    Chunk *chunk = m_room;
    if (!chunk) {
        chunk = NewChunk();
        Link(chunk);
    }
    void *block;
    if (chunk->freed) {
        block = chunk->freed;
        chunk->freed = *static_cast<void **>(block);
    } else {
        block = chunk->fresh;
        chunk->fresh += m_blockBytes;
    }
    ++chunk->live;
    s_bytesInUse.fetch_add(m_blockBytes, std::memory_order_relaxed);
    if (!chunk->freed && chunk->fresh + m_blockBytes > chunk->end)
        Unlink(chunk);
    return block;
}

void TBlockPool::Free(void *block) noexcept
{
    if (!block)
        return;
    auto *chunk = reinterpret_cast<Chunk *>(reinterpret_cast<std::uintptr_t>(block) & ~std::uintptr_t(kChunkBytes - 1));
    const std::lock_guard<std::mutex> hold(m_lock);
    *static_cast<void **>(block) = chunk->freed;
    chunk->freed = block;
    s_bytesInUse.fetch_sub(m_blockBytes, std::memory_order_relaxed);
    if (--chunk->live == 0) {
        if (chunk->listed)
            Unlink(chunk);
        Retire(chunk);
    } else if (!chunk->listed) {
        Link(chunk);
    }
}

std::size_t TBlockPool::Chunks() const
{
    const std::lock_guard<std::mutex> hold(m_lock);
    return m_chunkCount;
}

std::size_t TBlockPool::KeptChunks() const
{
    const std::lock_guard<std::mutex> hold(m_lock);
    return m_emptyCount;
}

TBlockPool::Chunk *TBlockPool::NewChunk()
{
    Chunk *chunk = m_empty;
    if (chunk) {
        m_empty = chunk->next;
        --m_emptyCount;
    } else {
        // Aligned to its size, on a huge page where the system offers them.
        chunk = static_cast<Chunk *>(AllocateTable(kChunkBytes, kChunkBytes));
        ++m_chunkCount;
    }
    char *const base = reinterpret_cast<char *>(chunk);
    *chunk = Chunk();
    chunk->fresh = base + kHeader;
    chunk->end = base + kHeader + (kChunkBytes - kHeader) / m_blockBytes * m_blockBytes;
    return chunk;
}

// A chunk with no block in use: kept, its blocks given again from its start
// (as they lie), or handed back to the system when enough are kept.
void TBlockPool::Retire(Chunk *chunk) noexcept
{
    if (m_emptyCount == 0 || m_emptyCount < m_keptChunks) {
        chunk->prev = nullptr;
        chunk->next = m_empty;
        m_empty = chunk;
        ++m_emptyCount;
        return;
    }
    FreeTable(chunk, kChunkBytes, kChunkBytes);
    --m_chunkCount;
}

// First in the list of chunks with room: a chunk that had none gives its
// freed blocks before a fresh chunk is begun.
void TBlockPool::Link(Chunk *chunk) noexcept
{
    chunk->prev = nullptr;
    chunk->next = m_room;
    if (m_room)
        m_room->prev = chunk;
    m_room = chunk;
    chunk->listed = true;
}

void TBlockPool::Unlink(Chunk *chunk) noexcept
{
    if (chunk->prev)
        chunk->prev->next = chunk->next;
    else
        m_room = chunk->next;
    if (chunk->next)
        chunk->next->prev = chunk->prev;
    chunk->prev = chunk->next = nullptr;
    chunk->listed = false;
}

} // namespace platform
