/*
 * Covers the menu bar inside the main panel: button layout and styling, the preset name on its
 * button, the question asked before a preset is overwritten, and undo and redo. Overwriting runs
 * from the Save button to a call-out box and on to a write of the current preset file. The tests
 * follow it by comparing the file's bytes before and after. Actions started by a click are awaited
 * on the message loop, while direct calls to confirmOverwrite and performAction are checked
 * straight away.
 */
#include "editor/EditorTestSupport.h"
#include "gui/editor/PresetArchive.h"
#include "gui/editor/QoOverWritePresetWndw.h"
#include "support/GuiTestSupport.h"

using MenuBar = EditorWindowFixture;

namespace
{
struct ButtonCase
{
    const char* text;
    const char* id;
    const char* tooltip;
    // JUCE connected-edge flags, which mark the sides where a button joins its neighbour.
    int edges;
    bool takesClicks;
    juce::Rectangle<int> bounds;
};

constexpr int both = juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight;
} // namespace

TEST_F (MenuBar, ButtonsHaveTheirTextsIdsTooltipsEdgesAndCells)
{
    openEditor();
    auto& bar = editor->mainPanel.menuBar;
    // The cell positions in the table hold for this width alone, so a wrong width stops the test
    // here instead of failing row by row.
    ASSERT_EQ (bar.getBounds().getWidth(), 761);

    // Rows are in child order, which the loop checks by index. The positions form one run: the
    // margin is 761 × 0.018 cut to 13, the product label ends at 85, and the maker label ends at
    // 748, which is 761 - 13. Undo and redo have empty bounds and take no space in it.
    const std::pair<juce::TextButton*, ButtonCase> cases[] = {
        { &bar.versionLabel, { "ver 1.2.1", "", "", both, false, { 85, 6, 70, 20 } } },
        { &bar.menuButton, { "Menu", "menu", "Menu", both, true, { 235, 6, 56, 20 } } },
        { &bar.presetButton, { "Preset", "preset", "Preset", both, true, { 291, 6, 217, 20 } } },
        { &bar.previousButton, { "<", "preset_left", "Previous preset", both, true, { 508, 6, 26, 20 } } },
        { &bar.nextButton, { ">", "preset_right", "Next preset", both, true, { 534, 6, 26, 20 } } },
        { &bar.saveButton, { "Save", "save", "Overwrites the existing preset", both, true, { 560, 6, 49, 20 } } },
        { &bar.saveAsButton, { "Save As", "saveas", "Saves as a new preset", both, true, { 609, 6, 64, 20 } } },
        { &bar.undoButton, { "Undo", "undo", "Undo", both, true, {} } },
        { &bar.redoButton, { "Redo", "redo", "Redo", both, true, {} } },
        { &bar.productLabel, { "QO-VREL free", "", "", juce::Button::ConnectedOnRight, false, { 13, 6, 72, 20 } } },
        { &bar.makerLabel, { "QO-Plugins", "", "", juce::Button::ConnectedOnLeft, false, { 673, 6, 75, 20 } } },
    };

    ASSERT_EQ (bar.getNumChildComponents(), 11);
    int index = 0;
    for (const auto& [button, c] : cases)
    {
        SCOPED_TRACE (c.text);
        EXPECT_EQ (bar.getChildComponent (index), button);
        EXPECT_EQ (button->getButtonText(), c.text);
        EXPECT_EQ (button->getComponentID(), c.id);
        EXPECT_EQ (button->getTooltip(), c.tooltip);
        EXPECT_EQ (button->getConnectedEdgeFlags(), c.edges);
        bool self = false, children = false;
        // Labels are buttons too, so refusing mouse clicks is what keeps them inert.
        button->getInterceptsMouseClicks (self, children);
        EXPECT_EQ (self, c.takesClicks);
        EXPECT_EQ (button->getBounds(), c.bounds);
        EXPECT_TRUE (button->isVisible());

        EXPECT_EQ (&button->getLookAndFeel(), &bar.buttonLook.get());
        EXPECT_EQ (button->getProperties()["outlinecolor"].toString(), "ff333333");
        EXPECT_EQ ((double) button->getProperties()["fontsize"], 0.59);
        EXPECT_EQ (button->findColour (juce::TextButton::buttonColourId), juce::Colour (0xff000000));
        EXPECT_EQ (button->findColour (juce::TextButton::buttonOnColourId), juce::Colour (0xffcccccc));
        EXPECT_EQ (button->findColour (juce::TextButton::textColourOffId), juce::Colour (0xff808080));
        EXPECT_EQ (button->findColour (juce::TextButton::textColourOnId), juce::Colour (0xff000000));
        ++index;
    }

    // Cells in order; the gap after the version holds nothing.
    ASSERT_EQ (bar.cellBounds.size(), 8u);
    // Cell 0 is the version label, and this one is the gap from 155 to 235, where the menu button
    // starts. The product and maker labels are kept outside the eight cells.
    EXPECT_EQ (bar.cellBounds[1], juce::Rectangle<int> (155, 6, 80, 20));
    EXPECT_EQ (bar.productLabelBounds, juce::Rectangle<int> (13, 6, 72, 20));
    EXPECT_EQ (bar.makerLabelBounds, juce::Rectangle<int> (673, 6, 75, 20));
}

TEST (MenuBarLayout, NarrowBarsKeepMarginsAndNeverOverrun)
{
    // Built without an editor around it, so the layout must work from the bar's size alone.
    QoVREL_MenuPanel bar;
    for (const int width : { 0, 1, 50, 100, 761, 3000 })
    {
        bar.setSize (width, 32);
        // The right limit is the left margin plus the width left between the margins, where a
        // margin is 1.8% of the width but at least 2. Width 100 gives margin 2 and limit 98; width
        // 0 gives margin 2, no room, and limit 2.
        const int right = juce::jmax (2, (int) ((float) width * 0.018f)) + juce::jmax (0, width - 2 * juce::jmax (2, (int) ((float) width * 0.018f)));
        for (auto& cell : bar.cellBounds)
        {
            EXPECT_GE (cell.getWidth(), 0) << width;
            // A cell pushed past the limit is accepted only if it is empty, because its right edge
            // may then not exceed its own x.
            EXPECT_LE (cell.getRight(), juce::jmax (right, cell.getX())) << width;
        }
        EXPECT_EQ (bar.cellBounds.size(), 8u);
    }
}

TEST_F (MenuBar, PresetButtonFollowsThePresetNameExceptAnEmptyOne)
{
    openEditor();
    auto& bar = editor->mainPanel.menuBar;

    processor->setPresetName ("Lead 3");
    settle (20);
    EXPECT_EQ (bar.presetButton.getButtonText(), "Lead 3");

    processor->setPresetName ("");
    settle (20);
    // An empty name is ignored, so the button keeps the last one shown.
    EXPECT_EQ (bar.presetButton.getButtonText(), "Lead 3");

    processor->markPresetModified();
    settle (20);
    // Marking an empty name as modified falls back to "Preset" plus the mark, so the button no
    // longer shows "Lead 3".
    EXPECT_EQ (bar.presetButton.getButtonText(), "Preset*");
}

TEST_F (MenuBar, SaveAsksBeforeOverwriting)
{
    const auto archive = writeArchive ("Kept.zip", "Kept");
    const auto before = fileBytes (archive);
    processor->setCurrentPresetFile (archive.getFullPathName());
    openEditor();
    auto& bar = editor->mainPanel.menuBar;

    bar.saveButton.triggerClick();
    ASSERT_TRUE (runMessageLoopUntil ([&] { return ! openCallOutBoxes (*editor).empty(); }, 2000));
    // Opening the question must not touch the file; writing waits for the answer.
    EXPECT_EQ (fileBytes (archive), before);

    auto boxes = openCallOutBoxes (*editor);
    ASSERT_EQ (boxes.size(), 1u);
    // The question is the call-out box's content, held as its first child.
    auto* question = dynamic_cast<QoOverWritePresetWndw*> (boxes[0]->getChildComponent (0));
    ASSERT_NE (question, nullptr);
    EXPECT_EQ (question->text, "Overwrite existing file?");
    EXPECT_EQ (question->getWidth(), 239);
    EXPECT_EQ (question->getHeight(), 107);
    EXPECT_EQ (boxes[0]->findColour (0x1000af0), juce::Colour (0xff121212));
    EXPECT_EQ (boxes[0]->findColour (0x1000af1), juce::Colour (0xff808080));
    EXPECT_EQ (question->titleArea, juce::Rectangle<int> (16, 22, 207, 16));
    // Index and position run opposite ways: button 1 is on the left and button 0, the one that
    // overwrites, on the right.
    EXPECT_EQ (question->buttons[1].getBounds(), juce::Rectangle<int> (23, 59, 83, 30));
    EXPECT_EQ (question->buttons[0].getBounds(), juce::Rectangle<int> (133, 59, 83, 30));
    EXPECT_EQ (question->buttons[0].getButtonText(), "Overwrite");
    EXPECT_EQ (question->buttons[0].findColour (juce::TextButton::buttonColourId), juce::Colour (0xff98605e));
    EXPECT_EQ (question->buttons[1].getButtonText(), "Save as new");

    // The arrow points at the Save button, through the main panel's scale.
    const auto saveArea = editor->getLocalArea (&bar.saveButton, bar.saveButton.getLocalBounds());
    EXPECT_TRUE (boxes[0]->getBounds().getX() < saveArea.getRight() && boxes[0]->getRight() > saveArea.getX());

    // Changes the state before saving, so the new archive differs from the old bytes.
    processor->setParameterByIndex (0, 1.0f);
    question->buttons[0].triggerClick();
    EXPECT_TRUE (runMessageLoopUntil ([&] { return openCallOutBoxes (*editor).empty(); }, 2000));
    EXPECT_NE (fileBytes (archive), before);
    // Reads the file back, since changed bytes alone would not show that it is still a valid
    // archive with its preset name.
    auto written = PresetArchive::readState (archive);
    ASSERT_NE (written, nullptr);
    EXPECT_EQ (written->getStringAttribute ("presetName"), "Kept");
}

TEST_F (MenuBar, QuestionScalesWithTheWindow)
{
    openEditor();
    editor->setSize (2520, 984);
    editor->mainPanel.menuBar.confirmOverwrite();
    auto boxes = openCallOutBoxes (*editor);
    ASSERT_EQ (boxes.size(), 1u);
    // Twice the base size of 239 × 107, matching the doubled window.
    EXPECT_EQ (boxes[0]->getChildComponent (0)->getWidth(), 478);
    EXPECT_EQ (boxes[0]->getChildComponent (0)->getHeight(), 214);
}

TEST_F (MenuBar, PerformActionIgnoresOtherIndices)
{
    const auto archive = writeArchive ("Kept.zip", "Kept");
    const auto before = fileBytes (archive);
    processor->setCurrentPresetFile (archive.getFullPathName());
    // Leaves something unsaved, so a mistaken write for index 2 or -1 would change the bytes.
    processor->setParameterByIndex (0, 1.0f);
    openEditor();

    editor->mainPanel.menuBar.performAction (2);
    editor->mainPanel.menuBar.performAction (-1);
    EXPECT_EQ (fileBytes (archive), before);
    // A null chooser shows that the other indices do not fall through to saving as new either.
    EXPECT_EQ (editor->saveChooser, nullptr);

    editor->mainPanel.menuBar.performAction (0);
    EXPECT_NE (fileBytes (archive), before);

    // A bar with no editor as its parent. Both calls have to return without relying on one, and
    // reaching the end of the test is the check.
    QoVREL_MenuPanel orphan;
    orphan.performAction (0);
    orphan.confirmOverwrite();
}

TEST_F (MenuBar, HiddenUndoAndRedoButtonsStepTheHistory)
{
    openEditor();
    auto& bar = editor->mainPanel.menuBar;
    auto* mute = processor->valueTreeState.getParameter ("global_mute");

    // Nothing to undo yet: the buttons do nothing.
    processor->undoManager.clearUndoHistory();
    bar.undoButton.triggerClick();
    bar.redoButton.triggerClick();
    settle (20);
    EXPECT_EQ (mute->getValue(), 0.0f);

    // Starts a separate transaction, so the mute click forms an undo step of its own.
    processor->undoManager.beginNewTransaction();
    editor->mainPanel.muteButton.triggerClick();
    // The parameter state records the change when it flushes to its tree.
    ASSERT_TRUE (runMessageLoopUntil ([&] { return processor->undoManager.canUndo(); }, 2000));
    ASSERT_EQ (mute->getValue(), 1.0f);

    bar.undoButton.triggerClick();
    // Undo arrives through a posted click, so the parameter is polled for up to two seconds rather
    // than read at once.
    EXPECT_TRUE (runMessageLoopUntil ([&] { return mute->getValue() == 0.0f; }, 2000));
    bar.redoButton.triggerClick();
    EXPECT_TRUE (runMessageLoopUntil ([&] { return mute->getValue() == 1.0f; }, 2000));
    // The buttons are hidden by having no area, not by being invisible, so triggerClick still
    // works on them.
    EXPECT_TRUE (bar.undoButton.getBounds().isEmpty());
    EXPECT_TRUE (bar.redoButton.getBounds().isEmpty());
}
