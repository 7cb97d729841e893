#include "gui/grid/QoVREL_GridMode_Upper_StepSliderUnit.h"
#include "gui/grid/GridCommand.h"
#include "gui/grid/GridIndex.h"

namespace
{
    const char* const rowKeys[] = { "v", "g", "pc", "p", "st", "r" };
    const double rowDefaults[] = { 100.0, 50.0, 0.0, 100.0, 0.0, 0.0 };
}

const char* QoVREL_GridMode_Upper_StepSliderUnit::rowKey (int row) { return rowKeys[juce::jlimit (0, 5, row)]; }
double QoVREL_GridMode_Upper_StepSliderUnit::rowDefault (int row) { return rowDefaults[juce::jlimit (0, 5, row)]; }

QoVREL_GridMode_Upper_StepSliderUnit::QoVREL_GridMode_Upper_StepSliderUnit()
{
    for (auto& row : rows)
        addChildComponent (row);
    addAndMakeVisible (pageSelector);
    showPage (0);
}

QoVREL_GridMode_Upper_StepSliderUnit::~QoVREL_GridMode_Upper_StepSliderUnit() = default;

void QoVREL_GridMode_Upper_StepSliderUnit::setTrackAndBlock (int track, int block)
{
    trackIndex = track;
    blockIndex = block;
    pageSelector.ownerIndex = track;
    for (auto& row : rows)
        row.setTrackAndBlock (track, block);
}

void QoVREL_GridMode_Upper_StepSliderUnit::attachToState (juce::AudioProcessorValueTreeState& valueTreeState,
                                                          juce::ValueTree mainTree, int snapshot)
{
    snapshotIndex = juce::jlimit (0, GridIndex::numSnapshots - 1, snapshot);
    for (int i = 0; i < numRows; ++i)
        rows[(size_t) i].attachToState (mainTree, rowKey (i), snapshotIndex, rowDefault (i));
    pageSelector.attachToState (valueTreeState, "trk" + juce::String (trackIndex + 1) + "_stepparam");
    tree = mainTree;
}

void QoVREL_GridMode_Upper_StepSliderUnit::loadSnapshot (int snapshot)
{
    snapshotIndex = juce::jlimit (0, GridIndex::numSnapshots - 1, snapshot);
    for (auto& row : rows)
        row.loadFromTree (snapshotIndex);
}

void QoVREL_GridMode_Upper_StepSliderUnit::showPage (int newPage)
{
    page = juce::jlimit (0, numRows - 1, newPage);
    for (int i = 0; i < numRows; ++i)
        rows[(size_t) i].setVisible (i == page);
}

void QoVREL_GridMode_Upper_StepSliderUnit::setBlockSize (int size)
{
    for (auto& row : rows)
        row.setStepCount (size);
}

void QoVREL_GridMode_Upper_StepSliderUnit::shiftSteps (int mode)
{
    for (auto& row : rows)
        row.rotateOrStep (mode);
}

void QoVREL_GridMode_Upper_StepSliderUnit::handleCommandMessage (int command)
{
    if (command == GridCommand::reload || command == GridCommand::randomise)
        loadSnapshot (snapshotIndex);
}

void QoVREL_GridMode_Upper_StepSliderUnit::paint (juce::Graphics& g)
{
    g.fillAll ((*palette)[2]);
}

void QoVREL_GridMode_Upper_StepSliderUnit::resized()
{
    auto area = getLocalBounds();
    pageSelector.setBounds (area.removeFromBottom ((int) ((float) getHeight() * 0.12f)));
    for (auto& row : rows)
        row.setBounds (area.reduced (1));
}
