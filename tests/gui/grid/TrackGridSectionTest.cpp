/*
 * Tests a track's section of the grid: its focus, power, mute and solo switches, its eight block
 * panels shown four at a time, and the button that changes the page. Most tests change a host
 * parameter or click a switch, pump messages, and then check the other side, since the two are
 * meant to follow each other both ways. Several also check what the change does elsewhere on the
 * page, such as the focused track, the other tracks' solos and the step-value units.
 */
#include "gui/grid/QoVREL_GridMode_Track_GridSection.h"
#include "tests/gui/grid/TrackSideSupport.h"
#include "tests/gui/support/GuiTestSupport.h"

namespace
{
    class TrackSection : public GridProcessorFixture
    {
    protected:
        // Called by each test and not from a set-up method, so that a test can set parameters
        // first and see how the page opens with them.
        QoVREL_GridMode_MainPanel& build()
        {
            auto& p = buildPage();
            pumpMessages (400);   // start-up focus, page show and power state applied
            return p;
        }

        QoVREL_GridMode_Track_GridSection& section (int track) { return page->getTrackPanel (track).getGridSection(); }
        TrkSelPanel& switches (int track) { return section (track).getTrkSelPanel(); }
    };
}

// Blocks are 225 wide with a gap of 9, so they start 234 apart; the last ends at 752 + 225 = 977,
// before the page button at 985. Blocks 4 to 7 lie exactly over 0 to 3.
TEST_F (TrackSection, LayoutOfAThousandByTwoHundredSection)
{
    build();
    auto& s = section (0);
    s.setBounds (0, 0, 1000, 200);
    EXPECT_EQ (s.getTrkSelPanel().getBounds(), juce::Rectangle<int> (1, 1, 41, 198));
    EXPECT_EQ (s.getPageButton().getBounds(), juce::Rectangle<int> (985, 1, 14, 198));
    const int xs[] = { 50, 284, 518, 752 };
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ (s.getBlockPanel (i).getBounds(), juce::Rectangle<int> (xs[i], 1, 225, 198)) << i;
        EXPECT_EQ (s.getBlockPanel (i + 4).getBounds(), s.getBlockPanel (i).getBounds()) << i + 4;
    }
}

// The three bands are 2 pixels apart. Mute and solo share the lowest one: 19 + 20 gives the 39 of
// the full-width switches above.
TEST_F (TrackSection, LayoutOfTheTrackSwitches)
{
    build();
    auto& sw = switches (0);
    sw.setBounds (0, 0, 41, 198);
    EXPECT_EQ (sw.getFocusButton().getBounds(), juce::Rectangle<int> (1, 1, 39, 86));
    EXPECT_EQ (sw.getPowerButton().getBounds(), juce::Rectangle<int> (1, 89, 39, 53));
    EXPECT_EQ (sw.getMuteButton().getBounds(), juce::Rectangle<int> (1, 144, 19, 53));
    EXPECT_EQ (sw.getSoloButton().getBounds(), juce::Rectangle<int> (20, 144, 20, 53));
}

// Track index 1 goes with the names of track 2. The power parameter puts its number at the end,
// trkonoff2, unlike the trk2_ names of the others.
TEST_F (TrackSection, SwitchesAreBoundToTheirParametersAndLearnableIds)
{
    build();
    auto& sw = switches (1);
    EXPECT_EQ (sw.getMuteButton().getMidiLearnId(), "trk2_mute");
    EXPECT_EQ (sw.getSoloButton().getMidiLearnId(), "trk2_solo");
    EXPECT_EQ (sw.getPowerButton().getMidiLearnId(), "trkonoff2");
    EXPECT_EQ (section (1).getPageButton().getMidiLearnId(), "trk2_page");

    // Checks both directions in turn, button to parameter and parameter to button. Messages are
    // pumped after each, so a deferred update has arrived.
    sw.getMuteButton().setToggleState (true, juce::sendNotification);
    pumpMessages (20);
    EXPECT_EQ (plain ("trk2_mute"), 1.0f);
    setPlain ("trk2_mute", 0.0f);
    pumpMessages (20);
    EXPECT_FALSE (sw.getMuteButton().getToggleState());
}

// The power switch has to stay enabled, or a track that is off could not be switched on again from
// the page.
TEST_F (TrackSection, PowerOffDisablesTheTracksEditingButNotThePowerSwitch)
{
    build();
    setPlain ("trkonoff2", 0.0f);
    pumpMessages (30);

    auto& track = page->getTrackPanel (1);
    EXPECT_FALSE (track.getControlPanel().isEnabled());
    EXPECT_FALSE (section (1).getPageButton().isEnabled());
    for (int b = 0; b < 8; ++b)
        EXPECT_FALSE (section (1).getBlockPanel (b).isEnabled()) << b;
    EXPECT_FALSE (switches (1).getMuteButton().isEnabled());
    EXPECT_FALSE (switches (1).getSoloButton().isEnabled());
    EXPECT_FALSE (switches (1).getFocusButton().isEnabled());
    EXPECT_TRUE (switches (1).getPowerButton().isEnabled());
    EXPECT_TRUE (page->getTrackPanel (0).getControlPanel().isEnabled()) << "other tracks stay usable";

    switches (1).getPowerButton().setToggleState (true, juce::sendNotification);
    pumpMessages (30);
    EXPECT_EQ (plain ("trkonoff2"), 1.0f);
    EXPECT_TRUE (track.getControlPanel().isEnabled());
    // Checks the four blocks on the shown page; enabling goes together with visibility, as the
    // page test below shows for the hidden four.
    for (int b = 0; b < 4; ++b)
        EXPECT_TRUE (section (1).getBlockPanel (b).isEnabled()) << b;
    EXPECT_TRUE (switches (1).getMuteButton().isEnabled());
}

// The parameter is off before the page exists, so the disabled state must come from reading it at
// start-up, not from a change notice.
TEST_F (TrackSection, ATrackSwitchedOffWhenTheEditorOpensEndsDisabled)
{
    setPlain ("trkonoff3", 0.0f);
    build();
    for (int b = 0; b < 4; ++b)
        EXPECT_FALSE (section (2).getBlockPanel (b).isEnabled()) << b;
    EXPECT_FALSE (page->getTrackPanel (2).getControlPanel().isEnabled());

    // A page change while switched off keeps the newly shown blocks disabled.
    setPlain ("trk3_page", 1.0f);
    pumpMessages (30);
    for (int b = 4; b < 8; ++b)
    {
        EXPECT_TRUE (section (2).getBlockPanel (b).isVisible()) << b;
        EXPECT_FALSE (section (2).getBlockPanel (b).isEnabled()) << b;
    }
}

// Switching a solo on clears the others and moves the focus to that track; switching it off does
// neither.
TEST_F (TrackSection, SoloIsExclusiveAmongTheTracksAndFocusesItsTrack)
{
    setPlain ("trk3_solo", 1.0f);
    build();
    // The focus is put on a track that takes no part, so its move to track 0 can be seen.
    page->setFocusedTrack (1);
    ASSERT_TRUE (switches (2).getSoloButton().getToggleState());

    switches (0).getSoloButton().triggerClick();
    pumpMessages (30);
    EXPECT_EQ (plain ("trk1_solo"), 1.0f);
    EXPECT_EQ (plain ("trk3_solo"), 0.0f);
    EXPECT_FALSE (switches (2).getSoloButton().getToggleState());
    EXPECT_EQ (page->getFocusedTrack(), 0);

    // Switching a solo off touches no other track and moves no focus.
    page->setFocusedTrack (2);
    switches (1).getSoloButton().triggerClick();
    pumpMessages (30);
    ASSERT_EQ (plain ("trk2_solo"), 1.0f);
    EXPECT_EQ (plain ("trk1_solo"), 0.0f);
    // The click that switched this solo on had moved the focus to track 1. It is set back to 0, so
    // a move caused by switching off would show.
    page->setFocusedTrack (0);
    switches (1).getSoloButton().triggerClick();
    pumpMessages (30);
    EXPECT_EQ (plain ("trk2_solo"), 0.0f);
    EXPECT_EQ (plain ("trk1_solo"), 0.0f);
    EXPECT_EQ (page->getFocusedTrack(), 0);
}

TEST_F (TrackSection, ThePageShowsTheOtherFourBlocksHereAndInTheStepRows)
{
    build();
    // Focus starts on another track, so the page change has something to move.
    page->setFocusedTrack (2);
    setPlain ("trk1_page", 1.0f);
    pumpMessages (30);
    auto& units = page->getUpperPanel().getStepSliderPanel (0);
    for (int b = 0; b < 8; ++b)
    {
        // Page 1 shows blocks 4 to 7. Visibility, enabling and the step-value units must switch
        // together, or the numbers above would belong to blocks that are hidden.
        EXPECT_EQ (section (0).getBlockPanel (b).isVisible(), b >= 4) << b;
        EXPECT_EQ (section (0).getBlockPanel (b).isEnabled(), b >= 4) << b;
        EXPECT_EQ (units.getUnit (b).isVisible(), b >= 4) << b;
    }
    EXPECT_EQ (page->getFocusedTrack(), 0) << "a page change focuses its track";

    // A second change by the button returns to page 0, so the click toggles the same parameter.
    section (0).getPageButton().triggerClick();
    pumpMessages (30);
    EXPECT_EQ (plain ("trk1_page"), 0.0f);
    for (int b = 0; b < 8; ++b)
        EXPECT_EQ (section (0).getBlockPanel (b).isVisible(), b < 4) << b;
}

TEST_F (TrackSection, FocusButtonFocusesItsTrackAndOnlyItsButtonIsOn)
{
    build();
    ASSERT_EQ (page->getFocusedTrack(), 0);
    switches (2).getFocusButton().triggerClick();
    pumpMessages (30);
    EXPECT_EQ (page->getFocusedTrack(), 2);
    for (int t = 0; t < 3; ++t)
        EXPECT_EQ (switches (t).getFocusButton().getToggleState(), t == 2) << t;
    // The parameter holds the track counted from zero: 2 is the third track.
    EXPECT_EQ (plain ("trksel"), 2.0f);
}

// Changes the data behind the page and expects one command to bring the grid, the step-value rows
// and the parameters into line with it.
TEST_F (TrackSection, ReloadCommandLoadsEveryBlockOfTheCurrentSnapshotWithItsSize)
{
    build();
    // The value counts from zero, so 2 selects the third snapshot, the one behind snapshotNode (1,
    // 2).
    setPlain ("trk2_snap", 2.0f);
    pumpMessages (200);
    auto node = snapshotNode (1, 2);
    writeTreeRow (node, 1, 6, "01100110");
    // The stored size is one less than the number of steps: 5 means the six steps expected below.
    processor->gridData.tracks[1].snapshots[2].blocks[6].size = 5;
    processor->gridData.tracks[1].snapshots[2].blocks[6].direction = 2;

    // Called directly, so the grid and rows must be loaded on return. The parameters are checked
    // only after messages have been pumped.
    section (1).handleCommandMessage (2000);
    auto& block = section (1).getBlockPanel (6);
    // The string covers eight steps, so switches beyond the six active ones are loaded as well.
    EXPECT_EQ (stepStates (block.getGrid()), "01100110");
    EXPECT_EQ (block.getGrid().getStepCount(), 6);
    EXPECT_EQ (page->getUpperPanel().getStepSliderPanel (1).getUnit (6).getRow (0).getStepCount(), 6);
    pumpMessages (150);
    EXPECT_EQ (plain ("trk2_size7"), 5.0f);
    EXPECT_EQ (plain ("trk2_dir7"), 2.0f);

    section (1).handleCommandMessage (2001);   // any other number is ignored
}

TEST_F (TrackSection, RendersSwitchesBlocksAndPageButton)
{
    ScopedBaseLookAndFeel look;
    build();
    setPlain ("trk1_mute", 1.0f);
    setPlain ("trk2_page", 1.0f);
    pumpMessages (30);
    auto& s = section (0);
    s.setBounds (0, 0, 1000, 200);
    const auto image = renderComponent (s);
    saveRender (image, "trackside_section_1000x200");
    saveRender (renderComponent (page->getTrackPanel (1)), "trackside_track2_panel");
    // The mute switch, on, is filled in the track colour; the solo switch beside it, off, is not.
    const auto mute = s.getTrkSelPanel().getMuteButton().getBounds();
    const auto solo = s.getTrkSelPanel().getSoloButton().getBounds();
    const auto trackColour = (*page->palette)[3];
    // The bounds are relative to the switch panel, which sits at (1, 1) in the section. The
    // sampled points are therefore one pixel further up and left inside each switch, but still
    // within it.
    EXPECT_EQ (image.getPixelAt (mute.getX() + 3, mute.getBottom() - 4), trackColour);
    EXPECT_NE (image.getPixelAt (solo.getX() + 3, solo.getBottom() - 4), trackColour);
}
