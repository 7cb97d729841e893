#pragma once

#include "gui/look/QoCLAF_MidiLearnPopMenu.h"
#include "gui/widgets/MidiLearnable.h"
#include <juce_gui_basics/juce_gui_basics.h>

// A text button for one parameter whose right click opens the MIDI-learn menu
// instead of pressing it.
class MappableButton : public juce::TextButton,
                       public MidiLearnable
{
public:
    MappableButton();
    ~MappableButton() override;

    void setParameterId (const juce::String& id) { parameterId = id; }
    juce::String getMidiLearnId() const override { return parameterId; }

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;

    // The right-click path: the menu, then the button back to normal.
    void openMidiLearnPopup();

private:
    juce::SharedResourcePointer<QoCLAF_MidiLearnPopMenu> popMenuLook;
    juce::String parameterId;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MappableButton)
};
