#pragma once

#include "engine/BlockTiming.h"

// The chainer's phase clock, locked to the host's position: one cycle of 128
// counts lasts 32 quarter notes times the speed factor, and count k begins at
// exactly k / 128 of the cycle. Instead of stepping a phase per sample it
// finds, in closed form, the sample at which a count begins: the first sample
// whose own position (taken at its start) lies in that count.
class ChainerClock
{
public:
    static constexpr int countsPerCycle = 128;

    struct Count
    {
        juce::int64 cycle = 0;
        int count = 0;

        bool operator== (const Count& o) const noexcept { return cycle == o.cycle && count == o.count; }
        bool operator!= (const Count& o) const noexcept { return ! operator== (o); }
        bool operator< (const Count& o) const noexcept { return cycle < o.cycle || (cycle == o.cycle && count < o.count); }
    };

    // speedIndex 0..4 = /4, /2, x1, x2, x4; values outside are limited.
    void setSpeed (int speedIndex) noexcept;
    int speed() const noexcept { return speedIndex; }

    Count countAt (double position) const noexcept;
    // How far into its count the position lies, 0 to 1.
    double fractionInCount (double position) const noexcept;
    // The count phase handed to the tracks when a chain step begins part-way into its count.
    double entryCountPhase (double position) const noexcept;

    static Count following (Count c) noexcept;

    // First sample s >= from whose position has reached `target`.
    juce::int64 firstSampleReaching (const BlockTiming& timing, Count target, juce::int64 from) const noexcept;
    // How many samples (0 to 1) before the start of `sample` the count `c` began.
    double samplesSinceStart (const BlockTiming& timing, Count c, juce::int64 sample) const noexcept;

private:
    double startOf (Count c) const noexcept;
    bool reached (const BlockTiming& timing, juce::int64 sample, Count target) const noexcept;

    int speedIndex = 2;
    double countQuarters = 1.0;   // a power of two, so positions divide by it exactly
};
