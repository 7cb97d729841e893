/*
 * Paints a button whose caption comes from a number stored on it. The constructor fills the
 * caption table once, and the text pass only indexes it. The background pass draws a faint rounded
 * plate and adds an outline on hover.
 */
#include "gui/look/QoCLAF_StepSnapButton.h"
#include "gui/look/ButtonPainting.h"
#include "gui/look/StyleProperties.h"

using P = ButtonPainting;

QoCLAF_StepSnapButton::QoCLAF_StepSnapButton()
{
    // The position is the stored number, so reordering these entries changes what existing values
    // show.
    const char* letters[] = { "-", "A", "B", "C", "D", "E", "F", "G", "H" };
    for (int i = 0; i < 9; ++i)
        captions[i] = letters[i];
}

void QoCLAF_StepSnapButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                                  bool shouldDrawButtonAsHighlighted, bool)
{
    g.fillAll (StyleProperties::getColour (button, "bgcolor", juce::Colours::black.toString()));

    juce::Path shape;
    shape.addRoundedRectangle (1.0f, 1.0f, (float) juce::jmax (button.getWidth() - 2, 0),
                               (float) juce::jmax (button.getHeight() - 2, 0), 2.0f);
    // Alpha 26 of 255 is about a tenth, so "bgcolor" shows through the plate.
    g.setColour (P::withAlphaByte (P::onColour (button), 26));
    g.fillPath (shape);

    if (shouldDrawButtonAsHighlighted)
    {
        g.setColour (P::withAlphaByte (P::onColour (button), 204));
        P::stroke (g, shape, 1.0f);
    }
}

void QoCLAF_StepSnapButton::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool,
                                            bool shouldDrawButtonAsDown)
{
    // A button without the property reads as 0 and shows "-", not an empty caption.
    const int snapshot = StyleProperties::getInt (button, "ssp", 0);
    // The owners store 0 to 8; anything else names no snapshot and shows nothing.
    if (snapshot < 0 || snapshot > 8)
        return;

    // The font is sized from this inner height: a 32 high button gives 30, and the default 0.6
    // makes the text 18.
    const int innerHeight = juce::jmax (button.getHeight() - 2, 0);
    const juce::Rectangle<int> area (1, 1, juce::jmax (button.getWidth() - 2, 0), innerHeight);

    g.setColour (shouldDrawButtonAsDown ? P::onTextColour (button) : P::offTextColour (button));
    g.setFont (P::font (StyleProperties::getText (button, "fontface", "SemiBold"),
                        (float) StyleProperties::getReal (button, "fontsize", 0.6) * (float) innerHeight));
    P::drawFittedText (g, captions[snapshot], area);
}
