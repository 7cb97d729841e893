#include "gui/grid/QoVREL_GridMode_TrackCtrlPanel.h"
#include "gui/grid/GridCommand.h"
#include "gui/grid/GridIndex.h"
#include "gui/grid/QoVREL_GridMode_TrackPanel.h"
#include "model/VrelGridModeData.h"

QoVREL_GridMode_TrackCtrlPanel::QoVREL_GridMode_TrackCtrlPanel()
{
    addAndMakeVisible (masterChainerSelector);
    addAndMakeVisible (snapshotPanel);
    addAndMakeVisible (settingsPanel);
}

QoVREL_GridMode_TrackCtrlPanel::~QoVREL_GridMode_TrackCtrlPanel() = default;

void QoVREL_GridMode_TrackCtrlPanel::setTrack (int track)
{
    trackIndex = track;
    masterChainerSelector.ownerIndex = track;
    snapshotPanel.setTrack (track);
    settingsPanel.setTrack (track);
}

void QoVREL_GridMode_TrackCtrlPanel::attachToState (juce::AudioProcessorValueTreeState& valueTreeState,
                                                    juce::ValueTree mainTree, int track)
{
    const auto number = juce::String (track + 1);
    settingsPanel.attachToState (valueTreeState, mainTree);
    masterChainerSelector.attachToState (valueTreeState, "trk" + number + "_masterchainer");
    snapshotPanel.attachToState (valueTreeState, "trk" + number + "_snap");
}

void QoVREL_GridMode_TrackCtrlPanel::loadMasterChainer (const VrelGridModeData& gridModel)
{
    if (trackIndex < 0 || trackIndex >= VrelGridModeData::numTracks)
        return;
    const auto& track = gridModel.tracks[(size_t) trackIndex];
    const int s = juce::jlimit (0, GridIndex::numSnapshots - 1, track.currentSnapshot.get());
    const int c = juce::jlimit (0, 2, track.snapshots[(size_t) s].masterChainer.get());
    masterChainerSelector.selectByValue ((float) c);
}

void QoVREL_GridMode_TrackCtrlPanel::reloadInstrumentName()
{
    settingsPanel.reloadInstrumentName();
}

void QoVREL_GridMode_TrackCtrlPanel::handleCommandMessage (int command)
{
    if (command != GridCommand::randomise && command != GridCommand::initialise)
        return;
    if (auto* trackPanel = findParentComponentOfClass<QoVREL_GridMode_TrackPanel>())
        trackPanel->randomiseOrClearSteps (command);
}

void QoVREL_GridMode_TrackCtrlPanel::paint (juce::Graphics& g)
{
    g.fillAll ((*palette)[1]);
}

void QoVREL_GridMode_TrackCtrlPanel::resized()
{
    auto area = getLocalBounds();
    const int w = getWidth();
    masterChainerSelector.setBounds (area.removeFromLeft ((int) ((float) w * 0.2f)));
    snapshotPanel.setBounds (area.removeFromLeft ((int) ((float) w * 0.45f)));
    settingsPanel.setBounds (area);
}
