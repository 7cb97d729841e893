#pragma once

#include "gui/look/QoCLAF_Base.h"

// The five joined step-control buttons; the text names the icon
// ("left", "right", "up", "down", "dice").
class QoCLAF_StepCtrlButton : public QoCLAF_Base
{
public:
    QoCLAF_StepCtrlButton() = default;

    void drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics& g, juce::TextButton& button, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QoCLAF_StepCtrlButton)
};
