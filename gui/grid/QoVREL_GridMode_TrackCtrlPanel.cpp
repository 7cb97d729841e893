/*
 * Lays out a track's random button, master-chainer selector, snapshot panel and settings, and ties
 * them to that track's parameters. setTrack hands the index and colours to the children, and
 * attachToState builds the parameter names from the track number. Random-button commands climb to
 * the enclosing track panel, which owns the step grids, while loadMasterChainer brings model
 * values down into the selector.
 */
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

    const auto& p = *palette;
    // trackIndex is still 0 here, so these are the first track's colours until setTrack replaces
    // the two that depend on the track.
    const auto colour = p[ColourPalette::trackColourIndex (trackIndex)];
    addAndMakeVisible (randomButton);
    randomButton.setButtonText ("R");
    randomButton.setLookAndFeel (&buttonLook.get());
    randomButton.setTooltip ("Left click: Randomize the step values, Right click: initialize the step values");
    randomButton.getProperties().set ("reducefactor", 0.06);
    randomButton.setColour (juce::TextButton::buttonOnColourId, colour);
    randomButton.setColour (juce::TextButton::buttonColourId, p[11]);
    randomButton.setColour (juce::TextButton::textColourOffId, colour);
    randomButton.setColour (juce::TextButton::textColourOnId, p[11]);
}

QoVREL_GridMode_TrackCtrlPanel::~QoVREL_GridMode_TrackCtrlPanel()
{
    // The look is shared and may be deleted with its last user; JUCE expects that no component
    // still refers to it by then.
    randomButton.setLookAndFeel (nullptr);
}

void QoVREL_GridMode_TrackCtrlPanel::setTrack (int track)
{
    trackIndex = track;
    snapshotPanel.setTrack (track);
    settingsPanel.setTrack (track);
    // Only the palette lookup is limited to 0..7. The children receive the index as it was given.
    const auto colour = (*palette)[ColourPalette::trackColourIndex (juce::jlimit (0, 7, track))];
    randomButton.setColour (juce::TextButton::buttonOnColourId, colour);
    randomButton.setColour (juce::TextButton::textColourOffId, colour.darker (0.2f));
    masterChainerSelector.ownerIndex = track;
}

void QoVREL_GridMode_TrackCtrlPanel::attachToState (juce::AudioProcessorValueTreeState& valueTreeState,
                                                    juce::ValueTree mainTree, int track)
{
    // Parameter names count from 1: track 0 uses "trk1_masterchainer", "trk1_snap" and
    // "grid_rnd1".
    const auto number = juce::String (track + 1);
    settingsPanel.attachToState (valueTreeState, mainTree);
    masterChainerSelector.attachToState (valueTreeState, "trk" + number + "_masterchainer");
    snapshotPanel.attachToState (valueTreeState, "trk" + number + "_snap");
    randomButton.setParameterId ("grid_rnd" + number);
}

void QoVREL_GridMode_TrackCtrlPanel::loadMasterChainer (const VrelGridModeData& gridModel)
{
    if (! juce::isPositiveAndBelow (trackIndex, VrelGridModeData::numTracks))
        return;
    const auto& track = gridModel.tracks[(size_t) trackIndex];
    // Both the snapshot index and the stored chainer are brought into range, so a stored chainer
    // of 5 selects 2 and cannot lead past the last one.
    const int s = juce::jlimit (0, GridIndex::numSnapshots - 1, track.currentSnapshot.get());
    const int c = GridIndex::truncateAndClamp ((double) (float) track.snapshots[(size_t) s].masterChainer.get(), 0, 2);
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
    // Without an enclosing track panel the command is dropped.
    if (auto* trackPanel = findParentComponentOfClass<QoVREL_GridMode_TrackPanel>())
        trackPanel->randomiseOrClearSteps (command);
}

void QoVREL_GridMode_TrackCtrlPanel::paint (juce::Graphics& g)
{
    g.fillAll ((*palette)[1]);
}

// Columns from the left; the first three lose a pixel at each edge and are followed by a one-pixel gap.
void QoVREL_GridMode_TrackCtrlPanel::resized()
{
    const int W = juce::jmax (0, getWidth() - 2), H = juce::jmax (0, getHeight() - 2);
    int x = 1, R = W;
    auto column = [&x, &R, H] (juce::Component& c, float share) {
        // Each share is taken from the width still left, not from the total. With W = 400 the
        // first column takes 24, the second 71 of the remaining 375 and the third 142 of the
        // remaining 303, which leaves 160 for the settings.
        const int a = juce::jmin (R, (int) ((float) R * share));
        c.setBounds (x + 1, 2, juce::jmax (0, a - 2), juce::jmax (0, H - 2));
        const int gap = juce::jmin (1, R - a);
        x += a + gap;
        R -= a + gap;
    };
    column (randomButton, 0.062f);
    column (masterChainerSelector, 0.19f);
    column (snapshotPanel, 0.47f);
    settingsPanel.setBounds (x, 1, R, H);
}
