/*
 * Drives the chainer half of the grid page with synthetic mouse, menu and command input and checks
 * what lands in the components, the parameters and the value tree. Layout tests build bare
 * components at fixed sizes, while the fixture tests go through a whole editor. Control flows from
 * a parameter or tree change, through pumped messages, to the unit on screen, and a click or menu
 * choice flows back to the tree. Hence the pumping between a setPlain call and the check that
 * depends on it. Chainers, snapshots and steps count from zero in the calls and from one in tree
 * names and parameter ids.
 */
#include "gui/grid/QoVREL_GridMode_ChainerPanel.h"
#include "gui/grid/GridCommand.h"
#include "tests/gui/grid/TrackSideSupport.h"
#include "tests/gui/support/GuiTestSupport.h"
#include "tests/plugin/support/TestPlayHead.h"

namespace
{
    class Chainers : public GridProcessorFixture
    {
    protected:
        QoVREL_GridMode_ChainerPanel& chainerPanel() { return page->getUpperPanel().getChainerPanel(); }
        QoVREL_GridMode_ChainerUnit& unit (int c) { return chainerPanel().getUnit (c); }
        QoVREL_GridMode_ChainerGridPanel& gridPanel (int c) { return *unit (c).getGridPanel(); }
        QoVREL_GridMode_ChainerGrid& grid (int c) { return gridPanel (c).getGrid(); }

        void build()
        {
            buildPage();
            pumpMessages (350);   // delayed start and unit switch done
        }

        // Chains live one level deeper than the track snapshots, below the "cte" node. chainNode
        // (1, 0) reads cte / tk2te / sp1te.
        juce::ValueTree chainNode (int chainer, int snapshot) const
        {
            return processor->mainTree.getChildWithName ("cte")
                .getChildWithName ("tk" + juce::String (chainer + 1) + "te")
                .getChildWithName ("sp" + juce::String (snapshot + 1) + "te");
        }

        // The fallback of -1 lies outside the blocks 0 to 8, so a missing property can't pass for
        // a stored block. treeBlock (0, 0, 2) reads "c1_sbk3".
        int treeBlock (int chainer, int snapshot, int step) const
        {
            return (int) chainNode (chainer, snapshot).getProperty ("c" + juce::String (chainer + 1) + "_sbk"
                                                                    + juce::String (step + 1), -1);
        }

        // The rectangles are stored column by column, nine to a column, so column 2, row 8 is
        // index 2 * 9 + 8 = 26. Row numbers equal block numbers and rise towards the top of the
        // grid.
        juce::Point<int> cellCentre (QoVREL_GridMode_ChainerGrid& g, int column, int row)
        {
            return g.getCellRectangles()[column * 9 + row].getCentre().toInt();
        }

        // The second point is where the press began. Passing the same one twice makes a click
        // without movement, whereas the drag test keeps the press point and varies the first.
        void click (QoVREL_GridMode_ChainerGrid& g, juce::Point<int> p)
        {
            g.mouseDown (leftMouseAt (g, p, p));
            g.mouseUp (leftMouseAt (g, p, p));
        }
    };

    // Counts the property changes under a tree node.
    struct ChangeCounter : juce::ValueTree::Listener
    {
        explicit ChangeCounter (juce::ValueTree t) : tree (t) { tree.addListener (this); }
        ~ChangeCounter() override { tree.removeListener (this); }
        // Changes in child nodes arrive here too, so a counter on the main tree covers the chains
        // below it. Added and removed nodes are not counted.
        void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override { ++changes; }
        // JUCE ties listeners to the ValueTree object rather than to the data it shares, so the
        // handle that was registered has to be kept as long as the counter listens.
        juce::ValueTree tree;
        int changes = 0;
    };
}

TEST (ChainerUnitLayout, BottomRowAndViewportAtAGivenSize)
{
    QoVREL_GridMode_ChainerUnit u;
    u.setBounds (0, 0, 400, 200);
    EXPECT_EQ (u.getViewport().getBounds(), juce::Rectangle<int> (1, 1, 398, 169));
    EXPECT_EQ (u.getViewport().getScrollBarThickness(), 6);
    EXPECT_EQ (u.getGridPanel()->getBounds().getWidth(), 1552);   // 3.9 x the inner width
    EXPECT_EQ (u.getGridPanel()->getHeight(), 162);
    EXPECT_EQ (u.getDirectionSelector().getBounds(), juce::Rectangle<int> (2, 175, 143, 23));
    EXPECT_EQ (u.getSpeedKnob().getBounds(), juce::Rectangle<int> (147, 176, 49, 21));
    EXPECT_EQ (u.getSizeKnob().getBounds(), juce::Rectangle<int> (202, 176, 49, 21));
    EXPECT_EQ (u.getSnapshotSelector().getBounds(), juce::Rectangle<int> (255, 175, 117, 23));
    EXPECT_EQ (u.getRandomButton().getBounds(), juce::Rectangle<int> (376, 176, 21, 21));
}

TEST (ChainerUnitLayout, OrderHoldsAtEveryScale)
{
    for (int w : { 120, 240, 480, 960 })
    {
        QoVREL_GridMode_ChainerUnit u;
        u.setBounds (0, 0, w, w / 2);
        // Adding 1 turns the strict comparison into "at most": neighbours may touch but not
        // overlap. At a width of 400 the selector ends at 2 + 143 = 145 and the speed knob starts
        // at 147.
        EXPECT_LT (u.getDirectionSelector().getRight(), u.getSpeedKnob().getX() + 1) << w;
        EXPECT_LT (u.getSpeedKnob().getRight(), u.getSizeKnob().getX() + 1) << w;
        EXPECT_LT (u.getSizeKnob().getRight(), u.getSnapshotSelector().getX() + 1) << w;
        EXPECT_LT (u.getSnapshotSelector().getRight(), u.getRandomButton().getX() + 1) << w;
        // The cast cuts the fraction off. For w = 120 the inner width is 118, and 118 * 3.9 =
        // 460.2 gives 460.
        EXPECT_EQ (u.getGridPanel()->getWidth(), (int) ((float) (w - 2) * 3.9f)) << w;
    }
}

TEST (ChainerPanelLayout, SelectorUnitsAndGroovePanels)
{
    QoVREL_GridMode_ChainerPanel panel (nullptr);
    panel.setBounds (0, 0, 402, 302);
    // t = 25, s = 55, swing 27, humanize 27 below a gap of 1
    EXPECT_EQ (panel.getSelector().getBounds(), juce::Rectangle<int> (2, 2, 398, 23));
    // Down the panel the selector ends at 2 + 23 = 25, the unit runs from 27 to 245, swing from
    // 247 to 274, and humanize follows directly and ends at 301, inside the height of 302.
    EXPECT_EQ (panel.getUnit (1).getBounds(), juce::Rectangle<int> (2, 27, 398, 218));
    EXPECT_EQ (panel.getSwingPanel().getBounds(), juce::Rectangle<int> (2, 247, 398, 27));
    EXPECT_EQ (panel.getHumanizePanel().getBounds(), juce::Rectangle<int> (2, 274, 398, 27));
}

TEST (ChainerGridPanelLayout, LightsAndButtonsSitOnTheColumns)
{
    QoVREL_GridMode_ChainerGridPanel panel;
    panel.setBounds (0, 0, 1562, 162);
    const auto& columns = panel.getGrid().getColumnRectangles();
    // These counts are asserted because the loop below indexes up to column 127. 128 columns of
    // nine cells give the 1152 rectangles.
    ASSERT_EQ (columns.size(), 128);
    ASSERT_EQ (panel.getGrid().getCellRectangles().size(), 1152);
    const auto gridX = panel.getGrid().getX();
    for (int i : { 0, 63, 127 })
    {
        const auto& light = panel.getLightRow().getLight (i);
        // A light's position is relative to the light row, so it compares with the column
        // directly. The step buttons are placed in the panel itself and need the grid's own x
        // added. The tolerance of one pixel absorbs rounding of fractional column widths.
        EXPECT_NEAR (light.getX(), columns[i].getX() + 1.0f, 1.0f) << i;
        EXPECT_NEAR (panel.getStepButton (i).getX(), gridX + columns[i].getX(), 1.0f) << i;
        EXPECT_EQ (panel.getStepButton (i).getWidth(), juce::roundToInt (columns[0].getWidth()));
    }
    EXPECT_EQ (panel.getLightRow().getLight (4).getText(), "5");
}

TEST_F (Chainers, OnlyTheSelectedUnitShowsAfterTheDelayedStart)
{
    // The selection is set before the editor exists, so this covers a start with a stored choice
    // rather than a switch made later.
    setPlain ("chnersel", 2);
    buildPage();
    // Right after construction the first unit shows whatever the parameter says. The stored
    // selection is applied once the messages have run, and the old unit is then disabled as well
    // as hidden.
    EXPECT_TRUE (unit (0).isVisible());
    EXPECT_FALSE (unit (2).isVisible());
    pumpMessages (350);
    EXPECT_FALSE (unit (0).isVisible());
    EXPECT_FALSE (unit (0).isEnabled());
    EXPECT_TRUE (unit (2).isVisible());
    EXPECT_TRUE (unit (2).isEnabled());
    EXPECT_EQ (chainerPanel().findChildWithID ("chainer3"), &unit (2));
}

TEST_F (Chainers, SizeShowsAsManyChainStepsAndTheSpeedTexts)
{
    build();
    struct Case { float size; const char* text; int steps; };
    // The size parameter holds the chain length less two: 0 gives 2 steps, 8 gives 10 and 126
    // gives the full 128.
    for (auto c : { Case { 0, "Size 2", 2 }, Case { 8, "Size 10", 10 }, Case { 126, "Size 128", 128 } })
    {
        setPlain ("chner1_size", c.size);
        pumpMessages (20);
        EXPECT_EQ (unit (0).getSizeKnob().getTextFromValue (unit (0).getSizeKnob().getValue()), c.text);
        EXPECT_EQ (grid (0).getChainLength(), c.steps);
        // Looks at both sides of the chain's end: the last button inside must show and the next
        // one must not. With 128 steps there is no next button, so that index is skipped.
        for (int i : { c.steps - 1, c.steps })
            if (i < 128)
                EXPECT_EQ (gridPanel (0).getStepButton (i).isVisible(), i < c.steps) << c.text << " button " << i;
    }
    const char* speeds[] = { "Spd /4", "Spd /2", "Spd x1", "Spd x2", "Spd x4" };
    for (int v = 0; v < 5; ++v)
    {
        setPlain ("chner2_spd", (float) v);
        pumpMessages (10);
        auto& knob = unit (1).getSpeedKnob();
        EXPECT_EQ (knob.getTextFromValue (knob.getValue()), speeds[v]);
    }
    EXPECT_EQ ((double) unit (0).getSizeKnob().getProperties()["disphigh"], 128.0);
    EXPECT_EQ (unit (0).getSizeKnob().getParameterId(), "chner1_size");
}

TEST_F (Chainers, ANewChainShowsTheDefaultBlocksAndAMissingStepReadsAsItsDefault)
{
    // Removed before the editor is built, so that the first load meets the gap. "c2_sbk7" is step
    // index 6, whose default is 6 % 4 = 2.
    chainNode (1, 0).removeProperty ("c2_sbk7", nullptr);
    build();
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ (grid (1).getStepBlock (i), i % 4) << i;
    EXPECT_EQ (grid (1).getStepBlock (6), 2);
    // A step snapshot of 0 stands for no choice and shows as a dash.
    EXPECT_EQ (gridPanel (1).getStepButton (3).getButtonText(), "-");
    EXPECT_EQ (gridPanel (1).getStepSnapshot (3), 0);
}

TEST_F (Chainers, ClickingSetsTheBlockOfAnActiveStepOnly)
{
    build();
    setPlain ("chner1_size", 2);   // four steps
    pumpMessages (20);
    auto& g = grid (0);
    click (g, cellCentre (g, 2, 8));
    EXPECT_EQ (g.getStepBlock (2), 8);
    EXPECT_EQ (treeBlock (0, 0, 2), 8);
    click (g, cellCentre (g, 2, 0));
    EXPECT_EQ (treeBlock (0, 0, 2), 0);
    // Column 5 lies past the four active steps, so the step keeps its default of 5 % 4 = 1 both in
    // the grid and in the tree.
    click (g, cellCentre (g, 5, 8));   // beyond the chain
    EXPECT_EQ (g.getStepBlock (5), 1);
    EXPECT_EQ (treeBlock (0, 0, 5), 1);
}

TEST_F (Chainers, DraggingPastTheEdgeWritesOnlyTheChainsSteps)
{
    build();
    setPlain ("chner1_size", 8);   // ten steps
    pumpMessages (20);
    auto& g = grid (0);
    std::vector<juce::Point<int>> drags;
    for (int c = 3; c < 128; ++c)
        drags.push_back (cellCentre (g, c, 7));
    // The last point lies 50 pixels right of the grid, where no column exists. The drag has to
    // survive that without touching a step outside the chain.
    drags.push_back ({ g.getWidth() + 50, cellCentre (g, 0, 7).y });
    const auto down = cellCentre (g, 3, 7);
    g.mouseDown (leftMouseAt (g, down, down));
    for (auto p : drags)
        g.mouseDrag (leftMouseAt (g, p, down));
    g.mouseUp (leftMouseAt (g, drags.back(), down));
    for (int i = 0; i < 128; ++i)
    {
        // Ten steps are active, indices 0 to 9. The stroke began at column 3, so 3 to 9 take block
        // 7, while 0 to 2 and everything from 10 on keep i % 4.
        const int expected = (i >= 3 && i <= 9) ? 7 : i % 4;
        EXPECT_EQ (treeBlock (0, 0, i), expected) << i;
    }
    // Above the grid the top row is set.
    const auto above = juce::Point<int> (cellCentre (g, 4, 0).x, -20);
    // A y of -20 is held at the uppermost row, which is block 8. The tree is read straight after
    // the event without pumping, so the write has to happen inside the mouse handler.
    g.mouseDrag (leftMouseAt (g, above, down));
    EXPECT_EQ (treeBlock (0, 0, 4), 8);
}

TEST_F (Chainers, TheSnapshotMenuWritesTheChainStepsSnapshot)
{
    build();
    setPlain ("chner2_snap", 1);   // chainer 2, snapshot B
    pumpMessages (200);
    // Asserted because menu choices are written to the snapshot on show. If the switch had not
    // happened yet, the checks below would read the wrong node.
    ASSERT_EQ (unit (1).getShownSnapshot(), 1);
    auto& panel = gridPanel (1);
    // Menu items are numbered one above the value stored: item 4 stores 3 for snapshot C, and item
    // 1, the dashes, stores 0.
    panel.applyStepSnapshotChoice (4, 4);   // the item of snapshot C on step 5
    EXPECT_EQ ((int) chainNode (1, 1).getProperty ("c2_ssp5"), 3);
    EXPECT_EQ (panel.getStepSnapshot (4), 3);

    // Created after the first choice, so the count of zero below speaks for the dismissal alone.
    // JUCE reports a dismissed menu as result 0, which must not be taken for an item.
    ChangeCounter counter (processor->mainTree);
    panel.applyStepSnapshotChoice (4, 0);   // dismissed
    EXPECT_EQ ((int) chainNode (1, 1).getProperty ("c2_ssp5"), 3);
    EXPECT_EQ (counter.changes, 0);

    panel.applyStepSnapshotChoice (4, 1);   // "----------------"
    EXPECT_EQ ((int) chainNode (1, 1).getProperty ("c2_ssp5"), 0);
    // Snapshot A's node is a separate one and has to stay at 0 through writes made while B is
    // shown.
    EXPECT_EQ ((int) chainNode (1, 0).getProperty ("c2_ssp5"), 0);
}

TEST (ChainerGridPanelMenu, AClickOutsideAnEditorOpensNothing)
{
    QoVREL_GridMode_ChainerGridPanel alone;
    alone.getStepButton (0).triggerClick();
    // triggerClick posts a message, so the button's handler runs during this pumping. Checking
    // earlier would pass without any click.
    pumpMessages (20);
    EXPECT_EQ (alone.getNumChildComponents(), 1 + 1 + 1 + 128);
    // dismissAllActiveMenus returns true if a menu was open, so false proves that none was.
    EXPECT_EQ (juce::PopupMenu::dismissAllActiveMenus(), false);
}

TEST_F (Chainers, RandomiseAndInitialiseWriteOnlyTheBlocks)
{
    build();
    setPlain ("chner3_size", 2);   // four steps
    pumpMessages (20);
    gridPanel (2).applyStepSnapshotChoice (1, 6);
    // Block 5 can't come from initialising, which gives 0 to 3, so it marks the steps that a
    // command leaves alone. The values go straight into the tree, which is why the unit is told to
    // reload afterwards.
    for (int i = 0; i < 128; ++i)
        chainNode (2, 0).setProperty ("c3_sbk" + juce::String (i + 1), 5, nullptr);
    unit (2).reloadFromModel (processor->chainerData);

    unit (2).handleCommandMessage (GridCommand::randomise);
    for (int i = 0; i < 128; ++i)
    {
        const int b = treeBlock (2, 0, i);
        // A random step may draw 5 again, so the four active ones are checked for range. The other
        // 124 have to keep the 5.
        if (i < 4)
            EXPECT_TRUE (b >= 0 && b < 8) << i;
        else
            EXPECT_EQ (b, 5) << i;
    }
    EXPECT_EQ ((int) chainNode (2, 0).getProperty ("c3_ssp2"), 5);

    // Unlike randomising, initialising ignores the chain length: with four active steps all 128 go
    // back to i % 4. The snapshot choice made above, item 6 stored as 5, survives both commands.
    unit (2).handleCommandMessage (GridCommand::initialise);
    for (int i = 0; i < 128; ++i)
        EXPECT_EQ (treeBlock (2, 0, i), i % 4) << i;
    EXPECT_EQ ((int) chainNode (2, 0).getProperty ("c3_ssp2"), 5);
}

TEST_F (Chainers, RandomiseNeverGivesARest)
{
    build();
    // The full length is needed here. In a shorter chain the steps past the end would add their
    // untouched blocks to the set.
    setPlain ("chner1_size", 126);
    pumpMessages (20);
    std::set<int> seen;
    for (int round = 0; round < 4; ++round)
    {
        unit (0).handleCommandMessage (GridCommand::randomise);
        for (int i = 0; i < 128; ++i)
            seen.insert (grid (0).getStepBlock (i));
    }
    // Four rounds of 128 steps give 512 draws, enough for all eight blocks to turn up in practice.
    // Block 8, the top row, must not be among them.
    EXPECT_EQ (seen.size(), (size_t) 8);
    EXPECT_EQ (seen.count (8), (size_t) 0);
}

TEST_F (Chainers, ChoosingASnapshotReloadsTheChainAndItsSettings)
{
    build();
    chainNode (0, 3).setProperty ("c1_sbk1", 6, nullptr);
    chainNode (0, 3).setProperty ("c1_ssp1", 2, nullptr);
    // A snapshot's data sits in two places: blocks and step snapshots in the tree, direction,
    // speed and size in this record. The test fills both with values that differ from the
    // defaults.
    auto& record = processor->chainerData.units[0].snapshots[3];
    record.direction = 4;
    record.speed = 0;
    record.size = 10;
    setPlain ("chner1_snap", 3);
    // Set before any message runs, so the reload finds the parameter and the model agreeing on the
    // snapshot.
    processor->chainerData.units[0].currentSnapshot = 3;
    pumpMessages (250);
    EXPECT_EQ (unit (0).getShownSnapshot(), 3);
    EXPECT_EQ (grid (0).getStepBlock (0), 6);
    EXPECT_EQ (gridPanel (0).getStepSnapshot (0), 2);
    EXPECT_EQ (unit (0).getDirectionSelector().getSelectedIndex(), 4);
    EXPECT_EQ ((int) unit (0).getSpeedKnob().getValue(), 0);
    EXPECT_EQ (grid (0).getChainLength(), 12);
    // The record's size is carried back into the parameter too. Its 10 means 12 steps, as the
    // chain length above shows.
    EXPECT_EQ ((int) plain ("chner1_size"), 10);
}

TEST_F (Chainers, ClosingTheEditorWritesNothingBack)
{
    build();
    // Makes a real edit first, step 1 from its default 1 to block 5, so that closing has something
    // it could overwrite.
    click (grid (0), cellCentre (grid (0), 1, 5));
    ChangeCounter counter (processor->mainTree);
    // createCopy is a deep copy. A plain ValueTree assignment would share the data and compare
    // equal whatever happened. The comparison also notices added or removed nodes, which the
    // counter misses.
    const auto before = processor->mainTree.createCopy();
    page = nullptr;
    editor.reset();
    EXPECT_EQ (counter.changes, 0);
    EXPECT_TRUE (processor->mainTree.isEquivalentTo (before));
    EXPECT_EQ (treeBlock (0, 0, 1), 5);
}

TEST (ChainStepLights, OnlyTheOldAndTheNewLightChange)
{
    juce::SharedResourcePointer<ColourPalette> palette;
    QoVREL_GridMode_ChainerStepLed row;
    // The index picks the lit colour: chainer 1 lights with palette entry 4, chainer 0 in the
    // engine test with entry 3.
    row.setChainerIndex (1);
    auto background = [&] (int i) { return row.getLight (i).findColour (juce::Label::backgroundColourId); };
    const auto dark = (*palette)[2], lit = (*palette)[4];

    row.getPosition() = 7;
    // A new position takes effect when messages run, so each change is pumped before the colours
    // are read.
    pumpMessages (10);
    EXPECT_EQ (background (7), lit);
    row.getPosition() = 8;
    pumpMessages (10);
    EXPECT_EQ (row.getLastLitStep(), 8);
    EXPECT_EQ (background (7), dark);
    EXPECT_EQ (background (8), lit);
    EXPECT_EQ (row.getLight (8).getText(), "9");

    // Coming from step 8, a position past the last light has to switch the old light off without
    // lighting another. The negative value below covers the other end.
    row.getPosition() = 200;   // outside the chain: nothing lit
    pumpMessages (10);
    for (int i = 0; i < 128; ++i)
        EXPECT_EQ (background (i), dark) << i;
    row.getPosition() = -3;
    pumpMessages (10);
    EXPECT_EQ (background (0), dark);

    row.getPosition() = 5;
    pumpMessages (10);
    // Disabling clears the light at step 5, and the later move to 6 must not light anything. A
    // last lit step of -1 means none.
    row.setEnabled (false);
    row.getPosition() = 6;
    pumpMessages (10);
    EXPECT_EQ (row.getLastLitStep(), -1);
    for (int i = 0; i < 128; ++i)
        EXPECT_EQ (background (i), dark) << i;
}

// The shown chainer's lights follow the chain step the engine plays, copied
// on the message thread from the engine's atomics.
TEST_F (Chainers, LightsFollowTheEngineWhileTheHostPlays)
{
    // Created through the processor so that it becomes the active editor, which the engine's
    // updates reach. buildPage then keeps it instead of making its own, and the fixture owns it
    // from here on.
    editor.reset (dynamic_cast<QovrelAudioProcessorEditor*> (processor->createEditorIfNeeded()));
    ASSERT_NE (editor, nullptr);
    build();
    setPlain ("chner1_spd", 4);   // x4: the chain moves every sixteenth
    pumpMessages (20);
    TestPlayHead head;
    head.playing = true;
    processor->prepareToPlay (head.sampleRate, 512);
    processor->setPlayHead (&head);

    auto& lights = gridPanel (0).getLightRow();
    std::set<int> seen;
    for (int i = 0; i < 120; ++i)
    {
        juce::AudioBuffer<float> audio (2, 512);
        juce::MidiBuffer midi;
        processor->processBlock (audio, midi);
        head.advance (512);
        // The step can lie outside the chain, for example while nothing has been played yet. Such
        // blocks have no light to compare.
        const int step = processor->chainerData.units[0].playingChainStep.get();
        if (step < 0 || step > 127)
            continue;
        // Audio runs only when this loop calls processBlock, so the step can't move on while the
        // lights catch up. At most 200 waits of 5 are made before the check below decides.
        for (int waited = 0; waited < 1000 && lights.getLastLitStep() != step; waited += 5)
            pumpMessages (5);
        EXPECT_EQ (lights.getLastLitStep(), step);
        EXPECT_EQ (lights.getLight (step).findColour (juce::Label::backgroundColourId), (*lights.palette)[3]);
        seen.insert (step);
    }
    // The play head is a local that goes away before the fixture releases the processor, so the
    // pointer is cleared first.
    processor->setPlayHead (nullptr);
    EXPECT_GE (seen.size(), (size_t) 2) << "the light moved across chain steps";
    // The hidden units' lights stay dark.
    EXPECT_EQ (gridPanel (1).getLightRow().getLastLitStep(), -1);
}

// Makes no expectations. It saves pictures for looking at: the panel with either of two chainers
// shown, and the editor at 1260 x 492 and at twice that size.
TEST_F (Chainers, Renders)
{
    ScopedBaseLookAndFeel look;
    build();
    editor->setSize (1260, 492);
    setPlain ("chner1_size", 14);
    pumpMessages (50);
    click (grid (0), cellCentre (grid (0), 2, 8));
    gridPanel (0).applyStepSnapshotChoice (1, 3);
    gridPanel (0).getLightRow().getPosition() = 3;
    pumpMessages (50);
    saveRender (renderComponent (chainerPanel()), "chainers_chainer_panel");
    saveRender (renderComponent (*editor), "chainers_editor_scale1");
    editor->setSize (2520, 984);
    pumpMessages (100);
    saveRender (renderComponent (*editor), "chainers_editor_scale2");
    setPlain ("chnersel", 1);
    pumpMessages (250);
    gridPanel (1).getLightRow().getPosition() = 2;   // lit once the unit is shown
    pumpMessages (20);
    saveRender (renderComponent (chainerPanel()), "chainers_chainer2_panel");
}

TEST_F (Chainers, HostAutomationAndUndoOfTheSelectionShowTheUnit)
{
    build();
    processor->undoManager.beginNewTransaction();
    chainerPanel().getSelector().getButton (1).triggerClick();
    // The parameter state reaches its undoable tree on a timer. Pumping before the next
    // transaction begins puts the click and the automation into separate ones, so a single undo
    // goes from 2 back to 1 and not to the start.
    pumpMessages (200);
    EXPECT_TRUE (unit (1).isVisible());
    EXPECT_FALSE (unit (0).isVisible());

    processor->undoManager.beginNewTransaction();
    setPlain ("chnersel", 2);   // host automation
    pumpMessages (250);
    EXPECT_TRUE (unit (2).isVisible());
    EXPECT_FALSE (unit (1).isVisible());

    processor->undoManager.beginNewTransaction();
    ASSERT_TRUE (processor->undoManager.undo());
    pumpMessages (250);
    EXPECT_EQ ((int) plain ("chnersel"), 1);
    EXPECT_TRUE (unit (1).isVisible());
    EXPECT_FALSE (unit (2).isEnabled());
}
