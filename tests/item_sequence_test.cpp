// The chunked item sequence against a plain vector.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

#include "platform/item_sequence.h"

namespace {

using platform::ItemSequence;

::testing::AssertionResult SameItems(const ItemSequence<int>& sequence, const std::vector<int>& model)
{
    // The sizes are compared first, so the loop below can index both sides up to model.size()
    // without leaving either.
    if (sequence.size() != model.size())
        return ::testing::AssertionFailure() << "size " << sequence.size() << ", expected " << model.size();
    for (std::size_t i = 0; i < model.size(); ++i) {
        if (sequence[i] != model[i])
            return ::testing::AssertionFailure() << "item " << i << " is " << sequence[i] << ", expected " << model[i];
    }
    return ::testing::AssertionSuccess();
}

// Random insertions, removals and changes at random places, over many
// chunks, compared with a vector after every step.
TEST(ItemSequenceTest, RandomEditsMatchAVector)
{
    // Fixed seeds make a failing run repeatable: the seed and step in the message lead back to the
    // same edits.
    for (unsigned seed : {1u, 2u, 3u}) {
        std::mt19937 random(seed);
        ItemSequence<int> sequence;
        std::vector<int> model;
        // Insertions take a new number each time, so an item put in the wrong place differs from
        // its neighbours and shows.
        int next = 0;
        // Grow to about 3000 items, then shrink to nothing and grow again.
        for (int step = 0; step < 12000; ++step) {
            // While growing, 7 rolls in 10 insert and 2 erase, a gain of half an item a step on
            // average; while shrinking the shares are swapped. Steps 4000 to 8999 shrink for
            // longer than the first phase grew, so the sequence can run empty.
            const bool growing = step < 4000 || step >= 9000;
            const auto roll = std::uniform_int_distribution<int>(0, 9)(random);
            // An empty model must insert whatever the roll, because size() - 1 below would wrap
            // around. The place may equal size(), which appends.
            if (model.empty() || (growing ? roll < 7 : roll < 2)) {
                const auto at = std::uniform_int_distribution<std::size_t>(0, model.size())(random);
                sequence.insert(at, next);
                model.insert(model.begin() + static_cast<std::ptrdiff_t>(at), next);
                ++next;
            } else if (roll < 9) {
                const auto at = std::uniform_int_distribution<std::size_t>(0, model.size() - 1)(random);
                sequence.erase(at);
                model.erase(model.begin() + static_cast<std::ptrdiff_t>(at));
            } else {
                const auto at = std::uniform_int_distribution<std::size_t>(0, model.size() - 1)(random);
                sequence[at] = -next;
                model[at] = -next;
            }
            // A comparison walks the whole sequence, so it runs at every 97th step and at step
            // 3999, the last of the first growth.
            if (step % 97 == 0 || step == 3999) {
                ASSERT_TRUE(SameItems(sequence, model)) << "seed " << seed << " step " << step;
            }
        }
        ASSERT_TRUE(SameItems(sequence, model)) << "seed " << seed;
        EXPECT_EQ(sequence.empty(), model.empty());
    }
}

TEST(ItemSequenceTest, EdgesOfTheSequenceAndOfChunks)
{
    ItemSequence<int> sequence;
    std::vector<int> model;
    EXPECT_TRUE(sequence.empty());
    // Only at the front, then only at the end: every chunk fills and splits.
    for (int i = 0; i < 3000; ++i) {
        sequence.insert(0, i);
        model.insert(model.begin(), i);
    }
    for (int i = 0; i < 3000; ++i) {
        sequence.push_back(-i);
        model.push_back(-i);
    }
    ASSERT_TRUE(SameItems(sequence, model));

    // Removing from the end empties the last chunks one by one.
    while (model.size() > 10) {
        sequence.erase(sequence.size() - 1);
        model.pop_back();
    }
    ASSERT_TRUE(SameItems(sequence, model));
    // The last ten items go from the front, so both ends are erased down to nothing.
    while (!model.empty()) {
        sequence.erase(0);
        model.erase(model.begin());
    }
    EXPECT_TRUE(sequence.empty());
    // An emptied sequence must take items again: 5, then 5 6, then 7 at place 1 gives 5 7 6.
    sequence.insert(0, 5);
    sequence.push_back(6);
    sequence.insert(1, 7);
    EXPECT_TRUE(SameItems(sequence, {5, 7, 6}));

    sequence.clear();
    EXPECT_EQ(sequence.size(), 0u);
    sequence.push_back(1);
    EXPECT_TRUE(SameItems(sequence, {1}));
}

// A sorted sequence of many chunks, with runs of equal items: the split
// point of every threshold, below, inside and above the items, is where a
// vector puts it.
TEST(ItemSequenceTest, PartitionPointMatchesAVector)
{
    ItemSequence<int> sequence;
    std::vector<int> model;
    std::mt19937 random(7);
    for (int i = 0; i < 3000; ++i) {
        // Values are even, from 0 to 800, so an odd threshold falls between items, and 3000 draws
        // from 401 values give runs of equal ones.
        const int value = std::uniform_int_distribution<int>(0, 400)(random) * 2;
        // Inserting at the upper bound keeps both sides sorted, which a partition point needs.
        const auto at = static_cast<std::size_t>(std::upper_bound(model.begin(), model.end(), value) - model.begin());
        sequence.insert(at, value);
        model.insert(model.begin() + static_cast<std::ptrdiff_t>(at), value);
    }
    ASSERT_TRUE(SameItems(sequence, model));
    for (int threshold = -3; threshold <= 803; ++threshold) {
        const auto before = [threshold](int item) { return item <= threshold; };
        const auto expected = static_cast<std::size_t>(std::partition_point(model.begin(), model.end(), before) -
                                                       model.begin());
        ASSERT_EQ(sequence.partitionPoint(before), expected) << "threshold " << threshold;
    }
    // Even a condition that holds for everything gives 0 when there are no items.
    EXPECT_EQ(ItemSequence<int>().partitionPoint([](int) { return true; }), 0u);
}

TEST(ItemSequenceTest, ItemsAreMovedNeverCopied)
{
    // A unique_ptr cannot be copied, so an insertion that copied its items would not compile.
    ItemSequence<std::unique_ptr<int>> sequence;
    // Place i / 2 (0, 0, 1, 1, 2 and so on) lies in the middle, so later items have to be shifted
    // again and again.
    for (int i = 0; i < 2000; ++i)
        sequence.insert(static_cast<std::size_t>(i / 2), std::make_unique<int>(i));
    ASSERT_EQ(sequence.size(), 2000u);
    std::vector<int> seen;
    for (std::size_t i = 0; i < sequence.size(); ++i) {
        ASSERT_NE(sequence[i], nullptr) << i;
        seen.push_back(*sequence[i]);
    }
    // Once sorted, the values must be 0 to 1999, so an item lost or held twice shows.
    std::sort(seen.begin(), seen.end());
    for (int i = 0; i < 2000; ++i)
        EXPECT_EQ(seen[static_cast<std::size_t>(i)], i);
}

}  // namespace
