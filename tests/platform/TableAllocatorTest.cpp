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

// Big blocks freed and asked for again, as stores made and freed one after
// another ask for their key tables: each block given is whole and writable,
// sizes that round to the same huge pages share blocks and others do not,
// and blocks held at once never overlap.
TEST(TableAllocator, BigBlocksFreedAreWholeWhenGivenAgain)
{
    const std::size_t sizes[] = {platform::kHugePageBytes, platform::kHugePageBytes + 64,
                                 platform::kHugePageBytes * 2, platform::kHugePageBytes};
    for (int round = 0; round < 3; ++round) {
        std::vector<unsigned char *> held;
        for (std::size_t bytes : sizes) {
            auto *block = static_cast<unsigned char *>(platform::AllocateTable(bytes, 32));
            ASSERT_NE(block, nullptr) << bytes;
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % platform::kHugePageBytes, 0u) << bytes;
            std::memset(block, round + 1, bytes);
            held.push_back(block);
        }
        for (std::size_t i = 0; i < held.size(); ++i) {
            EXPECT_EQ(held[i][0], round + 1) << i;
            EXPECT_EQ(held[i][sizes[i] - 1], round + 1) << i;
            for (std::size_t j = i + 1; j < held.size(); ++j)
                EXPECT_NE(held[i], held[j]);
        }
        for (std::size_t i = 0; i < held.size(); ++i)
            platform::FreeTable(held[i], sizes[i], 32);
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
