/*
 * Tests the step values of a block: six rows of eight bars, the row of buttons that edits them,
 * and the number displays that follow them. Changes come in through button clicks, host
 * parameters, mouse events or posted commands, and are read back from the bars, the labels and the
 * snapshot tree. Row and page numbers mean the same index, so page 2 shows row 2. A fresh block
 * has four active steps, which is why several expected results stop or wrap after the fourth bar.
 */
#include "gui/grid/GridCommand.h"
#include "tests/gui/grid/StepValueFixture.h"
#include "tests/gui/support/GuiTestSupport.h"
#include "tests/gui/support/RecordingContext.h"

using StepSliderUnit = StepValueFixture;

// Moves the first track to page 2 and steps its values up once. The other row and the neighbouring
// block must keep their starting values of 100 and 0.
TEST_F (StepSliderUnit, UpOnThePitchPageStepsOnlyThatRowOfThatBlock)
{
    setPlain ("trk1_stepparam", 2.0f);
    pumpMessages (150);
    auto& u = unit (0, 0);
    ASSERT_EQ (u.getPage(), 2);

    u.getStepCtrl().handleClick (2, false);
    // Four of the eight bars move because the block has four active steps.
    EXPECT_EQ (rowValues (u.getRow (2)), (std::vector<double> { 1, 1, 1, 1, 0, 0, 0, 0 }));
    EXPECT_EQ (rowValues (u.getRow (0)), std::vector<double> (8, 100.0));
    EXPECT_EQ (rowValues (row (0, 1, 2)), std::vector<double> (8, 0.0));
    // The click must also be written to the tree; an absent property would read as -999 here.
    EXPECT_EQ (treeValue (0, 0, "tk1_bk1_pc1"), 1.0);
}

// Rotating left by one carries the first step round to the last active one: with four steps, bar 0
// lands on bar 3 and switch oo1 on oo4.
TEST_F (StepSliderUnit, LeftRotatesEveryRowAndTheStepSwitches)
{
    auto& u = unit (0, 0);
    for (int r = 0; r < 6; ++r)
        u.getRow (r).getBar (0).setValue (r == 5 ? 3.0 : 7.0, juce::dontSendNotification);
    page->setStepOn (0, 0, 0, true);
    pumpMessages (20);

    u.getStepCtrl().handleClick (0, false);
    pumpMessages (20);
    for (int r = 0; r < 6; ++r)
        EXPECT_EQ (u.getRow (r).getBar (3).getValue(), r == 5 ? 3.0 : 7.0) << r;
    EXPECT_EQ ((int) snapshotNode (0, 0).getProperty ("tk1_bk1_oo4"), 1);
    EXPECT_EQ ((int) snapshotNode (0, 0).getProperty ("tk1_bk1_oo1"), 0);
    // The bar's own "isactive" mark has to move together with the step switch.
    EXPECT_EQ ((int) u.getRow (2).getBar (3).getProperties()["isactive"], 1);
}

// Here the right click ignores the block size: all eight bars take the value, including v8, which
// lies beyond the active steps.
TEST_F (StepSliderUnit, DiceRightClickSetsTheRowToTheSetAllValue)
{
    auto& u = unit (0, 2);
    setRowValues (u.getRow (0), { 1, 2, 3, 4, 5, 6, 7, 8 });
    u.getStepCtrl().handleClick (4, true);
    EXPECT_EQ (rowValues (u.getRow (0)), std::vector<double> (8, 100.0));
    EXPECT_EQ (treeValue (0, 0, "tk1_bk3_v8"), 100.0);
}

TEST_F (StepSliderUnit, DiceLeftClickRandomisesOnlyTheBlockSize)
{
    page->setBlockSize (0, 2, 2);
    auto& u = unit (0, 2);
    setRowValues (u.getRow (0), { 1, 2, 3, 4, 5, 6, 7, 8 });
    u.getStepCtrl().handleClick (4, false);
    const auto v = rowValues (u.getRow (0));
    // The first two bars are left out of the comparison, since a random value may be anything,
    // even the old one. Bars 2 to 7 must keep 3 to 8.
    EXPECT_EQ (std::vector<double> (v.begin() + 2, v.end()), (std::vector<double> { 3, 4, 5, 6, 7, 8 }));
}

TEST_F (StepSliderUnit, StepPageParameterSwitchesEveryUnitAndTheSetAllBox)
{
    // The set-all box follows the focused track, so the focus is fixed before the page changes.
    page->setFocusedTrack (0);
    setPlain ("trk1_stepparam", 4.0f);
    pumpMessages (150);
    for (int b = 0; b < 8; ++b)
    {
        EXPECT_TRUE (row (0, b, 4).isVisible()) << b;
        EXPECT_FALSE (row (0, b, 0).isVisible()) << b;
    }
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ (upper().getSetAllBox (i).isVisible(), i == 4) << i;

    setPlain ("trk2_stepparam", 1.0f);
    pumpMessages (150);
    EXPECT_TRUE (row (1, 0, 1).isVisible());
    EXPECT_TRUE (upper().getSetAllBox (4).isVisible()) << "another track's page leaves the box";
}

// Units 4 to 7 occupy the same places as 0 to 3, so a page change swaps visibility and moves
// nothing.
TEST_F (StepSliderUnit, BlockPageOneShowsTheLastFourUnits)
{
    auto& panel = upper().getStepSliderPanel (0);
    for (int b = 0; b < 8; ++b)
        EXPECT_EQ (panel.getUnit (b).isVisible(), b < 4) << "at start " << b;
    page->setUnitPage (0, 1);
    for (int b = 0; b < 8; ++b)
        EXPECT_EQ (panel.getUnit (b).isVisible(), b >= 4) << b;
    EXPECT_EQ (panel.getUnit (4).getBounds(), panel.getUnit (0).getBounds());
}

TEST_F (StepSliderUnit, CommandZeroReloadsTheShownRowTwoThousandAllRows)
{
    auto* panel = upper().findChildWithID ("gridssunit2");
    ASSERT_NE (panel, nullptr);
    // Plain tree writes do not move the bars; the new numbers wait for a command. Names ending in
    // v1 belong to row 0 and those in g1 to row 1.
    auto node = snapshotNode (1, 0);
    for (int b = 1; b <= 8; ++b)
    {
        node.setProperty ("tk2_bk" + juce::String (b) + "_v1", 11.0, nullptr);
        node.setProperty ("tk2_bk" + juce::String (b) + "_g1", 22.0, nullptr);
    }

    // On this panel the command re-reads the shown row: row 0 takes 11, while row 1 keeps its 50
    // until the reload below.
    panel->postCommandMessage (GridCommand::randomise);
    pumpMessages (30);
    for (int b = 0; b < 8; ++b)
    {
        EXPECT_EQ (row (1, b, 0).getBar (0).getValue(), 11.0) << b;
        EXPECT_EQ (row (1, b, 1).getBar (0).getValue(), 50.0) << b;
    }

    panel->postCommandMessage (GridCommand::reload);
    pumpMessages (30);
    for (int b = 0; b < 8; ++b)
        EXPECT_EQ (row (1, b, 1).getBar (0).getValue(), 22.0) << b;
}

TEST_F (StepSliderUnit, BlockSizeReachesRowsAndDisplays)
{
    page->setBlockSize (2, 5, 3);
    auto& u = unit (2, 5);
    for (int r = 0; r < 6; ++r)
    {
        EXPECT_EQ (u.getRow (r).getStepCount(), 3) << r;
        EXPECT_EQ (u.getDisplay (r).getStepCount(), 3) << r;
    }
    // Bar 4 is hidden at size 3, and its value is set without notification. Growing to 5 must show
    // its number up to date.
    u.getRow (0).getBar (4).setValue (77.0, juce::dontSendNotification);
    page->setBlockSize (2, 5, 5);
    pumpMessages (20);
    EXPECT_TRUE (u.getDisplay (0).getLabel (4).isVisible());
    EXPECT_EQ (u.getDisplay (0).getLabel (4).getText().getDoubleValue(), 77.0)
        << "a newly shown number already holds its bar's value";
}

// A click on a bar changes its number, but a click on the number neither opens an editor nor
// changes the bar.
TEST_F (StepSliderUnit, DisplaysFollowTheBarsAndIgnoreClicks)
{
    auto& u = unit (0, 0);
    auto& r = u.getRow (0);
    r.mouseDown (mouseAt (r, { r.getBarBounds (0).getCentreX(), 60 }, leftButton()));
    r.mouseUp (mouseAt (r, { r.getBarBounds (0).getCentreX(), 60 }, leftButton()));
    pumpMessages (20);
    auto& label = u.getDisplay (0).getLabel (0);
    EXPECT_EQ (label.getText().getDoubleValue(), r.getBar (0).getValue());

    label.mouseDown (mouseAt (label, { 2, 2 }, leftButton()));
    EXPECT_FALSE (label.isBeingEdited());
    pumpMessages (20);
    EXPECT_EQ (r.getBar (0).getValue(), label.getText().getDoubleValue());
}

namespace
{
    // One drawing case: the value put into the row's first bar and the text its label must draw.
    struct DisplayCase
    {
        int row;
        double value;
        const char* text;
    };

    class StepValueDisplayText : public StepValueFixture,
                                 public ::testing::WithParamInterface<DisplayCase>
    {
    };
}

TEST_P (StepValueDisplayText, DrawsTheRowsForm)
{
    const auto c = GetParam();
    auto& u = unit (0, 0);
    u.getRow (c.row).getBar (0).setValue (c.value, juce::dontSendNotification);
    pumpMessages (20);
    auto& label = u.getDisplay (c.row).getLabel (0);
    // Records what is painted, so the check sees the drawn form and not the label's stored text.
    RecordingContext context (label.getLocalBounds());
    juce::Graphics g (context);
    label.paintEntireComponent (g, false);
    EXPECT_EQ (context.drawnText(), juce::String (c.text));
}

// Row 2 puts a plus sign before 7, rows 0 and 1 draw bare numbers, and row 5 draws 1 as a dash but
// 4 as a number.
INSTANTIATE_TEST_SUITE_P (Rows, StepValueDisplayText,
                          ::testing::Values (DisplayCase { 2, 7, "+7" }, DisplayCase { 4, -20, "-20" },
                                             DisplayCase { 5, 1, "-" }, DisplayCase { 1, 50, "50" },
                                             DisplayCase { 0, 100, "100" }, DisplayCase { 5, 4, "4" }));
