/*
 * Holds stateless drawing steps that take their colours and size from the button passed in. The
 * icon steps build on fittedIcon, which loads a path and scales it into an area. drawArrowButton
 * joins these steps into a complete button: background first, then the icon, then the hover frame
 * on top.
 */
#include "gui/look/ButtonPainting.h"

juce::Font ButtonPainting::font (const juce::String& typefaceName, float height)
{
    return juce::Font (typefaceName, height, juce::Font::bold);
}

void ButtonPainting::drawFittedText (juce::Graphics& g, const juce::String& text, juce::Rectangle<int> area)
{
    g.drawFittedText (text, area, juce::Justification::centred, 1, 0.3f);
}

juce::Path ButtonPainting::connectedShape (const juce::Button& b, float x, float y, float w, float h, float corner)
{
    // A corner is rounded only when both sides meeting there are free. A button joined on its left
    // alone has two square left corners and two round right ones.
    const bool left = b.isConnectedOnLeft();
    const bool right = b.isConnectedOnRight();
    const bool top = b.isConnectedOnTop();
    const bool bottom = b.isConnectedOnBottom();

    juce::Path shape;
    // The four flags go in the order top left, top right, bottom left, bottom right.
    shape.addRoundedRectangle (x, y, w, h, corner, corner, ! (left || top), ! (right || top), ! (left || bottom),
                               ! (right || bottom));
    return shape;
}

void ButtonPainting::frame (juce::Graphics& g, const juce::Button& b)
{
    g.drawRect (juce::Rectangle<float> (0.0f, 0.0f, (float) b.getWidth(), (float) b.getHeight()), 1.0f);
}

juce::Path ButtonPainting::fittedIcon (QoIcons::Id icon, juce::Rectangle<float> area)
{
    auto path = QoIcons::load (icon);
    // The icon keeps its proportions and is centred, so a wide area leaves room at both sides of a
    // square icon.
    path.applyTransform (path.getTransformToScaleToFit (area, true, juce::Justification::centred));
    return path;
}

void ButtonPainting::fillIcon (juce::Graphics& g, QoIcons::Id icon, juce::Rectangle<float> area)
{
    // An icon squeezed to nothing would only be a degenerate path.
    if (area.isEmpty())
        return;
    g.fillPath (fittedIcon (icon, area));
}

void ButtonPainting::stroke (juce::Graphics& g, const juce::Path& path, float thickness)
{
    g.strokePath (path, juce::PathStrokeType (thickness, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
}

void ButtonPainting::drawArrowButton (juce::Graphics& g, const juce::Button& b, QoIcons::Id icon, bool highlighted,
                                      bool down)
{
    g.fillAll (offColour (b));

    const auto w = (float) b.getWidth();
    const auto h = (float) b.getHeight();
    // The margin is 1 % of the height but never under one pixel: a height of 200 gives 2, a height
    // of 20 gives 1.
    const auto m1 = juce::jmax (1.0f, 0.01f * h);
    auto area = juce::Rectangle<float> (m1, m1, juce::jmax (w - 2.0f * m1, 0.0f), juce::jmax (h - 2.0f * m1, 0.0f));
    area = area.reduced (0.01f * area.getHeight());
    // Rounding puts the area on whole pixels. A 20 by 20 button has an area at 1.18 of size 17.64,
    // which becomes 1 and 18.
    const juce::Rectangle<float> iconArea ((float) juce::roundToInt (area.getX()), (float) juce::roundToInt (area.getY()),
                                           (float) juce::roundToInt (area.getWidth()),
                                           (float) juce::roundToInt (area.getHeight()));

    g.setColour (down ? onTextColour (b) : offTextColour (b));
    const auto path = fittedIcon (icon, iconArea);
    if (b.isEnabled())
        g.fillPath (path);
    else
        stroke (g, path, 0.5f);

    if (highlighted && b.isEnabled())
    {
        g.setColour (withAlphaByte (offTextColour (b), 128));
        frame (g, b);
    }
}
