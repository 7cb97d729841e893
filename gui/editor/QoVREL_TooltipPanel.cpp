/*
 * Lays out two labels side by side, a square one for the icon and a wide one for the text, on a
 * bar filled with their own background colour. Both follow the bar's size through
 * layoutChildren(), which resized() runs before it places them.
 */
#include "gui/editor/QoVREL_TooltipPanel.h"

QoVREL_TooltipPanel::QoVREL_TooltipPanel()
{
    addAndMakeVisible (infoLabel);
    infoLabel.setLookAndFeel (&infoLook.get());
    infoLabel.setEditable (false);
    infoLabel.setColour (juce::Label::backgroundColourId, (*palette)[0]);
    infoLabel.setColour (juce::Label::textColourId, juce::Colour (0xffafafaf));

    addAndMakeVisible (tooltip);
    tooltip.setLookAndFeel (&tooltipLook.get());
    tooltip.setJustificationType (juce::Justification::centredLeft);
    tooltip.setColour (juce::Label::backgroundColourId, (*palette)[0]);
    tooltip.setColour (juce::Label::textColourId, juce::Colour (0xffafafaf));
}

QoVREL_TooltipPanel::~QoVREL_TooltipPanel()
{
    // Both labels let go of the shared looks before this panel releases its references to them.
    infoLabel.setLookAndFeel (nullptr);
    tooltip.setLookAndFeel (nullptr);
}

void QoVREL_TooltipPanel::paint (juce::Graphics& g)
{
    g.fillAll ((*palette)[0]);
}

void QoVREL_TooltipPanel::layoutChildren()
{
    const int w = getWidth();
    const int h = getHeight();
    // For a height of 50, m is 6 and s is 38, so the text starts at 6 + 38 + 26 = 70. A very low
    // bar gives s = 0, not a negative size.
    const int m = -(int) ((float) h * -0.13f);
    const int s = juce::jmax (0, h - 2 * m);

    iconArea = { m, m, s, s };
    tooltipArea = { m + s + (int) (0.7f * (float) s), m, juce::jmax (0, (int) ((float) w * 0.68f)), s };
}

void QoVREL_TooltipPanel::resized()
{
    layoutChildren();
    infoLabel.setBounds (iconArea);
    tooltip.setBounds (tooltipArea);
}
