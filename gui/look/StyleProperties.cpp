/*
 * Reads typed values from a component's property set. Every getter ends in one lookup that
 * supplies the caller's default, and the typed ones then convert the result.
 */
#include "gui/look/StyleProperties.h"

namespace
{
juce::var lookUp (const juce::Component& c, const juce::Identifier& name, const juce::var& fallback)
{
    return c.getProperties().getWithDefault (name, fallback);
}
} // namespace

juce::Colour StyleProperties::getColour (const juce::Component& c, const juce::Identifier& name,
                                         const juce::String& defaultText)
{
    // The alpha digits are needed: "202020" parses with alpha 0 and is invisible.
    return juce::Colour::fromString (getText (c, name, defaultText));
}

double StyleProperties::getReal (const juce::Component& c, const juce::Identifier& name, double defaultValue)
{
    // The default covers only a missing property; stored text that is not a number converts to 0.
    return (double) lookUp (c, name, defaultValue);
}

int StyleProperties::getInt (const juce::Component& c, const juce::Identifier& name, int defaultValue)
{
    return (int) lookUp (c, name, defaultValue);
}

bool StyleProperties::getFlag (const juce::Component& c, const juce::Identifier& name, bool defaultValue)
{
    return getInt (c, name, defaultValue ? 1 : 0) != 0;
}

juce::String StyleProperties::getText (const juce::Component& c, const juce::Identifier& name,
                                       const juce::String& defaultText)
{
    return lookUp (c, name, defaultText).toString();
}
