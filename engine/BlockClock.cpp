/*
 * Turns tempo, block size and chain speed into a phase increment per sample, and inverts the phase
 * line to find when a slot is reached. Changes of rate move the anchor, so the phase never jumps.
 */
#include "engine/BlockClock.h"
#include <cmath>

namespace
{
    constexpr double spanTable[8] = { 0.25, 0.5, 0.75, 1.0, 1.25, 1.5, 1.75, 2.0 };
    constexpr double blockSpeedTable[5] = { 0.25, 0.5, 1.0, 2.0, 4.0 };
    constexpr double stepTable[8] = { 1.0, 0.5, 0.33333333, 0.25, 0.2, 0.16666666, 0.142, 0.125 };
    constexpr double beatTable[5] = { 4.0, 2.0, 1.0, 0.5, 0.25 };
}

void BlockClock::prepare (double newSampleRate) noexcept
{
    // No clamped size equals -1, so the next setRate computes the rate anew.
    rateSize = -1;
    sampleRate = newSampleRate;
    samplePeriod = 1.0 / juce::jmax (newSampleRate, 1000.0);
}

void BlockClock::restart (juce::int64 sample, double phase, double lead) noexcept
{
    anchorSample = sample;
    anchorPhase = juce::jlimit (0.0, 1.0, phase);
    anchorLead = juce::jlimit (0.0, 1.0, lead);
}

bool BlockClock::changeRate (double tempo, int z, int speed, juce::int64 fromSample) noexcept
{
    rateSize = z;
    rateSpeed = speed;
    rateTempo = tempo;
    const double newIncrement = 1.0 / ((60.0 / tempo) * 4.0) * samplePeriod * spanTable[z] * blockSpeedTable[speed];
    samplesPerStep = sampleRate / (juce::jmax (tempo, 5.0) / 60.0) * stepTable[z] * beatTable[speed];

    if (newIncrement == phaseIncrement)
        return false;
    // The time run so far is folded into the anchor at the old increment, so this must come before
    // the new one is stored.
    if (fromSample > anchorSample)
    {
        anchorPhase = phaseAfter ((double) (fromSample - anchorSample) + anchorLead);
        anchorSample = fromSample;
        anchorLead = 0.0;
    }
    phaseIncrement = newIncrement;
    return true;
}

juce::int64 BlockClock::firstSampleWithPhase (double phase, juce::int64 from) const noexcept
{
    if (phase <= phaseAt (from))
        return from;
    if (phase > 1.0 || ! (phaseIncrement > 0.0))
        return BlockTiming::never;
    // Inverse of phaseAt: with increment 0.001, anchor phase 0 and lead 0.25, phase 0.5 is reached
    // 500 samples on.
    const double ahead = std::ceil ((phase - anchorPhase) / phaseIncrement - anchorLead - BlockTiming::boundaryTolerance);
    if (! (ahead < 4.0e15))
        return BlockTiming::never;
    return juce::jmax (from, anchorSample + (juce::int64) ahead);
}
