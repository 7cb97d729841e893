#pragma once

#include "gui/look/QoCLAF_Base.h"

// The randomise buttons: the dice for "R", the eraser otherwise, inset by
// "reducefactor" of the height.
class QoCLAF_RcButton : public QoCLAF_Base
{
public:
    QoCLAF_RcButton() = default;

    void drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics& g, juce::TextButton& button, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QoCLAF_RcButton)
};
