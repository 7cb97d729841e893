/*
 * Keeps a block's step buttons and their properties in the pattern tree in step. Binding stores
 * the tree and key, then reads the snapshot's row into the buttons without raising clicks. Edits
 * go the other way: mouse, shift and randomise change the buttons first and then write their state
 * to the tree. The listener handles only undo and redo, as the buttons already show the grid's own
 * edits. Indices must be set before attachToState, because the property names are fixed there.
 */
#include "gui/grid/QoVREL_GridMode_Block_GridPanel.h"
#include "gui/grid/GridIndex.h"
#include "gui/grid/QoVREL_GridMode_MainPanel.h"

QoVREL_GridMode_Block_GridPanel::QoVREL_GridMode_Block_GridPanel (juce::UndoManager* um) : undoManager (um)
{
    random.setSeedRandomly();
    const auto background = (*palette)[1].toString();
    const auto trackColour = (*palette)[ColourPalette::trackColourIndex (0)];
    for (auto& button : stepButtons)
    {
        addAndMakeVisible (button);
        button.setLookAndFeel (&look.get());
        // The grid takes every mouse event itself, for drag painting.
        button.setInterceptsMouseClicks (false, false);
        button.setClickingTogglesState (true);
        button.getProperties().set ("bgcolor", background);
        button.setColour (juce::TextButton::buttonOnColourId, trackColour);
        button.setColour (juce::TextButton::buttonColourId, juce::Colour (0xff151515));
        button.onClick = [this] { focusOwnTrack(); };
    }
}

QoVREL_GridMode_Block_GridPanel::~QoVREL_GridMode_Block_GridPanel()
{
    // The listener is taken off before the members go, so the tree cannot call a half-destroyed
    // grid.
    watchedNode.removeListener (this);
    for (auto& button : stepButtons)
        button.setLookAndFeel (nullptr);
}

void QoVREL_GridMode_Block_GridPanel::setTrackAndBlock (int track, int block)
{
    trackIndex = track;
    blockIndex = block;
}

juce::String QoVREL_GridMode_Block_GridPanel::stepPropertyName (int step) const
{
    // Track 0, block 1, key "oo" and step 2 give "tk1_bk2_oo3".
    return "tk" + juce::String (trackIndex + 1) + "_bk" + juce::String (blockIndex + 1) + "_" + rowKey
           + juce::String (step + 1);
}

juce::ValueTree QoVREL_GridMode_Block_GridPanel::snapshotNode (int snapshot) const
{
    // Looking up a child of an invalid tree gives another invalid tree, so a gap at either level
    // ends in an invalid node, which callers test for.
    return patternTree.getChildWithName ("tk" + juce::String (trackIndex + 1) + "te")
        .getChildWithName ("sp" + juce::String (snapshot + 1) + "te");
}

//==============================================================================
void QoVREL_GridMode_Block_GridPanel::attachToState (juce::ValueTree tree, const juce::String& key, int snapshot)
{
    patternTree = tree;
    rowKey = key;
    // Writing takes its names from "treeid" while reading builds them from the current indices, so
    // both agree only if the grid is attached again after a change of track, block or key.
    for (int k = 0; k < numSteps; ++k)
        stepButtons[(size_t) k].getProperties().set ("treeid", stepPropertyName (k));
    readRowFromTree (snapshot);
}

void QoVREL_GridMode_Block_GridPanel::readRowFromTree (int snapshot)
{
    snapshotIndex = juce::jlimit (0, GridIndex::numSnapshots - 1, snapshot);
    const auto node = snapshotNode (snapshotIndex);
    // Done before the validity test, so a missing snapshot also ends the watch on the previous
    // one.
    watchNode (node);
    if (! node.isValid() || rowKey.isEmpty())
        return;
    for (int k = 0; k < numSteps; ++k)
        readStep (node, k);
}

void QoVREL_GridMode_Block_GridPanel::readStep (const juce::ValueTree& node, int step)
{
    const juce::Identifier name (stepPropertyName (step));
    if (! node.hasProperty (name))
        return;
    // Goes through text, so a number stored as a string works too: "1" is on, while "0" or text
    // without a leading number is off.
    const bool on = node.getProperty (name).toString().getIntValue() > 0;
    // Silent, because a notified change would run onClick and move the track focus on a mere load.
    stepButtons[(size_t) step].setToggleState (on, juce::dontSendNotification);
}

void QoVREL_GridMode_Block_GridPanel::watchNode (const juce::ValueTree& node)
{
    if (watchedNode == node)
        return;
    // Removed while the handle still refers to the old node, so that only the new node reports
    // from here on.
    watchedNode.removeListener (this);
    watchedNode = node;
    watchedNode.addListener (this);
}

void QoVREL_GridMode_Block_GridPanel::valueTreePropertyChanged (juce::ValueTree& node, const juce::Identifier& property)
{
    // A tree listener also hears changes in child nodes, hence the node test. Writes outside an
    // undo or redo are ignored here; the buttons pick those up at the next readRowFromTree.
    if (node != watchedNode || rowKey.isEmpty() || undoManager == nullptr || ! undoManager->isPerformingUndoRedo())
        return;
    for (int k = 0; k < numSteps; ++k)
    {
        if (property.toString() == stepPropertyName (k))
        {
            readStep (node, k);
            return;
        }
    }
}

void QoVREL_GridMode_Block_GridPanel::writeStepAt (const juce::ValueTree& node, int step)
{
    // A copied ValueTree refers to the same data, so this only gives a non-const handle for
    // setProperty. With a null undo manager the value is still written, just without an undo step.
    auto target = node;
    const auto& button = stepButtons[(size_t) step];
    const auto name = button.getProperties()["treeid"].toString();
    if (name.isNotEmpty())
        target.setProperty (name, button.getToggleState() ? 1 : 0, undoManager);
}

void QoVREL_GridMode_Block_GridPanel::writeStepToTree (juce::Button* button)
{
    if (button == nullptr)
        return;
    const auto node = snapshotNode (snapshotIndex);
    if (! node.isValid() || rowKey.isEmpty())
        return;
    for (int k = 0; k < numSteps; ++k)
        if (&stepButtons[(size_t) k] == button)
            writeStepAt (node, k);
    // Starting a running timer restarts its interval, so this grid's timer does not split edits
    // that come less than 30 ms apart; a fast drag can undo as one step.
    startTimer (transactionTimer, transactionIntervalMs);
}

void QoVREL_GridMode_Block_GridPanel::writeRowToTree()
{
    const auto node = snapshotNode (snapshotIndex);
    if (! node.isValid() || rowKey.isEmpty())
        return;
    for (int k = 0; k < numSteps; ++k)
        writeStepAt (node, k);
    startTimer (transactionTimer, transactionIntervalMs);
}

// Repeats for the grid's life: each tick closes the transaction the edits went into.
void QoVREL_GridMode_Block_GridPanel::timerCallback (int timerId)
{
    if (timerId == transactionTimer && undoManager != nullptr)
        undoManager->beginNewTransaction();
}

//==============================================================================
void QoVREL_GridMode_Block_GridPanel::setStepCount (int count)
{
    // At least one step is kept, since shiftSteps takes a remainder by this count and resized
    // divides by it.
    stepCount = juce::jlimit (1, numSteps, count);
    resized();
}

void QoVREL_GridMode_Block_GridPanel::shiftSteps (int direction)
{
    const int n = stepCount;
    // The old states are copied first because the loop overwrites buttons it would still have to
    // read.
    std::array<bool, numSteps> old {};
    for (int i = 0; i < n; ++i)
        old[(size_t) i] = stepButtons[(size_t) i].getToggleState();
    for (int i = 0; i < n; ++i)
    {
        // With four steps and only step 1 on, direction 0 lights step 4 and any other direction
        // lights step 2. Adding n before subtracting 1 keeps the first index from going negative:
        // (0 + 4 - 1) % 4 is 3.
        const int from = direction == 0 ? (i + 1) % n : (i + n - 1) % n;
        stepButtons[(size_t) i].setToggleState (old[(size_t) from], juce::sendNotification);
    }
    writeRowToTree();
}

void QoVREL_GridMode_Block_GridPanel::randomiseOrClear (bool clear)
{
    random.setSeedRandomly();
    for (int i = 0; i < numSteps; ++i)
    {
        // Randomising leaves the hidden steps as they are, so they come back unchanged when the
        // size grows. The buttons are set silently and the row is written once afterwards.
        if (clear)
            stepButtons[(size_t) i].setToggleState (false, juce::dontSendNotification);
        else if (i < stepCount)
            stepButtons[(size_t) i].setToggleState (random.nextFloat() > 0.55f, juce::dontSendNotification);
    }
    writeRowToTree();
}

void QoVREL_GridMode_Block_GridPanel::focusOwnTrack()
{
    if (auto* page = findParentComponentOfClass<QoVREL_GridMode_MainPanel>())
        page->setFocusedTrack (trackIndex);
}

//==============================================================================
juce::TextButton* QoVREL_GridMode_Block_GridPanel::getStepButtonAt (juce::Point<int> point)
{
    for (int i = 0; i < stepCount; ++i)
    {
        auto& button = stepButtons[(size_t) i];
        // Cells have gaps between them, and a point in a gap yields null.
        if (button.getBounds().contains (point))
            return button.isEnabled() && button.isVisible() ? &button : nullptr;
    }
    return nullptr;
}

void QoVREL_GridMode_Block_GridPanel::setHover (juce::TextButton* button)
{
    // The old button is put back to normal first, so two steps are not highlighted at once.
    if (hoverButton != nullptr && hoverButton != button)
        hoverButton->setState (juce::Button::buttonNormal);
    hoverButton = button;
    if (hoverButton != nullptr)
    {
        hoverButton->setState (juce::Button::buttonOver);
        hoverButton->repaint();
    }
}

void QoVREL_GridMode_Block_GridPanel::mouseEnter (const juce::MouseEvent& e)
{
    setHover (getStepButtonAt (e.getPosition()));
}

void QoVREL_GridMode_Block_GridPanel::mouseMove (const juce::MouseEvent& e)
{
    auto* button = getStepButtonAt (e.getPosition());
    if (button != hoverButton)
        setHover (button);
}

void QoVREL_GridMode_Block_GridPanel::mouseExit (const juce::MouseEvent&)
{
    setHover (nullptr);
}

void QoVREL_GridMode_Block_GridPanel::mouseDown (const juce::MouseEvent& e)
{
    auto* button = getStepButtonAt (e.getPosition());
    // From the press until release, hoverButton holds the last step painted rather than the one
    // under a resting pointer.
    hoverButton = button;
    if (button == nullptr)
        return;
    button->setToggleState (! button->getToggleState(), juce::sendNotification);
    // The state after the toggle is what the drag spreads: pressing a lit step makes the whole
    // drag switch steps off.
    paintState = button->getToggleState();
    writeStepToTree (button);
}

// Only the horizontal position counts: a drag above or below the grid still paints.
void QoVREL_GridMode_Block_GridPanel::mouseDrag (const juce::MouseEvent& e)
{
    auto* button = getStepButtonAt ({ e.getPosition().x, dragRowY });
    if (hoverButton != nullptr)
        hoverButton->setState (juce::Button::buttonNormal);
    // Crossing a gap keeps the last painted step, so coming back to the same step does not write
    // it again.
    if (button == nullptr || button == hoverButton)
        return;
    button->setToggleState (paintState, juce::sendNotification);
    hoverButton = button;
    writeStepToTree (button);
}

void QoVREL_GridMode_Block_GridPanel::mouseUp (const juce::MouseEvent&)
{
    hoverButton = nullptr;
}

//==============================================================================
void QoVREL_GridMode_Block_GridPanel::paint (juce::Graphics& g)
{
    g.fillAll ((*palette)[1]);
}

void QoVREL_GridMode_Block_GridPanel::resized()
{
    const int W = getWidth(), H = getHeight(), n = stepCount;
    // Whole-pixel cells, with the leftover split between both sides. At width 202 with 8 steps, c
    // is 25 and o is 1, so cells start at 2, 27 and so on, each 23 wide.
    const int c = (int) ((1.0f / (float) n) * (float) W);
    const int o = (int) ((double) (W - n * c) * 0.5);

    cellRects.clearQuick();
    cellRectsF.clearQuick();
    for (int i = 0; i < numSteps; ++i)
    {
        auto& button = stepButtons[(size_t) i];
        const bool shown = i < n;
        // Hidden buttons keep their old bounds, so the lookup relies on the step count and these
        // flags to skip them. The rectangle lists hold only the shown steps, in step order.
        button.setVisible (shown);
        button.setEnabled (shown);
        if (! shown)
            continue;
        const juce::Rectangle<int> cell (o + 1 + i * c, 1, juce::jmax (0, c - 2), juce::jmax (0, H - 2));
        cellRects.add (cell);
        cellRectsF.add (cell.toFloat());
        button.setBounds (cell);
    }
    // Half the height lies inside the cells, so a drag is tested by its horizontal position alone.
    dragRowY = H / 2;
}
