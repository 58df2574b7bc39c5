#include "platform/TableAllocator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// Blocks below and above a huge page: each aligned as asked (a big one to
// the huge page), wholly writable, and freed again (the address checker
// reports a block freed the wrong way).
TEST(TableAllocator, GivesAlignedWritableBlocksOfAnySize)
{
    struct Case {
        std::size_t bytes;
        std::size_t align;
        std::size_t expectedAlign;
    };
    const Case cases[] = {
        {32, 32, 32},
        {4096, 64, 64},
        {platform::kHugePageBytes - 32, 32, 32},
        {platform::kHugePageBytes, 32, platform::kHugePageBytes},
        {platform::kHugePageBytes * 3 + 64, 32, platform::kHugePageBytes},
    };
    for (const Case &c : cases) {
        void *block = platform::AllocateTable(c.bytes, c.align);
        ASSERT_NE(block, nullptr) << c.bytes;
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % c.expectedAlign, 0u) << c.bytes;
        std::memset(block, 0x5a, c.bytes);
        EXPECT_EQ(static_cast<unsigned char *>(block)[c.bytes - 1], 0x5a) << c.bytes;
        platform::FreeTable(block, c.bytes, c.align);
    }
}

// The vector form: grown past a huge page and back down, its values kept.
TEST(TableAllocator, HoldsAVectorThatGrowsPastAHugePage)
{
    struct alignas(32) Slot {
        std::uint64_t value[4];
    };
    std::vector<Slot, platform::TTableAllocator<Slot>> table(16);
    for (std::size_t size = 16; size * sizeof(Slot) <= 2 * platform::kHugePageBytes; size *= 2) {
        table.resize(size);
        table.back().value[0] = size;
        table.front().value[0] += 1;
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(table.data()) % alignof(Slot), 0u);
    }
    EXPECT_EQ(table.back().value[0], table.size());
    EXPECT_GT(table.front().value[0], 1u);
    table.resize(16);
    table.shrink_to_fit();
    EXPECT_EQ(table.size(), 16u);
}

} // namespace
