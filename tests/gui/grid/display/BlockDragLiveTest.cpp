/*
 * Drives the editor with real mouse input to check two gestures that start with a press. Dragging
 * a block's name label onto another block's label opens a confirmation window in a call-out box,
 * and the copy is made when OK is clicked. Dragging across a step grid switches on the steps it
 * passes. Both tests that drag through the helper differ mainly in how long the button is held
 * before the pointer moves, and the results are read from the pattern tree.
 */
#include "gui/grid/QoVREL_GridMode_BlockPanel.h"
#include "tests/gui/grid/display/LiveGridFixture.h"
#include "tests/gui/support/GuiTestSupport.h"
#include "widgets/display/LiveInput.h"

namespace
{
    // The editor in a real window, driven with the real pointer: block copies
    // start only from a real held drag, and the step grid takes real presses and drags.
    class BlockDragLive : public LiveGridFixture
    {
    protected:
        // Lets go of the real button, which would otherwise stay down for the next test, and
        // closes a confirmation left open by a failed check. It runs while the editor still
        // exists, since the box is looked up among the editor's children.
        void releaseInput() override
        {
            LiveInput::release (1);
            if (auto* box = findCallOutBox())
                box->dismiss();
        }

        QoVREL_GridMode_BlockPanel& block (int t, int b)
        {
            return page->getTrackPanel (t).getGridSection().getBlockPanel (b);
        }

        // The confirmation is a direct child of the call-out box; null means that no box is open
        // or that it holds something else.
        BlackLabelBase::QoConfirmWndw* findWindow() const
        {
            if (auto* box = findCallOutBox())
                for (auto* c : box->getChildren())
                    if (auto* w = dynamic_cast<BlackLabelBase::QoConfirmWndw*> (c))
                        return w;
            return nullptr;
        }

        static juce::Point<int> screenCentre (juce::Component& c, juce::Rectangle<int> local)
        {
            return c.localPointToGlobal (local.getCentre());
        }

        // Points are in screen coordinates. holdMs passes between the press and the first move and
        // decides whether a block drag can start. The pumps between the moves let the editor
        // handle each position separately instead of seeing one jump.
        void drag (juce::Point<int> start, std::initializer_list<juce::Point<int>> path, int holdMs)
        {
            LiveInput::moveTo (start);
            LiveInput::press (1);
            pumpMessages (holdMs);
            for (auto p : path)
            {
                LiveInput::moveTo (p);
                pumpMessages (40);
            }
            LiveInput::release (1);
            pumpMessages (150);
        }
    };
}

// Step 3 is switched on in the source block only, so its arrival in track 1's block 3 proves the
// copy. The 350 ms hold lets the drag start, and the first move of 3 pixels is followed by the
// halfway point and the target.
TEST_F (BlockDragLive, AHeldDragOfABlockNameAsksAndCopiesOnOk)
{
    processor->mainTree.getChildWithName ("tk2te").getChildWithName ("sp1te").setProperty ("tk2_bk1_oo3", 1, nullptr);
    auto& source = block (1, 0).getControlPanel().getNameLabel();
    auto& target = block (0, 2).getControlPanel().getNameLabel();
    const auto start = LiveInput::centreOf (source), end = LiveInput::centreOf (target);
    drag (start, { start + juce::Point<int> (3, 0), (start + end) / 2, end }, 350);

    auto* window = findWindow();
    ASSERT_NE (window, nullptr) << "the drop asks first";
    EXPECT_EQ (window->getText(), "Copy Block1 of Track2 to Block3 of Track1");
    EXPECT_EQ ((int) snapshotNode (0, 0).getProperty ("tk1_bk3_oo3"), 0) << "nothing copied before OK";

    LiveInput::click (LiveInput::centreOf (window->getOkButton()), 1);
    pumpMessages (150);
    EXPECT_EQ (findCallOutBox(), nullptr);
    EXPECT_EQ ((int) snapshotNode (0, 0).getProperty ("tk1_bk3_oo3"), 1);
    EXPECT_TRUE (block (0, 2).getGrid().getStepButton (2).getToggleState());
}

// Uses the same source and target as the copy test, but without the hold.
TEST_F (BlockDragLive, ADragShorterThanTheHoldNeverStarts)
{
    processor->mainTree.getChildWithName ("tk2te").getChildWithName ("sp1te").setProperty ("tk2_bk1_oo3", 1, nullptr);
    const auto start = LiveInput::centreOf (block (1, 0).getControlPanel().getNameLabel());
    const auto end = LiveInput::centreOf (block (0, 2).getControlPanel().getNameLabel());
    LiveInput::moveTo (start);
    juce::ChildProcess gesture;
    // A single xdotool call sends press, move and release back to back, so no waiting or pumping
    // of the test comes between them. The helper above could not do this, as it pumps after each
    // move.
    ASSERT_TRUE (gesture.start (juce::StringArray { "/usr/bin/xdotool", "mousedown", "1", "mousemove",
                                                    juce::String (end.x), juce::String (end.y), "mouseup", "1" }));
    gesture.waitForProcessToFinish (5000);
    pumpMessages (300);
    EXPECT_EQ (findCallOutBox(), nullptr);
    EXPECT_EQ ((int) snapshotNode (0, 0).getProperty ("tk1_bk3_oo3"), 0);
}

// Painting needs no long hold, so 30 ms are enough.
TEST_F (BlockDragLive, PressingAndDraggingAcrossStepsPaintsThem)
{
    auto& grid = block (2, 1).getGrid();
    const auto& cells = grid.getCellRects();
    ASSERT_EQ (cells.size(), 4);
    // Down on step 1, along the row and out below the grid over step 4.
    const auto below = grid.localPointToGlobal (juce::Point<int> (cells[3].getCentreX(), grid.getHeight() + 6));
    // The last point lies 6 pixels below the grid but level with step 4, so step 4 is painted by
    // its horizontal position although the pointer has left the grid.
    drag (screenCentre (grid, cells[0]), { screenCentre (grid, cells[1]), screenCentre (grid, cells[2]), below }, 30);

    const auto node = snapshotNode (2, 0);
    for (int k = 1; k <= 4; ++k)
        EXPECT_EQ ((int) node.getProperty ("tk3_bk2_oo" + juce::String (k)), 1) << k;
    // Pressing on the grid also moves the focus to its track.
    EXPECT_EQ (page->getFocusedTrack(), 2);
}
