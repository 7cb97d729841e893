/*
 * Builds the whole grid page through the shared fixture and checks that page, panels, processor
 * parameters and snapshot tree agree with one another. Parameters set before buildPage stand for
 * saved state, and those set after it for host changes. Much of the page's work arrives by posted
 * messages or timers, so pumpMessages is part of the checks: a short wait shows that something has
 * not happened yet, a longer one that it has settled. The fixture holds the editor and a pointer
 * to the page, and the references taken from the page last only as long as that editor. Track,
 * block and step indices in calls count from 0, while component and property names count from 1.
 */
#include "tests/gui/grid/GridPageFixture.h"
#include "tests/gui/support/GuiTestSupport.h"

namespace
{
    // One page height with the bounds expected for it; the page width is 1260 in all cases.
    struct LayoutCase
    {
        int height;
        juce::Rectangle<int> upper;
        int trackHeight;
        int topY;   // track 3's panel; tracks 2 and 1 follow h + 1 lower
    };

    class GridPageLayout : public GridProcessorFixture,
                           public ::testing::WithParamInterface<LayoutCase>
    {
    };
}

TEST_P (GridPageLayout, PlacesUpperPanelAndTracksThreeTwoOneFromTheTop)
{
    const auto c = GetParam();
    auto& p = buildPage (1260, c.height);

    EXPECT_EQ (p.getUpperPanel().getBounds(), c.upper);
    for (int fromTop = 0; fromTop < 3; ++fromTop)
    {
        // Track index 2 lies on top. At height 400 the panels of indices 2, 1 and 0 start at y
        // 227, 283 and 339, each 55 high with one pixel between them.
        const int track = 2 - fromTop;
        EXPECT_EQ (p.getTrackPanel (track).getBounds(),
                   juce::Rectangle<int> (2, c.topY + fromTop * (c.trackHeight + 1), 1256, c.trackHeight))
            << "track " << track + 1;
    }
}

// The last case is a page too short for its contents: heights stop at 0 instead of going negative,
// but the one pixel step remains, so the empty track panels start at y 1, 2 and 3.
INSTANTIATE_TEST_SUITE_P (Heights, GridPageLayout,
                          ::testing::Values (LayoutCase { 400, { 1, 2, 1258, 219 }, 55, 227 },
                                             LayoutCase { 492, { 1, 2, 1258, 271 }, 68, 280 },
                                             LayoutCase { 3, { 1, 2, 1258, 0 }, 0, 1 }));

using GridPage = GridProcessorFixture;

// findChildWithID searches direct children only, so moving a component one level up or down fails
// here even if its ID stays the same.
TEST_F (GridPage, ComponentIdsSitAtTheNestingTheMainPanelLooksUp)
{
    auto& p = buildPage();
    EXPECT_EQ (p.getComponentID(), "gridmodemain");
    auto* upper = p.findChildWithID ("gridupper");
    ASSERT_NE (upper, nullptr);
    auto* chainers = upper->findChildWithID ("chainermain");
    ASSERT_NE (chainers, nullptr);
    for (int n = 1; n <= 3; ++n)
    {
        const auto number = juce::String (n);
        auto* track = p.findChildWithID ("gridtrk" + number);
        ASSERT_NE (track, nullptr) << n;
        EXPECT_NE (track->findChildWithID ("gridsec" + number), nullptr) << n;
        EXPECT_NE (upper->findChildWithID ("gridssunit" + number), nullptr) << n;
        EXPECT_NE (chainers->findChildWithID ("chainer" + number), nullptr) << n;
    }
    EXPECT_EQ (p.findChildWithID ("gridtrk4"), nullptr);
}

TEST_F (GridPage, StartUpFocusFollowsTheTrackSelectorAfterTheDelay)
{
    setPlain ("trksel", 2.0f);
    auto& p = buildPage();
    // -1 means that no track has the focus yet. Building the page only schedules the start-up
    // focus.
    EXPECT_EQ (p.getFocusedTrack(), -1);

    pumpMessages (200);
    EXPECT_EQ (p.getFocusedTrack(), 2);
    EXPECT_EQ (plain ("trksel"), 2.0f);
    // Focus shows in two places per track, the focus button and the visible step slider panel, and
    // both must pick out track index 2 alone.
    for (int t = 0; t < 3; ++t)
    {
        EXPECT_EQ (p.getTrackPanel (t).getGridSection().getTrkSelPanel().getFocusButton().getToggleState(), t == 2);
        EXPECT_EQ (p.getUpperPanel().getStepSliderPanel (t).isVisible(), t == 2);
    }
    EXPECT_TRUE (p.getUpperPanel().getTrackSelector().getButton (2).getToggleState());
}

TEST_F (GridPage, EditorDeletedBeforeTheStartUpFocusNothingHappens)
{
    setPlain ("trksel", 1.0f);
    buildPage();
    pumpMessages (50);
    // The raw page pointer is cleared before the editor goes, so the fixture never holds a pointer
    // to a deleted page.
    page = nullptr;
    editor.reset();
    // Together with the first 50 ms this reaches the 200 ms by which the start-up focus is seen to
    // have run in the test above. A callback that outlived the editor would fire in this window.
    pumpMessages (150);
    EXPECT_EQ (plain ("trksel"), 1.0f);
}

TEST_F (GridPage, FocusingTheFocusedTrackAgainChangesNothing)
{
    auto& p = buildPage();
    pumpMessages (150);
    p.setFocusedTrack (1);
    pumpMessages (20);
    ASSERT_EQ (plain ("trksel"), 1.0f);

    // A host write that the buttons have not followed yet: a repeated focus must not undo it.
    setPlain ("trksel", 0.0f);
    // Created after the host write, so the counter sees only what the repeated focus call causes.
    ParameterChangeCounter counter (*processor->valueTreeState.getParameter ("trksel"));
    // No messages have run since the host write, so the page still has track index 1 focused while
    // the parameter says 0. Writing the focus out again would put 1 back.
    p.setFocusedTrack (1);
    pumpMessages (20);
    EXPECT_EQ (counter.changes, 0);
    EXPECT_EQ (plain ("trksel"), 0.0f);
}

TEST_F (GridPage, HostChangeOfTheTrackSelectorMovesTheFocus)
{
    auto& p = buildPage();
    pumpMessages (150);
    ASSERT_EQ (p.getFocusedTrack(), 0);

    setPlain ("trksel", 2.0f);
    pumpMessages (50);
    // After 50 ms the track selector's 100 ms debounce is still running, so the old focus stands;
    // after 170 ms it has passed.
    EXPECT_EQ (p.getFocusedTrack(), 0);
    pumpMessages (120);
    EXPECT_EQ (p.getFocusedTrack(), 2);
    EXPECT_EQ (plain ("trksel"), 2.0f);
}

TEST_F (GridPage, ClickingTheFocusedTracksFocusButtonKeepsItMarked)
{
    auto& p = buildPage();
    pumpMessages (150);
    auto& focus = p.getTrackPanel (0).getGridSection().getTrkSelPanel().getFocusButton();
    ASSERT_TRUE (focus.getToggleState());
    // A plain toggle button would switch itself off on this click, so the mark has to be kept up
    // on purpose. triggerClick only posts the click, which is why messages are pumped before the
    // check.
    focus.triggerClick();
    pumpMessages (20);
    EXPECT_TRUE (focus.getToggleState());
    EXPECT_EQ (p.getFocusedTrack(), 0);
}

TEST_F (GridPage, SnapshotChoiceOnTrackOneMovesLinkedTracksAndReturnsTheFocus)
{
    // Only track 2 is linked, so track 3 must stay on snapshot 0 when track 1 changes.
    setPlain ("trk2_snaplink", 1.0f);
    auto& p = buildPage();
    pumpMessages (150);
    ASSERT_EQ (p.getFocusedTrack(), 0);

    auto& trackOneSnapshots = p.getTrackPanel (0).getControlPanel().getSnapshotPanel().getSnapshotSelector();
    trackOneSnapshots.getButton (2).triggerClick();
    pumpMessages (20);
    EXPECT_EQ (plain ("trk1_snap"), 2.0f);

    pumpMessages (130);   // the snapshot panel's reload has run: track 2 followed and took the focus
    EXPECT_EQ (plain ("trk2_snap"), 2.0f);
    EXPECT_EQ (plain ("trk3_snap"), 0.0f);
    EXPECT_EQ (p.getFocusedTrack(), 1);

    // The focus visits the linked track before it returns: 150 ms after the click it is on index
    // 1, and by 550 ms it is back on index 0 with the parameter in agreement.
    pumpMessages (400);
    EXPECT_EQ (p.getFocusedTrack(), 0);
    EXPECT_EQ (plain ("trksel"), 0.0f);
}

TEST_F (GridPage, AfterARefreshTheLoadedTrackSelectionStands)
{
    setPlain ("trk2_snaplink", 1.0f);
    auto& p = buildPage();
    pumpMessages (150);

    // A load: the parameters change, then the page refreshes.
    setPlain ("trksel", 2.0f);
    // With track 2 linked, this change also sets off the follow-up that borrows the focus and
    // hands it back. That must not replace the loaded selection of 2.
    setPlain ("trk1_snap", 3.0f);
    p.refreshAll();
    // A refresh drops the focus at once, and the track selector's parameter decides where it lands
    // later.
    EXPECT_EQ (p.getFocusedTrack(), -1);
    // Longer than the 550 ms that the linked snapshot change above is given, so a late return of
    // the focus to the wrong track would be caught.
    pumpMessages (600);

    EXPECT_EQ (p.getFocusedTrack(), 2);
    EXPECT_EQ (plain ("trksel"), 2.0f);
    EXPECT_EQ (plain ("trk2_snap"), 3.0f);
}

TEST_F (GridPage, StepBarsShareTheStepSwitchState)
{
    auto& p = buildPage();
    // Both references address the same step: index 5 of block index 2 on track index 1. Row 4 is
    // one of the rows of bars standing for that block.
    auto& grid = p.getTrackPanel (1).getGridSection().getBlockPanel (2).getGrid();
    auto& bar = p.getUpperPanel().getStepSliderPanel (1).getUnit (2).getRow (4).getBar (5);

    EXPECT_EQ ((int) bar.getProperties()["isactive"], 0);
    // dontSendNotification keeps the button's listeners silent, so the bar learns of the change
    // through a shared value, not through a click. Value listeners are called asynchronously,
    // hence the pump.
    grid.getStepButton (5).setToggleState (true, juce::dontSendNotification);
    pumpMessages (20);
    EXPECT_EQ ((int) bar.getProperties()["isactive"], 1);
    EXPECT_TRUE ((bool) bar.isactive.getValue());
}

TEST_F (GridPage, SetStepOnWritesTheSwitchIntoTheCurrentSnapshot)
{
    auto& p = buildPage();
    p.setStepOn (2, 7, 3, true);
    // Indices 2, 7 and 3 become tk3, bk8 and oo4 in the property name, and the node is that of
    // track index 2, snapshot 0.
    EXPECT_EQ ((int) snapshotNode (2, 0).getProperty ("tk3_bk8_oo4"), 1);
    EXPECT_TRUE (processor->undoManager.canUndo());

    // Out-of-range tracks, blocks and steps select nothing.
    p.setStepOn (3, 0, 0, true);
    p.setStepOn (0, 8, 0, true);
    p.setStepOn (0, 0, -1, true);
    // A step of -1 clamped to 0 instead of being rejected would have set this property.
    EXPECT_EQ ((int) snapshotNode (0, 0).getProperty ("tk1_bk1_oo1"), 0);
}

TEST_F (GridPage, BlockSizeReachesTheTrackAndTheStepRows)
{
    auto& p = buildPage();
    p.setBlockSize (1, 4, 6);
    EXPECT_EQ (p.getTrackPanel (1).getGridSection().getBlockPanel (4).getGrid().getStepCount(), 6);
    // All six rows of the unit must follow the block's size, not just the row on show.
    for (int r = 0; r < 6; ++r)
        EXPECT_EQ (p.getUpperPanel().getStepSliderPanel (1).getUnit (4).getRow (r).getStepCount(), 6);
    // The size is capped at eight steps, so 12 ends as 8.
    p.setBlockSize (1, 4, 12);
    EXPECT_EQ (p.getTrackPanel (1).getGridSection().getBlockPanel (4).getGrid().getStepCount(), 8);
}

TEST_F (GridPage, RendersUpperAreaAndThreeTrackAreas)
{
    ScopedBaseLookAndFeel look;
    auto& p = buildPage (1260, 400);
    pumpMessages (150);
    const auto image = renderComponent (p);
    saveRender (image, "grid_page_1260x400");

    const auto& palette = *p.palette;
    // Upper area background at the top edge, track area background between track panels.
    EXPECT_EQ (image.getPixelAt (600, 1), palette[2]);
    // Track panels start at x 2, which leaves column 1 uncovered. The upper panel ends at y 221
    // and the first track panel starts at 227, so y 224 lies in the gap between them.
    EXPECT_EQ (image.getPixelAt (1, 300), palette[1]);
    EXPECT_EQ (image.getPixelAt (600, 224), palette[1]);
}

TEST_F (GridPage, SoloInOneTrackReleasesTheOthersAndFocusesIt)
{
    auto& p = buildPage();
    pumpMessages (150);
    // The return type is spelled out because plain deduction would drop the reference, and a
    // button cannot be copied.
    auto solo = [&p] (int t) -> juce::TextButton& {
        return p.getTrackPanel (t).getGridSection().getTrkSelPanel().getSoloButton();
    };
    solo (0).triggerClick();
    pumpMessages (20);
    // The first solo has to be on for certain, or the 0 expected later would not prove that it was
    // released.
    ASSERT_EQ (plain ("trk1_solo"), 1.0f);

    solo (2).triggerClick();
    pumpMessages (20);
    EXPECT_EQ (plain ("trk3_solo"), 1.0f);
    EXPECT_EQ (plain ("trk1_solo"), 0.0f);
    EXPECT_FALSE (solo (0).getToggleState());
    EXPECT_EQ (p.getFocusedTrack(), 2);
}

TEST_F (GridPage, TrackEnabledStateReachesItsControlsOnly)
{
    auto& p = buildPage();
    p.setTrackEnabled (1, false);
    EXPECT_FALSE (p.getTrackPanel (1).getControlPanel().isEnabled());
    EXPECT_FALSE (p.getTrackPanel (1).getGridSection().getBlockPanel (0).isEnabled());
    EXPECT_TRUE (p.getTrackPanel (0).getControlPanel().isEnabled());
    p.setTrackEnabled (1, true);
    EXPECT_TRUE (p.getTrackPanel (1).getGridSection().getBlockPanel (0).isEnabled());
    EXPECT_FALSE (p.getTrackPanel (1).getGridSection().getBlockPanel (4).isEnabled()) << "block page 2 stays hidden";
    // Tracks outside 0 to 2 are ignored; these two calls pass simply by returning.
    p.setTrackEnabled (-1, false);
    p.setTrackEnabled (3, false);
}

TEST_F (GridPage, ReloadViewShowsSnapshotAOfEveryTrackAndFocusesTrackOne)
{
    auto& p = buildPage();
    pumpMessages (150);
    p.setFocusedTrack (2);
    // Moves track index 1 away from snapshot 0 first, so that its return below is a real change.
    p.reloadTrackRows (1, 5);
    ASSERT_EQ (p.getUpperPanel().getStepSliderPanel (1).getUnit (0).getSnapshotIndex(), 5);
    // Written straight into the tree without an undo manager. The bar can show 12 only if
    // reloadView reads the snapshot again.
    snapshotNode (1, 0).setProperty ("tk2_bk1_v1", 12.0, nullptr);

    p.reloadView();
    // Checked without pumping: reloadView does its work before it returns, unlike the delayed
    // start-up focus.
    EXPECT_EQ (p.getFocusedTrack(), 0);
    auto& unit = p.getUpperPanel().getStepSliderPanel (1).getUnit (0);
    EXPECT_EQ (unit.getSnapshotIndex(), 0);
    EXPECT_EQ (unit.getRow (0).getBar (0).getValue(), 12.0);
}

TEST_F (GridPage, BlockPageSwitchesTheTracksUnits)
{
    auto& p = buildPage();
    p.setUnitPage (2, 1);
    auto& panel = p.getUpperPanel().getStepSliderPanel (2);
    // Page 1 shows units 4 to 7 and page 0 shows units 0 to 3; all eight exist throughout and only
    // their visibility changes.
    for (int b = 0; b < 8; ++b)
        EXPECT_EQ (panel.getUnit (b).isVisible(), b >= 4) << b;
    p.setUnitPage (2, 0);
    EXPECT_TRUE (panel.getUnit (0).isVisible());
    EXPECT_FALSE (panel.getUnit (7).isVisible());
}

TEST_F (GridPage, StandsInTheEditorAtBaseSize)
{
    ScopedBaseLookAndFeel look;
    buildPage();
    editor->setSize (1260, 492);
    pumpMessages (150);
    // The page may be a direct child of the main panel or the content of its first tab, so both
    // places are tried.
    auto* grid = editor->mainPanel.findChildWithID ("gridmodemain");
    if (grid == nullptr)
        grid = editor->mainPanel.tabbedComponent.getTabContentComponent (0);
    ASSERT_EQ (grid, page);
    // isShowing needs a window on screen, which a test run may not have, so plain visibility is
    // accepted as well.
    EXPECT_TRUE (page->isShowing() || page->isVisible());
    EXPECT_GT (page->getHeight(), 300);
    saveRender (renderComponent (*editor), "editor_with_grid_page");
}

TEST_F (GridPage, GridCommandsReachThePanelsFoundById)
{
    auto& p = buildPage();
    pumpMessages (150);
    auto* section = p.findChildWithID ("gridtrk2")->findChildWithID ("gridsec2");
    auto& grid = p.getTrackPanel (1).getGridSection().getBlockPanel (0).getGrid();

    // A pattern change made behind the panels' back, then the reload command.
    snapshotNode (1, 0).setProperty ("tk2_bk1_oo2", 1, nullptr);
    ASSERT_FALSE (grid.getStepButton (1).getToggleState());
    // The section is reached as a bare component by its ID, so the command number is all that the
    // sender needs to know. The message is queued and takes effect once pumped.
    section->postCommandMessage (2000);
    pumpMessages (20);
    EXPECT_TRUE (grid.getStepButton (1).getToggleState());

    // Initialise from the track's control column clears its switches, in the tree too.
    p.getTrackPanel (1).getControlPanel().postCommandMessage (1);
    pumpMessages (20);
    EXPECT_FALSE (grid.getStepButton (1).getToggleState());
    EXPECT_EQ ((int) snapshotNode (1, 0).getProperty ("tk2_bk1_oo2"), 0);

    // A step-slider panel reloads its rows on 2000.
    snapshotNode (2, 0).setProperty ("tk3_bk2_g4", 9.0, nullptr);
    p.findChildWithID ("gridupper")->findChildWithID ("gridssunit3")->postCommandMessage (2000);
    pumpMessages (30);
    EXPECT_EQ (p.getUpperPanel().getStepSliderPanel (2).getUnit (1).getRow (1).getBar (3).getValue(), 9.0);
}

TEST_F (GridPage, UndoOfATrackChoiceMovesTheFocusBack)
{
    auto& p = buildPage();
    pumpMessages (150);
    // Starts a fresh transaction so that the undo below takes back the track choice and nothing
    // done while the page was being built.
    processor->undoManager.beginNewTransaction();
    p.getUpperPanel().getTrackSelector().getButton (2).triggerClick();
    pumpMessages (300);   // the parameter state records its values on its own timer
    ASSERT_EQ (plain ("trksel"), 2.0f);
    ASSERT_EQ (p.getFocusedTrack(), 2);
    processor->undoManager.beginNewTransaction();

    ASSERT_TRUE (processor->undoManager.undo());
    // The restored parameter reaches the focus the same way as a host change, so the wait must
    // outlast the selector's 100 ms debounce.
    pumpMessages (200);
    EXPECT_EQ (plain ("trksel"), 0.0f);
    EXPECT_EQ (p.getFocusedTrack(), 0);
    EXPECT_TRUE (p.getTrackPanel (0).getGridSection().getTrkSelPanel().getFocusButton().getToggleState());
}
