#pragma once

#include <juce_core/juce_core.h>
#include <limits>

// The time base of one playing block. Samples are counted on the engine's
// timeline, which runs only while the host's transport plays and moves, so a
// time computed in one block stays valid in the next. The
// musical position of a sample is derived from an anchor that moves only when
// the host's position jumps or the tempo changes; positions of one continuous
// run of the transport are therefore the same whatever the host's block size.
struct BlockTiming
{
    static constexpr juce::int64 never = std::numeric_limits<juce::int64>::max();
    // A boundary this close after a sample's start (in samples) counts as reached
    // at that sample, so that rounding cannot move a boundary that falls on a
    // whole sample to the next one.
    static constexpr double boundaryTolerance = 1.0e-6;

    juce::int64 start = 0;          // absolute sample of the block's first sample
    int numSamples = 0;
    double sampleRate = 44100.0;
    double tempo = 120.0;           // beats per minute, always finite and positive
    double anchorPosition = 0.0;    // quarter notes at the start of anchorSample
    juce::int64 anchorSample = 0;
    double beatsPerSample = 0.0;
    int generation = 0;             // changes whenever the anchor or the tempo changes
    bool looping = false;           // the block lies inside the host's loop
    double loopGuard = 0.0;         // while looping, no chain step starts from here on

    juce::int64 end() const noexcept { return start + numSamples; }

    // Position in quarter notes at the start of absolute sample s.
    double positionAt (juce::int64 s) const noexcept
    {
        return anchorPosition + (double) (s - anchorSample) * beatsPerSample;
    }
    // The position by which sample s counts as having reached a boundary.
    double reachAt (juce::int64 s) const noexcept
    {
        return anchorPosition + ((double) (s - anchorSample) + boundaryTolerance) * beatsPerSample;
    }
};
