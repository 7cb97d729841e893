/*
 * Builds the grid page on a live processor and checks a track panel from both ends: its layout and
 * buttons on one side, the parameters and the pattern tree on the other. Tests either set a
 * parameter or write tree rows and look at the components, or operate a component and read the
 * parameter or tree back. Much of the work between the two is deferred, so the message loop has to
 * be pumped before a result is read. Rows written straight into the tree appear in the grids after
 * a reload or a snapshot change. The last tests render the panels to images.
 */
#include "gui/grid/QoVREL_GridMode_TrackPanel.h"
#include "tests/gui/grid/TrackSideSupport.h"
#include "tests/gui/support/GuiTestSupport.h"

namespace
{
    class TrackPanel : public GridProcessorFixture
    {
    protected:
        // The 400 ms let the page's timers and posted messages run once, so that a test starts
        // from a settled page and not in the middle of its first refresh.
        QoVREL_GridMode_MainPanel& build()
        {
            auto& p = buildPage();
            pumpMessages (400);
            return p;
        }

        QoVREL_GridMode_TrackPanel& track (int t) { return page->getTrackPanel (t); }
        SnapshotPanel& snapshots (int t) { return track (t).getControlPanel().getSnapshotPanel(); }
    };

    struct WidthCase
    {
        int width;
        juce::Rectangle<int> section, column;
    };

    class TrackPanelWidth : public TrackPanel, public ::testing::WithParamInterface<WidthCase>
    {
    };
}

// The height is 57 throughout, so both parts are 55 high. The expected widths fit 70 and 30
// percent of the width less 2: for 1256 that is 1254, giving 877 for the section and 376 for the
// column, from which a margin of 6 on either side leaves 364.
TEST_P (TrackPanelWidth, SplitsIntoGridSectionAndControlColumn)
{
    const auto c = GetParam();
    build();
    track (0).setBounds (0, 0, c.width, 57);
    EXPECT_EQ (track (0).getGridSection().getBounds(), c.section);
    EXPECT_EQ (track (0).getControlPanel().getBounds(), c.column);
}

// 100 wide: the margin 0 is raised to 1. 5000 wide: the margin 25 is held at 20.
INSTANTIATE_TEST_SUITE_P (Widths, TrackPanelWidth,
                          ::testing::Values (WidthCase { 100, { 1, 1, 68, 55 }, { 71, 1, 27, 55 } },
                                             WidthCase { 1256, { 1, 1, 877, 55 }, { 885, 1, 364, 55 } },
                                             WidthCase { 5000, { 1, 1, 3498, 55 }, { 3520, 1, 1459, 55 } }));

// Unlike the width cases above, nothing is resized here: the sizes are those the page itself gives
// track 2. The column's own bounds are asserted first because the child rectangles are relative to
// it and make sense only at 364 by 53.
TEST_F (TrackPanel, ControlColumnAndSnapshotPanelAtTheGridPagesSize)
{
    build();
    auto& column = track (1).getControlPanel();
    ASSERT_EQ (column.getBounds(), juce::Rectangle<int> (885, 1, 364, 53));
    EXPECT_EQ (column.getRandomButton().getBounds(), juce::Rectangle<int> (2, 2, 20, 49));
    EXPECT_EQ (column.getMasterChainerSelector().getBounds(), juce::Rectangle<int> (25, 2, 62, 49));
    EXPECT_EQ (column.getSnapshotPanel().getBounds(), juce::Rectangle<int> (90, 2, 126, 49));
    EXPECT_EQ (column.getSettingsPanel().getBounds(), juce::Rectangle<int> (218, 1, 145, 51));

    auto& panel = snapshots (1);
    EXPECT_EQ (panel.getTitleLabel().getBounds(), juce::Rectangle<int> (5, 2, 63, 16));
    EXPECT_EQ (panel.getLinkToggle().getBounds(), juce::Rectangle<int> (69, 6, 51, 11));
    EXPECT_EQ (panel.getSnapshotSelector().getBounds(), juce::Rectangle<int> (1, 21, 124, 27));
    EXPECT_EQ (panel.getOutline().getBounds(), juce::Rectangle<float> (1.0f, 1.0f, 124.0f, 47.0f));
}

// Track 1 is the one the others link to, so its toggle exists but has no parent component. Track 3
// shows the normal case, with the 1-based track number in its learn id.
TEST_F (TrackPanel, TrackOneHasNoLinkToggle)
{
    build();
    auto& panel = snapshots (0);
    EXPECT_EQ (panel.getLinkToggle().getParentComponent(), nullptr);
    EXPECT_TRUE (panel.getSnapshotSelector().isVisible());
    EXPECT_EQ (snapshots (2).getLinkToggle().getParentComponent(), &snapshots (2));
    EXPECT_EQ (snapshots (2).getLinkToggle().getButtonText(), "Link To Trk1");
    EXPECT_EQ (snapshots (2).getLinkToggle().getMidiLearnId(), "trk3_snaplink");
}

// The two snapshots start out different, 5 and 1, so that taking over track 1's value can be seen.
// Unlinking leaves 5 in place and does not bring back the earlier 1.
TEST_F (TrackPanel, LinkingTakesTrackOnesSnapshotAndUnlinkingKeepsIt)
{
    setPlain ("trk1_snap", 5.0f);
    setPlain ("trk2_snap", 1.0f);
    build();
    auto& link = snapshots (1).getLinkToggle();

    // triggerClick posts the click instead of running it, so the link parameter changes only once
    // messages are pumped.
    link.triggerClick();
    pumpMessages (200);
    EXPECT_EQ (plain ("trk2_snaplink"), 1.0f);
    EXPECT_FALSE (snapshots (1).getSnapshotSelector().isVisible());
    EXPECT_EQ (plain ("trk2_snap"), 5.0f);

    link.triggerClick();
    pumpMessages (200);
    EXPECT_EQ (plain ("trk2_snaplink"), 0.0f);
    EXPECT_TRUE (snapshots (1).getSnapshotSelector().isVisible());
    EXPECT_EQ (plain ("trk2_snap"), 5.0f);
}

// Here the parameter changes without a click, so the selector can only be hidden by the panel
// reacting to the parameter.
TEST_F (TrackPanel, AHostChangeOfTheLinkHidesTheSnapshotButtons)
{
    build();
    setPlain ("trk3_snaplink", 1.0f);
    pumpMessages (30);
    EXPECT_FALSE (snapshots (2).getSnapshotSelector().isVisible());
}

namespace
{
    class StoredMasterChainer : public TrackPanel, public ::testing::WithParamInterface<std::pair<int, float>>
    {
    };
}

// The out-of-range number is put into the model directly, as a loaded state could hold it.
// refreshFromModel has to bring it into 0 to 2 before it reaches the parameter and the buttons: 5
// becomes 2, -3 becomes 0, and 1 passes unchanged.
TEST_P (StoredMasterChainer, IsClampedToTheThreeChainers)
{
    build();
    processor->gridData.tracks[0].snapshots[0].masterChainer = GetParam().first;
    track (0).refreshFromModel();
    pumpMessages (50);
    EXPECT_EQ (plain ("trk1_masterchainer"), GetParam().second);
    EXPECT_TRUE (track (0).getControlPanel().getMasterChainerSelector().getButton ((int) GetParam().second).getToggleState());
}

INSTANTIATE_TEST_SUITE_P (Values, StoredMasterChainer,
                          ::testing::Values (std::make_pair (5, 2.0f), std::make_pair (-3, 0.0f), std::make_pair (1, 1.0f)));

// With three steps shown and all eight switched on, any change in characters 3 to 7 of a row would
// mean that hidden steps were touched.
TEST_F (TrackPanel, RandomiseChangesOnlyTheShownStepsOfEveryBlock)
{
    build();
    auto node = snapshotNode (0, 0);
    for (int b = 0; b < 8; ++b)
    {
        page->setBlockSize (0, b, 3);
        writeTreeRow (node, 0, b, "11111111");
    }
    track (0).reloadBlocks();
    // The sizes are set again so that three steps are shown whatever the reload did to them.
    for (int b = 0; b < 8; ++b)
        page->setBlockSize (0, b, 3);
    auto& column = track (0).getControlPanel();
    EXPECT_EQ (column.getRandomButton().getMidiLearnId(), "grid_rnd1");

    // Command 0 randomises. Calling the handler directly runs it at once, so the tree can be read
    // without pumping.
    column.handleCommandMessage (0);
    bool anyChanged = false;
    for (int b = 0; b < 8; ++b)
    {
        const auto row = treeRow (node, 0, b);
        EXPECT_EQ (row.substr (3), "11111") << "block " << b;
        // One row may come out as 111 again by chance, so a change is asked for across the 24
        // shown steps and not in each block.
        anyChanged = anyChanged || row.substr (0, 3) != "111";
    }
    EXPECT_TRUE (anyChanged);
}

// Command 1 clears the track. The pattern is written without undo, so a single undo has the
// clearing of all eight blocks to take back and must stop at the pattern.
TEST_F (TrackPanel, InitialiseClearsEveryStepAndIsOneUndoStep)
{
    build();
    auto node = snapshotNode (2, 0);
    for (int b = 0; b < 8; ++b)
        writeTreeRow (node, 2, b, "10110111");
    track (2).reloadBlocks();
    pumpMessages (50);

    track (2).getControlPanel().handleCommandMessage (1);
    for (int b = 0; b < 8; ++b)
        EXPECT_EQ (treeRow (node, 2, b), "00000000") << b;
    // Lets any delayed work of the command finish before it is undone.
    pumpMessages (60);
    processor->undoManager.undo();
    for (int b = 0; b < 8; ++b)
        EXPECT_EQ (treeRow (node, 2, b), "10110111") << b;

    track (2).getControlPanel().handleCommandMessage (7);   // ignored
    EXPECT_EQ (treeRow (node, 2, 0), "10110111");
}

TEST_F (TrackPanel, ASnapshotChangeReloadsTheBlocksAfterTheRefreshTimer)
{
    build();
    // The row goes into snapshot index 3 while index 0 is shown, so the grid has no reason to
    // change until the parameter moves.
    writeTreeRow (snapshotNode (1, 3), 1, 0, "11001100");
    setPlain ("trk2_snap", 3.0f);
    auto& grid = track (1).getGridSection().getBlockPanel (0).getGrid();
    EXPECT_EQ (stepStates (grid), "00000000") << "the reload waits for the snapshot panel's timer";
    pumpMessages (200);
    EXPECT_EQ (stepStates (grid), "11001100");
    EXPECT_EQ (grid.getSnapshotIndex(), 3);
}

TEST_F (TrackPanel, RendersTheControlColumn)
{
    ScopedBaseLookAndFeel look;
    setPlain ("trk2_snaplink", 1.0f);
    build();
    saveRender (renderComponent (track (1).getControlPanel()), "trackside_track2_column");
    const auto image = renderComponent (snapshots (0));
    saveRender (image, "trackside_track1_snapshots");
    // The outline is filled in palette entry 11 around the title.
    EXPECT_EQ (image.getPixelAt (3, 3), (*page->palette)[11]);
}

TEST_F (TrackPanel, RendersTheTrackAreaOfTheEditorAtBaseSize)
{
    ScopedBaseLookAndFeel look;
    setPlain ("trk3_snaplink", 1.0f);
    setPlain ("trk2_page", 1.0f);
    writeTreeRow (snapshotNode (0, 0), 0, 0, "10011010");
    buildPage();
    editor->setSize (QovrelAudioProcessorEditor::baseWidth, QovrelAudioProcessorEditor::baseHeight);
    pumpMessages (400);
    const auto image = renderComponent (*editor);
    saveRender (image, "trackside_editor_base_size");

    // Track 1's first block shows its switches: step 1 on in the track colour, step 2 off.
    auto& grid = page->getTrackPanel (0).getGridSection().getBlockPanel (0).getGrid();
    // If the switches were not loaded, the colour comparison below would say nothing, so this
    // check ends the test.
    ASSERT_EQ (stepStates (grid), "10011010");
    // The image covers the whole editor, so the button bounds are converted from the grid's
    // coordinates to the editor's before a pixel is picked.
    const auto on = editor->getLocalArea (&grid, grid.getStepButton (0).getBounds()).getCentre();
    const auto off = editor->getLocalArea (&grid, grid.getStepButton (1).getBounds()).getCentre();
    EXPECT_NE (image.getPixelAt (on.x, on.y), image.getPixelAt (off.x, off.y));
}
