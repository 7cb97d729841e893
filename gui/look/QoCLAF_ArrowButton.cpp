/*
 * Turns the button's text into a triangle icon and leaves the painting to ButtonPainting, so the
 * text acts as a key for the direction.
 */
#include "gui/look/QoCLAF_ArrowButton.h"
#include "gui/look/ButtonPainting.h"

void QoCLAF_ArrowButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown)
{
    const auto icon = button.getButtonText() == "<" ? QoIcons::Id::triangleLeft : QoIcons::Id::triangleRight;
    ButtonPainting::drawArrowButton (g, button, icon, shouldDrawButtonAsHighlighted, shouldDrawButtonAsDown);
}

// Left empty because the inherited version would print the "<" over the triangle.
void QoCLAF_ArrowButton::drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) {}
