#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class QoEditorAnchor;

// The right-click menu of every learnable control: learn, unlearn, the
// assigned controller and, for the random buttons, "Initialize".
class MidiLearnPopup
{
public:
    enum ItemId
    {
        learnItem = 1,
        unlearnItem = 2,
        assignedItem = 3,
        initializeItem = 5
    };

    static juce::PopupMenu buildMenu (const juce::String& assignedCcText, bool offerInitialize);

    // Sized from the editor's width; opens at the control, inside the editor.
    static juce::PopupMenu::Options makeOptions (juce::Component& control, juce::Component& editor);

    // Opens the menu for `control` (a MidiLearnable) in the editor above it.
    // Returns false, showing nothing, when the control is in no editor.
    static bool show (juce::Component& control, juce::LookAndFeel& menuLook, bool offerInitialize);

    // A choice from the menu; does nothing once the control or the editor is gone.
    static void onMidiLearnMenuResult (int result, juce::Component* control, juce::Component* editor,
                                       bool offerInitialize);
};
