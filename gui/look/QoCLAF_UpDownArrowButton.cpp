/*
 * Chooses a chevron from the button's text and leaves the drawing and the button states to the
 * shared arrow painter.
 */
#include "gui/look/QoCLAF_UpDownArrowButton.h"
#include "gui/look/ButtonPainting.h"

void QoCLAF_UpDownArrowButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                                     bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown)
{
    const auto icon = button.getButtonText() == "up" ? QoIcons::Id::chevronWideUp : QoIcons::Id::chevronWideDown;
    ButtonPainting::drawArrowButton (g, button, icon, shouldDrawButtonAsHighlighted, shouldDrawButtonAsDown);
}

// Empty so that the word choosing the icon is not drawn over it.
void QoCLAF_UpDownArrowButton::drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) {}
