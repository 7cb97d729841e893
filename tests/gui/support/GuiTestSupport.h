#pragma once

#include "gui/look/QoCLAF_Base.h"
#include <juce_gui_basics/juce_gui_basics.h>

// Makes the shared base look-and-feel the default, as the editor does, so
// fonts resolve to the embedded faces; undone when it goes.
class ScopedBaseLookAndFeel
{
public:
    ScopedBaseLookAndFeel();
    ~ScopedBaseLookAndFeel();

    QoCLAF_Base& get() { return base.get(); }

private:
    juce::SharedResourcePointer<QoCLAF_Base> base;
};

// Runs the message loop for about the given time.
void pumpMessages (int milliseconds);

// Draws a component (and its children) into an ARGB image.
juce::Image renderComponent (juce::Component& c);

// Saves an image as a PNG under /tmp (for looking at renders by hand).
void saveRender (const juce::Image& image, const juce::String& name);
