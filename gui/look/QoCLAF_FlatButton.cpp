/*
 * Draws a plain filled rectangle with centred text. Both steps choose their colours by the pressed
 * state alone, so the toggle state does not show.
 */
#include "gui/look/QoCLAF_FlatButton.h"
#include "gui/look/ButtonPainting.h"

using P = ButtonPainting;

void QoCLAF_FlatButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                              bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown)
{
    auto colour = shouldDrawButtonAsDown ? P::onColour (button) : P::offColour (button);
    // The darkening is applied after the choice of colour, so it affects a pressed button too.
    if (shouldDrawButtonAsHighlighted)
        colour = colour.darker (0.3f);
    g.fillAll (colour);
}

void QoCLAF_FlatButton::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool shouldDrawButtonAsDown)
{
    g.setColour (shouldDrawButtonAsDown ? P::onTextColour (button) : P::offTextColour (button));

    const int c = (int) ((float) button.getHeight() * 0.1f);
    const juce::Rectangle<int> area (c, c, juce::jmax (button.getWidth() - 2 * c, 0),
                                     juce::jmax (button.getHeight() - 2 * c, 0));
    // A button 25 high has a margin of 2 and an area of 21, so the text is 14.7 points.
    // withPointHeight replaces the height given to the constructor, which counts ascent plus
    // descent.
    const auto pointHeight = 0.7f * (float) area.getHeight();
    g.setFont (P::font ("Medium", pointHeight).withPointHeight (pointHeight));
    P::drawFittedText (g, button.getButtonText(), area);
}
