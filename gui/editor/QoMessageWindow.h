#pragma once

#include "gui/widgets/QoVrel_GuiBase.h"

// The message overlay: one or two centred lines in a framed box over the
// whole editor. Any click closes it.
class QoMessageWindow : public QoVrel_GuiBase
{
public:
    QoMessageWindow (const juce::String& text, const juce::String& secondText, float textHeightFactor,
                     juce::Colour boxColour, juce::Colour textColour);

    void mouseDown (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    juce::Rectangle<int> textArea;
    juce::Rectangle<int> secondTextArea;
    juce::Rectangle<int> box;
    float textHeightFactor;
    juce::String text;
    juce::String secondText;
    juce::Colour boxColour;
    juce::Colour textColour;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QoMessageWindow)
};
