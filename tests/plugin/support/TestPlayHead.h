/*
 * A play head whose public fields are the transport; position in samples is worked out from ppq
 * and tempo.
 */
#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

// A host transport the tests move by hand.
class TestPlayHead : public juce::AudioPlayHead
{
public:
    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;
        info.setIsPlaying (playing);
        info.setBpm (bpm);
        info.setPpqPosition (ppq);
        info.setTimeInSamples ((juce::int64) (ppq * 60.0 / bpm * sampleRate));
        return info;
    }

    // At the defaults, 512 samples add 512 / 48000 * 120 / 60, about 0.0213 quarter notes.
    void advance (int numSamples) { if (playing) ppq += numSamples / sampleRate * bpm / 60.0; }

    bool playing = false;
    double bpm = 120.0;
    double ppq = 0.0;
    double sampleRate = 48000.0;
};
