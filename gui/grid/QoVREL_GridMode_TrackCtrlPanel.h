#pragma once

#include "gui/grid/ChannerSrcButton.h"
#include "gui/grid/SnapshotPanel.h"
#include "gui/grid/TrkSettingPanel.h"
#include "gui/look/QoCLAF_FlatMenu.h"
#include "gui/look/QoCLAF_Label.h"
#include "gui/look/QoCLAF_RcButton.h"
#include "gui/widgets/QoRndRstButton.h"

class VrelGridModeData;

// A track's control column, from left to right: "R" (randomise or clear the
// track's step switches), the master-chainer selector, the snapshot panel and
// the track settings.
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

    int getTrackIndex() const noexcept { return trackIndex; }
    QoRndRstButton& getRandomButton() noexcept { return randomButton; }
    ChannerSrcButton& getMasterChainerSelector() noexcept { return masterChainerSelector; }
    SnapshotPanel& getSnapshotPanel() noexcept { return snapshotPanel; }
    TrkSettingPanel& getSettingsPanel() noexcept { return settingsPanel; }

    void handleCommandMessage (int command) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    juce::SharedResourcePointer<QoCLAF_Label> labelLook;
    juce::SharedResourcePointer<QoCLAF_RcButton> buttonLook;
    juce::SharedResourcePointer<QoCLAF_FlatMenu> menuLook;
    int trackIndex = 0;
    QoRndRstButton randomButton;
    ChannerSrcButton masterChainerSelector;
    SnapshotPanel snapshotPanel;
    TrkSettingPanel settingsPanel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QoVREL_GridMode_TrackCtrlPanel)
};
