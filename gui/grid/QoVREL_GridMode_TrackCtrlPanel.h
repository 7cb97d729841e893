#pragma once

#include "gui/grid/ChannerSrcButton.h"
#include "gui/grid/SnapshotPanel.h"
#include "gui/grid/TrkSettingPanel.h"

class VrelGridModeData;

// A track's control column: its master-chainer selector, snapshot panel and
// settings (and, with the track panel, its "R" button).
class QoVREL_GridMode_TrackCtrlPanel : public QoVrel_GuiBase
{
public:
    QoVREL_GridMode_TrackCtrlPanel();
    ~QoVREL_GridMode_TrackCtrlPanel() override;

    void setTrack (int trackIndex);
    void attachToState (juce::AudioProcessorValueTreeState& valueTreeState, juce::ValueTree mainTree, int trackIndex);
    // Shows the master chainer of the track's current snapshot (as a click, so the parameter follows).
    void loadMasterChainer (const VrelGridModeData& gridModel);
    void reloadInstrumentName();

    ChannerSrcButton& getMasterChainerSelector() noexcept { return masterChainerSelector; }
    SnapshotPanel& getSnapshotPanel() noexcept { return snapshotPanel; }
    TrkSettingPanel& getSettingsPanel() noexcept { return settingsPanel; }

    void handleCommandMessage (int command) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    int trackIndex = 0;
    ChannerSrcButton masterChainerSelector;
    SnapshotPanel snapshotPanel;
    TrkSettingPanel settingsPanel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QoVREL_GridMode_TrackCtrlPanel)
};
