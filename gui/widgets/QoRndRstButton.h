#pragma once

#include "gui/look/QoCLAF_MidiLearnPopMenu.h"
#include "gui/widgets/MidiLearnable.h"
#include <juce_gui_basics/juce_gui_basics.h>

// The "R" button: a left press asks its panel to randomise (command 0) at
// once and never presses the button; a right click opens the MIDI-learn menu
// for its random trigger, with "Initialize" (command 1 to the panel).
class QoRndRstButton : public juce::TextButton,
                       public MidiLearnable
{
public:
    enum PanelCommand
    {
        randomiseCommand = 0,
        initialiseCommand = 1
    };

    QoRndRstButton();
    ~QoRndRstButton() override;

    void setParameterId (const juce::String& id) { triggerId = id; }
    juce::String getMidiLearnId() const override { return triggerId; }

    void mouseDown (const juce::MouseEvent& e) override;
    // Neither moving nor releasing the mouse presses or clicks it.
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;

    void openMidiLearnPopup();

private:
    juce::SharedResourcePointer<QoCLAF_MidiLearnPopMenu> popMenuLook;
    juce::String triggerId;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QoRndRstButton)
};
