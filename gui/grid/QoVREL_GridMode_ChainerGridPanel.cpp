/*
 * Stacks three aligned rows for the steps of one chain: lights, the block grid and a button per
 * step that can name a snapshot. attachToState takes the tree and loads from it; after that a menu
 * choice goes into a button's "ssp" property and from there into the tree node picked by
 * chainerIndex and chainerSnapshot. Those button properties are the panel's own copy of the step
 * snapshots. setChainerIndex has to come before attachToState, because node and property names are
 * built from the index.
 */
#include "gui/grid/QoVREL_GridMode_ChainerGridPanel.h"
#include "gui/editor/QovrelAudioProcessorEditor.h"

namespace
{
// Gives the colour as ARGB hex text for the "bgcolor" properties: 0xff707070 becomes "ff707070".
juce::String hexColour (juce::Colour c)
{
    return juce::String::toHexString ((int) c.getARGB());
}
} // namespace

QoVREL_GridMode_ChainerGridPanel::QoVREL_GridMode_ChainerGridPanel()
{
    const auto background = (*palette)[2];
    addAndMakeVisible (rowNameLabel);
    rowNameLabel.setText ("", juce::dontSendNotification);
    // The looks are shared objects held through members, so the destructor takes them off the
    // components before those members go.
    rowNameLabel.setLookAndFeel (&rowNameLook.get());
    rowNameLabel.setJustificationType (juce::Justification::centred);
    rowNameLabel.setColour (juce::Label::backgroundColourId, background);
    rowNameLabel.setColour (juce::Label::textColourId, juce::Colour (0xff707070));
    rowNameLabel.getProperties().set ("bgcolor", hexColour (background));
    rowNameLabel.getProperties().set ("fontsize", 1.05);
    rowNameLabel.getProperties().set ("fontface", "Regular");
    addAndMakeVisible (lightRow);
    addAndMakeVisible (grid);
    for (int i = 0; i < numSteps; ++i)
    {
        auto button = std::make_unique<juce::TextButton> ("-");
        button->setLookAndFeel (&stepButtonLook.get());
        button->getProperties().set ("fontsize", 1.1);
        button->getProperties().set ("bgcolor", hexColour (background));
        button->setTooltip ("You can set different snaopshot per step. If not specified, current active snapshot will be triggered");
        // The button belongs to this panel, so it does not outlive the captured this; i is copied,
        // so each button keeps its own step.
        button->onClick = [this, i] { showStepSnapshotMenu (i); };
        addAndMakeVisible (*button);
        stepButtons[(size_t) i] = std::move (button);
    }
}

// The chain is not written back here: every edit reached the tree when it was made.
QoVREL_GridMode_ChainerGridPanel::~QoVREL_GridMode_ChainerGridPanel()
{
    rowNameLabel.setLookAndFeel (nullptr);
    for (auto& button : stepButtons)
        button->setLookAndFeel (nullptr);
}

// Changes colours and the index used for names, but loads nothing; the values follow with
// loadFromTree. The index must have a palette entry at 3 + index, for example 5 for index 2.
void QoVREL_GridMode_ChainerGridPanel::setChainerIndex (int index)
{
    chainerIndex = index;
    grid.setChainerIndex (index);
    lightRow.setChainerIndex (index);
    const auto colour = (*palette)[3 + index];
    for (auto& button : stepButtons)
    {
        button->setColour (juce::TextButton::buttonColourId, colour);
        button->setColour (juce::TextButton::buttonOnColourId, colour);
        button->setColour (juce::TextButton::textColourOffId, colour.darker (0.1f));
        button->setColour (juce::TextButton::textColourOnId, colour.darker (0.1f));
    }
}

void QoVREL_GridMode_ChainerGridPanel::setChainLength (int count)
{
    grid.setChainLength (count);
    // The 128 buttons stay allocated: a count of 16 shows 0 to 15 and hides 16 to 127, which keep
    // their stored snapshots.
    for (int i = 0; i < numSteps; ++i)
    {
        stepButtons[(size_t) i]->setVisible (i < count);
        stepButtons[(size_t) i]->setEnabled (i < count);
    }
}

void QoVREL_GridMode_ChainerGridPanel::attachToState (juce::ValueTree mainTree, int snapshot)
{
    // A juce::ValueTree is a handle to shared data, so edits made through this copy land in the
    // caller's tree.
    tree = mainTree;
    grid.attachToState (mainTree, snapshot);
    loadFromTree (snapshot);
}

// Indices count from 0 but node names from 1: chainer 1 with snapshot 2 is cte / tk2te / sp3te. A
// missing child gives an invalid tree, and lookups on that are invalid too, so callers need to
// test only the result.
juce::ValueTree QoVREL_GridMode_ChainerGridPanel::snapshotNode() const
{
    return tree.getChildWithName ("cte")
        .getChildWithName ("tk" + juce::String (chainerIndex + 1) + "te")
        .getChildWithName ("sp" + juce::String (chainerSnapshot + 1) + "te");
}

void QoVREL_GridMode_ChainerGridPanel::loadFromTree (int snapshot)
{
    grid.loadFromTree (snapshot);
    // Set before snapshotNode(), which reads it; otherwise the buttons would load from the
    // previously shown snapshot.
    chainerSnapshot = snapshot;
    const auto node = snapshotNode();
    // Without a node the buttons keep the values they had.
    if (! node.isValid())
        return;
    const auto prefix = "c" + juce::String (chainerIndex + 1) + "_ssp";
    for (int i = 0; i < numSteps; ++i)
    {
        // A missing property counts as 0, meaning no snapshot of its own; 1 to 8 stand for A to H.
        const int value = juce::jlimit (0, 8, (int) node.getProperty (prefix + juce::String (i + 1), 0));
        stepButtons[(size_t) i]->getProperties().set ("ssp", value);
        stepButtons[(size_t) i]->repaint();
    }
}

int QoVREL_GridMode_ChainerGridPanel::getStepSnapshot (int step) const
{
    return (int) stepButtons[(size_t) step]->getProperties().getWithDefault ("ssp", 0);
}

// The menu is sized from the editor and placed inside it, so nothing opens while the panel has no
// editor above it. In an editor 1010 pixels wide, items are 27 high and the menu is at least 80
// wide.
void QoVREL_GridMode_ChainerGridPanel::showStepSnapshotMenu (int step)
{
    auto* editor = findParentComponentOfClass<QovrelAudioProcessorEditor>();
    if (editor == nullptr || step < 0 || step >= numSteps)
        return;
    const int editorWidth = editor->getWidth();
    juce::PopupMenu menu;
    // Item IDs start at 1 because JUCE reports 0 for a menu closed without a choice.
    menu.addItem (1, "----------------");
    const char* letters[] = { "A", "B", "C", "D", "E", "F", "G", "H" };
    for (int s = 0; s < 8; ++s)
        menu.addItem (2 + s, juce::String ("Track Snapshot ") + letters[s]);
    auto options = juce::PopupMenu::Options()
                       .withMinimumWidth (juce::jmax (20, (int) ((float) editorWidth * 0.08f)))
                       .withStandardItemHeight (juce::jmax (5, (int) ((float) editorWidth * 0.027f)))
                       .withMaximumNumColumns (16)
                       .withTargetComponent (stepButtons[(size_t) step].get())
                       .withParentComponent (editor);
    // The menu closes later, when this panel may already be deleted; the pointer is then null and
    // the result is dropped.
    juce::Component::SafePointer<QoVREL_GridMode_ChainerGridPanel> safeThis (this);
    menu.showMenuAsync (options, [safeThis, step] (int result) {
        if (safeThis != nullptr)
            safeThis->applyStepSnapshotChoice (step, result);
    });
}

void QoVREL_GridMode_ChainerGridPanel::applyStepSnapshotChoice (int step, int result)
{
    if (step < 0 || step >= numSteps)
        return;
    auto& button = *stepButtons[(size_t) step];
    // Result 1 stores 0 and result 9 stores 8 (H). A dismissal skips this block, yet the button is
    // still released and its unchanged value written again.
    if (result > 0)
    {
        button.getProperties().set ("ssp", juce::jlimit (0, 8, result - 1));
        button.repaint();
    }
    button.setState (juce::Button::buttonNormal);
    writeStepSnapshotToTree (step);
}

void QoVREL_GridMode_ChainerGridPanel::writeStepSnapshotToTree (int step)
{
    auto node = snapshotNode();
    if (! node.isValid() || step < 0 || step >= numSteps)
        return;
    // The nullptr stands for no undo manager, so the edit is not recorded for undo.
    node.setProperty ("c" + juce::String (chainerIndex + 1) + "_ssp" + juce::String (step + 1), getStepSnapshot (step),
                      nullptr);
}

void QoVREL_GridMode_ChainerGridPanel::writeAllStepSnapshotsToTree()
{
    for (int i = 0; i < numSteps; ++i)
        writeStepSnapshotToTree (i);
}

void QoVREL_GridMode_ChainerGridPanel::randomiseOrInitialiseBlocks (int command)
{
    grid.randomiseOrInitialiseBlocks (command);
}

void QoVREL_GridMode_ChainerGridPanel::paint (juce::Graphics& g)
{
    g.fillAll ((*palette)[2]);
}

// At a height of 212, h is 210: the buttons get a strip of 25 from y 186, and the lights take 18
// of the 185 above it. The grid then runs from y 20 to 185.
void QoVREL_GridMode_ChainerGridPanel::resized()
{
    const int w = juce::jmax (0, getWidth() - 2), h = juce::jmax (0, getHeight() - 2);
    const int d = juce::jmin (h, (int) ((float) h * 0.12f));
    const int y0 = 1 + h - d;
    const int hh = h - d;
    const int e = juce::jmin (hh, (int) ((float) hh * 0.1f));
    const int l = juce::jmin (w, (int) ((float) w * 0.005f));
    rowNameLabel.setBounds (1, 1 + e, l, hh - e);
    grid.setBounds (l + 2, e + 2, juce::jmax (0, w - l - 2), juce::jmax (0, hh - e - 2));
    const auto& columns = grid.getColumnRectangles();
    lightRow.setColumnRectangles (columns);
    lightRow.setBounds (l + 2, 1, juce::jmax (0, w - l - 2), juce::jmax (0, e));
    // setBounds calls resized only on a change of size, so this call places the lights when only
    // the columns differ.
    lightRow.resized();
    if (columns.isEmpty())
        return;
    const int buttonWidth = juce::roundToInt (columns.getReference (0).getWidth());
    // Column rectangles are relative to the grid, so its left edge, l + 2, is added.
    for (int i = 0; i < juce::jmin (numSteps, columns.size()); ++i)
        stepButtons[(size_t) i]->setBounds (l + 2 + (int) columns.getReference (i).getX(), y0 + 1, buttonWidth,
                                            juce::jmax (0, d - 3));
}
