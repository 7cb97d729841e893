#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Real pointer input on the X display through xdotool, for the paths that
// read the system's mouse state rather than the event's.
class LiveInput
{
public:
    // An X display and xdotool are there: windows can be driven.
    static bool available();
    // Benign X errors (no window manager) must not end the test process.
    static void ignoreXErrors (bool ignore);

    static void moveTo (juce::Point<int> screen);
    static void press (int button);
    static void release (int button);
    static void click (juce::Point<int> screen, int button);

    // The centre of `c` on the screen.
    static juce::Point<int> centreOf (const juce::Component& c);

private:
    static void run (const juce::StringArray& args);
};

// Shows a component as a focused window on the display for the object's
// lifetime, so that the process counts as the foreground one (call-out boxes
// close themselves otherwise) and real input reaches it.
class ScopedOnScreen
{
public:
    explicit ScopedOnScreen (juce::Component& c);
    ~ScopedOnScreen();

    bool isForeground() const;

private:
    juce::Component& component;
};
