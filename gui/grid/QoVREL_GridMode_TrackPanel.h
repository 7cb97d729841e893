#pragma once

#include "gui/grid/QoVREL_GridMode_TrackCtrlPanel.h"
#include "gui/grid/QoVREL_GridMode_Track_GridSection.h"

class VrelGridModeData;

// The home of one track on the grid page: its grid section on the left and
// its control column on the right. Reloads what depends on the track's
// current snapshot and is where other panels reach the track. Component ID
// "gridtrk" T. Bound to the state inside its constructor.
class QoVREL_GridMode_TrackPanel : public QoVrel_GuiBase
{
public:
    QoVREL_GridMode_TrackPanel (juce::AudioProcessorValueTreeState& valueTreeState, juce::UndoManager* undoManager,
                                juce::ValueTree mainTree, VrelGridModeData* gridModel, int trackIndex);
    ~QoVREL_GridMode_TrackPanel() override;

    void refreshFromModel();
    void reloadTrack();
    void reloadBlocks();
    void setStepOn (bool on, int step, int block);
    void setBlockSize (int block, int size);
    // 0 randomises the shown steps of every block, any other value clears all of them.
    void randomiseOrClearSteps (int command);
    void selectSnapshot (int snapshot);
    void shiftBlockSteps (int block, int direction);
    void shiftUnitSteps (int block, int direction);
    void setTrackEnabled (bool on);
    void showFocus (int focusedTrack);

    // The on/off state of one step, shared with the upper panel's step bars.
    juce::Value& getStepOnValue (int block, int step);

    int getTrackIndex() const noexcept { return trackIndex; }
    VrelGridModeData* getGridModel() const noexcept { return gridModel; }
    QoVREL_GridMode_Track_GridSection& getGridSection() noexcept { return gridSection; }
    QoVREL_GridMode_TrackCtrlPanel& getControlPanel() noexcept { return controlPanel; }

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    int currentSnapshot() const;

    const int trackIndex;
    QoVREL_GridMode_Track_GridSection gridSection;
    QoVREL_GridMode_TrackCtrlPanel controlPanel;
    VrelGridModeData* gridModel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QoVREL_GridMode_TrackPanel)
};
