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

// A text button of the given size with the four test colours.
struct TestButton : juce::TextButton
{
    TestButton (const juce::String& caption, int w, int h)
    {
        setButtonText (caption);
        setSize (w, h);
        setButtonColours (*this);
    }
};

// Each edge of a rectangle within the tolerance (gtest assertions).
void expectBoundsNear (juce::Rectangle<float> actual, juce::Rectangle<float> expected, float tolerance = 0.02f);

// Runs the message loop for about the given time.
void pumpMessages (int milliseconds);

// Draws a component (and its children) into an ARGB image.
juce::Image renderComponent (juce::Component& c);

// Saves an image as a PNG under /tmp (for looking at renders by hand).
void saveRender (const juce::Image& image, const juce::String& name);
