#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

// The GUI tests build components off-screen; JUCE's GUI side (message
// manager, desktop, font system) lives for the whole run.
int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);
    juce::ScopedJuceInitialiser_GUI juce;
    const int result = RUN_ALL_TESTS();
    juce::Desktop::getInstance().setDefaultLookAndFeel (nullptr);
    juce::DeletedAtShutdown::deleteAll();
    return result;
}
