#include "platform/BlockPool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <set>
#include <thread>
#include <vector>

namespace {

using platform::TBlockPool;

std::uintptr_t Address(const void *block)
{
    return reinterpret_cast<std::uintptr_t>(block);
}

// Blocks of each size are rounded as the records need them, aligned, wholly
// writable, and never overlap, across the chunks a store of thousands of
// records fills.
TEST(BlockPool, GivesAlignedBlocksThatNeverOverlap)
{
    struct Case {
        std::size_t asked;
        std::size_t rounded;
        std::size_t align;
    };
    const Case cases[] = {{1, 16, 16}, {24, 32, 16}, {704, 704, 64}, {992, 1024, 64}, {1632, 1664, 64}};
    for (const Case &c : cases) {
        TBlockPool pool(c.asked, 0);
        EXPECT_EQ(pool.BlockBytes(), c.rounded) << c.asked;
        const std::size_t count = 3 * TBlockPool::kChunkBytes / c.rounded; // three chunks or more
        std::vector<unsigned char *> blocks;
        for (std::size_t i = 0; i < count; ++i) {
            auto *block = static_cast<unsigned char *>(pool.Allocate());
            ASSERT_EQ(Address(block) % c.align, 0u) << c.asked;
            std::memset(block, int(i % 251), c.rounded);
            blocks.push_back(block);
        }
        EXPECT_GE(pool.Chunks(), 3u) << c.asked;
        std::vector<unsigned char *> sorted = blocks;
        std::sort(sorted.begin(), sorted.end());
        for (std::size_t i = 1; i < sorted.size(); ++i)
            ASSERT_GE(sorted[i] - sorted[i - 1], std::ptrdiff_t(c.rounded)) << c.asked;
        for (std::size_t i = 0; i < count; ++i)
            ASSERT_TRUE(blocks[i][0] == i % 251 && blocks[i][c.rounded - 1] == i % 251) << c.asked << " " << i;
        for (unsigned char *block : blocks)
            pool.Free(block);
    }
}

// A store freed and the next one filled, as logins follow one another:
// chunks whose blocks are all free are kept up to the bound (and always
// one), the rest go back to the system, and the next store's blocks come
// from the kept chunks, side by side from their start, before any new chunk
// is mapped.
TEST(BlockPool, KeepsEmptiedChunksUpToItsBoundForTheNextStore)
{
    constexpr std::size_t kBlock = 1024;
    constexpr std::size_t kPerChunk = (TBlockPool::kChunkBytes - 64) / kBlock;
    struct Case {
        std::size_t keptBytes;
        std::size_t chunksFilled;
        std::size_t keptAfter;
    };
    const Case cases[] = {
        {0, 4, 1},                              // always one
        {2 * TBlockPool::kChunkBytes, 4, 2},    // the bound
        {8 * TBlockPool::kChunkBytes, 4, 4},    // all of them
        {TBlockPool::kChunkBytes + 1000, 3, 1}, // a bound of part of a chunk keeps none of it
    };
    for (const Case &c : cases) {
        TBlockPool pool(kBlock, c.keptBytes);
        std::vector<void *> blocks;
        for (std::size_t i = 0; i < c.chunksFilled * kPerChunk; ++i)
            blocks.push_back(pool.Allocate());
        EXPECT_EQ(pool.Chunks(), c.chunksFilled);
        // Freed in a scattered order, as a store's hash order frees them.
        std::shuffle(blocks.begin(), blocks.end(), std::mt19937(7));
        for (void *block : blocks)
            pool.Free(block);
        EXPECT_EQ(pool.KeptChunks(), c.keptAfter) << c.keptBytes;
        EXPECT_EQ(pool.Chunks(), c.keptAfter) << c.keptBytes;

        // The next store: the kept chunks first, each from its start.
        std::vector<void *> next;
        for (std::size_t i = 0; i < c.keptAfter * kPerChunk; ++i)
            next.push_back(pool.Allocate());
        EXPECT_EQ(pool.Chunks(), c.keptAfter) << "no chunk mapped while kept ones remain";
        for (std::size_t i = 1; i < kPerChunk; ++i)
            ASSERT_EQ(Address(next[i]) - Address(next[i - 1]), kBlock) << i;
        for (void *block : next)
            pool.Free(block);
    }
}

// Blocks freed in a chunk that is still in use are given again before a new
// chunk is begun; a block taken and freed over and over maps no chunk each
// time; the bytes in use follow every block.
TEST(BlockPool, ReusesFreedBlocksBeforeMappingMore)
{
    constexpr std::size_t kBlock = 2048;
    TBlockPool pool(kBlock, 0);
    const std::size_t before = TBlockPool::BytesInUse();
    std::vector<void *> blocks;
    while (pool.Chunks() < 2)
        blocks.push_back(pool.Allocate());
    // Fill the second chunk, then free every other block of the first.
    while (blocks.size() % ((TBlockPool::kChunkBytes - 64) / kBlock) != 0)
        blocks.push_back(pool.Allocate());
    EXPECT_EQ(TBlockPool::BytesInUse() - before, blocks.size() * kBlock);
    std::set<void *> freed;
    for (std::size_t i = 0; i < blocks.size() / 2; i += 2) {
        pool.Free(blocks[i]);
        freed.insert(blocks[i]);
    }
    for (std::size_t i = 0; i < freed.size(); ++i)
        EXPECT_EQ(freed.count(pool.Allocate()), 1u) << i;
    EXPECT_EQ(pool.Chunks(), 2u);
    for (void *block : blocks)
        pool.Free(block);
    EXPECT_EQ(TBlockPool::BytesInUse(), before);
    for (int i = 0; i < 1000; ++i)
        pool.Free(pool.Allocate());
    EXPECT_EQ(pool.Chunks(), 1u);
    EXPECT_EQ(pool.KeptChunks(), 1u);
}

// Records made on one thread may be freed on another: two threads take and
// free blocks of one pool at once, each block written whole while held.
TEST(BlockPool, TakesAndFreesFromTwoThreadsAtOnce)
{
    constexpr std::size_t kBlock = 512;
    TBlockPool pool(kBlock, TBlockPool::kChunkBytes);
    std::vector<void *> handed(20000);
    for (void *&block : handed)
        block = pool.Allocate();
    std::thread other([&pool, &handed] {
        for (void *block : handed)
            pool.Free(block);
    });
    std::vector<unsigned char *> own;
    for (int i = 0; i < 20000; ++i) {
        auto *block = static_cast<unsigned char *>(pool.Allocate());
        std::memset(block, 0x3c, kBlock);
        own.push_back(block);
    }
    other.join();
    for (unsigned char *block : own) {
        EXPECT_EQ(block[kBlock - 1], 0x3c);
        pool.Free(block);
    }
    EXPECT_LE(pool.KeptChunks(), 1u);
}

} // namespace

namespace {

// Records of a class tree as the order records are: a class and a class
// derived from it each with their own pool, and a class further down that
// inherits the operators with a size of its own (the heap's). Every record
// is freed through the root, and its block goes back where it came from.
struct PooledRoot {
    virtual ~PooledRoot() = default;
    static void *operator new(std::size_t bytes) { return platform::TPooledRecord<PooledRoot>::Allocate(bytes); }
    static void operator delete(void *block, std::size_t bytes) noexcept
    {
        platform::TPooledRecord<PooledRoot>::Free(block, bytes);
    }
    char root[200] = {};
};

struct PooledLeaf : PooledRoot {
    static void *operator new(std::size_t bytes) { return platform::TPooledRecord<PooledLeaf>::Allocate(bytes); }
    static void operator delete(void *block, std::size_t bytes) noexcept
    {
        platform::TPooledRecord<PooledLeaf>::Free(block, bytes);
    }
    char leaf[900] = {};
};

struct HeapLeaf : PooledLeaf {
    char more[300] = {};
};

TEST(BlockPool, RecordsOfEachClassComeFromTheirOwnPoolAndGoBackThere)
{
    const std::size_t before = TBlockPool::BytesInUse();
    std::vector<std::unique_ptr<PooledRoot>> records;
    for (int i = 0; i < 3000; ++i) {
        switch (i % 3) {
        case 0: records.push_back(std::make_unique<PooledRoot>()); break;
        case 1: records.push_back(std::make_unique<PooledLeaf>()); break;
        default: records.push_back(std::make_unique<HeapLeaf>()); break;
        }
        records.back()->root[199] = char(i);
    }
    // The heap's records are not counted; the pools' are, at their rounded
    // sizes (none under the address checker, where every record is the
    // heap's).
    const std::size_t pooled =
        platform::kAddressChecked ? 0 : 1000 * ((sizeof(PooledRoot) + 15) / 16 * 16) + 1000 * ((sizeof(PooledLeaf) + 63) / 64 * 64);
    EXPECT_EQ(TBlockPool::BytesInUse() - before, pooled);
    for (int i = 0; i < 3000; ++i)
        ASSERT_EQ(records[size_t(i)]->root[199], char(i));
    records.clear();
    EXPECT_EQ(TBlockPool::BytesInUse(), before);
}

} // namespace
