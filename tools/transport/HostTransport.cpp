/*
 * Keeps a timeline in quarter notes and derives samples, seconds and bars from it with the current
 * tempo, rate and time signature, so a change of tempo moves the derived times but not the musical
 * position.
 */
#include "transport/HostTransport.h"
#include <algorithm>
#include <cmath>

double HostTransport::samplesPerQuarter() const noexcept
{
    return sampleRate * 60.0 / bpm;
}

double HostTransport::quartersPerBar() const noexcept
{
    return timeSigNumerator * 4.0 / timeSigDenominator;
}

int64_t HostTransport::timeInSamples() const noexcept
{
    return (int64_t) std::llround (ppqPosition * samplesPerQuarter());
}

double HostTransport::timeInSeconds() const noexcept
{
    return ppqPosition * 60.0 / bpm;
}

double HostTransport::lastBarStart() const noexcept
{
    // In 7/8 a bar is 3.5 quarters, so position 8 gives floor (2.29) * 3.5 = 7.
    return std::floor (ppqPosition / quartersPerBar()) * quartersPerBar();
}

int64_t HostTransport::barCount() const noexcept
{
    return (int64_t) std::floor (ppqPosition / quartersPerBar());
}

int64_t HostTransport::samplesForBars (double bars) const noexcept
{
    return (int64_t) std::llround (bars * quartersPerBar() * samplesPerQuarter());
}

void HostTransport::advance (int numSamples) noexcept
{
    if (! playing || numSamples <= 0)
        return;

    const double before = ppqPosition;
    ppqPosition += numSamples / samplesPerQuarter();

    const double length = loopEnd - loopStart;
    // At 120 bpm and 48000 Hz, 480 samples are 0.02 quarters: with a loop from 0 to 16, 15.99
    // becomes 16.01 and wraps to 0.01. A position already at or past the end runs on.
    if (looping && length > 0.0 && before < loopEnd && ppqPosition >= loopEnd)
        ppqPosition = loopStart + std::fmod (ppqPosition - loopEnd, length);
}

void HostTransport::seek (double ppq) noexcept
{
    ppqPosition = ppq;
}

void HostTransport::setLoop (double start, double end) noexcept
{
    loopStart = std::min (start, end);
    loopEnd = std::max (start, end);
    looping = loopEnd > loopStart;
}

void HostTransport::clearLoop() noexcept
{
    looping = false;
}
