/*
 * Declares the panel that keeps lights, grid and step buttons on one chainer and one snapshot.
 * Setters pass the index, length and tree on to the children, while the snapshot choice of each
 * step is handled here, from menu to tree.
 */
#pragma once

#include "gui/grid/QoVREL_GridMode_ChainerGrid.h"
#include "gui/grid/QoVREL_GridMode_ChainerStepLed.h"
#include "gui/look/QoCLAF_GridVerLabel.h"
#include "gui/look/QoCLAF_StepSnapButton.h"
#include <array>
#include <memory>

// The scrolling content of a chainer unit: the chain-step lights, the grid
// with its row names, and a snapshot button under every chain step.
class QoVREL_GridMode_ChainerGridPanel : public QoVrel_GuiBase
{
public:
    // Taken from the grid, so that button i always belongs to grid column i.
    static constexpr int numSteps = QoVREL_GridMode_ChainerGrid::numColumns;

    QoVREL_GridMode_ChainerGridPanel();
    ~QoVREL_GridMode_ChainerGridPanel() override;

    void setChainerIndex (int index);
    void setChainLength (int count);
    void attachToState (juce::ValueTree tree, int snapshot);
    void loadFromTree (int snapshot);
    void showStepSnapshotMenu (int step);
    // The menu's result: 0 = dismissed, 1 = "-", 2..9 = snapshots A..H.
    void applyStepSnapshotChoice (int step, int result);
    void writeStepSnapshotToTree (int step);
    void writeAllStepSnapshotsToTree();
    void randomiseOrInitialiseBlocks (int command);

    int getStepSnapshot (int step) const;
    int getSnapshot() const noexcept { return chainerSnapshot; }
    QoVREL_GridMode_ChainerGrid& getGrid() noexcept { return grid; }
    QoVREL_GridMode_ChainerStepLed& getLightRow() noexcept { return lightRow; }
    // The step is not checked here; it must be 0 to 127.
    juce::TextButton& getStepButton (int step) { return *stepButtons[(size_t) step]; }
    juce::Label& getRowNameLabel() noexcept { return rowNameLabel; }

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    juce::ValueTree snapshotNode() const;

    // Both looks are declared before the components that use them and are therefore destroyed
    // after them.
    juce::SharedResourcePointer<QoCLAF_GridVerLabel> rowNameLook;
    juce::SharedResourcePointer<QoCLAF_StepSnapButton> stepButtonLook;
    int chainerIndex = 0;
    // Together with chainerIndex this selects the tree node that is read and written.
    int chainerSnapshot = 0;
    juce::Label rowNameLabel;
    QoVREL_GridMode_ChainerStepLed lightRow;
    QoVREL_GridMode_ChainerGrid grid;
    // Filled once in the constructor, so later code dereferences the entries without a null test.
    std::array<std::unique_ptr<juce::TextButton>, numSteps> stepButtons;
    juce::ValueTree tree;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QoVREL_GridMode_ChainerGridPanel)
};
