/*
 * Predicts when a block's next step starts and then commits it. nextStepSample only searches and
 * changes nothing, so it can be repeated whenever the shape or tempo changes; takeStep moves the
 * slot on, sets where the next search begins and draws the next slot's humanize value. Both work
 * from the same offset and swing, so takeStep needs the shape and sample of the search. After the
 * last slot nothing more is due until restart.
 */
#include "engine/GridBlockPlayer.h"
#include <algorithm>
#include <cmath>

void GridBlockPlayer::prepare (double sampleRate, juce::int64 seed) noexcept
{
    blockClock.prepare (sampleRate);
    random.setSeed (seed);
    lastStep = -1;
    lastStepCount = -1;
    shuffledCount = 0;
    humanizeDraw = 0.0;
}

void GridBlockPlayer::restart (juce::int64 sample, double phase, double lead) noexcept
{
    blockClock.restart (sample, phase, lead);
    lastStep = -1;
    lastStepCount = -1;
    shuffledCount = 0;
    searchFrom = sample;
    humanizeDraw = 0.0;
    random.setSeed (random.nextInt64());
}

void GridBlockPlayer::drawHumanize() noexcept
{
    const double r1 = (double) random.nextFloat();
    const double sign = random.nextBool() ? 1.0 : -1.0;
    // Lies strictly between -1 and 1, and is kept so that repeated searches for one slot agree.
    humanizeDraw = r1 * sign;
}

juce::int64 GridBlockPlayer::nextStepSample (const Shape& shape, juce::int64 earliest) const noexcept
{
    const int size = juce::jlimit (0, 7, shape.size);
    if (lastStep >= size || ! (blockClock.increment() > 0.0))
        return BlockTiming::never;

    const double offset = offsetFor (shape);
    const juce::int64 from = juce::jmax (searchFrom, earliest);
    // Solves the slot rule backwards: the offset is added after swing, so it comes off before the
    // inverse. With lastStep 2 the next slot begins at 3/16 = 0.1875, and an offset of 0.03 moves
    // the target to 0.1575, which is earlier.
    const double target = (lastStep < 0 ? 0.0 : (double) (lastStep + 1) / slotsPerCycle) - offset;
    const double phase = shape.swing != nullptr ? shape.swing->inverse (target) : target;
    if (phase > 1.0)
        return BlockTiming::never;

    // A positive offset puts the first slot's target below zero; the block cannot start before
    // phase 0.
    juce::int64 s = blockClock.firstSampleWithPhase (juce::jmax (0.0, phase), from);
    if (s == BlockTiming::never)
        return s;

    // Settle the estimate on the exact rule; the rule is monotonic in the sample.
    for (int i = 0; i < 8 && s > from && reached (shape, offset, s - 1); ++i)
        --s;
    if (s > from && reached (shape, offset, s - 1))
    {
        juce::int64 lo = from, hi = s - 1;
        while (lo < hi)
        {
            const juce::int64 mid = lo + (hi - lo) / 2;
            if (reached (shape, offset, mid)) hi = mid; else lo = mid + 1;
        }
        return lo;
    }
    for (int i = 0; i < 8; ++i)
    {
        if (reached (shape, offset, s))
            return s;
        // The cycle has run out before the slot was reached, so this block has no further step.
        if (blockClock.phaseAt (s) >= 1.0)
            return BlockTiming::never;
        ++s;
    }
    // Far off (extreme rates): search forward by doubling.
    juce::int64 step = 1;
    while (! reached (shape, offset, s + step))
    {
        if (blockClock.phaseAt (s + step) >= 1.0 || step > ((juce::int64) 1 << 40))
            return BlockTiming::never;
        step *= 2;
    }
    juce::int64 lo = s, hi = s + step;
    while (lo < hi)
    {
        const juce::int64 mid = lo + (hi - lo) / 2;
        if (reached (shape, offset, mid)) hi = mid; else lo = mid + 1;
    }
    return lo;
}

int GridBlockPlayer::takeStep (const Shape& shape, juce::int64 sample, int direction) noexcept
{
    const int size = juce::jlimit (0, 7, shape.size);
    // Must be computed before lastStep changes, because offsetFor depends on which slot is next.
    const double x = juce::jmax (0.0, shapedPhase (shape, sample) + offsetFor (shape));
    // At least one slot on, and further if a single sample crosses several slots; those in between
    // are not played.
    const int slot = juce::jmax (lastStep + 1, slotOf (x, size));
    lastStep = juce::jmin (slot, size);
    // Keeps two steps of one block from starting at the same sample.
    searchFrom = sample + 1;
    const int step = stepForDirection (lastStep, direction, size + 1);
    // nextSlot gives 0 once the last slot is taken, so no value is drawn then.
    if (nextSlot (size) > 0)
        drawHumanize();
    return step;
}

int GridBlockPlayer::stepForDirection (int slot, int direction, int count) noexcept
{
    // The numbering differs from the chainer's: here 2 is random and 3 is the shuffled round. With
    // count 4, direction 1 turns slots 0 1 2 3 into 3 2 1 0.
    switch (direction)
    {
        case 1:  return juce::jmax (count - slot - 1, 0);
        case 2:  return random.nextInt (count);
        case 3:
        {
            if (count != lastStepCount || shuffledCount == 0)
            {
                // A fresh round: every step once, in random order.
                for (int i = 0; i < count; ++i)
                    shuffledOrder[(size_t) i] = i;
                for (int i = count - 1; i > 0; --i)
                    std::swap (shuffledOrder[(size_t) i], shuffledOrder[(size_t) random.nextInt (i + 1)]);
                shuffledCount = count;
                lastStepCount = count;
            }
            return shuffledOrder[(size_t) --shuffledCount];
        }
        default: return slot;
    }
}
