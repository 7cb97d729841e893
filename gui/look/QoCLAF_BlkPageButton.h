#pragma once

#include "gui/look/QoCLAF_Base.h"

// The block-page switch: two stacked dots, the lit one showing the page; no text.
class QoCLAF_BlkPageButton : public QoCLAF_Base
{
public:
    QoCLAF_BlkPageButton() = default;

    void drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics& g, juce::TextButton& button, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QoCLAF_BlkPageButton)
};
