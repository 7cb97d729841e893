/*
 * Supplies the drawing that derived look-and-feels inherit unless they override it. Colours for
 * scrollbars and call-out boxes are looked up on the component being drawn, those of the popup
 * background on this object, while the resizer and the value bubble use fixed ones. The resizer
 * icon is loaded and turned once in the constructor and then only scaled and filled.
 */
#include "gui/look/QoCLAF_Base.h"
#include "gui/look/QoIcons.h"
#include "gui/look/TypefaceTable.h"

QoCLAF_Base::QoCLAF_Base()
    : cornerResizerIcon (QoIcons::load (QoIcons::Id::cornerResizer))
{
    // The icon's dots fill the upper-right triangle; a quarter turn brings
    // them into the lower-right corner where the resizer sits.
    cornerResizerIcon.applyTransform (juce::AffineTransform::rotation (1.5708f));
}

juce::Typeface::Ptr QoCLAF_Base::getTypefaceForFont (const juce::Font& font)
{
    // Only the name takes part in the lookup; the font's bold or italic style is not passed on.
    return TypefaceTable::getTypefaceForName (font.getTypefaceName());
}

void QoCLAF_Base::drawCornerResizer (juce::Graphics& g, int w, int h, bool, bool)
{
    // Fitted to the resizer's own bounds: a partial repaint's clip would squeeze the dots.
    cornerResizerIcon.scaleToFit (0.0f, 0.0f, (float) w, (float) h, true);
    g.setColour (juce::Colour (0xffc0c0c0));
    g.fillPath (cornerResizerIcon);
}

void QoCLAF_Base::drawScrollbar (juce::Graphics& g, juce::ScrollBar& scrollbar, int x, int y, int width,
                                 int height, bool isScrollbarVertical, int thumbStartPosition, int thumbSize,
                                 bool isMouseOver, bool isMouseDown)
{
    g.fillAll (scrollbar.findColour (juce::ScrollBar::backgroundColourId));

    // Hovering brightens the thumb, but a drag that has left the bar does not.
    auto thumbColour = scrollbar.findColour (juce::ScrollBar::thumbColourId);
    if (isMouseOver)
        thumbColour = thumbColour.brighter (0.25f);

    // The thumb spans the full bar across its direction of travel; position and size apply along
    // that direction.
    auto thumb = isScrollbarVertical ? juce::Rectangle<int> (x, thumbStartPosition, width, thumbSize)
                                     : juce::Rectangle<int> (thumbStartPosition, y, thumbSize, height);
    // An idle thumb is inset by 2 pixels on each side, so a 10 pixel wide bar shows a 6 pixel
    // thumb that grows on hover or drag.
    if (! isMouseOver && ! isMouseDown)
        thumb = thumb.reduced (2);

    g.setColour (thumbColour);
    g.fillRoundedRectangle (thumb.toFloat(), 2.0f);
}

void QoCLAF_Base::drawPopupMenuBackground (juce::Graphics& g, int, int)
{
    g.fillAll (findColour (juce::PopupMenu::backgroundColourId));
}

void QoCLAF_Base::drawCallOutBoxBackground (juce::CallOutBox& box, juce::Graphics& g, const juce::Path& path,
                                            juce::Image& cachedImage)
{
    // The blurred shadow is rendered only while the image is null. The image is the caller's,
    // passed by reference, so later paints reuse it.
    if (cachedImage.isNull())
    {
        cachedImage = juce::Image (juce::Image::ARGB, box.getWidth(), box.getHeight(), true);
        juce::Graphics shadowGraphics (cachedImage);
        juce::DropShadow (juce::Colour (0xff000000), 8, { 0, 2 }).drawForPath (shadowGraphics, path);
    }

    // Only the opacity of this colour affects the image, which keeps its own pixels; without it
    // the last alpha set would apply.
    g.setColour (juce::Colours::black);
    g.drawImageAt (cachedImage, 0, 0);

    g.setColour (box.findColour (juce::BubbleComponent::backgroundColourId));
    g.fillPath (path);

    g.setColour (box.findColour (juce::BubbleComponent::outlineColourId));
    g.strokePath (path, juce::PathStrokeType (2.5f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
}

int QoCLAF_Base::getSliderPopupPlacement (juce::Slider&)
{
    return juce::BubbleComponent::above;
}

juce::Font QoCLAF_Base::getSliderPopupFont (juce::Slider& slider)
{
    // The text takes 29 % of the slider's height in whole pixels: a height of 60 gives 17.4,
    // rounded to 17.
    return juce::Font ("SemiBold", (float) juce::roundToInt (slider.getHeight() * 0.29), juce::Font::bold);
}

void QoCLAF_Base::drawBubble (juce::Graphics& g, juce::BubbleComponent&, const juce::Point<float>& tip,
                              const juce::Rectangle<float>& body)
{
    // The smallest limit wins: a body of 60 by 20 gives the lesser of 15, 12 and 4, so the arrow
    // is 4 wide at its base.
    const auto arrowBaseWidth = juce::jmin (15.0f, body.getWidth() * 0.2f, body.getHeight() * 0.2f);

    // The half-pixel inset keeps the 0.8 wide outline inside the body, and the lower limit of 0
    // prevents a negative size.
    const juce::Rectangle<float> outlineBody (body.getX() + 0.5f, body.getY() + 0.5f,
                                              juce::jmax (0.0f, body.getWidth() - 1.0f),
                                              juce::jmax (0.0f, body.getHeight() - 1.0f));
    const juce::Rectangle<float> tipSquare (tip.x, tip.y, 1.0f, 1.0f);
    // The bubble's arrow is drawn only for a tip inside the maximum area, so the area is stretched
    // to take in the tip. A 60 by 20 body at (10, 10) with its tip at (40, 36) gives an area of 60
    // by 27.
    const auto maximumArea = body.isEmpty() ? tipSquare : body.getUnion (tipSquare);

    juce::Path outline;
    outline.addBubble (outlineBody, maximumArea, tip, 2.0f, arrowBaseWidth);

    g.setColour (juce::Colour (0x99303030));
    g.fillPath (outline);
    g.setColour (juce::Colour (0xffcccccc));
    g.strokePath (outline, juce::PathStrokeType (0.8f));
}
