/*
 * Paints a button in two passes, first the joined shape and then an icon chosen by the button's
 * text. The background pass handles the disabled state and returns early for it, while the text
 * pass draws the icon either way. Both passes use the pressed flag, so shape and icon change
 * colour together.
 */
#include "gui/look/QoCLAF_StepCtrlButton.h"
#include "gui/look/ButtonPainting.h"
#include "gui/look/StyleProperties.h"

using P = ButtonPainting;

void QoCLAF_StepCtrlButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                                  bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown)
{
    g.fillAll (StyleProperties::getColour (button, "bgcolor", juce::Colours::black.toString()));

    const int w = button.getWidth();
    const int h = button.getHeight();
    if (w - 1 <= 0 || h - 1 <= 0)
        return;

    // The half-pixel offset centres a 1 pixel stroke inside the edge pixels instead of across two
    // of them.
    auto outline = P::connectedShape (button, 0.5f, 0.5f, (float) (w - 1), (float) (h - 1), 2.0f);

    if (! button.isEnabled())
    {
        g.setColour (P::onColour (button).darker (0.7f));
        P::stroke (g, outline, 1.0f);
        return;
    }

    g.setColour (shouldDrawButtonAsDown ? P::onColour (button) : P::offColour (button));
    g.fillPath (outline);

    if (shouldDrawButtonAsHighlighted)
    {
        const auto centre = outline.getBounds().getCentre();
        // Scaling about the centre keeps the highlight in the middle; a 40 wide outline shrinks to
        // 37.2. It alters the path itself, so the fill has to come first.
        outline.applyTransform (juce::AffineTransform::scale (0.93f, 0.93f, centre.x, centre.y));
        g.setColour (P::onColour (button).brighter (0.1f));
        P::stroke (g, outline, 1.0f);
    }
}

void QoCLAF_StepCtrlButton::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool,
                                            bool shouldDrawButtonAsDown)
{
    g.setColour (shouldDrawButtonAsDown ? P::onTextColour (button) : P::offTextColour (button));

    auto area = juce::Rectangle<float> (2.0f, 2.0f, (float) juce::jmax (button.getWidth() - 4, 0),
                                        (float) juce::jmax (button.getHeight() - 4, 0));
    const auto text = button.getButtonText();

    if (text == "right")
        P::fillIcon (g, QoIcons::Id::chevronNarrowRight, area);
    else if (text == "left")
        P::fillIcon (g, QoIcons::Id::chevronNarrowLeft, area);
    else if (text == "up" || text == "down")
    {
        // Taken once, before either cut, so both sides lose the same: height 20 gives 3 each and
        // leaves 14.
        const auto trim = area.getHeight() * 0.15f;
        area = area.withTrimmedTop (trim).withTrimmedBottom (trim);
        P::fillIcon (g, text == "up" ? QoIcons::Id::chevronNarrowUp : QoIcons::Id::chevronNarrowDown, area);
    }
    else if (text == "dice")
        P::fillIcon (g, QoIcons::Id::dice, area);
}
