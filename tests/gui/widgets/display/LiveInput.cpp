/*
 * Drives the pointer by running xdotool and lets JUCE handle the resulting events before it
 * returns. ScopedOnScreen puts a component on the desktop and waits for the process to come to the
 * foreground. Both depend on a replaced Xlib error handler, which is installed before the window
 * is created and put back after it is removed.
 */
#include "widgets/display/LiveInput.h"
#include "support/GuiTestSupport.h"
#include <cstdlib>
#include <dlfcn.h>

namespace
{
// With no window manager on the virtual display the atoms JUCE looks up
// without creating are missing, and Xlib's default handler ends the process on
// the BadAtom errors that follow. Hosts install their own handler; so do we.
using ErrorHandler = int (*) (void*, void*);
using SetErrorHandler = ErrorHandler (*) (ErrorHandler);

// The two plain pointers stand for Xlib's display and error event, so its headers are not needed.
int ignoreXError (void*, void*) { return 0; }

SetErrorHandler findSetErrorHandler()
{
    // RTLD_NOLOAD finds the library only if it is already in the process, so the result is null
    // until something else has loaded it.
    if (auto* lib = dlopen ("libX11.so.6", RTLD_NOW | RTLD_NOLOAD))
        return reinterpret_cast<SetErrorHandler> (dlsym (lib, "XSetErrorHandler"));
    return nullptr;
}

ErrorHandler previousHandler = nullptr;
} // namespace

bool LiveInput::available()
{
    // The order matters: asking JUCE for its displays makes it set up X11, and the handler lookup
    // after it needs the library to be loaded.
    return std::getenv ("DISPLAY") != nullptr && juce::File ("/usr/bin/xdotool").existsAsFile()
           && juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() != nullptr && findSetErrorHandler() != nullptr;
}

void LiveInput::ignoreXErrors (bool ignore)
{
    // A flag and not a counter: a single false undoes any number of true calls. The early return
    // also protects previousHandler, which a second true would overwrite with ignoreXError.
    static bool ignoring = false;
    if (ignore == ignoring)
        return;

    if (auto* set = findSetErrorHandler())
    {
        if (ignore)
            previousHandler = set (ignoreXError);
        else
            set (previousHandler);
        ignoring = ignore;
    }
}

void LiveInput::run (const juce::StringArray& args)
{
    juce::StringArray all { "/usr/bin/xdotool" };
    all.addArray (args);
    juce::ChildProcess p;
    if (p.start (all))
        p.waitForProcessToFinish (5000);
    // Gives the window time to receive the events. A command that fails to start or takes longer
    // than 5 seconds is not reported; the caller's checks have to notice.
    pumpMessages (60);
}

void LiveInput::moveTo (juce::Point<int> screen)
{
    run ({ "mousemove", juce::String (screen.x), juce::String (screen.y) });
}

// Buttons have X numbers, 1 for left and 3 for right. The button stays down across later calls
// until release is called.
void LiveInput::press (int button)
{
    run ({ "mousedown", juce::String (button) });
}

void LiveInput::release (int button)
{
    run ({ "mouseup", juce::String (button) });
}

// Each of the three steps pumps messages, so the component has seen the pointer arrive before the
// press comes.
void LiveInput::click (juce::Point<int> screen, int button)
{
    moveTo (screen);
    press (button);
    release (button);
}

juce::Point<int> LiveInput::centreOf (const juce::Component& c)
{
    return c.getScreenBounds().getCentre();
}

ScopedOnScreen::ScopedOnScreen (juce::Component& c) : component (c)
{
    LiveInput::ignoreXErrors (true);
    // With the window at the origin and no style flags, positions in the component match positions
    // on the screen.
    component.setTopLeftPosition (0, 0);
    component.addToDesktop (0);
    component.setVisible (true);
    component.toFront (true);

    // Waits for up to 50 * 10 = 500 ms and then carries on either way, so a caller that needs the
    // foreground has to ask isForeground.
    for (int i = 0; i < 50 && ! isForeground(); ++i)
        pumpMessages (10);
    pumpMessages (100);
}

ScopedOnScreen::~ScopedOnScreen()
{
    // The window goes while X errors are still ignored, and the old handler returns afterwards.
    component.removeFromDesktop();
    LiveInput::ignoreXErrors (false);
}

bool ScopedOnScreen::isForeground() const
{
    return juce::Process::isForegroundProcess();
}
