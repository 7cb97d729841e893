#pragma once

#include "model/RelaxedAtomic.h"
#include <array>
#include <cstddef>

// One chainer snapshot (A to H): direction, size, speed and up to 128 chain
// steps, each naming a block and optionally a snapshot.
struct ChainerSnapshot
{
    static constexpr int numChainSteps = 128;
    static constexpr int maxDirection = 5;       // six chain directions
    static constexpr int maxSpeed = 4;           // five speeds, 2 is the base speed
    static constexpr int maxSize = 126;          // size + 2 chain steps are played
    static constexpr int maxStepBlock = 8;       // blocks 1..8 as 0..7, 8 is the "X" entry
    static constexpr int maxStepSnapshot = 8;    // 0 = the track's own, 1..8 = A..H

    ChainerSnapshot() noexcept;

    static int defaultStepBlock (int chainStepIndex) noexcept { return chainStepIndex % 4; }
    int numPlayedSteps() const noexcept { return size.get() + 2; }

    RelaxedAtomic<int> direction { 0 };
    RelaxedAtomic<int> size { 2 };
    RelaxedAtomic<int> speed { 2 };
    std::array<RelaxedAtomic<int>, numChainSteps> stepBlock;
    std::array<RelaxedAtomic<int>, numChainSteps> stepSnapshot;
};
