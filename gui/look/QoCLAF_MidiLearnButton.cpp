/*
 * Paints a text button in two passes, body and then caption. Both passes treat a button as lit
 * when it is toggled on or held down, and this test must stay the same in both or the text colour
 * would no longer match the body.
 */
#include "gui/look/QoCLAF_MidiLearnButton.h"
#include "gui/look/ButtonPainting.h"
#include "gui/look/StyleProperties.h"

using P = ButtonPainting;

void QoCLAF_MidiLearnButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                                   bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown)
{
    g.fillAll (StyleProperties::getColour (button, "bgcolor", juce::Colours::black.toString()));

    const int w = button.getWidth();
    const int h = button.getHeight();
    // At a width or height of one pixel or less there is no room for a body, so just the
    // background fill remains.
    if (w - 1 <= 0 || h - 1 <= 0)
        return;

    // The half-pixel offset puts the outline's centre line on pixel centres and keeps a thin
    // stroke within the bounds.
    const auto shape = P::connectedShape (button, 0.5f, 0.5f, (float) (w - 1), (float) (h - 1), 2.0f);
    const bool lit = button.getToggleState() || shouldDrawButtonAsDown;
    g.setColour (lit ? P::onColour (button) : P::offColour (button));
    g.fillPath (shape);

    // The fallback is a default Colour, which is fully transparent, so without "outlinecolor" no
    // outline is visible, even under the mouse.
    const auto outline = StyleProperties::getColour (button, "outlinecolor", juce::Colour().toString());
    g.setColour (shouldDrawButtonAsHighlighted ? outline.brighter (0.7f) : outline);
    P::stroke (g, shape, shouldDrawButtonAsHighlighted ? 2.0f : 0.8f);
}

void QoCLAF_MidiLearnButton::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool,
                                             bool shouldDrawButtonAsDown)
{
    const bool lit = button.getToggleState() || shouldDrawButtonAsDown;
    g.setColour (lit ? P::onTextColour (button) : P::offTextColour (button));

    // The margin is 8 percent of the height, rounded down. A button 30 high gets a margin of 2, a
    // text area 26 high and, with the default "fontsize", a font height of 16.9.
    const int d = (int) ((float) button.getHeight() * 0.08f);
    const juce::Rectangle<int> area (d, d, juce::jmax (button.getWidth() - 2 * d, 0),
                                     juce::jmax (button.getHeight() - 2 * d, 0));
    g.setFont (P::font ("Medium", (float) StyleProperties::getReal (button, "fontsize", 0.65) * (float) area.getHeight()));
    P::drawFittedText (g, button.getButtonText(), area);
}
