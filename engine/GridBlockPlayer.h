#pragma once

#include "engine/BlockClock.h"
#include "engine/SwingShaper.h"
#include <array>

// Finds the steps of the block a track plays. The block clock's phase is cut
// into slots of exactly 1/16 of its cycle; a slot's step starts at the first
// sample whose phase, bent by swing and moved by the slot's shift and humanize
// offset, lies in that slot. The sample is found in closed form and settled on
// that rule, so it is the same whatever the block length.
class GridBlockPlayer
{
public:
    static constexpr int slotsPerCycle = 16;

    // What shapes the timing of the next slot in the current block.
    struct Shape
    {
        int size = 3;                         // 0..7: size + 1 steps
        const SwingShaper* swing = nullptr;   // null: no swing
        float shiftCurveValue = 0.0f;         // shift curve of the next slot's shift
        double humanizeCurveValue = 0.0;      // humanize curve of the amount; 0 when off
    };

    void prepare (double sampleRate, juce::int64 seed) noexcept;
    // Starts the block at `phase`, its exact time `lead` samples (0 to 1) before `sample`.
    void restart (juce::int64 sample, double phase, double lead) noexcept;

    BlockClock& clock() noexcept { return blockClock; }
    const BlockClock& clock() const noexcept { return blockClock; }

    // The slot position that comes next (0..size).
    int nextSlot (int size) const noexcept
    {
        const int next = lastStep + 1;
        return next > juce::jlimit (0, 7, size) ? 0 : next;
    }

    // First sample >= `from` at which the next step starts; never when none will.
    juce::int64 nextStepSample (const Shape& shape, juce::int64 from) const noexcept;

    // Takes the step that starts at `sample` (found by nextStepSample with the same
    // shape) and returns its step index for the block's direction.
    int takeStep (const Shape& shape, juce::int64 sample, int direction) noexcept;

    int lastSlot() const noexcept { return lastStep; }

private:
    // Inline: the search below evaluates these several times per step.
    double offsetFor (const Shape& shape) const noexcept
    {
        // Up to 1/8 of a slot either way at full humanize; never on the block's first slot.
        const double jitter = nextSlot (shape.size) > 0 ? -shape.humanizeCurveValue * humanizeDraw / 128.0 : 0.0;
        return juce::jlimit (-0.03, 0.03, (double) shape.shiftCurveValue * 0.03 + jitter);
    }
    double shapedPhase (const Shape& shape, juce::int64 sample) const noexcept
    {
        const double ph = blockClock.phaseAt (sample);
        return shape.swing != nullptr ? shape.swing->apply (ph) : ph;
    }
    static int slotOf (double x, int size) noexcept
    {
        // x >= 0 here, so truncation is the floor; x * 16 is exact, so slot k begins exactly at k / 16
        return juce::jmin ((int) (x * slotsPerCycle), size);
    }
    bool reached (const Shape& shape, double offset, juce::int64 sample) const noexcept
    {
        const double x = shapedPhase (shape, sample) + offset;
        return x >= 0.0 && (lastStep < 0 || slotOf (x, juce::jlimit (0, 7, shape.size)) > lastStep);
    }
    int stepForDirection (int slot, int direction, int count) noexcept;
    void drawHumanize() noexcept;

    BlockClock blockClock;
    juce::Random random;
    int lastStep = -1;
    int lastStepCount = -1;
    std::array<int, 8> shuffledOrder {};
    int shuffledCount = 0;
    juce::int64 searchFrom = 0;
    double humanizeDraw = 0.0;   // r1 times sign, drawn once for the slot that comes next
};
