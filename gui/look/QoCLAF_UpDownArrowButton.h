/*
 * Declares a look that overrides both painting passes of a text button, the second only to
 * suppress the caption, and adds no fields, so the button passed in supplies the text and size.
 */
#pragma once

#include "gui/look/QoCLAF_Base.h"

// The note-shift arrows: a wide chevron up for "up", down otherwise.
class QoCLAF_UpDownArrowButton : public QoCLAF_Base
{
public:
    QoCLAF_UpDownArrowButton() = default;

    void drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics& g, juce::TextButton& button, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QoCLAF_UpDownArrowButton)
};
