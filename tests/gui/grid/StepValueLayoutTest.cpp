/*
 * Pins the layout of the upper panel and its step-value units at the base window size, and checks
 * one rendering of it by pixel. Each rectangle is relative to the component's parent, so the tests
 * work from the outer panel inwards. Where components with different parents must line up, both
 * are first converted to a common ancestor's coordinates.
 */
#include "tests/gui/grid/StepValueFixture.h"
#include "tests/gui/support/GuiTestSupport.h"

using StepValueLayout = StepValueFixture;
using R = juce::Rectangle<int>;

// The panel's own bounds are asserted first, because the places of its children depend on them.
// The three step slider panels share one place, and so do the six set-all boxes.
TEST_F (StepValueLayout, UpperPanelAtBaseSize)
{
    auto& u = upper();
    ASSERT_EQ (u.getBounds(), R (1, 2, 1258, 271));

    EXPECT_EQ (u.getChainerPanel().getBounds(), R (871, 2, 385, 267));
    for (int t = 0; t < 3; ++t)
        EXPECT_EQ (u.getStepSliderPanel (t).getBounds(), R (2, 30, 865, 239)) << t;
    EXPECT_EQ (u.getTrackSelector().getBounds(), R (54, 2, 467, 26));
    EXPECT_EQ (u.getLabel (0).getBounds(), R (556, 2, 64, 26));
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ (u.getSetAllBox (i).getBounds(), R (621, 3, 54, 24)) << i;
    EXPECT_EQ (u.getLabel (1).getBounds(), R (692, 2, 64, 26));
    EXPECT_EQ (u.getRangeBox().getBounds(), R (757, 3, 54, 24));
    EXPECT_EQ (u.getRandomButton().getBounds(), R (838, 6, 18, 18));
}

TEST_F (StepValueLayout, StepSliderPanelPlacesFourUnitsAndTheSelectorBesideTheDisplays)
{
    auto& panel = upper().getStepSliderPanel (0);
    // Units are 196 wide with a gap of 8, so each starts 204 further right: 48, 252, 456, 660.
    const int xs[] = { 48, 252, 456, 660 };
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ (panel.getUnit (i).getBounds(), R (xs[i], 2, 196, 235)) << i;
        EXPECT_EQ (panel.getUnit (i + 4).getBounds(), R (xs[i], 2, 196, 235)) << i + 4;
    }
    // The selector starts at 126, level with the first display: the unit's y of 2 plus the
    // display's 124 inside it.
    EXPECT_EQ (panel.getPageSelector().getBounds(), R (2, 126, 41, 94));
}

// From top to bottom: bars, page strip, six displays and the control buttons. The last display
// ends at 124 + 6 x 15 = 214, where row area 7 begins.
TEST_F (StepValueLayout, UnitStacksBarsPageStripDisplaysAndControls)
{
    auto& u = unit (0, 0);
    EXPECT_EQ (u.getPageHolder().getBounds(), R (2, 2, 192, 97));
    EXPECT_EQ (u.getPageSelector().getBounds(), R (2, 103, 192, 15));
    EXPECT_EQ (u.getRowBounds (0), R (1, 1, 194, 99));
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ (u.getDisplay (i).getBounds(), R (1, 124 + 15 * i, 194, 15)) << i;
    EXPECT_EQ (u.getRowBounds (7), R (1, 214, 194, 15));
    EXPECT_EQ (u.getStepCtrl().getBounds(), R (1, 216, 194, 18));
    // Five buttons of 38 fill 190 of the 194 pixels, which leaves 2 at each side.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ (u.getStepCtrl().getButton (i).getBounds(), R (2 + 38 * i, 1, 38, 15)) << i;
}

// Bars and labels are laid out by different parents, so this catches the two drifting apart when
// the number of steps changes.
TEST_F (StepValueLayout, EachNumberStandsUnderItsBar)
{
    auto& u = unit (0, 0);
    // The sizes go down, up to the maximum and down to one, so each layout starts from a different
    // earlier one.
    for (int size : { 4, 3, 8, 1 })
    {
        page->setBlockSize (0, 0, size);
        for (int r = 0; r < 6; ++r)
        {
            auto& bars = u.getRow (r);
            auto& display = u.getDisplay (r);
            for (int k = 0; k < 8; ++k)
            {
                auto& bar = bars.getBar (k);
                auto& label = display.getLabel (k);
                ASSERT_EQ (bar.isVisible(), k < size) << size << " " << k;
                ASSERT_EQ (label.isVisible(), k < size) << size << " " << k;
                if (k >= size)
                    continue;
                // Bars and labels have different parents; their x values can be compared only
                // inside the unit.
                const auto barInUnit = u.getLocalArea (&bars, bar.getBounds());
                const auto labelInUnit = u.getLocalArea (&display, label.getBounds());
                EXPECT_EQ (barInUnit.getX(), labelInUnit.getX()) << size << " " << k;
                EXPECT_EQ (barInUnit.getWidth(), labelInUnit.getWidth()) << size << " " << k;
            }
        }
    }
}

// With four steps each column is 192 / 4 = 48 wide. The bar takes 46 of that, with one pixel free
// at each side.
TEST_F (StepValueLayout, RowBarsAtFourSteps)
{
    auto& r = row (0, 0, 0);
    ASSERT_EQ (r.getBounds(), R (0, 0, 192, 97));
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ (r.getBar (k).getBounds(), R (1 + 48 * k, 1, 46, 95)) << k;
}

TEST_F (StepValueLayout, RenderOfTheUpperPanel)
{
    // Focuses the second track, whose rows are the ones set up and sampled below.
    page->setFocusedTrack (1);
    row (1, 0, 0).getBar (1).setValue (20.0, juce::dontSendNotification);
    page->setStepOn (1, 0, 0, true);
    page->setStepOn (1, 0, 2, true);
    pumpMessages (50);
    const auto image = renderComponent (upper());
    saveRender (image, "grid-upper-panel-track2");
    editor->setSize (1260, 492);
    pumpMessages (20);
    saveRender (renderComponent (*editor), "grid-stepvalues-editor");
    // Steps 1 and 3 are switched on and filled; step 2 stands at 20, drawn as an outline.
    auto& bars = row (1, 0, 0);
    const auto inUpper = [&] (int step) { return upper().getLocalArea (&bars, bars.getBarBounds (step)); };
    const auto on = inUpper (0), off = inUpper (1);
    // Thirty pixels below the top lies inside a full bar, so the samples compare fills and not
    // edges.
    const int y = on.getY() + 30;
    EXPECT_NE (image.getPixelAt (on.getCentreX(), y), image.getPixelAt (inUpper (3).getCentreX(), y))
        << "on and off steps of the same value differ";
    EXPECT_EQ (image.getPixelAt (on.getCentreX(), y), image.getPixelAt (inUpper (2).getCentreX(), y));
    // The first drawn row from the top of a bar is its value's height.
    const auto firstEdge = [&] (juce::Rectangle<int> bar) {
        // The pixel just below the top serves as the background; the scan goes down to the first
        // different one and returns the bottom if there is none.
        const auto empty = image.getPixelAt (bar.getCentreX(), bar.getY() + 1);
        for (int row = bar.getY() + 1; row < bar.getBottom(); ++row)
            if (image.getPixelAt (bar.getCentreX(), row) != empty)
                return row;
        return bar.getBottom();
    };
    // The margin of 40 is under half the bar's 95 pixels: large enough that an outline's thickness
    // cannot decide the result.
    EXPECT_GT (firstEdge (off), firstEdge (inUpper (3)) + 40) << "20 stands far lower than 100";
}
