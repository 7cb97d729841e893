#pragma once

#include "gui/look/ColourPalette.h"
#include <juce_gui_basics/juce_gui_basics.h>

// Base of every panel, compound button and window of the editor: a component
// with numbered timers, an asynchronous update and listener callbacks that do
// nothing until a panel overrides them, plus the shared colour palette.
class QoVrel_GuiBase : public juce::Component,
                       public juce::AsyncUpdater,
                       public juce::MultiTimer,
                       public juce::Slider::Listener,
                       public juce::Button::Listener,
                       public juce::ComboBox::Listener,
                       public juce::Value::Listener
{
public:
    QoVrel_GuiBase() = default;
    ~QoVrel_GuiBase() override = default;

    // Reloads the panel from its models; by default just redraws it.
    virtual void refresh();
    // Called by a confirmation window with the index of the chosen button.
    virtual void performAction (int index);
    virtual void redraw();
    // Computes the children's rectangles in panels that override it.
    virtual void layoutChildren();

    void sliderValueChanged (juce::Slider*) override {}
    void sliderDragStarted (juce::Slider*) override {}
    void sliderDragEnded (juce::Slider*) override {}
    void buttonClicked (juce::Button*) override {}
    void buttonStateChanged (juce::Button*) override {}
    void comboBoxChanged (juce::ComboBox*) override {}
    void valueChanged (juce::Value&) override {}
    void timerCallback (int) override {}
    void handleAsyncUpdate() override {}

    juce::SharedResourcePointer<ColourPalette> palette;
    // Offsets for Slider::setVelocityModeParameters: number boxes and knobs, step bars.
    double boxVelocityOffset = 0.033;
    double barVelocityOffset = 0.041;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QoVrel_GuiBase)
};
