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

class RecordingContext;

// Draws a button's background and then its text as the framework does.
RecordingContext recordButton (juce::LookAndFeel& lookAndFeel, juce::TextButton& button, bool highlighted = false,
                               bool down = false);

// Gives a button four distinct text-button colours.
void setButtonColours (juce::Button& button);
const juce::Colour testOffColour (0xff203040);
const juce::Colour testOnColour (0xff80c0e0);
const juce::Colour testOffTextColour (0xffa0a0a0);
const juce::Colour testOnTextColour (0xfff0f0f0);

// Runs the message loop for about the given time.
void pumpMessages (int milliseconds);

// Draws a component (and its children) into an ARGB image.
juce::Image renderComponent (juce::Component& c);

// Saves an image as a PNG under /tmp (for looking at renders by hand).
void saveRender (const juce::Image& image, const juce::String& name);
