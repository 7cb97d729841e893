/*
 * Declares a look-and-feel that draws the button's shape and its content in two separate steps,
 * both lit by the toggle state or a press.
 */
#pragma once

#include "gui/look/QoCLAF_Base.h"

// The radio-group buttons of the grid page; ">", "<" and "power" show icons.
class QoCLAF_DirButton : public QoCLAF_Base
{
public:
    QoCLAF_DirButton() = default;

    void drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    // Unlike the background, the content is left out altogether while the button is disabled.
    void drawButtonText (juce::Graphics& g, juce::TextButton& button, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QoCLAF_DirButton)
};
