#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Reads the style properties that panels store on their controls; a missing
// property gives the caller's default and is never written back.
class StyleProperties
{
public:
    // Colour text of hexadecimal ARGB digits ("0xff202020" and "ff202020" alike).
    static juce::Colour getColour (const juce::Component& c, const juce::Identifier& name,
                                   const juce::String& defaultText);
    static double getReal (const juce::Component& c, const juce::Identifier& name, double defaultValue);
    static int getInt (const juce::Component& c, const juce::Identifier& name, int defaultValue);
    static bool getFlag (const juce::Component& c, const juce::Identifier& name, bool defaultValue);
    static juce::String getText (const juce::Component& c, const juce::Identifier& name,
                                 const juce::String& defaultText);
};
