/*
 * Tests the radio button selectors in three settings: on their own, attached to a parameter of the
 * fixture's processor, and in place on a built grid page. A selector keeps its selected index, its
 * one lit button and a hidden slider in step, and the tests compare these views. Clicks reach the
 * parameter promptly, while changes coming from the parameter reach the buttons only after a
 * debounce that starts again with every new change. The pumpMessages times are therefore chosen to
 * fall short of that delay or to outlast it. ParameterChangeCounter catches selectors that write
 * back a value they were only meant to show.
 */
#include "gui/grid/ChainerDirButton.h"
#include "gui/grid/ChainerSelButton.h"
#include "gui/grid/ChainerSnapButton.h"
#include "gui/grid/ChannerSrcButton.h"
#include "gui/grid/DirButton.h"
#include "gui/grid/SnapButton.h"
#include "gui/grid/StepParamButton.h"
#include "gui/grid/StepParamButton2.h"
#include "gui/grid/UpperPanelTrkSelButton.h"
#include "tests/gui/grid/GridPageFixture.h"
#include "tests/gui/support/GuiTestSupport.h"
#include <functional>

namespace
{
    // One row of the value table: how to build the selector, the raw value fed to it and the index
    // it must end on.
    struct SelectCase
    {
        const char* name;
        std::function<std::unique_ptr<RadioGroupSelector> (float)> selectOnNew;
        float value;
        int expectedIndex;
    };

    // Returns a factory for one selector type. Every call makes a new selector, applies the value
    // and hands ownership to the caller as a base pointer, which lets a single table mix selector
    // types.
    template <typename Selector>
    std::function<std::unique_ptr<RadioGroupSelector> (float)> selecting()
    {
        return [] (float v) {
            auto s = std::make_unique<Selector>();
            s->selectByValue (v);
            return std::unique_ptr<RadioGroupSelector> (std::move (s));
        };
    }

    // GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
    // SelectCase. Without it a failure would print the case as raw bytes.
    void PrintTo (const SelectCase& c, std::ostream* os) { *os << c.name << " " << c.value; }

    class SelectByValue : public ::testing::TestWithParam<SelectCase>
    {
    };

    // Gives the index of the lit button, -1 if none is lit and -2 if several are. Once -2 is
    // reached it stays, since only -1 lets a later index in, so a broken radio group can never
    // pass for a valid choice.
    int onButton (RadioGroupSelector& s)
    {
        int on = -1;
        for (int i = 0; i < s.getNumButtons(); ++i)
            if (s.getButton (i).getToggleState())
                on = (on == -1 ? i : -2);
        return on;
    }
}

TEST_P (SelectByValue, TruncatesAndClampsIntoTheSelectorsRange)
{
    const auto& c = GetParam();
    auto selector = c.selectOnNew (c.value);
    // The index, the lit button and the hidden slider are separate pieces of state, and a
    // selection has to update all three.
    EXPECT_EQ (selector->getSelectedIndex(), c.expectedIndex);
    EXPECT_EQ (onButton (*selector), c.expectedIndex);
    EXPECT_EQ ((int) selector->getHiddenSlider().getValue(), c.expectedIndex);
}

// Fractions are cut off, not rounded, so 2.9 gives 2 and 1.5 gives 1. Values outside the range go
// to its nearest end: -3 gives 0, and 5 on DirButton gives 3. ChannerSrcButton stops at 2 although
// it has eight buttons, because only its first three can be chosen.
INSTANTIATE_TEST_SUITE_P (
    Selectors, SelectByValue,
    ::testing::Values (SelectCase { "ChannerSrcButton", selecting<ChannerSrcButton>(), 7.0f, 2 },
                       SelectCase { "ChannerSrcButton", selecting<ChannerSrcButton>(), -1.0f, 0 },
                       SelectCase { "ChainerDirButton", selecting<ChainerDirButton>(), 2.9f, 2 },
                       SelectCase { "ChainerDirButton", selecting<ChainerDirButton>(), 9.0f, 5 },
                       SelectCase { "DirButton", selecting<DirButton>(), 4.0f, 3 },
                       SelectCase { "DirButton", selecting<DirButton>(), 5.0f, 3 },
                       SelectCase { "DirButton", selecting<DirButton>(), 1.5f, 1 },
                       SelectCase { "SnapButton", selecting<SnapButton>(), 7.9f, 7 },
                       SelectCase { "SnapButton", selecting<SnapButton>(), 12.0f, 7 },
                       SelectCase { "UpperPanelTrkSelButton", selecting<UpperPanelTrkSelButton>(), 2.0f, 2 },
                       SelectCase { "UpperPanelTrkSelButton", selecting<UpperPanelTrkSelButton>(), -3.0f, 0 },
                       SelectCase { "ChainerSelButton", selecting<ChainerSelButton>(), 5.0f, 2 }));

TEST (RadioGroupSelectors, BuildTheirButtonsTextsAndHiddenSliders)
{
    struct Expect
    {
        std::unique_ptr<RadioGroupSelector> selector;
        juce::StringArray texts;
        juce::String sliderName;
        int debounceMs;
    };
    // Texts are listed in button order, and their number is also the expected button count, so the
    // blank ones of ChannerSrcButton count too. ChainerSnapButton alone has a debounce of 80 ms;
    // the others use 100.
    Expect table[] = {
        { std::make_unique<UpperPanelTrkSelButton>(), { "Track1", "Track2", "Track3" }, "ArpMode", 100 },
        { std::make_unique<StepParamButton>(), { "Velo", "Gate", "Pitch", "Prob", "Shift", "Roll" }, "StepParam", 100 },
        { std::make_unique<StepParamButton2>(), { "Velo", "Gate", "Pitch", "Prob", "Shift", "Roll" }, "ArpMode", 100 },
        { std::make_unique<ChannerSrcButton>(), { "1", "2", "3", "", "", "", "", "" }, "ArpMode", 100 },
        { std::make_unique<SnapButton>(), { "A", "B", "C", "D", "E", "F", "G", "H" }, "ArpMode", 100 },
        { std::make_unique<ChainerSelButton>(), { "Chainer1", "Chainer2", "Chainer3" }, "ArpMode", 100 },
        { std::make_unique<ChainerDirButton>(), { ">", "<", "><1", "><2", "?", "??" }, "Chainer Dir", 100 },
        { std::make_unique<ChainerSnapButton>(), { "A", "B", "C", "D", "E", "F", "G", "H" }, "ArpMode", 80 },
        { std::make_unique<DirButton>(), { ">", "<", "?", "??" }, "ArpMode", 100 },
    };
    for (auto& e : table)
    {
        auto& s = *e.selector;
        ASSERT_EQ (s.getNumButtons(), e.texts.size()) << e.sliderName;
        for (int i = 0; i < s.getNumButtons(); ++i)
        {
            EXPECT_EQ (s.getButton (i).getButtonText(), e.texts[i]);
            EXPECT_EQ ((int) s.getButton (i).getProperties()["index"], i);
            // All selectors can share one group number because JUCE applies radio groups among
            // buttons with the same parent only.
            EXPECT_EQ (s.getButton (i).getRadioGroupId(), 1000);
            EXPECT_TRUE (s.getButton (i).getClickingTogglesState());
        }
        EXPECT_EQ (s.getHiddenSlider().getName(), e.sliderName);
        // The slider has no parent, so it is never drawn or clicked; it only holds the value.
        EXPECT_EQ (s.getHiddenSlider().getParentComponent(), nullptr);
        EXPECT_EQ (s.getDebounceMs(), e.debounceMs);
    }
}

TEST (RadioGroupSelectors, ColourButtonsByTheirIndexWhereEachStandsForATrack)
{
    UpperPanelTrkSelButton tracks;
    ChannerSrcButton chainers;
    ColourPalette palette;
    // Palette entries 3 to 5 belong to tracks 1 to 3. The two selectors darken the same entry by
    // different amounts, so their lit colours differ for the same track.
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ (tracks.getButton (i).findColour (juce::TextButton::textColourOnId), palette[3 + i]);
        EXPECT_EQ (tracks.getButton (i).findColour (juce::TextButton::buttonOnColourId), palette[3 + i].darker (0.11f));
        EXPECT_EQ (chainers.getButton (i).findColour (juce::TextButton::buttonOnColourId), palette[3 + i].darker (0.3f));
    }
    EXPECT_EQ (tracks.getButton (0).getProperties()["bgcolor"].toString(), "ff181818");
    EXPECT_EQ (chainers.getButton (7).getProperties()["bgcolor"].toString(), "ff3b3b3b");
}

TEST (RadioGroupSelectors, EmptyMasterChainerButtonsIgnoreTheMouse)
{
    ChannerSrcButton selector;
    selector.setBounds (0, 0, 200, 60);
    for (int i = 0; i < 8; ++i)
    {
        // Both flags start as true, so a false for an empty button must come from the call itself.
        // Only the button's own flag is checked.
        bool self = true, children = true;
        selector.getButton (i).getInterceptsMouseClicks (self, children);
        EXPECT_EQ (self, i < 3) << i;
    }
    // Four columns of 49 by two rows of 29, centred: x0 = 1 + (198 - 196) / 2.
    EXPECT_EQ (selector.getButton (5).getBounds(), juce::Rectangle<int> (51, 30, 49, 29));
    EXPECT_EQ (selector.getButton (1).getBounds(), juce::Rectangle<int> (51, 1, 49, 29));
}

TEST (RadioGroupSelectors, RowLayoutsCentreWholeSlots)
{
    SnapButton snaps;
    snaps.setBounds (0, 0, 100, 20);   // W' = 98: slots of 12, 2 left over
    // Half of the 2 left over goes before the first slot, so x starts at 1 + 1 = 2. The last
    // button starts at 2 + 7 * 12 = 86.
    EXPECT_EQ (snaps.getButton (0).getBounds(), juce::Rectangle<int> (2, 2, 12, 15));
    EXPECT_EQ (snaps.getButton (7).getBounds(), juce::Rectangle<int> (86, 2, 12, 15));

    UpperPanelTrkSelButton tracks;
    tracks.setBounds (0, 0, 162, 20);   // eight slots of 20, three used
    // Slots are sized for eight buttons, 160 / 8 = 20, so the three tracks fill only the left
    // part. Index 2 starts at 1 + 2 * 20 = 41.
    EXPECT_EQ (tracks.getButton (2).getBounds(), juce::Rectangle<int> (41, 1, 20, 17));

    StepParamButton pages;
    pages.setBounds (0, 0, 30, 64);   // H' = 62: rows of 10, first at y 2
    // Six rows of 10 leave 2 of the 62, and half of that moves the first row to y 2. The last row
    // starts at 2 + 5 * 10 = 52.
    EXPECT_EQ (pages.getButton (0).getBounds(), juce::Rectangle<int> (1, 2, 28, 10));
    EXPECT_EQ (pages.getButton (5).getBounds(), juce::Rectangle<int> (1, 52, 28, 10));
}

//==============================================================================
using AttachedSelector = GridProcessorFixture;

TEST_F (AttachedSelector, AttachingShowsTheParameterWithoutWritingIt)
{
    setPlain ("chner2_dir", 4.0f);
    ChainerDirButton selector;
    // Created before attaching, so a write made during the attachment itself is counted, as is one
    // made by the debounce that the following wait outlasts.
    ParameterChangeCounter counter (*processor->valueTreeState.getParameter ("chner2_dir"));
    selector.attachToState (processor->valueTreeState, "chner2_dir");
    pumpMessages (150);
    EXPECT_EQ (selector.getSelectedIndex(), 4);
    EXPECT_TRUE (selector.getButton (4).getToggleState());
    EXPECT_EQ (counter.changes, 0);
}

TEST_F (AttachedSelector, AClickWritesTheParameterAndClickingTheChosenButtonWritesNothing)
{
    DirButton selector;
    selector.attachToState (processor->valueTreeState, "trk2_dir3");
    auto& parameter = *processor->valueTreeState.getParameter ("trk2_dir3");

    selector.getButton (2).triggerClick();
    // 30 ms is well below the debounce of 100, so this also shows that a click is written out
    // without waiting for it.
    pumpMessages (30);
    EXPECT_EQ (plain ("trk2_dir3"), 2.0f);

    ParameterChangeCounter counter (parameter);
    selector.getButton (2).triggerClick();
    // The long wait gives a delayed write time to appear before the count is read.
    pumpMessages (150);
    EXPECT_EQ (counter.changes, 0);
    EXPECT_TRUE (selector.getButton (2).getToggleState());
}

TEST_F (AttachedSelector, HostChangesReachTheButtonsOnceAfterTheLastOneSettles)
{
    UpperPanelTrkSelButton selector;
    selector.attachToState (processor->valueTreeState, "trksel");
    setPlain ("trksel", 1.0f);
    pumpMessages (40);
    setPlain ("trksel", 0.0f);
    pumpMessages (40);
    setPlain ("trksel", 2.0f);
    // The writes fall at 0, 40 and 80 ms and this wait ends at 140. A timer that was not restarted
    // would have fired at 100, so an index still at 0 proves that every change starts the delay
    // afresh.
    pumpMessages (60);
    EXPECT_EQ (selector.getSelectedIndex(), 0);
    EXPECT_TRUE (selector.getButton (0).getToggleState());
    // Ends at 220 ms, past the 180 at which the delay counted from the last write runs out.
    pumpMessages (80);
    EXPECT_EQ (selector.getSelectedIndex(), 2);
    EXPECT_TRUE (selector.getButton (2).getToggleState());
    EXPECT_EQ (plain ("trksel"), 2.0f);
}

TEST_F (AttachedSelector, AnUnknownParameterLeavesTheSelectorWorkingOnItsOwn)
{
    SnapButton selector;
    // With no parameter to bind to, attaching must still leave button 0 lit, and later clicks must
    // still move the index and the hidden slider.
    selector.attachToState (processor->valueTreeState, "no_such_parameter");
    EXPECT_TRUE (selector.getButton (0).getToggleState());
    selector.getButton (3).triggerClick();
    pumpMessages (20);
    EXPECT_EQ (selector.getSelectedIndex(), 3);
    EXPECT_EQ ((int) selector.getHiddenSlider().getValue(), 3);
}

using SelectorsOnThePage = GridProcessorFixture;

TEST_F (SelectorsOnThePage, AttachedStepPageShowsItsRowWithoutWritingIt)
{
    setPlain ("trk1_stepparam", 4.0f);
    // Counting starts before the page is built, so a selector that writes its default of 0 while
    // being attached is noticed.
    ParameterChangeCounter counter (*processor->valueTreeState.getParameter ("trk1_stepparam"));
    auto& p = buildPage();
    auto& panel = p.getUpperPanel().getStepSliderPanel (0);
    // Checked before any messages are pumped: the saved page must be shown as soon as the page is
    // built, without waiting for the debounce.
    EXPECT_TRUE (panel.getPageSelector().getButton (4).getToggleState());
    for (int b = 0; b < 8; ++b)
    {
        EXPECT_EQ (panel.getUnit (b).getPage(), 4);
        EXPECT_TRUE (panel.getUnit (b).getPageSelector().getButton (4).getToggleState());
    }
    EXPECT_EQ (p.getUpperPanel().getShownSetAllPage(), 4);
    pumpMessages (150);
    EXPECT_EQ (counter.changes, 0);
}

TEST_F (SelectorsOnThePage, APageChosenInOneUnitMovesTheWholeTrack)
{
    auto& p = buildPage();
    auto& panel = p.getUpperPanel().getStepSliderPanel (1);
    // Unit 6 belongs to the second block page, so that page is brought up before its selector is
    // clicked.
    p.setUnitPage (1, 1);   // blocks 5 to 8 shown
    panel.getUnit (6).getPageSelector().getButton (5).triggerClick();
    pumpMessages (30);
    EXPECT_EQ (plain ("trk2_stepparam"), 5.0f);
    // All eight units have changed page within 30 ms, hidden ones included. The buttons of the
    // other selectors on the track are checked only after the debounce has had time to pass.
    for (int b = 0; b < 8; ++b)
        EXPECT_EQ (panel.getUnit (b).getPage(), 5) << b;
    pumpMessages (150);
    EXPECT_TRUE (panel.getPageSelector().getButton (5).getToggleState());
    EXPECT_TRUE (panel.getUnit (0).getPageSelector().getButton (5).getToggleState());
    // The page choice is kept per track, so the first track's parameter must not move.
    EXPECT_EQ (plain ("trk1_stepparam"), 0.0f);
}

TEST_F (SelectorsOnThePage, ChainerSnapshotBurstReloadsTheUnitOnceAfterTheLastChange)
{
    auto& p = buildPage();
    // Lets the reloads of start-up finish, so that the count taken next is a steady base.
    pumpMessages (200);
    auto& unit = p.getUpperPanel().getChainerPanel().getUnit (1);
    const int before = unit.getReloadCount();

    // The writes come 30 ms apart, closer than the 80 ms debounce. At the first check 90 ms have
    // passed since the first write but only 30 since the last, so a delay that did not restart
    // would already have caused a reload.
    for (auto v : { 3.0f, 5.0f, 6.0f })
    {
        setPlain ("chner2_snap", v);
        pumpMessages (30);
    }
    EXPECT_EQ (unit.getReloadCount(), before);
    pumpMessages (100);
    // Exactly one reload for three writes, and it must show the last value, 6, not one from the
    // middle of the burst.
    EXPECT_EQ (unit.getReloadCount(), before + 1);
    EXPECT_EQ (unit.getShownSnapshot(), 6);
    EXPECT_TRUE (unit.getSnapshotSelector().getButton (6).getToggleState());
}

TEST_F (SelectorsOnThePage, HostChangeOfTheChainerSelectionSwitchesTheShownUnit)
{
    auto& p = buildPage();
    pumpMessages (200);
    auto& chainers = p.getUpperPanel().getChainerPanel();
    ASSERT_TRUE (chainers.getUnit (0).isVisible());

    setPlain ("chnersel", 2.0f);
    pumpMessages (200);
    EXPECT_FALSE (chainers.getUnit (0).isVisible());
    EXPECT_TRUE (chainers.getUnit (2).isVisible());
    // Becoming visible is not enough: the unit switched to must also accept input.
    EXPECT_TRUE (chainers.getUnit (2).isEnabled());
}

TEST_F (SelectorsOnThePage, OpeningTheEditorKeepsASavedChainerSelection)
{
    setPlain ("chnersel", 1.0f);
    ParameterChangeCounter counter (*processor->valueTreeState.getParameter ("chnersel"));
    auto& p = buildPage();
    // Runs past the delayed start-up focus, so a saved selection replaced at that point would be
    // noticed.
    pumpMessages (250);
    EXPECT_EQ (plain ("chnersel"), 1.0f);
    EXPECT_TRUE (p.getUpperPanel().getChainerPanel().getUnit (1).isVisible());
}

TEST_F (SelectorsOnThePage, ASnapshotClickFocusesItsTrackAtOnce)
{
    auto& p = buildPage();
    pumpMessages (150);
    auto& snaps = p.getTrackPanel (1).getControlPanel().getSnapshotPanel().getSnapshotSelector();
    snaps.getButton (2).triggerClick();
    // 10 ms is far below the debounce, so the focus must come from the click itself and not from
    // the parameter's way back to the buttons.
    pumpMessages (10);
    EXPECT_EQ (p.getFocusedTrack(), 1);
    EXPECT_EQ (plain ("trk2_snap"), 2.0f);
}

TEST_F (SelectorsOnThePage, DirectionClicksFocusTheBlocksTrackEvenWhenUnchanged)
{
    auto& p = buildPage();
    pumpMessages (150);
    auto& dir = p.getTrackPanel (2).getGridSection().getBlockPanel (0).getControlPanel().getDirectionSelector();
    // Clicking the chosen button writes no parameter, so focus that relied on a parameter change
    // would never arrive here.
    dir.getButton (0).triggerClick();   // already chosen
    pumpMessages (10);
    EXPECT_EQ (p.getFocusedTrack(), 2);
    EXPECT_EQ (plain ("trk3_dir1"), 0.0f);
}

TEST_F (SelectorsOnThePage, MasterChainerClickFocusesTheTrackAndShowsItsChainer)
{
    auto& p = buildPage();
    pumpMessages (150);
    auto& selector = p.getTrackPanel (1).getControlPanel().getMasterChainerSelector();
    selector.getButton (2).triggerClick();
    // One click has three effects: the track's own choice is stored, the track takes the focus,
    // and the chainer selection moves to the same index. The wait leaves room for those that come
    // late.
    pumpMessages (150);
    EXPECT_EQ (plain ("trk2_masterchainer"), 2.0f);
    EXPECT_EQ (p.getFocusedTrack(), 1);
    EXPECT_EQ (plain ("chnersel"), 2.0f);
}
