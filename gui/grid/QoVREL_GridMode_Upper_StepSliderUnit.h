#pragma once

#include "gui/grid/Mslider.h"
#include "gui/grid/QoVREL_StepValDisplay.h"
#include "gui/grid/StepCtrlButton.h"
#include "gui/grid/StepParamButton2.h"
#include <juce_audio_processors/juce_audio_processors.h>
#include <array>

// The step values of one block in the track's current snapshot: six value
// rows of which the track's step page shows one as bars, six displays with
// every row as numbers, the step-control strip and its own page selector.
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
    // The row shown as bars.
    void showPage (int page);
    // Shows and enables the first `size` steps of every row and display.
    void setBlockSize (int size);
    // Rotates (0 left, 1 right) or steps (2 up, 3 down) every row's shown values.
    void shiftSteps (int mode);
    // The step-control buttons 0 to 3; 0 and 1 turn the block's on/off row with the values.
    void applyStepCtrl (int mode);
    // The dice: 0 randomises the shown row, 1 sets it to the page's set-all value.
    void randomiseOrClearRow (int mode);
    void setAllSteps (double value, int page);

    int getPage() const noexcept { return page; }
    // The page the selector's parameter holds, clamped to 0..5.
    int getSelectedPage() const;
    int getSnapshotIndex() const noexcept { return snapshotIndex; }
    Mslider& getRow (int row) { return rows[(size_t) row]; }
    QoVREL_StepValDisplay& getDisplay (int row) { return displays[(size_t) row]; }
    StepCtrlButton& getStepCtrl() noexcept { return stepCtrl; }
    StepParamButton2& getPageSelector() noexcept { return pageSelector; }
    juce::Rectangle<int> getRowBounds (int index) const;
    juce::Component& getPageHolder() noexcept { return pageHolder; }

    static const char* rowKey (int row);
    static double rowDefault (int row);
    static int rowPol (int row);
    static const char* displayKind (int row);

    void handleCommandMessage (int command) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    // Shows one of the six rows at a time and keeps the others alive.
    struct PageHolder : public juce::Component
    {
        void resized() override
        {
            for (auto* c : getChildren())
                c->setBounds (getLocalBounds());
        }
    };

    int trackIndex = 0, blockIndex = 0;
    int snapshotIndex = 0;
    int page = 0;
    juce::Array<juce::Rectangle<int>> rowBounds;
    std::array<Mslider, numRows> rows;
    PageHolder pageHolder;
    StepParamButton2 pageSelector;
    std::array<QoVREL_StepValDisplay, numRows> displays;
    StepCtrlButton stepCtrl;
    juce::ValueTree tree;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QoVREL_GridMode_Upper_StepSliderUnit)
};
