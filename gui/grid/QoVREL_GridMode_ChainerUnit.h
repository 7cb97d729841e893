#pragma once

#include "gui/grid/ChainerDirButton.h"
#include "gui/grid/ChainerSnapButton.h"
#include <juce_audio_processors/juce_audio_processors.h>

class VrelGridModeChainerData;

// One block chainer: its chainer snapshot and direction (and, with the
// chainer grid, its chain, speed, size and "R" button). Component ID "chainer" N.
class QoVREL_GridMode_ChainerUnit : public QoVrel_GuiBase
{
public:
    QoVREL_GridMode_ChainerUnit();
    ~QoVREL_GridMode_ChainerUnit() override;

    void setChainerIndex (int index);
    void attachToState (juce::AudioProcessorValueTreeState& valueTreeState, juce::ValueTree tree);
    // Shows the chainer snapshot that is current in the model.
    void reloadFromModel (const VrelGridModeChainerData& chainerModel);

    int getChainerIndex() const noexcept { return chainerIndex; }
    int getShownSnapshot() const noexcept { return shownSnapshot; }
    int getReloadCount() const noexcept { return reloadCount; }
    ChainerSnapButton& getSnapshotSelector() noexcept { return snapshotSelector; }
    ChainerDirButton& getDirectionSelector() noexcept { return directionSelector; }

    void handleCommandMessage (int command) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    int chainerIndex = 0;
    int shownSnapshot = 0;
    int reloadCount = 0;
    ChainerDirButton directionSelector;
    ChainerSnapButton snapshotSelector;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QoVREL_GridMode_ChainerUnit)
};
