/*
 * Checks which chain step the player chooses for a running count, for each direction and for
 * unknown ones. A helper plays the part of the clock, stepping the count and reporting its wraps;
 * fixed directions are compared with exact sequences, random ones by their properties.
 */
#include "engine/ChainerPlayer.h"
#include <gtest/gtest.h>
#include <algorithm>

namespace
{
std::vector<int> sequence (ChainerPlayer& player, int direction, int length, int first, int count)
{
    std::vector<int> steps;
    int counter = first, wraps = 0;
    for (int i = 0; i < count; ++i)
    {
        steps.push_back (player.chainStepForCount (counter, direction, length, wraps));
        // The count runs from 0 to 127; each return to 0 is passed on as one more wrap.
        if (++counter > 127)
        {
            counter = 0;
            ++wraps;
        }
    }
    return steps;
}
} // namespace

TEST (ChainerSteps, FixedDirections)
{
    struct Case { int direction, length; std::vector<int> expected; };
    // Direction 2 turns without repeating the end steps, a period of 6 at length 4; direction 3
    // plays them twice, a period of 8.
    const Case cases[] = {
        { 0, 2, { 0, 1, 0, 1 } },
        { 2, 2, { 0, 1, 0, 1 } },
        { 3, 2, { 0, 1, 1, 0, 0, 1 } },
        { 1, 4, { 3, 2, 1, 0, 3 } },
        { 2, 4, { 0, 1, 2, 3, 2, 1, 0, 1 } },
        { 3, 4, { 0, 1, 2, 3, 3, 2, 1, 0, 0 } },
        { 9, 3, { 0, 1, 2, 0 } },   // unknown directions play forward
    };
    for (const auto& c : cases)
    {
        ChainerPlayer player (0);
        player.prepare (7);
        EXPECT_EQ (sequence (player, c.direction, c.length, 0, (int) c.expected.size()), c.expected)
            << "direction " << c.direction << " length " << c.length;
    }
}

TEST (ChainerSteps, CounterWrapKeepsTheChainContinuous)
{
    ChainerPlayer player (0);
    player.prepare (7);
    // Counts 126, 127, 0, 1 stand for 126 to 129, which modulo 3 give 0, 1, 2, 0. Ignoring the
    // wrap would give 0, 1, 0, 1.
    EXPECT_EQ (sequence (player, 0, 3, 126, 4), (std::vector<int> { 0, 1, 2, 0 }));
}

TEST (ChainerSteps, RandomWithoutRepeatPlaysEachStepOncePerRound)
{
    ChainerPlayer player (0);
    player.prepare (7);
    const auto steps = sequence (player, 5, 4, 0, 12);
    for (int round = 0; round < 3; ++round)
    {
        // Only the content of each round of four is fixed, not its order, so it is sorted before
        // comparing.
        std::vector<int> order (steps.begin() + round * 4, steps.begin() + round * 4 + 4);
        std::sort (order.begin(), order.end());
        EXPECT_EQ (order, (std::vector<int> { 0, 1, 2, 3 }));
    }
    // A new length refills the order at once.
    const auto longer = sequence (player, 5, 6, 0, 6);
    std::vector<int> sorted (longer);
    std::sort (sorted.begin(), sorted.end());
    EXPECT_EQ (sorted, (std::vector<int> { 0, 1, 2, 3, 4, 5 }));
}

TEST (ChainerSteps, RandomStaysInsideTheChain)
{
    ChainerPlayer player (0);
    player.prepare (7);
    for (int step : sequence (player, 4, 5, 0, 200))
        EXPECT_TRUE (step >= 0 && step < 5);
}
