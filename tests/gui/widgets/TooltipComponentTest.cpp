/*
 * Tests the tooltip label without a real mouse or timer. Each tick hands label.update a snapshot
 * of what is under the mouse, where it is, the click and wheel counts, and a clock that the
 * fixture advances itself. The label keeps state between ticks, so the order of the ticks within a
 * test matters.
 */
#include "gui/widgets/TooltipComponent.h"
#include "support/GuiTestSupport.h"
#include <gtest/gtest.h>

namespace
{
class TipButton : public juce::TextButton
{
public:
    explicit TipButton (const juce::String& tip) { setTooltip (tip); }
};

// Drives the label tick by tick with a scripted mouse.
class TooltipComponentTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window.setSize (400, 100);
        // The casts give the list a single element type, as the buttons are of two different
        // classes.
        for (auto* c : { (juce::Component*) &withTip, (juce::Component*) &otherTip, (juce::Component*) &noTip })
            window.addAndMakeVisible (c);
        window.addAndMakeVisible (label);
        withTip.setBounds (0, 0, 50, 20);
        otherTip.setBounds (100, 0, 50, 20);
        noTip.setBounds (200, 0, 50, 20);
    }

    // The click and wheel arguments are running totals, not events of this tick. A test that has
    // clicked once goes on passing 1, and only a changed total counts as a new click.
    void tick (juce::Component* under, juce::Point<float> at, int clicks = 0, int wheels = 0)
    {
        now += TooltipComponent::tickMs;
        label.update ({ under, at, clicks, wheels, now });
    }

    juce::String shown() const { return label.getText(); }

    // Declared before its children, so it is destroyed after them.
    juce::Component window;
    TipButton withTip { "Sets the swing amount" };
    TipButton otherTip { "Randomizes the track" };
    juce::TextButton noTip;
    TooltipComponent label;
    juce::uint32 now = 100000;
};
} // namespace

TEST_F (TooltipComponentTest, FollowsTheHoveredControl)
{
    tick (&withTip, { 10, 10 });
    EXPECT_EQ (shown(), "Sets the swing amount");

    tick (&otherTip, { 110, 10 });
    EXPECT_EQ (shown(), "Randomizes the track");

    tick (&noTip, { 210, 10 });
    EXPECT_EQ (shown(), "") << "a control without a tip clears the label at the next tick";

    tick (&withTip, { 10, 10 });
    EXPECT_EQ (shown(), "Sets the swing amount");

    tick (nullptr, { 500, 500 });
    EXPECT_EQ (shown(), "") << "nothing under the mouse";
}

TEST_F (TooltipComponentTest, ClickClearsUntilTheMouseMovesOn)
{
    tick (&withTip, { 10, 10 }, 0);
    ASSERT_EQ (shown(), "Sets the swing amount");

    tick (&withTip, { 10, 10 }, 1);
    EXPECT_EQ (shown(), "") << "a click clears it, the mouse staying on the control";
    // The total is still 1, so there is no new click, yet the tip must stay away while the mouse
    // rests on the same control.
    tick (&withTip, { 10, 10 }, 1);
    EXPECT_EQ (shown(), "");

    tick (&otherTip, { 110, 10 }, 1);
    EXPECT_EQ (shown(), "Randomizes the track") << "another control shows its tip again";

    tick (&otherTip, { 110, 10 }, 1, 1);
    EXPECT_EQ (shown(), "") << "the wheel clears it as well";
}

TEST_F (TooltipComponentTest, ChangedTipOfTheSameControlIsShown)
{
    tick (&withTip, { 10, 10 });
    // Same control and same position: the label has to compare the text as well as the component.
    withTip.setTooltip ("Now something else");
    tick (&withTip, { 10, 10 });
    EXPECT_EQ (shown(), "Now something else");
}

// A visible label changes at the next tick, but a hidden one waits until the mouse has rested for
// the delay.
TEST_F (TooltipComponentTest, HiddenLabelWaitsForTheMouseToRest)
{
    label.setVisible (false);
    now += 1000;
    tick (&withTip, { 10, 10 });
    EXPECT_EQ (shown(), "") << "the tip has just appeared under the mouse";

    // The comparison with <= adds one tick beyond the delay. If the delay were 700 and the tick
    // 100, this would make 8 ticks, or 800 ms.
    for (juce::uint32 waited = 0; waited <= TooltipComponent::delayBeforeTipMs; waited += TooltipComponent::tickMs)
        tick (&withTip, { 10, 10 });
    EXPECT_EQ (shown(), "Sets the swing amount");
}

TEST_F (TooltipComponentTest, ControlsOfAnotherWindowAreIgnored)
{
    juce::Component otherWindow;
    TipButton foreign ("Not ours");
    otherWindow.addAndMakeVisible (foreign);

    tick (&withTip, { 10, 10 });
    // A control of another window leaves the old tip in place, whereas nothing under the mouse
    // clears it.
    tick (&foreign, { 10, 10 });
    EXPECT_EQ (shown(), "Sets the swing amount");
}

TEST_F (TooltipComponentTest, ModalComponentBlocksTips)
{
    juce::Component modal;
    modal.setSize (10, 10);
    modal.setVisible (true);
    modal.enterModalState (false);
    tick (&withTip, { 10, 10 });
    EXPECT_EQ (shown(), "");
    // The modal state has to end while the component still exists, and the pump lets JUCE finish
    // the exit.
    modal.exitModalState (0);
    pumpMessages (10);
}

TEST (TooltipComponent, NamedTooltipAndTickingOnAHoveringMouse)
{
    TooltipComponent label;
    EXPECT_EQ (label.getName(), "tooltip");
    EXPECT_TRUE (label.getText().isEmpty());
    // Ticking depends on whether the machine's main pointer can hover, so the expectation is read
    // from the same source and not fixed.
    EXPECT_EQ (label.isTicking(), juce::Desktop::getInstance().getMainMouseSource().canHover());
}
