/*
 * Paints the background and the rows of a popup menu. A separator row goes straight to
 * drawSeparator. Any other row starts as one rectangle that is cut down step by step: the icon or
 * tick column from the left, the submenu arrow from the right, and the rest for the text and
 * shortcut. The colour chosen at the start of a row is also the one used for its tick, arrow, text
 * and shortcut.
 */
#include "gui/look/QoCLAF_MidiLearnPopMenu.h"

void QoCLAF_MidiLearnPopMenu::drawPopupMenuBackground (juce::Graphics& g, int width, int height)
{
    g.fillAll (juce::Colour (0xff101010));
    g.setColour (juce::Colour (0xff808080));
    g.drawRect (0, 0, width, height, 2);
}

void QoCLAF_MidiLearnPopMenu::drawSeparator (juce::Graphics& g, const juce::Rectangle<int>& area)
{
    auto r = area.reduced (5, 0);
    // Removes the part above the middle so that the next one-pixel strip is the line. In an area
    // 11 high, 5 rows go and the line is the sixth.
    r.removeFromTop (juce::jmin (r.getHeight(), juce::roundToInt ((float) r.getHeight() * 0.5f - 0.5f)));
    g.setColour (findColour (juce::PopupMenu::textColourId).withAlpha ((juce::uint8) 0x4c));
    g.fillRect (r.removeFromTop (1));
}

void QoCLAF_MidiLearnPopMenu::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area,
                                                 bool isSeparator, bool isActive, bool isHighlighted,
                                                 bool isTicked, bool hasSubMenu, const juce::String& text,
                                                 const juce::String& shortcutKeyText, const juce::Drawable* icon,
                                                 const juce::Colour* textColour)
{
    if (isSeparator)
    {
        drawSeparator (g, area);
        return;
    }

    auto r = area.reduced (1);
    const auto colour = textColour != nullptr ? *textColour : findColour (juce::PopupMenu::textColourId);

    // Tested before the highlight, so an inactive item under the mouse is still drawn dimmed and
    // without a bar.
    if (! isActive)
    {
        g.setColour (colour.withAlpha ((juce::uint8) juce::jmin (255, juce::roundToInt (colour.getAlpha() * 0.5))));
    }
    else if (isHighlighted)
    {
        g.setColour (juce::Colour (0xffa0a0a0));
        g.fillRect (r);
        // Dark text replaces even an item's own colour here, to stay readable on the light bar.
        g.setColour (juce::Colour (0xff202020));
    }
    else
    {
        g.setColour (colour);
    }

    // The side padding is 5 pixels, or a twentieth of the width for rows narrower than 100: a row
    // 60 wide gets 3.
    r.reduce (juce::jmin (5, area.getWidth() / 20), 0);

    auto font = getPopupMenuFont();
    // Keeps the font within the row: one 28 high leaves 26 after the inset, which allows a font
    // height of 20. Smaller fonts keep their size.
    const auto maxFontHeight = (float) r.getHeight() / 1.3f;
    if (font.getHeight() > maxFontHeight)
        font.setHeight (juce::jlimit (0.1f, 10000.0f, maxFontHeight));
    g.setFont (font);

    // This column is removed even when it stays empty, so plain and ticked rows begin their text
    // at the same place.
    const auto iconArea = r.removeFromLeft (juce::roundToInt (maxFontHeight));
    // An icon takes precedence over a tick, and adds a gap of half the column width before the
    // text.
    if (icon != nullptr)
    {
        icon->drawWithin (g, iconArea.toFloat(),
                          juce::RectanglePlacement::centred | juce::RectanglePlacement::onlyReduceInSize, 1.0f);
        r.removeFromLeft (juce::roundToInt (maxFontHeight * 0.5f));
    }
    else if (isTicked)
    {
        const auto tick = getTickShape (1.0f);
        g.fillPath (tick, tick.getTransformToScaleToFit (iconArea.reduced (iconArea.getWidth() / 5, 0).toFloat(), true));
    }

    if (hasSubMenu)
    {
        // The arrow is sized from the menu font before any shrinking to the row. An ascent of 20
        // gives an arrow 12 high and 7.2 wide.
        const auto arrowHeight = 0.6f * getPopupMenuFont().getAscent();
        const auto x = (float) r.removeFromRight ((int) arrowHeight).getX();
        const auto centre = (float) r.getCentreY();

        juce::Path arrow;
        arrow.startNewSubPath (x, centre - arrowHeight * 0.5f);
        arrow.lineTo (x + arrowHeight * 0.6f, centre);
        arrow.lineTo (x, centre + arrowHeight * 0.5f);
        g.strokePath (arrow, juce::PathStrokeType (2.0f));
    }

    r.removeFromRight (3);
    g.drawFittedText (text, r, juce::Justification::centredLeft, 1);

    if (shortcutKeyText.isNotEmpty())
    {
        // The shortcut uses a copy of the row's font at three quarters of its height, so it
        // follows any shrinking made above. It is right-aligned in the same rectangle as the text.
        auto shortcutFont = font;
        shortcutFont.setHeight (shortcutFont.getHeight() * 0.75f);
        shortcutFont.setHorizontalScale (0.95f);
        g.setFont (shortcutFont);
        g.drawText (shortcutKeyText, r, juce::Justification::centredRight, true);
    }
}
