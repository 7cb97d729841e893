/*
 * Checks what the common panel base does by itself and what it guarantees to panels derived from
 * it. Two small subclasses count the virtual calls for redraws, timers and asynchronous updates.
 * The lifetime tests destroy a panel while work is still pending, then pump messages and check
 * that nothing more arrives.
 */
#include "gui/widgets/QoVrel_GuiBase.h"
#include "support/GuiTestSupport.h"
#include <gtest/gtest.h>

namespace
{
// The counters are references to variables of the test, because they are read after the panel has
// been destroyed.
struct CountingPanel : public QoVrel_GuiBase
{
    explicit CountingPanel (int& timerCountIn, int& updateCountIn) : timerCount (timerCountIn), updateCount (updateCountIn) {}
    void timerCallback (int) override { ++timerCount; }
    void handleAsyncUpdate() override { ++updateCount; }
    int& timerCount;
    int& updateCount;
};

struct RedrawCountingPanel : public QoVrel_GuiBase
{
    void redraw() override { ++redraws; }
    int redraws = 0;
};
} // namespace

TEST (QoVrel_GuiBase, PlainBasePaintsNothingAndIsNotOpaque)
{
    QoVrel_GuiBase base;
    base.setSize (20, 20);
    EXPECT_FALSE (base.isOpaque());
    // Samples every third pixel in both directions, 7 by 7 points. An alpha of 0 means the base
    // left the image untouched.
    const auto image = renderComponent (base);
    for (int y = 0; y < 20; y += 3)
        for (int x = 0; x < 20; x += 3)
            EXPECT_EQ (image.getPixelAt (x, y).getAlpha(), 0);
}

TEST (QoVrel_GuiBase, SharesThePaletteAndCarriesTheVelocityOffsets)
{
    QoVrel_GuiBase a, b;
    // Compares addresses, so two panels holding equal copies of the palette would fail.
    EXPECT_EQ (&a.palette.get(), &b.palette.get());
    EXPECT_EQ ((*a.palette)[5], juce::Colour (0xffec8845));
    EXPECT_DOUBLE_EQ (a.boxVelocityOffset, 0.033);
    EXPECT_DOUBLE_EQ (a.barVelocityOffset, 0.041);
}

TEST (QoVrel_GuiBase, RegisteredControlsChangeNothingInThePlainBase)
{
    // Declared first and so destroyed last, after the controls that have it as their listener.
    QoVrel_GuiBase base;
    juce::Slider slider;
    juce::TextButton button;
    juce::ComboBox box;
    juce::Value value;
    base.addAndMakeVisible (slider);
    base.addAndMakeVisible (button);
    slider.addListener (&base);
    button.addListener (&base);
    box.addListener (&base);
    value.addListener (&base);

    slider.setValue (3.0, juce::sendNotificationSync);
    button.triggerClick();
    box.addItem ("one", 1);
    box.setSelectedId (1, juce::sendNotificationSync);
    value = 5;
    // The triggered click and the change of the Value are delivered through the message queue, so
    // the checks have to wait for them. The combo box was never added as a child, hence two
    // children below.
    pumpMessages (20);

    EXPECT_EQ (base.getNumChildComponents(), 2);
    EXPECT_EQ (base.getBounds(), juce::Rectangle<int>());
    EXPECT_DOUBLE_EQ (slider.getValue(), 3.0);
    value.removeListener (&base);
}

TEST (QoVrel_GuiBase, RefreshRedraws)
{
    RedrawCountingPanel panel;
    panel.refresh();
    EXPECT_EQ (panel.redraws, 1);
}

TEST (QoVrel_GuiBase, TimersRunWhileThePanelLivesAndStopWithIt)
{
    int fired = 0, updates = 0;
    {
        CountingPanel panel (fired, updates);
        panel.startTimer (1, 5);
        pumpMessages (100);
        // Asks for at least one call and not an exact number, since timers run late on a busy
        // machine.
        EXPECT_GT (fired, 0);
        // Starts a second timer just before the panel goes, so two are running when it is
        // destroyed. A surviving 30 ms timer would have time for about four calls in the 120 ms
        // pumped below.
        panel.startTimer (2, 30);
    }
    const auto firedBeforeDestruction = fired;
    pumpMessages (120);
    EXPECT_EQ (fired, firedBeforeDestruction);
}

TEST (QoVrel_GuiBase, PendingUpdateIsCancelledWithThePanel)
{
    int fired = 0, updates = 0;
    {
        CountingPanel panel (fired, updates);
        panel.triggerAsyncUpdate();
        pumpMessages (30);
        EXPECT_EQ (updates, 1);
        // Still queued when the scope ends. The first trigger has shown that updates do arrive, so
        // a count that stays at 1 means this one was cancelled.
        panel.triggerAsyncUpdate();
    }
    pumpMessages (30);
    EXPECT_EQ (updates, 1);
}
