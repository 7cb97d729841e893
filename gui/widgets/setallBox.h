#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The upper panel's set-all and range boxes: a plain slider kind of their own.
class setallBox : public juce::Slider
{
public:
    setallBox() = default;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (setallBox)
};
