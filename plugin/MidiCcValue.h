#pragma once

#include <juce_core/juce_core.h>

// A learned controller's value (0..1) for a parameter or random-trigger id,
// carried from the audio thread to the message thread. The id shares the
// storage of a pooled id, so copying it never allocates.
struct MidiCcValue
{
    juce::String id;
    float value = 0.0f;
};
