#pragma once

#include "gui/look/QoCLAF_Base.h"

// The main panel's switches; the component name chooses the icon
// ("mute" the speaker, "thru" the exit arrow).
class QoCLAF_MuteButton : public QoCLAF_Base
{
public:
    QoCLAF_MuteButton() = default;

    void drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics& g, juce::TextButton& button, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QoCLAF_MuteButton)
};
