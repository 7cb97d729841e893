#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Drawing steps the label look-and-feels share.
class LabelPainting
{
public:
    static juce::Colour backgroundColour (const juce::Label& l) { return l.findColour (juce::Label::backgroundColourId); }
    static juce::Colour textColour (const juce::Label& l) { return l.findColour (juce::Label::textColourId); }

    // Alpha 255 while enabled, 97 while disabled, whatever the colour had.
    static juce::Colour enabledAlpha (juce::Colour c, const juce::Component& l);

    // One line in the label's justification.
    static void drawFittedText (juce::Graphics& g, const juce::Label& l, const juce::String& text,
                                juce::Rectangle<int> area, float minimumHorizontalScale);
};
