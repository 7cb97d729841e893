#include "gui/grid/QoVREL_GridMode_Track_GridSection.h"
#include "gui/grid/GridCommand.h"
#include "gui/grid/GridIndex.h"
#include "model/VrelGridModeData.h"

QoVREL_GridMode_Track_GridSection::QoVREL_GridMode_Track_GridSection (juce::UndoManager* undoManager,
                                                                      juce::ValueTree mainTree,
                                                                      VrelGridModeData* model, int track)
    : trackIndex (track),
      gridModel (model),
      tree (mainTree),
      blockPanels { { QoVREL_GridMode_BlockPanel (undoManager), QoVREL_GridMode_BlockPanel (undoManager),
                      QoVREL_GridMode_BlockPanel (undoManager), QoVREL_GridMode_BlockPanel (undoManager),
                      QoVREL_GridMode_BlockPanel (undoManager), QoVREL_GridMode_BlockPanel (undoManager),
                      QoVREL_GridMode_BlockPanel (undoManager), QoVREL_GridMode_BlockPanel (undoManager) } },
      trkSelPanel (track)
{
    setComponentID ("gridsec" + juce::String (track + 1));
    for (int b = 0; b < GridIndex::numBlocks; ++b)
    {
        blockPanels[(size_t) b].setTrackAndBlock (track, b);
        addAndMakeVisible (blockPanels[(size_t) b]);
    }
    addAndMakeVisible (trkSelPanel);
}

QoVREL_GridMode_Track_GridSection::~QoVREL_GridMode_Track_GridSection() = default;

int QoVREL_GridMode_Track_GridSection::currentSnapshot() const
{
    if (gridModel == nullptr || ! GridIndex::isTrack (trackIndex))
        return 0;
    return juce::jlimit (0, GridIndex::numSnapshots - 1, gridModel->tracks[(size_t) trackIndex].currentSnapshot.get());
}

void QoVREL_GridMode_Track_GridSection::attachToState (juce::AudioProcessorValueTreeState& valueTreeState,
                                                       juce::ValueTree mainTree)
{
    tree = mainTree;
    const int s = currentSnapshot();
    for (auto& panel : blockPanels)
        panel.attachToState (valueTreeState, mainTree, s);
    trkSelPanel.attachToState (valueTreeState, trackIndex);
    showBlockPage (blockPage);
}

void QoVREL_GridMode_Track_GridSection::reloadBlocks()
{
    if (gridModel == nullptr)
        return;
    const int s = currentSnapshot();
    for (auto& panel : blockPanels)
        panel.loadFromModel (*gridModel, s);
}

void QoVREL_GridMode_Track_GridSection::showBlockPage (int page)
{
    blockPage = page == 1 ? 1 : 0;
    for (int b = 0; b < GridIndex::numBlocks; ++b)
    {
        const bool shown = (b / 4) == blockPage;
        blockPanels[(size_t) b].setVisible (shown);
        blockPanels[(size_t) b].setEnabled (shown);
    }
    resized();
}

void QoVREL_GridMode_Track_GridSection::setBlocksEnabled (bool enabled)
{
    for (int b = 0; b < GridIndex::numBlocks; ++b)
        blockPanels[(size_t) b].setEnabled (enabled && (b / 4) == blockPage);
}

void QoVREL_GridMode_Track_GridSection::shiftBlockSteps (int block, int direction)
{
    if (GridIndex::isBlock (block))
        blockPanels[(size_t) block].getGrid().shiftSteps (direction);
}

void QoVREL_GridMode_Track_GridSection::handleCommandMessage (int command)
{
    if (command == GridCommand::reload)
        reloadBlocks();
}

void QoVREL_GridMode_Track_GridSection::paint (juce::Graphics& g)
{
    g.fillAll ((*palette)[1]);
}

void QoVREL_GridMode_Track_GridSection::resized()
{
    auto area = getLocalBounds();
    trkSelPanel.setBounds (area.removeFromLeft ((int) ((float) area.getWidth() * 0.05f)));
    const int w = (int) ((float) area.getWidth() / 4.0f);
    for (int b = 0; b < GridIndex::numBlocks; ++b)
        blockPanels[(size_t) b].setBounds (area.getX() + (b % 4) * w, 0, juce::jmax (0, w - 2), getHeight());
}
