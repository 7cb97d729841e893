/*
 * Puts the editor into a real window for tests that use the actual pointer, and takes it down
 * again.
 */
#include "tests/gui/grid/display/LiveGridFixture.h"
#include "tests/gui/support/GuiTestSupport.h"
#include "widgets/display/LiveInput.h"

void LiveGridFixture::SetUp()
{
    if (! LiveInput::available())
        GTEST_SKIP() << "needs an X display and xdotool";
    LiveInput::ignoreXErrors (true);
    GridProcessorFixture::SetUp();
    buildPage();
    editor->setSize (1260, 492);
    editor->mainPanel.resized();
    // At the screen's origin and without window decorations, the whole editor stays within reach
    // of the pointer.
    editor->setTopLeftPosition (0, 0);
    editor->addToDesktop (0);
    editor->setVisible (true);
    pumpMessages (settleMs);
}

void LiveGridFixture::TearDown()
{
    // The editor is null after a skipped SetUp, for which TearDown still runs, or when a test has
    // destroyed it.
    if (editor != nullptr)
    {
        releaseInput();
        // Releases and dismissals arrive as messages, so they are handled before the window goes.
        pumpMessages (30);
        editor->removeFromDesktop();
    }
    GridProcessorFixture::TearDown();
    LiveInput::ignoreXErrors (false);
}

void LiveGridFixture::releaseInput()
{
    LiveInput::release (1);
}

juce::CallOutBox* LiveGridFixture::findCallOutBox() const
{
    for (auto* c : editor->getChildren())
        if (auto* box = dynamic_cast<juce::CallOutBox*> (c))
            return box;
    return nullptr;
}
