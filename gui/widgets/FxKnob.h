#pragma once

#include "gui/look/ColourPalette.h"
#include "gui/look/QoCLAF_MidiLearnPopMenu.h"
#include "gui/look/QoCLAF_PresetButton.h"
#include "gui/widgets/QoSlider.h"
#include <juce_gui_basics/juce_gui_basics.h>

// The knob of the chainer size and speed, swing and humanize. A right click
// opens its value window (typed value, MIDI learn) in a call-out box.
class FxKnob : public QoSlider,
               public juce::Slider
{
public:
    enum LearnCommand
    {
        armLearnCommand = 0,
        unlearnCommand = 1
    };

    FxKnob();
    ~FxKnob() override;

    void setParameterId (const juce::String& id) { parameterId = id; }
    const juce::String& getParameterId() const noexcept { return parameterId; }

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void handleCommandMessage (int commandId) override;

    // The right-click path; returns the box shown, or nullptr outside an editor.
    juce::CallOutBox* openValueWindow();

private:
    juce::SharedResourcePointer<ColourPalette> palette;
    juce::SharedResourcePointer<QoCLAF_PresetButton> presetButtonLook;
    juce::SharedResourcePointer<QoCLAF_MidiLearnPopMenu> popMenuLook;
    // The open value window's box, closed with the knob it points at.
    juce::Component::SafePointer<juce::CallOutBox> valueBox;
    juce::String parameterId;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FxKnob)
};
