/*
 * Tests the strip of controls under a block's grid: name label, direction buttons, size slider,
 * random button and shift arrows. The controls are driven by parameters, commands or clicks, and
 * the effects are read back from the step rows in the tree, the grid's buttons, the parameters and
 * the page's focused track. Size parameters count from 0, while setBlockSize and getStepCount deal
 * in real step counts, so a size of 6 means seven steps.
 */
#include "gui/grid/QoVREL_GridMode_Block_CtrlPanel.h"
#include "tests/gui/grid/TrackSideSupport.h"
#include "tests/gui/support/GuiTestSupport.h"

namespace
{
    class BlockControls : public GridProcessorFixture
    {
    protected:
        QoVREL_GridMode_MainPanel& build()
        {
            auto& p = buildPage();
            pumpMessages (400);
            return p;
        }

        QoVREL_GridMode_BlockPanel& block (int t, int b)
        {
            return page->getTrackPanel (t).getGridSection().getBlockPanel (b);
        }
        QoVREL_GridMode_Block_CtrlPanel& controls (int t, int b) { return block (t, b).getControlPanel(); }
    };
}

TEST_F (BlockControls, LayoutOfAFourHundredByFortyPanel)
{
    build();
    auto& c = controls (0, 0);
    c.setBounds (0, 0, 400, 40);
    // The label and the random button are squares whose side is the height of 40 less 1 pixel
    // above and below.
    EXPECT_EQ (c.getNameLabel().getBounds(), juce::Rectangle<int> (1, 1, 38, 38));
    EXPECT_EQ (c.getDirectionSelector().getBounds(), juce::Rectangle<int> (40, 1, 161, 38));
    EXPECT_EQ (c.getSizeSlider().getBounds(), juce::Rectangle<int> (202, 1, 100, 38));
    EXPECT_EQ (c.getRandomButton().getBounds(), juce::Rectangle<int> (304, 1, 38, 38));
    EXPECT_EQ (c.getShiftArrows().getBounds(), juce::Rectangle<int> (343, 1, 56, 38));
    // Arrow bounds are relative to the pair's own area, not to the panel: its height of 38 less 1
    // on either side gives 36.
    EXPECT_EQ (c.getShiftArrows().getArrow (0).getBounds(), juce::Rectangle<int> (2, 1, 25, 36));
    EXPECT_EQ (c.getShiftArrows().getArrow (1).getBounds(), juce::Rectangle<int> (29, 1, 25, 36));
}

TEST_F (BlockControls, BlockPanelStacksLightGridAndControls)
{
    build();
    auto& b = block (0, 0);
    b.setBounds (0, 0, 202, 102);
    // h = 100: light a = 11, grid 44, gap 4, controls 41
    EXPECT_EQ (b.getLight().getBounds(), juce::Rectangle<int> (1, 1, 200, 10));
    // A border of 1 leaves 200 by 100, shared out as 11 + 44 + 4 + 41. The light uses 10 of its
    // 11, and the grid starts at 1 + 11 = 12.
    EXPECT_EQ (b.getGrid().getBounds(), juce::Rectangle<int> (1, 12, 200, 44));
    EXPECT_EQ (b.getControlPanel().getBounds(), juce::Rectangle<int> (1, 60, 200, 41));
}

TEST_F (BlockControls, NamesColoursAndIdsFollowTrackAndBlock)
{
    build();
    auto& c = controls (1, 2);
    // Indices count from 0 but visible names and ids count from 1, so track index 1 and block
    // index 2 become "3", "trk2_size3" and "g_t2_b3_rnd".
    EXPECT_EQ (c.getNameLabel().getText(), "3");
    EXPECT_EQ (c.getNameLabel().trackIndex, 1);
    EXPECT_EQ (c.getNameLabel().blockIndex, 2);
    EXPECT_EQ (c.getNameLabel().findColour (juce::Label::textColourId), (*page->palette)[4]);
    EXPECT_EQ (c.getSizeSlider().getMidiLearnId(), "trk2_size3");
    EXPECT_EQ (c.getRandomButton().getMidiLearnId(), "g_t2_b3_rnd");
    EXPECT_EQ (c.getSizeSlider().getName(), "Clock");

    setPlain ("trk2_dir3", 2.0f);
    pumpMessages (150);
    EXPECT_TRUE (c.getDirectionSelector().getButton (2).getToggleState());
}

TEST_F (BlockControls, TheSizeParameterShowsItsStepsHereAndInTheValueRowsAndFocusesTheTrack)
{
    build();
    ASSERT_EQ (page->getFocusedTrack(), 0);
    // Changing the parameter alone must be enough: the slider text, the grid, the value rows and
    // the focus all have to follow without a click.
    setPlain ("trk2_size3", 6.0f);
    pumpMessages (30);
    auto& c = controls (1, 2);
    EXPECT_EQ (c.getSizeSlider().getTextFromValue (c.getSizeSlider().getValue()), "Size 7");
    EXPECT_EQ (block (1, 2).getGrid().getStepCount(), 7);
    // The value rows belong to the upper panel, so the new size has to reach them across the page
    // and not just the block's own grid.
    for (int r = 0; r < 6; ++r)
        EXPECT_EQ (page->getUpperPanel().getStepSliderPanel (1).getUnit (2).getRow (r).getStepCount(), 7) << r;
    EXPECT_EQ (page->getFocusedTrack(), 1);
    EXPECT_EQ (c.getSizeSlider().getTextFromValue (0.0), "Size 1");
    EXPECT_EQ (c.getSizeSlider().getTextFromValue (7.0), "Size 8");
}

TEST_F (BlockControls, RandomiseChangesOnlyTheShownStepsAndInitialiseClearsAll)
{
    build();
    page->setBlockSize (2, 4, 3);
    auto& grid = block (2, 4).getGrid();
    auto node = snapshotNode (2, 0);
    writeTreeRow (node, 2, 4, "11111111");
    // The row went straight into the tree, so the buttons have to read it again. Randomising
    // writes hidden steps from the button states, and stale buttons would spoil the check on steps
    // 4 to 8.
    grid.readRowFromTree (0);

    // A random draw can happen to give 111 again, so up to 20 tries are made before the shown
    // steps count as unchanged.
    bool changed = false;
    for (int i = 0; i < 20 && ! changed; ++i)
    {
        controls (2, 4).handleCommandMessage (0);
        EXPECT_EQ (treeRow (node, 2, 4).substr (3), "11111");
        changed = treeRow (node, 2, 4).substr (0, 3) != "111";
    }
    EXPECT_TRUE (changed);

    // Command 0 above randomises only the shown steps; command 1 also clears the hidden ones,
    // hence eight zeros with three steps shown.
    controls (2, 4).handleCommandMessage (1);
    EXPECT_EQ (treeRow (node, 2, 4), "00000000");
    EXPECT_EQ (page->getFocusedTrack(), 0) << "neither focuses the track";
}

TEST_F (BlockControls, AnArrowRotatesTheShownStepsAndFocusesTheTrack)
{
    build();
    page->setBlockSize (1, 0, 4);
    auto& grid = block (1, 0).getGrid();
    writeTreeRow (snapshotNode (1, 0), 1, 0, "10000001");
    grid.readRowFromTree (0);

    // Arrow 1 rotates right within the four shown steps: 1000 becomes 0100, and the hidden 0001
    // stays in place.
    controls (1, 0).getShiftArrows().getArrow (1).triggerClick();
    pumpMessages (30);
    EXPECT_EQ (treeRow (snapshotNode (1, 0), 1, 0), "01000001");
    EXPECT_EQ (page->getFocusedTrack(), 1);

    // Arrow 0 rotates left and wraps: 0100 becomes 1000 after the first click and 0001 after the
    // second.
    controls (1, 0).getShiftArrows().getArrow (0).triggerClick();
    controls (1, 0).getShiftArrows().getArrow (0).triggerClick();
    pumpMessages (30);
    EXPECT_EQ (treeRow (snapshotNode (1, 0), 1, 0), "00010001");
}

TEST_F (BlockControls, ALoadedBlockTakesItsDirectionAndSizeFromTheModel)
{
    build();
    auto& stored = processor->gridData.tracks[0].snapshots[0].blocks[1];
    stored.direction = 9;
    stored.size = 1;
    // The values were put into the grid data behind the controls' back; loading has to bring them
    // to the buttons, the grid and the parameters.
    block (0, 1).loadFromModel (processor->gridData, 0);
    pumpMessages (150);
    EXPECT_TRUE (controls (0, 1).getDirectionSelector().getButton (3).getToggleState()) << "a direction beyond 3 chooses the last";
    // The direction is limited to 3 before it reaches the parameter, so the stored 9 does not come
    // through.
    EXPECT_EQ (plain ("trk1_dir2"), 3.0f);
    EXPECT_EQ (plain ("trk1_size2"), 1.0f);
    EXPECT_EQ (block (0, 1).getGrid().getStepCount(), 2);

    block (0, 1).loadFromModel (processor->gridData, 8);   // no such snapshot: nothing
    // The rejected index must not replace the snapshot that the grid reads and writes.
    EXPECT_EQ (block (0, 1).getGrid().getSnapshotIndex(), 0);
}

TEST_F (BlockControls, Renders)
{
    ScopedBaseLookAndFeel look;
    build();
    auto& c = controls (0, 2);
    c.setBounds (0, 0, 400, 40);
    const auto image = renderComponent (c);
    saveRender (image, "trackside_block_controls_400x40");
    // The child controls start at 1, 1, so the corner pixel shows the panel's own background.
    EXPECT_EQ (image.getPixelAt (0, 0), (*page->palette)[1]);
}

// The "R" buttons post their command to the panel that holds them.
TEST_F (BlockControls, LeftPressesOnTheRButtonsRandomiseTheirBlockAndTheirTrack)
{
    build();
    auto node = snapshotNode (0, 0);
    for (int b = 0; b < 8; ++b)
        writeTreeRow (node, 0, b, "11111111");
    // The rows were written behind the buttons' back; reloading makes the buttons hold the same on
    // steps as the tree before the first random press.
    page->getTrackPanel (0).reloadBlocks();
    pumpMessages (50);

    auto& blockButton = controls (0, 1).getRandomButton();
    const auto centre = blockButton.getLocalBounds().getCentre();
    bool changed = false;
    for (int i = 0; i < 20 && ! changed; ++i)
    {
        blockButton.mouseDown (leftMouseAt (blockButton, centre, centre));
        blockButton.mouseUp (leftMouseAt (blockButton, centre, centre));
        // The posted command runs only once messages are dispatched, so the row cannot be judged
        // before this pump.
        pumpMessages (10);
        // The block shows four steps here, so only the first four characters may change and the
        // last four must stay on.
        changed = treeRow (node, 0, 1).substr (0, 4) != "1111";
    }
    EXPECT_TRUE (changed);
    EXPECT_EQ (treeRow (node, 0, 1).substr (4), "1111");
    EXPECT_EQ (treeRow (node, 0, 0), "11111111") << "other blocks untouched";

    // The loop below watches the first block, which the block button left all on; a change there
    // can only come from the track's button.
    auto& trackButton = page->getTrackPanel (0).getControlPanel().getRandomButton();
    for (int i = 0; i < 20 && treeRow (node, 0, 0).substr (0, 4) == "1111"; ++i)
    {
        trackButton.mouseDown (leftMouseAt (trackButton, { 3, 3 }, { 3, 3 }));
        trackButton.mouseUp (leftMouseAt (trackButton, { 3, 3 }, { 3, 3 }));
        pumpMessages (10);
    }
    EXPECT_NE (treeRow (node, 0, 0).substr (0, 4), "1111");
    EXPECT_EQ (treeRow (node, 0, 0).substr (4), "1111");
}
