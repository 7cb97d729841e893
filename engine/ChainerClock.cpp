#include "engine/ChainerClock.h"
#include <cmath>

namespace
{
    constexpr double speedFactors[5] = { 16.0, 8.0, 4.0, 2.0, 1.0 };
}

void ChainerClock::setSpeed (int newSpeedIndex) noexcept
{
    const int limited = juce::jlimit (0, 4, newSpeedIndex);
    if (limited == speedIndex)
        return;
    speedIndex = limited;
    cycleQuarters = 32.0 * speedFactors[speedIndex];
}

double ChainerClock::phaseOf (double position) const noexcept
{
    const double cycles = position / cycleQuarters;
    return cycles - std::floor (cycles);
}

ChainerClock::Count ChainerClock::countAt (double position) const noexcept
{
    const double cycles = position / cycleQuarters;
    const double cycle = std::floor (cycles);
    const int count = juce::jlimit (0, 127, (int) std::floor ((cycles - cycle) * countScale));
    return { (juce::int64) cycle, count };
}

double ChainerClock::fractionInCount (double position) const noexcept
{
    const double scaled = phaseOf (position) * countScale;
    if (scaled >= 127.0)
        return juce::jmin (1.0, scaled - 127.0);
    return scaled - std::floor (scaled);
}

double ChainerClock::entryCountPhase (double position) const noexcept
{
    const double scaled = juce::jlimit (0.0, 127.0, phaseOf (position) * 127.99999);
    const double f = scaled - std::floor (scaled);
    return f < 0.9 ? f * 0.25 : -1.0;
}

ChainerClock::Count ChainerClock::following (Count c) noexcept
{
    if (c.count >= 127)
        return { c.cycle + 1, 0 };
    return { c.cycle, c.count + 1 };
}

bool ChainerClock::reached (const BlockTiming& timing, juce::int64 sample, Count target) const noexcept
{
    return ! (countAt (timing.positionAt (sample + 1)) < target);
}

juce::int64 ChainerClock::firstSampleReaching (const BlockTiming& timing, Count target, juce::int64 from) const noexcept
{
    if (! (timing.beatsPerSample > 0.0))
        return BlockTiming::never;

    const double targetPosition = ((double) target.cycle + (double) target.count / countScale) * cycleQuarters;
    const double samplesAhead = std::ceil ((targetPosition - timing.anchorPosition) / timing.beatsPerSample);
    if (! (samplesAhead < 1.0e15))
        return BlockTiming::never;
    juce::int64 s = from;
    if (samplesAhead - 1.0 > (double) (from - timing.anchorSample))
        s = timing.anchorSample + (juce::int64) samplesAhead - 1;

    // The estimate is exact but for rounding: settle it on the exact rule.
    for (int i = 0; i < 8 && s > from && reached (timing, s - 1, target); ++i)
        --s;
    for (int i = 0; i < 8 && ! reached (timing, s, target); ++i)
        ++s;
    if (s > from && reached (timing, s - 1, target))
    {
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
