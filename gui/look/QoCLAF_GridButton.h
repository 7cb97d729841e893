/*
 * Declares a look-and-feel for toggle cells in which the background override does all the
 * painting.
 */
#pragma once

#include "gui/look/QoCLAF_Base.h"

// The step on/off cells of a block grid; no text.
class QoCLAF_GridButton : public QoCLAF_Base
{
public:
    QoCLAF_GridButton() = default;

    void drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    // Overridden with an empty body, so text set on a button is not painted.
    void drawButtonText (juce::Graphics& g, juce::TextButton& button, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QoCLAF_GridButton)
};
