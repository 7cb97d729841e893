#pragma once

#include "gui/grid/Mslider.h"
#include "gui/grid/StepParamButton2.h"
#include <juce_audio_processors/juce_audio_processors.h>
#include <array>

// The step values of one block in the track's current snapshot: six value
// rows of which the track's step page shows one, and its own page selector.
class QoVREL_GridMode_Upper_StepSliderUnit : public QoVrel_GuiBase
{
public:
    static constexpr int numRows = 6;

    QoVREL_GridMode_Upper_StepSliderUnit();
    ~QoVREL_GridMode_Upper_StepSliderUnit() override;

    void setTrackAndBlock (int track, int block);
    void attachToState (juce::AudioProcessorValueTreeState& valueTreeState, juce::ValueTree mainTree, int snapshot);
    // Takes the snapshot and reloads all six rows from the tree.
    void loadSnapshot (int snapshot);
    void showPage (int page);
    // Shows and enables the first `size` steps of every row.
    void setBlockSize (int size);
    // Rotates (0 left, 1 right) or steps (2 up, 3 down) every row's shown values.
    void shiftSteps (int mode);

    int getPage() const noexcept { return page; }
    int getSnapshotIndex() const noexcept { return snapshotIndex; }
    Mslider& getRow (int row) { return rows[(size_t) row]; }
    StepParamButton2& getPageSelector() noexcept { return pageSelector; }

    static const char* rowKey (int row);
    static double rowDefault (int row);

    void handleCommandMessage (int command) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    int trackIndex = 0, blockIndex = 0;
    int snapshotIndex = 0;
    int page = 0;
    std::array<Mslider, numRows> rows;
    StepParamButton2 pageSelector;
    juce::ValueTree tree;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QoVREL_GridMode_Upper_StepSliderUnit)
};
