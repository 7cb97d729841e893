#pragma once

#include <juce_core/juce_core.h>

// A control that stands for a learnable id (a parameter or a random trigger).
class MidiLearnable
{
public:
    virtual ~MidiLearnable() = default;

    // Read when a learn choice arrives, so a changed id is honoured.
    virtual juce::String getMidiLearnId() const = 0;
};
