#pragma once

#include "gui/look/QoCLAF_MidiLearnPopMenu.h"
#include "gui/widgets/MidiLearnable.h"
#include <juce_gui_basics/juce_gui_basics.h>

// A slider for one parameter whose right click opens the MIDI-learn menu.
class MappableSlider : public juce::Slider,
                       public MidiLearnable
{
public:
    MappableSlider();
    ~MappableSlider() override;

    void setParameterId (const juce::String& id) { parameterId = id; }
    juce::String getMidiLearnId() const override { return parameterId; }

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;

    // The right-click path: the menu, then the slider's press ended as on a release.
    void openMidiLearnPopup (const juce::MouseEvent& e);

private:
    juce::SharedResourcePointer<QoCLAF_MidiLearnPopMenu> popMenuLook;
    juce::String parameterId;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MappableSlider)
};
