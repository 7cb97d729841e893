#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// One step bar of a step-value row. Its `isactive` value refers to the
// step's on/off switch, so the bar draws switched-off steps differently.
class SliderForMslider : public juce::Slider,
                         public juce::Value::Listener
{
public:
    SliderForMslider();
    ~SliderForMslider() override;

    double snapValue (double attemptedValue, DragMode) override;
    void valueChanged (juce::Value& value) override;
    using juce::Slider::valueChanged;

    juce::Value isactive;
    int stepIndex = 0;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SliderForMslider)
};
