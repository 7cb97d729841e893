#pragma once

#include "gui/look/QoCLAF_Base.h"

// The chain-step buttons: the caption shows the step's snapshot, taken from
// the "ssp" property (0 none, 1 to 8 the snapshots A to H), not the button's text.
class QoCLAF_StepSnapButton : public QoCLAF_Base
{
public:
    QoCLAF_StepSnapButton();

    void drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics& g, juce::TextButton& button, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;

private:
    juce::String captions[9];

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QoCLAF_StepSnapButton)
};
