/*
 * Paints a button as a tab with its text on top. The background pass shows the toggle state
 * through an outline, while hover and press affect only the text pass. Both passes shrink the
 * button by 2 and clamp at 0, so tiny sizes never give negative areas.
 */
#include "gui/look/QoCLAF_TrkSelButton.h"
#include "gui/look/ButtonPainting.h"
#include "gui/look/StyleProperties.h"

using P = ButtonPainting;

void QoCLAF_TrkSelButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&, bool,
                                                bool)
{
    g.fillAll (StyleProperties::getColour (button, "bgcolor", juce::Colours::black.toString()));

    juce::Path tab;
    // The four flags round the two top corners and leave the bottom ones square.
    tab.addRoundedRectangle (0.5f, 0.5f, (float) juce::jmax (button.getWidth() - 2, 0),
                             (float) juce::jmax (button.getHeight() - 2, 0), 4.0f, 4.0f, true, true, false, false);
    g.setColour (P::offColour (button));
    g.fillPath (tab);

    // A disabled button shows no outline even when it is toggled on.
    if (button.getToggleState() && button.isEnabled())
    {
        g.setColour (P::onColour (button));
        P::stroke (g, tab, 1.0f);
    }
}

void QoCLAF_TrkSelButton::drawButtonText (juce::Graphics& g, juce::TextButton& button,
                                          bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown)
{
    const int innerHeight = juce::jmax (button.getHeight() - 2, 0);
    const juce::Rectangle<int> area (1, 1, juce::jmax (button.getWidth() - 2, 0), innerHeight);

    const auto colour = shouldDrawButtonAsDown ? P::onTextColour (button) : P::offTextColour (button);
    g.setColour (P::withAlphaByte (colour, button.isEnabled() ? 255 : 97));

    auto height = (float) innerHeight * (float) StyleProperties::getReal (button, "fontsize", 0.6);
    // Hover enlarges the text but not its area: inner height 30 at 0.6 goes from 18 to 21.6.
    if (shouldDrawButtonAsHighlighted)
        height *= 1.2f;
    g.setFont (P::font (StyleProperties::getText (button, "fontface", "SemiBold"), height));
    P::drawFittedText (g, button.getButtonText(), area);
}
