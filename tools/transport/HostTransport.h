#pragma once

#include <cstdint>

// The transport a test host plays: tempo, playing state, position in quarter
// notes and loop, advanced block by block the way a host moves its timeline.
// Plain C++ so that the VST3 host and the VST2 harness share it.
class HostTransport
{
public:
    double sampleRate = 48000.0;
    double bpm = 120.0;
    bool playing = false;
    double ppqPosition = 0.0;
    bool looping = false;
    double loopStart = 0.0;
    double loopEnd = 16.0;
    int timeSigNumerator = 4;
    int timeSigDenominator = 4;

    double samplesPerQuarter() const noexcept;
    double quartersPerBar() const noexcept;

    // The timeline position of ppqPosition at the current tempo.
    int64_t timeInSamples() const noexcept;
    double timeInSeconds() const noexcept;
    double lastBarStart() const noexcept;
    int64_t barCount() const noexcept;

    // Samples that `bars` bars last at the current tempo and rate.
    int64_t samplesForBars (double bars) const noexcept;

    // Moves the position on by one block when playing. A loop that the block
    // crosses wraps at the block's end, as hosts that do not split blocks do.
    void advance (int numSamples) noexcept;

    void seek (double ppq) noexcept;
    void setLoop (double start, double end) noexcept;
    void clearLoop() noexcept;
};
