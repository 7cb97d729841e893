#include "gui/grid/QoVREL_GridMode_Block_GridPanel.h"
#include "gui/grid/GridIndex.h"

QoVREL_GridMode_Block_GridPanel::QoVREL_GridMode_Block_GridPanel (juce::UndoManager* um) : undoManager (um)
{
    for (auto& b : stepButtons)
    {
        addAndMakeVisible (b);
        b.setClickingTogglesState (true);
    }
    for (int k = 0; k < GridIndex::numSteps; ++k)
        stepButtons[(size_t) k].onClick = [this, k] { writeStepToTree (k); };
}

QoVREL_GridMode_Block_GridPanel::~QoVREL_GridMode_Block_GridPanel() = default;

void QoVREL_GridMode_Block_GridPanel::setTrackAndBlock (int track, int block)
{
    trackIndex = track;
    blockIndex = block;
}

juce::String QoVREL_GridMode_Block_GridPanel::stepPropertyName (int step) const
{
    return "tk" + juce::String (trackIndex + 1) + "_bk" + juce::String (blockIndex + 1) + "_" + rowKey
           + juce::String (step + 1);
}

juce::ValueTree QoVREL_GridMode_Block_GridPanel::snapshotNode() const
{
    return patternTree.getChildWithName ("tk" + juce::String (trackIndex + 1) + "te")
        .getChildWithName ("sp" + juce::String (snapshotIndex + 1) + "te");
}

void QoVREL_GridMode_Block_GridPanel::attachToState (juce::ValueTree tree, const juce::String& key, int snapshot)
{
    patternTree = tree;
    rowKey = key;
    snapshotIndex = juce::jlimit (0, GridIndex::numSnapshots - 1, snapshot);
    for (int k = 0; k < GridIndex::numSteps; ++k)
        stepButtons[(size_t) k].getProperties().set ("treeid", stepPropertyName (k));
    readRowFromTree();
}

void QoVREL_GridMode_Block_GridPanel::loadSnapshot (int snapshot)
{
    snapshotIndex = juce::jlimit (0, GridIndex::numSnapshots - 1, snapshot);
    readRowFromTree();
}

void QoVREL_GridMode_Block_GridPanel::readRowFromTree()
{
    const auto node = snapshotNode();
    for (int k = 0; k < GridIndex::numSteps; ++k)
    {
        const bool on = (double) node.getProperty (stepPropertyName (k), 0) > 0.5;
        stepButtons[(size_t) k].setToggleState (on, juce::dontSendNotification);
    }
}

void QoVREL_GridMode_Block_GridPanel::writeStepToTree (int step)
{
    auto node = snapshotNode();
    if (! node.isValid() || ! GridIndex::isStep (step) || rowKey.isEmpty())
        return;
    node.setProperty (stepPropertyName (step), stepButtons[(size_t) step].getToggleState() ? 1 : 0, undoManager);
}

void QoVREL_GridMode_Block_GridPanel::writeRowToTree()
{
    for (int k = 0; k < GridIndex::numSteps; ++k)
        writeStepToTree (k);
}

void QoVREL_GridMode_Block_GridPanel::shiftSteps (int direction)
{
    const int n = stepCount;
    std::array<bool, 8> old {};
    for (int i = 0; i < n; ++i)
        old[(size_t) i] = stepButtons[(size_t) i].getToggleState();
    for (int i = 0; i < n; ++i)
    {
        const int from = direction == 0 ? (i + 1) % n : (i + n - 1) % n;
        stepButtons[(size_t) i].setToggleState (old[(size_t) from], juce::sendNotification);
    }
    writeRowToTree();
}

void QoVREL_GridMode_Block_GridPanel::randomiseOrClear (int command)
{
    random.setSeedRandomly();
    const bool clear = command != 0;
    for (int i = 0; i < GridIndex::numSteps; ++i)
    {
        if (clear)
            stepButtons[(size_t) i].setToggleState (false, juce::dontSendNotification);
        else if (i < stepCount)
            stepButtons[(size_t) i].setToggleState (random.nextFloat() > 0.55f, juce::dontSendNotification);
    }
    writeRowToTree();
}

void QoVREL_GridMode_Block_GridPanel::setStepCount (int count)
{
    stepCount = juce::jlimit (1, GridIndex::numSteps, count);
    for (int k = 0; k < GridIndex::numSteps; ++k)
        stepButtons[(size_t) k].setVisible (k < stepCount);
    resized();
}

void QoVREL_GridMode_Block_GridPanel::paint (juce::Graphics& g)
{
    g.fillAll ((*palette)[1]);
}

void QoVREL_GridMode_Block_GridPanel::resized()
{
    const int w = (int) ((float) getWidth() / (float) stepCount);
    for (int k = 0; k < stepCount; ++k)
        stepButtons[(size_t) k].setBounds (k * w, 0, w, getHeight());
}
