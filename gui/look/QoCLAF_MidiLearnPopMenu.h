/*
 * Declares a popup-menu look-and-feel that overrides the background and the item painting, with
 * separators split off into a private helper.
 */
#pragma once

#include "gui/look/QoCLAF_Base.h"

// The MIDI-learn popup menu: near-black with a grey frame and a light-grey highlight.
class QoCLAF_MidiLearnPopMenu : public QoCLAF_Base
{
public:
    QoCLAF_MidiLearnPopMenu() = default;

    void drawPopupMenuBackground (juce::Graphics& g, int width, int height) override;
    void drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator, bool isActive,
                            bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text,
                            const juce::String& shortcutKeyText, const juce::Drawable* icon,
                            const juce::Colour* textColour) override;

private:
    // Called by drawPopupMenuItem before any other row drawing. It draws a one-pixel line at
    // mid-height, inset by 5 pixels at each side.
    void drawSeparator (juce::Graphics& g, const juce::Rectangle<int>& area);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QoCLAF_MidiLearnPopMenu)
};
