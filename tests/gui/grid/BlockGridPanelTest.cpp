/*
 * Tests the step grid of a block: painting steps with press and drag, rotating, randomising and
 * clearing them, undo, hover and cell layout. The press decides whether a drag switches steps on
 * or off, and edits go to the tree row of the snapshot last given to readRowFromTree. Most tests
 * therefore write a row, show it, act on the grid, and compare the buttons with the tree. Pauses
 * matter in the undo tests, because edits close together in time are undone as one.
 */
#include "gui/grid/QoVREL_GridMode_Block_GridPanel.h"
#include "tests/gui/grid/TrackSideSupport.h"
#include "tests/gui/support/GuiTestSupport.h"

namespace
{
    // The grid of block 1 of track 1 on a built page, showing `steps` steps.
    class BlockGrid : public GridProcessorFixture
    {
    protected:
        QoVREL_GridMode_Block_GridPanel& grid (int steps = 8, int track = 0, int block = 0)
        {
            // Only the first call builds the page; later calls in the same test just set the size
            // of the block they ask for.
            if (page == nullptr)
            {
                buildPage();
                pumpMessages (300);   // start-up focus and block sizes applied
                // Start-up may leave entries in the undo history. Clearing it means that the undo
                // tests, and the check that nothing can be undone, see only their own edits.
                processor->undoManager.clearUndoHistory();
            }
            page->setBlockSize (track, block, steps);
            return page->getTrackPanel (track).getGridSection().getBlockPanel (block).getGrid();
        }

        // Puts a row into the current snapshot and shows it.
        void showRow (QoVREL_GridMode_Block_GridPanel& g, const std::string& row, int track = 0, int block = 0)
        {
            writeTreeRow (snapshotNode (track, 0), track, block, row);
            // Writing to the tree alone is not relied on to refresh the buttons, so the row is
            // read back explicitly. This also makes snapshot 0 the target of later edits.
            g.readRowFromTree (0);
        }

        std::string row (int track = 0, int block = 0) const { return treeRow (snapshotNode (track, 0), track, block); }
    };
}

TEST_F (BlockGrid, PressOnAnOffStepAndDragSwitchesEveryStepPassedOn)
{
    auto& g = grid();
    showRow (g, "01010000");
    // The first step is off, so the press sets the stroke to switch on. Steps 2 and 4 are already
    // on and stay on, which shows that passing over a step sets it and does not toggle it.
    pressDragRelease (g, cellCentre (g, 0), { cellCentre (g, 1), cellCentre (g, 2), cellCentre (g, 3) });
    EXPECT_EQ (stepStates (g), "11110000");
    EXPECT_EQ (row(), "11110000");
    const auto stored = snapshotNode (0, 0).getProperty ("tk1_bk1_oo3");
    EXPECT_TRUE (stored.isInt()) << "a switch is stored as an int";
}

TEST_F (BlockGrid, PressOnAnOnStepAndDragSwitchesThePassedStepsOff)
{
    auto& g = grid();
    showRow (g, "01111000");
    // Step 5 is on but the drag stops before it, so it must survive.
    pressDragRelease (g, cellCentre (g, 1), { cellCentre (g, 2), cellCentre (g, 3) });
    EXPECT_EQ (stepStates (g), "00001000");
    EXPECT_EQ (row(), "00001000");
}

TEST_F (BlockGrid, DraggingAboveOrBelowTheGridPaintsByHorizontalPositionOnly)
{
    auto& g = grid();
    // The drag goes 60 pixels above the grid and then 80 below it; only the x positions, over
    // steps 2 and 3, may count.
    pressDragRelease (g, cellCentre (g, 0), { { cellCentre (g, 1).x, -60 }, { cellCentre (g, 2).x, g.getHeight() + 80 } });
    EXPECT_EQ (row(), "11100000");
}

TEST_F (BlockGrid, PressInTheGapPaintsWithThePreviousPressState)
{
    auto& g = grid();
    showRow (g, "11110000");
    const auto cell0 = g.getCellRects()[0];
    // getRight is one past the cell's last pixel, so this point lies just outside the first cell.
    const juce::Point<int> gap (cell0.getRight(), cell0.getCentreY());
    ASSERT_EQ (g.getStepButtonAt (gap), nullptr);

    // No earlier press: a drag from the gap paints off.
    pressDragRelease (g, gap, { cellCentre (g, 1), cellCentre (g, 2) });
    EXPECT_EQ (row(), "10010000");

    // After a press that switched a step on, the gap drag paints on.
    pressDragRelease (g, cellCentre (g, 5), {});
    // Step 6 is now on from the press above, and the drag adds step 2, taking 10010000 through
    // 10010100 to 11010100.
    pressDragRelease (g, gap, { cellCentre (g, 1) });
    EXPECT_EQ (row(), "11010100");
}

TEST_F (BlockGrid, BlocksOfTheHiddenPageTakeNoClicks)
{
    // Block index 5 is not on the page of blocks that is showing, so its grid must ignore the
    // press even though the cell has a valid position.
    auto& g = grid (8, 0, 5);
    pressDragRelease (g, cellCentre (g, 4), {});
    EXPECT_EQ (treeRow (snapshotNode (0, 0), 0, 5), "00000000");
}

TEST_F (BlockGrid, HiddenStepsTakeNoClicksOrDrags)
{
    auto& g = grid (4);
    // Only shown steps have cell rectangles, so the last one belongs to step 4 and anything to its
    // right is empty.
    const auto last = g.getCellRects().getLast();
    const juce::Point<int> beyond (last.getRight() + 5, last.getCentreY());
    EXPECT_EQ (g.getStepButtonAt (beyond), nullptr);
    pressDragRelease (g, cellCentre (g, 3), { beyond, { g.getWidth() - 2, 5 } });
    EXPECT_EQ (row(), "00010000");
    EXPECT_FALSE (g.getStepButton (4).isVisible());
    EXPECT_FALSE (g.getStepButton (4).isEnabled());
}

TEST_F (BlockGrid, ClicksMoreThanThirtyMillisecondsApartAreUndoneOneAtATime)
{
    auto& g = grid();
    pressDragRelease (g, cellCentre (g, 0), {});
    // 80 ms is well over the 30 ms limit, so the next click starts an undo step of its own.
    pumpMessages (80);
    pressDragRelease (g, cellCentre (g, 2), {});
    pumpMessages (80);
    ASSERT_EQ (row(), "10100000");

    processor->undoManager.undo();
    EXPECT_EQ (row(), "10000000");
    EXPECT_EQ (stepStates (g), "10000000") << "the buttons re-read the tree after an undo";
    processor->undoManager.undo();
    EXPECT_EQ (row(), "00000000");
    EXPECT_EQ (stepStates (g), "00000000");
    processor->undoManager.redo();
    EXPECT_EQ (stepStates (g), "10000000");
}

TEST_F (BlockGrid, OneDragIsOneUndoStep)
{
    auto& g = grid();
    // The pause before the drag keeps it apart from earlier edits, and the one after closes its
    // undo step. A single undo must then take back all four switches.
    pumpMessages (80);
    pressDragRelease (g, cellCentre (g, 0), { cellCentre (g, 1), cellCentre (g, 2), cellCentre (g, 3) });
    pumpMessages (80);
    processor->undoManager.undo();
    EXPECT_EQ (row(), "00000000");
}

TEST_F (BlockGrid, TheRowOfAShiftIsUndoneTogether)
{
    auto& g = grid (5);
    showRow (g, "11000101");
    pumpMessages (80);
    // Direction 0 rotates the five shown steps left, 11000 to 10001, and leaves the hidden 101.
    // Several steps change, yet one undo has to restore them all.
    g.shiftSteps (0);
    pumpMessages (80);
    ASSERT_EQ (row(), "10001101");
    processor->undoManager.undo();
    EXPECT_EQ (row(), "11000101");
    EXPECT_EQ (stepStates (g), "11000101");
}

namespace
{
    struct ShiftCase
    {
        int steps;
        std::string before;
        // 0 rotates left, 1 rotates right.
        int direction;
        std::string after;
    };

    class BlockGridShift : public BlockGrid, public ::testing::WithParamInterface<ShiftCase>
    {
    };
}

TEST_P (BlockGridShift, RotatesTheShownStepsAndLeavesTheHiddenOnes)
{
    const auto c = GetParam();
    auto& g = grid (c.steps);
    showRow (g, c.before);
    g.shiftSteps (c.direction);
    EXPECT_EQ (stepStates (g), c.after);
    EXPECT_EQ (row(), c.after);
}

// With five steps, 11000 turns into 10001 or 01100 while the last three characters stay. With
// eight, the end step wraps round to the other side. With one shown step there is nothing to
// rotate, so the row stays as it was.
INSTANTIATE_TEST_SUITE_P (Cases, BlockGridShift,
                          ::testing::Values (ShiftCase { 5, "11000101", 0, "10001101" },
                                             ShiftCase { 5, "11000101", 1, "01100101" },
                                             ShiftCase { 8, "10000001", 0, "00000011" },
                                             ShiftCase { 8, "10000001", 1, "11000000" },
                                             ShiftCase { 1, "10110000", 0, "10110000" }));

TEST_F (BlockGrid, RandomiseChangesOnlyTheShownStepsAndWritesAllEight)
{
    auto& g = grid (3);
    auto node = snapshotNode (0, 0);
    // With the properties gone, whatever the tree holds at the end must have been written by
    // randomising.
    for (int k = 1; k <= 8; ++k)
        node.removeProperty ("tk1_bk1_oo" + juce::String (k), nullptr);
    // No notification is sent, so this setup changes the buttons without writing to the tree.
    for (int k = 0; k < 8; ++k)
        g.getStepButton (k).setToggleState (true, juce::dontSendNotification);

    bool anyShownChanged = false;
    for (int attempt = 0; attempt < 20 && ! anyShownChanged; ++attempt)
    {
        g.randomiseOrClear (false);
        EXPECT_EQ (stepStates (g).substr (3), "11111");
        anyShownChanged = stepStates (g).substr (0, 3) != "111";
    }
    EXPECT_TRUE (anyShownChanged);
    // Steps 4 to 8 keep their state but are still written, from the buttons, since the tree had no
    // values for them.
    EXPECT_EQ (row(), stepStates (g)) << "all eight written";
}

TEST_F (BlockGrid, ClearSwitchesAllEightOffWithoutFocusingTheTrack)
{
    auto& g = grid (3, 1, 2);
    showRow (g, "11111111", 1, 2);
    ASSERT_EQ (page->getFocusedTrack(), 0);
    g.randomiseOrClear (true);
    // A focus change could arrive late through the message queue; pumping gives it the chance to
    // show up before its absence is checked.
    pumpMessages (20);
    EXPECT_EQ (row (1, 2), "00000000");
    EXPECT_EQ (page->getFocusedTrack(), 0);
}

TEST_F (BlockGrid, AClickFocusesTheBlocksTrack)
{
    auto& g = grid (8, 2, 1);
    pressDragRelease (g, cellCentre (g, 4), {});
    EXPECT_EQ (page->getFocusedTrack(), 2);
    EXPECT_EQ (treeRow (snapshotNode (2, 0), 2, 1), "00001000");
}

TEST_F (BlockGrid, WithoutTheSnapshotNodeAClickTogglesButWritesNothing)
{
    auto& g = grid();
    auto trackNode = processor->mainTree.getChildWithName ("tk1te");
    // The node is removed without an undo manager, so the removal leaves no entry of its own and
    // the canUndo check below judges the click alone.
    trackNode.removeChild (trackNode.getChildWithName ("sp1te"), nullptr);
    g.readRowFromTree (0);

    pressDragRelease (g, cellCentre (g, 1), {});
    EXPECT_EQ (stepStates (g), "01000000");
    EXPECT_FALSE (trackNode.getChildWithName ("sp1te").isValid());
    EXPECT_FALSE (processor->undoManager.canUndo());
}

TEST_F (BlockGrid, ReadsTheSnapshotItIsGivenAndWritesThere)
{
    auto& g = grid();
    writeTreeRow (snapshotNode (0, 3), 0, 0, "00110000");
    // The index given here also selects where later clicks write, which is why the press below
    // changes snapshot 3 and leaves snapshot 0 empty.
    g.readRowFromTree (3);
    EXPECT_EQ (stepStates (g), "00110000");
    pressDragRelease (g, cellCentre (g, 0), {});
    EXPECT_EQ (treeRow (snapshotNode (0, 3), 0, 0), "10110000");
    EXPECT_EQ (row(), "00000000");
}

TEST_F (BlockGrid, HoverMarksTheButtonUnderThePointer)
{
    auto& g = grid();
    // The events go to the grid and not to the buttons, so the grid itself has to set the hover
    // state and take it back from the button it left.
    g.mouseEnter (leftMouseAt (g, cellCentre (g, 2), cellCentre (g, 2)));
    EXPECT_EQ (g.getStepButton (2).getState(), juce::Button::buttonOver);
    g.mouseMove (leftMouseAt (g, cellCentre (g, 3), cellCentre (g, 3)));
    EXPECT_EQ (g.getStepButton (2).getState(), juce::Button::buttonNormal);
    EXPECT_EQ (g.getStepButton (3).getState(), juce::Button::buttonOver);
    g.mouseExit (leftMouseAt (g, { -5, -5 }, { -5, -5 }));
    EXPECT_EQ (g.getStepButton (3).getState(), juce::Button::buttonNormal);
}

TEST_F (BlockGrid, CellsAreCentredAndDragRowIsHalfTheHeight)
{
    auto& g = grid (3);
    g.setBounds (0, 0, 100, 40);
    // c = 33, offset (100 - 99) / 2 = 0
    EXPECT_EQ (g.getCellRects()[0], juce::Rectangle<int> (1, 1, 31, 38));
    // The third cell starts at 2 * 33 + 1 = 67, and a margin of 1 on either side narrows it from
    // 33 to 31.
    EXPECT_EQ (g.getCellRects()[2], juce::Rectangle<int> (67, 1, 31, 38));
    EXPECT_EQ (g.getDragRowY(), 20);
    // A new step count has to lay the cells out again without a resize. The first then starts at 2
    // + 1 = 3 and is 16 - 2 = 14 wide.
    g.setStepCount (6);
    // c = 16, offset (100 - 96) / 2 = 2
    EXPECT_EQ (g.getCellRects()[0], juce::Rectangle<int> (3, 1, 14, 38));
    EXPECT_EQ (g.getCellRects().size(), 6);
}
