/*
 * Maps host positions in quarter notes to counts and back. countAt is the rule that decides which
 * count a position belongs to, and startOf is its inverse. firstSampleReaching uses the inverse to
 * estimate a sample, then tests neighbouring samples with reached until the estimate agrees with
 * the rule. The speed sets the count length for all of these, so a Count taken at one speed has no
 * meaning at another and must be taken again after setSpeed changes it.
 */
#include "engine/ChainerClock.h"
#include <cmath>

namespace
{
    // Quarter notes per count, by speed: /4, /2, x1, x2, x4.
    constexpr double countLengths[5] = { 4.0, 2.0, 1.0, 0.5, 0.25 };
}

void ChainerClock::setSpeed (int newSpeedIndex) noexcept
{
    speedIndex = juce::jlimit (0, 4, newSpeedIndex);
    countQuarters = countLengths[speedIndex];
}

ChainerClock::Count ChainerClock::countAt (double position) const noexcept
{
    // Dividing by powers of two is exact, so count k begins exactly at k count lengths.
    const double cycles = position / (countQuarters * countsPerCycle);
    // Floor, not truncation, keeps positions before zero in order: at x1, position -1 gives cycles
    // -0.03125, so cycle -1 and count 124.
    const double cycle = std::floor (cycles);
    // A tiny negative position can make the fraction round to exactly 1, which would give count
    // 128; the limit holds it at 127.
    const int count = juce::jlimit (0, countsPerCycle - 1, (int) ((cycles - cycle) * countsPerCycle));
    return { (juce::int64) cycle, count };
}

double ChainerClock::fractionInCount (double position) const noexcept
{
    const double counts = position / countQuarters;
    return counts - std::floor (counts);
}

double ChainerClock::entryCountPhase (double position) const noexcept
{
    const double f = fractionInCount (position);
    // A fraction of 0.5 gives 0.125. In the last tenth of a count the result is -1, the value also
    // used for a step that begins at its count's start.
    return f < 0.9 ? f * 0.25 : -1.0;
}

double ChainerClock::startOf (Count c) const noexcept
{
    return ((double) c.cycle * countsPerCycle + (double) c.count) * countQuarters;
}

ChainerClock::Count ChainerClock::following (Count c) noexcept
{
    if (c.count >= 127)
        return { c.cycle + 1, 0 };
    return { c.cycle, c.count + 1 };
}

bool ChainerClock::reached (const BlockTiming& timing, juce::int64 sample, Count target) const noexcept
{
    return ! (countAt (timing.reachAt (sample)) < target);
}

juce::int64 ChainerClock::firstSampleReaching (const BlockTiming& timing, Count target, juce::int64 from) const noexcept
{
    // Written as a negated test so that NaN is turned away as well as zero and negative rates.
    if (! (timing.beatsPerSample > 0.0))
        return BlockTiming::never;

    // With 1/24000 quarter notes per sample, a target one quarter note past the anchor is 24000
    // samples ahead. Taking the tolerance off before rounding up keeps a quotient a hair above a
    // whole number from costing a sample.
    const double samplesAhead = std::ceil ((startOf (target) - timing.anchorPosition) / timing.beatsPerSample
                                           - BlockTiming::boundaryTolerance);
    // Also catches NaN and infinity, which must not reach the integer cast below.
    if (! (samplesAhead < 1.0e15))
        return BlockTiming::never;
    juce::int64 s = from;
    if (samplesAhead > (double) (from - timing.anchorSample))
        s = timing.anchorSample + (juce::int64) samplesAhead;

    // The estimate is exact but for rounding: settle it on the exact rule.
    for (int i = 0; i < 8 && s > from && reached (timing, s - 1, target); ++i)
        --s;
    for (int i = 0; i < 8 && ! reached (timing, s, target); ++i)
        ++s;
    if (s > from && reached (timing, s - 1, target))
    {
        // Still reached after eight steps back, so bisect; this relies on reached staying true
        // once it has become true.
        juce::int64 lo = from, hi = s - 1;   // hi reached; find the first
        while (lo < hi)
        {
            const juce::int64 mid = lo + (hi - lo) / 2;
            if (reached (timing, mid, target)) hi = mid; else lo = mid + 1;
        }
        return lo;
    }
    if (! reached (timing, s, target))
    {
        // Eight steps forward were not enough: double the stride to bracket the target, then
        // bisect between the ends.
        juce::int64 lo = s, step = 1;
        while (! reached (timing, lo + step, target) && step < ((juce::int64) 1 << 40))
            step *= 2;
        juce::int64 hi = lo + step;
        while (lo < hi)
        {
            const juce::int64 mid = lo + (hi - lo) / 2;
            if (reached (timing, mid, target)) hi = mid; else lo = mid + 1;
        }
        return lo;
    }
    return s;
}

double ChainerClock::samplesSinceStart (const BlockTiming& timing, Count c, juce::int64 sample) const noexcept
{
    if (! (timing.beatsPerSample > 0.0))
        return 0.0;
    const double since = (timing.positionAt (sample) - startOf (c)) / timing.beatsPerSample;
    return std::isfinite (since) ? juce::jlimit (0.0, 1.0, since) : 0.0;
}
