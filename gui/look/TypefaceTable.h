#pragma once

#include <juce_graphics/juce_graphics.h>

// The embedded typefaces, chosen by a font's typeface name. Each face is
// parsed from its embedded file once, on its first request, and kept until
// the module unloads.
class TypefaceTable
{
public:
    // Exact, case-sensitive match of the typeface name; anything unknown gets
    // the Regular face. Style flags and height play no part.
    static juce::Typeface::Ptr getTypefaceForName (const juce::String& typefaceName);

    static juce::Typeface::Ptr getThinTypeface();
    static juce::Typeface::Ptr getRegularTypeface();
    static juce::Typeface::Ptr getMediumTypeface();
    static juce::Typeface::Ptr getSemiBoldTypeface();
    static juce::Typeface::Ptr getBoldTypeface();
    static juce::Typeface::Ptr getLogoTypeface();
    static juce::Typeface::Ptr getNumbTypeface();

    // How many font files have been parsed so far in this process.
    static int getNumberOfFacesCreated();
};
