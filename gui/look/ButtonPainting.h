#pragma once

#include "gui/look/QoIcons.h"
#include <juce_gui_basics/juce_gui_basics.h>

// Drawing steps the button look-and-feels share: their colours, fonts,
// fitted text, joined shapes and icons.
class ButtonPainting
{
public:
    static juce::Colour offColour (const juce::Button& b) { return b.findColour (juce::TextButton::buttonColourId); }
    static juce::Colour onColour (const juce::Button& b) { return b.findColour (juce::TextButton::buttonOnColourId); }
    static juce::Colour offTextColour (const juce::Button& b) { return b.findColour (juce::TextButton::textColourOffId); }
    static juce::Colour onTextColour (const juce::Button& b) { return b.findColour (juce::TextButton::textColourOnId); }

    static juce::Colour withAlphaByte (juce::Colour c, int alpha) { return c.withAlpha ((juce::uint8) alpha); }

    // Every font of the family: the typeface comes from the name alone.
    static juce::Font font (const juce::String& typefaceName, float height);

    // Centred, one line, squeezed to at most 0.3 of its width.
    static void drawFittedText (juce::Graphics& g, const juce::String& text, juce::Rectangle<int> area);

    // A rounded rectangle whose corners stay square where the button is joined to a neighbour.
    static juce::Path connectedShape (const juce::Button& b, float x, float y, float w, float h, float corner);

    // A one-pixel outline lying inside the button.
    static void frame (juce::Graphics& g, const juce::Button& b);

    static juce::Path fittedIcon (QoIcons::Id icon, juce::Rectangle<float> area);
    static void fillIcon (juce::Graphics& g, QoIcons::Id icon, juce::Rectangle<float> area);

    static void stroke (juce::Graphics& g, const juce::Path& path, float thickness);

    // The arrow buttons: off-colour fill, the icon filled (outlined when
    // disabled) in an area inset by 1 % twice, a half-alpha frame on hover.
    static void drawArrowButton (juce::Graphics& g, const juce::Button& b, QoIcons::Id icon, bool highlighted,
                                 bool down);
};
