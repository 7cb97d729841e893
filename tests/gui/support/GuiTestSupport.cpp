/*
 * Gives GUI tests a default look-and-feel with embedded fonts, a message pump, and ways to capture
 * drawing as an image or as recorded operations. Everything here acts on JUCE's global state or on
 * the component passed in, so it belongs on the message thread.
 */
#include "support/GuiTestSupport.h"
#include "support/RecordingContext.h"
#include <gtest/gtest.h>

namespace juce
{
// JUCE's own one-message dispatcher (Linux); its loop wrappers need modal loops.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
}

ScopedBaseLookAndFeel::ScopedBaseLookAndFeel()
{
    juce::Desktop::getInstance().setDefaultLookAndFeel (&base.get());
    // Faces resolved under the previous look-and-feel would otherwise still be served from the
    // cache.
    juce::Typeface::clearTypefaceCache();
}

ScopedBaseLookAndFeel::~ScopedBaseLookAndFeel()
{
    // Runs before the shared pointer member is released, so the Desktop never points to a
    // destroyed object. This sets JUCE's built-in default, not whichever one was in force earlier.
    juce::Desktop::getInstance().setDefaultLookAndFeel (nullptr);
    juce::Typeface::clearTypefaceCache();
}

void pumpMessages (int milliseconds)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) milliseconds;
    // The time is checked between messages, so a slow handler can overrun it. Sleeping only when
    // the queue is empty keeps the wait from spinning without delaying pending messages.
    while (juce::Time::getMillisecondCounter() < end)
        if (! juce::dispatchNextMessageOnSystemQueue (true))
            juce::Thread::sleep (1);
}

juce::Image renderComponent (juce::Component& c)
{
    // A scale of 1 makes one pixel equal one component unit, so tests can address pixels by
    // component coordinates.
    return c.createComponentSnapshot (c.getLocalBounds(), true, 1.0f);
}

void saveRender (const juce::Image& image, const juce::String& name)
{
    const auto file = juce::File ("/tmp/qovrel-renders").getChildFile (name + ".png");
    file.getParentDirectory().createDirectory();
    // FileOutputStream appends to an existing file, which would leave the old picture in front.
    file.deleteFile();
    juce::FileOutputStream out (file);
    if (out.openedOk())
        juce::PNGImageFormat().writeImageToStream (image, out);
}

RecordingContext recordButton (juce::LookAndFeel& lookAndFeel, juce::TextButton& button, bool highlighted, bool down)
{
    RecordingContext context (button.getLocalBounds());
    juce::Graphics g (context);
    // The off colour is passed even for a toggled button, so an on colour in the recording was
    // chosen by the look-and-feel itself. The two flags are likewise independent of the button's
    // real mouse state.
    lookAndFeel.drawButtonBackground (g, button, button.findColour (juce::TextButton::buttonColourId), highlighted, down);
    lookAndFeel.drawButtonText (g, button, highlighted, down);
    return context;
}

void setButtonColours (juce::Button& button)
{
    button.setColour (juce::TextButton::buttonColourId, testOffColour);
    button.setColour (juce::TextButton::buttonOnColourId, testOnColour);
    button.setColour (juce::TextButton::textColourOffId, testOffTextColour);
    button.setColour (juce::TextButton::textColourOnId, testOnTextColour);
}

void expectBoundsNear (juce::Rectangle<float> actual, juce::Rectangle<float> expected, float tolerance)
{
    // Compares position and size, so errors can add up at the far edges: with the default 0.02 the
    // right edge may be off by 0.04. The checks are not fatal, and all four are reported.
    EXPECT_NEAR (actual.getX(), expected.getX(), tolerance);
    EXPECT_NEAR (actual.getY(), expected.getY(), tolerance);
    EXPECT_NEAR (actual.getWidth(), expected.getWidth(), tolerance);
    EXPECT_NEAR (actual.getHeight(), expected.getHeight(), tolerance);
}
