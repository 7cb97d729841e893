/*
 * Checks the swing and humanize panels below the chainers: their value texts, their layout and
 * their ties to the parameters. The text and layout tests need no processor. The last test runs in
 * an editor and sends changes both ways, parameter to control and control to parameter, pumping
 * messages in between.
 */
#include "gui/grid/QoVREL_GridMode_ChainerPanel.h"
#include "tests/gui/grid/GridPageFixture.h"
#include "tests/gui/support/GuiTestSupport.h"

TEST (GrooveValueTexts, SwingSignsAndHumanizeRoundsDown)
{
    struct Case { double value; const char* swing; const char* humanize; };
    // Swing puts a plus sign before values above zero and none before 0, while humanize shows no
    // plus. 0.125 is 12.5 percent and appears as 12 in both.
    for (auto c : { Case { 0.5, "+50 %", "50 %" }, Case { -0.25, "-25 %", "-25 %" }, Case { 0.0, "0 %", "0 %" },
                    Case { 0.125, "+12 %", "12 %" }, Case { 1.0, "+100 %", "100 %" } })
    {
        EXPECT_EQ (GridSwingPanel::valueText (c.value), c.swing) << c.value;
        EXPECT_EQ (GridHumizePanel::valueText (c.value), c.humanize) << c.value;
    }
}

TEST (GroovePanelLayout, SwitchesSitInARowOfEightSlots)
{
    GridSwingPanel panel;
    panel.setBounds (0, 0, 404, 44);
    // inner 400 x 40; top 9; title 44; gap 2; knob 74; gap 22; caption 116; switches 139 of 142, at the right end
    EXPECT_EQ (panel.getLabel (0).getBounds(), juce::Rectangle<int> (2, 11, 44, 31));
    EXPECT_EQ (panel.getKnob().getBounds(), juce::Rectangle<int> (48, 11, 74, 31));
    EXPECT_EQ (panel.getLabel (1).getBounds(), juce::Rectangle<int> (144, 11, 116, 31));
    EXPECT_EQ (panel.getTrackSwitches().getBounds(), juce::Rectangle<int> (263, 11, 139, 31));
    auto& switches = panel.getTrackSwitches();
    // b = 17, first x = 1 + (137 - 136) / 2
    EXPECT_EQ (switches.getButton (0).getBounds(), juce::Rectangle<int> (1, 1, 17, 28));
    // Slots follow each other without a gap, so the third starts at 1 + 2 * 17 = 35.
    EXPECT_EQ (switches.getButton (2).getX(), 35);
}

class GroovePanels : public GridProcessorFixture
{
protected:
    QoVREL_GridMode_ChainerPanel& chainerPanel() { return page->getUpperPanel().getChainerPanel(); }
};

TEST_F (GroovePanels, KnobsAndSwitchesAreBoundToTheirParameters)
{
    buildPage();
    pumpMessages (50);
    auto& swing = chainerPanel().getSwingPanel();
    auto& humanize = chainerPanel().getHumanizePanel();

    setPlain ("swing", -0.5f);
    setPlain ("humanize", 0.25f);
    pumpMessages (20);
    EXPECT_NEAR (swing.getKnob().getValue(), -0.5, 1e-6);
    EXPECT_EQ (swing.getKnob().getTextFromValue (swing.getKnob().getValue()), "-50 %");
    EXPECT_NEAR (humanize.getKnob().getValue(), 0.25, 1e-6);
    // The opposite direction: set with the default notification, the knob has to pass its value on
    // to the parameter.
    swing.getKnob().setValue (0.75);
    pumpMessages (10);
    EXPECT_NEAR (plain ("swing"), 0.75f, 1e-6);
    EXPECT_EQ (swing.getKnob().getParameterId(), "swing");
    // The display limits are kept in percent, whereas the knob's own value is a fraction: -0.5
    // reads as -50 %.
    EXPECT_EQ ((double) humanize.getKnob().getProperties()["disphigh"], 100.0);
    EXPECT_EQ ((double) swing.getKnob().getProperties()["displow"], -100.0);

    for (int t = 0; t < 3; ++t)
    {
        const auto n = juce::String (t + 1);
        swing.getTrackSwitches().getButton (t).triggerClick();
        pumpMessages (10);
        // Compares the switch with its parameter rather than with a fixed state, so the test holds
        // whichever way the track started.
        EXPECT_EQ (plain ("trk" + n + "_swgonoff") > 0.5f, swing.getTrackSwitches().getButton (t).getToggleState());
        const bool before = humanize.getTrackSwitches().getButton (t).getToggleState();
        // Writes the opposite of the state just read, which makes sure that the switch really has
        // to move.
        setPlain ("trk" + n + "_humonoff", before ? 0.0f : 1.0f);
        pumpMessages (10);
        EXPECT_NE (humanize.getTrackSwitches().getButton (t).getToggleState(), before) << t;
        EXPECT_EQ (humanize.getTrackSwitches().getButton (t).getTooltip(), "Humanize on/off for the track" + n);
        EXPECT_EQ (swing.getTrackSwitches().getButton (t).getTooltip(), "Swing on/off for the track" + n);
    }
}
