/*
 * Tests the light above a block's grid that marks the step being played. Most tests put a position
 * into the processor's grid data, pump messages so that the block panel picks it up, and then read
 * the light's highlight path or a rendered pixel. The last test runs the real engine with a play
 * head instead and checks that the light keeps up with it.
 */
#include "gui/grid/QoVREL_GridMode_BlockPanel.h"
#include "tests/gui/grid/TrackSideSupport.h"
#include "tests/gui/support/GuiTestSupport.h"
#include "tests/plugin/support/TestPlayHead.h"

namespace
{
    class BlockLight : public GridProcessorFixture
    {
    protected:
        QoVREL_GridMode_BlockPanel& block (int track, int b)
        {
            return page->getTrackPanel (track).getGridSection().getBlockPanel (b);
        }

        void build()
        {
            buildPage();
            pumpMessages (400);   // sizes, page and power applied
        }

        void setPosition (int track, int b, int step)
        {
            // This stands in for the engine, which does not run in these tests; the pump gives the
            // panel time to notice the new position.
            processor->gridData.tracks[(size_t) track].blockPositions[(size_t) b] = step;
            pumpMessages (20);
        }

        // The cell the light marks, or -1 when it marks none.
        static int litCell (QoVREL_GridMode_BlockPanel& panel)
        {
            const auto& path = panel.getLight().getHighlightPath();
            if (path.isEmpty())
                return -1;
            const auto x = path.getBounds().getX();
            const auto& cells = panel.getGrid().getCellRectsF();
            // The highlight begins 1 pixel inside its cell, so that pixel is added before
            // comparing, with a small tolerance for float rounding.
            for (int i = 0; i < cells.size(); ++i)
                if (std::abs (cells[i].getX() + 1.0f - x) < 0.01f)
                    return i;
            // A highlight that fits no cell gives -2, which no test expects, so a misplaced light
            // is not confused with an unlit one.
            return -2;
        }

        // The light's colour at the middle of a cell, as drawn in the block panel.
        static juce::Colour lightPixel (QoVREL_GridMode_BlockPanel& panel, int cell)
        {
            const auto image = renderComponent (panel);
            const auto& light = panel.getLight();
            // The cell's centre is relative to the grid. Adding the light's x works because the
            // light and the grid share the same left edge in the block panel.
            const auto x = light.getX() + (int) panel.getGrid().getCellRectsF()[cell].getCentreX();
            // The sample is taken from the light's bottom row of pixels.
            return image.getPixelAt (x, light.getY() + light.getHeight() - 1);
        }
    };
}

TEST_F (BlockLight, MarksThePlayingStepInTheTrackColour)
{
    build();
    auto& panel = block (1, 2);
    page->setBlockSize (1, 2, 8);
    // Without some height the light would draw nothing, and the pixel checks below would sample
    // something else.
    ASSERT_GT (panel.getLight().getHeight(), 1);

    setPosition (1, 2, 3);
    EXPECT_EQ (litCell (panel), 3);
    const auto trackColour = (*page->palette)[4].brighter (0.3f);
    EXPECT_EQ (panel.getLight().highlightColour, trackColour);
    EXPECT_EQ (lightPixel (panel, 3), trackColour);
    EXPECT_EQ (lightPixel (panel, 2), juce::Colour (0xff101010));
    saveRender (renderComponent (panel), "trackside_block_light_step4");

    setPosition (1, 2, 0);
    EXPECT_EQ (litCell (panel), 0);
    // Only one cell may be lit, so jumping back to the first step has to return the old one to the
    // unlit colour.
    EXPECT_EQ (lightPixel (panel, 3), juce::Colour (0xff101010));
}

namespace
{
    struct PositionCase
    {
        int shownSteps;
        int position;
        int litCell;
    };

    class BlockLightPosition : public BlockLight, public ::testing::WithParamInterface<PositionCase>
    {
    };
}

TEST_P (BlockLightPosition, ClampsToTheShownStepsAndIgnoresPositionsOutsideTheBlock)
{
    const auto c = GetParam();
    build();
    page->setBlockSize (0, 1, c.shownSteps);
    // A valid position is lit first, so an expected -1 shows that the mark was removed and not
    // merely that it was never drawn.
    setPosition (0, 1, 2);
    setPosition (0, 1, c.position);
    EXPECT_EQ (litCell (block (0, 1)), c.litCell);
}

// With four steps shown, position 7 is inside the block and is held at the last shown cell, 3.
// Positions -1, 8 and 127 lie outside 0 to 7 and are not clamped: they light nothing.
INSTANTIATE_TEST_SUITE_P (Cases, BlockLightPosition,
                          ::testing::Values (PositionCase { 4, 7, 3 }, PositionCase { 4, 3, 3 },
                                             PositionCase { 8, 7, 7 }, PositionCase { 4, -1, -1 },
                                             PositionCase { 4, 8, -1 }, PositionCase { 4, 127, -1 }));

TEST_F (BlockLight, APoweredOffTrackShowsNoPlayingStep)
{
    build();
    auto& panel = block (2, 0);
    setPosition (2, 0, 3);
    ASSERT_EQ (litCell (panel), 3);
    setPlain ("trkonoff3", 0.0f);
    pumpMessages (30);
    EXPECT_EQ (litCell (panel), -1) << "switching the track off clears the light";
    EXPECT_FALSE (panel.getLight().isEnabled());
    // Not only must the old mark go: a position that arrives while the track is off must not light
    // up either.
    setPosition (2, 0, 1);
    EXPECT_EQ (litCell (panel), -1);
    EXPECT_EQ (lightPixel (panel, 1), juce::Colour (0xff101010));

    setPlain ("trkonoff3", 1.0f);
    pumpMessages (30);
    // The light is checked after a fresh position, so the test does not require the old mark to
    // come back by itself when power returns.
    setPosition (2, 0, 2);
    EXPECT_EQ (litCell (panel), 2);
}

TEST_F (BlockLight, BlocksOfTheHiddenPageShowNoPlayingStep)
{
    build();
    // Block index 5 is not among the blocks showing, so even a position within its steps must
    // leave the light dark.
    setPosition (0, 5, 1);
    EXPECT_EQ (litCell (block (0, 5)), -1);
}

TEST_F (BlockLight, BackgroundSpansTheShownCells)
{
    build();
    auto& panel = block (0, 0);
    page->setBlockSize (0, 0, 5);
    const auto& cells = panel.getGrid().getCellRectsF();
    const auto background = panel.getLight().getBackgroundPath().getBounds();
    EXPECT_FLOAT_EQ (background.getX(), cells[0].getX());
    // Cell 4 is the last of the five shown; hidden steps must not widen the background.
    EXPECT_FLOAT_EQ (background.getWidth(), cells[4].getRight() - 2.0f);
    EXPECT_FLOAT_EQ (background.getHeight(), (float) panel.getLight().getHeight());
}

// The light of the block the engine plays follows the engine's playing step,
// copied on the message thread from the engine's atomics.
TEST_F (BlockLight, FollowsTheEngineWhileTheHostPlays)
{
    // The host's editor: only an open one makes the processor copy the positions.
    editor.reset (dynamic_cast<QovrelAudioProcessorEditor*> (processor->createEditorIfNeeded()));
    ASSERT_NE (editor, nullptr);
    // This test does not go through buildPage, so the page pointer that block() relies on is set
    // by hand.
    page = &editor->mainPanel.gridPage;
    page->setBounds (0, 0, 1260, 400);
    pumpMessages (400);

    auto node = snapshotNode (0, 0);
    for (int b = 0; b < 4; ++b)
        writeTreeRow (node, 0, b, "11111111");

    TestPlayHead head;
    head.playing = true;
    // The rate comes from the play head, and 512 is also the buffer size and the advance below, so
    // the host position moves in step with the audio rendered.
    processor->prepareToPlay (head.sampleRate, 512);
    processor->setPlayHead (&head);

    std::set<std::pair<int, int>> seen;
    int checks = 0;
    for (int i = 0; i < 120; ++i)
    {
        juce::AudioBuffer<float> audio (2, 512);
        juce::MidiBuffer midi;
        processor->processBlock (audio, midi);
        head.advance (512);

        for (int b = 0; b < 8; ++b)
        {
            // The engine's own step is the reference here, not the blockPositions copy that the
            // light is fed from, so a copy that never happens is caught.
            const int step = processor->gridData.tracks[0].getPlayingStep (b);
            auto& panel = block (0, b);
            // Blocks with no playing step and blocks on the hidden page show no light, so there is
            // nothing to compare.
            if (step < 0 || ! panel.isVisible())
                continue;
            // The message thread copies the positions at a screen's pace: wait for it.
            const int expected = juce::jmin (step, panel.getGrid().getStepCount() - 1);
            // Waits up to 1000 ms in slices of 5. The engine moves only when this loop calls
            // processBlock, so the expected cell cannot change during the wait.
            for (int waited = 0; waited < 1000 && litCell (panel) != expected; waited += 5)
                pumpMessages (5);
            EXPECT_EQ (litCell (panel), expected) << "block " << b << " step " << step;
            seen.insert ({ b, step });
            ++checks;
        }
    }
    // The processor outlives head, which is local to this test, so it must let go of the pointer
    // before head is destroyed.
    processor->setPlayHead (nullptr);
    // These two counts stop an empty run from passing: if nothing played, the loop would skip its
    // comparisons. The set holds distinct pairs of block and step, so repeated checks of one step
    // do not count as movement.
    EXPECT_GT (checks, 50);
    EXPECT_GE (seen.size(), (size_t) 4) << "the light moved across steps";
}
