#pragma once

#include "model/RelaxedAtomic.h"
#include <array>
#include <cstddef>

// One block of a grid snapshot: direction, size and eight steps of values.
// Every field is read whole by the engine while other threads write it.
struct GridBlock
{
    static constexpr int numSteps = 8;
    static constexpr int maxDirection = 3;   // four playing directions
    static constexpr int maxSize = 7;        // size + 1 steps are played
    static constexpr int maxRoll = 8;        // highest roll read from a saved pattern

    // Ranges of the step values, which a saved pattern is read into.
    static constexpr float maxVelocity = 127.0f;
    static constexpr float maxGate = 100.0f;
    static constexpr float maxPitch = 24.0f;         // -24 .. 24
    static constexpr float maxProbability = 100.0f;
    static constexpr float maxShift = 100.0f;        // -100 .. 100

    GridBlock() noexcept;

    int numPlayedSteps() const noexcept { return size.get() + 1; }

    RelaxedAtomic<int> direction { 0 };
    RelaxedAtomic<int> size { 3 };
    std::array<RelaxedAtomic<bool>, numSteps> stepOn;
    std::array<RelaxedAtomic<float>, numSteps> velocity;
    std::array<RelaxedAtomic<float>, numSteps> gate;
    std::array<RelaxedAtomic<float>, numSteps> pitch;
    std::array<RelaxedAtomic<float>, numSteps> probability;
    std::array<RelaxedAtomic<float>, numSteps> shift;
    std::array<RelaxedAtomic<int>, numSteps> roll;   // below 2: no roll
};
