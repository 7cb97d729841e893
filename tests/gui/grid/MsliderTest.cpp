/*
 * Exercises a row of eight step bars: drawing, right-click switching, value texts, rotating,
 * stepping, randomising and initialising. A row is picked by track, block and page, where the page
 * selects the kind of value, as the names velocity to roll further down show. An edit changes the
 * bars first and reaches the snapshot node either at once or by a timer, so several tests read the
 * tree both before and after pumping. Commands that work on the shown bars leave the rest of the
 * eight as they were.
 */
#include "tests/gui/grid/StepValueFixture.h"
#include "tests/gui/support/GuiTestSupport.h"

using MsliderRow = StepValueFixture;

namespace
{
    // The x picks the bar and the y its value: the smaller the y, the higher the value.
    juce::Point<int> barCentre (Mslider& r, int step, int y) { return { r.getBarBounds (step).getCentreX(), y }; }
}

TEST_F (MsliderRow, DrawingAcrossBarsWritesTheLastBarThenTheWholeRow)
{
    auto& r = row (0, 0, 0);
    ASSERT_EQ (r.getStepCount(), 4);
    const int y = 40;

    r.mouseDown (mouseAt (r, barCentre (r, 1, y), leftButton()));
    for (int step : { 2, 3 })
        r.mouseDrag (mouseAt (r, barCentre (r, step, y), leftButton()));

    const double drawn = r.getBar (1).getValue();
    EXPECT_GT (drawn, 50.0);
    EXPECT_LT (drawn, 100.0);
    EXPECT_EQ (drawn, std::floor (drawn)) << "bars snap to whole numbers";
    EXPECT_EQ (r.getBar (2).getValue(), drawn);
    EXPECT_EQ (r.getBar (3).getValue(), drawn);
    EXPECT_EQ (r.getBar (0).getValue(), 100.0);

    // While the button is down, the timer writes just the bar touched last, step 4. Step 2 still
    // has its old 100 in the tree although its bar has moved.
    pumpMessages (40);
    EXPECT_EQ (treeValue (0, 0, "tk1_bk1_v4"), drawn) << "the bar touched last, by the step timer";
    EXPECT_EQ (treeValue (0, 0, "tk1_bk1_v2"), 100.0);
    EXPECT_TRUE (snapshotNode (0, 0).getProperty ("tk1_bk1_v4").isDouble());

    // The end of the stroke brings the rest: after the release and the exit, steps 2 to 4 are all
    // in the tree.
    r.mouseUp (mouseAt (r, barCentre (r, 3, y), leftButton()));
    r.mouseExit (mouseAt (r, { r.getWidth() + 5, y }, {}));
    pumpMessages (40);
    for (int k = 1; k <= 3; ++k)
        EXPECT_EQ (treeValue (0, 0, "tk1_bk1_v" + juce::String (k + 1)), drawn) << k;
    EXPECT_EQ (treeValue (0, 0, "tk1_bk1_v1"), 100.0);
}

TEST_F (MsliderRow, DraggingPastTheRightEdgeKeepsDrawingTheLastShownBar)
{
    page->setBlockSize (0, 0, 3);
    auto& r = row (0, 0, 1);
    r.mouseDown (mouseAt (r, barCentre (r, 2, 80), leftButton()));
    // This point lies past the row and near its top, so the last of the three shown bars goes up.
    // The five bars behind it must not follow.
    r.mouseDrag (mouseAt (r, { r.getWidth() + 40, 10 }, leftButton()));
    r.mouseUp (mouseAt (r, { r.getWidth() + 40, 10 }, leftButton()));

    EXPECT_GT (r.getBar (2).getValue(), 80.0);
    for (int k = 3; k < 8; ++k)
        EXPECT_EQ (r.getBar (k).getValue(), 50.0) << "hidden bar " << k;
}

TEST_F (MsliderRow, RightClickSwitchesTheStepAndLeavesTheValue)
{
    auto& r = row (0, 2, 3);
    auto& bar = r.getBar (1);
    const auto at = barCentre (r, 1, 10);
    ASSERT_EQ ((int) snapshotNode (0, 0).getProperty ("tk1_bk3_oo2"), 0);

    r.mouseDown (mouseAt (r, at, rightButton()));
    // The press does the switching and the release adds nothing, or the step would be back at 0
    // here.
    r.mouseUp (mouseAt (r, at, rightButton()));
    pumpMessages (20);
    EXPECT_EQ ((int) snapshotNode (0, 0).getProperty ("tk1_bk3_oo2"), 1);
    EXPECT_EQ ((int) bar.getProperties()["isactive"], 1) << "the bar follows the step's switch";
    // The switch belongs to the block's step, not to the page, so the velocity row of the same
    // block has to show it too.
    EXPECT_EQ ((int) row (0, 2, 0).getBar (1).getProperties()["isactive"], 1) << "in every row";
    EXPECT_EQ (bar.getValue(), 100.0);

    r.mouseDown (mouseAt (r, at, rightButton()));
    pumpMessages (20);
    EXPECT_EQ ((int) snapshotNode (0, 0).getProperty ("tk1_bk3_oo2"), 0);
    EXPECT_EQ (bar.getValue(), 100.0);

    // With four bars shown, the row's last pixel column belongs to no bar.
    r.mouseDown (mouseAt (r, { r.getWidth() - 1, 10 }, rightButton()));
    pumpMessages (20);
    EXPECT_EQ ((int) snapshotNode (0, 0).getProperty ("tk1_bk3_oo2"), 0) << "off the shown bars nothing changes";
}

TEST_F (MsliderRow, DoubleClickReturnsToTheRowDefault)
{
    auto& r = row (0, 0, 1);
    // Sets the bar quietly, without telling listeners, so that the double click is the sole edit
    // being tested.
    r.getBar (0).setValue (80.0, juce::dontSendNotification);
    r.mouseDoubleClick (mouseAt (r, barCentre (r, 0, 20), leftButton()));
    EXPECT_EQ (r.getBar (0).getValue(), 50.0);
    pumpMessages (30);
    EXPECT_EQ (treeValue (0, 0, "tk1_bk1_g1"), 50.0);
}

namespace
{
    struct TextCase
    {
        int page;
        double value;
        const char* text;
    };

    class MsliderValueText : public StepValueFixture,
                             public ::testing::WithParamInterface<TextCase>
    {
    };
}

TEST_P (MsliderValueText, ShowsTheRowsForm)
{
    const auto c = GetParam();
    auto& bar = row (0, 0, c.page).getBar (0);
    EXPECT_EQ (bar.getTextFromValue (c.value), juce::String (c.text));
}

// Pages 2 and 4 carry signed values and show a plus above zero but none at zero. On page 5 a value
// of 1 appears as a dash.
INSTANTIATE_TEST_SUITE_P (Rows, MsliderValueText,
                          ::testing::Values (TextCase { 0, 100, "100" }, TextCase { 1, 50, "50 %" },
                                             TextCase { 2, 12, "+12 st" }, TextCase { 2, -3, "-3 st" },
                                             TextCase { 2, 0, "0 st" }, TextCase { 3, 7, "7 %" },
                                             TextCase { 4, 25, "+25" }, TextCase { 4, -40, "-40" },
                                             TextCase { 4, 0, "0" }, TextCase { 5, 1, "-" },
                                             TextCase { 5, 5, "5" }));

TEST_F (MsliderRow, RotateAndStepTheShownBarsOnly)
{
    auto& r = row (0, 1, 0);
    setRowValues (r, { 10, 20, 30, 40, 50, 60, 70, 80 });
    // Command 0 turns the shown four to the left, so the first value, 10, wraps to step 4. Command
    // 1 turns them back. Steps 5 to 8 stay out of it.
    r.rotateOrStep (0);
    EXPECT_EQ (rowValues (r), (std::vector<double> { 20, 30, 40, 10, 50, 60, 70, 80 }));
    EXPECT_EQ (treeValue (0, 0, "tk1_bk2_v4"), 10.0) << "written at once";
    r.rotateOrStep (1);
    EXPECT_EQ (rowValues (r), (std::vector<double> { 10, 20, 30, 40, 50, 60, 70, 80 }));

    // With a single shown bar there is nothing to turn, and the row must come through unchanged.
    page->setBlockSize (0, 1, 1);
    r.rotateOrStep (0);
    EXPECT_EQ (rowValues (r), (std::vector<double> { 10, 20, 30, 40, 50, 60, 70, 80 }));
}

TEST_F (MsliderRow, StepsStopAtTheRowsLimits)
{
    auto& velocity = row (0, 0, 0);
    setRowValues (velocity, { 127, 126, 0, 5 });
    // Command 2 adds one and command 3 takes one away, held at the row's limits. The last value
    // goes 5, 6, 5, 4, while the third goes 0, 1, 0 and then stays at 0.
    velocity.rotateOrStep (2);
    EXPECT_EQ (rowValues (velocity)[0], 127.0);
    EXPECT_EQ (rowValues (velocity)[1], 127.0);
    velocity.rotateOrStep (3);
    velocity.rotateOrStep (3);
    EXPECT_EQ (rowValues (velocity)[2], 0.0);
    EXPECT_EQ (rowValues (velocity)[3], 4.0);

    auto& pitch = row (0, 0, 2);
    setRowValues (pitch, { -24, 24, 0, -23 });
    pitch.rotateOrStep (3);
    EXPECT_EQ (rowValues (pitch)[0], -24.0);
    EXPECT_EQ (rowValues (pitch)[3], -24.0);
    EXPECT_EQ (treeValue (0, 0, "tk1_bk1_pc4"), -24.0);
}

TEST_F (MsliderRow, InitialiseSetsAllEightAndWritesAtOnce)
{
    auto& r = row (0, 0, 3);
    // The first argument chooses between randomising, 0, and initialising, 1. Initialising gives
    // the last argument to all eight bars, shown or not, and writes them without waiting for the
    // timer.
    r.randomiseOrInitialise (1, 1.0, 42.0);
    EXPECT_EQ (rowValues (r), std::vector<double> (8, 42.0));
    for (int k = 1; k <= 8; ++k)
        EXPECT_EQ (treeValue (0, 0, "tk1_bk1_p" + juce::String (k)), 42.0) << k;
}

TEST_F (MsliderRow, SetAllWritesTheRowThirtyMillisecondsLater)
{
    auto& r = row (0, 0, 0);
    r.setAllSteps (64.0);
    EXPECT_EQ (rowValues (r), std::vector<double> (8, 64.0));
    // The bars already hold 64 here while the tree still has the old 100, since this write is
    // deferred.
    EXPECT_EQ (treeValue (0, 0, "tk1_bk1_v8"), 100.0);
    pumpMessages (60);
    EXPECT_EQ (treeValue (0, 0, "tk1_bk1_v8"), 64.0);
}

namespace
{
    struct RandomCase
    {
        int page;
        std::vector<double> values;
    };

    class MsliderRandomise : public StepValueFixture,
                             public ::testing::WithParamInterface<RandomCase>
    {
    };

    // Indexed by page and used to name the test cases, so the order has to match the page numbers.
    const char* const pageNames[] = { "velocity", "gate", "pitch", "probability", "shift", "roll" };
}

TEST_P (MsliderRandomise, RangeZeroLeavesWholeValuesUnchanged)
{
    const auto c = GetParam();
    auto& r = row (0, 0, c.page);
    page->setBlockSize (0, 0, 8);
    for (int k = 0; k < 8; ++k)
        r.getBar (k).setValue (c.values[(size_t) k], juce::dontSendNotification);
    for (int round = 0; round < 20; ++round)
    {
        // The amount is the range raised to 1.2, and 0 stays 0. Values such as 29 are in the lists
        // because scaling is not exact: 0.29 * 100 comes out just below 29 in doubles, and cutting
        // that off would give 28.
        r.randomiseOrInitialise (0, std::pow (0.0, (double) 1.2f), 0.0);
        ASSERT_EQ (rowValues (r), c.values) << "round " << round;
    }
}

TEST_P (MsliderRandomise, FullRangeStaysBelowTheMaximumAndLeavesHiddenSteps)
{
    const auto c = GetParam();
    auto& r = row (0, 0, c.page);
    page->setBlockSize (0, 0, 5);
    const double low = r.getBar (0).getMinimum(), high = r.getBar (0).getMaximum();
    for (int k = 0; k < 8; ++k)
        r.getBar (k).setValue (c.values[(size_t) k], juce::dontSendNotification);
    for (int round = 0; round < 200; ++round)
    {
        r.randomiseOrInitialise (0, 1.0, 0.0);
        const auto v = rowValues (r);
        for (int k = 0; k < 5; ++k)
        {
            ASSERT_GE (v[(size_t) k], low);
            // The maximum itself is excluded, even at full range. Many rounds are run because a
            // single draw would seldom come near the limit.
            ASSERT_LT (v[(size_t) k], high);
            ASSERT_EQ (v[(size_t) k], std::trunc (v[(size_t) k]));
        }
        for (int k = 5; k < 8; ++k)
            ASSERT_EQ (v[(size_t) k], c.values[(size_t) k]) << "hidden step " << k;
    }
}

TEST_P (MsliderRandomise, PartRangeMovesEachValueByAtMostItsShare)
{
    const auto c = GetParam();
    auto& r = row (0, 0, c.page);
    page->setBlockSize (0, 0, 8);
    const double low = r.getBar (0).getMinimum(), high = r.getBar (0).getMaximum();
    // Pages 2 and 4 reach equally far below and above zero, so their share is taken from half the
    // width: 24 and 100.
    const double span = c.page == 2 ? 24.0 : c.page == 4 ? 100.0 : high - low;
    const double amount = std::pow (0.5, (double) 1.2f);
    bool anyMoved = false;
    for (int round = 0; round < 100; ++round)
    {
        // Put back each round, since the bound applies to one randomising and moves would
        // otherwise add up.
        for (int k = 0; k < 8; ++k)
            r.getBar (k).setValue (c.values[(size_t) k], juce::dontSendNotification);
        r.randomiseOrInitialise (0, amount, 0.0);
        const auto v = rowValues (r);
        for (int k = 0; k < 8; ++k)
        {
            // 0.5 to the power 1.2 is about 0.435, so velocity may move by 127 * 0.435 + 1,
            // roughly 56. The extra 1 allows for snapping to whole numbers.
            ASSERT_LE (std::abs (v[(size_t) k] - c.values[(size_t) k]), span * amount + 1.0) << k;
            ASSERT_GE (v[(size_t) k], low);
            ASSERT_LE (v[(size_t) k], high);
            anyMoved = anyMoved || v[(size_t) k] != c.values[(size_t) k];
        }
    }
    // Without this, a randomise that did nothing at all would pass the bounds above.
    EXPECT_TRUE (anyMoved);
}

INSTANTIATE_TEST_SUITE_P (Rows, MsliderRandomise,
                          ::testing::Values (RandomCase { 0, { 0, 1, 29, 64, 100, 126, 127, 57 } },
                                             RandomCase { 1, { 0, 29, 57, 58, 99, 100, 1, 14 } },
                                             RandomCase { 2, { -24, -23, -5, -1, 0, 7, 23, 24 } },
                                             RandomCase { 3, { 0, 29, 57, 100, 3, 71, 43, 86 } },
                                             RandomCase { 4, { -100, -45, -1, 0, 1, 55, 99, 100 } },
                                             RandomCase { 5, { 1, 2, 3, 4, 5, 6, 7, 8 } }),
                          [] (const auto& info) { return std::string (pageNames[info.param.page]); });

TEST_F (MsliderRow, ClosingTheWindowWritesNothing)
{
    // The handle shares the node's data and stays valid after the editor is gone. The two values
    // go straight into the tree, so a row saving itself on closing could overwrite them.
    auto node = snapshotNode (0, 0);
    node.setProperty ("tk1_bk1_r1", 0.0, nullptr);
    node.setProperty ("tk1_bk1_v1", 33.0, nullptr);
    page = nullptr;
    editor.reset();
    EXPECT_EQ ((double) node.getProperty ("tk1_bk1_r1"), 0.0);
    EXPECT_EQ ((double) node.getProperty ("tk1_bk1_v1"), 33.0);
}

TEST_F (MsliderRow, MissingSnapshotNodeLoadsDefaultsAndWritesNothing)
{
    auto& r = row (0, 0, 1);
    processor->mainTree.getChildWithName ("tk1te").removeChild (processor->mainTree.getChildWithName ("tk1te")
                                                                    .getChildWithName ("sp2te"),
                                                                nullptr);
    r.loadFromTree (1);
    EXPECT_EQ (rowValues (r), std::vector<double> (8, 50.0));
    // There is no node to write to, and the command must not create one: getChildWithName still
    // has to return an invalid tree afterwards.
    r.randomiseOrInitialise (1, 1.0, 10.0);
    EXPECT_FALSE (processor->mainTree.getChildWithName ("tk1te").getChildWithName ("sp2te").isValid());
}
