/*
 * Declares a look-and-feel that replaces both button drawing steps, with the button's text
 * choosing the icon.
 */
#pragma once

#include "gui/look/QoCLAF_Base.h"

// The block-shift arrows: a left triangle for "<", a right one otherwise.
class QoCLAF_ArrowButton : public QoCLAF_Base
{
public:
    QoCLAF_ArrowButton() = default;

    // The backgroundColour argument is ignored; the fill is read from the button's own colour ids
    // instead.
    void drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics& g, juce::TextButton& button, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QoCLAF_ArrowButton)
};
