/*
 * Supplies typefaces built from embedded font files. A name is looked up in a small table of
 * getters, and the chosen getter creates its face on the first call and returns the same one
 * afterwards. Creation goes through one helper, which also counts it.
 */
#include "gui/look/TypefaceTable.h"
#include <QovrelBinaryData.h>
#include <atomic>

namespace
{
// Atomic because two threads may create different faces at the same time; each getter's static
// guards only its own face.
std::atomic<int> facesCreated { 0 };

juce::Typeface::Ptr createFace (const char* data, int size)
{
    // Counted before the result is known, so an attempt that yields no face is counted too.
    ++facesCreated;
    return juce::Typeface::createSystemTypefaceFor (data, (size_t) size);
}
} // namespace

// Function-local statics give the thread-safe one-time creation and drop
// their reference when the module's statics are destroyed.
juce::Typeface::Ptr TypefaceTable::getThinTypeface()
{
    // The initialiser runs on the first call only, so even a null result would be kept and not
    // retried.
    static const juce::Typeface::Ptr face = createFace (BinaryData::Exo2Thin_ttf, BinaryData::Exo2Thin_ttfSize);
    return face;
}

juce::Typeface::Ptr TypefaceTable::getRegularTypeface()
{
    static const juce::Typeface::Ptr face = createFace (BinaryData::Exo2Regular_ttf, BinaryData::Exo2Regular_ttfSize);
    return face;
}

juce::Typeface::Ptr TypefaceTable::getMediumTypeface()
{
    static const juce::Typeface::Ptr face = createFace (BinaryData::Exo2Medium_ttf, BinaryData::Exo2Medium_ttfSize);
    return face;
}

juce::Typeface::Ptr TypefaceTable::getSemiBoldTypeface()
{
    static const juce::Typeface::Ptr face = createFace (BinaryData::Exo2SemiBold_ttf, BinaryData::Exo2SemiBold_ttfSize);
    return face;
}

juce::Typeface::Ptr TypefaceTable::getBoldTypeface()
{
    static const juce::Typeface::Ptr face = createFace (BinaryData::Exo2Bold_ttf, BinaryData::Exo2Bold_ttfSize);
    return face;
}

juce::Typeface::Ptr TypefaceTable::getLogoTypeface()
{
    static const juce::Typeface::Ptr face = createFace (BinaryData::MograRegular_ttf, BinaryData::MograRegular_ttfSize);
    return face;
}

juce::Typeface::Ptr TypefaceTable::getNumbTypeface()
{
    static const juce::Typeface::Ptr face = createFace (BinaryData::ChelseaMarketRegular_ttf,
                                                        BinaryData::ChelseaMarketRegular_ttfSize);
    return face;
}

juce::Typeface::Ptr TypefaceTable::getTypefaceForName (const juce::String& typefaceName)
{
    using Getter = juce::Typeface::Ptr (*)();
    // Nine names share seven faces: "Light" uses Regular and "Black" uses Bold. The table holds
    // functions, not faces, so building it parses no font.
    static const std::pair<const char*, Getter> words[] = {
        { "Thin", &getThinTypeface },         { "Light", &getRegularTypeface }, { "Regular", &getRegularTypeface },
        { "Medium", &getMediumTypeface },     { "SemiBold", &getSemiBoldTypeface },
        { "Bold", &getBoldTypeface },         { "Black", &getBoldTypeface },
        { "Logo", &getLogoTypeface },         { "Numb", &getNumbTypeface },
    };

    // Only the matching getter is called, so asking for "Bold" does not load the others.
    for (const auto& [word, getter] : words)
        if (typefaceName == word)
            return getter();

    // Also the result for an empty name.
    return getRegularTypeface();
}

int TypefaceTable::getNumberOfFacesCreated()
{
    return facesCreated.load();
}
