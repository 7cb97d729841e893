#pragma once

#include "transport/HostTransport.h"
#include <juce_audio_basics/juce_audio_basics.h>

// Shows a HostTransport to the plug-in as the host's play head.
class ScriptedPlayHead : public juce::AudioPlayHead
{
public:
    explicit ScriptedPlayHead (const HostTransport& transportToShow) : transport (transportToShow) {}

    juce::Optional<PositionInfo> getPosition() const override;

private:
    const HostTransport& transport;
};
