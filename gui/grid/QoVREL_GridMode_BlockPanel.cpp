#include "gui/grid/QoVREL_GridMode_BlockPanel.h"
#include "gui/grid/GridIndex.h"
#include "model/VrelGridModeData.h"

QoVREL_GridMode_BlockPanel::QoVREL_GridMode_BlockPanel (juce::UndoManager* undoManager) : grid (undoManager)
{
    addAndMakeVisible (controlPanel);
    addAndMakeVisible (grid);
}

QoVREL_GridMode_BlockPanel::~QoVREL_GridMode_BlockPanel() = default;

void QoVREL_GridMode_BlockPanel::setTrackAndBlock (int track, int block)
{
    controlPanel.setTrackAndBlock (track, block);
    grid.setTrackAndBlock (track, block);
}

void QoVREL_GridMode_BlockPanel::attachToState (juce::AudioProcessorValueTreeState& valueTreeState,
                                                juce::ValueTree mainTree, int snapshot)
{
    controlPanel.attachToState (valueTreeState, mainTree, snapshot);
    grid.attachToState (mainTree, "oo", snapshot);
}

void QoVREL_GridMode_BlockPanel::loadFromModel (const VrelGridModeData& model, int snapshot)
{
    const int t = controlPanel.getTrackIndex(), b = controlPanel.getBlockIndex();
    if (t < 0 || t >= VrelGridModeData::numTracks || ! GridIndex::isSnapshot (snapshot) || ! GridIndex::isBlock (b))
        return;
    const auto& block = model.tracks[(size_t) t].snapshots[(size_t) snapshot].blocks[(size_t) b];
    controlPanel.getDirectionSelector().selectByValue ((float) block.direction.get());
    grid.setStepCount (block.size.get() + 1);
    grid.loadSnapshot (snapshot);
}

void QoVREL_GridMode_BlockPanel::resized()
{
    auto area = getLocalBounds();
    controlPanel.setBounds (area.removeFromTop (getHeight() / 3));
    grid.setBounds (area);
}
