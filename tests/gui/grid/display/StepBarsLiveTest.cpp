/*
 * The velocity bars of the upper panel are driven with the real pointer, and the values they show
 * are compared with the snapshot tree. A left-button sweep draws across the bars, while a right
 * click switches a step and leaves its value alone. Messages are pumped after the input, since the
 * row and the tree are only up to date once it has been handled.
 */
#include "tests/gui/grid/display/LiveGridFixture.h"
#include "tests/gui/support/GuiTestSupport.h"
#include "widgets/display/LiveInput.h"

namespace
{
    // The editor in a real window, its step bars driven with the real pointer.
    class StepBarsLive : public LiveGridFixture
    {
    protected:
        void releaseInput() override
        {
            LiveInput::release (1);
            LiveInput::release (3);
        }

        Mslider& velocityRow (int block)
        {
            return page->getUpperPanel().getStepSliderPanel (0).getUnit (block).getRow (0);
        }

        // heightFromTop is a fraction of the bar, so 0 is the top edge and 0.75 leaves a quarter
        // below the point: larger fractions mean lower values.
        static juce::Point<int> onBar (Mslider& row, int step, float heightFromTop)
        {
            const auto bar = row.getBarBounds (step);
            return row.localPointToGlobal (
                juce::Point<int> (bar.getCentreX(), bar.getY() + (int) ((float) bar.getHeight() * heightFromTop)));
        }
    };
}

TEST_F (StepBarsLive, ASweepDrawsEveryBarItCrossesAndTheRowReachesTheTree)
{
    auto& row = velocityRow (1);
    LiveInput::moveTo (onBar (row, 0, 0.75f));
    LiveInput::press (1);
    pumpMessages (40);
    for (int step = 1; step < 4; ++step)
    {
        LiveInput::moveTo (onBar (row, step, 0.75f));
        pumpMessages (40);
    }
    LiveInput::release (1);
    LiveInput::moveTo (row.localPointToGlobal (juce::Point<int> (row.getWidth() / 2, -30)));
    pumpMessages (150);

    const double drawn = row.getBar (0).getValue();
    EXPECT_LT (drawn, 50.0) << "a quarter up the bar";
    EXPECT_GT (drawn, 10.0);
    const auto node = snapshotNode (0, 0);
    for (int k = 0; k < 4; ++k)
    {
        // The sweep kept one height, so the four bars must agree exactly, not just roughly.
        EXPECT_EQ (row.getBar (k).getValue(), drawn) << k;
        EXPECT_EQ ((double) node.getProperty ("tk1_bk2_v" + juce::String (k + 1)), drawn) << k;
    }
}

TEST_F (StepBarsLive, ARightClickSwitchesTheStepAndKeepsTheValue)
{
    auto& row = velocityRow (0);
    // At 0.9 from the top a drawn value would be far below 100, so the 100 expected below shows
    // that the click drew nothing.
    const auto at = onBar (row, 2, 0.9f);
    LiveInput::click (at, 3);
    pumpMessages (100);
    EXPECT_EQ ((int) snapshotNode (0, 0).getProperty ("tk1_bk1_oo3"), 1);
    EXPECT_EQ (row.getBar (2).getValue(), 100.0);

    LiveInput::click (at, 3);
    pumpMessages (100);
    EXPECT_EQ ((int) snapshotNode (0, 0).getProperty ("tk1_bk1_oo3"), 0);
    EXPECT_EQ (row.getBar (2).getValue(), 100.0);
}
