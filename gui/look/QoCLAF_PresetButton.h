/*
 * Declares a look that replaces only the background and text painting of a button and has no
 * fields of its own, so what it draws depends on the button passed in.
 */
#pragma once

#include "gui/look/QoCLAF_Base.h"

// The menu bar's buttons; "Menu", "<", ">", "Undo" and "Redo" show icons.
class QoCLAF_PresetButton : public QoCLAF_Base
{
public:
    QoCLAF_PresetButton() = default;

    void drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics& g, juce::TextButton& button, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QoCLAF_PresetButton)
};
