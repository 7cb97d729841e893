#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Starts a drag of a component only after the mouse was held down on it for
// a moment, so quick clicks and short wobbles never become drags.
class HeldDragStart
{
public:
    // The container to drag with when the press has been held longer than
    // holdMs and no drag is running; nullptr otherwise.
    static juce::DragAndDropContainer* containerIfHeld (juce::Component& source, const juce::MouseEvent& e, int holdMs);

    // Drags a slightly see-through picture of the source.
    static void start (juce::DragAndDropContainer& container, juce::Component& source, const juce::String& description);
};
