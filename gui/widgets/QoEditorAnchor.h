#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class QovrelAudioProcessor;

// What the learnable widgets need of the window that contains them. The editor
// implements it; widgets find it among their parents
// (findParentComponentOfClass<QoEditorAnchor>) and so never include the editor.
class QoEditorAnchor
{
public:
    virtual ~QoEditorAnchor() = default;

    // The window itself: popups open inside it and are sized from its width.
    virtual juce::Component& getAnchorComponent() = 0;
    virtual QovrelAudioProcessor& getAnchorProcessor() = 0;

    // The next controller message within the learn time-out is assigned to `id`.
    virtual void armMidiLearn (const juce::String& id) = 0;
    // Removes the lowest controller assigned to `id`.
    virtual void unlearnMidiCc (const juce::String& id) = 0;

    // The nearest window above `c`, or nullptr outside one.
    static QoEditorAnchor* find (const juce::Component& c)
    {
        return c.findParentComponentOfClass<QoEditorAnchor>();
    }
};
