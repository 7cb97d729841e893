#pragma once

#include "engine/BlockTiming.h"

// The phase clock of the block a track plays. It starts at a chain step and
// rises so that the block's size + 1 slots fill one chain count; it stops at 1.
// The phase of sample s (taken at the start of the sample) is a closed form of
// the time since an anchor, so it does not depend on block lengths, and the
// anchor keeps the fraction of a sample by which the chain step's exact time
// precedes its sample, so that steps land on the exact grid.
class BlockClock
{
public:
    void prepare (double sampleRate) noexcept;

    // Starts the phase at `phase`, `lead` samples (0 to 1) before absolute sample `sample`.
    void restart (juce::int64 sample, double phase, double lead) noexcept;

    // Takes the rate for the block's size (0..7) and the chainer's speed (0..4)
    // at `tempo`. A changed rate continues from the phase reached before `fromSample`.
    // Returns whether the rate changed.
    bool setRate (double tempo, int size, int speedIndex, juce::int64 fromSample) noexcept
    {
        // Inline: polls ask every track, and the rate rarely changes.
        const int z = juce::jlimit (0, 7, size);
        const int speed = juce::jlimit (0, 4, speedIndex);
        if (z == rateSize && speed == rateSpeed && tempo == rateTempo)
            return false;
        return changeRate (tempo, z, speed, fromSample);
    }
    int size() const noexcept { return juce::jmax (rateSize, 0); }

    // The phase by which `sample` counts as having reached a slot (see BlockTiming::boundaryTolerance).
    double phaseAt (juce::int64 sample) const noexcept
    {
        return phaseAfter ((double) (sample - anchorSample) + anchorLead + BlockTiming::boundaryTolerance);
    }
    double increment() const noexcept { return phaseIncrement; }
    double stepLength() const noexcept { return samplesPerStep; }

    // First sample s >= from whose phase is at least `phase`; never when the clock cannot reach it.
    juce::int64 firstSampleWithPhase (double phase, juce::int64 from) const noexcept;

private:
    // The phase `samples` after the anchor's exact time.
    double phaseAfter (double samples) const noexcept { return juce::jmin (1.0, anchorPhase + samples * phaseIncrement); }
    bool changeRate (double tempo, int size, int speedIndex, juce::int64 fromSample) noexcept;

    double sampleRate = 44100.0;
    double samplePeriod = 1.0 / 44100.0;
    juce::int64 anchorSample = 0;
    double anchorPhase = 0.0;
    double anchorLead = 0.0;   // samples between the anchor's exact time and anchorSample
    double phaseIncrement = 0.0;
    double samplesPerStep = 0.0;
    int rateSize = -1, rateSpeed = -1;
    double rateTempo = 0.0;
};
