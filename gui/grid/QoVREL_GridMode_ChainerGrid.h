#pragma once

#include "gui/widgets/QoVrel_GuiBase.h"
#include <array>

// The 128 x 9 grid of one chain: a column per chain step, a row per block
// ("1".."8" from the bottom, "X" = rest on top). Clicking or dragging sets a
// chain step's block; each edit goes straight into the pattern tree.
class QoVREL_GridMode_ChainerGrid : public QoVrel_GuiBase
{
public:
    static constexpr int numColumns = 128;
    static constexpr int numRows = 9;
    static constexpr int restBlock = 8;

    QoVREL_GridMode_ChainerGrid();
    ~QoVREL_GridMode_ChainerGrid() override = default;

    void setChainerIndex (int index);
    void setChainLength (int count);
    void attachToState (juce::ValueTree tree, int snapshot);
    void loadFromTree (int snapshot);
    void writeStepBlockToTree (int step);
    void writeAllStepBlocksToTree();
    // GridCommand 0 randomises the blocks of the chain, 1 sets every block to i mod 4.
    void randomiseOrInitialiseBlocks (int command);

    bool findCell (juce::Point<float> point, int& column, int& row) const;

    int getChainLength() const noexcept { return chainLength; }
    int getSnapshot() const noexcept { return chainerSnapshot; }
    int getStepBlock (int step) const { return stepBlocks[(size_t) step]; }
    juce::Point<int> getHoverCell() const noexcept { return { hoverColumn, hoverRow }; }
    const juce::Array<juce::Rectangle<float>>& getColumnRectangles() const noexcept { return columnRects; }
    const juce::Array<juce::Rectangle<float>>& getCellRectangles() const noexcept { return cellRects; }

    void mouseMove (const juce::MouseEvent& e) override;
    void mouseEnter (const juce::MouseEvent&) override {}
    void mouseExit (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent&) override {}
    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    juce::ValueTree snapshotNode() const;
    void setBlockAt (juce::Point<float> point);
    juce::String stepPropertyName (int step) const;

    juce::Array<juce::Rectangle<float>> cellRects, columnRects, rowRects;
    int chainLength = numColumns;
    int chainerSnapshot = 0;
    float centreLine = 0.0f, firstColumnCentreX = 0.0f, lastColumnCentreX = 0.0f;
    float topRowCentreY = 0.0f, bottomRowCentreY = 0.0f;
    int hoverColumn = -1, hoverRow = -1;
    juce::Path gridLines;
    int chainerIndex = 0;
    juce::Colour trackColour;
    std::array<int, numColumns> stepBlocks {};
    juce::ValueTree tree;
    juce::Random random;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QoVREL_GridMode_ChainerGrid)
};
