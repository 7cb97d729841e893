#pragma once

#include "gui/look/ColourPalette.h"
#include "gui/look/QoCLAF_Base.h"
#include <juce_gui_basics/juce_gui_basics.h>

// A label that ignores presses (so it is never edited), with a few values
// its owner keeps beside it.
class EditableLabel : public juce::Label
{
public:
    EditableLabel();
    ~EditableLabel() override;

    void mouseDown (const juce::MouseEvent&) override {}

    int index = 0;
    float rangeLow = 0.0f;
    float rangeHigh = 0.0f;
    juce::String firstText;
    juce::String secondText;

private:
    juce::SharedResourcePointer<QoCLAF_Base> baseLook;
    juce::SharedResourcePointer<ColourPalette> palette;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EditableLabel)
};
