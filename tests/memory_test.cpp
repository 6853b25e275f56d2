// Memory blocks: zero-filled, released once, failures on request.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/pm.h"

namespace {

// Counts are compared with the number of live blocks at the start of the test, not with zero, so
// blocks held elsewhere in the process do not matter. TearDown repeats the comparison, which makes
// each test answer for its own blocks.
class MemoryTest : public ::testing::Test {
protected:
    void SetUp() override { liveBefore = DosLiveMemoryBlocks(); }
    void TearDown() override
    {
        // A plan still pending would otherwise fail an allocation of a later test.
        DosFailNextAllocation(false);
        EXPECT_EQ(DosLiveMemoryBlocks(), liveBefore) << "a test left blocks behind";
    }
    ULONG liveBefore = 0;
};

TEST_F(MemoryTest, BlocksAreZeroFilledAndCounted)
{
    std::vector<void*> blocks;
    // 70000 is more than a 16-bit size can hold. For size 0 the zero check and the fill touch no
    // byte, so that round tests only that the allocation succeeds.
    for (ULONG size : {0u, 1u, 100u, 70000u}) {
        void* block = reinterpret_cast<void*>(1);
        ASSERT_EQ(DosAllocMem(&block, size, PAG_READ | PAG_WRITE | PAG_COMMIT), NO_ERROR) << size;
        ASSERT_NE(block, nullptr);
        const auto* bytes = static_cast<const unsigned char*>(block);
        EXPECT_TRUE(std::all_of(bytes, bytes + size, [](unsigned char b) { return b == 0; })) << size;
        std::fill_n(static_cast<unsigned char*>(block), size, 0xAB);  // the whole block is writable
        blocks.push_back(block);
    }
    EXPECT_EQ(DosLiveMemoryBlocks(), liveBefore + 4);
    // Both blocks are still held here, so equal addresses could not come from reuse.
    EXPECT_NE(blocks[0], blocks[1]) << "a block of no bytes is a block of its own";
    for (void* block : blocks)
        EXPECT_EQ(DosFreeMem(block), NO_ERROR);
    EXPECT_EQ(DosLiveMemoryBlocks(), liveBefore);
}

TEST_F(MemoryTest, ABlockIsReleasedOnceOnly)
{
    void* block = nullptr;
    ASSERT_EQ(DosAllocMem(&block, 16, PAG_COMMIT), NO_ERROR);
    EXPECT_EQ(DosFreeMem(block), NO_ERROR);
    // Nothing is allocated between the two releases, so the address cannot belong to a new block.
    EXPECT_EQ(DosFreeMem(block), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(DosFreeMem(nullptr), ERROR_INVALID_PARAMETER);
    int notABlock = 0;
    EXPECT_EQ(DosFreeMem(&notABlock), ERROR_INVALID_PARAMETER);
    // There is nowhere to store an address; the count in TearDown also shows that no block was
    // made.
    EXPECT_EQ(DosAllocMem(nullptr, 16, PAG_COMMIT), ERROR_INVALID_PARAMETER);
}

TEST_F(MemoryTest, PlannedFailuresHitTheRightAllocation)
{
    struct Case {
        void (*plan)();
        std::vector<APIRET> expected;  // results of the next allocations
    };
    // DosFailAllocationAfter counts from 1: with 3, two allocations succeed, the third fails and
    // the following ones succeed again. With 0 none fails.
    const Case cases[] = {
        {[] { DosFailNextAllocation(); }, {ERROR_NOT_ENOUGH_MEMORY, NO_ERROR, NO_ERROR}},
        {[] { DosFailNextAllocation(true); DosFailNextAllocation(false); }, {NO_ERROR, NO_ERROR}},
        {[] { DosFailAllocationAfter(1); }, {ERROR_NOT_ENOUGH_MEMORY, NO_ERROR}},
        {[] { DosFailAllocationAfter(3); }, {NO_ERROR, NO_ERROR, ERROR_NOT_ENOUGH_MEMORY, NO_ERROR, NO_ERROR}},
        {[] { DosFailAllocationAfter(0); }, {NO_ERROR, NO_ERROR}},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        cases[i].plan();
        std::vector<APIRET> results;
        std::vector<void*> blocks;
        for (std::size_t k = 0; k < cases[i].expected.size(); ++k) {
            // Starts non-null, so the null expected after a failure must have been written by the
            // call.
            void* block = reinterpret_cast<void*>(1);
            results.push_back(DosAllocMem(&block, 8, PAG_COMMIT));
            if (results.back() == NO_ERROR)
                blocks.push_back(block);
            else
                EXPECT_EQ(block, nullptr) << "a failed allocation gives no block";
        }
        EXPECT_EQ(results, cases[i].expected) << "case " << i;
        // Failed calls add nothing: the plan with 3 makes five calls and leaves four live blocks.
        EXPECT_EQ(DosLiveMemoryBlocks(), liveBefore + blocks.size()) << "case " << i;
        for (void* block : blocks)
            DosFreeMem(block);
    }
}

}  // namespace
